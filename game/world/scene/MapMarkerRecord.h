// MapMarkerRecord: one marker of the area map and the minimap, as the scene's units and areas
// give it: the object's id, its map position (world x, world z), its colour, its label (the
// marker's sprite name; empty: the object has no marker), its display name, its order (the
// unit kind's marker icon, which orders the drawing and the list; areas give 255) and its
// target type (1 a unit, 2 an area). MarkerLabels: the label texts and colours of the unit
// kinds and of the quest icons 1 to 4 (kinds without a marker icon and other icons: empty).
// Plain data; main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"

#include <cstdint>

namespace System
{
class String;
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

class MarkerLabels
{
public:
    static constexpr uint8_t kQuestIconCount = 4;

    static System::String* KindLabelText(uint8_t kind);
    static NuvraEngine::Color32 KindLabelColour(uint8_t kind);
    static System::String* IconLabelText(uint8_t iconId);
    static NuvraEngine::Color32 IconColour(uint8_t iconId);
    // The area label of an area kind: kind 1 only.
    static System::String* AreaLabelText(uint8_t kind);
};

// Registers the marker record's value type; later calls do nothing.
void RegisterMapMarkerRecord();
