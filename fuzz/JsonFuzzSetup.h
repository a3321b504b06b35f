// Process set-up of the JSON harnesses: the managed runtime on the fuzzing thread, the class
// library and the JSON library. Runs once, before the first input.
#pragma once

#include "game/lib/json/JsonLibrary.h"
#include "platform/runtime/ManagedRuntime.h"

inline bool InitializeJsonFuzzing()
{
    if (!Runtime::ManagedRuntime::Initialize("Json Fuzz Domain"))
        return false;
    Json::RegisterJsonLibrary();
    return true;
}
