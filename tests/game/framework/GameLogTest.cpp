#include "game/framework/GameLog.h"

#include "engine/core/Logging/LogAssert.h"
#include "platform/runtime/InternalCallTable.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_EngineLog;

// The managed log level of an engine message's mode, as the log binding maps them.
int LevelOfMode(int mode)
{
    switch (mode)
    {
    case 17408: return 0;
    case 16896: return 1;
    case 16640: return 2;
    default: return -1;
    }
}

void RecordEngineMessage(const char* message, std::string&, std::string&, int, std::string&, int&, int mode, int)
{
    g_EngineLog.push_back(std::to_string(LevelOfMode(mode)) + " " + message);
}

void RecordEngineBreak()
{
    g_EngineLog.push_back("break");
}

// Records the engine's messages and breaks in one list while it lives. The messages come from the
// log's stack-trace hook: the log's internal call may already be bound to the engine's by an
// earlier test, while nothing but an assertion reaches the break.
class EngineLogRecorder
{
public:
    EngineLogRecorder()
    {
        g_EngineLog.clear();
        Runtime::InternalCallTable::Add("NuvraEngine.Debug::Break()", reinterpret_cast<const void*>(&RecordEngineBreak));
        m_Previous = GetStackTraceProvider();
        m_PreviousType = GetStackTraceLogType();
        SetStackTraceLogType(kStackTraceScriptOnly);
        SetStackTraceProvider(&RecordEngineMessage);
    }
    ~EngineLogRecorder()
    {
        SetStackTraceProvider(m_Previous);
        SetStackTraceLogType(m_PreviousType);
    }

private:
    StackTraceProvider m_Previous;
    int m_PreviousType;
};
} // namespace

TEST(GameLogTest, FailedAssertionsLogAnErrorAndMayBreak)
{
    EngineLogRecorder recorder;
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
