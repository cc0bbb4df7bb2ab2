"""zeltor.ini under faults: a file that does not parse, a write that fails at
Close, a process killed inside each kind of save, two viewers in one
directory."""

import ctypes
import os
import random
import select
import signal
import stat
import struct
import subprocess
import sys
import time

from xharness import MAIN_KEYS, MAIN_TITLE, make_corner_jpeg, parse_profile, run, wait_for


def read(s, name="zeltor.ini"):
    with open(s.path(name), "rb") as f:
        return f.read()


def write(s, data, name="zeltor.ini"):
    with open(s.path(name), "wb") as f:
        f.write(data)


def first_profile(s):
    """Starts and closes once, for a profile with the main window's keys."""
    p = s.start()
    assert s.close(s.main_window(p), p) == 0
    data = read(s)
    assert sorted(parse_profile(data)["ZELTOR Main Window"]) == sorted(MAIN_KEYS)
    return data


def unparsable(s):
    for text in (b"[ZELTOR Main Window]\nx1 = oops\n", b"x1 = 4\n", b'[A]\nk = "open\n',
                 b"[ZELTOR Main Window]\nx1 = 1\nx1 = 2\n"):
        write(s, text)
        p = s.start(wait=False)
        s.dismiss("ZELTOR - Exception Error!")
        assert p.wait(10) == 255, p.returncode
        assert read(s) == text, "the file was changed"
        assert not s.x.find("ZELTOR - v0.4"), "a main window stands"


def _failing_close(s, make_read_only, undo):
    before = first_profile(s)
    make_read_only()
    try:
        p = s.start()
        main = s.main_window(p)
        s.key(main, "alt+h")  # a change the save would carry
        s.x.send_delete(main.id)
        # The program says why, and ends: the exit code tells a failure.
        s.dismiss("ZELTOR - Exception Error!")
        assert p.wait(10) == 255, p.returncode
    finally:
        undo()
    assert read(s) == before, "the old profile was lost"
    assert not os.path.exists(s.path("zeltor.ini.new")), "a temporary file is left"


def read_only_file(s):
    path = s.path("zeltor.ini")
    _failing_close(s, lambda: os.chmod(path, 0o444), lambda: os.chmod(path, 0o644))


def read_only_directory(s):
    mode = stat.S_IMODE(os.stat(s.dir).st_mode)
    _failing_close(s, lambda: os.chmod(s.dir, 0o555), lambda: os.chmod(s.dir, mode))


# --- Kills inside a save ---------------------------------------------------

_IN_MODIFY, _IN_CLOSE_WRITE, _IN_OPEN = 0x2, 0x8, 0x20
_IN_MOVED_FROM, _IN_MOVED_TO, _IN_CREATE, _IN_DELETE = 0x40, 0x80, 0x100, 0x200


class ProfileEvents:
    """What happens to zeltor.ini, its lock and its temporary file, as
    inotify reports it: each open, creation, write, close after writing and
    rename is one step of a save."""

    def __init__(self, directory):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if self.fd < 0:
            raise OSError(ctypes.get_errno(), "inotify_init1")
        mask = (_IN_MODIFY | _IN_CLOSE_WRITE | _IN_OPEN | _IN_MOVED_FROM | _IN_MOVED_TO
                | _IN_CREATE | _IN_DELETE)
        if self.libc.inotify_add_watch(self.fd, directory.encode(), mask) < 0:
            raise OSError(ctypes.get_errno(), "inotify_add_watch")

    def close(self):
        os.close(self.fd)

    def take(self, timeout):
        """The steps reported within timeout seconds; none when nothing came."""
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return []
        steps, data = [], os.read(self.fd, 65536)
        pos = 0
        while pos < len(data):
            _, mask, _, length = struct.unpack_from("iIII", data, pos)
            name = data[pos + 16:pos + 16 + length].rstrip(b"\0").decode()
            pos += 16 + length
            if name.startswith("zeltor.ini"):  # not the logs, nor the Open dialog's looks
                steps.append((mask, name))
        return steps

    def drain(self):
        while self.take(0):
            pass


class SaveUnderTest:
    """One kind of save: the profile it starts from (None for a first run),
    and how the program is brought to the moment before the save; that gives
    the process and what starts the save. Kills land on at most `instants`
    of its steps, spread evenly, and on `extra` random moments just after one."""

    def __init__(self, old, prepare, instants=12, extra=3):
        self.old, self.prepare = old, prepare
        self.instants, self.extra = instants, extra


def _close_save(s):
    p = s.start()
    main = s.main_window(p)
    s.key(main, "alt+h")  # the split turns: "vertical" changes too
    time.sleep(0.1)
    return p, lambda: s.x.send_delete(main.id)


def _key_later(s, window, key):
    """The key, sent by a process of its own, so that the save can be
    watched from its first step."""
    subprocess.run(["xdotool", "windowfocus", "--sync", str(window.id)], check=True)
    return lambda: subprocess.Popen(["xdotool", "key", "--clearmodifiers", key])


def _reload_save(s):
    p = s.start()
    main = s.main_window(p)
    s.key(main, "alt+d")
    window = s.wait_window("JPEG Decompression")
    time.sleep(0.2)
    return p, _key_later(s, window, "Return")


def _ok_save(s):
    p = s.start()
    main = s.main_window(p)
    s.load(main, s.path("corners.jpg"))
    wait_for(lambda: s.x.find(MAIN_TITLE + " - "), what="the picture's title")
    s.key(main, "ctrl+r")
    dialog = s.wait_window("ZELTOR - Resize")
    time.sleep(0.2)
    return p, _key_later(s, dialog, "alt+o")


# Each old profile holds values that the save changes, in its first keys and
# in its last ones, beside lines it leaves alone, with CR LF line ends. A
# megabyte of them makes each step of a save long enough for kills to land
# inside it.
_OTHER = (b"; kept as it is\r\n[Someone Else]\r\nk = 1   ; theirs\r\n"
          + b"".join(b"key %d = %d\r\n" % (i, i * 7919) for i in range(50000)) + b"\r\n")
_MAIN = (b"[ZELTOR Main Window]\r\nx1 = 700\r\ny1 = 500\r\nx2 = 100\r\ny2 = 90\r\n"
         b"split size 1 = 50\r\nsplit size 2 = 50\r\nvertical = 1\r\n"
         b'load directory = ""\r\nsave directory = ""\r\nfilemask = "*.JPG"\r\n')
_DECOMPRESSION = (b"[ZELTOR Decompression]\r\n" + b"".join(
    b"%s = %d\r\n" % (key, 999 if key == b"Number of colours" else 2) for key in (
        b"24-bit colour", b"Quantize colours", b"Number of colours", b"1-pass quantization",
        b"2-pass quantization", b"No dithering", b"Ordered dithering",
        b"Floyd-Steinberg dithering", b"Fancy upsampling", b"Block smoothing")))
_RESIZE = (b"[ZELTOR Resize]\r\nRatio = 1\r\nKeep Proportional = 2\r\n"
           b'Previous 1 = "~1  640x480"\r\nPrevious 2 = "~2  800x600"\r\n'
           b'Previous 3 = "~3  1024x768"\r\n')

SAVES = {
    "close": [SaveUnderTest(_OTHER + _MAIN, _close_save), SaveUnderTest(None, _close_save)],
    "reload": [SaveUnderTest(_OTHER + _DECOMPRESSION, _reload_save),
               SaveUnderTest(None, _reload_save)],
    # Each of these runs loads a picture first: fewer kills keep the time short.
    "ok": [SaveUnderTest(_OTHER + _MAIN + _RESIZE, _ok_save, 6, 1),
           SaveUnderTest(None, _ok_save, 6, 1)],
}


def _run_save(s, save, events, kill_after=None, delay=0.0):
    """Restores the old profile, runs the save and, with kill_after, kills
    the program with SIGKILL once that many steps of it have happened (and
    delay seconds more). Returns the number of steps seen."""
    if save.old is None:
        if os.path.exists(s.path("zeltor.ini")):
            os.remove(s.path("zeltor.ini"))
    else:
        write(s, save.old)
    p, trigger = save.prepare(s)
    events.drain()
    senders = [trigger()]
    steps, quiet_since = 0, time.monotonic()
    while True:
        if not steps and time.monotonic() - quiet_since > 2 * len(senders) and len(senders) < 4:
            senders.append(trigger())  # a busy machine lost the key
        if kill_after is not None and steps >= kill_after:
            if delay:
                time.sleep(delay)
            p.send_signal(signal.SIGKILL)
            p.wait(10)
            break
        taken = events.take(0.01)
        for _ in taken:
            steps += 1
            if kill_after is not None and steps >= kill_after:
                break
        now = time.monotonic()
        if taken:
            quiet_since = now
        elif p.poll() is not None or (steps and now - quiet_since > 0.3):
            # The save is over: the program ended (Close) or wrote nothing more.
            break
        assert now - quiet_since < 10, "the save never happened"
    if p.poll() is None:
        p.send_signal(signal.SIGKILL)
        p.wait(10)
    for sender in senders:
        if isinstance(sender, subprocess.Popen):
            sender.wait(10)
    return steps


def _kills(s, kind):
    """SIGKILL at every step of each save of the kind, and a little after a
    few: the file on disk is always the old one or the new one whole (a first
    run's empty file or a complete one), and the program starts with it."""
    make_corner_jpeg(s.path("corners.jpg"))
    rng = random.Random(20240525)
    events = ProfileEvents(s.dir)
    try:
        for save in SAVES[kind]:
            old = save.old if save.old is not None else b""
            steps = _run_save(s, save, events)
            new = read(s)
            assert new != old, "the save changed nothing"
            parse_profile(new)
            if save.old is not None:  # the lines the save did not touch stay as they were
                assert new.startswith(_OTHER), "an untouched line changed"
            spread = min(steps, save.instants)
            instants = [(k, 0.0) for k in sorted({round(i * steps / spread)
                                                  for i in range(spread + 1)})]
            instants += [(rng.randrange(steps), rng.uniform(0, 0.002)) for _ in range(save.extra)]
            seen = {old: 0, new: 0}
            for kill_after, delay in instants:
                _run_save(s, save, events, kill_after, delay)
                now = read(s)
                parse_profile(now)  # raises on half a file
                assert now in seen, (kind, save.old is None, kill_after, now[-600:])
                seen[now] += 1
            for left in (old, new):  # the next start succeeds with either
                write(s, left)
                p = s.start()
                p.send_signal(signal.SIGKILL)
                p.wait(10)
            print(kind, "first run" if save.old is None else "with a profile", "-", steps,
                  "steps;", seen[old], "kills left the old file,", seen[new], "the new one")
    finally:
        events.close()


def killed_at_close(s):
    _kills(s, "close")


def killed_at_reload(s):
    _kills(s, "reload")


def killed_at_ok(s):
    _kills(s, "ok")


def two_viewers(s):
    """Each viewer saves its own option window's keys, then both close one
    after the other: nothing either wrote is lost."""
    first = s.start()
    first_main = s.main_window(first)
    second = s.start()
    second_main = wait_for(lambda: [w for w in s.x.find("ZELTOR - v0.4") if w.id != first_main.id],
                           what="the second main window")[0]
    for main, keys, title in ((first_main, "alt+d", "JPEG Decompression"),
                              (second_main, "alt+c", "JPEG Compression")):
        s.key(main, keys)
        window = s.wait_window(title)
        time.sleep(0.2)
        s.key(window, "Return")  # Reload stores the settings; Esc closes
        time.sleep(0.3)
        s.key(window, "Escape")
        s.wait_gone(title)
    s.key(first_main, "alt+h")  # the first viewer's split differs
    assert s.close(first_main, first) == 0
    assert s.close(second_main, second) == 0
    profile = s.profile()
    assert sorted(profile["ZELTOR Main Window"]) == sorted(MAIN_KEYS)
    assert profile["ZELTOR Main Window"]["vertical"] == 1, "the second viewer closed last"
    assert "Quantize colours" in profile.get("ZELTOR Decompression", {}), profile
    assert "Quality" in profile.get("ZELTOR Compression", {}), profile


TESTS = {"profile_unparsable": unparsable, "profile_read_only_file": read_only_file,
         "profile_read_only_directory": read_only_directory,
         "profile_killed_at_close": killed_at_close, "profile_killed_at_reload": killed_at_reload,
         "profile_killed_at_ok": killed_at_ok,
         "profile_two_viewers": two_viewers}

if __name__ == "__main__":
    sys.exit(run(TESTS, sys.argv))
