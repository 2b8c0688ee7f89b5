// Keys and focus: the control's keys against the headless host, KeyDown's writable key code,
// the opt-in keys of the ARIA slider pattern, Tab.

import {Headless} from './headless.mjs';
import {browserLog, browserTest, events, markup, newPage, place, same, tool} from './support.mjs';

async function testKeys(browser) {
  const page = await newPage(browser);
  await place(
    page,
    `<button id="before">before</button>${markup(
      'k',
      {Max: 50, Value: 10, SmallChange: 2, LargeChange: 5},
      [150, 41],
    )}<button id="next">next</button>`,
  );
  await page.focus('#before');
  await page.keyboard.press('Tab');
  same(
    'Tab moves the focus to the slider',
    await page.evaluate(() => document.activeElement.id),
    'k',
  );
  const headless = new Headless(tool);
  await headless.run(
    'size 150 41',
    'let Max 50',
    'let Value 10',
    'let SmallChange 2',
    'let LargeChange 5',
    'focus in',
  );
  // The Tab that brought the focus lets go of its key on the slider.
  const reference = [...(await headless.run('key up 9 0'))];
  for (const [key, code] of [
    ['ArrowRight', 39],
    ['ArrowRight', 39],
    ['ArrowLeft', 37],
    ['a', 65],
  ]) {
    await page.keyboard.press(key);
    reference.push(...(await headless.run(`key down ${code} 0`, `key up ${code} 0`)));
  }
  same(
    'keys: the events of Right, Right, Left and A in order',
    events(await browserLog(page)),
    events(reference),
  );
  same(
    'keys: the value after Right, Right, Left',
    await page.evaluate(() => document.getElementById('k').value),
    12,
  );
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
      (await page.evaluate(() => document.getElementById('k').value)) - before,
      c.delta,
    );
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
      await page.evaluate(() => document.getElementById('k').value),
      p.to,
    );
  }
  const scrolled = await page.evaluate(() => window.scrollY);
  same('pattern keys do not scroll the page', scrolled, 0);
  await page.keyboard.press('Tab');
  same(
    'Tab moves on from the slider',
    await page.evaluate(() => document.activeElement.id),
    'next',
  );
  await page.context().close();
}

browserTest('keys and focus', testKeys);
