#!/usr/bin/env python3
"""The Win32 host under Wine at 96, 144 and 192 DPI (Wine's LogPixels, in a prefix of this
test's own): the slider's window, its thumb and its tooltip show the control's pixels each as a
square of the DPI's whole factor of device pixels (1, 1 and 2), exactly the headless rendering
of `movarix render --scale FACTOR`; and a drag with the real pointer at 192 DPI ends at the
value the headless host reaches for the same positions in control pixels.

Usage: dpi_test.py WINE_RUN APP.exe COM_HANDLER.dll MOVARIX_TOOL WORK_DIR
(run under xvfb-run; WINEPREFIX names the Wine prefix, whose DPI this test sets).
"""
import os
import shutil
import subprocess
import time

import e2e_test as e2e
from e2e_test import App, check, differing, read_png, xdo

MOVARIX, WORK = e2e.MOVARIX, e2e.WORK
WIDTH, HEIGHT = 200, 41  # the slider in control pixels
AT = (140, 160)  # its place on the screen in device pixels (the program's layout)


def set_dpi(dpi):
    for key in (
        r"HKCU\Control Panel\Desktop",
        r"HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts",
    ):
        e2e.reg("add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f")


def enlarged(name, factor, *options):
    path = os.path.join(WORK, name + "-headless.png")
    subprocess.run(
        [MOVARIX, "render", "--size", "%dx%d" % (WIDTH, HEIGHT), "--set", "Max=10"]
        + ["--scale", str(factor), *options, "-o", path],
        check=True,
        stdout=subprocess.DEVNULL,
    )
    return read_png(path)


def headless(lines, factor):
    """The tool's output for lines after a setup in control pixels (the screen's divided)."""
    setup = [
        "place %d %d" % (AT[0] // factor, AT[1] // factor),
        "size %d %d" % (WIDTH, HEIGHT),
        "let Max 10",
        "let Value 3",
        "echo mark",
    ]
    out = subprocess.run(
        [MOVARIX, "script"],
        input="\n".join(setup + lines) + "\n",
        capture_output=True,
        text=True,
        check=True,
    ).stdout.splitlines()
    return out[out.index("mark") + 1 :]


def field(lines, name):
    return next(l for l in lines if l.startswith(name + " = ")).split(" = ", 1)[1].split()


tips = {}  # the tooltip's size in device pixels at each DPI


def at_dpi(dpi):
    factor = 2 if dpi >= 192 else 1  # the largest whole number not above dpi / 96
    tag = "%d dpi" % dpi
    set_dpi(dpi)
    xdo("mousemove", 5, 5)
    app = App()
    try:
        app.command("frame %d %d" % (400 * factor, 160 * factor))  # the program's layout
        app.command("size %d %d" % (WIDTH * factor, HEIGHT * factor))
        rect, thumb = app.rects()
        check(
            rect == [AT[0], AT[1], AT[0] + WIDTH * factor, AT[1] + HEIGHT * factor],
            "%s: the slider keeps %d x %d control pixels, %d x %d device pixels: %s"
            % (tag, WIDTH, HEIGHT, WIDTH * factor, HEIGHT * factor, rect),
        )
        ref_thumb = [int(v) for v in field(headless(["state"], factor), "thumb.Screen")]
        check(
            thumb == [v * factor for v in ref_thumb],
            "%s: the thumb window is the headless thumb times %d: %s against %s"
            % (tag, factor, thumb, ref_thumb),
        )
        problem = app.shows("dpi%d" % dpi, enlarged("dpi%d" % dpi, factor, "--set", "Value=3"))
        check(
            problem is None, "%s: the screen shows render --scale %d (%s)" % (tag, factor, problem)
        )
        hit = dict(item.split("=") for item in app.command("hit")[0].split()[1:])
        check(
            hit["wrong"] == "0" and int(hit["thumb"]) > 0 and int(hit["slider"]) > 0,
            "%s: the thumb takes the pointer at its visible pixels, the slider at its key pixels:"
            " %s" % (tag, hit),
        )
        # Transparent: the window's region is the enlarged opaque pixels, the parent shows
        # through the rest and takes the pointer there.
        app.command("set BackStyle 0")
        background = tuple(int(v) for v in app.command("background")[0].split()[1:])
        name = "dpi%d-transparent" % dpi
        reference = enlarged(name, factor, "--set", "Value=3", "--set", "BackStyle=0")
        expected = e2e.over_background(name, reference, background)
        problem = app.shows(name, expected)
        check(problem is None, "%s: transparent, the parent shows through (%s)" % (tag, problem))
        hit = dict(item.split("=") for item in app.command("hit")[0].split()[1:])
        check(
            hit["wrong"] == "0" and int(hit["parent"]) > 0,
            "%s: transparent, the pointer reaches the parent there: %s" % (tag, hit),
        )
        app.command("set BackStyle 1")

        # Hover and press on the thumb: its pictures enlarged, the tooltip on whole pixels.
        cx, cy = (thumb[0] + thumb[2]) // 2, (thumb[1] + thumb[3]) // 2
        xdo("mousemove", cx - 2, cy)
        xdo("mousemove", cx, cy)
        app.poll(lambda s: s["capture"] == "thumb", "%s: hover" % tag)
        problem = app.shows(
            "dpi%d-hover" % dpi,
            enlarged("dpi%d-hover" % dpi, factor, "--set", "Value=3", "--state", "hover"),
        )
        check(problem is None, "%s: hover shows render --scale %d (%s)" % (tag, factor, problem))
        xdo("mousedown", 1)
        app.poll(lambda s: s["pic"] == "4", "%s: pressed" % tag)
        lx, ly = cx // factor - ref_thumb[0], cy // factor - ref_thumb[1]
        replay = [
            "cursor %d %d" % (cx // factor, cy // factor),
            "thumb move 0 0 %d %d" % (lx, ly),
            "thumb down 1 0 %d %d" % (lx, ly),
        ]
        ref_tip = [int(v) for v in field(headless(replay + ["state"], factor), "tooltip")[:4]]
        tip = app.tip()
        if check(tip is not None, "%s: the tooltip is shown" % tag):
            # Its text is GDI's (its width is the font's); at factor 2 it is the tooltip of
            # 96 DPI with each pixel doubled.
            hx, hy, hw, hh = ref_tip
            size = (tip[2] - tip[0], tip[3] - tip[1])
            tips[dpi] = size
            if factor > 1 and 96 in tips:
                check(
                    size == (tips[96][0] * factor, tips[96][1] * factor),
                    "%s: the tooltip is the one of 96 DPI times %d: %s against %s"
                    % (tag, factor, size, tips[96]),
                )
            check(
                all(v % factor == 0 for v in tip[:4])
                and tip[3] == (hy + hh) * factor
                and abs((tip[0] + tip[2]) - (2 * hx + hw) * factor) <= factor,
                "%s: the tooltip stands on whole control pixels where the headless one does,"
                " centred: %s against %s" % (tag, tip[:4], ref_tip),
            )
            tw, th, tpix = app.shot("dpi%d-tip" % dpi, "tip")
            ref_image = os.path.join(WORK, "dpi%d-tip-headless.png" % dpi)
            headless(replay + ["tooltip " + ref_image], factor)
            rw, rh, rpix = read_png(ref_image)
            frame = {tpix[x] for x in range(tw)} | {tpix[(th - 1) * tw + x] for x in range(tw)}
            check(
                frame == {rpix[0]} and tpix[factor * tw + factor] == rpix[rw + 1],
                "%s: the tooltip's frame and background are the headless ones" % tag,
            )
        # A drag in device pixels: the value the headless host reaches for the same positions
        # in control pixels.
        before = thumb
        for step in (18, 40, 61):
            x = cx + step * factor
            count = len(app.events)
            xdo("mousemove", x, cy)
            end = time.time() + 5
            while time.time() < end and not any(
                e.startswith("nt MouseMove") for e in app.events[count:]
            ):
                app.state()
            replay += [
                "cursor %d %d" % (x // factor, cy // factor),
                "thumb move 1 0 %d %d"
                % (x // factor - before[0] // factor, cy // factor - before[1] // factor),
            ]
            before = app.rects()[1]
        # Held at the drag's value: the pressed thumb there, enlarged.
        held = app.state()["value"]
        name = "dpi%d-dragged" % dpi
        problem = app.shows(
            name, enlarged(name, factor, "--set", "Value=" + held, "--state", "pressed")
        )
        check(
            problem is None,
            "%s: during the drag the screen shows render --scale %d (%s)" % (tag, factor, problem),
        )
        xdo("mouseup", 1)
        app.poll(lambda s: s["pic"] != "4", "%s: released" % tag)
        ref_value = field(headless(replay + ["get Value"], factor), "Value")[0]
        value = app.state()["value"]
        check(
            value == ref_value and value != "3",
            "%s: the drag ends at value %s as on the headless host (%s)" % (tag, value, ref_value),
        )
        thumb_now = app.rects()[1]
        check(
            all(v % factor == 0 for v in thumb_now),
            "%s: the dragged thumb stands on whole control pixels: %s" % (tag, thumb_now),
        )
        xdo("mousemove", 5, 5)
    finally:
        xdo("mouseup", 1)  # a check that failed mid-drag leaves no button held for the next DPI
        app.command("quit")
        app.proc.wait(timeout=15)


def main():
    if not os.access(MOVARIX, os.X_OK):
        print("no movarix tool at %s: build the native (default) preset first" % MOVARIX)
        return 1
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    for dpi in (96, 144, 192):
        print("--- %d dpi" % dpi, flush=True)
        try:
            at_dpi(dpi)
        except Exception as e:  # the next DPI still runs
            check(False, "%d dpi: %s: %s" % (dpi, type(e).__name__, e))
    set_dpi(96)
    return e2e.summary()


if __name__ == "__main__":
    e2e.run(main)
