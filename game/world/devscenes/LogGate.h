// LogGate: the game's log switch. While the level is above 0 (it starts at 1) Log, LogWarning and
// LogError hand their message to the engine's information, warning and error log; at 0 or
// below they do nothing. Main thread.
#pragma once

#include <cstdint>

namespace System
{
class Object;
}

class LogGate
{
public:
    static int32_t GetLevel() { return level; }
    static void SetLevel(int32_t value) { level = value; }
    static void Log(System::Object* message);
    static void LogWarning(System::Object* message);
    static void LogError(System::Object* message);

private:
    static inline int32_t level = 1;
};
