/*
 * Builds the map's marker lists from the scene's living units and shown areas, and hands them to
 * MapMarkerSources as plain functions together with a mover. A unit's or area's kind decides its
 * label, and a marker without a label is left out of the lists. The unit and area managers each
 * keep one list, which is made on first use and refilled by every build. The wrapper functions at
 * the end test that a manager exists, so the map can ask at any time.
 */
#include "game/world/scene/MapMarkers.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/framework/ColorTable.h"
#include "game/world/scene/AreaBox.h"
#include "game/world/scene/MainActorWalk.h"
#include "game/world/scene/SceneAreaMgr.h"
#include "game/world/scene/SceneObjectMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <string>

using MarkerList = MapMarkerList;

namespace
{
// The palette entries of the marker colours: white, the hostile red, the quest yellow-white.
constexpr int32_t kWhiteEntry = 0;
constexpr int32_t kHostileEntry = 15;
constexpr int32_t kQuestEntry = 9;

NuvraEngine::Color32 MarkerPalette(int32_t entry)
{
    return NuvraEngine::Color32::FromColor(ColorTable::Entry(entry));
}
} // namespace

System::String* MarkerLabels::KindLabelText(uint8_t kind)
{
    // The text is numbered by the marker icon, not by the kind: a kind whose icon is 3 gives
    // "mapmark_kind3".
    const uint8_t icon = SceneObjectMgr::KindToMarkerIcon(kind);
    if (icon == SceneObjectMgr::kNoMarkerIcon)
        return System::String::GetEmpty();
    return System::String::NewUtf8(("mapmark_kind" + std::to_string(icon)).c_str());
}

NuvraEngine::Color32 MarkerLabels::KindLabelColour(uint8_t kind)
{
    return MarkerPalette(kind == SceneObjectMgr::kBattleUnitKind ? kHostileEntry : kWhiteEntry);
}

System::String* MarkerLabels::IconLabelText(uint8_t iconId)
{
    // Id 2 gives "mapmark_quest2", while 0 and 5 give the empty text.
    if (iconId < 1 || iconId > kQuestIconCount)
        return System::String::GetEmpty();
    return System::String::NewUtf8(("mapmark_quest" + std::to_string(iconId)).c_str());
}

NuvraEngine::Color32 MarkerLabels::IconColour(uint8_t iconId)
{
    return MarkerPalette(iconId >= 1 && iconId <= kQuestIconCount ? kQuestEntry : kWhiteEntry);
}

System::String* MarkerLabels::AreaLabelText(uint8_t kind)
{
    return kind == 1 ? System::String::NewUtf8("mapmark_area") : System::String::GetEmpty();
}

System::String* SceneObjectMgr::GetUnitLabel(const SceneObject* unit, NuvraEngine::Color32& colour)
{
    // Set before any return, so the caller gets a defined colour even for a missing or dead unit.
    colour = MarkerPalette(kWhiteEntry);
    if (unit == nullptr || !unit->IsAlive())
        return System::String::GetEmpty();
    // Kind 1 is labelled by its own icon id instead of its kind. Without an icon from 1 to 4 its
    // label is empty, and BuildMarkers leaves it out.
    if (unit->GetKind() == 1)
    {
        const uint8_t icon = unit->GetLabelIconId();
        colour = MarkerLabels::IconColour(icon);
        return MarkerLabels::IconLabelText(icon);
    }
    colour = MarkerLabels::KindLabelColour(unit->GetKind());
    return MarkerLabels::KindLabelText(unit->GetKind());
}

MapMarkerRecord SceneObjectMgr::GetMarker(uint16_t id) const
{
    MapMarkerRecord marker{};
    const SceneObject* unit = Find(id);
    // An unknown id gives the default record, with id 0 and target type 0.
    if (unit == nullptr)
        return marker;
    marker.id = unit->GetId();
    marker.x = unit->GetX();
    // The map is flat, so its y is the world z.
    marker.y = unit->GetZ();
    marker.label = GetUnitLabel(unit, marker.colour);
    marker.order = KindToMarkerIcon(unit->GetKind());
    marker.targetType = MapMarkerRecord::kUnitTarget;
    marker.name = unit->GetName();
    return marker;
}

// The returned list belongs to the manager and is refilled by the next call, so a caller that
// keeps it will see its content change.
MarkerList* SceneObjectMgr::BuildMarkers()
{
    if (markers == nullptr)
    {
        RegisterMapMarkerRecord();
        markers = Runtime::New<MarkerList>();
    }
    // Emptied before the count is tested, so that markers of an earlier build do not remain when
    // the units are gone.
    markers->Clear();
    // No units at all gives null, but units without labels give an empty list, so callers must
    // handle both.
    if (GetObjectCount() == 0)
        return nullptr;
    for (int32_t i = 0; i < objects->GetCount(); ++i)
    {
        const SceneObject* unit = objects->Get(i);
        if (!unit->IsAlive())
            continue;
        // Goes through the lookup by id, so a list entry is built the same way as the single
        // marker that UnitMarker gives.
        MapMarkerRecord marker = GetMarker(unit->GetId());
        if (marker.HasLabel())
            markers->Add(marker);
    }
    return markers;
}

namespace
{
// An area's marker point: its box's place, or the middle of its bounds (thousandths).
void AreaMarkerPoint(const SceneArea& area, float& x, float& z)
{
    if (NuvraEngine::Object::op_Implicit(area.GetBox()))
    {
        const NuvraEngine::Vector3 at = area.GetBox()->get_transform()->get_position();
        x = at.x;
        z = at.z;
        return;
    }
    const AreaState& bounds = area.GetBounds();
    // Bounds from 4000 to 10000 add up to 14000, halved to 7000, which is 7.0 in world units.
    x = static_cast<float>(bounds.x1 + bounds.x2) / 2.0f / 1000.0f;
    z = static_cast<float>(bounds.z1 + bounds.z2) / 2.0f / 1000.0f;
}
} // namespace

MarkerList* SceneAreaMgr::BuildMarkers()
{
    if (markers == nullptr)
    {
        RegisterMapMarkerRecord();
        markers = Runtime::New<MarkerList>();
    }
    markers->Clear();
    if (areas == nullptr || areas->GetCount() == 0)
        return nullptr;
    for (int32_t i = 0; i < areas->GetCount(); ++i)
    {
        const SceneArea* area = areas->Get(i);
        // An area has a marker only once it is shown and no longer pending.
        if (area->pending || area->state != SceneArea::kShown)
            continue;
        MapMarkerRecord marker{};
        marker.id = area->id;
        AreaMarkerPoint(*area, marker.x, marker.y);
        marker.label = MarkerLabels::AreaLabelText(area->record.kind);
        // Areas have no unit kind, so they take the order value of a kind without an icon.
        marker.order = SceneObjectMgr::kNoMarkerIcon;
        marker.targetType = MapMarkerRecord::kAreaTarget;
        marker.name = area->nameText;
        if (marker.HasLabel())
            markers->Add(marker);
    }
    return markers;
}

namespace
{
MarkerList* UnitMarkers()
{
    return SceneObjectMgr::HasInstance() ? SceneObjectMgr::get_Instance()->BuildMarkers() : nullptr;
}
MarkerList* AreaMarkers()
{
    return SceneAreaMgr::HasInstance() ? SceneAreaMgr::get_Instance()->BuildMarkers() : nullptr;
}
MapMarkerRecord UnitMarker(uint16_t id)
{
    return SceneObjectMgr::HasInstance() ? SceneObjectMgr::get_Instance()->GetMarker(id) : MapMarkerRecord{};
}
System::String* UnitLook(uint16_t id, NuvraEngine::Color32& colour)
{
    // A null unit is passed on, as GetUnitLabel answers it with white and the empty text.
    const SceneObject* unit = SceneObjectMgr::HasInstance() ? SceneObjectMgr::get_Instance()->Find(id) : nullptr;
    return SceneObjectMgr::GetUnitLabel(unit, colour);
}

// The map's marker list: the walk to the marker's object, no arrival callback, kept as the
// pending interaction; an area (a place, not an object of the scene's registries) is walked to
// at its marker's point, its middle.
bool MoveToMarker(uint16_t scene, uint8_t targetType, uint16_t id, float stopDistance)
{
    // The unit target type, 1, is also the walk's kind for scene objects, so it can be passed on
    // unchanged. The point is left at 0 because the walk looks up the unit's own.
    if (targetType != MapMarkerRecord::kAreaTarget)
        return WalkMainActorTo(scene, targetType, id, nullptr, true, 0, 0.0f, 0.0f, stopDistance);
    const SceneArea* area = SceneAreaMgr::HasInstance() ? SceneAreaMgr::get_Instance()->GetArea(id) : nullptr;
    if (area == nullptr)
        return false;
    float x = 0.0f;
    float z = 0.0f;
    AreaMarkerPoint(*area, x, z);
    // The id is passed as 0 on purpose: with the area's id, kind 2 would be looked up in a scene
    // registry and the point ignored. With both ids 0 the walk keeps x and z.
    return WalkMainActorTo(scene, targetType, 0, nullptr, true, 0, x, z, stopDistance);
}
} // namespace

void InstallMapMarkerSources()
{
    // UnitMarker can return a record before any list has been built, so the registration does not
    // wait for BuildMarkers.
    RegisterMapMarkerRecord();
    MapMarkerSources::Install(&UnitMarkers, &AreaMarkers, &UnitMarker, &UnitLook);
    MapMarkerSources::SetMover(&MoveToMarker);
}
