// The territories: the list ends at the first link element of value 0, a missing definition
// leaves a locked entry, 15/111 sets every entry of a scene after clearing all holders, the
// titles by number, the legion queries for a player without a legion, the 10/32 percent (ties
// to even), claimants and the claim replies' texts; paid actions 150 (asked until the toggle is
// ticked) and 151 performed through the dialog's answers.
#include "game/data/records/ActivityDef.h"
#include "game/data/records/LinkRow.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/guild/views/MemberGroupActivityWindow.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/territory/TerritoryMgr.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Checks the territory manager from its tables to its replies: definitions and links are stored,
// entries are built from them, and packets handed to the registered handlers change holders,
// claimants and texts. The fixture rebuilds the managers for each test, echoes text ids and
// records tips in this list, which is cleared at the start of each test. Most checks therefore
// compare text ids. The last test adds a loopback server and a dialog to follow a paid action from
// the question to the frame it sends.
std::vector<std::string>& TerritoryTips()
{
    static std::vector<std::string> tips;
    return tips;
}

// The style is ignored, so the expectations hold only texts.
void RecordTerritoryTip(int32_t, System::String* text)
{
    TerritoryTips().push_back(System::String::ToUtf8(text));
}

// Init comes first because the values array is written through right after it. Value 2 is the
// name's text id, 7000 + id, so definition 501 is named "t7501"; values 5 and 6 come back as the
// entry's detailId and sceneId.
ActivityDef Def(uint8_t key, uint16_t id, uint16_t linkId, uint16_t scene)
{
    ActivityDef def{};
    def.Init(0);
    def.key = key;
    def.id = id;
    def.linkId = linkId;
    def.values->At(2) = static_cast<uint16_t>(7000 + id);
    def.values->At(5) = 40;
    def.values->At(6) = scene;
    return def;
}

// Activity 58 links row 9: values 11, 12, 0, 14 (flag ids 60, 61, 62, 63); definition 60 lies in
// scene 300, 63 in scene 301, and 61 (scene 300) only withSecond.
void StoreTables(bool withSecond)
{
    // The array is sized to what is stored, so without the second definition no blank row is left
    // at the end.
    auto* defs = System::ArrayOf<ActivityDef>::New(withSecond ? 4 : 3);
    // The link id 9 has to equal the key of the link row below, or the activity finds no
    // territories.
    defs->At(0) = Def(TerritoryMgr::kActivityKey, 58, 9, 0);
    defs->At(1) = Def(60, 501, 0, 300);
    defs->At(2) = Def(63, 504, 0, 301);
    if (withSecond)
        defs->At(3) = Def(61, 502, 0, 300);
    ActivityTables::get_Instance()->StoreActivityDefs(defs);
    auto* links = System::ArrayOf<LinkRow>::New(1);
    links->At(0).Init(0);
    links->At(0).key = 9;
    // The 0 in third place ends the list, so 14 is never reached although its definition, 63, is
    // stored.
    const uint32_t values[] = {11, 12, 0, 14};
    // Item i gets title text 8000 + i, reward 900 + i and flag id 60 + i, and the flag id selects
    // the definition by key. Item 1 is thus value 12, "t8001", reward 901 and definition 61.
    for (int32_t i = 0; i < 4; ++i)
        links->At(0).items->At(i) = LinkItem{values[i], 8000u + i, static_cast<uint16_t>(900 + i), static_cast<uint16_t>(60 + i)};
    ActivityTables::get_Instance()->StoreLinkRows(links);
}

// Looks the handler up by group and subtype instead of calling it directly, so the registration is
// tested along with the handling.
void Deliver(uint8_t group, uint8_t subtype, const std::vector<uint8_t>& body)
{
    Packet packet = HandlerPacket(group, subtype, body);
    NetClient::GetHandler(group, subtype)(packet);
}

class TerritoryMgrTest : public ApiTest
{
protected:
    TerritoryMgrTest()
    {
        Reset();
        TerritoryTips().clear();
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler(&RecordTerritoryTip);
    }
    ~TerritoryMgrTest() override
    {
        TextUtil::SetTipHandler(nullptr);
        // The text source is a member of the fixture, so the global pointer is cleared before the
        // member is destroyed.
        TextUtil::SetTextSource(nullptr);
        Reset();
    }
    // Runs before and after each test. Dropping the guild manager as well leaves the player
    // without a legion, which the holder queries below depend on.
    static void Reset()
    {
        TerritoryMgr::DestroyInstance();
        ActivityTables::DestroyInstance();
        GuildMgr::DestroyInstance();
    }
    static TerritoryMgr* Territories() { return TerritoryMgr::get_Instance(); }
    static std::string Utf8(System::String* text) { return System::String::ToUtf8(text); }
    // Builds the 15/111 body: a count byte, then for each holder the scene, the legion id, its
    // name and a state byte, here 2.
    static std::vector<uint8_t> Holders(std::initializer_list<std::pair<uint16_t, uint16_t>> holders)
    {
        FrameWriter w;
        w.PutByte(static_cast<uint8_t>(holders.size()));
        for (const auto& [scene, legion] : holders)
            w.PutUInt16(scene).PutUInt16(legion).PutText(u"Wardens").PutByte(2);
        return w.Body();
    }

    EchoTextSource texts{"t"};
};
} // namespace

TEST_F(TerritoryMgrTest, TheListEndsAtTheFirstEmptyElement)
{
    StoreTables(false);
    ASSERT_EQ(Territories()->GetEntryCount(), 2);
    TerritoryEntry* first = Territories()->GetEntry(0);
    EXPECT_EQ(first->id, 501);
    EXPECT_EQ(first->sceneId, 300);
    // The icon, reward and title come from the link item, while id, scene, name and detail come
    // from the definition.
    EXPECT_EQ(first->iconId, 11);
    EXPECT_EQ(first->rewardId, 900);
    EXPECT_EQ(Utf8(first->name), "t7501");
    EXPECT_EQ(first->detailId, 40);
    // Definition 61 is missing: a locked entry with only the link's fields.
    TerritoryEntry* second = Territories()->GetEntry(1);
    EXPECT_EQ(second->id, 0);
    EXPECT_EQ(second->sceneId, 0);
    EXPECT_EQ(Utf8(second->title), "t8001");
    // An index past the end gives null, whereas GetTitleByNumber below answers a number out of
    // range with an empty text.
    EXPECT_EQ(Territories()->GetEntry(2), nullptr);

    // Numbers start at 1: with two entries 0 and 3 are both outside, and 1 is entry 0.
    EXPECT_EQ(Utf8(Territories()->GetTitleByNumber(0)), "");
    EXPECT_EQ(Utf8(Territories()->GetTitleByNumber(3)), "");
    EXPECT_EQ(Utf8(Territories()->GetTitleByNumber(1)), "t8000");
}

TEST_F(TerritoryMgrTest, HoldersAreSetBySceneAfterEveryHolderIsCleared)
{
    StoreTables(true);
    // Both entries lie in scene 300, so this single record has to reach the two of them.
    Deliver(15, 111, Holders({{300, 12}}));
    EXPECT_EQ(Territories()->GetEntry(0)->holderId, 12);
    EXPECT_EQ(Territories()->GetEntry(1)->holderId, 12);
    EXPECT_EQ(Territories()->GetEntry(0)->state, 2);
    EXPECT_EQ(Utf8(Territories()->GetEntry(1)->holderName), "Wardens");
    // Scene 301 belongs only to definition 63, which is behind the end of the list. No entry takes
    // the new holder, and the clearing alone decides the result.
    Deliver(15, 111, Holders({{301, 5}}));
    EXPECT_FALSE(Territories()->GetEntry(0)->IsHeld());
    EXPECT_FALSE(Territories()->GetEntry(1)->IsHeld());
    EXPECT_EQ(Territories()->GetEntryByScene(300)->id, 501);
    // An unknown scene gives an entry with id 0, not null, so the result can be read without a
    // check.
    EXPECT_EQ(Territories()->GetEntryByScene(999)->id, 0);

    // Without a legion (id 0) the held-title query looks at the first entry without a holder.
    EXPECT_EQ(Utf8(Territories()->GetPlayerHeldTitle()), "t8000");
    // This query also matches legion id 0 with an entry that has no holder, while the two queries
    // after the selection answer false.
    EXPECT_TRUE(Territories()->IsPlayerHoldingScene(300));
    Territories()->Select(0);
    EXPECT_FALSE(Territories()->IsSelectedHeldByPlayer());
    EXPECT_FALSE(Territories()->IsPlayerHoldingAny());
    // Without a holder the name falls back to text 21461.
    EXPECT_EQ(Utf8(Territories()->GetSelectedHolderName()), "t21461");
}

TEST_F(TerritoryMgrTest, TheProgressLineRoundsHalvesToEven)
{
    // The halves show the rounding: 1/8 is 12.5 and goes down to 12, 3/8 is 37.5 and goes up to
    // 38, 5/1000 is 0.5 and goes to 0. A total of 0 gives 0 and is not divided by.
    const struct
    {
        uint32_t done;
        uint32_t total;
        int32_t percent;
    } cases[] = {{1, 0, 0}, {1, 8, 12}, {3, 8, 38}, {1, 3, 33}, {8, 8, 100}, {5, 1000, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TerritoryMgr::ProgressPercent(c.done, c.total), c.percent) << c.done << "/" << c.total;
    StoreTables(false);
    // The name at the end of the body chooses the status text: 100519 when it is empty, 100520
    // when it is given. The echoed texts have no placeholders, so only the choice shows here.
    Deliver(10, 32, FrameWriter().PutUInt16(1).PutUInt32(1).PutUInt32(8).PutText(u"").Body());
    EXPECT_EQ(Utf8(Territories()->GetHudStatusText()), "t100519");
    Deliver(10, 32, FrameWriter().PutUInt16(1).PutUInt32(1).PutUInt32(8).PutText(u"Rook").Body());
    EXPECT_EQ(Utf8(Territories()->GetHudStatusText()), "t100520");
    Territories()->ClearHudTexts();
    EXPECT_EQ(Utf8(Territories()->GetHudProgressText()), "");
}

TEST_F(TerritoryMgrTest, ClaimantsAndClaimRepliesOfTheSelectedTerritory)
{
    StoreTables(true);
    // The claimant message is stored on the selected entry, so the selection has to come first.
    Territories()->Select(1);
    FrameWriter claimants;
    // The second byte is the declared count, 9, with a single claimant after it; reading must stop
    // where the body ends. The last three bytes are the claimant's values, of which valueC is the
    // 3.
    claimants.PutByte(1).PutByte(9).PutUInt16(4).PutText(u"Ayla").PutByte(1).PutByte(2).PutByte(3);
    Deliver(15, 30, claimants.Body()); // a count of 9 over one claimant
    ASSERT_EQ(Territories()->GetSelectedClaimantCount(), 1);
    EXPECT_EQ(Territories()->GetEntry(1)->claimants->Get(0).valueC, 3);

    // The id comes low byte first: F8 01 is 504 and F5 01 is 501. Definition 504 is not among the
    // entries, so its id is kept but its title is empty; 501 is entry 0.
    Deliver(15, 29, {1, 0xF8, 0x01});
    EXPECT_EQ(Territories()->GetClaimedId(), 504);
    EXPECT_EQ(Utf8(Territories()->GetClaimedTitle()), "");
    Deliver(15, 29, {1, 0xF5, 0x01});
    EXPECT_EQ(Utf8(Territories()->GetClaimedTitle()), "t8000");
    EXPECT_EQ(Territories()->GetClaimedDetailId(), 40);

    for (uint8_t code : {2, 3, 9})
        Deliver(15, 29, {code});
    for (uint8_t result : {1, 2, 3, 4, 5})
        Deliver(15, 5, {result});
    // Compares the whole list since the start of the test: eight texts in order of delivery, as
    // many as the replies with codes 2, 3, 9 and 1 to 5. A further tip from one of the earlier
    // messages would fail it too.
    EXPECT_EQ(TerritoryTips(), (std::vector<std::string>{"t210613", "t980087", "t980088", "t100482", "t210611",
                                                         "t210612", "t210527", "t210550"}));
    // Three roles are sent, and the index starts at 0, so index 2 is the 9. Indexes past them give
    // 0.
    Deliver(15, 112, FrameWriter().PutUInt16(7).PutUInt16(0).PutUInt16(9).Body());
    EXPECT_EQ(Territories()->GetFeaturedRole(2), 9);
    EXPECT_EQ(Territories()->GetFeaturedRole(5), 0);
    EXPECT_EQ(Territories()->GetFeaturedRole(6), 0);
}

// The claim's success turns window 138's switch on while that window is on screen.
TEST_F(TerritoryMgrTest, ASuccessfulClaimTurnsTheVisibleWindow138sSwitchOn)
{
    RegisterMemberGroupActivityClasses();
    UIMgr::ResetStatics();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    auto* window = NewObject(MemberGroupActivityWindow::kName)->AddComponent<MemberGroupActivityWindow>();
    ASSERT_TRUE(ui->RegisterWindow(MemberGroupActivityWindow::kWindowId, window));
    // Success alone is not enough while the window is hidden, and result 2 below is not enough
    // while it is visible; the switch needs both conditions.
    Deliver(15, 5, {1});
    EXPECT_FALSE(window->GetSwitchOn()) << "hidden";
    window->SetVisible(true);
    Deliver(15, 5, {2});
    EXPECT_FALSE(window->GetSwitchOn());
    Deliver(15, 5, {1});
    EXPECT_TRUE(window->GetSwitchOn());
    UIMgr::ResetStatics();
}

TEST_F(TerritoryMgrTest, PaidEntriesAskUntilTheToggleIsTickedAndExtrasAlwaysAsk)
{
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    NuvraEngine::GameObject* holder = NewObject("Dialog");
    holder->SetActive(false);
    ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, holder->AddComponent<DialogWindow>()));
    DialogWindow* dialog = DialogWindow::Registered();
    ASSERT_NE(dialog, nullptr);
    // A real template instead of the echoed id, so that the amount and the price can be checked in
    // the dialog's text.
    texts.Set(100491, "{0} more for {1}");
    PaidActionMgr::get_Instance()->SetEntry(TerritoryMgr::kEntryAction, 1, 30, 0, 0);
    // The 50 and the 4 return in the question as "4 more for 50".
    PaidActionMgr::get_Instance()->SetEntry(TerritoryMgr::kExtraAction, 1, 50, 4, 0);
    // 1000 of resource 1 covers the three entries at 30 and the extra at 50, so no step stops for
    // lack of it.
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 1000);
    auto sent = [&server] { return NetTest::NextSentFrame(server); };

    // No territory is claimed yet, so the entry ends in a tip and nothing is asked.
    Territories()->BeginPaidEntry();
    EXPECT_EQ(TerritoryTips(), (std::vector<std::string>{"t100530"}));
    Territories()->SetClaimedId(504);
    // Confirmed with the toggle clear: performed, and the next entry asks again.
    Territories()->BeginPaidEntry();
    EXPECT_EQ(Utf8(dialog->GetSecondaryTitle()), "t100531");
    dialog->PressToggleConfirmButton(2);
    // These bytes are in hexadecimal: 96 is action 150, and 97 further down is 151.
    EXPECT_EQ(sent(), "3/31: 96 00 00");
    EXPECT_TRUE(Territories()->GetConfirmEntry());
    // Ticked: performed, and the next entry is performed without asking.
    Territories()->BeginPaidEntry();
    dialog->SetToggleChecked(true);
    dialog->PressToggleConfirmButton(2);
    EXPECT_EQ(sent(), "3/31: 96 00 00");
    EXPECT_FALSE(Territories()->GetConfirmEntry());
    Territories()->BeginPaidEntry();
    // No button was pressed since the last frame, so this one can only come from BeginPaidEntry
    // itself.
    EXPECT_EQ(sent(), "3/31: 96 00 00");

    // The toggle ticked above is still in force, yet the extra opens its question, because it does
    // not look at that setting.
    Territories()->BeginPaidExtra();
    EXPECT_EQ(Utf8(dialog->GetText()), "4 more for 50");
    dialog->PressMessageButton(2);
    EXPECT_EQ(sent(), "3/31: 97 00 00");
    // Choice 2 confirms; 7 is another answer and must send nothing.
    Territories()->OnPaidActionChoice(7);
    EXPECT_EQ(sent(), "none");

    // The fixture's Reset covers three managers only, so the connection, the waits and the other
    // managers used here are taken down by the test. The client closes before its server stops.
    NetClient::Close();
    server.Stop();
    RequestWaitMgr::get_Instance()->ClearAll();
    PaidActionMgr::DestroyInstance();
    PromptMgr::DestroyInstance();
    UIMgr::DestroyInstance();
    UIMgr::ClearNavigationStack();
    PlayerDataMgr::DestroyInstance();
}
