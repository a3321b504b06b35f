// FeatureMgrB: the timed feature whose remaining time the main screen shows beside its quota
// timer, a plain singleton. Its settings name the player flag that holds it, the feature (its bit
// of the player's feature flags) that must be open and the server time at which it ends. It runs
// while the flag is held, the feature is open, the step chain's alternative mode (11/1) is off and
// the server's now is before the end. Tick (the main screen's half-second tick) shows the root and
// writes the remaining time (hours:minutes:seconds) into the text while it runs, and hides the
// root otherwise; null widgets are skipped. Before settings are given it never runs. Main thread.
// Block 3 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Text;
}
} // namespace NuvraEngine

struct FeatureBSettings
{
    int32_t playerFlag = 0;
    int32_t feature = 0;
    System::DateTime endTime{};
};

class FeatureMgrB final : public Singleton<FeatureMgrB>
{
public:
    FeatureMgrB() {}

    void SetSettings(const FeatureBSettings& value)
    {
        settings = value;
        configured = true;
    }
    bool IsRunning() const;
    void Tick(NuvraEngine::GameObject* root, NuvraEngine::UI::Text* text) const;

    static void RegisterClass(Runtime::ClassBuilder<FeatureMgrB>& builder);

private:
    FeatureBSettings settings{};
    bool configured = false;
};
