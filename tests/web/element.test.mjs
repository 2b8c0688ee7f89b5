// The element as a form control: ARIA, disabled, forms (data, reset, submission, restore on
// Back), and the message box of a failure.

import {Headless} from './headless.mjs';
import {difference} from './png.mjs';
import {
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
  const aria = () =>
    page.evaluate(() => {
      const f = document.getElementById('f');
      return ['role', 'aria-valuenow', 'aria-valuemin', 'aria-valuemax', 'aria-orientation'].map(
        (a) => f.getAttribute(a),
      );
    });
  same('ARIA: role and values', await aria(), ['slider', '30', '0', '40', 'horizontal']);
  same('ARIA: the page has two sliders by role', await page.getByRole('slider').count(), 2);
  await page.evaluate(() => {
    const f = document.getElementById('f');
    f.max = 60;
    f.min = 10;
    f.value = 45;
    f.orientation = 'cVertical';
  });
  same('ARIA: values follow the properties', await aria(), [
    'slider',
    '45',
    '10',
    '60',
    'vertical',
  ]);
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
  same(
    'disabled: aria-disabled',
    await page.evaluate(() => document.getElementById('x').getAttribute('aria-disabled')),
    'true',
  );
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
  await page.keyboard.press('ArrowRight');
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

  // A failure inside the control: the modal dialog titled "Error" with the report.
  const failing = await newPage(browser);
  await place(failing, markup('e', {}, [119, 41]));
  await failing.evaluate(() => document.getElementById('e').setAttribute('width', '15'));
  const box = await failing.evaluate(() => {
    const d = document.querySelector('dialog.movarix-message-box');
    return d
      ? {
          open: d.open,
          modal: d.matches(':modal'),
          title: d.querySelector('h2').textContent,
          text: d.querySelector('p').textContent,
        }
      : null;
  });
  const reference = new Headless(tool);
  const lines = await reference.run('size 15 41');
  reference.close();
  same('message box: a modal dialog titled "Error"', box && [box.open, box.modal, box.title], [
    true,
    true,
    'Error',
  ]);
  same(
    'message box: the report of the headless host',
    box?.text.split('\n'),
    lines.filter((l) => l.startsWith('| ')).map((l) => l.slice(2)),
  );
  await failing.click('dialog.movarix-message-box button');
  await failing
    .waitForFunction(() => document.querySelectorAll('dialog').length === 0, null, {timeout: 2000})
    .then(
      () => check('message box: OK closes it', true),
      (e) => check('message box: OK closes it', false, e.message),
    );
  await failing.context().close();
}

browserTest('ARIA, disabled, forms, the message box', testElement);
