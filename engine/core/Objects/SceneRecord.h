// One requested scene: its handle, its files, its level index and whether its load operation has
// integrated it. Records are created and freed by the scene manager (label "SceneManager") and
// touched on the main thread only; a handle is never reused within a run.
#pragma once

#include "engine/core/Strings/EngineString.h"

#include <cstdint>

struct SceneRecord
{
    int32_t handle = 0;
    EngineString path;      // the scene file
    EngineString assetPath; // the scene's shared asset file
    int32_t levelIndex = 0; // sent with "OnLevelWasLoaded" once the scene is integrated
    bool isLoaded = false;
};
