/*
 * Drags a panel by its handle and confines it to an area. Awake takes both rect transforms from
 * the hierarchy, a pointer down records the starting point, and each drag computes the position
 * from that start before ClampToArea corrects it. Because nothing is added up from one drag event
 * to the next, a panel held back at an edge meets the pointer at the old offset when the pointer
 * returns.
 */
#include "game/ui/DragPanel.h"

#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/RectTransformUtility.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/ui/events/EventData.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"

#include <algorithm>

using NuvraEngine::RectTransform;

void DragPanel::Awake()
{
    // Taken once: a later change of parent is not noticed. Either result is null when the parent
    // is not a rect transform, which the other methods test for.
    panel = Runtime::As<RectTransform>(get_transform()->get_parent());
    area = NuvraEngine::Object::op_Implicit(panel) ? Runtime::As<RectTransform>(panel->get_parent()) : nullptr;
}

void DragPanel::OnPointerDown(NuvraEngine::UI::PointerEventData* eventData)
{
    if (!NuvraEngine::Object::op_Implicit(panel))
        return;
    panelStart = panel->get_localPosition();
    NuvraEngine::Vector2 local{};
    if (!NuvraEngine::Object::op_Implicit(area) ||
        !NuvraEngine::RectTransformUtility::ScreenPointToLocalPointInRectangle(area, eventData->position,
                                                                                eventData->get_pressEventCamera(), local))
        local = NuvraEngine::Vector2{0.0f, 0.0f};
    pointerStart = local;
}

void DragPanel::OnDrag(NuvraEngine::UI::PointerEventData* eventData)
{
    if (!NuvraEngine::Object::op_Implicit(panel) || !NuvraEngine::Object::op_Implicit(area))
        return;
    NuvraEngine::Vector2 local{};
    // The panel's local position is given in its parent's space, so the pointer is converted to
    // the same space and the difference can be added directly. With the panel at (100, 50) and the
    // press at (10, 20), a pointer at (25, 15) puts the panel at (115, 45).
    if (NuvraEngine::RectTransformUtility::ScreenPointToLocalPointInRectangle(area, eventData->position,
                                                                              eventData->get_pressEventCamera(), local))
        panel->set_localPosition(NuvraEngine::Vector3{panelStart.x + (local.x - pointerStart.x),
                                                      panelStart.y + (local.y - pointerStart.y), panelStart.z});
    ClampToArea();
}

// Reads the panel's current position and no drag state, so it can also be called outside a drag.
void DragPanel::ClampToArea()
{
    if (!NuvraEngine::Object::op_Implicit(panel) || !NuvraEngine::Object::op_Implicit(area))
        return;
    const NuvraEngine::Rect areaRect = area->get_rect();
    const NuvraEngine::Rect panelRect = panel->get_rect();
    // A panel edge lies at the panel's position plus that edge of its own rectangle, which gives
    // the limits for the position. With an area from -400 to 400 and a panel from -100 to 100,
    // positions run from -300 to 300, and 350 becomes 300. This counts on a panel without rotation
    // or scale of its own.
    const NuvraEngine::Vector2 min{areaRect.min().x - panelRect.min().x, areaRect.min().y - panelRect.min().y};
    const NuvraEngine::Vector2 max{areaRect.max().x - panelRect.max().x, areaRect.max().y - panelRect.max().y};
    // Below min gives min, otherwise at most max (max wins when min is above it).
    auto clamp = [](float value, float low, float high) { return value < low ? low : (value > high ? high : value); };
    NuvraEngine::Vector3 position = panel->get_localPosition();
    position.x = clamp(position.x, min.x, max.x);
    position.y = clamp(position.y, min.y, max.y);
    panel->set_localPosition(position);
}

void DragPanel::RegisterClass(Runtime::ClassBuilder<DragPanel>& builder)
{
    builder.Field("pointerStart", &DragPanel::pointerStart);
    builder.Field("panelStart", &DragPanel::panelStart);
    builder.Field("panel", &DragPanel::panel);
    builder.Field("area", &DragPanel::area);
    builder.Method<&DragPanel::Awake>("Awake");
    builder.Implements<NuvraEngine::UI::IPointerDownHandler>();
    builder.Implements<NuvraEngine::UI::IDragHandler>();
}
