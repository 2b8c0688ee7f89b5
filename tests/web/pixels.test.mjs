// The slider's pixels against `movarix render`: its looks, the states the pointer and the
// focus make, and dense screens.

import {crop, difference, enlarge, over} from './png.mjs';
import {
  pageShot,
  settled,
  TEAL,
  browserTest,
  check,
  headlessTooltip,
  markup,
  newPage,
  place,
  render,
  shot,
  thumbCentre,
} from './support.mjs';

const LOOKS = [
  {name: 'a new slider', sets: {}, size: [119, 41]},
  {name: 'ticks on both sides', sets: {Max: 100, Value: 50, TickStyle: 'cBoth'}, size: [200, 41]},
  {
    name: 'vertical, silver',
    sets: {Orientation: 'cVertical', ColorStyle: 'cXPSilver', Value: 7},
    size: [41, 160],
  },
  {
    name: 'olive with a selection',
    sets: {
      ColorStyle: 'cXPOlive',
      TickStyle: 'cTopLeft',
      SelectRange: 'True',
      SelStart: 2,
      SelLength: 5,
      Value: 4,
    },
    size: [200, 41],
  },
  {name: 'disabled', sets: {Enabled: 'False', Value: 3}, size: [150, 41]},
  {
    name: 'transparent over the page',
    sets: {BackStyle: 'cTransparent', TickStyle: 'cBoth', Value: 6},
    size: [180, 41],
  },
  {name: 'a back colour', sets: {BackColor: '&HC0FFFF', TickFrequency: 2}, size: [160, 41]},
  {
    name: 'no ticks, vertical, olive, at the maximum',
    sets: {Orientation: 'cVertical', TickStyle: 'cNoTicks', ColorStyle: 'cXPOlive', Value: 10},
    size: [41, 120],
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
      ...[difference(await shot(page, '#s'), expected)].map((d) => [d === '', d]).flat(),
    );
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
}

// Each device pixel ratio with the whole enlargement it gets: one to one below 2, doubled from 2
// to below 3, tripled at 3.
const DENSITIES = [
  [1, 1],
  [1.25, 1],
  [1.5, 1],
  [1.75, 1],
  [2, 2],
  [2.5, 2],
  [3, 3],
];

// Where a canvas of the element stands on the page, in device pixels: whole numbers, or the
// fraction that blends its pixels.
async function deviceBox(page, selector, ratio, part = null) {
  const r = await page.evaluate(
    ([s, p]) => {
      const host = document.querySelector(s);
      const box = (p ? host.shadowRoot.querySelector(p) : host).getBoundingClientRect();
      return [box.left, box.top, box.width, box.height];
    },
    [selector, part],
  );
  return r.map((v) => v * ratio);
}
// The difference of the page's pixels at `at` (device pixels) from `expected`; "" when they are
// the same.
function matchAt(page, at, expected) {
  const [x, y] = at.map(Math.round);
  return difference(crop(page, x, y, expected.width, expected.height), expected);
}
// Where the element's pixel (0, 0) belongs in device pixels: at the screen pixel (CSS pixels
// divided by the scale) nearest its place, each screen pixel `factor` device pixels.
async function screenOrigin(page, selector, ratio, factor) {
  const [left, top] = await deviceBox(page, selector, 1);
  const k = factor / ratio;
  return [Math.round(left / k) * factor, Math.round(top / k) * factor];
}
const whole = (box) => box.every((v) => Math.abs(v - Math.round(v)) < 0.02);

async function testDensities(browser) {
  for (const [ratio, factor] of DENSITIES) {
    const dense = await newPage(browser, {deviceScaleFactor: ratio});
    // The stage stands at (20, 30) CSS pixels: (25, 37.5) device pixels at 1.25, (35, 52.5) at
    // 1.75; a second slider below the first at a fraction of a CSS pixel.
    for (const look of LOOKS.slice(0, 4)) {
      await place(
        dense,
        `${markup('s', look.sets, look.size)}<div style="height: 0.3px"></div>${markup(
          'b',
          look.sets,
          look.size,
        )}`,
      );
      await settled(dense);
      const expected = render(look.sets, look.size, {scale: factor});
      const page = await pageShot(dense);
      for (const id of ['#s', '#b']) {
        const at = await screenOrigin(dense, id, ratio, factor);
        const d = matchAt(page, at, expected);
        check(
          `ratio ${ratio}: ${look.name} (${id}), each pixel ${factor} x ${factor}`,
          d === '',
          d,
        );
      }
      const box = await dense.locator('#s').boundingBox();
      check(
        `ratio ${ratio}: ${look.name} takes ${factor} device pixels per pixel`,
        Math.abs(box.width * ratio - look.size[0] * factor) < 0.05 &&
          Math.abs(box.height * ratio - look.size[1] * factor) < 0.05,
        JSON.stringify(box),
      );
    }
    // The tooltip the same way: a press on the thumb shows it at once.
    const sets = {Max: 100, Value: 64};
    await place(dense, markup('s', sets, [200, 41]));
    await settled(dense);
    const c = await thumbCentre(dense, '#s');
    await dense.mouse.move(c.x, c.y);
    await dense.mouse.down();
    const at = await deviceBox(dense, '.movarix-tooltip canvas', ratio);
    check(`ratio ${ratio}: the tooltip starts on a whole device pixel`, whole(at.slice(0, 2)));
    // The headless host's tooltip for the press at the same screen pixel.
    const k = factor / ratio;
    const screen = {x: Math.floor(c.x / k), y: Math.floor(c.y / k)};
    const reference = enlarge((await headlessTooltipAt(dense, sets, screen)).pixels, factor);
    const d = matchAt(await pageShot(dense), at, reference);
    check(`ratio ${ratio}: the tooltip, each pixel ${factor} x ${factor}`, d === '', d);
    await dense.mouse.up();
    await dense.context().close();
  }
}

// The headless host's tooltip for a press at `screen` on a 200 x 41 slider placed where the
// element's surface stands in screen pixels.
async function headlessTooltipAt(page, sets, screen) {
  const origin = await page.evaluate(() => {
    const {enlargement} = window.movarixTest;
    const k = enlargement() / devicePixelRatio;
    const r = document
      .querySelector('#s')
      .shadowRoot.querySelector('canvas')
      .getBoundingClientRect();
    return [Math.round(r.left / k), Math.round(r.top / k)];
  });
  return headlessTooltip([200, 41], sets, screen, {}, origin);
}

browserTest('pixels', testPixels);
browserTest('dense screens: every device pixel one of the control', testDensities);
