// Static texts: alignment, the font that sizes them, and '~' that is only a
// marker with the mnemonic style.

#include "controltesting.h"
#include "windowtesting.h"

#include "platform/window/istatictext.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The cast is static, so it relies on each static text being backed by a QLabel.
QLabel* labelOf(const IWindow& window) {
    return static_cast<QLabel*>(platform::window::widgetOf(window.handle()));
}

// The setters chain. "Helv" maps to the Liberation Sans family, and the minimum size follows the
// font: at 16 points the height exceeds that at 8 points.
TEST(StaticText, AlignmentAndFontChainAndSizeTheText) {
    windowtest::TestFrame frame;
    auto* line = new IStaticText(0, &frame, &frame, IRectangle(), IStaticText::defaultStyle());
    line->setText("Author (a@b.c)")
        .setAlignment(IStaticText::centerCenter)
        .setFont(IFont("Helv", 8))
        .setAutoDeleteObject(true);
    EXPECT_EQ(line->alignment(), IStaticText::centerCenter);
    EXPECT_EQ(labelOf(*line)->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(labelOf(*line)->font().family(), "Liberation Sans");
    const ISize small = line->minimumSize();
    line->setFont(IFont("Helv", 16));
    EXPECT_GT(line->minimumSize().height(), small.height());
    line->setAlignment(IStaticText::bottomRight);
    EXPECT_EQ(line->alignment(), IStaticText::bottomRight);
}

// Without the mnemonic style, '~' and '&' show as written. Control 106 keeps "~Name:" as its text,
// but once shown its label holds "&Name:", the Qt marker.
TEST(StaticText, TildeIsAMarkerOnlyWithTheMnemonicStyle) {
    windowtest::TestFrame frame;
    IStaticText plain(0, &frame, &frame);
    plain.setText("a~b & c");
    EXPECT_EQ(labelOf(plain)->text(), "a~b & c");
    controltest::Dialog dialog;
    IStaticText name(106, &dialog);
    EXPECT_EQ(name.text(), "~Name:");
    dialog.showActive();
    EXPECT_EQ(labelOf(name)->text(), "&Name:"); // underlined, with its buddy
}

} // namespace
