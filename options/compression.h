#pragma once
// The modeless window of the JPEG compression options: the method, Huffman
// optimization, quality, smoothing, forced baseline below quality 25 and
// progressive output. "Rel~oad" stores them under "ZELTOR Compression";
// nothing else reads them and nothing is ever compressed. The window deletes
// itself when it is closed and then clears the main window's pointer to it.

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

#include <array>

class IProfile;
class MainWindow;

class CompressionWindow : public IFrameWindow, public ICommandHandler, public ISliderArmHandler {
public:
    // Built from dialog template 103, hidden, owned by mainWindow, with the
    // stored settings or the defaults. Throws when the template cannot be
    // loaded or the stored settings lack a key.
    CompressionWindow(MainWindow* mainWindow, IProfile& profile);
    ~CompressionWindow() override;

    // The fields follow the sliders; "Force ~baseline" is enabled only below
    // quality 25, and keeps its selection either way.
    virtual CompressionWindow& validateControls();
    virtual CompressionWindow& readSettings();
    virtual CompressionWindow& saveSettings();

protected:
    Boolean command(ICommandEvent& event) override;
    Boolean positionChanged(IControlEvent& event) override;

private:
    // The settings' profile keys with their controls, in reading order.
    std::array<profilekeys::Key, 8> settingKeys();

    IFlyText flyText;
    IFlyOverHelpHandler flyOverHelp;
    MainWindow* mainWindow;
    IProfile* profile;
    IRadioButton slowIntegerButton;
    IRadioButton fastIntegerButton;
    IRadioButton floatButton;
    ICheckBox huffmanBox;
    ISlider qualitySlider;
    IEntryField qualityField;
    ISlider smoothingSlider;
    IEntryField smoothingField;
    ICheckBox baselineBox;
    ICheckBox progressiveBox;
};
