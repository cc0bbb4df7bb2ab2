/*
 * Tests BannerWindow in its two forms. The start-up banner is made with new, shows at once and
 * deletes its own object, so each test ends it with WinDestroyWindow on its handle rather than
 * delete. The About box has an owner, stays hidden, lives on the stack and carries a centred text
 * strip below the picture. Both forms place the picture at the origin that pictureOrigin computes
 * from the desktop rectangle. The tests also check system-menu commands, closing that waits for
 * the event loop, and a modal run that ends without going through systemCommand.
 */
#include "options/banner.h"

#include "platform/resources/iresource.h"
#include "platform/window/iapplication.h"
#include "platform/window/ievent.h"
#include "platform/window/istatictext.h"
#include "platform/window/isystemmenu.h"
#include "platform/window/qt/windowbridge.h"
#include "platform/window/wincalls.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The size both forms are expected to give the picture, and so their client area.
constexpr ISize pictureSize(240, 180);

// The picture's lower-left corner on the desktop.
IPoint pictureOnDesktop(const IFrameWindow& frame) {
    return frame.client()->mapToDesktop(IPoint(0, 0));
}

// Computed from the real desktop rectangle, so the placement checks hold at any screen size.
IPoint expectedOrigin() {
    return BannerWindow::pictureOrigin(IWindow::desktopWindow()->rect(),
                                       IRectangle(IPoint(), pictureSize));
}

// An About box that notes whether its systemCommand is ever asked.
class WatchedAbout : public BannerWindow {
public:
    explicit WatchedAbout(IWindow* owner) : BannerWindow(owner) {}
    // Counts the calls that reach the override; only the last test reads it.
    int systemCommands = 0;

protected:
    Boolean systemCommand(ICommandEvent& event) override {
        ++systemCommands;
        return BannerWindow::systemCommand(event);
    }
};

} // namespace

// Each origin is half the free space, truncated toward zero. For 1024x768: (1024-240)/2 = 392 and
// (768-180)/2 = 294. For 801 wide, 561/2 truncates to 280. For 235x175, -5/2 gives -2, not -3.
TEST(BannerWindow, PictureIsCentredByTheTruncatedHalvesOfTheDifferences) {
    const IRectangle picture(IPoint(), pictureSize);
    struct Case {
        Coord width, height, x, y;
    } cases[] = {
        {1024, 768, 392, 294}, {800, 600, 280, 210}, {640, 480, 200, 150},
        {801, 600, 280, 210},  {235, 175, -2, -2},   {240, 180, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BannerWindow::pictureOrigin(IRectangle(0, 0, c.width, c.height), picture),
                  IPoint(c.x, c.y))
            << c.width << "x" << c.height;
}

TEST(BannerWindow, StartUpBannerShowsThePictureCentredAsItsWholeClient) {
    // Made with new because it auto-deletes: the object goes with its window and is never deleted
    // here.
    auto* banner = new BannerWindow();
    EXPECT_TRUE(banner->isVisible());
    EXPECT_TRUE(banner->isAutoDeleteObject());
    EXPECT_FALSE(banner->isAutoDestroyWindow());
    ASSERT_NE(banner->client(), nullptr);
    EXPECT_EQ(banner->client()->id(), 1100u);
    EXPECT_EQ(banner->client()->size(), pictureSize);
    EXPECT_EQ(banner->clientRect().size(), pictureSize);
    EXPECT_EQ(pictureOnDesktop(*banner), expectedOrigin());
    WinDestroyWindow(banner->handle()); // deletes the object
}

TEST(BannerWindow, StartUpBannerIgnoresOnlyTheSystemClose) {
    auto* banner = new BannerWindow();
    const HWND handle = banner->handle();
    // The close command reports 1, meaning handled, and the window survives. The minimize command
    // reports 0, so the platform carries it out.
    EXPECT_EQ(LONGFROMMR(banner->sendEvent(WM_SYSCOMMAND, MPFROMSHORT(ISystemMenu::idClose))), 1u);
    EXPECT_TRUE(WinIsWindow(handle));

    EXPECT_EQ(LONGFROMMR(banner->sendEvent(WM_SYSCOMMAND, MPFROMSHORT(ISystemMenu::idMinimize))),
              0u);
    EXPECT_TRUE(banner->isMinimized()); // carried out by the platform
    WinDestroyWindow(handle);
}

TEST(BannerWindow, CloseEndsTheStartUpBannerOnceTheEventLoopRuns) {
    auto* banner = new BannerWindow();
    const HWND handle = banner->handle();
    banner->close();
    EXPECT_TRUE(WinIsWindow(handle)); // only posted
    // qWaitFor runs the event loop until the posted close has destroyed the handle, and then the
    // object lookup must also fail.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !WinIsWindow(handle); }));
    EXPECT_EQ(IWindow::windowWithHandle(handle), nullptr);
}

TEST(BannerWindow, AboutBoxIsTheSamePictureWithTitleAndAuthorBelow) {
    // The owner frame has a title bar, and the About box made with it is a stack object because it
    // does not auto-delete.
    IFrameWindow owner(IResourceId(0, IApplication::current().userResourceLibrary()),
                       IFrameWindow::titleBar);
    BannerWindow about(&owner);
    EXPECT_FALSE(about.isVisible());
    EXPECT_FALSE(about.isAutoDeleteObject());
    EXPECT_EQ(about.owner(), &owner);
    EXPECT_EQ(about.title(), IString("ZELTOR - v0.4 [beta]"));
    EXPECT_EQ(about.clientRect().size(), pictureSize);
    EXPECT_EQ(pictureOnDesktop(about), expectedOrigin());

    // The author line is the About box's child with id 0.
    auto* author =
        dynamic_cast<IStaticText*>(IWindow::windowWithHandle(WinWindowFromID(about.handle(), 0)));
    ASSERT_NE(author, nullptr);
    EXPECT_EQ(author->text(), IString("Mira Solberg (mira.solberg@zeltor.example)"));
    EXPECT_EQ(author->alignment(), IStaticText::centerCenter);
    EXPECT_EQ(author->backgroundColor(), IColor(128, 192, 160));
    EXPECT_EQ(author->foregroundColor(), IColor(IColor::black));
    EXPECT_EQ(author->font().pointSize(), 8u);
    // Below the picture, across the frame.
    EXPECT_LE(author->mapToDesktop(IPoint(0, author->size().height())).y(), expectedOrigin().y());
    EXPECT_GE(author->size().width(), pictureSize.width());
    // The line stands clear of both edges of the strip.
    auto* line = qobject_cast<QLabel*>(platform::window::widgetOf(author->handle()));
    ASSERT_NE(line, nullptr);
    // The width is measured with the label's own font. Half of the spare width is the margin on
    // each side: a 240-wide contents rect holding 220 of text leaves 10 per side.
    const double textWidth = QFontMetricsF(line->font()).horizontalAdvance(line->text());
    EXPECT_GE((line->contentsRect().width() - textWidth) / 2, 6.0) << textWidth;

    // A start-up banner is made here only for comparison: the About box must be taller by its text
    // strip.
    auto* banner = new BannerWindow();
    EXPECT_GT(about.size().height(), banner->size().height());
    WinDestroyWindow(banner->handle());
}

TEST(BannerWindow, AboutBoxEndsThroughItsSystemMenuWithoutAskingSystemCommand) {
    // No owner, so the modal run depends on nothing else.
    WatchedAbout about(nullptr);
    // Posted before showModally, so the close is handled inside the modal loop.
    about.postEvent(WM_SYSCOMMAND, MPFROMSHORT(ISystemMenu::idClose));
    // Should the close be swallowed, end the run some other way.
    QTimer::singleShot(3000, [&] { about.dismiss(99); });
    about.setFocus();
    // A result of 2 means the system-menu close ended the run; 99 would mean the timer did.
    EXPECT_EQ(about.showModally(), 2u);
    // The close ended the box without passing through the systemCommand override.
    EXPECT_EQ(about.systemCommands, 0);
}
