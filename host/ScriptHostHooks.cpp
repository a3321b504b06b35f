// The host's answers to the scripting API's host services: the frame's touch table and the
// emulated mouse, opening URLs, the on-screen keyboard (shown at the next repaint), the device
// facts, the advertising answers and the full-screen movie of this host.
#include "host/DeviceFacts.h"
#include "host/PlatformEvents.h"
#include "host/PlatformHelpers.h"
#include "host/PlatformServices.h"
#include "host/PlayerEntryPoints.h"
#include "host/TouchInput.h"
#include "host/UI/Keyboard.h"
#include "engine/modules/audio/AudioBindings.h"
#include "engine/ui/imgui/GUIEventBindings.h"
#include "engine/ui/imgui/GUILayerBindings.h"
#include "engine/ui/imgui/GUIUtilityBindings.h"
#include "engine/core/Objects/GlobalCallbacks.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/scripting/bindings/ScriptHostServices.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "engine/ui/text/TextScriptBindings.h"
#include "platform/ios/UIApplication.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
std::string TextOrEmpty(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

int32_t HostTouchCount()
{
    return static_cast<int32_t>(GetTouchCount());
}
bool HostGetTouch(int32_t index, void* record)
{
    TouchRecord touch{};
    if (index < 0 || !GetTouch(static_cast<uint32_t>(index), touch))
        return false;
    std::memset(record, 0, Scripting::Bindings::kHostTouchRecordSize);
    std::memcpy(record, &touch, sizeof(touch));
    return true;
}
void HostMousePosition(float& x, float& y)
{
    const Nuvra::InputManager* input = Nuvra::GetInputManagerPtr();
    x = input != nullptr ? input->mousePosition[0] : 0.0f;
    y = input != nullptr ? input->mousePosition[1] : 0.0f;
}
void HostMouseScrollDelta(float& x, float& y)
{
    const Nuvra::InputManager* input = Nuvra::GetInputManagerPtr();
    x = input != nullptr ? input->scrollDelta[0] : 0.0f;
    y = input != nullptr ? input->scrollDelta[1] : 0.0f;
}
// Headless, the URL is kept by the application and written to the log.
void HostOpenURL(const char* url)
{
    const std::string text = TextOrEmpty(url);
    UIApplication::sharedApplication().openURL(text);
    std::printf("openURL: %s\n", text.c_str());
    std::fflush(stdout);
}

std::string HostDeviceName()
{
    return TextOrEmpty(GetDeviceName());
}
std::string HostDeviceModel()
{
    return TextOrEmpty(GetDeviceModel());
}
std::string HostDeviceUniqueIdentifier()
{
    return TextOrEmpty(GetDeviceUniqueIdentifier());
}
std::string HostAdvertisingIdentifier()
{
    return TextOrEmpty(QueryAdvertisingIdentifier());
}
bool HostAdvertisingTracking()
{
    return IsAdvertisingTrackingEnabled();
}
int32_t HostSystemMemorySize()
{
    return GetSystemMemorySizeMB();
}

// The keyboard is configured now and comes up with the next repaint.
void HostShowKeyboard(const Scripting::Bindings::ScriptKeyboardRecord& record, const char* placeholder)
{
    KeyboardSetup(record.keyboardType, record.autocorrection != 0, record.multiline != 0, record.secure != 0,
                  record.alert != 0, record.text.c_str(), placeholder);
    RequestKeyboardShow();
}
void HostSetKeyboardText(const char* text)
{
    KeyboardSetText(text);
}
void HostSetKeyboardHideInput(bool hide)
{
    KeyboardSetInputHidden(hide);
}
void HostSetKeyboardActive(bool active)
{
    if (active)
        KeyboardShow();
    else
        KeyboardHide();
}

// Loading a scene puts the on-screen keyboard away.
void HideKeyboardOnSceneLoad(int32_t, PostLoadWakeQueue*, int32_t)
{
    KeyboardHide();
}

void HostPlayMovie(const char* path, const uint8_t color[4], int32_t controlMode, int32_t scalingMode)
{
    PlayFullScreenMovieImpl(path, color, controlMode, scalingMode);
}
} // namespace

void InstallScriptHostHooks()
{
    Scripting::Bindings::ScriptHostServices services;
    services.touchCount = &HostTouchCount;
    services.getTouch = &HostGetTouch;
    services.mousePosition = &HostMousePosition;
    services.mouseScrollDelta = &HostMouseScrollDelta;
    services.openURL = &HostOpenURL;
    services.deviceName = &HostDeviceName;
    services.deviceModel = &HostDeviceModel;
    services.deviceUniqueIdentifier = &HostDeviceUniqueIdentifier;
    services.operatingSystem = &GetOperatingSystemText;
    services.processorType = &GetProcessorTypeName;
    services.systemMemorySize = &HostSystemMemorySize;
    services.advertisingIdentifier = &HostAdvertisingIdentifier;
    services.advertisingTrackingEnabled = &HostAdvertisingTracking;
    services.showKeyboard = &HostShowKeyboard;
    services.keyboardText = &KeyboardGetText;
    services.setKeyboardText = &HostSetKeyboardText;
    services.setKeyboardHideInput = &HostSetKeyboardHideInput;
    services.keyboardActive = &KeyboardIsActive;
    services.setKeyboardActive = &HostSetKeyboardActive;
    services.keyboardDone = &KeyboardIsDone;
    services.keyboardCanceled = &KeyboardWasCanceled;
    services.playFullScreenMovie = &HostPlayMovie;
    Scripting::Bindings::SetScriptHostServices(&services);
    RegisterPlatformServiceInternalCalls();
    // The script classes of fonts, text generators and canvases.
    RegisterTextInternalCalls();
    RegisterCanvasInternalCalls();
    // The GUI's input event record and the clipboard.
    RegisterGUIEventInternalCalls();
    RegisterGUIUtilityInternalCalls();
    // The camera's GUI layer hit test of the mouse-event sender.
    RegisterGUILayerInternalCalls();
    // Clips, sources, the microphone and the audio configuration notification.
    RegisterAudioInternalCalls();
    CallbackArray::RegisterOnce(GetGlobalCallbacks().sceneLoaded,
                                reinterpret_cast<CallbackArray::Function>(&HideKeyboardOnSceneLoad));
}
