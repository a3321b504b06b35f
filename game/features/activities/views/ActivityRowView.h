// ActivityRowView: the component on each pooled row of window 88's reward list: the four reward
// slots (ActivitySlotView) with a label each, the row object, the collect button and its
// marker, the state text, the behaviour enabled once the target is met, texts A (title), B and C,
// the collected marker and the mode-3 object. Its Fill is the list's fill of the row's line
// (Window88Mgr::FillRow). The parts are set by the prefab, or gathered (Gather) at the first fill
// of a row whose row object is unset; a missing part is skipped.
// Main thread.
// Block 9 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"
#include "platform/runtime/System/ArrayOf.h"

class ActivitySlotView;

namespace NuvraEngine
{
class Behaviour;
class Component;
class GameObject;
namespace UI
{
class Button;
class Text;
} // namespace UI
} // namespace NuvraEngine

class ActivityRowView final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr int32_t kSlotCount = 4;

    ActivityRowView() {}

    // The parts from the row object's children: "Slot1" .. "Slot4" (ActivitySlotView::Gather)
    // with "Label" below each, "Collect" (a button) with "CollectMark" below it, "State",
    // "Reached" (its first behaviour), "TextA", "TextB", "TextC", "Collected" and "Mode3".
    void Gather();
    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override;

    System::ArrayOf<ActivitySlotView*>* slots = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* slotLabels = nullptr;
    NuvraEngine::GameObject* rowObject = nullptr;
    NuvraEngine::UI::Button* collectButton = nullptr;
    NuvraEngine::Component* collectMarker = nullptr;
    NuvraEngine::UI::Text* stateText = nullptr;
    NuvraEngine::Behaviour* reachedBehaviour = nullptr;
    NuvraEngine::UI::Text* textA = nullptr;
    NuvraEngine::UI::Text* textB = nullptr;
    NuvraEngine::UI::Text* textC = nullptr;
    NuvraEngine::GameObject* collectedMarker = nullptr;
    NuvraEngine::GameObject* mode3Object = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ActivityRowView>& builder);
};
