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
