#pragma once
// The modeless window of the JPEG decompression options: 24-bit output or
// quantization to 1 to 256 colours, its passes and dithering, fancy
// upsampling and block smoothing. "Rel~oad" stores them under "ZELTOR
// Decompression"; nothing else reads them. The window deletes itself when
// it is closed and then clears the main window's pointer to it.

#include "options/profilekeys.h"
#include "platform/window/icheckbox.h"
#include "platform/window/icommandhandler.h"
#include "platform/window/icontrolhandlers.h"
#include "platform/window/ientryfield.h"
#include "platform/window/iflyoverhelphandler.h"
#include "platform/window/iflytext.h"
#include "platform/window/iframewindow.h"
#include "platform/window/iradiobutton.h"
#include "platform/window/islider.h"
#include "platform/window/istatictext.h"

#include <array>

class IProfile;
class MainWindow;

class DecompressionWindow : public IFrameWindow,
                            public ICommandHandler,
                            public ISelectHandler,
                            public ISliderArmHandler {
public:
    // Built from dialog template 102, hidden, owned by mainWindow, with the
    // stored settings or the defaults. Throws when the template cannot be
    // loaded or the stored settings lack a key.
    DecompressionWindow(MainWindow* mainWindow, IProfile& profile);
    ~DecompressionWindow() override;

    // Quantization's controls are enabled only while it is chosen.
    virtual DecompressionWindow& validateControls();
    virtual DecompressionWindow& readSettings();
    virtual DecompressionWindow& saveSettings();

protected:
    Boolean command(ICommandEvent& event) override;
    Boolean selected(IControlEvent& event) override;
    Boolean positionChanged(IControlEvent& event) override;

private:
    // The settings' profile keys with their controls, in reading order.
    std::array<profilekeys::Key, 10> settingKeys();

    IFlyText flyText;
    IFlyOverHelpHandler flyOverHelp;
    MainWindow* mainWindow;
    IProfile* profile;
    IRadioButton rgbColourButton;
    IRadioButton quantizeButton;
    IRadioButton onePassButton;
    IRadioButton twoPassButton;
    IRadioButton noDitheringButton;
    IRadioButton orderedDitheringButton;
    IRadioButton floydSteinbergButton;
    ISlider coloursSlider;
    IEntryField coloursField;
    IStaticText coloursLabel;
    ICheckBox fancyUpsamplingBox;
    ICheckBox blockSmoothingBox;
};
