"""The main road in a real X server: open a JPEG, rotate the source, resize
the destination, the About box, an option window, Close and the profile it
leaves; and the start-up banner."""

import os
import signal
import sys
import time

from xharness import (BLUE, GREEN, HEIGHT, MAIN_KEYS, MAIN_TITLE, RED, RESIZE_KEYS, WIDTH,
                      YELLOW, make_corner_jpeg, near, run, settled, wait_for)

# The frame fills the screen, split horizontally, so that each pane is as
# wide as the screen and a lone pane holds an 800 x 600 picture whole.
FULL_SCREEN_PROFILE = b"""[ZELTOR Main Window]
x1 = 0
y1 = 0
x2 = 1024
y2 = 768
split size 1 = 50
split size 2 = 50
vertical = 0
load directory = ""
save directory = ""
filemask = "*.JPG"
"""

SPLIT_BAR = (128, 192, 160)
BLACK = (0, 0, 0)
PICTURE = (392, HEIGHT - 294 - 180, 240, 180)  # left, top, width, height


def bbox(shot, colour, top, bottom, left=0, right=1000):
    """Bounding box (x0, y0, x1, y1) of the pixels of colour in the rows
    top..bottom, sampled every other pixel; None when there are none."""
    xs, ys = [], []
    for y in range(top, bottom, 2):
        for x in range(left, right, 2):
            if near(shot.pixel(x, y), colour):
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def panes(shot):
    """The row ranges of the upper and lower pane: either side of the split
    bar, which crosses the black right of the pictures."""
    bar = [y for y in range(30, HEIGHT - 40) if near(shot.pixel(1000, y), SPLIT_BAR, 10)]
    assert bar, "no split bar"
    return (0, bar[0]), (bar[-1] + 1, HEIGHT - 30)


def assert_block(shot, colour, rows, x, dx, dy, size):
    """A block of colour at (x + dx, row top + dy) of the given size, 2 px slack
    for the sampling and the JPEG's edges."""
    box = bbox(shot, colour, *rows)
    assert box, "no %s block in rows %s" % (colour, rows)
    top = box[1]
    want = (x + dx, top + dy)
    assert abs(box[0] - want[0]) <= 2, (colour, box, want)
    assert abs(box[2] - box[0] + 1 - size[0]) <= 2 and abs(box[3] - box[1] + 1 - size[1]) <= 2, \
        (colour, box, size)
    return box


def picture_pixels(shot):
    left, top, width, height = PICTURE
    return bytes(b for y in range(top, top + height) for x in range(left, left + width)
                 for b in shot.pixel(x, y))


def main_road(s):
    with open(s.path("zeltor.ini"), "wb") as f:
        f.write(FULL_SCREEN_PROFILE)
    picture = s.path("corners.jpg")
    make_corner_jpeg(picture)
    p = s.start()
    main = s.main_window(p)
    assert (main.x, main.y, main.width, main.height) == (0, 0, WIDTH, HEIGHT), main

    s.load(main, picture)
    main = wait_for(lambda: s.x.find(MAIN_TITLE + " - " + picture), what="the title with the path")[0]

    def loaded(shot):
        for rows in panes(shot):
            red = assert_block(shot, RED, rows, 0, 0, 0, (128, 96))
            assert_block(shot, GREEN, rows, red[0], 512, 0, (128, 96))
            assert near(shot.pixel(700, red[1] + 10), BLACK), "right of the picture"
    settled(loaded)

    # A quarter turn counter-clockwise: the top edge becomes the left edge.
    s.key(main, "ctrl+9")

    def turned(shot):
        source, destination = panes(shot)
        green = assert_block(shot, GREEN, source, 0, 0, 0, (96, 128))
        assert_block(shot, YELLOW, source, green[0], 384, 0, (96, 128))
        assert bbox(shot, RED, *source) is None, "red stays below the pane's edge"
        assert near(shot.pixel(500, green[1] + 10), BLACK), "the turned picture is 480 wide"
        red = assert_block(shot, RED, destination, 0, 0, 0, (128, 96))
        assert_block(shot, GREEN, destination, red[0], 512, 0, (128, 96))
    settled(turned)

    # Resize, preset 2: 800 x 600; the destination pane alone shows all of it.
    s.key(main, "ctrl+r")
    dialog = s.wait_window("ZELTOR - Resize")
    time.sleep(0.3)
    s.key(dialog, "2")
    s.key(dialog, "Return")
    s.wait_gone("ZELTOR - Resize")
    s.key(main, "alt+2")

    def resized(shot):
        rows = (20, HEIGHT - 30)
        red = assert_block(shot, RED, rows, 0, 0, 0, (160, 120))
        assert_block(shot, GREEN, rows, red[0], 640, 0, (160, 120))
        assert_block(shot, BLUE, rows, red[0], 0, 480, (160, 120))
        yellow = assert_block(shot, YELLOW, rows, red[0], 640, 480, (160, 120))
        assert abs(yellow[3] - red[1] - 599) <= 2, (red, yellow)
        assert near(shot.pixel(red[0] + 805, red[1] + 300), BLACK), "wider than 800"
        assert near(shot.pixel(red[0] + 400, red[1] + 606), BLACK), "higher than 600"
    settled(resized)

    # F12: the About box, its picture centred; it ends through its Close.
    s.key(main, "F12")
    about = wait_for(lambda: [w for w in s.x.find(MAIN_TITLE) if w.id != main.id],
                     what="the About box")[0]
    time.sleep(0.4)
    assert (about.x, about.y) == PICTURE[:2] and about.width == 240, about

    def pictured(shot):
        pixels = picture_pixels(shot)
        assert len(set(pixels[i:i + 3] for i in range(0, len(pixels), 3 * 31))) > 5, \
            "the About box shows no picture"
    settled(pictured)
    s.x.send_delete(about.id)
    wait_for(lambda: all(w.id != about.id for w in s.x.windows()), what="the About box to close")

    s.key(main, "alt+d")
    options = s.wait_window("JPEG Decompression")
    time.sleep(0.2)
    s.key(options, "Escape")
    s.wait_gone("JPEG Decompression")

    assert s.close(main, p) == 0
    profile = s.profile()
    stored = profile["ZELTOR Main Window"]
    assert sorted(stored) == sorted(MAIN_KEYS), stored
    assert [stored[k] for k in ("x1", "y1", "x2", "y2")] == [0, 0, WIDTH, HEIGHT], stored
    assert (stored["split size 1"], stored["split size 2"], stored["vertical"]) == (0, 100, 0)
    assert stored["load directory"] == (s.dir + "/").encode(), stored
    assert stored["filemask"] == b"*.JPG" and stored["save directory"] == b""
    resize = profile["ZELTOR Resize"]
    assert sorted(resize) == sorted(RESIZE_KEYS), resize
    assert resize["Previous 2"] == b"2  800x600", resize


def banner(s):
    """The banner stands centred from the start until the event loop runs,
    and shows the About box's picture all that time, not a black square."""
    p = s.start(wait=False)
    shown = wait_for(lambda: [w for w in s.x.windows() if (w.width, w.height) == (240, 180)],
                     interval=0.001, what="the banner")[0]
    assert (shown.x, shown.y) == PICTURE[:2], shown
    frames, end = [], time.monotonic() + 10
    while time.monotonic() < end:
        grabbed = s.x.grab(shown.id, 240, 180)  # None once it is unmapped
        if grabbed is None:
            break
        frames.append(grabbed)
    main = s.main_window(p)
    time.sleep(1.0)
    assert not [w for w in s.x.windows() if (w.width, w.height) == (240, 180)], \
        "the banner is still up"

    s.key(main, "F12")
    about = wait_for(lambda: [w for w in s.x.find(MAIN_TITLE) if w.id != main.id],
                     what="the About box")[0]

    def shown_before(shot):
        colours = sorted({f[:3] for f in frames})
        assert any(f == picture_pixels(shot) for f in frames), \
            "the banner never showed its picture in %d looks (first pixel %s)" % (len(frames),
                                                                                colours)
    settled(shown_before)
    s.x.send_delete(about.id)
    assert s.close(main, p) == 0


if __name__ == "__main__":
    sys.exit(run({"main_road": main_road, "banner": banner}, sys.argv))
