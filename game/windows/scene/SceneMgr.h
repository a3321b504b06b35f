// SceneMgr: the scene manager, a plain singleton. Built so far: the 16-bit value of the scene
// being shown (0 until a scene is shown), which scene requests carry. Showing scenes comes with
// the map change. Main thread.
// Block 1 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class SceneMgr final : public Singleton<SceneMgr>
{
public:
    SceneMgr() {}

    uint16_t GetSceneValue() const { return sceneValue; }
    void SetSceneValue(uint16_t value) { sceneValue = value; }

    static void RegisterClass(Runtime::ClassBuilder<SceneMgr>& builder);

private:
    uint16_t sceneValue = 0;
};

// Registration of the scene manager's, the scene-skip flag's and the entry cache's classes in the game's assembly, and
// of the scene manager as the source of the scene value scene requests carry; later calls do nothing.
void RegisterSceneClasses();
