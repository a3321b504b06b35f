// Test helper: records the engine messages reported while it lives (text, mode, instance ID)
// through the log's stack-trace hook, restoring the previous hook afterwards. Main thread.
#pragma once

#include "engine/core/Logging/LogAssert.h"

#include <string>
#include <vector>

struct CapturedMessage
{
    std::string text;
    int mode;
    int instanceID;
};

class LogCapture
{
public:
    LogCapture()
    {
        s_Messages.clear();
        m_Previous = GetStackTraceProvider();
        m_PreviousType = GetStackTraceLogType();
        SetStackTraceLogType(kStackTraceScriptOnly);
        SetStackTraceProvider(&Record);
    }
    ~LogCapture()
    {
        SetStackTraceProvider(m_Previous);
        SetStackTraceLogType(m_PreviousType);
    }
    const std::vector<CapturedMessage>& Messages() const { return s_Messages; }

private:
    static void Record(const char* message, std::string&, std::string&, int, std::string&, int&, int mode,
                       int instanceID)
    {
        s_Messages.push_back({message, mode, instanceID});
    }

    static inline std::vector<CapturedMessage> s_Messages;
    StackTraceProvider m_Previous;
    int m_PreviousType;
};
