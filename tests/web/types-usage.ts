// Compiles against the package's typings: what a web project writes with <tavrin-slider>.
import {
  Error as MovarixError,
  registerComponent,
  setNumberLocale,
  SpEv,
  TavrinSlider,
  typeLibrary,
} from '../../build/web/package/tavrin-slider.js';

const slider: TavrinSlider = document.createElement('tavrin-slider');
slider.max = 100;
slider.value = 40;
slider.tickStyle = 'cBoth';
slider.colorStyle = 'cXPOlive';
slider.raiseValueChanged = 'cStaticValueChanged';
slider.disabled = false;
slider.patternKeys = true;
slider.addEventListener('KeyDown', (e) => {
  if (e.detail.keyCode === 37) e.detail.keyCode = 0;
});
slider.addEventListener('MouseMove', (e) => console.log(e.detail.x + e.detail.y, e.detail.button));
slider.addEventListener('OLEDragOver', (e) => {
  e.detail.effect = e.detail.state === 1 ? 0 : 1;
});
const ok: boolean = slider.setProperty('SelStart', 3);
const theme: 'styleBlue' | 'styleSilver' | 'styleOlive' | 'styleClassic' = SpEv.ActiveXPTheme();
console.log(ok, theme, typeLibrary.properties.length, slider.form?.id, slider.lastError);
setNumberLocale('de-DE');
setNumberLocale(null);
slider.width = 150;
slider.stepUp(2);
slider.valueAsNumber = slider.defaultValue;
slider.setCustomValidity(slider.checkValidity() ? '' : 'too low');
slider.addEventListener('valuechanged', () => console.log(slider.validity.valid));
slider.addEventListener('tavrinkeydown', (e) => {
  e.detail.keyCode = 0;
});
MovarixError.SilentError = false;
registerComponent('OmbrelErrorHandler.ErrorHandler', (r) => console.log(r.number, r.app.title));
registerComponent('OmbrelErrorHandler.ErrorHandler', null);
