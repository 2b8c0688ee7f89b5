// Figures: the first slider's time, a drag step's cost, the package's size.
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {brotliCompressSync, constants as zlib, gzipSync} from 'node:zlib';

import {baseUrl, browserTest, markup, newPage, packageDir, place, thumbCentre} from './support.mjs';

async function measure(browser) {
  const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  const loads = [];
  for (let i = 0; i < 7; ++i) {
    const context = await browser.newContext(); // a fresh cache each time
    const page = await context.newPage();
    await page.goto(`${baseUrl}first.html`);
    await page.waitForSelector('html[data-shown]', {state: 'attached'});
    loads.push(await page.evaluate(() => JSON.parse(document.documentElement.dataset.shown)));
    await context.close();
  }
  const shown = median(loads.map((l) => l.shown)),
    afterLoad = median(loads.map((l) => l.shown - l.load));
  console.log(
    `figure: first slider shown ${shown.toFixed(1)} ms after navigation start, ${afterLoad.toFixed(
      1,
    )} ms after the load event (medians of 7 loads of first.html)`,
  );

  const drag = await newPage(browser);
  await place(drag, markup('m', {Max: 1000, TickStyle: 'cBoth'}, [400, 41]));
  const c = await thumbCentre(drag, '#m');
  await drag.mouse.move(c.x, c.y);
  await drag.mouse.down();
  // The pointer's moves of a drag dispatched in a loop: what the page spends on each, without
  // the driver's round trips.
  const cost = await drag.evaluate(({x, y}) => {
    const m = document.getElementById('m');
    const steps = 400,
      rounds = [];
    for (let r = 0; r < 9; ++r) {
      const t0 = performance.now();
      for (let i = 0; i < steps; ++i) {
        m.dispatchEvent(
          new PointerEvent('pointermove', {
            clientX: x + ((i * 7) % 380) - 190,
            clientY: y,
            buttons: 1,
            bubbles: true,
          }),
        );
      }
      rounds.push((performance.now() - t0) / steps);
    }
    return rounds.sort((a, b) => a - b)[4];
  }, c);
  const tip = await drag.evaluate(() => window.movarixTest.tooltips().length);
  await drag.mouse.up();
  console.log(
    `figure: a drag step with the tooltip costs ${(cost * 1000).toFixed(
      0,
    )} µs in the page (median of 9 rounds of 400 pointer moves over a 400-pixel slider, tooltips open: ${
      tip
    })`,
  );
  await drag.context().close();

  const files = ['movarix-web.mjs', 'movarix-web.wasm', 'tavrin-slider.js', 'platform.js'];
  let raw = 0,
    gz = 0,
    br = 0;
  for (const f of files) {
    const data = readFileSync(join(packageDir, f));
    raw += data.length;
    gz += gzipSync(data, {level: 9}).length;
    br += brotliCompressSync(data, {params: {[zlib.BROTLI_PARAM_QUALITY]: 11}}).length;
  }
  console.log(
    `figure: module, WebAssembly and element ${(raw / 1024).toFixed(1)} KiB, gzip -9 ${(
      gz / 1024
    ).toFixed(1)} KiB, brotli ${(br / 1024).toFixed(1)} KiB`,
  );
}

browserTest('figures', measure);
