"""Drives the real zeltor executable in an Xvfb of its own, without a window
manager: starts the server and the program, types at it with xdotool, closes
windows the way a window manager does, reads screenshots and zeltor.ini.

Python standard library only, plus Xvfb, xdotool and ImageMagick's import."""

import ctypes
import ctypes.util
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
WIDTH, HEIGHT = 1024, 768
MAIN_TITLE = "ZELTOR - v0.4 [beta]"


def skip(reason):
    print("SKIP:", reason)
    sys.exit(SKIP)


def wait_for(predicate, timeout=10.0, interval=0.05, what="condition"):
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(interval)


# --- Xlib through ctypes: only what xdotool cannot do -----------------------

class _XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int),
                ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong),
                ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
                ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int),
                ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class _XFixesCursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.c_void_p),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


IS_VIEWABLE = 2
_CLIENT_MESSAGE = 33


class Window:
    def __init__(self, wid, name, x, y, width, height):
        self.id, self.name = wid, name
        self.x, self.y, self.width, self.height = x, y, width, height

    def __repr__(self):
        return "Window(%#x %r %d,%d %dx%d)" % (self.id, self.name, self.x, self.y,
                                                self.width, self.height)


class X11:
    """A connection to the display, for the window list and WM_DELETE_WINDOW."""

    def __init__(self):
        lib = ctypes.util.find_library("X11")
        if not lib:
            skip("libX11 not found")
        x = ctypes.CDLL(lib)
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                 ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_uint)]
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                           ctypes.POINTER(_XWindowAttributes)]
        x.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
            ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                 ctypes.c_long, ctypes.POINTER(_XEvent)]
        x.XGetImage.restype = ctypes.POINTER(_XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XDestroyImage = None  # a macro; the image is freed through XFree below
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        # A window may vanish between listing and asking; ignore the error.
        handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        self._ignore = handler_type(lambda d, e: 0)
        x.XSetErrorHandler.argtypes = [handler_type]
        x.XSetErrorHandler(self._ignore)
        self.x = x
        self.display = x.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("cannot open display " + os.environ.get("DISPLAY", ""))
        self.root = x.XDefaultRootWindow(self.display)
        self._atoms = {}

    def close(self):
        if self.display:
            self.x.XCloseDisplay(self.display)
            self.display = None

    def atom(self, name):
        if name not in self._atoms:
            self._atoms[name] = self.x.XInternAtom(self.display, name.encode(), 0)
        return self._atoms[name]

    def _name(self, wid):
        for prop, kind in (("_NET_WM_NAME", "UTF8_STRING"), ("WM_NAME", "STRING")):
            actual, fmt = ctypes.c_ulong(), ctypes.c_int()
            count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
            status = self.x.XGetWindowProperty(
                self.display, wid, self.atom(prop), 0, 4096, 0, 0, ctypes.byref(actual),
                ctypes.byref(fmt), ctypes.byref(count), ctypes.byref(after), ctypes.byref(data))
            if status == 0 and data.value:
                raw = ctypes.string_at(data.value, count.value) if fmt.value == 8 else b""
                self.x.XFree(data)
                if raw:
                    return raw.decode("utf-8", "replace")
        return ""

    def windows(self):
        """The viewable top-level windows, bottom of the stack first."""
        self.x.XSync(self.display, 0)
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.display, self.root, ctypes.byref(root),
                                 ctypes.byref(parent), ctypes.byref(children),
                                 ctypes.byref(count)):
            return []
        ids = [children[i] for i in range(count.value)]
        if children:
            self.x.XFree(children)
        found = []
        for wid in ids:
            attr = _XWindowAttributes()
            if not self.x.XGetWindowAttributes(self.display, wid, ctypes.byref(attr)):
                continue
            if attr.map_state != IS_VIEWABLE or attr.width <= 1 or attr.height <= 1:
                continue
            found.append(Window(wid, self._name(wid), attr.x, attr.y, attr.width, attr.height))
        return found

    def find(self, prefix):
        return [w for w in self.windows() if w.name.startswith(prefix)]

    def add_letters(self, text):
        """Puts the letters of text that the keymap lacks on spare key codes,
        so that xdotool types them and a program started afterwards reads
        them: xdotool's own remapping is too late for the program's keymap."""
        self.x.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(ctypes.c_int)]
        self.x.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
        self.x.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                               ctypes.POINTER(ctypes.c_int)]
        self.x.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                  ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
        low, high, per = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
        self.x.XDisplayKeycodes(self.display, ctypes.byref(low), ctypes.byref(high))
        count = high.value - low.value + 1
        table = self.x.XGetKeyboardMapping(self.display, low.value, count, ctypes.byref(per))
        rows = [[table[i * per.value + j] for j in range(per.value)] for i in range(count)]
        self.x.XFree(table)
        present = {sym for row in rows for sym in row}
        spare = [i for i in range(count - 1, -1, -1) if not any(rows[i])]
        for ch in sorted(set(text)):
            code = ord(ch)
            sym = code if code < 0x100 else 0x1000000 + code
            if ch.isascii() or sym in present:
                continue
            index = spare.pop(0)
            syms = (ctypes.c_ulong * per.value)(*([sym, sym] + [0] * (per.value - 2)))
            self.x.XChangeKeyboardMapping(self.display, low.value + index, per.value, syms, 1)
        self.x.XSync(self.display, 0)

    def grab(self, wid, width, height):
        """The window's own pixels as RGB rows, or None once it is gone; a
        few milliseconds, where a screenshot takes a tenth of a second."""
        image = self.x.XGetImage(self.display, wid, 0, 0, width, height, 0xFFFFFFFF, 2)
        if not image:
            return None
        im = image.contents
        try:
            if im.bits_per_pixel != 32:
                raise AssertionError("%d bits per pixel" % im.bits_per_pixel)
            raw = ctypes.string_at(im.data, im.bytes_per_line * height)
        finally:
            self.x.XFree(im.data)
            self.x.XFree(image)
        rows = b"".join(raw[r * im.bytes_per_line:r * im.bytes_per_line + width * 4]
                        for r in range(height))
        out = bytearray(width * height * 3)
        out[0::3], out[1::3], out[2::3] = rows[2::4], rows[1::4], rows[0::4]
        return bytes(out)

    def send_delete(self, wid):
        """What a window manager sends for its close button."""
        event = _XEvent()
        event.xclient.type = _CLIENT_MESSAGE
        event.xclient.window = wid
        event.xclient.message_type = self.atom("WM_PROTOCOLS")
        event.xclient.format = 32
        event.xclient.data[0] = self.atom("WM_DELETE_WINDOW")
        event.xclient.data[1] = 0  # CurrentTime
        self.x.XSendEvent(self.display, wid, 0, 0, ctypes.byref(event))
        self.x.XFlush(self.display)

    def warp(self, x, y):
        """Moves the mouse pointer to (x, y) on the screen."""
        self.x.XWarpPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                        ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                        ctypes.c_uint, ctypes.c_int, ctypes.c_int]
        self.x.XWarpPointer(self.display, 0, self.root, 0, 0, 0, 0, x, y)
        self.x.XFlush(self.display)

    def pointer_name(self):
        """The name of the pointer shape the server shows now ("" for a
        shape without one), as the cursor theme names it."""
        if not hasattr(self, "_xfixes"):
            lib = ctypes.util.find_library("Xfixes")
            if not lib:
                skip("libXfixes not found")
            self._xfixes = ctypes.CDLL(lib)
            self._xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_XFixesCursorImage)
            self._xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
        image = self._xfixes.XFixesGetCursorImage(self.display)
        if not image:
            return ""
        name = image.contents.name or b""
        self.x.XFree(image)
        return name.decode("latin-1")

    def focus(self):
        """The window that has the keyboard focus: its top-level window's id,
        the root window's, or 0 for none."""
        self.x.XGetInputFocus.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_ulong),
                                          ctypes.POINTER(ctypes.c_int)]
        self.x.XQueryTree.restype = ctypes.c_int
        wid, revert = ctypes.c_ulong(), ctypes.c_int()
        self.x.XGetInputFocus(self.display, ctypes.byref(wid), ctypes.byref(revert))
        current = wid.value
        if current in (0, 1):  # None, PointerRoot
            return 0
        while current != self.root:
            root, parent = ctypes.c_ulong(), ctypes.c_ulong()
            children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
            if not self.x.XQueryTree(self.display, current, ctypes.byref(root),
                                     ctypes.byref(parent), ctypes.byref(children),
                                     ctypes.byref(count)):
                return 0
            if children:
                self.x.XFree(children)
            if parent.value == self.root:
                return current
            current = parent.value
        return self.root


# --- Screenshots --------------------------------------------------------------

class Shot:
    """A root-window screenshot; pixel(x, y) from the top-left corner."""

    def __init__(self, data, path=None):
        self.data, self.path = data, path

    def pixel(self, x, y):
        i = (y * WIDTH + x) * 3
        return tuple(self.data[i:i + 3])

    def save(self, path):
        with open(path + ".rgb", "wb") as f:
            f.write(self.data)


def screenshot():
    data = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                          check=True, capture_output=True).stdout
    if len(data) != WIDTH * HEIGHT * 3:
        raise AssertionError("screenshot of %d bytes" % len(data))
    return Shot(data)


def settled(check, timeout=10.0):
    """Screenshots until check(shot) passes, and what it returns: on a busy machine the
    window may be painted later than any fixed pause allows."""
    end = time.monotonic() + timeout
    while True:
        shot = screenshot()
        try:
            return check(shot)
        except AssertionError:
            if time.monotonic() > end:
                raise
        time.sleep(0.1)


def near(colour, expected, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


# --- zeltor.ini ---------------------------------------------------------------

_ESCAPES = {"\\": "\\", '"': '"', "n": "\n", "r": "\r", "t": "\t"}


def _quoted(line, pos):
    out = bytearray()
    pos += 1
    while pos < len(line):
        c = line[pos]
        if c == ord('"'):
            return bytes(out), pos + 1
        if c == ord("\\"):
            pos += 1
            if pos >= len(line):
                break
            e = chr(line[pos])
            if e == "x":
                out.append(int(line[pos + 1:pos + 3], 16))
                pos += 2
            elif e in _ESCAPES:
                out += _ESCAPES[e].encode()
            else:
                raise ValueError("unknown escape")
        else:
            out.append(c)
        pos += 1
    raise ValueError("string without its closing quote")


def parse_profile(raw):
    """{application: {key: int or bytes}}; raises ValueError on a bad file."""
    apps, current = {}, None
    if raw.startswith(b"\xef\xbb\xbf"):
        raw = raw[3:]
    for number, line in enumerate(raw.split(b"\n"), 1):
        line = line.rstrip(b"\r")
        stripped = line.strip(b" \t")
        try:
            if not stripped or stripped[:1] in (b";", b"#"):
                continue
            if stripped[:1] == b"[":
                inner = stripped[1:].strip(b" \t")
                if inner[:1] == b'"':
                    name, _ = _quoted(inner, 0)
                else:
                    name = inner.split(b"]", 1)[0].strip(b" \t")
                current = apps.setdefault(name.decode("utf-8", "replace"), {})
                continue
            if current is None:
                raise ValueError("key outside of a section")
            pos = len(line) - len(line.lstrip(b" \t"))
            if line[pos:pos + 1] == b'"':
                key, pos = _quoted(line, pos)
                pos = line.index(b"=", pos)
            else:
                eq = line.index(b"=")
                key, pos = line[pos:eq].strip(b" \t"), eq
            rest = line[pos + 1:].lstrip(b" \t")
            if rest[:1] == b'"':
                value, _ = _quoted(rest, 0)
            else:
                value = int(re.split(rb"[ \t;#]", rest, 1)[0])
            current[key.decode("utf-8", "replace")] = value
        except (ValueError, IndexError) as e:
            raise ValueError("line %d: %s" % (number, e)) from None
    return apps


MAIN_KEYS = ["x1", "y1", "x2", "y2", "split size 1", "split size 2", "vertical",
             "load directory", "save directory", "filemask"]
RESIZE_KEYS = ["Ratio", "Keep Proportional", "Previous 1", "Previous 2", "Previous 3"]


# --- Test pictures ------------------------------------------------------------

RED, GREEN, BLUE, YELLOW = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0)


def make_corner_jpeg(path, width=640, height=480):
    """Grey, with a red top-left, green top-right, blue bottom-left and
    yellow bottom-right corner block, each a fifth of the size."""
    bw, bh = width // 5, height // 5
    subprocess.run([
        "convert", "-size", "%dx%d" % (width, height), "xc:gray50",
        "-fill", "red", "-draw", "rectangle 0,0 %d,%d" % (bw - 1, bh - 1),
        "-fill", "lime", "-draw", "rectangle %d,0 %d,%d" % (width - bw, width - 1, bh - 1),
        "-fill", "blue", "-draw", "rectangle 0,%d %d,%d" % (height - bh, bw - 1, height - 1),
        "-fill", "yellow",
        "-draw", "rectangle %d,%d %d,%d" % (width - bw, height - bh, width - 1, height - 1),
        "-type", "TrueColor", "-quality", "95", "jpg:" + path], check=True)


# --- The session --------------------------------------------------------------

class Session:
    """One Xvfb, and zeltor processes started in a temporary directory."""

    def __init__(self, executable):
        for tool in ("Xvfb", "xdotool", "import", "convert"):
            if not shutil.which(tool):
                skip(tool + " is missing")
        self.executable = os.path.abspath(executable)
        self.dir = tempfile.mkdtemp(prefix="zeltor-e2e-")
        self.processes = []
        self.server = None
        self.x = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (WIDTH, HEIGHT),
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            skip("Xvfb did not start")
        os.environ["DISPLAY"] = ":" + number
        self.x = X11()
        return self

    def __exit__(self, *exc):
        if exc[0] is not None and self.server:
            subprocess.run(["import", "-window", "root", self.path("failure.png")])
        for p in self.processes:
            if p.poll() is None:
                p.kill()
                p.wait()
        if self.x:
            self.x.close()
        if self.server:
            self.server.terminate()
            self.server.wait()
        if exc[0] is None:
            shutil.rmtree(self.dir, ignore_errors=True)
        else:
            print("kept", self.dir)
        return False

    def path(self, *parts):
        return os.path.join(self.dir, *parts)

    def start(self, cwd=None, env=None, wait=True):
        """Starts zeltor; with wait, until its main window is shown."""
        environment = dict(os.environ)
        environment.pop("QT_QPA_PLATFORM", None)
        environment["LC_ALL"] = "C.UTF-8"
        environment.update(env or {})
        log = open(self.path("zeltor-%d.err" % len(self.processes)), "wb")
        p = subprocess.Popen([self.executable], cwd=cwd or self.dir, env=environment,
                             stdout=log, stderr=log)
        log.close()
        self.processes.append(p)
        if wait:
            self.main_window(p)
        return p

    def main_window(self, process=None, timeout=10):
        def look():
            if process is not None and process.poll() is not None:
                raise AssertionError("zeltor ended with %d" % process.returncode)
            found = self.x.find(MAIN_TITLE)
            return found[-1] if found else None
        return wait_for(look, timeout, what="the main window")

    def wait_window(self, prefix, timeout=10):
        return wait_for(lambda: (self.x.find(prefix) or [None])[-1], timeout,
                        what="a window " + repr(prefix))

    def wait_gone(self, prefix, timeout=10):
        wait_for(lambda: not self.x.find(prefix), timeout, what=repr(prefix) + " to close")

    def key(self, window, *keys):
        """Keys to a window, which first gets the focus: with no window
        manager nobody else gives it."""
        subprocess.run(["xdotool", "windowfocus", "--sync", str(window.id)], check=True)
        subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)

    def type(self, window, text):
        subprocess.run(["xdotool", "windowfocus", "--sync", str(window.id)], check=True)
        subprocess.run(["xdotool", "type", "--delay", "5", text], check=True)

    def load(self, main, path):
        """Alt+O, the path typed into the dialog's file name field, Return."""
        self.key(main, "alt+o")
        dialog = self.wait_window("ZELTOR - Load Image")
        time.sleep(0.3)  # the dialog fills its field and selects it
        self.type(dialog, path)
        self.key(dialog, "Return")
        self.wait_gone("ZELTOR - Load Image")

    def close(self, main, process, timeout=15):
        """The window manager's close, then the exit code."""
        self.x.send_delete(main.id)
        return process.wait(timeout)

    def dismiss(self, prefix):
        """Presses OK (Return) in the box whose title starts with prefix."""
        box = self.wait_window(prefix)
        self.key(box, "Return")
        wait_for(lambda: all(w.id != box.id for w in self.x.windows()),
                 what=repr(prefix) + " to close")
        return box

    def profile(self, cwd=None):
        with open(os.path.join(cwd or self.dir, "zeltor.ini"), "rb") as f:
            return parse_profile(f.read())


def run(tests, argv):
    """Runs the named test, or all: python3 script.py ZELTOR [NAME...]."""
    if len(argv) < 2:
        print("usage: %s ZELTOR [TEST...]" % argv[0])
        return 2
    names = argv[2:] or list(tests)
    for name in names:
        print("==", name, flush=True)
        started = time.monotonic()
        with Session(argv[1]) as session:
            tests[name](session)
        print("ok %s (%.1f s)" % (name, time.monotonic() - started), flush=True)
    return 0
