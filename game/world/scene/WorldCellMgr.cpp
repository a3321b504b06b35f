/*
 * Keeps the ground around the player built from pooled pieces. A position becomes a cell key, the
 * key's table row names a part of an asset set, and the part's meshes, props and effects are
 * assembled under one cell object. Entering a cell loads its neighbours; leaving one either drops
 * the far cells or takes the entry back. The same builder makes the hidden backdrop copies, while
 * decorations are models loaded by coroutines. The pools sit in a file-wide holder owned by one
 * manager, and InstallSceneHooks ties the loading and clearing to the scene manager.
 */
#include "game/world/scene/WorldCellMgr.h"

#include "game/world/scene/SceneAreaMgr.h"
#include "game/world/scene/SceneModelMgr.h"
#include "game/world/scene/SceneObjectMgr.h"

#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/physics/Physics.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/MapPropRow.h"
#include "game/data/records/ModelRow.h"
#include "game/framework/CoroutineMgr.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/SceneAreaTable.h"
#include "game/features/battle/BattleStartRoutine.h"
#include "game/lib/generic/GameObjectPool.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/scene/FollowerMgr.h"
#include "game/world/scene/ModelAssetCache.h"
#include "game/world/scene/ModelDesc.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/SceneAssetSet.h"
#include "game/world/scene/WorldCellTemplates.h"
#include "game/world/scene/WorldSetAssets.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/IDisposable.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>

using CellTable = System::Collections::Generic::Dictionary<uint16_t, WorldCellMesh*>;
using NuvraEngine::GameObject;
using NuvraEngine::Vector3;

namespace
{
// The root outlives scene changes, so it stays until ReleasePools destroys it.
GameObject* NewRoot(const char* name)
{
    auto* root = Runtime::New<GameObject>(System::String::NewUtf8(name));
    NuvraEngine::Object::DontDestroyOnLoad(root);
    return root;
}

// The pools of the cells' pieces with their roots and templates, made once for a manager.
struct CellPools
{
    // EnsurePools compares this with the manager that asks, so pools made for another manager are
    // replaced and not shared.
    WorldCellMgr* owner;
    // The order matters: ReleasePools destroys all four, and GetDecorationRoot takes index 3.
    // Decorations have a root but no pool.
    GameObject* roots[4]; // cells, props, effects, decorations
    GameObjectPool<WorldCellMesh> cells;
    GameObjectPool<WorldCellBox> props;
    GameObjectPool<WorldCellFx> effects;

    // Puts a pool's template under its root and returns it, so that it can be used inside the
    // initializer list. As a child, the template is destroyed together with the root.
    static GameObject* Template(GameObject* root, GameObject* made)
    {
        made->get_transform()->SetParent(root->get_transform(), false);
        return made;
    }

    CellPools(WorldCellMgr* manager, GameObject* cellRoot, GameObject* propRoot, GameObject* effectRoot,
              GameObject* decorationRoot)
        : owner(manager), roots{cellRoot, propRoot, effectRoot, decorationRoot},
          cells(cellRoot->get_transform(), WorldCellMgr::kCellPoolSize, Template(cellRoot, WorldCellMesh::Create()),
                Vector3{0, 0, 0}, NuvraEngine::Quaternion::identity()),
          props(propRoot->get_transform(), WorldCellMgr::kPropPoolSize, Template(propRoot, WorldCellBox::Create()),
                Vector3{0, 0, 0}, NuvraEngine::Quaternion::identity()),
          effects(effectRoot->get_transform(), WorldCellMgr::kEffectPoolSize,
                  Template(effectRoot, WorldCellFx::Create()), Vector3{0, 0, 0},
                  NuvraEngine::Quaternion::identity())
    {
    }
};

// The pieces' classes get their scripts (made at run time when no asset brought one), so that
// their components survive the pools' cloning.
void EnsurePieceScripts()
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    if (manager == nullptr)
        return;
    // WorldCellTrigger has no pool of its own, but LoadCell adds it to pooled cell objects.
    for (ScriptingClassPtr klass : {Runtime::ClassOf<WorldCellMesh>(), Runtime::ClassOf<WorldCellBox>(),
                                    Runtime::ClassOf<WorldCellFx>(), Runtime::ClassOf<WorldCellTrigger>()})
        if (manager->FindScriptByClass(klass) == nullptr)
            Nuvra::MonoScript::CreateForClass(klass);
}

// Never destroyed at exit: the pools hold managed handles the runtime may have let go by then.
CellPools*& Pools()
{
    // Returned by reference to the pointer, so that EnsurePools and ReleasePools can replace it.
    static CellPools* s_Pools = nullptr;
    return s_Pools;
}

// The material key a sub-mesh's name carries in its fourth '_' part (mod 10, 0 when not a
// number); -1 for a name of fewer than four parts.
int32_t MaterialKeyOf(NuvraEngine::Mesh* mesh)
{
    if (!NuvraEngine::Object::op_Implicit(mesh))
        return -1;
    const std::string name = System::String::ToUtf8(mesh->get_name());
    size_t start = 0;
    // Steps over three underscores, which leaves start at the first character of the fourth part.
    for (int32_t part = 0; part < 3; ++part)
    {
        const size_t at = name.find('_', start);
        if (at == std::string::npos)
            return -1;
        start = at + 1;
    }
    // With no further underscore find gives npos, and the minimum turns that into the end of the
    // name.
    const size_t end = std::min(name.find('_', start), name.size());
    int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(name.data() + start, name.data() + end, value);
    // The whole part has to be a number. "a_b_c_27" and "a_b_c_27_d" both give 27 and so key 7,
    // while "a_b_c_27x" stops before the x and gives 0, as does an empty part.
    if (ec != std::errc() || ptr != name.data() + end)
        return 0;
    return value % 10;
}

float At(System::ArrayOf<float>* values, int32_t index)
{
    return values->At(index);
}
} // namespace

// Turns a coordinate into a grid index from 1 to kGridSize, with 0 for anything outside. Cells
// include their lower edge only: 0 gives index 1, one and a half cell sizes give 2.5 and so 2, and
// exactly one cell size already belongs to index 2.
int32_t WorldCellMgr::IndexOf(float value)
{
    // NaN would pass both range tests below, since comparisons with it are false, and casting it
    // to an integer is undefined.
    if (!std::isfinite(value))
        return 0;
    const float index = value / kCellSize + 1.0f;
    if (index < 1.0f || index >= static_cast<float>(kGridSize + 1))
        return 0;
    return static_cast<int32_t>(index);
}

// Packs the two indices into one number: i 3 and j 7 give 307. Key 0 means outside the grid, which
// no real cell can have because both indices start at 1. Unpacking by / 100 and % 100 relies on j
// staying below 100.
uint16_t WorldCellMgr::KeyAt(float x, float z)
{
    const int32_t i = IndexOf(x);
    const int32_t j = IndexOf(z);
    return i == 0 || j == 0 ? 0 : static_cast<uint16_t>(i * 100 + j);
}

// Gives the key's own cell as well as its neighbours, leaving out those beyond the grid. Key 505
// gives the nine cells from 404 to 606, while the corner 101 keeps only 101, 102, 201 and 202.
CellKeySet WorldCellMgr::AroundKeys(uint16_t key)
{
    CellKeySet keys{};
    const int32_t ci = key / 100;
    const int32_t cj = key % 100;
    for (int32_t i = ci - 1; i <= ci + 1; ++i)
        for (int32_t j = cj - 1; j <= cj + 1; ++j)
            if (i >= 1 && i <= kGridSize && j >= 1 && j <= kGridSize)
                keys.keys[keys.count++] = static_cast<uint16_t>(i * 100 + j);
    return keys;
}

// Must run before anything touches the cell table or Pools(). It does nothing more once this
// manager owns the pools; otherwise it drops the old pools before making new ones.
void WorldCellMgr::EnsurePools()
{
    if (cells == nullptr)
        cells = Runtime::New<CellTable>();
    if (Pools() != nullptr && Pools()->owner == this)
        return;
    ReleasePools();
    // The scripts have to exist before CellPools makes its templates and the pools clone them.
    EnsurePieceScripts();
    GameObject* cellRoot = NewRoot("WorldCells");
    GameObject* propRoot = NewRoot("WorldCellProps");
    GameObject* effectRoot = NewRoot("WorldCellEffects");
    GameObject* decorationRoot = NewRoot(kDecorationRootName);
    Pools() = new CellPools(this, cellRoot, propRoot, effectRoot, decorationRoot);
}

// The roots go first, taking the objects parented under them, and then the holder. A root that has
// already been destroyed is skipped.
void WorldCellMgr::ReleasePools()
{
    if (Pools() == nullptr)
        return;
    for (GameObject* root : Pools()->roots)
        if (NuvraEngine::Object::op_Implicit(root))
            NuvraEngine::Object::DestroyImmediate(root);
    delete Pools();
    Pools() = nullptr;
}

SceneAssetSet* WorldCellMgr::GetWorldSet()
{
    if (worldSet == nullptr)
        worldSet = Runtime::New<SceneAssetSet>();
    return worldSet;
}

SceneAssetSet* WorldCellMgr::GetBackdropSet()
{
    if (backdropSet == nullptr)
        backdropSet = Runtime::New<SceneAssetSet>();
    return backdropSet;
}

// The set is filled first because the cells take their meshes and materials from it. Its key
// records which scene it holds, which later lets a backdrop of the same scene use the world's own
// set.
void WorldCellMgr::LoadScene(const MapRow& record)
{
    cellsReady = true;
    SceneAssetSet* set = GetWorldSet();
    set->LoadAll(record, true);
    set->SetKeyFrom(record);
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    LoadAt(set, player->GetPositionX(), player->GetPositionZ());
    BuildDecorations();
}

// A small scene is one cell, loaded as 1, 1 whatever the position. In other scenes a position
// outside the grid loads nothing and leaves the current cell as it was.
void WorldCellMgr::LoadAt(SceneAssetSet* set, float x, float z)
{
    if (SceneMgr::get_Instance()->get_SceneKind() == SceneMgr::kSmallSceneKind)
    {
        LoadCells(set, 1, 1, true);
        return;
    }
    const int32_t i = IndexOf(x);
    const int32_t j = IndexOf(z);
    if (i != 0 && j != 0)
        LoadCells(set, i, j, false);
}

void WorldCellMgr::LoadCells(SceneAssetSet* set, int32_t i, int32_t j, bool single)
{
    const auto key = static_cast<uint16_t>(i * 100 + j);
    // A key without a row returns before currentCell changes, so currentCell is not moved to a
    // cell the table lacks.
    if (!DataMgr::get_Instance()->GetDataTable02()->ContainsKey(key))
        return;
    currentCell = key;
    // The centre cell is built first. LoadAround comes to it again, and LoadCell then skips it as
    // already held.
    LoadCell(set, i, j, single);
    if (!single)
        LoadAround(set, key);
}

void WorldCellMgr::LoadAround(SceneAssetSet* set, uint16_t key)
{
    for (uint16_t around : AroundKeys(key))
        LoadCell(set, around / 100, around % 100, false);
}

// Builds one cell and enters it in the table. A single cell stays at the origin and gets no
// trigger, so it reports no entering or leaving; the others stand at their grid centre with a
// trigger that carries their key.
void WorldCellMgr::LoadCell(SceneAssetSet* set, int32_t i, int32_t j, bool single)
{
    if (set == nullptr || i < 1 || i > kGridSize || j < 1 || j > kGridSize)
        return;
    const MapCellRow row = DataMgr::get_Instance()->GetDataTable02Record(static_cast<uint16_t>(i * 100 + j));
    // A record whose key is 0 counts as no row.
    if (row.key == 0)
        return;
    EnsurePools();
    // Neighbourhoods overlap, so this test saves most of the work: going from 505 to 506 shares
    // six of nine keys, and only 407, 507 and 607 are built.
    if (cells->ContainsKey(row.key))
        return;
    WorldCellMesh* cell = BuildCellMesh(set, System::String::NewUtf8(std::to_string(row.key).c_str()), row.value3);
    // A failed build is not entered in the table, so a later load of the same key tries again.
    if (cell == nullptr)
        return;
    Vector3 position{0, 0, 0};
    if (!single)
    {
        position = Vector3{CellCentre(i), 0, CellCentre(j)};
        GameObject* object = cell->get_CachedGameObject();
        WorldCellTrigger* trigger = object->GetComponent<WorldCellTrigger>();
        // Setup runs only for a trigger that was just added, whereas the cell id is set every time
        // because pooled objects serve different cells.
        if (!NuvraEngine::Object::op_Implicit(trigger))
        {
            trigger = object->AddComponent<WorldCellTrigger>();
            trigger->Setup();
        }
        trigger->SetCellId(row.key);
    }
    cell->get_CachedTransform()->set_position(position);
    cells->Set(row.key, cell);
}

// Assembles a cell from a part of the set and returns it without entering it in the cell table, so
// it serves backdrop copies too. The caller owns the result and gives it back with
// ReleaseCellMesh. Null means that the part is missing or that a sub-mesh name carries no material
// key.
WorldCellMesh* WorldCellMgr::BuildCellMesh(SceneAssetSet* set, System::String* name, uint8_t partKey)
{
    SceneDataAsset* part = set != nullptr ? set->GetPart(partKey) : nullptr;
    // Tested before anything is spawned, so there is nothing to give back here.
    if (!NuvraEngine::Object::op_Implicit(part))
        return nullptr;
    EnsurePools();
    CellPools& pools = *Pools();
    WorldCellMesh* cell = pools.cells.Spawn();
    cell->get_CachedGameObject()->set_name(name);
    cell->SetMesh(part->mainMesh, set->GetMaterial(SceneAssetSet::kTerrainMaterialKey), true);
    NuvraEngine::Transform* parent = cell->get_CachedTransform();
    const int32_t subCount = part->subMeshes != nullptr ? part->subMeshes->GetLength() : 0;
    for (int32_t k = 0; k < subCount; ++k)
    {
        NuvraEngine::Mesh* mesh = part->subMeshes->At(k);
        const int32_t key = MaterialKeyOf(mesh);
        // One badly named sub-mesh gives up the whole cell. Each piece is added to the cell's list
        // as soon as it is set up, so ReleaseCellMesh finds those already spawned and returns them
        // with the cell.
        if (key < 0)
        {
            ReleaseCellMesh(cell);
            return nullptr;
        }
        WorldCellMesh* sub = pools.cells.Spawn();
        sub->get_CachedTransform()->SetParent(parent, false);
        sub->SetMesh(mesh, set->GetMaterial(static_cast<uint8_t>(key)), false);
        cell->GetSubObjects()->Add(sub);
    }
    if (NuvraEngine::Object::op_Implicit(part->overlayMesh))
    {
        WorldCellMesh* overlay = pools.cells.Spawn();
        overlay->get_CachedTransform()->SetParent(parent, false);
        overlay->SetMesh(part->overlayMesh, set->GetMaterial(SceneAssetSet::kOverlayMaterialKey), false);
        cell->SetOverlay(overlay);
    }
    for (int32_t k = 0; k < part->GetPropCount(); ++k)
    {
        WorldCellBox* prop = pools.props.Spawn();
        prop->get_CachedTransform()->SetParent(parent, false);
        // Positions, angles and scales are flat arrays with three floats for each prop: prop 2
        // reads indices 6, 7 and 8 of each. Each array therefore needs three times as many values
        // as there are props.
        const int32_t b = k * 3;
        prop->Setup(part->propColliders->At(k), At(part->propPositions, b), At(part->propPositions, b + 1),
                    At(part->propPositions, b + 2), At(part->propEulers, b), At(part->propEulers, b + 1),
                    At(part->propEulers, b + 2), At(part->propScales, b), At(part->propScales, b + 1),
                    At(part->propScales, b + 2));
        cell->GetProps()->Add(prop);
    }
    for (int32_t k = 0; k < part->GetEffectCount(); ++k)
    {
        WorldCellFx* effect = pools.effects.Spawn();
        effect->get_CachedTransform()->SetParent(parent, false);
        // The same layout as for the props: effect 1 reads indices 3, 4 and 5.
        const int32_t b = k * 3;
        effect->Play(part->effectNames->At(k), At(part->effectPositions, b), At(part->effectPositions, b + 1),
                     At(part->effectPositions, b + 2), At(part->effectEulers, b), At(part->effectEulers, b + 1),
                     At(part->effectEulers, b + 2), At(part->effectScales, b), At(part->effectScales, b + 1),
                     At(part->effectScales, b + 2));
        cell->GetEffects()->Add(effect);
    }
    return cell;
}

// Takes a cell apart and returns every piece to the pool it came from, resetting each before it is
// despawned. A null or destroyed cell is ignored, so callers may pass an empty slot. Removing the
// cell from the table or array that holds it is left to the caller.
void WorldCellMgr::ReleaseCellMesh(WorldCellMesh* cell)
{
    if (!NuvraEngine::Object::op_Implicit(cell) || Pools() == nullptr)
        return;
    CellPools& pools = *Pools();
    if (WorldCellMesh* overlay = cell->GetOverlay(); NuvraEngine::Object::op_Implicit(overlay))
    {
        overlay->Reset();
        pools.cells.Despawn(overlay);
    }
    auto* subs = cell->GetSubObjects();
    for (int32_t k = 0; k < subs->GetCount(); ++k)
    {
        subs->Get(k)->Reset();
        pools.cells.Despawn(subs->Get(k));
    }
    auto* props = cell->GetProps();
    for (int32_t k = 0; k < props->GetCount(); ++k)
    {
        props->Get(k)->Reset();
        pools.props.Despawn(props->Get(k));
    }
    auto* effects = cell->GetEffects();
    for (int32_t k = 0; k < effects->GetCount(); ++k)
    {
        effects->Get(k)->Reset();
        pools.effects.Despawn(effects->Get(k));
    }
    // The trigger and its collider go at once: the object may be built again in this frame.
    GameObject* object = cell->get_CachedGameObject();
    if (auto* trigger = object->GetComponent<WorldCellTrigger>(); NuvraEngine::Object::op_Implicit(trigger))
        NuvraEngine::Object::DestroyImmediate(trigger);
    if (auto* box = object->GetComponent<NuvraEngine::BoxCollider>(); NuvraEngine::Object::op_Implicit(box))
        NuvraEngine::Object::DestroyImmediate(box);
    // The cell itself comes last, because the overlay and the lists walked above are read from it.
    cell->Reset();
    pools.cells.Despawn(cell);
}

// Fills out with the held keys that are not in keep. The keys are only collected here, because
// removing entries while walking the table would disturb the walk.
void WorldCellMgr::CollectFarKeys(CellTable* held, const CellKeySet& keep, std::vector<uint16_t>& out)
{
    out.clear();
    int32_t kept = 0;
    // Counts how many of the cells to keep are really held. With 12 held and 9 of them kept, three
    // are far; with equal counts there is no need to walk the table.
    for (uint16_t around : keep)
        kept += held->ContainsKey(around) ? 1 : 0;
    if (held->GetCount() == kept)
        return; // nothing held beyond the cells around the key
    for (const auto& entry : *held)
        if (!keep.Contains(entry.key))
            out.push_back(entry.key);
}

void WorldCellMgr::UnloadFarCells(uint16_t key)
{
    if (cells == nullptr)
        return;
    static std::vector<uint16_t> s_Far; // main thread only: reused, never shrunk
    CollectFarKeys(cells, AroundKeys(key), s_Far);
    for (uint16_t far : s_Far)
    {
        // Starts as null, so a key that is not found leaves ReleaseCellMesh with nothing to do.
        WorldCellMesh* cell = nullptr;
        cells->TryGetValue(far, cell);
        ReleaseCellMesh(cell);
        cells->Remove(far);
    }
}

// Empties the scene of everything this manager placed: cells and backdrop copies go back to the
// pools, which stay, loads under way are disposed of, and decorations are destroyed. The asset
// sets are not touched here; the releaseSets hook releases them.
void WorldCellMgr::ClearAll()
{
    if (cells != nullptr)
    {
        // Walks a copy of the keys; the table is emptied in one go afterwards.
        for (uint16_t held : GetCellKeys())
        {
            WorldCellMesh* cell = nullptr;
            cells->TryGetValue(held, cell);
            ReleaseCellMesh(cell);
        }
        cells->Clear();
    }
    for (int32_t i = 0; extras != nullptr && i < kExtraCount; ++i)
    {
        ReleaseCellMesh(extras->At(i));
        // An emptied slot makes the next BuildExtras build that copy afresh, even when no rebuild
        // is asked for.
        extras->At(i) = nullptr;
    }
    if (decorationLoads != nullptr)
    {
        // A model still loading belongs to the scene being left.
        for (int32_t i = 0; i < decorationLoads->GetCount(); ++i)
            if (auto* load = dynamic_cast<System::IDisposable*>(decorationLoads->Get(i)))
                load->Dispose();
        decorationLoads->Clear();
    }
    if (decorations != nullptr)
    {
        // Decorations are copies made by Instantiate, not pooled pieces, so they are destroyed.
        for (int32_t i = 0; i < decorations->GetCount(); ++i)
            if (GameObject* decoration = decorations->Get(i); NuvraEngine::Object::op_Implicit(decoration))
                NuvraEngine::Object::Destroy(decoration);
        decorations->Clear();
    }
}

void WorldCellMgr::LoadBackdrop(const MapRow& record, SceneAssetSet* set, bool assignKey)
{
    if (set == nullptr)
        return;
    // The copies held may be another set's (the world's own look after another backdrop, or
    // the other way round): those are rebuilt too.
    const bool changed = !set->IsKey(record.value4, record.value5) || set != extrasSet;
    // Whether the set changed has to be settled before SetKeyFrom, which would overwrite the key
    // it is compared with.
    set->LoadAll(record, false);
    if (assignKey)
        set->SetKeyFrom(record);
    BuildExtras(set, changed);
}

// Leaves every copy inactive; the backdropReady hook shows them. Without rebuild a living copy is
// only hidden again and just the missing ones are built, while with it each copy is returned to
// the pool and made anew.
void WorldCellMgr::BuildExtras(SceneAssetSet* set, bool rebuild)
{
    if (extras == nullptr)
        extras = System::ArrayOf<WorldCellMesh*>::New(kExtraCount);
    extrasSet = set;
    for (int32_t i = 0; i < kExtraCount; ++i)
    {
        WorldCellMesh* extra = extras->At(i);
        if (NuvraEngine::Object::op_Implicit(extra) && !rebuild)
        {
            extra->get_CachedGameObject()->SetActive(false);
            continue;
        }
        if (NuvraEngine::Object::op_Implicit(extra))
            ReleaseCellMesh(extra);
        const std::string name = kExtraNamePrefix + std::to_string(i + 1);
        extra = BuildCellMesh(set, System::String::NewUtf8(name.c_str()), kBackdropPartKey);
        // Stored even when null, so the slot never keeps pointing at a copy that was just
        // released.
        extras->At(i) = extra;
        if (extra == nullptr)
            continue;
        extra->get_CachedTransform()->set_position(Vector3{0, 0, 0});
        extra->get_CachedGameObject()->SetActive(false);
    }
}

// The array is new on each call and always kExtraCount long, with null where a copy is missing, so
// callers have to test each entry.
System::ArrayOf<GameObject*>* WorldCellMgr::GetExtras() const
{
    auto* objects = System::ArrayOf<GameObject*>::New(kExtraCount);
    for (int32_t i = 0; extras != nullptr && i < kExtraCount; ++i)
        if (WorldCellMesh* extra = extras->At(i); NuvraEngine::Object::op_Implicit(extra))
            objects->At(i) = extra->get_CachedGameObject();
    return objects;
}

// Starts one load for each row of the table. The models arrive one by one in OnDecorationLoaded,
// so the decorations may not be there yet when this returns.
void WorldCellMgr::BuildDecorations()
{
    DataMgr* data = DataMgr::get_Instance();
    auto* rows = data->GetDataTable03();
    if (rows->GetCount() == 0)
        return;
    if (decorationLoads == nullptr)
        decorationLoads = Runtime::New<System::Collections::Generic::List<System::Object*>>();
    // One delegate serves all the loads; the row handed to each routine comes back with its model
    // and tells which decoration it is.
    auto* loaded = static_cast<ModelAssetCache::LoadedCallback<MapPropRow>*>(
        System::Delegate::Of<&WorldCellMgr::OnDecorationLoaded>(
            Runtime::ClassOf<ModelAssetCache::LoadedCallback<MapPropRow>>(), this));
    for (const auto& entry : *rows)
    {
        const MapPropRow& row = entry.value;
        const ModelRow model = data->GetModel(row.modelId);
        // A row without a model is logged and skipped, and the other rows still load.
        if (model.id == 0)
        {
            NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
                ("Decoration " + std::to_string(row.id) + " names no model").c_str()));
            continue;
        }
        System::Collections::IEnumerator* load =
            ModelAssetCache::get_Instance()->LoadModelRoutine<MapPropRow>(Runtime::New<ModelDesc>(model.id), row, loaded);
        // Listed before it is started, so ClearAll can dispose of it from its first step on.
        decorationLoads->Add(dynamic_cast<System::Object*>(load));
        CoroutineMgr::StartRoutine(load);
    }
}

// Places a copy of the loaded model under the decoration root. A failed load, or a result that is
// not a GameObject, adds nothing.
void WorldCellMgr::OnDecorationLoaded(NuvraEngine::Object* model, MapPropRow row)
{
    auto* prefab = Runtime::As<GameObject>(model);
    if (!NuvraEngine::Object::op_Implicit(prefab))
        return;
    // The cached model stays the cache's: the scene gets a copy.
    GameObject* decoration = NuvraEngine::Object::Instantiate<GameObject>(prefab);
    NuvraEngine::Transform* transform = decoration->get_transform();
    transform->SetParent(GetDecorationRoot()->get_transform(), false);
    // A copy takes over the active state of its source, so it is switched on in case the cached
    // model is inactive.
    decoration->SetActive(true);
    // Up to three triples are used, in the order position, angles, scale; a missing one leaves the
    // model's own value. They are stored in thousandths: 1500, 0, -250 becomes 1.5, 0, -0.25.
    const int32_t points = row.placement != nullptr ? row.placement->GetLength() : 0;
    const auto point = [&](int32_t index) {
        const IntTripleEntry& p = row.placement->At(index);
        return Vector3{static_cast<float>(p.x) / 1000.0f, static_cast<float>(p.y) / 1000.0f,
                       static_cast<float>(p.z) / 1000.0f};
    };
    if (points > 0)
        transform->set_localPosition(point(0));
    if (points > 1)
        transform->set_localEulerAngles(point(1));
    if (points > 2)
        transform->set_localScale(point(2));
    decoration->set_name(System::String::NewUtf8((kDecorationNamePrefix + std::to_string(row.id)).c_str()));
    if (decorations == nullptr)
        decorations = Runtime::New<System::Collections::Generic::List<GameObject*>>();
    // ClearAll destroys only what is on this list.
    decorations->Add(decoration);
}

int32_t WorldCellMgr::GetDecorationCount() const
{
    return decorations == nullptr ? 0 : decorations->GetCount();
}

GameObject* WorldCellMgr::GetDecoration(int32_t index) const
{
    return index >= 0 && index < GetDecorationCount() ? decorations->Get(index) : nullptr;
}

GameObject* WorldCellMgr::GetDecorationRoot()
{
    // Decorations may arrive before any cell was built, so the pools and their roots are made here
    // if needed.
    EnsurePools();
    return Pools()->roots[3];
}

bool WorldCellMgr::HasCellAt(float x, float z) const
{
    const uint16_t key = KeyAt(x, z);
    // Key 0 is a position outside the grid and never counts as a cell.
    return key != 0 && cells != nullptr && cells->ContainsKey(key);
}

WorldCellMesh* WorldCellMgr::GetCell(uint16_t key) const
{
    WorldCellMesh* cell = nullptr;
    if (cells != nullptr)
        cells->TryGetValue(key, cell);
    return cell;
}

int32_t WorldCellMgr::GetCellCount() const
{
    return cells == nullptr ? 0 : cells->GetCount();
}

// Returns a copy, so the caller may change the table while going through the keys.
std::vector<uint16_t> WorldCellMgr::GetCellKeys() const
{
    std::vector<uint16_t> keys;
    if (cells == nullptr)
        return keys;
    System::ArrayOf<uint16_t>* held = cells->GetKeys();
    for (int32_t k = 0; k < held->GetLength(); ++k)
        keys.push_back(held->At(k));
    return keys;
}

// Remembers the cell the player comes from and loads around the new one. Far cells are not dropped
// yet, because the player may still turn back; LeaveCell decides that. Going from 505 into 506
// sets previousCell to 505 and currentCell to 506.
void WorldCellMgr::EnterCell(uint16_t key)
{
    if (currentCell == key)
        return;
    previousCell = currentCell;
    currentCell = key;
    LoadAround(GetWorldSet(), key);
}

// Leaving the previous cell completes a crossing: after 505 to 506, leaving 505 drops 404, 504 and
// 604. Leaving 506 instead means the player turned back without having left 505, so currentCell
// becomes 505 again and nothing is unloaded.
void WorldCellMgr::LeaveCell(uint16_t key)
{
    if (previousCell == key)
    {
        UnloadFarCells(currentCell);
        return;
    }
    currentCell = previousCell;
}

// Connects this manager and its neighbours to the scene manager and the battle start. The lambdas
// capture nothing and look up the managers when they run, so installing them needs no living
// scene.
void WorldCellMgr::InstallSceneHooks()
{
    SceneMgr::SetResetStep(SceneResetStep::WorldCells, [] { WorldCellMgr::get_Instance()->ClearAll(); });
    SceneMgr::SetResetStep(SceneResetStep::SceneActors, [] {
        // Tested first, so that clearing a scene does not fetch a manager that was never made.
        if (SceneActorMgr::HasInstance())
            SceneActorMgr::get_Instance()->ClearActors();
    });
    SceneMgr::SetResetStep(SceneResetStep::Followers, [] { FollowerMgr::DestroyAll(); });
    SceneMgr::SetResetStep(SceneResetStep::SceneUnits, [] {
        if (SceneObjectMgr::HasInstance())
            SceneObjectMgr::get_Instance()->Clear();
        // The server's scene objects go with the units.
        if (SceneModelMgr::HasInstance())
            SceneModelMgr::get_Instance()->Clear();
    });
    SceneMgr::SetResetStep(SceneResetStep::SceneAreas, [] {
        if (SceneAreaMgr::HasInstance())
            SceneAreaMgr::get_Instance()->Clear();
    });
    // Works on a copy and sets it back whole at the end, so hooks not assigned here keep their
    // values.
    SceneWorldHooks hooks = SceneMgr::GetWorldHooks();
    hooks.loadCells = [](const MapRow& record) -> System::Collections::IEnumerator* {
        // The scene's units and objects take their models from the spawner from now on.
        SceneObjectMgr::EnsureSpawner();
        // With the asset loads installed, the returned routine does the work over time. Otherwise
        // the scene is loaded within this call, and null tells that no routine is left to run.
        if (WorldSetAssets::IsInstalled())
            return WorldSetAssets::LoadSceneRoutine(record);
        WorldCellMgr::get_Instance()->LoadScene(record);
        return nullptr;
    };
    hooks.placeMainActor = [](uint32_t arrival, float x, float z) {
        if (SceneActor* actor = SceneActorMgr::FindMainActor())
            actor->PlaceAt(arrival, 0, true, x, z);
        // The cells around the arrival point are loaded even when there is no main actor to place.
        WorldCellMgr* manager = WorldCellMgr::get_Instance();
        manager->LoadAt(manager->GetWorldSet(), x, z);
    };
    hooks.refreshAreas = [] { SceneAreaMgr::get_Instance()->Load(SceneAreaTable::GetRows(), SceneAreaTable::GetCount()); };
    hooks.releaseSets = [] {
        WorldCellMgr* manager = WorldCellMgr::get_Instance();
        manager->GetWorldSet()->Release();
        // Read from the field and not through GetBackdropSet, which would make a set only to
        // release it.
        if (manager->backdropSet != nullptr)
            manager->backdropSet->Release();
    };
    // The scene is ready once both batches are in: the units' models loaded (event 2) ask for the
    // actors, the actors loaded (event 3) for the units' models.
    hooks.trackedActorsGone = [] {
        // Without an actor manager the answer is false, so the scene does not count as ready
        // before the actors could be asked for.
        return SceneActorMgr::HasInstance() && !SceneActorMgr::get_Instance()->IsBatchPending();
    };
    hooks.trackedUnitsGone = [] {
        return SceneObjectMgr::HasInstance() && !SceneObjectMgr::get_Instance()->IsLoadingUnits();
    };
    hooks.refreshMainActor = [] {
        if (SceneActor* actor = SceneActorMgr::FindMainActor())
            actor->RefreshModel();
    };
    hooks.loadBackdrop = [](const MapRow& record) {
        WorldCellMgr* manager = WorldCellMgr::get_Instance();
        SceneAssetSet* world = manager->GetWorldSet();
        // When the world's set already holds this scene it is used as it is and its key stays. Any
        // other scene goes into the backdrop set, so the world's assets remain loaded behind the
        // battle.
        if (world->IsKey(record.value4, record.value5))
            manager->LoadBackdrop(record, world, false);
        else
            manager->LoadBackdrop(record, manager->GetBackdropSet(), true);
    };
    // The battle shows the backdrop's copies once it is in.
    hooks.backdropReady = [] {
        System::ArrayOf<GameObject*>* copies = WorldCellMgr::get_Instance()->GetExtras();
        for (int32_t i = 0; copies != nullptr && i < copies->GetLength(); ++i)
            if (NuvraEngine::Object::op_Implicit(copies->At(i)))
                copies->At(i)->SetActive(true);
    };
    hooks.hasWorldSet = [] { return WorldCellMgr::get_Instance()->HasWorldSet(); };
    hooks.groundTexture = []() -> NuvraEngine::Texture* {
        TerrainAsset* terrain = WorldCellMgr::get_Instance()->GetWorldSet()->GetTerrain();
        // The ground texture is the terrain's first splat; a missing terrain or an empty list
        // gives null.
        if (!NuvraEngine::Object::op_Implicit(terrain) || terrain->splats == nullptr || terrain->splats->GetLength() == 0)
            return nullptr;
        return terrain->splats->At(0);
    };
    SceneMgr::SetWorldHooks(hooks);
    // A battle's start loads its scene's backdrop (the first round entry's two scene bytes) into
    // the scene on show.
    BattleStartServices start = BattleStartRoutine::GetServices();
    start.loadBattleScene = [](uint8_t setId, uint8_t variant) -> System::Collections::IEnumerator* {
        return SceneMgr::HasInstance() ? SceneMgr::get_Instance()->ShowBackdrop(setId, variant) : nullptr;
    };
    // As with the hooks, only one entry of the copied services was changed, and the rest go back
    // as they were.
    BattleStartRoutine::SetServices(start);
}

void WorldCellMgr::RegisterClass(Runtime::ClassBuilder<WorldCellMgr>& builder)
{
    builder.Field("cells", &WorldCellMgr::cells);
    builder.Field("worldSet", &WorldCellMgr::worldSet);
    builder.Field("currentCell", &WorldCellMgr::currentCell);
    builder.Field("previousCell", &WorldCellMgr::previousCell);
    builder.Field("cellsReady", &WorldCellMgr::cellsReady);
    builder.Field("extras", &WorldCellMgr::extras);
    builder.Field("extrasSet", &WorldCellMgr::extrasSet);
    builder.Field("decorations", &WorldCellMgr::decorations);
    builder.Field("decorationLoads", &WorldCellMgr::decorationLoads);
    builder.Field("backdropSet", &WorldCellMgr::backdropSet);
    builder.Method<&WorldCellMgr::OnDecorationLoaded>("OnDecorationLoaded");
}

// Does more than register: it also installs the scene hooks and the asset loads, so it has to run
// before a scene is loaded through them. The flag is set first, so a nested call returns at once.
void RegisterWorldCellClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<TerrainAsset, NuvraEngine::ScriptableObject>(game, "", "TerrainAsset");
    Runtime::RegisterClass<SceneDataAsset, NuvraEngine::ScriptableObject>(game, "", "SceneDataAsset");
    Runtime::RegisterClass<MaterialTemplateAsset, NuvraEngine::ScriptableObject>(game, "", "MaterialTemplateAsset");
    Runtime::RegisterClass<SceneAssetSet, System::Object>(game, "", "SceneAssetSet");
    RegisterWorldSetAssetClasses(game);
    // The loadCells hook asks whether the asset loads are installed only when it runs, so it may
    // be set before they are.
    WorldCellMgr::InstallSceneHooks();
    // A scene's asset set comes from the asset loads by name (the content update's bundles or the
    // shipped one), fetched before its cells are built.
    WorldSetAssets::Install();
}
