// A static file server on the loopback address for the web host's pages: each mount maps a URL
// prefix to a folder. Prints the address it listens on, then serves until stopped.
//
//   node hosts/web/serve.mjs [--port N] /=docs/web /package=build/web/package
import {readFile, stat} from 'node:fs/promises';
import {createServer} from 'node:http';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {pathToFileURL} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.css': 'text/css',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.wav': 'audio/wav',
  '.ts': 'text/plain',
};

/**
 * Starts the server; resolves to its address once it listens. `headers` go with every file (the
 * browser test makes its pages cross-origin isolated, for fine timers).
 */
export function serve(mounts, port = 0, headers = {}) {
  const table = Object.entries(mounts)
    .map(([prefix, folder]) => [prefix.endsWith('/') ? prefix : `${prefix}/`, resolve(folder)])
    .sort((a, b) => b[0].length - a[0].length);
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      // A malformed escape (%E0%A4%A) names no file: the request is refused, the server goes on.
      response.writeHead(400, {'Content-Type': 'text/plain'});
      response.end('bad request\n');
      return;
    }
    for (const [prefix, folder] of table) {
      if (!`${path}/`.startsWith(prefix) && !path.startsWith(prefix)) continue;
      let file = normalize(join(folder, path.slice(prefix.length - 1)));
      if (file !== folder && !file.startsWith(folder + sep)) break; // no way out of the folder
      try {
        if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
        const body = await readFile(file);
        response.writeHead(200, {
          'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
          'Cache-Control': 'no-store',
          ...headers,
        });
        response.end(body);
        return;
      } catch {
        break;
      }
    }
    response.writeHead(404, {'Content-Type': 'text/plain'});
    response.end('not found\n');
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () =>
      done({server, url: `http://127.0.0.1:${server.address().port}/`}),
    );
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  let port = 8019;
  const mounts = {};
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--port') port = Number(args[++i]);
    else {
      const [prefix, folder] = args[i].split('=');
      mounts[prefix] = folder;
    }
  }
  // The port asked for, or any free one when it is taken.
  const {url} = await serve(mounts, port).catch((e) =>
    e.code === 'EADDRINUSE' ? serve(mounts, 0) : Promise.reject(e),
  );
  console.log(`serving on ${url}`);
}
