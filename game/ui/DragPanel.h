// DragPanel: drags a panel by a handle (this behaviour's object, a child of the panel) while
// keeping the panel inside its parent area. Awake takes the panel (the parent, which must be a
// rect transform) and the area (the panel's parent when it is one). A pointer down keeps the
// panel's local position and the pointer in the area's local space ((0, 0) when it does not
// convert); a drag moves the panel by the pointer's movement in that space (z unchanged), then
// ClampToArea keeps the panel's rectangle inside the area's on both axes (for a panel larger
// than its area, min above max, positions below min give min and all others max). Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/math/Vector3.h"
#include "engine/ui/events/EventInterfaces.h"

namespace NuvraEngine
{
class RectTransform;
}

class DragPanel final : public NuvraEngine::MonoBehaviour,
                        public NuvraEngine::UI::IPointerDownHandler,
                        public NuvraEngine::UI::IDragHandler
{
public:
    void Awake();
    void OnPointerDown(NuvraEngine::UI::PointerEventData* eventData) override;
    void OnDrag(NuvraEngine::UI::PointerEventData* eventData) override;
    void ClampToArea();

    NuvraEngine::RectTransform* GetPanel() const { return panel; }
    NuvraEngine::RectTransform* GetArea() const { return area; }

    static void RegisterClass(Runtime::ClassBuilder<DragPanel>& builder);

private:
    NuvraEngine::Vector2 pointerStart{};
    NuvraEngine::Vector3 panelStart{};
    NuvraEngine::RectTransform* panel = nullptr;
    NuvraEngine::RectTransform* area = nullptr;
};
