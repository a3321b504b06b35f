// NativeDialogs: the stand-in of the native-dialogs plugin package the game listens to: a set of
// events, each with handlers added and removed by function (a handler added twice runs twice,
// removed once per add, as delegate events do), raised by the host (the player's scripted events,
// tests) with an optional text; the application icon badge number; and the request to register
// for remote notifications with a type mask (badge 1, sound 2, alert 4). With no notification
// service here a registration request is only recorded: the host raises PushRegistered with a
// token when it wants one. Main thread.
#pragma once

#include <cstdint>

namespace NativeDialogs
{
enum class Event : int32_t
{
    PushRegistered,
    PushRegistrationFailed,
    RemoteNotificationReceived,
    LocalNotificationReceived,
    DialogButtonPressed,
    DialogDismissed,
    kCount
};

// text: the event's text (the token of PushRegistered), or null.
using Handler = void (*)(const char* text);

void AddHandler(Event event, Handler handler);
void RemoveHandler(Event event, Handler handler);
int32_t GetHandlerCount(Event event);
// Runs the event's handlers in the order they were added.
void Raise(Event event, const char* text);

void SetApplicationBadgeNumber(int32_t number);
int32_t GetApplicationBadgeNumber();
void RegisterForRemoteNotifications(int32_t typeMask);
// The mask of the last registration request, and how many came (0 before any).
int32_t GetRegisteredTypeMask();
int32_t GetRegistrationRequestCount();
// Forgets every handler, the badge and the requests (tests).
void Reset();
} // namespace NativeDialogs
