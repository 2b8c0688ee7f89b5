// <tavrin-slider>: the Tavrin control as a custom element, used as one uses <input type=range>.
// The twenty properties are attributes (kebab-case: tick-style="cBoth") and properties
// (camelCase: el.tickStyle = 'cBoth'), enumerations by their members' names; `disabled` is the
// inverse of Enabled. The thirteen events of the control are DOM events under their own names
// ("ValueChanged", "MouseDown", "KeyDown", ...), dispatched synchronously while the control
// waits; their `detail` holds the arguments, and what a listener assigns to them (the key code,
// the drop effect, ...) is what the control goes on with. "input" and "change" follow the value
// as on <input type=range>. The element takes part in forms (its name and Value), is an ARIA
// slider, and is focusable with Tab.
import createMovarix from './movarix-web.mjs';
import {bridge, enlargement, paint, scale, setNumberLocale, tooltips} from './platform.js';

const module = await createMovarix();
module.setBridge(bridge);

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
  'Enabled',           'LargeChange', 'SmallChange',  'Min',         'Max',        'Orientation',
  'TickFrequency',     'TickStyle',   'Value',        'BackColor',   'ColorStyle', 'ShowToolTip',
  'ShowFocusRect',     'OLEDropMode', 'TextPosition', 'SelectRange', 'SelStart',   'SelLength',
  'RaiseValueChanged', 'BackStyle',
];
const PROPERTIES = READING_ORDER.map((name) => {
  const p = typeLibrary.properties.find((q) => q.name === name);
  if (!p) throw new Error(`tavrin-slider: the type library has no property ${name}`);
  return p;
});

function camel(name) {
  return name.startsWith('OLE') ? `ole${name.slice(3)}` : name[0].toLowerCase() + name.slice(1);
}
function kebab(name) { return camel(name).replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`); }
const ATTRIBUTE =
    new Map(PROPERTIES.filter((p) => p.name !== 'Enabled').map((p) => [kebab(p.name), p]));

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
function shiftMask(e) { return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0); }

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

const STYLE = `
:host { display: inline-block; position: relative; outline: none; touch-action: none;
        user-select: none; -webkit-user-select: none; vertical-align: middle; }
canvas { position: absolute; left: 0; top: 0; image-rendering: pixelated; }
`;

/** The key codes the ARIA slider pattern adds, and what each does to Value. */
const PATTERN_KEYS = {
  38: (s) => s.value + s.smallChange,
  40: (s) => s.value - s.smallChange,
  33: (s) => s.value + s.largeChange,
  34: (s) => s.value - s.largeChange,
  36: (s) => s.min,
  35: (s) => s.max,
};

export class TavrinSlider extends HTMLElement {
  static formAssociated = true;
  static get observedAttributes() { return ['disabled', 'width', 'height', ...ATTRIBUTE.keys()]; }

  #internals = this.attachInternals();
  #surface;
  #thumb;
  #size;
  #slider = null;
  #ready = false;
  #formDisabled = false;
  #libraryCapture = false;
  #interaction = null;  // the value when a press or a key began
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

  constructor() {
    super();
    const root = this.attachShadow({mode: 'open', delegatesFocus: false});
    const style = document.createElement('style');
    style.textContent = STYLE;
    this.#surface = document.createElement('canvas');
    this.#surface.setAttribute('part', 'surface');
    this.#thumb = document.createElement('canvas');
    this.#thumb.setAttribute('part', 'thumb');
    this.#size = document.createElement('style');
    root.append(style, this.#size, this.#surface, this.#thumb);
    this.#port = {
      origin: () => {
        const r = this.getBoundingClientRect();
        const k = scale();
        return [Math.round(r.left / k), Math.round(r.top / k)];
      },
      pixels: (w, h, view) => {
        paint(this.#surface, w, h, view);
        const k = scale();
        const size = `:host { width: ${w * k}px; height: ${h * k}px; }`;
        if (this.#size.textContent !== size) this.#size.textContent = size;
      },
      thumbPixels: (w, h, view) => paint(this.#thumb, w, h, view),
      thumbMove: (x, y) => {
        const k = scale();
        // A transform moves the thumb without laying the page out again.
        this.#thumb.style.transform = `translate(${x * k}px, ${y * k}px)`;
      },
      capture: (on) => this.#setLibraryCapture(on),
      focus: () => this.focus({preventScroll: true}),
      enabled: () => this.#reflectEnabled(),
      dropMode: () => {},
      notice: (name) => this.#notice(name),
      raise: (name, detail) => {
        this.#dispatching += 1;
        try {
          this.dispatchEvent(new CustomEvent(name, {detail, bubbles: true, composed: true}));
        } finally {
          this.#dispatching -= 1;
        }
      },
    };
    this.#slider = new module.Slider(this.#port);
    this.#defaultValue = this.#slider.get('Value');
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
    this.addEventListener('focus', () => this.#slider?.focus(true));
    this.addEventListener('blur', () => this.#slider?.focus(false));
    // Drag and drop reaches the control while OLEDropMode is not 0 (state 0 enter, 1 leave,
    // 2 over).
    this.addEventListener('dragenter', (e) => this.#drag(false, e, 0));
    this.addEventListener('dragleave', (e) => this.#drag(false, e, 1));
    this.addEventListener('dragover', (e) => this.#drag(false, e, 2));
    this.addEventListener('drop', (e) => this.#drag(true, e, 0));
  }

  #defaultValue = 0;
  #port;
  #dispatching = 0;
  #saved = null;  // the properties of a slider taken out of the page and freed

  connectedCallback() {
    if (!this.#slider && this.#saved) this.#resume();
    if (!this.#ready) {
      this.#ready = true;
      // Attributes in the reading order, so that Min and Max stand before Value.
      for (const p of PROPERTIES) {
        const attribute = p.name === 'Enabled' ? null : kebab(p.name);
        if (attribute && this.hasAttribute(attribute)) {
          this.#assign(p.name, fromAttribute(p, this.getAttribute(attribute)));
        }
      }
      if (this.hasAttribute('disabled')) this.#assign('Enabled', false);
      this.#applySize();
      this.#defaultValue = this.#slider.get('Value');
    }
    if (!this.hasAttribute('tabindex') && this.enabled) this.tabIndex = 0;
    this.setAttribute('role', 'slider');
    this.#reflectAria();
    this.#reflectEnabled();
  }

  disconnectedCallback() {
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
    this.#saved = {
      properties: PROPERTIES.map((p) => [p.name, this.#slider.get(p.name)]),
      size: [this.#surface.width, this.#surface.height],
    };
    this.#slider.delete();
    this.#slider = null;
  }

  #resume() {
    const saved = this.#saved;
    this.#saved = null;
    this.#slider = new module.Slider(this.#port);
    this.#slider.resize(...saved.size);
    for (const [name, value] of saved.properties) this.#assign(name, value);
  }

  attributeChangedCallback(name, _old, value) {
    if (!this.#ready) return;  // read in order at connection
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
  get form() { return this.#internals.form; }
  get name() { return this.getAttribute('name') ?? ''; }
  set name(v) { this.setAttribute('name', v); }
  get type() { return 'tavrin-slider'; }
  get labels() { return this.#internals.labels; }
  formResetCallback() { this.#assign('Value', this.#defaultValue); }
  formStateRestoreCallback(state) {
    if (state !== null && state !== '' && Number.isFinite(Number(state)))
      this.#assign('Value', Number(state));
  }
  formDisabledCallback(disabled) {
    this.#formDisabled = disabled;
    this.#assign('Enabled', !disabled && !this.hasAttribute('disabled'));
  }

  get disabled() { return this.hasAttribute('disabled'); }
  set disabled(v) { this.toggleAttribute('disabled', Boolean(v)); }
  /** Opt-in: Up/Down, Page Up/Down, Home/End as the ARIA slider pattern has them. */
  get patternKeys() { return this.hasAttribute('pattern-keys'); }
  set patternKeys(v) { this.toggleAttribute('pattern-keys', Boolean(v)); }
  /** The reason the last property assignment did not take ("" when it did). */
  get lastError() { return this.#lastError; }

  /** Any property of the type library by its own name. */
  getProperty(name) {
    if (!this.#slider && this.#saved) return this.#saved.properties.find(([n]) => n === name)?.[1];
    return this.#slider?.get(name);
  }
  setProperty(name, value) { return this.#assign(name, value); }

  /** Releases the slider's resources at once (an element that is dropped is freed later). */
  dispose() {
    this.#setLibraryCapture(false);
    const slider = this.#slider;
    this.#slider = null;
    this.#saved = null;
    if (!slider) return;
    // Inside one of its own events the slider is still busy: it goes once the event is over.
    if (this.#dispatching > 0)
      setTimeout(() => slider.delete(), 0);
    else
      slider.delete();
  }

  /** Opens the About window of the component family (a dialog). */
  about() { this.#slider?.about(); }

  #assign(name, value) {
    if (!this.#slider && this.#saved) {
      // Assigned out of the page: through the setters of a slider of its own, freed again.
      this.#resume();
      this.#suspendLater();
    }
    if (!this.#slider) return false;
    this.#lastError = this.#slider.set(name, value);
    return this.#lastError === '';
  }

  #applySize() {
    const w = Number(this.getAttribute('width') ?? NaN);
    const h = Number(this.getAttribute('height') ?? NaN);
    const current = this.#saved?.size ?? [this.#surface.width, this.#surface.height];
    const width = Number.isInteger(w) && w >= 0 ? w : current[0];
    const height = Number.isInteger(h) && h >= 0 ? h : current[1];
    if (this.#slider)
      this.#slider.resize(width, height);
    else if (this.#saved)
      this.#saved.size = [width, height];
  }

  #pointer(kind, e) {
    if (!this.#slider) return;
    const k = scale();
    // During a press the element stays where it is (unless the page scrolls), so its place is
    // asked once: asking costs a layout of the page after every move of the thumb.
    const [x, y] = this.#dragOrigin ?? this.#port.origin();
    if (kind === 0) {
      this.#dragOrigin = [x, y];
      globalThis.addEventListener('scroll', this.#onScroll, {capture: true, passive: true});
    }
    this.#slider.pointer(
        kind, e.clientX / k, e.clientY / k, e.button, e.buttons, shiftMask(e), x, y);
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
    if (!this.#slider || !this.enabled) return;
    const code = virtualKey(e);
    if (code === 0) return;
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
    if (!this.#slider || this.oleDropMode === 0) return;
    e.preventDefault();
    const k = scale();
    const allowed = e.dataTransfer?.effectAllowed ?? 'all';
    const effect = (/copy|all/i.test(allowed) ? 1 : 0) | (/move|all/i.test(allowed) ? 2 : 0);
    const text = e.dataTransfer?.getData('text/plain') ?? '';
    const left = this.#slider.drop(
        drop, text, effect, e.buttons, shiftMask(e), e.clientX / k, e.clientY / k, state);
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

  #notice(name) {
    if (name === 'Value' || name === 'Min' || name === 'Max' || name === 'Orientation')
      this.#reflectAria();
    if (name === 'Value' && this.#interaction !== null) {
      this.dispatchEvent(new Event('input', {bubbles: true, composed: true}));
    }
  }

  #reflectAria() {
    if (!this.#slider || !this.isConnected) return;
    const value = this.#slider.get('Value');
    this.setAttribute('aria-valuenow', String(value));
    this.setAttribute('aria-valuemin', String(this.#slider.get('Min')));
    this.setAttribute('aria-valuemax', String(this.#slider.get('Max')));
    this.setAttribute(
        'aria-orientation',
        this.#slider.get('Orientation') === 'cVertical' ? 'vertical' : 'horizontal');
    this.#internals.setFormValue(String(value));
  }

  #reflectEnabled() {
    if (!this.#slider || !this.isConnected) return;
    const enabled = this.#slider.get('Enabled');
    if (enabled) {
      this.removeAttribute('aria-disabled');
      if (this.tabIndex < 0) this.tabIndex = 0;
    } else {
      this.setAttribute('aria-disabled', 'true');
      this.tabIndex = -1;
      if (this.matches(':focus')) this.blur();
    }
  }
}

for (const p of PROPERTIES) {
  Object.defineProperty(TavrinSlider.prototype, camel(p.name), {
    get() { return this.getProperty(p.name); },
    set(v) { this.setProperty(p.name, v); },
    enumerable: true,
    configurable: true,
  });
}

/**
 * The value tooltip's elements that exist now; the whole-pixel enlargement; the locale of the
 * tooltip's decimal separator (the browser's language unless the page chooses one).
 */
export {tooltips, enlargement, setNumberLocale};

if (!customElements.get('tavrin-slider')) customElements.define('tavrin-slider', TavrinSlider);
