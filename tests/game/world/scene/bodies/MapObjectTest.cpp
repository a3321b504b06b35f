// The scene-object spawner and the map objects: hosts from the one pool named, tagged and placed
// by spawn kind, the template host never pooled, a request cancelled while its model loads
// handing its host back unheard; the map objects of messages 2/31 and 2/32 spawned after their
// load, a second object of a held id pooled, removals and unknown types
// ignored, the interaction radius never below 2.5, the model's collider made a trigger, and the
// clearing of them all (an absent id's text: the scene message tests); the server's units with
// their models and the scene objects with their bodies from the same pool.
#include "engine/core/Objects/TagManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/physics/Physics.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/ActorInfo.h"
#include "game/data/records/StageRow.h"
#include "game/data/tables/TextTable.h"
#include "game/net/Packet.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/MapObject.h"
#include "game/world/scene/MapObjectMgr.h"
#include "game/world/scene/ModelDesc.h"
#include "game/world/scene/ModelHost.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/SceneObjectMgr.h"
#include "game/world/scene/SceneObjectSpawner.h"
#include "game/world/scene/SceneUnitTable.h"
#include "game/world/scene/HeadLabel.h"
#include "game/world/scene/UnitContact.h"
#include "game/world/scene/BodyLink.h"
#include "game/world/scene/InteractiveSceneObject.h"
#include "game/world/scene/ActorViewPool.h"
#include "game/lib/generic/GameObjectPool.h"
#include "game/world/scene/SceneModelMgr.h"
#include "game/world/scene/ScriptInteraction.h"
#include "game/world/scene/SceneScriptActions.h"
#include "game/script/ActionTween.h"
#include "game/script/EventScriptMgr.h"
#include "game/script/SequenceStep.h"
#include "game/script/StepMotion.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "engine/scripting/api/physics/Physics.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/scene/SceneTestHost.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/support/ScriptFieldSerialization.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::Vector3;

// The models the test loading makes: loads take kLoadFrames frames; a model of an id listed in
// Colliders() carries a box collider.
constexpr int32_t kLoadFrames = 2;

// The list lives for the whole process and is returned by reference, so a test can assign to it
// directly. TestModelLoad reads it when a load ends, not when it starts, so the id must still be
// listed by then. SpawnerTest's constructor empties it between tests.
std::vector<int32_t>& Colliders()
{
    static std::vector<int32_t> s_Ids;
    return s_Ids;
}

// Holds the flag and mode of each LoadModel call in call order. Tests clear it and then compare
// the whole vector, so a second, unwanted load fails the check just as a wrong argument does.
std::vector<std::pair<bool, int32_t>>& LoadArgs()
{
    static std::vector<std::pair<bool, int32_t>> s_Args;
    return s_Args;
}

// A coroutine that waits out the load and then hangs an empty object named LoadedModel under the
// host. That name is the whole contract with ModelOf, which finds the model by it.
class TestModelLoad final : public System::Object, public System::Collections::IEnumerator
{
public:
    TestModelLoad() {}
    explicit TestModelLoad(ModelHost* owner) : host(owner) {}

    bool MoveNext() override
    {
        // The count rises before the test. With kLoadFrames at 2, the first call compares 1 < 2
        // and asks to be resumed, and the second compares 2 < 2 and goes on to build the model.
        if (++frames < kLoadFrames)
            return true;
        // The host may have been destroyed while the load was waiting, as in the model-change
        // test, so the engine's own liveness check is used rather than a plain null test. The load
        // then simply ends and leaves no model behind.
        if (!NuvraEngine::Object::op_Implicit(host))
            return false;
        auto* model = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("LoadedModel"));
        model->get_transform()->SetParent(host->get_CachedTransform(), false);
        // The id is taken from the description the host holds at the end of the load, so a
        // description changed in the meantime decides which colliders are added.
        const int32_t id = host->GetDescription()->modelId;
        // The loop does not stop at the first match: an id listed twice in Colliders() would get
        // two box colliders.
        for (int32_t withCollider : Colliders())
            if (withCollider == id)
                model->AddComponent<NuvraEngine::BoxCollider>();
        return false;
    }
    System::Object* get_Current() override { return nullptr; }

    // Describes the class to the runtime: the host reference, the enumerator interface and
    // MoveNext. SpawnerTest's constructor must have registered the class before LoadModel creates
    // an instance. The frame counter is a plain number and is not listed.
    static void RegisterClass(Runtime::ClassBuilder<TestModelLoad>& builder)
    {
        builder.Field("host", &TestModelLoad::host);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&TestModelLoad::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    ModelHost* host = nullptr;
    // Counts MoveNext calls, not elapsed time, so the length of a load depends on how often the
    // coroutine is resumed.
    int32_t frames = 0;
};

// First entry of ModelHost::Loading. The arguments are recorded when the coroutine is created,
// before any of its frames run, so a load counts in LoadArgs even if its host disappears and no
// model ever arrives.
System::Collections::IEnumerator* LoadModel(ModelHost* host, bool flag, int32_t mode)
{
    LoadArgs().emplace_back(flag, mode);
    return Runtime::New<TestModelLoad>(host);
}

// Second entry of ModelHost::Loading, also called directly by the tests. It returns null until a
// load has finished, because the child does not exist before TestModelLoad's last step.
NuvraEngine::GameObject* ModelOf(ModelHost* host)
{
    NuvraEngine::Transform* child = host->get_CachedTransform()->Find(System::String::NewUtf8("LoadedModel"));
    return NuvraEngine::Object::op_Implicit(child) ? child->get_gameObject() : nullptr;
}

// Collects the requests reported through HearDone, in the order they were reported. Nothing but
// the test itself empties it, so a test that counts entries has to clear it first.
std::vector<SpawnArgs*>& Heard()
{
    static std::vector<SpawnArgs*> s_Heard;
    return s_Heard;
}

// A free function, so the delegate built over it is given a null target. The list it fills has to
// be static for the same reason.
void HearDone(SpawnArgs* request)
{
    Heard().push_back(request);
}

std::string Name(NuvraEngine::GameObject* object)
{
    return System::String::ToUtf8(object->get_name());
}

// Gives each test its own spawner with a filled pool, over the two-frame load above. The load
// functions, the spawner's statics and the two lists outlive a test, so they are set up or emptied
// in the constructor, and the loading and the statics are taken down again in the destructor.
class SpawnerTest : public SceneTest
{
protected:
    SpawnerTest()
    {
        // The constructor runs once per test but the class registration lasts for the process,
        // hence the check before registering.
        if (!Runtime::ClassOf<TestModelLoad>()->IsRegistered())
            Runtime::RegisterClass<TestModelLoad, System::Object>(Runtime::MetadataRegistry::CreateImage("BodiesTests.dll"),
                                                                  "Tests", "TestModelLoad");
        Nuvra::TagManager& tags = Nuvra::GetTagManager();
        const char* names[] = {SceneObjectSpawner::kCharacterTag, SceneObjectSpawner::kInteractableTag,
                               SceneObjectSpawner::kMeshObjectTag, MapObject::kUnitColliderTag,
                               BodyLink::kObjectColliderTag};
        // The five names take the offsets 60 to 64 above the first user tag. A name that already
        // has a tag keeps it and its offset here stays unused, so the loop can run again for each
        // test.
        for (uint32_t i = 0; i < std::size(names); ++i)
            if (tags.LookUpTagByName(EngineString(names[i])) < 0)
                tags.RegisterTag(Nuvra::TagManager::kFirstUserTag + 60 + i, EngineString(names[i]));
        InstallScriptFieldSerialization();
        Colliders().clear();
        LoadArgs().clear();
        // Static because SetLoading is handed its address: the entry has to stay in place for as
        // long as hosts may start loads.
        static const ModelHost::Loading loading{&LoadModel, &ModelOf};
        ModelHost::SetLoading(&loading);
        // The statics are reset before Attach so that the new spawner does not meet what an
        // earlier test left behind.
        SceneObjectSpawner::ResetStatics();
        spawner = SceneObjectSpawner::Attach(NewObject("Spawner"));
    }
    // The order matters: loading is switched off first, then the spawner is destroyed at once
    // rather than at the end of a frame, and its statics are reset after it is gone. The remaining
    // test objects come last.
    ~SpawnerTest() override
    {
        ModelHost::SetLoading(nullptr);
        NuvraEngine::Object::DestroyImmediate(spawner->get_CachedGameObject());
        SceneObjectSpawner::ResetStatics();
        DestroyTestObjects();
    }

    // The id given here is what shows up in the names of hosts, such as the 41 in 41_Interactable,
    // while the name is used by the kind that keeps the description's own name (kind 6).
    static ModelDesc* Desc(uint16_t id, const char* name, float sizeA, float sizeB)
    {
        auto* desc = Runtime::New<ModelDesc>(id);
        desc->name = System::String::NewUtf8(name);
        desc->sizeA = sizeA;
        desc->sizeB = sizeB;
        return desc;
    }

    void Frames(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            Frame();
    }

    SceneObjectSpawner* spawner = nullptr;
};
} // namespace

// Each case spawns the same description, id 41 named Lantern, at the same place, so any difference
// in name, tag, host kind or load comes from the spawn kind. The hosts are not handed back between
// cases, which is what the pool count after the loop relies on.
TEST_F(SpawnerTest, KindsNameTagAndPlaceTheirHostsFromThePool)
{
    EXPECT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize);
    // The template host exists beside the pool and is not counted in it: the kept count is already
    // the full pool size while the template is held separately, inactive.
    ASSERT_NE(spawner->GetTemplateHost(), nullptr);
    EXPECT_FALSE(spawner->GetTemplateHost()->get_CachedGameObject()->get_activeSelf());
    NuvraEngine::Transform* parent = NewObject("Parent")->get_transform();

    struct Case
    {
        int32_t kind;
        const char* name;
        const char* tag;
        int32_t hostKind;
        bool option;
        // The flag and mode expected in LoadArgs. The flag does not follow the option: kind 2
        // loads with false and option false, kind 3 with true and option true, but kind 7 with
        // true and option false.
        std::pair<bool, int32_t> load;
    } cases[] = {
        {2, "41_Interactable", SceneObjectSpawner::kInteractableTag, 2, false, {false, 0}},
        {3, "41_Interactable", SceneObjectSpawner::kInteractableTag, 2, true, {true, 0}},
        {4, "41_SceneCharacter", SceneObjectSpawner::kCharacterTag, 1, false, {true, 0}},
        {6, "Lantern", SceneObjectSpawner::kMeshObjectTag, 0, false, {true, 0}},
        {7, "41_Interactable", SceneObjectSpawner::kInteractableTag, 2, false, {true, 0}},
    };
    for (const Case& c : cases)
    {
        // Emptied for each case so that the comparison below also proves that one spawn causes
        // exactly one load.
        LoadArgs().clear();
        ModelHost* host = spawner->SpawnAt(c.kind, Desc(41, "Lantern", 1.0f, 0.5f), c.kind == 6 ? parent : nullptr,
                                           Vector3{3.0f, 7.0f, 4.0f}, NuvraEngine::Quaternion::identity());
        ASSERT_NE(host, nullptr) << c.kind;
        NuvraEngine::GameObject* object = host->get_CachedGameObject();
        EXPECT_EQ(Name(object), c.name) << c.kind;
        EXPECT_TRUE(object->CompareTag(System::String::NewUtf8(c.tag))) << c.kind;
        EXPECT_EQ(host->hostKind, c.hostKind) << c.kind;
        EXPECT_EQ(host->optionFlag, c.option) << c.kind;
        // Both sides are truth values, so this checks two things at once: kind 6 is on the mesh
        // layer, and the other kinds are not.
        EXPECT_EQ(object->get_layer() == SceneObjectSpawner::kMeshObjectLayer, c.kind == 6) << c.kind;
        // No parent: the pool root; kind 4 keeps the asked position, the others stand on the
        // ground (none here: y 0).
        EXPECT_EQ(host->get_CachedTransform()->get_parent(),
                  c.kind == 6 ? parent : spawner->GetPoolRoot()->get_transform()) << c.kind;
        EXPECT_EQ(host->GetPosition(), (Vector3{3.0f, c.kind == 4 ? 7.0f : 0.0f, 4.0f})) << c.kind;
        // The arguments are read after a frame has run, so the check does not depend on the load
        // starting inside SpawnAt itself.
        Frame();
        EXPECT_EQ(LoadArgs(), (std::vector<std::pair<bool, int32_t>>{c.load})) << c.kind;
    }
    // Five cases took five hosts and gave none back. The despawn of the template host below is
    // measured against the same number, which it must not raise.
    EXPECT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize - 5);

    // Kind 0 hands out the template host at once; it never goes back to the pool.
    ModelHost* shared = spawner->SpawnAt(0, Desc(1, "x", 1, 1), nullptr, Vector3{}, NuvraEngine::Quaternion::identity());
    EXPECT_EQ(shared, spawner->GetTemplateHost());
    spawner->Despawn(shared);
    EXPECT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize - 5);
    EXPECT_EQ(spawner->Spawn(8, Runtime::New<SpawnArgs>(), nullptr), nullptr) << "no kind 8";
}

TEST_F(SpawnerTest, APlayersCharacterLoadsInItsOwnModeWithTheFlagClearWhileTheScriptsArePaused)
{
    // The player's id has to be set before the spawn, as the host is marked as the player's own by
    // comparing it with the description's id: 41 matches, 42 does not.
    PlayerDataMgr::get_Instance()->SetPlayerId(41);
    struct Case
    {
        uint16_t id;
        bool paused;
        bool own;
        // The two values vary independently: the mode is 2 for the player's own id and 1 for
        // another, and the flag is true unless the scripts are paused. The four cases cover each
        // combination once.
        std::pair<bool, int32_t> load;
    } cases[] = {
        {41, false, true, {true, 2}},
        {42, false, false, {true, 1}},
        {41, true, true, {false, 2}},
        {42, true, false, {false, 1}},
    };
    for (const Case& c : cases)
    {
        LoadArgs().clear();
        if (c.paused)
            EventScriptMgr::get_Instance()->Pause();
        ModelHost* host = spawner->SpawnAt(1, Desc(c.id, "Walker", 1.0f, 0.5f), nullptr, Vector3{3.0f, 7.0f, 4.0f},
                                           NuvraEngine::Quaternion::identity());
        ASSERT_NE(host, nullptr) << c.id;
        EXPECT_EQ(host->ownPlayer, c.own) << c.id;
        EXPECT_TRUE(host->get_CachedGameObject()->CompareTag(SceneText(SceneObjectSpawner::kCharacterTag))) << c.id;
        Frame();
        EXPECT_EQ(LoadArgs(), (std::vector<std::pair<bool, int32_t>>{c.load})) << c.id << " paused " << c.paused;
        // Dropping the script manager also drops its pause, so the next case starts unpaused
        // whatever this one did.
        EventScriptMgr::DestroyInstance();
    }
    // The player data outlives the test, so the id goes back to 0 and no later spawn is mistaken
    // for the player's own.
    PlayerDataMgr::get_Instance()->SetPlayerId(0);
}

// A model change gives the unit's host the role's model under the name asked for; once it has
// loaded, the unit is shown again. A unit without a model only
// keeps what was asked; a host that goes during the load ends the change without showing.
TEST_F(SpawnerTest, AUnitsModelChangeLoadsTheRolesModelAndShowsTheUnitAgain)
{
    SceneObjectMgr::DestroyInstance();
    SceneObjectMgr* units = SceneObjectMgr::get_Instance();
    SceneObjectRecord record;
    // One record serves both units: only the object id changes between the two calls, so 41 and 43
    // share data id 7 and start out alike.
    record.dataId = 7;
    record.objectId = 41;
    units->AddObject(record, 0, 0);
    record.objectId = 43;
    units->AddObject(record, 0, 0);
    // Six frames are more than the two a load takes, so both units have their first model before
    // the change is asked for.
    Frames(6);
    ModelHost* host = units->Find(41)->GetHost();
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->IsLoaded());
    // The unit is put into another state first. Otherwise its return to shown once the new model
    // has loaded could not be seen.
    units->SetState(41, SceneObject::kDead, false);
    // The first models of units 41 and 43 are already in LoadArgs, so the model change is measured
    // as a difference.
    const size_t loadsBefore = LoadArgs().size();

    ASSERT_NE(units->StartTextRoutine(41, 9, 2, System::String::NewUtf8("Ghost")), nullptr);
    Frames(1);
    ASSERT_NE(host->GetDescription(), nullptr);
    // After one frame the host already carries the new description with role 9, while the unit is
    // still dead: the description changes at the start of the load and the state at its end.
    EXPECT_EQ(host->GetDescription()->modelId, 9);
    EXPECT_EQ(LoadArgs().size(), loadsBefore + 1);
    EXPECT_EQ(units->Find(41)->GetState(), SceneObject::kDead) << "shown only once loaded";
    Frames(kLoadFrames + 2);
    EXPECT_EQ(units->Find(41)->GetState(), SceneObject::kShown);
    EXPECT_EQ(Name(host->get_gameObject()), "Ghost");

    // The host leaves while the model loads: the unit stays as it was.
    units->SetState(43, SceneObject::kDead, false);
    // The host is remembered before the routine starts so that it can be destroyed during the
    // change, without asking the unit for it again.
    ModelHost* leaving = units->Find(43)->GetHost();
    ASSERT_NE(leaving, nullptr);
    ASSERT_NE(units->StartTextRoutine(43, 9, 1, System::String::NewUtf8("Gone")), nullptr);
    // Destroyed before a single frame of the routine has run. The frames that follow are as many
    // as the successful change above needed, so a unit shown by mistake would have shown by then.
    NuvraEngine::Object::DestroyImmediate(leaving->get_gameObject());
    Frames(kLoadFrames + 2);
    EXPECT_EQ(units->Find(43)->GetState(), SceneObject::kDead);

    // Added by id alone, the unit gets no host, so there is nothing to load onto. The call returns
    // null, yet the role 9 and variant 2 are stored on the unit.
    SceneObject* bare = units->AddObject(42);
    EXPECT_EQ(units->StartTextRoutine(42, 9, 2, System::String::NewUtf8("Ghost")), nullptr);
    EXPECT_EQ(bare->GetModelRole(), 9);
    EXPECT_EQ(bare->GetModelVariant(), 2);
    EXPECT_EQ(units->StartTextRoutine(99, 9, 2, nullptr), nullptr);
    // The units are cleared while the spawner still exists. The fixture's destructor takes the
    // spawner down only after the test body has ended.
    units->Clear();
    SceneObjectMgr::DestroyInstance();
}

TEST_F(SpawnerTest, ACancelledRequestHandsItsHostBackWhenItsLoadEnds)
{
    std::vector<SpawnArgs*>& heard = Heard();
    heard.clear();
    SpawnTracker* tracker = NewSpawnTracker<SpawnArgs>(static_cast<SpawnDoneCallback*>(
        System::Delegate::Of<&HearDone>(Runtime::ClassOf<SpawnDoneCallback>(), nullptr)));
    SpawnSettings settings{Desc(5, "a", 1, 1), 1, Vector3{1, 0, 1}, NuvraEngine::Quaternion::identity()};
    // The same settings are used twice on purpose: the tracker counts requests, so each call takes
    // a host of its own.
    tracker->Spawn(2, settings, nullptr);
    tracker->Spawn(2, settings, nullptr);
    // The hosts leave the pool as soon as they are requested, before any frame has run, so
    // requests still loading already count against it.
    EXPECT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize - 2);
    tracker->CancelAll();
    // Ten frames, far more than the two a load takes, so the cancelled loads have ended and their
    // hosts had time to return. The silence checked next would prove nothing any earlier.
    Frames(kLoadFrames + 8);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize);
    // Cancelled requests do not stay in the tracker, and it can be used again, as the next spawn
    // shows.
    EXPECT_EQ(tracker->GetCount(), 0);

    // Not cancelled: the owner hears it once the model loaded, the host holds the model.
    tracker->Spawn(2, settings, nullptr);
    Frames(kLoadFrames + 8);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0]->state, SpawnArgs::kDone);
    ModelHost* host = heard[0]->spawned->GetComponent<ModelHost>();
    EXPECT_TRUE(host->IsLoaded());
    // The host's own idea of its model is the object the load attached, as found by ModelOf.
    EXPECT_EQ(host->GetModelObject(), ModelOf(host));
}

namespace
{
// Adds the map-object manager and its tables on top of the spawner. The tables are stored before
// the manager is attached, so objects of type 3 can be named and spawned from the first message
// on.
class MapObjectTest : public SpawnerTest
{
protected:
    MapObjectTest()
    {
        auto* rows = System::ArrayOf<MapObjectTypeRecord>::New(2);
        // Type 3 with text 555 and value 12. The text becomes the host's name, Old chest, and the
        // value turns up both in the object's record and in the description of its host.
        rows->At(0) = MapObjectTypeRecord{3, 555, 12};
        rows->At(1) = MapObjectTypeRecord{0, 556, 0};
        MapObjectTypeTable::Store(rows);
        auto* texts = System::ArrayOf<TextTable>::New(1);
        texts->At(0) = TextTable{555, System::String::NewUtf8("Old chest")};
        DataMgr::get_Instance()->StoreTextTable(texts);
        MapObjectMgr::ResetStatics();
        objects = MapObjectMgr::Attach(NewObject("MapObjects"));
    }
    // Runs before SpawnerTest's destructor, as C++ destroys the derived part first, so the map
    // objects' statics are reset while the spawner is still alive.
    ~MapObjectTest() override
    {
        MapObjectTypeTable::Clear();
        MapObjectMgr::ResetStatics();
    }

    // One object as the messages carry it, 12 bytes: two 16-bit numbers for id and type, then x
    // and z as 4-byte floats. No height is sent, so the object stands on the ground.
    static std::vector<uint8_t> Entry(uint16_t id, uint16_t type, float x, float z)
    {
        return FrameWriter().PutUInt16(id).PutUInt16(type).PutSingle(x).PutSingle(z).Body();
    }
    // Calls the static handler directly with a message of type 2. Subtype 31 goes to the list
    // handler and any other subtype to the change handler, so a new subtype would need its own
    // branch here.
    static void Send(uint8_t subtype, const std::vector<uint8_t>& body)
    {
        Packet packet = HandlerPacket(2, subtype, body);
        (subtype == 31 ? &MapObjectMgr::OnObjects : &MapObjectMgr::OnObjectChanged)(packet);
    }
    // Two frames for the model and eight to spare for the steps around it, ten in all. Anything a
    // message was going to spawn has arrived after this, which makes it usable for checking that
    // nothing did.
    void Load() { Frames(kLoadFrames + 8); }

    MapObjectMgr* objects = nullptr;
};
} // namespace

TEST_F(MapObjectTest, MessagesAddAndRemoveObjectsBoundedByTheirBodies)
{
    Send(31, {0});
    // A body without even the count byte is also accepted and adds nothing, the same as a count of
    // 0.
    Send(31, {});
    Load();
    EXPECT_EQ(objects->GetObjectCount(), 0);
    EXPECT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize) << "count 0 spawns nothing";

    // Count 5 over four entries: id 0, an unknown type and a position not finite add nothing.
    FrameWriter list;
    // The good entry comes first, so the bad ones behind it must neither undo it nor stop it from
    // loading. The count promises a fifth entry that the body does not hold, so reading has to end
    // with the body and not with the count.
    list.PutByte(5).PutBytes(Entry(10, 3, 4.0f, 6.0f)).PutBytes(Entry(0, 3, 1, 1)).PutBytes(Entry(11, 9, 1, 1));
    list.PutBytes(Entry(12, 3, NAN, 1));
    Send(31, list.Body());
    EXPECT_EQ(objects->GetObjectCount(), 0) << "held once the load ends";
    Load();
    ASSERT_EQ(objects->GetObjectCount(), 1);
    MapObject* chest = objects->GetObject(10);
    ASSERT_NE(chest, nullptr);
    NuvraEngine::GameObject* object = chest->get_CachedGameObject();
    EXPECT_EQ(Name(object), "Old chest");
    EXPECT_TRUE(object->CompareTag(System::String::NewUtf8(SceneObjectSpawner::kInteractableTag)));
    EXPECT_EQ(object->get_layer(), MapObjectMgr::kObjectLayer);
    // The extra number the object was initialised with is its own id.
    EXPECT_EQ(chest->GetExtra(), 10);
    EXPECT_EQ(chest->GetRecord().value, 12);
    EXPECT_EQ(chest->GetHost()->GetDescription()->value, 12);
    EXPECT_EQ(chest->get_Position(), (Vector3{4.0f, 0.0f, 6.0f}));
    EXPECT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize - 1);

    // A held id: the first object stays, the second host goes back.
    Send(32, FrameWriter().PutUInt16(0).PutByte(0).PutBytes(Entry(10, 3, 9.0f, 9.0f)).Body());
    Load();
    EXPECT_EQ(objects->GetObject(10), chest);
    EXPECT_EQ(chest->get_Position(), (Vector3{4.0f, 0.0f, 6.0f}));
    // The second request took a host and then returned it, so the count ends where it was. The
    // position checked above also shows that the held object was not moved to (9, 9).
    EXPECT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize - 1);

    struct Case
    {
        // The cases build on each other. They start with object 10 held; object 13 raises the
        // count to 2, the cut and the incomplete messages leave it there, and the last case
        // removes 10, so that 13 alone remains.
        std::vector<uint8_t> body;
        int32_t count;
    } cases[] = {
        {FrameWriter().PutUInt16(44).PutByte(1).Body(), 1},                                      // absent id
        {FrameWriter().PutUInt16(10).PutByte(2).Body(), 1},                                      // other action
        {FrameWriter().PutUInt16(0).PutByte(0).PutBytes(Entry(13, 3, 1, 1)).Body(), 2},          // add
        {FrameWriter().PutUInt16(0).PutByte(0).PutUInt16(14).PutUInt16(3).PutSingle(1).Body(), 2}, // cut short
        {FrameWriter().PutUInt16(10).Body(), 2},                                                 // no action
        {FrameWriter().PutUInt16(10).PutByte(1).Body(), 1},                                      // remove
    };
    for (const Case& c : cases)
    {
        Send(32, c.body);
        Load();
        // The difference of the two pointers is the index of the case.
        EXPECT_EQ(objects->GetObjectCount(), c.count) << &c - cases;
    }
    EXPECT_EQ(objects->GetObject(10), nullptr);
    EXPECT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize - 1);
    // The component is destroyed with a delay, so a frame has to run first. The old pointer is
    // then only passed to the engine's liveness check and not used otherwise.
    Frame();
    // The removed host went back without its map object.
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(chest));
}

TEST_F(MapObjectTest, ClearingCancelsLoadsAndReturnsEveryHost)
{
    FrameWriter list;
    list.PutByte(2).PutBytes(Entry(20, 3, 1, 1)).PutBytes(Entry(21, 3, 2, 2));
    // Objects 20 and 21 are fully loaded and 22 is still loading when everything is cleared, so
    // both ways of giving a host back are tested together.
    Send(31, list.Body());
    Load();
    Send(31, FrameWriter().PutByte(1).PutBytes(Entry(22, 3, 3, 3)).Body());
    EXPECT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize - 3);
    // What the scene change's map-object step runs.
    objects->ClearAll();
    EXPECT_EQ(objects->GetObjectCount(), 0);
    Load();
    // The frames matter here: had the request for object 22 not been cancelled, it would have been
    // added now, after the clearing.
    EXPECT_EQ(objects->GetObjectCount(), 0) << "the load in flight was cancelled";
    EXPECT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize);
}

TEST_F(MapObjectTest, InteractionNeedsTheMainActorNearAndAnInteractableObject)
{
    // Both objects are of type 3, so the type does not tell them apart. The model id of a map
    // object is its own id, and so listing 30 gives the first a collider and leaves 31 without
    // one.
    Colliders() = {30};
    Send(31, FrameWriter().PutByte(2).PutBytes(Entry(30, 3, 0, 0)).PutBytes(Entry(31, 3, 20, 0)).Body());
    Load();
    MapObject* chest = objects->GetObject(30);
    ASSERT_NE(chest, nullptr);
    // The model's collider became a trigger with the unit tag; the controller was switched off.
    NuvraEngine::Collider* collider = chest->GetCollider();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->get_isTrigger());
    EXPECT_TRUE(collider->get_gameObject()->CompareTag(System::String::NewUtf8(MapObject::kUnitColliderTag)));
    NuvraEngine::CharacterController* controller = chest->GetHost()->GetController();
    EXPECT_FALSE(controller->get_enabled());
    EXPECT_FLOAT_EQ(controller->get_radius(), MapObject::kControllerRadius);
    EXPECT_FLOAT_EQ(controller->get_height(), MapObject::kControllerHeight);
    // Without a collider nothing changes.
    MapObject* board = objects->GetObject(31);
    EXPECT_EQ(board->GetCollider(), nullptr);
    EXPECT_TRUE(board->GetHost()->GetController()->get_enabled());

    SceneActorMgr* actors = SceneActorMgr::Attach(NewObject("Actors"));
    auto* actor = Runtime::New<SceneActor>();
    NuvraEngine::GameObject* model = NewObject("Player");
    // The distance is measured to this actor's model, so the cases below move the model object and
    // leave the chest where it is.
    actor->SetModel(model, true);
    actors->SetMainActor(actor);
    // Radius max(2.5, 2.0 + 0.5): the player 2.4 away is near, 2.6 away not; with a controller
    // radius of 0.5 the radius stays 2.5.
    struct Case
    {
        // With a controller radius of 2.5 the reach is max(2.5, 2.5 + 0.5) = 3.0, so 2.6 is near
        // and 3.1 is not. With 0.5 the sum is 1.0 and the lower bound of 2.5 decides, so 2.4 is
        // near and 2.6 is not.
        float distance;
        float radius;
        bool near;
    } cases[] = {{2.4f, 2.0f, true}, {2.6f, 2.0f, false}, {2.6f, 2.5f, true}, {3.1f, 2.5f, false},
                 {2.4f, 0.5f, true}, {2.6f, 0.5f, false}};
    for (const Case& c : cases)
    {
        // Changed after the object was set up and while the controller is switched off: the reach
        // is worked out anew at each call from whatever radius the controller holds.
        controller->set_radius(c.radius);
        model->get_transform()->set_position(Vector3{c.distance, 0, 0});
        EXPECT_EQ(objects->Interact(30), c.near) << c.distance << " " << c.radius;
    }
    // A non-interactable object never reports an interaction.
    chest->Init(chest->GetRecord(), false, 30);
    // Half a unit away is well within the reach of 2.5, so the refusal can come only from the flag
    // and not from the distance.
    model->get_transform()->set_position(Vector3{0.5f, 0, 0});
    EXPECT_FALSE(objects->Interact(30));
    // The actor's model is a test object that is about to be destroyed, so it stops being the main
    // actor first.
    actors->SetMainActor(nullptr);
}

namespace
{
// The units of the server's lists: models through the spawner, shown and hidden by state, placed
// by kind and spawn points, all given back at the scene change.
class UnitModelTest : public SpawnerTest
{
protected:
    UnitModelTest()
    {
        SceneObjectMgr::DestroyInstance();
        // The switch is static and survives DestroyInstance, so it is set here and again in the
        // destructor. A test that turns it on would otherwise change the later ones.
        SceneObjectMgr::SetReleaseHiddenModels(false);
        auto* texts = System::ArrayOf<TextTable>::New(1);
        texts->At(0) = TextTable{777, System::String::NewUtf8("Ferryman")};
        DataMgr::get_Instance()->StoreTextTable(texts);
        units = SceneObjectMgr::get_Instance();
    }
    ~UnitModelTest() override
    {
        // The units give back their models before the manager goes, and all of this happens before
        // the base destructor takes down the spawner they came from.
        units->Clear();
        SceneObjectMgr::DestroyInstance();
        SceneObjectMgr::SetReleaseHiddenModels(false);
        SceneUnitTable::Clear();
    }

    // Names a model (id 1) at 100 % by default. The model id matters for tests of scale: with a
    // model id of 0 the row's percentage is ignored and the unit is shown at full size.
    static SceneUnitRecord Row(uint16_t id, uint8_t kind, std::vector<UnitSpawnPoint> points = {})
    {
        SceneUnitRecord row;
        row.id = id;
        row.modelId = 1;
        row.kind = kind;
        row.scalePercent = 100;
        row.spawnPoints = std::move(points);
        return row;
    }
    static SceneObjectRecord Unit(uint16_t id, uint8_t state, float x = 1.0f, float z = 2.0f)
    {
        SceneObjectRecord record;
        // The data id is kept 100 above the object id so that the two cannot be confused. It also
        // serves as the model id of the unit's host, so the collider list has to name 191 for unit
        // 91.
        record.dataId = static_cast<uint16_t>(id + 100);
        record.objectId = id;
        record.state = state;
        record.x = x;
        record.z = z;
        return record;
    }
    void Load() { Frames(kLoadFrames + 8); }
    // Hosts currently out of the pool, whether their model has arrived or is still loading, since
    // a host is taken when it is requested.
    int32_t Taken() const { return SceneObjectSpawner::kPoolSize - spawner->GetKeptCount(); }

    SceneObjectMgr* units = nullptr;
};
} // namespace

TEST_F(UnitModelTest, ABatchsModelsArriveOnPooledHostsAndGoBackAtTheSceneChange)
{
    SceneUnitRecord ferryman = Row(61, 3);
    ferryman.nameTextId = 777;
    ferryman.scalePercent = 150;
    SceneUnitRecord plain = Row(63, 3);
    plain.modelId = 0; // no model named: shown at 100 % whatever the row says
    plain.scalePercent = 40;
    // Unit 62 gets no row on purpose, which leaves it at kind 0.
    SceneUnitTable::Store({ferryman, plain});
    const SceneObjectRecord list[] = {Unit(61, 0, 4.0f, 6.0f), Unit(62, 2), Unit(63, 0)};
    units->LoadUnits(list, 3);
    EXPECT_EQ(units->GetPendingModels(), 3);
    EXPECT_TRUE(units->Find(61)->IsLoading());
    // The dead unit takes a host as well: without the release switch, hidden units hold models
    // too.
    EXPECT_EQ(Taken(), 3) << "one request per unit";
    Load();
    EXPECT_FALSE(units->IsLoadingUnits());
    EXPECT_EQ(units->GetPendingModels(), 0);
    EXPECT_EQ(Taken(), 3);

    SceneObject* first = units->Find(61);
    ModelHost* host = first->GetHost();
    ASSERT_NE(host, nullptr);
    NuvraEngine::GameObject* object = host->get_CachedGameObject();
    EXPECT_EQ(Name(object), "Ferryman");
    EXPECT_EQ(object->get_layer(), SceneObjectMgr::kUnitLayer);
    // 150 % becomes a factor of 1.5 on all three axes.
    EXPECT_EQ(host->get_CachedTransform()->get_localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(first->GetBody(), object);
    EXPECT_EQ(host->GetPosition(), (Vector3{4.0f, 0.0f, 6.0f}));
    EXPECT_TRUE(object->get_activeSelf());
    EXPECT_EQ(units->Find(63)->GetHost()->get_CachedTransform()->get_localScale(), (Vector3{1, 1, 1}));
    // The dead unit (no row: kind 0) was removed: its model is there, hidden.
    SceneObject* dead = units->Find(62);
    EXPECT_EQ(dead->GetState(), SceneObject::kHidden);
    ASSERT_NE(dead->GetHost(), nullptr);
    EXPECT_FALSE(dead->GetHost()->get_CachedGameObject()->get_activeSelf());

    // Showing and hiding a model keeps the selection.
    units->Show(62);
    EXPECT_TRUE(dead->GetHost()->get_CachedGameObject()->get_activeSelf());
    // Show and Hide each move the selection to the unit they were called for and record which of
    // the two it was: first 62 as visible, then 61 as not visible.
    EXPECT_EQ(units->GetSelection().unitId, 62);
    EXPECT_TRUE(units->GetSelection().visible);
    units->Hide(61);
    EXPECT_FALSE(object->get_activeSelf());
    EXPECT_EQ(units->GetSelection().unitId, 61);
    EXPECT_FALSE(units->GetSelection().visible);
    // State 1 settles on 0 with a model.
    units->SetState(61, SceneObject::kTransient, false);
    EXPECT_EQ(first->GetState(), SceneObject::kShown);

    // Speech, heading and walks reach the model (shown again: state 1 ran no entry action).
    EXPECT_FALSE(object->get_activeSelf());
    units->Show(61);
    units->ShowBubble(61, System::String::NewUtf8("Mind the current"), 3);
    HeadLabel* label = host->GetBody()->GetHeadLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(System::String::ToUtf8(label->GetSpeech()), "Mind the current");
    EXPECT_EQ(label->GetSpeechStyle(), SceneObjectMgr::kSpeechStyle);
    units->SetHeading(61, 90);
    EXPECT_NEAR(host->get_CachedTransform()->get_eulerAngles().y, 90.0f, 0.01f);
    // The unit stands at (4, 6), so this is a real walk. It becomes a single waypoint on the body,
    // walked at the default speed as no other was set.
    units->WalkTo(61, 7.0f, 6.0f);
    EXPECT_EQ(host->GetBody()->GetWaypointCount(), 1) << "the model walks there";
    EXPECT_FLOAT_EQ(host->GetBody()->get_MoveSpeed(), ActorInfo::kDefaultMoveSpeed);

    // The scene change: a unit listed meanwhile is cancelled, every model goes back.
    const SceneObjectRecord late = Unit(64, 0);
    // A second list adds to the units already held and does not replace them, so the new request
    // is the fourth host taken.
    units->LoadUnits(&late, 1);
    EXPECT_EQ(Taken(), 4);
    units->Clear();
    // The units are gone at once, but the host that was still loading returns only when its load
    // ends. That is why the pool is checked after the frames below.
    EXPECT_EQ(units->GetObjectCount(), 0);
    Load();
    EXPECT_EQ(Taken(), 0);
}

namespace
{
// The animator states played on unit bodies, through an access standing in for the character
// models' (any body counts as holding a model).
std::vector<std::pair<ActorBody*, int32_t>>& PlayedStates()
{
    static std::vector<std::pair<ActorBody*, int32_t>> played;
    return played;
}
// Playing a state is told only the character model, so the body found just before is kept here to
// say whose state it was. This works as long as each play follows its own find.
ActorBody*& LastFoundBody()
{
    static ActorBody* body = nullptr;
    return body;
}
} // namespace

// A unit's model plays its row's animation as it arrives and the scripts' motions after (codes
// 0-16 through the motion map); a code outside the map plays nothing; without a model the state
// is only kept.
TEST_F(UnitModelTest, AUnitsModelPlaysItsRowsAnimationOnArrivalAndTheMotionsAfter)
{
    // The access is shared by the whole process, so the one in use is copied first and installed
    // again on the last line.
    const SceneActor::CharacterModelAccess installed = SceneActor::GetCharacterModelAccess();
    SceneActor::CharacterModelAccess access{};
    access.find = [](ActorBody* body) {
        LastFoundBody() = body;
        // The cast pointer serves only as a non-null sign that the body has a model. It must not
        // be read as a character model, and the play function below ignores it.
        return reinterpret_cast<CharacterModel*>(body);
    };
    access.playState = [](CharacterModel*, int32_t kind) { PlayedStates().emplace_back(LastFoundBody(), kind); };
    SceneActor::SetCharacterModelAccess(&access);
    PlayedStates().clear();
    SceneUnitRecord sitting = Row(65, 3);
    sitting.animKind = 3;
    SceneUnitRecord beyond = Row(66, 3);
    // The map covers codes 0 to 16, so 17 is the first one beyond it.
    beyond.animKind = 17;
    SceneUnitTable::Store({sitting, beyond});
    const SceneObjectRecord list[] = {Unit(65, 0), Unit(66, 0)};
    units->LoadUnits(list, 2);
    EXPECT_TRUE(PlayedStates().empty()) << "nothing before the models arrive";
    Load();
    ActorBody* body = units->Find(65)->GetHost()->GetBody();
    ASSERT_NE(body, nullptr);
    // Comparing the whole list also shows that unit 65 played its state once and that unit 66
    // added nothing.
    EXPECT_EQ(PlayedStates(), (std::vector<std::pair<ActorBody*, int32_t>>{{body, 12}}))
        << "code 3 is state 12; unit 66's 17 plays nothing";
    EXPECT_EQ(units->Find(66)->GetMotionKind(), -1);

    struct Case
    {
        // The map is not the identity, though it looks so for 0, 5 and 16: code 14 plays state 9,
        // and code 3 played state 12 on arrival. The codes 17 and -1 lie just outside it on either
        // side.
        int32_t code;
        int32_t played; // -1: nothing played
    } cases[] = {{0, 0}, {5, 5}, {14, 9}, {16, 16}, {17, -1}, {-1, -1}};
    for (const Case& c : cases)
    {
        PlayedStates().clear();
        units->PlayMotion(65, c.code);
        if (c.played < 0)
            EXPECT_TRUE(PlayedStates().empty()) << c.code;
        else
            EXPECT_EQ(PlayedStates(), (std::vector<std::pair<ActorBody*, int32_t>>{{body, c.played}})) << c.code;
    }
    // Without a model: kept, not played.
    units->AddObject(67);
    PlayedStates().clear();
    units->PlayMotion(67, 2);
    EXPECT_TRUE(PlayedStates().empty());
    // What is kept is the state from the map and not the code: code 2 is stored as 4.
    EXPECT_EQ(units->Find(67)->GetMotionKind(), 4);
    SceneActor::SetCharacterModelAccess(&installed);
}

TEST_F(UnitModelTest, WithTheReleaseSwitchOnlyShownUnitsHoldModels)
{
    // Has to be on before the units are listed, since it decides which of them request a model at
    // all: only unit 71 does, and unit 72 in state 4 waits without one.
    SceneObjectMgr::SetReleaseHiddenModels(true);
    const SceneObjectRecord list[] = {Unit(71, 0), Unit(72, 4)};
    units->LoadUnits(list, 2);
    EXPECT_EQ(units->GetPendingModels(), 1);
    Load();
    EXPECT_EQ(Taken(), 1);
    EXPECT_EQ(units->Find(72)->GetHost(), nullptr);
    EXPECT_FALSE(units->IsLoadingUnits());

    // Hidden: the model goes back; shown again: a new one comes.
    units->Hide(71);
    EXPECT_EQ(units->Find(71)->GetHost(), nullptr);
    EXPECT_EQ(Taken(), 0);
    EXPECT_FLOAT_EQ(units->Find(71)->GetX(), 1.0f) << "the place is kept";
    // With the switch on, showing is not immediate: the unit asks the pool for a new host, so the
    // frames have to run before it has one.
    units->Show(71);
    Load();
    EXPECT_NE(units->Find(71)->GetHost(), nullptr);

    // A model that arrives after its unit gave it up goes back to the pool.
    units->Show(72);
    EXPECT_TRUE(units->Find(72)->IsLoading());
    // Hidden again before a single frame has run, so the request is still open. Its host must not
    // be attached when the load ends.
    units->Hide(72);
    Load();
    EXPECT_EQ(units->Find(72)->GetHost(), nullptr);
    // The one host still out belongs to unit 71.
    EXPECT_EQ(Taken(), 1);
}

TEST_F(UnitModelTest, RefreshPlacesUnitsByKindAndSpawnPoints)
{
    UnitSpawnPoint open{};
    // Spawn points are in thousandths, so 9000 and -3000 stand for the place (9, -3) in the cases
    // below.
    open.x = 9000;
    open.z = -3000;
    UnitSpawnPoint locked = open;
    locked.requiredFlag = 4001; // a player flag never set here
    UnitSpawnPoint end{};
    // The end mark is put in the x of a point. Points behind it are not read, which is why the
    // list of end and open counts as having no points.
    end.x = UnitSpawnPoint::kEndOfList;
    struct Case
    {
        const char* what;
        SceneUnitRecord row;
        uint8_t state;
        // 0 is shown, 2 is dead and 4 is removed. The state may go either way: unit 86 arrives
        // dead and is shown because its second point holds, while unit 87 arrives alive and is
        // removed because none does.
        uint8_t expected;
        // The place (1, 2) is the default of Unit(), so it stands for a unit left where its record
        // put it, and (9, -3) for one moved to the open point.
        Vector3 place;
    } cases[] = {
        {"kind 12 alive: shown", Row(81, 12, {locked}), 0, 0, {1, 0, 2}},
        {"kind 13 dead: removed", Row(82, 13, {open}), 2, 4, {1, 0, 2}},
        {"kind 19 alive, points ignored", Row(83, 19, {open}), 0, 0, {1, 0, 2}},
        {"kind 14: removed at its point", Row(84, 14, {open}), 0, 4, {9, 0, -3}},
        {"kind 14 no point holds: its own place", Row(85, 14, {locked}), 0, 4, {1, 0, 2}},
        {"a point held: placed and shown", Row(86, 3, {locked, open}), 2, 0, {9, 0, -3}},
        {"points read, none held: removed", Row(87, 3, {locked}), 0, 4, {1, 0, 2}},
        {"the end mark first: as without points", Row(88, 3, {end, open}), 0, 0, {1, 0, 2}},
        {"no points, dead: removed", Row(89, 3), 2, 4, {1, 0, 2}},
    };
    std::vector<SceneUnitRecord> rows;
    for (const Case& c : cases)
        rows.push_back(c.row);
    // The rows have to be in the table before the units are added, because adding a unit reads its
    // kind and points from there.
    SceneUnitTable::Store(rows);
    for (const Case& c : cases)
    {
        const SceneObjectRecord record = Unit(c.row.id, c.state);
        SceneObject* unit = units->AddObject(record, 0, 0);
        ASSERT_NE(unit, nullptr) << c.what;
        EXPECT_EQ(unit->GetKind(), c.row.kind) << c.what;
        EXPECT_EQ(unit->GetState(), c.expected) << c.what;
        // State and place are settled inside AddObject, before any model has loaded. A unit keeps
        // only x and z, so the height is filled in as 0 for the comparison.
        EXPECT_EQ((Vector3{unit->GetX(), 0, unit->GetZ()}), c.place) << c.what;
    }
    Load();
    EXPECT_NE(units->Find(84)->GetHost(), nullptr);
    // A removed unit of kind 14 still gets its model, which stays inactive.
    EXPECT_FALSE(units->Find(84)->GetHost()->get_CachedGameObject()->get_activeSelf());

    // A battle unit removed leaves the manager and gives its model back; placing at the spawn
    // takes the point that holds.
    const int32_t taken = Taken();
    // Unit 82 was already removed when it was added, yet it still held its model. This explicit
    // call is what takes the unit out of the manager and returns the host.
    units->SetState(82, SceneObject::kHidden, false);
    EXPECT_EQ(units->Find(82), nullptr);
    EXPECT_EQ(Taken(), taken - 1);
    units->SetState(86, SceneObject::kShown, true);
    // The unit was shown already, so the call is forced; it ends on the open point again, the
    // locked one before it being passed over.
    EXPECT_FLOAT_EQ(units->Find(86)->GetX(), 9.0f);
}

TEST_F(UnitModelTest, AModelCarriesTheUnitsLabelAndColliderAndTheMainActorsTouchStartsABattle)
{
    auto* texts = System::ArrayOf<TextTable>::New(3);
    // Text 777 is stored again with the two new ones, so this table holds every text the test
    // looks up.
    texts->At(0) = TextTable{777, System::String::NewUtf8("Ferryman")};
    texts->At(1) = TextTable{778, System::String::NewUtf8("of the north ford")};
    texts->At(2) = TextTable{BattleMgr::kWaveTitleText, System::String::NewUtf8("Wave")};
    DataMgr::get_Instance()->StoreTextTable(texts);
    SceneUnitRecord guard = Row(91, SceneObjectMgr::kBattleUnitKind);
    guard.nameTextId = 777;
    guard.titleTextId = 778;
    SceneUnitTable::Store({guard, Row(92, 3), Row(93, 3)});
    // These are the data ids of units 91 and 92. Unit 93 is left out to show what happens without
    // a collider.
    Colliders() = {191, 192};
    // A value of 30 with a maximum of 120 gives the quarter-filled bar checked below.
    units->AddObject(Unit(91, 0), 30, 120);
    units->AddObject(Unit(92, 0, 8.0f, 0.0f), 0, 0);
    units->AddObject(Unit(93, 0, 12.0f, 0.0f), 5, 0);
    Load();
    // Nine frames of 0.1 s, 0.9 s in all, pass before the bar is read, so the check sees its
    // settled fill. The same wait follows the change to 120.
    for (int32_t i = 0; i < 9; ++i)
        Frame(0.1);

    ModelHost* host = units->Find(91)->GetHost();
    ASSERT_NE(host, nullptr);
    HeadLabel* label = host->GetBody()->GetHeadLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(System::String::ToUtf8(label->GetName()), "Ferryman");
    EXPECT_EQ(System::String::ToUtf8(label->GetTitle()), "of the north ford");
    EXPECT_TRUE(label->IsHpBarShown()) << "a battle unit shows its hit points";
    EXPECT_FLOAT_EQ(label->GetHpFill(), 0.25f);
    // Only the current value changes and the maximum of 120 stays, so the bar goes to 120 / 120 =
    // 1.
    units->SetValue(91, 120);
    for (int32_t i = 0; i < 9; ++i)
        Frame(0.1);
    EXPECT_FLOAT_EQ(label->GetHpFill(), 1.0f);
    HeadLabel* other = units->Find(93)->GetHost()->GetBody()->GetHeadLabel();
    EXPECT_FALSE(other->IsHpBarShown()) << "other kinds show no bar";
    units->SetValue(93, 9);
    EXPECT_FLOAT_EQ(other->GetHpFill(), 1.0f) << "a maximum of 0 aims at an empty bar";

    // The collider got the unit tag and the forwarder; without one the controller stays on.
    NuvraEngine::Collider* collider = ModelOf(host)->GetComponent<NuvraEngine::BoxCollider>();
    EXPECT_TRUE(collider->get_gameObject()->CompareTag(System::String::NewUtf8(MapObject::kUnitColliderTag)));
    // The forwarder sits on the object that carries the collider, below the host, and knows its
    // unit by id.
    UnitContact* contact = collider->get_gameObject()->GetComponent<UnitContact>();
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(contact->GetUnitId(), 91);
    EXPECT_FALSE(host->GetController()->get_enabled());
    EXPECT_TRUE(units->Find(93)->GetHost()->GetController()->get_enabled());

    SceneActorMgr* actors = SceneActorMgr::Attach(NewObject("Actors"));
    auto* actor = Runtime::New<SceneActor>();
    NuvraEngine::GameObject* player = NewObject("Player");
    auto* touch = player->AddComponent<NuvraEngine::BoxCollider>();
    auto* stranger = NewObject("Stranger")->AddComponent<NuvraEngine::BoxCollider>();
    actor->SetModel(player, true);
    actors->SetMainActor(actor);
    BattleMgr* battle = BattleMgr::Attach(NewObject("Battle"));
    // Starts from stage 0 so that the checks below can tell a unit's own battle, which leaves the
    // stage at 0, from the contact battle, which sets one.
    battle->SetStageId(0);
    // Hidden first so that the effect of a touch is visible: the stranger's leaves the unit hidden
    // and the main actor's shows it.
    units->Hide(91);
    contact->OnTriggerEnter(stranger);
    EXPECT_EQ(units->Find(91)->GetState(), SceneObject::kHidden) << "only the main actor's touch counts";
    contact->OnTriggerEnter(touch);
    EXPECT_EQ(units->Find(91)->GetState(), SceneObject::kShown);
    const std::string title = System::String::ToUtf8(battle->GetTitleText());
    EXPECT_NE(title.find("Wave"), std::string::npos) << "5/4: the unit's own battle";
    EXPECT_EQ(battle->GetStageId(), 0);
    UnitContact* second = ModelOf(units->Find(92)->GetHost())->GetComponent<UnitContact>();
    ASSERT_NE(second, nullptr);
    auto* stages = System::ArrayOf<StageRow>::New(1);
    stages->At(0) = StageRow{};
    // The row for the contact battle is stored before the touch that starts it. The touch of unit
    // 91 above needed no such row.
    stages->At(0).id = SceneObjectMgr::kContactBattle;
    DataMgr::get_Instance()->StoreStageRows(stages);
    second->OnTriggerEnter(touch);
    EXPECT_EQ(battle->GetStageId(), static_cast<int32_t>(SceneObjectMgr::kContactBattle)) << "5/1 for other kinds";

    // Given back, the pooled model speaks for no unit.
    units->Clear();
    // The contact component stays on the pooled model, so its id has to be cleared. Otherwise a
    // later touch would still speak for unit 91.
    EXPECT_EQ(contact->GetUnitId(), 0);
    EXPECT_EQ(host->GetBody()->GetHeadLabel(), nullptr);
    actors->SetMainActor(nullptr);
}

// A body goes back to the pool it came from: a scene object's to the spawner (its object
// component disposed), an actor's to the body pool.
TEST_F(SpawnerTest, ReleaseBodyGivesABodyBackToThePoolItCameFrom)
{
    ModelHost* host = spawner->SpawnAt(2, Desc(41, "Gate", 1, 1), nullptr, Vector3{}, NuvraEngine::Quaternion::identity());
    ASSERT_NE(host, nullptr);
    NuvraEngine::GameObject* object = host->get_CachedGameObject();
    // The component marks this host as a scene object's body. It is also what has to be gone when
    // the host is used again.
    object->AddComponent<InteractiveSceneObject>()->Init(host->GetBody(), 305);
    ActorViewPool::ResetStatics();
    ActorViewPool* bodies = ActorViewPool::Attach(NewObject("Bodies"));
    ActorBody* actorBody = bodies->Spawn();
    ASSERT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize - 1);
    // Both pools are one short at this point and both are watched at each release, so a body
    // returned to the wrong one would show in the counts.
    ASSERT_EQ(bodies->get_Pool()->GetKeptCount(), ActorViewPool::kKeptBodies - 1);

    // What the scene object left on its body goes with it, as when its unit is cleared.
    ActorBody* hostBody = host->GetBody();
    // The mark, the trigger flag and the movement are set to other than their resting values, so
    // the checks after the release show that they were really reset.
    hostBody->SetMarkValue(7);
    hostBody->SetTriggerFlag(true);
    hostBody->set_MovingToTarget(true);
    SceneModelMgr::ReleaseBody(hostBody);
    EXPECT_EQ(hostBody->GetMarkValue(), 0);
    EXPECT_FALSE(hostBody->GetTriggerFlag());
    EXPECT_FALSE(hostBody->get_MovingToTarget()) << "stopped";
    EXPECT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize);
    EXPECT_EQ(bodies->get_Pool()->GetKeptCount(), ActorViewPool::kKeptBodies - 1);
    SceneModelMgr::ReleaseBody(actorBody);
    SceneModelMgr::ReleaseBody(nullptr);
    // This covers the null release as well: it changed neither count.
    EXPECT_EQ(bodies->get_Pool()->GetKeptCount(), ActorViewPool::kKeptBodies);
    EXPECT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize);
    Frame();
    EXPECT_EQ(object->GetComponent<InteractiveSceneObject>(), nullptr);
    ActorViewPool::ResetStatics();
}

TEST_F(SpawnerTest, SceneObjectsTakeTheirBodiesFromTheirDefinitions)
{
    SceneModelMgr::DestroyInstance();
    SceneModelMgr* objects = SceneModelMgr::get_Instance();
    SceneObjectDef gate;
    gate.id = 305;
    gate.modelId = 41;
    // Positions are in thousandths and cut toward zero: 1500 becomes 1 and -2500 becomes -2, not
    // -3. The scale of 200 % becomes 2.
    gate.posX = 1500;
    gate.posZ = -2500;
    gate.yaw = 90;
    gate.scalePercent = 200;
    SceneObjectDef marker;
    marker.id = 306;
    marker.posX = 999;
    marker.scalePercent = 40; // no model named: 100 %
    SceneObjectDefTable::Store({gate, marker});
    Colliders() = {41};
    // Object 305 is listed twice with different values. The checks below find the first entry's
    // state 1 and a collider that is not solid, so the later entry for the same id changes
    // nothing.
    const ModelListEntry entries[] = {{305, 1, 0, 0, 0}, {306, 0, 1, 0, 0}, {305, 0, 1, 0, 0}};
    objects->LoadModels(entries, 3);
    EXPECT_EQ(SceneObjectSpawner::kPoolSize - spawner->GetKeptCount(), 2) << "one body per object";
    Frames(kLoadFrames + 8);

    ModelHost* host = objects->Find(305)->GetHost();
    ASSERT_NE(host, nullptr);
    NuvraEngine::GameObject* object = host->get_CachedGameObject();
    EXPECT_EQ(Name(object), "305");
    EXPECT_TRUE(object->CompareTag(System::String::NewUtf8(ScriptInteraction::kInteractableTag)));
    EXPECT_EQ(object->get_layer(), SceneModelMgr::kObjectLayer);
    const Vector3 place = host->GetPosition();
    EXPECT_EQ((Vector3{place.x, 0, place.z}), (Vector3{1, 0, -2})) << "whole units toward zero";
    EXPECT_NEAR(host->get_CachedTransform()->get_eulerAngles().y, 90.0f, 0.01f);
    EXPECT_EQ(host->get_CachedTransform()->get_localScale(), (Vector3{2, 2, 2}));
    InteractiveSceneObject* component = objects->Find(305)->GetComponent();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->GetState(), 1) << "the entry's state";
    NuvraEngine::Collider* collider = ModelOf(host)->GetComponent<NuvraEngine::BoxCollider>();
    EXPECT_TRUE(collider->get_isTrigger()) << "not solid";
    EXPECT_TRUE(collider->get_gameObject()->CompareTag(System::String::NewUtf8(BodyLink::kObjectColliderTag)));
    // The link goes on the collider's own object and leads from there back to the body of the
    // host, so whatever meets the collider can find the scene object.
    BodyLink* link = collider->get_gameObject()->GetComponent<BodyLink>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->get_Body(), host->GetBody());

    ModelHost* plain = objects->Find(306)->GetHost();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->get_CachedTransform()->get_localScale(), (Vector3{1, 1, 1}));
    EXPECT_FLOAT_EQ(plain->GetPosition().x, 0.0f) << "999 thousandths: 0";

    // Shown and hidden by id; Ensure makes an object of the table that was not listed.
    objects->HideIfPresent(306);
    EXPECT_FALSE(plain->get_CachedGameObject()->get_activeSelf());
    // For an object that is already held, Ensure only shows it again. The same call creates 307
    // further down, because that id has a row but no object yet.
    objects->Ensure(306);
    EXPECT_TRUE(plain->get_CachedGameObject()->get_activeSelf());
    SceneObjectDef listedLater = marker;
    listedLater.id = 307;
    listedLater.initialState = 1;
    // The two earlier rows are stored again together with the new one, so the table still
    // describes the objects already held.
    SceneObjectDefTable::Store({gate, marker, listedLater});
    objects->Ensure(307);
    objects->Ensure(308); // no row: nothing
    Frames(kLoadFrames + 8);
    ASSERT_NE(objects->Find(307), nullptr);
    EXPECT_EQ(objects->Find(307)->GetComponent()->GetState(), 1);
    EXPECT_EQ(objects->Find(308), nullptr);

    // The staged steps find a model by its id (target kind 8) once its body has arrived, and
    // command 9 hides and shows it.
    RegisterSceneScriptActions();
    EXPECT_EQ(StepMotion::ResolveTarget(8, 305), host->get_CachedTransform());
    EXPECT_EQ(StepMotion::ResolveTarget(8, 308), nullptr) << "no such model";
    EXPECT_EQ(StepMotion::ResolveTarget(4, 305), nullptr) << "markers are not models";
    StepBuilder hide;
    // Command 9 takes its switch from the second target id: 0 hides object 306, and 1 in the next
    // step shows it.
    StepMotion::RunCommand(hide.TargetKind(8).TargetId(306).Command(9).TargetId2(0).Get());
    EXPECT_FALSE(plain->get_CachedGameObject()->get_activeSelf());
    StepBuilder show;
    StepMotion::RunCommand(show.TargetKind(8).TargetId(306).Command(9).TargetId2(1).Get());
    EXPECT_TRUE(plain->get_CachedGameObject()->get_activeSelf());

    // A move: state 1 after the sequence's 0.1 s lead-in, then after its 1.5 s wait a solid
    // collider and state 2.
    ModelRecord move;
    // byteA is the state the move ends in, byteB the collider mode, and values[2] the wait in
    // milliseconds.
    move.byteA = 2;
    move.byteB = 1;
    move.values[0] = 1;
    move.values[2] = 1500;
    objects->UpdateModel(306, move);
    // Object 305 was already in state 1 from its entry. It is forced back to 0 so that the move's
    // step to state 1 can be seen.
    component->SetState(0, true);
    objects->UpdateModel(305, move);
    // The tweens are advanced by hand. The times add up to 0.05, 0.15, 1.15 and 1.65 s, and the
    // changes are due at 0.1 s and at 0.1 + 1.5 = 1.6 s, so each check falls clearly before or
    // after one of them.
    DG::Tweening::DOTween::ManualUpdate(0.05f);
    EXPECT_EQ(component->GetState(), 0) << "the lead-in";
    DG::Tweening::DOTween::ManualUpdate(0.1f);
    EXPECT_EQ(component->GetState(), 1);
    DG::Tweening::DOTween::ManualUpdate(1.0f);
    EXPECT_EQ(component->GetState(), 1) << "1.15 s: still waiting";
    EXPECT_TRUE(collider->get_isTrigger());
    DG::Tweening::DOTween::ManualUpdate(0.5f);
    EXPECT_FALSE(collider->get_isTrigger()) << "collider mode 1: solid";
    EXPECT_EQ(component->GetState(), 2);
    EXPECT_FALSE(object->get_activeSelf());
    // One update through the manager was counted; the direct SetState calls were not.
    EXPECT_EQ(objects->Find(305)->GetUpdateCount(), 1);

    // A move with a target: its scripted step (kind 8 on the object, the target, 1000 ms, flags
    // 512, arguments 1 then zeros) comes first, so the state change waits for it.
    component->SetState(0, true);
    SceneObjectMove toTarget;
    toTarget.next = 2;
    toTarget.target = 77;
    auto* walk = static_cast<DG::Tweening::Sequence*>(component->PlayMove(toTarget));
    ActionTweenStep* step = nullptr;
    // The scripted step is the target of one of the sequence's child tweens. The cast gives null
    // for targets of another type, so the loop goes on until it meets the first such step.
    for (int32_t i = 0; i < walk->GetChildCount() && step == nullptr; ++i)
        step = Runtime::As<ActionTweenStep>(walk->GetChild(i)->GetTarget());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->kind, 8);
    EXPECT_EQ(step->subjectId, 305);
    EXPECT_EQ(step->parameter, 77);
    EXPECT_EQ(step->durationMs, 1000);
    EXPECT_EQ(step->flags, 512);
    ASSERT_EQ(step->arguments->GetLength(), ActionTweenStep::kArgumentCount);
    for (int32_t i = 0; i < ActionTweenStep::kArgumentCount; ++i)
        EXPECT_EQ(step->arguments->At(i), i == 0 ? 1 : 0) << i;
    // The step ends at 0.1 + 1.0 = 1.1 s, so the state is still 0 after 1.0 s and has changed
    // after 1.15 s.
    DG::Tweening::DOTween::ManualUpdate(1.0f);
    EXPECT_EQ(component->GetState(), 0) << "1 s: the step still runs";
    DG::Tweening::DOTween::ManualUpdate(0.15f);
    EXPECT_EQ(component->GetState(), 1);
    // This move names no wait, so the sequence is no longer than the lead-in and the one-second
    // step.
    EXPECT_EQ(walk->Duration(), ActionTween::kLeadInSeconds + 1.0f);

    // Interaction: nothing without a script; far from the main actor true without starting.
    SceneActorMgr* actors = SceneActorMgr::Attach(NewObject("Actors"));
    auto* actor = Runtime::New<SceneActor>();
    NuvraEngine::GameObject* player = NewObject("Player");
    actor->SetModel(player, true);
    actors->SetMainActor(actor);
    component->SetState(0, true);
    struct Touch
    {
        uint32_t script;
        float distance;
        // True does not mean that a script was started: at a distance of 40 the answer is true,
        // while script 9 at 0.5 gives false, the same as having no script at all.
        bool expected;
    } touches[] = {{0, 0.5f, false}, {9, 40.0f, true}, {9, 0.5f, false}};
    for (const Touch& t : touches)
    {
        component->SetScriptId(t.script);
        // Placed relative to the host, which does not stand at the origin, so the x offset is the
        // whole distance.
        player->get_transform()->set_position(host->GetPosition() + Vector3{t.distance, 0, 0});
        EXPECT_EQ(objects->Interact(305), t.expected) << t.script << " " << t.distance;
    }
    EXPECT_FALSE(objects->Interact(999));
    actors->SetMainActor(nullptr);

    // State 2 hides the object and drops its id; the scene change gives every body back.
    objects->SetModelState(305, SceneModelMgr::kDroppedState);
    EXPECT_EQ(objects->Find(305), nullptr);
    EXPECT_FALSE(object->get_activeSelf());
    objects->Clear();
    // The full count includes the body of object 305, although its id was dropped before the
    // clearing.
    EXPECT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize);
    Frame();
    EXPECT_EQ(object->GetComponent<InteractiveSceneObject>(), nullptr) << "a pooled body carries no object";
    SceneModelMgr::DestroyInstance();
    SceneObjectDefTable::Clear();
}

// A held object speaks, plays an animation state and shows a head-label mark by its id (through
// its body's label and model); an id the manager does not hold, or a body without a label,
// changes nothing.
TEST_F(SpawnerTest, AHeldObjectTalksAnimatesAndShowsItsMarkByItsId)
{
    SceneModelMgr::DestroyInstance();
    SceneModelMgr* objects = SceneModelMgr::get_Instance();
    SceneObjectDef gate;
    gate.id = 305;
    SceneObjectDef plain;
    plain.id = 306;
    SceneObjectDefTable::Store({gate, plain});
    const ModelListEntry entries[] = {{305, 0, 0, 0, 0}, {306, 0, 0, 0, 0}};
    objects->LoadModels(entries, 2);
    Frames(kLoadFrames + 8);
    ASSERT_NE(objects->Find(305)->GetHost(), nullptr);
    ActorBody* body = objects->Find(305)->GetHost()->GetBody();
    ActorBody* unlabelled = objects->Find(306)->GetHost()->GetBody();
    body->CreateHeadLabel(true, 0);
    HeadLabel* label = body->GetHeadLabel();
    ASSERT_NE(label, nullptr);
    // The label is an object of its own, so it is handed to the fixture to be destroyed with the
    // other test objects.
    Track(label->get_gameObject());
    // The second half of the test depends on this: 306 has a body but nothing to show speech or a
    // mark on.
    ASSERT_EQ(unlabelled->GetHeadLabel(), nullptr);

    const SceneActor::CharacterModelAccess installed = SceneActor::GetCharacterModelAccess();
    SceneActor::CharacterModelAccess access{};
    access.find = [](ActorBody* found) {
        LastFoundBody() = found;
        return reinterpret_cast<CharacterModel*>(found);
    };
    access.playState = [](CharacterModel*, int32_t kind) { PlayedStates().emplace_back(LastFoundBody(), kind); };
    SceneActor::SetCharacterModelAccess(&access);
    PlayedStates().clear();

    System::String* words = System::String::NewUtf8("Who goes there?");
    objects->Talk(305, words, 3);
    // Compares the pointers, so the label must hold the very string it was given and not an equal
    // copy.
    EXPECT_EQ(label->GetSpeech(), words);
    EXPECT_EQ(label->GetSpeechKind(), InteractiveSceneObject::kTalkStyle);
    objects->ShowMark(305, 2);
    EXPECT_EQ(label->GetMarkMode(), 2);
    objects->PlayAnimation(305, 7);
    objects->PlayAnimation(306, 5);
    // Object 306 plays its state although it has no label: animation goes through the body's
    // model, and only speech and marks need the label.
    EXPECT_EQ(PlayedStates(), (std::vector<std::pair<ActorBody*, int32_t>>{{body, 7}, {unlabelled, 5}}));

    PlayedStates().clear();
    objects->Talk(399, System::String::NewUtf8("nobody"), 3);
    objects->ShowMark(399, 1);
    objects->PlayAnimation(399, 4);
    objects->Talk(306, System::String::NewUtf8("no label"), 3); // nothing to show it on
    objects->ShowMark(306, 1);
    // The label of 305 still holds its words and its mark, so the calls for the unknown id and for
    // the object without a label did not land on it.
    EXPECT_EQ(label->GetSpeech(), words);
    EXPECT_EQ(label->GetMarkMode(), 2);
    EXPECT_TRUE(PlayedStates().empty());

    SceneActor::SetCharacterModelAccess(&installed);
    objects->Clear();
    SceneModelMgr::DestroyInstance();
    SceneObjectDefTable::Clear();
}
