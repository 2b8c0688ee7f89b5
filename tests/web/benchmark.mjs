// The benchmark of the element beside <input type=range>, in one run, in pages of the same
// markup: the first frame after navigation for 1 and 200 controls, a drag step from the page's
// first pointermove listener to the "input" event under the real mouse, the WebAssembly memory
// up front and per 100 sliders, and the compressed size of what a page loads. Medians of
// interleaved repetitions, each in a fresh browser context (an empty cache). It prints the
// figures with their ratios; only the memory and the size are checked against a bound (timing
// depends on the machine).
import {readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {brotliCompressSync, constants as zlib, gzipSync} from 'node:zlib';

import {baseUrl, browserTest, check, figure, packageDir, scratch} from './support.mjs';

const ROUNDS = 7;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ratio = (a, b) => `${(a / b).toFixed(2)}x`;

// A page of `n` controls of one kind, the same markup for both: 200 pixels long, 0..100 at 40
// (or, `distinct`, sliders 0..n each at a value of its own, none set up like another). It
// reports when its first frame with the controls begins (the first animation frame after they
// are defined, when their pixels are on the screen), and how much WebAssembly memory the module
// holds then.
function benchPage(kind, n, distinct = false) {
  const control = (i) =>
    kind === 'slider'
      ? `<tavrin-slider max="${distinct ? n : 100}" value="${distinct ? i : 40}" width="200"></tavrin-slider>`
      : '<input type="range" max="100" value="40" style="width: 200px">';
  const load =
    kind === 'slider' ? `<script type="module" src="/package/tavrin-slider.js"></script>` : '';
  const file = `bench-${kind}-${n}${distinct ? '-distinct' : ''}.html`;
  writeFileSync(
    join(scratch, file),
    `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>${kind} x ${n}</title>${load}</head>
<body>
${Array.from({length: n}, (_, i) => control(i)).join('\n')}
<script type="module">
  ${kind === 'slider' ? "await customElements.whenDefined('tavrin-slider');" : ''}
  requestAnimationFrame(async () => {
    const shown = performance.now();
    const memory = ${kind === 'slider' ? "(await import('/package/tavrin-slider.js')).memoryBytes()" : '0'};
    console.log('shown ' + JSON.stringify({shown, memory}));
  });
</script>
</body></html>`,
  );
  return `${baseUrl}scratch/${file}`;
}

// The page reports on its console, so that nothing of the driver runs in it while it loads
// (waiting for a selector would put the driver's own script into the page before its first
// frame).
async function firstFrame(browser, url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const shown = new Promise((resolve) =>
    page.on('console', (m) => {
      if (m.text().startsWith('shown ')) resolve(JSON.parse(m.text().slice(6)));
    }),
  );
  await page.goto(url, {waitUntil: 'commit'});
  const result = await shown;
  await context.close();
  return result;
}

// A drag under the real mouse: the time from the page's first pointermove listener (on the
// window, capturing, registered before anything else) to the control's "input" event, for each
// move that changed the value.
function dragPage() {
  writeFileSync(
    join(scratch, 'bench-drag.html'),
    `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>drag</title>
<script>
  window.steps = [];
  let start = 0;
  addEventListener('pointermove', () => { start = performance.now(); }, true);
  window.track = (element) =>
    element.addEventListener('input', () => window.steps.push(performance.now() - start));
</script>
<script type="module" src="/package/tavrin-slider.js"></script>
<style>body { margin: 0 } #s, #r { position: absolute; left: 20px; } #s { top: 20px } #r { top: 100px }</style>
</head><body>
<tavrin-slider id="s" max="1000" value="0" width="400" tick-style="cBoth"></tavrin-slider>
<input id="r" type="range" max="1000" value="0" style="width: 400px; margin: 0">
<script type="module">
  await customElements.whenDefined('tavrin-slider');
  track(document.getElementById('s'));
  track(document.getElementById('r'));
  document.documentElement.dataset.ready = 'yes';
</script>
</body></html>`,
  );
  return `${baseUrl}scratch/bench-drag.html`;
}

// The drag steps of one control: a press at its value 0, then moves along it.
async function dragSteps(page, id) {
  const box = await page.locator(`#${id}`).boundingBox();
  // The thumb at value 0: 13 pixels in for the slider, half a thumb for the range input.
  const x0 = box.x + (id === 's' ? 13 : 8),
    y = box.y + box.height / 2;
  await page.evaluate(() => {
    window.steps.length = 0;
  });
  await page.mouse.move(x0, y);
  await page.mouse.down();
  for (let i = 1; i <= 120; ++i) await page.mouse.move(x0 + i * 3, y);
  await page.mouse.up();
  await page.evaluate((i) => {
    document.getElementById(i).value = 0;
  }, id);
  return page.evaluate(() => window.steps.splice(0));
}

async function benchmark(browser) {
  // First frame: 1 and 200 controls, the two kinds interleaved.
  const cases = [1, 200];
  const frames = {};
  for (const n of cases) {
    for (const kind of ['slider', 'range'])
      frames[`${kind}${n}`] = {url: benchPage(kind, n), runs: []};
  }
  frames.distinct200 = {url: benchPage('slider', 200, true), runs: []};
  for (let r = 0; r < ROUNDS; ++r) {
    for (const f of Object.values(frames)) f.runs.push(await firstFrame(browser, f.url));
  }
  const targets = {1: 1.3, 200: 1.5}; // the first frame's ratio to aim at
  for (const n of cases) {
    const s = median(frames[`slider${n}`].runs.map((x) => x.shown));
    const r = median(frames[`range${n}`].runs.map((x) => x.shown));
    figure(
      `first frame, ${n} control${n > 1 ? 's' : ''}: <tavrin-slider> ${s.toFixed(1)} ms, <input type=range> ${r.toFixed(
        1,
      )} ms after navigation start, ${ratio(s, r)} (target within ${targets[n]}x; medians of ${ROUNDS})`,
    );
  }

  const d = median(frames.distinct200.runs.map((x) => x.shown));
  const r200 = median(frames.range200.runs.map((x) => x.shown));
  figure(
    `first frame, 200 distinct sliders (no two set up alike): ${d.toFixed(1)} ms, ${ratio(d, r200)} the range inputs' (medians of ${ROUNDS})`,
  );

  // WebAssembly memory: up front (one slider) and per 100 sliders more, between pages of 1000
  // and 2000 distinct sliders (each with a slider of its own: alike ones share one until they
  // are used), both beyond what memory holds up front (it grows in 64 KiB pages, and a few
  // hundred sliders fit in the first 2 MiB). The same page makes the same memory each time.
  const memory1 = median(frames.slider1.runs.map((x) => x.memory));
  const memory200 = median(frames.distinct200.runs.map((x) => x.memory));
  const memory1000 = (await firstFrame(browser, benchPage('slider', 1000, true))).memory;
  const memory2000 = (await firstFrame(browser, benchPage('slider', 2000, true))).memory;
  const per100 = ((memory2000 - memory1000) / 1000) * 100;
  const mib = (bytes) => `${(bytes / 1048576).toFixed(2)} MiB`;
  figure(
    `WebAssembly memory: ${mib(memory1)} with one slider (at most 2 MiB), ${mib(memory200)} with 200, ${mib(
      memory1000,
    )} with 1000, ${mib(memory2000)} with 2000: ${mib(per100)} per 100 sliders (at most 1 MiB)`,
  );
  check('WebAssembly memory up front: at most 2 MiB', memory1 <= 2 * 1048576, String(memory1));
  check('WebAssembly memory per 100 sliders: at most 1 MiB', per100 <= 1048576, String(per100));

  // A drag step under the real mouse.
  const context = await browser.newContext({viewport: {width: 800, height: 300}});
  const page = await context.newPage();
  await page.goto(dragPage());
  await page.waitForSelector('html[data-ready=yes]', {state: 'attached'});
  const isolated = await page.evaluate(() => crossOriginIsolated);
  const steps = {s: [], r: []};
  for (let r = 0; r < 5; ++r) {
    for (const id of ['s', 'r']) steps[id].push(...(await dragSteps(page, id)));
  }
  await context.close();
  const ds = median(steps.s) * 1000,
    dr = median(steps.r) * 1000;
  figure(
    `drag step, first pointermove listener to "input": <tavrin-slider> ${ds.toFixed(0)} µs, <input type=range> ${dr.toFixed(
      0,
    )} µs, ${ratio(ds, dr)} (target at most 1.00x; medians of ${steps.s.length} and ${steps.r.length} steps${
      isolated ? '' : ', timers coarse: the page is not cross-origin isolated'
    })`,
  );

  // What a page loads.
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
  figure(
    `what a page loads (module, WebAssembly, element, platform): ${(raw / 1024).toFixed(1)} KiB, gzip -9 ${(
      gz / 1024
    ).toFixed(1)} KiB (at most 100 KiB), brotli ${(br / 1024).toFixed(1)} KiB`,
  );
  check('what a page loads: at most 100 KiB with gzip -9', gz <= 100 * 1024, String(gz));
}

browserTest('benchmark beside <input type=range>', benchmark);
