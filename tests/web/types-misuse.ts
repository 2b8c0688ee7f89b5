// Each marked line is wrong: the typings must reject all of them.
import {
  registerComponent,
  setNumberLocale,
  TavrinSlider,
} from '../../build/web/package/tavrin-slider.js';

const slider: TavrinSlider = document.createElement('tavrin-slider');
slider.tickStyle = 'cEverywhere'; // wrong: 1
slider.value = '40'; // wrong: 2
slider.addEventListener('KeyDown', (e) => e.detail.key); // wrong: 3
slider.showToolTip = 1; // wrong: 4
slider.about(1); // wrong: 5
setNumberLocale(1.5); // wrong: 6
slider.stepUp('2'); // wrong: 7
registerComponent('OmbrelErrorHandler.ErrorHandler', 42); // wrong: 8
slider.addEventListener('tavrinkeydown', (e) => e.detail.key); // wrong: 9
