// The element's size: a box below the control's shortest length shows it clipped (no dialog),
// CSS sizing (width: 100%, flex, a resized container) reaches the control, the width and
// height properties, and sizes and numbers that do not fit refused, never wrapped.
import {crop, difference} from './png.mjs';
import {writeFileSync} from 'node:fs';
import {join} from 'node:path';

import {
  baseUrl,
  browserTest,
  check,
  markup,
  newPage,
  place,
  render,
  same,
  scratch,
  settled,
  shot,
} from './support.mjs';

const dialogs = (page) => page.evaluate(() => document.querySelectorAll('dialog').length);
const box = async (page, id) => {
  const b = await page.locator(`#${id}`).boundingBox();
  return [b.width, b.height];
};
const controlSize = (page, id) =>
  page.evaluate((i) => {
    const s = document.getElementById(i);
    return [s.width, s.height];
  }, id);

// Boxes below the shortest length the control draws (21 pixels along its orientation).
const SMALL = [
  {name: 'width 15', sets: {}, size: [15, 41], control: [21, 41]},
  {name: 'width 0', sets: {}, size: [0, 41], control: [21, 41]},
  {name: 'width 20', sets: {TickStyle: 'cBoth'}, size: [20, 41], control: [21, 41]},
  {
    name: 'vertical, height 10',
    sets: {Orientation: 'cVertical'},
    size: [41, 10],
    control: [41, 21],
  },
];

async function testSmallBoxes(browser) {
  const page = await newPage(browser);
  for (const c of SMALL) {
    // A block of its own, on whole pixels of the page (a short inline box would be centred on
    // the line at a half pixel).
    await place(page, markup('s', c.sets, c.size, 'style="display: block"'));
    await settled(page);
    same(`${c.name}: no dialog opens`, await dialogs(page), 0);
    same(`${c.name}: the element keeps the box it was given`, await box(page, 's'), c.size);
    same(
      `${c.name}: the control is drawn at its shortest length`,
      await controlSize(page, 's'),
      c.control,
    );
    if (c.size[0] > 0 && c.size[1] > 0) {
      const expected = render(c.sets, c.control);
      const d = difference(await shot(page, '#s'), crop(expected, 0, 0, ...c.size));
      check(`${c.name}: the control clipped to the box`, d === '', d);
    }
  }
  // Made small after its first drawing, then large again.
  await place(page, markup('s', {}, [150, 41]));
  await page.evaluate(() => document.getElementById('s').setAttribute('width', '3'));
  same('shrunk to 3 pixels: no dialog', await dialogs(page), 0);
  await page.evaluate(() => document.getElementById('s').setAttribute('width', '150'));
  const d = difference(await shot(page, '#s'), render({}, [150, 41]));
  check('grown again: the control as before', d === '', d);
  await page.context().close();
}

async function testCssSizing(browser) {
  const page = await newPage(browser);
  const sets = {Max: 20, Value: 8, TickStyle: 'cBoth'};
  const cases = [
    {
      name: 'width: 100% of a 300-pixel container',
      html: `<div id="box" style="width: 300px">${markup('s', sets, [119, 41], 'style="width: 100%"').replace(/ width="119" height="41"/, '')}</div>`,
      width: 300,
    },
    {
      name: 'flex: 1 beside 100 pixels in 400',
      html: `<div id="box" style="display: flex; width: 400px"><span style="width: 100px"></span>${markup(
        's',
        sets,
        [119, 41],
        'style="flex: 1"',
      )}</div>`,
      width: 300,
    },
  ];
  for (const c of cases) {
    await place(page, c.html);
    await settled(page);
    same(`CSS sizing, ${c.name}: the control's width`, (await controlSize(page, 's'))[0], c.width);
    same(
      `CSS sizing, ${c.name}: the element's height is the thickness`,
      (await box(page, 's'))[1],
      41,
    );
    const d = difference(await shot(page, '#s'), render(sets, [c.width, 41]));
    check(`CSS sizing, ${c.name}: the pixels of a ${c.width}-pixel slider`, d === '', d);
  }
  // The container resized: the control follows.
  await page.evaluate(() => {
    document.getElementById('box').style.width = '350px';
  });
  await settled(page);
  same(
    'CSS sizing: the container resized, the control follows',
    (await controlSize(page, 's'))[0],
    250,
  );
  const d = difference(await shot(page, '#s'), render(sets, [250, 41]));
  check('CSS sizing: the pixels after the resize', d === '', d);

  // The width and height properties reflect the attributes (a framework's .width=${150}).
  await place(page, markup('p', {}, [119, 41]));
  const properties = await page.evaluate(async () => {
    const p = document.getElementById('p');
    p.width = 150;
    const attribute = p.getAttribute('width');
    p.orientation = 'cVertical';
    p.height = 90;
    await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
    const r = p.getBoundingClientRect();
    return [attribute, p.getAttribute('height'), p.width, p.height, r.width, r.height];
  });
  same('width and height properties: set the attributes and the size', properties, [
    '150',
    '90',
    41,
    90,
    41,
    90,
  ]);
  await page.context().close();
}

// Sizes and numbers beyond what their types hold are refused (lastError tells why), never taken
// modulo 2^32; the slider keeps what it had and no dialog opens.
const REFUSED = [
  {attribute: 'width', text: '4294967596'},
  {attribute: 'width', text: '4294967296'},
  {attribute: 'width', text: '1e300'},
  {attribute: 'width', text: '-5'},
  {attribute: 'width', text: '15.5'},
  {attribute: 'height', text: '4294967296'},
  {attribute: 'value', text: '4294967296'},
  {attribute: 'max', text: '1e300'},
  {attribute: 'min', text: '-4294967297'},
];

async function testRefused(browser) {
  const page = await newPage(browser);
  for (const r of REFUSED) {
    await place(page, markup('s', {Value: 3}, [200, 41]));
    const got = await page.evaluate(({attribute, text}) => {
      const s = document.getElementById('s');
      s.setAttribute(attribute, text);
      return {
        error: s.lastError,
        size: [s.width, s.height],
        value: s.value,
        range: [s.min, s.max],
        dialogs: document.querySelectorAll('dialog').length,
      };
    }, r);
    check(
      `${r.attribute}="${r.text}": refused in lastError`,
      got.error !== '',
      JSON.stringify(got),
    );
    same(
      `${r.attribute}="${r.text}": the slider keeps what it had`,
      [got.size, got.value, got.range],
      [[200, 41], 3, [0, 10]],
    );
    same(`${r.attribute}="${r.text}": no dialog`, got.dialogs, 0);
  }
  // A size that fits after a refused one is taken, and lastError is empty again.
  same(
    'a size that fits after a refusal',
    await page.evaluate(() => {
      const s = document.getElementById('s');
      s.setAttribute('width', '1e300');
      s.setAttribute('width', '180');
      return [s.width, s.lastError];
    }),
    [180, ''],
  );
  await page.context().close();
}

// While the module loads, each horizontal slider already has the box it gets once defined, so
// that the text around it does not move when its pixels come; the page's own CSS wins.
const RESERVED = [
  '<tavrin-slider id="a" width="200"></tavrin-slider>',
  '<tavrin-slider id="b"></tavrin-slider>',
  '<tavrin-slider id="c" width="10" tick-style="cBoth"></tavrin-slider>',
  '<tavrin-slider id="d" width="15.5" orientation="cHorizontal"></tavrin-slider>',
  '<tavrin-slider id="e" width="120" style="width: 300px"></tavrin-slider>',
  '<tavrin-slider id="f" max="10" value="3" width="77" orientation="0"></tavrin-slider>',
];
async function testReservedBoxes(browser) {
  writeFileSync(
    join(scratch, 'reserved.html'),
    `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>reserved</title>
<script type="module" src="/package/tavrin-slider.js"></script></head>
<body>${RESERVED.map((m) => `<p>before ${m} after</p>`).join('')}</body></html>`,
  );
  const ids = RESERVED.map((m) => /id="(\w)"/.exec(m)[1]);
  for (const scale of [1, 1.25, 2]) {
    const context = await browser.newContext({deviceScaleFactor: scale});
    const page = await context.newPage();
    // The WebAssembly held back until the boxes before the definition are read.
    let release;
    const held = new Promise((resolve) => {
      release = resolve;
    });
    await page.route('**/movarix-web.wasm', async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(`${baseUrl}scratch/reserved.html`, {waitUntil: 'commit'});
    await page.waitForFunction(() => document.head.querySelectorAll('style').length > 0);
    const boxes = () =>
      page.evaluate(
        (list) =>
          list.map((i) => {
            const r = document.getElementById(i).getBoundingClientRect();
            return [r.left, r.top, r.width, r.height].map((v) => Math.round(v * 100) / 100);
          }),
        ids,
      );
    const before = await boxes();
    const undefinedYet = await page.evaluate(() => !customElements.get('tavrin-slider'));
    release();
    await page.waitForFunction(() => customElements.get('tavrin-slider'));
    await settled(page);
    const after = await boxes();
    check(`at ${scale}: the module was still loading`, undefinedYet);
    for (const n of ids.keys())
      same(`at ${scale}: the box of ${RESERVED[n]} before its definition`, before[n], after[n]);
    await context.close();
  }
}

browserTest('a box below the shortest length', testSmallBoxes);
browserTest('the boxes kept while the module loads', testReservedBoxes);
browserTest('CSS sizing', testCssSizing);
browserTest('sizes and numbers that do not fit', testRefused);
