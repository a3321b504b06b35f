/*
 * Turns each UI event a component receives into a search through its list of entries, invoking the
 * callbacks of those whose kind matches. The handler methods hold no logic of their own: each
 * passes its event data and a fixed kind to Execute, which does the matching. The list is shared
 * state that callbacks may change while Execute is walking it, so the loop guards its bounds at
 * every step. The registration code at the end describes the classes, their stored fields and the
 * handler interfaces to the runtime.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/ui/UIClasses.h"

#include "engine/ui/events/EventData.h"
#include "engine/ui/internal/StoredField.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

namespace NuvraEngine::UI
{
// A new entry has an empty event ready, so code can add listeners to it without creating one. The
// field is public and can be overwritten with null later, which is why Execute still tests it.
EventTrigger::Entry::Entry() : callback(Runtime::New<TriggerEvent>())
{
}

void EventTrigger::Entry::RegisterClass(Runtime::ClassBuilder<Entry>& builder)
{
    // Entries hold their kind as an EventTriggerType value, so renumbering the enum would make
    // existing entries answer to a different event.
    builder.Field("eventID", &Entry::eventID, Runtime::kFieldPublic);
    builder.Field("callback", &Entry::callback, Runtime::kFieldPublic);
}

// Never returns null. After set_triggers(nullptr) the next call here, including the one made by
// Execute, installs a new empty list, so the trigger simply has no entries.
EventTrigger::EntryList* EventTrigger::get_triggers()
{
    if (m_Delegates == nullptr)
        m_Delegates = Runtime::New<EntryList>();
    return m_Delegates;
}

void EventTrigger::Execute(EventTriggerType id, BaseEventData* eventData)
{
    EntryList* entries = get_triggers();
    // Taken once, so entries appended by a callback wait for the next event. With three entries
    // and a callback that adds a fourth, this walk still stops after index 2.
    const int32_t count = entries->GetCount();
    // The second test reads the live count: if three entries shrink to one during the first
    // callback, index 1 fails it and Get is not called out of range.
    for (int32_t i = 0; i < count && i < entries->GetCount(); ++i)
    {
        // Null entries and entries without a callback are skipped and do not end the walk. Several
        // entries of one kind are all invoked, as there is no break after a match.
        Entry* entry = entries->Get(i);
        if (entry != nullptr && entry->eventID == id && entry->callback != nullptr)
            entry->callback->Invoke(eventData);
    }
}

// Callbacks receive the data as BaseEventData, whatever the handler was given. A listener that
// needs pointer details has to cast it back to PointerEventData.
void EventTrigger::OnPointerEnter(PointerEventData* eventData)
{
    Execute(EventTriggerType::PointerEnter, eventData);
}

void EventTrigger::OnPointerExit(PointerEventData* eventData)
{
    Execute(EventTriggerType::PointerExit, eventData);
}

void EventTrigger::OnPointerDown(PointerEventData* eventData)
{
    Execute(EventTriggerType::PointerDown, eventData);
}

void EventTrigger::OnPointerUp(PointerEventData* eventData)
{
    Execute(EventTriggerType::PointerUp, eventData);
}

// PointerClick is also the kind a new Entry starts with, so an entry whose eventID was never set
// responds here.
void EventTrigger::OnPointerClick(PointerEventData* eventData)
{
    Execute(EventTriggerType::PointerClick, eventData);
}

void EventTrigger::OnInitializePotentialDrag(PointerEventData* eventData)
{
    Execute(EventTriggerType::InitializePotentialDrag, eventData);
}

void EventTrigger::OnBeginDrag(PointerEventData* eventData)
{
    Execute(EventTriggerType::BeginDrag, eventData);
}

// The three drag phases are not numbered together: Drag is 5, while BeginDrag is 13 and EndDrag is
// 14. Pass the enum names and do not derive one phase from another by arithmetic.
void EventTrigger::OnDrag(PointerEventData* eventData)
{
    Execute(EventTriggerType::Drag, eventData);
}

void EventTrigger::OnEndDrag(PointerEventData* eventData)
{
    Execute(EventTriggerType::EndDrag, eventData);
}

void EventTrigger::OnDrop(PointerEventData* eventData)
{
    Execute(EventTriggerType::Drop, eventData);
}

void EventTrigger::OnScroll(PointerEventData* eventData)
{
    Execute(EventTriggerType::Scroll, eventData);
}

void EventTrigger::OnUpdateSelected(BaseEventData* eventData)
{
    Execute(EventTriggerType::UpdateSelected, eventData);
}

void EventTrigger::OnSelect(BaseEventData* eventData)
{
    Execute(EventTriggerType::Select, eventData);
}

void EventTrigger::OnDeselect(BaseEventData* eventData)
{
    Execute(EventTriggerType::Deselect, eventData);
}

// The one handler that gets AxisEventData; its callbacks see it as BaseEventData as well.
void EventTrigger::OnMove(AxisEventData* eventData)
{
    Execute(EventTriggerType::Move, eventData);
}

void EventTrigger::OnSubmit(BaseEventData* eventData)
{
    Execute(EventTriggerType::Submit, eventData);
}

void EventTrigger::OnCancel(BaseEventData* eventData)
{
    Execute(EventTriggerType::Cancel, eventData);
}

void EventTrigger::RegisterClass(Runtime::ClassBuilder<EventTrigger>& builder)
{
    builder.Attribute(Runtime::New<ComponentMenuAttribute>(System::String::NewUtf8("Event/Event Trigger")));
    internal::StoreField(builder, "m_Delegates", &EventTrigger::m_Delegates, {"delegates"});
    // These calls name the same interfaces as the base list of the class. A handler added there
    // needs its line here, an EventTriggerType value and an override that calls Execute.
    builder.Implements<IPointerEnterHandler>();
    builder.Implements<IPointerExitHandler>();
    builder.Implements<IPointerDownHandler>();
    builder.Implements<IPointerUpHandler>();
    builder.Implements<IPointerClickHandler>();
    builder.Implements<IInitializePotentialDragHandler>();
    builder.Implements<IBeginDragHandler>();
    builder.Implements<IDragHandler>();
    builder.Implements<IEndDragHandler>();
    builder.Implements<IDropHandler>();
    builder.Implements<IScrollHandler>();
    builder.Implements<IUpdateSelectedHandler>();
    builder.Implements<ISelectHandler>();
    builder.Implements<IDeselectHandler>();
    builder.Implements<IMoveHandler>();
    builder.Implements<ISubmitHandler>();
    builder.Implements<ICancelHandler>();
}

void RegisterEventTriggerClasses(Runtime::Image* ui)
{
    constexpr const char* kEvents = "NuvraEngine.EventSystems";
    // Names and values are paired by hand, in ascending order from 0 to 16. A kind added to the
    // enum must be added here too, or the runtime will not know its name.
    Runtime::RegisterEnum<EventTriggerType>(ui, kEvents, "EventTriggerType",
                                            {{"PointerEnter", EventTriggerType::PointerEnter},
                                             {"PointerExit", EventTriggerType::PointerExit},
                                             {"PointerDown", EventTriggerType::PointerDown},
                                             {"PointerUp", EventTriggerType::PointerUp},
                                             {"PointerClick", EventTriggerType::PointerClick},
                                             {"Drag", EventTriggerType::Drag},
                                             {"Drop", EventTriggerType::Drop},
                                             {"Scroll", EventTriggerType::Scroll},
                                             {"UpdateSelected", EventTriggerType::UpdateSelected},
                                             {"Select", EventTriggerType::Select},
                                             {"Deselect", EventTriggerType::Deselect},
                                             {"Move", EventTriggerType::Move},
                                             {"InitializePotentialDrag", EventTriggerType::InitializePotentialDrag},
                                             {"BeginDrag", EventTriggerType::BeginDrag},
                                             {"EndDrag", EventTriggerType::EndDrag},
                                             {"Submit", EventTriggerType::Submit},
                                             {"Cancel", EventTriggerType::Cancel}});
    Runtime::RegisterClass<EventTrigger::TriggerEvent, NuvraEngine::Events::EngineEvent1<BaseEventData*>>(
        ui, kEvents, "EventTrigger/TriggerEvent");
    // The nested classes are registered under the outer name with a slash. Entry is explicitly
    // marked serializable, as it is a plain object held in the trigger's list.
    Runtime::RegisterClass<EventTrigger::Entry, System::Object>(ui, kEvents, "EventTrigger/Entry",
                                                                Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<EventTrigger, NuvraEngine::MonoBehaviour>(ui, kEvents, "EventTrigger");
}
} // namespace NuvraEngine::UI
