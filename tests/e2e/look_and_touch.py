"""What a person sees and touches in a real X server: a new picture is on the
screen as soon as its title is, the scroll bars stand out from the black
panes, margin fields show their digits whole, the pointer over the panes,
the focus after a dialog closes, and a screen reader's change of a spin
button."""

import subprocess
import sys

from xharness import MAIN_TITLE, make_corner_jpeg, near, run, settled, wait_for

# The first frame's panes stand side by side, 6 pixels of split bar between.
SPLIT_BAR = 6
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


if __name__ == "__main__":
    sys.exit(run({"fresh_pictures": fresh_pictures}, sys.argv))
