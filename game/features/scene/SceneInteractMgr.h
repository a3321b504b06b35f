// SceneInteractMgr: the player's interactions with the scene, a plain singleton. Built so far: its
// login step, which has nothing to do. Main thread.
// Block 3 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class SceneInteractMgr final : public Singleton<SceneInteractMgr>
{
public:
    SceneInteractMgr() {}

    void OnLogin(int32_t) {}

    static void RegisterClass(Runtime::ClassBuilder<SceneInteractMgr>& builder);
};
