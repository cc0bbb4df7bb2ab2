"""zeltor.ini under faults: a file that does not parse, a write that fails at
Close, a process killed while it saves, two viewers in one directory."""

import os
import random
import signal
import stat
import sys
import time

from xharness import MAIN_KEYS, parse_profile, run, wait_for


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


def killed_while_saving(s):
    """SIGKILL at random moments around the save at Close: the file on disk
    is always a whole profile, the old one or the new one."""
    previous = first_profile(s)
    rng = random.Random(20240525)
    for round_number in range(12):
        p = s.start()
        main = s.main_window(p)
        s.key(main, "alt+h" if round_number % 2 else "alt+v")
        s.x.send_delete(main.id)
        time.sleep(rng.uniform(0, 0.03))
        os.kill(p.pid, signal.SIGKILL)
        p.wait(10)
        now = read(s)
        keys = parse_profile(now)["ZELTOR Main Window"]  # raises on half a file
        assert sorted(keys) == sorted(MAIN_KEYS), (round_number, keys)
        assert now == previous or keys["vertical"] == round_number % 2 ^ 1, round_number
        previous = now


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
         "profile_killed_while_saving": killed_while_saving,
         "profile_two_viewers": two_viewers}

if __name__ == "__main__":
    sys.exit(run(TESTS, sys.argv))
