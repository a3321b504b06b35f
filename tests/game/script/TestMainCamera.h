// The main camera the script tests' host answers. The scripting API binds an internal call once
// for the whole run (the first call fills its slot), so the test main installs this one function
// before any test and each test sets the camera it answers (null: the host has no main camera).
#pragma once

#include "engine/scripting/api/graphics/Camera.h"
#include "platform/runtime/InternalCallTable.h"

inline NuvraEngine::Camera* g_TestMainCamera = nullptr;

inline NuvraEngine::Camera* TestMainCamera()
{
    return g_TestMainCamera;
}

inline void InstallTestMainCamera()
{
    Runtime::InternalCallTable::Add("NuvraEngine.Camera::get_main()", reinterpret_cast<const void*>(&TestMainCamera));
}
