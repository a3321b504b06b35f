/*
 * Runs an info, a warning and an error message through the gate at levels around zero and counts
 * those captured.
 */
#include "game/world/devscenes/LogGate.h"

#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

TEST(LogGateTest, LogsOnlyWhileTheLevelIsAboveZero)
{
    ASSERT_EQ(LogGate::GetLevel(), 1);
    struct Case
    {
        int32_t level;
        size_t logged;
    };
    for (const Case c : {Case{1, 3}, Case{0, 0}, Case{-1, 0}, Case{5, 3}})
    {
        SCOPED_TRACE(c.level);
        LogGate::SetLevel(c.level);
        // Made anew for each level, so counts don't add up: level 5 expects 3, not 6.
        LogCapture log;
        LogGate::Log(System::String::NewUtf8("info"));
        LogGate::LogWarning(System::String::NewUtf8("warning"));
        LogGate::LogError(System::String::NewUtf8("error"));
        ASSERT_EQ(log.Messages().size(), c.logged);
        if (c.logged == 3)
        {
            EXPECT_NE(log.Messages()[0].text.find("info"), std::string::npos);
            EXPECT_NE(log.Messages()[2].text.find("error"), std::string::npos);
        }
    }
    // The level is shared state that outlasts this test, so the starting 1 is put back.
    LogGate::SetLevel(1);
}
