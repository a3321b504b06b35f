// ExpandableListPanel: a drop-down style list. The header's button toggles it; opening grows the
// panel (from the header's collapsed height to that plus the heights of the first
// visibleItemCount items) and the list content (to all items' heights) by 100 x speed units a
// second, closing shrinks them back (or at once without animation); each rect's anchored y
// follows minus its height. The header's indicator turns to the open or the closed angle once per
// change of direction (0.35 s). A selection (a click on an item, or the Select operations) shows
// at the next Update: the header takes the item's label, every other item's button becomes
// interactable and the selected one not, and selectionChanged is raised (unless the change is
// the quiet default of selectLastByDefault); with autoClose the panel then closes. At most one
// panel is open: one that starts opening becomes the current panel, and an Open panel that is
// not current closes; Escape closes the current panel when it is fully Open. AddItem clones the
// last item 28 units below it (nothing, with a logged error, on an empty list). Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>

namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
}
}

namespace NuvraEngine
{
class GameObject;
class RectTransform;
class Transform;
namespace Events
{
class EngineEvent;
}
}

namespace NuvraEngine::UI
{
class ScrollRect;
}

class ExpandableListHeader;
class ExpandableListItem;
class OpenedPositionAdjuster;

class ExpandableListPanel final : public NuvraEngine::MonoBehaviour
{
public:
    enum class State : int32_t
    {
        Open = 0,
        Closed = 1,
        Opening = 2,
        Closing = 3,
    };
    static constexpr int32_t kEscapeKey = 27;
    static constexpr float kIndicatorSeconds = 0.35f;
    static constexpr float kAddedItemStep = 28.0f;

    void Awake();
    void Start();
    // One frame: Update reads the frame time and the Escape key; UpdateFor takes them.
    void Update();
    void UpdateFor(float deltaTime, bool escapeDown);

    void Open() { state = State::Opening; }
    void Close() { state = State::Closing; }
    void Toggle();
    void CloseIfAutoClose();
    void EnableAutoClose() { autoClose = true; }
    void DisableAutoClose() { autoClose = false; }
    void SetVisibleItemCount(int32_t count);
    void AddItem(System::String* label, int32_t id = -1);
    bool SelectById(int32_t id);
    bool SelectByLabel(System::String* text);
    bool SelectByLabelAndId(System::String* text, int32_t id);
    // ArgumentOutOfRangeException outside the list.
    ExpandableListItem* SelectByIndex(int32_t index);
    bool TryGetIndexOfId(int32_t id, int32_t& index) const;
    void RecomputeHeights();
    void SetSelected(ExpandableListItem* item) { selected = item; }
    void RegisterItem(ExpandableListItem* item);

    State GetState() const { return state; }
    ExpandableListItem* GetSelected() const { return selected; }
    float GetContentHeight() const { return contentHeight; }
    float GetVisibleHeight() const { return visibleHeight; }
    System::Collections::Generic::List<ExpandableListItem*>* GetItems() const { return items; }
    static ExpandableListPanel* GetCurrentOpen();
    // Forgets the current panel (between scenes and tests).
    static void ResetCurrentOpen();

    NuvraEngine::Transform* siblingTarget = nullptr;
    ExpandableListHeader* header = nullptr;
    NuvraEngine::UI::ScrollRect* scrollView = nullptr;
    bool autoClose = false;
    bool animateOpen = true;
    bool animateClose = true;
    OpenedPositionAdjuster* openedPositionAdjuster = nullptr;
    float speed = 6.0f;
    int32_t visibleItemCount = 5;
    bool selectLastByDefault = false;
    bool quietDefaultSelection = false;
    NuvraEngine::Events::EngineEvent* selectionChanged = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ExpandableListPanel>& builder);

private:
    void StepClosing(float deltaTime);
    void StepOpening(float deltaTime);
    void RefreshSelection();
    void TurnIndicator(float angle);
    static void SetCurrentOpen(ExpandableListPanel* panel);

    State state = State::Closed;
    ExpandableListItem* selected = nullptr;
    System::Collections::Generic::List<ExpandableListItem*>* items = nullptr;
    bool suppressNextChange = false;
    NuvraEngine::RectTransform* content = nullptr;
    NuvraEngine::GameObject* scrollViewObject = nullptr;
    float contentHeight = 0.0f;
    float visibleHeight = 0.0f;
    NuvraEngine::RectTransform* panelRect = nullptr;
    ExpandableListItem* lastSelected = nullptr;
    bool openEffectsPending = true;
    bool closeEffectsPending = true;
};

// Registers the panel, its header and its items in the game's assembly; later calls do nothing.
void RegisterExpandableListClasses();
