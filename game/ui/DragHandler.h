// DragHandler: a script component that lets the player drag its UI element. While dragging is
// enabled, a begin-drag marks the element as dragged, moves it to the end of its siblings (drawn
// last) and to the pointer, a drag moves it to the pointer and an end-drag clears the mark; each
// raises its event (onBeginDrag, onDrag, onEndDrag) with the pointer event data after its move.
// While dragging is disabled the three events do nothing. The element follows the pointer on its
// own plane (through the press camera; none for overlay canvases); an element without a rect
// transform is not moved. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/events/EventInterfaces.h"

class DragEvent : public NuvraEngine::Events::EngineEvent1<NuvraEngine::UI::PointerEventData*>
{
public:
    static void RegisterClass(Runtime::ClassBuilder<DragEvent>&) {}
};

class DragHandler : public NuvraEngine::MonoBehaviour,
                    public NuvraEngine::UI::IBeginDragHandler,
                    public NuvraEngine::UI::IDragHandler,
                    public NuvraEngine::UI::IEndDragHandler
{
public:
    DragHandler();

    bool get_dragEnabled() const { return dragEnabled; }
    void set_dragEnabled(bool value) { dragEnabled = value; }
    bool get_isDragging() const { return dragging; }
    DragEvent* get_onBeginDrag() const { return onBeginDrag; }
    DragEvent* get_onDrag() const { return onDrag; }
    DragEvent* get_onEndDrag() const { return onEndDrag; }

    void OnBeginDrag(NuvraEngine::UI::PointerEventData* eventData) override;
    void OnDrag(NuvraEngine::UI::PointerEventData* eventData) override;
    void OnEndDrag(NuvraEngine::UI::PointerEventData* eventData) override;

    static void RegisterClass(Runtime::ClassBuilder<DragHandler>& builder);

private:
    void MoveToPointer(NuvraEngine::UI::PointerEventData* eventData);

    DragEvent* onBeginDrag;
    DragEvent* onDrag;
    DragEvent* onEndDrag;
    bool dragEnabled = true;
    bool dragging = false;
};

// Registers the drag handler and its event in the game's assembly; later calls do nothing.
void RegisterDragHandlerClasses();
