// ScrollDragListener: added at run time to a scroll rect's object, it reports the start and the
// end of a drag to its two callbacks (each when set); the pointer data is not used. Main thread.
// Panels and scroll lists of the game.
#pragma once

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/EventInterfaces.h"
#include "platform/runtime/System/MulticastDelegate.h"

class ScrollDragListener : public NuvraEngine::UI::UIBehaviour,
                           public NuvraEngine::UI::IBeginDragHandler,
                           public NuvraEngine::UI::IEndDragHandler
{
public:
    // A callback without arguments or result.
    class DragCallback : public System::MulticastDelegate
    {
    public:
        static void RegisterClass(Runtime::ClassBuilder<DragCallback>&) {}
    };

    void set_onEndDrag(DragCallback* value) { onEndDrag = value; }
    void set_onBeginDrag(DragCallback* value) { onBeginDrag = value; }

    void OnBeginDrag(NuvraEngine::UI::PointerEventData* eventData) override;
    void OnEndDrag(NuvraEngine::UI::PointerEventData* eventData) override;

    static void RegisterClass(Runtime::ClassBuilder<ScrollDragListener>& builder);

private:
    DragCallback* onEndDrag = nullptr;
    DragCallback* onBeginDrag = nullptr;
};
