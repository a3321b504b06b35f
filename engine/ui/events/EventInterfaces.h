// The handler interfaces of UI events. A component receives an event kind by implementing its
// interface; ExecuteEvents (ExecuteEvents.h) finds and calls it. IEventSystemHandler is the empty
// common base. Main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"

namespace Runtime
{
// Only a pointer to the image is passed, so a declaration is enough.
class Image;
}

namespace NuvraEngine::UI
{
// Handlers take these by pointer, which keeps EventData.h out of this header; a component that
// reads the data has to include it itself.
class AxisEventData;
class BaseEventData;
class PointerEventData;

// The handlers inherit this base virtually, so a component that implements several of them has one
// IEventSystemHandler part and converts to it without ambiguity. The price is that going from the
// base down to a handler needs dynamic_cast, since static_cast cannot cross a virtual base.
class IEventSystemHandler
{
public:
    // Makes the type polymorphic, which dynamic_cast requires, and lets an object be deleted
    // through the base.
    virtual ~IEventSystemHandler() = default;
    // Empty here and in the handlers below: they declare no data fields, and their methods are not
    // bound by name.
    static void RegisterClass(Runtime::ClassBuilder<IEventSystemHandler>&) {}
};

// HandlePointerExitAndEnter sends this to the new target first and then to its ancestors, stopping
// below the common root. A parent is therefore entered when the pointer arrives on one of its
// children from outside.
class IPointerEnterHandler : public virtual IEventSystemHandler
{
public:
    static constexpr const char* kTypeName = "IPointerEnterHandler";
    virtual void OnPointerEnter(PointerEventData* eventData) = 0;
    static void RegisterClass(Runtime::ClassBuilder<IPointerEnterHandler>&) {}
};

// Going from a parent to its own child sends the parent no exit event, because the parent is then
// the common root. When the pointer ends up over nothing, every object still in hovered gets one.
class IPointerExitHandler : public virtual IEventSystemHandler
{
public:
    static constexpr const char* kTypeName = "IPointerExitHandler";
    virtual void OnPointerExit(PointerEventData* eventData) = 0;
    static void RegisterClass(Runtime::ClassBuilder<IPointerExitHandler>&) {}
};

// The data describes one touch or one mouse button, so a component that cares about the button
// must test eventData->button.
class IPointerDownHandler : public virtual IEventSystemHandler
{
public:
    static constexpr const char* kTypeName = "IPointerDownHandler";
    virtual void OnPointerDown(PointerEventData* eventData) = 0;
    static void RegisterClass(Runtime::ClassBuilder<IPointerDownHandler>&) {}
};

class IPointerUpHandler : public virtual IEventSystemHandler
{
public:
    static constexpr const char* kTypeName = "IPointerUpHandler";
    virtual void OnPointerUp(PointerEventData* eventData) = 0;
    static void RegisterClass(Runtime::ClassBuilder<IPointerUpHandler>&) {}
};

// The data also carries clickCount and clickTime, so a handler can tell repeated clicks apart
// without keeping its own timer.
class IPointerClickHandler : public virtual IEventSystemHandler
{
public:
    static constexpr const char* kTypeName = "IPointerClickHandler";
    virtual void OnPointerClick(PointerEventData* eventData) = 0;
    static void RegisterClass(Runtime::ClassBuilder<IPointerClickHandler>&) {}
};

class IBeginDragHandler : public virtual IEventSystemHandler
{
public:
    static constexpr const char* kTypeName = "IBeginDragHandler";
    virtual void OnBeginDrag(PointerEventData* eventData) = 0;
    static void RegisterClass(Runtime::ClassBuilder<IBeginDragHandler>&) {}
};

class IInitializePotentialDragHandler : public virtual IEventSystemHandler
{
public:
    static constexpr const char* kTypeName = "IInitializePotentialDragHandler";
    virtual void OnInitializePotentialDrag(PointerEventData* eventData) = 0;
    static void RegisterClass(Runtime::ClassBuilder<IInitializePotentialDragHandler>&) {}
};

// Separate from the begin and end interfaces, so a component that implements only this one gets no
// call through the other two.
class IDragHandler : public virtual IEventSystemHandler
{
public:
    static constexpr const char* kTypeName = "IDragHandler";
    virtual void OnDrag(PointerEventData* eventData) = 0;
    static void RegisterClass(Runtime::ClassBuilder<IDragHandler>&) {}
};

class IEndDragHandler : public virtual IEventSystemHandler
{
public:
    static constexpr const char* kTypeName = "IEndDragHandler";
    virtual void OnEndDrag(PointerEventData* eventData) = 0;
    static void RegisterClass(Runtime::ClassBuilder<IEndDragHandler>&) {}
};

class IDropHandler : public virtual IEventSystemHandler
{
public:
    static constexpr const char* kTypeName = "IDropHandler";
    virtual void OnDrop(PointerEventData* eventData) = 0;
    static void RegisterClass(Runtime::ClassBuilder<IDropHandler>&) {}
};

// The amount is in scrollDelta; delta is the pointer's own movement and is tested separately by
// IsPointerMoving.
class IScrollHandler : public virtual IEventSystemHandler
{
public:
    static constexpr const char* kTypeName = "IScrollHandler";
    virtual void OnScroll(PointerEventData* eventData) = 0;
    static void RegisterClass(Runtime::ClassBuilder<IScrollHandler>&) {}
};

// This and the selection, submit and cancel handlers get only BaseEventData, as no pointer need be
// involved; they must not assume a position or a button.
class IUpdateSelectedHandler : public virtual IEventSystemHandler
{
public:
    static constexpr const char* kTypeName = "IUpdateSelectedHandler";
    virtual void OnUpdateSelected(BaseEventData* eventData) = 0;
    static void RegisterClass(Runtime::ClassBuilder<IUpdateSelectedHandler>&) {}
};

// The selected object can be read from the data, which asks the event system at that moment rather
// than holding a copy.
class ISelectHandler : public virtual IEventSystemHandler
{
public:
    static constexpr const char* kTypeName = "ISelectHandler";
    virtual void OnSelect(BaseEventData* eventData) = 0;
    static void RegisterClass(Runtime::ClassBuilder<ISelectHandler>&) {}
};

class IDeselectHandler : public virtual IEventSystemHandler
{
public:
    static constexpr const char* kTypeName = "IDeselectHandler";
    virtual void OnDeselect(BaseEventData* eventData) = 0;
    static void RegisterClass(Runtime::ClassBuilder<IDeselectHandler>&) {}
};

// moveVector holds the raw input and moveDir the direction reduced from it. GetAxisEventData
// reuses one object, so a handler that needs the move later should copy the values.
class IMoveHandler : public virtual IEventSystemHandler
{
public:
    static constexpr const char* kTypeName = "IMoveHandler";
    virtual void OnMove(AxisEventData* eventData) = 0;
    static void RegisterClass(Runtime::ClassBuilder<IMoveHandler>&) {}
};

// A handler can mark the data with Use; the mark stays until Reset, which GetBaseEventData calls
// before handing the data out again.
class ISubmitHandler : public virtual IEventSystemHandler
{
public:
    static constexpr const char* kTypeName = "ISubmitHandler";
    virtual void OnSubmit(BaseEventData* eventData) = 0;
    static void RegisterClass(Runtime::ClassBuilder<ISubmitHandler>&) {}
};

class ICancelHandler : public virtual IEventSystemHandler
{
public:
    static constexpr const char* kTypeName = "ICancelHandler";
    virtual void OnCancel(BaseEventData* eventData) = 0;
    static void RegisterClass(Runtime::ClassBuilder<ICancelHandler>&) {}
};

// Registers the eighteen interfaces in the UI image.
void RegisterEventHandlerInterfaces(Runtime::Image* image);
} // namespace NuvraEngine::UI
