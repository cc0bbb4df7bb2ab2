// Windows on the desktop beside the frames: pop-up menus, the notification
// of a frame that another window covers, message boxes and the file dialog.

#include "windowtesting.h"

#include "platform/window/ifiledialog.h"
#include "platform/window/imenu.h"
#include "platform/window/imessagebox.h"
#include "platform/window/wincalls.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace windowtest;

namespace {

QMenu* openPopUp() {
    // A pop-up menu is a top-level widget, so the first visible QMenu among them is the open one.
    // nullptr means none is open.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible())
            return menu;
    return nullptr;
}

TEST(PopUpMenu, ShowsAtThePointInTheOwnersCoordinatesAndSendsTheChoiceToTheOwner) {
    TestFrame frame;
    frame.show();
    CommandLog log;
    log.handleEventsFor(&frame);
    bool deleted = false;
    // The subclass exists only to set the caller's flag when the menu is destroyed.
    struct Menu : IPopUpMenu {
        Menu(IWindow* owner, bool& gone) : IPopUpMenu(owner), gone(gone) {}
        ~Menu() override { gone = true; }
        bool& gone;
    };
    auto* menu = new Menu(&frame, deleted);
    menu->addText(1115, "JPEG ~compression options").addText(1116, "JPEG ~decompression options");
    menu->setAutoDeleteObject(true);
    menu->show(IPoint(20, 30));

    QMenu* shown = openPopUp();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->actions().size(), 2);
    EXPECT_EQ(shown->actions()[1]->text(), "JPEG &decompression options");
    // The point (20, 30) counts upward from the owner's bottom, so it maps to the owner widget's
    // row height - 1 - 30 before going global.
    const QPoint expected =
        frame.widget()->mapToGlobal(QPoint(20, frame.widget()->height() - 1 - 30));
    EXPECT_EQ(shown->pos(), expected);

    // trigger sends item 1116, and hide closes the menu as a choice would. pump lets the menu
    // command reach the owner and the auto-delete menu be destroyed.
    shown->actions()[1]->trigger();
    shown->hide();
    pump();
    EXPECT_EQ(log.commands, std::vector<unsigned long>{1116});
    EXPECT_EQ(log.sources, std::vector{ICommandEvent::menu});
    EXPECT_TRUE(deleted) << "the menu went with its window";
}

// Counts the WM_VRNENABLED that reach a frame, and lets them go on.
class CoverLog : public IHandler {
public:
    int count = 0;
    // Returning false passes every event on, so the frame's own handling is unaffected.
    Boolean dispatchHandlerEvent(IEvent& event) override {
        if (event.eventId() == WM_VRNENABLED)
            ++count;
        return false;
    }
};

TEST(VisibleRegion, FrameHearsOfWindowsShownOrRaisedOverIt) {
    TestFrame banner;
    banner.show();
    CoverLog log;
    log.handleEventsFor(&banner);
    TestFrame other;
    other.show();
    // Notification is off by default, so nothing is counted until it is switched on.
    EXPECT_EQ(log.count, 0) << "notification is off";

    ASSERT_TRUE(WinSetVisibleRegionNotify(banner.handle(), TRUE));
    other.hide();
    other.show();
    // Hiding and then showing the other frame over the banner counts one, and activating it counts
    // another.
    EXPECT_EQ(log.count, 1);
    other.setFocus();
    EXPECT_EQ(log.count, 2) << "activating raises the other frame";

    TestFrame apart;
    apart.moveTo(IPoint(500, 500));
    apart.show();
    EXPECT_EQ(log.count, 2) << "a window that covers nothing of it";

    // After notification is switched off, activating the other frame again counts nothing.
    ASSERT_TRUE(WinSetVisibleRegionNotify(banner.handle(), FALSE));
    other.setFocus();
    EXPECT_EQ(log.count, 2);
}

TEST(VisibleRegion, RaisingChangesNeitherPlaceNorSizeNorActivation) {
    TestFrame frame, active;
    frame.show();
    active.show();
    active.setFocus();
    const IRectangle before = frame.rect();
    // SWP_ZORDER with HWND_TOP raises the frame while the zero position and size are ignored. The
    // rectangle is unchanged and the active frame keeps the focus.
    EXPECT_TRUE(WinSetWindowPos(frame.handle(), HWND_TOP, 0, 0, 0, 0, SWP_ZORDER));
    EXPECT_EQ(frame.rect(), before);
    EXPECT_TRUE(active.hasFocus());
    EXPECT_FALSE(frame.hasFocus());
}

// Presses a button of the next message box that comes up, as a person would.
void pressInBox(QMessageBox::StandardButton button, QString* title, QString* text) {
    platform::window::ensureApplication(); // timers need it
    // The timer is set up before the box is shown, because show blocks. Every 5 ms it checks for a
    // visible QMessageBox as the active modal widget, records its title and text, clicks the
    // button, and then stops and deletes itself.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        *title = box->windowTitle();
        *text = box->text();
        box->button(button)->click();
        timer->deleteLater();
        timer->stop();
    });
    timer->start();
}

TEST(MessageBox, ShowsTitleTextIconAndReturnsThePressedButton) {
    QString title, text;
    pressInBox(QMessageBox::Ok, &title, &text);
    IMessageBox box(IWindow::desktopWindow());
    box.setTitle("ZELTOR - File Error!");
    auto response =
        box.show("cannot be opened",
                 IMessageBox::okButton | IMessageBox::defButton1 | IMessageBox::errorIcon |
                     IMessageBox::moveable | IMessageBox::systemModal,
                 0);
    // show returns the Response of the pressed button: Ok gives ok, and No on a yes/no box gives
    // no.
    EXPECT_EQ(response, IMessageBox::ok);
    EXPECT_EQ(title, "ZELTOR - File Error!");
    EXPECT_EQ(text, "cannot be opened");

    pressInBox(QMessageBox::No, &title, &text);
    EXPECT_EQ(box.show("again?", IMessageBox::yesNoButton), IMessageBox::no);
}

TEST(MessageBox, ShownFromAnotherThreadWhileTheLoopRuns) {
    TestFrame frame;
    QString title, text;
    std::atomic<bool> done = false;
    IMessageBox::Response response = IMessageBox::unknown;
    pressInBox(QMessageBox::Ok, &title, &text);
    // The reader thread blocks in show until the main-thread timer answers the box, then sets
    // done. The main thread polls done with waitFor before the join.
    std::thread reader([&] {
        IMessageBox box(&frame);
        box.setTitle("ZELTOR - Error reading image file");
        response = box.show("ZELTOR is unable to load the selected image file.",
                            IMessageBox::okButton | IMessageBox::errorIcon);
        done = true;
    });
    EXPECT_TRUE(waitFor([&] { return done.load(); }));
    reader.join();
    EXPECT_EQ(response, IMessageBox::ok);
    EXPECT_EQ(title, "ZELTOR - Error reading image file");
}

// Types into the open file dialog's name field and presses its button, or
// cancels it; reports what the dialog listed.
void answerFileDialog(const QString& typed, QStringList* listed) {
    platform::window::ensureApplication();
    // After 10 ms the dialog is the active modal widget. Its QFileSystemModel fills rows
    // asynchronously, so waitFor waits for the directory to be listed before names are read.
    QTimer::singleShot(10, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        const QModelIndex root = model->index(dialog->directory().absolutePath());
        ASSERT_TRUE(waitFor([&] { return model->rowCount(root) > 0; }));
        if (listed) {
            for (int row = 0; row < model->rowCount(root); ++row) {
                const QModelIndex index = model->index(row, 0, root);
                // Names the filter rejects are hidden, or shown disabled.
                if (model->flags(index) & Qt::ItemIsEnabled)
                    *listed << model->fileName(index);
            }
        }
        // Empty typed text means cancel: the dialog is rejected without touching the name field.
        if (typed.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(typed);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
    });
}

// Of the three files, the mask "*.jpg;*.GIF" lists cat.JPG and dog.gif despite the letter case and
// leaves notes.txt out. fileName(0) is the chosen file's full path, and a rejected dialog reports
// pressedOK as false.
TEST(FileDialog, OpensWithTheMaskAndGivesTheChosenFullPath) {
    QTemporaryDir dir;
    for (const char* name : {"cat.JPG", "dog.gif", "notes.txt"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    IFileDialog::Settings settings;
    settings.setOKButtonText("Load").setTitle("ZELTOR - Load Image").setOpenDialog();
    settings.setFileName((dir.path() + "/*.jpg;*.GIF").toLocal8Bit().constData());

    QStringList listed;
    answerFileDialog("cat.JPG", &listed);
    IFileDialog dialog(IWindow::desktopWindow(), nullptr, settings);
    EXPECT_TRUE(dialog.pressedOK());
    EXPECT_EQ(QString(dialog.fileName(0)), dir.filePath("cat.JPG"));
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"cat.JPG", "dog.gif"})) << "patterns match in any letter case";

    answerFileDialog(QString(), nullptr);
    IFileDialog cancelled(IWindow::desktopWindow(), nullptr, settings);
    EXPECT_FALSE(cancelled.pressedOK());
}

} // namespace
