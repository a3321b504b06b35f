// MapMarkerRecord: one marker of the area map and the minimap, as the scene's units and areas
// give it: the object's id, its map position (world x, world z), its colour, its label (the
// marker's sprite name; empty: the object has no marker), its display name, its order (the
// unit kind's marker icon, which orders the drawing and the list; areas give 255) and its
// target type (1 a unit, 2 an area).
// MapMarkerSources: where the map window takes its markers from. The world's scene managers
// install them when their classes are registered; a source not installed gives no list (null),
// a zeroed record and an empty label. The mover (installed beside them) walks the player's
// character to a marker's object in the current scene within a stop distance; without one a
// move starts nothing (false). Plain data; main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"

#include <cstdint>

namespace System
{
class String;
}
namespace System::Collections::Generic
{
template <class T>
class List;
}
namespace Runtime
{
template <class T>
class ClassBuilder;
}

struct MapMarkerRecord
{
    static constexpr uint8_t kUnitTarget = 1;
    static constexpr uint8_t kAreaTarget = 2;

    uint16_t id = 0;
    float x = 0.0f;
    float y = 0.0f;
    NuvraEngine::Color32 colour{0, 0, 0, 0};
    System::String* label = nullptr;
    System::String* name = nullptr;
    uint8_t order = 0;
    uint8_t targetType = 0;

    bool HasLabel() const;
    bool Equals(const MapMarkerRecord& other) const;
    static void RegisterClass(Runtime::ClassBuilder<MapMarkerRecord>& builder);
};

using MapMarkerList = System::Collections::Generic::List<MapMarkerRecord>;

class MapMarkerSources
{
public:
    using ListSource = MapMarkerList* (*)();
    using RecordSource = MapMarkerRecord (*)(uint16_t id);
    // The marker label of a unit by id and its colour (white to start with; empty for no unit).
    using LookSource = System::String* (*)(uint16_t id, NuvraEngine::Color32& colour);

    static void Install(ListSource units, ListSource areas, RecordSource unit, LookSource look);
    static MapMarkerList* GetUnitMarkers();
    static MapMarkerList* GetAreaMarkers();
    static MapMarkerRecord GetUnitMarker(uint16_t id);
    static System::String* GetUnitMarkerLook(uint16_t id, NuvraEngine::Color32& colour);
    // (scene id, target type, object id, stop distance) -> whether the walk started.
    using Mover = bool (*)(uint16_t scene, uint8_t targetType, uint16_t id, float stopDistance);
    static void SetMover(Mover mover) { s_Mover = mover; }
    static bool MoveToTarget(uint16_t scene, uint8_t targetType, uint16_t id, float stopDistance)
    {
        return s_Mover != nullptr && s_Mover(scene, targetType, id, stopDistance);
    }
    static void ResetStatics()
    {
        Install(nullptr, nullptr, nullptr, nullptr);
        s_Mover = nullptr;
    }

private:
    static inline ListSource s_Units = nullptr;
    static inline ListSource s_Areas = nullptr;
    static inline RecordSource s_Unit = nullptr;
    static inline LookSource s_Look = nullptr;
    static inline Mover s_Mover = nullptr;
};

// Registers the marker record's value type; later calls do nothing.
void RegisterMapMarkerRecord();
