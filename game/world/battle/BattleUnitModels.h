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
// standing on the body's foot. A load without a description makes nothing. The model's load runs
// inside UnitModelLoadRoutine, which, once it ends, logs one warning naming the unit (its view's
// name and its side and slot), the model id and the bundle the assets come from when the model
// is not there ("the model of model <id> is not in <bundle>; the unit stays on its slot without
// it": the body stays on its slot without a model, the unit view plays on without model calls)
// or when its animator has no controller ("the animator controller of model <id> ..."): the
// battle goes on either way.
//
// InstallBattleUnitModels installs both, and the battle window's test of a picked transform: the
// body of a unit view of the battle manager's units (the battle presentation's start does). Main
// thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

class BattleManData;
class CharacterModel;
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

// The unit model's load (CharacterModel::Load's routine), stepped through, then the check above.
class UnitModelLoadRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    UnitModelLoadRoutine() {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Reset() override {}

    System::Collections::IEnumerator* load = nullptr;
    CharacterModel* model = nullptr;
    int32_t key = 0;
    uint16_t modelId = 0;

    static void RegisterClass(Runtime::ClassBuilder<UnitModelLoadRoutine>& builder);

private:
    System::Object* current = nullptr;
    bool checked = false;
};

System::Object* DescribeUnitModel(const BattleManData* unit, int32_t key, float& valueA, float& valueB);
System::Object* DescribeModelRow(uint16_t modelId, uint16_t variant, int32_t key);
NuvraEngine::GameObject* MakeUnitModel(PooledLoad* load);
void InstallBattleUnitModels();
