// DoubleClickListener: tells a double click (a pointer click whose click count is 2) from every
// other click, raising onDoubleClick or onSingleClick. Any pointer button. Stored fields:
// "onDoubleClick", "onSingleClick" (created empty). Main thread.
#pragma once

#include "engine/ui/events/EventInterfaces.h"
#include "game/framework/CachedBehaviour.h"

namespace NuvraEngine::Events
{
class EngineEvent;
}

class DoubleClickListener : public CachedBehaviour, public NuvraEngine::UI::IPointerClickHandler
{
public:
    DoubleClickListener();

    void OnPointerClick(NuvraEngine::UI::PointerEventData* eventData) override;
    NuvraEngine::Events::EngineEvent* get_onDoubleClick() const { return onDoubleClick; }
    NuvraEngine::Events::EngineEvent* get_onSingleClick() const { return onSingleClick; }

    static void RegisterClass(Runtime::ClassBuilder<DoubleClickListener>& builder);

private:
    NuvraEngine::Events::EngineEvent* onDoubleClick;
    NuvraEngine::Events::EngineEvent* onSingleClick;
};
