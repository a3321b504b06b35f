/*
 * Funnels the assertion overloads into the last one, which returns at once on a true condition and
 * otherwise logs before any break.
 */
#include "game/framework/GameLog.h"

#include "engine/scripting/api/core/Debug.h"
#include "platform/runtime/System/String.h"

void GameLog::Assert(bool condition)
{
    // Passes true, so unlike the message overload a failure here also requests the break.
    Assert(condition, System::String::GetEmpty(), true);
}

void GameLog::Assert(bool condition, System::String* message)
{
    Assert(condition, message, false);
}

void GameLog::Assert(bool condition, System::String* message, bool breakFlag)
{
    if (condition)
        return;
    NuvraEngine::Debug::LogError(System::String::Concat(System::String::NewUtf8(kAssertPrefix), message));
    if (breakFlag)
        NuvraEngine::Debug::Break();
}
