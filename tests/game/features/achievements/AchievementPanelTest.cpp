// Window 36's achievement and title panel: the rows of a category (platform availability, the
// unclaimed-reached-sort-key order), the status of an item with its claim button, the category
// marks, the milestone bar's value, the titles with owned ones first, their bonus sum and the
// equip button, and a claim and a title change answered by the loopback server through the
// client's dispatch; over the scripting API's test host.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/GameConst.h"
#include "game/data/records/QuestObjective.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/records/TitleRow.h"
#include "game/data/tables/ActivityTables.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/achievements/AchievementHandlers.h"
#include "game/features/achievements/AchievementMgr.h"
#include "game/features/achievements/views/AchievementPanel.h"
#include "game/features/achievements/views/Window36.h"
#include "game/world/scene/SceneActorHandlers.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>


namespace
{
using PanelText = NuvraEngine::UI::Text;

// One achievement row as a test writes it. The field order is what the tests' positional braces
// rely on, so {1, 1, 5, 11, 21} is id 1, category 1, sort key 5, reached by flag 11 and claimed by
// flag 21. Moving a field would shift every such list.
struct PanelRow
{
    uint16_t id;
    uint8_t category;
    uint16_t sortKey;
    uint16_t reachedFlag;
    uint16_t claimedFlag;
    uint8_t kind = 1;
    uint32_t threshold = 0;
    // Decides whether the panel lists the row. The default 1 is listed on the platform the test
    // runs on, 0 is not.
    uint8_t mode = 1;
    uint16_t rewardId = 0;
};

// Builds window 36 by hand with just the objects these tests read, and puts the real achievement
// panel behind it. Data goes in through Load, LoadTitles and SetFlags before Show makes the panel
// read it.
class AchievementPanelTest : public ApiTest
{
protected:
    AchievementPanelTest()
    {
        // The managers are process-wide, so whatever an earlier test left in them goes before
        // anything here reads them.
        Destroy();
        TextUtil::SetTextSource(&texts);
        RegisterWindow36Classes();
        // The call hands back the factory it replaces, kept so the destructor can restore it. It
        // has to come before InstallAchievementPanel, or the panel's own factory would be the one
        // kept.
        previousFactory = Window36::SetPanelFactory(Window36::kAchievementMode, nullptr);
        InstallAchievementPanel();
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* root = NewObject("Window");
        window = root->AddComponent<Window36>();
        window->firstPage = NewObject("First", root);
        window->secondPage = NewObject("Second", root);
        // The names come from the panel's own constants, so a rename there reaches this hierarchy
        // too. One plate is enough: the title of plate kind 2 in the last test shows it.
        NuvraEngine::GameObject* display = NewObject(AchievementPanel::kTitleDisplayName, window->secondPage);
        noTitle = NewObject(AchievementPanel::kNoTitleName, display);
        plate = NewObject(AchievementPanel::kPlateNames[0], display);
        window->countText = NewText("Count", root);
        window->titleNameText = NewText("TitleName", root);
        window->bonusText = NewText("Bonus", root);
        window->ownedCountText = NewText("Owned", root);
        window->equipButton = NewObject("Equip", root)->AddComponent<NuvraEngine::UI::Button>();
        equipLabel = NewText("Label", window->equipButton->get_gameObject());
        window->ownedOnlyToggle = NewObject("OwnedOnly", root)->AddComponent<NuvraEngine::UI::Toggle>();
        // Two tabs: index 0 for the achievements, index 1 for the titles.
        for (int32_t i = 0; i < 2; ++i)
        {
            window->tabButtons->At(i).label = NewText("TabLabel", root);
            window->tabButtons->At(i).selectedMark = NewObject("TabMark", root);
        }
        EXPECT_TRUE(ui->RegisterWindow(Window36::kWindowId, window));
    }
    ~AchievementPanelTest() override
    {
        // Runs even when a failed ASSERT left the test body before its own Close.
        NetClient::Close();
        Window36::SetPanelFactory(Window36::kAchievementMode, previousFactory);
        UIMgr::ResetStatics();
        // The text source is a member of this fixture, so the global pointer to it must be cleared
        // before the member is destroyed.
        TextUtil::SetTextSource(nullptr);
        Destroy();
    }
    // Called on both ends of a test. RequestWaitMgr is not among these, which is why the loopback
    // test clears it itself.
    static void Destroy()
    {
        AchievementMgr::DestroyInstance();
        ActivityTables::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }

    PanelText* NewText(const char* name, NuvraEngine::GameObject* parent)
    {
        return NewObject(name, parent)->AddComponent<PanelText>();
    }

    // Replaces the whole achievement table. Flags live in PlayerDataMgr and are not touched, so
    // SetFlags may come before or after.
    static void Load(const std::vector<PanelRow>& rows)
    {
        auto* array = System::ArrayOf<AchievementRow>::New(static_cast<int32_t>(rows.size()));
        int32_t at = 0;
        // Designated initialisers must follow the order in which AchievementRow declares its
        // fields, so keep this order when adding one.
        for (const PanelRow& r : rows)
            array->At(at++) = AchievementRow{.id = r.id, .category = r.category, .sortKey = r.sortKey, .frameKind = 0,
                                             .reachedFlag = r.reachedFlag, .rewardId = r.rewardId,
                                             .claimedFlag = r.claimedFlag, .kind = r.kind, .value1 = r.threshold,
                                             .value2 = 0, .value3 = 0, .value4 = 0, .value5 = 0, .spare = 0,
                                             .mode = r.mode};
        ActivityTables::get_Instance()->StoreAchievementRows(array);
        // The manager is dropped after the rows are stored, and the call below builds a new one
        // over them. In the other order it could still hold the previous rows.
        AchievementMgr::DestroyInstance();
        AchievementMgr::get_Instance();
    }
    // Only sets flags; one set earlier in a test stays set until Destroy.
    static void SetFlags(std::initializer_list<int32_t> flags)
    {
        for (int32_t flag : flags)
            PlayerDataMgr::get_Instance()->SetFlag(flag, true);
    }
    // Titles 1..n: owned flag, bonus 1 (kind, value), bonus 2 (kind, value), plate kind.
    static void LoadTitles(const std::vector<std::vector<int32_t>>& titles)
    {
        // Each entry needs at least five numbers, since those are read without a size check; the
        // sixth, the plate kind, is optional and 0 when left out. {802, 3, 10, 0, 0} in second
        // place becomes title 2, owned by flag 802, with a bonus of kind 3 worth 10 and no plate.
        auto* rows = System::ArrayOf<TitleRow>::New(static_cast<int32_t>(titles.size()));
        for (size_t i = 0; i < titles.size(); ++i)
        {
            TitleRow& row = rows->At(static_cast<int32_t>(i));
            row.id = static_cast<uint16_t>(i + 1);
            row.value2 = static_cast<uint16_t>(titles[i][0]);
            row.value4 = static_cast<uint8_t>(titles[i][1]);
            row.value5 = static_cast<uint16_t>(titles[i][2]);
            row.value6 = static_cast<uint8_t>(titles[i][3]);
            row.value7 = static_cast<uint16_t>(titles[i][4]);
            row.value3 = static_cast<uint8_t>(titles[i].size() > 5 ? titles[i][5] : 0);
        }
        DataMgr::get_Instance()->StoreTitleRows(rows);
        // Rebuilds the manager over the new titles. The achievement rows stay in ActivityTables,
        // so Load followed by LoadTitles keeps both.
        AchievementMgr::DestroyInstance();
        AchievementMgr::get_Instance();
    }

    AchievementPanel* Show()
    {
        auto* args = System::ArrayOf<int32_t>::New(1);
        window->Show(args);
        // Null when the window's current panel is of another type, so a test should check the
        // result or its first use will crash.
        return dynamic_cast<AchievementPanel*>(window->GetCurrentPanel());
    }
    // Reads the panel's list afresh on each call, so a test can poll it until a reply has changed
    // the order.
    static std::vector<uint16_t> Ids(AchievementPanel* panel)
    {
        std::vector<uint16_t> ids;
        for (int32_t i = 0; i < panel->GetAchievements()->GetCount(); ++i)
            ids.push_back((*panel->GetAchievements())[i].id);
        return ids;
    }
    // An item view with the parts the fills touch.
    PanelListItemView NewView(const char* rootName)
    {
        PanelListItemView view;
        // Marks and buttons begin active, as new objects do. A mark still active after a fill may
        // therefore have been switched on or simply left alone.
        view.root = NewObject(rootName);
        view.textA = NewText("A", view.root);
        view.imageB = NewObject("B", view.root)->AddComponent<NuvraEngine::UI::Image>();
        view.buttonG = NewObject("G", view.root)->AddComponent<NuvraEngine::UI::Button>();
        NewText("Label", view.buttonG->get_gameObject());
        view.imageF = NewObject("F", view.root)->AddComponent<NuvraEngine::UI::Image>();
        view.markH = NewObject("H", view.root);
        view.markI = NewObject("I", view.root);
        view.textJ = NewText("J", view.root);
        view.textK = NewText("K", view.root);
        return view;
    }
    // A missing text component, a null string and an empty one all come out as "", so a comparison
    // with "" cannot tell them apart.
    static std::string Str(PanelText* text)
    {
        return text == nullptr || text->get_text() == nullptr ? "" : text->get_text()->ToUtf8();
    }
    static std::string Label(NuvraEngine::UI::Button* button)
    {
        return Str(button->get_gameObject()->GetComponentInChildren<PanelText>());
    }

    // Answers a text id with "#" and the id, so "#20514" in an expectation means text 20514 was
    // asked for. Set replaces the answer for a single id.
    EchoTextSource texts{"#"};
    Window36::PanelFactory previousFactory = nullptr;
    UIMgr* ui = nullptr;
    Window36* window = nullptr;
    PanelText* equipLabel = nullptr;
    NuvraEngine::GameObject* noTitle = nullptr;
    NuvraEngine::GameObject* plate = nullptr;
};
} // namespace

TEST_F(AchievementPanelTest, ACategoryListsItsShownRowsUnclaimedThenReachedThenBySortKey)
{
    // Flags: 11 reached 2, 12 reached and 22 claimed 3, 13 reached 4.
    const uint8_t hiddenHere = GameConst::PlatformId() == 2 ? 2 : 3;
    // Rows 6 and 7 must not be listed: mode 0 is hidden everywhere, and hiddenHere is 2 on
    // platform 2 and 3 on any other. Their sort key 0 would put them ahead of row 4 if they were.
    // Row 8 belongs to category 2.
    Load({{1, 1, 5, 11, 21}, {2, 1, 1, 12, 22}, {3, 1, 9, 13, 23}, {4, 1, 2, 14, 24}, {5, 1, 3, 15, 25},
          {6, 1, 0, 16, 26, 1, 0, 0}, {7, 1, 0, 17, 27, 1, 0, hiddenHere}, {8, 2, 0, 18, 28}});
    SetFlags({11, 12, 22, 13});
    AchievementPanel* panel = Show();
    ASSERT_NE(panel, nullptr);
    // Reached, unclaimed by sort key (3: 9 after 1: 5), then locked (4, 5), then claimed (2).
    EXPECT_EQ(Ids(panel), (std::vector<uint16_t>{1, 3, 4, 5, 2}));
    // Counts the reached rows 1, 2 and 3, the claimed one included.
    EXPECT_EQ(Str(window->countText), "3");
    EXPECT_TRUE(window->firstPage->get_activeSelf());
    EXPECT_FALSE(window->secondPage->get_activeSelf());
    EXPECT_EQ(Str(window->tabButtons->At(1).label), "#20514");
    EXPECT_TRUE(window->tabButtons->At(0).selectedMark->get_activeSelf());
    EXPECT_FALSE(window->tabButtons->At(1).selectedMark->get_activeSelf());

    // Takes a zero-based index, so 1 selects category 2.
    panel->SelectCategory(1);
    EXPECT_EQ(Ids(panel), (std::vector<uint16_t>{8}));
    // A new show starts at the first category again, the same panel kept.
    EXPECT_EQ(Show(), panel);
    EXPECT_EQ(panel->GetCategory(), 0);
}

TEST_F(AchievementPanelTest, AnItemShowsItsStatusAndOnlyAClaimableOneClaims)
{
    // Row 1 is reached and carries reward 6, row 2 is claimed, row 3 is locked. Row 4 makes a
    // second category whose only row is claimed.
    Load({{1, 1, 1, 11, 21, 1, 0, 1, 6}, {2, 1, 2, 12, 22}, {3, 1, 3, 13, 23}, {4, 2, 0, 19, 29}});
    SetFlags({11, 12, 22, 19, 29});
    // Reward 6: item 40 times 1500.
    auto* rewards = System::ArrayOf<RewardRecord>::New(1);
    rewards->At(0).id = 6;
    rewards->At(0).entries = System::ArrayOf<QuestRewardEntry>::New(1);
    rewards->At(0).entries->At(0).wordA = 40;
    rewards->At(0).entries->At(0).value = 1500;
    DataMgr::get_Instance()->StoreRewardRecords(rewards);
    AchievementPanel* panel = Show();
    ASSERT_EQ(Ids(panel), (std::vector<uint16_t>{1, 3, 2}));
    struct Case
    {
        int32_t index;
        bool claimedMark;
        bool buttonShown;
        std::string label;
        bool interactable;
    };
    // The index is a place in the sorted list 1, 3, 2, not a row id: 0 is the claimable row 1, 1
    // the locked row 3 and 2 the claimed row 2, whose button is hidden.
    for (const Case& c : {Case{0, false, true, "#20515", true}, Case{1, false, true, "#20516", false},
                          Case{2, true, false, "", true}})
    {
        SCOPED_TRACE(c.index);
        // The root's name tells FillItem which kind of item to fill. The category loop below calls
        // it on the same panel with the same indices, and only the name differs.
        PanelListItemView view = NewView(AchievementPanel::kAchievementItemName);
        panel->FillItem(c.index, view);
        EXPECT_EQ(view.markH->get_activeSelf(), c.claimedMark);
        EXPECT_EQ(view.buttonG->get_gameObject()->get_activeSelf(), c.buttonShown);
        EXPECT_EQ(Label(view.buttonG), c.label);
        EXPECT_EQ(view.buttonG->get_interactable(), c.interactable);
        // Row 1's reward shows its amount; the others have none.
        EXPECT_EQ(Str(view.textJ), c.index == 0 ? "1500" : "");
        EXPECT_EQ(view.imageB->get_enabled(), c.index == 0);
    }

    // Category items: the open mark for a reached, unclaimed row's category (category 2's row
    // is claimed), the selection mark, and both marks left alone past the categories there are.
    for (int32_t index : {0, 1, 2})
    {
        SCOPED_TRACE(index);
        PanelListItemView view = NewView("Category");
        panel->FillItem(index, view);
        // There are two categories. Index 0 has an open row and is selected, so both marks are on;
        // index 1 has neither. Index 2 is past the end, and its marks are still on only because
        // they started that way.
        EXPECT_EQ(view.markH->get_activeSelf(), index != 1);
        EXPECT_EQ(view.markI->get_activeSelf(), index != 1);
    }
}

TEST_F(AchievementPanelTest, TheMilestoneBarFollowsTheReachedCountBetweenThresholds)
{
    struct Case
    {
        std::vector<uint32_t> thresholds;
        uint32_t reached;
        float value;
    };
    // Each of the three thresholds is worth a third of the bar, so 10 gives 2/3 and 15 gives 1.
    // With 7 reached, 3 short of 10, the shortfall is scaled by the gap that follows 10: 3 / (3 *
    // 10) off when the last threshold is 20, leaving about 0.567, and 3 / (3 * 5) off when it is
    // 15, leaving about 0.467. A count past the last threshold, a count of 0 and an empty list all
    // give 0.
    for (const Case& c : {Case{{5, 10, 20}, 7, 2.0f / 3 - 3.0f / 30}, Case{{5, 10, 15}, 7, 2.0f / 3 - 3.0f / 15},
                          Case{{5, 10, 15}, 10, 2.0f / 3}, Case{{5, 10, 15}, 15, 1.0f},
                          Case{{5, 10, 15}, 16, 0.0f}, Case{{5, 10, 15}, 0, 0.0f}, Case{{}, 3, 0.0f}})
    {
        SCOPED_TRACE(c.reached);
        EXPECT_NEAR(MilestoneBarValue(c.thresholds.data(), static_cast<int32_t>(c.thresholds.size()), c.reached),
                    c.value, 1e-5f);
    }
}

TEST_F(AchievementPanelTest, TitlesListOwnedFirstWithTheirBonusSumAndTheEquipLabel)
{
    // Titles 1..4: 2 and 4 owned; bonus kinds (3, 0) and (3, 5) with values (10, 0) and (4, 7).
    LoadTitles({{801, 1, 1, 0, 0}, {802, 3, 10, 0, 0}, {803, 2, 2, 0, 0}, {804, 3, 4, 5, 7}});
    AchievementPanel* panel = Show();
    panel->SelectTab(true);
    EXPECT_FALSE(window->firstPage->get_activeSelf());
    EXPECT_TRUE(window->secondPage->get_activeSelf());
    EXPECT_TRUE(window->tabButtons->At(1).selectedMark->get_activeSelf());
    // No title is owned yet, so there is nothing to sum and a fixed text stands in for the
    // bonuses.
    EXPECT_EQ(Str(window->bonusText), "#21415");
    EXPECT_EQ(Str(window->ownedCountText), "0/4");

    SetFlags({802, 804});
    // The list and its counts are built when the tab is selected, so it is selected again after
    // the flags change.
    panel->SelectTab(true);
    ASSERT_EQ(window->titles->GetLength(), 4);
    EXPECT_EQ(window->titles->At(0).id, 2);
    EXPECT_EQ(window->titles->At(1).id, 4);
    EXPECT_EQ(Str(window->ownedCountText), "2/4");
    // Kinds 3 (10 + 4) and 5 (7), by their attribute names; kind 0 is summed but not shown.
    texts.Set(AchievementPanel::kBonusFormatText, "+{0}");
    // The first part is text 20043 followed by 14, the second text 20045 followed by 7, each
    // ending in a space. The summary is built directly because the window's own text was filled
    // before the format was replaced. Titles 1 and 3 are not owned and add nothing.
    EXPECT_EQ(panel->BuildBonusSummary()->ToUtf8(), "+#2004314 +#200457 ");
    EXPECT_EQ(Str(window->titleNameText), "#21560");
    EXPECT_EQ(Str(equipLabel), "#20521");
    EXPECT_TRUE(noTitle->get_activeSelf());
    EXPECT_FALSE(plate->get_activeSelf());

    // The handler receives the toggle rather than a value, so the toggle is switched before the
    // handler is called.
    window->ownedOnlyToggle->set_isOn(true);
    window->OnOwnedOnlyToggle(window->ownedOnlyToggle);
    EXPECT_EQ(window->titles->GetLength(), 2);
    // A title item: owned colours, its bonus texts, the selection mark.
    PanelListItemView view = NewView("Title");
    // Index 1 of the owned titles is title 4, with kind 3 worth 4 and kind 5 worth 7.
    panel->FillItem(1, view);
    EXPECT_EQ(Str(view.textJ), "+#200434");
    EXPECT_EQ(Str(view.textK), "+#200457");
    EXPECT_FALSE(view.markI->get_activeSelf());
    EXPECT_FALSE(view.markH->get_activeSelf());
    // Hiding the window lists every title again on the next title page.
    window->OnVisible(false);
    panel->SelectTab(true);
    EXPECT_EQ(window->titles->GetLength(), 4);
}

TEST_F(AchievementPanelTest, TheLoopbackServerAnswersAClaimAndATitleChangeThroughTheDispatch)
{
    Load({{1, 1, 1, 11, 21}, {2, 1, 2, 12, 22}});
    // One title of plate kind 2 without bonuses, owned through flag 801.
    LoadTitles({{801, 0, 0, 0, 0, 2}});
    SetFlags({11, 12, 801});
    AchievementHandlers::Register();
    SceneActorHandlers::Register();
    RequestWaitMgr::get_Instance()->ClearAll();
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    LoopbackGameWorld world(server, GameWorldConfig{});
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    // Drops whatever was sent while connecting, so the next frame read is the claim.
    while (server.ReadFrame(0).has_value())
        continue;

    AchievementPanel* panel = Show();
    ASSERT_EQ(Ids(panel), (std::vector<uint16_t>{1, 2}));
    PanelListItemView view = NewView(AchievementPanel::kAchievementItemName);
    panel->FillItem(0, view);
    // Runs the click listener that FillItem put on the button. The frame carries row id 1 as 16
    // bits, low byte first.
    view.buttonG->get_onClick()->Invoke();
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/15: 01 00");
    // The server's flag for the claim arrives first; the reply reorders the list.
    SetFlags({21});
    ASSERT_TRUE(NetTest::PumpUntil([&] { return Ids(panel) == std::vector<uint16_t>{2, 1}; }, 3000));

    // The equip button wears the selected title; the reply for the player's own actor shows it.
    panel->SelectTab(true);
    window->OnEquipTitle();
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/118: 01 00");
    // The frame names an actor by a 32-bit number, followed by the 16-bit title id. The player's
    // own number is used so that title 1 becomes the one worn here.
    const uint32_t own = PlayerDataMgr::get_Instance()->GetPlayerNumber();
    server.SendBytes(FrameWriter().PutUInt32(own).PutUInt16(1).Frame(4, 118));
    ASSERT_TRUE(NetTest::PumpUntil([] { return AchievementMgr::get_Instance()->GetEquippedTitle() == 1; }, 3000));
    EXPECT_EQ(Str(equipLabel), AchievementPanel::kTakeOffText);
    // Its plate (kind 2) shows in place of the no-title mark.
    EXPECT_TRUE(plate->get_activeSelf());
    EXPECT_FALSE(noTitle->get_activeSelf());
    // Worn: the button takes it off with 0.
    window->OnEquipTitle();
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/118: 00 00");
    // The client closes before the server stops, and pending waits are cleared so that none
    // reaches the next test.
    NetClient::Close();
    server.Stop();
    RequestWaitMgr::get_Instance()->ClearAll();
}
