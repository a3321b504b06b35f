#include "game/world/battle/BattleUnitModels.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/data/records/ActorInfo.h"
#include "game/data/records/BattleUnitState.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/PooledModelLoader.h"
#include "game/windows/battle/BattleStartRoutine.h"
#include "game/windows/battle/rules/BattleManData.h"
#include "game/world/model/CharacterModel.h"
#include "game/world/scene/ActorBody.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Number.h"

void UnitModelDescription::RegisterClass(Runtime::ClassBuilder<UnitModelDescription>& builder)
{
    builder.Field("modelId", &UnitModelDescription::modelId);
    builder.Field("variant", &UnitModelDescription::variant);
    builder.Field("sizeClass", &UnitModelDescription::sizeClass);
    builder.Field("key", &UnitModelDescription::key);
}

System::Object* DescribeUnitModel(const BattleManData* unit, int32_t key, float& valueA, float& valueB)
{
    valueA = 0.0f;
    valueB = 0.0f;
    if (unit == nullptr || unit->GetUnitId() == 0)
        return nullptr;
    const BattleUnitState& record = unit->GetRecord();
    auto* description = Runtime::New<UnitModelDescription>();
    description->modelId = record.word1;
    description->variant = record.word2;
    description->sizeClass = record.byteA;
    description->key = key;
    return description;
}

NuvraEngine::GameObject* MakeUnitModel(PooledLoad* load)
{
    auto* description = load != nullptr ? Runtime::As<UnitModelDescription>(load->GetRequest()) : nullptr;
    if (description == nullptr || description->modelId == 0)
        return nullptr;
    auto* body = Runtime::New<NuvraEngine::GameObject>(System::Number::ToString(description->key));
    body->AddComponent<ActorBody>();
    NuvraEngine::Transform* transform = body->get_transform();
    transform->set_position(load->GetPosition());
    transform->set_rotation(load->GetRotation());
    auto* info = Runtime::New<ActorInfo>();
    info->ModelId = description->modelId;
    auto* model = body->AddComponent<CharacterModel>();
    CoroutineMgr::StartRoutine(model->Load(transform, info, 0, true, load->IsVisible()));
    body->SetActive(load->IsVisible());
    return body;
}

void InstallBattleUnitModels()
{
    PooledModelLoader::SetMaker(BattleStartRoutine::kUnitModelKind, &MakeUnitModel);
    BattleStartServices start = BattleStartRoutine::GetServices();
    start.describeModel = &DescribeUnitModel;
    BattleStartRoutine::SetServices(start);
}
