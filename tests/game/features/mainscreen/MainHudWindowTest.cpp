// The main screen over real UI elements: the function buttons laid out from stored rows by level,
// flag, mode and the window-78 flag; the slide bar's tween and the bar rules; the guarded
// handlers with the bar collapsed; the closed-feature tip for a window the UI manager does not
// know; the screen modes' info panel sizes; the countdown's blink, warning, clamping and single
// end, and with the game's sources the timed activity's time left; the tick's clock; deferred
// actions; the player-data messages refreshing the panel; the refill counter's display,
// countdown and button; and the HUD badge on mark F.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/activities/AutoRunMgr.h"
#include "game/features/battle/BattleScriptHooks.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/TextLookup.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRow.h"
#include "game/data/records/StatusEffectRow.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/data/tables/StageRules.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "game/data/records/StageRow.h"
#include "game/ui/UIAssetCache.h"
#include "platform/runtime/GCHandle.h"
#include "tools/ui/UISpriteSet.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/tasks/TaskGridMgr.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/effects/TimedEffectMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "game/features/stepchain/views/Window78.h"
#include "game/features/progress/TierTableMgr.h"
#include "game/data/records/TemplateLevelRow.h"
#include "game/data/tables/FeatureSettingTables.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/ActivityTabsMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/features/activities/ActivityHandlers.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/data/records/TimedEventRecord.h"
#include "game/data/tables/TimedEventTable.h"
#include "game/features/activities/TimedActivityHandlers.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/features/overlay/OverlayEffectMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/framework/ColorTable.h"
#include "game/data/tables/MapRow.h"
#include "game/features/activitypage/ActivityPageMgr.h"
#include "game/features/mainscreen/FunctionButtonTable.h"
#include "game/features/mainscreen/HudBadgeState.h"
#include "game/features/mainscreen/views/MainHudWindow.h"
#include "game/world/startup/ActivityWiring.h"
#include "game/world/startup/WorldFeatureHooks.h"
#include "tests/game/ui/PrefabButtonBinding.h"
#include "game/features/market/MarketMgr.h"
#include "game/features/minimap/views/MapWindow.h"
#include "game/features/minimap/WaypointMgr.h"
#include "game/features/slotboard/SlotBoardMgr.h"
#include "game/features/requests/views/LoadingWindow.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/party/PartyMgr.h"
#include "game/features/progress/Window91Mgr.h"
#include "game/features/badges/HudBadgeMgr.h"
#include "game/features/badges/Window113Mgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/refill/RefillCounterMgr.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "game/features/playerdata/PlayerDataHandlers.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/framework/update/ShippedBundleAssets.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/windows/WindowPrefabWriter.h"

#include <gtest/gtest.h>

#include <ctime>
#include <set>
#include <string>
#include <utility>
#include <vector>

using NuvraEngine::GameObject;
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;
using HudText = NuvraEngine::UI::Text;

// The main screen views' registration entry (the start-up calls it through RegisterFeatureEntries).
void RegisterMainscreenViews();

namespace
{
// Every tip as a pair of style and text, in the order shown. Tests check its size as often as its
// content: an empty list proves that a handler kept silent, and an unchanged size that a message
// was not repeated.
std::vector<std::pair<int32_t, std::string>> g_HudTips;

void RecordHudTip(int32_t style, System::String* text)
{
    g_HudTips.emplace_back(style, text != nullptr ? text->ToUtf8() : std::string());
}

// The prefab names the asset loads hold (none unless a test adds them); a load itself finds none.
std::set<std::string> g_HeldPrefabs;

// Decides whether a window that is not registered can still be opened. A null name counts as not
// held, and the names compared have the form "UI014".
bool HoldsPrefab(System::String* name)
{
    return name != nullptr && g_HeldPrefabs.count(name->ToUtf8()) > 0;
}

// Hands back a real routine rather than null, so that showing a window can start its load. Nothing
// is found by it, so the window stays in the loading state, which the prefab test relies on.
System::Collections::IEnumerator* LoadNoAsset(System::String* name, Runtime::Class*, ObjectHolder* holder)
{
    return Runtime::New<ShippedAssetRoutine>(name, holder);
}

// What the sources answer in a test.
struct SourceState
{
    // The answers are read at the moment a source is called, not when it is installed. A test can
    // therefore change them between two steps without setting the sources again.
    bool buffActive = false;
    int32_t eventState = 0;
    bool eventEnded = false;
    double eventRemaining = 0.0;
    bool sceneEvent = false;
    double sceneRemaining = 0.0;
    bool moving = false;
    // Counts how often the window asked whether the character moves. The tick asks once each time
    // it runs, so the tick test uses this as its tick counter.
    int32_t movingAsks = 0;
};
SourceState g_Source;

// Sets only the sources that most tests need and leaves the others as MainHudSources has them by
// default. A test that needs more takes this value, adds its own functions and calls SetSources
// again.
MainHudSources TestSources()
{
    MainHudSources sources;
    sources.timedEventState = [] { return g_Source.eventState; };
    sources.timedEventEnded = [] { return g_Source.eventEnded; };
    sources.timedEventRemaining = [] { return g_Source.eventRemaining; };
    sources.sceneEventRunning = [] { return g_Source.sceneEvent; };
    sources.sceneEventRemaining = [] { return g_Source.sceneRemaining; };
    sources.mainCharacterMoving = [] {
        ++g_Source.movingAsks;
        return g_Source.moving;
    };
    return sources;
}

// The player enters map 8801, whose scene settings (row 8802) have the given scene flags set, as
// the map tables give them (each flag's bit found through the game's flag test); with a map id
// of its own the current map is one the map table lacks.
constexpr uint16_t kFlagMap = 8801;
// Stores a map row and its scene settings row, then makes a copy of the map row the current scene.
// Both tables are replaced by one-row tables on each call, so a second call in the same test
// leaves none of the first call's flags behind.
void EnterMapWithSceneFlags(std::initializer_list<int32_t> flags, uint32_t nameText = 0, uint16_t mapId = kFlagMap)
{
    uint32_t word = 0;
    for (int32_t flag : flags)
        for (int32_t bit = 0; bit < 32; ++bit)
        {
            // Tries each of the 32 bits alone against the game's own flag test and collects those
            // that answer. The tests thus name flags by number and carry no second copy of the
            // mapping from flag to bit. With no flags given, the word stays 0.
            MapSceneRow probe{};
            probe.sceneFlags = 1u << bit;
            if (GameUtil::HasSceneFlag(probe, flag))
                word |= probe.sceneFlags;
        }
    auto* maps = System::ArrayOf<MapRow>::New(1);
    maps->At(0).Init(0);
    maps->At(0).id = kFlagMap;
    maps->At(0).nameText = nameText;
    maps->At(0).sceneId = kFlagMap + 1;
    DataMgr::get_Instance()->StoreMapRows(maps);
    auto* scenes = System::ArrayOf<MapSceneRow>::New(1);
    scenes->At(0) = MapSceneRow{};
    scenes->At(0).id = kFlagMap + 1;
    scenes->At(0).sceneFlags = word;
    DataMgr::get_Instance()->StoreMapSceneRows(scenes);
    // The row is found under its stored id and only the copy's id is changed afterwards. With
    // mapId 8808 the copy still names scene row 8802 with its flags set, but the map table has no
    // row 8808, which is the case where the minimap is refused in spite of the flags.
    MapRow current = DataMgr::get_Instance()->FindMapRow(kFlagMap);
    current.id = mapId;
    SceneMgr::get_Instance()->SetSceneRecord(current);
}

// The label's text id is 500 plus the button id, so button 3 takes text 503 ("Bag") and button 9
// text 509. The defaults describe a button that is always wanted: no level, no flag, mask 7 for
// modes 0 to 2 (bits 1, 2 and 4) and not hidden in the alternative mode.
FunctionButtonRow ButtonRow(uint8_t id, uint8_t rowKind, uint16_t minLevel = 0, uint16_t flag = 0, uint8_t mask = 7,
                            uint8_t hide = 0)
{
    return FunctionButtonRow{id, 500u + id, rowKind, minLevel, flag, mask, hide};
}

// The constructor prepares the UI manager, the sources, a small text table and a level 10 player,
// but no main screen. A test calls MakeWindow when it wants one, which leaves room to run a step
// without it first. Until then hud is null.
class MainHudWindowTest : public UIScriptTest
{
protected:
    // More than the highest button id used in the rows (33), and the bound that the lookup test
    // steps over with id 41.
    static constexpr int32_t kButtons = 40;

    MainHudWindowTest()
    {
        // Clears what the process keeps between tests before anything here creates a manager
        // again; the destructor does the same on the way out.
        Reset();
        // The texts come from the data manager's table, as the game reads them.
        TextUtil::SetTextSource(GetDataTextSource());
        ui = UIMgr::Attach(NewObject("UIMgr"));
        g_HeldPrefabs.clear();
        // Set before any window is shown, so that a show in these tests goes to the two functions
        // above and not to the game's asset loading.
        ResUpdateMgr::SetAssetRoutineSource(&LoadNoAsset);
        ResUpdateMgr::SetAssetLookup(&HoldsPrefab);
        g_Source = SourceState{};
        MainHudWindow::SetSources(TestSources());
        g_HudTips.clear();
        // The handler is a process-wide static, so the one found here is kept and put back by the
        // destructor.
        previousTip = TextUtil::GetTipHandler();
        TextUtil::SetTipHandler(&RecordHudTip);
        // The texts shared by most tests. A test that stores a table of its own lists again the
        // ones it still needs, as the step chain test does with "Bag" and the minimap test with
        // "closed".
        auto* texts = System::ArrayOf<TextTable>::New(5);
        texts->At(0) = TextTable{static_cast<uint32_t>(UIMgr::kClosedFeatureTextId), System::String::NewUtf8("closed")};
        texts->At(1) = TextTable{MainHudWindow::kCountdownWarnText, System::String::NewUtf8("one minute")};
        texts->At(2) = TextTable{503, System::String::NewUtf8("Bag")};
        texts->At(3) = TextTable{MainHudWindow::kInfoMessageText, System::String::NewUtf8("info")};
        texts->At(4) = TextTable{MainHudWindow::kQuotaText, System::String::NewUtf8("{0}/{1}")};
        DataMgr::get_Instance()->StoreTextTable(texts);
        SetLevel(10);
    }
    ~MainHudWindowTest() override
    {
        // Tweens are stopped before the window manager and the managers go, since the bar and
        // countdown tweens work on objects of the test's window.
        DG::Tweening::DOTween::KillAll();
        TextUtil::SetTipHandler(previousTip);
        UIMgr::ResetStatics();
        Reset();
        ResUpdateMgr::SetAssetRoutineSource(nullptr);
    }
    // Runs before and after each test. A manager that only a few tests use, such as TaskGridMgr or
    // GuildMgr, is not in this list; the tests that touch it destroy it themselves. A new test
    // using another manager has to do the same or add it here.
    static void Reset()
    {
        UIMgr::ClearNavigationStack();
        MainHudWindow::ResetStatics();
        GameEventHub::DestroyInstance();
        HudBadgeState::ResetSources();
        HudBadgeState::DestroyInstance();
        ActivityPageMgr::DestroyInstance();
        FunctionButtonTable::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        LineupMgr::DestroyInstance();
        PartyMgr::DestroyInstance();
        MarketMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        Window91Mgr::DestroyInstance();
        EntryListMgr::DestroyInstance();
        StepChainMgr::DestroyInstance();
        ActivityMgr::DestroyInstance();
        ActivityTabsMgr::DestroyInstance();
        CoroutineMgr::StopAll();
        Window88Mgr::SetView({});
        Window88Mgr::DestroyInstance();
        TierTableMgr::DestroyInstance();
        StepChainMgr::SetView(nullptr);
        PlayerDataHandlers::SetCounterListeners(nullptr, nullptr);
        FeatureSettingTables::Clear();
        SceneMgr::DestroyInstance();
        FeatureStateMgr::DestroyInstance();
        TimedActivityMgr::DestroyInstance();
        OverlayEffectMgr::DestroyInstance();
        TimedEventTable::DestroyInstance();
        MapWindow::ResetStatics();
        WaypointMgr::ResetStatics();
        SlotBoardMgr::DestroyInstance();
        TimedEffectMgr::DestroyInstance();
        RefillCounterMgr::DestroyInstance();
        HudBadgeMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }
    // The player's level is valueA of unit row 0, so storing that row is enough for the buttons'
    // level rule and for the panel's level text. The row is written whole, so its other values go
    // back to zero.
    static void SetLevel(uint16_t level)
    {
        PlayerRow row{};
        row.dataId = 1;
        row.valueA = level;
        PlayerDataMgr::get_Instance()->StoreUnit(0, row);
    }
    // Replaces the whole button table. Nothing moves until LayoutFunctionButtons runs, so each
    // call in the tests is followed by a layout.
    static void StoreRows(std::initializer_list<FunctionButtonRow> rows)
    {
        auto* list = Runtime::New<System::Collections::Generic::List<FunctionButtonRow>>();
        for (const FunctionButtonRow& row : rows)
            list->Add(row);
        FunctionButtonTable::get_Instance()->SetRows(list);
    }
    GameObject* Element(const char* name, GameObject* parent) { return MakeElement(name, parent, 0, 0, 40, 40); }
    HudText* TextUnder(const char* name, GameObject* parent) { return Element(name, parent)->AddComponent<HudText>(); }

    // Builds the parts that most tests read and registers the window, with its root active. Parts
    // that only some tests need, such as the experience bar, the markers, the minimap slot and the
    // rank texts, stay null here and are added by those tests, so the other tests also show that
    // the window works without them.
    MainHudWindow* MakeWindow()
    {
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* root = Element("MainHud", canvas);
        hud = root->AddComponent<MainHudWindow>();
        hud->functionButtons = System::ArrayOf<GameObject*>::New(kButtons);
        for (int32_t i = 0; i < kButtons; ++i)
        {
            const std::string name = "Button" + std::to_string(i + 1);
            // Each button gets its own x, in steps of 7, so a button that the layout leaves alone
            // can be told from one it has moved.
            GameObject* button = MakeElement(name.c_str(), root, 7.0f * i, 3.0f, 60, 60);
            TextUnder(MainHudWindow::kLabelChildName, button);
            hud->functionButtons->At(i) = button;
        }
        // Indexed by the row kind of a button row: 2 is the grid and 3 the bar.
        hud->buttonRows = System::ArrayOf<NuvraEngine::Transform*>::New(4);
        for (int32_t r = 0; r < 4; ++r)
            hud->buttonRows->At(r) = Element(("Row" + std::to_string(r)).c_str(), root)->get_transform();
        // Only entries 2 and 3 are filled. Buttons of kind 0 keep their own place and those of
        // kind 1 take the slots below, so the tests read no origin for these two.
        hud->rowOrigins = System::ArrayOf<Vector3>::New(4);
        hud->rowOrigins->At(2) = Vector3{100.0f, 50.0f, 0.0f};
        hud->rowOrigins->At(3) = Vector3{10.0f, -200.0f, 0.0f};
        hud->rowOneSlots = System::ArrayOf<Vector3>::New(3);
        // The slots lie at x -300, -230 and -160 and are taken in the order of the rows.
        for (int32_t j = 0; j < 3; ++j)
            hud->rowOneSlots->At(j) = Vector3{-300.0f + 70.0f * j, 200.0f, 0.0f};
        hud->slideBar = Element("SlideBar", root);
        hud->barToggle = Element("BarToggle", root);
        hud->barArrow = Element("BarArrow", root)->AddComponent<NuvraEngine::UI::Image>();
        hud->subPanel = Element("SubPanel", root);
        hud->subPanelArrow = Element("SubPanelArrow", root)->AddComponent<NuvraEngine::UI::Image>();
        hud->gridBackground = Element("GridBack", root)->AddComponent<NuvraEngine::UI::Image>();
        hud->nameText = TextUnder("Name", root);
        hud->levelText = TextUnder("Level", root);
        hud->quotaText = TextUnder("Quota", root);
        hud->quotaTimerText = TextUnder("QuotaTimer", root);
        hud->featureBTimerRoot = Element("FeatureBTimer", root);
        hud->featureBTimerText = TextUnder("FeatureBTime", hud->featureBTimerRoot);
        hud->countdownText = TextUnder("Countdown", root);
        hud->infoPanel = Element("InfoPanel", root);
        hud->infoBody = Element("InfoBody", hud->infoPanel);
        hud->infoBodyRect = RectOf(hud->infoBody);
        hud->infoDetail = Element("InfoDetail", hud->infoPanel);
        hud->infoLine1 = TextUnder("Line1", hud->infoBody);
        hud->infoLine2 = TextUnder("Line2", hud->infoBody);
        hud->infoLine3 = TextUnder("Line3", hud->infoBody);
        hud->marks = System::ArrayOf<GameObject*>::New(MainHudWindow::kMarkCount);
        for (int32_t m = 0; m < MainHudWindow::kMarkCount; ++m)
        {
            const std::string name = std::string("Mark") + static_cast<char>('A' + m);
            hud->marks->At(m) = Element(name.c_str(), root);
            // All marks start switched off, so a mark that is on later was switched by the code
            // under test. The same holds for button 33's mark.
            hud->marks->At(m)->SetActive(false);
        }
        hud->button33Mark = Element("Mark33", root);
        hud->button33Mark->SetActive(false);
        EXPECT_TRUE(ui->RegisterWindow(MainHudWindow::kWindowId, hud));
        return hud;
    }
    // Registers a stand-alone window under the given id, which is enough for the UI manager to
    // count it as known and able to be shown. The holder starts inactive, so IsWindowVisible turns
    // true only through a show, and the window keeps the arguments of its last show for the tests
    // to read.
    FixtureWindow* Fixture(int32_t id)
    {
        char name[16];
        std::snprintf(name, sizeof(name), "UI%03dTest", id);
        GameObject* holder = NewObject(name);
        auto* window = holder->AddComponent<FixtureWindow>();
        window->SetWindowName(System::String::NewUtf8(name));
        holder->SetActive(false);
        EXPECT_TRUE(ui->RegisterWindow(id, window));
        return window;
    }
    static Vector3 LocalOf(GameObject* object) { return object->get_transform()->get_localPosition(); }
    static bool Active(GameObject* object) { return object->get_activeSelf(); }
    static std::string TextOf(HudText* text) { return text->get_text() != nullptr ? text->get_text()->ToUtf8() : ""; }
    // Button ids count from 1 and the array from 0, so id 28 is entry 27.
    GameObject* Button(int32_t id) const { return hud->functionButtons->At(id - 1); }

    UIMgr* ui = nullptr;
    MainHudWindow* hud = nullptr;
    TextUtil::TipHandler previousTip = nullptr;
};
} // namespace

TEST_F(MainHudWindowTest, TheGridAndTheBarPlaceTheirShownButtons)
{
    MakeWindow();
    // Grid: four shown buttons (one hidden by level between them); bar: nine.
    StoreRows({ButtonRow(1, 0), ButtonRow(2, 1), ButtonRow(3, 1), ButtonRow(10, 2), ButtonRow(11, 2),
               ButtonRow(12, 2, 99), ButtonRow(13, 2), ButtonRow(14, 2), ButtonRow(20, 3), ButtonRow(21, 3),
               ButtonRow(22, 3), ButtonRow(23, 3), ButtonRow(24, 3), ButtonRow(25, 3), ButtonRow(26, 3),
               ButtonRow(27, 3), ButtonRow(28, 3)});
    // Taken before the layout, because button 1 has row kind 0 and must be found in the same place
    // afterwards.
    const Vector3 ownPosition = LocalOf(Button(1));
    hud->LayoutFunctionButtons();

    EXPECT_EQ(LocalOf(Button(1)), ownPosition);
    EXPECT_EQ(LocalOf(Button(2)), hud->rowOneSlots->At(0));
    EXPECT_EQ(LocalOf(Button(3)), hud->rowOneSlots->At(1));
    const Vector3 origin = hud->rowOrigins->At(2);
    const struct
    {
        int32_t id;
        float dy;
    } grid[] = {{10, 0.0f}, {11, 66.0f}, {13, 132.0f}, {14, 198.0f}};
    // Cells go downwards by 66. Button 12 needs level 99 while the player has 10, so it is hidden
    // and takes no cell: button 13 follows button 11 at 2 * 66 = 132 rather than at 198.
    for (const auto& cell : grid)
    {
        SCOPED_TRACE(cell.id);
        EXPECT_TRUE(Active(Button(cell.id)));
        EXPECT_EQ(LocalOf(Button(cell.id)), (Vector3{origin.x, origin.y - cell.dy, origin.z}));
        EXPECT_EQ(Button(cell.id)->get_transform()->get_parent(), hud->buttonRows->At(2));
    }
    EXPECT_FALSE(Active(Button(12)));
    EXPECT_EQ(RectOf(hud->gridBackground->get_gameObject())->get_sizeDelta(), (Vector2{222.0f, 280.0f}));
    EXPECT_EQ(RectOf(hud->gridBackground->get_gameObject())->get_anchoredPosition(), (Vector2{168.0f, -2.0f}));
    // The bar: x = origin.x + j * 66; nine buttons clamp the shown position at 0.
    EXPECT_EQ(LocalOf(Button(28)), (Vector3{10.0f + 8 * 66.0f, -200.0f, 0.0f}));
    // The shown position is 530 less 66 for each shown button, but not below 0. Nine buttons would
    // give 530 - 594 = -64, which becomes 0; the two buttons stored next give 530 - 132 = 398.
    EXPECT_EQ(hud->GetBarShownPosition(), (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(RectOf(hud->slideBar)->get_anchoredPosition(), (Vector2{0.0f, 0.0f}));
    // Labels are looked up under the button and filled with the row's text.
    StoreRows({ButtonRow(3, 3), ButtonRow(4, 3)});
    hud->LayoutFunctionButtons();
    // Labels are indexed like the buttons, so entry 2 belongs to button 3, whose text id is 503.
    EXPECT_EQ(TextOf(hud->buttonLabels->At(2)), "Bag");
    EXPECT_EQ(hud->GetBarShownPosition(), (Vector2{530.0f - 132.0f, 0.0f}));
    // A row without its parent leaves its buttons where they hang, still placed; the other rows
    // still take theirs.
    NuvraEngine::Transform* barRow = hud->buttonRows->At(3);
    // Button 4 was hung under this row by the layout before. With the parent gone it stays there
    // and still gets the row's first place, while button 3, now a grid button, moves to the grid's
    // parent.
    hud->buttonRows->At(3) = nullptr;
    StoreRows({ButtonRow(3, 2), ButtonRow(4, 3)});
    hud->LayoutFunctionButtons();
    EXPECT_EQ(Button(3)->get_transform()->get_parent(), hud->buttonRows->At(2));
    EXPECT_EQ(Button(4)->get_transform()->get_parent(), barRow);
    EXPECT_EQ(LocalOf(Button(4)), (Vector3{10.0f, -200.0f, 0.0f}));
}

// Each case asks the rule directly, without a window. A button must pass the level, the flag and
// the mode mask; mode 3 lets it through without level or mask (level 99 and mask 0 are shown), but
// the hiding in the server's alternative mode still counts there. Button 33 has a rule of its own:
// hidden in mode 0, shown in mode 1.
TEST_F(MainHudWindowTest, ButtonVisibilityFollowsLevelFlagModeAndTheServersAltMode)
{
    // Flag 300 is set and 301 is not, so the two flag cases differ only in the player's data. A
    // row with flag 0 asks for none.
    PlayerDataMgr::get_Instance()->SetFlag(300, true);
    const struct
    {
        FunctionButtonRow row;
        // Picks the bit of the row's mask: mode 0 needs bit 1, mode 1 bit 2 and mode 2 bit 4. Mask
        // 3 therefore hides the button in mode 2, and mask 4 shows it there.
        int32_t mode;
        bool altMode;
        bool shown;
    } cases[] = {
        {ButtonRow(1, 2, 10), 0, false, true},        {ButtonRow(1, 2, 11), 0, false, false},
        {ButtonRow(1, 2, 0, 300), 0, false, true},    {ButtonRow(1, 2, 0, 301), 0, false, false},
        {ButtonRow(1, 2, 0, 0, 1), 0, false, true},   {ButtonRow(1, 2, 0, 0, 1), 1, false, false},
        {ButtonRow(1, 2, 0, 0, 2), 1, false, true},   {ButtonRow(1, 2, 0, 0, 4), 2, false, true},
        {ButtonRow(1, 2, 0, 0, 3), 2, false, false},  {ButtonRow(1, 2, 99, 0, 0), 3, false, true},
        {ButtonRow(1, 2, 0, 0, 7, 1), 0, true, false}, {ButtonRow(1, 2, 0, 0, 7, 1), 3, true, false},
        {ButtonRow(1, 2, 0, 0, 7, 1), 0, false, true}, {ButtonRow(1, 2, 0, 0, 7, 0), 0, true, true},
        {ButtonRow(33, 2), 0, false, false},           {ButtonRow(33, 2), 1, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "button " << int(c.row.buttonId) << " mode " << c.mode << " mask "
                                        << int(c.row.modeMask) << " alt " << c.altMode);
        // The mode comes from the server's view-mode message (its second byte).
        Packet packet = HandlerPacket(11, 1, {0, static_cast<uint8_t>(c.altMode ? 1 : 0)});
        StepChainMgr::OnModeMessage(packet);
        EXPECT_EQ(MainHudWindow::IsFunctionButtonShown(c.row, c.mode), c.shown);
    }
}

TEST_F(MainHudWindowTest, ButtonsMarkedForTheAltModeLeaveTheLayoutWhileItIsOnAndComeBack)
{
    MakeWindow();
    StoreRows({ButtonRow(10, 2, 0, 0, 7, 1), ButtonRow(11, 2), ButtonRow(20, 3, 0, 0, 7, 1), ButtonRow(21, 3)});
    const Vector3 origin = hud->rowOrigins->At(2);
    // Starts with the mode on, takes it off and puts it on again, so both directions of the change
    // are seen on the same window and buttons.
    const struct
    {
        uint8_t mode;
        bool marked;
    } steps[] = {{1, false}, {0, true}, {1, false}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(int(step.mode));
        Packet packet = HandlerPacket(11, 1, {0, step.mode});
        StepChainMgr::OnModeMessage(packet);
        hud->LayoutFunctionButtons();
        EXPECT_EQ(Active(Button(10)), step.marked);
        EXPECT_EQ(Active(Button(20)), step.marked);
        EXPECT_TRUE(Active(Button(11)));
        EXPECT_TRUE(Active(Button(21)));
        // The unmarked button takes the first free cell while the marked one is out.
        const float dy = step.marked ? 66.0f : 0.0f;
        // With button 10 out, button 11 takes the origin at y 50; with it back, 50 - 66 = -16. On
        // the bar, button 21 moves between x 10 and x 76 in the same way.
        EXPECT_EQ(LocalOf(Button(11)), (Vector3{origin.x, origin.y - dy, origin.z}));
        EXPECT_EQ(LocalOf(Button(21)).x, 10.0f + (step.marked ? 66.0f : 0.0f));
    }
}

TEST_F(MainHudWindowTest, ShowingAndEveryLayoutLoadTheStepChainAndButton9TakesItsTitle)
{
    MakeWindow();
    StoreRows({ButtonRow(9, 3), ButtonRow(3, 3)});
    // The chain: progress entry 17 of chain 70, whose first step names step record 80 (title 600).
    FeatureSettingTables::StoreFeatureSettings({{StepChainMgr::kChainSettingId, 17, 70, {}}});
    // The chain is followed through two records of one table: entry 0 of record 70 names step
    // record 80, and entry 5 of record 80 carries title text 600. If either id differs from the
    // setting stored above, the title is not found.
    auto* rows = System::ArrayOf<TemplateLevelRow>::New(2);
    rows->Data()[0].Init(0);
    rows->Data()[0].id = 70;
    rows->Data()[0].levels->Data()[0] = TemplateLevelEntry{0, 0, 80, 1};
    rows->Data()[1].Init(0);
    rows->Data()[1].id = 80;
    rows->Data()[1].levels->Data()[5] = TemplateLevelEntry{0, 600, 3, 0};
    DataMgr::get_Instance()->StoreTemplateLevelRows(rows);
    // This table takes the place of the fixture's, so it also carries the row labels of buttons 9
    // and 3 that are compared below.
    auto* texts = System::ArrayOf<TextTable>::New(3);
    texts->At(0) = TextTable{509, System::String::NewUtf8("Chain")};
    texts->At(1) = TextTable{600, System::String::NewUtf8("First step")};
    texts->At(2) = TextTable{503, System::String::NewUtf8("Bag")};
    DataMgr::get_Instance()->StoreTextTable(texts);
    StepChainMgr* chain = StepChainMgr::get_Instance();

    // Without flag 1996 the chain stays unloaded and the button keeps its row's label.
    hud->SetVisible(true);
    // A show and a layout both try to load the chain, and without its flag neither does. Entry 8
    // is the label of button 9.
    hud->LayoutFunctionButtons();
    EXPECT_FALSE(chain->IsLoaded());
    EXPECT_EQ(TextOf(hud->buttonLabels->At(8)), "Chain");

    PlayerDataMgr::get_Instance()->SetFlag(StepChainMgr::kChainFlag, true);
    // Hidden and shown again so that the show alone does the loading; IsLoaded is checked before
    // the next layout gets the chance.
    hud->SetVisible(false);
    hud->SetVisible(true);
    EXPECT_TRUE(chain->IsLoaded());
    EXPECT_EQ(chain->GetEntryId(), 17);
    // The chain has no title yet: the row's label stays.
    hud->LayoutFunctionButtons();
    EXPECT_EQ(TextOf(hud->buttonLabels->At(8)), "Chain");

    // The server's answer for entry 17. Only once it has arrived does the chain have a title to
    // show, so loading the chain and naming the button are two separate steps.
    ActivityData data{};
    data.Init(0);
    data.values->Data()[2] = 4;
    chain->OnProgressEntry(true, ActivityEntry::New(17, data));
    ASSERT_NE(chain->GetDisplayTitle(), nullptr);
    hud->LayoutFunctionButtons();
    EXPECT_EQ(TextOf(hud->buttonLabels->At(8)), "First step");
    // Only button 9 takes the chain's title; button 3 keeps the text of its row through the same
    // layout.
    EXPECT_EQ(TextOf(hud->buttonLabels->At(2)), "Bag");
}

// Valid ids run from 1 to the length of the array. Id 0 and id 41 both give null, while id 40
// still gives the last button.
TEST_F(MainHudWindowTest, ButtonLookupsOutsideTheArrayGiveNone)
{
    MakeWindow();
    EXPECT_EQ(hud->GetFunctionButtonTransform(0), nullptr);
    EXPECT_EQ(hud->GetFunctionButtonTransform(kButtons + 1), nullptr);
    EXPECT_EQ(hud->GetFunctionButtonTransform(kButtons), Button(kButtons)->get_transform());
    // A row naming a button beyond the array is skipped.
    StoreRows({ButtonRow(0, 2), ButtonRow(kButtons + 1, 2), ButtonRow(5, 2)});
    // The rows with ids 0 and 41 are passed over without taking a cell, so button 5 stands at the
    // grid's origin and not two cells below it.
    hud->LayoutFunctionButtons();
    EXPECT_EQ(LocalOf(Button(5)), hud->rowOrigins->At(2));
}

// Follows the collapsed state, the stored choice of the player and the position of the bar
// together. The state changes at once on a toggle, while the position gets there only as the tween
// is advanced, so position checks come after a ManualUpdate.
TEST_F(MainHudWindowTest, TheBarSlidesOutAndBackAndOnlyThePlayersChoiceIsKeptAfterTheGuide)
{
    MakeWindow();
    StoreRows({ButtonRow(20, 3), ButtonRow(21, 3)});
    hud->LayoutFunctionButtons();
    hud->ResetBarArrow(); // the first show: clears the skip mark
    // Without flag 1996 the player's choice is not kept.
    hud->OnBarToggle();
    EXPECT_TRUE(hud->IsBarCollapsed());
    EXPECT_FALSE(MainHudWindow::barCollapsedByUser);
    DG::Tweening::DOTween::ManualUpdate(0.15f);
    // With two buttons the bar starts at x 398 and has 132 to go, so the linear midpoint is 464.
    // The check only asks for more than that, which leaves the exact easing value open.
    const float halfway = RectOf(hud->slideBar)->get_anchoredPosition().x;
    EXPECT_GT(halfway, 398.0f + 0.5f * 132.0f); // out-sine runs ahead of linear
    DG::Tweening::DOTween::ManualUpdate(0.2f);
    EXPECT_EQ(RectOf(hud->slideBar)->get_anchoredPosition(), MainHudWindow::GetBarHiddenPosition());
    // The arrow's angle shows the direction: 0 degrees for the collapsed bar and 180 for the open
    // one.
    EXPECT_NEAR(hud->barArrow->get_transform()->get_localEulerAngles().y, 0.0f, 1e-3f);

    // From here the choice is kept. The first toggle opens the bar, which leaves the stored choice
    // false; only the second one, collapsing it, sets it to true.
    PlayerDataMgr::get_Instance()->SetFlag(MainHudWindow::kProgressFlag, true);
    hud->OnBarToggle();
    EXPECT_FALSE(hud->IsBarCollapsed());
    EXPECT_FALSE(MainHudWindow::barCollapsedByUser);
    hud->OnBarToggle();
    EXPECT_TRUE(MainHudWindow::barCollapsedByUser);
    DG::Tweening::DOTween::ManualUpdate(1.0f);
    EXPECT_EQ(RectOf(hud->slideBar)->get_anchoredPosition(), MainHudWindow::GetBarHiddenPosition());
    // Expanding brings the bar back to the position worked out by the layout, 398 for two buttons,
    // and not to the place where the prefab had it.
    hud->OnBarExpand();
    DG::Tweening::DOTween::ManualUpdate(1.0f);
    EXPECT_EQ(RectOf(hud->slideBar)->get_anchoredPosition(), (Vector2{398.0f, 0.0f}));
    EXPECT_NEAR(hud->barArrow->get_transform()->get_localEulerAngles().y, 180.0f, 1e-3f);
}

TEST_F(MainHudWindowTest, WalkingCollapsesTheBarAndStoppingRestoresThePlayersChoice)
{
    MakeWindow();
    hud->ResetBarArrow();
    // The sub panel is opened first, so that its closing can be put down to the walk.
    hud->SetSubPanel(true);
    // Walking closes the bar and the sub panel and takes the toggle away, so the player cannot
    // change the choice in the middle of a walk. The choice itself is not touched: it was never
    // set to collapsed here, so stopping opens the bar again.
    hud->OnMovingChanged(1);
    EXPECT_TRUE(hud->IsBarCollapsed());
    EXPECT_FALSE(Active(hud->subPanel));
    EXPECT_FALSE(Active(hud->barToggle));
    hud->OnMovingChanged(1); // no change: nothing
    hud->OnMovingChanged(0);
    EXPECT_FALSE(hud->IsBarCollapsed());
    EXPECT_TRUE(Active(hud->barToggle));
}

TEST_F(MainHudWindowTest, TheHubsEvent8ClearsTheBarBeforeTheGuideOnlyWhileVisible)
{
    MakeWindow();
    // The window is made inactive first so that SetVisible(true) is a real show; the show is what
    // makes the window listen to the event hub.
    hud->get_gameObject()->SetActive(false);
    hud->SetVisible(true);
    hud->SetBarCollapsed(true);
    // Set by hand, since without the flag the toggle does not store a choice. The event has to
    // clear both this and the collapsed state.
    MainHudWindow::barCollapsedByUser = true;
    GameEventHub::get_Instance()->Fire(static_cast<GameEventCode>(8));
    EXPECT_FALSE(hud->IsBarCollapsed());
    EXPECT_FALSE(MainHudWindow::barCollapsedByUser);
    // Hidden, the window hears nothing; after the guide (flag 1996) the events change nothing.
    hud->SetVisible(false);
    hud->SetBarCollapsed(true);
    GameEventHub::get_Instance()->Fire(static_cast<GameEventCode>(8));
    EXPECT_TRUE(hud->IsBarCollapsed());
    hud->SetVisible(true);
    // Collapsed once more after the show, so that the last check does not depend on what the show
    // did to the bar.
    hud->SetBarCollapsed(true);
    PlayerDataMgr::get_Instance()->SetFlag(MainHudWindow::kProgressFlag, true);
    GameEventHub::get_Instance()->Fire(static_cast<GameEventCode>(8));
    EXPECT_TRUE(hud->IsBarCollapsed());
}

TEST_F(MainHudWindowTest, GuardedHandlersDoNothingWhileTheBarIsCollapsed)
{
    MakeWindow();
    // The windows are registered, so if a guard were absent the window would open and the check
    // below would see it. Window 42 is called as well but not registered here.
    const int32_t guarded[] = {16, 13, 73, 18, 71, 78, 77};
    std::vector<FixtureWindow*> windows;
    for (int32_t id : guarded)
        windows.push_back(Fixture(id));
    // A value other than 0, because window 16's handler sets the hint to 0 on its way. It still
    // being 5 shows that the handler left before its first effect, and not just before the show.
    EntryListMgr::get_Instance()->SetScrollHint(5);
    hud->SetBarCollapsed(true);
    hud->OnOpenWindow16();
    hud->OnOpenWindow13();
    hud->OnOpenWindow73();
    hud->OnOpenWindow18();
    hud->OnOpenWindow71();
    hud->OnOpenWindow42();
    hud->OnOpenWindow78();
    hud->OnOpenWindow77();
    for (size_t i = 0; i < windows.size(); ++i)
    {
        SCOPED_TRACE(guarded[i]);
        EXPECT_FALSE(ui->IsWindowVisible(guarded[i]));
    }
    // No tip either: a collapsed bar makes the handlers return in silence. This covers window 42
    // too, whose refusal would otherwise have shown a text.
    EXPECT_TRUE(g_HudTips.empty());
    EXPECT_EQ(EntryListMgr::get_Instance()->GetScrollHint(), 5);
    // The free binding of window 73 opens it whatever the bar.
    hud->OnOpenWindow73Free();
    EXPECT_TRUE(ui->IsWindowVisible(73));
    ui->HideWindow(73, false);

    hud->SetBarCollapsed(false);
    hud->OnOpenWindow16();
    EXPECT_TRUE(ui->IsWindowVisible(16));
    // Window 16 is opened with two arguments, the first of them 1.
    EXPECT_EQ(windows[0]->GetLastArgs()->GetLength(), 2);
    EXPECT_EQ(windows[0]->GetLastArgs()->At(0), 1);
    EXPECT_EQ(EntryListMgr::get_Instance()->GetScrollHint(), 0);
    hud->OnOpenWindow13();
    EXPECT_TRUE(ui->IsWindowVisible(13));
    hud->OnOpenWindow73();
    EXPECT_TRUE(ui->IsWindowVisible(73));
    // The step chain's windows: 78 through the stack with its shown flag cleared, then 77.
    StepChainMgr::get_Instance()->SetWindow78Shown(1);
    // Window 78 is put in the hidden state while its shown flag is set, so the flag's return to 0
    // below comes from the handler.
    ui->HideWindow(78, false);
    hud->OnOpenWindow78();
    EXPECT_TRUE(ui->IsWindowVisible(78));
    EXPECT_EQ(StepChainMgr::get_Instance()->GetWindow78Flag(), 0);
    EXPECT_EQ(UIMgr::GetTopWindowId(), 78);
    hud->OnOpenWindow77();
    EXPECT_TRUE(ui->IsWindowVisible(77));
    EXPECT_TRUE(g_HudTips.empty());
}

// Window 127 is neither registered nor held as a prefab. The handler then shows the tip and leaves
// the navigation stack empty, so a later step back does not run into a window that never opened.
TEST_F(MainHudWindowTest, AHandlerForAWindowTheGameDoesNotKnowShowsTheClosedFeatureTip)
{
    MakeWindow();
    hud->OnOpenWindow127();
    ASSERT_EQ(g_HudTips.size(), 1u);
    EXPECT_EQ(g_HudTips[0], std::make_pair(UIMgr::kClosedFeatureTipStyle, std::string("closed")));
    EXPECT_EQ(ui->GetWindow(127), nullptr);
    EXPECT_EQ(UIMgr::GetTopWindowId(), 0);
    // A refused stage shows its own text and opens nothing.
    Fixture(42);
    // Window 42 is registered this time, so the second tip comes from its stage condition and not
    // from the check for a known window.
    hud->OnOpenWindow42();
    EXPECT_FALSE(ui->IsWindowVisible(42));
    EXPECT_EQ(g_HudTips.size(), 2u);
}

// A window neither loaded nor in the layer table whose prefab the asset loads hold: its handler
// opens it through the navigation stack (the show loads it), with no tip.
TEST_F(MainHudWindowTest, HandlersOpenWindowsWhosePrefabsCanBeLoaded)
{
    MakeWindow();
    const struct
    {
        int32_t id;
        void (MainHudWindow::*handler)();
    } cases[] = {
        {14, &MainHudWindow::OnOpenWindow14},   {83, &MainHudWindow::OnOpenWindow83},
        {109, &MainHudWindow::OnOpenWindow109}, {87, &MainHudWindow::OnOpenWindow87},
        {112, &MainHudWindow::OnOpenWindow112}, {44, &MainHudWindow::OnOpenWindow44},
        {105, &MainHudWindow::OnOpenWindow105}, {MainHudWindow::kWindow114, &MainHudWindow::OnOpenWindow114},
        {MainHudWindow::kWindow106, &MainHudWindow::OnOpenWindow106}, {StepChainMgr::kWindow78, &MainHudWindow::OnOpenWindow78},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        char prefab[8];
        // Id 14 gives "UI014", the name that the lookup is asked for. Three digits and the ending
        // zero fit into the eight bytes.
        std::snprintf(prefab, sizeof(prefab), "UI%03d", c.id);
        // Names are added one by one as the loop goes on, so each window is unknown until its own
        // turn.
        EXPECT_FALSE(ui->CanShowWindow(c.id)) << "no prefab held yet";
        g_HeldPrefabs.insert(prefab);
        EXPECT_TRUE(ui->CanShowWindow(c.id));
        (hud->*c.handler)();
        // The load finds no asset, so the window stays in loading. It is on top of the navigation
        // already at this point: the stack is changed when the show is asked for, not when the
        // window appears.
        EXPECT_TRUE(ui->IsLoadingWindow(c.id));
        EXPECT_EQ(UIMgr::GetTopWindowId(), c.id);
    }
    EXPECT_TRUE(g_HudTips.empty());
}

TEST_F(MainHudWindowTest, HandlersOfFeaturesNotInTheGameShowTheClosedFeatureTip)
{
    MakeWindow();
    void (MainHudWindow::*const handlers[])() = {&MainHudWindow::OnOpenWindow106, &MainHudWindow::OnOpenWindow114,
                                                 &MainHudWindow::OnOpenWindow78, &MainHudWindow::OnOpenWindow77};
    // The same handlers as in the prefab test, now with nothing held: each gives one tip, and none
    // pushes a window.
    for (auto handler : handlers)
        (hud->*handler)();
    ASSERT_EQ(g_HudTips.size(), 4u);
    for (const auto& tip : g_HudTips)
        EXPECT_EQ(tip, std::make_pair(UIMgr::kClosedFeatureTipStyle, std::string("closed")));
    EXPECT_EQ(UIMgr::GetTopWindowId(), 0);
    EXPECT_EQ(StepChainMgr::get_Instance()->GetWindow78Flag(), 0);
    // Window 106 opens with [0] once it is in the game.
    FixtureWindow* board = Fixture(MainHudWindow::kWindow106);
    hud->OnOpenWindow106();
    EXPECT_TRUE(ui->IsWindowVisible(MainHudWindow::kWindow106));
    ASSERT_EQ(board->GetLastArgs()->GetLength(), 1);
    EXPECT_EQ(board->GetLastArgs()->At(0), 0);
}

// The category list's button starts window 114 on the activity tabs' first tab, whichever tab
// was left current, and opens it.
TEST_F(MainHudWindowTest, TheCategoryListsButtonOpensWindow114OnTheFirstTab)
{
    MakeWindow();
    // Any tab but the first, so that the 1 read afterwards can only have been set by the handler.
    ActivityTabsMgr::get_Instance()->SetTab(3);
    Fixture(MainHudWindow::kWindow114);
    hud->OnOpenWindow114();
    EXPECT_TRUE(ui->IsWindowVisible(MainHudWindow::kWindow114));
    EXPECT_EQ(ActivityTabsMgr::get_Instance()->GetTab(), 1);
    EXPECT_TRUE(g_HudTips.empty());
}

// The activity hub's button: the closed-feature tip while window 88 is not in the game; once it
// is, Window88Mgr's build is asked to open it, and the end of the build opens window 88 through
// the navigation with no tab (the game's opener, installed at start).
TEST_F(MainHudWindowTest, TheActivityButtonOpensWindow88AtTheEndOfItsManagersBuild)
{
    MakeWindow();
    Window88Mgr::DestroyInstance();
    // The manager builds its data without knowing the window; this opener is what the end of the
    // build calls. It has to be installed before the build runs.
    InstallWindow88Opener();
    hud->OnOpenWindow88();
    ASSERT_EQ(g_HudTips.size(), 1u);
    EXPECT_EQ(g_HudTips[0], std::make_pair(UIMgr::kClosedFeatureTipStyle, std::string("closed")));
    // A window that is not in the game stops the handler before it asks for a build, so no request
    // is left waiting that would open the window later.
    EXPECT_FALSE(Window88Mgr::get_Instance()->IsOpenWhenBuilt());

    FixtureWindow* window88 = Fixture(MainHudWindow::kWindow88);
    hud->OnOpenWindow88();
    EXPECT_TRUE(Window88Mgr::get_Instance()->IsOpenWhenBuilt());
    // Pressing the button only notes the wish. The window stays closed until the build routine has
    // run to its end.
    EXPECT_FALSE(ui->IsWindowVisible(MainHudWindow::kWindow88));
    System::Collections::IEnumerator* build = Window88Mgr::get_Instance()->NewBuildRoutine();
    // At most ten steps, so that a build that does not end makes the checks below fail instead of
    // blocking the run.
    for (int32_t step = 0; step < 10 && build->MoveNext(); ++step)
    {
    }
    EXPECT_TRUE(ui->IsWindowVisible(MainHudWindow::kWindow88));
    EXPECT_EQ(UIMgr::GetTopWindowId(), MainHudWindow::kWindow88);
    // No tab: no arguments handed to the window.
    EXPECT_EQ(window88->GetLastArgs(), nullptr);
    // The wish is used up by the opening, so a later build does not open the window again.
    EXPECT_FALSE(Window88Mgr::get_Instance()->IsOpenWhenBuilt());
    // A tab asked for is handed to the window.
    Window88Mgr::GetView().open(7);
    ASSERT_NE(window88->GetLastArgs(), nullptr);
    ASSERT_EQ(window88->GetLastArgs()->GetLength(), 1);
    EXPECT_EQ(window88->GetLastArgs()->At(0), 7);
    EXPECT_EQ(g_HudTips.size(), 1u);
}

// The minimap buttons open the map for their purpose only where the current map's scene flags
// allow its view (the flags the map window tests), after the progress entries are fetched (3/21)
// or at once when they are known.
TEST_F(MainHudWindowTest, TheMinimapButtonsOpenTheMapWhereTheScenesFlagsAllowItOnceTheEntriesAreKnown)
{
    auto* texts = System::ArrayOf<TextTable>::New(2);
    texts->At(0) = TextTable{MainHudWindow::kMinimapClosedText, System::String::NewUtf8("map closed")};
    // Stored again with the new text, as this table replaces the one from the constructor.
    texts->At(1) = TextTable{static_cast<uint32_t>(UIMgr::kClosedFeatureTextId), System::String::NewUtf8("closed")};
    DataMgr::get_Instance()->StoreTextTable(texts);
    MakeWindow();
    LoopbackGameServer server;
    // The client and a loopback server are needed here because the handler sends a real request,
    // which the test reads back as text with NextSentFrame.
    NetClient::Init();
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));

    // A game without the map window: the closed-feature tip once the entries are known.
    EnterMapWithSceneFlags({MainHudWindow::kWaypointMapSceneFlag});
    // The scene allows the view, so the handler asks for the entries first. Whether the map window
    // exists is found out only when the answer comes and the map is to be opened, hence the tip
    // after the message and not before it.
    hud->OnMinimapKind1();
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/21: 1");
    // The answer is passed straight to the handler rather than sent by the server, so it has been
    // dealt with when the call returns and no waiting is needed.
    Packet first = HandlerPacket(3, 21, {1, 0});
    SlotBoardMgr::OnSlotsMessage(first);
    ASSERT_EQ(g_HudTips.size(), 1u);
    EXPECT_EQ(g_HudTips[0], std::make_pair(UIMgr::kClosedFeatureTipStyle, std::string("closed")));
    EXPECT_EQ(UIMgr::GetTopWindowId(), 0);
    // With the window registered, the same path ends in an open map.
    Fixture(MapWindow::kWindowId);

    constexpr int32_t kArea = MainHudWindow::kAreaMapSceneFlag;
    constexpr int32_t kWaypoint = MainHudWindow::kWaypointMapSceneFlag;
    struct Case
    {
        const char* name;
        void (MainHudWindow::*handler)();
        std::initializer_list<int32_t> flags;
        uint16_t mapId;
        uint8_t purpose; // 0: refused
    };
    // The area map accepts flag 6 or flag 7, while the world map needs flag 7. The title's flag
    // opens neither. The last case has both flags set but a map id without a row, and is refused.
    const Case cases[] = {
        {"area map, flag 6", &MainHudWindow::OnMinimapKind2, {kArea}, kFlagMap, WaypointMgr::kAreaPurpose},
        {"area map, flag 7", &MainHudWindow::OnMinimapKind2, {kWaypoint}, kFlagMap, WaypointMgr::kAreaPurpose},
        {"world map, flag 7", &MainHudWindow::OnMinimapKind1, {kWaypoint}, kFlagMap, WaypointMgr::kWaypointPurpose},
        {"world map, flag 6 only", &MainHudWindow::OnMinimapKind1, {kArea}, kFlagMap, 0},
        {"area map, the title's flag only", &MainHudWindow::OnMinimapKind2, {MainHudWindow::kTitleSceneFlag}, kFlagMap, 0},
        {"world map, no flag", &MainHudWindow::OnMinimapKind1, {}, kFlagMap, 0},
        {"area map, a map the table lacks", &MainHudWindow::OnMinimapKind2, {kArea, kWaypoint}, kFlagMap + 7, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EnterMapWithSceneFlags(c.flags, 0, c.mapId);
        // Forgets the entries fetched in the case before, so that each allowed case starts with a
        // request again. The open purpose, the window and the tips are put back for the same
        // reason.
        SlotBoardMgr::DestroyInstance();
        WaypointMgr::ResetStatics();
        ui->HideWindow(MapWindow::kWindowId, false);
        g_HudTips.clear();
        (hud->*c.handler)();
        if (c.purpose == 0)
        {
            ASSERT_EQ(g_HudTips.size(), 1u);
            EXPECT_EQ(g_HudTips[0], std::make_pair(MainHudWindow::kMessageStyle, std::string("map closed")));
            EXPECT_FALSE(ui->IsWindowVisible(MapWindow::kWindowId));
            continue;
        }
        EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/21: 1");
        EXPECT_FALSE(ui->IsWindowVisible(MapWindow::kWindowId)) << "the map waits for the entries";
        Packet reply = HandlerPacket(3, 21, {1, 0});
        SlotBoardMgr::OnSlotsMessage(reply);
        EXPECT_TRUE(ui->IsWindowVisible(MapWindow::kWindowId));
        EXPECT_EQ(WaypointMgr::GetOpenPurpose(), c.purpose);
        EXPECT_TRUE(g_HudTips.empty());
        // Known entries: the next press opens the map at once.
        ui->HideWindow(MapWindow::kWindowId, false);
        (hud->*c.handler)();
        EXPECT_TRUE(ui->IsWindowVisible(MapWindow::kWindowId));
    }
    // Frames are read one at a time in the order sent. The refused cases come last, so a request
    // sent by one of them would still be waiting here, as would one from a second press.
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "none") << "a refusal or known entries send nothing";
    // The scene is put back to an empty map before the connection goes. The client is shut down
    // first, then the open waits are dropped, and the server stops last.
    SceneMgr::get_Instance()->SetSceneRecord(MapRow{});
    NetClient::Shutdown();
    RequestWaitMgr::get_Instance()->ClearAll();
    server.Stop();
}

// The battle submit sends the battle under way by its state (5/5 with its commands, 5/6 given
// up) and nothing outside a battle.
// The two minimap buttons of the prefab reach their handlers by name, without an argument.
TEST_F(MainHudWindowTest, TheMinimapButtonsBindByName)
{
    using namespace PrefabButtonBinding;
    MakeWindow();
    // The prefab names its handler as a string, so the compiler does not notice a renamed method.
    // Both names must resolve to a method that takes no argument.
    for (const char* method : {"OnMinimapKind1", "OnMinimapKind2"})
        EXPECT_TRUE(Binds(hud, method, ListenerArgumentMode::NoArgument)) << method;
}

TEST_F(MainHudWindowTest, TheBattleSubmitSendsTheBattleByItsState)
{
    MakeWindow();
    LoopbackGameServer server;
    NetClient::Init();
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    // The battle classes are registered before the manager is asked for, and the check below stops
    // the test if there is still none.
    RegisterBattleClasses();
    BattleMgr* battle = BattleMgr::get_Instance();
    ASSERT_NE(battle, nullptr);
    hud->OnBattleSubmit();
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "none") << "no battle under way";
    // Both values count: without the started mark nothing is sent whatever the state. Then state 1
    // sends 5/5 and state 2 sends 5/6 without a body.
    battle->SetBattleStarted(true);
    battle->SetResultState(1);
    hud->OnBattleSubmit();
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "5/5: 0");
    battle->SetResultState(2);
    hud->OnBattleSubmit();
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "5/6:");
    // Reset does not destroy the battle manager, so the test puts its state back by hand for those
    // that follow.
    battle->SetBattleStarted(false);
    battle->SetResultState(0);
    NetClient::Shutdown();
    RequestWaitMgr::get_Instance()->ClearAll();
    server.Stop();
}

TEST_F(MainHudWindowTest, TheEventHelpOfASpecialSceneIsTheSceneEventsHelp)
{
    MakeWindow();
    // Static so that the function installed as a source can reach it without capturing; being
    // static it keeps its value, hence the line that sets it to 0.
    static int32_t s_Helps = 0;
    s_Helps = 0;
    MainHudSources sources = TestSources();
    sources.sceneEventHelp = [] { ++s_Helps; };
    MainHudWindow::SetSources(sources);
    // The handler chooses by the screen mode at the moment of the press. In mode 2 it calls the
    // scene event's help; in mode 1 it goes another way and the counter stays at 1.
    MainHudWindow::screenMode = 2;
    hud->OnEventHelp();
    EXPECT_EQ(s_Helps, 1);
    // Other modes ask the timed event's leave confirmation instead (window 1; absent here).
    MainHudWindow::screenMode = 1;
    hud->OnEventHelp();
    EXPECT_EQ(s_Helps, 1);
}

TEST_F(MainHudWindowTest, TheMarketButtonNeedsItsFeatureAndWindow91ClearsItsFlag)
{
    MakeWindow();
    FixtureWindow* market = Fixture(MarketMgr::kWindowId);
    // Feature 17 closed: the closed-feature text, nothing opens.
    PlayerDataMgr::get_Instance()->SetFeatureFlags(System::ArrayOf<uint8_t>::New(4));
    hud->OnOpenWindow74();
    EXPECT_FALSE(ui->IsWindowVisible(MarketMgr::kWindowId));
    ASSERT_EQ(g_HudTips.size(), 1u);
    EXPECT_EQ(g_HudTips[0].first, MainHudWindow::kMessageStyle);
    auto* open = System::ArrayOf<uint8_t>::New(4);
    for (int32_t i = 0; i < 4; ++i)
        open->At(i) = 0xFF;
    PlayerDataMgr::get_Instance()->SetFeatureFlags(open);
    hud->OnOpenWindow74();
    EXPECT_TRUE(ui->IsWindowVisible(MarketMgr::kWindowId));
    ASSERT_EQ(market->GetLastArgs()->GetLength(), 1);
    EXPECT_EQ(market->GetLastArgs()->At(0), 0);
    // Opening the market also leaves one paid action request waiting. The closed press before it
    // has not added one, as the count is 1 and not 2.
    EXPECT_EQ(PaidActionMgr::get_Instance()->GetPendingCount(), 1);
    EXPECT_EQ(g_HudTips.size(), 1u);

    FixtureWindow* window91 = Fixture(MainHudWindow::kWindow91);
    // Set beforehand so that the clearing can be seen. The handler clears it as part of opening
    // window 91, which gets the single argument 0.
    Window91Mgr::get_Instance()->SetFlag(true);
    hud->OnOpenWindow91();
    EXPECT_FALSE(Window91Mgr::get_Instance()->GetFlag());
    EXPECT_TRUE(ui->IsWindowVisible(MainHudWindow::kWindow91));
    ASSERT_EQ(window91->GetLastArgs()->GetLength(), 1);
    EXPECT_EQ(window91->GetLastArgs()->At(0), 0);
}

TEST_F(MainHudWindowTest, TheExperienceBarAndTheBuffGroup)
{
    MakeWindow();
    hud->expFill = Element("ExpFill", hud->get_gameObject())->AddComponent<NuvraEngine::UI::Image>();
    hud->buffRoot = Element("Buff", hud->get_gameObject());
    hud->buffText = TextUnder("BuffText", hud->buffRoot);
    auto* levels = System::ArrayOf<PlayerLevelRow>::New(1);
    levels->At(0) = PlayerLevelRow{};
    levels->At(0).level = 10;
    // Level 10 needs 200, so 50 fills 50 / 200 = 0.25 of the bar.
    levels->At(0).value2 = 200;
    DataMgr::get_Instance()->StorePlayerLevelRows(levels);
    struct Case
    {
        uint16_t level;
        uint32_t exp;
        float fill;
    };
    // A level without a row needs 0: any experience fills the bar, none leaves it empty.
    for (const Case& c : {Case{10, 50, 0.25f}, Case{10, 0, 0.0f}, Case{11, 0, 0.0f}, Case{11, 7, 1.0f}})
    {
        SCOPED_TRACE(c.level * 1000 + c.exp);
        PlayerRow row{};
        // Level and experience are both in unit row 0, so each case writes the row anew before the
        // refresh reads it.
        row.dataId = 1;
        row.valueA = c.level;
        row.valueB = c.exp;
        PlayerDataMgr::get_Instance()->StoreUnit(0, row);
        hud->RefreshExpAndBuff();
        EXPECT_FLOAT_EQ(hud->expFill->get_fillAmount(), c.fill);
    }
    // No buff: the group hidden and mark M from the owned entries' flag.
    MainHudSources sources = TestSources();
    sources.entryNoticeFlag = [] { return true; };
    // Gives a buff in every call and leaves it to the flag in g_Source whether it is active.
    // Returning true with an inactive buff hides the group all the same.
    sources.buff = [](MainHudBuff& buff) {
        buff = MainHudBuff{g_Source.buffActive, 900, 3, 25};
        return true;
    };
    MainHudWindow::SetSources(sources);
    hud->RefreshExpAndBuff();
    EXPECT_FALSE(hud->buffRoot->get_activeSelf());
    EXPECT_TRUE(hud->GetMark('M')->get_activeSelf());
    // The same sources answer differently from here on. The group appears and its text is written,
    // with no call to SetSources in between.
    g_Source.buffActive = true;
    hud->RefreshExpAndBuff();
    EXPECT_TRUE(hud->buffRoot->get_activeSelf());
    EXPECT_NE(hud->buffText->get_text(), nullptr);
}

TEST_F(MainHudWindowTest, MarkersShowTheRunningTimedEffects)
{
    MakeWindow();
    GameObject* markerRoot = Element("Markers", hud->get_gameObject());
    hud->markerRoot = markerRoot->get_transform();
    hud->markerImages = System::ArrayOf<NuvraEngine::UI::Image*>::New(3);
    // Three images for two known effects, so the test also covers an image with nothing to show.
    for (int32_t i = 0; i < 3; ++i)
        hud->markerImages->At(i) = Element("Marker", markerRoot)->AddComponent<NuvraEngine::UI::Image>();
    auto* effects = System::ArrayOf<StatusEffectRow>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        effects->At(i) = StatusEffectRow{};
        effects->At(i).id = static_cast<uint16_t>(3 + i);
    }
    DataMgr::get_Instance()->StoreStatusEffectRows(effects);
    // The server's time counts days with a fraction, so adding or taking away 1.0 moves it by
    // exactly one day. The times in the message below are built from the same value.
    const double today = 25569.0 + static_cast<double>(std::time(nullptr)) / 86400.0;
    DataMgr::get_Instance()->SetServerTime(today);
    DataMgr::get_Instance()->UpdateServerTime();
    // Nothing running: the area stays hidden.
    ui->ShowWindow(MainHudWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
    EXPECT_FALSE(markerRoot->get_activeSelf());
    FrameWriter w;
    // Two entries after the count: effect 3 ends in a day, effect 4 ended a day ago. Only the
    // first is running, so one of the three images is shown.
    w.PutByte(2).PutByte(0).PutUInt16(3).PutDouble(today + 1.0).PutByte(1).PutUInt16(4).PutDouble(today - 1.0);
    Packet packet = HandlerPacket(4, 116, w.Body());
    TimedEffectMgr::OnEffectsMessage(packet);
    // Shown again: the area hidden first, then the running effect's marker.
    ui->HideWindow(MainHudWindow::kWindowId, false);
    // Shown a second time so that the markers are drawn by the normal show, now with the effects
    // known.
    ui->ShowWindow(MainHudWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
    EXPECT_TRUE(markerRoot->get_activeSelf());
    EXPECT_TRUE(hud->markerImages->At(0)->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(hud->markerImages->At(1)->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(hud->markerImages->At(2)->get_gameObject()->get_activeSelf());
}

// The game's own sources: a marker takes its effect's icon (the effect row's icon number), the
// buff its own icon number, window 42's button the gate stage's clear flag, and mark M (no buff)
// the entry list's notice flag of a changed row field.
TEST_F(MainHudWindowTest, TheGamesSourcesGiveTheMarkersTheirEffectsIconsAndWindow42ItsStageGate)
{
    // Puts the game's own sources in the place of the ones the constructor set, so the icons and
    // flags below come from the real managers.
    RegisterMainscreenViews();
    MakeWindow();
    UISpriteSet spriteSet;
    auto* cached = System::ArrayOf<NuvraEngine::Sprite*>::New(2);
    // Both the effect's icon number (12) and its id (3) have a sprite in the cache. Taking the id
    // by mistake would show a valid but different picture, which the comparison would notice.
    const char* names[] = {"icon_12", "icon_3"};
    std::vector<uint32_t> handles;
    for (int32_t i = 0; i < 2; ++i)
    {
        UISpriteSpec spec;
        spec.name = names[i];
        spec.width = 8;
        spec.height = 8;
        cached->At(i) = spriteSet.Add(spec);
        // The handles keep the sprites alive for the collector as long as the cache may hand them
        // out. They are released at the end of the test.
        handles.push_back(Runtime::GCHandle::New(cached->At(i)));
    }
    UIAssetCache::CacheSprites(cached);

    GameObject* markerRoot = Element("Markers", hud->get_gameObject());
    hud->markerRoot = markerRoot->get_transform();
    hud->markerImages = System::ArrayOf<NuvraEngine::UI::Image*>::New(1);
    hud->markerImages->At(0) = Element("Marker", markerRoot)->AddComponent<NuvraEngine::UI::Image>();
    auto* effects = System::ArrayOf<StatusEffectRow>::New(1);
    effects->At(0) = StatusEffectRow{};
    effects->At(0).id = 3;
    effects->At(0).iconNumber = 12;
    DataMgr::get_Instance()->StoreStatusEffectRows(effects);
    const double today = 25569.0 + static_cast<double>(std::time(nullptr)) / 86400.0;
    DataMgr::get_Instance()->SetServerTime(today);
    DataMgr::get_Instance()->UpdateServerTime();
    FrameWriter w;
    w.PutByte(1).PutByte(0).PutUInt16(3).PutDouble(today + 1.0);
    Packet packet = HandlerPacket(4, 116, w.Body());
    TimedEffectMgr::OnEffectsMessage(packet);
    hud->RefreshMarkers();
    EXPECT_EQ(hud->markerImages->At(0)->get_overrideSprite(), cached->At(0)) << "effect 3's icon is icon 12, not icon 3";

    // The buff's icon is its own icon number (no effect row behind it).
    hud->buffRoot = Element("Buff", hud->get_gameObject());
    hud->buffIcon = Element("BuffIcon", hud->buffRoot)->AddComponent<NuvraEngine::UI::Image>();
    hud->buffText = TextUnder("BuffText", hud->buffRoot);
    // Starts from the sources installed now and changes only the buff, so mark M and window 42 are
    // still answered by the game's own ones.
    MainHudSources sources = MainHudWindow::GetSources();
    sources.buff = [](MainHudBuff& buff) {
        buff = MainHudBuff{g_Source.buffActive, 900, 3, 25};
        return true;
    };
    MainHudWindow::SetSources(sources);
    hud->RefreshExpAndBuff();
    ASSERT_NE(hud->GetMark('M'), nullptr);
    EXPECT_FALSE(hud->GetMark('M')->get_activeSelf()) << "no row field changed yet";
    EntryListMgr::OnUnitTableMessage(3, 7);
    hud->RefreshExpAndBuff();
    EXPECT_TRUE(hud->GetMark('M')->get_activeSelf()) << "a 4/3 operation 7 sets the entry list's notice flag";
    g_Source.buffActive = true;
    hud->RefreshExpAndBuff();
    // The buff's number 3 is used as an icon number directly and gives "icon_3". For the effect
    // above, 3 was the id and led to icon 12 through its row.
    EXPECT_EQ(hud->buffIcon->get_overrideSprite(), cached->At(1));

    // Window 42 waits for stage 101011's clear flag (stage flag 9).
    auto* stages = System::ArrayOf<StageRow>::New(1);
    stages->At(0).id = StageRules::kGateStageId;
    stages->At(0).clearFlag = 9;
    DataMgr::get_Instance()->StoreStageRows(stages);
    Fixture(42);
    hud->SetBarCollapsed(false);
    hud->OnOpenWindow42();
    EXPECT_FALSE(ui->IsWindowVisible(42));
    EXPECT_EQ(g_HudTips.size(), 1u) << "the stage gate's tip";
    auto* stageFlags = System::ArrayOf<uint8_t>::New(2);
    // Flags count from 1 within the bytes: flag 9 is bit (9 - 1) % 8 = 0 of byte (9 - 1) / 8 = 1,
    // so the byte's value is 1.
    stageFlags->At(1) = 1; // flag 9
    PlayerDataMgr::get_Instance()->SetFlagSet2(stageFlags);
    hud->OnOpenWindow42();
    EXPECT_TRUE(ui->IsWindowVisible(42));
    // The cache is emptied before the handles are freed, so it never holds a sprite that nothing
    // keeps alive any more.
    UIAssetCache::Reset();
    for (uint32_t handle : handles)
        Runtime::GCHandle::Free(handle);
    MainHudWindow::SetSources(TestSources());
}

TEST_F(MainHudWindowTest, InfoPanelSizesFollowTheModeAndTheDetail)
{
    MakeWindow();
    const struct
    {
        int32_t mode;
        bool detail;
        Vector2 size;
    } cases[] = {{0, false, {210, 55}}, {0, true, {210, 158}}, {1, true, {164, 158}}, {1, false, {164, 55}},
                 {2, false, {210, 55}}};
    // The mode sets the width, 164 in mode 1 and 210 in the others, and the detail part sets the
    // height, 158 when shown and 55 when not. The two do not influence each other.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        MainHudWindow::screenMode = c.mode;
        hud->infoDetail->SetActive(c.detail);
        hud->ResizeInfoPanel();
        EXPECT_EQ(hud->infoBodyRect->get_sizeDelta(), c.size);
    }
    // The last case left mode 2 with the detail hidden. The toggle shows it and resizes the panel
    // itself, so the height goes from 55 to 158 without a call to ResizeInfoPanel.
    hud->OnInfoDetailToggle();
    EXPECT_EQ(hud->infoBodyRect->get_sizeDelta(), (Vector2{210, 158}));
}

// The timed event's mode steps the automatic run; modes 0 and 2 stop it (target 0), which resets
// its state machine only while group 19's flag is clear.
TEST_F(MainHudWindowTest, TheTimedEventModeStepsTheAutomaticRunAndTheOtherModesStopIt)
{
    MakeWindow();
    static bool s_Flagged = true;
    // The run's view of the world is static, so the current one is kept and set again at the end.
    const AutoRunWorld previous = AutoRunMgr::World();
    AutoRunWorld world{};
    world.isFlagged = [] { return s_Flagged; };
    AutoRunMgr::SetWorld(world);
    AutoRunMgr* run = AutoRunMgr::get_Instance();
    ASSERT_NE(run, nullptr);
    const struct
    {
        int32_t mode;
        bool flagged;
        int32_t target;
        int32_t state;
    } cases[] = {{1, true, 5, 2}, {0, true, 0, 8}, {0, false, 0, 0}, {2, true, 0, 8}, {2, false, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode * 10 + c.flagged);
        // The flag is on while the starting state is prepared and takes the case's value only
        // right before ApplyMode. The state number found afterwards is therefore the work of
        // ApplyMode alone.
        s_Flagged = true;
        run->SetTarget(5);
        run->ChangeState(AutoRunMgr::kBattleState);
        // Mode 1 starts from state 0 instead of the battle state, and the one step that ApplyMode
        // makes takes it to state 2 with the target 5 unchanged.
        if (c.mode == 1)
            run->ChangeState(0);
        s_Flagged = c.flagged;
        const int32_t updates = run->GetUpdateCount();
        MainHudWindow::screenMode = c.mode;
        hud->ApplyMode();
        // Stopping always sets the target to 0. The state falls back to 0 only with the flag
        // clear; with it set, the run stays in state 8, the one it was put in above.
        EXPECT_EQ(run->GetTarget(), c.target);
        EXPECT_EQ(run->GetStateNumber(), c.state);
        // Compared with the count before the call, as the run is shared by all the cases. Only
        // mode 1 makes a step, and just one.
        EXPECT_EQ(run->GetUpdateCount(), updates + (c.mode == 1 ? 1 : 0));
    }
    run->SetTarget(0);
    AutoRunMgr::SetWorld(previous);
}

TEST_F(MainHudWindowTest, TheTimedEventModeShowsTheScoreAndAScoreMessageShowsTheEffect)
{
    MakeWindow();
    GameObject* root = hud->get_gameObject();
    hud->eventScoreText = TextUnder("Score", root);
    hud->eventScoreRoot = Element("ScoreRoot", root);
    hud->markerRoot = Element("Markers", root)->get_transform();
    FixtureWindow* effect = Fixture(OverlayEffectMgr::kWindowId);
    // The score shown is the sum of the entries: 4 + 5 = 9 at first. The message later sets entry
    // 2, which is index 1, to 11, and the sum becomes 4 + 11 = 15.
    TimedActivityMgr::get_Instance()->SetValueB(0, 4);
    TimedActivityMgr::get_Instance()->SetValueB(1, 5);
    // The event's row gives the panel's second and third lines.
    TimedActivityMgr::get_Instance()->SetActivityId(3);
    auto* rows = System::ArrayOf<TimedEventRecord>::New(1);
    rows->At(0).id = 3;
    rows->At(0).descTextId = 901;
    rows->At(0).chainTextId = 902;
    TimedEventTable::get_Instance()->StoreRows(rows);
    auto* texts = System::ArrayOf<TextTable>::New(2);
    texts->At(0) = TextTable{901, System::String::NewUtf8("hold the gate")};
    texts->At(1) = TextTable{902, System::String::NewUtf8("bring two allies")};
    DataMgr::get_Instance()->StoreTextTable(texts);
    // State 3 with time left is what makes RefreshMode choose mode 1; the test does not set the
    // mode itself.
    g_Source.eventState = 3;
    g_Source.eventRemaining = 600.0;
    hud->RefreshMode();
    ASSERT_EQ(MainHudWindow::screenMode, 1);
    EXPECT_EQ(TextOf(hud->infoLine2), "hold the gate");
    EXPECT_EQ(TextOf(hud->infoLine3), "bring two allies");
    EXPECT_EQ(TextOf(hud->eventScoreText), "9");
    EXPECT_TRUE(Active(hud->eventScoreRoot));
    EXPECT_FALSE(Active(hud->markerRoot->get_gameObject()));
    // Entering the mode shows no effect; a score message (19/5, entry 2 := 11) does.
    EXPECT_FALSE(ui->IsWindowVisible(OverlayEffectMgr::kWindowId));
    FrameWriter w;
    // Entry number first, then the new value. Entries count from 1 in the message and from 0 in
    // SetValueB above.
    w.PutByte(2).PutByte(11);
    Packet packet = HandlerPacket(19, 5, w.Body());
    TimedActivityHandlers::OnValueB(packet);
    EXPECT_EQ(TextOf(hud->eventScoreText), "15");
    EXPECT_TRUE(ui->IsWindowVisible(OverlayEffectMgr::kWindowId));
    // The overlay is opened without arguments. Its position, scale, value and tag are read from
    // the manager instead, and all of them have their plain values here.
    EXPECT_EQ(effect->GetLastArgs(), nullptr);
    const OverlayEffectMgr* overlay = OverlayEffectMgr::get_Instance();
    EXPECT_EQ(overlay->GetPosition(), (Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(overlay->GetScale(), 1.0f);
    EXPECT_EQ(overlay->GetValue(), 0);
    EXPECT_EQ(overlay->GetTag(), nullptr);
    // An objective message (19/3) recolours the activity panel's lines from the new states.
    static uint8_t s_Flags[3] = {};
    s_Flags[0] = s_Flags[1] = s_Flags[2] = 0;
    MainHudSources sources = TestSources();
    sources.lineColourFlag = [](int32_t line) { return s_Flags[line - 1]; };
    MainHudWindow::SetSources(sources);
    hud->ColourInfoLines();
    EXPECT_EQ(hud->infoLine2->get_color(), ColorTable::Entry(MainHudWindow::kLineOffColour));
    s_Flags[1] = 1;
    FrameWriter line;
    line.PutByte(2).PutByte(1);
    Packet linePacket = HandlerPacket(19, 3, line.Body());
    TimedActivityHandlers::OnValueA(linePacket);
    EXPECT_EQ(hud->infoLine2->get_color(), ColorTable::Entry(MainHudWindow::kLineOnColour));
    EXPECT_EQ(hud->infoLine1->get_color(), ColorTable::Entry(MainHudWindow::kLineOffColour));
}

// A scene entered under the shown main screen computes and applies its mode again (here the timed
// event's mode, its info lines shown); the scene manager does it through the world's hook.
TEST_F(MainHudWindowTest, ASceneEntryUnderTheShownMainScreenRefreshesItsMode)
{
    MakeWindow();
    InstallMainScreenSceneRefresh();
    ui->ShowWindow(MainHudWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
    ASSERT_TRUE(ui->IsWindowVisible(MainHudWindow::kWindowId));
    // Set back by hand, since the show has already worked out a mode. The 1 read below must then
    // come from the scene entry.
    MainHudWindow::screenMode = 0;
    g_Source.eventState = 3;
    g_Source.eventRemaining = 600.0;
    SceneMgr::get_Instance()->OnSceneEntered();
    EXPECT_EQ(MainHudWindow::screenMode, 1);
    EXPECT_TRUE(Active(hud->infoPanel));
    // The hook is static in the scene manager, so it is removed here and later tests enter scenes
    // without it.
    SceneMgr::SetMainScreenRefresh(nullptr);
}

TEST_F(MainHudWindowTest, TheSpecialScenesInfoPanelFollowsTheMapAndTheSceneState)
{
    MakeWindow();
    hud->infoTitle = TextUnder("InfoTitle", hud->infoBody);
    static bool s_Running = false;
    static int32_t s_State = 0;
    MainHudSources sources = TestSources();
    sources.sceneEventRunning = [] { return s_Running; };
    sources.sceneState = [] { return s_State; };
    sources.sceneEventText = [](int32_t line) { return System::String::NewUtf8(("event " + std::to_string(line)).c_str()); };
    sources.progressLine = [](int32_t line) {
        return line == 1 ? System::String::NewUtf8("progress") : static_cast<System::String*>(nullptr);
    };
    MainHudWindow::SetSources(sources);
    auto* texts = System::ArrayOf<TextTable>::New(2);
    texts->At(0) = TextTable{MainHudWindow::kEventMapTitleText, System::String::NewUtf8("map event")};
    texts->At(1) = TextTable{MainHudWindow::kProgressTitleText, System::String::NewUtf8("progress title")};
    DataMgr::get_Instance()->StoreTextTable(texts);
    MainHudWindow::screenMode = 2;
    // The map decides between the two contents: map 1999 shows the scene event's three lines, map
    // 40 the progress lines. On map 40 the body also needs scene state 23; with state 0 the panel
    // stays but its body is hidden. On map 1999 without a running event the whole panel is hidden.
    const struct
    {
        bool running;
        uint16_t mapId;
        int32_t state;
        bool panel;
        bool body;
        const char* title;
        const char* lines[3];
    } cases[] = {
        {false, 1999, 23, false, false, "", {"", "", ""}},
        {true, 1999, 23, true, true, "map event", {"event 1", "event 2", "event 3"}},
        {true, 40, 23, true, true, "progress title", {"progress", "", ""}},
        {true, 40, 0, true, false, "", {"", "", ""}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mapId + c.state);
        s_Running = c.running;
        s_State = c.state;
        MapRow map{};
        map.id = c.mapId;
        SceneMgr::get_Instance()->SetSceneRecord(map);
        // Body, title and lines are put back before each case, so a text left by the case before
        // cannot satisfy the checks.
        hud->infoBody->SetActive(true);
        hud->infoTitle->set_text(System::String::GetEmpty());
        for (HudText* line : {hud->infoLine1, hud->infoLine2, hud->infoLine3})
            line->set_text(System::String::GetEmpty());
        hud->ShowInfoPanel(true);
        EXPECT_EQ(Active(hud->infoPanel), c.panel);
        if (!c.panel)
            continue;
        EXPECT_EQ(Active(hud->infoBody), c.body);
        EXPECT_EQ(TextOf(hud->infoTitle), c.title);
        EXPECT_EQ(TextOf(hud->infoLine1), c.lines[0]);
        EXPECT_EQ(TextOf(hud->infoLine2), c.lines[1]);
        EXPECT_EQ(TextOf(hud->infoLine3), c.lines[2]);
        if (c.body)
        {
            EXPECT_FLOAT_EQ(LocalOf(hud->infoDetail).x, 34.0f);
            EXPECT_EQ(hud->infoLine3->get_color(), ColorTable::Entry(MainHudWindow::kLineOnColour));
        }
    }
}

TEST_F(MainHudWindowTest, CountdownTextsAreClampedToADay)
{
    const struct
    {
        double seconds;
        const char* text;
    } cases[] = {{3907.0, "05:07"}, {59.5, "00:59"}, {0.4, "00:00"}, {-12.0, "00:00"},
                 {90000.0, "59:59"}, {86399.0, "59:59"}, {1e300, "59:59"}, {std::numeric_limits<double>::quiet_NaN(), "00:00"}};
    // Only minutes and seconds are shown and hours are dropped: 3907 s is 1 h 5 min 7 s and gives
    // "05:07". Fractions are cut, so 59.5 gives "00:59". Anything above 86399 s (23:59:59) is held
    // there and reads "59:59"; negative values and not-a-number count as 0.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(MainHudWindow::FormatCountdown(c.seconds)->ToUtf8(), c.text);
    }
    EXPECT_EQ(MainHudWindow::ClampCountdown(90000.0), 86399.0);
    EXPECT_EQ(MainHudWindow::ClampCountdown(-1.0), 0.0);
}

TEST_F(MainHudWindowTest, TheGamesSourcesCountDownTheTimedActivitysRemainingTime)
{
    // The remaining time now comes from the activity manager rather than from g_Source, whose
    // values no longer matter in this test.
    RegisterMainscreenViews();
    MakeWindow();
    DataMgr* data = DataMgr::get_Instance();
    data->SetServerTime(45000.5);
    data->UpdateServerTime();
    TimedActivityMgr* activity = TimedActivityMgr::get_Instance();
    activity->SetActivityId(3);
    // Start and end are both set from the server's clock, 90 s apart. The activity is thus
    // running, which gives mode 1, and its time left reads "01:30".
    activity->SetStartTime(data->GetServerNow());
    activity->SetEndTime(data->GetServerNow().AddSeconds(90.0));
    hud->RefreshMode();
    ASSERT_EQ(MainHudWindow::screenMode, 1);
    hud->UpdateCountdown();
    EXPECT_EQ(TextOf(hud->countdownText), "01:30");
    MainHudWindow::SetSources(TestSources());
}

TEST_F(MainHudWindowTest, TheLastMinuteBlinksAndWarnsOnce)
{
    MakeWindow();
    g_Source.eventState = 3;
    // Just under a minute, so the first update has to warn and start the blink. The warning is
    // armed by RefreshMode before, not by the update.
    g_Source.eventRemaining = 59.5;
    hud->RefreshMode();
    ASSERT_EQ(MainHudWindow::screenMode, 1);
    EXPECT_TRUE(hud->IsCountdownWarnPending());
    hud->UpdateCountdown();
    EXPECT_EQ(TextOf(hud->countdownText), "00:59");
    EXPECT_TRUE(hud->IsCountdownBlinking());
    ASSERT_EQ(g_HudTips.size(), 1u);
    EXPECT_EQ(g_HudTips[0].second, "one minute");
    g_Source.eventRemaining = 58.0;
    // A second update inside the last minute shows the new time but adds no tip, because the first
    // one has used up the warning.
    hud->UpdateCountdown();
    EXPECT_EQ(g_HudTips.size(), 1u);
    // The blink turns red and back within two seconds.
    DG::Tweening::DOTween::ManualUpdate(0.99f);
    // At 0.99 s the colour is almost at full red: the red part above 0.99, the green part below
    // 0.05. The margins allow for the last hundredth of a second.
    EXPECT_GT(hud->countdownText->get_color().r, 0.99f);
    EXPECT_LT(hud->countdownText->get_color().g, 0.05f);
    DG::Tweening::DOTween::ManualUpdate(0.5f);
    // The updates add up to 0.99 + 0.5 + 0.6 = 2.09 s, a little more than the two seconds the
    // blink takes there and back.
    DG::Tweening::DOTween::ManualUpdate(0.6f);
    EXPECT_FALSE(hud->IsCountdownBlinking());
    // Re-entering the mode re-arms the warning.
    hud->RefreshMode();
    hud->UpdateCountdown();
    EXPECT_EQ(g_HudTips.size(), 2u);
}

TEST_F(MainHudWindowTest, TheSpecialSceneCountdownStopsAtOneSecond)
{
    MakeWindow();
    MainHudWindow::screenMode = 2;
    hud->ApplyMode();
    g_Source.sceneEvent = true;
    // Exactly 1 second left is the edge: the scene event still runs, but there is no blink, no
    // warning and no end. With 30 seconds the same call does blink and warn.
    g_Source.sceneRemaining = 1.0;
    hud->UpdateCountdown();
    EXPECT_FALSE(hud->IsCountdownBlinking());
    EXPECT_TRUE(g_HudTips.empty());
    EXPECT_FALSE(hud->IsCountdownEnded());
    g_Source.sceneRemaining = 30.0;
    hud->UpdateCountdown();
    EXPECT_TRUE(hud->IsCountdownBlinking());
    EXPECT_EQ(g_HudTips.size(), 1u);
}

TEST_F(MainHudWindowTest, ACountdownPastItsEndEndsOnce)
{
    MakeWindow();
    g_Source.eventState = 1;
    // The time ran out before the first update. The window shows "00:00" and marks the end, and it
    // skips the last minute's blink and warning although the value is below 60.
    g_Source.eventRemaining = -40.0;
    hud->RefreshMode();
    hud->UpdateCountdown();
    EXPECT_EQ(TextOf(hud->countdownText), "00:00");
    EXPECT_TRUE(hud->IsCountdownEnded());
    EXPECT_FALSE(hud->IsCountdownBlinking());
    EXPECT_TRUE(g_HudTips.empty());
    // Later ticks change nothing, even when the server's time comes back.
    g_Source.eventRemaining = 30.0;
    hud->UpdateCountdown();
    EXPECT_EQ(TextOf(hud->countdownText), "00:00");
    EXPECT_TRUE(g_HudTips.empty());
    // A day and more shows the clamped time and counts on.
    hud->RefreshMode();
    // RefreshMode starts the countdown afresh, which clears the end. 200000 s is held at 86399 s
    // and shows "59:59".
    g_Source.eventRemaining = 200000.0;
    hud->UpdateCountdown();
    EXPECT_EQ(TextOf(hud->countdownText), "59:59");
    EXPECT_FALSE(hud->IsCountdownEnded());
}

TEST_F(MainHudWindowTest, TheTickRunsOncePerHalfSecondAndDropsTheRest)
{
    MakeWindow();
    // The steps add up to 0.6 s by the second call, which makes one tick, and the 0.1 s left over
    // is dropped. The 2 s frame also gives a single tick. The last 0.4 s gives none; had a
    // remainder been kept, it would have reached the half second.
    hud->Step(0.3f);
    EXPECT_EQ(g_Source.movingAsks, 0);
    hud->Step(0.3f);
    EXPECT_EQ(g_Source.movingAsks, 1);
    hud->Step(2.0f); // a long frame: one tick
    EXPECT_EQ(g_Source.movingAsks, 2);
    hud->Step(0.4f);
    EXPECT_EQ(g_Source.movingAsks, 2);
}

// The map window's area-map parts under their own holders, registered as window 41.
struct MinimapFixture
{
    MapWindow* map;
    // The holders that the two viewports hang under at first, kept so that the test can see them
    // return there.
    NuvraEngine::Transform* imageHome;
    NuvraEngine::Transform* gridHome;
};

TEST_F(MainHudWindowTest, TheMinimapBorrowsTheAreaMapByKindAndGivesItBack)
{
    MakeWindow();
    hud->minimapSlot = Element("MinimapSlot", hud->get_gameObject())->get_transform();
    auto makeMap = [&] {
        GameObject* root = NewObject("UI041Map");
        auto* map = root->AddComponent<MapWindow>();
        GameObject* imageHome = MakeElement("ImageHome", root, 0, 0, 300, 300);
        GameObject* gridHome = MakeElement("GridHome", root, 0, 0, 300, 300);
        map->imageMapViewport = MakeElement("ImageViewport", imageHome, 5, 6, 200, 200)->GetComponent<NuvraEngine::RectTransform>();
        map->sceneImage = MakeElement("SceneImage", map->imageMapViewport->get_gameObject(), 0, 0, 300, 100)
                              ->AddComponent<NuvraEngine::UI::Image>();
        map->imageMapTargetFlag = MakeElement("ImageFlag", root, 0, 0, 8, 8)->AddComponent<NuvraEngine::UI::Image>();
        map->gridMapViewport = MakeElement("GridViewport", gridHome, 7, 8, 200, 200)->GetComponent<NuvraEngine::RectTransform>();
        map->gridMapFrame = MakeElement("GridFrame", map->gridMapViewport->get_gameObject(), 0, 0, 180, 180)
                                ->GetComponent<NuvraEngine::RectTransform>();
        map->gridMapTargetFlag = MakeElement("GridFlag", root, 0, 0, 8, 8)->AddComponent<NuvraEngine::UI::Image>();
        // Called when the viewports already hang under their holders, which are the parents that
        // giving the minimap back must restore.
        map->OnInit();
        EXPECT_TRUE(ui->RegisterWindow(MapWindow::kWindowId, map));
        return MinimapFixture{map, imageHome->get_transform(), gridHome->get_transform()};
    };
    // Without the map window nothing happens.
    hud->AttachMinimap(true);
    // The call returns without marking the minimap as attached, so a later call, with the window
    // loaded, does the full work.
    EXPECT_FALSE(hud->IsMinimapAttached());
    const MinimapFixture fixture = makeMap();
    MapWindow* map = fixture.map;
    NuvraEngine::Transform* slot = hud->minimapSlot->get_transform();
    const struct
    {
        int32_t sceneKind;
        bool imageShown;
        bool gridShown;
    } cases[] = {{1, true, false}, {2, false, true}, {3, false, false}};
    // The minimap is attached again for each kind without being given back in between. Both
    // viewports are borrowed each time; the scene kind only decides which is shown, and kind 3
    // shows neither.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sceneKind);
        SceneMgr::get_Instance()->SetSceneKind(c.sceneKind);
        hud->AttachMinimap(true);
        EXPECT_TRUE(hud->IsMinimapAttached());
        EXPECT_EQ(map->mapKind, c.sceneKind);
        EXPECT_EQ(map->imageMapViewport->get_parent(), slot);
        EXPECT_EQ(map->gridMapViewport->get_parent(), slot);
        EXPECT_EQ(map->imageMapViewport->get_localPosition(), (Vector3{0.0f, 0.0f, 0.0f}));
        EXPECT_EQ(map->gridMapViewport->get_localPosition(), (Vector3{-318.0f, -236.0f, 0.0f}));
        EXPECT_FLOAT_EQ(map->imageMapViewport->get_localScale().x, 0.6f);
        EXPECT_FLOAT_EQ(map->gridMapFrame->get_localScale().y, 0.6f);
        EXPECT_FLOAT_EQ(MapWindow::GetMinimapScale(), 0.6f);
        EXPECT_FLOAT_EQ(map->imageMapScaleFactor, 1.5f);
        EXPECT_EQ(Active(map->imageMapViewport->get_gameObject()), c.imageShown);
        EXPECT_EQ(Active(map->gridMapViewport->get_gameObject()), c.gridShown);
        EXPECT_FALSE(Active(map->imageMapTargetFlag->get_gameObject()));
        EXPECT_FALSE(Active(map->gridMapTargetFlag->get_gameObject()));
    }
    {
        // The attach draws the current map: a scene of kind 1 shows its picture in the borrowed
        // image map.
        UISpriteSet spriteSet;
        UISpriteSpec spec;
        // The picture's name ends in the scene record's value4, which is set to 7 below.
        spec.name = "areamap_7";
        spec.width = 8;
        spec.height = 8;
        auto* cached = System::ArrayOf<NuvraEngine::Sprite*>::New(1);
        cached->At(0) = spriteSet.Add(spec);
        const uint32_t handle = Runtime::GCHandle::New(cached->At(0));
        UIAssetCache::CacheSprites(cached);
        MapRow scene{};
        scene.value4 = 7;
        SceneMgr::get_Instance()->SetSceneRecord(scene);
        SceneMgr::get_Instance()->SetSceneKind(MapWindow::kImageMapKind);
        hud->AttachMinimap(true);
        EXPECT_EQ(map->sceneImage->get_sprite(), cached->At(0));
        // The cache is emptied before the handle is freed, so it does not hold the sprite longer
        // than the sprite set that made it.
        UIAssetCache::Reset();
        Runtime::GCHandle::Free(handle);
    }
    hud->AttachMinimap(false);
    EXPECT_FALSE(hud->IsMinimapAttached());
    EXPECT_EQ(map->imageMapViewport->get_parent(), fixture.imageHome);
    EXPECT_EQ(map->gridMapViewport->get_parent(), fixture.gridHome);
    EXPECT_EQ(map->imageMapViewport->get_localPosition(), (Vector3{0.0f, 0.0f, 0.0f}));
    // Giving back puts the viewports at fixed places, (0, 0) and (30, 32), and not where they were
    // built, (5, 6) and (7, 8). The scale returns to 1 as well.
    EXPECT_EQ(map->gridMapViewport->get_localPosition(), (Vector3{30.0f, 32.0f, 0.0f}));
    EXPECT_FLOAT_EQ(map->imageMapViewport->get_localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(map->gridMapFrame->get_localScale().x, 1.0f);
    EXPECT_FALSE(Active(map->imageMapViewport->get_gameObject()));
}

TEST_F(MainHudWindowTest, ShowingTakesTheMinimapOnlyAfterTheGuideAndWithTheLoadingScreenIdle)
{
    MakeWindow();
    hud->minimapSlot = Element("MinimapSlot", hud->get_gameObject())->get_transform();
    GameObject* mapRoot = NewObject("UI041Map");
    auto* map = mapRoot->AddComponent<MapWindow>();
    map->gridMapViewport = MakeElement("GridViewport", mapRoot, 0, 0, 100, 100)->GetComponent<NuvraEngine::RectTransform>();
    map->OnInit();
    ASSERT_TRUE(ui->RegisterWindow(MapWindow::kWindowId, map));
    hud->get_gameObject()->SetActive(false);
    // No loading screen loaded: the step is skipped.
    PlayerDataMgr::get_Instance()->SetFlag(MainHudWindow::kProgressFlag, true);
    // The guide flag is set, so only the loading window is lacking, and that alone is enough to
    // skip the minimap.
    hud->SetVisible(true);
    EXPECT_FALSE(hud->IsMinimapAttached());
    // The show asks for both item slots' state (two 4/52).
    EXPECT_TRUE(LineupMgr::get_Instance()->IsSlotPending(0));
    EXPECT_TRUE(LineupMgr::get_Instance()->IsSlotPending(1));
    hud->SetVisible(false);

    GameObject* loadingRoot = NewObject("UI004Loading");
    auto* loading = loadingRoot->AddComponent<LoadingWindow>();
    // An inactive loading window is an idle one. With it registered and the flag cleared, the next
    // show finds the other condition unmet.
    loadingRoot->SetActive(false);
    ASSERT_TRUE(ui->RegisterWindow(LoadingWindow::kWindowId, loading));
    PlayerDataMgr::get_Instance()->SetFlag(MainHudWindow::kProgressFlag, false);
    hud->SetVisible(true);
    EXPECT_FALSE(hud->IsMinimapAttached());
    hud->SetVisible(false);
    PlayerDataMgr::get_Instance()->SetFlag(MainHudWindow::kProgressFlag, true);
    hud->SetVisible(true);
    EXPECT_TRUE(hud->IsMinimapAttached());
    EXPECT_EQ(map->gridMapViewport->get_parent(), hud->minimapSlot->get_transform());
    // Hiding gives the minimap back to the map window, whose viewport must hang under its own root
    // again before the player opens the map.
    hud->SetVisible(false);
    EXPECT_FALSE(hud->IsMinimapAttached());
    EXPECT_EQ(map->gridMapViewport->get_parent(), mapRoot->get_transform());
    // The end of a load hands the minimap to an active main screen.
    hud->get_gameObject()->SetActive(true);
    // Called with the main screen active but with no show of its own, as after a load that ends
    // over it. The minimap is then attached without SetVisible.
    MainHudWindow::OnLoadingHidden();
    EXPECT_TRUE(hud->IsMinimapAttached());
}

TEST_F(MainHudWindowTest, HidingDropsTheDeferredActionsAndShowingWithoutFlag1996KeepsTheBar)
{
    struct CountingAction final : MainHudAction
    {
        void Invoke() override { ++runs; }
        int32_t runs = 0;
    };
    MakeWindow();
    hud->get_gameObject()->SetActive(false);
    auto* action = Runtime::New<CountingAction>();
    // The same action is queued twice, so a queue that ran on hiding would leave a count of 2, and
    // the 0 below proves that both were dropped unrun.
    hud->EnqueueDeferred(action);
    hud->EnqueueDeferred(action);
    hud->SetVisible(false);
    EXPECT_EQ(hud->GetDeferredCount(), 0);
    EXPECT_EQ(action->runs, 0);
    hud->EnqueueDeferred(action);
    // The show runs what was queued while the window was hidden. A count of 1 also shows that the
    // two dropped entries did not come back.
    hud->SetVisible(true);
    EXPECT_EQ(action->runs, 1);
    // The first show only clears the skip mark; without flag 1996 nothing slides.
    EXPECT_FALSE(hud->IsBarCollapsed());
    EXPECT_EQ(DG::Tweening::DOTween::TotalActiveTweens(), 0);
}

TEST_F(MainHudWindowTest, TheUnitChangeOfA4_3RefreshesThePortrait)
{
    MakeWindow();
    static std::vector<uint16_t> s_Asked;
    s_Asked.clear();
    MainHudSources sources = TestSources();
    sources.portraitSprite = [](uint16_t unitId) -> NuvraEngine::Sprite* {
        // The question itself is what is tested, so its id is noted and no sprite is given.
        s_Asked.push_back(unitId);
        return nullptr;
    };
    MainHudWindow::SetSources(sources);
    // Kind 6 keeps the unit: no portrait refresh; kind 7 names the new unit of row 0.
    FrameWriter keep;
    keep.PutByte(6).PutByte(0).PutInt32(10).PutInt32(0);
    Packet same = HandlerPacket(4, 3, keep.Body());
    PlayerDataHandlers::OnUnitRowChange(same);
    EXPECT_TRUE(s_Asked.empty());
    FrameWriter change;
    // Kind 7 carries the new unit's id, 42, between the row number and the two values that kind 6
    // has as well. The portrait is asked for with that id.
    change.PutByte(7).PutByte(0).PutUInt16(42).PutInt32(10).PutInt32(0);
    Packet changed = HandlerPacket(4, 3, change.Body());
    PlayerDataHandlers::OnUnitRowChange(changed);
    EXPECT_EQ(s_Asked, std::vector<uint16_t>{42});
}

TEST_F(MainHudWindowTest, EveryCounterMessageRefreshesAnActivePanel)
{
    MakeWindow();
    PlayerDataMgr::get_Instance()->SetName(System::String::NewUtf8("Ari"));
    // Storing the name does not write it on the panel; the text is still empty until a message
    // refreshes the window.
    EXPECT_EQ(TextOf(hud->nameText), "");
    // Kind 27 stores nothing but still refreshes.
    FrameWriter w;
    w.PutByte(27).PutUInt32(5);
    Packet packet = HandlerPacket(4, 101, w.Body());
    PlayerDataHandlers::OnCounter(packet);
    EXPECT_EQ(TextOf(hud->nameText), "Ari");
    EXPECT_EQ(TextOf(hud->levelText), "10");
    // A hidden window is left alone.
    hud->get_gameObject()->SetActive(false);
    // The name is changed so that a refresh of the hidden window would be seen: the text has to
    // stay "Ari".
    PlayerDataMgr::get_Instance()->SetName(System::String::NewUtf8("Bea"));
    PlayerDataHandlers::OnCounter(packet);
    EXPECT_EQ(TextOf(hud->nameText), "Ari");
}

TEST_F(MainHudWindowTest, ThePanelTellsANewPowerFirstAndWritesTheStatusAndTheSceneTitle)
{
    MakeWindow();
    GameObject* root = hud->get_gameObject();
    hud->powerText = TextUnder("Power", root);
    hud->statusText = TextUnder("Status", root);
    hud->statusMark = Element("StatusMark", root)->get_transform();
    hud->sceneTitleText = TextUnder("SceneTitle", root);
    static bool s_Status = false;
    static int32_t s_Checks = 0;
    s_Status = false;
    s_Checks = 0;
    MainHudSources sources = TestSources();
    sources.statusFlag = [] { return s_Status; };
    sources.sceneEventCheck = [] { ++s_Checks; };
    MainHudWindow::SetSources(sources);
    auto* texts = System::ArrayOf<TextTable>::New(3);
    texts->At(0) = TextTable{MainHudWindow::kStatusOnText, System::String::NewUtf8("on")};
    texts->At(1) = TextTable{MainHudWindow::kStatusOffText, System::String::NewUtf8("off")};
    texts->At(2) = TextTable{777, System::String::NewUtf8("Harbour")};
    DataMgr::get_Instance()->StoreTextTable(texts);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The power shown is that of the current formation, so unit row 0 is placed in it and then
    // given a power of 1234.
    PlacementEntry entry{0, 1};
    player->SetFormation(0, 0, &entry, 1);
    UnitStats stats{};
    stats.power = 1234;
    player->StoreUnitStats(0, stats);
    // The map's views are allowed, its title's flag is not set.
    EnterMapWithSceneFlags({MainHudWindow::kAreaMapSceneFlag, MainHudWindow::kWaypointMapSceneFlag}, 777);
    SceneMgr::get_Instance()->SetLines(3, nullptr);
    FeatureStateMgr* states = FeatureStateMgr::get_Instance();
    // Notices are compared with this starting count, so only those made by the two refreshes
    // matter.
    const int32_t before = states->GetNoticeCount();

    hud->RefreshPlayerPanel();
    EXPECT_EQ(TextOf(hud->powerText), "1234");
    EXPECT_EQ(states->GetNoticeCount(), before + 1);
    EXPECT_EQ(states->GetLastKind(), MainHudWindow::kPowerFeatureState);
    EXPECT_EQ(states->GetLastValue(), 1234);
    EXPECT_EQ(TextOf(hud->statusText), "off");
    EXPECT_FALSE(Active(hud->statusMark->get_gameObject()));
    EXPECT_EQ(TextOf(hud->sceneTitleText), "Harbour (3)");
    EXPECT_EQ(hud->sceneTitleText->get_color(), ColorTable::Entry(MainHudWindow::kTitleColour));
    EXPECT_EQ(s_Checks, 0);
    // The same power again is not told; the status follows its flag and the title the map's scene
    // flag 10, and a special scene runs its event check.
    s_Status = true;
    EnterMapWithSceneFlags({MainHudWindow::kTitleSceneFlag}, 777);
    // Scene kind 7 counts as a special scene, so this refresh runs the event check that the first
    // one left out.
    SceneMgr::get_Instance()->SetSceneKind(7);
    hud->RefreshPlayerPanel();
    // The power is still 1234 and equals the last one told, so no second notice goes out even
    // though the panel is written again.
    EXPECT_EQ(states->GetNoticeCount(), before + 1);
    EXPECT_EQ(TextOf(hud->statusText), "on");
    EXPECT_TRUE(Active(hud->statusMark->get_gameObject()));
    EXPECT_EQ(hud->sceneTitleText->get_color(), ColorTable::Entry(MainHudWindow::kTitleAlertColour));
    EXPECT_EQ(s_Checks, 1);
}

// The refill counter on the panel: its count over its maximum (text 20146), the countdown left
// empty by the panel and filled by the tick from the next refill time, the end of each variable
// refresh (RefreshHud) redrawing the count of the loaded main screen, and its button.
TEST_F(MainHudWindowTest, TheRefillCounterShowsItsCountTheTickItsCountdownAndItsButtonBuys)
{
    RegisterMainScreenClasses();
    MakeWindow();
    // The refill time below is worked out from the server's clock, so the clock is set first.
    DataMgr::get_Instance()->SetServerTime(System::DateTime::GetNow().ToOADate());
    DataMgr::get_Instance()->UpdateServerTime();
    RefillCounterMgr* refill = RefillCounterMgr::get_Instance();
    refill->TrySetCount(PairVarEntry{RefillCounterMgr::kCountVar, 3, 10});
    // A leftover text, so that the empty string below is seen to be written by the panel.
    hud->quotaTimerText->set_text(System::String::NewUtf8("stale"));
    hud->RefreshPlayerPanel();
    EXPECT_EQ(TextOf(hud->quotaText), "3/10");
    EXPECT_EQ(TextOf(hud->quotaTimerText), "");

    // The next refill 1 h 5 min 30 s ahead: the tick shows the minutes part; the refresh's end
    // redraws the count.
    refill->TrySetCount(PairVarEntry{RefillCounterMgr::kCountVar, 4, 10});
    auto* next = Runtime::New<DoubleVarEntries>(1);
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    next->Add(RefillCounterMgr::kNextRefillVar,
              DoubleVarEntry{RefillCounterMgr::kNextRefillVar, now.AddSeconds(3930.0).ToOADate()});
    refill->OnNextRefillVar(true, next);
    EXPECT_EQ(TextOf(hud->quotaText), "4/10");
    // One full tick in a single step. 3930 s is 1 h 5 min 30 s and shows as "05:30"; "05:29" is
    // accepted because a little time may pass between reading the clock and the tick.
    hud->Step(MainHudWindow::kTickSeconds);
    const std::string shown = TextOf(hud->quotaTimerText);
    EXPECT_TRUE(shown == "05:30" || shown == "05:29") << shown;

    // A full counter leaves the countdown as it is.
    refill->TrySetCount(PairVarEntry{RefillCounterMgr::kCountVar, 10, 10});
    // With 10 of 10 there is nothing to count down. The tick does not write the text at all, not
    // even an empty one, so the marker text survives it.
    hud->quotaTimerText->set_text(System::String::NewUtf8("kept"));
    hud->Step(MainHudWindow::kTickSeconds);
    EXPECT_EQ(TextOf(hud->quotaTimerText), "kept");

    // The counter's button without a refill item in the bag: the purchase path first asks for
    // the paid action's price.
    BagMgr::DestroyInstance();
    hud->OnQuotaButton();
    EXPECT_EQ(PaidActionMgr::get_Instance()->GetPendingCount(), 1);
    BagMgr::DestroyInstance();
}

// The HUD badge's object is mark F of the loaded main screen: shown while any of its flags is
// set; without a main screen a refresh only keeps the answer.
TEST_F(MainHudWindowTest, TheHudBadgeFollowsItsFlagsOnMarkF)
{
    RegisterMainScreenClasses();
    HudBadgeMgr* badges = HudBadgeMgr::get_Instance();
    // The flag is set before there is a window. The answer is worked out and kept, and the refresh
    // after MakeWindow then brings it to the mark.
    badges->SetFlag(2, 1);
    badges->Refresh();
    EXPECT_TRUE(badges->IsBadgeShown());
    MakeWindow();
    GameObject* mark = hud->GetMark('F');
    badges->Refresh();
    EXPECT_TRUE(Active(mark));
    badges->ClearFlag(2);
    badges->Refresh();
    EXPECT_FALSE(Active(mark));
    // Mark C belongs to the other badge state and its summary; this badge must not switch it.
    EXPECT_FALSE(Active(hud->GetMark('C')));
}

TEST_F(MainHudWindowTest, ClearingWindow113sBadgeHidesTheMarkerWidgetAndMarkFWhenAlone)
{
    RegisterMainScreenClasses();
    HudBadgeMgr* badges = HudBadgeMgr::get_Instance();
    badges->SetFlag(Window113Mgr::kBadgeFlag, 1);
    // Without the main screen the flag still clears.
    Window113Mgr::ClearHudBadge();
    EXPECT_EQ(badges->GetFlag(Window113Mgr::kBadgeFlag), 0);

    MakeWindow();
    GameObject* mark = hud->GetMark('F');
    Window113Mgr::ClearHudBadge(); // a main screen without the widget: nothing to hide
    badges->SetFlag(Window113Mgr::kBadgeFlag, 1);
    badges->Refresh();
    GameObject* widget = Element("Window113Marker", hud->get_gameObject());
    hud->markerWidget = widget->get_transform();
    ASSERT_TRUE(Active(widget));
    ASSERT_TRUE(Active(mark));
    Window113Mgr::ClearHudBadge();
    EXPECT_FALSE(Active(widget));
    EXPECT_FALSE(Active(mark)) << "no other flag is set";

    // Another flag keeps mark F; the widget goes all the same.
    widget->SetActive(true);
    badges->SetFlag(1, 1);
    // Flag 1 is set besides window 113's own. Clearing hides the widget in either case, while mark
    // F goes out only when no flag at all is left.
    badges->SetFlag(Window113Mgr::kBadgeFlag, 1);
    Window113Mgr::ClearHudBadge();
    EXPECT_FALSE(Active(widget));
    EXPECT_TRUE(Active(mark));
}

TEST_F(MainHudWindowTest, TheLegionButtonOpensTheLegionOrLeadsToItsPlace)
{
    MakeWindow();
    static int32_t s_Destination = 0;
    s_Destination = 0;
    // Catches the destination in place of walking there. The value 0 means that no way was asked
    // for.
    PlayerDataMgr::SetShortcutRunner([](uint16_t destination) {
        s_Destination = destination;
        return true;
    });
    GuildMgr::DestroyInstance();
    // Without a legion: the way to the legion's place, nothing opened.
    PlayerDataMgr::get_Instance()->SetLegionId(0);
    hud->OnGroup10Button();
    EXPECT_EQ(s_Destination, 10009);
    EXPECT_FALSE(GuildMgr::get_Instance()->GetOpenWindowWhenLoaded());
    // With one: its window opens once the member list arrives.
    s_Destination = 0;
    // With a legion nothing is opened at once: the button only notes that the window is to open
    // when the data has come, and no shortcut is run.
    PlayerDataMgr::get_Instance()->SetLegionId(12);
    hud->OnGroup10Button();
    EXPECT_EQ(s_Destination, 0);
    EXPECT_TRUE(GuildMgr::get_Instance()->GetOpenWindowWhenLoaded());
    PlayerDataMgr::get_Instance()->SetLegionId(0);
    PlayerDataMgr::SetShortcutRunner(nullptr);
    GuildMgr::DestroyInstance();
}

TEST_F(MainHudWindowTest, EveryLayoutAsksBothTaskGridsWhileTheirFeatureIsOpen)
{
    MakeWindow();
    StoreRows({ButtonRow(3, 3)});
    TaskGridMgr::DestroyInstance();
    static bool s_Open = false;
    TaskGridView view;
    view.isGridOpen = [] { return s_Open; };
    TaskGridMgr::InstallView(view);
    ActivityMgr* cache = ActivityMgr::get_Instance();
    // The closed state comes first, because an entry asked for once stays in the cache and would
    // hide a failure of the closed case.
    for (bool open : {false, true})
    {
        SCOPED_TRACE(open);
        s_Open = open;
        hud->LayoutFunctionButtons();
        // An entry in the activity cache is the trace left by a request, so its presence tells
        // whether the layout asked for grid 22; grid 65 is checked in the same way.
        EXPECT_EQ(cache->FindEntry(22) != nullptr, open);
        EXPECT_EQ(cache->FindEntry(65) != nullptr, open);
    }
    TaskGridMgr::ClearView();
    TaskGridMgr::DestroyInstance();
}

TEST_F(MainHudWindowTest, TheTaskGridButtonsOpenTheirGridWithTheWaitIndicator)
{
    MakeWindow();
    TaskGridMgr::DestroyInstance();
    for (uint16_t grid : {uint16_t{22}, uint16_t{65}})
    {
        SCOPED_TRACE(grid);
        (hud->*(grid == 22 ? &MainHudWindow::OnFeatureDButton22 : &MainHudWindow::OnFeatureDButton65))();
        // The grid is made the current one by the press itself. Each button sets its own number,
        // so the second round also shows the change from 22 to 65.
        EXPECT_EQ(TaskGridMgr::get_Instance()->GetCurrentGrid(), grid);
        EXPECT_FALSE(RequestWaitMgr::get_Instance()->HasPending(0, 2, 0)) << "the wait entry only spans the request";
    }
    TaskGridMgr::DestroyInstance();
}

TEST_F(MainHudWindowTest, Window78ShowsTheTierItsProgressAndTheBalance)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* root = Element("Window78", canvas);
    auto* window = root->AddComponent<Window78>();
    // The window finds its parts by name in InitWidgets, so all the children have to exist before
    // that call.
    HudText* tier = TextUnder(Window78::kTierName, root);
    HudText* remaining = TextUnder(Window78::kRemainingName, root);
    HudText* next = TextUnder(Window78::kNextTierName, root);
    HudText* progress = TextUnder(Window78::kProgressName, root);
    HudText* balance = TextUnder(Window78::kBalanceName, root);
    auto* bar = Element(Window78::kBarName, root)->AddComponent<NuvraEngine::UI::Image>();
    GameObject* nextObject = Element(Window78::kNextTierObjectName, root);
    GameObject* group = Element(Window78::kNextTierGroupName, root);
    // The group starts at (5, 17). Only x is replaced, by the width of the remaining text plus 10;
    // y must still be 17.
    RectOf(group)->set_anchoredPosition(Vector2{5.0f, 17.0f});
    // Both names start in another colour, so that the near-white found later has been set by the
    // window.
    tier->set_color(ColorTable::Entry(0));
    next->set_color(ColorTable::Entry(0));
    window->InitWidgets();
    auto* texts = System::ArrayOf<TextTable>::New(4);
    texts->At(0) = TextTable{20394, System::String::NewUtf8("Tier0")};
    texts->At(1) = TextTable{20379, System::String::NewUtf8("Tier1")};
    texts->At(2) = TextTable{Window78::kProgressText, System::String::NewUtf8("{0}/{1}")};
    texts->At(3) = TextTable{36214, System::String::NewUtf8("Tier20")};
    DataMgr::get_Instance()->StoreTextTable(texts);

    // Tier 0 with 30 of 100 reached: 70 remain and the bar stands at 30 / 100 = 0.3. The last
    // value, 900, plays no part while there is a next tier.
    window->OnTierInfo(0, 30, 100, 900);
    EXPECT_EQ(TextOf(tier), "Tier0");
    EXPECT_EQ(TextOf(next), "Tier1");
    // Both tier names in near-white.
    EXPECT_EQ(tier->get_color(), ColorTable::Entry(Window78::kTierNameColour));
    EXPECT_EQ(next->get_color(), ColorTable::Entry(Window78::kTierNameColour));
    EXPECT_EQ(TextOf(remaining), "70");
    EXPECT_EQ(TextOf(progress), "30/100");
    EXPECT_FLOAT_EQ(bar->get_fillAmount(), 0.3f);
    EXPECT_TRUE(Active(nextObject));
    EXPECT_EQ(RectOf(group)->get_anchoredPosition(), (Vector2{remaining->get_preferredWidth() + 10.0f, 17.0f}));
    // Nothing needed: the bar divides by 1 and stays clamped.
    window->OnTierInfo(0, 0, 0, 900);
    EXPECT_FLOAT_EQ(bar->get_fillAmount(), 0.0f);

    // A needed amount of -1 marks the last tier. The next tier's part is hidden, the bar is full,
    // and the progress shows the last value against itself, 900/900, in place of the 5.
    window->OnTierInfo(20, 5, -1, 900);
    EXPECT_EQ(TextOf(tier), "Tier20");
    EXPECT_FALSE(Active(nextObject));
    EXPECT_EQ(TextOf(progress), "900/900");
    EXPECT_FLOAT_EQ(bar->get_fillAmount(), 1.0f);

    // A refresh asks for the tier table once and shows the balance as it is.
    PlayerDataMgr::get_Instance()->SetResourceAmount(Window78::kCurrency, 4000000000u);
    window->RefreshTier();
    window->RefreshTier();
    EXPECT_TRUE(TierTableMgr::get_Instance()->IsRequested());
    EXPECT_EQ(TextOf(balance), "4000000000");
}

TEST_F(MainHudWindowTest, ACounterMessageRefreshesWindow78WhileItIsShown)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* root = Element("Window78", canvas);
    auto* window = root->AddComponent<Window78>();
    HudText* balance = TextUnder(Window78::kBalanceName, root);
    ASSERT_TRUE(ui->RegisterWindow(Window78::kWindowId, window));
    window->InitWidgets();
    Window78::InstallView();
    // The counter listeners as the game's start-up installs them.
    PlayerDataHandlers::SetCounterListeners(nullptr, &StepChainMgr::RefreshWindow78Page);
    FrameWriter w;
    w.PutByte(27).PutUInt32(5);
    Packet packet = HandlerPacket(4, 101, w.Body());

    PlayerDataMgr::get_Instance()->SetResourceAmount(Window78::kCurrency, 12);
    // The window is registered but not shown: the message neither writes the balance nor asks for
    // the tier table.
    PlayerDataHandlers::OnCounter(packet);
    EXPECT_EQ(TextOf(balance), "");
    EXPECT_FALSE(TierTableMgr::get_Instance()->IsRequested());

    window->Show(System::ArrayOf<int32_t>::New(0));
    ASSERT_EQ(Window78::GetShown(), window);
    // Changed again after the show, so the 34 read below comes from the message and not from the
    // refresh that the show itself may have made.
    PlayerDataMgr::get_Instance()->SetResourceAmount(Window78::kCurrency, 34);
    PlayerDataHandlers::OnCounter(packet);
    EXPECT_EQ(TextOf(balance), "34");
    EXPECT_TRUE(TierTableMgr::get_Instance()->IsRequested());
}

// The activity area of the special maps through the game's handlers: on a ranked map of a special
// scene (map type 12 in scene kind 2) the rank list of 10/28 shows its places 1 to 3 in order
// (value descending, ids ascending) and 10/29 sorts them again; the scene's time left shows (none
// known yet: 00:00) and the leave button asks with the map's dialog. In the open world the area is
// hidden, and a hidden main screen no longer follows the rank list.
TEST_F(MainHudWindowTest, OnARankedMapTheActivityAreaShowsThePlacesTheTimeLeftAndTheLeave)
{
    MakeWindow();
    GameObject* root = hud->get_gameObject();
    hud->rankRoot = Element("Ranks", root);
    hud->rankTexts = System::ArrayOf<HudText*>::New(MainHudWindow::kRankPlaces);
    for (int32_t p = 0; p < MainHudWindow::kRankPlaces; ++p)
        hud->rankTexts->At(p) = TextUnder("Rank", hud->rankRoot);
    hud->sceneTimeText = TextUnder("SceneTime", root);
    hud->leaveButton = Element("Leave", root);
    GameObject* dialogHolder = NewObject("Dialog");
    dialogHolder->SetActive(false);
    ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialogHolder->AddComponent<DialogWindow>()));
    auto* texts = System::ArrayOf<TextTable>::New(2);
    // The three placeholders are filled with the place, the name and the value, in that order:
    // place 1 held by B with 9 gives "1. B 9".
    texts->At(0) = TextTable{ActivityMgr::kRankText, System::String::NewUtf8("%112&0%. %112&1% %112&2%")};
    texts->At(1) = TextTable{ActivityMgr::kLeaveMapTitle, System::String::NewUtf8("Leave")};
    DataMgr::get_Instance()->StoreTextTable(texts);
    // The handlers of 10/28 (the list) and 10/29 (one value).
    auto dispatch = [](uint8_t subtype, const std::vector<uint8_t>& body) {
        // Passes the body straight to the handler of its subtype, so the window has been told when
        // the call returns.
        Packet packet = HandlerPacket(10, subtype, body);
        if (subtype == 28)
            ActivityHandlers::OnRankList(packet);
        else
            ActivityHandlers::OnRankValue(packet);
    };
    auto places = [this] {
        std::vector<std::string> shown;
        for (int32_t p = 0; p < MainHudWindow::kRankPlaces; ++p)
            shown.push_back(TextOf(hud->rankTexts->At(p)));
        return shown;
    };
    // Both the scene kind and the map type are needed for the ranked area, and both are set before
    // the show, which works out the area.
    SceneMgr::get_Instance()->SetSceneKind(2);
    MapSceneRow ranked{};
    ranked.id = 12;
    SceneMgr::get_Instance()->SetMapTypeRecord(ranked);
    ui->ShowWindow(MainHudWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
    EXPECT_TRUE(Active(hud->rankRoot));
    // The rank area is shown at once, with empty places until the first list comes.
    EXPECT_EQ(places(), (std::vector<std::string>{"", "", ""}));
    EXPECT_TRUE(Active(hud->sceneTimeText->get_gameObject()));
    EXPECT_EQ(TextOf(hud->sceneTimeText), "00:00");
    EXPECT_TRUE(Active(hud->leaveButton));

    FrameWriter list;
    // Sent out of order: C (id 3) with 7, A (id 1) with 7 and B (id 2) with 9. B leads by value,
    // and A comes before C because equal values go by the smaller id.
    list.PutByte(3);
    list.PutUInt16(3).PutUInt32(7).PutText(u"C");
    list.PutUInt16(1).PutUInt32(7).PutText(u"A");
    list.PutUInt16(2).PutUInt32(9).PutText(u"B");
    dispatch(28, list.Body());
    EXPECT_EQ(places(), (std::vector<std::string>{"1. B 9", "2. A 7", "3. C 7"}));
    // Gives id 3 the value 10, which takes C from the last place to the first and moves the other
    // two down.
    dispatch(29, FrameWriter().PutUInt16(3).PutUInt32(10).Body());
    EXPECT_EQ(places(), (std::vector<std::string>{"1. C 10", "2. B 9", "3. A 7"}));

    hud->OnLeaveMap();
    ASSERT_NE(DialogWindow::Registered(), nullptr);
    EXPECT_EQ(System::String::ToUtf8(DialogWindow::Registered()->GetTitle()), "Leave");

    // The open world hides the area; a hidden main screen hears no sort.
    SceneMgr::get_Instance()->SetSceneKind(0);
    MapSceneRow world{};
    world.id = 3;
    SceneMgr::get_Instance()->SetMapTypeRecord(world);
    // The new scene values alone change nothing on the window; this refresh hides the ranks, the
    // time and the leave button.
    hud->RefreshMode();
    EXPECT_FALSE(Active(hud->rankRoot));
    EXPECT_FALSE(Active(hud->sceneTimeText->get_gameObject()));
    EXPECT_FALSE(Active(hud->leaveButton));
    // The ranked scene is set again before the window is hidden, so the unchanged places below can
    // be put down to the hiding and not to the scene.
    SceneMgr::get_Instance()->SetSceneKind(2);
    SceneMgr::get_Instance()->SetMapTypeRecord(ranked);
    hud->SetVisible(false);
    // Id 1 with 20 would put A in the first place. The texts keep the old order, as the hidden
    // window is no longer told of a new sorting.
    dispatch(29, FrameWriter().PutUInt16(1).PutUInt32(20).Body());
    EXPECT_EQ(places(), (std::vector<std::string>{"1. C 10", "2. B 9", "3. A 7"}));
    // The leave dialog went through the prompt manager, which Reset does not destroy.
    PromptMgr::DestroyInstance();
}
