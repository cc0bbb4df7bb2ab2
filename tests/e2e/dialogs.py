"""Dialogs in a real X server: the About box's line and the decompression
window's texts stand whole inside their controls, and a modal dialog blocks
only its owner, so that the compression window still takes Reload while the
About box is up."""

import sys
import time

from xharness import MAIN_TITLE, near, run, settled, wait_for

BACKGROUND = (204, 204, 204)
INFORMATION = (128, 192, 160)


def dark(colour):
    return max(colour) < 120


def columns_with_ink(shot, left, right, top, bottom, background):
    """The columns left..right-1 in which some pixel of the rows top..bottom-1
    differs from the background."""
    return [x for x in range(left, right)
            if any(not near(shot.pixel(x, y), background, 24) for y in range(top, bottom))]


def about_line_stands_clear(s):
    p = s.start()
    main = s.main_window(p)
    s.key(main, "F12")
    about = wait_for(lambda: [w for w in s.x.find(MAIN_TITLE) if w.id != main.id],
                     what="the About box")[0]
    time.sleep(0.4)
    # The strip below the 240 x 180 picture.
    top, bottom = about.y + 180, about.y + about.height
    assert bottom - top >= 8, about

    def inked(shot):
        shot.save(s.path("about"))
        ink = columns_with_ink(shot, about.x, about.x + about.width, top, bottom, INFORMATION)
        assert ink, "the About box shows no text line"
        return ink
    ink = settled(inked)
    left_margin, right_margin = ink[0] - about.x, about.x + about.width - 1 - ink[-1]
    assert left_margin >= 6 and right_margin >= 6, (left_margin, right_margin)
    assert abs(left_margin - right_margin) <= 2, "centred: %d and %d" % (left_margin, right_margin)
    s.x.send_delete(about.id)
    assert s.close(main, p) == 0


# Text controls of template 102 (x, y, width, height in dialog units, y from
# the bottom), the widest of each kind.
TEMPLATE_102 = (309, 96)
TEXTS_102 = {
    "~Number of colours:": (15, 65, 60, 8),
    "F~loyd-Steinberg dithering": (15, 21, 91, 8),
    "~Fancy upsampling of chroma components": (5, 9, 145, 8),
}


def decompression_texts_fit(s):
    p = s.start()
    main = s.main_window(p)
    s.key(main, "alt+d")
    window = s.wait_window("JPEG Decompression")
    time.sleep(0.4)
    ux, uy = window.width / TEMPLATE_102[0], window.height / TEMPLATE_102[1]

    def fits(shot):
        shot.save(s.path("decompression"))
        for text, (x, y, cx, cy) in TEXTS_102.items():
            left = window.x + round(x * ux)
            right = window.x + round((x + cx) * ux)
            top = window.y + window.height - round((y + cy) * uy)
            bottom = window.y + window.height - round(y * uy)
            ink = columns_with_ink(shot, left, right, top, bottom, BACKGROUND)
            assert ink, "no text where %r stands" % text
            # A cut text runs to the control's last column.
            assert ink[-1] < right - 2, "%r reaches the edge: ink to %d, control to %d" % (
                text, ink[-1], right)
    settled(fits)
    s.key(window, "Escape")
    s.wait_gone("JPEG Decompression")
    assert s.close(main, p) == 0


def reload_beside_the_about_box(s):
    p = s.start()
    main = s.main_window(p)
    s.key(main, "alt+c")
    compression = s.wait_window("JPEG Compression")
    time.sleep(0.3)
    s.key(main, "F12")
    about = wait_for(lambda: [w for w in s.x.find(MAIN_TITLE) if w.id != main.id],
                     what="the About box")[0]
    time.sleep(0.3)
    # Return presses Reload, the default button, which stores the settings.
    s.key(compression, "Return")
    wait_for(lambda: "ZELTOR Compression" in s.profile(), what="Reload's settings in zeltor.ini")
    assert any(w.id == about.id for w in s.x.windows()), "the About box is still up"
    s.x.send_delete(about.id)
    wait_for(lambda: all(w.id != about.id for w in s.x.windows()), what="the About box to close")
    s.key(compression, "Escape")
    s.wait_gone("JPEG Compression")
    assert s.close(main, p) == 0


if __name__ == "__main__":
    sys.exit(run({"about_line_stands_clear": about_line_stands_clear,
                  "decompression_texts_fit": decompression_texts_fit,
                  "reload_beside_the_about_box": reload_beside_the_about_box}, sys.argv))
