// LoginSceneMgr: the login scene's manager, a component singleton (MonoSingleton<LoginSceneMgr>).
// Built so far: the switch from the login window (101) to the character creation (window 102,
// shown with no arguments), and the creation window's issued-account part, which follows the
// stored account's issued-account flag while the window is registered and visible. The scene's
// own set-up for the character creation (models, camera) comes with the login scene. Main
// thread.
#pragma once

#include "game/framework/MonoSingleton.h"

class LoginSceneMgr final : public MonoSingleton<LoginSceneMgr>
{
public:
    static constexpr int32_t kLoginWindow = 101;

    LoginSceneMgr() {}

    void ShowCharacterCreation();
    void RefreshCreationWindow();
};

// Registers the login scene's classes in the game's assembly; later calls do nothing.
void RegisterLoginSceneClasses();
