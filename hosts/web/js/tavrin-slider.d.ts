// Types of <tavrin-slider>, the Tavrin control as a custom element.

export type cOrientation = 'cHorizontal' | 'cVertical';
export type cTickStyle = 'cBottomRight' | 'cTopLeft' | 'cBoth' | 'cNoTicks';
export type cColorStyle = 'cXPBlue' | 'cXPSilver' | 'cXPOlive';
export type cTextPosition = 'cAboveLeft' | 'cBelowRight';
export type cRaiseValueChanged = 'cDynamicValueChanged' | 'cStaticValueChanged';
export type cBackStyle = 'cUndurchsichtig' | 'cTransparent';

/** Arguments of the pointer events: the button mask, the shift mask, the position in pixels. */
export interface MouseDetail {
  button: number;
  shift: number;
  x: number;
  y: number;
}
/** Arguments of KeyDown and KeyUp; a listener may change `keyCode` (0 cancels the key). */
export interface KeyDetail {
  keyCode: number;
  shift: number;
}
/** The data of a drag: text by format number (1 text, 15 files). */
export type DataDetail = Record<number, string> | null;
export interface DragDropDetail {
  data: DataDetail;
  effect: number;
  button: number;
  shift: number;
  x: number;
  y: number;
}
export interface DragOverDetail extends DragDropDetail {
  state: number;
}

export interface TavrinSliderEventMap extends HTMLElementEventMap {
  Click: CustomEvent<Record<string, never>>;
  ValueChanged: CustomEvent<Record<string, never>>;
  MouseDown: CustomEvent<MouseDetail>;
  MouseMove: CustomEvent<MouseDetail>;
  MouseUp: CustomEvent<MouseDetail>;
  KeyDown: CustomEvent<KeyDetail>;
  KeyUp: CustomEvent<KeyDetail>;
  OLECompleteDrag: CustomEvent<{effect: number}>;
  OLEDragDrop: CustomEvent<DragDropDetail>;
  OLEDragOver: CustomEvent<DragOverDetail>;
  OLEGiveFeedback: CustomEvent<{effect: number; defaultCursors: boolean}>;
  OLESetData: CustomEvent<{data: DataDetail; dataFormat: number}>;
  OLEStartDrag: CustomEvent<{data: DataDetail; allowedEffects: number}>;
  // The same events in lower case, for frameworks that lower-case event names (Preact's
  // onValueChanged listens to "valuechanged"), once a listener for the name was added on the
  // element itself. They share the detail of the event under the control's own name, which is
  // dispatched first. The six whose lower-case name is a DOM
  // event's (click, mousedown, mousemove, mouseup, keydown, keyup) carry the prefix "tavrin".
  tavrinclick: CustomEvent<Record<string, never>>;
  valuechanged: CustomEvent<Record<string, never>>;
  tavrinmousedown: CustomEvent<MouseDetail>;
  tavrinmousemove: CustomEvent<MouseDetail>;
  tavrinmouseup: CustomEvent<MouseDetail>;
  tavrinkeydown: CustomEvent<KeyDetail>;
  tavrinkeyup: CustomEvent<KeyDetail>;
  olecompletedrag: CustomEvent<{effect: number}>;
  oledragdrop: CustomEvent<DragDropDetail>;
  oledragover: CustomEvent<DragOverDetail>;
  olegivefeedback: CustomEvent<{effect: number; defaultCursors: boolean}>;
  olesetdata: CustomEvent<{data: DataDetail; dataFormat: number}>;
  olestartdrag: CustomEvent<{data: DataDetail; allowedEffects: number}>;
}

export declare class TavrinSlider extends HTMLElement {
  static readonly formAssociated: true;
  enabled: boolean;
  /** The inverse of `enabled`, reflected as the `disabled` attribute. */
  disabled: boolean;
  largeChange: number;
  smallChange: number;
  min: number;
  max: number;
  orientation: cOrientation | number;
  tickFrequency: number;
  tickStyle: cTickStyle | number;
  value: number;
  /** RGB(r, g, b) = r | g << 8 | b << 16; with the high bit set, a system colour. */
  backColor: number;
  colorStyle: cColorStyle | number;
  showToolTip: boolean;
  showFocusRect: boolean;
  oleDropMode: number;
  textPosition: cTextPosition | number;
  selectRange: boolean;
  selStart: number;
  selLength: number;
  raiseValueChanged: cRaiseValueChanged | number;
  backStyle: cBackStyle | number;
  /** Up/Down, Page Up/Down, Home/End move the value too (the `pattern-keys` attribute). */
  patternKeys: boolean;
  /**
   * The control's width and height in pixels; assigning sets the `width` or `height`
   * attribute. Along the slider the control is at least 21 pixels long (a smaller box clips
   * it); across it, it is 41 pixels thick. A CSS size of the element (width: 100%, flex)
   * sizes the control too.
   */
  width: number;
  height: number;
  /** `value` as <input type=range> has it. */
  valueAsNumber: number;
  /** The value a form's reset goes back to: the `value` attribute. */
  defaultValue: number;
  /**
   * Moves Value by `n` (1 unless given) times SmallChange, through the Value setter (which
   * clamps to Min and Max). As on <input type=range>, no "input" or "change" follows.
   *
   * Differences from <input type=range> by design: values are whole numbers (Long) with no
   * `step`; a press on the free track moves by LargeChange towards the pointer instead of
   * jumping there; the keys are Left and Right (Up/Down, Page Up/Down, Home/End only with
   * `pattern-keys`); there is no `dir=rtl` or `writing-mode` (Orientation chooses vertical,
   * Min always at the left or top).
   */
  stepUp(n?: number): void;
  stepDown(n?: number): void;
  // The validation API of a form control.
  readonly validity: ValidityState;
  readonly validationMessage: string;
  readonly willValidate: boolean;
  checkValidity(): boolean;
  reportValidity(): boolean;
  setCustomValidity(message: string): void;
  name: string;
  readonly form: HTMLFormElement | null;
  readonly labels: NodeList;
  readonly type: 'tavrin-slider';
  /** Why the last assignment did not take: "" when it did. */
  readonly lastError: string;
  getProperty(name: string): unknown;
  /** Assigns by the property's own name; false (see lastError) when it did not take. */
  setProperty(name: string, value: unknown): boolean;
  /** Opens the About window of the component family. */
  about(): void;
  /** Frees the slider at once (an element left out of the page frees it by itself). */
  dispose(): void;
  addEventListener<K extends keyof TavrinSliderEventMap>(
    type: K,
    listener: (this: TavrinSlider, ev: TavrinSliderEventMap[K]) => unknown,
    options?: boolean | AddEventListenerOptions,
  ): void;
  addEventListener(
    type: string,
    listener: EventListenerOrEventListenerObject,
    options?: boolean | AddEventListenerOptions,
  ): void;
}

export interface TypeLibrary {
  properties: {name: string; type: string; dispId: number; help: string; readOnly: boolean}[];
  events: {name: string; help: string; params: {name: string; type: string}[]}[];
  enumerations: Record<string, {name: string; value: number}[]>;
}
export declare const typeLibrary: TypeLibrary;
/** The utility object; its files are in the module's in-memory file system. */
export declare const SpEv: {
  TextRead(file: string): string;
  TextSave(file: string, text: string): void;
  /** Plays the sound file at the URL through Web Audio. */
  PlayMusic(file: string): void;
  FileExists(file: string): boolean;
  /** From the localStorage item "ombrel:colorScheme". */
  ActiveXPTheme(): 'styleBlue' | 'styleSilver' | 'styleOlive' | 'styleClassic';
  MouseButtonPressed(): 'mouseNone' | 'mouseLeft' | 'mouseRight' | 'mouseMiddle';
};
/**
 * The library-wide switch of the failure rule: while SilentError is true a failing step is
 * skipped without a report.
 */
export declare const Error: {SilentError: boolean};
/** The report of a failure, as the external error handler gets it. */
export interface ErrorReport {
  hostExePath: string;
  /** The library's own information: its title ("Movarix"), folder, file and version. */
  app: {
    title: string;
    path: string;
    fileName: string;
    major: number;
    minor: number;
    revision: number;
  };
  number: number;
  description: string;
  procName: string;
  lineNr: number;
  moduleKind: string;
  moduleName: string;
}
export type ErrorHandler =
  ((report: ErrorReport) => unknown) | {RaiseError(report: ErrorReport): unknown};
/**
 * Registers a component under its registered name; null takes it back. The external error
 * handler is "OmbrelErrorHandler.ErrorHandler": each report goes to it instead of the dialog,
 * unless its call throws. Throws a TypeError for anything but a function or an object with a
 * method RaiseError.
 */
export declare function registerComponent(name: string, component: ErrorHandler | null): void;
export declare function tooltips(): HTMLElement[];
export declare function enlargement(): number;
/**
 * Chooses the locale whose decimal separator the value tooltip's number carries ("de-DE" shows
 * 1,5); null goes back to the browser's language. Throws a RangeError for a tag that is no
 * locale.
 */
export declare function setNumberLocale(locale: string | null): void;

declare global {
  interface HTMLElementTagNameMap {
    'tavrin-slider': TavrinSlider;
  }
}
