// Frames: menu bar and accelerators from a resource, dialog templates, the
// system menu's Close, modal frames, extensions and the title.

#include "windowtesting.h"

#include "platform/base/iexception.h"
#include "platform/window/iapplication.h"
#include "platform/window/imenu.h"
#include "platform/window/isystemmenu.h"
#include "platform/window/ititle.h"
#include "platform/window/wincalls.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace windowtest;

namespace {

const IFrameWindow::Style mainStyle =
    IFrameWindow::classDefaultStyle | IFrameWindow::menuBar | IFrameWindow::accelerator;

QWidget* widgetOf(const IWindow& window) {
    return platform::window::widgetOf(window.handle());
}

// Item 1108 starts checked and 1107 does not, as the resource sets them. checkItem and uncheckItem
// return the menu, so calls chain. An id the menu lacks, such as 4711, throws IInvalidParameter.
TEST(MenuBar, WrapsTheFramesMenuWithItsInitialCheckMark) {
    IFrameWindow frame("Main", IResourceId(10, resources()), mainStyle);
    IMenuBar menu(&frame);
    EXPECT_TRUE(menu.isItemChecked(1108));
    EXPECT_FALSE(menu.isItemChecked(1107));

    menu.uncheckItem(1108).checkItem(1107);
    EXPECT_TRUE(menu.isItemChecked(1107));
    EXPECT_FALSE(menu.isItemChecked(1108));

    EXPECT_TRUE(menu.isItemEnabled(1119));
    menu.disableItem(1119);
    EXPECT_FALSE(menu.isItemEnabled(1119));
    menu.enableItem(1119);
    EXPECT_TRUE(menu.isItemEnabled(1119));

    // itemText gives the resource text as written, with '~' and the tab before the key text, not
    // the '&' form the Qt actions carry.
    EXPECT_EQ(menu.itemText(1118), "~Open...\tAlt+O");
    EXPECT_THROW(menu.checkItem(4711), IInvalidParameter);
}

// With menuBar in the style, a missing menu resource makes the frame's constructor throw. Without
// it the frame builds, and only wrapping it in IMenuBar fails, with IInvalidRequest.
TEST(MenuBar, FrameWithoutTheMenuResourceFails) {
    EXPECT_THROW(IFrameWindow("x", IResourceId(99, resources()), mainStyle), IException);
    IFrameWindow plain("plain", IResourceId(99, resources()), IFrameWindow::classDefaultStyle);
    EXPECT_THROW(IMenuBar{&plain}, IInvalidRequest);
}

TEST(MenuBar, ChoosingAnItemSendsItsCommandToTheFrame) {
    IFrameWindow frame("Main", IResourceId(10, resources()), mainStyle);
    CommandLog log;
    log.handleEventsFor(&frame);
    // The menu bar is a QMenuBar child of the frame's widget. Its actions hold the Qt form of the
    // text, where '~' has become '&', so "&Open" finds item 1118.
    auto* bar = widgetOf(frame)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QAction* open = nullptr;
    for (QAction* action : bar->findChildren<QAction*>())
        if (action->text().startsWith("&Open"))
            open = action;
    ASSERT_NE(open, nullptr);
    // trigger() acts as the user's choice would. pump() runs the event loop so the command reaches
    // the log with its id and the menu as its source.
    open->trigger();
    pump();
    EXPECT_EQ(log.commands, std::vector<unsigned long>{1118});
    EXPECT_EQ(log.sources, std::vector{ICommandEvent::menu});
}

// One accelerator case: the key and modifiers pressed and the command expected, where 0 means no
// command may be logged.
struct KeyCase {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    unsigned long command; // 0: none
};

class Accelerators : public testing::TestWithParam<KeyCase> {};

TEST_P(Accelerators, RealKeyPressGivesTheTablesCommand) {
    const KeyCase& c = GetParam();
    IFrameWindow frame("Main", IResourceId(10, resources()), mainStyle);
    // The line edit is parented to the frame's widget and given the focus, so keys it handles
    // itself, such as Ctrl+C for copy, reach it first. The cases show the table's command still
    // wins.
    auto* field = new QLineEdit(widgetOf(frame)); // a focused control sees keys first
    frame.show();
    frame.setFocus();
    field->setFocus();
    CommandLog log;
    log.handleEventsFor(&frame);
    QTest::keyClick(field, c.key, c.modifiers);
    pump();
    // Command 0 means nothing of any source may be logged. Otherwise exactly one command is
    // logged, with the accelerator as its source.
    if (c.command == 0) {
        EXPECT_TRUE(log.commands.empty()) << c.what;
    } else {
        EXPECT_EQ(log.commands, std::vector<unsigned long>{c.command}) << c.what;
        EXPECT_EQ(log.sources, std::vector{ICommandEvent::accelerator}) << c.what;
    }
}

// Alt+O gives 1118 with or without Shift, Ctrl+C gives 1117 instead of copying, and Alt+D gives
// 1116 ahead of the mnemonic. Shift+F12, plain o and Ctrl+O give none, though F12 and Alt+O do.
INSTANTIATE_TEST_SUITE_P(
    Keys, Accelerators,
    testing::Values(KeyCase{"Alt+o", Qt::Key_O, Qt::AltModifier, 1118},
                    KeyCase{"Alt+Shift+O", Qt::Key_O, Qt::AltModifier | Qt::ShiftModifier, 1118},
                    KeyCase{"Ctrl+c, not the field's copy", Qt::Key_C, Qt::ControlModifier, 1117},
                    KeyCase{"Ctrl+9", Qt::Key_9, Qt::ControlModifier, 1111},
                    KeyCase{"Alt+d, before the menu's mnemonic", Qt::Key_D, Qt::AltModifier, 1116},
                    KeyCase{"F12", Qt::Key_F12, Qt::NoModifier, 1121},
                    KeyCase{"Shift+F12 is another key", Qt::Key_F12, Qt::ShiftModifier, 0},
                    KeyCase{"o without Alt", Qt::Key_O, Qt::NoModifier, 0},
                    KeyCase{"Ctrl+o", Qt::Key_O, Qt::ControlModifier, 0}),
    [](const testing::TestParamInfo<KeyCase>& param) {
        // Case names are built from the index because the what strings hold spaces and
        // punctuation, which gtest test names cannot contain.
        return "case" + std::to_string(param.index);
    });

// Disabling item 1119 also silences its key. Alt+S is sent straight to the frame's widget, and no
// command is logged.
TEST(AcceleratorsOfDisabledItems, AreNotGiven) {
    IFrameWindow frame("Main", IResourceId(10, resources()), mainStyle);
    IMenuBar menu(&frame);
    menu.disableItem(1119);
    frame.show();
    frame.setFocus();
    CommandLog log;
    log.handleEventsFor(&frame);
    QTest::keyClick(widgetOf(frame), Qt::Key_S, Qt::AltModifier);
    pump();
    EXPECT_TRUE(log.commands.empty());
}

TEST(SystemMenuClose, GoesThroughTheHandlersBeforeTheFrameCloses) {
    // The frame is heap-allocated and auto-deleting. The deleted flag it is given is how the test
    // tells whether a close really ended the frame.
    auto* frame = new TestFrame;
    frame->setAutoDeleteObject(true);
    bool deleted = false;
    frame->deleted = &deleted;
    CommandLog keeper(true); // a banner that ignores Close
    keeper.handleEventsFor(frame);
    // A window-manager close arrives as the system menu's Close command. While the keeper handles
    // it, the frame stays.
    widgetOf(*frame)->close(); // the window manager's close button
    pump();
    EXPECT_EQ(keeper.systemCommands, std::vector<unsigned long>{ISystemMenu::idClose});
    EXPECT_FALSE(deleted);

    // Once handles is false, Close goes on to the frame's default handling. Alt+F4 logs the same
    // system command a second time, and this time the auto-deleting frame is destroyed.
    keeper.handles = false;
    QTest::keyClick(widgetOf(*frame), Qt::Key_F4, Qt::AltModifier);
    pump();
    EXPECT_EQ(keeper.systemCommands.size(), 2u);
    EXPECT_TRUE(deleted);
}

// With only titleBar in the style there is no system menu, so a window-manager close logs no
// system command and the frame stays valid.
TEST(SystemMenuClose, FrameWithoutSystemMenuIgnoresTheWindowManager) {
    TestFrame frame(IFrameWindow::titleBar);
    CommandLog log(false);
    log.handleEventsFor(&frame);
    widgetOf(frame)->close();
    pump();
    EXPECT_TRUE(log.systemCommands.empty());
    EXPECT_TRUE(frame.isValid());
}

TEST(Modal, DismissEndsShowModallyWithItsResult) {
    TestFrame frame;
    // A local handler that ends the modal loop, using each command's id as the result. Returning
    // true marks the command handled.
    class Dismisser : public ICommandHandler {
    public:
        explicit Dismisser(IFrameWindow& f) : frame(f) {}
        IFrameWindow& frame;

    protected:
        Boolean command(ICommandEvent& event) override {
            frame.dismiss(event.commandId());
            return true;
        }
    } dismisser(frame);
    dismisser.handleEventsFor(&frame);
    // A 0 ms single shot fires only once an event loop runs, and here that is the loop inside
    // showModally. So the lambda sees the frame while it is modal, and its WM_COMMAND 1 reaches
    // the dismisser, making showModally return 1.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(frame.isModal());
        frame.postEvent(WM_COMMAND, MPFROMSHORT(1));
    });
    EXPECT_EQ(frame.showModally(), 1u);
    EXPECT_EQ(frame.result(), 1u);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_TRUE(frame.isValid()) << "a dismissed frame still exists";
}

TEST(Modal, EscAndTheSystemMenusCloseDismissWithCancel) {
    TestFrame frame;
    CommandLog log(false);
    log.handleEventsFor(&frame);
    // The log sees Esc as a command but does not handle it (false), and showModally still returns
    // DID_CANCEL.
    QTimer::singleShot(0, [&] { QTest::keyClick(widgetOf(frame), Qt::Key_Escape); });
    EXPECT_EQ(frame.showModally(), DID_CANCEL);
    EXPECT_EQ(log.commands, std::vector<unsigned long>{DID_CANCEL}) << "Esc is command 2 first";

    // The same frame is shown modally a second time. A window-manager close becomes the system
    // menu's Close and also ends with DID_CANCEL, and the frame stays valid.
    QTimer::singleShot(0, [&] { widgetOf(frame)->close(); });
    EXPECT_EQ(frame.showModally(), DID_CANCEL);
    EXPECT_EQ(log.systemCommands, std::vector<unsigned long>{ISystemMenu::idClose});
    EXPECT_TRUE(frame.isValid());
}

// Counts the mouse presses that reach a widget.
class PressCounter : public QObject {
public:
    // The counter is not parented to the widget, so the caller must keep it alive while clicks are
    // sent.
    explicit PressCounter(QWidget* w) { w->installEventFilter(this); }
    int presses = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        // Returning false lets each press go on to the widget, so counting changes nothing it
        // sees.
        return false;
    }
};

// A click as the window system delivers it, which a modal window may block.
void clickInto(const IWindow& frame) {
    QWidget* w = widgetOf(frame);
    // The point is in the window's own coordinates, 20 pixels in from its top-left corner.
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
}

// An owned modal frame blocks only its owner: the owner's click is dropped and the other frame's
// is counted. Once dismiss(1) ends the loop, the owner takes clicks again.
TEST(Modal, BlocksItsOwnerAndNoOtherWindow) {
    TestFrame owner, other, dialog;
    dialog.setOwner(&owner);
    owner.show();
    other.show();
    PressCounter ownerPresses(widgetOf(owner)), otherPresses(widgetOf(other));
    QTimer::singleShot(0, [&] {
        clickInto(owner);
        clickInto(other);
        dialog.dismiss(1);
    });
    EXPECT_EQ(dialog.showModally(), 1u);
    EXPECT_EQ(ownerPresses.presses, 0) << "the owner takes no input while the dialog runs";
    EXPECT_EQ(otherPresses.presses, 1) << "a window beside it does";
    clickInto(owner);
    EXPECT_EQ(ownerPresses.presses, 1) << "the owner takes input again";
}

// With no owner, the modal frame blocks every other window, so the other frame's click is not
// counted.
TEST(Modal, WithoutAnOwnerBlocksEveryWindow) {
    TestFrame other, dialog;
    other.show();
    PressCounter otherPresses(widgetOf(other));
    QTimer::singleShot(0, [&] {
        clickInto(other);
        dialog.dismiss(1);
    });
    EXPECT_EQ(dialog.showModally(), 1u);
    EXPECT_EQ(otherPresses.presses, 0);
}

// Without a window manager a closed window's focus lands nowhere unless the
// program gives it back: to the window that had it when the closed one was
// activated, also when that was before it was shown, as the About box is.
TEST(Focus, AFrameThatGoesGivesTheFocusBackToTheWindowThatHadIt) {
    TestFrame main;
    main.show();
    main.setFocus();
    ASSERT_EQ(QApplication::activeWindow(), widgetOf(main));

    TestFrame about;
    about.setOwner(&main);
    about.setFocus();
    // While about's loop runs, about is the active window. After it is dismissed, activation goes
    // back to main, which was active when about.setFocus was called before about was shown.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(QApplication::activeWindow(), widgetOf(about));
        about.dismiss(DID_CANCEL);
    });
    about.showModally();
    EXPECT_EQ(QApplication::activeWindow(), widgetOf(main)) << "after the modal frame";

    // A modeless, auto-deleting frame. Closing it and pumping destroys it, and activation again
    // returns to main.
    auto* options = new TestFrame;
    options->setAutoDeleteObject(true);
    options->setOwner(&main);
    options->show();
    options->setFocus();
    ASSERT_EQ(QApplication::activeWindow(), widgetOf(*options));
    options->close();
    pump();
    EXPECT_EQ(QApplication::activeWindow(), widgetOf(main)) << "after the modeless frame";
}

// Template controls for these tests: labels, and push buttons that send
// their command to the owner.
void registerTestControls() {
    using namespace platform::window;
    // Builds a QLabel with the item text, decoded from the local 8-bit encoding, at the geometry
    // the request computed. It registers the label with the item's id, class and style and with
    // the frame, and returns the new handle.
    registerControlFactory(WC_STATIC, [](const ControlRequest& request) {
        auto* label =
            new QLabel(QString::fromLocal8Bit(request.item.text.c_str()), request.parentWidget);
        label->setGeometry(request.geometry);
        return registerWindow(
            label, {request.item.id, request.frame, request.frame, WC_STATIC, request.item.style});
    });
    registerControlFactory(WC_BUTTON, [](const ControlRequest& request) {
        auto* button = new QPushButton(request.parentWidget);
        button->setGeometry(request.geometry);
        const HWND handle = registerWindow(
            button, {request.item.id, request.frame, request.frame, WC_BUTTON, request.item.style});
        // Each click looks up the button's id through its handle and sends it to the owner as a
        // command. So a click, or Enter on a default button, gives that button's id.
        QObject::connect(button, &QPushButton::clicked,
                         [handle] { commandToOwner(handle, record(handle)->id); });
        return handle;
    });
}

TEST(DialogTemplate, BuildsTheFrameAndItsControlsInDialogUnits) {
    registerTestControls();
    IFrameWindow dialog(IResourceId(20, resources()), IWindow::desktopWindow(), nullptr,
                        IFrameWindow::dialogResource);
    EXPECT_EQ(dialog.title(), "Options");
    EXPECT_FALSE(dialog.isVisible()) << "the template does not ask for WS_VISIBLE";
    // Template sizes are in dialog units converted through the frame's font: 100 by 60 units
    // become 100*units.x by 60*units.y pixels. One pixel is allowed for rounding.
    const auto units = platform::window::dialogUnits(widgetOf(dialog)->font());
    EXPECT_NEAR(dialog.size().width(), 100 * units.x, 1.0);
    EXPECT_NEAR(dialog.size().height(), 60 * units.y, 1.0);
    EXPECT_NEAR(dialog.position().x(), 10 * units.x, 1.0);

    // WinWindowFromID gives 0 when no child has the id, hence the asserts before the handles are
    // used.
    const HWND bottom = WinWindowFromID(dialog.handle(), 30);
    const HWND top = WinWindowFromID(dialog.handle(), 31);
    ASSERT_NE(bottom, 0u);
    ASSERT_NE(top, 0u);
    QWidget* bottomLabel = platform::window::widgetOf(bottom);
    // Template y counts upward from the bottom, so a control at y 0 has its bottom edge on the
    // frame's last pixel row, height - 1.
    EXPECT_EQ(bottomLabel->geometry().bottom(), widgetOf(dialog)->height() - 1)
        << "y 0 is the bottom of the frame";
    EXPECT_EQ(widgetOf(dialog)->palette().color(QPalette::Window), QColor(204, 204, 204));
    EXPECT_EQ(platform::window::widgetOf(top)->palette().color(QPalette::WindowText),
              QColor(0, 0, 180));
    EXPECT_EQ(platform::window::widgetOf(top)->palette().color(QPalette::Window),
              QColor(204, 204, 204))
        << "what the control does not set comes from the frame";
}

TEST(DialogTemplate, EscIsCancelAndEnterPressesTheDefaultButton) {
    registerTestControls();
    IFrameWindow dialog(IResourceId(20, resources()), IWindow::desktopWindow(), nullptr,
                        IFrameWindow::dialogResource);
    dialog.show();
    dialog.setFocus();
    CommandLog log;
    log.handleEventsFor(&dialog);
    QTest::keyClick(widgetOf(dialog), Qt::Key_Escape);
    QTest::keyClick(widgetOf(dialog), Qt::Key_Return);
    pump();
    // Esc gives DID_CANCEL, and Return presses the default button, whose click sends id 1. The log
    // holds them in that order.
    EXPECT_EQ(log.commands, (std::vector<unsigned long>{DID_CANCEL, 1}));
}

// Template 77 is not in the given library, so building from it throws. With an id alone, the frame
// looks in the user resource library: 105 throws and 20 builds. The library is reset to nullptr so
// later tests see none.
TEST(DialogTemplate, RequiredTemplateThatIsMissingThrows) {
    EXPECT_THROW(IFrameWindow(IResourceId(77, resources()), IWindow::desktopWindow(), nullptr,
                              IFrameWindow::dialogResource),
                 IException);
    IApplication::current().setUserResourceLibrary(&resources());
    EXPECT_THROW(IFrameWindow(105, IFrameWindow::dialogResource), IException);
    IFrameWindow fromLibrary(20, IFrameWindow::dialogResource);
    EXPECT_EQ(fromLibrary.title(), "Options");
    IApplication::current().setUserResourceLibrary(nullptr);
}

TEST(DialogTemplate, MouseAlignedFrameStandsFromThePointer) {
    QCursor::setPos(400, 300);
    // The expectation uses the pointer position read back through IWindow, not the 400,300 passed
    // to setPos. Template 21 stands 20 by 10 dialog units left of and below it.
    const IPoint pointer = IWindow::pointerPosition();
    IFrameWindow frame(IResourceId(21, resources()), IWindow::desktopWindow(), nullptr,
                       IFrameWindow::dialogResource);
    EXPECT_TRUE(frame.isVisible()) << "WS_VISIBLE in the template";
    const auto units = platform::window::dialogUnits(widgetOf(frame)->font());
    EXPECT_NEAR(frame.position().x(), pointer.x() - 20 * units.x, 1.0);
    EXPECT_NEAR(frame.position().y(), pointer.y() - 10 * units.y, 1.0);
}

TEST(Extensions, BelowTheClientAsHighAsTheirMinimumWithASeparatorLine) {
    TestFrame frame;
    TestWindow client(&frame, &frame);
    TestWindow info(&frame, &frame);
    info.widget()->setMinimumHeight(24);
    frame.setClient(&client);
    frame.addExtension(&info, IFrameWindow::belowClient, IFrameWindow::thinLine);
    // The extension sits below the client at its minimum height of 24, with a one-pixel line above
    // it. So in bottom-up coordinates the client starts at y 25 and fills the rest of the 300 by
    // 200 frame.
    EXPECT_EQ(client.rect(), IRectangle(0, 25, 300, 200));
    EXPECT_EQ(info.rect(), IRectangle(0, 0, 300, 24));

    // Resizing to 500 wide stretches the extension across the new width at the same height.
    frame.sizeTo(ISize(500, 200));
    EXPECT_EQ(info.rect(), IRectangle(0, 0, 500, 24)) << "across the frame's width";

    // moveSizeToClient takes the rectangle the client should have and grows the frame around it.
    // The frame's bottom drops by the 25 pixels of extension and line, from 60 to 35, and the
    // client comes out 240 by 180.
    frame.moveSizeToClient(IRectangle(50, 60, 290, 240));
    EXPECT_EQ(frame.rect(), IRectangle(50, 60 - 25, 290, 240));
    EXPECT_EQ(client.widget()->size(), QSize(240, 180));
}

TEST(Title, ShowsObjectAndViewOrJustTheFramesTitle) {
    TestFrame frame;
    // With no object text the frame's own title shows alone, and view text is added after " - ".
    // Empty view text drops the separator too, and object text takes the place of the frame's
    // title.
    ITitle title(&frame, nullptr, nullptr, 0);
    EXPECT_EQ(frame.title(), "Test frame");
    title.setViewText("/pics/cat.jpg");
    EXPECT_EQ(frame.title(), "Test frame - /pics/cat.jpg");
    title.setViewText("");
    EXPECT_EQ(frame.title(), "Test frame");
    title.setObjectText("ZELTOR").setViewText("b.bmp");
    EXPECT_EQ(frame.title(), "ZELTOR - b.bmp");
}

TEST(Placement, RestoreRectOfAMaximizedFrameIsItsNormalRectangle) {
    TestFrame frame;
    frame.show();
    frame.maximize();
    // Maximizing may finish asynchronously, so waitFor polls until the frame reports maximized and
    // its rectangle has left (100,100,400,300). restoreRect must still give that normal rectangle.
    ASSERT_TRUE(waitFor(
        [&] { return frame.isMaximized() && frame.rect() != IRectangle(100, 100, 400, 300); }));
    EXPECT_EQ(frame.restoreRect(), IRectangle(100, 100, 400, 300));
}

} // namespace
