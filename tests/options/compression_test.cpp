// The compression options window driven as the user drives it: its opening
// state, "Rel~oad", the two sliders with their fields, "Force ~baseline"
// below quality 25, closing, and stored settings that are incomplete or out
// of range.

#include "platform/base/iexception.h"
#include "platform/window/ipushbutton.h"
#include "platform/window/isettingbutton.h"
#include "platform/window/islider.h"
#include "platform/window/wincalls.h"
#include "tests/options/optionwindows.h"

using namespace optiontest;

namespace {

// The profile application under which the window stores its settings, and which holds, holdsValues
// and store read or write.
const char* const kApplication = "ZELTOR Compression";

// Ids of the push buttons; IPushButton wraps them by id to click them.
constexpr unsigned long idReload = 1;
constexpr unsigned long idCancel = 2;
// Ids of the window's controls, reached through button, text, isEnabled and typeKey.
constexpr unsigned long idSlow = 1300;
constexpr unsigned long idFast = 1301;
constexpr unsigned long idFloat = 1302;
constexpr unsigned long idHuffman = 1303;
constexpr unsigned long idQuality = 1304;
constexpr unsigned long idQualityField = 1305;
constexpr unsigned long idSmoothing = 1306;
constexpr unsigned long idSmoothingField = 1307;
constexpr unsigned long idBaseline = 1308;
constexpr unsigned long idProgressive = 1309;

// Its order is the order of every vector selection returns.
const unsigned long kButtons[] = {idSlow, idFast, idFloat, idHuffman, idBaseline, idProgressive};

// What the window shows when nothing is stored, and what "Rel~oad" writes from a fresh window. The
// last entry must stay "Progressive", because the failure test drops it with pop_back.
const Keys kDefaults = {
    {"Compress slow integer", 0},
    {"Compress fast integer", 0},
    {"Compress float", 1},
    {"Huffman optimization", 1},
    {"Quality", 75},
    {"Smoothing", 0},
    {"Baseline", 0},
    {"Progressive", 1},
};

std::vector<bool> selection(IWindow& window) {
    std::vector<bool> selected;
    for (unsigned long id : kButtons)
        selected.push_back(button(window, id).isSelected());
    return selected;
}

// Moves the quality arm as the user does, one key at a time.
void moveQualityTo(IWindow& window, unsigned long tick) {
    // Home first puts the arm at 0, so tick presses of Right land on tick. For example, 24 presses
    // show "24".
    typeKey(window, idQuality, Qt::Key_Home);
    for (unsigned long i = 0; i < tick; ++i)
        typeKey(window, idQuality, Qt::Key_Right);
}

class CompressionWindowTest : public OptionWindowTest {};

} // namespace

TEST_F(CompressionWindowTest, OpensWithTheDefaultsAndWritesNothing) {
    CompressionWindow& window = openCompression();

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.owner(), main);
    // Float, Huffman and progressive selected, as in kDefaults.
    EXPECT_EQ(selection(window), (std::vector<bool>{false, false, true, true, false, true}));
    EXPECT_EQ(text(window, idQualityField), "75");
    EXPECT_EQ(text(window, idSmoothingField), "0");
    // Disabled because the default quality of 75 is not below 25.
    EXPECT_FALSE(isEnabled(window, idBaseline));
    for (unsigned long id : {idSlow, idFast, idFloat, idHuffman, idQuality, idSmoothing,
                             idProgressive, idReload, idCancel})
        EXPECT_TRUE(isEnabled(window, id)) << id;
    // Opening alone writes nothing to the profile.
    EXPECT_FALSE(holds(kApplication));
}

TEST_F(CompressionWindowTest, ReloadWritesAllEightKeysAndStaysOpen) {
    CompressionWindow& window = openCompression();
    window.show().setFocus();

    // Return activates the default button.
    typeKey(window, Qt::Key_Return); // the default button, "Rel~oad"
    // Lets posted events finish before the profile and the window are checked.
    pump();

    EXPECT_TRUE(holdsValues(kApplication, kDefaults));
    // The main window still points at this same window.
    EXPECT_EQ(compressionPointer(), &window);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(CompressionWindowTest, BaselineIsEnabledOnlyBelowQuality25AndKeepsItsSelection) {
    CompressionWindow& window = openCompression();
    window.show().setFocus();

    moveQualityTo(window, 24);
    EXPECT_EQ(text(window, idQualityField), "24");
    EXPECT_TRUE(isEnabled(window, idBaseline));
    button(window, idBaseline).click();

    // One more press reaches 25. Baseline turns disabled but keeps the selection it had.
    typeKey(window, idQuality, Qt::Key_Right);
    EXPECT_EQ(text(window, idQualityField), "25");
    EXPECT_FALSE(isEnabled(window, idBaseline));
    EXPECT_TRUE(button(window, idBaseline).isSelected());

    // Stored as shown, though disabled.
    IPushButton(idReload, &window).click();
    EXPECT_TRUE(holdsValues(kApplication, {{"Quality", 25}, {"Baseline", 1}}));

    // The quality arm spans 0 to 100.
    typeKey(window, idQuality, Qt::Key_Home);
    EXPECT_EQ(text(window, idQualityField), "0");
    typeKey(window, idQuality, Qt::Key_End);
    EXPECT_EQ(text(window, idQualityField), "100");
}

TEST_F(CompressionWindowTest, TheSmoothingFieldFollowsItsArm) {
    CompressionWindow& window = openCompression();
    window.show().setFocus();

    // Smoothing moves alone: the quality field keeps its 75.
    typeKey(window, idSmoothing, Qt::Key_Right);
    EXPECT_EQ(text(window, idSmoothingField), "1");
    EXPECT_EQ(text(window, idQualityField), "75");
    typeKey(window, idSmoothing, Qt::Key_End);
    EXPECT_EQ(text(window, idSmoothingField), "100");
}

// Stored values outside 0..100 are shown clamped: 150 shows 100, -3 and -1 show 0, and 101 shows
// 100. Baseline is enabled only when the shown quality is below 25, so it is on for 10 and 0 and
// off for 100.
TEST_F(CompressionWindowTest, ShowsTheStoredSettingsClampedIntoRange) {
    const struct {
        long quality, smoothing;
        const char *qualityShown, *smoothingShown;
        bool baselineEnabled;
    } cases[] = {
        {10, 40, "10", "40", true},
        {150, -3, "100", "0", false},
        {-1, 101, "0", "100", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quality);
        store(kApplication, {{"Compress slow integer", 0},
                             {"Compress fast integer", 1},
                             {"Compress float", 0},
                             {"Huffman optimization", 0},
                             {"Quality", c.quality},
                             {"Smoothing", c.smoothing},
                             {"Baseline", 1},
                             {"Progressive", 0}});

        CompressionWindow& window = openCompression();
        // The stored choices: fast integer and baseline.
        EXPECT_EQ(selection(window), (std::vector<bool>{false, true, false, false, true, false}));
        EXPECT_EQ(text(window, idQualityField), c.qualityShown);
        EXPECT_EQ(text(window, idSmoothingField), c.smoothingShown);
        EXPECT_EQ(isEnabled(window, idBaseline), c.baselineEnabled);

        // Saving writes the clamped values, not the stored ones.
        window.saveSettings();
        EXPECT_TRUE(holdsValues(kApplication, {{"Quality", std::stol(c.qualityShown)},
                                               {"Smoothing", std::stol(c.smoothingShown)}}));
        // Closing and pumping remove the window, so the next case opens a fresh one.
        window.close();
        pump();
        ASSERT_EQ(compressionPointer(), nullptr);
    }
}

TEST_F(CompressionWindowTest, CancelAndEscDiscardTheChanges) {
    // Stored first, so the discard checks compare against what is actually stored.
    store(kApplication, kDefaults);
    for (bool byEsc : {false, true}) {
        SCOPED_TRACE(byEsc ? "Esc" : "~Cancel");
        CompressionWindow& window = openCompression();
        window.show().setFocus();
        const HWND handle = window.handle();
        button(window, idSlow).click();
        typeKey(window, idQuality, Qt::Key_Home);

        if (byEsc)
            typeKey(window, Qt::Key_Escape);
        else
            IPushButton(idCancel, &window).click();
        pump();

        // The window itself is destroyed, not just hidden.
        EXPECT_FALSE(WinIsWindow(handle));
        EXPECT_EQ(compressionPointer(), nullptr);
        EXPECT_TRUE(holdsValues(kApplication, kDefaults));
        // A new window shows the stored settings, not the discarded clicks.
        CompressionWindow& again = openCompression();
        EXPECT_EQ(selection(again), (std::vector<bool>{false, false, true, true, false, true}));
        EXPECT_EQ(text(again, idQualityField), "75");
        again.close();
        pump();
    }
}

// A stored setting missing its last key makes opening throw IException.
TEST_F(CompressionWindowTest, AStoredSettingWithoutItsLastKeyFailsTheWindow) {
    Keys keys = kDefaults;
    keys.pop_back(); // "Progressive"
    store(kApplication, keys);

    // Tried twice, so that a failure leaving anything behind would break the second attempt.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(openCompression(), IException);
        EXPECT_EQ(compressionPointer(), nullptr);
        // No desktop child with the frame's id 103 remains.
        EXPECT_EQ(WinWindowFromID(HWND_DESKTOP, 103), 0UL) << "the half-built frame stays";
    }

    // With "Progressive" stored as 0 the window opens again and shows that button cleared.
    store(kApplication, {{"Progressive", 0}});
    EXPECT_FALSE(button(openCompression(), idProgressive).isSelected());
}
