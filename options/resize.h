#pragma once
// The modal dialog in which the user chooses the destination image's new
// size: two spin buttons (Custom) or one of three preset sizes, with the
// proportions of the source and of the new size as a ratio or an angle. Its
// settings live in the profile under "ZELTOR Resize", written only on OK.

#include "platform/base/igeometry.h"
#include "platform/base/istring.h"
#include "platform/window/icheckbox.h"
#include "platform/window/icommandhandler.h"
#include "platform/window/icontrolhandlers.h"
#include "platform/window/ientryfield.h"
#include "platform/window/iflyoverhelphandler.h"
#include "platform/window/iflytext.h"
#include "platform/window/iframewindow.h"
#include "platform/window/inumericspinbutton.h"
#include "platform/window/ipushbutton.h"
#include "platform/window/iradiobutton.h"

class IProfile;
class MainWindow;

class ResizeWindow : public IFrameWindow,
                     public ICommandHandler,
                     public ISelectHandler,
                     public IFocusHandler,
                     public ISpinHandler {
public:
    // Builds the dialog hidden, filled from the profile and the main
    // window's source image. Throws when the template cannot be loaded or
    // the stored settings are incomplete.
    ResizeWindow(MainWindow* mainWindow, IProfile& profile);
    ~ResizeWindow() override;

    // The spin values while Custom is selected, else the size the selected
    // preset's label names (0 by 0 when none is).
    virtual ISize getNewSize() const;
    virtual ResizeWindow& readSettings();
    virtual ResizeWindow& saveSettings();
    // Selects Custom or Previous sizes as the control implies and shows the
    // new size's ratio or angle.
    virtual ResizeWindow& validateControls(const int controlId);
    virtual IString calcRatio(const IPair size) const;
    virtual IString calcAngle(const IPair size) const;

protected:
    // OK (1) saves and dismisses with 1, Cancel (2) dismisses with 2, and
    // 1500 switches between ratios and angles.
    Boolean command(ICommandEvent& event) override;
    Boolean selected(IControlEvent& event) override;
    Boolean gotFocus(IControlEvent& event) override;
    Boolean lostFocus(IControlEvent& event) override;
    Boolean spinEnded(IControlEvent& event) override;

private:
    friend struct ResizeWindowProbe; // tests

    ISize sourceSize() const;
    void showRatioMode();

    IFlyText flyText;
    IFlyOverHelpHandler flyOverHelp;
    MainWindow* mainWindow;
    IProfile* profile;
    long ratioMode;
    IPushButton ratioButton;
    IEntryField sourceRatioField;
    IEntryField newRatioField;
    IRadioButton customButton;
    IRadioButton previousSizesButton;
    INumericSpinButton widthSpin;
    INumericSpinButton heightSpin;
    ICheckBox keepProportionalBox;
    IRadioButton previous1Button;
    IRadioButton previous2Button;
    IRadioButton previous3Button;
};
