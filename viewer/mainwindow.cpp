/*
 * Builds the main frame and its children, wires their handlers, and loads saved and national
 * settings. Members are constructed in declaration order, so each parent (frame, split canvas,
 * viewports, info canvas) exists before the children that take its address. The constructor
 * attaches handlers, sets up the six information fields, installs the split canvas as client with
 * the info canvas below it, then reads the profile, which moves and sizes the finished frame. The
 * destructor detaches those handlers, and the two helpers format dimensions and delegate decoding.
 */
#include "viewer/mainwindow.h"

#include "platform/gpi/igbitmap.h"
#include "platform/profile/userprofile.h"
#include "platform/resources/iresource.h"
#include "platform/window/iapplication.h"
#include "viewer/jpegdecoder.h"

namespace {

const char* const kTitle = "ZELTOR - v0.4 [beta]";
const char* const kDefaultFileMask =
    "*.JPG;*.BMP;*.RLE;*.RL4;*.RL8;*.VGA;*.GIF;*.PCX;*.TIF;*.TGA;*.IFF;*.LBM;*.XBM";
const IColor kInformationColour(128, 192, 160);

IFrameWindow::Style mainFrameStyle() {
    return IFrameWindow::classDefaultStyle | IFrameWindow::accelerator | IFrameWindow::animated |
           IFrameWindow::dialogBackground | IFrameWindow::menuBar | IFrameWindow::minimizedIcon;
}

IEntryField::Style fieldStyle() {
    return IEntryField::classDefaultStyle | IEntryField::centerAlign | IEntryField::readOnly;
}

} // namespace

// Resource 100 from the user resource library supplies the frame's resources; menuBar wraps the
// frame's existing menu bar instead of creating one.
MainWindow::MainWindow()
    : IFrameWindow(kTitle, IResourceId(100, IApplication::current().userResourceLibrary()),
                   mainFrameStyle()),
      title(this, nullptr, nullptr, 0), flyText(0, this), flyOverHelp(&flyText, 100, 500),
      profile("zeltor.ini"), menuBar(this, IMenuBar::wrapper),
      splitCanvas(0, this, this, IRectangle(), ISplitCanvas::defaultStyle()),
      sourceViewPort(0, &splitCanvas, &splitCanvas, IRectangle(), IViewPort::defaultStyle()),
      destinationViewPort(0, &splitCanvas, &splitCanvas, IRectangle(), IViewPort::defaultStyle()),
      sourceCanvas(0, &sourceViewPort, &sourceViewPort, IRectangle(),
                   IDrawingCanvas::defaultStyle()),
      destinationCanvas(0, &destinationViewPort, &destinationViewPort, IRectangle(),
                        IDrawingCanvas::defaultStyle()),
      infoCanvas(0, this, this, IRectangle(), IMultiCellCanvas::defaultStyle()),
      sourceSizeField(1101, &infoCanvas, &infoCanvas, IRectangle(), fieldStyle()),
      sourceColoursField(1102, &infoCanvas, &infoCanvas, IRectangle(), fieldStyle()),
      sourceDimensionsField(1103, &infoCanvas, &infoCanvas, IRectangle(), fieldStyle()),
      destinationSizeField(1104, &infoCanvas, &infoCanvas, IRectangle(), fieldStyle()),
      destinationColoursField(1105, &infoCanvas, &infoCanvas, IRectangle(), fieldStyle()),
      destinationDimensionsField(1106, &infoCanvas, &infoCanvas, IRectangle(), fieldStyle()),
      // The separators' values when the user profile lacks them.
      thousandsSeparator(','), decimalSeparator('.'), listSeparator(';'), loading(false),
      closePending(false), closeWhileLoading(*this) {
    // The object deletes itself when its window is destroyed, and deleting the object does not in
    // turn destroy the window.
    setAutoDeleteObject(true);
    setAutoDestroyWindow(false);

    compressionWindow = nullptr;
    decompressionWindow = nullptr;
    sourceBitmap = nullptr;
    destinationBitmap = nullptr;

    loadDirectory = "";
    saveDirectory = "";
    lastFileName = "";
    fileMask = kDefaultFileMask;

    // Zero until installImage stores an image, which sets it to 1.
    imageLoaded = 0;

    // Pop-up menus come from the two canvases, commands and fly-over help from the frame, and
    // closeWhileLoading watches the frame for WM_CLOSE.
    IMenuHandler::handleEventsFor(&sourceCanvas);
    IMenuHandler::handleEventsFor(&destinationCanvas);
    ICommandHandler::handleEventsFor(this);
    flyOverHelp.handleEventsFor(this);
    closeWhileLoading.handleEventsFor(this);

    // Each canvas draws its graphic list, into which installImage puts the bitmaps.
    sourceCanvas.setGraphicList(&sourceGraphics);
    destinationCanvas.setGraphicList(&destinationGraphics);

    sourceViewPort.setBackgroundColor(IColor(IColor::black));
    destinationViewPort.setBackgroundColor(IColor(IColor::black));

    splitCanvas.setSplitBarMiddleColor(kInformationColour);

    // Row 1 is a one-unit gap above row 2, which holds the fields; columns 1 to 3 take the source
    // fields, 5 to 7 the destination fields, and column 4, the only expandable one, absorbs extra
    // width between the groups.
    infoCanvas.setRowHeight(1, 1, false)
        .setRowHeight(2, 0, false)
        .setColumnWidth(1, 0, false)
        .setColumnWidth(2, 0, false)
        .setColumnWidth(3, 0, false)
        .setColumnWidth(4, 5, true)
        .setColumnWidth(5, 0, false)
        .setColumnWidth(6, 0, false)
        .setColumnWidth(7, 0, false);
    infoCanvas.addToCell(&sourceSizeField, 1, 2, 1, 1)
        .addToCell(&sourceColoursField, 2, 2, 1, 1)
        .addToCell(&sourceDimensionsField, 3, 2, 1, 1)
        .addToCell(&destinationSizeField, 5, 2, 1, 1)
        .addToCell(&destinationColoursField, 6, 2, 1, 1)
        .addToCell(&destinationDimensionsField, 7, 2, 1, 1);

    struct FieldSetup {
        IEntryField& field;
        unsigned long limit;
    } fields[] = {{sourceSizeField, 9},          {sourceColoursField, 10},
                  {sourceDimensionsField, 9},    {destinationSizeField, 9},
                  {destinationColoursField, 10}, {destinationDimensionsField, 9}};
    // Hilite colours equal the normal ones, so selected text in these read-only fields looks like
    // unselected text.
    for (auto& f : fields) {
        f.field.setLimit(f.limit);
        f.field.setForegroundColor(IColor(IColor::black));
        f.field.setBackgroundColor(kInformationColour);
        f.field.setHiliteForegroundColor(IColor(IColor::black));
        f.field.setHiliteBackgroundColor(kInformationColour);
    }

    validateMenubar(true);

    setClient(&splitCanvas);
    addExtension(&infoCanvas, IFrameWindow::belowClient, IFrameWindow::thinLine);

    // Runs after the client and extension are set, because the saved geometry and split
    // percentages apply to them.
    readSettings();

    char* separators[] = {&thousandsSeparator, &decimalSeparator, &listSeparator};
    const char* keys[] = {"sThousand", "sDecimal", "sList"};
    // A length of 1 reads only the first byte of each national setting into its char.
    for (int i = 0; i < 3; ++i) {
        ULONG length = 1;
        PrfQueryProfileData(HINI_USERPROFILE, "PM_National", keys[i], separators[i], &length);
    }
}

MainWindow::~MainWindow() {
    closeWhileLoading.stopHandlingEventsFor(this);
    flyOverHelp.stopHandlingEventsFor(this);
    ICommandHandler::stopHandlingEventsFor(this);
    IMenuHandler::stopHandlingEventsFor(&sourceCanvas);
    IMenuHandler::stopHandlingEventsFor(&destinationCanvas);
}

// For example a 640 by 480 bitmap gives 640x480.
IString MainWindow::dimensionsText(const IGBitmap& bitmap) {
    ISize size = bitmap.size();
    return IString(size.width()) + "x" + IString(size.height());
}

IGBitmap* MainWindow::readJPEGFile(const char* path) {
    return ::readJPEGFile(*this, path);
}
