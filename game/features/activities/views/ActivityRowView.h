// ActivityRowView: the component on each pooled row of window 88's reward list: the four reward
// slots (ActivitySlotView) with a label each, the row object, the collect button and its
// marker, the state text, the behaviour enabled once the target is met, texts A (title), B and C,
// the collected marker and the mode-3 object. Its Fill is the list's fill of the row's line
// (FillLine). The parts are set by the prefab, or gathered (Gather) at the first fill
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
    // Gathers the parts when the row object is unset, then FillLine.
    void Fill(int32_t line) override;
    // The fill of the reward list's line from Window88Mgr's rows (0 the heading line, 1 .. rows
    // the rows): the row's geometry by the display mode (1, 2, 3; others keep the prefab's), its
    // texts, its reward slots (hidden for item 0; in tab 18 the counts red for materials not held
    // and for the product unless every material is), its state and, in state 1, one click
    // listener calling Window88Mgr::OnRowClicked. The heading line only shows window 88's heading
    // (when the row's parent is the heading container, Window88Mgr::kHeadingContainerName).
    void FillLine(int32_t line);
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

// Registers the row, option and tab views of window 88's lists and their click listeners; later
// calls do nothing (RegisterActivityWindowClasses calls it).
void RegisterWindow88RowClasses();
