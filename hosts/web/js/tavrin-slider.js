//# allFunctionsCalledOnLoad
// <tavrin-slider>: the Tavrin control as a custom element, used as one uses <input type=range>.
// The twenty properties are attributes (kebab-case: tick-style="cBoth") and properties
// (camelCase: el.tickStyle = 'cBoth'), enumerations by their members' names; `disabled` is the
// inverse of Enabled. The thirteen events of the control are DOM events under their own names
// ("ValueChanged", "MouseDown", "KeyDown", ...), dispatched synchronously while the control
// waits; their `detail` holds the arguments, and what a listener assigns to them (the key code,
// the drop effect, ...) is what the control goes on with. "input" and "change" follow the value
// as on <input type=range>. The element takes part in forms (its name and Value) and their
// validation, is an ARIA slider (through ElementInternals, so the page's own attributes win),
// is focusable with Tab, and follows its CSS box. All elements share one module instance.
// (The first line asks V8 to compile this file's functions as it loads it, off the main thread,
// rather than each at its first call: nearly all of them run while the page loads.)

// The WebAssembly is asked for first, as this file is evaluated, and compiled as it streams
// while the module's JavaScript and the platform load beside it (imported here rather than
// above, where they would be fetched and evaluated before this line runs). A server that does
// not call it application/wasm gets it compiled from its bytes.
const compiled = fetch(new URL('./movarix-web.wasm', import.meta.url)).then((response) =>
  WebAssembly.compileStreaming(response.clone()).catch(() =>
    response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)),
  ),
);
const [platform, {default: createMovarix}] = await Promise.all([
  import('./platform.js'),
  import('./movarix-web.mjs'),
]);
const {
  bridge,
  enlargement,
  image,
  context,
  pictureUrl,
  place,
  registerComponent,
  scale,
  setNumberLocale,
  size,
  tooltips,
  useEnlargementRule,
} = platform;
platform.reserveBoxes();
const module = await createMovarix({
  instantiateWasm(imports, done) {
    compiled
      .then((m) => WebAssembly.instantiate(m, imports).then((instance) => done(instance, m)))
      .catch((e) => console.error('tavrin-slider: the WebAssembly did not load', e));
    return {};
  },
});
// The failure reports so far (a dialog or the page's handler): a slider whose setup reported one
// shares its pictures with no other element, which must report it too.
let reports = 0;
module.setBridge({
  ...bridge,
  messageBox(title, text) {
    reports += 1;
    bridge.messageBox(title, text);
  },
  callComponent(component, report) {
    reports += 1;
    return bridge.callComponent(component, report);
  },
});
useEnlargementRule((ratio) => module.enlargementFactor(ratio));

/**
 * Error, the library-wide switch of the failure rule: while SilentError is true a failing step
 * is skipped without a report; otherwise each failure is reported (the external error handler
 * registered with registerComponent, else a dialog titled "Error").
 */
const ErrorObject = Object.freeze({
  get SilentError() {
    return module.silentError();
  },
  set SilentError(silent) {
    module.setSilentError(Boolean(silent));
  },
});
export {ErrorObject as Error, registerComponent};

/** The bytes of WebAssembly memory the module holds now (one module for every element). */
export function memoryBytes() {
  return module.HEAPU8.buffer.byteLength;
}

/**
 * SpEv, the utility object: its text files live in the module's in-memory file system (where
 * the error log goes too), PlayMusic plays a URL, ActiveXPTheme reads the colour scheme from the
 * localStorage item "ombrel:colorScheme" ("NormalColor", "Metallic", "HomeStead").
 */
export const SpEv = Object.freeze({
  TextRead: (file) => module.textRead(file),
  TextSave: (file, text) => module.textSave(file, text),
  PlayMusic: (file) => module.playMusic(file),
  FileExists: (file) => module.fileExists(file),
  ActiveXPTheme: () => module.activeXPTheme(),
  MouseButtonPressed: () => module.mouseButtonPressed(),
});

/** The control's type information: properties, events and enumerations. */
export const typeLibrary = module.describe();

// The order a saved control is read in: Min and Max come before Value.
const READING_ORDER = [
  'Enabled',
  'LargeChange',
  'SmallChange',
  'Min',
  'Max',
  'Orientation',
  'TickFrequency',
  'TickStyle',
  'Value',
  'BackColor',
  'ColorStyle',
  'ShowToolTip',
  'ShowFocusRect',
  'OLEDropMode',
  'TextPosition',
  'SelectRange',
  'SelStart',
  'SelLength',
  'RaiseValueChanged',
  'BackStyle',
];
const PROPERTIES = READING_ORDER.map((name) => {
  const p = typeLibrary.properties.find((q) => q.name === name);
  if (!p) throw new Error(`tavrin-slider: the type library has no property ${name}`);
  return p;
});

function camel(name) {
  return name.startsWith('OLE') ? `ole${name.slice(3)}` : name[0].toLowerCase() + name.slice(1);
}
function kebab(name) {
  return camel(name).replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`);
}
// The attributes of the properties, in the reading order.
const ATTRIBUTE = new Map(
  PROPERTIES.filter((p) => p.name !== 'Enabled').map((p) => [kebab(p.name), p]),
);

// Virtual-key codes of the keys a page delivers.
const NAMED_KEYS = {
  ArrowLeft: 37,
  ArrowUp: 38,
  ArrowRight: 39,
  ArrowDown: 40,
  PageUp: 33,
  PageDown: 34,
  End: 35,
  Home: 36,
  Insert: 45,
  Delete: 46,
  Backspace: 8,
  Tab: 9,
  Enter: 13,
  Shift: 16,
  Control: 17,
  Alt: 18,
  Escape: 27,
  ' ': 32,
};
function virtualKey(e) {
  if (e.key in NAMED_KEYS) return NAMED_KEYS[e.key];
  const f = /^F([1-9]|1[0-9]|2[0-4])$/.exec(e.key);
  if (f) return 111 + Number(f[1]);
  const code = /^(?:Key([A-Z])|Digit([0-9]))$/.exec(e.code);
  if (code) return (code[1] ?? code[2]).charCodeAt(0);
  return 0;
}
function shiftMask(e) {
  return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
}

// An attribute's text as the value of the property.
function fromAttribute(property, text) {
  if (property.type === 'Boolean') return !/^(false|0)$/i.test(text.trim());
  if (property.type === 'OLE_COLOR') {
    const hex = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(text.trim());
    if (hex)
      return parseInt(hex[1], 16) | (parseInt(hex[2], 16) << 8) | (parseInt(hex[3], 16) << 16);
  }
  const n = Number(text);
  return text.trim() !== '' && Number.isFinite(n) ? n : text;
}

// One style sheet for every element. The host shows the platform's focus ring while the focus
// came from the keyboard (:focus-visible), which a page restyles with its own outline.
const SHEET = new CSSStyleSheet();
SHEET.replaceSync(`
:host { display: inline-block; position: relative; outline: none; touch-action: none;
        user-select: none; -webkit-user-select: none; vertical-align: middle; }
:host(:focus-visible) { outline: auto; }
canvas, img { position: absolute; left: 0; top: 0; image-rendering: pixelated; transform-origin: 0 0; }
img { pointer-events: none; will-change: transform; }
`);

// The sheets of the elements' own sizes, one per size, shared by every element of that size.
const SIZES = new Map();
function sizeSheet(text) {
  let sheet = SIZES.get(text);
  if (!sheet) {
    sheet = new CSSStyleSheet();
    sheet.replaceSync(text);
    SIZES.set(text, sheet);
  }
  return sheet;
}

// The DOM's own events whose lower-case names the control's events would take: those come in
// lower case with the prefix "tavrin" ("tavrinmousedown"), the others as they are
// ("valuechanged").
const DOM_EVENTS = new Set(['click', 'mousedown', 'mousemove', 'mouseup', 'keydown', 'keyup']);
const LOWER_CASE = new Map(
  typeLibrary.events.map((e) => {
    const lower = e.name.toLowerCase();
    return [e.name, DOM_EVENTS.has(lower) ? `tavrin${lower}` : lower];
  }),
);
const LOWER_NAMES = new Set(LOWER_CASE.values());

// A size attribute's text as whole pixels; NaN for anything else (no wrapping, no rounding).
function sizeOf(text) {
  if (text === null) return null;
  const t = text.trim();
  return /^\d+$/.test(t) ? Number(t) : NaN;
}

// Every connected element's size follows its CSS box through one observer.
const LAYOUT = Symbol('layout');
const observer = new ResizeObserver((entries) => {
  // Read every box first, then lay out, so that one element's new size does not make the page
  // lay itself out again for the next one.
  const boxes = entries.map((e) => [e.target, e.contentRect, e.target.getClientRects().length]);
  for (const [element, box, shown] of boxes) element[LAYOUT](box, shown > 0);
});

/** The key codes the ARIA slider pattern adds, and what each does to Value. */
const PATTERN_KEYS = {
  38: (s) => s.value + s.smallChange,
  40: (s) => s.value - s.smallChange,
  33: (s) => s.value + s.largeChange,
  34: (s) => s.value - s.largeChange,
  36: (s) => s.min,
  35: (s) => s.max,
};

// Sliders set up from the same attributes, at the same size and scale, draw the same pictures.
// An element whose setup matches one drawn before (and unchanged since) shows that one's
// pictures, composed into one image, and makes no slider of its own until it needs one: a
// pointer over it, a key, the focus, a drop, a property or size assigned, a new box. Its
// properties read as the first one's; the events of its setup go out as that one's did. A setup
// that failed, reported or raised an event with arguments is shared with no one. The latest
// setups are kept.
const STILLS_KEPT = 32;
const stills = new Map(); // a setup's key -> {source: WeakRef of its element} or {still}

function setupKey(inputs, width, height) {
  return JSON.stringify([inputs, width, height, scale()]);
}

function keepSetup(key, entry) {
  stills.delete(key);
  if (stills.size >= STILLS_KEPT) stills.delete(stills.keys().next().value);
  stills.set(key, entry);
}

// The surface's pixels with the thumb's over them, as the two canvases show them; null when a
// pixel is neither opaque nor transparent (the canvases would blend it as an image may not).
function compose(surface, thumb, [left, top]) {
  const out = new Uint8ClampedArray(surface.data);
  for (let i = 3; i < out.length; i += 4) if (out[i] !== 0 && out[i] !== 255) return null;
  if (!thumb) return out;
  const {width, height} = surface;
  const pixels = thumb.data;
  for (let y = 0; y < thumb.height; ++y) {
    const row = top + y;
    if (row < 0 || row >= height) continue;
    for (let x = 0; x < thumb.width; ++x) {
      const column = left + x;
      const i = (y * thumb.width + x) * 4;
      const alpha = pixels[i + 3];
      if (alpha === 0 || column < 0 || column >= width) continue;
      if (alpha !== 255) return null;
      out.set(pixels.subarray(i, i + 4), (row * width + column) * 4);
    }
  }
  return out;
}

// The Value of a new slider, before any property is set (a form's reset of an element never set
// up goes back to it).
let freshValue;

export class TavrinSlider extends HTMLElement {
  static formAssociated = true;
  static get observedAttributes() {
    return ['disabled', 'width', 'height', ...ATTRIBUTE.keys()];
  }

  #internals = this.attachInternals();
  #surface = null; // the canvases, made with the slider
  #thumb = null;
  #canvasSize = [300, 150]; // the surface canvas's size (a canvas's own until it is sized)
  #root;
  #slider = null; // made at the first need
  #disposed = false;
  #still = null; // the pictures and properties shown until the element needs a slider
  #picture = null; // the <img> showing them
  #setup = null; // what the setup from the attributes assigned, while nothing changed since
  // The events the setup from the attributes raised, sent at its end; null once one with
  // arguments went out at once (that setup is shared with no one), or outside that setup.
  #setupRaised = null;
  #resizedTo = null; // the size the setup gave the slider
  #replaying = false; // a slider made from a shared setup: its events went out already
  #ready = false;
  #formDisabled = false;
  #libraryCapture = false;
  #interaction = null; // the value when a press or a key began
  #onWindowMove = (e) => this.#pointer(1, e);
  #onWindowOut = (e) => {
    if (e.relatedTarget === null) this.#pointer(1, e);
  };
  #dragOrigin = null;
  #onScroll = () => {
    this.#dragOrigin = null;
    globalThis.removeEventListener('scroll', this.#onScroll, {capture: true});
  };
  #lastError = '';
  #defaultValue = null; // null: a new slider's Value
  #port;
  #dispatching = 0;
  #saved = null; // the properties of a slider taken out of the page and freed
  #requested = [null, null]; // the width and height attributes in pixels (null: none)
  #laidOut = null; // the box the page's layout gave last, in pixels
  #shown = [0, 0]; // the control's size in pixels
  #hostSize = '';
  #offset = [0, 0]; // the canvases' move onto whole screen pixels (CSS pixels)
  #ownTabIndex = false; // the element gave itself its tabindex (the page gave none)
  #surfaceImage = null; // the slider's pixels
  #surfaceDirty = false;
  #presenting = false;
  #thumbImage = null; // the thumb's picture, its key pixels transparent
  #thumbAt = [0, 0]; // where the thumb stands, in the control's pixels
  #thumbDrawn = null; // the rectangle of the thumb canvas it covers now
  // While the element is set up (its constructor, then its first connection's attributes, or
  // the end of the task) the slider sends only its pictures' sizes: the pictures as they are
  // at the end are asked for once (a new slider waits for that, whatever the element does).
  #settingUp = true;

  constructor() {
    super();
    const root = this.attachShadow({mode: 'open', delegatesFocus: false});
    root.adoptedStyleSheets = [SHEET];
    this.#root = root;
    this.#internals.role = 'slider';
    this.#port = {
      origin: () => this.#snap(),
      // The pixels are copied at once (they live in the module's memory) and put on the
      // canvases once at the end of the page's task, however often the control drew in it.
      pixels: (w, h, view) => {
        if (this.#settingUp) {
          this.#shown = [w, h];
          this.#sizeHost();
          return;
        }
        this.#setup = null;
        this.#surfaceImage = w > 0 && h > 0 ? image(this.#surface, w, h, view) : null;
        this.#shown = [w, h];
        this.#sizeHost();
        this.#present(true);
      },
      thumbPixels: (w, h, view) => {
        if (this.#settingUp) return;
        this.#setup = null;
        this.#thumbImage = w > 0 && h > 0 ? image(this.#thumb, w, h, view) : null;
        this.#present(false);
      },
      thumbMove: (x, y) => {
        if (!this.#settingUp) this.#setup = null;
        this.#thumbAt = [x, y];
        this.#present(false);
      },
      capture: (on) => this.#setLibraryCapture(on),
      focus: () => this.focus({preventScroll: true}),
      enabled: () => this.#reflectEnabled(),
      dropMode: () => {},
      notice: (name, value) => this.#notice(name, value),
      raise: (name, detail) => {
        if (this.#replaying) return;
        // An event of the setup from the attributes without arguments goes out at its end, when
        // the element has all its attributes; one with arguments at once, after those before it
        // (the control goes on with its answer), and that setup is shared with no one.
        const raised = this.#setupRaised;
        if (raised) {
          if (Object.keys(detail).length === 0) {
            raised.push(name);
            return;
          }
          this.#setupRaised = null;
          for (const queued of raised) this.#raise(queued, {});
        }
        this.#raise(name, detail);
      },
    };
    queueMicrotask(() => this.#setUp());
    this.addEventListener('pointerdown', (e) => {
      if (!this.enabled) return;
      this.setPointerCapture(e.pointerId);
      this.#begin();
      this.#pointer(0, e);
    });
    this.addEventListener('pointermove', (e) => {
      if (!this.#libraryCapture) this.#pointer(1, e);
    });
    this.addEventListener('pointerup', (e) => {
      this.#pointer(2, e);
      if (e.buttons === 0) this.#end();
    });
    // The capture taken away (the page or the browser took the pointer) ends a press as a
    // release outside the slider; after a release it finds nothing pressed.
    const lost = () => {
      if (!this.#slider) return;
      this.#slider.captureLost();
      this.#onScroll();
      this.#end();
    };
    this.addEventListener('pointercancel', lost);
    this.addEventListener('lostpointercapture', lost);
    this.addEventListener('keydown', (e) => this.#key(true, e));
    this.addEventListener('keyup', (e) => this.#key(false, e));
    this.addEventListener('focus', () => this.#control()?.focus(true));
    this.addEventListener('blur', () => this.#slider?.focus(false));
    // Drag and drop reaches the control while OLEDropMode is not 0 (state 0 enter, 1 leave,
    // 2 over).
    this.addEventListener('dragenter', (e) => this.#drag(false, e, 0));
    this.addEventListener('dragleave', (e) => this.#drag(false, e, 1));
    this.addEventListener('dragover', (e) => this.#drag(false, e, 2));
    this.addEventListener('drop', (e) => this.#drag(true, e, 0));
  }

  #raise(name, detail) {
    this.#dispatching += 1;
    try {
      // Under the control's own name, then in lower case for frameworks that lower-case event
      // names; both share the detail whose arguments go back to the control.
      this.dispatchEvent(new CustomEvent(name, {detail, bubbles: true, composed: true}));
      const lower = LOWER_CASE.get(name);
      if (lower && this.#heard.has(lower))
        this.dispatchEvent(new CustomEvent(lower, {detail, bubbles: true, composed: true}));
    } finally {
      this.#dispatching -= 1;
    }
  }

  // The element's slider, made at its first need (from the shared setup it shows, or from what
  // it kept out of the page); null once disposed.
  #control() {
    if (this.#slider || this.#disposed) return this.#slider;
    if (this.#still || this.#saved) {
      if (this.#still) this.#leaveStill();
      else this.#resume();
      // Needed out of the page: freed again unless it comes back.
      if (!this.isConnected) this.#suspendLater();
    } else this.#make();
    return this.#slider;
  }

  #make() {
    this.#slider = new module.Slider(this.#port);
    freshValue ??= this.#slider.get('Value');
    if (!this.#surface) {
      this.#surface = document.createElement('canvas');
      this.#surface.setAttribute('part', 'surface');
      this.#thumb = document.createElement('canvas');
      this.#thumb.setAttribute('part', 'thumb');
      this.#root.append(this.#surface, this.#thumb);
      this.#place();
    }
    // Made after the setup (a property of an element never connected): it draws at once.
    if (!this.#settingUp) this.#slider.resend();
  }

  // Shows the pictures of a matching setup drawn before, if it is there and unchanged; false
  // when the element sets itself up.
  #takeStill(key) {
    const entry = stills.get(key);
    if (!entry) return false;
    if (!entry.still) {
      const source = entry.source.deref();
      entry.still = source?.#setup ? source.#makeStill() : null;
      if (!entry.still) return false;
      delete entry.source;
    }
    const still = entry.still;
    this.#still = still;
    this.#shown = [...still.size];
    this.#requested = [...still.requested];
    this.#vertical = still.properties.get('Orientation') === 'cVertical';
    this.#defaultValue = still.properties.get('Value');
    this.#lastError = '';
    this.#sizeHost();
    const picture = document.createElement('img');
    picture.setAttribute('part', 'picture');
    picture.alt = '';
    picture.draggable = false;
    Object.assign(picture.style, {width: `${still.size[0]}px`, height: `${still.size[1]}px`});
    picture.src = still.url;
    this.#picture = picture;
    this.#root.append(picture);
    this.#place();
    this.#settingUp = false;
    for (const name of still.raised) this.#raise(name, {});
    return true;
  }

  // This element's setup, shared: its pictures composed into one image, its properties.
  #makeStill() {
    const surface = this.#surfaceImage;
    const pixels = surface && compose(surface, this.#thumbImage, this.#thumbAt);
    if (!pixels) return null;
    const [width, height] = this.#shown;
    return {
      ...this.#setup,
      url: pictureUrl(width, height, pixels),
      size: [width, height],
      requested: [...this.#requested],
      properties: new Map(PROPERTIES.map((p) => [p.name, this.#slider.get(p.name)])),
    };
  }

  // The element needs a slider of its own: one set up as the shared one was (its events went
  // out then), which draws the same pictures onto the canvases.
  #leaveStill() {
    const still = this.#still;
    this.#still = null;
    this.#canvasSize = [...still.size]; // as the first one's canvases have it
    this.#settingUp = true;
    this.#replaying = true;
    try {
      this.#make();
      for (const [name, value] of still.inputs) this.#slider.set(name, value);
      this.#slider.resize(...still.resized);
    } finally {
      this.#replaying = false;
    }
    this.#setUp();
  }

  // The lower-case events go out once a listener for them was added on the element, as a
  // framework binding one does; each costs a dispatch in every step of a drag otherwise.
  #heard = new Set();
  #ariaRange = [0, 0]; // the smaller and the larger bound, as the accessibility tree has them
  #formValue = null; // the value the form has of the element
  #vertical = false; // Orientation is cVertical
  addEventListener(type, listener, options) {
    if (LOWER_NAMES.has(type)) this.#heard.add(type);
    super.addEventListener(type, listener, options);
  }

  connectedCallback() {
    if (!this.#slider && this.#saved) this.#resume();
    if (!this.#ready) {
      this.#ready = true;
      // Attributes in the reading order, so that Min and Max stand before Value.
      const inputs = [];
      for (const [attribute, p] of ATTRIBUTE) {
        const text = this.getAttribute(attribute);
        if (text !== null) inputs.push([p.name, fromAttribute(p, text)]);
      }
      if (this.hasAttribute('disabled')) inputs.push(['Enabled', false]);
      // A slider already made (a property set before the connection) sets itself up.
      const key =
        this.#slider || this.#disposed
          ? null
          : setupKey(inputs, this.getAttribute('width'), this.getAttribute('height'));
      if (key === null || !this.#takeStill(key)) this.#setUpFrom(inputs, key);
    }
    if (!this.hasAttribute('tabindex')) {
      this.#ownTabIndex = true;
      this.tabIndex = this.enabled ? 0 : -1;
    }
    this.#reflectAria();
    this.#reflectEnabled();
    observer.observe(this);
  }

  // Sets a new slider up from the attributes; one that fails nowhere is kept to be shared under
  // `key` while it stays as it was set up.
  #setUpFrom(inputs, key) {
    const reported = reports;
    this.#setupRaised = [];
    let failed = false;
    for (const [name, value] of inputs) failed = !this.#assign(name, value) || failed;
    this.#applySize();
    failed ||= this.#lastError !== '';
    this.#defaultValue = this.getProperty('Value');
    this.#setUp(key === null || failed ? null : {key, inputs, reported});
  }

  // The end of the setup: the pictures as they are now, then the events it raised. A setup
  // `shared` (its key, its inputs, the reports before it) is kept for others when it reported
  // nothing and raised no event with arguments.
  #setUp(shared = null) {
    if (!this.#settingUp) return;
    this.#settingUp = false;
    this.#slider?.resend();
    const raised = this.#setupRaised;
    this.#setupRaised = null;
    if (shared && raised && reports === shared.reported && this.#slider) {
      this.#setup = {inputs: shared.inputs, resized: this.#resizedTo, raised};
      keepSetup(shared.key, {source: new WeakRef(this)});
    }
    for (const name of raised ?? []) this.#raise(name, {});
  }

  disconnectedCallback() {
    observer.unobserve(this);
    this.#laidOut = null;
    this.#setLibraryCapture(false);
    // An element that stays out of the page frees its slider; it keeps its properties and gets
    // a new slider when it comes back. An element only moved comes back at once.
    this.#suspendLater();
  }

  #suspendLater() {
    setTimeout(() => {
      if (!this.isConnected) this.#suspend();
    }, 0);
  }

  #suspend() {
    if (!this.#slider) return;
    this.#setup = null;
    this.#saved = {
      properties: PROPERTIES.map((p) => [p.name, this.#slider.get(p.name)]),
      size: [...this.#canvasSize],
    };
    this.#slider.delete();
    this.#slider = null;
  }

  #resume() {
    const saved = this.#saved;
    this.#saved = null;
    this.#settingUp = true;
    this.#make();
    this.#slider.resize(...saved.size);
    for (const [name, value] of saved.properties) this.#assign(name, value);
    this.#setUp();
  }

  attributeChangedCallback(name, _old, value) {
    if (!this.#ready) return; // read in order at connection
    if (name === 'disabled') {
      this.#assign('Enabled', value === null && !this.#formDisabled);
    } else if (name === 'width' || name === 'height') {
      this.#applySize();
    } else if (value !== null) {
      const p = ATTRIBUTE.get(name);
      this.#assign(p.name, fromAttribute(p, value));
      if (name === 'value') this.#defaultValue = this.getProperty('Value');
    }
  }

  // Form association.
  get form() {
    return this.#internals.form;
  }
  get name() {
    return this.getAttribute('name') ?? '';
  }
  set name(v) {
    this.setAttribute('name', v);
  }
  get type() {
    return 'tavrin-slider';
  }
  get labels() {
    return this.#internals.labels;
  }
  formResetCallback() {
    this.#assign('Value', this.defaultValue);
  }
  formStateRestoreCallback(state) {
    if (state !== null && state !== '' && Number.isFinite(Number(state)))
      this.#assign('Value', Number(state));
  }
  formDisabledCallback(disabled) {
    this.#formDisabled = disabled;
    this.#assign('Enabled', !disabled && !this.hasAttribute('disabled'));
  }

  // Validation, as a form's controls have it.
  get validity() {
    return this.#internals.validity;
  }
  get validationMessage() {
    return this.#internals.validationMessage;
  }
  get willValidate() {
    return this.#internals.willValidate;
  }
  checkValidity() {
    return this.#internals.checkValidity();
  }
  reportValidity() {
    return this.#internals.reportValidity();
  }
  setCustomValidity(message) {
    const text = String(message ?? '');
    this.#internals.setValidity(text === '' ? {} : {customError: true}, text);
  }

  // What <input type=range> has besides.
  get valueAsNumber() {
    return this.value;
  }
  set valueAsNumber(v) {
    this.value = v;
  }
  /** The value a form's reset goes back to: the `value` attribute. */
  get defaultValue() {
    if (this.#defaultValue === null && freshValue === undefined) this.#control();
    return this.#defaultValue ?? freshValue ?? 0;
  }
  set defaultValue(v) {
    this.setAttribute('value', String(v));
  }
  /** Moves Value up by `n` times SmallChange (through the Value setter, which clamps). */
  stepUp(n = 1) {
    this.value = this.value + Math.trunc(Number(n)) * this.smallChange;
  }
  stepDown(n = 1) {
    this.value = this.value - Math.trunc(Number(n)) * this.smallChange;
  }

  /** The control's width in pixels; assigning sets the `width` attribute. */
  get width() {
    return this.#saved?.size[0] ?? this.#shown[0];
  }
  set width(v) {
    this.setAttribute('width', String(v));
  }
  /** The control's height in pixels; assigning sets the `height` attribute. */
  get height() {
    return this.#saved?.size[1] ?? this.#shown[1];
  }
  set height(v) {
    this.setAttribute('height', String(v));
  }

  get disabled() {
    return this.hasAttribute('disabled');
  }
  set disabled(v) {
    this.toggleAttribute('disabled', Boolean(v));
  }
  /** Opt-in: Up/Down, Page Up/Down, Home/End as the ARIA slider pattern has them. */
  get patternKeys() {
    return this.hasAttribute('pattern-keys');
  }
  set patternKeys(v) {
    this.toggleAttribute('pattern-keys', Boolean(v));
  }
  /** The reason the last property or size assignment did not take ("" when it did). */
  get lastError() {
    return this.#lastError;
  }

  /** Any property of the type library by its own name. */
  getProperty(name) {
    if (!this.#slider && this.#saved) return this.#saved.properties.find(([n]) => n === name)?.[1];
    if (this.#still?.properties.has(name)) return this.#still.properties.get(name);
    return this.#control()?.get(name);
  }
  setProperty(name, value) {
    return this.#assign(name, value);
  }

  /** Releases the slider's resources at once (an element that is dropped is freed later). */
  dispose() {
    this.#setLibraryCapture(false);
    const slider = this.#slider;
    this.#disposed = true;
    this.#slider = null;
    this.#saved = null;
    this.#still = null;
    this.#setup = null;
    if (!slider) return;
    // Inside one of its own events the slider is still busy: it goes once the event is over.
    if (this.#dispatching > 0) setTimeout(() => slider.delete(), 0);
    else slider.delete();
  }

  /** Opens the About window of the component family (a dialog). */
  about() {
    this.#control()?.about();
  }

  #assign(name, value) {
    this.#setup = null;
    if (!this.#control()) return false;
    this.#lastError = this.#slider.set(name, value);
    return this.#lastError === '';
  }

  // Puts what changed on the canvases at the end of the task (a microtask).
  #present(surface) {
    if (surface) this.#surfaceDirty = true;
    if (this.#presenting) return;
    this.#presenting = true;
    queueMicrotask(() => {
      this.#presenting = false;
      if (!this.#surface) return; // disposed before its slider was made
      if (this.#surfaceDirty) {
        this.#surfaceDirty = false;
        const [w, h] = this.#shown;
        size(this.#surface, w, h);
        this.#canvasSize = [w, h];
        this.#place();
        if (this.#surfaceImage) context(this.#surface).putImageData(this.#surfaceImage, 0, 0);
      }
      this.#drawThumb();
      // The canvases have the pictures the shared image showed.
      this.#picture?.remove();
      this.#picture = null;
    });
  }

  // The thumb is drawn on a canvas of the surface's size and place, so that both stand on the
  // same device pixels at every scale; a move clears where it was and draws where it is.
  #drawThumb() {
    const canvas = this.#thumb;
    const [w, h] = this.#shown;
    if (size(canvas, w, h)) this.#thumbDrawn = null;
    if (w === 0 || h === 0) return;
    const drawing = context(canvas);
    if (this.#thumbDrawn) drawing.clearRect(...this.#thumbDrawn);
    this.#thumbDrawn = null;
    const picture = this.#thumbImage;
    if (!picture) return;
    const [x, y] = this.#thumbAt;
    drawing.putImageData(picture, x, y);
    this.#thumbDrawn = [x, y, picture.width, picture.height];
    canvas.dataset.thumb = this.#thumbDrawn.join(' ');
  }

  // The size attributes: whole pixels, or the size the control has. A text that is no size (a
  // fraction, a negative number, one beyond the largest surface) is refused in lastError.
  #applySize() {
    const w = sizeOf(this.getAttribute('width'));
    const h = sizeOf(this.getAttribute('height'));
    if (!this.#saved) this.#control();
    this.#setup = null;
    const current = this.#saved?.size ?? this.#canvasSize;
    const refused = [];
    if (Number.isNaN(w)) refused.push(`width "${this.getAttribute('width')}"`);
    if (Number.isNaN(h)) refused.push(`height "${this.getAttribute('height')}"`);
    this.#requested = [Number.isNaN(w) ? null : w, Number.isNaN(h) ? null : h];
    const width = this.#requested[0] ?? current[0];
    const height = this.#requested[1] ?? current[1];
    let error = refused.length > 0 ? `${refused.join(', ')}: not a whole number of pixels` : '';
    if (this.#slider) {
      this.#resizedTo = [width, height];
      const why = this.#slider.resize(width, height);
      if (why !== '') error = `${[...refused, `${width} x ${height}`].join(', ')}: ${why}`;
      if (why !== '') this.#requested = [null, null];
      this.#sizeHost();
    } else if (this.#saved) {
      this.#saved.size = [width, height];
    }
    this.#lastError = error;
  }

  // The element's own box in CSS pixels: along the slider, the length asked for (the control
  // may be longer: a box below its shortest length clips it), across it the control's
  // thickness. A page's CSS on the element overrides it.
  #sizeHost() {
    const k = scale();
    const vertical = this.#vertical;
    const [w, h] = this.#shown;
    const [askedWidth, askedHeight] = this.#requested;
    const width = !vertical && askedWidth !== null ? askedWidth : w;
    const height = vertical && askedHeight !== null ? askedHeight : h;
    // A box smaller than the control clips it.
    const clip = width < w || height < h ? ' overflow: clip;' : '';
    const size = `:host { width: ${width * k}px; height: ${height * k}px;${clip} }`;
    if (size !== this.#hostSize) {
      this.#hostSize = size;
      this.#root.adoptedStyleSheets = [SHEET, sizeSheet(size)];
    }
  }

  // The page laid the element out in `box` (its content box, CSS pixels): the control takes
  // that size in pixels, so that CSS sizing (width: 100%, flex) reaches it.
  [LAYOUT](box, shown) {
    // Not rendered (display: none): nothing to follow.
    if ((!this.#slider && !this.#still) || !shown) return;
    const k = scale();
    const size = [Math.round(box.width / k), Math.round(box.height / k)];
    this.#snap();
    if (this.#laidOut && this.#laidOut[0] === size[0] && this.#laidOut[1] === size[1]) return;
    this.#laidOut = size;
    if (size[0] === this.#shown[0] && size[1] === this.#shown[1]) return;
    this.#setup = null;
    this.#control().resize(size[0], size[1]);
  }

  // The element's top-left corner in screen pixels, its canvases moved onto it: each control
  // pixel takes whole device pixels, whatever fraction the page's layout gives the element, so
  // that the browser neither blends a pixel nor loses a row.
  #snap() {
    const r = this.getBoundingClientRect();
    const left = r.left + this.clientLeft,
      top = r.top + this.clientTop;
    const k = scale();
    const x = Math.round(left / k),
      y = Math.round(top / k);
    // The browser paints the canvases from the whole CSS pixel nearest their place.
    this.#offset = [x * k - Math.round(left), y * k - Math.round(top)];
    this.#place();
    return [x, y];
  }

  #place() {
    for (const c of [this.#surface, this.#thumb, this.#picture]) if (c) place(c, ...this.#offset);
  }

  #pointer(kind, e) {
    if (!this.#control()) return;
    this.#setup = null;
    const k = scale();
    // During a press the element stays where it is (unless the page scrolls), so its place is
    // asked once: asking costs a layout of the page after every move of the thumb.
    const [x, y] = this.#dragOrigin ?? this.#port.origin();
    if (kind === 0) {
      this.#dragOrigin = [x, y];
      globalThis.addEventListener('scroll', this.#onScroll, {capture: true, passive: true});
    }
    this.#slider.pointer(
      kind,
      e.clientX / k,
      e.clientY / k,
      e.button,
      e.buttons,
      shiftMask(e),
      x,
      y,
    );
    if (kind === 2 && e.buttons === 0) this.#onScroll();
  }

  #setLibraryCapture(on) {
    if (on === this.#libraryCapture) return;
    this.#libraryCapture = on;
    // The library's capture holds without a button down too: the moves come from the window,
    // and the pointer leaving the page is a last move where it left.
    if (on) {
      globalThis.addEventListener('pointermove', this.#onWindowMove, true);
      globalThis.addEventListener('pointerout', this.#onWindowOut, true);
    } else {
      globalThis.removeEventListener('pointermove', this.#onWindowMove, true);
      globalThis.removeEventListener('pointerout', this.#onWindowOut, true);
    }
  }

  #key(down, e) {
    if (!this.enabled) return;
    const code = virtualKey(e);
    if (code === 0 || !this.#control()) return;
    this.#setup = null;
    if (down) this.#begin();
    const left = this.#slider.key(down, code, shiftMask(e));
    if (down && left in PATTERN_KEYS && this.patternKeys) {
      this.value = PATTERN_KEYS[left](this);
      e.preventDefault();
    }
    if (code === 37 || code === 39) e.preventDefault();
    if (!down) this.#end();
  }

  #drag(drop, e, state) {
    if (this.oleDropMode === 0 || !this.#control()) return;
    this.#setup = null;
    e.preventDefault();
    const k = scale();
    const allowed = e.dataTransfer?.effectAllowed ?? 'all';
    const effect = (/copy|all/i.test(allowed) ? 1 : 0) | (/move|all/i.test(allowed) ? 2 : 0);
    const text = e.dataTransfer?.getData('text/plain') ?? '';
    const left = this.#slider.drop(
      drop,
      text,
      effect,
      e.buttons,
      shiftMask(e),
      e.clientX / k,
      e.clientY / k,
      state,
    );
    if (e.dataTransfer) e.dataTransfer.dropEffect = left & 2 ? 'move' : left & 1 ? 'copy' : 'none';
  }

  #begin() {
    if (this.#interaction === null) this.#interaction = this.value;
  }

  #end() {
    if (this.#interaction === null) return;
    const before = this.#interaction;
    this.#interaction = null;
    if (this.value !== before) this.dispatchEvent(new Event('change', {bubbles: true}));
  }

  // A property changed; `value` is the new Value when the name is "Value". During a press or a
  // key the form has the new value before "input" goes out, and what assistive technology
  // reads follows after, so that the page hears the change as early as <input type=range>'s.
  #notice(name, value) {
    // A slider made from a shared setup tells again what the element has shown since.
    if (this.#replaying) return;
    if (name === 'Value' && this.#interaction !== null) {
      this.#setFormValue(value);
      this.dispatchEvent(new Event('input', {bubbles: true, composed: true}));
    }
    // While the slider is set up, what assistive technology reads waits for the end of the
    // setup (connectedCallback reflects everything once).
    if (!this.#settingUp) {
      if (name === 'Value') this.#reflectAria(name, value);
      else if (name === 'Min' || name === 'Max' || name === 'Orientation') this.#reflectAria(name);
    }
    if (name === 'Orientation') {
      this.#vertical = this.#slider?.get('Orientation') === 'cVertical';
      this.#sizeHost();
    }
  }

  // What assistive technology reads, as defaults the page's own aria-* attributes override: a
  // range from the smaller to the larger bound (Min may stand above Max), the value as the
  // thumb shows it within that range, and its own text where it lies outside; and the form's
  // value. `changed`: the property that changed, or nothing when all may have; `value`: Value,
  // where the caller has it.
  #reflectAria(changed, value = this.#slider || this.#still ? this.getProperty('Value') : 0) {
    if (!this.#slider && !this.#still) return;
    const i = this.#internals;
    if (changed !== 'Value') {
      const min = this.getProperty('Min'),
        max = this.getProperty('Max');
      this.#ariaRange = [Math.min(min, max), Math.max(min, max)];
      i.ariaValueMin = String(this.#ariaRange[0]);
      i.ariaValueMax = String(this.#ariaRange[1]);
      i.ariaOrientation =
        this.getProperty('Orientation') === 'cVertical' ? 'vertical' : 'horizontal';
    }
    const [low, high] = this.#ariaRange;
    const seen = Math.min(high, Math.max(low, value));
    i.ariaValueNow = String(seen);
    i.ariaValueText = seen === value ? null : String(value);
    this.#setFormValue(value);
  }

  #setFormValue(value) {
    const text = String(value);
    if (text === this.#formValue) return;
    this.#formValue = text;
    this.#internals.setFormValue(text);
  }

  #reflectEnabled() {
    if ((!this.#slider && !this.#still) || !this.isConnected) return;
    const enabled = this.getProperty('Enabled');
    this.#internals.ariaDisabled = enabled ? null : 'true';
    // The element's own tabindex only: a page's stays as the page set it.
    if (!this.#ownTabIndex) return;
    if (enabled) {
      if (this.tabIndex < 0) this.tabIndex = 0;
    } else {
      this.tabIndex = -1;
      if (this.matches(':focus')) this.blur();
    }
  }
}

for (const p of PROPERTIES) {
  Object.defineProperty(TavrinSlider.prototype, camel(p.name), {
    get() {
      return this.getProperty(p.name);
    },
    set(v) {
      this.setProperty(p.name, v);
    },
    enumerable: true,
    configurable: true,
  });
}

/**
 * The value tooltip's elements that exist now; the whole-pixel enlargement; the locale of the
 * tooltip's decimal separator (the browser's language unless the page chooses one). Error and
 * registerComponent are exported above.
 */
export {tooltips, enlargement, setNumberLocale};

if (!customElements.get('tavrin-slider')) customElements.define('tavrin-slider', TavrinSlider);
