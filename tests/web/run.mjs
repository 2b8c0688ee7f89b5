// The browser test of the web host: Debian's Chromium (found on PATH, never downloaded),
// driven by playwright-core with real mouse and keyboard input. It compares the slider's
// pixels, its events and their order, and its tooltip with the headless host (`movarix`) doing
// the same, and checks the element's form, ARIA, focus and disabled behaviour. It prints the
// first-slider time, the cost of a drag step and the package's compressed size.
//
//   node tests/web/run.mjs   (after the default and web builds)
import {execFileSync} from 'node:child_process';
import {accessSync, constants, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {delimiter, dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {brotliCompressSync, constants as zlib, gzipSync} from 'node:zlib';
import {chromium} from 'playwright-core';

import {serve} from '../../hosts/web/serve.mjs';

import {Headless} from './headless.mjs';
import {crop, decodePng, difference, enlarge, over} from './png.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const tool = join(root, 'build/default/tools/movarix');
const packageDir = join(root, 'build/web/package');
const scratch = mkdtempSync(join(tmpdir(), 'movarix-web-'));
const TEAL = [0, 128, 128];  // the test page's background
const STAGE = {
  x: 20,
  y: 30
};  // where the test page puts a slider

let failures = 0;
function check(name, ok, why = '') {
  if (ok) {
    console.log(`ok    ${name}`);
  } else {
    failures += 1;
    console.log(`FAIL  ${name}${why ? `: ${why}` : ''}`);
  }
}
function same(name, actual, expected) {
  const a = JSON.stringify(actual), e = JSON.stringify(expected);
  check(name, a === e, `got ${a}, expected ${e}`);
}

function findOnPath(names) {
  for (const folder of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of names) {
      try {
        accessSync(join(folder, name), constants.X_OK);
        return join(folder, name);
      } catch {
      }
    }
  }
  throw new Error(`none of ${names.join(', ')} on PATH`);
}

// `movarix render` of the same state, as RGBA.
let renders = 0;
function render(sets, size, {state = 'normal', focus = false, scale = 1} = {}) {
  const file = join(scratch, `render-${renders++}.png`);
  const args = [
    'render', '--size', `${size[0]}x${size[1]}`, '--state', state, '--scale', String(scale), '-o',
    file
  ];
  for (const [k, v] of Object.entries(sets)) args.push('--set', `${k}=${v}`);
  if (focus) args.push('--focus');
  execFileSync(tool, args);
  return decodePng(readFileSync(file));
}

function kebab(name) {
  const camel =
      name.startsWith('OLE') ? `ole${name.slice(3)}` : name[0].toLowerCase() + name.slice(1);
  return camel.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`);
}
// The element's markup for a slider with these properties (as `movarix render --set` has them).
function markup(id, sets, size, extra = '') {
  const attributes = Object.entries(sets).map(
      ([k, v]) => k === 'Enabled' ? (v === 'False' ? 'disabled' : '') : `${kebab(k)}="${v}"`);
  return `<tavrin-slider id="${id}" width="${size[0]}" height="${size[1]}" ${
      attributes.join(' ')} ${extra}></tavrin-slider>`;
}

async function newPage(browser, options = {}) {
  const context = await browser.newContext({viewport: {width: 800, height: 600}, ...options});
  const page = await context.newPage();
  page.on('pageerror', (e) => check('no error in the page', false, e.message));
  await page.goto(`${baseUrl}page.html`);
  await page.waitForSelector('html[data-ready=yes]', {state: 'attached'});
  return page;
}

async function place(page, html) {
  await page.evaluate((h) => {
    document.getElementById('stage').innerHTML = h;
    window.log = [];
    const {record} = window.movarixHelpers;
    for (const s of document.querySelectorAll('tavrin-slider'))
      record(s, window.movarixTest.typeLibrary, window.log);
  }, html);
}

async function shot(page, selector, scale = 1) {
  return decodePng(await page.locator(selector).screenshot(
      {animations: 'disabled', caret: 'hide', scale: scale === 1 ? 'css' : 'device'}));
}

async function thumbCentre(page, selector) {
  const box = await page.locator(`${selector} canvas[part=thumb]`).boundingBox();
  return {x: Math.floor(box.x + box.width / 2), y: Math.floor(box.y + box.height / 2), box};
}

// The headless host's tooltip after a press at screen point `at` on the thumb of a slider of
// `size` with the properties `sets`, placed where the test page puts one: its pixels (RGBA) and
// its text. `env`: the variables the `movarix` process gets besides ours.
async function headlessTooltip(size, sets, at, env = {}) {
  const headless = new Headless(tool, env);
  const file = join(scratch, `tooltip-${renders++}.png`);
  await headless.run(
      `size ${size[0]} ${size[1]}`, ...Object.entries(sets).map(([k, v]) => `let ${k} ${v}`),
      `place ${STAGE.x} ${STAGE.y}`);
  const s = await headless.state();
  const x = at.x - s.thumbScreen[0], y = at.y - s.thumbScreen[1];
  await headless.run(`thumb move 0 0 ${x} ${y}`, `thumb down 1 0 ${x} ${y}`, `tooltip ${file}`);
  const text = (await headless.state()).tip?.text;
  headless.close();
  return {pixels: decodePng(readFileSync(file)), text};
}

// --- the package --------------------------------------------------------------------------

function testPackage(typeLibrary) {
  const [packed] = JSON.parse(
      execFileSync('npm', ['pack', '--dry-run', '--json'], {cwd: packageDir, encoding: 'utf8'}));
  const files = packed.files.map((f) => f.path).sort();
  same('npm pack: the package holds the element, its types and the module', files, [
    'movarix-web.mjs', 'movarix-web.wasm', 'package.json', 'platform.js', 'tavrin-slider.d.ts',
    'tavrin-slider.js'
  ]);

  // The typings name every property and enumeration member of the type library.
  const dts = readFileSync(join(packageDir, 'tavrin-slider.d.ts'), 'utf8');
  const cls = /declare class TavrinSlider[^{]*\{([\s\S]*?)\n\}/.exec(dts)[1];
  const missing = typeLibrary.properties.filter((p) => p.type !== 'SpEv')
                      .map(
                          (p) => (
                              p.name.startsWith('OLE') ? `ole${p.name.slice(3)}` :
                                                         p.name[0].toLowerCase() + p.name.slice(1)))
                      .filter((name) => !new RegExp(`^\\s+${name}:`, 'm').test(cls));
  same('typings: every property of the type library', missing, []);
  const enumsWrong = [];
  for (const [name, members] of Object.entries(typeLibrary.enumerations)) {
    const union = new RegExp(`export type ${name} = ([^;]*);`).exec(dts);
    if (!union && ['cActiveXPTheme', 'cMouseButton'].includes(name)) continue;  // not properties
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
            '--noEmit', '--strict', '--target', 'es2022', '--module', 'es2022',
            '--moduleResolution', 'bundler', '--lib', 'es2022,dom', join(root, 'tests/web', file)
          ],
          {encoding: 'utf8'});
      return '';
    } catch (e) {
      return e.stdout;
    }
  };
  const usage = tsc('types-usage.ts');
  check('typings: a web project\'s use of the element compiles', usage === '', usage);
  const misuse = tsc('types-misuse.ts');
  const rejected = [...misuse.matchAll(/types-misuse\.ts\((\d+),/g)].map((m) => Number(m[1]));
  const wrong = readFileSync(join(root, 'tests/web/types-misuse.ts'), 'utf8')
                    .split('\n')
                    .map((line, i) => (/\/\/ wrong: \d+$/.test(line) ? i + 1 : 0))
                    .filter(Boolean);
  same('typings: every misuse is rejected', [...new Set(rejected)], wrong);
}

// --- pixels ---------------------------------------------------------------------------------

const LOOKS = [
  {name: 'a new slider', sets: {}, size: [119, 41]},
  {name: 'ticks on both sides', sets: {Max: 100, Value: 50, TickStyle: 'cBoth'}, size: [200, 41]},
  {
    name: 'vertical, silver',
    sets: {Orientation: 'cVertical', ColorStyle: 'cXPSilver', Value: 7},
    size: [41, 160]
  },
  {
    name: 'olive with a selection',
    sets: {
      ColorStyle: 'cXPOlive',
      TickStyle: 'cTopLeft',
      SelectRange: 'True',
      SelStart: 2,
      SelLength: 5,
      Value: 4
    },
    size: [200, 41]
  },
  {name: 'disabled', sets: {Enabled: 'False', Value: 3}, size: [150, 41]},
  {
    name: 'transparent over the page',
    sets: {BackStyle: 'cTransparent', TickStyle: 'cBoth', Value: 6},
    size: [180, 41]
  },
  {name: 'a back colour', sets: {BackColor: '&HC0FFFF', TickFrequency: 2}, size: [160, 41]},
  {
    name: 'no ticks, vertical, olive, at the maximum',
    sets: {Orientation: 'cVertical', TickStyle: 'cNoTicks', ColorStyle: 'cXPOlive', Value: 10},
    size: [41, 120]
  },
];

async function testPixels(browser) {
  const page = await newPage(browser);
  for (const look of LOOKS) {
    await place(page, markup('s', look.sets, look.size));
    let expected = render(look.sets, look.size);
    if (look.sets.BackStyle === 'cTransparent') expected = over(expected, TEAL);
    check(
        `pixels: ${look.name}`,
        ...[difference(await shot(page, '#s'), expected)].map((d) => [d === '', d]).flat());
  }
  // States the pointer and the focus make.
  const sets = {Max: 20, Value: 8, TickStyle: 'cBoth', ShowToolTip: 'False'};
  await place(page, `<button id="before">before</button>${markup('s', sets, [200, 41])}`);
  await page.focus('#before');
  await page.keyboard.press('Tab');
  let d = difference(await shot(page, '#s'), render(sets, [200, 41], {focus: true}));
  check('pixels: focused by Tab, the focus rectangle', d === '', d);
  await page.focus('#before');
  const c = await thumbCentre(page, '#s');
  await page.mouse.move(c.x, c.y);
  d = difference(await shot(page, '#s'), render(sets, [200, 41], {state: 'hover'}));
  check('pixels: the pointer over the thumb', d === '', d);
  // The pointer leaves the page from the thumb at once: the thumb lets go of its hover.
  await page.mouse.move(-20, c.y);
  d = difference(await shot(page, '#s'), render(sets, [200, 41]));
  check('pixels: the pointer gone from the page in one move, the thumb normal again', d === '', d);
  await page.mouse.move(c.x, c.y);
  await page.mouse.down();
  d = difference(await shot(page, '#s'), render(sets, [200, 41], {state: 'pressed', focus: true}));
  check('pixels: the thumb pressed (and the slider focused by the press)', d === '', d);
  await page.mouse.up();
  await page.mouse.move(5, 5);
  await page.context().close();

  // Enlarged by whole pixels on screens of device pixel ratio 2 and 3, never smoothed.
  for (const ratio of [2, 3]) {
    const dense = await newPage(browser, {deviceScaleFactor: ratio});
    for (const look of [LOOKS[1], LOOKS[2]]) {
      await place(dense, markup('s', look.sets, look.size));
      const box = await dense.locator('#s').boundingBox();
      same(
          `device pixel ratio ${ratio}: ${look.name} takes its size in CSS pixels`,
          [box.width, box.height], look.size);
      d = difference(await shot(dense, '#s', ratio), render(look.sets, look.size, {scale: ratio}));
      check(`device pixel ratio ${ratio}: ${look.name} enlarged ${ratio} times`, d === '', d);
    }
    // The tooltip is enlarged the same way: a press on the thumb shows it at once.
    const sets = {Max: 100, Value: 64};
    await place(dense, markup('s', sets, [200, 41]));
    const c = await thumbCentre(dense, '#s');
    await dense.mouse.move(c.x, c.y);
    await dense.mouse.down();
    const reference = await headlessTooltip([200, 41], sets, c);
    const tip = decodePng(await dense.locator('.movarix-tooltip')
                              .screenshot({scale: 'device', animations: 'disabled'}));
    d = difference(tip, enlarge(reference.pixels, ratio));
    check(`device pixel ratio ${ratio}: the tooltip enlarged ${ratio} times`, d === '', d);
    await dense.mouse.up();
    await dense.context().close();
  }
  // At a ratio that is not whole the control's pixels are the screen's, one to one.
  const fine = await newPage(browser, {deviceScaleFactor: 1.5});
  const look = LOOKS[3];
  await place(fine, markup('s', look.sets, look.size));
  const page15 =
      decodePng(await fine.screenshot({scale: 'device', animations: 'disabled', caret: 'hide'}));
  d = difference(
      crop(page15, STAGE.x * 1.5, STAGE.y * 1.5, ...look.size), render(look.sets, look.size));
  check(`device pixel ratio 1.5: ${look.name} one to one in device pixels`, d === '', d);
  await fine.context().close();
}

// --- the tooltip's decimal separator -----------------------------------------------------------

// The browser's language (playwright's `locale`), or the locale the page chose, gives the
// separator; the headless host shows the same with it set through MOVARIX_DECIMAL_SEPARATOR.
const NUMBER_LOCALES = [
  {name: 'a German browser', locale: 'de-DE', chosen: null, separator: ','},
  {name: 'an American browser', locale: 'en-US', chosen: null, separator: '.'},
  {
    name: 'a German browser, the page choosing en-US',
    locale: 'de-DE',
    chosen: 'en-US',
    separator: '.'
  },
  {
    name: 'an American browser, the page choosing fr-FR',
    locale: 'en-US',
    chosen: 'fr-FR',
    separator: ','
  },
];

async function testNumberLocale(browser) {
  const sets = {Max: 20000000, Value: 12345678};
  for (const c of NUMBER_LOCALES) {
    const page = await newPage(browser, {locale: c.locale});
    if (c.chosen) await page.evaluate((l) => window.movarixTest.setNumberLocale(l), c.chosen);
    await place(page, markup('s', sets, [200, 41]));
    const at = await thumbCentre(page, '#s');
    await page.mouse.move(at.x, at.y);
    await page.mouse.down();
    const reference =
        await headlessTooltip([200, 41], sets, at, {MOVARIX_DECIMAL_SEPARATOR: c.separator});
    same(
        `number locale, ${c.name}: the headless host's text`, reference.text,
        `1${c.separator}234568E+07`);
    const tip =
        decodePng(await page.locator('.movarix-tooltip').screenshot({animations: 'disabled'}));
    const d = difference(tip, reference.pixels);
    check(`number locale, ${c.name}: the tooltip shows 1${c.separator}234568E+07`, d === '', d);
    await page.mouse.up();
    if (c.chosen) {
      // A tag that is no locale is refused and leaves the choice as it was.
      const refused = await page.evaluate(() => {
        try {
          window.movarixTest.setNumberLocale('not a locale');
          return 'taken';
        } catch (e) {
          return e.name;
        }
      });
      same(`number locale, ${c.name}: a tag that is no locale is refused`, refused, 'RangeError');
      await page.mouse.down();
      const again =
          decodePng(await page.locator('.movarix-tooltip').screenshot({animations: 'disabled'}));
      const d2 = difference(again, reference.pixels);
      check(`number locale, ${c.name}: the choice stays after the refusal`, d2 === '', d2);
      await page.mouse.up();
    }
    await page.context().close();
  }
}

// --- a drag, compared with the headless host step by step -------------------------------------

async function browserLog(page) { return page.evaluate(() => window.log.splice(0)); }
const events = (lines) => lines.filter((l) => l.startsWith('event '));

async function testDrag(browser) {
  const cases = [
    {mode: 'cDynamicValueChanged', size: [200, 41], vertical: false},
    {mode: 'cStaticValueChanged', size: [200, 41], vertical: false},
    {mode: 'cDynamicValueChanged', size: [41, 200], vertical: true},
  ];
  for (const {mode: raise, size, vertical} of cases) {
    const mode = `${raise}${vertical ? ', vertical' : ''}`;
    // A point `along` the track from (x, y), `across` it beside.
    const at = (p, along, across) =>
        vertical ? {x: p.x + across, y: p.y + along} : {x: p.x + along, y: p.y + across};
    const page = await newPage(browser);
    const sets = {Max: 100, Value: 20, TickStyle: 'cBoth', RaiseValueChanged: raise};
    if (vertical) sets.Orientation = 'cVertical';
    await place(page, markup('d', sets, size));
    const headless = new Headless(tool);
    await headless.run(
        // The element takes its size after its properties (a vertical slider is 41 wide).
        ...Object.entries(sets).map(([k, v]) => `let ${k} ${v}`), `size ${size[0]} ${size[1]}`,
        `place ${STAGE.x} ${STAGE.y}`);
    const reference = [];
    const log = [];

    // Each step: the browser gets the real input, the headless host the notification the
    // platform delivers for it: to the thumb while it holds the pointer, in its own pixels.
    const toThumb = async (kind, x, y, button) => {
      const s = await headless.state();
      const [left, top] = s.thumbScreen;
      reference.push(...await headless.run(
          `cursor ${x} ${y}`, `thumb ${kind} ${button} 0 ${x - left} ${y - top}`));
    };
    const c = await thumbCentre(page, '#d');
    await page.mouse.move(c.x, c.y);
    await toThumb('move', c.x, c.y, 0);
    await page.mouse.down();
    await toThumb('down', c.x, c.y, 1);
    let tooltipChecked = false;
    for (const d of [7, 30, 95, 260, -150, 40]) {  // also beyond both ends of the element
      const p = at(c, d, 25);
      await page.mouse.move(p.x, p.y);
      await toThumb('move', p.x, p.y, 1);
      if (d === 30) {
        // The tooltip: beside the thumb where the headless host puts it, with its pixels.
        const s = await headless.state();
        const tip = await page.evaluate(() => {
          const open = window.movarixTest.tooltips().filter((t) => t.matches(':popover-open'));
          if (open.length !== 1) return {count: open.length};
          const r = open[0].getBoundingClientRect();
          return {count: 1, box: [r.left, r.top, r.width, r.height]};
        });
        same(`${mode}: one tooltip in the top layer during the drag`, tip.count, 1);
        if (tip.count === 1 && s.tip) {
          same(
              `${mode}: the tooltip stands where the headless host puts it`, tip.box,
              [s.tip.x, s.tip.y, s.tip.width, s.tip.height]);
          const file = join(scratch, `tooltip-${renders++}.png`);
          await headless.run(`tooltip ${file}`);
          const shotTip = decodePng(await page.locator('.movarix-tooltip').screenshot());
          const diff = difference(shotTip, decodePng(readFileSync(file)));
          check(
              `${mode}: the tooltip shows the headless host's pixels ("${s.tip.text}")`,
              diff === '', diff);
          tooltipChecked = true;
        }
      }
    }
    check(`${mode}: the tooltip was compared`, tooltipChecked);
    const end = at(c, 40, 25);
    await page.mouse.up();
    const before = await headless.state();
    const [l, t, r, b] = before.thumbScreen;
    await toThumb('up', end.x, end.y, 1);
    if (end.x >= l && end.x < r && end.y >= t && end.y < b)
      reference.push(...await headless.run('thumb click'));
    log.push(...await browserLog(page));
    same(
        `${mode}: the events of hover, press, drag and release, in the headless host's order`,
        events(log), events(reference));
    const value = await page.evaluate(() => document.getElementById('d').value);
    same(
        `${mode}: the value after the drag`, `Value = ${value}`,
        (await headless.run('get Value'))[0]);
    const tips = await page.evaluate(() => window.movarixTest.tooltips().length);
    same(`${mode}: the tooltip goes with the release`, tips, 0);
    const changes = log.filter((x) => x === 'change').length;
    const lastChange = log.lastIndexOf('change'),
          lastUp = log.findLastIndex((x) => x.startsWith('event MouseUp'));
    check(
        `${mode}: one "change" after the release`, changes === 1 && lastChange > lastUp,
        JSON.stringify(log.slice(-4)));
    check(`${mode}: "input" while the value moves`, log.includes('input'));

    // A press on the free track past the thumb: one LargeChange towards the pointer.
    const s = await headless.state();
    const track =
        vertical ? {x: c.x, y: s.thumbScreen[3] + 30} : {x: s.thumbScreen[2] + 30, y: c.y};
    const valueBefore = await page.evaluate(() => document.getElementById('d').value);
    await page.mouse.move(track.x, track.y);
    const toSlider = async (kind, button) => reference.push(...await headless.run(
        `cursor ${track.x} ${track.y}`,
        `mouse ${kind} ${button} 0 ${track.x - STAGE.x} ${track.y - STAGE.y}`));
    reference.length = 0;
    await toSlider('move', 0);
    await page.mouse.down();
    await toSlider('down', 1);
    await page.mouse.up();
    await toSlider('up', 1);
    reference.push(...await headless.run('click'));
    const trackLog = await browserLog(page);
    same(`${mode}: a track press, its events in order`, events(trackLog), events(reference));
    const valueAfter = await page.evaluate(() => document.getElementById('d').value);
    same(
        `${mode}: a track press moves one LargeChange`, valueAfter - valueBefore,
        await page.evaluate(() => document.getElementById('d').largeChange));
    headless.close();
    await page.context().close();
  }
}

// --- the pointer reaches what it is over: the thumb's visible pixels, opaque slider pixels ----

async function testHitTest(browser) {
  const page = await newPage(browser);
  const sets = {Max: 10, Value: 5, ShowToolTip: 'False'};
  await place(page, markup('h', sets, [150, 41]));
  const headless = new Headless(tool);
  await headless.run(
      'size 150 41', ...Object.entries(sets).map(([k, v]) => `let ${k} ${v}`),
      `place ${STAGE.x} ${STAGE.y}`);
  // A key pixel of the thumb (transparent on its canvas) and a visible one.
  const pixels = await page.evaluate(() => {
    const c = document.getElementById('h').shadowRoot.querySelector('canvas[part=thumb]');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const r = c.getBoundingClientRect();
    let key = null, visible = null;
    for (let y = 0; y < c.height; ++y) {
      for (let x = 0; x < c.width; ++x) {
        const a = d[(y * c.width + x) * 4 + 3];
        if (a === 0 && !key) key = {x: r.left + x, y: r.top + y};
        if (a === 255 && !visible && x > 2 && y > 2) visible = {x: r.left + x, y: r.top + y};
      }
    }
    return {key, visible};
  });
  check('the thumb has key pixels and visible ones', pixels.key && pixels.visible);
  if (pixels.key && pixels.visible) {
    await page.mouse.move(pixels.key.x, pixels.key.y);
    const reference = await headless.run(
        `cursor ${pixels.key.x} ${pixels.key.y}`,
        `mouse move 0 0 ${pixels.key.x - STAGE.x} ${pixels.key.y - STAGE.y}`);
    same(
        'a key pixel of the thumb: the slider below takes the pointer',
        events(await browserLog(page)), events(reference));
    const s = await headless.state();
    await page.mouse.move(pixels.visible.x, pixels.visible.y);
    const onThumb = await headless.run(
        `cursor ${pixels.visible.x} ${pixels.visible.y}`,
        `thumb move 0 0 ${pixels.visible.x - s.thumbScreen[0]} ${
            pixels.visible.y - s.thumbScreen[1]}`);
    same(
        'a visible pixel of the thumb: the thumb takes the pointer', events(await browserLog(page)),
        events(onThumb));
  }
  headless.close();

  // A transparent slider lets the pointer through where it is transparent.
  await page.mouse.move(5, 5);
  await place(page, markup('t', {BackStyle: 'cTransparent', Value: 0}, [150, 41]));
  await page.mouse.move(STAGE.x + 140, STAGE.y + 1);
  await page.mouse.down();
  await page.mouse.up();
  same('a transparent pixel of the slider: no event', await browserLog(page), []);
  const opaque = await page.evaluate(() => {
    const c = document.getElementById('t').shadowRoot.querySelector('canvas[part=surface]');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    for (let i = 0; i < d.length; i += 4)
      if (d[i + 3] === 255 && (i / 4) % c.width > 60)
        return [(i / 4) % c.width, Math.floor(i / 4 / c.width)];
    return null;
  });
  await page.mouse.move(STAGE.x + opaque[0], STAGE.y + opaque[1]);  // on the track or a tick
  check(
      'an opaque pixel of the slider: its events',
      (await browserLog(page)).some((l) => l.startsWith('event MouseMove')));
  await page.context().close();
}

// --- a capture taken away mid-drag --------------------------------------------------------------

// The page or the browser takes the pointer from the element during a thumb drag (another
// element captures it, the element's capture is released, the pointer is cancelled): the drag
// ends as a release outside the slider. No tooltip stays, the thumb shows its normal picture,
// ValueChanged (static mode) and MouseUp follow, and the user's release gives nothing more.
async function testCaptureLoss(browser) {
  const takers = {
    'another element captures the pointer': () => {
      const other = document.getElementById('other');
      other.setPointerCapture(window.pressedPointer);
    },
    "the element's capture is released": () => {
      document.getElementById('c').releasePointerCapture(window.pressedPointer);
    },
    'the browser cancels the pointer': () => {
      document.getElementById('c').dispatchEvent(
          new PointerEvent('pointercancel', {pointerId: window.pressedPointer}));
    },
  };
  for (const [name, take] of Object.entries(takers)) {
    const page = await newPage(browser);
    await place(
        page,
        markup('c', {Max: 100, Value: 20, RaiseValueChanged: 'cStaticValueChanged'}, [200, 41]) +
            '<div id="other" style="width: 50px; height: 20px"></div>');
    const thumbPicture = () => page.evaluate(() => {
      const c = document.getElementById('c').shadowRoot.querySelector('canvas[part=thumb]');
      return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data).join();
    });
    const openTips = () => page.evaluate(
        () => window.movarixTest.tooltips().filter((t) => t.matches(':popover-open')).length);
    await page.evaluate(() => {
      document.getElementById('c').addEventListener(
          'pointerdown', (e) => { window.pressedPointer = e.pointerId; });
    });
    const normal = await thumbPicture();
    const c = await thumbCentre(page, '#c');
    await page.mouse.move(c.x, c.y);
    await page.mouse.down();
    await page.mouse.move(c.x + 30, c.y);
    same(`capture lost, ${name}: the tooltip shows during the drag`, await openTips(), 1);
    await browserLog(page);
    await page.evaluate(take);
    await page.mouse.move(c.x + 30, c.y + 120);  // off the element
    same(`capture lost, ${name}: no tooltip stays`, await openTips(), 0);
    check(`capture lost, ${name}: the thumb shows its normal picture`,
          (await thumbPicture()) === normal);
    same(`capture lost, ${name}: ValueChanged and MouseUp`,
         events(await browserLog(page)).map((l) => l.split(' ')[1]), ['ValueChanged', 'MouseUp']);
    await page.mouse.move(c.x + 30, c.y);
    await page.mouse.up();
    same(`capture lost, ${name}: the release gives no more ValueChanged, MouseUp or Click`,
         events(await browserLog(page))
             .map((l) => l.split(' ')[1])
             .filter((n) => n !== 'MouseMove'),
         []);
    await page.context().close();
  }
}

// --- an element taken out of the page and put back; About; drag and drop ---------------------

async function testLifetime(browser) {
  const page = await newPage(browser);
  const sets = {Max: 30, Value: 12, TickStyle: 'cBoth', ColorStyle: 'cXPOlive'};
  await place(page, markup('r', sets, [180, 41]));
  await page.evaluate(async () => {
    const r = document.getElementById('r');
    r.remove();
    await new Promise((done) => setTimeout(done, 50));  // long enough to be freed
    r.value = 13;                                       // assigned while out of the page
    document.getElementById('stage').append(r);
  });
  same(
      'taken out and put back: the properties stay', await page.evaluate(() => {
        const r = document.getElementById('r');
        return [r.value, r.max, r.tickStyle, r.colorStyle];
      }),
      [13, 30, 'cBoth', 'cXPOlive']);
  const d = difference(await shot(page, '#r'), render({...sets, Value: 13}, [180, 41]));
  check('taken out and put back: the same pixels', d === '', d);
  await page.focus('#r');
  await page.keyboard.press('ArrowRight');
  same(
      'taken out and put back: keys work',
      await page.evaluate(() => document.getElementById('r').value), 14);
  // A listener that removes the slider inside its own event.
  await page.evaluate(() => {
    const r = document.getElementById('r');
    r.addEventListener('KeyDown', () => {
      r.remove();
      r.dispose();
    }, {once: true});
  });
  await page.keyboard.press('ArrowRight');
  same(
      'removed and freed inside its own event: the page goes on',
      await page.evaluate(() => document.querySelectorAll('#stage tavrin-slider').length), 0);

  await place(page, markup('a', {}, [119, 41]));
  await page.evaluate(() => document.getElementById('a').about());
  const about = await page.evaluate(() => {
    const box = document.querySelector('dialog.movarix-message-box');
    return box && [
      box.matches(':modal'), box.querySelector('h2').textContent,
      box.querySelector('p').textContent.split('\n')[0]
    ];
  });
  same(
      'About: a modal dialog with the product and its version', about,
      [true, 'Movarix', 'Movarix 0.1.0']);
  await page.keyboard.press('Escape');

  // Drag and drop of text from the page onto a slider whose OLEDropMode is manual.
  await place(
      page, `${markup('o', {OLEDropMode: 1}, [
        150, 41
      ])}<span id="text" draggable="true" style="position:absolute; left:0; top:80px">drop me</span>`);
  await page.evaluate(() => {
    document.getElementById('text').addEventListener(
        'dragstart', (e) => e.dataTransfer.setData('text/plain', 'drop me'));
    window.dropped = [];
    document.getElementById('o').addEventListener(
        'OLEDragDrop',
        (e) => window.dropped.push([e.detail.data?.[1], e.detail.x > 0, e.detail.y > 0]));
  });
  await page.dragAndDrop('#text', '#o');
  const kinds = [...new Set((await browserLog(page))
                                .filter((l) => l.startsWith('event OLE'))
                                .map((l) => l.split(' ')[1]))];
  check(
      'drag and drop: OLEDragOver, then OLEDragDrop',
      kinds.includes('OLEDragOver') && kinds.at(-1) === 'OLEDragDrop', JSON.stringify(kinds));
  same(
      'drag and drop: the dropped text and the place', await page.evaluate(() => window.dropped),
      [['drop me', true, true]]);
  // The effect an OLEDragOver listener leaves is what the page is told: 0 refuses the drop.
  await page.evaluate(() => {
    window.dropped = [];
    document.getElementById('o').addEventListener('OLEDragOver', (e) => { e.detail.effect = 0; });
  });
  await page.dragAndDrop('#text', '#o');
  same(
      'drag and drop: an OLEDragOver listener that leaves no effect refuses the drop',
      await page.evaluate(() => window.dropped), []);
  await page.context().close();
}

// --- keys, focus, events' writable arguments -------------------------------------------------

async function testKeys(browser) {
  const page = await newPage(browser);
  await place(
      page,
      `<button id="before">before</button>${
          markup(
              'k', {Max: 50, Value: 10, SmallChange: 2, LargeChange: 5},
              [150, 41])}<button id="next">next</button>`);
  await page.focus('#before');
  await page.keyboard.press('Tab');
  same(
      'Tab moves the focus to the slider', await page.evaluate(() => document.activeElement.id),
      'k');
  const headless = new Headless(tool);
  await headless.run(
      'size 150 41', 'let Max 50', 'let Value 10', 'let SmallChange 2', 'let LargeChange 5',
      'focus in');
  // The Tab that brought the focus lets go of its key on the slider.
  const reference = [...await headless.run('key up 9 0')];
  for (const [key, code] of [
           ['ArrowRight', 39], ['ArrowRight', 39], ['ArrowLeft', 37], ['a', 65]]) {
    await page.keyboard.press(key);
    reference.push(...await headless.run(`key down ${code} 0`, `key up ${code} 0`));
  }
  same(
      'keys: the events of Right, Right, Left and A in order', events(await browserLog(page)),
      events(reference));
  same(
      'keys: the value after Right, Right, Left',
      await page.evaluate(() => document.getElementById('k').value), 12);
  headless.close();

  // A KeyDown listener changes the key code: the control goes on with what it left.
  const cases = [
    {name: 'Left turned into Right', key: 'ArrowLeft', rewrite: {37: 39}, delta: 2},
    {name: 'Right cancelled', key: 'ArrowRight', rewrite: {39: 0}, delta: 0},
    {name: 'Right untouched', key: 'ArrowRight', rewrite: {}, delta: 2},
  ];
  for (const c of cases) {
    const before = await page.evaluate((rewrite) => {
      const k = document.getElementById('k');
      k.onKeyDownRewrite && k.removeEventListener('KeyDown', k.onKeyDownRewrite);
      k.onKeyDownRewrite = (e) => {
        if (e.detail.keyCode in rewrite) e.detail.keyCode = rewrite[e.detail.keyCode];
      };
      k.addEventListener('KeyDown', k.onKeyDownRewrite);
      return k.value;
    }, c.rewrite);
    await page.keyboard.press(c.key);
    same(
        `KeyDown's key code written back: ${c.name}`,
        await page.evaluate(() => document.getElementById('k').value) - before, c.delta);
  }
  await page.evaluate(() => {
    const k = document.getElementById('k');
    k.removeEventListener('KeyDown', k.onKeyDownRewrite);
  });

  // The keys of the ARIA slider pattern, only with the opt-in attribute.
  const pattern = [
    {key: 'ArrowUp', on: false, from: 10, to: 10},
    {key: 'Home', on: false, from: 10, to: 10},
    {key: 'ArrowUp', on: true, from: 10, to: 12},
    {key: 'ArrowDown', on: true, from: 10, to: 8},
    {key: 'PageUp', on: true, from: 10, to: 15},
    {key: 'PageDown', on: true, from: 3, to: 0},
    {key: 'Home', on: true, from: 30, to: 0},
    {key: 'End', on: true, from: 30, to: 50},
  ];
  // A page taller than the window, which ArrowDown, PageDown and End would scroll.
  await page.evaluate(() => {
    document.body.style.minHeight = '5000px';
    window.scrollTo(0, 0);
  });
  for (const p of pattern) {
    await page.evaluate(({on, from}) => {
      const k = document.getElementById('k');
      k.patternKeys = on;
      k.value = from;
    }, p);
    await page.keyboard.press(p.key);
    same(
        `pattern keys ${p.on ? 'on' : 'off'}: ${p.key} from ${p.from}`,
        await page.evaluate(() => document.getElementById('k').value), p.to);
  }
  const scrolled = await page.evaluate(() => window.scrollY);
  same('pattern keys do not scroll the page', scrolled, 0);
  await page.keyboard.press('Tab');
  same(
      'Tab moves on from the slider', await page.evaluate(() => document.activeElement.id), 'next');
  await page.context().close();
}

// --- disabled, forms, ARIA, the message box ---------------------------------------------------

async function testElement(browser) {
  const page = await newPage(browser);
  await place(
      page,
      `<button id="before" type="button">before</button>
    ${markup('f', {Max: 40, Value: 30}, [150, 41], 'name="level"')}
    ${
          markup(
              'x', {Max: 40, Value: 5, Enabled: 'False'}, [150, 41],
              'name="off" style="position:absolute; left:0; top:60px"')}`);
  const aria = () => page.evaluate(() => {
    const f = document.getElementById('f');
    return ['role', 'aria-valuenow', 'aria-valuemin', 'aria-valuemax', 'aria-orientation'].map(
        (a) => f.getAttribute(a));
  });
  same('ARIA: role and values', await aria(), ['slider', '30', '0', '40', 'horizontal']);
  same('ARIA: the page has two sliders by role', await page.getByRole('slider').count(), 2);
  await page.evaluate(() => {
    const f = document.getElementById('f');
    f.max = 60;
    f.min = 10;
    f.value = 45;
    f.orientation = 'cVertical';
  });
  same(
      'ARIA: values follow the properties', await aria(), ['slider', '45', '10', '60', 'vertical']);
  await page.evaluate(() => {
    const f = document.getElementById('f');
    f.orientation = 'cHorizontal';
    f.setAttribute('width', '150');
    f.setAttribute('height', '41');
    f.min = 0;
    f.max = 40;
    f.value = 30;
  });

  // The disabled slider: no input, no focus by Tab, not submitted.
  same(
      'disabled: Enabled is False', await page.evaluate(() => document.getElementById('x').enabled),
      false);
  same(
      'disabled: aria-disabled',
      await page.evaluate(() => document.getElementById('x').getAttribute('aria-disabled')),
      'true');
  const c = await thumbCentre(page, '#x');
  await browserLog(page);
  await page.mouse.move(c.x, c.y);
  await page.mouse.down();
  // The press reaches neither the thumb nor the tooltip: the disabled picture, no tooltip.
  let d =
      difference(await shot(page, '#x'), render({Max: 40, Value: 5, Enabled: 'False'}, [150, 41]));
  check(
      'disabled: a press on the thumb shows the disabled picture, not the pressed one', d === '',
      d);
  same(
      'disabled: a press on the thumb opens no tooltip',
      await page.evaluate(() => window.movarixTest.tooltips().length), 0);
  await page.mouse.move(c.x + 60, c.y);
  await page.mouse.up();
  const disabledLog = await browserLog(page);
  same(
      'disabled: a drag changes nothing',
      await page.evaluate(() => document.getElementById('x').value), 5);
  same('disabled: a drag raises no event', disabledLog, []);
  await page.focus('#before');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  same(
      'disabled: Tab passes the disabled slider by',
      await page.evaluate(() => document.activeElement.id), 'after');
  await page.evaluate(() => { document.getElementById('x').disabled = false; });
  same(
      'enabled again: Enabled follows the attribute',
      await page.evaluate(() => document.getElementById('x').enabled), true);
  // Disabled through the property (no attribute), the element can still be focused by the page;
  // its keys reach the element and go no further.
  await page.evaluate(() => {
    const x = document.getElementById('x');
    x.enabled = false;
    x.focus();
  });
  same(
      'disabled by the property: the page focuses the element',
      await page.evaluate(() => document.activeElement.id), 'x');
  await browserLog(page);
  for (const key of ['ArrowRight', 'End', 'Home', 'PageUp']) await page.keyboard.press(key);
  same(
      'disabled by the property: keys change nothing',
      await page.evaluate(() => document.getElementById('x').value), 5);
  same('disabled by the property: keys raise no event', await browserLog(page), []);
  await page.evaluate(() => { document.getElementById('x').disabled = true; });

  // Forms: the value is submitted under the name; reset goes back to the value attribute.
  await page.focus('#before');
  await page.keyboard.press('Tab');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowRight');
  await page.evaluate(() => {
    document.getElementById('f').value = 37;
    document.getElementById('form').reset();
  });
  same(
      'form reset: back to the value attribute',
      await page.evaluate(() => document.getElementById('f').value), 30);
  await page.keyboard.press('ArrowRight');
  const data =
      await page.evaluate(() => [...new FormData(document.getElementById('form')).entries()]);
  same('form data: the name and Value, not the disabled slider', data, [['level', '31']]);
  await Promise.all([page.waitForURL(/submitted/), page.click('#after')]);
  same('form submission by a click on the submit button', new URL(page.url()).search, '?level=31');
  await page.context().close();

  // Back to the form after sending it: the page is loaded anew and the browser restores the value.
  const restored = await browser.newPage();
  await restored.goto(`${baseUrl}form.html`);
  await restored.waitForFunction(() => customElements.get('tavrin-slider'));
  await restored.evaluate(() => { window.before = true; });
  await restored.focus('#level');
  await restored.keyboard.press('ArrowRight');
  await Promise.all([restored.waitForURL(/submitted/), restored.click('#send')]);
  await restored.goBack();
  await restored.waitForFunction(() => customElements.get('tavrin-slider'));
  same(
      'form: back after sending, a new page with the value restored',
      await restored.evaluate(
          () => [window.before ?? false, document.getElementById('level').value]),
      [false, 31]);
  await restored.close();

  // A failure inside the control: the modal dialog titled "Error" with the report.
  const failing = await newPage(browser);
  await place(failing, markup('e', {}, [119, 41]));
  await failing.evaluate(() => document.getElementById('e').setAttribute('width', '15'));
  const box = await failing.evaluate(() => {
    const d = document.querySelector('dialog.movarix-message-box');
    return d ? {
      open: d.open,
      modal: d.matches(':modal'),
      title: d.querySelector('h2').textContent,
      text: d.querySelector('p').textContent
    } :
               null;
  });
  const reference = new Headless(tool);
  const lines = await reference.run('size 15 41');
  reference.close();
  same(
      'message box: a modal dialog titled "Error"', box && [box.open, box.modal, box.title],
      [true, true, 'Error']);
  same(
      'message box: the report of the headless host', box?.text.split('\n'),
      lines.filter((l) => l.startsWith('| ')).map((l) => l.slice(2)));
  await failing.click('dialog.movarix-message-box button');
  await failing
      .waitForFunction(
          () => document.querySelectorAll('dialog').length === 0, null, {timeout: 2000})
      .then(
          () => check('message box: OK closes it', true),
          (e) => check('message box: OK closes it', false, e.message));
  await failing.context().close();
}

// --- the platform: settings in localStorage, the error log, sound ------------------------------

function wav() {
  // A tenth of a second of silence: 8-bit mono at 8 kHz.
  const samples = 800;
  const b = Buffer.alloc(44 + samples, 128);
  b.write('RIFF', 0);
  b.writeUInt32LE(36 + samples, 4);
  b.write('WAVEfmt ', 8);
  b.writeUInt32LE(16, 16);
  b.writeUInt16LE(1, 20);
  b.writeUInt16LE(1, 22);
  b.writeUInt32LE(8000, 24);
  b.writeUInt32LE(8000, 28);
  b.writeUInt16LE(1, 32);
  b.writeUInt16LE(8, 34);
  b.write('data', 36);
  b.writeUInt32LE(samples, 40);
  return b;
}

async function testPlatform(browser) {
  const schemes = [
    [null, 'styleClassic'], ['NormalColor', 'styleBlue'], ['Metallic', 'styleSilver'],
    ['HomeStead', 'styleOlive'], ['Royale', 'styleClassic']
  ];
  for (const [scheme, theme] of schemes) {
    const page = await newPage(browser);
    const got = await page.evaluate((s) => {
      if (s === null)
        localStorage.removeItem('ombrel:colorScheme');
      else
        localStorage.setItem('ombrel:colorScheme', s);
      return window.movarixTest.SpEv.ActiveXPTheme();
    }, scheme);
    same(`settings: colour scheme ${scheme} is ${theme}`, got, theme);
    await page.context().close();
  }
  for (const folder of [null, '/tmp']) {
    const page = await newPage(browser);
    await place(page, markup('e', {}, [119, 41]));
    const log = await page.evaluate((f) => {
      if (f === null)
        localStorage.removeItem('Software\\Ombrel\\ErrorLog');
      else
        localStorage.setItem('Software\\Ombrel\\ErrorLog', f);
      document.getElementById('e').setAttribute('width', '15');
      const {SpEv} = window.movarixTest;
      return SpEv.FileExists('/tmp/OmbrelError.txt') ? SpEv.TextRead('/tmp/OmbrelError.txt') : null;
    }, folder);
    if (folder === null)
      same('settings: without ErrorLog no log is written', log, null);
    else
      check(
          'settings: ErrorLog "/tmp" gets the report in /tmp/OmbrelError.txt',
          /Invalid property value/.test(log ?? ''), String(log));
    await page.context().close();
  }
  const page = await newPage(browser);
  const started = await page.evaluate(async () => {
    const starts = [];
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function(...a) {
      starts.push(this.buffer.duration);
      return start.apply(this, a);
    };
    window.movarixTest.SpEv.PlayMusic('/scratch/silence.wav');
    window.movarixTest.SpEv.PlayMusic('/scratch/missing.wav');
    for (let i = 0; i < 50 && starts.length === 0; ++i) await new Promise((r) => setTimeout(r, 20));
    return starts;
  });
  same(
      'sound: PlayMusic plays the file through Web Audio (a missing one stays silent)',
      started.map((d) => d.toFixed(2)), ['0.10']);
  await page.context().close();
}

// --- the playground ---------------------------------------------------------------------------

async function testPlayground(browser) {
  const context = await browser.newContext({viewport: {width: 1200, height: 900}});
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(`${baseUrl}playground/`);
  await page.waitForSelector('#properties select');
  same(
      'playground: a field for each of the twenty properties',
      await page.locator('#properties [id^=prop-]').count(), 20);
  await page.locator('#olive').click();
  same('playground: a click chooses a slider', await page.textContent('#chosen'), 'olive');
  await page.selectOption('#prop-TickStyle', 'cBoth');
  same(
      'playground: the panel sets the chosen slider\'s property',
      await page.evaluate(() => document.getElementById('olive').tickStyle), 'cBoth');
  check(
      'playground: the event log shows the click\'s events',
      (await page.locator('#log li').allTextContents())
          .some((t) => t.startsWith('olive: MouseDown(')));
  check(
      'playground: the gallery image loads',
      await page.evaluate(() => document.querySelector('#gallery img').naturalWidth > 0));
  same('playground: no error in the page', errors, []);
  await context.close();
}

// --- figures ------------------------------------------------------------------------------------

async function measure(browser) {
  const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  const loads = [];
  for (let i = 0; i < 7; ++i) {
    const context = await browser.newContext();  // a fresh cache each time
    const page = await context.newPage();
    await page.goto(`${baseUrl}first.html`);
    await page.waitForSelector('html[data-shown]', {state: 'attached'});
    loads.push(await page.evaluate(() => JSON.parse(document.documentElement.dataset.shown)));
    await context.close();
  }
  const shown = median(loads.map((l) => l.shown)),
        afterLoad = median(loads.map((l) => l.shown - l.load));
  console.log(`figure: first slider shown ${shown.toFixed(1)} ms after navigation start, ${
      afterLoad.toFixed(1)} ms after the load event (medians of 7 loads of first.html)`);

  const drag = await newPage(browser);
  await place(drag, markup('m', {Max: 1000, TickStyle: 'cBoth'}, [400, 41]));
  const c = await thumbCentre(drag, '#m');
  await drag.mouse.move(c.x, c.y);
  await drag.mouse.down();
  // The pointer's moves of a drag dispatched in a loop: what the page spends on each, without
  // the driver's round trips.
  const cost = await drag.evaluate(({x, y}) => {
    const m = document.getElementById('m');
    const steps = 400, rounds = [];
    for (let r = 0; r < 9; ++r) {
      const t0 = performance.now();
      for (let i = 0; i < steps; ++i) {
        m.dispatchEvent(new PointerEvent(
            'pointermove',
            {clientX: x + ((i * 7) % 380) - 190, clientY: y, buttons: 1, bubbles: true}));
      }
      rounds.push((performance.now() - t0) / steps);
    }
    return rounds.sort((a, b) => a - b)[4];
  }, c);
  const tip = await drag.evaluate(() => window.movarixTest.tooltips().length);
  await drag.mouse.up();
  console.log(`figure: a drag step with the tooltip costs ${
      (cost * 1000)
          .toFixed(
              0)} µs in the page (median of 9 rounds of 400 pointer moves over a 400-pixel slider, tooltips open: ${
      tip})`);
  await drag.context().close();

  const files = ['movarix-web.mjs', 'movarix-web.wasm', 'tavrin-slider.js', 'platform.js'];
  let raw = 0, gz = 0, br = 0;
  for (const f of files) {
    const data = readFileSync(join(packageDir, f));
    raw += data.length;
    gz += gzipSync(data, {level: 9}).length;
    br += brotliCompressSync(data, {params: {[zlib.BROTLI_PARAM_QUALITY]: 11}}).length;
  }
  console.log(`figure: module, WebAssembly and element ${(raw / 1024).toFixed(1)} KiB, gzip -9 ${
      (gz / 1024).toFixed(1)} KiB, brotli ${(br / 1024).toFixed(1)} KiB`);
}

// --- the run ------------------------------------------------------------------------------------

writeFileSync(join(scratch, 'silence.wav'), wav());
const {server, url: baseUrl} = await serve({
  '/': join(root, 'tests/web'),
  '/package': packageDir,
  '/scratch': scratch,
  '/playground': join(root, 'docs/web'),
  '/docs': join(root, 'docs')
});
const browser = await chromium.launch(
    {executablePath: findOnPath(['chromium', 'chromium-browser']), args: ['--no-sandbox']});
try {
  const page = await newPage(browser);
  const typeLibrary = await page.evaluate(() => window.movarixTest.typeLibrary);
  await page.context().close();
  testPackage(typeLibrary);
  await testPixels(browser);
  await testNumberLocale(browser);
  await testDrag(browser);
  await testHitTest(browser);
  await testCaptureLoss(browser);
  await testKeys(browser);
  await testLifetime(browser);
  await testElement(browser);
  await testPlatform(browser);
  await testPlayground(browser);
  await measure(browser);
} catch (e) {
  check('the browser test ran to its end', false, e.stack);
} finally {
  await browser.close();
  server.close();
  rmSync(scratch, {recursive: true, force: true});
}
console.log(failures === 0 ? 'browser test: all passed' : `browser test: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
