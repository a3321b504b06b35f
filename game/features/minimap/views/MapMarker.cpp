/*
 * Ties one marker record to an image borrowed from the map window and keeps the image's sprite,
 * colour and visibility up to date. Init must come first, since the setters, ApplyState and
 * BringToFront use the image without a check. Release gives the image up, and after it those
 * methods need a new Init.
 */
#include "game/features/minimap/views/MapMarker.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/features/minimap/views/MapWindow.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

#include <string>

void MapMarker::Init(MapWindow* owner, const MapMarkerRecord& record, int32_t kind, NuvraEngine::UI::Image* markerImage,
                     int32_t orderByte, float px, float py)
{
    mapKind = kind;
    window = owner;
    id = record.id;
    recordPosition = NuvraEngine::Vector2{record.x, record.y};
    displayName = record.name;
    targetType = record.targetType;
    image = markerImage;
    // A record with id 12 names its object "marker12".
    image->get_gameObject()->set_name(System::String::NewUtf8(("marker" + std::to_string(record.id)).c_str()));
    x = px;
    y = py;
    order = orderByte;
    SetSprite(record.label);
    SetColor(record.colour);
}

NuvraEngine::Sprite* MapMarker::GetSprite() const
{
    return NuvraEngine::Object::op_Implicit(image) ? image->get_sprite() : nullptr;
}

void MapMarker::SetSprite(System::String* name)
{
    // Stored even when empty, so ApplyState compares against the last name asked for, not the last
    // sprite loaded.
    spriteName = name;
    if (System::String::IsNullOrEmpty(name))
        return;
    image->set_sprite(UIMgr::GetCachedAsset(name));
    ++spriteLoads;
}

void MapMarker::SetColor(NuvraEngine::Color32 c)
{
    color = c;
    image->set_color(c.ToColor());
}

void MapMarker::ApplyState(uint64_t state)
{
    // State 0x10000070000 has bit 40 set, so the marker is shown, and bits 16 to 31 give unit id
    // 7.
    const bool visible = ((state >> 40) & 1u) != 0;
    NuvraEngine::GameObject* object = image->get_gameObject();
    if (object->get_activeSelf() != visible)
        object->SetActive(visible);
    NuvraEngine::Color32 c{255, 255, 255, 255};
    // The look is fetched for the id inside the state; the marker's own id is not consulted.
    const uint16_t unitId = static_cast<uint16_t>((state >> 16) & 0xffffu);
    System::String* name = MapMarkerSources::GetUnitMarkerLook(unitId, c);
    if (!System::String::Equals(name, spriteName))
        SetSprite(name);
    // Outside the name test, because a unit's colour can change while its sprite name stays the
    // same.
    SetColor(c);
}

void MapMarker::BringToFront()
{
    // The last sibling is drawn after the others under its parent, so it appears on top of them.
    image->get_rectTransform()->SetAsLastSibling();
}

void MapMarker::Release()
{
    // Makes a second Release do nothing, as the first one clears the image.
    if (!NuvraEngine::Object::op_Implicit(image))
        return;
    if (window != nullptr)
    {
        // The kind given to Init picks the release method, so it has to match where the image came
        // from.
        if (mapKind == MapWindow::kImageMapKind)
            window->ReleaseImageMarkerObject(image->get_gameObject());
        else
            window->ReleaseGridMarkerObject(image->get_gameObject());
    }
    // SetSprite skips empty names, so a sprite left here would still show when the image is reused
    // for a marker without a label.
    image->set_sprite(nullptr);
    image = nullptr;
}

void MapMarker::RegisterClass(Runtime::ClassBuilder<MapMarker>& builder)
{
    builder.Field("mapKind", &MapMarker::mapKind);
    builder.Field("window", &MapMarker::window);
    builder.Field("id", &MapMarker::id);
    builder.Field("spriteName", &MapMarker::spriteName);
    builder.Field("displayName", &MapMarker::displayName);
    builder.Field("targetType", &MapMarker::targetType);
    builder.Field("image", &MapMarker::image);
    builder.Field("order", &MapMarker::order);
    builder.Field("x", &MapMarker::x);
    builder.Field("y", &MapMarker::y);
}
