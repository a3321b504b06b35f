// GameLog: the game's logging helpers, whose messages are discarded, and its assertions, which
// log an error through the engine's log when they fail. Static; main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

namespace System
{
class Object;
class String;
}

class GameLog
{
public:
    static constexpr char kAssertPrefix[] = "Assertion failed: ";

    // Discarded.
    static void Log(System::Object* message, System::ArrayOf<System::Object*>* args = nullptr) {}
    static void LogWarning(System::Object* message, System::ArrayOf<System::Object*>* args = nullptr) {}
    static void LogError(System::Object* message, System::ArrayOf<System::Object*>* args = nullptr) {}

    // When the condition fails: logs an error of the prefix and the message and, with the break
    // flag, asks the engine to pause in its debugger.
    static void Assert(bool condition);
    static void Assert(bool condition, System::String* message);
    static void Assert(bool condition, System::String* message, bool breakFlag);
};
