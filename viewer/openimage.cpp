/*
 * Loads an image file on a reader thread while the window stays responsive. startReaderThread
 * claims the loading flag and starts a thread running openImage, which shows the file dialog and
 * decodes there but touches window members only inside runOnGuiThread calls. installImage puts the
 * result into the window, and endLoad clears the flag on the user-interface thread and carries out
 * any close that CloseWhileLoading held back.
 */
#include "viewer/mainwindow.h"

#include "platform/base/pathinfo.h"
#include "platform/gpi/igbitmap.h"
#include "platform/window/guithread.h"
#include "platform/window/ievent.h"
#include "platform/window/ifiledialog.h"
#include "platform/window/imessagebox.h"
#include "platform/window/ipointerhandle.h"
#include "viewer/readerthread.h"

#include <memory>

namespace {

void showErrorBox(const char* title, const char* text) {
    IMessageBox box(IWindow::desktopWindow());
    box.setTitle(title);
    box.show(text,
             IMessageBox::okButton | IMessageBox::defButton1 | IMessageBox::errorIcon |
                 IMessageBox::moveable | IMessageBox::systemModal,
             0);
}

// The part of a path up to and including its last directory separator, and
// the part after it.
IString directoryOf(const IString& path) {
    // lastIndexOf is 1-based and 0 when absent: /img/a.jpg gives 5 and so /img/, while a bare name
    // gives an empty directory.
    std::size_t slash = path.lastIndexOf('/');
    return slash ? path.subString(1, slash) : IString();
}
IString fileNameOf(const IString& path) {
    return path.subString(path.lastIndexOf('/') + 1);
}

} // namespace

void MainWindow::startReaderThread() {
    // Loads never overlap: an Open while one is under way starts none.
    if (loading.exchange(true))
        return;
    auto* function = new ReaderThreadFn(*this, &MainWindow::openImage);
    try {
        IThread thread(IReference<IThreadFn>(function), IThread::defaultAutoInitGUI());
    } catch (...) {
        loading = false;
        function->removeRef();
        throw;
    }
    function->removeRef();
}

void MainWindow::endLoad() {
    // The flag is cleared before close(), since CloseWhileLoading would otherwise hold that close
    // back again and the window would never close.
    loading = false;
    if (closePending) {
        closePending = false;
        close();
    }
}

Boolean MainWindow::CloseWhileLoading::dispatchHandlerEvent(IEvent& event) {
    if (event.eventId() != WM_CLOSE || !window.loading)
        return false;
    // Hiding makes the close look immediate; setting the result and returning true consumes the
    // event until endLoad repeats it.
    window.hide();
    window.closePending = true;
    event.setResult(true);
    return true;
}

void MainWindow::openImage() {
    // Its destructor runs on every way out of openImage, after the catch blocks, and hands endLoad
    // to the user-interface thread; if that hand-over throws, only the flag is cleared, since a
    // destructor must not throw.
    struct LoadEnd {
        MainWindow& window;
        ~LoadEnd() {
            try {
                platform::runOnGuiThread([this] { window.endLoad(); });
            } catch (...) {
                window.loading = false;
            }
        }
    } loadEnd{*this};

    try {
        IString initialName;
        platform::runOnGuiThread([&] {
            if (lastFileName.length() == 0)
                lastFileName = fileMask;
            initialName = loadDirectory + lastFileName;
        });

        IFileDialog::Settings settings;
        settings.setOKButtonText("Load");
        settings.setTitle("ZELTOR - Load Image");
        settings.setFileName(initialName);
        settings.setOpenDialog();
        IFileDialog dialog(IWindow::desktopWindow(), this, settings, IFileDialog::defaultStyle());
        if (!dialog.pressedOK())
            return;

        const IString path = dialog.fileName(0);
        platform::runOnGuiThread([&] {
            validateMenubar(false);
            setMousePointer(ISystemPointerHandle(ISystemPointerHandle::wait));
            loadDirectory = directoryOf(path);
        });

        // The JPEG decoder is tried first; a null result falls back to the platform's bitmap
        // loader, whose failure shows a box and leaves image null.
        std::unique_ptr<IGBitmap> image(readJPEGFile(path));
        if (!image) {
            try {
                image = std::make_unique<IGBitmap>(path);
            } catch (IException&) {
                showErrorBox("ZELTOR - Error reading image file",
                             "ZELTOR is unable to load the selected image file.");
            }
        }

        std::unique_ptr<IGBitmap> copy;
        IString sizeText;
        if (image) {
            // The copy and the file's size are made here, off the
            // user-interface thread.
            const IPoint p = image->position();
            const IPoint q(p + image->size());
            copy = std::make_unique<IGBitmap>(*image, IRectangle(p.minimum(q), p.maximum(q)),
                                              IGBitmap::normal);
            // Zeroed first, so a query that leaves it untouched shows a size of 0.
            FILESTATUS3 status{};
            DosQueryPathInfo(path, FIL_STANDARD, &status, sizeof status);
            sizeText = formatNumber(status.cbFile);
        }

        // The new image and the commands that act on it arrive in one step,
        // so that no command lands between the title and the menu.
        platform::runOnGuiThread([&] {
            if (image)
                installImage(image.release(), copy.release(), path, sizeText);
            else
                lastFileName = fileMask;
            validateMenubar(true);
            setMousePointer(IPointerHandle(0));
        });
    } catch (IException& exception) {
        showErrorBox("ZELTOR - OCL Exception Error! (reader thread)", exception.text(0));
        // This close arrives while loading is still set, so CloseWhileLoading holds it until
        // endLoad runs.
        close();
    } catch (...) {
        showErrorBox("ZELTOR - Unkown Exception Error! (reader thread)",
                     "Unkown exception was caught.");
        close();
    }
}

void MainWindow::installImage(IGBitmap* source, IGBitmap* destination, const IString& path,
                              const IString& sizeText) {
    closeImage();
    sourceBitmap = source;
    destinationBitmap = destination;
    sourceGraphics.addAsFirst(*sourceBitmap);
    destinationGraphics.addAsFirst(*destinationBitmap);
    title.setViewText(path);
    sourceSizeField.setText(sizeText);
    // The destination starts as a full copy of the source, so its fields repeat the source's.
    destinationSizeField.setText(sourceSizeField.text());
    lastFileName = fileNameOf(path);
    sourceDimensionsField.setText(dimensionsText(*sourceBitmap));
    destinationDimensionsField.setText(sourceDimensionsField.text());
    imageLoaded = 1;
    sourceCanvas.setLayoutDistorted(kLayoutFlags, 0);
    destinationCanvas.setLayoutDistorted(kLayoutFlags, 0);
    sourceColoursField.setText("?");
    destinationColoursField.setText("?");
}

IString MainWindow::formatNumber(const unsigned long number) const {
    IString text(number);
    if (thousandsSeparator == 0)
        return text;
    const IString separator(thousandsSeparator);
    // IString positions are 1-based and insert puts the separator after the given position; the
    // step of 4 skips the one just added. For 1234567, inserts after 1, 5 and 9 give 1,234,567,
    // plus a trailing separator that strip removes; for 123456 the insert after 0 adds a leading
    // one, also stripped.
    for (std::size_t position = text.length() % 3; position <= text.length(); position += 4)
        text.insert(separator, position);
    return text.strip(thousandsSeparator);
}
