// NuvraEngine.EventSystems.EventTrigger: a script component that answers every one of the
// seventeen UI event kinds and hands each event to the callbacks of the entries registered for
// its kind, in list order. Entries are stored with the object or added by code through
// `triggers`; the list is created on first use. A trigger counts as a handler of every kind, so
// an event walking up the hierarchy stops at it even with no entry for that kind. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/events/EventInterfaces.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine::UI
{
// Part of every stored entry: the numbering is not the handler slot order.
enum class EventTriggerType : int32_t
{
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

class EventTrigger : public MonoBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IMoveHandler,
                     public ISubmitHandler,
                     public ICancelHandler
{
public:
    // The callbacks of one entry: an event with the event data as its argument.
    class TriggerEvent : public NuvraEngine::Events::EngineEvent1<BaseEventData*>
    {
    public:
        static void RegisterClass(Runtime::ClassBuilder<TriggerEvent>&) {}
    };

    class Entry : public System::Object
    {
    public:
        Entry();
        EventTriggerType eventID = EventTriggerType::PointerClick;
        TriggerEvent* callback;
        static void RegisterClass(Runtime::ClassBuilder<Entry>& builder);
    };

    using EntryList = System::Collections::Generic::List<Entry*>;

    EntryList* get_triggers();
    void set_triggers(EntryList* value) { m_Delegates = value; }
    // The former name of the list; using it does not compile.
    template <class Never = void>
    EntryList* get_delegates()
    {
        static_assert(sizeof(Never) == 0, "Please use triggers instead (NuvraUpgradable) -> triggers");
        return nullptr;
    }

    // Invokes the callback of every entry of that kind, in list order. The walk covers the
    // entries that existed when the event arrived and ends early when callbacks removed some.
    void Execute(EventTriggerType id, BaseEventData* eventData);

    void OnPointerEnter(PointerEventData* eventData) override;
    void OnPointerExit(PointerEventData* eventData) override;
    void OnPointerDown(PointerEventData* eventData) override;
    void OnPointerUp(PointerEventData* eventData) override;
    void OnPointerClick(PointerEventData* eventData) override;
    void OnInitializePotentialDrag(PointerEventData* eventData) override;
    void OnBeginDrag(PointerEventData* eventData) override;
    void OnDrag(PointerEventData* eventData) override;
    void OnEndDrag(PointerEventData* eventData) override;
    void OnDrop(PointerEventData* eventData) override;
    void OnScroll(PointerEventData* eventData) override;
    void OnUpdateSelected(BaseEventData* eventData) override;
    void OnSelect(BaseEventData* eventData) override;
    void OnDeselect(BaseEventData* eventData) override;
    void OnMove(AxisEventData* eventData) override;
    void OnSubmit(BaseEventData* eventData) override;
    void OnCancel(BaseEventData* eventData) override;

    static void RegisterClass(Runtime::ClassBuilder<EventTrigger>& builder);

private:
    EntryList* m_Delegates = nullptr;
};
} // namespace NuvraEngine::UI
