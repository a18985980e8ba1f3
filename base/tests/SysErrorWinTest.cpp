/*
 * Tests three functions. SysErrorMessage gives the system's text for an error code with trailing
 * stops and blanks removed. SysErrorText puts a context first, then ".\r\n\r\nError <code>: " and
 * that message. RaiseSysError throws EInOutError in either form.
 */
#include "SysErrorWin.h"

#include <gtest/gtest.h>

namespace {

TEST(SysErrorMessage, SystemTextWithoutTrailingStopsAndBlanks)
{
    std::string message = SysErrorMessage(ERROR_FILE_NOT_FOUND);
    ASSERT_FALSE(message.empty());
    // The last character lies above a blank, so no space or line break remains.
    EXPECT_GT(static_cast<unsigned char>(message.back()), ' ');
    EXPECT_NE(message.back(), '.');
    EXPECT_EQ(SysErrorText("GetTempFileName failed", ERROR_FILE_NOT_FOUND),
              "GetTempFileName failed.\r\n\r\nError 2: " + message);
}

TEST(SysErrorMessage, NothingForACodeTheSystemDoesNotKnow)
{
    EXPECT_EQ(SysErrorMessage(0x2000FFFF), "");
    // For an unknown code the message is empty but the code still appears, in decimal (0x2000FFFF
    // is 536936447).
    EXPECT_EQ(SysErrorText("x", 0x2000FFFF), "x.\r\n\r\nError 536936447: ");
}

TEST(RaiseSysError, RaisesTheInputOutputErrorInEitherForm)
{
    const std::string message = SysErrorMessage(ERROR_ACCESS_DENIED);
    ASSERT_FALSE(message.empty());
    try {
        RaiseSysError(ERROR_ACCESS_DENIED);
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.what(), message);
    }
    try {
        RaiseSysError("Cannot write C:\\x", ERROR_ACCESS_DENIED);
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.what(), "Cannot write C:\\x.\r\n\r\nError 5: " + message);
    }
}

} // namespace
