// The platform: settings in localStorage, the error log, sound through Web Audio.
import {writeFileSync} from 'node:fs';
import {join} from 'node:path';

import {browserTest, check, markup, newPage, place, same, scratch} from './support.mjs';

function wav() {
  // A tenth of a second of silence: 8-bit mono at 8 kHz.
  const samples = 800;
  const b = Buffer.alloc(44 + samples, 128);
  b.write('RIFF', 0);
  b.writeUInt32LE(36 + samples, 4);
  b.write('WAVEfmt ', 8);
  b.writeUInt32LE(16, 16);
  b.writeUInt16LE(1, 20);
  b.writeUInt16LE(1, 22);
  b.writeUInt32LE(8000, 24);
  b.writeUInt32LE(8000, 28);
  b.writeUInt16LE(1, 32);
  b.writeUInt16LE(8, 34);
  b.write('data', 36);
  b.writeUInt32LE(samples, 40);
  return b;
}

async function testPlatform(browser) {
  const schemes = [
    [null, 'styleClassic'],
    ['NormalColor', 'styleBlue'],
    ['Metallic', 'styleSilver'],
    ['HomeStead', 'styleOlive'],
    ['Royale', 'styleClassic'],
  ];
  for (const [scheme, theme] of schemes) {
    const page = await newPage(browser);
    const got = await page.evaluate((s) => {
      if (s === null) localStorage.removeItem('ombrel:colorScheme');
      else localStorage.setItem('ombrel:colorScheme', s);
      return window.movarixTest.SpEv.ActiveXPTheme();
    }, scheme);
    same(`settings: colour scheme ${scheme} is ${theme}`, got, theme);
    await page.context().close();
  }
  for (const folder of [null, '/tmp']) {
    const page = await newPage(browser);
    await place(page, markup('e', {}, [119, 41]));
    const log = await page.evaluate((f) => {
      if (f === null) localStorage.removeItem('Software\\Ombrel\\ErrorLog');
      else localStorage.setItem('Software\\Ombrel\\ErrorLog', f);
      document.getElementById('e').min = -2147483648; // the value positions overflow a Long
      const {SpEv} = window.movarixTest;
      return SpEv.FileExists('/tmp/OmbrelError.txt') ? SpEv.TextRead('/tmp/OmbrelError.txt') : null;
    }, folder);
    if (folder === null) same('settings: without ErrorLog no log is written', log, null);
    else
      check(
        'settings: ErrorLog "/tmp" gets the report in /tmp/OmbrelError.txt',
        /Error description: Overflow/.test(log ?? ''),
        String(log),
      );
    await page.context().close();
  }
  const page = await newPage(browser);
  const started = await page.evaluate(async () => {
    const starts = [];
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...a) {
      starts.push(this.buffer.duration);
      return start.apply(this, a);
    };
    window.movarixTest.SpEv.PlayMusic('/scratch/silence.wav');
    window.movarixTest.SpEv.PlayMusic('/scratch/missing.wav');
    for (let i = 0; i < 50 && starts.length === 0; ++i) await new Promise((r) => setTimeout(r, 20));
    return starts;
  });
  same(
    'sound: PlayMusic plays the file through Web Audio (a missing one stays silent)',
    started.map((d) => d.toFixed(2)),
    ['0.10'],
  );
  await page.context().close();
}

browserTest('settings, the error log, sound', async (browser) => {
  writeFileSync(join(scratch, 'silence.wav'), wav());
  await testPlatform(browser);
});
