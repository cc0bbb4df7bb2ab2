/*
 * Carries out the main window's commands. command() maps each id to a change of the split canvas,
 * the source bitmap, an option window, the reader thread, the about box, closing the image, or a
 * resize of the destination. The compression and decompression windows are built on first use,
 * kept in members, and moved to the pointer when opened again. validateMenubar, showHorizontal and
 * showVertical keep the menu's enabled items and check marks in step with imageLoaded and the
 * canvas orientation. closeImage clears the bitmaps and fields, after which imageLoaded is 0.
 */
#include "viewer/mainwindow.h"

#include "options/banner.h"
#include "options/compression.h"
#include "options/decompression.h"
#include "options/resize.h"
#include "platform/gpi/igbitmap.h"
#include "platform/window/iapplication.h"
#include "viewer/commandids.h"
#include "viewer/exceptionbox.h"

// The result goes both onto the event and to the caller, and it is true for every id the switch
// handles.
Boolean MainWindow::command(ICommandEvent& event) {
    const unsigned long id = event.commandId();
    Boolean handled = true;
    switch (id) {
    case idHorizontal:
        showHorizontal(true);
        break;
    case idVertical:
        showVertical(true);
        break;
    case idViewSource:
        // The percentages only take effect in the layout once the canvas is refreshed.
        splitCanvas.setSplitWindowPercentage(&sourceViewPort, 100);
        splitCanvas.setSplitWindowPercentage(&destinationViewPort, 0);
        splitCanvas.refresh();
        break;
    case idViewDestination:
        splitCanvas.setSplitWindowPercentage(&sourceViewPort, 0);
        splitCanvas.setSplitWindowPercentage(&destinationViewPort, 100);
        splitCanvas.refresh();
        break;
    case idRotate:
    case idTranspose:
        if (imageLoaded) {
            if (id == idRotate)
                sourceBitmap->rotateBy90();
            else
                sourceBitmap->transposeXForY();
            // Rotating and transposing can swap width and height, so the layout is redone and the
            // dimensions field rewritten. Reflecting keeps the size, so a refresh is enough there.
            sourceCanvas.setLayoutDistorted(kLayoutFlags, 0);
            sourceDimensionsField.setText(dimensionsText(*sourceBitmap));
        }
        break;
    case idReflectHorizontally:
    case idReflectVertically:
        if (imageLoaded) {
            if (id == idReflectHorizontally)
                sourceBitmap->reflectHorizontally();
            else
                sourceBitmap->reflectVertically();
            sourceCanvas.refresh();
        }
        break;
    case idCompressionOptions:
    case idDecompressionOptions:
        openOptionWindow(id);
        break;
    case idOpen:
        startReaderThread();
        break;
    case idAbout:
        showAbout();
        break;
    case idCloseView:
        closeImage();
        // With imageLoaded now 0, withImage is false and the image commands are disabled.
        validateMenubar(true);
        sourceCanvas.setLayoutDistorted(kLayoutFlags, 0);
        destinationCanvas.setLayoutDistorted(kLayoutFlags, 0);
        break;
    case idResize:
        if (imageLoaded)
            resizeDestination();
        break;
    default: // Crop, Save, Save as and ids outside the table go on to the default
        handled = false;
        break;
    }
    event.setResult(handled);
    return handled;
}

void MainWindow::openOptionWindow(unsigned long commandId) {
    IFrameWindow* window;
    if (commandId == idCompressionOptions)
        window = compressionWindow;
    else
        window = decompressionWindow;

    // A null member means the window was never built, or that every earlier attempt threw.
    if (!window) {
        // A window that cannot be built (its template, or a profile section
        // that lacks a later key) is reported, and the command can be given
        // again; the program goes on.
        try {
            // The member is assigned only when the constructor returns, so a throwing build leaves
            // it null and the next command tries again.
            if (commandId == idCompressionOptions)
                window = compressionWindow = new CompressionWindow(this, profile);
            else
                window = decompressionWindow = new DecompressionWindow(this, profile);
        } catch (IException& exception) {
            showExceptionBox(exception);
            return;
        }
    } else {
        // Only a window that already existed is moved. A new one opens where its own construction
        // placed it.
        const IRectangle r = window->rect();
        // A window 400 by 300 gives a half of (200, 150), so subtracting it places the window's
        // centre on the pointer.
        const IPoint half(static_cast<Coord>((r.right() - r.left()) * 0.5),
                          static_cast<Coord>((r.top() - r.bottom()) * 0.5));
        window->moveTo(IPoint(IWindow::pointerPosition() - half));
    }
    window->show(true);
    window->setFocus();
}

void MainWindow::showAbout() {
    // A modal box on the stack, destroyed when showModally returns.
    BannerWindow about(this);
    about.setFocus();
    about.showModally();
}

void MainWindow::resizeDestination() {
    ResizeWindow dialog(this, profile);
    dialog.showModally();
    // Only a result of 1 resizes the destination and redoes its layout and dimensions.
    if (dialog.result() == 1) {
        destinationBitmap->sizeTo(dialog.getNewSize());
        destinationCanvas.setLayoutDistorted(kLayoutFlags, 0);
        destinationDimensionsField.setText(dimensionsText(*destinationBitmap));
    }
}

Boolean MainWindow::makePopUpMenu(IMenuEvent& event) {
    // The menu deletes itself once dismissed, and it is placed at the pointer in coordinates
    // relative to the window.
    auto* menu = new IPopUpMenu(this, 0, IMenu::defaultStyle());
    menu->addText(idCompressionOptions, "JPEG ~compression options");
    menu->addText(idDecompressionOptions, "JPEG ~decompression options");
    menu->setAutoDeleteObject(true);
    menu->show(IPoint(IWindow::pointerPosition() - position()));
    event.setResult(true);
    return true;
}

MainWindow& MainWindow::validateMenubar(const int enable) {
    // Save, Save as and Crop are disabled whatever enable says. The two view items follow
    // imageLoaded alone.
    const Boolean withImage = enable && imageLoaded;
    menuBar.enableItem(idSave, false);
    menuBar.enableItem(idSaveAs, false);
    menuBar.enableItem(idCloseView, withImage);
    menuBar.enableItem(idRotate, withImage);
    menuBar.enableItem(idReflectHorizontally, withImage);
    menuBar.enableItem(idReflectVertically, withImage);
    menuBar.enableItem(idTranspose, withImage);
    menuBar.enableItem(idCrop, false);
    menuBar.enableItem(idResize, withImage);
    menuBar.enableItem(idViewSource, imageLoaded != 0);
    menuBar.enableItem(idViewDestination, imageLoaded != 0);
    return *this;
}

MainWindow& MainWindow::showHorizontal(const int show) {
    // A show of false selects the other orientation, so the canvas always has one of the two.
    if (!show)
        return showVertical(true);
    splitCanvas.setOrientation(ISplitCanvas::horizontalSplit);
    menuBar.uncheckItem(idVertical);
    menuBar.checkItem(idHorizontal);
    return *this;
}

MainWindow& MainWindow::showVertical(const int show) {
    if (!show)
        return showHorizontal(true);
    splitCanvas.setOrientation(ISplitCanvas::verticalSplit);
    menuBar.checkItem(idVertical);
    menuBar.uncheckItem(idHorizontal);
    return *this;
}

MainWindow& MainWindow::closeImage() {
    // Each view's graphic is removed from its list before its bitmap is deleted, and an empty list
    // leaves that bitmap alone.
    if (!sourceGraphics.isEmpty()) {
        sourceGraphics.removeFirst();
        delete sourceBitmap;
        sourceBitmap = nullptr;
    }
    if (!destinationGraphics.isEmpty()) {
        destinationGraphics.removeFirst();
        delete destinationBitmap;
        destinationBitmap = nullptr;
    }
    for (IEntryField* field :
         {&sourceDimensionsField, &destinationDimensionsField, &sourceSizeField,
          &destinationSizeField, &sourceColoursField, &destinationColoursField})
        field->setText("");
    title.setViewText("");
    imageLoaded = 0;
    return *this;
}
