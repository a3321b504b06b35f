// The host services the scripting API's internal calls use: the frame's touch table, the mouse
// position and scroll, opening a URL, the device's name, model and identifier, the advertising
// identifier, the on-screen keyboard and full-screen movies. The host installs its table at
// start-up (`SetScriptHostServices`); every member left null (or no table) answers as this Linux
// player does: no touches, mouse at the origin, a URL only logged, the device facts from uname
// and the machine id, no advertising framework (empty identifier, tracking off), no on-screen
// keyboard (the keyboard record keeps its own text; never active, done or cancelled), no movie
// playback. The target frame rate goes to the player loop, which tells the host. Main thread.
#pragma once

#include <cstdint>
#include <string>

namespace Scripting::Bindings
{
// The host's touch record: 96 bytes, of which scripts receive the first 68 (NuvraEngine.Touch).
constexpr int32_t kHostTouchRecordSize = 96;
constexpr int32_t kScriptTouchSize = 68;

// The native keyboard record a script's TouchScreenKeyboard owns.
struct ScriptKeyboardRecord
{
    int32_t keyboardType = 0;
    std::string text;
    uint8_t autocorrection = 0;
    uint8_t multiline = 0;
    uint8_t secure = 0;
    uint8_t alert = 0;
};

struct ScriptHostServices
{
    int32_t (*touchCount)() = nullptr;
    // Copies record index into `record` (kHostTouchRecordSize bytes); false when the table no
    // longer holds it.
    bool (*getTouch)(int32_t index, void* record) = nullptr;
    void (*mousePosition)(float& x, float& y) = nullptr;
    void (*mouseScrollDelta)(float& x, float& y) = nullptr;
    void (*openURL)(const char* url) = nullptr;
    std::string (*deviceName)() = nullptr;
    std::string (*deviceModel)() = nullptr;
    std::string (*deviceUniqueIdentifier)() = nullptr;
    // "<system name> <system version>", the processor's name and the memory in megabytes.
    std::string (*operatingSystem)() = nullptr;
    std::string (*processorType)() = nullptr;
    int32_t (*systemMemorySize)() = nullptr;
    std::string (*advertisingIdentifier)() = nullptr;
    bool (*advertisingTrackingEnabled)() = nullptr;

    // The one on-screen keyboard: shown for a record (its text is the initial text) with the
    // placeholder; then its text, visibility and states.
    void (*showKeyboard)(const ScriptKeyboardRecord& record, const char* placeholder) = nullptr;
    std::string (*keyboardText)() = nullptr;
    void (*setKeyboardText)(const char* text) = nullptr;
    void (*setKeyboardHideInput)(bool hide) = nullptr;
    bool (*keyboardActive)() = nullptr;
    void (*setKeyboardActive)(bool active) = nullptr;
    bool (*keyboardDone)() = nullptr;
    bool (*keyboardCanceled)() = nullptr;

    // Plays the movie full screen over the background colour (r, g, b, a bytes).
    void (*playFullScreenMovie)(const char* path, const uint8_t color[4], int32_t controlMode,
                                int32_t scalingMode) = nullptr;
};

// The table is copied; null restores the Linux answers.
void SetScriptHostServices(const ScriptHostServices* services);
const ScriptHostServices& GetScriptHostServices();
} // namespace Scripting::Bindings
