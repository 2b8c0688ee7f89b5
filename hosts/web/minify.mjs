// The web build's last step for the Emscripten glue: emcc without the Closure Compiler only
// strips its whitespace, so its names are shortened here with terser (the repository's pinned
// npm tooling: scripts/npm-tools), which takes about a quarter off what a page loads of it.
//
//   node hosts/web/minify.mjs IN.mjs OUT.mjs
import {readFileSync, writeFileSync} from 'node:fs';

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  console.error('usage: node hosts/web/minify.mjs IN.mjs OUT.mjs');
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
// Nearly every function of the glue runs while a page loads: the comment that opens the file
// asks V8 to compile them all as it loads it, off the main thread, rather than each at its
// first call.
writeFileSync(output, `//# allFunctionsCalledOnLoad\n${result.code}`);
