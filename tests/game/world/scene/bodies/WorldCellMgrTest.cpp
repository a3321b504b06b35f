// The world cell streamer: positions to keys and the keys around a key at the grid's edges, the
// cells of a scene built around the player from the world set, a walk across a border loading the
// new row and releasing the far one through the cell triggers' bookkeeping, cells off the grid or
// without a row skipped, sub-mesh material keys and a part that cannot be built; the asset set
// loading each terrain and part once and its material keys; the player's actor, made as the
// actor list makes it, walking over a border through the physics step into the next cell.
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/TagManager.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "engine/scripting/api/physics/Physics.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/graphics/MeshFilter.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/MapPropRow.h"
#include "game/data/records/ModelRow.h"
#include "game/data/tables/MapRow.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/battle/BattleStartRoutine.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/BodyLoader.h"
#include "game/world/scene/ModelAssetCache.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/SceneAssetSet.h"
#include "game/world/scene/WorldCellMgr.h"
#include "game/world/scene/WorldCellTemplates.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/HashSet.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/scene/SceneTestHost.h"
#include "tests/engine/gfx/shaders/ScopedShaderMap.h"
#include "tests/support/ScannedRows.h"
#include "tests/support/ScriptFieldSerialization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::Vector3;

std::map<std::string, NuvraEngine::Object*>& Assets()
{
    static std::map<std::string, NuvraEngine::Object*> s_Assets;
    return s_Assets;
}

std::vector<std::string>& Loads()
{
    static std::vector<std::string> s_Loads;
    return s_Loads;
}

NuvraEngine::Object* LoadAsset(System::String* path)
{
    const std::string key = System::String::ToUtf8(path);
    Loads().push_back(key);
    auto found = Assets().find(key);
    return found == Assets().end() ? nullptr : found->second;
}

NuvraEngine::Mesh* NamedMesh(const char* name)
{
    NuvraEngine::Mesh* mesh = NuvraEngine::Mesh::New();
    mesh->set_name(SceneText(name));
    return mesh;
}

SceneDataAsset* Part(std::vector<const char*> subMeshes = {}, int32_t props = 1)
{
    auto* part = Runtime::New<SceneDataAsset>();
    part->mainMesh = NamedMesh("ground");
    part->subMeshes = System::ArrayOf<NuvraEngine::Mesh*>::New(static_cast<int32_t>(subMeshes.size()));
    for (size_t i = 0; i < subMeshes.size(); ++i)
        part->subMeshes->At(static_cast<int32_t>(i)) = NamedMesh(subMeshes[i]);
    part->propColliders = System::ArrayOf<bool>::New(props);
    part->propPositions = System::ArrayOf<float>::New(props * 3);
    part->propEulers = System::ArrayOf<float>::New(props * 3);
    // One scale triple short: the props the arrays hold are built, no more.
    part->propScales = System::ArrayOf<float>::New(std::max(0, props * 3 - 3));
    return part;
}

// The ground prefab the asset loads serve (null: none), and how many were asked for.
NuvraEngine::GameObject*& GroundPrefab()
{
    static NuvraEngine::GameObject* s_Prefab = nullptr;
    return s_Prefab;
}
int& GroundLoads()
{
    static int s_Loads = 0;
    return s_Loads;
}

class GroundPrefabRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    GroundPrefabRoutine() {}
    explicit GroundPrefabRoutine(ObjectHolder* result) : holder(result) {}
    bool MoveNext() override
    {
        holder->set_Value(GroundPrefab());
        return false;
    }
    System::Object* get_Current() override { return nullptr; }
    static void RegisterClass(Runtime::ClassBuilder<GroundPrefabRoutine>& builder)
    {
        builder.Field("holder", &GroundPrefabRoutine::holder);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&GroundPrefabRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&GroundPrefabRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    ObjectHolder* holder = nullptr;
};

System::Collections::IEnumerator* ServeGround(System::String* name, Runtime::Class*, ObjectHolder* holder)
{
    EXPECT_EQ(System::String::ToUtf8(name), SceneMgr::kGroundName);
    ++GroundLoads();
    return Runtime::New<GroundPrefabRoutine>(holder);
}

class WorldCellMgrTest : public SceneTest
{
protected:
    WorldCellMgrTest()
    {
        Nuvra::GetTagManager().RegisterTag(20010, EngineString(WorldCellBox::kMeshTag));
        Nuvra::GetTagManager().RegisterTag(20011, EngineString(GameUtil::kGroundTag));
        Nuvra::GetTagManager().RegisterTag(20012, EngineString(WorldCellTrigger::kPlayerColliderTag));
        WorldCellMgr::DestroyInstance();
        SceneMgr::DestroyInstance();
        // The streamer makes the pieces' scripts itself (no asset brings them).
        InstallScriptFieldSerialization();
        Assets().clear();
        Loads().clear();
        SceneAssetSet::SetAssetLoader(&LoadAsset);
        row = MapRow{};
        row.Init(0);
        row.id = 20;
        row.value4 = 3;
        row.value5 = 1;
        Assets()[System::String::ToUtf8(SceneAssetSet::CellPartPath(3, 1))] = Part();
        Assets()[System::String::ToUtf8(SceneAssetSet::CellPartPath(3, 2))] = Part({"rock_a_b_13", "rock_a_b_x"});
        StoreGrid(4, 3);
        SceneMgr::get_Instance()->SetSceneKind(SceneMgr::kOpenWorldKind, false);
    }
    ~WorldCellMgrTest() override
    {
        WorldCellMgr::ReleasePools();
        WorldCellMgr::DestroyInstance();
        SceneMgr::DestroyInstance();
        SceneAssetSet::SetAssetLoader(nullptr);
        DataMgr::get_Instance()->StoreDataTable02(System::ArrayOf<MapCellRow>::New(0));
        DestroyTestObjects();
    }

    // An xs x zs grid of cells of part 1 (cell 202 of part 2).
    static void StoreGrid(int32_t xs, int32_t zs)
    {
        auto* cells = System::ArrayOf<MapCellRow>::New(xs * zs);
        for (int32_t i = 0; i < xs; ++i)
            for (int32_t j = 0; j < zs; ++j)
            {
                MapCellRow& cell = cells->At(i * zs + j);
                cell = MapCellRow{};
                cell.key = static_cast<uint16_t>((i + 1) * 100 + j + 1);
                cell.value3 = cell.key == 202 ? 2 : 1;
            }
        DataMgr::get_Instance()->StoreDataTable02(cells);
    }

    static std::vector<uint16_t> Keys()
    {
        std::vector<uint16_t> keys = WorldCellMgr::get_Instance()->GetCellKeys();
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    MapRow row{};
};

std::vector<uint16_t> Around(uint16_t key)
{
    const CellKeySet keys = WorldCellMgr::AroundKeys(key);
    return std::vector<uint16_t>(keys.begin(), keys.end());
}

TEST(WorldCellKeysTest, PositionsToKeysAndTheKeysAroundAKey)
{
    struct Case
    {
        float x, z;
        uint16_t key;
    } cases[] = {
        {44.9f, 90.0f, 103}, {0.0f, 0.0f, 101},   {45.0f, 44.99f, 201}, {90.0f, 45.0f, 302},
        {809.9f, 809.9f, 1818}, {810.0f, 5.0f, 0}, {-0.1f, 5.0f, 0},     {NAN, 5.0f, 0},
        {5.0f, INFINITY, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorldCellMgr::KeyAt(c.x, c.z), c.key) << c.x << ", " << c.z;
    EXPECT_EQ(Around(101), (std::vector<uint16_t>{101, 102, 201, 202}));
    EXPECT_EQ(Around(1818), (std::vector<uint16_t>{1717, 1718, 1817, 1818}));
    EXPECT_EQ(Around(505).size(), 9u);
    EXPECT_EQ(Around(118), (std::vector<uint16_t>{117, 118, 217, 218}));
    EXPECT_FLOAT_EQ(WorldCellMgr::CellCentre(2), 67.5f);
}

TEST_F(WorldCellMgrTest, ASceneBuildsTheNineCellsAroundThePlayer)
{
    PlayerDataMgr::get_Instance()->SetPosition(60.0f, 0.0f, 60.0f);
    WorldCellMgr* manager = WorldCellMgr::get_Instance();
    manager->LoadScene(row);
    EXPECT_TRUE(manager->AreCellsReady());
    EXPECT_TRUE(manager->GetWorldSet()->IsKey(3, 1));
    EXPECT_EQ(manager->GetCurrentCell(), 202);
    EXPECT_EQ(Keys(), (std::vector<uint16_t>{101, 102, 103, 201, 202, 203, 301, 302, 303}));
    // Each part loaded once (and the backdrop part asked for once).
    EXPECT_EQ(std::count(Loads().begin(), Loads().end(), System::String::ToUtf8(SceneAssetSet::CellPartPath(3, 1))), 1);
    EXPECT_EQ(std::count(Loads().begin(), Loads().end(), System::String::ToUtf8(SceneAssetSet::CellPartPath(3, 99))), 1);

    WorldCellMesh* cell = manager->GetCell(302);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(Utf8Name(cell->get_CachedGameObject()), "302");
    EXPECT_EQ(cell->get_CachedTransform()->get_position(), (Vector3{112.5f, 0.0f, 67.5f}));
    auto* trigger = cell->get_CachedGameObject()->GetComponent<WorldCellTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->GetCellId(), 302);
    EXPECT_EQ(cell->GetMeshFilter()->get_sharedMesh(), Runtime::As<SceneDataAsset>(Assets().begin()->second)->mainMesh);
    // The props the arrays hold: none (the scales are one triple short).
    EXPECT_EQ(cell->GetProps()->GetCount(), 0);
    // Cell 202's part: sub-mesh material keys 13 mod 10 and a name that is not a number.
    WorldCellMesh* centre = manager->GetCell(202);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->GetSubObjects()->GetCount(), 2);
    EXPECT_TRUE(manager->HasCellAt(60.0f, 60.0f));
    EXPECT_FALSE(manager->HasCellAt(200.0f, 60.0f));

    // A second load of a built cell changes nothing.
    manager->LoadCell(manager->GetWorldSet(), 3, 2, false);
    EXPECT_EQ(manager->GetCell(302), cell);
    EXPECT_EQ(manager->GetCellCount(), 9);
}

TEST_F(WorldCellMgrTest, CrossingABorderLoadsTheNewRowAndReleasesTheFarOne)
{
    PlayerDataMgr::get_Instance()->SetPosition(60.0f, 0.0f, 60.0f);
    WorldCellMgr* manager = WorldCellMgr::get_Instance();
    manager->LoadScene(row);
    WorldCellMesh* far = manager->GetCell(101);
    // The player walks from 202 over x = 90 into 302: its trigger's enter loads row 4.
    manager->EnterCell(302);
    EXPECT_EQ(manager->GetCurrentCell(), 302);
    EXPECT_EQ(manager->GetPreviousCell(), 202);
    EXPECT_EQ(manager->GetCellCount(), 12);
    // Then 202's exit releases row 1.
    manager->LeaveCell(202);
    EXPECT_EQ(Keys(), (std::vector<uint16_t>{201, 202, 203, 301, 302, 303, 401, 402, 403}));
    EXPECT_FALSE(far->get_CachedGameObject()->get_activeSelf());
    // Walking back builds row 1 again from the pool: the released object comes back.
    manager->EnterCell(202);
    EXPECT_EQ(manager->GetCellCount(), 12);
    manager->LeaveCell(302);
    EXPECT_EQ(manager->GetCellCount(), 9);
    EXPECT_TRUE(manager->GetCell(101) != nullptr);

    // The scene's reset clears them all.
    manager->ClearAll();
    EXPECT_EQ(manager->GetCellCount(), 0);
}

TEST_F(WorldCellMgrTest, PositionsOffTheGridAndKeysWithoutARowAreSkipped)
{
    WorldCellMgr* manager = WorldCellMgr::get_Instance();
    SceneAssetSet* set = manager->GetWorldSet();
    set->LoadAll(row, true);
    for (const auto& [x, z] : std::vector<std::pair<float, float>>{{-10.0f, 5.0f}, {NAN, 5.0f}, {900.0f, 5.0f}, {300.0f, 5.0f}})
        manager->LoadAt(set, x, z);
    EXPECT_EQ(manager->GetCellCount(), 0);
    EXPECT_EQ(manager->GetCurrentCell(), 0);
    // A corner cell builds the four inside the grid.
    manager->LoadAt(set, 10.0f, 10.0f);
    EXPECT_EQ(Keys(), (std::vector<uint16_t>{101, 102, 201, 202}));
    // A small scene is one cell at the origin without a trigger.
    manager->ClearAll();
    SceneMgr::get_Instance()->SetSceneKind(SceneMgr::kSmallSceneKind, false);
    manager->LoadAt(set, 100.0f, 100.0f);
    ASSERT_EQ(Keys(), (std::vector<uint16_t>{101}));
    WorldCellMesh* single = manager->GetCell(101);
    EXPECT_EQ(single->get_CachedTransform()->get_position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(single->get_CachedGameObject()->GetComponent<WorldCellTrigger>(), nullptr);
}

TEST_F(WorldCellMgrTest, APartThatCannotBeBuiltGivesNoCell)
{
    WorldCellMgr* manager = WorldCellMgr::get_Instance();
    SceneAssetSet* set = manager->GetWorldSet();
    Assets()[System::String::ToUtf8(SceneAssetSet::CellPartPath(3, 2))] = Part({"rock_a"});
    set->LoadAll(row, true);
    manager->LoadAt(set, 60.0f, 60.0f);
    EXPECT_EQ(manager->GetCellCount(), 8);
    EXPECT_EQ(manager->GetCell(202), nullptr);
    EXPECT_EQ(manager->BuildCellMesh(set, SceneText("x"), 7), nullptr) << "no part 7";
}

TEST_F(WorldCellMgrTest, TheAssetSetLoadsEachTerrainAndPartOnceAndAnswersMaterialKeys)
{
    auto* terrain = Runtime::New<TerrainAsset>();
    terrain->splats = System::ArrayOf<NuvraEngine::Texture*>::New(1);
    terrain->partTextures = System::ArrayOf<NuvraEngine::Texture*>::New(3);
    terrain->overlayTextures = System::ArrayOf<NuvraEngine::Texture*>::New(1);
    Assets()[System::String::ToUtf8(SceneAssetSet::TerrainPath(3, 1))] = terrain;
    SceneAssetSet::SetMaterialTemplates([](int32_t) -> NuvraEngine::Material* {
        static NuvraEngine::Material* s_Template = nullptr;
        if (s_Template == nullptr)
            s_Template = Runtime::New<NuvraEngine::Material>(NuvraEngine::Shader::Find(SceneText("Unlit/Color")));
        return s_Template;
    });
    SceneAssetSet* set = Runtime::New<SceneAssetSet>();
    set->LoadAll(row, true);
    set->SetKeyFrom(row);
    EXPECT_EQ(set->GetTerrain(), terrain);
    EXPECT_NE(set->GetMaterial(0), nullptr);
    EXPECT_NE(set->GetMaterial(100), nullptr);
    EXPECT_NE(set->GetMaterial(3), nullptr);
    EXPECT_EQ(set->GetMaterial(7), nullptr);
    // Twelve cell rows of two part keys: each part loaded once.
    EXPECT_EQ(std::count(Loads().begin(), Loads().end(), System::String::ToUtf8(SceneAssetSet::CellPartPath(3, 1))), 1);
    // The key already loaded: nothing more, even once the materials were released by hand.
    set->ReleaseMaterials();
    const size_t before = Loads().size();
    set->LoadTerrain(row);
    EXPECT_EQ(Loads().size(), before);
    EXPECT_EQ(set->GetTerrain(), nullptr);
    // Release empties it.
    set->Release();
    EXPECT_TRUE(set->IsKey(0, 0));
    EXPECT_EQ(set->GetPart(1), nullptr);
    SceneAssetSet::SetMaterialTemplates(nullptr);
}

// The scene's ground: none before the world's asset set exists; one copy of its prefab, made by
// the first run that finds the prefab (a missing one leaves none, the next run asks again), shown
// with the world terrain's first splat texture on its own material; the world reset hides it and
// takes the texture off.
TEST_F(WorldCellMgrTest, TheGroundIsOneCopyOfItsPrefabShownWithTheTerrainsFirstSplat)
{
    WorldCellMgr::InstallSceneHooks();
    // Before the world's asset set exists the routine ends at once: no ground loaded or shown.
    ResUpdateMgr::SetAssetRoutineSource(&ServeGround);
    GroundLoads() = 0;
    GroundPrefab() = NewObject("GroundPlane");
    ASSERT_FALSE(WorldCellMgr::get_Instance()->HasWorldSet());
    CoroutineMgr::StartRoutine(SceneMgr::get_Instance()->GroundRoutine());
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(GroundLoads(), 0);
    EXPECT_EQ(SceneMgr::get_Instance()->GetGroundObject(), nullptr);

    auto* terrain = Runtime::New<TerrainAsset>();
    terrain->splats = System::ArrayOf<NuvraEngine::Texture*>::New(2);
    terrain->splats->At(0) = Runtime::New<NuvraEngine::Texture2D>(4, 4);
    terrain->splats->At(1) = Runtime::New<NuvraEngine::Texture2D>(4, 4);
    Assets()[System::String::ToUtf8(SceneAssetSet::TerrainPath(3, 1))] = terrain;
    WorldCellMgr::get_Instance()->GetWorldSet()->LoadTerrain(row);
    ASSERT_EQ(WorldCellMgr::get_Instance()->GetWorldSet()->GetTerrain(), terrain);
    ResUpdateMgr::SetAssetRoutineSource(&ServeGround);
    GroundLoads() = 0;
    SceneMgr* scene = SceneMgr::get_Instance();
    const auto run = [&] {
        CoroutineMgr::StartRoutine(scene->GroundRoutine());
        for (int i = 0; i < 4; ++i)
            Frame();
    };
    const int32_t mainTexture = NuvraEngine::Shader::PropertyToID(SceneText("_MainTex"));

    GroundPrefab() = nullptr;
    run();
    EXPECT_EQ(scene->GetGroundObject(), nullptr) << "no prefab, no ground";
    NuvraEngine::GameObject* prefab = NewObject("GroundPlane");
    auto* renderer = prefab->AddComponent<NuvraEngine::MeshRenderer>();
    ScopedShaderMap shaders;
    shaders.Add("Tests/Textured", "Properties { _MainTex (\"Texture\", 2D) = \"white\" {} }\n");
    renderer->set_sharedMaterial(Runtime::New<NuvraEngine::Material>(NuvraEngine::Shader::Find(SceneText("Tests/Textured"))));
    GroundPrefab() = prefab;
    run();
    NuvraEngine::GameObject* ground = scene->GetGroundObject();
    ASSERT_NE(ground, nullptr);
    EXPECT_NE(ground, prefab);
    EXPECT_EQ(System::String::ToUtf8(ground->get_name()), SceneMgr::kGroundName);
    EXPECT_TRUE(ground->get_activeSelf());
    NuvraEngine::Material* material = ground->GetComponent<NuvraEngine::Renderer>()->get_sharedMaterial();
    EXPECT_EQ(material->GetTexture(mainTexture), terrain->splats->At(0));
    EXPECT_EQ(renderer->get_sharedMaterial()->GetTexture(mainTexture), nullptr) << "the prefab's material untouched";

    scene->RunResetSteps();
    EXPECT_FALSE(ground->get_activeSelf());
    EXPECT_EQ(material->GetTexture(mainTexture), nullptr);
    run();
    EXPECT_EQ(scene->GetGroundObject(), ground) << "the copy is kept";
    EXPECT_TRUE(ground->get_activeSelf());
    EXPECT_EQ(material->GetTexture(mainTexture), terrain->splats->At(0));
    EXPECT_EQ(GroundLoads(), 2);

    ResUpdateMgr::SetAssetRoutineSource(nullptr);
    GroundPrefab() = nullptr;
    NuvraEngine::Object::DestroyImmediate(ground);
}

// The battle view's backdrop: three inactive copies of part 99 at the origin, kept while the
// set's key stays, rebuilt from the new part when it changes, none for a set without the part.
TEST_F(WorldCellMgrTest, TheBackdropsThreeCopiesAreKeptOrRebuiltWithTheSetsKey)
{
    auto* first = Part();
    auto* second = Part();
    Assets()[System::String::ToUtf8(SceneAssetSet::CellPartPath(3, 99))] = first;
    Assets()[System::String::ToUtf8(SceneAssetSet::CellPartPath(4, 99))] = second;
    WorldCellMgr* manager = WorldCellMgr::get_Instance();
    SceneAssetSet* set = Runtime::New<SceneAssetSet>();
    const auto extras = [&] {
        std::vector<NuvraEngine::GameObject*> objects;
        System::ArrayOf<NuvraEngine::GameObject*>* held = manager->GetExtras();
        for (int32_t i = 0; i < held->GetLength(); ++i)
            objects.push_back(held->At(i));
        return objects;
    };
    const auto meshOf = [](NuvraEngine::GameObject* object) {
        return object->GetComponent<WorldCellMesh>()->GetMeshFilter()->get_sharedMesh();
    };

    manager->LoadBackdrop(row, set, true);
    EXPECT_TRUE(set->IsKey(3, 1));
    const std::vector<NuvraEngine::GameObject*> built = extras();
    ASSERT_EQ(built.size(), 3u);
    for (int32_t i = 0; i < 3; ++i)
    {
        ASSERT_NE(built[i], nullptr) << i;
        EXPECT_EQ(Utf8Name(built[i]), WorldCellMgr::kExtraNamePrefix + std::to_string(i + 1));
        EXPECT_FALSE(built[i]->get_activeSelf());
        EXPECT_EQ(built[i]->get_transform()->get_position(), (Vector3{0, 0, 0}));
        EXPECT_EQ(meshOf(built[i]), first->mainMesh);
    }
    // Kept: shown by the battle, hidden again by the next build; the same key keeps them too.
    built[0]->SetActive(true);
    manager->BuildExtras(set, false);
    manager->LoadBackdrop(row, set, true);
    EXPECT_EQ(extras(), built);
    EXPECT_FALSE(built[0]->get_activeSelf());

    // Another key rebuilds them from its part; without assignKey the set's key stays.
    MapRow other = row;
    other.value4 = 4;
    manager->LoadBackdrop(other, set, false);
    EXPECT_TRUE(set->IsKey(3, 1));
    for (NuvraEngine::GameObject* object : extras())
    {
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(meshOf(object), second->mainMesh);
        EXPECT_FALSE(object->get_activeSelf());
    }
    // A set without part 99 has none; the reset releases what is held.
    other.value4 = 5;
    manager->LoadBackdrop(other, set, false);
    EXPECT_EQ(extras(), (std::vector<NuvraEngine::GameObject*>(3, nullptr)));
    manager->LoadBackdrop(row, set, true);
    manager->ClearAll();
    EXPECT_EQ(extras(), (std::vector<NuvraEngine::GameObject*>(3, nullptr)));
}

// Back from another backdrop to the world's own look, the copies are the world set's again (and
// the other way round), though neither set's key changed.
TEST_F(WorldCellMgrTest, TheCopiesFollowTheSetTheyAreLoadedFromNotOnlyItsKey)
{
    auto* own = Part();
    auto* other = Part();
    Assets()[System::String::ToUtf8(SceneAssetSet::CellPartPath(3, 99))] = own;
    Assets()[System::String::ToUtf8(SceneAssetSet::CellPartPath(4, 99))] = other;
    WorldCellMgr* manager = WorldCellMgr::get_Instance();
    SceneAssetSet* world = manager->GetWorldSet();
    world->SetKeyFrom(row);
    MapRow elsewhere = row;
    elsewhere.value4 = 4;
    const auto meshes = [&] {
        std::vector<NuvraEngine::Mesh*> held;
        System::ArrayOf<NuvraEngine::GameObject*>* copies = manager->GetExtras();
        for (int32_t i = 0; i < copies->GetLength(); ++i)
            held.push_back(copies->At(i) != nullptr
                               ? copies->At(i)->GetComponent<WorldCellMesh>()->GetMeshFilter()->get_sharedMesh()
                               : nullptr);
        return held;
    };
    using Meshes = std::vector<NuvraEngine::Mesh*>;

    manager->LoadBackdrop(row, world, false);
    EXPECT_EQ(meshes(), Meshes(3, own->mainMesh));
    manager->LoadBackdrop(elsewhere, manager->GetBackdropSet(), true);
    EXPECT_EQ(meshes(), Meshes(3, other->mainMesh));
    manager->LoadBackdrop(row, world, false);
    EXPECT_EQ(meshes(), Meshes(3, own->mainMesh)) << "the world's own look";
    manager->LoadBackdrop(elsewhere, manager->GetBackdropSet(), true);
    EXPECT_EQ(meshes(), Meshes(3, other->mainMesh)) << "the backdrop set's, its key unchanged";
    manager->ClearAll();
}

// The battle start's backdrop load (the scene manager's backdrop routine): the world set's own
// look loads into the world set, any other into the backdrop set, which takes its key; the copies
// show once the ground was waited for, the scene on show stays and the sun starts; leaving the
// scene releases both sets.
TEST_F(WorldCellMgrTest, AShownBackdropLoadsIntoTheWorldOrTheBackdropSetAndShowsItsCopies)
{
    WorldCellMgr::InstallSceneHooks();
    Assets()[System::String::ToUtf8(SceneAssetSet::CellPartPath(3, 99))] = Part();
    Assets()[System::String::ToUtf8(SceneAssetSet::CellPartPath(4, 99))] = Part();
    ResUpdateMgr::SetAssetRoutineSource(&ServeGround);
    GroundPrefab() = nullptr;
    GroundLoads() = 0;
    WorldCellMgr* manager = WorldCellMgr::get_Instance();
    manager->GetWorldSet()->SetKeyFrom(row);
    SceneMgr* scene = SceneMgr::get_Instance();
    scene->SetSceneValue(20);
    scene->SetSunCycleEnabled(true);
    const auto show = [&](uint8_t set, uint8_t variant) {
        // As a battle's start loads the backdrop of its first round entry's scene bytes.
        CoroutineMgr::StartRoutine(BattleStartRoutine::GetServices().loadBattleScene(set, variant));
        for (int i = 0; i < 10; ++i)
            Frame();
        std::vector<bool> shown;
        System::ArrayOf<NuvraEngine::GameObject*>* copies = manager->GetExtras();
        for (int32_t i = 0; copies != nullptr && i < copies->GetLength(); ++i)
            shown.push_back(NuvraEngine::Object::op_Implicit(copies->At(i)) && copies->At(i)->get_activeSelf());
        return shown;
    };

    EXPECT_EQ(show(3, 1), std::vector<bool>(3, true));
    EXPECT_TRUE(manager->GetBackdropSet()->IsKey(0, 0)) << "the world's own look";
    EXPECT_EQ(GroundLoads(), 1);
    EXPECT_TRUE(scene->IsSunActive());
    EXPECT_EQ(show(4, 1), std::vector<bool>(3, true));
    EXPECT_TRUE(manager->GetBackdropSet()->IsKey(4, 1));
    EXPECT_TRUE(manager->GetWorldSet()->IsKey(3, 1));
    EXPECT_EQ(scene->GetSceneValue(), 20);

    scene->ClearSceneSets();
    EXPECT_TRUE(manager->GetWorldSet()->IsKey(0, 0));
    EXPECT_TRUE(manager->GetBackdropSet()->IsKey(0, 0));
    manager->ClearAll();
    ResUpdateMgr::SetAssetRoutineSource(nullptr);
}

// The map's props: a row whose model is in the model table gets a copy of the cached model under
// the decoration root, named by its id and placed in thousandths (as many points as it has); a
// row of no model is skipped; a load still under way at the reset never reaches the next scene.
TEST_F(WorldCellMgrTest, DecorationsPlaceCopiesOfTheirModelsAndTheResetEndsLoadsUnderWay)
{
    NuvraEngine::GameObject* rock = NewObject("Rock");
    rock->SetActive(false);
    ModelAssetCache::Clear();
    ModelAssetCache::GetModels()->Set(ModelAssetCache::GetModelKey(40), rock);
    auto* models = System::ArrayOf<ModelRow>::New(2);
    models->At(0) = ModelRow{};
    models->At(0).id = 40;
    models->At(1) = ModelRow{};
    models->At(1).id = 42;
    DataMgr* data = DataMgr::get_Instance();
    data->StoreModelRows(models);
    const auto prop = [](uint16_t id, uint16_t model, std::vector<IntTripleEntry> points) {
        MapPropRow row{};
        row.Init(0);
        row.id = id;
        row.modelId = model;
        row.placement = System::ArrayOf<IntTripleEntry>::New(static_cast<int32_t>(points.size()));
        for (size_t i = 0; i < points.size(); ++i)
            row.placement->At(static_cast<int32_t>(i)) = points[i];
        return row;
    };
    const auto store = [&](ScannedRows<MapPropRow> rows) {
        auto* table = System::ArrayOf<MapPropRow>::New(static_cast<int32_t>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            table->At(static_cast<int32_t>(i)) = rows[i];
        data->StoreDataTable03(table);
    };
    store({prop(1, 40, {{1000, 2000, -3500}, {0, 90000, 0}, {2000, 2000, 2000}}), prop(2, 41, {{1, 2, 3}}),
           prop(3, 40, {{500, 0, 0}})});
    PlayerDataMgr::get_Instance()->SetPosition(60.0f, 0.0f, 60.0f);
    WorldCellMgr* manager = WorldCellMgr::get_Instance();
    manager->LoadScene(row);
    for (int32_t i = 0; i < 4; ++i)
        Frame();

    ASSERT_EQ(manager->GetDecorationCount(), 2);
    struct Placed
    {
        const char* name;
        Vector3 position, euler, scale;
    } placed[] = {{"WorldDecoration1", {1, 2, -3.5f}, {0, 90, 0}, {2, 2, 2}}, {"WorldDecoration3", {0.5f, 0, 0}, {0, 0, 0}, {1, 1, 1}}};
    for (int32_t i = 0; i < 2; ++i)
    {
        NuvraEngine::GameObject* decoration = manager->GetDecoration(i);
        ASSERT_NE(decoration, nullptr);
        EXPECT_NE(decoration, rock) << "the cached model stays the cache's";
        EXPECT_EQ(Utf8Name(decoration), placed[i].name);
        EXPECT_TRUE(decoration->get_activeSelf());
        NuvraEngine::Transform* transform = decoration->get_transform();
        EXPECT_EQ(transform->get_parent(), manager->GetDecorationRoot()->get_transform());
        EXPECT_LT(Vector3::Distance(transform->get_localPosition(), placed[i].position), 1e-4f) << i;
        EXPECT_LT(Vector3::Distance(transform->get_localEulerAngles(), placed[i].euler), 1e-3f) << i;
        EXPECT_LT(Vector3::Distance(transform->get_localScale(), placed[i].scale), 1e-4f) << i;
    }
    EXPECT_EQ(rock->get_transform()->get_parent(), nullptr);

    // Model 42 is still loading when the scene is reset: it arrives afterwards and is dropped.
    manager->ClearAll();
    EXPECT_EQ(manager->GetDecorationCount(), 0);
    store({prop(4, 42, {})});
    System::String* key = ModelAssetCache::GetModelKey(42);
    ModelAssetCache::GetLoadingKeys()->Add(key);
    manager->BuildDecorations();
    Frame();
    manager->ClearAll();
    ModelAssetCache::GetModels()->Set(key, rock);
    ModelAssetCache::GetLoadingKeys()->Remove(key);
    for (int32_t i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(manager->GetDecorationCount(), 0);
    // Loaded in the scene it belongs to, it is placed.
    manager->BuildDecorations();
    for (int32_t i = 0; i < 4; ++i)
        Frame();
    ASSERT_EQ(manager->GetDecorationCount(), 1);
    EXPECT_EQ(Utf8Name(manager->GetDecoration(0)), "WorldDecoration4");
    manager->ClearAll();
    data->StoreDataTable03(System::ArrayOf<MapPropRow>::New(0));
    ModelAssetCache::Clear();
}
} // namespace

namespace
{
// The streamer's scene over a floor with the physics module and the scene actor manager, the
// player's intro done so its record loads like any other.
class WorldCellWalkTest : public WorldCellMgrTest
{
protected:
    static constexpr uint32_t kPlayer = 600;

    WorldCellWalkTest()
    {
        physics = static_cast<PhysicsManager*>(
            Nuvra::Object::Produce(PhysicsManager::kClassID, 0, kMemDefault, kCreateObjectDefault));
        SetManagerInContext(ManagerContext::kPhysicsManager, physics);
        physics->OnAfterLoad(0);
        NuvraEngine::GameObject* floor = NewObject("Floor");
        floor->set_layer(WorldCellBox::kGroundLayer);
        floor->get_transform()->set_position(Vector3{100, -0.5f, 100});
        floor->AddComponent<NuvraEngine::BoxCollider>()->set_size(Vector3{400, 1, 400});
        actors = SceneActorMgr::Attach(NewObject("Actors"));
        PlayerDataMgr::get_Instance()->SetPlayerId(static_cast<int32_t>(kPlayer));
        PlayerDataMgr::get_Instance()->SetFlagByte(249, 0x08);
    }
    ~WorldCellWalkTest() override
    {
        actors->ClearActors();
        Frame();
        SceneActorMgr::DestroyInstance();
        PlayerDataMgr::get_Instance()->SetFlagByte(249, 0);
        DestroyTestObjects();
        physics->SimulateStep(0.02f);
        SetManagerInContext(ManagerContext::kPhysicsManager, nullptr);
        DestroySingleObject(physics);
    }

    SceneActor* Arrive(uint32_t id, float x, float z)
    {
        auto* record = Runtime::New<SceneActorRecord>();
        record->Id = id;
        record->X = x;
        record->Z = z;
        record->Name = SceneText("Actor");
        actors->AddActor(record);
        Frame();
        Frame();
        SceneActor* actor = actors->GetActor(id);
        EXPECT_TRUE(actor != nullptr && actor->HasBody());
        return actor;
    }
    // Frames of 0.05 s, each followed by the physics step that sends the trigger messages.
    void Walk(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Frame(0.05);
            physics->SimulateStep(0.05f);
        }
    }

    PhysicsManager* physics = nullptr;
    SceneActorMgr* actors = nullptr;
};
} // namespace

TEST_F(WorldCellWalkTest, ThePlayersActorWalkingOverABorderLoadsTheCellsAroundTheNewOne)
{
    PlayerDataMgr::get_Instance()->SetPosition(80.0f, 0.0f, 60.0f);
    WorldCellMgr* manager = WorldCellMgr::get_Instance();
    manager->LoadScene(row);
    ASSERT_EQ(manager->GetCurrentCell(), 202);
    SceneActor* other = Arrive(kPlayer + 1, 70.0f, 30.0f);
    SceneActor* player = Arrive(kPlayer, 80.0f, 60.0f);
    ASSERT_EQ(actors->GetMainActor(), player);
    const auto tagged = [](SceneActor* actor) {
        return actor->GetBody()->get_CachedGameObject()->CompareTag(SceneText(WorldCellTrigger::kPlayerColliderTag));
    };
    EXPECT_TRUE(tagged(player));
    EXPECT_FALSE(tagged(other));
    Walk(2);
    EXPECT_EQ(manager->GetCurrentCell(), 202) << "standing in the cell it was loaded for";
    EXPECT_EQ(manager->GetCellCount(), 9);

    // Another actor walking over the border (from 201 into 301) loads nothing.
    other->MoveTo(false, true, 100.0f, 30.0f);
    Walk(80);
    EXPECT_GT(other->GetBody()->get_Position().x, 99.0f);
    EXPECT_EQ(manager->GetCurrentCell(), 202);
    EXPECT_EQ(manager->GetCellCount(), 9);

    // The player's actor enters 302 over x = 90: row 4 is loaded; clear of 202, row 1 goes.
    player->MoveTo(false, true, 100.0f, 60.0f);
    Walk(60);
    EXPECT_GT(player->GetBody()->get_Position().x, 99.0f);
    EXPECT_EQ(manager->GetCurrentCell(), 302);
    EXPECT_EQ(manager->GetPreviousCell(), 202);
    EXPECT_EQ(Keys(), (std::vector<uint16_t>{201, 202, 203, 301, 302, 303, 401, 402, 403}));

    // A new main actor takes the tag over.
    actors->BecomeMainActor(other);
    EXPECT_TRUE(tagged(other));
    EXPECT_FALSE(tagged(player));
}

void RegisterWorldCellTestClasses()
{
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("BodiesTests.dll");
    Runtime::RegisterClass<GroundPrefabRoutine>(tests, "Tests", "GroundPrefabRoutine");
}
