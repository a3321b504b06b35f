// The models of the battle's units.
//
// UnitModelDescription: what one unit's model load asks for: the model id (the unit record's unit
// id, which is the model id of a monster), the variant and size class of the record, and the key
// side x 10 + slot. DescribeUnitModel, the start sequence's description service, makes it from a
// unit; a unit without a unit id gets none. DescribeModelRow, its service for a model definition
// (the battle manager's scene models and model changes), makes it from a model id and variant under
// the key, size class 0; model id 0 gets none.
//
// MakeUnitModel, the pooled model loader's maker of kind 4 (battle unit models), makes the unit's
// body for a load with a description: an object named after the key, placed and shown as the load
// asks, with an ActorBody (no character controller: battle units are placed, never walked) and a
// CharacterModel whose load (CharacterModel::Load in battle mode, under the body) runs through the
// routine manager. The body is handed over at once; its model object appears under it once the
// model's assets are in, and a model that cannot be loaded leaves the body without one (the unit
// view then plays without model calls). In a process with physics the body carries the capsule
// the window's touch picking hits: the load's two numbers as height and radius in thousandths
// of a unit when above 0, else kPickHeight and kPickRadius (the radius at most half the height),
// standing on the body's foot. A load without a description makes nothing.
//
// InstallBattleUnitModels installs both, and the battle window's test of a picked transform: the
// body of a unit view of the battle manager's units (the battle presentation's start does). Main
// thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

class BattleManData;
class PooledLoad;

class UnitModelDescription final : public System::Object
{
public:
    static constexpr float kPickHeight = 2.0f;
    static constexpr float kPickRadius = 0.5f;

    UnitModelDescription() {}

    uint16_t modelId = 0;
    uint16_t variant = 0;
    uint8_t sizeClass = 0;
    int32_t key = 0;

    static void RegisterClass(Runtime::ClassBuilder<UnitModelDescription>& builder);
};

System::Object* DescribeUnitModel(const BattleManData* unit, int32_t key, float& valueA, float& valueB);
System::Object* DescribeModelRow(uint16_t modelId, uint16_t variant, int32_t key);
NuvraEngine::GameObject* MakeUnitModel(PooledLoad* load);
void InstallBattleUnitModels();
