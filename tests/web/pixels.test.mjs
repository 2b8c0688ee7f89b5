// The slider's pixels against `movarix render`: its looks, the states the pointer and the
// focus make, and dense screens.

import {crop, decodePng, difference, enlarge, over} from './png.mjs';
import {
  STAGE,
  TEAL,
  browserTest,
  check,
  headlessTooltip,
  markup,
  newPage,
  place,
  render,
  same,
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

  // Enlarged by whole pixels on screens of device pixel ratio 2 and 3, never smoothed.
  for (const ratio of [2, 3]) {
    const dense = await newPage(browser, {deviceScaleFactor: ratio});
    for (const look of [LOOKS[1], LOOKS[2]]) {
      await place(dense, markup('s', look.sets, look.size));
      const box = await dense.locator('#s').boundingBox();
      same(
        `device pixel ratio ${ratio}: ${look.name} takes its size in CSS pixels`,
        [box.width, box.height],
        look.size,
      );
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
    const tip = decodePng(
      await dense.locator('.movarix-tooltip').screenshot({scale: 'device', animations: 'disabled'}),
    );
    d = difference(tip, enlarge(reference.pixels, ratio));
    check(`device pixel ratio ${ratio}: the tooltip enlarged ${ratio} times`, d === '', d);
    await dense.mouse.up();
    await dense.context().close();
  }
  // At a ratio that is not whole the control's pixels are the screen's, one to one.
  const fine = await newPage(browser, {deviceScaleFactor: 1.5});
  const look = LOOKS[3];
  await place(fine, markup('s', look.sets, look.size));
  const page15 = decodePng(
    await fine.screenshot({scale: 'device', animations: 'disabled', caret: 'hide'}),
  );
  d = difference(
    crop(page15, STAGE.x * 1.5, STAGE.y * 1.5, ...look.size),
    render(look.sets, look.size),
  );
  check(`device pixel ratio 1.5: ${look.name} one to one in device pixels`, d === '', d);
  await fine.context().close();
}

browserTest('pixels', testPixels);
