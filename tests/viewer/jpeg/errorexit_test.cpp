// The library's fatal-error routine: message, destroy, then the class
// library's exception thrown out through the library's own calls.

#include "platform/base/iexception.h"
#include "tests/viewer/jpeg/jpegfiles.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <jpeglib.h>

using namespace jpegtest;

TEST(JpegErrorExit, DestroysTheDecompressorAndThrowsAccessError) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    errors.error_exit = error_exit;
    jpeg_create_decompress(&cinfo);
    const unsigned char notJpeg[] = {'B', 'M', 0, 0, 0, 0};
    jpeg_mem_src(&cinfo, notJpeg, sizeof notJpeg);

    StderrCapture err;
    try {
        jpeg_read_header(&cinfo, TRUE);
        FAIL() << "jpeg_read_header returned";
    } catch (const IAccessError& e) {
        EXPECT_STREQ(e.text(), "JPEG_v6a library exception error.");
        EXPECT_EQ(e.textCount(), 1u);
        EXPECT_EQ(e.errorId(), 1u);
        EXPECT_TRUE(e.isRecoverable());
        ASSERT_EQ(e.locationCount(), 1u);
        EXPECT_STREQ(e.locationAtIndex(0)->fileName(), "JERROR");
        EXPECT_STREQ(e.locationAtIndex(0)->functionName(), "error_exit(j_common_ptr)");
        EXPECT_GT(e.locationAtIndex(0)->lineNumber(), 0u);
    }
    EXPECT_EQ(err.text(), "Not a JPEG file: starts with 0x42 0x4d\n");
    // Destroyed: the memory manager is gone and a second destroy does nothing.
    EXPECT_EQ(cinfo.mem, nullptr);
    EXPECT_EQ(cinfo.global_state, 0);
    jpeg_destroy_decompress(&cinfo);
}
