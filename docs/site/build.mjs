// Builds the documentation site into a folder of static pages: the user guide with pictures
// that the library renders itself (the `movarix` tool: the gallery, the looks with their
// properties, the tooltip, a drag frame by frame), the element's reference from its types
// (tavrin-slider.d.ts) and the type library (`movarix describe --json`), and an index that
// links them with the API reference Doxygen wrote into OUT/reference.
//
//   node docs/site/build.mjs --movarix build/default/tools/movarix --out build/docs
import {execFile} from 'node:child_process';
import {copyFileSync, mkdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {promisify} from 'node:util';

import ts from 'typescript';

const run = promisify(execFile);
const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const args = Object.fromEntries(
  process.argv
    .slice(2)
    .flatMap((a, i, all) => (a.startsWith('--') ? [[a.slice(2), all[i + 1]]] : [])),
);
const movarix = resolve(args.movarix ?? join(root, 'build/default/tools/movarix'));
const out = resolve(args.out ?? join(root, 'build/docs'));
const version = readFileSync(join(root, 'CMakeLists.txt'), 'utf8').match(
  /project\(movarix VERSION ([0-9.]+)/,
)[1];

const html = (s) =>
  String(s)
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;');
// The element's names for a property, by the element's own rule (tavrin-slider.js).
const camel = (name) =>
  name.startsWith('OLE') ? `ole${name.slice(3)}` : name[0].toLowerCase() + name.slice(1);
const kebab = (name) => camel(name).replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`);

function page(title, body, {nav = true} = {}) {
  const links = [
    ['index.html', 'Overview'],
    ['guide.html', 'User guide'],
    ['element.html', '&lt;tavrin-slider&gt;'],
    ['reference/index.html', 'C and C++ API'],
    ['../', 'Playground'],
  ];
  return `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${html(title)} - Movarix ${version}</title>
<link rel="stylesheet" href="style.css">
</head>
<body>
${nav ? `<nav>${links.map(([href, text]) => `<a href="${href}">${text}</a>`).join('')}<span>Movarix ${version}</span></nav>` : ''}
<main>
${body}
</main>
</body>
</html>
`;
}

// --- Pictures, rendered by the library ----------------------------------------------------

const img = join(out, 'img');

async function script(lines) {
  const child = execFile(movarix, ['script'], {maxBuffer: 1 << 24});
  const done = new Promise((ok, fail) => {
    let stdout = '';
    let stderr = '';
    child.stdout.on('data', (d) => (stdout += d));
    child.stderr.on('data', (d) => (stderr += d));
    child.on('close', (code) =>
      code === 0 ? ok(stdout) : fail(new Error(`movarix script: ${stderr}`)),
    );
  });
  child.stdin.end(`${lines.join('\n')}\n`);
  return done;
}

const LOOKS = [
  {
    id: 'default',
    title: 'A new slider',
    text: 'As a form gets it: 0 to 10, ticks below, the blue scheme.',
    sets: [],
  },
  {
    id: 'both',
    title: 'Ticks on both sides',
    sets: ['Max=20', 'Value=8', 'TickStyle=cBoth', 'TickFrequency=2'],
    size: '240x41',
  },
  {
    id: 'silver',
    title: 'The silver scheme',
    sets: ['ColorStyle=cXPSilver', 'Value=3'],
    size: '200x41',
  },
  {
    id: 'olive',
    title: 'The olive scheme with a selection',
    sets: [
      'ColorStyle=cXPOlive',
      'TickStyle=cBoth',
      'SelectRange=True',
      'SelStart=2',
      'SelLength=5',
      'Value=4',
    ],
    size: '200x41',
  },
  {id: 'top', title: 'Ticks above', sets: ['TickStyle=cTopLeft', 'Value=7'], size: '200x41'},
  {id: 'noticks', title: 'No ticks', sets: ['TickStyle=cNoTicks', 'Value=5'], size: '200x41'},
  {
    id: 'vertical',
    title: 'Vertical',
    sets: ['Orientation=cVertical', 'ColorStyle=cXPSilver', 'Value=7'],
    size: '41x160',
  },
  {
    id: 'hover',
    title: 'The pointer over the thumb',
    sets: ['Value=6'],
    size: '200x41',
    state: 'hover',
  },
  {id: 'pressed', title: 'The thumb pressed', sets: ['Value=6'], size: '200x41', state: 'pressed'},
  {
    id: 'focus',
    title: 'With the focus',
    text: 'The focus rectangle (ShowFocusRect) around the control.',
    sets: ['Value=2'],
    size: '200x41',
    focus: true,
  },
  {id: 'disabled', title: 'Disabled', sets: ['Enabled=False', 'Value=4'], size: '200x41'},
  {
    id: 'backcolor',
    title: 'Another background colour',
    sets: ['BackColor=&H00E0F0FF', 'Value=4'],
    size: '200x41',
  },
  {
    id: 'transparent',
    title: 'Transparent',
    text: 'The page shows through the background (here a checkerboard).',
    sets: ['BackStyle=cTransparent', 'Value=4'],
    size: '200x41',
  },
];

async function renderLooks() {
  await Promise.all(
    LOOKS.map((look) => {
      const a = ['render', '--scale', '2', '-o', join(img, `look-${look.id}.png`)];
      for (const s of look.sets) a.push('--set', s);
      if (look.size) a.push('--size', look.size);
      if (look.state) a.push('--state', look.state);
      if (look.focus) a.push('--focus');
      return run(movarix, a);
    }),
  );
}

function lookMarkup(look) {
  const attributes = look.sets.map((s) => {
    const [name, value] = s.split('=');
    if (name === 'Enabled') return value === 'False' ? ' disabled' : '';
    return ` ${kebab(name)}="${value}"`;
  });
  if (look.size) {
    const [w, h] = look.size.split('x');
    attributes.push(` width="${w}" height="${h}"`);
  }
  return `<tavrin-slider${attributes.join('')}></tavrin-slider>`;
}

// A drag: the thumb pressed, the pointer moved in steps, each step's slider and tooltip drawn
// and placed where the headless host puts the tooltip window.
const DRAG_STEPS = [0, 30, 60, 90];

async function renderDrag() {
  const lines = ['size 200 41', 'let Max 10', 'let Value 2', 'state'];
  const first = await script(lines);
  const left = Number(first.match(/thumb\.Left = (\S+)/)[1]);
  const start = left + 5;
  lines.push('thumb down 1 0 5 10');
  DRAG_STEPS.forEach((dx, i) => {
    lines.push(
      `cursor ${start + dx} 20`,
      'thumb move 1 0 5 10',
      `render ${join(img, `drag-${i}.png`)}`,
      `tooltip ${join(img, `drag-tip-${i}.png`)}`,
      'state',
      'echo frame',
    );
  });
  lines.push('thumb up 1 0 5 10', `render ${join(img, 'drag-end.png')}`, 'state', 'get Value');
  const output = await script(lines);
  const frames = output.split(/^frame$/m);
  return DRAG_STEPS.map((dx, i) => {
    const m = frames[i].match(/tooltip = (-?\d+) (-?\d+) (\d+) (\d+) "([^"]*)"/);
    return {i, dx, x: Number(m[1]), y: Number(m[2]), w: Number(m[3]), h: Number(m[4]), text: m[5]};
  }).concat([
    {
      end: true,
      value: output
        .match(/Value = (\S+)/g)
        .pop()
        .split(' = ')[1],
    },
  ]);
}

// The tooltip of a drag far along a long range, with the decimal separator of a point and of
// a comma locale (the headless host takes it from MOVARIX_DECIMAL_SEPARATOR).
const TOOLTIPS = [
  {id: 'point', separator: '.'},
  {id: 'comma', separator: ','},
];

async function renderTooltips() {
  return Promise.all(
    TOOLTIPS.map(async (t) => {
      const child = execFile(movarix, ['script'], {
        env: {...process.env, MOVARIX_DECIMAL_SEPARATOR: t.separator},
      });
      const output = new Promise((ok, fail) => {
        let stdout = '';
        child.stdout.on('data', (d) => (stdout += d));
        child.on('close', (code) =>
          code === 0 ? ok(stdout) : fail(new Error('movarix script failed')),
        );
      });
      child.stdin.end(
        [
          'size 200 41',
          'let Max 20000000',
          'let Value 12345678',
          'thumb down 1 0 5 10',
          'cursor 150 20',
          'thumb move 1 0 5 10',
          'state',
          `tooltip ${join(img, `tooltip-${t.id}.png`)}`,
          '',
        ].join('\n'),
      );
      const m = (await output).match(/tooltip = -?\d+ -?\d+ (\d+) (\d+) "([^"]*)"/);
      return {...t, w: Number(m[1]), text: m[3]};
    }),
  );
}

async function guide() {
  const [tooltips] = await Promise.all([
    renderTooltips(),
    run(movarix, ['gallery', '-o', join(img, 'gallery.png')]),
    renderLooks(),
  ]);
  const drag = await renderDrag();
  const scale = 2;
  const looks = LOOKS.map(
    (look) => `<figure class="look" id="look-${look.id}">
<img src="img/look-${look.id}.png" alt="${html(look.title)}"${look.id === 'transparent' ? ' class="checker"' : ''}>
<figcaption><b>${html(look.title)}</b>${look.text ? ` ${html(look.text)}` : ''}
<pre>${html(lookMarkup(look))}</pre>
<pre>movarix render${look.sets.map((s) => ` --set ${html(s)}`).join('')}${look.size ? ` --size ${look.size}` : ''}${look.state ? ` --state ${look.state}` : ''}${look.focus ? ' --focus' : ''} -o look.png</pre></figcaption>
</figure>`,
  ).join('\n');
  const top = Math.min(0, ...drag.filter((f) => !f.end).map((f) => f.y));
  const frames = drag
    .filter((f) => !f.end)
    .map(
      (f) => `<figure class="frame">
<div class="stage" style="height:${(41 - top) * scale}px;width:${200 * scale}px">
<img src="img/drag-${f.i}.png" alt="the slider, frame ${f.i + 1}" style="top:${-top * scale}px;width:${200 * scale}px">
<img src="img/drag-tip-${f.i}.png" alt="the tooltip showing ${html(f.text)}" class="tip" style="left:${f.x * scale}px;top:${(f.y - top) * scale}px;width:${f.w * scale}px">
</div>
<figcaption>${f.i === 0 ? 'pressed on the thumb' : `the pointer ${f.dx} pixels further`}: the tooltip shows ${html(f.text)}</figcaption>
</figure>`,
    )
    .join('\n');
  const body = `<h1>User guide</h1>
<p>Every picture on this page is drawn by the library itself while the documentation is
built: the <code>movarix</code> command line runs the slider on the headless host and writes
its pixels (here enlarged twice, pixel for pixel). The Qt widget, the Win32 window class and
the <code>&lt;tavrin-slider&gt;</code> element show the same pixels.</p>
<h2 id="gallery">The gallery</h2>
<p>All 96 thumb pictures in table order, the slider in a representative set of looks, and in the
last row the value tooltip as a drag shows it.</p>
<p><img src="img/gallery.png" alt="the gallery of thumb pictures and slider looks" class="gallery"></p>
<h2 id="looks">Looks and their properties</h2>
<p>Each look with the properties that make it, as the element's attributes and as the
command line's <code>--set</code> options (the same names as <code>SetProperty</code> takes in
C++, <code>MovarixTavrinSetLong</code> in C and the Qt widget's properties).</p>
<div class="looks">
${looks}
</div>
<h2 id="tooltip">The value tooltip</h2>
<p>While the thumb is dragged (and <code>ShowToolTip</code> is True) a small window above the
thumb shows the value the position gives, in Tahoma at 8 points with the user's decimal
separator; it follows the thumb and goes with the release. The window is the host's: a popup
on Windows, a top-most window in Qt, a <code>popover</code> on a web page.</p>
<p>Far along a range of 0 to 20,000,000 the value is written in the platform's short form, with
the decimal separator of the user's locale (enlarged three times):</p>
<div class="frames">
${tooltips
  .map(
    (
      t,
    ) => `<figure class="frame"><img src="img/tooltip-${t.id}.png" alt="the tooltip showing ${html(t.text)}" style="width:${t.w * 3}px">
<figcaption>decimal separator "${html(t.separator)}": ${html(t.text)}</figcaption></figure>`,
  )
  .join('\n')}
</div>
<h2 id="drag">A drag, frame by frame</h2>
<p>A slider 200 pixels wide from 0 to 10 at 2; the thumb is pressed and the pointer moves to the
right. Each frame is the slider and its tooltip window where the host places it.</p>
<div class="frames">
${frames}
<figure class="frame"><img src="img/drag-end.png" alt="the slider after the release" style="width:${200 * scale}px">
<figcaption>released: the tooltip is gone, Value is ${html(drag.at(-1).value)}</figcaption></figure>
</div>
<h2 id="install">Installing</h2>
<ul>
<li>Debian: <code>apt install ./libmovarix-dev_${version}_amd64.deb ./movarix_${version}_amd64.deb ...</code> from the
release's packages, then <code>find_package(movarix)</code> or <code>pkg-config movarix-headless</code>.</li>
<li>Windows (MinGW-w64): unpack <code>movarix-${version}-win64.zip</code> and point the build at it
(<code>-DCMAKE_PREFIX_PATH=</code> the folder, or <code>PKG_CONFIG_LIBDIR=</code> its <code>lib/pkgconfig</code>).</li>
<li>Web: <code>npm install tavrin-slider</code>, <code>import 'tavrin-slider'</code>; the bundler copies the WebAssembly.</li>
</ul>`;
  writeFileSync(join(out, 'guide.html'), page('User guide', body));
}

// --- The element's reference --------------------------------------------------------------

function declarations() {
  const file = join(root, 'hosts/web/js/tavrin-slider.d.ts');
  const source = ts.createSourceFile(
    file,
    readFileSync(file, 'utf8'),
    ts.ScriptTarget.Latest,
    true,
  );
  const docOf = (node) =>
    ts
      .getJSDocCommentsAndTags(node)
      .map((d) => ts.getTextOfJSDocComment(d.comment) ?? '')
      .join(' ');
  const result = {members: [], events: [], exports: [], types: []};
  for (const statement of source.statements) {
    if (ts.isClassDeclaration(statement) && statement.name.text === 'TavrinSlider') {
      for (const member of statement.members) {
        if (!member.name) continue;
        const name = member.name.getText(source);
        if (
          ts.isMethodDeclaration(member) &&
          name === 'addEventListener' &&
          result.members.some((m) => m.name === name)
        )
          continue;
        result.members.push({
          name,
          kind: ts.isMethodDeclaration(member) ? 'method' : 'property',
          type: member.type ? member.type.getText(source) : '',
          text: member.getText(source).replace(/\/\*\*[\s\S]*?\*\/\s*/g, ''),
          readonly:
            member.modifiers?.some((m) => m.kind === ts.SyntaxKind.ReadonlyKeyword) ?? false,
          doc: docOf(member),
        });
      }
    } else if (
      ts.isInterfaceDeclaration(statement) &&
      statement.name.text === 'TavrinSliderEventMap'
    ) {
      for (const member of statement.members) {
        result.events.push({name: member.name.getText(source), type: member.type.getText(source)});
      }
    } else if (ts.isInterfaceDeclaration(statement) || ts.isTypeAliasDeclaration(statement)) {
      result.types.push({
        name: statement.name.text,
        text: statement.getText(source).replace(/\/\*\*[\s\S]*?\*\/\s*/g, ''),
        doc: docOf(statement),
      });
    } else if (ts.isVariableStatement(statement) || ts.isFunctionDeclaration(statement)) {
      const name = ts.isFunctionDeclaration(statement)
        ? statement.name.text
        : statement.declarationList.declarations[0].name.getText(source);
      result.exports.push({
        name,
        text: statement.getText(source).replace(/\/\*\*[\s\S]*?\*\/\s*/g, ''),
        doc: docOf(statement),
      });
    }
  }
  return result;
}

function englishHelp() {
  const text = readFileSync(join(root, 'hosts/qt/designer/movarix_designer_en.ts'), 'utf8');
  const map = new Map();
  const decode = (s) =>
    s
      .replace(/&lt;/g, '<')
      .replace(/&gt;/g, '>')
      .replace(/&quot;/g, '"')
      .replace(/&apos;/g, "'")
      .replace(/&amp;/g, '&');
  for (const m of text.matchAll(
    /<source>([\s\S]*?)<\/source>\s*<translation>([\s\S]*?)<\/translation>/g,
  )) {
    map.set(decode(m[1]), decode(m[2]));
  }
  return map;
}

async function element() {
  const library = JSON.parse(
    (await run(movarix, ['describe', '--json'], {maxBuffer: 1 << 24})).stdout,
  );
  const d = declarations();
  const english = englishHelp();
  const help = (text) =>
    `${html(text)}${english.has(text) ? `<br><i>${html(english.get(text))}</i>` : ''}`;
  const tavrin = library.classes.find((c) => c.name === 'Tavrin');
  const member = new Map(d.members.map((m) => [m.name, m]));
  const properties = tavrin.interface.members.filter((m) => m.kind === 'property');
  const rows = properties
    .map((p) => {
      const js = member.get(camel(p.name));
      return `<tr id="prop-${p.name}"><td><code>${p.name}</code></td><td><code>${js ? js.name : '-'}</code></td>
<td><code>${p.name === 'Enabled' ? 'disabled (inverse)' : kebab(p.name)}</code></td><td><code>${html(js?.type ?? p.type)}</code></td>
<td>${p.dispIdHex}</td><td>${help(p.help)}${js?.doc ? `<br>${html(js.doc)}` : ''}</td></tr>`;
    })
    .join('\n');
  const typeLibraryNames = new Set(properties.map((p) => camel(p.name)));
  const others = d.members
    .filter((m) => !typeLibraryNames.has(m.name))
    .map(
      (m) => `<tr id="member-${m.name}"><td><code>${html(m.name)}</code></td>
<td><pre>${html(m.text)}</pre></td><td>${html(m.doc)}</td></tr>`,
    )
    .join('\n');
  const methods = tavrin.interface.members
    .filter((m) => m.kind !== 'property')
    .map(
      (m) => `<tr id="method-${m.name}"><td><code>${m.name}</code></td>
<td><code>${html(member.get(camel(m.name))?.text ?? '')}</code></td><td>${m.dispIdHex}</td><td>${help(m.help)}</td></tr>`,
    )
    .join('\n');
  const eventType = new Map(d.events.map((e) => [e.name, e.type]));
  // The lower-case twin of an event for frameworks that lower-case names ("tavrin" before the
  // ones a DOM event already has).
  const lowerCase = (name) =>
    d.events.find((e) => e.name === name.toLowerCase() || e.name === `tavrin${name.toLowerCase()}`)
      ?.name ?? '';
  const events = tavrin.events.members
    .map(
      (
        e,
      ) => `<tr id="event-${e.name}"><td><code>${e.name}</code></td><td><code>${lowerCase(e.name)}</code></td>
<td>${e.params.map((p) => `<code>${p.byRef ? 'ByRef ' : ''}${p.name} As ${p.type}</code>`).join(', ') || '-'}</td>
<td><code>${html(eventType.get(e.name) ?? '')}</code></td><td>${help(e.help ?? '')}</td></tr>`,
    )
    .join('\n');
  const enums = library.enumerations
    .map(
      (e) => `<tr id="enum-${e.name}"><td><code>${e.name}</code></td>
<td>${e.members.map((m) => `<code>${m.name}</code> = ${m.value}`).join(', ')}</td></tr>`,
    )
    .join('\n');
  const classes = library.classes
    .filter((c) => c.name !== 'Tavrin')
    .map(
      (c) => `<h3 id="class-${c.name}">${c.name} (${c.interface.name})</h3>
<table><tr><th>member</th><th>kind</th><th>type</th><th>dispatch id</th><th>help</th></tr>
${c.interface.members.map((m) => `<tr id="${c.name}-${m.name}"><td><code>${m.name}</code></td><td>${m.kind}</td><td><code>${html(m.type)}</code></td><td>${m.dispIdHex}</td><td>${help(m.help)}</td></tr>`).join('\n')}
</table>`,
    )
    .join('\n');
  const exports = d.exports
    .map(
      (e) =>
        `<tr id="export-${e.name}"><td><code>${e.name}</code></td><td><pre>${html(e.text)}</pre></td><td>${html(e.doc)}</td></tr>`,
    )
    .join('\n');
  const types = d.types
    .map(
      (t) =>
        `<tr id="type-${t.name}"><td><code>${t.name}</code></td><td><pre>${html(t.text)}</pre></td><td>${html(t.doc)}</td></tr>`,
    )
    .join('\n');
  const body = `<h1>&lt;tavrin-slider&gt; and the type library</h1>
<p>The element's properties, attributes and events, from its types
(<code>tavrin-slider.d.ts</code>) and the library's type library (<code>movarix describe</code>),
with the type library's help strings (in German, as the library has them, with the English
text Designer shows). The same properties are the Qt widget's <code>Q_PROPERTY</code>s, the
names <code>MovarixTavrinSetLong</code> takes and the keys of a property bag.</p>
<p>In the page's script the element is the class <code>TavrinSlider</code> (a subclass of
<code>HTMLElement</code>); its events are typed by <code>TavrinSliderEventMap</code> through
<code>addEventListener</code>. In the type library the control is the class
<code>${tavrin.name}</code> with its interface <code>${tavrin.interface.name}</code> and its
event interface <code>${tavrin.events.name}</code>.</p>
<h2 id="properties">Properties (${tavrin.interface.name})</h2>
<table><tr><th>type library</th><th>element property</th><th>attribute</th><th>type</th><th>dispatch id</th><th>help</th></tr>
${rows}
</table>
<h2 id="methods">Methods</h2>
<table><tr><th>type library</th><th>element</th><th>dispatch id</th><th>help</th></tr>
${methods}
</table>
<h2 id="element-members">More of the element</h2>
<table><tr><th>name</th><th>declaration</th><th>about</th></tr>
${others}
</table>
<h2 id="events">Events (${tavrin.events.name}, TavrinSliderEventMap)</h2>
<p>DOM events under the control's own names, dispatched synchronously; <code>detail</code> holds
the arguments, and what a listener assigns to them is what the control goes on with. The same
events in lower case follow, with the same <code>detail</code>, once a listener for that name was
added on the element itself.</p>
<table><tr><th>event</th><th>lower case</th><th>arguments</th><th>element's event</th><th>help</th></tr>
${events}
</table>
<h2 id="enumerations">Enumerations</h2>
<p>As attributes and properties by their members' names (numbers are taken too).</p>
<table><tr><th>enumeration</th><th>members</th></tr>
${enums}
</table>
<h2 id="classes">The other classes of the type library</h2>
${classes}
<h2 id="exports">The module's other exports</h2>
<table><tr><th>name</th><th>declaration</th><th>about</th></tr>
${exports}
</table>
<h2 id="types">Types</h2>
<table><tr><th>name</th><th>declaration</th><th>about</th></tr>
${types}
</table>`;
  writeFileSync(join(out, 'element.html'), page('<tavrin-slider> and the type library', body));
}

function index() {
  const body = `<h1>Movarix ${version}</h1>
<p>Movarix is a C++20 component library with one control, <code>Tavrin</code>: a slider drawn
pixel for pixel in the look of the Windows XP visual styles, in a Qt 6 widget, a Win32 window
class, a web page's <code>&lt;tavrin-slider&gt;</code> and a headless host for tests and tools.</p>
<p><img src="img/look-olive.png" alt="an olive slider with a selection"></p>
<ul>
<li><a href="guide.html">User guide</a>: the gallery, the looks and their properties, the tooltip, a drag frame by frame, installing.</li>
<li><a href="element.html">&lt;tavrin-slider&gt; and the type library</a>: properties, attributes, events, enumerations.</li>
<li><a href="reference/index.html">C and C++ API reference</a>: the public headers (the core, the hosts, the C interface of the Win32 host).</li>
<li><a href="../">The playground</a> (where the playground server serves this folder beside it).</li>
</ul>`;
  writeFileSync(join(out, 'index.html'), page('Overview', body));
}

rmSync(img, {recursive: true, force: true});
mkdirSync(img, {recursive: true});
copyFileSync(join(here, 'style.css'), join(out, 'style.css'));
await Promise.all([guide(), element()]);
index();
console.log(`docs: ${out}/index.html`);
