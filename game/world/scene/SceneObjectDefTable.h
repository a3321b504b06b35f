// SceneObjectDef, SceneObjectDefTable: the scene-object definitions by 16-bit object id, the
// fields the scene's objects read: the model id (0: none), the event script of the object's
// trigger, its place (thousandths of a unit), heading in degrees, name text, scale in percent,
// the state it starts in without a server record and whether its collider is solid. The table
// is filled at start-up from its table file (SceneTableFiles) or by code (Store; rows of id 0 skipped, a later row of an id replaces the earlier one);
// Get answers an all-zero row (id 0: no such object) for an absent id. Plain data; main thread.
#pragma once

#include <cstdint>
#include <vector>

struct SceneObjectDef
{
    uint16_t id = 0;
    uint16_t modelId = 0;
    uint32_t scriptId = 0;
    int32_t posX = 0;
    int32_t posZ = 0;
    uint16_t yaw = 0;
    uint32_t nameTextId = 0;
    uint16_t scalePercent = 0;
    uint8_t initialState = 0;
    uint8_t solid = 0;
};

class SceneObjectDefTable
{
public:
    static void Store(const std::vector<SceneObjectDef>& rows);
    static SceneObjectDef Get(uint16_t id);
    static void Clear();
};
