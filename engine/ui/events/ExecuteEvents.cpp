#include "engine/ui/events/ExecuteEvents.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/TempListPool.h"
#include "engine/ui/events/EventData.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/InvalidCastException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <string>

using System::Collections::Generic::List;

namespace NuvraEngine::UI
{
namespace
{
constexpr int32_t kEventChainCapacity = 30;

std::string ClassName(System::Object* object)
{
    Runtime::Class* klass = object == nullptr ? nullptr : object->GetClass();
    return klass == nullptr ? std::string("null") : klass->GetFullName();
}
} // namespace

namespace detail
{
bool ShouldSendToComponent(Component* component, const HandlerKind& kind)
{
    if (!kind.implements(component))
        return false;
    if (auto* behaviour = dynamic_cast<Behaviour*>(component))
        return behaviour->get_isActiveAndEnabled();
    return true;
}

void GetEventList(GameObject* gameObject, List<Component*>* results, const HandlerKind& kind)
{
    if (results == nullptr)
        Runtime::ThrowArgumentNull("results");
    if (!Object::op_Implicit(gameObject) || !gameObject->get_activeInHierarchy())
        return;
    PooledList<Component*> components;
    gameObject->GetComponents<Component>(components.get());
    for (int32_t i = 0; i < components->GetCount(); ++i)
    {
        Component* component = components->Get(i);
        if (ShouldSendToComponent(component, kind))
            results->Add(component);
    }
}

bool Execute(GameObject* target, BaseEventData* eventData, const HandlerKind& kind, const void* function)
{
    PooledList<Component*> handlers;
    GetEventList(target, handlers.get(), kind);
    for (int32_t i = 0; i < handlers->GetCount(); ++i)
    {
        Component* handler = handlers->Get(i);
        if (!kind.implements(handler))
        {
            const std::string message = std::string("Type ") + kind.name + " expected " + ClassName(handler) +
                                        " received.";
            auto* cause = Runtime::New<System::InvalidCastException>(
                System::String::NewUtf8("Specified cast is not valid."));
            Debug::LogException(Runtime::New<System::Exception>(System::String::NewUtf8(message.c_str()), cause));
            continue;
        }
        try
        {
            kind.invoke(handler, eventData, function);
        }
        catch (System::Exception* failure)
        {
            Debug::LogException(failure, handler);
        }
    }
    return handlers->GetCount() > 0;
}

GameObject* ExecuteHierarchy(GameObject* root, BaseEventData* eventData, const HandlerKind& kind, const void* function)
{
    // A chain of its own: a handler that dispatches along another chain leaves this walk alone.
    PooledList<Transform*> chain;
    if (chain->GetCapacity() < kEventChainCapacity)
        chain->SetCapacity(kEventChainCapacity);
    ExecuteEvents::GetEventChain(root, chain.get());
    for (int32_t i = 0; i < chain->GetCount(); ++i)
    {
        GameObject* gameObject = chain->Get(i)->get_gameObject();
        if (Execute(gameObject, eventData, kind, function))
            return gameObject;
    }
    return nullptr;
}

bool CanHandleEvent(GameObject* gameObject, const HandlerKind& kind)
{
    PooledList<Component*> handlers;
    GetEventList(gameObject, handlers.get(), kind);
    return handlers->GetCount() != 0;
}

GameObject* GetEventHandler(GameObject* root, const HandlerKind& kind)
{
    if (!Object::op_Implicit(root))
        return nullptr;
    for (Transform* t = root->get_transform(); Object::op_Implicit(t); t = t->get_parent())
    {
        GameObject* gameObject = t->get_gameObject();
        if (CanHandleEvent(gameObject, kind))
            return gameObject;
    }
    return nullptr;
}

void ThrowWrongEventData(BaseEventData* eventData, const char* expected)
{
    const std::string message = "Invalid type: " + ClassName(eventData) + " passed to event expecting " + expected;
    Runtime::ThrowArgument(message.c_str());
}

template <class K>
const HandlerKind& KindOf()
{
    static const HandlerKind kind{
        [](Component* component) { return dynamic_cast<K*>(component) != nullptr; },
        [](Component* component, BaseEventData* eventData, const void* function) {
            (*static_cast<const EventFunction<K>*>(function))(dynamic_cast<K*>(component), eventData);
        },
        K::kTypeName,
    };
    return kind;
}

#define NUVRA_EXECUTE_EVENTS_KIND(K) template const HandlerKind& KindOf<K>();
NUVRA_EXECUTE_EVENTS_KIND(IPointerEnterHandler)
NUVRA_EXECUTE_EVENTS_KIND(IPointerExitHandler)
NUVRA_EXECUTE_EVENTS_KIND(IPointerDownHandler)
NUVRA_EXECUTE_EVENTS_KIND(IPointerUpHandler)
NUVRA_EXECUTE_EVENTS_KIND(IPointerClickHandler)
NUVRA_EXECUTE_EVENTS_KIND(IInitializePotentialDragHandler)
NUVRA_EXECUTE_EVENTS_KIND(IBeginDragHandler)
NUVRA_EXECUTE_EVENTS_KIND(IDragHandler)
NUVRA_EXECUTE_EVENTS_KIND(IEndDragHandler)
NUVRA_EXECUTE_EVENTS_KIND(IDropHandler)
NUVRA_EXECUTE_EVENTS_KIND(IScrollHandler)
NUVRA_EXECUTE_EVENTS_KIND(IUpdateSelectedHandler)
NUVRA_EXECUTE_EVENTS_KIND(ISelectHandler)
NUVRA_EXECUTE_EVENTS_KIND(IDeselectHandler)
NUVRA_EXECUTE_EVENTS_KIND(IMoveHandler)
NUVRA_EXECUTE_EVENTS_KIND(ISubmitHandler)
NUVRA_EXECUTE_EVENTS_KIND(ICancelHandler)
#undef NUVRA_EXECUTE_EVENTS_KIND
} // namespace detail

void ExecuteEvents::GetEventChain(GameObject* root, List<Transform*>* eventChain)
{
    eventChain->Clear();
    if (!Object::op_Implicit(root))
        return;
    for (Transform* t = root->get_transform(); Object::op_Implicit(t); t = t->get_parent())
        eventChain->Add(t);
}

EventFunction<IPointerEnterHandler> ExecuteEvents::pointerEnterHandler()
{
    return [](IPointerEnterHandler* handler, BaseEventData* eventData) { handler->OnPointerEnter(ExecuteEvents::ValidateEventData<PointerEventData>(eventData)); };
}

EventFunction<IPointerExitHandler> ExecuteEvents::pointerExitHandler()
{
    return [](IPointerExitHandler* handler, BaseEventData* eventData) { handler->OnPointerExit(ExecuteEvents::ValidateEventData<PointerEventData>(eventData)); };
}

EventFunction<IPointerDownHandler> ExecuteEvents::pointerDownHandler()
{
    return [](IPointerDownHandler* handler, BaseEventData* eventData) { handler->OnPointerDown(ExecuteEvents::ValidateEventData<PointerEventData>(eventData)); };
}

EventFunction<IPointerUpHandler> ExecuteEvents::pointerUpHandler()
{
    return [](IPointerUpHandler* handler, BaseEventData* eventData) { handler->OnPointerUp(ExecuteEvents::ValidateEventData<PointerEventData>(eventData)); };
}

EventFunction<IPointerClickHandler> ExecuteEvents::pointerClickHandler()
{
    return [](IPointerClickHandler* handler, BaseEventData* eventData) { handler->OnPointerClick(ExecuteEvents::ValidateEventData<PointerEventData>(eventData)); };
}

EventFunction<IInitializePotentialDragHandler> ExecuteEvents::initializePotentialDrag()
{
    return [](IInitializePotentialDragHandler* handler, BaseEventData* eventData) { handler->OnInitializePotentialDrag(ExecuteEvents::ValidateEventData<PointerEventData>(eventData)); };
}

EventFunction<IBeginDragHandler> ExecuteEvents::beginDragHandler()
{
    return [](IBeginDragHandler* handler, BaseEventData* eventData) { handler->OnBeginDrag(ExecuteEvents::ValidateEventData<PointerEventData>(eventData)); };
}

EventFunction<IDragHandler> ExecuteEvents::dragHandler()
{
    return [](IDragHandler* handler, BaseEventData* eventData) { handler->OnDrag(ExecuteEvents::ValidateEventData<PointerEventData>(eventData)); };
}

EventFunction<IEndDragHandler> ExecuteEvents::endDragHandler()
{
    return [](IEndDragHandler* handler, BaseEventData* eventData) { handler->OnEndDrag(ExecuteEvents::ValidateEventData<PointerEventData>(eventData)); };
}

EventFunction<IDropHandler> ExecuteEvents::dropHandler()
{
    return [](IDropHandler* handler, BaseEventData* eventData) { handler->OnDrop(ExecuteEvents::ValidateEventData<PointerEventData>(eventData)); };
}

EventFunction<IScrollHandler> ExecuteEvents::scrollHandler()
{
    return [](IScrollHandler* handler, BaseEventData* eventData) { handler->OnScroll(ExecuteEvents::ValidateEventData<PointerEventData>(eventData)); };
}

EventFunction<IUpdateSelectedHandler> ExecuteEvents::updateSelectedHandler()
{
    return [](IUpdateSelectedHandler* handler, BaseEventData* eventData) { handler->OnUpdateSelected(eventData); };
}

EventFunction<ISelectHandler> ExecuteEvents::selectHandler()
{
    return [](ISelectHandler* handler, BaseEventData* eventData) { handler->OnSelect(eventData); };
}

EventFunction<IDeselectHandler> ExecuteEvents::deselectHandler()
{
    return [](IDeselectHandler* handler, BaseEventData* eventData) { handler->OnDeselect(eventData); };
}

EventFunction<IMoveHandler> ExecuteEvents::moveHandler()
{
    return [](IMoveHandler* handler, BaseEventData* eventData) { handler->OnMove(ExecuteEvents::ValidateEventData<AxisEventData>(eventData)); };
}

EventFunction<ISubmitHandler> ExecuteEvents::submitHandler()
{
    return [](ISubmitHandler* handler, BaseEventData* eventData) { handler->OnSubmit(eventData); };
}

EventFunction<ICancelHandler> ExecuteEvents::cancelHandler()
{
    return [](ICancelHandler* handler, BaseEventData* eventData) { handler->OnCancel(eventData); };
}} // namespace NuvraEngine::UI
