/*
 * Shows one marker of the map window in a list line and reports clicks on it. Fill copies the
 * marker's id, target type and position into the line, and Click sends those copies, so a click
 * does not look the marker up again. Both fetch the window anew each time and accept that it may
 * be absent.
 */
#include "game/features/minimap/views/MapMarkerListItem.h"

#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/minimap/views/MapMarker.h"
#include "game/features/minimap/views/MapWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"

void MapMarkerListItem::Fill(int32_t line)
{
    if (NuvraEngine::Object::op_Implicit(button))
    {
        auto* click = static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&MapMarkerListItem::Click>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this));
        auto* onClick = button->get_onClick();
        // Lines can be filled repeatedly; without the removal, one click would report the marker
        // once for every fill.
        onClick->RemoveListener(click);
        onClick->AddListener(click);
    }
    MapWindow* window = MapWindow::Get();
    MapMarker* marker = window != nullptr ? window->GetMarkerAt(line) : nullptr;
    // Leaves before anything is written, so the picture, the text and the kept values still
    // describe the same earlier marker.
    if (marker == nullptr)
        return;
    if (NuvraEngine::Object::op_Implicit(icon))
    {
        icon->set_sprite(marker->GetSprite());
        icon->set_color(marker->GetColor());
    }
    if (NuvraEngine::Object::op_Implicit(nameText))
        nameText->set_text(marker->GetName());
    // Reached even when the icon or text is not set, so such a line still answers clicks.
    filled = true;
    markerId = marker->GetId();
    targetType = marker->GetTargetType();
    // This is the marker's anchored place on the map, not the world position from its record.
    position = marker->GetPosition();
}

void MapMarkerListItem::Click()
{
    MapWindow* window = MapWindow::Get();
    // Until a fill has found a marker, the kept values are only zeros and must not reach the
    // window.
    if (filled && window != nullptr)
        window->OnMarkerListClick(targetType, markerId, position.x, position.y);
}

void MapMarkerListItem::RegisterClass(Runtime::ClassBuilder<MapMarkerListItem>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("icon", &MapMarkerListItem::icon, Runtime::kFieldPublic);
    builder.Field("nameText", &MapMarkerListItem::nameText, Runtime::kFieldPublic);
    builder.Field("button", &MapMarkerListItem::button, Runtime::kFieldPublic);
    builder.Field("filled", &MapMarkerListItem::filled);
    builder.Field("markerId", &MapMarkerListItem::markerId);
    builder.Field("targetType", &MapMarkerListItem::targetType);
    builder.Method<&MapMarkerListItem::Click>("Click");
}
