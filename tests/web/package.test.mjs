// The npm package of <tavrin-slider>: its files, and its typings against the type library and
// TypeScript.
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';

import {browserTest, check, newPage, packageDir, root, same} from './support.mjs';

function testPackage(typeLibrary) {
  const [packed] = JSON.parse(
    execFileSync('npm', ['pack', '--dry-run', '--json'], {cwd: packageDir, encoding: 'utf8'}),
  );
  const files = packed.files.map((f) => f.path).sort();
  same(
    'npm pack: the package holds the element, its types, the module, its README and licence',
    files,
    [
      'LICENSE',
      'README.md',
      'movarix-web.mjs',
      'movarix-web.wasm',
      'package.json',
      'platform.js',
      'tavrin-slider.d.ts',
      'tavrin-slider.js',
    ],
  );

  // The typings name every property and enumeration member of the type library.
  const dts = readFileSync(join(packageDir, 'tavrin-slider.d.ts'), 'utf8');
  const cls = /declare class TavrinSlider[^{]*\{([\s\S]*?)\n\}/.exec(dts)[1];
  const missing = typeLibrary.properties
    .filter((p) => p.type !== 'SpEv')
    .map((p) =>
      p.name.startsWith('OLE')
        ? `ole${p.name.slice(3)}`
        : p.name[0].toLowerCase() + p.name.slice(1),
    )
    .filter((name) => !new RegExp(`^\\s+${name}:`, 'm').test(cls));
  same('typings: every property of the type library', missing, []);
  const enumsWrong = [];
  for (const [name, members] of Object.entries(typeLibrary.enumerations)) {
    const union = new RegExp(`export type ${name} = ([^;]*);`).exec(dts);
    if (!union && ['cActiveXPTheme', 'cMouseButton'].includes(name)) continue; // not properties
    const declared = union ? [...union[1].matchAll(/'(\w+)'/g)].map((m) => m[1]).sort() : [];
    const actual = members.map((m) => m.name).sort();
    if (JSON.stringify(declared) !== JSON.stringify(actual)) enumsWrong.push(name);
  }
  same('typings: every enumeration with its members', enumsWrong, []);

  // TypeScript takes the typings as a web project uses them, and rejects each misuse.
  const tsc = (file) => {
    try {
      execFileSync(
        join(root, 'node_modules/.bin/tsc'),
        [
          '--noEmit',
          '--strict',
          '--target',
          'es2022',
          '--module',
          'es2022',
          '--moduleResolution',
          'bundler',
          '--lib',
          'es2022,dom',
          join(root, 'tests/web', file),
        ],
        {encoding: 'utf8'},
      );
      return '';
    } catch (e) {
      return e.stdout;
    }
  };
  const usage = tsc('types-usage.ts');
  check("typings: a web project's use of the element compiles", usage === '', usage);
  const misuse = tsc('types-misuse.ts');
  const rejected = [...misuse.matchAll(/types-misuse\.ts\((\d+),/g)].map((m) => Number(m[1]));
  const wrong = readFileSync(join(root, 'tests/web/types-misuse.ts'), 'utf8')
    .split('\n')
    .map((line, i) => (/\/\/ wrong: \d+$/.test(line) ? i + 1 : 0))
    .filter(Boolean);
  same('typings: every misuse is rejected', [...new Set(rejected)], wrong);
}

browserTest('the package and its typings', async (browser) => {
  const page = await newPage(browser);
  const typeLibrary = await page.evaluate(() => window.movarixTest.typeLibrary);
  await page.context().close();
  testPackage(typeLibrary);
});
