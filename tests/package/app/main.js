// The page's script, as a web project writes it: the element comes from the npm package by its
// bare name, and the bundler finds the package's WebAssembly from the module.
import {typeLibrary} from 'tavrin-slider';

const slider = document.querySelector('tavrin-slider');
window.appLog = [];
slider.addEventListener('ValueChanged', () => window.appLog.push(`ValueChanged ${slider.value}`));
window.appReady = typeLibrary.properties.length > 0;
