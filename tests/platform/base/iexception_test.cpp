/*
 * Checks that IException stacks its texts with index 0 as the latest appended, and that an index
 * past the last gives an empty text. It also checks that location data and the concrete class name
 * survive throwing a derived exception and catching it as the base.
 */
#include "platform/base/iexception.h"

#include <gtest/gtest.h>

TEST(IException, TextZeroIsTheLatest) {
    IAccessError e("first", 1, IException::recoverable);
    e.appendText("second");
    EXPECT_STREQ(e.text(0), "second");
    EXPECT_STREQ(e.text(1), "first");
    EXPECT_STREQ(e.text(2), "");
    EXPECT_EQ(e.textCount(), 2u);
    EXPECT_EQ(e.errorId(), 1u);
    EXPECT_TRUE(e.isRecoverable());
}

TEST(IException, CarriesLocationsAndCatchesAsBase) {
    try {
        IAccessError e("JPEG_v6a library exception error.", 1, IException::recoverable);
        e.addLocation(IExceptionLocation("JERROR", "error_exit(j_common_ptr)", 42));
        e.logExceptionData();
        throw e;
    } catch (IException& caught) {
        ASSERT_EQ(caught.locationCount(), 1u);
        EXPECT_STREQ(caught.locationAtIndex(0)->fileName(), "JERROR");
        EXPECT_EQ(caught.locationAtIndex(0)->lineNumber(), 42u);
        EXPECT_STREQ(caught.name(), "IAccessError");
    }
}
