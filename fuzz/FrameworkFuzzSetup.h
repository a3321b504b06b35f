// Process set-up of the game framework's harnesses: the managed runtime on the fuzzing thread,
// the class library and the framework's classes. Runs once, before the first input.
#pragma once

#include "game/framework/GameFrameworkClasses.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <cstdlib>

inline bool InitializeFrameworkFuzzing()
{
    if (!Runtime::ManagedRuntime::Initialize("Framework Fuzz Domain"))
        std::abort();
    System::RegisterClassLibrary();
    RegisterGameFrameworkClasses();
    return true;
}
