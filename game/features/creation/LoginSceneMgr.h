// LoginSceneMgr: the login scene's manager, a component singleton (MonoSingleton<LoginSceneMgr>).
// Built so far: the switch from the login window (101) to the character creation (window 102,
// shown with no arguments), and the creation window's issued-account part, which follows the
// stored account's issued-account flag while the window is registered and visible. The scene's
// own set-up for the character creation (models, camera) comes with the login scene. Main
// thread.
#pragma once

#include "game/framework/MonoSingleton.h"
#include "game/features/events/HubChannel.h"

#include <cstdint>

// The creation window's change: the stored account's issued-account flag.
struct CreationChange
{
    uint8_t issuedAccountFlag;
};

class LoginSceneMgr final : public MonoSingleton<LoginSceneMgr>
{
public:
    static constexpr int32_t kLoginWindow = 101;
    static constexpr int32_t kCreationWindow = 102;

    LoginSceneMgr() {}

    void ShowCharacterCreation();
    void RefreshCreationWindow();
    // Raised by RefreshCreationWindow; window 102 (registered and visible) follows it.
    static HubChannel<CreationChange>& CreationChanges()
    {
        static HubChannel<CreationChange> s_Changes;
        return s_Changes;
    }
};

// Registers the login scene's classes in the game's assembly; later calls do nothing.
void RegisterLoginSceneClasses();
