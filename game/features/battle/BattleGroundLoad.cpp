/*
 * Builds the battle ground over several frames as a coroutine written out as a state machine. Each
 * MoveNext does one step, leaves in current the coroutine to wait for, if any, and stores the next
 * state: 0 prepares the root and starts the prefab load, 1 places the loaded ground, 2 and 3
 * finish the marker effects and set the loaded mark, 4 ends. State 1 is skipped when anchors exist
 * already or no loader is set. Tail is the shared end of states 0 and 1, and roots and anchors
 * live in BattleGroundEffects, so they outlast the routine.
 */
#include "game/features/battle/BattleGroundLoad.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/features/battle/BattleStartRoutine.h"
#include "game/features/battle/rules/BattleGroundEffects.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/BattleSlotAnchors.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

namespace
{
NuvraEngine::GameObject* NewChild(const char* name, NuvraEngine::Transform* parent)
{
    auto* object = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(name));
    // With false the child keeps its local values instead of its world placement; the local
    // position is then zeroed, so it sits exactly on its parent.
    object->get_transform()->SetParent(parent, false);
    object->get_transform()->set_localPosition(NuvraEngine::Vector3{0.0f, 0.0f, 0.0f});
    return object;
}

void LogNoGround()
{
    // One warning for the whole run, however many battles start without a ground.
    static bool s_Logged = false;
    if (!s_Logged)
        NuvraEngine::Debug::LogWarning(
            System::String::NewUtf8("Battle ground: the ground prefab did not load; the slots have no anchors"));
    s_Logged = true;
}
} // namespace

System::Collections::IEnumerator* BattleGroundEffects::LoadRoutine()
{
    return Runtime::New<BattleGroundLoadRoutine>(this);
}

void BattleGroundLoadRoutine::Preload(uint16_t id)
{
    // Without the service, or when it gives no routine, current stays null and the step waits for
    // no coroutine.
    if (auto preload = BattleStartRoutine::GetServices().preloadEffect)
        if (System::Collections::IEnumerator* routine = preload(2, id))
            current = CoroutineMgr::StartRoutine(routine)->get_Coroutine();
}

int32_t BattleGroundLoadRoutine::Tail()
{
    BattleMgr* mgr = BattleMgr::get_Instance();
    NuvraEngine::GameObject* root = ground->GetRoot();
    // Moving the root carries everything under it to the arena, including the ground that state 1
    // has just attached.
    root->get_transform()->set_position(mgr->GetArenaOrigin());
    NuvraEngine::GameObject* scenery = ground->GetSceneryRoot();
    if (!NuvraEngine::Object::op_Implicit(scenery))
        scenery = NewChild(kSceneryName, root->get_transform());
    ground->SetRoots(root, scenery);
    Preload(kMarkerEffects[0]);
    // The callers store this as the next state, so both paths go on with the second marker effect.
    return 2;
}

bool BattleGroundLoadRoutine::MoveNext()
{
    // Cleared on every step; otherwise a step that starts nothing would hand out the coroutine of
    // the step before again.
    current = nullptr;
    switch (state)
    {
    case 0:
    {
        // A ground loaded earlier is reused: only its scenery is moved back to the centre, and the
        // routine ends at its first step.
        if (ground->IsLoaded())
        {
            if (NuvraEngine::GameObject* scenery = ground->GetSceneryRoot(); NuvraEngine::Object::op_Implicit(scenery))
                scenery->get_transform()->set_localPosition(NuvraEngine::Vector3{0.0f, 0.0f, 0.0f});
            state = -1;
            return false;
        }
        NuvraEngine::GameObject* root = ground->GetRoot();
        if (!NuvraEngine::Object::op_Implicit(root))
        {
            root = NewChild(kRootName, BattleMgr::get_Instance()->get_CachedTransform());
            // Stored at once, because state 1 and Tail fetch the root from ground again. The
            // present scenery root is passed back so that it is not lost.
            ground->SetRoots(root, ground->GetSceneryRoot());
        }
        auto load = BattleStartRoutine::GetServices().loadPrefab;
        if (!NuvraEngine::Object::op_Implicit(ground->GetAnchors()) && load != nullptr)
        {
            // The holder carries the prefab from the load routine to state 1, which runs after the
            // wait.
            holder = Runtime::New<ObjectHolder>();
            if (System::Collections::IEnumerator* routine = load(System::String::NewUtf8(kPrefabName), holder))
                current = CoroutineMgr::StartRoutine(routine)->get_Coroutine();
            // Taken even when the loader gave no routine; the holder's value then decides in state
            // 1 whether there is a ground.
            state = 1;
            return true;
        }
        // Reached with anchors left from before, or with no loader. The latter is only logged, and
        // the battle still gets its root, scenery and marker effects.
        if (!NuvraEngine::Object::op_Implicit(ground->GetAnchors()))
            LogNoGround();
        state = Tail();
        return true;
    }
    case 1:
    {
        // A value that is null or not a GameObject leaves instance null and takes the logging
        // branch below.
        auto* prefab = Runtime::As<NuvraEngine::GameObject>(holder->get_Value());
        auto* instance = NuvraEngine::Object::op_Implicit(prefab)
                             ? Runtime::As<NuvraEngine::GameObject>(NuvraEngine::Object::Instantiate(prefab))
                             : nullptr;
        if (instance != nullptr)
        {
            instance->set_name(System::String::NewUtf8(kGroundName));
            instance->get_transform()->SetParent(ground->GetRoot()->get_transform(), false);
            BattleSlotAnchors* anchors = instance->GetComponent<BattleSlotAnchors>();
            if (!NuvraEngine::Object::op_Implicit(anchors))
                anchors = instance->AddComponent<BattleSlotAnchors>();
            // The units' models are placed under the anchors before the component's own start
            // (the ground is shown a step later): collected now.
            anchors->CollectAnchors();
            ground->SetAnchors(anchors);
        }
        else
            LogNoGround();
        // The prefab has been instantiated or given up by now, so the routine lets go of the
        // holder.
        holder = nullptr;
        state = Tail();
        return true;
    }
    case 2:
        Preload(kMarkerEffects[1]);
        state = 3;
        return true;
    case 3:
        // Set only after both marker preloads have had their step, so a routine stopped earlier
        // leaves the ground unloaded, and a new one goes through state 0 again with the stored
        // root and anchors.
        ground->SetLoaded(true);
        state = 4;
        return true;
    default:
        // State -1 has no case of its own and lands here again, so further calls keep returning
        // false.
        state = -1;
        return false;
    }
}

void BattleGroundLoadRoutine::RegisterClass(Runtime::ClassBuilder<BattleGroundLoadRoutine>& builder)
{
    builder.Field("ground", &BattleGroundLoadRoutine::ground);
    builder.Field("holder", &BattleGroundLoadRoutine::holder);
    builder.Field("current", &BattleGroundLoadRoutine::current);
    builder.Field("state", &BattleGroundLoadRoutine::state);
}
