// The activity manager's map-type helpers: the map tests, the status texts, the arguments of
// window 58 and the reward values of window 106 on each special map type, the leave value, and
// the activity tabs with their pages and badges, the notices of the two event maps, and the
// territory map's timer.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/framework/TextUtil.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/ActivityTabsMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/scene/SceneMgr.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "engine/scripting/api/core/GameObject.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/ui/CachedUISprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Sets the scene manager's current map type, or a table or a player variable, then compares what
// the activity helpers return with tables of expected results. The helpers read shared singletons
// and replaceable sources, so a test's input goes through those instead of through arguments. The
// sources and actions are captureless lambdas, which is why the values they read or record are
// static locals. The fixture's destructor resets the text source, the two activity sources and the
// scene manager; whatever else a test installs or fills it has to undo itself, or the next test in
// the process inherits it.
class ActivityMapHelpersTest : public ApiTest
{
protected:
    ActivityMapHelpersTest() { TextUtil::SetTextSource(&texts); }
    ~ActivityMapHelpersTest() override
    {
        // The source points at a member of this fixture, so it is cleared here, before `texts` is
        // destroyed.
        TextUtil::SetTextSource(nullptr);
        ActivityMgr::SetPlayerCounterSource(nullptr);
        ActivityMgr::SetTerritoryValueSource(nullptr);
        SceneMgr::DestroyInstance();
    }

    // Makes `type` the current map type. The rest of the record stays zero, so results that differ
    // between calls come from the type alone.
    static void OnMapType(uint32_t type)
    {
        MapSceneRow row{};
        row.id = type;
        SceneMgr::get_Instance()->SetMapTypeRecord(row);
    }

    // Copies a managed array so it can be compared with a vector. Null becomes an empty vector, so
    // an expected {} accepts a null array as well as an empty one.
    static std::vector<int32_t> Values(System::ArrayOf<int32_t>* array)
    {
        std::vector<int32_t> values;
        if (array != nullptr)
            values.assign(array->Data(), array->Data() + array->GetLength());
        return values;
    }

    // An id without a text of its own reads as "#" and the id, so an expected "#220169" proves
    // which text was chosen.
    EchoTextSource texts{"#"};
};
} // namespace

TEST_F(ActivityMapHelpersTest, EachMapTypeHasItsTestsTextsAndWindows)
{
    // Mode byte 0 unless set; featured roles 11..16, claimed detail 99.
    ActivityMgr::SetTerritoryValueSource([](int32_t index) { return static_cast<uint32_t>(index < 6 ? 11 + index : 99); });
    // `ranked` also serves as the expectation for the timed test, and an empty `help` also means
    // that opening the help returns false.
    struct Case
    {
        uint32_t type;
        bool ranked;
        bool event;
        bool territory;
        const char* status;
        std::vector<int32_t> help;
        std::vector<int32_t> rewards;
        int32_t leave;
    };
    // The source set above shows which indices are read. On type 23 the help lists 11 to 16, the
    // values of indices 0 to 5, after its two leading numbers, while the reward value 99 can only
    // come from an index outside that range. Type 20 has help and a leave value of its own but is
    // no event map and has no rewards; type 3 stands for a map with none of these.
    const Case cases[] = {
        {7, false, true, false, "#220169", {0, 220139}, {1, 15, 16}, 10027},
        {12, true, true, false, "#210492", {0, 210493}, {1, 18, 19}, 10027},
        {20, false, false, false, "", {0, 161533}, {}, 10037},
        {21, false, true, false, "#220169", {}, {1, 15, 16}, 10027},
        {22, false, true, false, "#220169", {}, {1, 15, 16}, 10027},
        {23, true, true, true, "#100517", {2, 100486, 11, 12, 13, 14, 15, 16}, {1, 99}, 10027},
        {3, false, false, false, "", {}, {}, 0},
    };
    for (const Case& c : cases)
    {
        OnMapType(c.type);
        EXPECT_EQ(ActivityMgr::IsRankedMap(), c.ranked) << c.type;
        EXPECT_EQ(ActivityMgr::IsTimedMap(), c.ranked) << c.type;
        EXPECT_EQ(ActivityMgr::IsEventMap(), c.event) << c.type;
        EXPECT_EQ(ActivityMgr::IsTerritoryMap(), c.territory) << c.type;
        EXPECT_EQ(System::String::ToUtf8(ActivityMgr::GetMapStatusText()), c.status) << c.type;
        EXPECT_EQ(Values(ActivityMgr::MapHelpArguments()), c.help) << c.type;
        EXPECT_EQ(ActivityMgr::OpenMapHelp(), !c.help.empty()) << c.type;
        EXPECT_EQ(Values(ActivityMgr::MapRewardValues()), c.rewards) << c.type;
        EXPECT_EQ(ActivityMgr::LeaveMapValue(), c.leave) << c.type;
        EXPECT_EQ(System::String::ToUtf8(ActivityMgr::GetTerritoryTitle()), c.territory ? "#100533" : "") << c.type;
    }
}

TEST_F(ActivityMapHelpersTest, OnlyATerritoryMapHasItsIconAndOnlyWhenCached)
{
    // Sprites cached earlier in the process would make the first lookup succeed, so the cache is
    // emptied first.
    UIAssetCache::Reset();
    OnMapType(23);
    EXPECT_EQ(ActivityMgr::GetTerritoryIcon(), nullptr) << "the cache lacks it";
    NuvraEngine::Sprite* icon = CacheUISprite("ui_231");
    CacheUISprite("ui_12");
    EXPECT_EQ(ActivityMgr::GetTerritoryIcon(), icon);
    // Both sprites are still cached here, so a null icon can only be due to the map type.
    for (uint32_t type : {12u, 7u, 0u})
    {
        OnMapType(type);
        EXPECT_EQ(ActivityMgr::GetTerritoryIcon(), nullptr) << type;
    }
    UIAssetCache::Reset();
}

TEST_F(ActivityMapHelpersTest, TheModeByteSelectsTheRewardListAndThreeSelectsNone)
{
    static uint32_t mode = 0;
    // Only counter 4 answers with the mode. A helper reading another counter would get 0 and
    // return the full list for all four modes.
    ActivityMgr::SetPlayerCounterSource([](int32_t counter) { return counter == 4 ? mode : 0u; });
    OnMapType(7);
    // Indexed by mode: 0 keeps both 15 and 16, 1 keeps 15, 2 keeps 16, and 3 gives an empty list
    // without even the leading 1.
    const std::vector<std::vector<int32_t>> expected = {{1, 15, 16}, {1, 15}, {1, 16}, {}};
    // The loop variable is the static the source reads, so each step changes the mode without
    // installing the source again.
    for (mode = 0; mode < 4; ++mode)
        EXPECT_EQ(Values(ActivityMgr::MapRewardValues()), expected[mode]) << mode;
}

namespace
{
// Stores one definition per (category, tab) pair, numbered by position: the pair at index 2 gets
// key 3, id 102 and values[0] = 3. The tests rely on these numbers to recognise a row. The key is
// a byte, so more than 255 pairs would repeat keys.
void StoreTabRows(const std::vector<std::pair<uint8_t, uint8_t>>& categoryTabs)
{
    auto* rows = System::ArrayOf<ActivityDef>::New(static_cast<int32_t>(categoryTabs.size()));
    for (size_t i = 0; i < categoryTabs.size(); ++i)
    {
        ActivityDef& def = rows->At(static_cast<int32_t>(i));
        def.Init(0);
        def.key = static_cast<uint8_t>(i + 1);
        def.id = static_cast<uint16_t>(100 + i);
        def.category = categoryTabs[i].first;
        def.tab = categoryTabs[i].second;
        def.values->At(0) = static_cast<uint16_t>(i + 1);
    }
    ActivityTables::get_Instance()->StoreActivityDefs(rows);
}
} // namespace

TEST_F(ActivityMapHelpersTest, TabsPageTwoEntriesAndTakeOnlyCategoryTwoRowsOfTabsOneToThree)
{
    // Rebuilding appends to the lists, so entries left in an existing tabs manager would inflate
    // the counts below.
    ActivityTables::DestroyInstance();
    ActivityTabsMgr::DestroyInstance();
    // Five in tab 1, four in tab 2, none in tab 3; category 3 and tab 4 rows in no list.
    StoreTabRows({{2, 1}, {2, 1}, {2, 2}, {2, 1}, {2, 2}, {2, 1}, {2, 2}, {2, 2}, {2, 1}, {3, 1}, {2, 4}});
    ActivityTabsMgr* tabs = ActivityTabsMgr::get_Instance();
    tabs->Rebuild();
    struct Case
    {
        int32_t tab;
        int32_t count;
        int32_t pages;
    };
    // A last page may be half full: 5 entries take 3 pages and 4 take 2. Tab 4 counts 0 although a
    // row names it.
    for (const Case& c : {Case{1, 5, 3}, Case{2, 4, 2}, Case{3, 0, 0}, Case{4, 0, 0}, Case{0, 0, 0}})
    {
        tabs->SetTab(c.tab);
        EXPECT_EQ(tabs->GetCurrentCount(), c.count) << c.tab;
        EXPECT_EQ(tabs->GetPageCount(), c.pages) << c.tab;
    }
    tabs->SetTab(1);
    // Tab 1 holds the rows at indices 0, 1, 3, 5 and 8, in table order, so its entries 0 and 4
    // have the ids 100 and 108.
    EXPECT_EQ(tabs->GetEntry(0).id, 100);
    EXPECT_EQ(tabs->GetEntry(4).id, 108);
    // An index before the first or past the last entry gives an entry with id 0 instead of
    // failing.
    EXPECT_EQ(tabs->GetEntry(-1).id, 0);
    EXPECT_EQ(tabs->GetEntry(5).id, 0);
    // This call takes a tab index from 0, so 1 means tab 2 with its 4 rows. CountOf takes the tab
    // number: its 1 is tab 1, which has 5 + 5 = 10 entries after the second rebuild.
    EXPECT_EQ(tabs->GetTabCount(1), 4);
    // A second rebuild appends again.
    tabs->Rebuild();
    EXPECT_EQ(tabs->CountOf(1), 10);
    // Badges: the feature of entry 3 (tab 2's first, values[0] = 3) shows one.
    EXPECT_FALSE(tabs->HasBadge());
    ActivityTabsMgr::SetBadgeSource([](uint16_t a, uint16_t) { return a == 3; });
    // The same argument means different tabs: TabHasBadge takes the number, here tab 1 without a
    // badge, and TabIndexHasBadge the index, here tab 2.
    EXPECT_FALSE(tabs->TabHasBadge(1));
    EXPECT_TRUE(tabs->TabIndexHasBadge(1));
    EXPECT_TRUE(tabs->HasBadge());
    ActivityTabsMgr::SetBadgeSource(nullptr);
    ActivityTabsMgr::DestroyInstance();
    ActivityTables::DestroyInstance();
}

TEST_F(ActivityMapHelpersTest, SceneEvent4OnTheTwoEventMapsShowsTheirNotice)
{
    static std::vector<std::string> notices;
    notices.clear();
    TextUtil::SetTipHandler([](int32_t kind, System::String* text) {
        notices.push_back(std::to_string(kind) + " " + System::String::ToUtf8(text));
    });
    // The result is not used; the manager only has to exist before the events are raised.
    ActivityMgr::get_Instance();
    for (uint16_t map : {1998, 1999, 1997})
    {
        MapRow row{};
        row.Init(0);
        row.id = map;
        SceneMgr::get_Instance()->SetSceneRecord(row);
        GameEventHub::get_Instance()->RaiseSceneEvent(4);
        GameEventHub::get_Instance()->RaiseSceneEvent(5);
    }
    // Six events leave two notices: event 5 adds none on any of the maps, and map 1997 none at
    // all.
    EXPECT_EQ(notices, (std::vector<std::string>{"12 #210560", "12 #210561"}));
    TextUtil::SetTipHandler(nullptr);
    ActivityMgr::DestroyInstance();
    GameEventHub::DestroyInstance();
}

TEST_F(ActivityMapHelpersTest, TheTerritoryTimerCountsToPlayerTimer13OnTheTerritoryMapOnly)
{
    // New managers start without a stored time or a time left, which the zero checks below depend
    // on.
    PlayerVarMgr::DestroyInstance();
    ActivityMgr::DestroyInstance();
    DataMgr::get_Instance()->SetServerTime(46000.0);
    ActivityMgr* mgr = ActivityMgr::get_Instance();
    PlayerVarMgr* vars = PlayerVarMgr::get_Instance();
    // Times are in days, hence the division by 86400. The half second keeps the value clear of a
    // whole second, so rounding in the day fraction cannot turn the expected 5 into 4.
    const double inAnHour = 46000.0 + (3600.0 + 125.5) / 86400.0; // 1:02:05.5 from now
    struct Case
    {
        uint32_t mapType;
        double timer; // 0: not stored
        // Only the seconds part of the time left: 1:02:05.5 gives 5, while the whole span is
        // 3725.5 seconds.
        int32_t seconds;
        bool stored;
    };
    // The case that stores a time has to stay last. The others leave the time left untouched, so
    // after it they would find 3725.5 instead of 0.
    const Case cases[] = {
        {12, inAnHour, 0, false},      // another map
        {23, 0.0, 0, false},           // no time stored
        {23, 45999.0, 0, false},       // a day ago
        {23, -1.0e9, 0, false},        // no date
        {23, inAnHour, 5, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mapType) + " " + std::to_string(c.timer));
        OnMapType(c.mapType);
        vars->SetDoubleVar(ActivityMgr::kTerritoryTimerVar, c.timer);
        EXPECT_EQ(mgr->GetTerritoryTimer(), c.seconds);
        if (c.stored)
            EXPECT_NEAR(mgr->GetTimeLeft().GetTotalSeconds(), 3725.5, 1.0);
        else
            EXPECT_EQ(mgr->GetTimeLeft().GetTotalSeconds(), 0.0) << "the time left is kept as it was";
    }
    PlayerVarMgr::DestroyInstance();
    ActivityMgr::DestroyInstance();
    DataMgr::DestroyInstance();
}

// Leaving a special map asks first, and the dialog's one button hands the type's value to the
// leave action; window 106 opens on the types with reward values; the territory's paid extra
// starts on the territory map only.
TEST_F(ActivityMapHelpersTest, LeaveDialogRewardsWindowAndTerritoryExtraFollowTheMapType)
{
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    DialogWindow* dialog = nullptr;
    // A dialog already registered under this id is reused; otherwise one is made on an object of
    // its own.
    if (!ui->TryGetWindow(DialogWindow::kWindowId, dialog))
    {
        auto* holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("MapDialog"));
        dialog = holder->AddComponent<DialogWindow>();
        ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
    }
    WindowBase* rewards = ui->GetWindow(ActivityMgr::kMapRewardsWindow);
    if (!NuvraEngine::Object::op_Implicit(rewards))
    {
        auto* holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Window106"));
        // The base class is enough, since only the window's visibility is checked.
        rewards = holder->AddComponent<WindowBase>();
        ASSERT_TRUE(ui->RegisterWindow(ActivityMgr::kMapRewardsWindow, rewards));
    }
    static std::vector<int32_t> left;
    static int32_t extras = 0;
    // The statics outlive the fixture, so a repeated run in the same process would start with old
    // values.
    left.clear();
    extras = 0;
    ActivityMgr::SetLeaveMapAction([](int32_t value) { left.push_back(value); });
    ActivityMgr::SetTerritoryExtraAction([] { ++extras; });
    struct Case
    {
        uint32_t type;
        int32_t leaveValue; // 0: no dialog
        bool rewards;
        bool extra;
    };
    const Case cases[] = {{7, 10027, true, false},  {12, 10027, true, false}, {20, 10037, false, false},
                          {22, 10027, true, false}, {23, 10027, true, true},  {1, 0, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        OnMapType(c.type);
        // Both windows are hidden before each case. Otherwise the rewards window opened for type
        // 12 would still be visible for type 20, which expects it closed.
        dialog->SetVisible(false);
        rewards->SetVisible(false);
        left.clear();
        EXPECT_EQ(ActivityMgr::ConfirmLeaveMap(), c.leaveValue != 0);
        EXPECT_EQ(dialog->IsShown(), c.leaveValue != 0);
        if (c.leaveValue != 0)
        {
            EXPECT_EQ(System::String::ToUtf8(dialog->GetText()), "#220165");
            EXPECT_EQ(System::String::ToUtf8(dialog->GetButtonLabel(2)), "#20699");
            dialog->PressMessageButton(2);
            // Exactly one value shows that the action ran on the button press and not already when
            // the dialog opened.
            EXPECT_EQ(left, std::vector<int32_t>{c.leaveValue});
        }
        EXPECT_EQ(ActivityMgr::OpenMapRewards(), c.rewards);
        EXPECT_EQ(ui->IsWindowVisible(ActivityMgr::kMapRewardsWindow), c.rewards);
        // The count runs on over the cases, so each is judged by its own increase, which is 1 for
        // type 23 and 0 for the others.
        const int32_t before = extras;
        EXPECT_EQ(ActivityMgr::BeginTerritoryExtra(), c.extra);
        EXPECT_EQ(extras, before + (c.extra ? 1 : 0));
    }
    // The fixture's destructor does not clear these two actions.
    ActivityMgr::SetLeaveMapAction(nullptr);
    ActivityMgr::SetTerritoryExtraAction(nullptr);
}

// Without a counter source the status text of the event maps shows the player's counter 84.
TEST_F(ActivityMapHelpersTest, TheEventMapsStatusShowsCounter84WithoutASource)
{
    texts.Set(220169, "left %112&0%");
    TextUtil::SetValueResolver([](System::String*& value, int32_t code, int32_t parameter,
                                  System::ArrayOf<System::Object*>* args) {
        // For "%112&0%" the code is 112 and the parameter 0, which takes the first argument. Other
        // codes, missing arguments and indices out of range are reported as unresolved.
        if (code != 112 || args == nullptr || parameter < 0 || parameter >= args->GetLength())
            return false;
        value = args->At(parameter)->ToString();
        return true;
    });
    PlayerDataMgr::get_Instance()->SetCounter(84, 1234);
    for (uint32_t type : {7u, 21u, 22u})
    {
        OnMapType(type);
        EXPECT_EQ(System::String::ToUtf8(ActivityMgr::GetMapStatusText()), "left 1234") << type;
    }
    // The resolver is not among the things the fixture resets, and neither is the player data
    // holding the counter.
    TextUtil::SetValueResolver(nullptr);
    PlayerDataMgr::DestroyInstance();
}

// The status texts in the composite form show the counters: C as 16 bits, B whole, D as a byte.
TEST_F(ActivityMapHelpersTest, TheStatusTextsAreFormattedWithTheCounters)
{
    // Every counter returns 70000, which fits neither 16 bits nor a byte, so each narrowing shows:
    // 70000 - 65536 = 4464, and 70000 - 273 * 256 = 112.
    ActivityMgr::SetPlayerCounterSource([](int32_t) { return 70000u; });
    texts.Set(220169, "left {0}");
    texts.Set(210492, "{0} / {1} / {2}");
    texts.Set(100517, "held {0}, {1}, {2}");
    const std::pair<uint32_t, const char*> cases[] = {
        {7, "left 70000"}, {21, "left 70000"}, {12, "4464 / 70000 / 112"}, {23, "held 4464, 70000, 112"}};
    for (const auto& [type, shown] : cases)
    {
        OnMapType(type);
        EXPECT_EQ(System::String::ToUtf8(ActivityMgr::GetMapStatusText()), shown) << type;
    }
}
