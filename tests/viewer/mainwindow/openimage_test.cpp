// Opening images on the reader thread: the file dialog as the user answers
// it, the JPEG decoder and then the platform loader, the installed images
// and their fields, the failures, and the user-interface thread's freedom
// while a file decodes.

#include "tests/support/messageboxwatcher.h"
#include "tests/viewer/jpeg/jpegfiles.h"
#include "tests/viewer/mainwindow/mainwindowtesting.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>
#include <vector>

using namespace mainwindowtest;
using P = MainWindowProbe;

namespace {

// Answers each file dialog in turn, as a person would: types the path into
// the name field and presses Load, or presses Cancel (no path). Records what
// each dialog showed when it came up.
class FileDialogDriver {
public:
    struct Seen {
        std::string title;
        std::string okText;
        std::string directory;
        std::string fileName;
        QStringList filters;
    };

    explicit FileDialogDriver(std::vector<std::optional<std::string>> answers,
                              std::function<void()> whileOpen = {})
        : answers(std::move(answers)), whileOpen(std::move(whileOpen)) {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { look(); });
        timer.start();
    }

    std::vector<Seen> seen;

private:
    void look() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(top);
            if (!dialog || !dialog->isVisible() || dialog == answered)
                continue;
            answered = dialog;
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
            QPushButton* load = nullptr;
            QPushButton* cancel = nullptr;
            for (QAbstractButton* b : buttons->buttons()) {
                if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole)
                    load = qobject_cast<QPushButton*>(b);
                if (buttons->buttonRole(b) == QDialogButtonBox::RejectRole)
                    cancel = qobject_cast<QPushButton*>(b);
            }
            seen.push_back({dialog->windowTitle().toStdString(),
                            load ? load->text().toStdString() : "",
                            dialog->directory().absolutePath().toStdString(),
                            name->text().toStdString(), dialog->nameFilters()});
            if (whileOpen)
                whileOpen();
            const std::size_t n = seen.size() - 1;
            const std::optional<std::string> answer =
                n < answers.size() ? answers[n] : std::nullopt;
            if (answer) {
                // The dialogs open in the test's folder: the name is typed
                // as a person types it there.
                const std::filesystem::path file(*answer);
                std::error_code gone;
                if (!std::filesystem::equivalent(file.parent_path(),
                                                 dialog->directory().absolutePath().toStdString(),
                                                 gone)) {
                    ADD_FAILURE() << "the dialog is in " << seen.back().directory;
                    QTest::mouseClick(cancel, Qt::LeftButton);
                    return;
                }
                // The dialog has the focus, as it has when it comes up on a
                // desktop; typing over the selected initial name replaces it.
                dialog->activateWindow();
                QApplication::setActiveWindow(dialog);
                name->setFocus();
                name->selectAll();
                QTest::keyClicks(name, QString::fromStdString(file.filename().string()));
                if (QCompleter* completer = name->completer())
                    completer->popup()->hide();
                QTest::mouseClick(load, Qt::LeftButton);
            } else {
                QTest::mouseClick(cancel, Qt::LeftButton);
            }
            return;
        }
    }

    std::vector<std::optional<std::string>> answers;
    std::function<void()> whileOpen;
    QPointer<QFileDialog> answered;
    QTimer timer;
};

class OpenImage : public MainWindowTest {
protected:
    // Shown, its dialogs starting in the test's folder (the last load's).
    MainWindow& createInFolder() {
        MainWindow& w = createShown();
        P::loadDirectory(w) = folder().c_str();
        return w;
    }
    // Alt+O, as the user opens a file; returns when the load has ended.
    void open(MainWindow& w) {
        typeKey(w, Qt::Key_O, Qt::AltModifier);
        pump(); // the accelerator's command is posted
        ASSERT_TRUE(waitFor([&] { return !P::loading(w); }, 60000));
        pump();
    }
    std::string writeJpeg(const std::string& name, int width, int height,
                          std::size_t paddedTo = 0) {
        jpegtest::Bytes bytes = jpegtest::compress(imagetesting::drawPicture(width, height));
        // Bytes after the end of the image are never read.
        if (paddedTo > bytes.size())
            bytes.resize(paddedTo, 0);
        const std::string path = dir.path(name);
        imagetesting::writeBytes(path, bytes);
        return path;
    }
    std::string folder() const { return dir.str() + "/"; }
};

TEST_F(OpenImage, FormatNumberGroupsByTheThousandsSeparator) {
    const std::pair<unsigned long, const char*> comma[] = {{0, "0"},
                                                           {12, "12"},
                                                           {999, "999"},
                                                           {1000, "1,000"},
                                                           {123456, "123,456"},
                                                           {1234567, "1,234,567"},
                                                           {4294967295, "4,294,967,295"}};
    MainWindow& w = create();
    for (auto [n, text] : comma)
        EXPECT_EQ(w.formatNumber(n), IString(text)) << n;
    destroy();

    // A stored integer 0 gives the separator 0: no grouping.
    writeFile(dir.path("user.ini"), "[PM_National]\nsThousand = 0\n");
    MainWindow& plain = create();
    ASSERT_EQ(P::thousandsSeparator(plain), 0);
    for (auto [n, text] : comma)
        EXPECT_EQ(plain.formatNumber(n), IString(std::to_string(n).c_str())) << n;
}

TEST_F(OpenImage, FirstDialogStartsWithTheDirectoryAndTheMask) {
    storeSettings(100, 100, 600, 500, 50, 50, 1, folder().c_str(), "", "*.JPG;*.BMP");
    MainWindow& w = createShown();
    FileDialogDriver driver({std::nullopt});
    open(w);
    ASSERT_EQ(driver.seen.size(), 1u);
    const auto& seen = driver.seen[0];
    EXPECT_EQ(seen.title, "ZELTOR - Load Image");
    EXPECT_EQ(seen.okText, "Load");
    EXPECT_EQ(seen.directory, std::filesystem::canonical(dir.str()).string());
    EXPECT_EQ(seen.filters.join(" ").toStdString(), "*.JPG *.BMP");
    EXPECT_EQ(P::lastFileName(w), IString("*.JPG;*.BMP"));
}

TEST_F(OpenImage, CancelChangesNothing) {
    MainWindow& w = createInFolder();
    P::install(w, makeBitmap(20, 10), "/before/old.bmp", "600");
    const std::set<unsigned long> menu = enabledItems(P::menuBar(w));
    IGBitmap* before = P::sourceBitmap(w);
    FileDialogDriver driver({std::nullopt});
    open(w);
    EXPECT_EQ(driver.seen.size(), 1u);
    EXPECT_EQ(P::sourceBitmap(w), before);
    EXPECT_EQ(P::title(w).viewText(), IString("/before/old.bmp"));
    EXPECT_EQ(fieldText(1103), IString("20x10"));
    EXPECT_EQ(enabledItems(P::menuBar(w)), menu);
    EXPECT_EQ(widgetOf(w)->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(P::loadDirectory(w), IString(folder().c_str()));
}

TEST_F(OpenImage, LoadShowsTheImageInBothPanes) {
    const std::string path = writeJpeg("photo.jpg", 640, 480, 1234567);
    MainWindow& w = createInFolder();
    MessageBoxWatcher boxes;
    FileDialogDriver driver({path, std::nullopt});
    open(w);

    EXPECT_TRUE(boxes.boxes().empty());
    ASSERT_EQ(P::imageLoaded(w), 1);
    IGBitmap* source = P::sourceBitmap(w);
    IGBitmap* destination = P::destinationBitmap(w);
    ASSERT_TRUE(source && destination);
    EXPECT_NE(source, destination);
    EXPECT_TRUE(imagetesting::samePixels(source->pixels(), jpegtest::djpeg(path)));
    EXPECT_TRUE(imagetesting::samePixels(destination->pixels(), jpegtest::djpeg(path)));
    EXPECT_EQ(P::title(w).viewText(), IString(path.c_str()));
    const char* expected[] = {"1,234,567", "?", "640x480", "1,234,567", "?", "640x480"};
    for (unsigned long id = 1101; id <= 1106; ++id)
        EXPECT_EQ(fieldText(id), IString(expected[id - 1101])) << id;
    EXPECT_EQ(P::loadDirectory(w), IString(folder().c_str()));
    EXPECT_EQ(P::lastFileName(w), IString("photo.jpg"));
    EXPECT_EQ(enabledItems(P::menuBar(w)).count(idRotate), 1u);
    EXPECT_EQ(widgetOf(w)->cursor().shape(), Qt::ArrowCursor);

    // The next dialog starts with the file just loaded; the copy stays as
    // loaded when the source turns.
    const std::vector<std::uint32_t> copy(destination->pixels().pixels(),
                                          destination->pixels().pixels() + 640 * 480);
    typeKey(w, Qt::Key_9, Qt::ControlModifier);
    pump();
    EXPECT_EQ(destination->size(), ISize(640, 480));
    EXPECT_TRUE(std::equal(copy.begin(), copy.end(), destination->pixels().pixels()));
    open(w);
    ASSERT_EQ(driver.seen.size(), 2u);
    EXPECT_EQ(driver.seen[1].fileName, "photo.jpg");
    EXPECT_EQ(driver.seen[1].directory, std::filesystem::canonical(dir.str()).string());
}

TEST_F(OpenImage, FailedLoadKeepsThePreviousImage) {
    const std::string good = writeJpeg("good.jpg", 32, 24);
    const std::string broken = dir.path("broken.jpg");
    writeFile(broken, "this is no picture at all");
    MainWindow& w = createInFolder();
    MessageBoxWatcher boxes;
    FileDialogDriver driver({good, broken, std::nullopt});
    open(w);
    IGBitmap* before = P::sourceBitmap(w);
    ASSERT_NE(before, nullptr);

    open(w);
    const auto shown = boxes.boxes();
    ASSERT_EQ(shown.size(), 1u) << P::title(w).viewText() << " " << driver.seen[1].fileName;
    EXPECT_EQ(shown[0].title, "ZELTOR - Error reading image file");
    EXPECT_EQ(shown[0].text, "ZELTOR is unable to load the selected image file.");
    EXPECT_EQ(P::sourceBitmap(w), before);
    EXPECT_EQ(P::imageLoaded(w), 1);
    EXPECT_EQ(P::title(w).viewText(), IString(good.c_str()));
    EXPECT_EQ(fieldText(1103), IString("32x24"));
    EXPECT_EQ(P::lastFileName(w), IString(kDefaultMask));
    EXPECT_EQ(enabledItems(P::menuBar(w)).count(idRotate), 1u);
    EXPECT_EQ(widgetOf(w)->cursor().shape(), Qt::ArrowCursor);

    // The next dialog opens in that folder with the mask.
    open(w);
    ASSERT_EQ(driver.seen.size(), 3u);
    EXPECT_EQ(driver.seen[2].directory, std::filesystem::canonical(dir.str()).string());
    EXPECT_EQ(driver.seen[2].filters.join(" ").toStdString(),
              QString(kDefaultMask).replace(";", " ").toStdString());
}

TEST_F(OpenImage, BitmapFileGoesToTheLoaderAfterTheDecoder) {
    const std::string path = dir.path("picture.BMP");
    writeBmp(path, 7, 5);
    MainWindow& w = createInFolder();
    MessageBoxWatcher boxes;
    jpegtest::StderrCapture stderrText;
    FileDialogDriver driver({path});
    open(w);
    EXPECT_TRUE(boxes.boxes().empty());
    ASSERT_EQ(P::imageLoaded(w), 1);
    EXPECT_EQ(fieldText(1103), IString("7x5"));
    EXPECT_EQ(fieldText(1101), IString(std::to_string(std::filesystem::file_size(path)).c_str()));
    EXPECT_EQ(pixelAt(*P::sourceBitmap(w), 6, 4), uniqueColour(6, 4));
    EXPECT_EQ(pixelAt(*P::destinationBitmap(w), 0, 0), uniqueColour(0, 0));
    // The JPEG library said why it refused the file.
    EXPECT_GE(stderrText.lines(), 1);
}

TEST_F(OpenImage, InterfaceServesEventsWhileALargeFileDecodes) {
    const std::string path = writeJpeg("large.jpg", 4000, 3000);
    MainWindow& w = createInFolder();
    P::install(w, makeBitmap(8, 6), "/before/old.bmp", "100");
    IGBitmap* before = P::sourceBitmap(w);
    // Opens asked for while a load runs, in its dialog and during the decode.
    FileDialogDriver driver({path}, [&] { EXPECT_TRUE(command(idOpen)); });

    // The load's start disables the image commands and shows the wait
    // pointer in one step; from then until the new image comes it decodes.
    int ticksWhileDecoding = 0;
    bool waitPointer = true, viewCommandsEnabled = true;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!P::loading(w) || P::sourceBitmap(w) != before ||
            enabledItems(P::menuBar(w)).count(idRotate))
            return;
        if (++ticksWhileDecoding == 3) {
            EXPECT_TRUE(command(idOpen));
        }
        waitPointer = waitPointer && widgetOf(w)->cursor().shape() == Qt::WaitCursor;
        viewCommandsEnabled =
            viewCommandsEnabled && enabledItems(P::menuBar(w)).count(idViewSource);
    });
    tick.start();
    open(w);
    tick.stop();

    EXPECT_GT(ticksWhileDecoding, 0);
    EXPECT_TRUE(waitPointer);
    EXPECT_TRUE(viewCommandsEnabled);
    EXPECT_EQ(widgetOf(w)->cursor().shape(), Qt::ArrowCursor);
    ASSERT_EQ(P::imageLoaded(w), 1);
    EXPECT_EQ(fieldText(1103), IString("4000x3000"));
    // No second dialog came: one load at a time.
    pump();
    EXPECT_FALSE(P::loading(w));
    EXPECT_EQ(driver.seen.size(), 1u);
}

} // namespace
