// The npm package of <tavrin-slider> as a bundler meets it: packs build/web/package with
// `npm pack`, installs the tarball into a fresh web project (app/), builds the project with
// Vite in production mode, serves the output on the loopback address and, in headless
// Chromium, drives the slider with the real keyboard and pointer. The WebAssembly must come
// from the bundle's own assets (copied there by the bundler, under a hashed name), every
// request must succeed, and the value must follow the input.
//
//   node tests/package/bundle.mjs
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {
  cpSync,
  existsSync,
  mkdirSync,
  readdirSync,
  readFileSync,
  rmSync,
  writeFileSync,
} from 'node:fs';
import {delimiter, dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

import {chromium} from 'playwright-core';
import {build} from 'vite';

import {serve} from '../../hosts/web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const packageDir = join(root, 'build/web/package');
const work = join(root, 'build/release-test/npm');
const version = JSON.parse(readFileSync(join(packageDir, 'package.json'), 'utf8')).version;

function findOnPath(names) {
  for (const folder of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of names) {
      if (existsSync(join(folder, name))) return join(folder, name);
    }
  }
  throw new Error(`none of ${names.join(', ')} is on the PATH`);
}

// The project, with the package installed from its tarball as `npm install` puts it.
rmSync(work, {recursive: true, force: true});
mkdirSync(work, {recursive: true});
const npm = (args, cwd) =>
  execFileSync('npm', args, {cwd, encoding: 'utf8', stdio: ['ignore', 'pipe', 'inherit']});
const tarball = join(
  work,
  JSON.parse(npm(['pack', '--json', '--pack-destination', work], packageDir))[0].filename,
);
const packed = execFileSync('tar', ['-tzf', tarball], {encoding: 'utf8'})
  .split('\n')
  .filter(Boolean);
for (const file of [
  'package.json',
  'tavrin-slider.js',
  'tavrin-slider.d.ts',
  'movarix-web.wasm',
  'README.md',
  'LICENSE',
]) {
  assert.ok(packed.includes(`package/${file}`), `the packed package lacks ${file}`);
}
const app = join(work, 'app');
cpSync(join(here, 'app'), app, {recursive: true});
writeFileSync(
  join(app, 'package.json'),
  JSON.stringify({name: 'bundled-page', private: true, type: 'module'}),
);
npm(['install', '--offline', '--no-audit', '--no-fund', tarball], app);
assert.equal(
  JSON.parse(readFileSync(join(app, 'node_modules/tavrin-slider/package.json'), 'utf8')).version,
  version,
);

// Vite in production mode, with no configuration of its own: the package must need none.
const dist = join(work, 'dist');
await build({
  root: app,
  configFile: false,
  logLevel: 'warn',
  mode: 'production',
  build: {outDir: dist, emptyOutDir: true},
});
const assets = readdirSync(join(dist, 'assets'));
const wasm = assets.filter((name) => name.endsWith('.wasm'));
assert.equal(wasm.length, 1, `the bundle holds one WebAssembly file: ${assets.join(', ')}`);
assert.notEqual(wasm[0], 'movarix-web.wasm', 'the bundler names its assets by their contents');
assert.ok(
  assets.some(
    (name) =>
      name.endsWith('.js') && readFileSync(join(dist, 'assets', name), 'utf8').includes(wasm[0]),
  ),
  'the bundled script refers to the WebAssembly by its new name',
);

// The page as a visitor gets it.
const {server, url} = await serve({'/': dist});
const browser = await chromium.launch({
  executablePath: findOnPath(['chromium', 'chromium-browser']),
  args: ['--no-sandbox'],
});
try {
  const page = await browser.newPage();
  const failed = [];
  const fetched = [];
  page.on('requestfailed', (request) => failed.push(request.url()));
  page.on('response', (response) => {
    fetched.push(new URL(response.url()).pathname);
    if (response.status() >= 400) failed.push(`${response.url()} (${response.status()})`);
  });
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(url);
  await page.waitForFunction(
    () => window.appReady === true && document.querySelector('tavrin-slider')?.value === 4,
  );
  assert.ok(
    fetched.includes(`/assets/${wasm[0]}`),
    `the page fetched the bundled WebAssembly: ${fetched.join(', ')}`,
  );

  // The keyboard: a click on the track focuses the slider (and moves it by LargeChange
  // toward the pointer), the Right key steps it by SmallChange.
  const box = await page.locator('tavrin-slider').boundingBox();
  await page.mouse.click(box.x + box.width - 8, box.y + box.height / 2);
  await page.waitForFunction(() => document.querySelector('tavrin-slider').value > 4);
  const afterClick = await page.evaluate(() => document.querySelector('tavrin-slider').value);
  await page.keyboard.press('ArrowRight');
  const afterKey = await page.evaluate(() => document.querySelector('tavrin-slider').value);
  assert.equal(afterKey, Math.min(10, afterClick + 1), 'the Right key steps the value');
  const log = await page.evaluate(() => window.appLog);
  assert.ok(
    log.includes(`ValueChanged ${afterKey}`),
    `the page's listener saw the change: ${log.join(', ')}`,
  );
  // The canvas shows the control's pixels, not an empty element.
  const drawn = await page.evaluate(() => {
    const canvas = document.querySelector('tavrin-slider').shadowRoot?.querySelector('canvas');
    if (!canvas) return 0;
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let opaque = 0;
    for (let i = 3; i < data.length; i += 4) opaque += data[i] === 255 ? 1 : 0;
    return opaque;
  });
  assert.ok(drawn > 0, 'the slider drew its pixels');
  assert.deepEqual(failed, [], 'every request of the page succeeded');
  assert.deepEqual(errors, [], 'the page raised no errors');
  console.log(
    `npm package: ${version} bundled by Vite (${wasm[0]}), value 4 -> ${afterClick} (track) -> ${afterKey} (Right)`,
  );
} finally {
  await browser.close();
  server.close();
}
