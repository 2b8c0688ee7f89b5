// An element taken out of the page and put back, freed inside its own event; About; drag and
// drop.

import {difference} from './png.mjs';
import {
  browserLog,
  browserTest,
  check,
  markup,
  newPage,
  place,
  render,
  projectVersion,
  same,
  shot,
} from './support.mjs';

async function testLifetime(browser) {
  const page = await newPage(browser);
  const sets = {Max: 30, Value: 12, TickStyle: 'cBoth', ColorStyle: 'cXPOlive'};
  await place(page, markup('r', sets, [180, 41]));
  await page.evaluate(async () => {
    const r = document.getElementById('r');
    r.remove();
    await new Promise((done) => setTimeout(done, 50)); // long enough to be freed
    r.value = 13; // assigned while out of the page
    document.getElementById('stage').append(r);
  });
  same(
    'taken out and put back: the properties stay',
    await page.evaluate(() => {
      const r = document.getElementById('r');
      return [r.value, r.max, r.tickStyle, r.colorStyle];
    }),
    [13, 30, 'cBoth', 'cXPOlive'],
  );
  const d = difference(await shot(page, '#r'), render({...sets, Value: 13}, [180, 41]));
  check('taken out and put back: the same pixels', d === '', d);
  await page.focus('#r');
  await page.keyboard.press('ArrowRight');
  same(
    'taken out and put back: keys work',
    await page.evaluate(() => document.getElementById('r').value),
    14,
  );
  // A listener that removes the slider inside its own event.
  await page.evaluate(() => {
    const r = document.getElementById('r');
    r.addEventListener(
      'KeyDown',
      () => {
        r.remove();
        r.dispose();
      },
      {once: true},
    );
  });
  await page.keyboard.press('ArrowRight');
  same(
    'removed and freed inside its own event: the page goes on',
    await page.evaluate(() => document.querySelectorAll('#stage tavrin-slider').length),
    0,
  );

  await place(page, markup('a', {}, [119, 41]));
  await page.evaluate(() => document.getElementById('a').about());
  const about = await page.evaluate(() => {
    const box = document.querySelector('dialog.movarix-message-box');
    return (
      box && [
        box.matches(':modal'),
        box.querySelector('h2').textContent,
        box.querySelector('p').textContent.split('\n')[0],
      ]
    );
  });
  same('About: a modal dialog with the product and its version', about, [
    true,
    'Movarix',
    `Movarix ${projectVersion}`,
  ]);
  await page.keyboard.press('Escape');

  // Drag and drop of text from the page onto a slider whose OLEDropMode is manual.
  await place(
    page,
    `${markup(
      'o',
      {OLEDropMode: 1},
      [150, 41],
    )}<span id="text" draggable="true" style="position:absolute; left:0; top:80px">drop me</span>`,
  );
  await page.evaluate(() => {
    document
      .getElementById('text')
      .addEventListener('dragstart', (e) => e.dataTransfer.setData('text/plain', 'drop me'));
    window.dropped = [];
    document
      .getElementById('o')
      .addEventListener('OLEDragDrop', (e) =>
        window.dropped.push([e.detail.data?.[1], e.detail.x > 0, e.detail.y > 0]),
      );
  });
  await page.dragAndDrop('#text', '#o');
  const kinds = [
    ...new Set(
      (await browserLog(page)).filter((l) => l.startsWith('event OLE')).map((l) => l.split(' ')[1]),
    ),
  ];
  check(
    'drag and drop: OLEDragOver, then OLEDragDrop',
    kinds.includes('OLEDragOver') && kinds.at(-1) === 'OLEDragDrop',
    JSON.stringify(kinds),
  );
  same('drag and drop: the dropped text and the place', await page.evaluate(() => window.dropped), [
    ['drop me', true, true],
  ]);
  // The effect an OLEDragOver listener leaves is what the page is told: 0 refuses the drop.
  await page.evaluate(() => {
    window.dropped = [];
    document.getElementById('o').addEventListener('OLEDragOver', (e) => {
      e.detail.effect = 0;
    });
  });
  await page.dragAndDrop('#text', '#o');
  same(
    'drag and drop: an OLEDragOver listener that leaves no effect refuses the drop',
    await page.evaluate(() => window.dropped),
    [],
  );
  await page.context().close();
}

browserTest('lifetime, About, drag and drop', testLifetime);
