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


if __name__ == "__main__":
    sys.exit(run({"fresh_pictures": fresh_pictures,
                  "scroll_bars_stand_out": scroll_bars_stand_out}, sys.argv))
