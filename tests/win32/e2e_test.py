#!/usr/bin/env python3
"""End to end: the Win32 host under Wine on an X server, driven with the real pointer and
keyboard through xdotool. The program (e2e_app.exe) shows one slider (200 x 41, Max 10,
Value 3) and reports its events and state; the native movarix tool replays the same input on
the headless host and renders the same states, and the two must agree: values, events with
their arguments, the screen's pixels. Also: the "ErrorLog" setting from the registry, the
message box (closed here with the pointer) and the external error handler created through COM.

Usage: e2e_test.py WINE_RUN APP.exe COM_HANDLER.dll MOVARIX_TOOL WORK_DIR
(run under xvfb-run; WINEPREFIX names the Wine prefix).
"""
import os
import queue
import shutil
import struct
import subprocess
import sys
import threading
import time
import types
import zlib

WINE_RUN, APP, HANDLER, MOVARIX, WORK = sys.argv[1:6]
CLSID = "{6D0B6E0E-3C1A-4F5B-9B7E-2A51C0DE0F17}"
PROGID = "OmbrelErrorHandler.ErrorHandler"
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


# Images: PPM from the program, PNG (8-bit RGBA or RGB) from the movarix tool.


def read_ppm(path):
    data = open(path, "rb").read()
    parts = data.split(b"\n", 3)
    w, h = map(int, parts[1].split())
    raw = parts[3]
    return w, h, [tuple(raw[i : i + 3]) for i in range(0, w * h * 3, 3)]


def read_png(path, alpha=False):
    data = open(path, "rb").read()
    pos, idat, w, h, channels = 8, b"", 0, 0, 4
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos : pos + 8])
        body = data[pos + 8 : pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "8-bit RGB or RGBA only"
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), w * channels, [], bytearray(w * channels)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(
            raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)]
        )
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    keep = channels if alpha else 3
    return w, h, [tuple(r[x * channels : x * channels + keep]) for r in rows for x in range(w)]


def write_png(path, w, h, pixels):
    raw = b"".join(
        b"\0" + bytes(v for p in pixels[y * w : (y + 1) * w] for v in p) for y in range(h)
    )
    chunk = (
        lambda kind, body: struct.pack(">I", len(body))
        + kind
        + body
        + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    )
    open(path, "wb").write(
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
        + chunk(b"IDAT", zlib.compress(raw))
        + chunk(b"IEND", b"")
    )


def differing(a, b):
    (wa, ha, pa), (wb, hb, pb) = a, b
    if (wa, ha) != (wb, hb):
        return "size %dx%d against %dx%d" % (wa, ha, wb, hb)
    diff = [i for i in range(len(pa)) if pa[i] != pb[i]]
    if not diff:
        return None
    i = diff[0]
    return "%d pixels differ, first at (%d, %d): %s against %s" % (
        len(diff),
        i % wa,
        i // wa,
        pa[i],
        pb[i],
    )


# The headless reference: the movarix tool's script and render commands.

SETUP = ["place 140 160", "size 200 41", "let Max 10", "let Value 3"]


def script(lines):
    """What the tool prints for the lines after the common setup."""
    out = subprocess.run(
        [MOVARIX, "script"],
        input="\n".join(SETUP + ["echo mark"] + lines) + "\n",
        capture_output=True,
        text=True,
        check=True,
    ).stdout.splitlines()
    return out[out.index("mark") + 1 :]


def events(lines):
    """The events of a tool's output, pointer moves left out."""
    return [l[6:] for l in lines if l.startswith("event ") and not l.startswith("event MouseMove")]


def render(name, *options):
    path = os.path.join(WORK, name + "-headless.png")
    subprocess.run(
        [MOVARIX, "render", "--size", "200x41", "--set", "Max=10", *options, "-o", path],
        check=True,
        stdout=subprocess.DEVNULL,
    )
    return read_png(path)


def over_background(name, reference, background):
    """The rendering `name` as the screen shows it over a parent of colour `background`: its
    transparent pixels are the parent's."""
    alpha = read_png(os.path.join(WORK, name + "-headless.png"), alpha=True)[2]
    return (
        reference[0],
        reference[1],
        [p if a[3] else tuple(background) for p, a in zip(reference[2], alpha)],
    )


# The program under Wine.


class App:
    started = []

    def __init__(self):
        env = dict(os.environ, MOVARIX_TEST_HANDLER_OUT=os.path.join(WORK, "handler.txt"))
        self.proc = subprocess.Popen(
            [WINE_RUN, APP], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=env
        )
        App.started.append(self.proc)
        self.lines = queue.Queue()
        self.events = []  # every cb / nt line, in order
        threading.Thread(target=self._read, daemon=True).start()
        self.wait_for("ready", 60)
        self.events = []  # from here on the event handler is set

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def wait_for(self, prefix, timeout=10):
        """Lines up to the first that starts with prefix; events are kept on the way."""
        end, got = time.time() + timeout, []
        while True:
            try:
                line = self.lines.get(timeout=max(0.01, end - time.time()))
            except queue.Empty:
                raise RuntimeError(
                    "no %r from the program within %ss (got %r)" % (prefix, timeout, got)
                )
            if line is None:
                raise RuntimeError("the program ended waiting for %r" % prefix)
            if line.startswith(("cb ", "nt ")):
                self.events.append(line)
            got.append(line)
            if line.startswith(prefix):
                return got

    def command(self, text, timeout=10):
        self.proc.stdin.write(text + "\n")
        self.proc.stdin.flush()
        word = text.split()[0]
        return [
            l for l in self.wait_for("done " + word, timeout) if not l.startswith(("cb ", "nt "))
        ]

    def rects(self):
        got = self.command("rect")
        rect = [int(v) for v in got[0].split()[1:]]
        thumb = [int(v) for v in got[1].split()[1:]]
        return rect, thumb

    def state(self):
        line = self.command("state")[0]
        return dict(item.split("=") for item in line.split()[1:])

    def tip(self):
        words = self.command("tip")[0].split()
        return None if words[1] == "none" else [int(v) for v in words[1:]]

    def shot(self, name, which=""):
        path = os.path.join(WORK, name + "-wine.ppm")
        self.command("shot %s %s" % (windows_path(path), which))
        image = read_ppm(path)
        write_png(os.path.join(WORK, name + "-wine.png"), *image)  # to look at
        return image

    def shows(self, name, reference, timeout=3):
        """Whether the screen comes to show the reference pixels (the X server is told of a
        window's new pixels a moment after the program drew them); the difference if not."""
        end = time.time() + timeout
        while True:
            problem = differing(self.shot(name), reference)
            if problem is None or time.time() > end:
                return problem
            time.sleep(0.1)

    def poll(self, predicate, what, timeout=5):
        end = time.time() + timeout
        while True:
            s = self.state()
            if predicate(s):
                return s
            if time.time() > end:
                check(False, "%s (state %s)" % (what, s))
                return s
            time.sleep(0.05)

    def notifications(self, since):
        """What the parent received since the mark, pointer moves left out."""
        return [
            e[3:]
            for e in self.events[since:]
            if e.startswith("nt ") and not e.startswith("nt MouseMove")
        ]


def xdo(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


def reg(*args):
    return subprocess.run([WINE_RUN, "reg", *args], capture_output=True, text=True).returncode


def find_window(name, timeout):
    end = time.time() + timeout
    while time.time() < end:
        r = subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", name], capture_output=True, text=True
        )
        if r.stdout.split():
            return r.stdout.split()[0]
        time.sleep(0.1)
    return None


def close_box(box):
    """Presses the message box's OK button (one button, centred at the bottom) with the pointer."""
    time.sleep(0.5)  # its contents come after the window
    geometry = dict(
        l.split("=")
        for l in subprocess.run(
            ["xdotool", "getwindowgeometry", "--shell", box], capture_output=True, text=True
        ).stdout.split()
    )
    x, y, w, h = (int(geometry[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
    xdo("mousemove", x + w // 2, y + h - 22)
    xdo("click", 1)
    xdo("mousemove", 5, 5)


def case_placement(app, ctx):
    """The slider and its thumb where they were created, their pixels and hit areas."""
    rect, thumb = app.rects()
    check(
        rect == [140, 160, 340, 201], "the slider stands where it was created, 200 x 41: %s" % rect
    )
    ref_state = script(["state"])
    check(
        "thumb.Screen = %d %d %d %d" % tuple(thumb) in ref_state,
        "the thumb window stands where the headless thumb does: %s" % thumb,
    )
    problem = app.shows("normal", render("normal", "--set", "Value=3"))
    check(problem is None, "normal: the screen shows the headless rendering (%s)" % problem)
    hit = dict(item.split("=") for item in app.command("hit")[0].split()[1:])
    check(
        hit["wrong"] == "0" and int(hit["thumb"]) > 0 and int(hit["slider"]) > 0,
        "the thumb takes the pointer at its visible pixels, the slider at its key pixels: %s" % hit,
    )
    ctx.thumb = thumb


def case_transparent(app, ctx):
    """A transparent slider: the parent shows through and takes the pointer."""
    # Transparent: the parent shows through the magenta pixels and takes the pointer there.
    app.command("set BackStyle 0")
    background = [int(v) for v in app.command("background")[0].split()[1:]]
    reference = render("transparent", "--set", "Value=3", "--set", "BackStyle=0")
    expected = over_background("transparent", reference, background)
    alpha = read_png(os.path.join(WORK, "transparent-headless.png"), alpha=True)[2]
    problem = app.shows("transparent", expected)
    check(
        problem is None and any(a[3] == 0 for a in alpha),
        "transparent: the parent shows where the headless rendering is transparent (%s)" % problem,
    )
    hit = dict(item.split("=") for item in app.command("hit")[0].split()[1:])
    check(
        hit["wrong"] == "0" and int(hit["parent"]) > 0,
        "transparent: the pointer reaches the parent through the transparent pixels: %s" % hit,
    )
    app.command("set BackStyle 1")


def case_hover(app, ctx):
    """Hover: the thumb takes the pointer and shows its hover picture."""
    thumb = ctx.thumb
    # Hover: the thumb takes the pointer capture and shows its hover picture.
    cx, cy = (thumb[0] + thumb[2]) // 2, (thumb[1] + thumb[3]) // 2
    xdo("mousemove", cx - 2, cy)
    xdo("mousemove", cx, cy)
    s = app.poll(
        lambda s: s["pic"] == "2" and s["capture"] == "thumb", "hover: picture 2, thumb has capture"
    )
    problem = app.shows("hover", render("hover", "--set", "Value=3", "--state", "hover"))
    check(problem is None, "hover: the screen shows the headless rendering (%s)" % problem)
    ctx.cx, ctx.cy = cx, cy


def case_press(app, ctx):
    """A press on the thumb: its events, its picture, the tooltip."""
    thumb, cx, cy = ctx.thumb, ctx.cx, ctx.cy
    tip = None
    # Press on the thumb: MouseDown in the slider's pixels, the pressed picture, the tooltip
    # above the thumb.
    mark = len(app.events)
    xdo("mousedown", 1)
    app.poll(lambda s: s["pic"] == "4", "press: picture 4")
    lx, ly = cx - thumb[0], cy - thumb[1]
    ref = script(
        [
            "cursor %d %d" % (cx, cy),
            "thumb move 0 0 %d %d" % (lx, ly),
            "thumb down 1 0 %d %d" % (lx, ly),
            "state",
        ]
    )
    got, ref_events = app.notifications(mark), events(ref)
    check(
        got == ref_events,
        "press: the events of the headless host: %s against %s" % (got, ref_events),
    )
    tip = app.tip()
    ref_tip = next(l for l in ref if l.startswith("tooltip = ")).split()[2:6]
    if check(tip is not None, "press: the tooltip window is shown"):
        hx, hy, hw, hh = map(int, ref_tip)
        check(
            tip[3] == hy + hh,
            "press: the tooltip's bottom edge where the headless one's is "
            "(%d against %d)" % (tip[3], hy + hh),
        )
        check(
            abs((tip[0] + tip[2]) - (2 * hx + hw)) <= 1,
            "press: the tooltip centred over the thumb as the headless one: %s against %s"
            % (tip, ref_tip),
        )
        ex = tip[4]
        check(
            ex & 0x8 and ex & 0x80 and ex & 0x08000000,
            "press: the tooltip is top-most, a tool window, not activated (0x%x)" % ex,
        )
        tw, th, tpix = app.shot("tooltip", "tip")
        ring = (
            [tpix[x] for x in range(tw)]
            + [tpix[(th - 1) * tw + x] for x in range(tw)]
            + [tpix[y * tw] for y in range(th)]
            + [tpix[y * tw + tw - 1] for y in range(th)]
        )
        ref_tip_image = os.path.join(WORK, "tooltip-headless.png")
        script(
            [
                "cursor %d %d" % (cx, cy),
                "thumb move 0 0 %d %d" % (lx, ly),
                "thumb down 1 0 %d %d" % (lx, ly),
                "tooltip " + ref_tip_image,
            ]
        )
        rw, rh, rpix = read_png(ref_tip_image)
        check(
            set(ring) == {rpix[0]},
            "press: the tooltip's frame is the headless frame colour %s: %s"
            % (rpix[0], sorted(set(ring))),
        )
        check(tpix[tw + 1] == rpix[rw + 1], "press: the tooltip's background is the headless one")
    ctx.lx, ctx.ly, ctx.mark, ctx.tip = lx, ly, mark, tip


def case_drag(app, ctx):
    """A dynamic drag and its release, against the headless host."""
    thumb, cx, cy, lx, ly = ctx.thumb, ctx.cx, ctx.cy, ctx.lx, ctx.ly
    mark, tip = ctx.mark, ctx.tip
    # Drag to the right in steps, release: the value follows the pointer, and the events come
    # with their arguments, as on the headless host; the tooltip follows the thumb and goes.
    steps, replay = [cx + 18, cx + 40, cx + 61], [
        "cursor %d %d" % (cx, cy),
        "thumb move 0 0 %d %d" % (lx, ly),
        "thumb down 1 0 %d %d" % (lx, ly),
    ]
    for x in steps:
        before = app.rects()[1]
        count = len(app.events)
        xdo("mousemove", x, cy)
        end = time.time() + 5
        while time.time() < end and not any(
            e.startswith("nt MouseMove") for e in app.events[count:]
        ):
            app.state()
        replay += [
            "cursor %d %d" % (x, cy),
            "thumb move 1 0 %d %d" % (x - before[0], cy - before[1]),
        ]
    ref = script(replay + ["get Value"])
    ref_value = next(l for l in ref if l.startswith("Value = ")).split()[2]
    s = app.state()
    check(
        s["value"] == ref_value,
        "drag: value %s as on the headless host (%s)" % (s["value"], ref_value),
    )
    thumb_now = app.rects()[1]
    tip_now = app.tip()
    check(
        tip_now is not None
        and tip is not None
        and tip_now[0] - tip[0] == thumb_now[0] - thumb[0]
        and tip_now[1] == tip[1],
        "drag: the tooltip moved with the thumb (%s, thumb %s)" % (tip_now, thumb_now),
    )
    # While the button is held the pixels are those of the pressed thumb at the new value.
    problem = app.shows(
        "dragged", render("dragged", "--set", "Value=" + ref_value, "--state", "pressed")
    )
    check(problem is None, "drag: the screen shows the headless rendering (%s)" % problem)
    xdo("mouseup", 1)
    app.poll(lambda s: s["pic"] != "4", "release: the pressed picture goes")
    time.sleep(0.2)
    app.state()
    replay.append("thumb up 1 0 %d %d" % (steps[-1] - thumb_now[0], cy - thumb_now[1]))
    got, ref_events = app.notifications(mark), events(script(replay))
    check(
        got == ref_events,
        "press, drag, release: the events of the headless host: %s against %s" % (got, ref_events),
    )
    check(app.tip() is None, "release: the tooltip window is gone")


def case_static_drag(app, ctx):
    """A drag in the static mode: one ValueChanged at the release."""
    # The same in the static mode: one ValueChanged, at the release, before MouseUp.
    app.command("set RaiseValueChanged 0")
    rect, thumb = app.rects()
    cx, cy = (thumb[0] + thumb[2]) // 2, (thumb[1] + thumb[3]) // 2
    xdo("mousemove", cx, cy)
    app.poll(lambda s: s["capture"] == "thumb", "static: hover")
    mark = len(app.events)
    xdo("mousedown", 1)
    app.poll(lambda s: s["pic"] == "4", "static: pressed")
    for x in (cx - 20, cx - 45):
        xdo("mousemove", x, cy)
        time.sleep(0.15)
    check(
        not any(n.startswith("ValueChanged") for n in app.notifications(mark)),
        "static: no ValueChanged during the drag: %s" % app.notifications(mark),
    )
    xdo("mouseup", 1)
    app.poll(lambda s: s["pic"] != "4", "static: released")
    time.sleep(0.2)
    app.state()
    got = [n.split()[0] for n in app.notifications(mark)]
    check(
        got == ["MouseDown", "ValueChanged", "MouseUp"],
        "static: MouseDown, ValueChanged, MouseUp: %s" % got,
    )
    app.command("set RaiseValueChanged 1")


def case_transparent_drag(app, ctx):
    """A drag of a transparent slider: the parent shows around the thumb at each place."""
    app.command("set BackStyle 0")
    background = [int(v) for v in app.command("background")[0].split()[1:]]
    thumb = app.rects()[1]
    cx, cy = (thumb[0] + thumb[2]) // 2, (thumb[1] + thumb[3]) // 2
    xdo("mousemove", cx, cy)
    app.poll(lambda s: s["capture"] == "thumb", "transparent drag: hover")
    xdo("mousedown", 1)
    app.poll(lambda s: s["pic"] == "4", "transparent drag: pressed")
    start = app.state()["value"]
    xdo("mousemove", cx + 40, cy)
    s = app.poll(lambda s: s["value"] != start, "transparent drag: the value follows")
    options = ["--set", "Value=" + s["value"], "--set", "BackStyle=0", "--state", "pressed"]
    reference = render("transparent-dragged", *options)
    expected = over_background("transparent-dragged", reference, background)
    problem = app.shows("transparent-dragged", expected)
    check(
        problem is None,
        "transparent drag: the screen shows the headless rendering with the parent (%s)" % problem,
    )
    xdo("mouseup", 1)
    app.poll(lambda s: s["pic"] != "4", "transparent drag: released")
    app.command("set BackStyle 1")


def case_event_order(app, ctx):
    """Every event reaches the C++ handler and then the parent."""
    cbs = [e[3:] for e in app.events if e.startswith("cb ")]
    nts = [e[3:] for e in app.events if e.startswith("nt ")]
    check(
        cbs == nts
        and all(
            app.events[i].startswith("cb ") and app.events[i + 1] == "nt " + app.events[i][3:]
            for i in range(0, len(app.events), 2)
        ),
        "every event reaches the C++ handler and then the parent, in that order",
    )


def case_track_and_keys(app, ctx):
    """A press on the track, the arrow keys, the focus going."""
    cy = (app.rects()[1][1] + app.rects()[1][3]) // 2
    # A press on the free track beside the thumb, then the arrow keys (the press gave the slider
    # the focus); the parent's write-back of KeyCode turns Right into Left.
    value = int(app.state()["value"])
    rect, thumb = app.rects()
    tx, ty = thumb[0] - 30, cy
    xdo("mousemove", tx, ty)
    mark = len(app.events)
    xdo("click", 1)
    app.poll(lambda s: s["capture"] == "none" and s["pic"] == "1", "track press: released")
    time.sleep(0.2)
    app.state()
    ref = script(
        [
            "let Value %d" % value,
            "echo track",
            "cursor %d %d" % (tx, ty),
            "mouse down 1 0 %d %d" % (tx - rect[0], ty - rect[1]),
            "mouse up 1 0 %d %d" % (tx - rect[0], ty - rect[1]),
            "click",
            "get Value",
        ]
    )
    ref_events = events(ref[ref.index("track") + 1 :])
    got = app.notifications(mark)
    check(
        got == ref_events,
        "track press: events as on the headless host: %s against %s" % (got, ref_events),
    )
    s = app.state()
    check(
        s["value"] == ref[-1].split()[2],
        "track press: value %s as on the headless host (%s)" % (s["value"], ref[-1]),
    )
    check(s["focus"] == "1", "track press: the slider has the focus")
    value = int(s["value"])
    mark = len(app.events)
    xdo("key", "Right")
    s = app.poll(lambda s: s["value"] == str(value + 1), "Right: one SmallChange up")
    time.sleep(0.2)
    app.state()
    got = app.notifications(mark)
    check(
        [n.split()[0] for n in got] == ["KeyDown", "ValueChanged", "KeyUp"]
        and got[0] == "KeyDown 39 0",
        "Right: KeyDown 39, ValueChanged, KeyUp: %s" % got,
    )
    app.command("swapkeys")
    xdo("key", "Right")
    app.poll(
        lambda s: s["value"] == str(value), "Right turned into Left by the parent: one step down"
    )
    xdo("mousemove", 5, 5)
    time.sleep(0.3)
    problem = app.shows("focus", render("focus", "--set", "Value=%d" % value, "--focus"))
    check(
        problem is None,
        "focus: the screen shows the headless rendering with the focus (%s)" % problem,
    )
    app.command("focus")
    app.poll(lambda s: s["focus"] == "0", "focus moved to the edit box")
    time.sleep(0.3)
    problem = app.shows("unfocused", render("unfocused", "--set", "Value=%d" % value))
    check(problem is None, "focus gone: the focus rectangle goes (%s)" % problem)


def case_fast_click(app, ctx):
    """A fast click on the thumb leaves no drag behind."""
    # A fast click on the thumb leaves no drag behind: press before release, no pressed
    # picture, no tooltip, and moving the pointer afterwards changes nothing.
    rect, thumb = app.rects()
    cx, cy = (thumb[0] + thumb[2]) // 2, (thumb[1] + thumb[3]) // 2
    xdo("mousemove", cx, cy)
    app.poll(lambda s: s["capture"] == "thumb", "fast click: hover first")
    mark = len(app.events)
    subprocess.run(["xdotool", "mousedown", "1", "mouseup", "1"], check=True)
    ref = script(
        [
            "cursor %d %d" % (cx, cy),
            "thumb move 0 0 %d %d" % (cx - thumb[0], cy - thumb[1]),
            "thumb down 1 0 %d %d" % (cx - thumb[0], cy - thumb[1]),
            "thumb up 1 0 %d %d" % (cx - thumb[0], cy - thumb[1]),
            "thumb click",
            "state",
        ]
    )
    ref_pic = next(l for l in ref if l.startswith("thumb.PicID")).split()[2]
    app.poll(
        lambda s: s["pic"] == ref_pic, "fast click: picture %s as on the headless host" % ref_pic
    )
    time.sleep(0.3)
    app.state()
    got = [n.split()[0] for n in app.notifications(mark)]
    check(
        got[:1] == ["MouseDown"]
        and "MouseUp" in got
        and got.index("MouseDown") < got.index("MouseUp")
        and got[-1] == "Click",
        "fast click: MouseDown, then MouseUp, then Click: %s" % got,
    )
    check(app.tip() is None, "fast click: no tooltip left")
    value = app.state()["value"]
    xdo("mousemove", cx + 60, cy)
    time.sleep(0.3)
    check(app.state()["value"] == value, "fast click: a later move drags nothing")
    xdo("mousemove", 5, 5)


def case_narrow_box(app, ctx):
    """A parent's box too narrow for the control: clipped, without a report."""
    # A layout's normal state: the window keeps the box, the control is clipped, and no report
    # opens.
    app.command("size 15 41")
    check(
        find_window("^Error$", 2) is None and app.command("rect"),
        "narrow box: no message box, the program goes on",
    )
    app.command("size 200 41")


def case_failure_box(app, ctx):
    """A failure inside the control: the log and the message box."""
    # A failure inside the control (the control itself set too narrow for its tick box): logged
    # in the folder the registry names, and shown in a message box that the test closes with the
    # pointer.
    app.proc.stdin.write("width 15\n")
    app.proc.stdin.flush()
    box = find_window("^Error$", 15)
    boxes = 0
    if check(box is not None, 'failure: a message box titled "Error" appears'):
        # A box's modal loop goes on handling the slider's messages, so a drawing pass inside it
        # may report the same failure again in a box of its own: every box is closed in turn.
        while box is not None and boxes < 5:
            close_box(box)
            boxes += 1
            try:
                app.wait_for("done width", 3)
                break
            except RuntimeError:
                box = find_window("^Error$", 8)
        check(
            find_window("^Error$", 1) is None and app.command("state"),
            "failure: the message boxes (%d) are closed and the program goes on" % boxes,
        )
    log = os.path.join(WORK, "log", "OmbrelError.txt")
    text = open(log, "rb").read().decode("latin-1") if os.path.exists(log) else ""
    check(
        "Error no.: 380\r\n" in text and "Line/Procedure: 230/DrawSlider\r\n" in text,
        "failure: the report is logged in the ErrorLog folder: %r" % text[:200],
    )
    app.command("size 200 41")


def case_external_handler(app, ctx):
    """The external handler as a COM class takes the next report."""
    # The external handler, registered as a COM class, takes the next report: no message box.
    # (Classes registered per user are not seen by Wine's COM, so the class is the machine's.)
    reg("add", r"HKCR\%s\CLSID" % PROGID, "/ve", "/d", CLSID, "/f")
    reg("add", r"HKCR\CLSID\%s\InprocServer32" % CLSID, "/ve", "/d", windows_path(HANDLER), "/f")
    reg(
        "add",
        r"HKCR\CLSID\%s\InprocServer32" % CLSID,
        "/v",
        "ThreadingModel",
        "/d",
        "Apartment",
        "/f",
    )
    try:
        app.command("width 15", 15)
        check(True, "handler: the report did not wait for a message box")
    except RuntimeError as e:
        check(False, "handler: %s" % e)
        box = find_window("^Error$", 1)
        if box:
            close_box(box)
            app.wait_for("done width", 15)
    out = os.path.join(WORK, "handler.txt")
    lines = open(out).read().splitlines() if os.path.exists(out) else []
    expected = "Movarix|380|Invalid property value|DrawSlider|230|Benutzersteuerelement|Tavrin"
    check(
        len(lines) == 1
        and lines[0].split("|", 1)[0].lower().endswith("win32_e2e_app.exe")
        and lines[0].split("|", 1)[1] == expected,
        "handler: RaiseError called by name with the eight arguments: %s" % lines,
    )
    app.command("size 200 41")
    reg("delete", r"HKCR\%s" % PROGID, "/f")
    reg("delete", r"HKCR\CLSID\%s" % CLSID, "/f")


CASES = [
    case_placement,
    case_transparent,
    case_hover,
    case_press,
    case_drag,
    case_static_drag,
    case_transparent_drag,
    case_event_order,
    case_track_and_keys,
    case_fast_click,
    case_narrow_box,
    case_failure_box,
    case_external_handler,
]


def main():
    if not os.access(MOVARIX, os.X_OK):
        print("no movarix tool at %s: build the native (default) preset first" % MOVARIX)
        return 1
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(os.path.join(WORK, "log"))
    # The per-user settings and the component registration, in this prefix's registry.
    reg(
        "add",
        r"HKCU\Software\Ombrel",
        "/v",
        "ErrorLog",
        "/t",
        "REG_SZ",
        "/d",
        windows_path(os.path.join(WORK, "log")),
        "/f",
    )
    reg("delete", r"HKCR\%s" % PROGID, "/f")
    reg("delete", r"HKCR\CLSID\%s" % CLSID, "/f")
    xdo("mousemove", 5, 5)
    app = App()
    ctx = types.SimpleNamespace()
    for case in CASES:
        print("--- %s: %s" % (case.__name__[5:], case.__doc__), flush=True)
        try:
            case(app, ctx)
        except Exception as e:  # the next cases still run, on what is left
            check(False, "%s: %s: %s" % (case.__name__, type(e).__name__, e))

    app.command("quit")
    app.proc.wait(timeout=15)
    reg("delete", r"HKCU\Software\Ombrel", "/v", "ErrorLog", "/f")
    return summary()


def summary():
    """Prints how the checks went; the exit status of a test."""
    print("%d failed" % len(failures) if failures else "all passed")
    return 1 if failures else 0


def run(main):
    """Runs a test's main and ends every program it started, whatever happened."""
    try:
        sys.exit(main())
    finally:
        for process in App.started:
            if process.poll() is None:
                process.kill()


if __name__ == "__main__":
    run(main)
