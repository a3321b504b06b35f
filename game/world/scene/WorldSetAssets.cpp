/*
 * Keeps one table of loaded assets by path, filled by routines and read synchronously by the scene
 * code. WorldSceneLoad first hands out a nested WorldSetPreload for the paths of ScenePaths, and
 * calls LoadScene only on its next step. The preload hands out one asset load per step and files
 * the result when it is stepped again. Load and GetTemplate only read the table and start no load,
 * so a path must have been preloaded before they can answer it.
 */
#include "game/world/scene/WorldSetAssets.h"

#include "engine/scripting/api/core/Object.h"
#include "game/data/DataMgr.h"
#include "game/data/records/MapPropRow.h"
#include "game/data/tables/MapRow.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/world/scene/SceneAssetSet.h"
#include "game/world/scene/WorldCellMgr.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/String.h"

#include <set>
#include <string>

namespace
{
using HeldTable = System::Collections::Generic::Dictionary<System::String*, NuvraEngine::Object*>;

// Handle to the table, 0 until the first use. It keeps the dictionary alive for the collector, so
// the table is reached through Held and not through a stored pointer.
uint32_t s_Held = 0;
bool s_Installed = false;

HeldTable* Held()
{
    if (s_Held == 0)
        s_Held = Runtime::GCHandle::New(Runtime::New<HeldTable>());
    return static_cast<HeldTable*>(Runtime::GCHandle::GetTarget(s_Held));
}
} // namespace

// One preload: each path not held yet is loaded by name (nested), then held (null: missing).
class WorldSetPreload final : public System::Object, public System::Collections::IEnumerator
{
public:
    WorldSetPreload() {}
    explicit WorldSetPreload(System::ArrayOf<System::String*>* names) : paths(names) {}

    // Files the load handed out by the previous call, then skips what needs no load, then starts
    // the next. With paths A, null, A, B and nothing held, the first call loads A; the second
    // files A, passes over null and the repeated A, and loads B; the third files B and returns
    // false.
    bool MoveNext() override
    {
        current = nullptr;
        if (holder != nullptr)
        {
            NuvraEngine::Object* asset = holder->get_Value();
            // A failed load is filed as null and not left out: the key alone makes IsKnown true,
            // which stops the path from being asked for again.
            Held()->Set(paths->At(index), NuvraEngine::Object::op_Implicit(asset) ? asset : nullptr);
            // Cleared so that the result is filed once; a further call after the end finds no
            // holder and returns false again.
            holder = nullptr;
            ++index;
        }
        while (paths != nullptr && index < paths->GetLength() &&
               (paths->At(index) == nullptr || WorldSetAssets::IsKnown(paths->At(index))))
            ++index;
        if (paths == nullptr || index >= paths->GetLength())
            return false;
        holder = Runtime::New<ObjectHolder>();
        // The nested load must have run to its end before MoveNext is called again, because that
        // call reads the holder.
        current = dynamic_cast<System::Object*>(
            ResUpdateMgr::LoadAssetRoutine<NuvraEngine::Object>(paths->At(index), holder, nullptr));
        return true;
    }
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<WorldSetPreload>& builder)
    {
        builder.Field("paths", &WorldSetPreload::paths);
        builder.Field("holder", &WorldSetPreload::holder);
        builder.Field("current", &WorldSetPreload::current);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&WorldSetPreload::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    System::ArrayOf<System::String*>* paths = nullptr;
    ObjectHolder* holder = nullptr;
    System::Object* current = nullptr;
    int32_t index = 0;
};

// A scene's cells: its assets preloaded (nested), then built.
class WorldSceneLoad final : public System::Object, public System::Collections::IEnumerator
{
public:
    WorldSceneLoad() {}
    explicit WorldSceneLoad(const MapRow& map) : record(map) {}

    bool MoveNext() override
    {
        current = nullptr;
        const int32_t step = state;
        // Set before any work, so every step that does not choose a successor is the last one and
        // later calls return false.
        state = -1;
        if (step == 0)
        {
            // The paths are gathered at the first step, not when the routine is made, so the cell
            // table must be loaded by then.
            current = dynamic_cast<System::Object*>(WorldSetAssets::Preload(WorldSetAssets::ScenePaths(record)));
            state = 1;
            return true;
        }
        // Runs even when some paths were missing; Load answers null for those.
        if (step == 1)
            WorldCellMgr::get_Instance()->LoadScene(record);
        return false;
    }
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<WorldSceneLoad>& builder)
    {
        builder.Field("record", &WorldSceneLoad::record);
        builder.Field("current", &WorldSceneLoad::current);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&WorldSceneLoad::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    // A copy of the row, so the routine does not depend on the caller's record living on between
    // steps.
    MapRow record{};
    System::Object* current = nullptr;
    int32_t state = 0;
};

void RegisterWorldSetAssetClasses(Runtime::Image* image)
{
    Runtime::RegisterClass<WorldSetPreload, System::Object>(image, "", "WorldSetPreload");
    Runtime::RegisterClass<WorldSceneLoad, System::Object>(image, "", "WorldSceneLoad");
}

System::Collections::IEnumerator* WorldSetAssets::LoadSceneRoutine(const MapRow& record)
{
    return Runtime::New<WorldSceneLoad>(record);
}

bool WorldSetAssets::IsInstalled()
{
    return s_Installed;
}

System::Collections::IEnumerator* WorldSetAssets::Preload(System::ArrayOf<System::String*>* paths)
{
    return Runtime::New<WorldSetPreload>(paths);
}

// Null covers three cases: no path, a path not in the table, and a path filed as missing or whose
// object no longer passes the engine's test.
NuvraEngine::Object* WorldSetAssets::Load(System::String* path)
{
    NuvraEngine::Object* asset = nullptr;
    if (path == nullptr || !Held()->TryGetValue(path, asset) || !NuvraEngine::Object::op_Implicit(asset))
        return nullptr;
    return asset;
}

bool WorldSetAssets::IsKnown(System::String* path)
{
    return path != nullptr && Held()->ContainsKey(path);
}

// Counts the paths filed as missing too.
int32_t WorldSetAssets::GetHeldCount()
{
    return Held()->GetCount();
}

// Empties the table but keeps it and its handle; the paths become unknown, so the next Preload
// loads them again.
void WorldSetAssets::Clear()
{
    Held()->Clear();
}

// The set drops repeated parts and sorts them. If the rows hold parts 3, 1 and 3 and neither is
// the backdrop's, the set has 3 entries and the array 5: terrain at 0, parts at 1 to 3, templates
// at 4.
System::ArrayOf<System::String*>* WorldSetAssets::ScenePaths(const MapRow& record)
{
    std::set<uint8_t> parts{SceneAssetSet::kBackdropPart};
    // Every row of the table counts, whatever the map; only the path built below depends on the
    // record.
    System::ArrayOf<MapCellRow>* rows = DataMgr::get_Instance()->GetDataTable02()->GetValues();
    for (int32_t i = 0; i < rows->GetLength(); ++i)
        parts.insert(rows->At(i).value3);
    auto* paths = System::ArrayOf<System::String*>::New(static_cast<int32_t>(parts.size()) + 2);
    paths->At(0) = SceneAssetSet::TerrainPath(record.value4, record.value5);
    int32_t at = 1;
    for (uint8_t part : parts)
        paths->At(at++) = SceneAssetSet::CellPartPath(record.value4, part);
    paths->At(at) = SceneAssetSet::TemplatesPath();
    return paths;
}

// Null until the templates asset has been preloaded, and also when the held asset is of another
// type.
NuvraEngine::Material* WorldSetAssets::GetTemplate(int32_t kind)
{
    auto* templates = Runtime::As<MaterialTemplateAsset>(Load(SceneAssetSet::TemplatesPath()));
    return templates != nullptr ? templates->GetTemplate(kind) : nullptr;
}

void WorldSetAssets::Install()
{
    s_Installed = true;
    SceneAssetSet::SetAssetLoader(&Load);
    SceneAssetSet::SetMaterialTemplates(&GetTemplate);
}
