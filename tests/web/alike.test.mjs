// Sliders set up alike: an element whose setup matches one drawn before shows that one's
// pictures until it needs a slider of its own, and is in every other way a slider of its own
// (properties, events, assistive technology, forms, the pointer, keys, failures).

import {difference} from './png.mjs';
import {
  axNode,
  browserLog,
  browserTest,
  check,
  markup,
  newPage,
  place,
  render,
  same,
  settled,
  shot,
  thumbCentre,
} from './support.mjs';

const SETS = {Max: 50, Value: 20, TickStyle: 'cBoth'};
const SIZE = [180, 41];
const below = (i) => `style="position:absolute; left:0; top:${i * 60}px"`;

// Sliders `ids` of SETS one below the other, in the form under the name "level".
function alike(ids, sets = SETS) {
  return ids.map((id, i) => markup(id, sets, SIZE, `name="level" ${below(i)}`)).join('');
}

async function pixelsOf(page, id, sets, options = {}) {
  return difference(await shot(page, `#${id}`), render(sets, SIZE, options));
}

async function testAlike(browser) {
  const page = await newPage(browser);
  // Each slider's setup events, heard by the page as they go out.
  await page.evaluate(() => {
    window.setupLog = [];
    document.addEventListener('ValueChanged', (e) => window.setupLog.push(e.target.id), true);
  });
  await place(page, alike(['a', 'b', 'c']));
  await settled(page);
  for (const id of ['a', 'b', 'c']) {
    const d = await pixelsOf(page, id, SETS);
    check(`alike: #${id} has the pixels of its properties`, d === '', d);
  }
  same('alike: each setup sends its events', await page.evaluate(() => window.setupLog), [
    'a',
    'b',
    'c',
  ]);
  same(
    'alike: the properties of each',
    await page.evaluate(() =>
      ['a', 'b', 'c'].map((id) => {
        const s = document.getElementById(id);
        return [s.value, s.max, s.tickStyle, s.width, s.height, s.lastError, s.defaultValue];
      }),
    ),
    Array(3).fill([20, 50, 'cBoth', 180, 41, '', 20]),
  );
  same(
    'a property assigned before any setup raises its event at once',
    await page.evaluate(() => {
      const s = document.createElement('tavrin-slider');
      const heard = [];
      s.addEventListener('ValueChanged', () => heard.push(s.value));
      s.value = 5;
      return heard;
    }),
    [5],
  );
  const ax = await axNode(page, '#c');
  same(
    'alike: assistive technology reads each',
    [ax.role, ax.value, ax.valuemax],
    ['slider', 20, 50],
  );
  same(
    'alike: the form has each value',
    await page.evaluate(() => new FormData(document.getElementById('form')).getAll('level')),
    ['20', '20', '20'],
  );

  // The pointer over one: its thumb lights up as any slider's does, the others stay.
  const a = await thumbCentre(page, '#a');
  const bTop = await page.evaluate(() => document.getElementById('b').getBoundingClientRect().top);
  const aTop = await page.evaluate(() => document.getElementById('a').getBoundingClientRect().top);
  const onB = {x: a.x, y: a.y + bTop - aTop};
  await page.mouse.move(onB.x, onB.y);
  await settled(page);
  let d = await pixelsOf(page, 'b', SETS, {state: 'hover'});
  check('alike: the pointer over one lights its thumb', d === '', d);
  d = await pixelsOf(page, 'c', SETS);
  check('alike: the others stay as they were', d === '', d);

  // A drag of its thumb: events and value as any slider's.
  await place(page, alike(['a', 'b', 'c'])); // new elements, each recorded by the test page
  await settled(page);
  await page.mouse.move(onB.x, onB.y);
  await page.mouse.down();
  await page.mouse.move(onB.x + 30, onB.y);
  await page.mouse.up();
  const log = await browserLog(page);
  const moved = await page.evaluate(() => document.getElementById('b').value);
  check('alike: a drag moves the value', moved > 20, String(moved));
  check(
    'alike: a drag sends the events of a drag',
    log.includes('input') &&
      log.includes('change') &&
      log.some((e) => e.startsWith('event MouseDown')),
    JSON.stringify(log),
  );
  d = await pixelsOf(page, 'b', {...SETS, Value: moved});
  check('alike: after the drag, the pixels of its value', d === '', d);

  // Keys and assignments.
  await page.focus('#c');
  await page.keyboard.press('ArrowRight');
  same(
    'alike: keys move the value',
    await page.evaluate(() => document.getElementById('c').value),
    21,
  );
  await page.evaluate(() => {
    document.getElementById('a').tickStyle = 'cNoTicks';
  });
  await settled(page);
  d = await pixelsOf(page, 'a', {...SETS, TickStyle: 'cNoTicks'});
  check('alike: an assignment draws what it assigned', d === '', d);
  await page.context().close();
}

async function testNotCopied(browser) {
  const page = await newPage(browser);
  // A slider changed after its setup, in its pixels or not: one set up like it later has its
  // own pixels and properties.
  for (const [property, value] of [
    ['value', 33],
    ['raiseValueChanged', 'cDynamicValueChanged'], // only stored: nothing is drawn
  ]) {
    const before = await page.evaluate(
      ([html, p, v]) => {
        document.getElementById('stage').innerHTML = html;
        const a = document.getElementById('a');
        const was = a[p];
        a[p] = v;
        return was;
      },
      [alike(['a']), property, value],
    );
    await page.evaluate(
      (html) => {
        document.getElementById('stage').insertAdjacentHTML('beforeend', html);
      },
      markup('b', SETS, SIZE, below(1)),
    );
    await settled(page);
    const d = await pixelsOf(page, 'b', SETS);
    check(`${property} changed after the setup: one set up alike has its own pixels`, d === '', d);
    same(
      `${property} changed after the setup: one set up alike has its own ${property}`,
      await page.evaluate((p) => document.getElementById('b')[p], property),
      before,
    );
  }

  // An alike slider taken out of the page, assigned there and put back.
  await place(page, alike(['h', 'i']));
  await page.evaluate(async () => {
    const i = document.getElementById('i');
    i.remove();
    await new Promise((done) => setTimeout(done, 50)); // long enough to be freed
    i.value = 13;
    await new Promise((done) => setTimeout(done, 50));
    document.getElementById('stage').append(i);
  });
  await settled(page);
  const d = await pixelsOf(page, 'i', {...SETS, Value: 13});
  check('alike, taken out, assigned and put back: the pixels of its value', d === '', d);
  same(
    'alike, taken out, assigned and put back: its properties',
    await page.evaluate(() => ['h', 'i'].map((id) => document.getElementById(id).value)),
    [20, 13],
  );

  // A setup that fails for each element set up so: each reports its failure (the value
  // positions overflow a Long when they are drawn).
  const reportsOf = (html) =>
    page.evaluate((h) => {
      const seen = [];
      const {registerComponent} = window.movarixTest;
      registerComponent('OmbrelErrorHandler.ErrorHandler', (r) => seen.push(r.number));
      document.getElementById('stage').innerHTML = h;
      registerComponent('OmbrelErrorHandler.ErrorHandler', null);
      return seen;
    }, html);
  const failing = {Min: -2147483648};
  const one = await reportsOf(alike(['f'], failing));
  const two = await reportsOf(alike(['f', 'g'], failing));
  check(
    'a failing setup: each element set up so reports it',
    one.length > 0 && JSON.stringify(two) === JSON.stringify([...one, ...one]),
    JSON.stringify([one, two]),
  );
  await page.context().close();
}

// A tap with a finger (no pointer over the slider before it) on the track of one with a slider
// of its own and of one set up like it: the same value and events.
async function testTap(browser) {
  const page = await newPage(browser, {hasTouch: true});
  await place(page, alike(['a', 'b']));
  await settled(page);
  const logs = [];
  for (const id of ['a', 'b']) {
    const box = await page.locator(`#${id}`).boundingBox();
    await page.touchscreen.tap(box.x + 150, box.y + box.height / 2);
    logs.push(await browserLog(page));
  }
  same(
    'a tap on the track: the same value for each',
    await page.evaluate(() => ['a', 'b'].map((id) => document.getElementById(id).value)),
    [25, 25],
  );
  same('a tap on the track: the same events for each', logs[1], logs[0]);
  check('a tap on the track: one "input"', logs[1].filter((e) => e === 'input').length === 1);
  await page.context().close();
}

browserTest('sliders set up alike', testAlike);
browserTest('a tap on sliders set up alike', testTap);
browserTest('a slider set up like a changed one, or like a failing one', testNotCopied);
