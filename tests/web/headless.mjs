// The headless host's reference for the browser test: a `movarix script` process fed one batch
// of commands at a time, answering with what the batch printed.
import {spawn} from 'node:child_process';

export class Headless {
  #process;
  #buffer = '';
  #waiting = null;

  /** `env`: variables the process gets besides this one's (MOVARIX_DECIMAL_SEPARATOR). */
  constructor(tool, env = {}) {
    this.#process = spawn(tool, ['script'], {
      stdio: ['pipe', 'pipe', 'inherit'],
      env: {...process.env, ...env},
    });
    this.#process.stdout.setEncoding('utf8');
    this.#process.stdout.on('data', (chunk) => {
      this.#buffer += chunk;
      this.#settle();
    });
  }

  #settle() {
    const end = this.#buffer.indexOf('@@end\n');
    if (end < 0 || !this.#waiting) return;
    const text = this.#buffer.slice(0, end);
    this.#buffer = this.#buffer.slice(end + 6);
    const done = this.#waiting;
    this.#waiting = null;
    done(text.split('\n').filter((l) => l !== ''));
  }

  /** Runs the commands; resolves to the lines they printed. */
  run(...commands) {
    return new Promise((done) => {
      this.#waiting = done;
      this.#process.stdin.write(`${commands.join('\n')}\necho @@end\n`);
      this.#settle();
    });
  }

  /** The `state` lines as an object: thumb.Screen as numbers, the tooltip parsed. */
  async state() {
    const lines = await this.run('state');
    const state = {};
    for (const line of lines) {
      const m = /^(\S+) = (.*)$/.exec(line);
      if (m) state[m[1]] = m[2];
    }
    state.thumbScreen = state['thumb.Screen'].split(' ').map(Number);
    const t = /^(-?\d+) (-?\d+) (\d+) (\d+) "(.*)"$/.exec(state.tooltip);
    state.tip = t ? {x: +t[1], y: +t[2], width: +t[3], height: +t[4], text: t[5]} : null;
    return state;
  }

  close() {
    this.#process.stdin.end();
  }
}
