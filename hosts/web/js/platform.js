//# allFunctionsCalledOnLoad
// The page's side of the web host's platform: what the library asks of the browser outside any
// one slider. The value tooltip is a popover element in the top layer showing the pixels of its
// surface; the message box is a modal <dialog>; settings are localStorage items; sound plays
// through Web Audio; numbers the user reads carry the decimal separator of the browser's
// language, or of the locale the page chose; the page's components (the external error handler)
// are registered by name. Screen pixels are CSS pixels divided by scale(): one control pixel is
// one device pixel, enlarged by whole pixels (2 or 3) where the device pixel ratio allows.
// (The first line asks V8 to compile the file's functions as it loads, as tavrin-slider.js does.)

let enlargementRule = (ratio) => Math.max(1, Math.floor(ratio + 1e-6));
let ratioSeen = NaN;
let factorSeen = 1;

/**
 * Takes the rule that chooses the whole enlargement for a device pixel ratio (the host kit's,
 * from the module).
 */
export function useEnlargementRule(rule) {
  enlargementRule = rule;
  ratioSeen = NaN;
}

/**
 * The whole-pixel enlargement of the page's device pixel ratio: the largest whole number not
 * above it, at least 1 (1.25, 1.5 and 1.75 one to one; 2 and 2.5 doubled; 3 tripled).
 */
export function enlargement() {
  const ratio = globalThis.devicePixelRatio || 1;
  if (ratio !== ratioSeen) {
    ratioSeen = ratio;
    factorSeen = enlargementRule(ratio);
  }
  return factorSeen;
}

/** CSS pixels per control pixel. */
export function scale() {
  return enlargement() / (globalThis.devicePixelRatio || 1);
}

/**
 * Gives each <tavrin-slider> of the page the box it will have once it is defined, while the
 * module still loads, so that nothing around it moves when its pixels come: a horizontal
 * slider `width` control pixels long (300, the control's own width, without a whole number
 * there) and 41 thick, scaled to CSS pixels (the browser test compares both boxes). A vertical one (its box depends on more than its attributes)
 * waits as before; the page's own CSS wins over this rule, which weighs nothing.
 */
export function reserveBoxes(doc = globalThis.document) {
  if (!doc?.head) return;
  const k = scale();
  const horizontal = ':not([orientation]), [orientation="cHorizontal" i], [orientation="0"]';
  const style = doc.createElement('style');
  style.textContent = `:where(tavrin-slider:not(:defined):is(${horizontal})) {
  display: inline-block; vertical-align: middle;
  width: calc(max(0, attr(width type(<integer>), 300)) * ${k}px); height: ${41 * k}px; }`;
  doc.head.append(style);
}

/**
 * Sizes a canvas to `w` x `h` control pixels; true when its size changed (which clears it). Its
 * box is one CSS pixel per control pixel, scaled by place(): the browser lays out and rounds a
 * box in whole CSS pixels, so only a transform puts a control pixel on whole device pixels at a
 * ratio like 1.25.
 */
export function size(canvas, w, h) {
  let changed = false;
  if (canvas.width !== w) {
    canvas.width = w;
    changed = true;
  }
  if (canvas.height !== h) {
    canvas.height = h;
    changed = true;
  }
  if (changed) {
    canvas.style.width = `${w}px`;
    canvas.style.height = `${h}px`;
  }
  return changed;
}

/**
 * Scales a canvas to scale() CSS pixels per control pixel from its top-left corner, moved by
 * (dx, dy) CSS pixels. The browser paints a transformed box at the whole CSS pixel nearest its
 * place, then applies the transform, so a move to a whole screen pixel is exact.
 */
export function place(canvas, dx = 0, dy = 0) {
  const k = scale();
  const transform =
    dx === 0 && dy === 0 ? `scale(${k})` : `translate(${dx}px, ${dy}px) scale(${k})`;
  if (canvas.style.transform !== transform) canvas.style.transform = transform;
}

/** Shows RGBA pixels (a view into the module's memory) on a canvas at `w` x `h` control pixels. */
export function paint(canvas, w, h, view) {
  size(canvas, w, h);
  if (w === 0 || h === 0) return;
  context(canvas).putImageData(image(canvas, w, h, view), 0, 0);
}

const contexts = new WeakMap();

/** The canvas's 2D context, asked of the canvas once. */
export function context(canvas) {
  let c = contexts.get(canvas);
  if (!c) {
    c = canvas.getContext('2d');
    contexts.set(canvas, c);
  }
  return c;
}

/** The RGBA pixels as an image kept for `owner`, filled again while its size stays. */
export function image(owner, w, h, view) {
  let kept = images.get(owner);
  if (kept && kept.width === w && kept.height === h) {
    kept.data.set(view);
  } else {
    // A new size: the image made from a copy of the pixels, not cleared and then filled.
    kept = new ImageData(new Uint8ClampedArray(view), w, h);
    images.set(owner, kept);
  }
  return kept;
}

const images = new WeakMap(); // each owner's last image

let scratchCanvas = null;

/**
 * RGBA pixels (`w` x `h`, each transparent or opaque) as the address of a PNG image made by the
 * browser's canvas: an image element given it shows it in the frame it is set in, and every
 * element given the same address shares one decoded image.
 */
export function pictureUrl(w, h, rgba) {
  scratchCanvas ??= document.createElement('canvas');
  size(scratchCanvas, w, h);
  context(scratchCanvas).putImageData(new ImageData(rgba, w, h), 0, 0);
  return scratchCanvas.toDataURL('image/png');
}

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

let dialogs = 0; // each dialog's title has an id of its own

function dialog(title, text, buttons) {
  const box = document.createElement('dialog');
  box.className = 'movarix-message-box';
  const heading = document.createElement('h2');
  heading.id = `movarix-message-title-${++dialogs}`;
  box.setAttribute('aria-labelledby', heading.id);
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

const components = new Map(); // the page's components by registered name

/**
 * Registers `component` under `name`, as the library creates components by their registered
 * names; null takes the registration back. The library's external error handler is registered
 * as "OmbrelErrorHandler.ErrorHandler": a function, or an object with a method RaiseError,
 * called with the report of each failure. A call that returns has taken care of the report (no
 * dialog opens); one that throws has not, and the dialog opens as without a handler.
 */
export function registerComponent(name, component) {
  if (typeof name !== 'string' || name === '')
    throw new TypeError('registerComponent: a registered name');
  if (component === null || component === undefined) {
    components.delete(name);
    return;
  }
  if (typeof component !== 'function' && typeof component?.RaiseError !== 'function')
    throw new TypeError('registerComponent: a function, or an object with a method RaiseError');
  components.set(name, component);
}

export const bridge = {
  component(name) {
    return components.get(name) ?? null;
  },
  callComponent(component, report) {
    try {
      if (typeof component === 'function') component(report);
      else component.RaiseError(report);
      return true;
    } catch {
      return false; // the call failed: the library shows the report itself
    }
  },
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
    Object.assign(canvas.style, {
      display: 'block',
      imageRendering: 'pixelated',
      transformOrigin: '0 0',
    });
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
    if (!w) return;
    paint(w.canvas, width, height, view);
    place(w.canvas);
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
