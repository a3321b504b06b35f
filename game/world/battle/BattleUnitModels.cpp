/*
 * Builds the bodies of battle units for the pooled model loader and answers whether a picked
 * transform belongs to one of them. A describe function packs the model id and the side and slot
 * key into a UnitModelDescription, the loader passes it back inside a PooledLoad, and
 * MakeUnitModel turns it into a game object whose model load continues in a UnitModelLoadRoutine.
 * The key travels the whole way so that a failed load can be logged under the unit's name.
 * InstallBattleUnitModels must run before the loader and the battle start can use these functions.
 */
#include "game/world/battle/BattleUnitModels.h"

#include "engine/core/Interfaces/IPhysics.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/physics/Physics.h"
#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/Debug.h"
#include "game/framework/update/ShippedBundleAssets.h"
#include "game/data/records/ActorInfo.h"
#include "game/data/records/BattleUnitState.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/PooledModelLoader.h"
#include "game/features/battle/BattleStartRoutine.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/world/battle/BattleUnitView.h"
#include "game/world/model/CharacterModel.h"
#include "game/world/scene/ActorBody.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Number.h"

#include <algorithm>
#include <string>

namespace
{
// The body's pick capsule: the load's height and radius (thousandths of a unit) when given.
void AddPickCollider(NuvraEngine::GameObject* body, const PooledLoad* load)
{
    // Without a physics interface the body simply goes without a collider.
    if (GetIPhysics() == nullptr)
        return;
    auto* capsule = body->AddComponent<NuvraEngine::CapsuleCollider>();
    if (!NuvraEngine::Object::op_Implicit(capsule))
        return;
    // A load value of 1800 gives a height of 1.8 units; 0 or less falls back to the default,
    // separately for height and radius.
    const float height = load->GetValueA() > 0.0f ? load->GetValueA() * 0.001f : UnitModelDescription::kPickHeight;
    const float radius = load->GetValueB() > 0.0f ? load->GetValueB() * 0.001f : UnitModelDescription::kPickRadius;
    capsule->set_height(height);
    // A capsule cannot be wider than it is tall: with a height of 0.8 the default radius of 0.5 is
    // cut to 0.4.
    capsule->set_radius(std::min(radius, height * 0.5f));
    // Raising the centre by half the height puts the capsule's lower end at the body's origin.
    capsule->set_center(NuvraEngine::Vector3{0.0f, height * 0.5f, 0.0f});
}

// The name the log gives a unit: its view's name, else its side and slot.
std::string UnitName(int32_t key)
{
    // The key is side x 10 + slot, so key 13 reads "1/3" and key 3 reads "0/3".
    std::string name = std::to_string(key / 10) + "/" + std::to_string(key % 10);
    // Key 0 is a real place (side 0, slot 0), so only negative keys skip the lookup.
    if (!BattleMgr::HasInstance() || key < 0)
        return name;
    // Asked for when the warning is written, so the name is that of the unit standing in the slot
    // at that moment.
    const BattleManData* unit = BattleMgr::get_Instance()->GetFormationSlot(key / 10, key % 10);
    auto* view = unit != nullptr ? Runtime::As<BattleUnitView>(unit->GetView()) : nullptr;
    if (view != nullptr && !System::String::IsNullOrEmpty(view->GetName()))
        name = System::String::ToUtf8(view->GetName()) + " (" + name + ")";
    return name;
}

std::string BundleName()
{
    System::String* url = ShippedBundleAssets::GetBundleUrl();
    return url != nullptr ? System::String::ToUtf8(url) : std::string("the asset source");
}

bool IsBattleUnitBody(NuvraEngine::Transform* transform)
{
    if (!BattleMgr::HasInstance() || !NuvraEngine::Object::op_Implicit(transform))
        return false;
    // The ActorBody is looked for on the picked object itself, which is where MakeUnitModel puts
    // both the collider and the body.
    ActorBody* body = transform->GetComponent<ActorBody>();
    if (!NuvraEngine::Object::op_Implicit(body))
        return false;
    const BattleMgr* mgr = BattleMgr::get_Instance();
    for (int32_t side = 0; side < BattleMgr::kSideCount; ++side)
        for (int32_t slot = 0; slot < BattleMgr::kSlotCount; ++slot)
        {
            const BattleManData* unit = mgr->GetFormationSlot(side, slot);
            auto* view = unit != nullptr ? Runtime::As<BattleUnitView>(unit->GetView()) : nullptr;
            // Compared by identity with the body each view holds now; a body that its view has
            // given up no longer counts as a unit.
            if (view != nullptr && view->GetHolder() == body)
                return true;
        }
    return false;
}
} // namespace

bool UnitModelLoadRoutine::MoveNext()
{
    // Cleared on each step so that the last one does not leave an old yielded object behind in
    // get_Current.
    current = nullptr;
    if (load != nullptr && load->MoveNext())
    {
        current = load->get_Current();
        return true;
    }
    load = nullptr;
    // The check below runs once; a further MoveNext after the end returns false without a second
    // warning.
    if (checked)
        return false;
    checked = true;
    // The model component may have gone while its assets were loading; then there is nothing to
    // report on.
    if (!NuvraEngine::Object::op_Implicit(model))
        return false;
    NuvraEngine::GameObject* shown = model->GetModel();
    const char* missing = nullptr;
    if (!NuvraEngine::Object::op_Implicit(shown))
        missing = "model";
    else if (auto* animator = shown->GetComponentInChildren<NuvraEngine::Animator>();
             NuvraEngine::Object::op_Implicit(animator) &&
             !NuvraEngine::Object::op_Implicit(animator->get_runtimeAnimatorController()))
        missing = "animator controller";
    if (missing == nullptr)
        return false;
    const std::string line = std::string("Battle unit ") + UnitName(key) + ": the " + missing + " of model " +
                             std::to_string(modelId) + " is not in " + BundleName() +
                             (shown == nullptr ? "; the unit stays on its slot without it" : "; the unit stands without it");
    NuvraEngine::Debug::LogWarning(System::String::NewUtf8(line.c_str()));
    return false;
}

void UnitModelLoadRoutine::RegisterClass(Runtime::ClassBuilder<UnitModelLoadRoutine>& builder)
{
    builder.Field("load", &UnitModelLoadRoutine::load);
    builder.Field("model", &UnitModelLoadRoutine::model);
    builder.Field("current", &UnitModelLoadRoutine::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&UnitModelLoadRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&UnitModelLoadRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

void UnitModelDescription::RegisterClass(Runtime::ClassBuilder<UnitModelDescription>& builder)
{
    builder.Field("modelId", &UnitModelDescription::modelId);
    builder.Field("variant", &UnitModelDescription::variant);
    builder.Field("sizeClass", &UnitModelDescription::sizeClass);
    builder.Field("key", &UnitModelDescription::key);
}

System::Object* DescribeUnitModel(const BattleManData* unit, int32_t key, float& valueA, float& valueB)
{
    // Both outputs are set on every path, including the one that returns no description.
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

System::Object* DescribeModelRow(uint16_t modelId, uint16_t variant, int32_t key)
{
    if (modelId == 0)
        return nullptr;
    auto* description = Runtime::New<UnitModelDescription>();
    description->modelId = modelId;
    description->variant = variant;
    description->key = key;
    return description;
}

NuvraEngine::GameObject* MakeUnitModel(PooledLoad* load)
{
    // The request is a plain object, so its type is tested; any other kind of request makes no
    // body.
    auto* description = load != nullptr ? Runtime::As<UnitModelDescription>(load->GetRequest()) : nullptr;
    if (description == nullptr || description->modelId == 0)
        return nullptr;
    auto* body = Runtime::New<NuvraEngine::GameObject>(System::Number::ToString(description->key));
    body->AddComponent<ActorBody>();
    AddPickCollider(body, load);
    NuvraEngine::Transform* transform = body->get_transform();
    transform->set_position(load->GetPosition());
    transform->set_rotation(load->GetRotation());
    auto* info = Runtime::New<ActorInfo>();
    info->ModelId = description->modelId;
    auto* model = body->AddComponent<CharacterModel>();
    auto* routine = Runtime::New<UnitModelLoadRoutine>();
    // The load is only created here; the routine steps it and does the check afterwards, which is
    // why it also gets the model, key and model id.
    routine->load = model->Load(transform, info, 0, true, load->IsVisible());
    routine->model = model;
    routine->key = description->key;
    routine->modelId = description->modelId;
    CoroutineMgr::StartRoutine(routine);
    // The active state is set last, after the components are in place and the routine has been
    // started.
    body->SetActive(load->IsVisible());
    return body;
}

void InstallBattleUnitModels()
{
    PooledModelLoader::SetMaker(BattleStartRoutine::kUnitModelKind, &MakeUnitModel);
    BattleWindow::SetUnitBodyTest(&IsBattleUnitBody);
    // The current services are read, two entries replaced and the whole set written back, so the
    // other services stay as they were.
    BattleStartServices start = BattleStartRoutine::GetServices();
    start.describeModel = &DescribeUnitModel;
    start.describeModelRow = &DescribeModelRow;
    BattleStartRoutine::SetServices(start);
}
