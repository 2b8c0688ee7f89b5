// The pointer: a drag compared with the headless host step by step, a track press, and the
// pointer reaching what it is over (the thumb's visible pixels, the slider's opaque ones), and a
// capture taken away during a drag.
import {readFileSync} from 'node:fs';

import {Headless} from './headless.mjs';
import {decodePng, difference} from './png.mjs';
import {
  STAGE,
  browserLog,
  browserTest,
  check,
  events,
  markup,
  newPage,
  place,
  render,
  same,
  scratchFile,
  shot,
  thumbCentre,
  tool,
} from './support.mjs';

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
      ...Object.entries(sets).map(([k, v]) => `let ${k} ${v}`),
      `size ${size[0]} ${size[1]}`,
      `place ${STAGE.x} ${STAGE.y}`,
    );
    const reference = [];
    const log = [];

    // Each step: the browser gets the real input, the headless host the notification the
    // platform delivers for it: to the thumb while it holds the pointer, in its own pixels.
    const toThumb = async (kind, x, y, button) => {
      const s = await headless.state();
      const [left, top] = s.thumbScreen;
      reference.push(
        ...(await headless.run(
          `cursor ${x} ${y}`,
          `thumb ${kind} ${button} 0 ${x - left} ${y - top}`,
        )),
      );
    };
    const c = await thumbCentre(page, '#d');
    await page.mouse.move(c.x, c.y);
    await toThumb('move', c.x, c.y, 0);
    await page.mouse.down();
    await toThumb('down', c.x, c.y, 1);
    let tooltipChecked = false;
    for (const d of [7, 30, 95, 260, -150, 40]) {
      // also beyond both ends of the element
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
          same(`${mode}: the tooltip stands where the headless host puts it`, tip.box, [
            s.tip.x,
            s.tip.y,
            s.tip.width,
            s.tip.height,
          ]);
          const file = scratchFile('tooltip');
          await headless.run(`tooltip ${file}`);
          const shotTip = decodePng(await page.locator('.movarix-tooltip').screenshot());
          const diff = difference(shotTip, decodePng(readFileSync(file)));
          check(
            `${mode}: the tooltip shows the headless host's pixels ("${s.tip.text}")`,
            diff === '',
            diff,
          );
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
      reference.push(...(await headless.run('thumb click')));
    log.push(...(await browserLog(page)));
    same(
      `${mode}: the events of hover, press, drag and release, in the headless host's order`,
      events(log),
      events(reference),
    );
    const value = await page.evaluate(() => document.getElementById('d').value);
    same(
      `${mode}: the value after the drag`,
      `Value = ${value}`,
      (await headless.run('get Value'))[0],
    );
    const tips = await page.evaluate(() => window.movarixTest.tooltips().length);
    same(`${mode}: the tooltip goes with the release`, tips, 0);
    const changes = log.filter((x) => x === 'change').length;
    const lastChange = log.lastIndexOf('change'),
      lastUp = log.findLastIndex((x) => x.startsWith('event MouseUp'));
    check(
      `${mode}: one "change" after the release`,
      changes === 1 && lastChange > lastUp,
      JSON.stringify(log.slice(-4)),
    );
    check(`${mode}: "input" while the value moves`, log.includes('input'));

    // A press on the free track past the thumb: one LargeChange towards the pointer.
    const s = await headless.state();
    const track = vertical
      ? {x: c.x, y: s.thumbScreen[3] + 30}
      : {x: s.thumbScreen[2] + 30, y: c.y};
    const valueBefore = await page.evaluate(() => document.getElementById('d').value);
    await page.mouse.move(track.x, track.y);
    const toSlider = async (kind, button) =>
      reference.push(
        ...(await headless.run(
          `cursor ${track.x} ${track.y}`,
          `mouse ${kind} ${button} 0 ${track.x - STAGE.x} ${track.y - STAGE.y}`,
        )),
      );
    reference.length = 0;
    await toSlider('move', 0);
    await page.mouse.down();
    await toSlider('down', 1);
    await page.mouse.up();
    await toSlider('up', 1);
    reference.push(...(await headless.run('click')));
    const trackLog = await browserLog(page);
    same(`${mode}: a track press, its events in order`, events(trackLog), events(reference));
    const valueAfter = await page.evaluate(() => document.getElementById('d').value);
    same(
      `${mode}: a track press moves one LargeChange`,
      valueAfter - valueBefore,
      await page.evaluate(() => document.getElementById('d').largeChange),
    );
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
    'size 150 41',
    ...Object.entries(sets).map(([k, v]) => `let ${k} ${v}`),
    `place ${STAGE.x} ${STAGE.y}`,
  );
  // A key pixel of the thumb (transparent on its canvas) and a visible one.
  const pixels = await page.evaluate(() => {
    const c = document.getElementById('h').shadowRoot.querySelector('canvas[part=thumb]');
    const [left, top, width, height] = c.dataset.thumb.split(' ').map(Number);
    const d = c.getContext('2d').getImageData(left, top, width, height).data;
    const r = c.getBoundingClientRect();
    let key = null,
      visible = null;
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        const a = d[(y * width + x) * 4 + 3];
        const at = {x: r.left + left + x, y: r.top + top + y};
        if (a === 0 && !key) key = at;
        if (a === 255 && !visible && x > 2 && y > 2) visible = at;
      }
    }
    return {key, visible};
  });
  check('the thumb has key pixels and visible ones', pixels.key && pixels.visible);
  if (pixels.key && pixels.visible) {
    await page.mouse.move(pixels.key.x, pixels.key.y);
    const reference = await headless.run(
      `cursor ${pixels.key.x} ${pixels.key.y}`,
      `mouse move 0 0 ${pixels.key.x - STAGE.x} ${pixels.key.y - STAGE.y}`,
    );
    same(
      'a key pixel of the thumb: the slider below takes the pointer',
      events(await browserLog(page)),
      events(reference),
    );
    const s = await headless.state();
    await page.mouse.move(pixels.visible.x, pixels.visible.y);
    const onThumb = await headless.run(
      `cursor ${pixels.visible.x} ${pixels.visible.y}`,
      `thumb move 0 0 ${pixels.visible.x - s.thumbScreen[0]} ${
        pixels.visible.y - s.thumbScreen[1]
      }`,
    );
    same(
      'a visible pixel of the thumb: the thumb takes the pointer',
      events(await browserLog(page)),
      events(onThumb),
    );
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
  await page.mouse.move(STAGE.x + opaque[0], STAGE.y + opaque[1]); // on the track or a tick
  check(
    'an opaque pixel of the slider: its events',
    (await browserLog(page)).some((l) => l.startsWith('event MouseMove')),
  );
  await page.context().close();
}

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
      document
        .getElementById('c')
        .dispatchEvent(new PointerEvent('pointercancel', {pointerId: window.pressedPointer}));
    },
  };
  const sets = {Max: 100, Value: 20, RaiseValueChanged: 'cStaticValueChanged'};
  for (const [name, take] of Object.entries(takers)) {
    const page = await newPage(browser);
    await place(
      page,
      markup('c', sets, [200, 41]) + '<div id="other" style="width: 50px; height: 20px"></div>',
    );
    const openTips = () =>
      page.evaluate(
        () => window.movarixTest.tooltips().filter((t) => t.matches(':popover-open')).length,
      );
    await page.evaluate(() => {
      document.getElementById('c').addEventListener('pointerdown', (e) => {
        window.pressedPointer = e.pointerId;
      });
    });
    const c = await thumbCentre(page, '#c');
    await page.mouse.move(c.x, c.y);
    await page.mouse.down();
    await page.mouse.move(c.x + 30, c.y);
    same(`capture lost, ${name}: the tooltip shows during the drag`, await openTips(), 1);
    await browserLog(page);
    await page.evaluate(take);
    await page.mouse.move(c.x + 30, c.y + 120); // off the element
    same(`capture lost, ${name}: no tooltip stays`, await openTips(), 0);
    // The slider as a new one shows it at the value the drag left: the thumb's normal picture.
    const value = await page.evaluate(() => document.getElementById('c').value);
    const d = difference(await shot(page, '#c'), render({...sets, Value: value}, [200, 41]));
    check(`capture lost, ${name}: the slider shows the thumb's normal picture`, d === '', d);
    same(
      `capture lost, ${name}: ValueChanged and MouseUp`,
      events(await browserLog(page)).map((l) => l.split(' ')[1]),
      ['ValueChanged', 'MouseUp'],
    );
    await page.mouse.move(c.x + 30, c.y);
    await page.mouse.up();
    same(
      `capture lost, ${name}: the release gives no more ValueChanged, MouseUp or Click`,
      events(await browserLog(page))
        .map((l) => l.split(' ')[1])
        .filter((n) => n !== 'MouseMove'),
      [],
    );
    await page.context().close();
  }
}

browserTest('a drag and a track press', testDrag);
browserTest('the pointer reaches what it is over', testHitTest);
browserTest('a capture taken away mid-drag ends the drag', testCaptureLoss);
