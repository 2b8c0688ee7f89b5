// What every file of the browser test shares: the server of the test pages and the package,
// Debian's Chromium (found on PATH, never downloaded) driven by playwright-core, the headless
// host's `movarix render` as the reference of the pixels, and soft checks that each report as a
// test of their own on Node's test runner, so that one failing check does not hide the next.
//
//   browserTest('name', async (browser) => { ... check('...', ok); same('...', a, b); });
import {execFileSync} from 'node:child_process';
import {accessSync, constants, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {delimiter, dirname, join, resolve} from 'node:path';
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

import {serve} from '../../hosts/web/serve.mjs';

import {Headless} from './headless.mjs';
import {decodePng} from './png.mjs';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
// The one version of every artefact, from project() in CMakeLists.txt.
export const projectVersion = readFileSync(join(root, 'CMakeLists.txt'), 'utf8').match(
  /project\(movarix VERSION ([0-9.]+)/,
)[1];
export const tool = join(root, 'build/default/tools/movarix');
export const packageDir = join(root, 'build/web/package');
export const scratch = mkdtempSync(join(tmpdir(), 'movarix-web-'));
export const TEAL = [0, 128, 128]; // the test page's background
export const STAGE = {x: 20, y: 30}; // where the test page puts a slider

/** The address of the test pages (tests/web at /, the package at /package). */
export let baseUrl = '';
let browser = null;
let server = null;

function findOnPath(names) {
  for (const folder of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of names) {
      try {
        accessSync(join(folder, name), constants.X_OK);
        return join(folder, name);
      } catch {
        // not in this folder
      }
    }
  }
  throw new Error(`none of ${names.join(', ')} on PATH`);
}

before(async () => {
  ({server, url: baseUrl} = await serve(
    {
      '/': join(root, 'tests/web'),
      '/package': packageDir,
      '/scratch': scratch,
      '/playground': join(root, 'docs/web'),
      '/docs': join(root, 'docs'),
    },
    0,
    {
      // Cross-origin isolated pages: timers of microseconds for the benchmark.
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
    },
  ));
  browser = await chromium.launch({
    executablePath: findOnPath(['chromium', 'chromium-browser']),
    args: ['--no-sandbox'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(scratch, {recursive: true, force: true});
});

// The test whose checks are being gathered, and the checks it has not yet awaited.
let current = null;
const pending = [];

/** A test of the browser: `body` gets the browser; its checks are reported as its subtests. */
export function browserTest(name, body) {
  test(name, async (t) => {
    current = t;
    try {
      await body(browser, t);
    } finally {
      await Promise.all(pending.splice(0));
      current = null;
    }
  });
}

/** A check of the test running now, reported under `name`. */
export function check(name, ok, why = '') {
  if (current === null) throw new Error(`check "${name}" outside a browser test`);
  pending.push(current.test(name, () => assert.ok(ok, why || undefined)));
}

export function same(name, actual, expected) {
  const a = JSON.stringify(actual),
    e = JSON.stringify(expected);
  check(name, a === e, `got ${a}, expected ${e}`);
}

/** Prints a measured figure. */
export function figure(text) {
  console.log(`figure: ${text}`);
}

// `movarix render` of the same state, as RGBA.
let renders = 0;
export function scratchFile(stem) {
  return join(scratch, `${stem}-${renders++}.png`);
}
export function render(sets, size, {state = 'normal', focus = false, scale = 1} = {}) {
  const file = scratchFile('render');
  const args = [
    'render',
    '--size',
    `${size[0]}x${size[1]}`,
    '--state',
    state,
    '--scale',
    String(scale),
    '-o',
    file,
  ];
  for (const [k, v] of Object.entries(sets)) args.push('--set', `${k}=${v}`);
  if (focus) args.push('--focus');
  execFileSync(tool, args);
  return decodePng(readFileSync(file));
}

export function kebab(name) {
  const camel = name.startsWith('OLE')
    ? `ole${name.slice(3)}`
    : name[0].toLowerCase() + name.slice(1);
  return camel.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`);
}

/** The element's markup for a slider with these properties (as `movarix render --set` has them). */
export function markup(id, sets, size, extra = '') {
  const attributes = Object.entries(sets).map(([k, v]) =>
    k === 'Enabled' ? (v === 'False' ? 'disabled' : '') : `${kebab(k)}="${v}"`,
  );
  return `<tavrin-slider id="${id}" width="${size[0]}" height="${size[1]}" ${attributes.join(
    ' ',
  )} ${extra}></tavrin-slider>`;
}

/** A page of its own context with the element loaded (tests/web/page.html). */
export async function newPage(browser, options = {}, file = 'page.html') {
  const context = await browser.newContext({viewport: {width: 800, height: 600}, ...options});
  const page = await context.newPage();
  page.on('pageerror', (e) => check('no error in the page', false, e.message));
  await page.goto(`${baseUrl}${file}`);
  await page.waitForSelector('html[data-ready=yes]', {state: 'attached'});
  return page;
}

/** Puts `html` on the page's stage and records the events of every slider in `window.log`. */
export async function place(page, html) {
  await page.evaluate((h) => {
    document.getElementById('stage').innerHTML = h;
    window.log = [];
    const {record} = window.movarixHelpers;
    for (const s of document.querySelectorAll('tavrin-slider'))
      record(s, window.movarixTest.typeLibrary, window.log);
  }, html);
}

export async function shot(page, selector, scale = 1) {
  return decodePng(
    await page.locator(selector).screenshot({
      animations: 'disabled',
      caret: 'hide',
      scale: scale === 1 ? 'css' : 'device',
    }),
  );
}

/** The thumb's rectangle in CSS pixels of the page, and its centre. */
export async function thumbCentre(page, selector) {
  const box = await page.evaluate((s) => {
    const canvas = document.querySelector(s).shadowRoot.querySelector('canvas[part=thumb]');
    const r = canvas.getBoundingClientRect();
    const k = r.width / canvas.width; // CSS pixels per control pixel
    const [x, y, w, h] = canvas.dataset.thumb.split(' ').map(Number);
    return {x: r.left + x * k, y: r.top + y * k, width: w * k, height: h * k};
  }, selector);
  return {x: Math.floor(box.x + box.width / 2), y: Math.floor(box.y + box.height / 2), box};
}

/** The events the page recorded since the last call. */
export async function browserLog(page) {
  return page.evaluate(() => window.log.splice(0));
}
export const events = (lines) => lines.filter((l) => l.startsWith('event '));

// The headless host's tooltip after a press at screen point `at` on the thumb of a slider of
// `size` with the properties `sets`, placed where the test page puts one: its pixels (RGBA) and
// its text. `env`: the variables the `movarix` process gets besides ours.
export async function headlessTooltip(size, sets, at, env = {}, place = [STAGE.x, STAGE.y]) {
  const headless = new Headless(tool, env);
  const file = scratchFile('tooltip');
  await headless.run(
    `size ${size[0]} ${size[1]}`,
    ...Object.entries(sets).map(([k, v]) => `let ${k} ${v}`),
    `place ${place[0]} ${place[1]}`,
  );
  const s = await headless.state();
  const x = at.x - s.thumbScreen[0],
    y = at.y - s.thumbScreen[1];
  await headless.run(`thumb move 0 0 ${x} ${y}`, `thumb down 1 0 ${x} ${y}`, `tooltip ${file}`);
  const text = (await headless.state()).tip?.text;
  headless.close();
  return {pixels: decodePng(readFileSync(file)), text};
}

/**
 * The accessibility tree's node of the element at `selector`, as Chromium gives it to assistive
 * technology: its role, value and properties (valuemin, valuemax, valuetext, orientation, ...).
 */
export async function axNode(page, selector) {
  const cdp = await page.context().newCDPSession(page);
  try {
    const {root} = await cdp.send('DOM.getDocument', {depth: 0});
    const {nodeId} = await cdp.send('DOM.querySelector', {nodeId: root.nodeId, selector});
    const {nodes} = await cdp.send('Accessibility.getPartialAXTree', {
      nodeId,
      fetchRelatives: false,
    });
    const n = nodes[0];
    const properties = Object.fromEntries((n.properties ?? []).map((p) => [p.name, p.value.value]));
    return {role: n.role?.value, value: n.value?.value, ...properties};
  } finally {
    await cdp.detach();
  }
}

/** Waits until the page has laid itself out and run its resize observers (two frames). */
export async function settled(page) {
  await page.evaluate(
    () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))),
  );
}

/** The whole page as device pixels (RGBA). */
export async function pageShot(page) {
  return decodePng(await page.screenshot({scale: 'device', animations: 'disabled', caret: 'hide'}));
}
