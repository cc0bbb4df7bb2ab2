// The start-up banner against a real X server, where raising a window
// changes the stacking order the server keeps (the offscreen platform keeps
// none). Runs under an Xvfb of its own, without a window manager.

#include "options/banner.h"

#include "platform/resources/iresource.h"
#include "platform/window/iapplication.h"
#include "platform/window/qt/windowbridge.h"
#include "platform/window/wincalls.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

bool haveServer = false;

// The top-level windows of the screen, bottom first.
std::vector<xcb_window_t> stackingOrder() {
    std::vector<xcb_window_t> order;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) == 0) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        if (xcb_query_tree_reply_t* tree =
                xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr)) {
            const xcb_window_t* children = xcb_query_tree_children(tree);
            order.assign(children, children + xcb_query_tree_children_length(tree));
            free(tree);
        }
    }
    xcb_disconnect(connection);
    return order;
}

bool isAbove(const QWidget* upper, const QWidget* lower) {
    const std::vector<xcb_window_t> order = stackingOrder();
    std::ptrdiff_t up = -1, low = -1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == upper->winId())
            up = static_cast<std::ptrdiff_t>(i);
        if (order[i] == lower->winId())
            low = static_cast<std::ptrdiff_t>(i);
    }
    return up >= 0 && low >= 0 && up > low;
}

QWidget* widgetOf(const IWindow& window) {
    return platform::window::widgetOf(window.handle());
}

} // namespace

TEST(BannerOnTop, CentredAndAboveAWindowShownOverIt) {
    if (!haveServer)
        GTEST_SKIP() << "no Xvfb";
    auto* banner = new BannerWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widgetOf(*banner)));
    const IRectangle bannerRect = banner->rect();
    // The picture, not the frame, is centred on the 1024 x 768 screen.
    EXPECT_EQ(banner->client()->mapToDesktop(IPoint(0, 0)), IPoint(392, 294));

    IFrameWindow cover(IResourceId(0, IApplication::current().userResourceLibrary()),
                       IFrameWindow::titleBar | IFrameWindow::sizingBorder);
    cover.moveSizeTo(IRectangle(bannerRect.center(), ISize(300, 200)));
    cover.show();
    cover.setFocus(); // raises it and makes it active
    ASSERT_TRUE(QTest::qWaitForWindowActive(widgetOf(cover)));

    EXPECT_TRUE(QTest::qWaitFor([&] { return isAbove(widgetOf(*banner), widgetOf(cover)); }, 2000));
    EXPECT_EQ(banner->rect(), bannerRect);
    EXPECT_TRUE(cover.hasFocus());
    EXPECT_FALSE(banner->hasFocus());

    // Raised again later, it still ends below.
    widgetOf(cover)->raise();
    cover.setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return isAbove(widgetOf(*banner), widgetOf(cover)); }, 2000));
    WinDestroyWindow(banner->handle());
}

// Starts Xvfb on a display it chooses, for the tests and Qt's xcb platform.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    pid_t server = -1;
    int fds[2];
    if (!::testing::GTEST_FLAG(list_tests) && pipe(fds) == 0) {
        server = fork();
        if (server == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string display;
        char c;
        while (server > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            display += c;
        close(fds[0]);
        if (!display.empty()) {
            setenv("DISPLAY", (":" + display).c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            haveServer = true;
        }
    }
    const int result = RUN_ALL_TESTS();
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
    return result;
}
