/*
 * Turns contacts with a scene object into an event script start or a battle request. Attach
 * chooses the component class from the kind and stores the script id and kind on it. A contact
 * then enters through that class's OnContact, which hands it to the shared Fire once its own
 * conditions hold; the battle class sends its request itself instead. Attach leaves TargetId and
 * FaceTarget alone, and both are read at the moment of contact, so values set after attaching
 * still count.
 */
#include "game/world/scene/SceneTrigger.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/data/DataMgr.h"
#include "game/data/records/EventScript.h"
#include "game/lib/generic/CreationHelpers.h"
#include "game/script/EventScriptMgr.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/party/PartyMgr.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/SceneObjectSpawner.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

namespace
{
NuvraEngine::GameObject* MainActorModelObject()
{
    SceneActor* actor = SceneActorMgr::FindMainActor();
    return actor != nullptr ? actor->GetModelObject() : nullptr;
}

// An object that already has a T keeps that component: attaching again overwrites its script id
// and kind but not its TargetId or FaceTarget.
template <class T>
SceneTrigger* AttachKind(NuvraEngine::GameObject* target, int32_t scriptId, uint8_t kind)
{
    T* trigger = GetOrAddComponent<T>(target);
    trigger->ScriptId = scriptId;
    trigger->Kind = kind;
    return trigger;
}
} // namespace

bool SceneTrigger::HasTag(NuvraEngine::GameObject* object, const char* tag)
{
    if (!NuvraEngine::Object::op_Implicit(object))
        return false;
    // Comparing with a tag the engine does not know throws, and that counts as not carrying the
    // tag.
    try
    {
        return object->CompareTag(System::String::NewUtf8(tag));
    }
    catch (System::Exception*)
    {
        return false;
    }
}

bool SceneTrigger::Attach(NuvraEngine::GameObject* target, int32_t scriptId, SceneTrigger** trigger, uint8_t kind)
{
    // The resolved kind is also the one stored on the component. If the script's record gives 0 as
    // well, the switch ends in the default case.
    if (kind == 0)
        kind = DataMgr::get_Instance()->GetEventScript(scriptId).triggerKind;
    *trigger = nullptr;
    switch (kind)
    {
    case kEnter:
        *trigger = AttachKind<EnterTrigger>(target, scriptId, kind);
        return true;
    case kDirect:
        *trigger = AttachKind<DirectTrigger>(target, scriptId, kind);
        return true;
    case kTagged:
        *trigger = AttachKind<TaggedTrigger>(target, scriptId, kind);
        return true;
    // The script id passed in is dropped for 0, because this class never calls Fire and works from
    // TargetId alone.
    case kBattle:
        *trigger = AttachKind<BattleTrigger>(target, 0, kind);
        return true;
    default:
        return false;
    }
}

void SceneTrigger::Fire(NuvraEngine::GameObject* contact, uint8_t fireKind)
{
    NuvraEngine::GameObject* own = get_CachedGameObject();
    if (!own->get_activeInHierarchy())
        return;
    if (NuvraEngine::Object::op_Implicit(contact) && HasTag(own, SceneObjectSpawner::kCharacterTag))
    {
        const NuvraEngine::Vector3 at = get_CachedTransform()->get_position();
        NuvraEngine::Transform* other = contact->get_transform();
        // The look-at point takes the contact's own height, so it turns without tilting: a contact
        // at height 1 and a trigger at (3, 5, 4) give the point (3, 1, 4).
        other->LookAt(NuvraEngine::Vector3{at.x, other->get_position().y, at.z}, NuvraEngine::Vector3{0, 1, 0});
    }
    EventScriptMgr::get_Instance()->Start(contact, ScriptId, FaceTarget, fireKind, TargetId);
}

void SceneTrigger::Remove()
{
    // Destroys this component only, not the object it sits on.
    NuvraEngine::Object::Destroy(this);
}

void SceneTrigger::RegisterClass(Runtime::ClassBuilder<SceneTrigger>& builder)
{
    builder.Field("TargetId", &SceneTrigger::TargetId, Runtime::kFieldPublic);
    builder.Field("ScriptId", &SceneTrigger::ScriptId, Runtime::kFieldPublic);
    builder.Field("FaceTarget", &SceneTrigger::FaceTarget, Runtime::kFieldPublic);
    builder.Field("Kind", &SceneTrigger::Kind, Runtime::kFieldPublic);
}

void EnterTrigger::OnContact(NuvraEngine::Collider* other)
{
    if (NuvraEngine::Object::op_Implicit(other))
        CheckAndFire(other->get_gameObject());
}

void EnterTrigger::CheckAndFire(NuvraEngine::GameObject* object)
{
    if (!HasTag(object, kPlayerTag))
        return;
    // Without a party manager there is no party to respect, so a tagged contact fires directly.
    if (PartyMgr::HasInstance())
    {
        const PartyMgr* party = PartyMgr::get_Instance();
        if (party->IsInParty() && !party->IsLeader())
            return;
    }
    Fire(object, kEnter);
}

void EnterTrigger::RegisterClass(Runtime::ClassBuilder<EnterTrigger>& builder)
{
    builder.Method<&EnterTrigger::OnTriggerEnter>("OnTriggerEnter");
}

void TaggedTrigger::OnContact(NuvraEngine::GameObject* object)
{
    if (HasTag(object, kPlayerTag) || HasTag(object, SceneObjectSpawner::kCharacterTag))
        Fire(object, kTagged);
}

void BattleTrigger::OnContact(NuvraEngine::GameObject* object)
{
    NuvraEngine::GameObject* model = MainActorModelObject();
    // The object is tested before the comparison, since a null object would otherwise equal the
    // null model of a missing main actor.
    if (!NuvraEngine::Object::op_Implicit(object) || object != model || !BattleMgr::HasInstance())
        return;
    // The request carries 16 bits, so TargetId has to lie within 0 to 65535 to arrive unchanged.
    BattleMgr::get_Instance()->SendWaveRequest(static_cast<uint16_t>(TargetId));
}
