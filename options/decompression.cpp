/*
 * Modeless dialog of JPEG decompression options, built from dialog template 102. It is wired like
 * the compression window: profile settings or defaults are loaded, then validateControls enables
 * quantization's controls only while Quantize is the chosen radio button. Three handlers keep the
 * dialog current. selected revalidates when RGB or Quantize is picked, positionChanged updates the
 * colour count as the slider moves, and commands go to optionbuttons::command. settingKeys is the
 * one key list for both readSettings and saveSettings. The destructor clears the main window's
 * pointer first, then unregisters the handlers in reverse order.
 */
#include "options/decompression.h"

#include "options/optionbuttons.h"
#include "options/profilekeys.h"
#include "platform/profile/iprofile.h"
#include "viewer/mainwindow.h"

namespace {

const char* const kApplication = "ZELTOR Decompression";

// Ids of the controls in dialog template 102, which the member controls wrap.
enum : unsigned long {
    idRgbColour = 1200,
    idQuantize = 1201,
    idColoursSlider = 1202,
    idColoursField = 1203,
    idOnePass = 1204,
    idTwoPass = 1205,
    idNoDithering = 1206,
    idOrderedDithering = 1207,
    idFloydSteinberg = 1208,
    idFancyUpsampling = 1209,
    idBlockSmoothing = 1210,
    idColoursLabel = 1211,
};

// The slider's tick is the number of colours minus one.
constexpr unsigned long kLastColoursTick = 255;

} // namespace

DecompressionWindow::DecompressionWindow(MainWindow* mainWindow, IProfile& profile)
    : IFrameWindow(102, IFrameWindow::dialogResource), flyText(0, this),
      flyOverHelp(&flyText, 100, 500), mainWindow(mainWindow), profile(&profile),
      rgbColourButton(idRgbColour, this), quantizeButton(idQuantize, this),
      onePassButton(idOnePass, this), twoPassButton(idTwoPass, this),
      noDitheringButton(idNoDithering, this), orderedDitheringButton(idOrderedDithering, this),
      floydSteinbergButton(idFloydSteinberg, this), coloursSlider(idColoursSlider, this),
      coloursField(idColoursField, this), coloursLabel(idColoursLabel, this),
      fancyUpsamplingBox(idFancyUpsampling, this), blockSmoothingBox(idBlockSmoothing, this) {
    setOwner(mainWindow);
    setAutoDeleteObject(true);

    ICommandHandler::handleEventsFor(this);
    // The select handler is what lets picking RGB or Quantize re-enable or disable the dependent
    // controls at once.
    ISelectHandler::handleEventsFor(this);
    ISliderArmHandler::handleEventsFor(this);
    flyOverHelp.handleEventsFor(this);

    // Loading comes before validation, so the enabled state and the colour count match the stored
    // choice rather than the template's.
    readSettings().validateControls();

    // Only now: a construction that fails destroys the half-built frame.
    setAutoDestroyWindow(false);
}

DecompressionWindow::~DecompressionWindow() {
    // Cleared first, so the main window stops referring to this object as it is destroyed.
    mainWindow->decompressionWindow = nullptr;

    flyOverHelp.stopHandlingEventsFor(this);
    ISliderArmHandler::stopHandlingEventsFor(this);
    ISelectHandler::stopHandlingEventsFor(this);
    ICommandHandler::stopHandlingEventsFor(this);
}

DecompressionWindow& DecompressionWindow::validateControls() {
    // Every control tied to quantization follows the one radio button, including the label.
    const Boolean quantize = quantizeButton.isSelected();
    onePassButton.enable(quantize);
    twoPassButton.enable(quantize);
    noDitheringButton.enable(quantize);
    orderedDitheringButton.enable(quantize);
    floydSteinbergButton.enable(quantize);
    coloursSlider.enable(quantize);
    coloursField.enable(quantize);
    coloursLabel.enable(quantize);

    // The field shows the tick plus one, so tick 0 reads 1 and the last tick, 255, reads 256. It
    // is updated even while the slider is disabled.
    coloursField.setText(IString(coloursSlider.armTickOffset() + 1));
    return *this;
}

std::array<profilekeys::Key, 10> DecompressionWindow::settingKeys() {
    return {
        profilekeys::button("24-bit colour", rgbColourButton),
        profilekeys::button("Quantize colours", quantizeButton),
        profilekeys::slider("Number of colours", coloursSlider),
        profilekeys::button("1-pass quantization", onePassButton),
        profilekeys::button("2-pass quantization", twoPassButton),
        profilekeys::button("No dithering", noDitheringButton),
        profilekeys::button("Ordered dithering", orderedDitheringButton),
        profilekeys::button("Floyd-Steinberg dithering", floydSteinbergButton),
        profilekeys::button("Fancy upsampling", fancyUpsamplingBox),
        profilekeys::button("Block smoothing", blockSmoothingBox),
    };
}

DecompressionWindow& DecompressionWindow::readSettings() {
    // Defaults when read returns false: 24-bit output, a slider at 256 colours, two-pass
    // quantization, Floyd-Steinberg dithering, fancy upsampling and block smoothing. Quantize is
    // not selected, so the quantization controls start disabled with those choices waiting.
    if (!profilekeys::read(*profile, kApplication, settingKeys())) {
        rgbColourButton.select(true);
        coloursSlider.moveArmToTick(kLastColoursTick);
        twoPassButton.select(true);
        floydSteinbergButton.select(true);
        fancyUpsamplingBox.select(true);
        blockSmoothingBox.select(true);
    }
    return *this;
}

DecompressionWindow& DecompressionWindow::saveSettings() {
    profilekeys::save(*profile, kApplication, settingKeys());
    return *this;
}

Boolean DecompressionWindow::command(ICommandEvent& event) {
    return optionbuttons::command(*this, event);
}

Boolean DecompressionWindow::selected(IControlEvent& event) {
    const unsigned long id = event.controlId();
    // Only the two radio buttons that decide quantization trigger revalidation. Picking a pass or
    // dithering option changes no enabled state.
    const Boolean handled = id == idRgbColour || id == idQuantize;
    if (handled)
        validateControls();
    event.setResult(handled);
    return handled;
}

Boolean DecompressionWindow::positionChanged(IControlEvent& event) {
    // Only the field is refreshed here, because moving the slider cannot change which controls are
    // enabled.
    const Boolean handled = event.controlId() == idColoursSlider;
    if (handled)
        coloursField.setText(IString(coloursSlider.armTickOffset() + 1));
    event.setResult(handled);
    return handled;
}
