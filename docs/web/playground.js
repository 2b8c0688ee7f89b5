// The playground: a property panel built from the type library for the chosen slider, and a
// log of every event of every slider with its arguments.
import {typeLibrary} from '/package/tavrin-slider.js';

const sliders = [...document.querySelectorAll('tavrin-slider')];
const panel = document.getElementById('properties');
const problem = document.getElementById('problem');
const log = document.getElementById('log');
let chosen = document.getElementById('blue');

const editable = typeLibrary.properties.filter((p) => !p.readOnly && p.type !== 'SpEv');

function buildPanel() {
  panel.replaceChildren();
  for (const p of editable) {
    const label = document.createElement('label');
    label.textContent = p.name;
    label.htmlFor = `prop-${p.name}`;
    label.title = p.help;
    let input;
    const members = typeLibrary.enumerations[p.type];
    if (members) {
      input = document.createElement('select');
      for (const m of members) input.append(new Option(`${m.name} (${m.value})`, m.name));
    } else if (p.type === 'OLE_COLOR') {
      input = document.createElement('input');
      input.type = 'text';
      input.placeholder = '&H8000000F';
    } else if (p.type === 'Boolean') {
      input = document.createElement('input');
      input.type = 'checkbox';
    } else {
      input = document.createElement('input');
      input.type = 'number';
      input.step = '1';
    }
    input.id = `prop-${p.name}`;
    input.title = p.help;
    input.addEventListener('change', () => {
      const value =
        input.type === 'checkbox'
          ? input.checked
          : members || input.type === 'text'
            ? input.value
            : Number(input.value);
      problem.textContent = chosen.setProperty(p.name, value)
        ? ''
        : `${p.name}: ${chosen.lastError}`;
      refresh();
    });
    panel.append(label, input);
  }
  refresh();
}

function refresh() {
  document.getElementById('chosen').textContent = chosen.id;
  for (const p of editable) {
    const input = document.getElementById(`prop-${p.name}`);
    const value = chosen.getProperty(p.name);
    if (input.type === 'checkbox') input.checked = value;
    else if (p.type === 'OLE_COLOR') input.value = `&H${(value >>> 0).toString(16).toUpperCase()}`;
    else input.value = value;
  }
}

function choose(slider) {
  chosen.classList.remove('chosen');
  chosen = slider;
  chosen.classList.add('chosen');
  refresh();
}

function write(line) {
  const item = document.createElement('li');
  item.textContent = line;
  log.append(item);
  while (log.children.length > 500) log.firstElementChild.remove();
  log.scrollTop = log.scrollHeight;
}

for (const slider of sliders) {
  slider.addEventListener('pointerdown', () => choose(slider));
  slider.addEventListener('focus', () => choose(slider));
  for (const event of typeLibrary.events) {
    slider.addEventListener(event.name, (e) => {
      const args = Object.entries(e.detail).map(
        ([k, v]) => `${k}=${typeof v === 'number' ? Math.round(v * 100) / 100 : JSON.stringify(v)}`,
      );
      write(`${slider.id}: ${event.name}(${args.join(', ')})`);
      if (event.name === 'ValueChanged' && slider === chosen) refresh();
    });
  }
}
document.getElementById('clear-log').addEventListener('click', () => log.replaceChildren());
buildPanel();
choose(chosen);
