// The element as a form control: ARIA, disabled, forms (data, reset, submission, restore on
// Back), and the message box of a failure.

import {Headless} from './headless.mjs';
import {difference} from './png.mjs';
import {
  axNode,
  baseUrl,
  browserLog,
  browserTest,
  check,
  markup,
  newPage,
  place,
  render,
  same,
  shot,
  thumbCentre,
  tool,
} from './support.mjs';

async function testElement(browser) {
  const page = await newPage(browser);
  await place(
    page,
    `<button id="before" type="button">before</button>
    ${markup('f', {Max: 40, Value: 30}, [150, 41], 'name="level"')}
    ${markup(
      'x',
      {Max: 40, Value: 5, Enabled: 'False'},
      [150, 41],
      'name="off" style="position:absolute; left:0; top:60px"',
    )}`,
  );
  // What assistive technology reads: Chromium's accessibility tree.
  const aria = async (selector = '#f') => {
    const n = await axNode(page, selector);
    return [n.role, n.value, n.valuemin, n.valuemax, n.orientation];
  };
  same('ARIA: role and values', await aria(), ['slider', 30, 0, 40, 'horizontal']);
  same('ARIA: the disabled slider is a slider too', (await aria('#x'))[0], 'slider');
  await page.evaluate(() => {
    const f = document.getElementById('f');
    f.max = 60;
    f.min = 10;
    f.value = 45;
    f.orientation = 'cVertical';
  });
  same('ARIA: values follow the properties', await aria(), ['slider', 45, 10, 60, 'vertical']);
  await page.evaluate(() => {
    const f = document.getElementById('f');
    f.orientation = 'cHorizontal';
    f.setAttribute('width', '150');
    f.setAttribute('height', '41');
    f.min = 0;
    f.max = 40;
    f.value = 30;
  });

  // The disabled slider: no input, no focus by Tab, not submitted.
  same(
    'disabled: Enabled is False',
    await page.evaluate(() => document.getElementById('x').enabled),
    false,
  );
  same('disabled: the accessibility tree says so', (await axNode(page, '#x')).disabled, true);
  const c = await thumbCentre(page, '#x');
  await browserLog(page);
  await page.mouse.move(c.x, c.y);
  await page.mouse.down();
  // The press reaches neither the thumb nor the tooltip: the disabled picture, no tooltip.
  let d = difference(
    await shot(page, '#x'),
    render({Max: 40, Value: 5, Enabled: 'False'}, [150, 41]),
  );
  check(
    'disabled: a press on the thumb shows the disabled picture, not the pressed one',
    d === '',
    d,
  );
  same(
    'disabled: a press on the thumb opens no tooltip',
    await page.evaluate(() => window.movarixTest.tooltips().length),
    0,
  );
  await page.mouse.move(c.x + 60, c.y);
  await page.mouse.up();
  const disabledLog = await browserLog(page);
  same(
    'disabled: a drag changes nothing',
    await page.evaluate(() => document.getElementById('x').value),
    5,
  );
  same('disabled: a drag raises no event', disabledLog, []);
  await page.focus('#before');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  same(
    'disabled: Tab passes the disabled slider by',
    await page.evaluate(() => document.activeElement.id),
    'after',
  );
  await page.evaluate(() => {
    document.getElementById('x').disabled = false;
  });
  same(
    'enabled again: Enabled follows the attribute',
    await page.evaluate(() => document.getElementById('x').enabled),
    true,
  );
  // Disabled through the property (no attribute), the element can still be focused by the page;
  // its keys reach the element and go no further.
  await page.evaluate(() => {
    const x = document.getElementById('x');
    x.enabled = false;
    x.focus();
  });
  same(
    'disabled by the property: the page focuses the element',
    await page.evaluate(() => document.activeElement.id),
    'x',
  );
  await browserLog(page);
  for (const key of ['ArrowRight', 'End', 'Home', 'PageUp']) await page.keyboard.press(key);
  same(
    'disabled by the property: keys change nothing',
    await page.evaluate(() => document.getElementById('x').value),
    5,
  );
  same('disabled by the property: keys raise no event', await browserLog(page), []);
  await page.evaluate(() => {
    document.getElementById('x').disabled = true;
  });

  // Forms: the value is submitted under the name; reset goes back to the value attribute.
  await page.focus('#before');
  await page.keyboard.press('Tab');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowRight');
  await page.evaluate(() => {
    document.getElementById('f').value = 37;
    document.getElementById('form').reset();
  });
  same(
    'form reset: back to the value attribute',
    await page.evaluate(() => document.getElementById('f').value),
    30,
  );
  // What an "input" listener reads of the form is the new value already, as with the range input.
  await page.evaluate(() => {
    const f = document.getElementById('f');
    window.seenByInput = [];
    f.addEventListener('input', () =>
      window.seenByInput.push([
        new FormData(document.getElementById('form')).get('level'),
        String(f.value),
      ]),
    );
  });
  await page.keyboard.press('ArrowRight');
  const seen = await page.evaluate(() => window.seenByInput);
  check(
    'form data: an "input" listener reads the new value',
    seen.length === 1 && seen[0][0] === '31' && seen[0][1] === '31',
    JSON.stringify(seen),
  );
  const data = await page.evaluate(() => [
    ...new FormData(document.getElementById('form')).entries(),
  ]);
  same('form data: the name and Value, not the disabled slider', data, [['level', '31']]);
  await Promise.all([page.waitForURL(/submitted/), page.click('#after')]);
  same('form submission by a click on the submit button', new URL(page.url()).search, '?level=31');
  await page.context().close();

  // Back to the form after sending it: the page is loaded anew and the browser restores the value.
  const restored = await browser.newPage();
  await restored.goto(`${baseUrl}form.html`);
  await restored.waitForFunction(() => customElements.get('tavrin-slider'));
  await restored.evaluate(() => {
    window.before = true;
  });
  await restored.focus('#level');
  await restored.keyboard.press('ArrowRight');
  await Promise.all([restored.waitForURL(/submitted/), restored.click('#send')]);
  await restored.goBack();
  await restored.waitForFunction(() => customElements.get('tavrin-slider'));
  same(
    'form: back after sending, a new page with the value restored',
    await restored.evaluate(() => [window.before ?? false, document.getElementById('level').value]),
    [false, 31],
  );
  await restored.close();

  // A failure inside the control (the number of value positions overflows a Long): a modal
  // dialog titled "Error" with the report, one for each report of the headless host.
  const failing = await newPage(browser);
  await place(failing, markup('e', {}, [119, 41]));
  await failing.evaluate(() => {
    document.getElementById('e').min = -2147483648;
  });
  const boxes = await failing.evaluate(() =>
    [...document.querySelectorAll('dialog.movarix-message-box')].map((d) => ({
      open: d.open,
      modal: d.matches(':modal'),
      title: d.querySelector('h2').textContent,
      text: d.querySelector('p').textContent,
    })),
  );
  const reference = new Headless(tool);
  const lines = await reference.run('size 119 41', 'let Min -2147483648');
  reference.close();
  const reports = lines.join('\n').split('msgbox Error').slice(1);
  same(
    'message box: modal dialogs titled "Error", the topmost modal',
    boxes.map((b) => [b.open, b.title]),
    reports.map(() => [true, 'Error']),
  );
  check('message box: the last one is modal', boxes.at(-1)?.modal === true);
  same(
    'message box: the reports of the headless host',
    boxes.map((b) => b.text.split('\n')),
    reports.map((r) =>
      r
        .split('\n')
        .filter((l) => l.startsWith('| '))
        .map((l) => l.slice(2)),
    ),
  );
  for (let i = 0; i < boxes.length; ++i) {
    await failing.click('dialog.movarix-message-box:last-of-type button');
  }
  await failing
    .waitForFunction(() => document.querySelectorAll('dialog').length === 0, null, {timeout: 2000})
    .then(
      () => check('message box: OK closes each', true),
      (e) => check('message box: OK closes each', false, e.message),
    );
  await failing.context().close();
}

browserTest('ARIA, disabled, forms, the message box', testElement);
