/*
 * Counts the colours of a platform bitmap. It reads the bitmap's header, asks for its lines as 32
 * bits a pixel, and selects the bitmap into a presentation space on a memory device context of its
 * own. Each line is then read in turn, and each pixel whose colour differs from the pixel before
 * is added to colours. The bitmap is deselected and the space and context are freed, and the
 * number of elements in colours is returned.
 */
#include "viewer/colourcube.h"

#include "platform/base/iwstonkss.h"
#include "platform/gpi/gpi.h"
#include "platform/window/imessagebox.h"
#include "platform/window/iwindow.h"

#include <vector>

namespace {

void showScanLineError(ERRORID error) {
    IMessageBox box(IWindow::desktopWindow());
    box.setTitle("ZELTOR - GpiQueryBitmapBits Error!");
    // The error number becomes eight hexadecimal digits, padded with zeros on the left.
    IString text = IString("Error 0x") + IString(error).d2c().c2x().rightJustify(8, '0') +
                   " was received from GpiQueryBitmapBits().";
    box.show(text,
             IMessageBox::okButton | IMessageBox::defButton1 | IMessageBox::errorIcon |
                 IMessageBox::moveable | IMessageBox::systemModal,
             0);
}

} // namespace

unsigned long findColours(const unsigned long bitmap) {
    IWStOnKSS<ColourCubeElement> colours(100);

    // Room for the header and a full colour table behind it.
    struct {
        BITMAPINFO2 info;
        RGB2 table[256];
    } format{};
    format.info.cbFix = 64;
    // A header that cannot be read returns 0 before any context is opened, so nothing needs
    // freeing.
    if (!GpiQueryBitmapInfoHeader(bitmap, reinterpret_cast<BITMAPINFOHEADER2*>(&format.info)))
        return 0;
    // Lines arrive as blue, green, red and one unused byte per pixel,
    // whatever the bitmap's own depth.
    format.info.cBitCount = 32;
    format.info.cPlanes = 1;
    const unsigned long width = format.info.cx;
    const unsigned long height = format.info.cy;

    // Four bytes a pixel, matching the 32-bit count set above.
    std::vector<BYTE> line(4 * width);

    const HAB hab = IThread::current().anchorBlock();
    PSZ openData[9] = {nullptr, const_cast<PSZ>("DISPLAY")};
    HDC dc = DevOpenDC(hab, OD_MEMORY, "*", 5, openData, NULLHANDLE);
    SIZEL size{0, 0};
    HPS ps = GpiCreatePS(hab, dc, &size, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
    // The bitmap has to be selected into the space before GpiQueryBitmapBits can read it.
    GpiSetBitmap(ps, bitmap);

    // A packed colour never exceeds 0xFFFFFF, so the first pixel never matches this value and is
    // always added.
    std::uint32_t previous = 0xFFFFFFFFu; // no colour
    for (unsigned long s = 0; s < height; ++s) {
        // A line that fails shows the box and ends the loop, and the colours of the lines before
        // it stay counted.
        if (GpiQueryBitmapBits(ps, static_cast<LONG>(s), 1, line.data(), &format.info) != 1) {
            showScanLineError(WinGetLastError(hab));
            break;
        }
        for (unsigned long i = 0; i < width; ++i) {
            const BYTE* pixel = &line[4 * i];
            const std::uint32_t colour = pixel[0] | pixel[1] << 8 | pixel[2] << 16;
            // The colour of the pixel before is in the set already.
            if (colour == previous)
                continue;
            // previous is not reset between lines, so a line whose first pixel matches the last
            // pixel of the line before adds nothing for it.
            previous = colour;
            colours.add(ColourCubeElement(static_cast<char>(pixel[2]), static_cast<char>(pixel[1]),
                                          static_cast<char>(pixel[0])));
        }
    }

    // The bitmap is deselected before the space is destroyed.
    GpiAssociate(ps, NULLHANDLE);
    GpiDestroyPS(ps);
    DevCloseDC(dc);
    return colours.numberOfElements();
}
