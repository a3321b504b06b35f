// EventScriptHost: what the event-script layer asks of the game above it: the battle's busy and
// in-battle flags, whether the scene is ready, whether the timed activity is under way, whether
// the first-play guide is pending, and where the manager's hub codes go (8: a run began,
// 9: a begun run finished). The layers above install it at start (the script feature's
// registration); a hook left null answers as a game with no battle, a ready scene, no activity
// under way and the guide done, and hub codes go nowhere. Main thread.
#pragma once

#include <cstdint>

struct EventScriptHost
{
    bool (*isInBattle)() = nullptr;
    bool (*isBattleBusy)() = nullptr;
    bool (*isSceneReady)() = nullptr;
    bool (*isActivityUnderway)() = nullptr;
    bool (*isGuidePending)() = nullptr;
    void (*notifyHub)(int32_t code) = nullptr;
    // The scene value start requests carry (0 without a hook).
    uint16_t (*sceneValue)() = nullptr;

    static void Install(const EventScriptHost& host);
    static const EventScriptHost& Get();

    static bool InBattle();
    static bool BattleBusy();
    static bool SceneReady();
    static bool ActivityUnderway();
    static bool GuidePending();
    static void NotifyHub(int32_t code);
    static uint16_t SceneValue();
};
