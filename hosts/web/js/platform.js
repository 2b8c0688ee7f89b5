// The page's side of the web host's platform: what the library asks of the browser outside any
// one slider. The value tooltip is a popover element in the top layer showing the pixels of its
// surface; the message box is a modal <dialog>; settings are localStorage items; sound plays
// through Web Audio; numbers the user reads carry the decimal separator of the browser's
// language, or of the locale the page chose. Screen pixels are CSS pixels divided by scale(): one
// control pixel is one device pixel, enlarged by whole pixels (2 or 3) where the device pixel ratio
// allows.

/** The whole-pixel enlargement of the page's device pixel ratio (1 below 2). */
export function enlargement() {
  return Math.max(1, Math.floor(globalThis.devicePixelRatio || 1));
}

/** CSS pixels per control pixel. */
export function scale() {
  return enlargement() / (globalThis.devicePixelRatio || 1);
}

/** Shows RGBA pixels (a view into the module's memory) on a canvas at `w` x `h` control pixels. */
export function paint(canvas, w, h, view) {
  const k = scale();
  if (canvas.width !== w) canvas.width = w;
  if (canvas.height !== h) canvas.height = h;
  canvas.style.width = `${w * k}px`;
  canvas.style.height = `${h * k}px`;
  if (w === 0 || h === 0) return;
  let image = images.get(canvas);
  if (!image || image.width !== w || image.height !== h) {
    image = new ImageData(w, h);
    images.set(canvas, image);
  }
  image.data.set(view);
  canvas.getContext('2d').putImageData(image, 0, 0);
}

const images = new WeakMap(); // each canvas's last image, filled again while its size stays

let numberLocale = null; // the page's choice; null for the browser's language
const separators = new Map(); // each locale's decimal separator, as Intl has it

/**
 * Chooses the locale whose decimal separator the numbers the user reads carry (the value
 * tooltip's); null goes back to the browser's language. A tag that is no locale throws a
 * RangeError and leaves the choice as it was.
 */
export function setNumberLocale(locale) {
  if (locale === null || locale === undefined) {
    numberLocale = null;
    return;
  }
  if (typeof locale !== 'string') throw new TypeError('setNumberLocale: a locale tag or null');
  [numberLocale] = Intl.getCanonicalLocales(locale);
}

function decimalSeparator(locale) {
  let separator = separators.get(locale);
  if (separator === undefined) {
    const parts = new Intl.NumberFormat(locale).formatToParts(1.5);
    separator = parts.find((p) => p.type === 'decimal')?.value ?? '.';
    separators.set(locale, separator);
  }
  return separator;
}

const toolWindows = new Map();
let audio = null;
let playing = null;

function toolWindow(id) {
  return toolWindows.get(id);
}

function dialog(title, text, buttons) {
  const box = document.createElement('dialog');
  box.className = 'movarix-message-box';
  box.setAttribute('aria-labelledby', 'movarix-message-title');
  const heading = document.createElement('h2');
  heading.id = 'movarix-message-title';
  heading.textContent = title;
  const body = document.createElement('p');
  body.style.whiteSpace = 'pre-wrap';
  body.textContent = text.replace(/\r\n/g, '\n');
  const form = document.createElement('form');
  form.method = 'dialog';
  for (const label of buttons) {
    const button = document.createElement('button');
    button.textContent = label;
    button.value = label;
    form.append(button);
  }
  box.append(heading, body, form);
  box.addEventListener('close', () => box.remove());
  document.body.append(box);
  box.showModal();
  return box;
}

export const bridge = {
  setting(name) {
    try {
      return globalThis.localStorage?.getItem(name) ?? null;
    } catch {
      return null; // storage the page may not use holds no settings
    }
  },
  decimalSeparator() {
    return decimalSeparator(numberLocale ?? globalThis.navigator?.language ?? 'en');
  },
  messageBox(title, text) {
    dialog(title, text, ['OK']);
  },
  about(product, version, family, homePage, helpText) {
    const box = dialog(product, `${product} ${version}\n${family} components\n${homePage}`, [
      'OK',
      'Help',
    ]);
    box.addEventListener('close', () => {
      if (box.returnValue === 'Help') dialog(product, helpText, ['OK']);
    });
  },
  playSound(path) {
    try {
      audio ??= new AudioContext();
    } catch {
      return;
    }
    const context = audio;
    fetch(path)
      .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error(path))))
      .then((data) => context.decodeAudioData(data))
      .then((buffer) => {
        playing?.stop();
        playing = context.createBufferSource();
        playing.buffer = buffer;
        playing.connect(context.destination);
        playing.start();
      })
      .catch(() => {}); // a file that cannot be played stays silent
  },
  toolCreate(id) {
    const element = document.createElement('div');
    element.setAttribute('popover', 'manual');
    element.className = 'movarix-tooltip';
    element.setAttribute('role', 'tooltip');
    Object.assign(element.style, {
      position: 'fixed',
      margin: '0',
      padding: '0',
      border: 'none',
      inset: 'auto',
      left: '0px',
      top: '0px',
      background: 'transparent',
      overflow: 'visible',
      pointerEvents: 'none',
    });
    const canvas = document.createElement('canvas');
    Object.assign(canvas.style, {display: 'block', imageRendering: 'pixelated'});
    element.append(canvas);
    document.body.append(element);
    toolWindows.set(id, {element, canvas, text: ''});
  },
  toolDestroy(id) {
    const w = toolWindow(id);
    if (!w) return;
    toolWindows.delete(id);
    if (w.element.matches(':popover-open')) w.element.hidePopover();
    w.element.remove();
  },
  toolPixels(id, width, height, view) {
    const w = toolWindow(id);
    if (w) paint(w.canvas, width, height, view);
  },
  toolMove(id, x, y) {
    const w = toolWindow(id);
    if (!w) return;
    const k = scale();
    w.element.style.transform = `translate(${x * k}px, ${y * k}px)`;
  },
  toolShow(id, visible) {
    const w = toolWindow(id);
    if (!w) return;
    const open = w.element.matches(':popover-open');
    if (visible && !open) w.element.showPopover();
    if (!visible && open) w.element.hidePopover();
  },
};

/** The tooltip elements that exist now (for tests and tools). */
export function tooltips() {
  return [...toolWindows.values()].map((w) => w.element);
}
