/*
 * Keeps the world map's points, their locks, the player's selection and the collected ids by kind,
 * and turns choices in the window into calls on the installed hooks. OnInit copies the points from
 * the activity table and works out the locks; TrySelect then stores a selection, on which the
 * scene, kind, collected entry, spot and travel methods all depend. RefreshLocks and
 * RebuildCollected take snapshots, so they have to run again after the player's progress or
 * collection changes. A missing hook makes its action do nothing.
 */
#include "game/features/worldmap/WorldMapMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/events/GameEventHub.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"

using IdList = System::Collections::Generic::List<uint16_t>;

namespace
{
constexpr int32_t kMapTipStyle = 7;
constexpr int32_t kWorldReset = 5;
constexpr int32_t kMapYOffset = 20;

// The scene row of a scene id; a zero row while the map table is not stored.
MapRow SceneOf(uint16_t sceneId)
{
    DataMgr* data = DataMgr::get_Instance();
    return data->GetMapTable() == nullptr ? MapRow{} : data->FindMapRow(sceneId);
}
} // namespace

void WorldMapMgr::OnInit()
{
    openArg = 0;
    // One slot for each uint8_t value, 0 to 255, so a kind can be used as an index unchecked. A
    // slot stays null until RebuildCollected finds the first id of that kind.
    collected = System::ArrayOf<IdList*>::New(kKindCount);
    selectedIndex = -1;
    selectedEntry = 0;
    selectedSpot = 0;
    selection = MapSelection{-1, false, 0, {}, {0.0f, 0.0f}};
    System::ArrayOf<MapPointRecord>* table = ActivityTables::get_Instance()->GetMapPoints();
    const int32_t count = table == nullptr ? 0 : table->GetLength();
    points = System::ArrayOf<MapPointRecord>::New(count);
    for (int32_t i = 0; i < count; ++i)
        points->At(i) = table->At(i);
    // Has the same length and order as points, and must exist before RefreshLocks, which writes it
    // by point index.
    locked = System::ArrayOf<bool>::New(count);
    RefreshLocks();
    // Kept in a field because OnRelease has to remove the same delegate that was added here.
    sceneListener = static_cast<SceneEventCallback*>(
        System::Delegate::Of<&WorldMapMgr::OnSceneEvent>(Runtime::ClassOf<SceneEventCallback>(), this));
    GameEventHub::get_Instance()->AddSceneListener(sceneListener);
}

void WorldMapMgr::OnRelease()
{
    // The hub may already be gone at shutdown, so it is not asked for unless it exists.
    if (GameEventHub::HasInstance() && sceneListener != nullptr)
        GameEventHub::get_Instance()->RemoveSceneListener(sceneListener);
}

void WorldMapMgr::OnSceneEvent(int32_t kind)
{
    // Only the index is cleared. SelectedPoint goes by that index, so the scene, kind and travel
    // calls see no selection, while GetSelection still returns the last stored copy.
    if (kind == kWorldReset)
        selectedIndex = -1;
}

void WorldMapMgr::OpenMapWindow(int32_t value)
{
    // Stored before the window opens, so the window can read it while opening.
    openArg = value;
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->OpenWindow(kWindowId, nullptr);
}

void WorldMapMgr::RefreshLocks()
{
    DataMgr* data = DataMgr::get_Instance();
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t i = 0; i < points->GetLength(); ++i)
    {
        const MapRow scene = SceneOf(points->At(i).sceneId);
        // The point's scene id leads to a map row, and that row to the map scene that holds the
        // flag. With flag 12, the point is locked until the player has flag 12; without the
        // map-scene table the flag counts as 0 and the point is open.
        const uint16_t flag = data->GetMapSceneTable() == nullptr ? 0 : data->GetMapScene(scene.sceneId).unlockFlag;
        locked->At(i) = flag != 0 && !player->IsFlagSet2(flag);
    }
}

bool WorldMapMgr::IsLocked(int32_t index) const
{
    return index >= 0 && index < locked->GetLength() && locked->At(index);
}

bool WorldMapMgr::TrySelect(int32_t index, uint8_t value)
{
    if (index < 0 || index >= points->GetLength())
        return false;
    if (locked->At(index))
    {
        TextUtil::ShowTip(kMapTipStyle, TextUtil::GetText(kLockedText));
        return false;
    }
    const MapPointRecord& point = points->At(index);
    // From here on the selection is accepted; the returns above leave the previous one untouched.
    selectedIndex = index;
    selection.index = index;
    // A copy, so the listener and the window do not depend on the points array. For x 12750 and y
    // 3999 the position becomes 12 and 3 + 20 = 23.
    selection.point = point;
    // Whole units first (the divisions truncate), then 20 up.
    selection.position = NuvraEngine::Vector2{static_cast<float>(point.x / 1000),
                                              static_cast<float>(point.y / 1000 + kMapYOffset)};
    selection.locked = locked->At(index);
    selection.value = value;
    // Called last, so a listener that reads the manager's getters sees the new selection.
    if (s_SelectionListener != nullptr)
        s_SelectionListener(selection);
    return true;
}

const MapPointRecord* WorldMapMgr::SelectedPoint() const
{
    // The pointer leads into the points array, so it is for immediate use and not for keeping
    // across another OnInit.
    return selectedIndex >= 0 && selectedIndex < points->GetLength() ? &points->At(selectedIndex) : nullptr;
}

uint16_t WorldMapMgr::GetSelectedSceneId() const
{
    const MapPointRecord* point = SelectedPoint();
    return point == nullptr ? 0 : point->sceneId;
}

uint8_t WorldMapMgr::GetSelectedKind() const
{
    const MapPointRecord* point = SelectedPoint();
    return point == nullptr ? 0 : point->kind;
}

IdList* WorldMapMgr::GetCollected(uint8_t kind) const
{
    return collected->At(kind);
}

void WorldMapMgr::ShowCollectedEntry(int32_t entry)
{
    // Remembered before the checks, so GetSelectedEntry returns the number asked for even when no
    // role window opens.
    selectedEntry = entry;
    const uint8_t kind = GetSelectedKind();
    // Kind 0 means no selected point or a point without a kind; RebuildCollected never fills that
    // slot.
    IdList* list = kind != 0 ? collected->At(kind) : nullptr;
    if (list == nullptr || entry < 0 || entry >= list->GetCount())
        return;
    const uint16_t id = list->Get(entry);
    if (id != 0 && s_Hooks.showRole != nullptr)
        s_Hooks.showRole(id);
}

void WorldMapMgr::ShowSceneSpot(int32_t entry)
{
    selectedSpot = entry;
    const MapRow scene = SceneOf(GetSelectedSceneId());
    if (scene.values9 == nullptr || entry < 0 || entry >= scene.values9->GetLength())
        return;
    const uint32_t spot = scene.values9->At(entry);
    // The low 16 bits of a spot are the role id: 0x00020005 opens role 5.
    if (spot != 0 && s_Hooks.showRole != nullptr)
        s_Hooks.showRole(static_cast<uint16_t>(spot & 0xFFFF));
}

bool WorldMapMgr::WalkToSelected()
{
    const MapPointRecord* point = SelectedPoint();
    if (point == nullptr || s_Hooks.walkTo == nullptr)
        return false;
    // CloseWindow is handed over as the started callback instead of being called here, so the map
    // stays open if the player declines. True means the travel was requested, not that it has
    // begun.
    s_Hooks.walkTo(point->walkTarget, &WorldMapMgr::CloseWindow);
    return true;
}

void WorldMapMgr::CloseWindow()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->GoBack();
}

void WorldMapMgr::RebuildCollected()
{
    // Lists are emptied and reused, so a list obtained from GetCollected stays the same object
    // across rebuilds.
    for (int32_t kind = 0; kind < kKindCount; ++kind)
        if (collected->At(kind) != nullptr)
            collected->At(kind)->Clear();
    const int32_t count = s_Hooks.collectedCount != nullptr ? s_Hooks.collectedCount() : 0;
    for (int32_t i = 0; i < count && s_Hooks.collectedEntry != nullptr; ++i)
    {
        uint8_t kind = 0;
        uint16_t id = 0;
        s_Hooks.collectedEntry(i, kind, id);
        // Entries (2, 10), (2, 10), (0, 7) and (3, 4) leave list 2 with 10 and list 3 with 4: the
        // repeat and the kind 0 entry are dropped.
        if (kind == 0)
            continue;
        IdList* list = collected->At(kind);
        if (list == nullptr)
        {
            list = Runtime::New<IdList>();
            collected->At(kind) = list;
        }
        if (!list->Contains(id))
            list->Add(id);
    }
}

void WorldMapMgr::RegisterClass(Runtime::ClassBuilder<WorldMapMgr>& builder)
{
    builder.Field("openArg", &WorldMapMgr::openArg);
    builder.Field("selectedIndex", &WorldMapMgr::selectedIndex);
    builder.Field("selectedEntry", &WorldMapMgr::selectedEntry);
    builder.Field("selectedSpot", &WorldMapMgr::selectedSpot);
    builder.Field("points", &WorldMapMgr::points);
    builder.Field("collected", &WorldMapMgr::collected);
    builder.Field("locked", &WorldMapMgr::locked);
    builder.Field("sceneListener", &WorldMapMgr::sceneListener);
}

void RegisterWorldMapClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    // OnInit reads the map points from the activity tables, so their classes are registered along
    // with this one.
    RegisterActivityTableClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<WorldMapMgr, System::Object>(game, "", "WorldMapMgr");
}
