/*
 * Holds platform events in flags and payload stores until the engine takes them. Host callbacks
 * raise a flag; the player loop, through the step that InstallPlatformEventDelivery hooks in,
 * later calls DispatchPendingPlatformEvents, which clears the flag and calls into scripts or game
 * objects. Notifications, the device token and the registration error are instead kept for reading
 * through getters. The rest are small reads of player, quality and bundle settings, with a
 * fallback where nothing is loaded. The shared state has no locking, so raising and delivering
 * must stay on one thread.
 */
#include "host/PlatformEvents.h"

#include "host/PlayerEntryPoints.h"
#include "host/SensorsAndJoysticks.h"
#include "host/TouchInput.h"
#include "host/Video/FullScreenMovie.h"
#include "host/UI/Keyboard.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/PlayerLoopServices.h"
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingManager.h"
#include "platform/ios/NSBundle.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace
{
// The values index gPending, and kPendingEventCount gives its size, so it has to stay last.
enum PendingEvent
{
    kPendingDisplaysUpdated,
    kPendingBannerActionFinished,
    kPendingBannerLoaded,
    kPendingBannerFailed,
    kPendingInterstitialLoaded,
    kPendingWillPause,
    kPendingWillResume,
    kPendingEventCount
};
unsigned char gPending[kPendingEventCount] = {};
bool gKeyboardShowRequested = false;
std::vector<id> gLocalNotifications;
std::vector<RemoteNotificationRecord> gRemoteNotifications;
id gDeviceToken;
std::string gRegistrationError;
std::map<std::string, int> gInvocationCounts;
void (*gFrameHook)() = nullptr;

// Counts the call before looking for a target, so the count rises even when there is no scripting
// manager or the method is absent.
void InvokeCommonMethod(CommonScriptingMethodSlot slot, const char* methodName)
{
    ++gInvocationCounts[methodName];
    ScriptingManager* manager = GetScriptingManagerPtr();
    if (manager == nullptr)
        return;
    ScriptingMethodPtr method = manager->GetCommonClasses().methods[slot];
    if (method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
}

void SendApplicationPause(bool paused)
{
    MessageData data = MessageData::FromBool(kMessageArgumentBool, paused);
    Nuvra::SendMessageToAllActiveGameObjects(kOnApplicationPause, data);
}

// Null until player settings are loaded, so each getter that uses this supplies its own fallback
// of false or 0.
const Nuvra::PlayerSettings* LoadedPlayerSettings()
{
    return Nuvra::GetPlayerSettingsIfLoaded();
}
} // namespace

void PlayerRunFrame()
{
    if (gFrameHook != nullptr)
        gFrameHook();
    PlayerLoopStep();
}

void SetPlayerFrameHook(void (*hook)())
{
    gFrameHook = hook;
}

void PlayerNotifyWillPause()
{
    gPending[kPendingWillPause] = 1;
}

void PlayerNotifyWillResume()
{
    gPending[kPendingWillResume] = 1;
}

void RaiseDisplaysUpdated()
{
    gPending[kPendingDisplaysUpdated] = 1;
}

void NotifyAdBannerActionFinished(void*)
{
    gPending[kPendingBannerActionFinished] = 1;
}

void NotifyAdBannerLoaded(void*)
{
    gPending[kPendingBannerLoaded] = 1;
}

void NotifyAdBannerFailed(void*)
{
    gPending[kPendingBannerFailed] = 1;
}

void NotifyInterstitialLoaded(void*)
{
    gPending[kPendingInterstitialLoaded] = 1;
}

void DispatchPendingPlatformEvents()
{
    struct Delivery
    {
        PendingEvent event;
        CommonScriptingMethodSlot method;
        const char* name;
    };
    // The order of rows is the order of delivery. A new script event needs a row here as well as
    // its enum value; pause and resume are handled apart because they go to game objects and carry
    // a bool.
    static const Delivery kManaged[] = {
        {kPendingDisplaysUpdated, kCommonMethod_Display_FireDisplaysUpdated, "FireDisplaysUpdated"},
        {kPendingBannerActionFinished, kCommonMethod_ADBannerView_FireBannerWasClicked, "FireBannerWasClicked"},
        {kPendingBannerLoaded, kCommonMethod_ADBannerView_FireBannerWasLoaded, "FireBannerWasLoaded"},
        {kPendingBannerFailed, kCommonMethod_ADBannerView_FireBannerFailedToLoad, "FireBannerFailedToLoad"},
        {kPendingInterstitialLoaded, kCommonMethod_ADInterstitialAd_FireInterstitialWasLoaded,
         "FireInterstitialWasLoaded"},
    };
    for (const Delivery& delivery : kManaged)
    {
        if (gPending[delivery.event] == 0)
            continue;
        // Cleared before the call, so if the handler raises the same event again it is kept for
        // the next dispatch rather than lost.
        gPending[delivery.event] = 0;
        InvokeCommonMethod(delivery.method, delivery.name);
    }
    // With both flags set, pause goes out first and resume second, whichever was raised first.
    if (gPending[kPendingWillPause] != 0)
    {
        gPending[kPendingWillPause] = 0;
        SendApplicationPause(true);
    }
    if (gPending[kPendingWillResume] != 0)
    {
        gPending[kPendingWillResume] = 0;
        SendApplicationPause(false);
    }
}

void InstallPlatformEventDelivery()
{
    GetPlayerLoopServices().dispatchPendingPlatformEvents = &DispatchPendingPlatformEvents;
}

int GetPlatformEventInvocationCount(const char* methodName)
{
    const auto found = gInvocationCounts.find(methodName);
    return found == gInvocationCounts.end() ? 0 : found->second;
}

void PlayerProcessInput()
{
    if (PlayerIsPaused())
        return;
    PollMotionSensors();
    AdvanceTouches();
}

void RequestKeyboardShow()
{
    gKeyboardShowRequested = true;
}

void DeliverPendingKeyboardShow()
{
    if (!gKeyboardShowRequested)
        return;
    // Cleared first, so several requests before a frame show the keyboard once, and one made
    // during KeyboardShow waits for the next call.
    gKeyboardShowRequested = false;
    KeyboardShow();
}

void StopFullScreenMovie()
{
    FinishFullScreenMovie();
}

void QueueLocalNotification(const id& notification)
{
    gLocalNotifications.push_back(notification);
}

// Flattens a payload into a record. With aps holding alert "Hi" and badge 3, beside a key "id",
// alertBody becomes "Hi", badge 3, and userInfo holds just "id"; showView stays true and soundName
// empty. A payload that is not a dictionary still queues a record with the defaults.
void QueueRemoteNotification(const id& dictionary)
{
    RemoteNotificationRecord record;
    if (const NSDictionary* payload = AsDictionary(dictionary))
    {
        for (const auto& [key, value] : payload->entries)
        {
            if (key != "aps")
            {
                if (record.userInfo == nullptr)
                    record.userInfo = std::make_shared<NSDictionary>();
                record.userInfo->setObject(key, value);
                continue;
            }
            const NSDictionary* aps = AsDictionary(value);
            if (aps == nullptr)
                continue;
            // The alert may be a dictionary with a body or a plain string; other types leave
            // alertBody empty.
            const id alert = aps->objectForKey("alert");
            if (const NSDictionary* alertFields = AsDictionary(alert))
            {
                if (const NSString* body = AsString(alertFields->objectForKey("body")))
                    record.alertBody = body->utf8;
                if (const NSNumber* show = AsNumber(alertFields->objectForKey("show-view")))
                    record.showView = show->boolValue();
            }
            else if (const NSString* text = AsString(alert))
                record.alertBody = text->utf8;
            if (const NSNumber* badge = AsNumber(aps->objectForKey("badge")))
                record.badge = badge->intValue();
            if (const NSString* sound = AsString(aps->objectForKey("sound")))
                record.soundName = sound->utf8;
        }
    }
    gRemoteNotifications.push_back(std::move(record));
}

void SetDeviceToken(const id& token)
{
    gDeviceToken = token;
}

void SetRemoteRegistrationError(const id& error)
{
    // A null or foreign object makes the cast yield null, and an error without a description
    // leaves the text null; both end in the fixed wording.
    const auto* failure = dynamic_cast<const NSError*>(error.get());
    const NSString* text = failure != nullptr ? AsString(failure->localizedDescription) : nullptr;
    gRegistrationError = text != nullptr ? text->utf8 : "unknown error";
}

// Returns the live vector: queueing another notification can reallocate it, so callers should not
// keep references to its elements.
const std::vector<id>& GetQueuedLocalNotifications()
{
    return gLocalNotifications;
}

const std::vector<RemoteNotificationRecord>& GetQueuedRemoteNotifications()
{
    return gRemoteNotifications;
}

const id& GetDeviceToken()
{
    return gDeviceToken;
}

const std::string& GetRemoteRegistrationErrorText()
{
    return gRegistrationError;
}

// Leaves the frame hook in place; tests that set one must remove it with SetPlayerFrameHook.
void ResetPlatformEventsForTesting()
{
    std::fill(std::begin(gPending), std::end(gPending), 0);
    gKeyboardShowRequested = false;
    gLocalNotifications.clear();
    gRemoteNotifications.clear();
    gDeviceToken = nullptr;
    gRegistrationError.clear();
    gInvocationCounts.clear();
}

bool GetSurfaceDepthSetting()
{
    const Nuvra::PlayerSettings* settings = LoadedPlayerSettings();
    return settings != nullptr && settings->disableDepthAndStencilBuffers;
}

bool GetAnimatedAutorotationSetting()
{
    const Nuvra::PlayerSettings* settings = LoadedPlayerSettings();
    return settings != nullptr && settings->useOSAutorotation;
}

int GetTargetResolutionSetting()
{
    const Nuvra::PlayerSettings* settings = LoadedPlayerSettings();
    return settings != nullptr ? settings->targetResolution : 0;
}

int GetAccelerometerFrequencySetting()
{
    const Nuvra::PlayerSettings* settings = LoadedPlayerSettings();
    return settings != nullptr ? settings->accelerometerFrequency : 0;
}

int GetBackgroundBehaviourSetting()
{
    const Nuvra::PlayerSettings* settings = LoadedPlayerSettings();
    return settings != nullptr ? settings->iosAppInBackgroundBehavior : 0;
}

int GetQualityAntiAliasing(int defaultValue)
{
    const Nuvra::QualitySettings* quality = Nuvra::GetQualitySettingsIfLoaded();
    const int value = quality != nullptr ? quality->GetCurrentLevel().antiAliasing : defaultValue;
    // The default is clamped as well: 8 becomes 4 and -1 becomes 0.
    return std::clamp(value, 0, 4);
}

bool IsLinearColorSpace()
{
    const Nuvra::PlayerSettings* settings = LoadedPlayerSettings();
    return settings != nullptr && settings->m_ActiveColorSpace == 1;
}

int GetDisplayLinkFrameRate()
{
    const int rate = GetTargetFrameRate();
    // Keeps the result within 1 to 60, which createDisplayLink relies on when it divides 60 by it.
    return rate <= 0 ? 30 : std::min(rate, 60);
}

const char* GetLaunchStoryboardName()
{
    // The static is filled on the first call and its string is never freed, so the returned
    // pointer stays valid for the life of the process. A missing key is remembered as null too.
    static const std::string* name = [] {
        const NSString* text = AsString(NSBundle::mainBundle().objectForInfoDictionaryKey("UILaunchStoryboardName"));
        return text != nullptr ? new std::string(text->utf8) : nullptr;
    }();
    return name != nullptr ? name->c_str() : nullptr;
}
