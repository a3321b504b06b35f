/*
 * Keeps the list of scene units by 16-bit id and moves each one between display states, asking a
 * shared spawn tracker for its model when one is needed. Placement and visibility funnel through
 * RefreshUnit and EnterState; a finished spawn comes back through OnUnitModelSpawned, which ties
 * the pooled host to its unit and dresses it. Units keep their data while they have no model, so
 * setters record first and touch the host only if there is one. s_ReleaseHiddenModels decides
 * whether hidden units hand their models back or just turn invisible. LoadUnits counts the models
 * a batch expects, and the models-loaded event is raised once that count runs out.
 */
#include "game/world/scene/SceneObjectMgr.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/animation/Animator.h"
#include "game/framework/CoroutineMgr.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/Throw.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/data/ActionAnimation.h"
#include "game/features/progress/ProgressListMgr.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/data/records/ActorInfo.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/MapObject.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/script/EventScriptMgr.h"
#include "game/world/scene/ScriptInteraction.h"
#include "game/world/scene/UnitContact.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/world/scene/HeadLabel.h"
#include "game/world/scene/ModelDesc.h"
#include "game/world/scene/ModelHost.h"
#include "game/world/scene/SceneObjectSpawner.h"
#include "game/world/scene/SceneUnitTable.h"
#include "game/features/events/GameEventHub.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassOf.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"

#include <algorithm>

// While a body is attached its transform is the truth, so a unit halfway through a walk reports
// where it really stands; the stored x counts only without a body.
float SceneObject::GetX() const
{
    return body != nullptr ? body->get_transform()->get_position().x : x;
}

float SceneObject::GetZ() const
{
    return body != nullptr ? body->get_transform()->get_position().z : z;
}

// Writes the stored place as well as the body's, so the unit keeps its spot whether or not a model
// is there. Height is fixed at 0.
void SceneObject::PlaceAt(float px, float pz)
{
    x = px;
    z = pz;
    if (body != nullptr)
        body->get_transform()->set_position(NuvraEngine::Vector3{px, 0.0f, pz});
}

// The new body is moved to the stored place, not the other way round; clearing the body with null
// leaves x and z as they were.
void SceneObject::SetBody(NuvraEngine::GameObject* object)
{
    body = object;
    if (body != nullptr)
        body->get_transform()->set_position(NuvraEngine::Vector3{x, 0.0f, z});
}

namespace
{
// Null at every stage that is missing: body, actor component or label. Callers therefore need one
// null test before using the label.
HeadLabel* UnitLabel(NuvraEngine::GameObject* body)
{
    if (!NuvraEngine::Object::op_Implicit(body))
        return nullptr;
    ActorBody* actor = body->GetComponent<ActorBody>();
    if (!NuvraEngine::Object::op_Implicit(actor))
        return nullptr;
    HeadLabel* label = actor->GetHeadLabel();
    return NuvraEngine::Object::op_Implicit(label) ? label : nullptr;
}

ModelHost* LiveHost(ModelHost* host)
{
    return NuvraEngine::Object::op_Implicit(host) ? host : nullptr;
}

// Null for a missing request, a request that spawned nothing, or a spawned object without a
// ModelHost, so the spawn callback handles these cases alike.
ModelHost* SpawnedHost(SpawnArgs* request)
{
    NuvraEngine::GameObject* object = request != nullptr ? request->spawned : nullptr;
    return NuvraEngine::Object::op_Implicit(object) ? LiveHost(object->GetComponent<ModelHost>()) : nullptr;
}

// Does nothing for a null host or when no spawn service exists, which lets callers pass on
// whatever SpawnedHost gave them.
void GiveBack(ModelHost* host)
{
    if (ISpawnService* service = GetSpawnService(); service != nullptr && host != nullptr)
        service->Despawn(host->get_CachedGameObject());
}

// The unit's conditional spawn points from its row (none without one).
int32_t UnitSpawnPosition(const SceneObject& unit, float& x, float& z)
{
    const SceneUnitRecord* row = SceneUnitTable::Find(unit.GetId());
    const std::vector<UnitSpawnPoint> none;
    const std::vector<UnitSpawnPoint>& points = row != nullptr ? row->spawnPoints : none;
    return unit.FindSpawnPosition(points.data(), static_cast<int32_t>(points.size()), x, z);
}

// All four conditions must pass, and an id of 0 switches its condition off. A point with four zero
// ids therefore holds at once.
bool SpawnPointHolds(const UnitSpawnPoint& point)
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (point.requiredFlag != 0 && !player->IsFlagSet(point.requiredFlag))
        return false;
    if (point.forbiddenFlag != 0 && player->IsFlagSet(point.forbiddenFlag))
        return false;
    const ProgressListMgr* progress = ProgressListMgr::get_Instance();
    uint32_t value = 0;
    // The entry must be present and its value inside the range, both ends included: with
    // requiredMin 2 and requiredMax 4, the values 2, 3 and 4 pass and 5 fails.
    if (point.requiredEntry != 0 &&
        (!progress->TryGetValue(point.requiredEntry, value) || value < point.requiredMin || value > point.requiredMax))
        return false;
    // Mere presence of the forbidden entry rules the point out, whatever value it carries.
    return point.forbiddenEntry == 0 || !progress->TryGetValue(point.forbiddenEntry, value);
}
} // namespace

void SceneObject::SetIcon(bool relayout, bool hidden, uint8_t id)
{
    // Stored before the label is looked up, so an icon set while the unit has no model is kept and
    // SetupModel can put it on the label later.
    iconId = id;
    HeadLabel* label = UnitLabel(body);
    if (label == nullptr)
        return;
    label->SetIcon(relayout, hidden, id);
    // Units other than kind 1 show their kind's icon while the label has no quest icon; a hiding
    // call (the scripts' HideAllIcons) leaves it hidden.
    if (kind != 1 && !hidden && label->GetIconId() == 0)
        label->SetKindIcon(kind, false);
}

uint8_t SceneObject::GetLabelIconId() const
{
    HeadLabel* label = UnitLabel(body);
    return label != nullptr ? label->GetIconId() : 0;
}

// Returns 0 when the list has no points, 1 when a point holds and 2 when there are points but none
// holds. The first point that holds wins, so list order is priority. Unless the result is 1, the
// outputs carry the unit's current place.
int32_t SceneObject::FindSpawnPosition(const UnitSpawnPoint* points, int32_t count, float& outX, float& outZ) const
{
    outX = GetX();
    outZ = GetZ();
    int32_t result = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const UnitSpawnPoint& point = points[i];
        // The end marker cuts the list short. As the first entry it gives 0, the same as an empty
        // list; after failed points it gives 2.
        if (point.x == UnitSpawnPoint::kEndOfList)
            return result;
        if (SpawnPointHolds(point))
        {
            // Points are stored as whole thousandths: an x of 12500 becomes 12.5.
            outX = static_cast<float>(point.x) / 1000.0f;
            outZ = static_cast<float>(point.z) / 1000.0f;
            return 1;
        }
        result = 2;
    }
    return result;
}

ModelHost* SceneObject::GetHost() const
{
    return LiveHost(host);
}

void UnitSpawnArgs::RegisterClass(Runtime::ClassBuilder<UnitSpawnArgs>& builder)
{
    builder.Field("unitId", &UnitSpawnArgs::unitId);
}

void SceneObject::RegisterClass(Runtime::ClassBuilder<SceneObject>& builder)
{
    builder.Field("id", &SceneObject::id);
    builder.Field("x", &SceneObject::x);
    builder.Field("z", &SceneObject::z);
    builder.Field("state", &SceneObject::state);
    builder.Field("prevState", &SceneObject::prevState);
    builder.Field("kind", &SceneObject::kind);
    builder.Field("scalePercent", &SceneObject::scalePercent);
    builder.Field("rotationY", &SceneObject::rotationY);
    builder.Field("loading", &SceneObject::loading);
    builder.Field("host", &SceneObject::host);
    builder.Field("name", &SceneObject::name);
    builder.Field("title", &SceneObject::title);
    builder.Field("active", &SceneObject::active);
    builder.Field("refreshes", &SceneObject::refreshes);
    builder.Field("bubbleText", &SceneObject::bubbleText);
    builder.Field("bubbleDuration", &SceneObject::bubbleDuration);
    builder.Field("heading", &SceneObject::heading);
    builder.Field("motionKind", &SceneObject::motionKind);
    builder.Field("animKind", &SceneObject::animKind);
    builder.Field("walkX", &SceneObject::walkX);
    builder.Field("walkZ", &SceneObject::walkZ);
    builder.Field("walks", &SceneObject::walks);
    builder.Field("body", &SceneObject::body);
    builder.Field("dataId", &SceneObject::dataId);
    builder.Field("value", &SceneObject::value);
    builder.Field("maxValue", &SceneObject::maxValue);
    builder.Field("followTarget", &SceneObject::followTarget);
    builder.Field("modelRole", &SceneObject::modelRole);
    builder.Field("modelVariant", &SceneObject::modelVariant);
    builder.Field("modelName", &SceneObject::modelName);
    builder.Field("iconId", &SceneObject::iconId);
}

// Asking again for an id already held returns the same unit, so ids stay unique in the list. The
// list itself is made on first use, which is why other methods must allow for a null one.
SceneObject* SceneObjectMgr::AddObject(uint16_t id)
{
    if (SceneObject* held = Find(id))
        return held;
    if (objects == nullptr)
        objects = Runtime::New<System::Collections::Generic::List<SceneObject*>>();
    SceneObject* object = Runtime::New<SceneObject>();
    object->id = id;
    objects->Add(object);
    return object;
}

namespace
{
// The unit's row: kind, heading and scale (a unit whose record names no model shows at 100 %).
void TakeUnitRow(SceneObject& unit, uint16_t& kind, uint16_t& scale, uint16_t& rotation)
{
    const SceneUnitRecord* row = SceneUnitTable::Find(unit.GetId());
    kind = row != nullptr ? row->kind : 0;
    // The scale is a percentage that becomes a factor when the model arrives: 150 gives a local
    // scale of 1.5.
    scale = row != nullptr && row->modelId != 0 ? row->scalePercent : 100;
    rotation = row != nullptr ? row->rotationY : 0;
}
} // namespace

// Returns null for an id already held, leaving that unit untouched; callers that may meet a known
// id must check Find first, as LoadUnits does. The fields are filled before RefreshUnit because
// that call can start the model load, which needs dataId, name, place and rotation.
SceneObject* SceneObjectMgr::AddObject(const SceneObjectRecord& record, uint32_t value, uint32_t maxValue)
{
    if (Find(record.objectId) != nullptr)
        return nullptr;
    SceneObject* object = AddObject(record.objectId);
    object->dataId = record.dataId;
    // The record's state is its low byte; the spare byte above it is not read.
    object->state = static_cast<uint8_t>(record.state);
    uint16_t kind = 0;
    TakeUnitRow(*object, kind, object->scalePercent, object->rotationY);
    if (const SceneUnitRecord* row = SceneUnitTable::Find(record.objectId))
    {
        object->name = TextUtil::GetText(row->nameTextId);
        object->title = row->titleTextId != 0 ? TextUtil::GetText(row->titleTextId) : nullptr;
        object->animKind = row->animKind;
    }
    // The row's kind is 16 bits wide and the unit's is 8, hence the detour through a local
    // variable and the cast.
    object->kind = static_cast<uint8_t>(kind);
    object->PlaceAt(record.x, record.z);
    object->value = value;
    object->maxValue = maxValue;
    RefreshUnit(record.objectId);
    return object;
}

// A linear search by id. Null for an unknown id or before the list exists, and the id-based
// methods rely on that to ignore unknown units.
SceneObject* SceneObjectMgr::Find(uint16_t id) const
{
    if (objects == nullptr)
        return nullptr;
    for (int32_t i = 0; i < objects->GetCount(); ++i)
        if (objects->Get(i)->id == id)
            return objects->Get(i);
    return nullptr;
}

int32_t SceneObjectMgr::GetObjectCount() const
{
    return objects == nullptr ? 0 : objects->GetCount();
}

void SceneObjectMgr::SetDisplayState(uint16_t id, uint8_t state)
{
    if (SceneObject* object = Find(id))
        EnterState(object, state);
}

// The new state is stored before any model work, because a model that arrives during LoadModel is
// accepted and shown according to the state it finds. The refresh counter goes up even if the
// state is the same as before.
void SceneObjectMgr::EnterState(SceneObject* unit, uint8_t state)
{
    unit->prevState = unit->state;
    unit->state = state;
    ++unit->refreshes;
    // With the release switch off, a unit without a model asks for one on any state change, even
    // into a hidden state.
    if (!s_ReleaseHiddenModels && unit->GetHost() == nullptr)
        LoadModel(unit);
    // Read after LoadModel, since a spawn that completes inside the call has already set the host.
    ModelHost* host = unit->GetHost();
    switch (state)
    {
    case SceneObject::kShown:
        // Without a model there is nothing to show yet; OnUnitModelSpawned sets the visibility
        // when it arrives. With the switch off, the request was already made above.
        if (host == nullptr)
        {
            if (s_ReleaseHiddenModels)
                LoadModel(unit);
            return;
        }
        host->SetVisible(true);
        NotifySelection(unit, true);
        return;
    case SceneObject::kTransient:
        // A passing state that settles at once into kShown or kHidden, depending on whether a
        // model is there. It changes neither visibility nor selection, and prevState still names
        // the state before it.
        unit->state = host != nullptr ? SceneObject::kShown : SceneObject::kHidden;
        return;
    case SceneObject::kDead:
        if (host == nullptr)
            return;
        host->SetVisible(false);
        NotifySelection(unit, false);
        return;
    case SceneObject::kFollowing:
        FollowStep(unit);
        return;
    case SceneObject::kHidden:
        if (host == nullptr)
            return;
        // With the switch on the host goes back to the spawner and showing the unit again needs a
        // fresh spawn; with it off the host stays and is only made invisible. kDead takes the
        // second way in both cases.
        if (s_ReleaseHiddenModels)
        {
            ReleaseModel(unit);
            return;
        }
        host->SetVisible(false);
        NotifySelection(unit, false);
        return;
    default:
        return;
    }
}

// One tracker serves all units, so the callback tells them apart by the unitId carried in each
// request.
SpawnTracker* SceneObjectMgr::GetRequester()
{
    if (requester == nullptr)
        requester = NewSpawnTracker<UnitSpawnArgs>(static_cast<SpawnDoneCallback*>(
            System::Delegate::Of<&SceneObjectMgr::OnUnitModelSpawned>(Runtime::ClassOf<SpawnDoneCallback>(), this)));
    return requester;
}

void SceneObjectMgr::LoadModel(SceneObject* unit)
{
    // Objects the event scripts made without a record show no model; one request at a time;
    // without a spawner nothing is asked (a later state change asks again).
    if (unit->loading || unit->dataId == 0 || GetSpawnService() == nullptr)
        return;
    auto* description = Runtime::New<ModelDesc>(unit->dataId);
    description->name = unit->name;
    SpawnTracker* tracker = GetRequester();
    auto* request = Runtime::Cast<UnitSpawnArgs>(tracker->CreateHandle(SpawnSettings{
        description, 1, NuvraEngine::Vector3{unit->GetX(), 0.0f, unit->GetZ()},
        NuvraEngine::Quaternion::Euler(0, static_cast<float>(unit->rotationY), 0)}));
    // The id travels with the request instead of a unit pointer, so a unit removed before its
    // model comes is simply not found.
    request->unitId = unit->id;
    // Set before the request starts: a model can come within StartHandle, and OnUnitModelSpawned
    // turns down models for units that are not loading.
    unit->loading = true;
    // No handle and no host means the request failed, so the flag is cleared to let a later state
    // change try again. With a host present the callback has already cleared it.
    if (tracker->StartHandle(kUnitSpawnKind, request, nullptr) == nullptr && unit->GetHost() == nullptr)
        unit->loading = false;
}

void SceneObjectMgr::ReleaseModel(SceneObject* unit)
{
    // Cleared even when there is no host yet, so a model still on its way is given back on arrival
    // instead of being attached.
    unit->loading = false;
    ModelHost* host = unit->GetHost();
    if (host == nullptr)
        return;
    // The unit keeps the place its model stood on.
    unit->x = unit->GetX();
    unit->z = unit->GetZ();
    // The links are cut only after the place was copied above, because GetX and GetZ read the body
    // while it is set.
    unit->host = nullptr;
    unit->body = nullptr;
    // The pooled host keeps its model: its contact forwarder no longer speaks for this unit.
    if (NuvraEngine::GameObject* model = host->GetModelObject(); NuvraEngine::Object::op_Implicit(model))
        for (UnitContact* contact : *model->GetComponentsInChildren<UnitContact>(true))
            contact->SetUnitId(0);
    if (ActorBody* body = host->GetBody())
    {
        // Movement and per-unit state are cleared before the host returns to the spawner, so they
        // do not carry over to its next user.
        body->Stop();
        body->ResetForReuse();
    }
    GiveBack(host);
}

// Needs unit->body set beforehand, since the label is reached through it. Info, label and contact
// are written anew each time because a pooled host may have served another unit.
void SceneObjectMgr::SetupModel(SceneObject* unit, ModelHost* host)
{
    ActorBody* body = host->GetBody();
    if (body != nullptr)
    {
        ActorInfo* info = body->GetInfo();
        if (info == nullptr)
            info = Runtime::New<ActorInfo>();
        info->Id = unit->id;
        info->Name = unit->name;
        info->Title = unit->title;
        body->SetInfo(info);
        body->ApplySpeed();
        body->CreateHeadLabel(true, 0);
        if (HeadLabel* label = UnitLabel(unit->body))
        {
            label->SetHpBarWanted(unit->kind == kBattleUnitKind);
            // Puts back the icon the unit remembered, including one set while it had no model.
            label->SetIcon(true, false, unit->iconId);
        }
        if (unit->kind == kBattleUnitKind)
            UpdateHpBar(unit);
    }
    NuvraEngine::GameObject* model = host->GetModelObject();
    NuvraEngine::Collider* collider =
        NuvraEngine::Object::op_Implicit(model) ? model->GetComponent<NuvraEngine::Collider>() : nullptr;
    const bool hasCollider = NuvraEngine::Object::op_Implicit(collider);
    if (hasCollider)
    {
        NuvraEngine::GameObject* holder = collider->get_gameObject();
        holder->set_tag(System::String::NewUtf8(MapObject::kUnitColliderTag));
        UnitContact* contact = holder->GetComponent<UnitContact>();
        // A reused model may already have its contact forwarder; adding one only when it is
        // missing keeps it to one per collider.
        if (!NuvraEngine::Object::op_Implicit(contact))
            contact = holder->AddComponent<UnitContact>();
        contact->SetUnitId(unit->id);
    }
    // Model collider and character controller exclude each other: the controller is on only if the
    // model object has no collider of its own.
    if (NuvraEngine::CharacterController* controller = host->GetController())
        host->EnableController(!hasCollider, controller->get_radius());
}

void SceneObjectMgr::UpdateHpBar(SceneObject* unit)
{
    HeadLabel* label = UnitLabel(unit->body);
    if (label == nullptr)
        return;
    const float maximum = static_cast<float>(unit->maxValue);
    // A maximum of 0 gives an empty bar and avoids the division; otherwise 30 of 120 gives 0.25.
    const float fill = unit->maxValue == 0 ? 0.0f : static_cast<float>(unit->value) / maximum;
    label->SetHpFill(true, fill);
}

// Does a single step, run whenever the unit enters kFollowing, so pursuing a moving target takes
// repeated calls. It ends by entering another state, which re-enters EnterState from within it.
void SceneObjectMgr::FollowStep(SceneObject* unit)
{
    ModelHost* host = unit->GetHost();
    if (host == nullptr)
        return;
    // A running event script ends the pursuit, and the unit goes back to kShown.
    if (EventScriptMgr::get_Instance()->IsRunning())
    {
        EnterState(unit, SceneObject::kShown);
        return;
    }
    NuvraEngine::GameObject* target = unit->followTarget;
    if (!NuvraEngine::Object::op_Implicit(target))
        return;
    const NuvraEngine::Vector3 place = target->get_transform()->get_position();
    if (NuvraEngine::Vector3::Distance(host->GetPosition(), place) > kFollowReach)
    {
        // A new move is ordered only if the target has moved since the last one, so a walk under
        // way to the same place is not restarted.
        if (place != unit->lastTargetPos)
        {
            unit->lastTargetPos = place;
            if (ActorBody* body = host->GetBody())
                body->MoveTo(false, false, place);
        }
        return;
    }
    // Forgotten on arrival, so that the next pursuit compares against a zero place rather than the
    // last target's.
    unit->lastTargetPos = NuvraEngine::Vector3{};
    const SceneUnitRecord* row = SceneUnitTable::Find(unit->id);
    if (row == nullptr || row->talkId == 0)
    {
        EnterState(unit, SceneObject::kShown);
        return;
    }
    SceneActor* main = SceneActorMgr::FindMainActor();
    // Talk is sent only if the target is the main actor's own model; reaching another object just
    // ends the pursuit.
    if (main != nullptr && target == main->GetModelObject())
        SendTalk(unit->id);
    // The host is known to exist here, so kTransient settles into kShown without another selection
    // notice.
    EnterState(unit, SceneObject::kTransient);
}

// Silently dropped during a battle. The id must be written before Send, as it is the packet's
// content.
void SceneObjectMgr::SendTalk(uint16_t id)
{
    if (BattleMgr::HasInstance() && BattleMgr::get_Instance()->IsInBattle())
        return;
    PacketCodec::WriteUInt16(id);
    NetClient::Send(kGroup, kTalkSubtype, false);
}

// True means the unit answered the interaction, not that anything was sent: a unit with a talk or
// interaction id also returns true when the main actor is too far away. A talk id takes precedence
// over the battle kind, and that over an interaction id.
bool SceneObjectMgr::CheckUnitInteraction(uint16_t id)
{
    SceneObject* unit = Find(id);
    ModelHost* host = unit != nullptr ? unit->GetHost() : nullptr;
    if (host == nullptr)
        return false;
    const SceneUnitRecord* row = SceneUnitTable::Find(id);
    const NuvraEngine::Vector3 position = host->GetPosition();
    if (row != nullptr && row->talkId != 0)
    {
        // The margin widens the host's radius and kLeastTalkRadius is the floor, so small models
        // can still be talked to from a workable distance.
        const float radius = std::max(kLeastTalkRadius, host->GetInteractionRadius(position) + kTalkMargin);
        if (ScriptInteraction::IsNearMainActor(position, radius))
            SendTalk(id);
        return true;
    }
    if (unit->kind == kBattleUnitKind)
    {
        if (BattleMgr::HasInstance())
            BattleMgr::get_Instance()->SendWaveRequest(id);
        return true;
    }
    if (row == nullptr || row->interactionId <= 0)
        return false;
    if (!ScriptInteraction::IsNearMainActor(position, host->GetInteractionRadius(position)))
        return true;
    return ScriptInteraction::TryInteract(host->get_CachedGameObject());
}

// Only contact by the main actor's model counts. Battle units ask for their wave by id, other
// units ask for a contact battle, and without a battle manager the unit is merely shown.
void SceneObjectMgr::OnUnitContact(uint16_t id, NuvraEngine::GameObject* other)
{
    SceneObject* unit = Find(id);
    SceneActor* main = SceneActorMgr::FindMainActor();
    NuvraEngine::GameObject* model = main != nullptr ? main->GetModelObject() : nullptr;
    if (unit == nullptr || !NuvraEngine::Object::op_Implicit(other) || other != model)
        return;
    if (BattleMgr::HasInstance())
    {
        if (unit->kind == kBattleUnitKind)
            BattleMgr::get_Instance()->SendWaveRequest(id);
        else
            BattleMgr::get_Instance()->SendBattleRequest(kContactBattle);
    }
    EnterState(unit, SceneObject::kShown);
}

// Takes the host for its unit or gives it back, so each host that arrives has an owner. All paths
// reach OnModelSpawned, including failed and refused ones, or the batch count would stay too high.
void SceneObjectMgr::OnUnitModelSpawned(SpawnArgs* request)
{
    auto* args = Runtime::As<UnitSpawnArgs>(request);
    const uint16_t id = args != nullptr ? args->unitId : 0;
    ModelHost* host = SpawnedHost(request);
    SceneObject* unit = args != nullptr ? Find(id) : nullptr;
    // A unit that gave its model up meanwhile, holds one already or, with the release switch on,
    // was hidden while it came does not take it.
    const bool declined = s_ReleaseHiddenModels && unit != nullptr && !unit->IsAlive();
    if (unit == nullptr || !unit->loading || unit->GetHost() != nullptr || declined)
    {
        // With no host the unit is free to ask again. If it already holds one, the flag is left
        // alone.
        if (unit != nullptr && unit->GetHost() == nullptr)
            unit->loading = false;
        GiveBack(host);
    }
    else if (host != nullptr)
    {
        unit->loading = false;
        unit->host = host;
        NuvraEngine::GameObject* object = host->get_CachedGameObject();
        const float scale = static_cast<float>(unit->scalePercent) / 100.0f;
        host->get_CachedTransform()->set_localScale(NuvraEngine::Vector3{scale, scale, scale});
        if (unit->name != nullptr)
            object->set_name(unit->name);
        object->set_layer(kUnitLayer);
        host->Refresh();
        // Must come before SetupModel, which finds the label through the body.
        unit->body = object;
        SetupModel(unit, host);
        // The state may have changed while the model was loading, so visibility follows the unit's
        // state now, not the one at the time of the request.
        host->SetVisible(unit->IsAlive());
        PlayAnim(unit, unit->animKind);
        if (unit->kind == kHiddenAtPointKind)
        {
            PacketCodec::WriteUInt16(unit->id);
            NetClient::Send(kGroup, kModelReadySubtype, false);
        }
    }
    else
        unit->loading = false;
    OnModelSpawned(id);
}

// Reads the icon from the label, so a unit without a label is reported with icon 0.
void SceneObjectMgr::NotifySelection(SceneObject* unit, bool visible)
{
    selection = UnitSelection{true, unit->id, unit->GetLabelIconId(), visible};
    GameEventHub::get_Instance()->NotifyUnitSelection(selection);
}

// Decides place and state from the unit's kind and spawn points. The place is set before
// EnterState, so that a model requested there is asked for at the new spot.
void SceneObjectMgr::RefreshUnit(uint16_t id)
{
    SceneObject* unit = Find(id);
    if (unit == nullptr)
        return;
    float x = 0.0f;
    float z = 0.0f;
    const int32_t result = UnitSpawnPosition(*unit, x, z);
    const uint8_t alive = unit->IsAlive() ? SceneObject::kShown : SceneObject::kHidden;
    switch (unit->kind)
    {
    // These kinds ignore spawn points; they stay where they are and keep being shown or hidden as
    // they were.
    case 12:
    case kBattleUnitKind:
    case 19:
        EnterState(unit, alive);
        return;
    case kHiddenAtPointKind:
        // If no point holds, x and z are the unit's current place, so this leaves it standing
        // where it is.
        unit->PlaceAt(x, z);
        EnterState(unit, SceneObject::kHidden);
        return;
    default:
        // Points that all fail hide the unit without moving it, while a unit with no points at all
        // keeps its present visibility.
        if (result == 2)
            EnterState(unit, SceneObject::kHidden);
        else if (result == 1)
        {
            unit->PlaceAt(x, z);
            EnterState(unit, SceneObject::kShown);
        }
        else
            EnterState(unit, alive);
        return;
    }
}

void SceneObjectMgr::ShowAt(uint16_t id, float x, float z)
{
    if (SceneObject* object = Find(id))
    {
        object->PlaceAt(x, z);
        SetDisplayState(id, SceneObject::kShown);
    }
}

// Text and duration are recorded even without a model; the speech itself needs a host with a body.
void SceneObjectMgr::ShowBubble(uint16_t id, System::String* text, int32_t duration)
{
    if (SceneObject* object = Find(id))
    {
        object->bubbleText = text;
        object->bubbleDuration = duration;
        if (ModelHost* host = object->GetHost(); host != nullptr && host->GetBody() != nullptr)
            host->GetBody()->Talk(text, kSpeechStyle, static_cast<float>(duration));
    }
}

void SceneObjectMgr::SetHeading(uint16_t id, int32_t degrees)
{
    SceneObject* object = Find(id);
    // Both 0 and 360 are accepted; an angle outside that range is ignored and the old heading
    // stays.
    if (object == nullptr || degrees < 0 || degrees > 360)
        return;
    object->heading = degrees;
    if (ModelHost* host = object->GetHost())
        host->get_CachedTransform()->set_rotation(NuvraEngine::Quaternion::Euler(0, static_cast<float>(degrees), 0));
}

void SceneObjectMgr::PlayMotion(uint16_t id, int32_t code)
{
    if (SceneObject* object = Find(id))
        PlayAnim(object, code);
}

void SceneObjectMgr::PlayAnim(SceneObject* unit, int32_t code)
{
    // Codes run from 0 to 16; others leave the current motion as it is.
    if (code < 0 || code > 16)
        return;
    unit->motionKind = ActionAnimation::AnimatorStateOfAction(code);
    // The model's animator, reached through the character models' installed access.
    if (ModelHost* host = unit->GetHost(); host != nullptr && host->GetBody() != nullptr)
        SceneActor::PlayBodyState(host->GetBody(), unit->motionKind);
}

void SceneObjectMgr::WalkTo(uint16_t id, float x, float z)
{
    if (SceneObject* object = Find(id))
    {
        object->walkX = x;
        object->walkZ = z;
        ++object->walks;
        // The place is the walk's end; a model walks there.
        if (ModelHost* host = object->GetHost(); host != nullptr && host->GetBody() != nullptr)
        {
            // The stored place jumps to the walk's end at once, while GetX and GetZ go on reading
            // the moving body. Without a model the place does not change, only the walk target and
            // counter do.
            object->x = x;
            object->z = z;
            host->GetBody()->MoveTo(false, false, NuvraEngine::Vector3{x, 0.0f, z});
        }
    }
}

// Beyond EnterState this drops the follow target, can move a shown unit to its spawn point, and
// removes a battle unit from the list when it is hidden. Callers must not expect Find to return
// such a unit afterwards.
void SceneObjectMgr::SetState(uint16_t id, uint8_t state, bool placeAtSpawn)
{
    SceneObject* object = Find(id);
    if (object == nullptr)
        return;
    EnterState(object, state);
    if (state != SceneObject::kFollowing)
        object->followTarget = nullptr;
    if (state == SceneObject::kShown && placeAtSpawn)
    {
        float x = 0.0f;
        float z = 0.0f;
        UnitSpawnPosition(*object, x, z);
        object->PlaceAt(x, z);
    }
    else if (state == SceneObject::kHidden && object->kind == kBattleUnitKind)
    {
        // Comes before the release because the notice reads the icon from the label, which is out
        // of reach once the body is cleared.
        NotifySelection(object, false);
        ReleaseModel(object);
        objects->Remove(object);
        // The attachment must not go on naming a unit that has left the list.
        if (attachedId == id)
            attachedId = 0;
    }
}

void SceneObjectMgr::Follow(uint16_t id, NuvraEngine::GameObject* target)
{
    SceneObject* object = Find(id);
    // Only a unit in kShown can start following. The target is set before the state change because
    // FollowStep reads it straight away.
    if (object == nullptr || object->state != SceneObject::kShown)
        return;
    object->followTarget = target;
    SetDisplayState(id, SceneObject::kFollowing);
}

void SceneObjectMgr::SetValue(uint16_t id, uint32_t value)
{
    if (SceneObject* object = Find(id))
    {
        object->value = value;
        UpdateHpBar(object);
    }
}

// The wanted model is recorded even without a host, but a routine starts only when there is a host
// to change. Null therefore means an unknown unit or no model.
UnitModelChangeRoutine* SceneObjectMgr::StartTextRoutine(uint16_t id, uint16_t role, uint8_t variant,
                                                         System::String* name)
{
    SceneObject* object = Find(id);
    if (object == nullptr)
        return nullptr;
    object->modelRole = role;
    object->modelVariant = variant;
    object->modelName = name;
    ++object->refreshes;
    if (object->GetHost() == nullptr)
        return nullptr;
    auto* routine = Runtime::New<UnitModelChangeRoutine>(object, role, name);
    CoroutineMgr::StartRoutine(routine);
    return routine;
}

// Runs in two steps: the first gives the host its new description and hands the load routine out
// through current, the second finishes up after the load. Later calls return false.
bool UnitModelChangeRoutine::MoveNext()
{
    current = nullptr;
    if (step == 0)
    {
        step = 1;
        host = unit != nullptr ? unit->GetHost() : nullptr;
        if (host == nullptr)
            return false;
        auto* description = Runtime::New<ModelDesc>(role);
        description->name = name;
        host->SetDescription(description);
        current = dynamic_cast<System::Object*>(host->LoadRoutine(true, 0));
        return true;
    }
    if (step != 1)
        return false;
    step = 2;
    // The unit may have lost or swapped its host while the load ran, and a pooled host may by then
    // belong to another unit, so nothing is touched unless both still match.
    if (!NuvraEngine::Object::op_Implicit(host) || unit->GetHost() != host || !host->IsLoaded())
        return false;
    SceneObjectMgr* manager = SceneObjectMgr::get_Instance();
    // Comparing the pointer, not just the id, leaves out a unit that was removed and replaced
    // under the same id. Passing false keeps the unit where it stands.
    if (manager->Find(unit->GetId()) == unit)
        manager->SetState(unit->GetId(), SceneObject::kShown, false);
    SceneObjectMgr::PlayAnim(unit, unit->GetAnimKind());
    // An animator speed of 0 holds the new model still in its pose.
    if (NuvraEngine::GameObject* model = host->GetModelObject(); NuvraEngine::Object::op_Implicit(model))
        if (auto* animator = model->GetComponentInChildren<NuvraEngine::Animator>();
            NuvraEngine::Object::op_Implicit(animator))
            animator->set_speed(0.0f);
    return false;
}

// This enumerator runs once and cannot be rewound.
void UnitModelChangeRoutine::Reset()
{
    Runtime::ThrowNotSupported();
}

void UnitModelChangeRoutine::RegisterClass(Runtime::ClassBuilder<UnitModelChangeRoutine>& builder)
{
    builder.Field("unit", &UnitModelChangeRoutine::unit);
    builder.Field("name", &UnitModelChangeRoutine::name);
    builder.Field("host", &UnitModelChangeRoutine::host);
    builder.Field("current", &UnitModelChangeRoutine::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&UnitModelChangeRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

// Only the counters go up; no state or model changes.
void SceneObjectMgr::RefreshAll()
{
    for (int32_t i = 0; i < GetObjectCount(); ++i)
        ++objects->Get(i)->refreshes;
}

// Models are handed back while the units are still listed. A model that turns up later finds no
// unit and is given back by OnUnitModelSpawned. The emptied list object is kept for reuse.
void SceneObjectMgr::Clear()
{
    if (requester != nullptr)
        requester->CancelAll();
    for (int32_t i = 0; i < GetObjectCount(); ++i)
        ReleaseModel(objects->Get(i));
    if (objects != nullptr)
        objects->Clear();
    attachedId = 0;
}

// An unknown id is ignored and the earlier attachment stays.
void SceneObjectMgr::AttachToMainActor(uint16_t id)
{
    if (Find(id) != nullptr)
        attachedId = id;
}

void SceneObjectMgr::OnInit()
{
    // The delegate is kept in a field so that OnRelease can hand the very same one back for
    // removal.
    sceneListener = static_cast<SceneEventCallback*>(
        System::Delegate::Of<&SceneObjectMgr::OnSceneEvent>(Runtime::ClassOf<SceneEventCallback>(), this));
    GameEventHub::get_Instance()->AddSceneListener(sceneListener);
}

void SceneObjectMgr::OnRelease()
{
    if (GameEventHub::HasInstance() && sceneListener != nullptr)
        GameEventHub::get_Instance()->RemoveSceneListener(sceneListener);
}

void SceneObjectMgr::EnsureSpawner()
{
    // Called for its effect alone, the result being dropped. It is skipped when a service is
    // already there or the spawner class is not registered.
    if (GetSpawnService() == nullptr && Runtime::ClassOf<SceneObjectSpawner>()->IsRegistered())
        SceneObjectSpawner::get_Instance();
}

// Starts a new batch, setting the expected count back to 0 first. Known units are updated in
// place, new ones are added, and ids absent from the records are left alone.
void SceneObjectMgr::LoadUnits(const SceneObjectRecord* records, int32_t count)
{
    batchActive = true;
    pendingModels = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const SceneObjectRecord& record = records[i];
        const uint8_t state = static_cast<uint8_t>(record.state);
        const bool hidden = state == kDeadState || state == kRemovedState;
        // With the release switch on, records in a dead or removed state expect no model: of three
        // new units, one of them dead, two are counted. With it off all three are.
        const bool expected = !s_ReleaseHiddenModels || !hidden;
        // Counted before the unit asks: a model that came at once would be counted down first.
        if (SceneObject* held = Find(record.objectId))
        {
            // A unit listed again takes the record; it waits for a model only when it has none
            // (one under way counts in this batch).
            if (expected && held->GetHost() == nullptr)
                ++pendingModels;
            held->dataId = record.dataId;
            held->value = static_cast<uint32_t>(record.value7);
            // Written directly, not through EnterState, so that RefreshUnit can read it and pick
            // the state to enter.
            held->state = state;
            held->PlaceAt(record.x, record.z);
            RefreshUnit(record.objectId);
            continue;
        }
        if (expected)
            ++pendingModels;
        // The result is not null here, because Find has just failed for this id.
        AddObject(record, 0, 0)->value = static_cast<uint32_t>(record.value7);
    }
    // With no records no model will arrive to raise the event, so it is raised here and listeners
    // are not left waiting.
    if (count == 0)
        GameEventHub::get_Instance()->RaiseSceneEvent(kModelsLoadedEvent);
}

void SceneObjectMgr::OnModelSpawned(uint16_t)
{
    if (pendingModels > 0)
        --pendingModels;
    // batchActive stays set until kWorldResetEvent, so models that come after the count has
    // reached 0 raise the event again; listeners must cope with repeats.
    if (batchActive && pendingModels <= 0)
        GameEventHub::get_Instance()->RaiseSceneEvent(kModelsLoadedEvent);
}

// Reports the icon passed in rather than the label's, so the notice carries it even if the unit
// has no label yet.
void SceneObjectMgr::SelectUnitWithIcon(uint16_t id, uint8_t icon)
{
    SceneObject* unit = Find(id);
    if (unit == nullptr)
        return;
    unit->SetIcon(true, false, icon);
    selection = UnitSelection{true, id, icon, unit->IsAlive()};
    GameEventHub::get_Instance()->NotifyUnitSelection(selection);
}

void SceneObjectMgr::HideAllIcons()
{
    for (int32_t i = 0; i < GetObjectCount(); ++i)
        objects->Get(i)->SetIcon(false, true, kNoMarkerIcon);
}

void SceneObjectMgr::RestoreAllIcons()
{
    for (int32_t i = 0; i < GetObjectCount(); ++i)
    {
        SceneObject* unit = objects->Get(i);
        // The id comes from the label, not from the unit's iconId, which HideAllIcons has
        // overwritten with kNoMarkerIcon.
        unit->SetIcon(false, false, unit->GetLabelIconId());
    }
}

void SceneObjectMgr::HideIconsOfKind(uint8_t kind)
{
    for (int32_t i = 0; i < GetObjectCount(); ++i)
    {
        SceneObject* unit = objects->Get(i);
        if (unit->kind == kind)
            unit->SetIcon(false, true, kNoMarkerIcon);
    }
}

void SceneObjectMgr::OnSceneEvent(int32_t kind)
{
    if (kind == kWorldResetEvent)
        batchActive = false;
}

uint8_t SceneObjectMgr::KindToMarkerIcon(uint8_t kind)
{
    // By unit kind 0 to 19; kinds 0, 10, 17, 18 and any above 19 have no icon.
    static constexpr uint8_t kIcons[] = {255, 1, 5, 4, 6, 7, 8, 9, 10, 11, 255, 12, 2, 3, 13, 14, 12, 255, 255, 2};
    // The entries are single bytes, so sizeof equals the number of kinds covered, 20; kind 20
    // already falls through to kNoMarkerIcon.
    return kind < sizeof(kIcons) ? kIcons[kind] : kNoMarkerIcon;
}

void SceneObjectMgr::RegisterClass(Runtime::ClassBuilder<SceneObjectMgr>& builder)
{
    builder.Field("objects", &SceneObjectMgr::objects);
    builder.Field("markers", &SceneObjectMgr::markers);
    builder.Field("attachedId", &SceneObjectMgr::attachedId);
    builder.Field("pendingModels", &SceneObjectMgr::pendingModels);
    builder.Field("batchActive", &SceneObjectMgr::batchActive);
    builder.Field("sceneListener", &SceneObjectMgr::sceneListener);
    builder.Field("requester", &SceneObjectMgr::requester);
    builder.Method<&SceneObjectMgr::OnSceneEvent>("OnSceneEvent");
}
