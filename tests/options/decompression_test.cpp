// The decompression options window driven as the user drives it: its
// opening state, "Rel~oad", quantization's controls, the colours slider,
// closing, and stored settings that are incomplete or out of range.

#include "platform/base/iexception.h"
#include "platform/window/ipushbutton.h"
#include "platform/window/isettingbutton.h"
#include "platform/window/islider.h"
#include "platform/window/wincalls.h"
#include "tests/options/optionwindows.h"

using namespace optiontest;

namespace {

// The profile application under which this window stores its settings.
const char* const kApplication = "ZELTOR Decompression";

// Ids of the push buttons, clicked through IPushButton by id.
constexpr unsigned long idReload = 1;
constexpr unsigned long idCancel = 2;
// Ids of the controls, used through button, slider, text, isEnabled and typeKey.
constexpr unsigned long idRgb = 1200;
constexpr unsigned long idQuantize = 1201;
constexpr unsigned long idSlider = 1202;
constexpr unsigned long idField = 1203;
constexpr unsigned long idOnePass = 1204;
constexpr unsigned long idTwoPass = 1205;
constexpr unsigned long idNoDithering = 1206;
constexpr unsigned long idOrdered = 1207;
constexpr unsigned long idFloyd = 1208;
constexpr unsigned long idFancy = 1209;
constexpr unsigned long idSmoothing = 1210;
constexpr unsigned long idLabel = 1211;

// Enabled only while "~Quantize colours" is chosen.
const unsigned long kQuantizeControls[] = {idOnePass, idTwoPass, idNoDithering, idOrdered,
                                           idFloyd,   idSlider,  idField,       idLabel};
// Its order fixes the order of the vectors that selection returns.
const unsigned long kButtons[] = {idRgb,     idQuantize, idOnePass, idTwoPass,  idNoDithering,
                                  idOrdered, idFloyd,    idFancy,   idSmoothing};

// Ten keys, all written by "Rel~oad". "Number of colours" holds the slider's tick offset, and the
// field shows one more: tick 255 shows "256". The third entry must stay the count, because a test
// edits keys[2], and the last must stay "Block smoothing", which another test drops.
const Keys kDefaults = {
    {"24-bit colour", 1},       {"Quantize colours", 0},          {"Number of colours", 255},
    {"1-pass quantization", 0}, {"2-pass quantization", 1},       {"No dithering", 0},
    {"Ordered dithering", 0},   {"Floyd-Steinberg dithering", 1}, {"Fancy upsampling", 1},
    {"Block smoothing", 1},
};

// Which of the nine buttons are selected, in the order of kButtons.
std::vector<bool> selection(IWindow& window) {
    std::vector<bool> selected;
    for (unsigned long id : kButtons)
        selected.push_back(button(window, id).isSelected());
    return selected;
}

// Checks the eight quantize controls against enabled and requires the six others to be enabled in
// every case.
void expectQuantizeControlsEnabled(IWindow& window, bool enabled) {
    for (unsigned long id : kQuantizeControls)
        EXPECT_EQ(isEnabled(window, id), enabled) << id;
    for (unsigned long id : {idRgb, idQuantize, idFancy, idSmoothing, idReload, idCancel})
        EXPECT_TRUE(isEnabled(window, id)) << id;
}

class DecompressionWindowTest : public OptionWindowTest {};

} // namespace

// Opens hidden and owned by main, with the kDefaults choices selected: 24-bit colour, 2-pass,
// Floyd-Steinberg, fancy upsampling and block smoothing.
TEST_F(DecompressionWindowTest, OpensWithTheDefaultsAndWritesNothing) {
    DecompressionWindow& window = openDecompression();

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.owner(), main);
    EXPECT_EQ(selection(window),
              (std::vector<bool>{true, false, false, true, false, false, true, true, true}));
    EXPECT_EQ(slider(window, idSlider).armTickOffset(), 255UL);
    // The field shows tick 255 plus one.
    EXPECT_EQ(text(window, idField), "256");
    // Disabled because "~Quantize colours" is not selected.
    expectQuantizeControlsEnabled(window, false);
    // Opening alone stores nothing.
    EXPECT_FALSE(holds(kApplication));
}

TEST_F(DecompressionWindowTest, ReloadWritesAllTenKeysAndStaysOpen) {
    DecompressionWindow& window = openDecompression();
    window.show().setFocus();

    // Return activates the default button.
    typeKey(window, Qt::Key_Return); // the default button, "Rel~oad"
    pump();

    // All ten keys are written with the shown values, and the window stays open as the one main
    // points to.
    EXPECT_TRUE(holdsValues(kApplication, kDefaults));
    EXPECT_EQ(decompressionPointer(), &window);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(DecompressionWindowTest, ShowsTheStoredSettings) {
    store(kApplication, {{"24-bit colour", 0},
                         {"Quantize colours", 1},
                         {"Number of colours", 15},
                         {"1-pass quantization", 1},
                         {"2-pass quantization", 0},
                         {"No dithering", 0},
                         {"Ordered dithering", 1},
                         {"Floyd-Steinberg dithering", 0},
                         {"Fancy upsampling", 0},
                         {"Block smoothing", 1}});

    DecompressionWindow& window = openDecompression();

    EXPECT_EQ(selection(window),
              (std::vector<bool>{false, true, true, false, false, true, false, false, true}));
    // Tick 15 is shown as "16" in the field.
    EXPECT_EQ(slider(window, idSlider).armTickOffset(), 15UL);
    EXPECT_EQ(text(window, idField), "16");
    // Enabled because the stored setting selects quantize.
    expectQuantizeControlsEnabled(window, true);
}

// A hand-edited count the slider cannot show is pulled into its range, and
// the next "Rel~oad" stores what the window shows.
TEST_F(DecompressionWindowTest, ClampsAStoredNumberOfColoursOutOfRange) {
    const struct {
        long stored;
        unsigned long tick;
        const char* shown;
    } cases[] = {{-5, 0, "1"}, {256, 255, "256"}, {100000, 255, "256"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Keys keys = kDefaults;
        // keys[2] is "Number of colours" in kDefaults.
        keys[2].second = c.stored;
        store(kApplication, keys);

        DecompressionWindow& window = openDecompression();
        EXPECT_EQ(slider(window, idSlider).armTickOffset(), c.tick);
        EXPECT_EQ(text(window, idField), c.shown);
        // Saving stores the clamped tick, not the value that was read.
        window.saveSettings();
        EXPECT_TRUE(holdsValues(kApplication, {{"Number of colours", long(c.tick)}}));

        // Closing and pumping remove the window before the next case.
        window.close();
        pump();
        ASSERT_EQ(decompressionPointer(), nullptr);
    }
}

TEST_F(DecompressionWindowTest, QuantizeEnablesItsEightControls) {
    DecompressionWindow& window = openDecompression();
    window.show();

    // Selecting Quantize clears 24-bit colour and enables the eight controls.
    button(window, idQuantize).click();
    expectQuantizeControlsEnabled(window, true);
    EXPECT_FALSE(button(window, idRgb).isSelected());

    // Selecting 24-bit colour again disables them.
    button(window, idRgb).click();
    expectQuantizeControlsEnabled(window, false);

    // The other buttons enable nothing.
    button(window, idOnePass).click();
    button(window, idFancy).click();
    expectQuantizeControlsEnabled(window, false);
}

TEST_F(DecompressionWindowTest, TheFieldFollowsTheArmAtRest) {
    DecompressionWindow& window = openDecompression();
    window.show().setFocus();
    // Quantize is chosen first so the slider is enabled and takes keys.
    button(window, idQuantize).click();

    // The field is always the tick plus one: Home gives 0 and "1", Right gives "2", and End gives
    // "256".
    typeKey(window, idSlider, Qt::Key_Home);
    EXPECT_EQ(slider(window, idSlider).armTickOffset(), 0UL);
    EXPECT_EQ(text(window, idField), "1");
    typeKey(window, idSlider, Qt::Key_Right);
    EXPECT_EQ(text(window, idField), "2");
    typeKey(window, idSlider, Qt::Key_End);
    EXPECT_EQ(text(window, idField), "256");
}

// "~Cancel" and Esc both close the window without storing: the object goes,
// the main window's pointer is emptied, and a new window shows what is stored.
TEST_F(DecompressionWindowTest, CancelAndEscDiscardTheChanges) {
    // Nothing is stored here, so after each discard the profile must still be empty.
    for (bool byEsc : {false, true}) {
        SCOPED_TRACE(byEsc ? "Esc" : "~Cancel");
        DecompressionWindow& window = openDecompression();
        window.show().setFocus();
        const HWND handle = window.handle();
        button(window, idQuantize).click();
        button(window, idFancy).click();

        if (byEsc)
            typeKey(window, Qt::Key_Escape);
        else
            IPushButton(idCancel, &window).click();
        pump();

        // The handle is gone and main's pointer is empty.
        EXPECT_FALSE(WinIsWindow(handle));
        EXPECT_EQ(decompressionPointer(), nullptr);
        EXPECT_FALSE(holds(kApplication));
        // A reopened window shows the defaults again.
        EXPECT_EQ(selection(openDecompression()),
                  (std::vector<bool>{true, false, false, true, false, false, true, true, true}));
        // Closed through main's pointer, since the reopened window was not kept in a variable.
        decompressionPointer()->close();
        pump();
    }
}

// A stored setting missing its last key makes opening throw IException.
TEST_F(DecompressionWindowTest, AStoredSettingWithoutItsLastKeyFailsTheWindow) {
    Keys keys = kDefaults;
    keys.pop_back(); // "Block smoothing"
    store(kApplication, keys);

    // Tried twice, so a leftover from the first failure would show in the second.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(openDecompression(), IException);
        EXPECT_EQ(decompressionPointer(), nullptr);
        // No desktop child with the frame's id 102 remains after the failure.
        EXPECT_EQ(WinWindowFromID(HWND_DESKTOP, 102), 0UL) << "the half-built frame stays";
    }

    // Without the first key the defaults apply again.
    IProfile("zeltor.ini").deleteElementWithKey("24-bit colour", kApplication);
    EXPECT_EQ(slider(openDecompression(), idSlider).armTickOffset(), 255UL);
}
