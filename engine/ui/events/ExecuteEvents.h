// ExecuteEvents: delivery of UI events by direct calls on the handler components of a game object
// (or of the nearest ancestor that has any). The operations are generic over the handler
// interface K; the seventeen handler functions, one per kind, are created once. A handler that
// fails is logged as an exception with the handler component as context, and the others go on.
// Handler lists, component lists and transform chains come from pools: each dispatch takes its own
// lists, so a handler may dispatch again (even along a hierarchy) without disturbing the walk of
// the dispatch that called it. Main thread.
#pragma once

#include "engine/ui/events/EventInterfaces.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine
{
class Component;
class GameObject;
class Transform;
}

namespace NuvraEngine::UI
{
template <class K>
using EventFunction = void (*)(K* handler, BaseEventData* eventData);

namespace detail
{
// One handler kind, type-erased: the conversion test, the call and the kind's name.
struct HandlerKind
{
    bool (*implements)(Component* component);
    void (*invoke)(Component* component, BaseEventData* eventData, const void* function);
    const char* name;
};

template <class K>
const HandlerKind& KindOf();

bool Execute(GameObject* target, BaseEventData* eventData, const HandlerKind& kind, const void* function);
GameObject* ExecuteHierarchy(GameObject* root, BaseEventData* eventData, const HandlerKind& kind, const void* function);
GameObject* GetEventHandler(GameObject* root, const HandlerKind& kind);
bool CanHandleEvent(GameObject* gameObject, const HandlerKind& kind);
void GetEventList(GameObject* gameObject, System::Collections::Generic::List<Component*>* results,
                  const HandlerKind& kind);
bool ShouldSendToComponent(Component* component, const HandlerKind& kind);
[[noreturn]] void ThrowWrongEventData(BaseEventData* eventData, const char* expected);
} // namespace detail

class ExecuteEvents
{
public:
    // True when the target had at least one eligible K handler (whether or not any used it).
    template <class K>
    static bool Execute(GameObject* target, BaseEventData* eventData, EventFunction<K> function)
    {
        return detail::Execute(target, eventData, detail::KindOf<K>(), &function);
    }
    // The first object from root upwards that had K handlers, after they were called; or null.
    template <class K>
    static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData* eventData, EventFunction<K> function)
    {
        return detail::ExecuteHierarchy(root, eventData, detail::KindOf<K>(), &function);
    }
    template <class K>
    static GameObject* GetEventHandler(GameObject* root)
    {
        return detail::GetEventHandler(root, detail::KindOf<K>());
    }
    template <class K>
    static bool CanHandleEvent(GameObject* gameObject)
    {
        return detail::CanHandleEvent(gameObject, detail::KindOf<K>());
    }
    // Appends the eligible K handler components of the object, in component order. A null list
    // raises ArgumentNullException ("results").
    template <class K>
    static void GetEventList(GameObject* gameObject, System::Collections::Generic::List<Component*>* results)
    {
        detail::GetEventList(gameObject, results, detail::KindOf<K>());
    }
    template <class K>
    static bool ShouldSendToComponent(Component* component)
    {
        return detail::ShouldSendToComponent(component, detail::KindOf<K>());
    }
    // The data as kind D; other data raises ArgumentException naming both kinds.
    template <class D>
    static D* ValidateEventData(BaseEventData* eventData)
    {
        if (D* valid = dynamic_cast<D*>(eventData))
            return valid;
        detail::ThrowWrongEventData(eventData, D::kTypeName);
    }
    // Clears the list, then appends root's transform and each ancestor's up to the top.
    static void GetEventChain(GameObject* root, System::Collections::Generic::List<Transform*>* eventChain);

    static EventFunction<IPointerEnterHandler> pointerEnterHandler();
    static EventFunction<IPointerExitHandler> pointerExitHandler();
    static EventFunction<IPointerDownHandler> pointerDownHandler();
    static EventFunction<IPointerUpHandler> pointerUpHandler();
    static EventFunction<IPointerClickHandler> pointerClickHandler();
    static EventFunction<IInitializePotentialDragHandler> initializePotentialDrag();
    static EventFunction<IBeginDragHandler> beginDragHandler();
    static EventFunction<IDragHandler> dragHandler();
    static EventFunction<IEndDragHandler> endDragHandler();
    static EventFunction<IDropHandler> dropHandler();
    static EventFunction<IScrollHandler> scrollHandler();
    static EventFunction<IUpdateSelectedHandler> updateSelectedHandler();
    static EventFunction<ISelectHandler> selectHandler();
    static EventFunction<IDeselectHandler> deselectHandler();
    static EventFunction<IMoveHandler> moveHandler();
    static EventFunction<ISubmitHandler> submitHandler();
    static EventFunction<ICancelHandler> cancelHandler();};
} // namespace NuvraEngine::UI
