// The world map's points: a point's place in whole units, a locked point's tip with the selection
// left as it was, scene event 5 clearing only the index, the collected ids kept once per kind,
// the entries and spots opening the role window; the hooks the game's start-up installs (the
// role collection's owned roles, window 17's preview, the world's walk).
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/CollectionTables.h"
#include "game/features/collection/CollectionMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/framework/TextUtil.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/worldmap/WorldMapMgr.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
std::vector<std::string>& MapTips()
{
    static std::vector<std::string> tips;
    return tips;
}

std::vector<int>& Roles()
{
    static std::vector<int> roles;
    return roles;
}

std::vector<std::pair<uint8_t, uint16_t>>& Collected()
{
    static std::vector<std::pair<uint8_t, uint16_t>> entries;
    return entries;
}

class WorldMapMgrTest : public ApiTest
{
protected:
    WorldMapMgrTest()
    {
        Destroy();
        MapTips().clear();
        Roles().clear();
        Collected().clear();
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler([](int32_t, System::String* text) { MapTips().push_back(System::String::ToUtf8(text)); });
        WorldMapMgr::Hooks hooks;
        startUpHooks = WorldMapMgr::GetHooks();
        hooks.showRole = [](uint16_t id) { Roles().push_back(id); };
        hooks.collectedCount = [] { return static_cast<int32_t>(Collected().size()); };
        hooks.collectedEntry = [](int32_t i, uint8_t& kind, uint16_t& id) {
            kind = Collected()[i].first;
            id = Collected()[i].second;
        };
        WorldMapMgr::SetHooks(hooks);
        // Scenes 5 (map type 3, open) and 6 (map type 4, unlocked by progress flag 77); scene 5's
        // spots 0, 0x10019, 0.
        auto* maps = System::ArrayOf<MapRow>::New(2);
        for (int32_t i = 0; i < 2; ++i)
        {
            maps->At(i).Init(0);
            maps->At(i).id = static_cast<uint16_t>(5 + i);
            maps->At(i).sceneId = static_cast<uint16_t>(3 + i);
        }
        maps->At(0).values9->At(1) = 0x10019;
        DataMgr::get_Instance()->StoreMapRows(maps);
        auto* types = System::ArrayOf<MapSceneRow>::New(2);
        types->At(0) = MapSceneRow{};
        types->At(0).id = 3;
        types->At(1) = MapSceneRow{};
        types->At(1).id = 4;
        types->At(1).unlockFlag = 77;
        DataMgr::get_Instance()->StoreMapSceneRows(types);
        auto* points = System::ArrayOf<MapPointRecord>::New(2);
        points->At(0) = MapPointRecord{5, 12345, 6789, 2, 901, 0, 0, 0, 0, 0, 0};
        points->At(1) = MapPointRecord{6, 1000, 1000, 3, 902, 0, 0, 0, 0, 0, 0};
        ActivityTables::get_Instance()->StoreMapPoints(points);
    }
    ~WorldMapMgrTest() override
    {
        WorldMapMgr::SetHooks(startUpHooks);
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        Destroy();
    }
    static void Destroy()
    {
        WorldMapMgr::DestroyInstance();
        ActivityTables::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
        GameEventHub::DestroyInstance();
    }

    EchoTextSource texts{"#"};
    // What the game's start-up installed (the process runs it before the tests).
    WorldMapMgr::Hooks startUpHooks;
};
} // namespace

TEST_F(WorldMapMgrTest, APointShowsInWholeUnitsAndALockedOneKeepsTheSelection)
{
    WorldMapMgr* map = WorldMapMgr::get_Instance();
    ASSERT_EQ(map->GetPointCount(), 2);
    EXPECT_FALSE(map->IsLocked(0));
    EXPECT_TRUE(map->IsLocked(1));
    EXPECT_TRUE(map->TrySelect(0, 4));
    EXPECT_FLOAT_EQ(map->GetSelection().position.x, 12.0f);
    EXPECT_FLOAT_EQ(map->GetSelection().position.y, 26.0f);
    EXPECT_EQ(map->GetSelection().value, 4);
    EXPECT_EQ(map->GetSelectedSceneId(), 5);
    EXPECT_FALSE(map->TrySelect(1, 9));
    EXPECT_FALSE(map->TrySelect(2, 9));
    EXPECT_EQ(MapTips(), (std::vector<std::string>{"#21331"}));
    EXPECT_EQ(map->GetSelectedIndex(), 0);
    EXPECT_EQ(map->GetSelection().value, 4);
    // The flag opens it once the locks are refreshed.
    PlayerDataMgr::get_Instance()->SetProgressBit(1, 77);
    map->RefreshLocks();
    EXPECT_TRUE(map->TrySelect(1, 9));
    // Scene event 5 clears the index, not the selection.
    GameEventHub::get_Instance()->RaiseSceneEvent(5);
    EXPECT_EQ(map->GetSelectedIndex(), -1);
    EXPECT_EQ(map->GetSelection().index, 1);
    EXPECT_EQ(map->GetSelectedKind(), 0);
}

TEST_F(WorldMapMgrTest, CollectedIdsAreKeptOncePerKindAndOpenTheRoleWindow)
{
    Collected() = {{2, 40}, {2, 40}, {0, 41}, {2, 42}, {3, 43}};
    WorldMapMgr* map = WorldMapMgr::get_Instance();
    map->RebuildCollected();
    ASSERT_NE(map->GetCollected(2), nullptr);
    EXPECT_EQ(map->GetCollected(2)->GetCount(), 2);
    EXPECT_EQ(map->GetCollected(0), nullptr);
    map->RebuildCollected();
    EXPECT_EQ(map->GetCollected(2)->GetCount(), 2);
    ASSERT_TRUE(map->TrySelect(0, 0));
    map->ShowCollectedEntry(1);
    map->ShowCollectedEntry(5);
    // Spot 1 of scene 5 names role 25 in its low 16 bits; spot 0 is empty.
    map->ShowSceneSpot(1);
    map->ShowSceneSpot(0);
    EXPECT_EQ(Roles(), (std::vector<int>{42, 25}));
    EXPECT_EQ(map->GetSelectedEntry(), 5);
    EXPECT_EQ(map->GetSelectedSpot(), 0);
}

TEST_F(WorldMapMgrTest, TheStartUpsHooksListTheCollectionsOwnedRolesOpenWindow17AndWalk)
{
    WorldMapMgr::SetHooks(startUpHooks);
    // Collection entries 1 to 4: roles 40 and 42 of kind 2 and 43 of kind 3 owned (flags 11 to
    // 13), role 44 of kind 2 not.
    auto* entries = System::ArrayOf<CollectionEntryRecord>::New(4);
    const uint8_t kinds[] = {2, 2, 3, 2};
    const uint16_t roles[] = {40, 42, 43, 44};
    for (int32_t i = 0; i < 4; ++i)
    {
        entries->At(i) = CollectionEntryRecord{};
        entries->At(i).id = static_cast<uint8_t>(i + 1);
        entries->At(i).ownedFlag = static_cast<uint16_t>(11 + i);
        entries->At(i).kind = kinds[i];
        entries->At(i).roleId = roles[i];
    }
    CollectionTables::get_Instance()->StoreEntries(entries);
    for (int32_t flag = 11; flag <= 13; ++flag)
        PlayerDataMgr::get_Instance()->SetFlag(flag, true);
    WorldMapMgr* map = WorldMapMgr::get_Instance();
    map->RebuildCollected();
    ASSERT_NE(map->GetCollected(2), nullptr);
    ASSERT_EQ(map->GetCollected(2)->GetCount(), 2);
    EXPECT_EQ(map->GetCollected(2)->Get(0), 40);
    EXPECT_EQ(map->GetCollected(2)->Get(1), 42);
    ASSERT_NE(map->GetCollected(3), nullptr);
    EXPECT_EQ(map->GetCollected(3)->GetCount(), 1);

    // Point 0 (kind 2): its second entry and scene 5's spot 1 preview their roles in window 17.
    ASSERT_TRUE(map->TrySelect(0, 0));
    map->ShowCollectedEntry(1);
    EXPECT_EQ(EntryListMgr::get_Instance()->GetDetailValue(), 42);
    EXPECT_EQ(EntryListMgr::get_Instance()->GetDetailMode(), 0);
    map->ShowSceneSpot(1);
    EXPECT_EQ(EntryListMgr::get_Instance()->GetDetailValue(), 25);
    // The travel button's walk is the world's (without a main actor it moves nobody).
    EXPECT_TRUE(map->WalkToSelected());

    CollectionMgr::get_Instance()->Reset();
    CollectionTables::DestroyInstance();
    EntryListMgr::DestroyInstance();
}
