// The scene-object spawner and the map objects: hosts from the one pool named, tagged and placed
// by spawn kind, the template host never pooled, a request cancelled while its model loads
// handing its host back unheard; the map objects of messages 2/31 and 2/32 spawned after their
// load, a second object of a held id pooled, removals and unknown types
// ignored, the interaction radius never below 2.5, the model's collider made a trigger, and the
// clearing of them all (an absent id's text: the scene message tests).
#include "engine/core/Objects/TagManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/net/Packet.h"
#include "game/world/scene/MapObject.h"
#include "game/world/scene/MapObjectMgr.h"
#include "game/world/scene/ModelDesc.h"
#include "game/world/scene/ModelHost.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/SceneObjectSpawner.h"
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

std::vector<int32_t>& Colliders()
{
    static std::vector<int32_t> s_Ids;
    return s_Ids;
}

std::vector<std::pair<bool, int32_t>>& LoadArgs()
{
    static std::vector<std::pair<bool, int32_t>> s_Args;
    return s_Args;
}

class TestModelLoad final : public System::Object, public System::Collections::IEnumerator
{
public:
    TestModelLoad() {}
    explicit TestModelLoad(ModelHost* owner) : host(owner) {}

    bool MoveNext() override
    {
        if (++frames < kLoadFrames)
            return true;
        if (!NuvraEngine::Object::op_Implicit(host))
            return false;
        auto* model = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("LoadedModel"));
        model->get_transform()->SetParent(host->get_CachedTransform(), false);
        const int32_t id = host->GetDescription()->modelId;
        for (int32_t withCollider : Colliders())
            if (withCollider == id)
                model->AddComponent<NuvraEngine::BoxCollider>();
        return false;
    }
    System::Object* get_Current() override { return nullptr; }

    static void RegisterClass(Runtime::ClassBuilder<TestModelLoad>& builder)
    {
        builder.Field("host", &TestModelLoad::host);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&TestModelLoad::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    ModelHost* host = nullptr;
    int32_t frames = 0;
};

System::Collections::IEnumerator* LoadModel(ModelHost* host, bool flag, int32_t mode)
{
    LoadArgs().emplace_back(flag, mode);
    return Runtime::New<TestModelLoad>(host);
}

NuvraEngine::GameObject* ModelOf(ModelHost* host)
{
    NuvraEngine::Transform* child = host->get_CachedTransform()->Find(System::String::NewUtf8("LoadedModel"));
    return NuvraEngine::Object::op_Implicit(child) ? child->get_gameObject() : nullptr;
}

std::vector<SpawnArgs*>& Heard()
{
    static std::vector<SpawnArgs*> s_Heard;
    return s_Heard;
}

void HearDone(SpawnArgs* request)
{
    Heard().push_back(request);
}

std::string Name(NuvraEngine::GameObject* object)
{
    return System::String::ToUtf8(object->get_name());
}

class SpawnerTest : public SceneTest
{
protected:
    SpawnerTest()
    {
        if (!Runtime::ClassOf<TestModelLoad>()->IsRegistered())
            Runtime::RegisterClass<TestModelLoad, System::Object>(Runtime::MetadataRegistry::CreateImage("BodiesTests.dll"),
                                                                  "Tests", "TestModelLoad");
        Nuvra::TagManager& tags = Nuvra::GetTagManager();
        const char* names[] = {SceneObjectSpawner::kCharacterTag, SceneObjectSpawner::kInteractableTag,
                               SceneObjectSpawner::kMeshObjectTag, MapObject::kUnitColliderTag};
        for (uint32_t i = 0; i < 4; ++i)
            if (tags.LookUpTagByName(EngineString(names[i])) < 0)
                tags.RegisterTag(Nuvra::TagManager::kFirstUserTag + 60 + i, EngineString(names[i]));
        InstallScriptFieldSerialization();
        Colliders().clear();
        LoadArgs().clear();
        static const ModelHost::Loading loading{&LoadModel, &ModelOf};
        ModelHost::SetLoading(&loading);
        SceneObjectSpawner::ResetStatics();
        spawner = SceneObjectSpawner::Attach(NewObject("Spawner"));
    }
    ~SpawnerTest() override
    {
        ModelHost::SetLoading(nullptr);
        NuvraEngine::Object::DestroyImmediate(spawner->get_CachedGameObject());
        SceneObjectSpawner::ResetStatics();
        DestroyTestObjects();
    }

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

TEST_F(SpawnerTest, KindsNameTagAndPlaceTheirHostsFromThePool)
{
    EXPECT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize);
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
        LoadArgs().clear();
        ModelHost* host = spawner->SpawnAt(c.kind, Desc(41, "Lantern", 1.0f, 0.5f), c.kind == 6 ? parent : nullptr,
                                           Vector3{3.0f, 7.0f, 4.0f}, NuvraEngine::Quaternion::identity());
        ASSERT_NE(host, nullptr) << c.kind;
        NuvraEngine::GameObject* object = host->get_CachedGameObject();
        EXPECT_EQ(Name(object), c.name) << c.kind;
        EXPECT_TRUE(object->CompareTag(System::String::NewUtf8(c.tag))) << c.kind;
        EXPECT_EQ(host->hostKind, c.hostKind) << c.kind;
        EXPECT_EQ(host->optionFlag, c.option) << c.kind;
        EXPECT_EQ(object->get_layer() == SceneObjectSpawner::kMeshObjectLayer, c.kind == 6) << c.kind;
        // No parent: the pool root; kind 4 keeps the asked position, the others stand on the
        // ground (none here: y 0).
        EXPECT_EQ(host->get_CachedTransform()->get_parent(),
                  c.kind == 6 ? parent : spawner->GetPoolRoot()->get_transform()) << c.kind;
        EXPECT_EQ(host->GetPosition(), (Vector3{3.0f, c.kind == 4 ? 7.0f : 0.0f, 4.0f})) << c.kind;
        Frame();
        EXPECT_EQ(LoadArgs(), (std::vector<std::pair<bool, int32_t>>{c.load})) << c.kind;
    }
    EXPECT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize - 5);

    // Kind 0 hands out the template host at once; it never goes back to the pool.
    ModelHost* shared = spawner->SpawnAt(0, Desc(1, "x", 1, 1), nullptr, Vector3{}, NuvraEngine::Quaternion::identity());
    EXPECT_EQ(shared, spawner->GetTemplateHost());
    spawner->Despawn(shared);
    EXPECT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize - 5);
    EXPECT_EQ(spawner->Spawn(8, Runtime::New<SpawnArgs>(), nullptr), nullptr) << "no kind 8";
}

TEST_F(SpawnerTest, ACancelledRequestHandsItsHostBackWhenItsLoadEnds)
{
    std::vector<SpawnArgs*>& heard = Heard();
    heard.clear();
    SpawnTracker* tracker = NewSpawnTracker<SpawnArgs>(static_cast<SpawnDoneCallback*>(
        System::Delegate::Of<&HearDone>(Runtime::ClassOf<SpawnDoneCallback>(), nullptr)));
    SpawnSettings settings{Desc(5, "a", 1, 1), 1, Vector3{1, 0, 1}, NuvraEngine::Quaternion::identity()};
    tracker->Spawn(2, settings, nullptr);
    tracker->Spawn(2, settings, nullptr);
    EXPECT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize - 2);
    tracker->CancelAll();
    Frames(kLoadFrames + 8);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize);
    EXPECT_EQ(tracker->GetCount(), 0);

    // Not cancelled: the owner hears it once the model loaded, the host holds the model.
    tracker->Spawn(2, settings, nullptr);
    Frames(kLoadFrames + 8);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0]->state, SpawnArgs::kDone);
    ModelHost* host = heard[0]->spawned->GetComponent<ModelHost>();
    EXPECT_TRUE(host->IsLoaded());
    EXPECT_EQ(host->GetModelObject(), ModelOf(host));
}

namespace
{
class MapObjectTest : public SpawnerTest
{
protected:
    MapObjectTest()
    {
        auto* rows = System::ArrayOf<MapObjectTypeRecord>::New(2);
        rows->At(0) = MapObjectTypeRecord{3, 555, 12};
        rows->At(1) = MapObjectTypeRecord{0, 556, 0};
        MapObjectTypeTable::Store(rows);
        auto* texts = System::ArrayOf<TextTable>::New(1);
        texts->At(0) = TextTable{555, System::String::NewUtf8("Old chest")};
        DataMgr::get_Instance()->StoreTextTable(texts);
        MapObjectMgr::ResetStatics();
        objects = MapObjectMgr::Attach(NewObject("MapObjects"));
    }
    ~MapObjectTest() override
    {
        MapObjectTypeTable::Clear();
        MapObjectMgr::ResetStatics();
    }

    static std::vector<uint8_t> Entry(uint16_t id, uint16_t type, float x, float z)
    {
        return FrameWriter().PutUInt16(id).PutUInt16(type).PutSingle(x).PutSingle(z).Body();
    }
    static void Send(uint8_t subtype, const std::vector<uint8_t>& body)
    {
        Packet packet = HandlerPacket(2, subtype, body);
        (subtype == 31 ? &MapObjectMgr::OnObjects : &MapObjectMgr::OnObjectChanged)(packet);
    }
    void Load() { Frames(kLoadFrames + 8); }

    MapObjectMgr* objects = nullptr;
};
} // namespace

TEST_F(MapObjectTest, MessagesAddAndRemoveObjectsBoundedByTheirBodies)
{
    Send(31, {0});
    Send(31, {});
    Load();
    EXPECT_EQ(objects->GetObjectCount(), 0);
    EXPECT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize) << "count 0 spawns nothing";

    // Count 5 over four entries: id 0, an unknown type and a position not finite add nothing.
    FrameWriter list;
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
    EXPECT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize - 1);

    struct Case
    {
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
        EXPECT_EQ(objects->GetObjectCount(), c.count) << &c - cases;
    }
    EXPECT_EQ(objects->GetObject(10), nullptr);
    EXPECT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize - 1);
    Frame();
    // The removed host went back without its map object.
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(chest));
}

TEST_F(MapObjectTest, ClearingCancelsLoadsAndReturnsEveryHost)
{
    FrameWriter list;
    list.PutByte(2).PutBytes(Entry(20, 3, 1, 1)).PutBytes(Entry(21, 3, 2, 2));
    Send(31, list.Body());
    Load();
    Send(31, FrameWriter().PutByte(1).PutBytes(Entry(22, 3, 3, 3)).Body());
    EXPECT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize - 3);
    // What the scene change's map-object step runs.
    objects->ClearAll();
    EXPECT_EQ(objects->GetObjectCount(), 0);
    Load();
    EXPECT_EQ(objects->GetObjectCount(), 0) << "the load in flight was cancelled";
    EXPECT_EQ(spawner->GetKeptCount(), SceneObjectSpawner::kPoolSize);
}

TEST_F(MapObjectTest, InteractionNeedsTheMainActorNearAndAnInteractableObject)
{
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
    actor->SetModel(model, true);
    actors->SetMainActor(actor);
    // Radius max(2.5, 2.0 + 0.5): the player 2.4 away is near, 2.6 away not; with a controller
    // radius of 0.5 the radius stays 2.5.
    struct Case
    {
        float distance;
        float radius;
        bool near;
    } cases[] = {{2.4f, 2.0f, true}, {2.6f, 2.0f, false}, {2.6f, 2.5f, true}, {3.1f, 2.5f, false},
                 {2.4f, 0.5f, true}, {2.6f, 0.5f, false}};
    for (const Case& c : cases)
    {
        controller->set_radius(c.radius);
        model->get_transform()->set_position(Vector3{c.distance, 0, 0});
        EXPECT_EQ(objects->Interact(30), c.near) << c.distance << " " << c.radius;
    }
    // A non-interactable object never reports an interaction.
    chest->Init(chest->GetRecord(), false, 30);
    model->get_transform()->set_position(Vector3{0.5f, 0, 0});
    EXPECT_FALSE(objects->Interact(30));
    actors->SetMainActor(nullptr);
}
