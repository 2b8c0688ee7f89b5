// In the page under test: the event log of a slider, written as the headless host's script
// prints events ("event NAME ARG ..."), with "input" and "change" among them.
export function shortestSingle(x) {
  for (let p = 1; p <= 9; ++p) {
    const text = Number(x.toPrecision(p));
    if (Math.fround(text) === x) return String(text);
  }
  return String(x);
}

export function record(slider, typeLibrary, log) {
  for (const event of typeLibrary.events) {
    slider.addEventListener(event.name, (e) => {
      const names = Object.keys(e.detail);
      const args = event.params.map((p, i) => {
        const v = e.detail[names[i]];
        if (p.type === 'Boolean') return v ? 'True' : 'False';
        if (p.type === 'Single') return shortestSingle(v);
        if (p.type === 'DataObject') return 'data';
        return String(v);
      });
      log.push(['event', event.name, ...args].join(' '));
    });
  }
  for (const name of ['input', 'change']) slider.addEventListener(name, () => log.push(name));
}
