// The host services the scripting API's internal calls use: the frame's touch table, the mouse
// position and scroll, opening a URL, the target frame rate, the device's
// name and model, the advertising identifier and the no-backup mark. The host installs its table
// at start-up (`SetScriptHostServices`); every member left null (or no table) answers as this
// Linux player does: no touches, mouse at the origin, a URL only logged, the frame rate only
// stored, the device facts from uname, no advertising framework
// (empty identifier, tracking off), the no-backup mark through the file system's extended
// attribute. Main thread.
#pragma once

#include <cstdint>
#include <string>

namespace Scripting::Bindings
{
// The host's touch record: 96 bytes, of which scripts receive the first 68 (NuvraEngine.Touch).
constexpr int32_t kHostTouchRecordSize = 96;
constexpr int32_t kScriptTouchSize = 68;

struct ScriptHostServices
{
    int32_t (*touchCount)() = nullptr;
    // Copies record index into `record` (kHostTouchRecordSize bytes); false when the table no
    // longer holds it.
    bool (*getTouch)(int32_t index, void* record) = nullptr;
    void (*mousePosition)(float& x, float& y) = nullptr;
    void (*mouseScrollDelta)(float& x, float& y) = nullptr;
    void (*openURL)(const char* url) = nullptr;
    void (*setTargetFrameRate)(int32_t framesPerSecond) = nullptr;
    std::string (*deviceName)() = nullptr;
    std::string (*deviceModel)() = nullptr;
    std::string (*advertisingIdentifier)() = nullptr;
    bool (*advertisingTrackingEnabled)() = nullptr;
};

// The table is copied; null restores the Linux answers.
void SetScriptHostServices(const ScriptHostServices* services);
const ScriptHostServices& GetScriptHostServices();
int32_t GetTargetFrameRate();
} // namespace Scripting::Bindings
