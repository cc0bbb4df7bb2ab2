/*
 * Creates and configures a split canvas through the window engine. The constructor picks the
 * vertical or horizontal engine kind from the extended orientation bits; setOrientation rewrites
 * those bits and the engine layout together on the GUI thread, and orientation reads the bits
 * back. Pane shares pass through shareOf on the way in and are clamped and rounded on the way out.
 * The bar colour is converted between IColor and the engine's RGB form.
 */
#include "platform/window/isplitcanvas.h"

#include "platform/window/classsupport.h"
#include "platform/window/qt/canvasops.h"
#include "platform/window/qt/guicall.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine = platform::window;

namespace {
// The horizontal and vertical extended bits together (0x100 | 0x200), cleared as one before an
// orientation is set.
constexpr unsigned long orientationBits = 0x00000300;

// Upper bound for a reported share, so the rounded value always fits a signed 4-byte integer.
constexpr double kLargestShare = std::numeric_limits<std::int32_t>::max();

// A share is a profile's 4-byte integer: its low 4 bytes, signed; a negative
// one weighs nothing.
double shareOf(unsigned long percentage) {
    // Example: 0xFFFFFFFF becomes -1 and then weighs 0; 150 stays 150.
    const auto stored = static_cast<std::int32_t>(static_cast<std::uint32_t>(percentage));
    return std::max(0.0, static_cast<double>(stored));
}
} // namespace

ISplitCanvas::ISplitCanvas(unsigned long id, IWindow* parent, IWindow* owner,
                           const IRectangle& initial, const Style& style) {
    unsigned long extended = style.asExtendedUnsignedLong();
    // With neither orientation bit set, vertical is the default.
    if (!(extended & orientationBits))
        extended |= vertical.asExtendedUnsignedLong();
    // If both bits are set, the horizontal one wins, the same as orientation() decides.
    const bool isVertical = !(extended & horizontal.asExtendedUnsignedLong());
    createCanvas(isVertical ? engine::CanvasKind::verticalSplit
                            : engine::CanvasKind::horizontalSplit,
                 id, parent, owner, initial, style.asUnsignedLong(), extended);
}

ISplitCanvas& ISplitCanvas::setOrientation(Orientation orientation) {
    engine::onGui([&] {
        const bool isVertical = orientation == verticalSplit;
        // Only the two orientation bits change; the rest of the extended style is kept.
        engine::setSplitVertical(handle(), isVertical,
                                 (extendedStyle() & ~orientationBits) |
                                     (isVertical ? vertical : horizontal).asExtendedUnsignedLong());
    });
    return *this;
}

ISplitCanvas::Orientation ISplitCanvas::orientation() const {
    return (extendedStyle() & horizontal.asExtendedUnsignedLong()) ? horizontalSplit
                                                                   : verticalSplit;
}

ISplitCanvas& ISplitCanvas::setSplitWindowPercentage(IWindow* pane, unsigned long percentage) {
    engine::setPaneShare(handle(), engine::handleOf(pane), shareOf(percentage));
    return *this;
}

unsigned long ISplitCanvas::splitWindowPercentage(IWindow* pane) const {
    // Clamping before lround keeps the conversion in range: a share of 33.6 reads back as 34, and
    // a negative one as 0.
    return static_cast<unsigned long>(std::lround(
        std::clamp(engine::paneShare(handle(), engine::handleOf(pane)), 0.0, kLargestShare)));
}

ISplitCanvas& ISplitCanvas::setSplitBarMiddleColor(const IColor& color) {
    engine::setSplitBarColor(handle(), engine::rgbOf(color));
    return *this;
}

IColor ISplitCanvas::splitBarMiddleColor() const {
    return engine::toIColor(engine::splitBarColor(handle()));
}
