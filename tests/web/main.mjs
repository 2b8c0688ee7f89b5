// The browser test: every tests/web/*.test.mjs on Node's test runner, one file at a time (each
// drives a Chromium of its own), then the benchmark, so that nothing else runs beside its
// figures. Exits 1 when a test failed; the output is the test runner's TAP, closing with its summary.
//
//   node tests/web/main.mjs [FILE.test.mjs ...]   (after the default and web builds)
import {readdirSync} from 'node:fs';
import {basename, dirname, join} from 'node:path';
import {run} from 'node:test';
import {tap} from 'node:test/reporters';
import {fileURLToPath} from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const chosen = process.argv.slice(2).map((f) => join(here, basename(f)));
const files =
  chosen.length > 0
    ? chosen
    : [
        ...readdirSync(here)
          .filter((f) => f.endsWith('.test.mjs'))
          .sort()
          .map((f) => join(here, f)),
        join(here, 'benchmark.mjs'),
      ];
const stream = run({files, concurrency: 1});
stream.on('test:fail', () => {
  process.exitCode = 1;
});
stream.compose(tap).pipe(process.stdout);
