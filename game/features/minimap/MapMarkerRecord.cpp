/*
 * Compares marker records, describes their fields to the runtime, and passes marker queries on to
 * four installed function pointers. Install sets these together, and each query tests its own
 * pointer first, so a query made before installation returns a fallback. Callers must therefore
 * accept a null list or a record with target type 0.
 */
#include "game/features/minimap/MapMarkerRecord.h"

#include "game/framework/ColorTable.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

bool MapMarkerRecord::HasLabel() const
{
    return !System::String::IsNullOrEmpty(label);
}

bool MapMarkerRecord::Equals(const MapMarkerRecord& other) const
{
    // The floats are compared exactly, so x 10.0 and x 10.001 make two different records. Label
    // and name are compared through String::Equals, not by pointer.
    return id == other.id && x == other.x && y == other.y && colour.Equals(other.colour) &&
           System::String::Equals(label, other.label) && System::String::Equals(name, other.name) &&
           order == other.order && targetType == other.targetType;
}

void MapMarkerRecord::RegisterClass(Runtime::ClassBuilder<MapMarkerRecord>& builder)
{
    builder.Field("id", &MapMarkerRecord::id, Runtime::kFieldPublic);
    builder.Field("x", &MapMarkerRecord::x, Runtime::kFieldPublic);
    builder.Field("y", &MapMarkerRecord::y, Runtime::kFieldPublic);
    builder.Field("colour", &MapMarkerRecord::colour, Runtime::kFieldPublic);
    builder.Field("label", &MapMarkerRecord::label, Runtime::kFieldPublic);
    builder.Field("name", &MapMarkerRecord::name, Runtime::kFieldPublic);
    builder.Field("order", &MapMarkerRecord::order, Runtime::kFieldPublic);
    builder.Field("targetType", &MapMarkerRecord::targetType, Runtime::kFieldPublic);
}

void MapMarkerSources::Install(ListSource units, ListSource areas, RecordSource unit, LookSource look)
{
    // All four are overwritten, null included, which is how ResetStatics uninstalls them; the
    // mover is set separately.
    s_Units = units;
    s_Areas = areas;
    s_Unit = unit;
    s_Look = look;
}

MapMarkerList* MapMarkerSources::GetUnitMarkers()
{
    return s_Units != nullptr ? s_Units() : nullptr;
}

MapMarkerList* MapMarkerSources::GetAreaMarkers()
{
    return s_Areas != nullptr ? s_Areas() : nullptr;
}

MapMarkerRecord MapMarkerSources::GetUnitMarker(uint16_t id)
{
    return s_Unit != nullptr ? s_Unit(id) : MapMarkerRecord{};
}

System::String* MapMarkerSources::GetUnitMarkerLook(uint16_t id, NuvraEngine::Color32& colour)
{
    // Written before the source is tested, so the caller's colour is defined even with no source,
    // and whatever it held before is lost.
    colour = NuvraEngine::Color32::FromColor(ColorTable::Entry(0));
    return s_Look != nullptr ? s_Look(id, colour) : System::String::GetEmpty();
}

void RegisterMapMarkerRecord()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registration starts, so a call made from within it returns at once.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<MapMarkerRecord>(game, "", "MapMarkerRecord");
}
