// Test components of the event system tests: a handler of all seventeen event kinds that records
// what it receives (and can fail, use the event or dispatch again inside a call), a raycaster
// that hits objects by screen rectangle in a fixed order, and an input module whose support and
// wish to activate are set by the test. Main thread.
#pragma once

#include "engine/ui/events/BaseInputModule.h"
#include "engine/ui/events/BaseRaycaster.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/EventInterfaces.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <functional>
#include <string>
#include <vector>

class RecordingHandler : public NuvraEngine::MonoBehaviour,
                         public NuvraEngine::UI::IPointerEnterHandler,
                         public NuvraEngine::UI::IPointerExitHandler,
                         public NuvraEngine::UI::IPointerDownHandler,
                         public NuvraEngine::UI::IPointerUpHandler,
                         public NuvraEngine::UI::IPointerClickHandler,
                         public NuvraEngine::UI::IInitializePotentialDragHandler,
                         public NuvraEngine::UI::IBeginDragHandler,
                         public NuvraEngine::UI::IDragHandler,
                         public NuvraEngine::UI::IEndDragHandler,
                         public NuvraEngine::UI::IDropHandler,
                         public NuvraEngine::UI::IScrollHandler,
                         public NuvraEngine::UI::IUpdateSelectedHandler,
                         public NuvraEngine::UI::ISelectHandler,
                         public NuvraEngine::UI::IDeselectHandler,
                         public NuvraEngine::UI::IMoveHandler,
                         public NuvraEngine::UI::ISubmitHandler,
                         public NuvraEngine::UI::ICancelHandler
{
public:
    using PointerEventData = NuvraEngine::UI::PointerEventData;
    using BaseEventData = NuvraEngine::UI::BaseEventData;
    using AxisEventData = NuvraEngine::UI::AxisEventData;

    void OnPointerEnter(PointerEventData* data) override { Record("enter", data); }
    void OnPointerExit(PointerEventData* data) override { Record("exit", data); }
    void OnPointerDown(PointerEventData* data) override { Record("down", data); }
    void OnPointerUp(PointerEventData* data) override { Record("up", data); }
    void OnPointerClick(PointerEventData* data) override { Record("click", data); }
    void OnInitializePotentialDrag(PointerEventData* data) override { Record("initdrag", data); }
    void OnBeginDrag(PointerEventData* data) override { Record("begindrag", data); }
    void OnDrag(PointerEventData* data) override { Record("drag", data); }
    void OnEndDrag(PointerEventData* data) override { Record("enddrag", data); }
    void OnDrop(PointerEventData* data) override { Record("drop", data); }
    void OnScroll(PointerEventData* data) override { Record("scroll", data); }
    void OnUpdateSelected(BaseEventData* data) override { Record("updateselected", data); }
    void OnSelect(BaseEventData* data) override { Record("select", data); }
    void OnDeselect(BaseEventData* data) override { Record("deselect", data); }
    void OnMove(AxisEventData* data) override { Record("move", data); }
    void OnSubmit(BaseEventData* data) override { Record("submit", data); }
    void OnCancel(BaseEventData* data) override { Record("cancel", data); }

    // "<object> <event>" in call order, for every handler.
    static std::vector<std::string>& Log();
    // Every call raises InvalidOperationException after recording.
    bool m_Fail = false;
    // Every call uses its event data.
    bool m_Use = false;
    // Runs (once) inside the first call of that event kind.
    std::string m_HookEvent;
    std::function<void()>* m_Hook = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<RecordingHandler>&) {}

private:
    void Record(const char* event, BaseEventData* data);
};

// A control that handles presses and hover only (no drag, select or drop): logs like the
// recording handler, and its clicks with the click count ("<object> click <count>").
class PressHandler : public NuvraEngine::MonoBehaviour,
                     public NuvraEngine::UI::IPointerEnterHandler,
                     public NuvraEngine::UI::IPointerExitHandler,
                     public NuvraEngine::UI::IPointerDownHandler,
                     public NuvraEngine::UI::IPointerUpHandler,
                     public NuvraEngine::UI::IPointerClickHandler
{
public:
    using PointerEventData = NuvraEngine::UI::PointerEventData;
    void OnPointerEnter(PointerEventData*) override { Record("enter"); }
    void OnPointerExit(PointerEventData*) override { Record("exit"); }
    void OnPointerDown(PointerEventData* data) override;
    void OnPointerUp(PointerEventData*) override { Record("up"); }
    void OnPointerClick(PointerEventData* data) override;

    // The finger id of the last press.
    int32_t m_LastPointerId = 0;

    static void RegisterClass(Runtime::ClassBuilder<PressHandler>&) {}

private:
    void Record(const std::string& event);
};

// Hits, in list order, every target whose screen rectangle holds the pointer position.
class RectRaycaster : public NuvraEngine::UI::BaseRaycaster
{
public:
    struct Target
    {
        NuvraEngine::GameObject* gameObject;
        float xMin, yMin, xMax, yMax;
        float distance;
        int32_t depth;
    };

    void Raycast(NuvraEngine::UI::PointerEventData* eventData,
                 System::Collections::Generic::List<NuvraEngine::UI::RaycastResult>* results) override;
    NuvraEngine::Camera* get_eventCamera() override { return m_Camera; }
    int32_t get_sortOrderPriority() override { return m_SortOrder; }

    // Held by the test; the objects are kept alive by the scene.
    std::vector<Target>* m_Targets = nullptr;
    NuvraEngine::Camera* m_Camera = nullptr;
    int32_t m_SortOrder = std::numeric_limits<int32_t>::min();

    static void RegisterClass(Runtime::ClassBuilder<RectRaycaster>&) {}
};

class ScriptedModule : public NuvraEngine::UI::BaseInputModule
{
public:
    void Process() override;
    bool IsModuleSupported() override { return m_Supported; }
    bool ShouldActivateModule() override { return BaseInputModule::ShouldActivateModule() && m_Wants; }
    void ActivateModule() override;
    void DeactivateModule() override;

    bool m_Supported = true;
    bool m_Wants = true;

    static void RegisterClass(Runtime::ClassBuilder<ScriptedModule>&) {}
};

// Registers the test components in "UIEventTests.dll".
void RegisterEventTestClasses();
