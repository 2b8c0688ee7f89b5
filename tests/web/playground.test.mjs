// The playground page (docs/web): its panel, its log, its gallery.

import {baseUrl, browserTest, check, same} from './support.mjs';

async function testPlayground(browser) {
  const context = await browser.newContext({viewport: {width: 1200, height: 900}});
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(`${baseUrl}playground/`);
  await page.waitForSelector('#properties select');
  same(
    'playground: a field for each of the twenty properties',
    await page.locator('#properties [id^=prop-]').count(),
    20,
  );
  await page.locator('#olive').click();
  same('playground: a click chooses a slider', await page.textContent('#chosen'), 'olive');
  await page.selectOption('#prop-TickStyle', 'cBoth');
  same(
    "playground: the panel sets the chosen slider's property",
    await page.evaluate(() => document.getElementById('olive').tickStyle),
    'cBoth',
  );
  check(
    "playground: the event log shows the click's events",
    (await page.locator('#log li').allTextContents()).some((t) =>
      t.startsWith('olive: MouseDown('),
    ),
  );
  check(
    'playground: the gallery image loads',
    await page.evaluate(() => document.querySelector('#gallery img').naturalWidth > 0),
  );
  same('playground: no error in the page', errors, []);
  await context.close();
}

browserTest('the playground', testPlayground);
