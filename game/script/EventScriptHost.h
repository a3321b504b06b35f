// EventScriptHost: what the event-script layer asks of the game above it: the battle's busy and
// in-battle flags, whether the scene is ready, whether the timed activity is under way, whether
// the first-play guide is pending, and where the manager's hub codes go (8: a run began,
// 9: a begun run finished). The layers above install it at start (the script feature's
// registration); a hook left null answers as a game with no battle, a ready scene, no activity
// under way and the guide done, and notices go nowhere; the actions whose hook is missing do
// nothing of it (no chat line, no link, no battle). Main thread.
#pragma once

#include <cstdint>

namespace System
{
class String;
}
class PendingBattle;
class TimedChoicePrompt;

// A colour fade of the whole screen (r, g, b, a bytes at the start and at the end).
struct ScreenFade
{
    uint8_t from[4];
    uint8_t to[4];
    float seconds;
    uint8_t flag;
};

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
    // The hub's screen fade, target change (1) and flag change (set or cleared) notices.
    void (*notifyScreenFade)(const ScreenFade& fade) = nullptr;
    void (*notifyTargetChanged)(int32_t code) = nullptr;
    void (*notifyFlagChanged)(int32_t flag, bool set) = nullptr;
    // The timed choice's prompt handed to window 54 once it is shown (through the hub).
    void (*handTimedChoice)(TimedChoicePrompt* prompt) = nullptr;
    // A chat line on a channel (1-6), a link opened (mode 1).
    void (*addChatMessage)(int32_t channel, System::String* text) = nullptr;
    void (*openLink)(int32_t linkId, int32_t mode) = nullptr;
    // Whether scene skipping is on.
    bool (*isSceneSkipped)() = nullptr;
    // The battle's start with a pending battle request.
    void (*launchBattle)(const PendingBattle& battle) = nullptr;
    // The main actor plays an animation state kind; the scene's actors other than the main one
    // (and the scene's own objects) are hidden or shown again for the pause of window 52.
    void (*playMainActorState)(int32_t stateKind) = nullptr;
    void (*setSceneActorsVisible)(bool visible) = nullptr;
    // The player's travel to a destination of the arrival table (no callbacks).
    void (*goToDestination)(uint16_t destinationId) = nullptr;

    static void Install(const EventScriptHost& host);
    static const EventScriptHost& Get();

    static bool InBattle();
    static bool BattleBusy();
    static bool SceneReady();
    static bool ActivityUnderway();
    static bool GuidePending();
    static void NotifyHub(int32_t code);
    static uint16_t SceneValue();
    static void NotifyFlagChanged(int32_t flag, bool set);
    static void PlayMainActorState(int32_t stateKind);
    static void SetSceneActorsVisible(bool visible);
};
