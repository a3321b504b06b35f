#include "game/framework/GameLog.h"

#include "platform/runtime/InternalCallTable.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_EngineLog;

void RecordEngineLog(int32_t level, System::String* message, System::Object*)
{
    g_EngineLog.push_back(std::to_string(level) + " " + System::String::ToUtf8(message));
}

void RecordEngineBreak()
{
    g_EngineLog.push_back("break");
}
} // namespace

TEST(GameLogTest, FailedAssertionsLogAnErrorAndMayBreak)
{
    Runtime::InternalCallTable::Add("NuvraEngine.Debug::Internal_Log", reinterpret_cast<const void*>(&RecordEngineLog));
    Runtime::InternalCallTable::Add("NuvraEngine.Debug::Break()", reinterpret_cast<const void*>(&RecordEngineBreak));
    g_EngineLog.clear();
    GameLog::Log(System::String::NewUtf8("dropped"));
    GameLog::LogWarning(System::String::NewUtf8("dropped"));
    GameLog::LogError(System::String::NewUtf8("dropped"));
    GameLog::Assert(true);
    GameLog::Assert(true, System::String::NewUtf8("fine"), true);
    EXPECT_TRUE(g_EngineLog.empty());

    GameLog::Assert(false, System::String::NewUtf8("no table"));
    GameLog::Assert(false);
    GameLog::Assert(false, System::String::NewUtf8("stop"), true);
    const std::vector<std::string> expected = {"2 Assertion failed: no table", "2 Assertion failed: ", "break",
                                               "2 Assertion failed: stop", "break"};
    EXPECT_EQ(g_EngineLog, expected);
}
