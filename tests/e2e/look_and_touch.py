"""What a person sees and touches in a real X server: a new picture is on the
screen as soon as its title is, the scroll bars stand out from the black
panes, margin fields show their digits whole, the pointer over the panes,
the focus after a dialog closes, and a screen reader's change of a spin
button."""

import os
import re
import shutil
import signal
import subprocess
import sys
import time

from xharness import MAIN_TITLE, make_corner_jpeg, near, run, settled, skip, wait_for

# The main window's panes stand side by side, 6 pixels of split bar between,
# below a menu bar 19 pixels high.
SPLIT_BAR = 6
SPLIT_COLOUR = (128, 192, 160)
MENU_BAR = 19


def solid_jpeg(path, colour, width=300, height=300):
    subprocess.run(["convert", "-size", "%dx%d" % (width, height), "xc:" + colour,
                    "-type", "TrueColor", "jpg:" + path], check=True)


def pane_lefts(main):
    """The left edges of the source and the destination pane on the screen."""
    return main.x, main.x + (main.width + SPLIT_BAR) // 2


def shown_at_once(check):
    """A stale pane heals only when something exposes it, which nothing does
    here: what is not painted within a moment is not painted at all."""
    return settled(check, timeout=2.0)


def fresh_pictures(s):
    """Pictures of one size and different colours in turn, then a square one
    turned: each shows in both panes (the turn in the source only) as soon
    as the title names it."""
    colours = [("red", (255, 0, 0)), ("blue", (0, 0, 255)), ("red", (255, 0, 0)),
               ("lime", (0, 255, 0)), ("blue", (0, 0, 255))]
    p = s.start()
    main = s.main_window(p)
    for i, (name, rgb) in enumerate(colours):
        picture = s.path("%d-%s.jpg" % (i, name))
        solid_jpeg(picture, name)
        s.load(main, picture)
        wait_for(lambda: s.x.find(MAIN_TITLE + " - " + picture), what="the title of " + picture)

        def painted(shot):
            for left in pane_lefts(main):
                seen = shot.pixel(left + 150, main.y + MENU_BAR + 150)
                assert near(seen, rgb), "picture %d (%s): the pane shows %s" % (i, name, seen)
        shown_at_once(painted)

    square = s.path("square.jpg")
    make_corner_jpeg(square, 300, 300)
    s.load(main, square)
    wait_for(lambda: s.x.find(MAIN_TITLE + " - " + square), what="the square picture's title")
    source, destination = pane_lefts(main)

    def corners(*expected):
        def check(shot):
            for left, rgb in zip((source, destination), expected):
                seen = shot.pixel(left + 20, main.y + MENU_BAR + 20)
                assert near(seen, rgb), "the pane at %d shows %s, not %s" % (left, seen, rgb)
        return check
    shown_at_once(corners((255, 0, 0), (255, 0, 0)))
    # A quarter turn counter-clockwise brings the green top-right corner to
    # the top left; the turned picture has the old size.
    s.key(main, "ctrl+9")
    shown_at_once(corners((0, 255, 0), (255, 0, 0)))
    assert s.close(main, p) == 0


def grey(colour):
    return sum(colour) // 3


def scroll_bars_stand_out(s):
    """A picture larger than the panes: each pane's scroll bars stand light
    beside the black, their arrows dark on their buttons, and the slider,
    at the start of its shaft, apart from the rest of the shaft."""
    picture = s.path("large.jpg")
    make_corner_jpeg(picture, 1000, 800)
    p = s.start()
    main = s.main_window(p)
    s.load(main, picture)
    wait_for(lambda: s.x.find(MAIN_TITLE + " - " + picture), what="the large picture's title")
    pane_width = (main.width - SPLIT_BAR) // 2

    def along(shot, points):
        return [grey(shot.pixel(x, y)) for x, y in points]

    def bars_seen(shot):
        # The split bar runs from the top of the panes to their bottom.
        split = main.x + pane_width + SPLIT_BAR // 2
        rows = [y for y in range(main.y, main.y + main.height)
                if near(shot.pixel(split, y), SPLIT_COLOUR, 10)]
        assert rows, "no split bar"
        top, bottom = rows[0], rows[-1] + 1
        for left in pane_lefts(main):
            right = left + pane_width
            # The bars are as thick as the distance from the pane's right
            # edge to the picture's grey.
            thickness = next((d for d in range(1, 40)
                              if near(shot.pixel(right - d, top + 200), (128, 128, 128), 12)), 0)
            thickness -= 1
            assert 8 <= thickness <= 30, "no vertical scroll bar at %d: %d" % (right, thickness)
            column = along(shot, [(right - 1 - thickness // 2, y)
                                  for y in range(top, bottom - thickness)])
            row = along(shot, [(x, bottom - 1 - thickness // 2)
                               for x in range(left, right - thickness)])
            for name, line in (("vertical", column), ("horizontal", row)):
                where = "%s bar of the pane at %d" % (name, left)
                assert min(line) >= 60, "%s: level %d beside the black" % (where, min(line))
                for arrow in (line[:thickness], line[-thickness:]):
                    assert max(arrow) - min(arrow) >= 80, "%s: arrow %s" % (where, arrow)
                track = line[thickness:-thickness]
                # The view shows the picture's start: the slider covers the
                # shaft's first part (65 % and 37 % of it), the rest is bare.
                slider = track[len(track) // 10:len(track) // 5]
                shaft = track[-len(track) // 8:-len(track) // 20]
                assert abs(sum(slider) / len(slider) - sum(shaft) / len(shaft)) >= 10, \
                    "%s: slider %s, shaft %s" % (where, slider[:3], shaft[:3])
    shown_at_once(bars_seen)
    assert s.close(main, p) == 0


# Margin fields of the templates: template size in dialog units, and each
# field's x, y, width and height in them (y from the bottom).
MARGIN_FIELDS = {
    "JPEG Decompression": ((309, 96), {1203: (282, 67, 16, 6)}),
    "JPEG Compression": ((296, 88), {1305: (277, 39, 12, 6), 1307: (277, 25, 12, 6)}),
    "ZELTOR - Resize": ((127, 123), {1501: (48, 109, 34, 8), 1502: (89, 109, 34, 8)}),
}


def digits_stand_clear(shot, window, template, field):
    """The field's text has a clear row between it and the border above and
    below it, and the border stands outside the template's rectangle."""
    (units_x, units_y), (x, y, cx, cy) = template, field
    ux, uy = window.width / units_x, window.height / units_y
    left, right = window.x + round(x * ux), window.x + round((x + cx) * ux)
    top = window.y + window.height - round((y + cy) * uy)
    bottom = window.y + window.height - round(y * uy)
    columns = range(left, right)

    def is_line(row):
        return sum(grey(shot.pixel(c, row)) < 180 for c in columns) >= 0.9 * len(columns)

    def inked(row):
        return any(grey(shot.pixel(c, row)) < 120 for c in columns)
    middle = (top + bottom) // 2
    above = next((r for r in range(middle, top - 6, -1) if is_line(r)), None)
    below = next((r for r in range(middle, bottom + 6) if is_line(r)), None)
    assert above is not None and below is not None, "no border around rows %d..%d" % (top, bottom)
    ink = [r for r in range(above + 1, below) if inked(r)]
    assert ink, "no text between the border's rows %d and %d" % (above, below)
    assert ink[0] - above >= 2 and below - ink[-1] >= 2, \
        "text in rows %d..%d, border at %d and %d" % (ink[0], ink[-1], above, below)
    assert above < top and below >= bottom, \
        "border at %d and %d inside the template's rows %d..%d" % (above, below, top, bottom)


def margin_digits_whole(s):
    """The option windows' number fields and the resize dialog's ratio
    fields: every digit whole, with room between it and the border, which
    stands around the rectangle the template gives."""
    picture = s.path("picture.jpg")
    make_corner_jpeg(picture)
    p = s.start()
    main = s.main_window(p)
    s.load(main, picture)
    wait_for(lambda: s.x.find(MAIN_TITLE + " - " + picture), what="the picture's title")
    for keys, title in (("alt+d", "JPEG Decompression"), ("alt+c", "JPEG Compression"),
                        ("ctrl+r", "ZELTOR - Resize")):
        s.key(main, keys)
        window = s.wait_window(title)
        template, fields = MARGIN_FIELDS[title]

        def whole(shot):
            shot.save(s.path(title))
            for number, field in fields.items():
                try:
                    digits_stand_clear(shot, window, template, field)
                except AssertionError as e:
                    raise AssertionError("%s, field %d: %s" % (title, number, e)) from None
        settled(whole)
        s.key(window, "Escape")
        s.wait_gone(title)
    assert s.close(main, p) == 0


# Pointer shapes by the names cursor themes give them.
ARROW = {"left_ptr", "default", "arrow", "top_left_arrow"}
WAIT = {"watch", "wait", "progress", "left_ptr_watch"}
SIZE_ACROSS = {"col-resize", "split_h", "sb_h_double_arrow", "h_double_arrow", "ew-resize",
               "size_hor"}


def noise_jpeg(path, width, height):
    """A progressive JPEG of noise, which takes a while to decode."""
    pixels = path + ".ppm"
    with open(pixels, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height) + os.urandom(width * height * 3))
    with open(path, "wb") as out:
        subprocess.run(["cjpeg", "-progressive", "-quality", "90", pixels], stdout=out,
                       check=True)
    os.remove(pixels)


def pointer_at(s, x, y, previous=None):
    """The name of the pointer over (x, y), once the program has had the
    motion: the first name that differs from previous, or what stands after
    a moment."""
    s.x.warp(x, y)
    end = time.monotonic() + 0.2
    name = s.x.pointer_name()
    while name == previous and time.monotonic() < end:
        time.sleep(0.002)
        name = s.x.pointer_name()
    return name


def pointers_over_panes(s):
    """Over a pane the ordinary pointer, over the split bar the sizing
    pointer; during a load the wait pointer over both, read from the X
    server; afterwards each its own again."""
    picture = s.path("noise.jpg")
    noise_jpeg(picture, 5000, 5000)
    p = s.start()
    main = s.main_window(p)
    pane_width = (main.width - SPLIT_BAR) // 2
    pane = (main.x + pane_width // 2, main.y + main.height // 2)
    bar = (main.x + pane_width + SPLIT_BAR // 2, main.y + main.height // 2)

    def own_pointers():
        for at, names, what in ((pane, ARROW, "the ordinary pointer over the pane"),
                                (bar, SIZE_ACROSS, "the sizing pointer over the split bar")):
            seen = []
            try:
                wait_for(lambda: seen.append(pointer_at(s, *at)) or seen[-1] in names,
                         timeout=2, what=what)
            except AssertionError:
                raise AssertionError("%s: the server shows %r" % (what, seen[-1])) from None
    own_pointers()

    s.load(main, picture)
    samples, name = [], None
    while not s.x.find(MAIN_TITLE + " - " + picture):
        for place, at in (("pane", pane), ("bar", bar)):
            name = pointer_at(s, *at, name)
            samples.append((place, name))
        assert p.poll() is None, "zeltor ended"
    # The theme's wait pointer is animated: its first frame carries the
    # name, the others none, where the arrow and the sizing pointer are named.
    # The load ends between two looks at the title: the last looks may see
    # the pointers given back.
    waiting = [i for i, (_, n) in enumerate(samples) if n in WAIT]
    assert waiting, "no wait pointer during the load: %s" % samples
    last = max(i for i, (_, n) in enumerate(samples) if n in WAIT | {""})
    during = samples[waiting[0]:last + 1]
    for place in ("pane", "bar"):
        names = {n for where, n in during if where == place}
        assert names and names <= WAIT | {""}, \
            "the pointer over the %s during the load: %s" % (place, names)
    own_pointers()
    assert s.close(main, p) == 0


def press(*keys):
    """Keys to whatever window has the focus, as a person types them."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def focus_returns(s):
    """Esc closes the About box, the decompression window, the compression
    window and the resize dialog in turn: each time the main window has the
    keyboard focus again, and the next key reaches it."""
    picture = s.path("picture.jpg")
    make_corner_jpeg(picture)
    p = s.start()
    main = s.main_window(p)
    s.load(main, picture)
    main = wait_for(lambda: s.x.find(MAIN_TITLE + " - " + picture), what="the title")[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", str(main.id)], check=True)
    about = lambda: [w for w in s.x.find(MAIN_TITLE) if w.id != main.id]
    for keys, opened in (("F12", about), ("alt+d", lambda: s.x.find("JPEG Decompression")),
                         ("alt+c", lambda: s.x.find("JPEG Compression")),
                         ("ctrl+r", lambda: s.x.find("ZELTOR - Resize"))):
        wait_for(lambda: s.x.focus() == main.id, timeout=5,
                 what="the focus in the main window before %s" % keys)
        press(keys)
        dialog = wait_for(opened, what="the window of %s" % keys)[0]
        wait_for(lambda: s.x.focus() == dialog.id, timeout=5,
                 what="the focus in the window of %s, not %#x" % (keys, s.x.focus()))
        press("Escape")
        wait_for(lambda: all(w.id != dialog.id for w in s.x.windows()),
                 what="the window of %s to close" % keys)
        try:
            wait_for(lambda: s.x.focus() == main.id, timeout=5, what="")
        except AssertionError:
            raise AssertionError("after Esc closed the window of %s the focus is in %#x, "
                                 "not in the main window %#x" % (keys, s.x.focus(),
                                                                   main.id)) from None
    # The next key, typed nowhere in particular, reaches the main window.
    press("alt+d")
    s.wait_window("JPEG Decompression")
    assert s.close(main, p) == 0


class AccessibilityBus:
    """A session bus of the test's own with the accessibility bus on it, as
    a desktop starts them for a screen reader; calls go through gdbus."""

    LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

    def __init__(self):
        for tool in ("dbus-daemon", "gdbus"):
            if not shutil.which(tool):
                skip(tool + " is missing")
        if not os.path.exists(self.LAUNCHER):
            skip("at-spi-bus-launcher is missing")
        self.processes = []
        try:
            session = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                  {}, stdout=subprocess.PIPE).stdout.readline().strip()
            self.env = {"DBUS_SESSION_BUS_ADDRESS": session}
            self._spawn([self.LAUNCHER, "--launch-immediately"], self.env)
            reply = wait_for(lambda: self._gdbus(["--session", "--dest", "org.a11y.Bus",
                                                  "--object-path", "/org/a11y/bus", "--method",
                                                  "org.a11y.Bus.GetAddress"], quiet=True),
                             what="the accessibility bus")
            self.address = re.search(r"'([^']*)'", reply).group(1)
        except BaseException:
            self.close()
            raise

    def _spawn(self, command, env, stdout=subprocess.DEVNULL):
        p = subprocess.Popen(command, env=dict(os.environ, **env), start_new_session=True,
                             stdout=stdout, stderr=subprocess.DEVNULL, text=True)
        self.processes.append(p)
        return p

    def close(self):
        # The launcher's own bus and registry run in its process group.
        for p in reversed(self.processes):
            try:
                os.killpg(p.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            p.wait()

    def _gdbus(self, arguments, quiet=False):
        done = subprocess.run(["gdbus", "call", *arguments], capture_output=True, text=True,
                              env=dict(os.environ, **self.env))
        if done.returncode != 0:
            if quiet:
                return None
            raise AssertionError("gdbus %s: %s" % (arguments, done.stderr.strip()))
        return done.stdout

    def call(self, node, method, *arguments):
        name, path = node
        return self._gdbus(["--address", self.address, "--dest", name, "--object-path", path,
                            "--method", method, *arguments])

    def applications(self):
        return self.children(("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"))

    @staticmethod
    def _nodes(reply):
        # gdbus names the type of the first element only.
        return re.findall(r"\('([^']*)', (?:objectpath )?'([^']*)'\)", reply)

    def children(self, node):
        return self._nodes(self.call(node, "org.a11y.atspi.Accessible.GetChildren"))

    def role(self, node):
        return re.search(r"'([^']*)'", self.call(node, "org.a11y.atspi.Accessible.GetRoleName")
                         ).group(1)

    def name(self, node):
        reply = self.call(node, "org.freedesktop.DBus.Properties.Get", "org.a11y.atspi.Accessible",
                          "Name")
        return re.search(r"'([^']*)'", reply).group(1)

    def find(self, root, roles):
        """The nodes below root whose role is named one of roles, in the
        order of the tree."""
        found, queue = [], [root]
        while queue:
            node = queue.pop(0)
            if self.role(node) in roles:
                found.append(node)
            queue.extend(self.children(node))
        return found


def spin_by_screen_reader(s):
    """A screen reader sets the resize dialog's width to 100 and presses OK
    through the accessibility bus: the destination pane shows the picture
    100 pixels wide and as high as before."""
    picture = s.path("picture.jpg")
    make_corner_jpeg(picture)
    bus = AccessibilityBus()
    try:
        p = s.start(env=dict(bus.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        main = s.main_window(p)
        s.load(main, picture)
        wait_for(lambda: s.x.find(MAIN_TITLE + " - " + picture), what="the picture's title")
        s.key(main, "ctrl+r")
        dialog = s.wait_window("ZELTOR - Resize")
        application = wait_for(bus.applications, what="zeltor on the accessibility bus")[0]
        frame = wait_for(lambda: [n for n in bus.children(application)
                                  if bus.name(n) == "ZELTOR - Resize"], what="the dialog")[0]
        width = bus.find(frame, {"spin button", "spin box"})[0]
        bus.call(width, "org.freedesktop.DBus.Properties.Set", "org.a11y.atspi.Value",
                 "CurrentValue", "<100.0>")
        ok = [n for n in bus.find(frame, {"push button"}) if bus.name(n) == "OK"][0]
        bus.call(ok, "org.a11y.atspi.Action.DoAction", "0")
        s.wait_gone("ZELTOR - Resize")

        def hundred_wide(shot):
            destination = pane_lefts(main)[1]
            row = main.y + MENU_BAR + 240
            wide = [x for x in range(destination, main.x + main.width - 20)
                    if not near(shot.pixel(x, row), (0, 0, 0), 24)]
            assert wide and abs(wide[-1] - destination + 1 - 100) <= 1, \
                "the destination picture ends at column %s of its pane" % (
                    wide[-1] - destination + 1 if wide else None)
            assert not near(shot.pixel(destination + 50, main.y + MENU_BAR + 470), (0, 0, 0), 24), \
                "not as high as before"
        settled(hundred_wide)
        assert s.close(main, p) == 0
    finally:
        bus.close()


if __name__ == "__main__":
    sys.exit(run({"fresh_pictures": fresh_pictures,
                  "scroll_bars_stand_out": scroll_bars_stand_out,
                  "margin_digits_whole": margin_digits_whole,
                  "pointers_over_panes": pointers_over_panes,
                  "focus_returns": focus_returns,
                  "spin_by_screen_reader": spin_by_screen_reader}, sys.argv))
