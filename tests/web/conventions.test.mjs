// What a web developer expects of a form control beside the control's own behaviour: failures
// the page takes (Error.SilentError, the external error handler registered by name), the
// keyboard focus ring, ARIA through ElementInternals with a consistent range, the validation
// API, lower-case event names, the conveniences of <input type=range>, and the playground
// server answering a malformed request.
import {request} from 'node:http';

import {Headless} from './headless.mjs';
import {crop, difference} from './png.mjs';
import {
  STAGE,
  axNode,
  baseUrl,
  browserTest,
  check,
  markup,
  newPage,
  pageShot,
  place,
  render,
  same,
  shot,
  tool,
} from './support.mjs';

const OVERFLOW = -2147483648; // as Min, the number of value positions overflows a Long
const HANDLER = 'OmbrelErrorHandler.ErrorHandler';

// The headless host's reports for the same failure, as the fields of each report.
async function headlessReports() {
  const headless = new Headless(tool);
  const lines = await headless.run('size 119 41', `let Min ${OVERFLOW}`);
  headless.close();
  return lines
    .join('\n')
    .split('msgbox Error')
    .slice(1)
    .map((r) => {
      const f = Object.fromEntries(
        r
          .split('\n')
          .filter((l) => l.startsWith('| '))
          .map((l) => l.slice(2).split(': ')),
      );
      const [line, proc] = f['Line/Procedure'].split('/');
      const [kind, name] = f.Module.split(' ');
      return [Number(f['Error no.']), f['Error description'], proc, Number(line), kind, name];
    });
}

async function testReports(browser) {
  const reports = await headlessReports();
  check('the failure gives reports', reports.length > 0);
  const page = await newPage(browser);
  const fail = () =>
    page.evaluate((min) => {
      window.handled = [];
      document.getElementById('e').min = min;
      const open = [...document.querySelectorAll('dialog.movarix-message-box')];
      for (const d of open) d.close();
      return open.length;
    }, OVERFLOW);
  const reset = () =>
    place(page, markup('e', {}, [119, 41])).then(() =>
      page.evaluate(() => document.querySelectorAll('dialog').forEach((d) => d.remove())),
    );

  // Error.SilentError: the library-wide switch, shared by every use.
  await reset();
  same(
    'Error: exported with SilentError, False at first',
    await page.evaluate(() => window.movarixTest.Error?.SilentError),
    false,
  );
  await page.evaluate(() => {
    window.movarixTest.Error.SilentError = true;
  });
  same('SilentError true: a failure opens no dialog', await fail(), 0);
  same(
    'SilentError true: the slider goes on',
    await page.evaluate(() => document.getElementById('e').min),
    OVERFLOW,
  );
  await page.evaluate(() => {
    window.movarixTest.Error.SilentError = false;
  });
  await reset();
  same('SilentError false again: each report opens its dialog', await fail(), reports.length);

  // The external error handler, registered under its name: a function or an object.
  const handlers = [
    {
      name: 'a function',
      install: `(r) => window.handled.push([r.number, r.description, r.procName, r.lineNr, r.moduleKind, r.moduleName, r.app.title])`,
    },
    {
      name: 'an object with RaiseError',
      install: `({RaiseError(r) { window.handled.push([r.number, r.description, r.procName, r.lineNr, r.moduleKind, r.moduleName, r.app.title]); }})`,
    },
  ];
  for (const h of handlers) {
    await reset();
    await page.evaluate(
      ([name, install]) => window.movarixTest.registerComponent(name, (0, eval)(install)),
      [HANDLER, h.install],
    );
    same(`the handler, ${h.name}: no dialog`, await fail(), 0);
    same(
      `the handler, ${h.name}: the fields of each report`,
      await page.evaluate(() => window.handled),
      reports.map((r) => [...r, 'Movarix']),
    );
  }
  // A handler whose call fails: the dialog shows the report instead; taken back: the dialog.
  await reset();
  await page.evaluate((name) => {
    window.movarixTest.registerComponent(name, () => {
      throw new Error('not now');
    });
  }, HANDLER);
  same('a handler that throws: the dialogs open', await fail(), reports.length);
  await reset();
  await page.evaluate((name) => window.movarixTest.registerComponent(name, null), HANDLER);
  same('the handler taken back: the dialogs open', await fail(), reports.length);
  same(
    'registerComponent refuses what cannot take a report',
    await page.evaluate((name) => {
      try {
        window.movarixTest.registerComponent(name, 42);
        return 'taken';
      } catch (e) {
        return e.name;
      }
    }, HANDLER),
    'TypeError',
  );

  // Each open dialog names its own title.
  await reset();
  const titles = await page.evaluate((min) => {
    document.getElementById('e').min = min;
    return [...document.querySelectorAll('dialog.movarix-message-box')].map((d) => {
      const id = d.getAttribute('aria-labelledby');
      return [id, document.getElementById(id)?.closest('dialog') === d];
    });
  }, OVERFLOW);
  check(
    'dialogs: each has a title id of its own, inside it',
    titles.length > 1 &&
      new Set(titles.map(([id]) => id)).size === titles.length &&
      titles.every(([, inside]) => inside),
    JSON.stringify(titles),
  );
  await page.context().close();
}

// The focus ring: shown around the element while the focus came from the keyboard, outside the
// control's own pixels; a page restyles it.
async function testFocusRing(browser) {
  const page = await newPage(browser);
  const sets = {Max: 20, Value: 8};
  await place(page, `${markup('s', sets, [200, 41])}<button id="after">after</button>`);
  const around = async () => crop(await pageShot(page), STAGE.x - 6, STAGE.y - 6, 212, 53);
  const before = await around();
  await page.keyboard.press('Tab');
  same('the focus came by Tab', await page.evaluate(() => document.activeElement.id), 's');
  check(
    'Tab: a focus ring around the element',
    difference(await around(), before) !== '',
    'the pixels around the element did not change',
  );
  const d = difference(await shot(page, '#s'), render(sets, [200, 41], {focus: true}));
  check("Tab: the control's own pixels unchanged", d === '', d);
  // The page's own style for the ring.
  await page.addStyleTag({
    content:
      'tavrin-slider:focus-visible { outline: 3px solid rgb(255, 0, 0); outline-offset: 0; }',
  });
  const red = [STAGE.x, STAGE.y];
  const shotRed = await pageShot(page);
  const at = (x, y) => [
    ...shotRed.rgba.subarray((y * shotRed.width + x) * 4, (y * shotRed.width + x) * 4 + 3),
  ];
  same(
    "the page's ring: its colour just outside the element",
    at(red[0] - 2, red[1] + 20),
    [255, 0, 0],
  );
  // Blurred: no ring.
  await page.evaluate(() => document.getElementById('s').blur());
  same('blurred: the ring goes', difference(await around(), before), '');
  await page.context().close();
}

async function testAria(browser) {
  const page = await newPage(browser);
  await place(
    page,
    `${markup('a', {Max: 40, Value: 30}, [150, 41])}${markup('r', {}, [150, 41], 'role="spinbutton"')}${markup('t', {}, [150, 41], 'aria-valuemax="99"')}`,
  );
  same(
    'ARIA: no attribute sprouts on the element',
    await page.evaluate(() =>
      document
        .getElementById('a')
        .getAttributeNames()
        .filter((n) => n === 'role' || n.startsWith('aria-')),
    ),
    [],
  );
  same(
    "ARIA: the page's own role and values win",
    [(await axNode(page, '#r')).role, (await axNode(page, '#t')).valuemax],
    ['spinbutton', 99],
  );
  same(
    "ARIA: the page's role attribute stays",
    await page.evaluate(() => document.getElementById('r').getAttribute('role')),
    'spinbutton',
  );
  // Min above Max, Value below Min: the tree reads the smaller and the larger bound and the value
  // within them as the thumb shows it (with the value's own text, which the tree does not show).
  const cases = [
    {
      name: 'Min 20, Max 10',
      from: {min: 0, max: 40, value: 15},
      set: {min: 20, max: 10},
      tree: [15, 10, 20],
    },
    {
      name: 'Min raised above Value',
      from: {min: 0, max: 10, value: 5},
      set: {min: 8},
      tree: [8, 8, 10],
    },
    {
      name: 'Min above Max, Value beyond both',
      from: {min: 0, max: 40, value: 30},
      set: {min: 20, max: 10},
      tree: [20, 10, 20],
    },
    {name: 'in range', from: {min: 0, max: 40, value: 12}, set: {}, tree: [12, 0, 40]},
  ];
  for (const c of cases) {
    await page.evaluate(
      ([from, set]) => Object.assign(Object.assign(document.getElementById('a'), from), set),
      [c.from, c.set],
    );
    const n = await axNode(page, '#a');
    same(
      `ARIA, ${c.name}: valuenow, valuemin, valuemax`,
      [n.value, n.valuemin, n.valuemax],
      c.tree,
    );
  }

  // The validation API, forwarded to the form.
  await place(page, markup('v', {}, [150, 41], 'name="level"')); // in the page's form
  same(
    'validation: the API of a form control',
    await page.evaluate(() => {
      const v = document.getElementById('v');
      const out = [v.willValidate, v.checkValidity(), v.validity?.valid, v.validationMessage];
      v.setCustomValidity('too low');
      out.push(
        v.checkValidity(),
        v.validity.customError,
        v.validationMessage,
        document.getElementById('form').checkValidity(),
        v.reportValidity(),
      );
      v.setCustomValidity('');
      out.push(v.checkValidity(), document.getElementById('form').checkValidity());
      return out;
    }),
    [true, true, true, '', false, true, 'too low', false, false, true, true],
  );
  await page.context().close();
}

// The thirteen events in lower case too, for frameworks that lower-case event names (those
// whose lower-case name is a DOM event's carry the prefix "tavrin").
async function testLowerCase(browser) {
  const page = await newPage(browser);
  await place(page, markup('l', {Max: 20, Value: 5}, [150, 41]));
  same(
    'lower case: the names of the thirteen events',
    await page.evaluate(() => {
      const heard = [];
      const l = document.getElementById('l');
      for (const name of ['valuechanged', 'tavrinkeydown', 'tavrinkeyup', 'keydown']) {
        l.addEventListener(name, (e) => heard.push([name, e instanceof CustomEvent]));
      }
      window.heard = heard;
      return window.movarixTest.typeLibrary.events.length;
    }),
    13,
  );
  await page.focus('#l');
  await page.keyboard.press('ArrowRight');
  // The element's own keydown listener comes first and raises the control's events in it.
  same(
    'lower case: a key heard under the lower-case names',
    await page.evaluate(() => window.heard),
    [
      ['tavrinkeydown', true],
      ['valuechanged', true],
      ['keydown', false],
      ['tavrinkeyup', true],
    ],
  );
  // The detail is the control's: what a lower-case listener assigns goes back.
  await page.evaluate(() =>
    document.getElementById('l').addEventListener('tavrinkeydown', (e) => {
      e.detail.keyCode = 0;
    }),
  );
  await page.keyboard.press('ArrowRight');
  same(
    'lower case: a listener of tavrinkeydown cancels the key',
    await page.evaluate(() => document.getElementById('l').value),
    6,
  );
  await page.context().close();
}

async function testRangeInput(browser) {
  const page = await newPage(browser);
  await place(page, markup('n', {Max: 20, Value: 5, SmallChange: 3}, [150, 41]));
  same(
    'range input: valueAsNumber, defaultValue, stepUp and stepDown by SmallChange',
    await page.evaluate(() => {
      const n = document.getElementById('n');
      const events = [];
      for (const e of ['input', 'change']) n.addEventListener(e, () => events.push(e));
      const out = [n.valueAsNumber, n.defaultValue];
      n.valueAsNumber = 7;
      out.push(n.value);
      n.stepUp();
      out.push(n.value);
      n.stepUp(2);
      out.push(n.value);
      n.stepDown();
      out.push(n.value);
      n.stepUp(10);
      out.push(n.value); // clamped to Max
      n.defaultValue = 9;
      out.push(n.getAttribute('value'), n.defaultValue);
      document.body.append(document.createElement('form'));
      out.push(events.length);
      return out;
    }),
    [5, 5, 7, 10, 16, 13, 20, '9', 9, 0],
  );
  await page.context().close();
}

// The playground server: a malformed escape is a bad request, and the server goes on.
function get(path) {
  return new Promise((done, fail) => {
    const r = request(new URL(baseUrl), {path, method: 'GET'}, (response) => {
      response.resume();
      response.on('end', () => done(response.statusCode));
    });
    r.on('error', fail);
    r.end();
  });
}

async function testServer() {
  same('server: a malformed escape is answered 400', await get('/%E0%A4%A'), 400);
  same('server: the next request is served', await get('/page.html'), 200);
  same('server: a missing file is 404', await get('/no-such-file.html'), 404);
}

browserTest('reports the page takes: Error, the external error handler', testReports);
browserTest('the keyboard focus ring', testFocusRing);
browserTest('ARIA through ElementInternals, validation', testAria);
browserTest('lower-case event names', testLowerCase);
browserTest('what <input type=range> has', testRangeInput);
browserTest('the playground server', testServer);
