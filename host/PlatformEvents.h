// The engine side of the host's platform events: the pending events that host callbacks raise and
// the player loop delivers once per frame, the notification payloads kept for the engine, the
// player settings the host reads, and the small per-frame entry points the frame step calls.
// Main thread only.
#pragma once

#include "platform/ios/Foundation.h"

#include <string>
#include <vector>

// One frame of the player: the frame hook, then `PlayerLoopStep` (a quit request ends the
// process after it).
void PlayerRunFrame();
// Called at the start of every `PlayerRunFrame` (the headless player counts frames and asks for
// its quit there); null: none.
void SetPlayerFrameHook(void (*hook)());
// Raise the will-pause / will-resume events: "OnApplicationPause" with true / false to every
// active game object at the next frame.
void PlayerNotifyWillPause();
void PlayerNotifyWillResume();
// Raises the displays-updated event ("Display.FireDisplaysUpdated").
void RaiseDisplaysUpdated();
void NotifyAdBannerActionFinished(void* ignored = nullptr);
void NotifyAdBannerLoaded(void* ignored = nullptr);
void NotifyAdBannerFailed(void* ignored = nullptr);
void NotifyInterstitialLoaded(void* ignored = nullptr);
// Delivers every raised event, in fixed order (displays, banner clicked, banner loaded, banner
// failed, interstitial loaded, will pause, will resume), each once however often it was raised.
// Installed as the player loop's platform-event step by `InstallPlatformEventDelivery`.
void DispatchPendingPlatformEvents();
void InstallPlatformEventDelivery();
// Tests: the count of managed event invocations made so far, by method name.
int GetPlatformEventInvocationCount(const char* methodName);

// Per-frame steps of the host's frame: input (nothing while paused; else the motion sensors are
// polled and the touch phases advanced) and the on-screen keyboard request (no keyboard is ever
// configured here).
void PlayerProcessInput();
void RequestKeyboardShow();
void DeliverPendingKeyboardShow();
// Finishes the playing full-screen movie, when there is one (the application resigns active).
void StopFullScreenMovie();

// A remote notification as kept for the engine.
struct RemoteNotificationRecord
{
    std::string alertBody;
    bool showView = true;
    int badge = 0;
    std::string soundName;
    std::shared_ptr<NSDictionary> userInfo; // every top-level key but "aps"; null without one
};
void QueueLocalNotification(const id& notification);
void QueueRemoteNotification(const id& dictionary);
void SetDeviceToken(const id& token);
void SetRemoteRegistrationError(const id& error);
const std::vector<id>& GetQueuedLocalNotifications();
const std::vector<RemoteNotificationRecord>& GetQueuedRemoteNotifications();
const id& GetDeviceToken();
const std::string& GetRemoteRegistrationErrorText();
// Tests: forgets every queued payload and pending flag.
void ResetPlatformEventsForTesting();

// Player settings the host reads (defaults when no player settings are loaded).
bool GetSurfaceDepthSetting();
bool GetAnimatedAutorotationSetting();
int GetTargetResolutionSetting();
int GetAccelerometerFrequencySetting();
int GetBackgroundBehaviourSetting();
// The current quality level's anti-aliasing, else `defaultValue`; clamped to 0-4.
int GetQualityAntiAliasing(int defaultValue);
bool IsLinearColorSpace();
// The target frame rate; 30 when it is 0 or less; at most 60.
int GetDisplayLinkFrameRate();
// The info key "UILaunchStoryboardName", read once; null when absent.
const char* GetLaunchStoryboardName();
