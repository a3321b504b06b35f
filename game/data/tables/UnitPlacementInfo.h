// UnitPlacementInfo: a placed unit as the world presentation builds it from a placement id: a
// copy of the placement row (the current map's row first, then the start-up one), the row of its
// actor template, its name (the display text of nameText) and its ground position, (first / 1000,
// 0, second / 1000) of the row's position in thousandths of a world unit. A row without an actor
// (so every absent placement) gets value18 100. A second form takes the actor and the position
// from a unit record of the server (group 2, subtype 25) instead. Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/data/records/ActorRow.h"
#include "game/data/records/MapUnitPlacementRow.h"

#include <cstdint>

namespace System
{
class String;
}

class DataMgr;

struct UnitPlacementInfo
{
    static constexpr uint16_t kNoActorValue18 = 100;

    MapUnitPlacementRow placement;
    ActorRow actor;
    System::String* name;
    NuvraEngine::Vector3 groundPosition;

    static UnitPlacementInfo FromPlacement(const DataMgr& data, uint16_t placementId);
    // The server's unit: its actor template and its position (world units) replace the row's.
    static UnitPlacementInfo FromServerUnit(const DataMgr& data, uint16_t placementId, uint16_t actorId, float x,
                                            float z);
    // (first / 1000, 0, second / 1000).
    static NuvraEngine::Vector3 GroundPositionOf(const IntPairEntry& thousandths);
};
