"""Bad files chosen in the Open dialog: each shows its box or is refused by
the dialog, and the image shown before stays. Odd names load."""

import os
import socket
import subprocess
import sys
import time

from xharness import MAIN_TITLE, make_corner_jpeg, run, wait_for


def loaded(s, p, picture):
    """Starts with picture shown; returns the main window."""
    main = s.main_window(p)
    s.load(main, picture)
    return wait_for(lambda: s.x.find(MAIN_TITLE + " - " + picture), what="the first image")[0]


def still_shows(s, main, picture):
    titles = [w.name for w in s.x.windows() if w.id == main.id]
    assert titles == [MAIN_TITLE + " - " + picture], titles


def choose(s, main, path):
    s.key(main, "alt+o")
    dialog = s.wait_window("ZELTOR - Load Image")
    time.sleep(0.3)
    s.type(dialog, path)
    s.key(dialog, "Return")
    return dialog


def others(s, *known):
    return [w for w in s.x.windows() if w.id not in known]


def unreadable(s):
    """A file the dialog sees that cannot be opened (a socket, which root
    cannot open either): both boxes, in order, and the old image stays."""
    first = s.path("first.jpg")
    make_corner_jpeg(first)
    sock = socket.socket(socket.AF_UNIX)
    sock.bind(s.path("gone.jpg"))
    p = s.start()
    main = loaded(s, p, first)
    choose(s, main, s.path("gone.jpg"))
    s.dismiss("ZELTOR - File Error!")
    s.dismiss("ZELTOR - Error reading image file")
    wait_for(lambda: not others(s, main.id), what="no window but the main one")
    still_shows(s, main, first)
    assert s.close(main, p) == 0
    sock.close()


def refused_by_dialog(s):
    """A name that does not exist, and a directory: the dialog keeps them
    from the reader (a warning, or it opens the directory) and Esc leaves
    everything as it was."""
    first = s.path("first.jpg")
    make_corner_jpeg(first)
    os.mkdir(s.path("folder.jpg"))
    p = s.start()
    main = loaded(s, p, first)
    for path in (s.path("missing.jpg"), s.path("folder.jpg")):
        choose(s, main, path)
        time.sleep(0.5)
        assert not s.x.find("ZELTOR - File Error!") and not s.x.find("ZELTOR - Error reading")
        for _ in range(3):  # the warning or the completer first, then the dialog
            if not s.x.find("ZELTOR - Load Image"):
                break
            s.key(others(s, main.id)[-1], "Escape")
            time.sleep(0.3)
        s.wait_gone("ZELTOR - Load Image")
        still_shows(s, main, first)
    assert s.close(main, p) == 0


def empty_file(s):
    first = s.path("first.jpg")
    make_corner_jpeg(first)
    open(s.path("empty.jpg"), "wb").close()
    p = s.start()
    main = loaded(s, p, first)
    choose(s, main, s.path("empty.jpg"))
    s.dismiss("ZELTOR - Error reading image file")
    wait_for(lambda: not others(s, main.id), what="no window but the main one")
    still_shows(s, main, first)
    assert s.close(main, p) == 0


def odd_names(s):
    """Blanks, quotes and letters beyond ASCII, typed; a name with double
    quotes, which the dialog's field reads as a list of names, is picked
    from the dialog's list instead."""
    typed = s.path("a b 'c' Äöü ñ ł.jpg")
    os.mkdir(s.path("q"))
    quoted = s.path("q", 'say "cheese".jpg')
    make_corner_jpeg(typed)
    make_corner_jpeg(quoted)
    s.x.add_letters(typed)
    p = s.start()
    main = loaded(s, p, typed)
    still_shows(s, main, typed)

    s.key(main, "alt+o")
    dialog = s.wait_window("ZELTOR - Load Image")
    time.sleep(0.3)
    s.type(dialog, s.path("q") + "/")
    s.key(dialog, "Return")  # opens the directory
    time.sleep(1.0)
    # The list's first row, then the accept button at the lower right. The
    # first click into a window without the pointer's focus only wakes it.
    for x, y in ((200, 70), (200, 70), (dialog.width - 52, dialog.height - 54)):
        subprocess.run(["xdotool", "mousemove", str(dialog.x + x), str(dialog.y + y),
                        "click", "1"], check=True)
        time.sleep(0.6)
    s.wait_gone("ZELTOR - Load Image")
    wait_for(lambda: s.x.find(MAIN_TITLE + " - " + quoted), what="the quoted name in the title")
    profile_dir = s.path("q") + "/"
    assert s.close(main, p) == 0
    assert s.profile()["ZELTOR Main Window"]["load directory"] == profile_dir.encode()


TESTS = {"input_unreadable": unreadable, "input_refused_by_dialog": refused_by_dialog,
         "input_empty_file": empty_file, "input_odd_names": odd_names}

if __name__ == "__main__":
    sys.exit(run(TESTS, sys.argv))
