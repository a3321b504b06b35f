/*
 * Each method tests the one shared static level at the moment of the call, so a SetLevel change
 * applies from the next message on.
 */
#include "game/world/devscenes/LogGate.h"

#include "engine/scripting/api/core/Debug.h"

void LogGate::Log(System::Object* message)
{
    if (level > 0)
        NuvraEngine::Debug::Log(message);
}

void LogGate::LogWarning(System::Object* message)
{
    if (level > 0)
        NuvraEngine::Debug::LogWarning(message);
}

void LogGate::LogError(System::Object* message)
{
    if (level > 0)
        NuvraEngine::Debug::LogError(message);
}
