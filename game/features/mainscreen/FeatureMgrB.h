// FeatureMgrB: the main screen's timed feature, the activity page (ActivityPageMgr, window 79).
// Request opens the page of a kind (the main screen's button asks for kind 50): it opens once the
// page's entry is available and has tiers, and not at all while the page is locked (scene input,
// the guide, flag 1359) or the step chain is in its alternative mode. Tick (the main screen's
// half-second tick) shows the page's countdown under its root while the page is unlocked, its
// entry open and the alternative mode off, and hides the root otherwise, or at the end's very
// moment; a null root is skipped. Main thread.
#pragma once

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Text;
}
} // namespace NuvraEngine

struct FeatureMgrB
{
    // The activity kind the main screen's button opens.
    static constexpr int32_t kPageKind = 50;

    static void Request(int32_t kind);
    static void Tick(NuvraEngine::GameObject* root, NuvraEngine::UI::Text* text);
};
