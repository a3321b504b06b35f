// NativeEventListener: the game's listener of the native-dialogs plugin, a component singleton
// (MonoSingleton) that the main component puts on the game's persistent root at its start-up.
// Start (by the main component, and by the engine as the component starts) subscribes its handlers to the plugin's events (removing them
// first, so a second start does not double them), then, on the iPhone player only (platform 8),
// clears the icon badge and registers for remote notifications (badge, sound, alert: mask 7). A
// successful registration keeps the token (push state 2); the other events only write debug
// lines, which the game's debug log drops. After a login, ReportPushToken (clear) sends 1/60
// (the push state as a byte, the token as a text): with clear the token is emptied first;
// without it nothing is sent while the token is empty. Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/MonoSingleton.h"

#include <cstdint>

namespace System
{
class String;
}

class NativeEventListener final : public MonoSingleton<NativeEventListener>
{
public:
    static constexpr uint8_t kGroup = 1;
    static constexpr uint8_t kSubtype = 60;
    static constexpr int32_t kRegisteredState = 2;
    static constexpr int32_t kIosPlatform = 8;
    static constexpr int32_t kNotificationTypes = 7;

    NativeEventListener();

    void Start();
    void Init();
    void Subscribe();
    void Unsubscribe();
    void OnPushRegistered(System::String* token);
    void ReportPushToken(bool clear);

    int32_t GetPushState() const { return pushState; }
    System::String* GetPushToken() const { return pushToken; }

    static void RegisterClass(Runtime::ClassBuilder<NativeEventListener>& builder);

private:
    System::String* fixedText = nullptr;
    int32_t pushState = 0;
    System::String* pushToken = nullptr;
};

// Registers the listener's class in the game's assembly; later calls do nothing.
void RegisterNativeEventListenerClass();
