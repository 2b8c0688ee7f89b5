// The web build's last step for the package's JavaScript: the element, the platform bridge
// and the Emscripten glue (which emcc without the Closure Compiler only strips of its
// whitespace) lose their comments and have their local names shortened with terser (the
// repository's pinned npm tooling: scripts/npm-tools), which takes about half off what a page
// loads of them. The readable sources stay in the repository (hosts/web/js).
//
//   node hosts/web/minify.mjs IN.js OUT.js
import {readFileSync, writeFileSync} from 'node:fs';

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  console.error('usage: node hosts/web/minify.mjs IN.js OUT.js');
  process.exit(2);
}
let minify;
try {
  ({minify} = await import('terser'));
} catch {
  console.error('hosts/web/minify.mjs: terser is not installed; run scripts/npm-tools first');
  process.exit(1);
}
const result = await minify(readFileSync(input, 'utf8'), {
  module: true,
  ecma: 2020,
  compress: {passes: 2},
  mangle: true,
});
// Nearly every function of these files runs while a page loads: the comment that opens each
// asks V8 to compile them all as it loads it, off the main thread, rather than each at its
// first call.
writeFileSync(output, `//# allFunctionsCalledOnLoad\n${result.code}`);
