#pragma once
// The application's main frame window: the split view of the source and the
// destination image, the information area below it, the commands on the
// images, the reader thread that opens files, and the window's settings.

#include "platform/base/istring.h"
#include "platform/gpi/igraphic.h"
#include "platform/profile/iprofile.h"
#include "platform/window/icommandhandler.h"
#include "platform/window/idrawingcanvas.h"
#include "platform/window/ientryfield.h"
#include "platform/window/iflyoverhelphandler.h"
#include "platform/window/iflytext.h"
#include "platform/window/iframewindow.h"
#include "platform/window/imenu.h"
#include "platform/window/imenuhandler.h"
#include "platform/window/imulticellcanvas.h"
#include "platform/window/isplitcanvas.h"
#include "platform/window/ititle.h"
#include "platform/window/iviewport.h"

#include <atomic>

class IGBitmap;
class CompressionWindow;
class DecompressionWindow;

class MainWindow : public IFrameWindow, public ICommandHandler, public IMenuHandler {
public:
    MainWindow();
    ~MainWindow() override;

    MainWindow& validateMenubar(const int enable);
    MainWindow& showHorizontal(const int show);
    MainWindow& showVertical(const int show);
    MainWindow& closeImage();

    void openImage();
    IString formatNumber(const unsigned long number) const;

    void readSettings();
    void saveSettings();

    IGBitmap* readJPEGFile(const char* path);

protected:
    Boolean command(ICommandEvent& event) override;
    Boolean systemCommand(ICommandEvent& event) override;
    Boolean makePopUpMenu(IMenuEvent& event) override;

private:
    friend class ResizeWindow;
    friend class CompressionWindow;
    friend class DecompressionWindow;
    friend struct MainWindowProbe; // tests

    // A close that arrives while a load runs waits for its end, because
    // the reader thread still works with this window.
    class CloseWhileLoading : public IHandler {
    public:
        explicit CloseWhileLoading(MainWindow& window) : window(window) {}
        Boolean dispatchHandlerEvent(IEvent& event) override;

    private:
        MainWindow& window;
    };

    // What a drawing canvas is told once its graphics changed: its layout and
    // minimum size changed, and it is laid out and repainted at once
    // (ICanvas::layoutChanged, minimumSizeChanged and immediateUpdate).
    static constexpr unsigned long kLayoutFlags = 0x118;

    void startReaderThread();
    void endLoad();
    void openOptionWindow(unsigned long commandId);
    void showAbout();
    void resizeDestination();
    void installImage(IGBitmap* source, IGBitmap* destination, const IString& path,
                      const IString& sizeText);
    static IString dimensionsText(const IGBitmap& bitmap);

    ITitle title;
    IFlyText flyText;
    IFlyOverHelpHandler flyOverHelp;
    IProfile profile;
    IMenuBar menuBar;
    ISplitCanvas splitCanvas;
    IViewPort sourceViewPort;
    IViewPort destinationViewPort;
    IDrawingCanvas sourceCanvas;
    IDrawingCanvas destinationCanvas;
    IGList sourceGraphics;
    IGList destinationGraphics;
    IGBitmap* sourceBitmap;
    IGBitmap* destinationBitmap;
    IMultiCellCanvas infoCanvas;
    IEntryField sourceSizeField;
    IEntryField sourceColoursField;
    IEntryField sourceDimensionsField;
    IEntryField destinationSizeField;
    IEntryField destinationColoursField;
    IEntryField destinationDimensionsField;
    IString loadDirectory;
    IString saveDirectory;
    IString lastFileName;
    IString fileMask;
    CompressionWindow* compressionWindow;
    DecompressionWindow* decompressionWindow;
    int imageLoaded;
    char thousandsSeparator;
    char decimalSeparator;
    char listSeparator;
    std::atomic<bool> loading;
    Boolean closePending;
    CloseWhileLoading closeWhileLoading;
};
