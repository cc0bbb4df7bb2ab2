/*
 * Modeless dialog of JPEG compression options, built from dialog template 103. The constructor
 * wires the command, slider and fly-over help handlers, loads the saved values from the profile or
 * falls back to defaults, and then syncs the dependent controls. settingKeys pairs each profile
 * key with its control, and readSettings and saveSettings pass that one list to profilekeys, so
 * both use the same names and order. Button commands go to optionbuttons::command. The destructor
 * clears the main window's pointer and unregisters the handlers in reverse order.
 */
#include "options/compression.h"

#include "options/optionbuttons.h"
#include "platform/profile/iprofile.h"
#include "viewer/mainwindow.h"

namespace {

const char* const kApplication = "ZELTOR Compression";

// Ids of the controls in dialog template 103, which the member controls wrap.
enum : unsigned long {
    idSlowInteger = 1300,
    idFastInteger = 1301,
    idFloat = 1302,
    idHuffman = 1303,
    idQualitySlider = 1304,
    idQualityField = 1305,
    idSmoothingSlider = 1306,
    idSmoothingField = 1307,
    idBaseline = 1308,
    idProgressive = 1309,
};

// Forcing baseline tables matters only for the lowest qualities.
constexpr unsigned long kBaselineQualityLimit = 25;

} // namespace

CompressionWindow::CompressionWindow(MainWindow* mainWindow, IProfile& profile)
    : IFrameWindow(103, IFrameWindow::dialogResource), flyText(0, this),
      flyOverHelp(&flyText, 100, 500), mainWindow(mainWindow), profile(&profile),
      slowIntegerButton(idSlowInteger, this), fastIntegerButton(idFastInteger, this),
      floatButton(idFloat, this), huffmanBox(idHuffman, this), qualitySlider(idQualitySlider, this),
      qualityField(idQualityField, this), smoothingSlider(idSmoothingSlider, this),
      smoothingField(idSmoothingField, this), baselineBox(idBaseline, this),
      progressiveBox(idProgressive, this) {
    setOwner(mainWindow);
    setAutoDeleteObject(true);

    ICommandHandler::handleEventsFor(this);
    ISliderArmHandler::handleEventsFor(this);
    flyOverHelp.handleEventsFor(this);

    // Settings are read first and validated second, so the fields and the baseline box match the
    // loaded slider positions.
    readSettings().validateControls();

    // Only now: a construction that fails destroys the half-built frame.
    setAutoDestroyWindow(false);
}

CompressionWindow::~CompressionWindow() {
    // Cleared first, so the main window stops referring to this object as it is destroyed.
    mainWindow->compressionWindow = nullptr;

    flyOverHelp.stopHandlingEventsFor(this);
    ISliderArmHandler::stopHandlingEventsFor(this);
    ICommandHandler::stopHandlingEventsFor(this);
}

CompressionWindow& CompressionWindow::validateControls() {
    const unsigned long quality = qualitySlider.armTickOffset();
    qualityField.setText(IString(quality));
    smoothingField.setText(IString(smoothingSlider.armTickOffset()));
    // Quality 24 enables the box and 25 disables it. Disabling does not clear its check.
    baselineBox.enable(quality < kBaselineQualityLimit);
    return *this;
}

std::array<profilekeys::Key, 8> CompressionWindow::settingKeys() {
    return {
        profilekeys::button("Compress slow integer", slowIntegerButton),
        profilekeys::button("Compress fast integer", fastIntegerButton),
        profilekeys::button("Compress float", floatButton),
        profilekeys::button("Huffman optimization", huffmanBox),
        profilekeys::slider("Quality", qualitySlider),
        profilekeys::slider("Smoothing", smoothingSlider),
        profilekeys::button("Baseline", baselineBox),
        profilekeys::button("Progressive", progressiveBox),
    };
}

CompressionWindow& CompressionWindow::readSettings() {
    // When read returns false, defaults apply: the float method, Huffman optimization, quality 75
    // and progressive. At 75 the baseline box is disabled once validateControls runs.
    if (!profilekeys::read(*profile, kApplication, settingKeys())) {
        floatButton.select(true);
        huffmanBox.select(true);
        qualitySlider.moveArmToTick(75);
        progressiveBox.select(true);
    }
    return *this;
}

CompressionWindow& CompressionWindow::saveSettings() {
    profilekeys::save(*profile, kApplication, settingKeys());
    return *this;
}

Boolean CompressionWindow::command(ICommandEvent& event) {
    return optionbuttons::command(*this, event);
}

Boolean CompressionWindow::positionChanged(IControlEvent& event) {
    const unsigned long id = event.controlId();
    // Events from other controls stay unhandled, so default processing still receives them.
    const Boolean handled = id == idQualitySlider || id == idSmoothingSlider;
    if (handled)
        validateControls();
    event.setResult(handled);
    return handled;
}
