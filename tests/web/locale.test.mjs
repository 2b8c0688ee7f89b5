// The tooltip's decimal separator: the browser's language or the locale the page chooses.

import {decodePng, difference} from './png.mjs';
import {
  browserTest,
  check,
  headlessTooltip,
  markup,
  newPage,
  place,
  same,
  thumbCentre,
} from './support.mjs';

// The browser's language (playwright's `locale`), or the locale the page chose, gives the
// separator; the headless host shows the same with it set through MOVARIX_DECIMAL_SEPARATOR.
const NUMBER_LOCALES = [
  {name: 'a German browser', locale: 'de-DE', chosen: null, separator: ','},
  {name: 'an American browser', locale: 'en-US', chosen: null, separator: '.'},
  {
    name: 'a German browser, the page choosing en-US',
    locale: 'de-DE',
    chosen: 'en-US',
    separator: '.',
  },
  {
    name: 'an American browser, the page choosing fr-FR',
    locale: 'en-US',
    chosen: 'fr-FR',
    separator: ',',
  },
];

async function testNumberLocale(browser) {
  const sets = {Max: 20000000, Value: 12345678};
  for (const c of NUMBER_LOCALES) {
    const page = await newPage(browser, {locale: c.locale});
    if (c.chosen) await page.evaluate((l) => window.movarixTest.setNumberLocale(l), c.chosen);
    await place(page, markup('s', sets, [200, 41]));
    const at = await thumbCentre(page, '#s');
    await page.mouse.move(at.x, at.y);
    await page.mouse.down();
    const reference = await headlessTooltip([200, 41], sets, at, {
      MOVARIX_DECIMAL_SEPARATOR: c.separator,
    });
    same(
      `number locale, ${c.name}: the headless host's text`,
      reference.text,
      `1${c.separator}234568E+07`,
    );
    const tip = decodePng(
      await page.locator('.movarix-tooltip').screenshot({animations: 'disabled'}),
    );
    const d = difference(tip, reference.pixels);
    check(`number locale, ${c.name}: the tooltip shows 1${c.separator}234568E+07`, d === '', d);
    await page.mouse.up();
    if (c.chosen) {
      // A tag that is no locale is refused and leaves the choice as it was.
      const refused = await page.evaluate(() => {
        try {
          window.movarixTest.setNumberLocale('not a locale');
          return 'taken';
        } catch (e) {
          return e.name;
        }
      });
      same(`number locale, ${c.name}: a tag that is no locale is refused`, refused, 'RangeError');
      await page.mouse.down();
      const again = decodePng(
        await page.locator('.movarix-tooltip').screenshot({animations: 'disabled'}),
      );
      const d2 = difference(again, reference.pixels);
      check(`number locale, ${c.name}: the choice stays after the refusal`, d2 === '', d2);
      await page.mouse.up();
    }
    await page.context().close();
  }
}

browserTest('the number locale of the tooltip', testNumberLocale);
