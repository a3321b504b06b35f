// SceneUnitRecord, SceneUnitTable: the scene-unit table by 16-bit unit id, as the units read it:
// the unit's kind, the model it shows when placed by id, its name and title texts, its place
// (thousandths of a unit) and heading, its scale in percent, its talk and interaction ids, the
// animation its model plays on arrival and its conditional spawn points.
// The table is filled by code (Store; rows of id 0 skipped, a later row of an id replaces the
// earlier one, points kept in the row's order); Find answers null for an absent id.
// Plain data; main thread.
#pragma once

#include "game/world/scene/SceneObjectMgr.h"

#include <cstdint>
#include <vector>

struct SceneUnitRecord
{
    uint16_t id = 0;
    uint16_t modelId = 0;
    uint8_t kind = 0;
    uint32_t nameTextId = 0;
    uint32_t titleTextId = 0;
    int32_t x = 0;
    int32_t z = 0;
    uint16_t rotationY = 0;
    uint16_t scalePercent = 0;
    // Non-zero: the unit can be talked to.
    uint16_t talkId = 0;
    // The event script the unit's interaction starts (0 or below: none).
    int32_t interactionId = 0;
    // The animation its model plays once it arrives (0-16, the motion codes; others: none).
    uint8_t animKind = 0;
    std::vector<UnitSpawnPoint> spawnPoints;
};

class SceneUnitTable
{
public:
    static void Store(const std::vector<SceneUnitRecord>& rows);
    // Null for an absent id.
    static const SceneUnitRecord* Find(uint16_t id);
    static void Clear();
};
