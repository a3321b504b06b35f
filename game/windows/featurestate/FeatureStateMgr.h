// FeatureStateMgr: the state of the game's feature windows, a plain singleton. Built so far: the
// cached window 36, looked up in the UI manager's registry when none is cached or the cached one
// was destroyed. Main thread.
// Block 1 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

class Window36;

class FeatureStateMgr final : public Singleton<FeatureStateMgr>
{
public:
    FeatureStateMgr() {}

    // Window 36 when it is registered and of its class; else null.
    Window36* GetWindow36();

    static void RegisterClass(Runtime::ClassBuilder<FeatureStateMgr>& builder);

private:
    Window36* window36 = nullptr;
};

// Registers the feature state's class and the window classes it holds in the game's assembly;
// later calls do nothing.
void RegisterFeatureStateClasses();
