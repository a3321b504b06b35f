// The lineup manager: the working copies from the player's formations, the edit rules with their
// tip texts, the grid geometry, the save burst (4/13 then 4/9 ascending) read from a loopback game
// server, the replies and the lineup handlers' refusals of bad server lineups, and a save round
// trip against the scripted world.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/BattleUnitRow.h"
#include "game/data/records/CharacterRow.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/data/tables/ItemRow.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/lineup/views/LineupStage.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "game/data/records/LineupRows.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/features/lineup/views/SlotItemPickWindow.h"
#include "game/features/lineup/views/SlotItemStageUpWindow.h"
#include "game/features/lineup/views/SlotItemTrainingWindow.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/ui/LoopScrollList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/lineup/views/LineupHandlers.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/views/TeamFormationPanel.h"
#include "tests/game/features/lineup/PartyMembers.h"
#include "game/features/playerdata/PlayerDataHandlers.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/views/TipWindow.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/data/AttributeFixtures.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/support/ScannedRows.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// Roster: slot 0 the main unit (template 10, kind 1); slot 1 template 11 (kind 2); slot 2
// template 12 (kind 2, the same kind as slot 1); slot 3 template 13 (kind 3) with state 2;
// slots 4-8 templates 14-18 (kinds 4-8), slot 5's state 1.
class LineupMgrTest : public ApiTest
{
protected:
    LineupMgrTest() : texts("t")
    {
        // Reset comes first because the rest of the constructor fills the new singletons. The same
        // call in the destructor keeps rosters, tips and working copies from reaching the next
        // test.
        Reset();
        RegisterPromptViewClasses();
        RegisterLineupClasses();
        RegisterFormationWindowClasses();
        TextUtil::SetTextSource(&texts);
        ui = UIMgr::Attach(NewObject("UIMgr"));
        tip = Register<TipWindow>(TipWindow::kWindowId);
        RequestWaitMgr::get_Instance()->ClearAll();
        ScannedRows<BattleUnitRow> units;
        for (uint16_t i = 0; i < 9; ++i)
        {
            BattleUnitRow row{};
            row.Init(0);
            row.id = static_cast<uint16_t>(10 + i);
            // Slots 1 and 2 need one kind with different templates: the refused add (t21606), the
            // refused placement (t980084) and the blocked drag all depend on two roster slots that
            // clash by kind and not by slot number.
            row.value2 = i == 0 ? 1 : i <= 2 ? 2 : i;
            units.push_back(row);
        }
        FreshDataMgr()->StoreBattleUnitRows(LoadedRows<BattleUnitRow>("DataTable25", units));
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        for (uint8_t slot = 0; slot < 9; ++slot)
        {
            PlayerRow unit{};
            unit.dataId = static_cast<uint16_t>(10 + slot);
            unit.status = slot == 3 ? 2 : slot == 5 ? 1 : 0;
            player->StoreUnit(slot, unit);
        }
        // After this the formations are empty: item -1 and members 255/255. Tests that set no
        // formation rely on it, for example where a saved lineup's unused members go out as 255
        // bytes.
        player->ResetFormations();
    }
    ~LineupMgrTest() override
    {
        // Only a test that got through Connect has a client connection to close. The client is
        // closed before its server is stopped, and the server is stopped in every test, started or
        // not.
        if (connected)
            NetClient::Close();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        Reset();
        TextUtil::SetTextSource(nullptr);
    }
    static void Reset()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        LineupMgr::DestroyInstance();
        PromptMgr::DestroyInstance();
        BagMgr::DestroyInstance();
    }

    template <class T>
    T* Register(int32_t id)
    {
        // The holder is made inactive before the window is added, so the window is registered but
        // not shown. Tests that need it shown call Show themselves, and the difference matters:
        // several handlers act only on a shown window.
        NuvraEngine::GameObject* holder = NewObject("Window");
        holder->SetActive(false);
        T* window = holder->AddComponent<T>();
        EXPECT_TRUE(ui->RegisterWindow(id, window));
        return window;
    }

    void Connect()
    {
        // A failing ASSERT leaves just this helper, and the calling test goes on. The flag is set
        // last, so it is true only when both the server and the client connection are up.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(NetTest::ConnectLoopback(server));
        connected = true;
    }

    // Formation f of the player data gets the (slot, cell) members, the rest empty.
    static void Formation(int32_t f, std::vector<std::pair<uint8_t, uint8_t>> members, int32_t item = -1)
    {
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        player->SetFormationValue(f, item);
        for (int32_t e = 0; e < 6; ++e)
        {
            // Members past the given list become 255/255, which packs to 0xFFFF, the value of an
            // empty member. The slot goes into the low byte and the cell into the high byte: slot
            // 1 on cell 4 is 1 + 4 x 256 = 1025.
            const auto member = e < static_cast<int32_t>(members.size()) ? members[e] : std::pair<uint8_t, uint8_t>{255, 255};
            player->SetFormationEntry(f, e, static_cast<uint16_t>(member.first | (member.second << 8)));
        }
    }

    static LineupMgr* Lineups() { return LineupMgr::get_Instance(); }

    std::string Tip() const
    {
        System::String* text = tip->GetTipText();
        return text == nullptr ? "<none>" : text->ToUtf8();
    }

    // The next frame the client sent, as "group/subtype:" and its body bytes.
    std::string NextRequest(int32_t ms = 1000)
    {
        std::optional<LoopbackGameServer::ReceivedFrame> frame = server.ReadFrame(ms);
        if (!frame.has_value())
            return "<none>";
        std::string text = std::to_string(frame->group) + "/" + std::to_string(frame->subtype) + ":";
        for (uint8_t byte : frame->body)
            text += " " + std::to_string(byte);
        return text;
    }

    EchoTextSource texts;
    LoopbackGameServer server;
    bool connected = false;
    UIMgr* ui = nullptr;
    TipWindow* tip = nullptr;
};

std::vector<uint8_t> LineupBody(uint8_t active, const std::vector<std::vector<std::pair<uint8_t, uint8_t>>>& lineups)
{
    FrameWriter w;
    // The body is the active lineup's index and then 16 bytes for each lineup: a 4-byte item, here
    // -1 for none, and six pairs of slot and cell. Three lineups make 1 + 3 x 16 = 49 bytes.
    w.PutByte(active);
    for (const auto& members : lineups)
    {
        w.PutInt32(-1);
        for (size_t e = 0; e < 6; ++e)
            w.PutByte(e < members.size() ? members[e].first : 255).PutByte(e < members.size() ? members[e].second : 255);
    }
    return w.Body();
}
} // namespace

TEST_F(LineupMgrTest, WorkingCopiesComeFromTheFormationsAndAreFreshBeforeTheLoad)
{
    Formation(1, {{1, 4}, {2, 0}}, 7);
    // The player's formation is already set at this point, so -1 and 0xFFFF show that the working
    // copies do not read through to the player data; LoadLineups is the step that copies it.
    EXPECT_EQ(Lineups()->GetLineup(1).item, -1) << "not loaded yet";
    EXPECT_EQ(Lineups()->GetMemberValue(1, 0), 0xFFFF);
    Lineups()->LoadLineups();
    EXPECT_EQ(Lineups()->GetLineup(1).item, 7);
    EXPECT_EQ(Lineups()->GetMemberValue(1, 0), 1 | (4 << 8));
    // An index outside the six members or the three lineups answers 0, while an empty member
    // answers 0xFFFF. The value 0 is also slot 0 on cell 0, so the caller has to keep the index in
    // range.
    EXPECT_EQ(Lineups()->GetMemberValue(1, 6), 0);
    EXPECT_EQ(Lineups()->GetMemberValue(5, 0), 0);
    // Loading the copies does not choose a lineup: 255 stands until the current lineup is set or
    // taken over from the player's active formation, as the next lines do. Neither step marks a
    // lineup as changed.
    EXPECT_EQ(Lineups()->GetCurrentLineup(), 255);
    PlayerDataMgr::get_Instance()->SetCurrentFormation(1);
    Lineups()->SyncCurrentLineupFromPlayer();
    EXPECT_EQ(Lineups()->GetCurrentLineupItem(), 7);
    EXPECT_FALSE(Lineups()->IsDirty(1));
}

TEST_F(LineupMgrTest, AddingAHeroFollowsTheRulesInOrder)
{
    // Cell 4 is the one taken cell, so the first case gets cell 0. It also has to be the first
    // case because it expects no tip, and the tip window keeps the text of an earlier refusal.
    Formation(0, {{1, 4}});
    Lineups()->LoadLineups();
    Lineups()->SetCurrentLineup(0);
    struct Case
    {
        uint8_t slot;
        const char* tip;
        uint16_t member1;
    };
    const Case cases[] = {
        {5, "<none>", 5 | (0 << 8)}, // state 1 is added on the lowest free cell
        {20, "t21604", 0xFFFF},      // no hero in the slot
        {1, "t21605", 0xFFFF},       // already in the lineup
        {2, "t21606", 0xFFFF},       // the same kind as slot 1
        {3, "t21317", 0xFFFF},       // state 2
    };
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(cases)); ++i)
    {
        const Case& c = cases[i];
        Lineups()->AddHeroToCurrentLineup(c.slot);
        EXPECT_EQ(Tip(), c.tip) << int(c.slot);
        // The first case fills member 1. The refused ones are checked on member 2, the next empty
        // member, which has to stay 0xFFFF.
        EXPECT_EQ(Lineups()->GetMemberValue(0, i == 0 ? 1 : 2), c.member1) << int(c.slot);
    }
    EXPECT_TRUE(Lineups()->IsDirty(0));
    EXPECT_FALSE(Lineups()->IsDirty(1));
}

TEST_F(LineupMgrTest, AFullLineupOrAFullGridStopsTheAddSilently)
{
    // Six members: no empty member.
    Formation(0, {{0, 0}, {1, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 5}});
    // Five heroes and an empty member carrying a cell: nine cells are not all named, but the
    // empty member is found. Lineup 2 names cells through empty members too.
    Formation(2, {{0, 0}, {1, 1}, {4, 2}, {5, 3}, {6, 4}, {255, 5}});
    Lineups()->LoadLineups();
    Lineups()->SetCurrentLineup(0);
    EXPECT_EQ(Lineups()->FindEmptyMemberIndex(), -1);
    // The two searches are independent: cells 0 to 5 are named, so cell 6 is free, yet no member
    // is left to carry a hero. The add needs both, and here it ends without a tip or a change.
    EXPECT_EQ(Lineups()->FindFreeCell(), 6);
    Lineups()->AddHeroToCurrentLineup(8);
    EXPECT_EQ(Tip(), "<none>");
    EXPECT_FALSE(Lineups()->IsDirty(0));

    Lineups()->SetCurrentLineup(2);
    // A member is empty by its slot 255, whatever its cell says. Adding slot 8 overwrites the old
    // cell 5 with the free cell 6, giving 8 + 6 x 256 = 1544.
    EXPECT_EQ(Lineups()->FindEmptyMemberIndex(), 5);
    EXPECT_EQ(Lineups()->FindFreeCell(), 6) << "the empty member's cell 5 counts";
    Lineups()->AddHeroToCurrentLineup(8);
    EXPECT_EQ(Lineups()->GetMemberValue(2, 5), 8 | (6 << 8));
}

TEST_F(LineupMgrTest, MovesAndSwapsRecordTheLastChange)
{
    Formation(0, {{0, 0}, {1, 4}, {0, 8}});
    Lineups()->LoadLineups();
    // Onto its own cell: nothing.
    EXPECT_FALSE(Lineups()->MoveMember(4, 4, 0));
    // The arguments are source cell, target cell and lineup. A refused drag answers false, which
    // is how the caller can tell that there is no change to replay on the stage.
    EXPECT_FALSE(Lineups()->MoveMember(3, 5, 0)) << "nobody stands on cell 3";
    // Onto an empty cell.
    EXPECT_TRUE(Lineups()->MoveMember(4, 6, 0));
    EXPECT_EQ(Lineups()->GetLastChangeKind(), LineupMgr::kChangeMoved);
    EXPECT_EQ(Lineups()->GetMemberValue(0, 1), 1 | (6 << 8));
    EXPECT_EQ(Lineups()->GetLastFromCell(), 4);
    EXPECT_EQ(Lineups()->GetLastToCell(), 6);
    // A hero whose kind stands twice cannot move (the same slot twice does not count).
    EXPECT_TRUE(Lineups()->MoveMember(0, 2, 0));
    Formation(2, {{1, 0}, {2, 8}});
    // Reloading refills all three working copies from the player data, so the two drags made in
    // lineup 0 are dropped here; they were not saved.
    Lineups()->LoadLineups();
    // Slot 2 stands on cell 8 and shares kind 2 with slot 1 on cell 0, so its drag is refused and
    // the lineup stays unchanged and clean.
    EXPECT_FALSE(Lineups()->MoveMember(8, 2, 2));
    EXPECT_FALSE(Lineups()->IsDirty(2));

    Formation(1, {{1, 4}, {4, 2}, {0, 7}});
    Lineups()->LoadLineups();
    // Both members keep their place in the list and exchange cells: member 0 goes from 1 on 4 to 1
    // on 2, and member 1 from 4 on 2 to 4 on 4.
    EXPECT_TRUE(Lineups()->MoveMember(4, 2, 1));
    EXPECT_EQ(Lineups()->GetLastChangeKind(), LineupMgr::kChangeExchanged);
    EXPECT_EQ(Lineups()->GetMemberValue(1, 0), 1 | (2 << 8));
    EXPECT_EQ(Lineups()->GetMemberValue(1, 1), 4 | (4 << 8));
    // Mode 1 exchanges heroes, unless one of the two slots is 0: then the cells.
    Lineups()->SwapMembers(1, 0, 1, 1);
    EXPECT_EQ(Lineups()->GetMemberValue(1, 0), 4 | (2 << 8));
    // Member 2 holds slot 0, so this call exchanges the cells although the mode is 1: slot 4 goes
    // from cell 2 to cell 7 and slot 0 from 7 to 2.
    Lineups()->SwapMembers(1, 0, 2, 1);
    EXPECT_EQ(Lineups()->GetMemberValue(1, 0), 4 | (7 << 8));
    EXPECT_EQ(Lineups()->GetMemberValue(1, 2), 0 | (2 << 8));
    // A wrong expected slot leaves the cell.
    Lineups()->SetMemberCell(1, 0, 8, 9);
    EXPECT_EQ(Lineups()->GetMemberValue(1, 0), 4 | (7 << 8));
    // The setters throw for lineup 3 or member 6, while GetMemberValue answers 0 for an index out
    // of range. The exception is thrown as a pointer, so the expected type has to be the pointer
    // type.
    EXPECT_THROW(Lineups()->SetMember(3, 0, 1, 1), System::IndexOutOfRangeException*);
    EXPECT_THROW(Lineups()->SetMemberHero(0, 6, 1), System::IndexOutOfRangeException*);
}

// A drag never leaves a cell named twice or a cell past the grid, the lineups the 4/12 and 4/150
// handlers would refuse: an empty member carrying the target cell takes the source cell, a
// target outside 0..8 moves nothing.
TEST_F(LineupMgrTest, DragsKeepEveryCellOnceAndInsideTheGrid)
{
    Formation(0, {{1, 4}, {255, 2}, {4, 6}});
    Lineups()->LoadLineups();
    // Cell 2 is named by a member without a hero. The drag counts as a move, not an exchange, but
    // the empty member's cell still has to change, or cell 2 would be named twice.
    EXPECT_TRUE(Lineups()->MoveMember(4, 2, 0));
    EXPECT_EQ(Lineups()->GetLastChangeKind(), LineupMgr::kChangeMoved);
    EXPECT_EQ(Lineups()->GetMemberValue(0, 0), 1 | (2 << 8));
    EXPECT_EQ(Lineups()->GetMemberValue(0, 1), 255 | (4 << 8)) << "the empty member takes the freed cell";
    for (uint8_t cell : {uint8_t{9}, uint8_t{255}})
    {
        EXPECT_FALSE(Lineups()->MoveMember(6, cell, 0)) << int(cell);
        EXPECT_EQ(Lineups()->GetMemberValue(0, 2), 4 | (6 << 8));
    }

    // The last number of a secondary member is its cell, and an id of 0 makes the member absent.
    // The middle one is absent but names cell 5, the same situation as the empty member above.
    SecondaryMember members[LineupMgr::kMemberCount];
    members[0] = {31, 1, 4};
    members[1] = {0, 0, 5};
    members[2] = {32, 2, 7};
    Lineups()->SetSecondaryMembers(members);
    EXPECT_TRUE(Lineups()->MoveSecondaryMember(4, 5));
    EXPECT_EQ(Lineups()->GetSecondaryMembers()[0].cell, 5);
    EXPECT_EQ(Lineups()->GetSecondaryMembers()[1].cell, 4) << "the absent member takes the freed cell";
    EXPECT_FALSE(Lineups()->MoveSecondaryMember(7, 9));
    EXPECT_EQ(Lineups()->GetSecondaryMembers()[2].cell, 7);
}

TEST_F(LineupMgrTest, PlacingOnTheSelectedCellSetsOrExchangesTheHero)
{
    Formation(0, {{0, 0}, {4, 4}, {6, 6}});
    Lineups()->LoadLineups();
    Lineups()->SetCurrentLineup(0);
    // Slot 7 is not in the lineup yet, so it replaces slot 4 on the member standing on cell 4, and
    // the cell stays.
    Lineups()->PlaceHeroOnSelectedCell(7, 4);
    EXPECT_EQ(Lineups()->GetMemberValue(0, 1), 7 | (4 << 8));
    // A hero already in the lineup exchanges places with the target.
    Lineups()->PlaceHeroOnSelectedCell(6, 4);
    EXPECT_EQ(Lineups()->GetMemberValue(0, 1), 6 | (4 << 8));
    EXPECT_EQ(Lineups()->GetMemberValue(0, 2), 7 | (6 << 8));
    // Slot 2 has the kind of nobody here but slot 1's; with slot 1 standing elsewhere: tip.
    Formation(1, {{1, 0}, {4, 4}});
    Lineups()->LoadLineups();
    Lineups()->SetCurrentLineup(1);
    // Slot 2 would stand next to slot 1 of the same kind, since the hero it replaces is slot 4.
    // The clean mark checked at the end covers this refusal and the next one together.
    Lineups()->PlaceHeroOnSelectedCell(2, 4);
    EXPECT_EQ(Tip(), "t980084");
    EXPECT_EQ(Lineups()->GetMemberValue(1, 1), 4 | (4 << 8));
    // No member on the selected cell: nothing.
    Lineups()->PlaceHeroOnSelectedCell(8, 5);
    EXPECT_FALSE(Lineups()->IsDirty(1));
}

TEST_F(LineupMgrTest, GridGeometry)
{
    struct Case
    {
        int32_t cell;
        LineupVector scale;
    };
    // In these cases the x scale is 1.58 for the middle cell of three (cell % 3 == 1) and
    // otherwise 1.5, and the y scale 1.42 for the middle three (cell / 3 == 1) and otherwise 1.4.
    // Cell 1 thus gives 1.58 and 1.4. A cell outside 0 to 8 gives zeros.
    const Case cases[] = {{4, {1.58f, 1.42f, 0}}, {0, {1.5f, 1.4f, 0}}, {1, {1.58f, 1.4f, 0}},
                          {3, {1.5f, 1.42f, 0}},  {8, {1.5f, 1.4f, 0}}, {9, {0, 0, 0}}, {-1, {0, 0, 0}}};
    for (const Case& c : cases)
        EXPECT_EQ(LineupMgr::GetMarkerScale(c.cell), c.scale) << c.cell;
    EXPECT_EQ(LineupMgr::GetCellPosition(9), (LineupVector{}));
    EXPECT_EQ(LineupMgr::GetCellPosition(-1), (LineupVector{}));
    EXPECT_EQ(LineupMgr::GetCellPosition(6), (LineupVector{113.49f, -45, -100}));
    EXPECT_EQ(LineupMgr::GetMarkerPosition(8), (LineupVector{-95.34f, 54.63f, 500}));
    EXPECT_EQ(LineupMgr::ClampToDragBounds(0, 0, 0), (LineupVector{0, 0, 0}));
    // Each axis is limited on its own: x to -343 and 163.49, y to -200.4 and 101.86, z to -350 and
    // 50. A point inside all three ranges, like the origin, comes back as it was.
    EXPECT_EQ(LineupMgr::ClampToDragBounds(-400, 200, 60), (LineupVector{-343, 101.86f, 50}));
    EXPECT_EQ(LineupMgr::ClampToDragBounds(500, -300, -400), (LineupVector{163.49f, -200.4f, -350}));
}

TEST_F(LineupMgrTest, NothingToSaveSendsNothing)
{
    Connect();
    Lineups()->LoadLineups();
    Lineups()->SyncCurrentLineupFromPlayer();
    // This edit makes lineup 0 dirty, so the refusals that follow come from the window and its
    // mode and not from a lack of changes.
    Lineups()->SetMember(0, 0, 1, 1);
    // No lineup window: nothing, and the edit stays dirty.
    EXPECT_FALSE(FormationWindow::SaveLineupChanges());
    FormationWindow* window = Register<FormationWindow>(FormationWindow::kWindowId);
    window->mode = 3;
    EXPECT_FALSE(FormationWindow::SaveLineupChanges());
    EXPECT_TRUE(Lineups()->IsDirty(0));
    window->mode = 0;
    // With the mode back at 0 a save could go out, so the edit is dropped first by a reload. The
    // current lineup is also the player's active one, which leaves neither a 4/9 nor a 4/13 to
    // send.
    Lineups()->LoadLineups();
    EXPECT_FALSE(FormationWindow::SaveLineupChanges());
    EXPECT_EQ(Lineups()->GetPendingSaveReplies(), 0);
    // No frame was read before, so this one check covers all three save attempts.
    EXPECT_EQ(NextRequest(100), "<none>");
}

TEST_F(LineupMgrTest, TwoDirtyLineupsAndAChangedActiveOneSendInOrderAndTheRepliesClearThePendingCount)
{
    Connect();
    Register<FormationWindow>(FormationWindow::kWindowId);
    Formation(1, {{1, 4}});
    Lineups()->LoadLineups();
    // The current lineup differs from the player's active one, and that alone causes the 4/13.
    // Lineup 2 is edited before lineup 0, to show that the order of sending follows the index and
    // not the order of the edits.
    Lineups()->SetCurrentLineup(1);
    Lineups()->SetMember(2, 0, 5, 3);
    Lineups()->SetMember(0, 0, 4, 8);
    EXPECT_TRUE(Lineups()->SaveChanges());
    EXPECT_TRUE(Lineups()->GetSaveHadChanges());
    // The count covers the two 4/9 frames. The 4/13 is not part of it, so a count of 0 does not
    // tell that the activation was answered.
    EXPECT_EQ(Lineups()->GetPendingSaveReplies(), 2);
    EXPECT_EQ(NextRequest(), "4/13: 1");
    const std::string empty = " 255 255 255 255 255 255 255 255 255 255";
    // The body is the lineup index, the 4-byte item (-1), member 0 as slot 4 on cell 8, and five
    // empty members of two bytes each, which are the ten 255 of the string.
    EXPECT_EQ(NextRequest(), "4/9: 0 255 255 255 255 4 8" + empty);
    EXPECT_EQ(NextRequest(), "4/9: 2 255 255 255 255 5 3" + empty);
    // The dirty mark goes when the frame is sent, not when the reply arrives, so an edit made
    // while waiting can mark the lineup again.
    EXPECT_FALSE(Lineups()->IsDirty(0));

    // The main screen, registered, refreshes after each accepted reply (operation 1) and after
    // the activation reply (operation 2).
    static std::vector<int32_t> s_Refreshes;
    // The vector is static so that the lambda can use it without a capture. Being static it also
    // outlives the test, hence the clear before use.
    s_Refreshes.clear();
    LineupMgr::SetMainScreenRefresh([](int32_t operation) { s_Refreshes.push_back(operation); });
    Register<TipWindow>(LineupMgr::kMainScreenWindow);

    // A reply for a lineup the save did not send is ignored.
    EXPECT_FALSE(Lineups()->OnLineupSaveReply(1));
    EXPECT_EQ(Lineups()->GetPendingSaveReplies(), 2);
    // The first reply stores its lineup only; an edit made meanwhile stays in the working copy.
    Lineups()->SetMember(0, 1, 6, 6);
    EXPECT_FALSE(Lineups()->OnLineupSaveReply(2));
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetFormationEntry(2, 0), 5 | (3 << 8));
    EXPECT_EQ(Lineups()->GetMemberValue(0, 1), 6 | (6 << 8));
    // A repeated reply does not count twice.
    EXPECT_FALSE(Lineups()->OnLineupSaveReply(2));
    EXPECT_EQ(Lineups()->GetPendingSaveReplies(), 1);
    // The last one reloads the working copies from the player data.
    EXPECT_TRUE(Lineups()->OnLineupSaveReply(0));
    EXPECT_EQ(Lineups()->GetPendingSaveReplies(), 0);
    EXPECT_EQ(Lineups()->GetMemberValue(0, 0), 4 | (8 << 8));
    EXPECT_EQ(Lineups()->GetMemberValue(0, 1), 6 | (6 << 8)) << "stored with the reply of lineup 0";
    EXPECT_FALSE(Lineups()->OnLineupSaveReply(0));
    EXPECT_EQ(Lineups()->GetPendingSaveReplies(), 0);

    // The activation reply makes lineup 1 active and stores its working copy.
    Lineups()->SetMember(1, 1, 7, 0);
    Packet activated = HandlerPacket(4, 13, {1});
    LineupHandlers::OnActivateReply(activated);
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetCurrentFormationIndex(), 1);
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetFormationEntry(1, 1), 7 | (0 << 8));
    EXPECT_FALSE(Lineups()->IsCurrentLineupInactive());
    // Two accepted save replies and one activation make three refreshes; the ignored and the
    // repeated replies added none.
    EXPECT_EQ(s_Refreshes, (std::vector<int32_t>{1, 1, 2}));
    // The hook is static and points to this test's lambda, so it is taken away before another test
    // can trigger it.
    LineupMgr::SetMainScreenRefresh(nullptr);
}

TEST_F(LineupMgrTest, AnAssistListOnTheAssistPageRefreshesItsPanelAndRecalculates)
{
    FormationWindow* window = Register<FormationWindow>(FormationWindow::kWindowId);
    Formation(0, {{1, 4}});
    Lineups()->LoadLineups();
    Lineups()->SetCurrentLineup(0);
    Packet assist = HandlerPacket(4, 66, {1, 0, 2});
    // The window is registered but hidden. The list is taken without refreshing the panel or
    // preparing the members' stats.
    LineupHandlers::OnAssistList(assist);
    EXPECT_EQ(window->assistRefreshCount, 0) << "not shown";
    EXPECT_FALSE(Lineups()->GetStatsPrepared());
    System::ArrayOf<int32_t>* page = System::ArrayOf<int32_t>::New(2);
    page->At(0) = 1;
    page->At(1) = 3;
    // The arguments {1, 3} open the assist page. Opening it prepares the stats, and without
    // prepared stats the list below could not lead to a recalculation.
    window->Show(page);
    EXPECT_TRUE(Lineups()->GetStatsPrepared()) << "opening the assist page";
    Packet again = HandlerPacket(4, 66, {1, 0, 2});
    LineupHandlers::OnAssistList(again);
    EXPECT_EQ(window->assistRefreshCount, 1);
    EXPECT_EQ(Lineups()->GetStrengthLineup(), 0);
    // Member 0 is roster slot 1, whose template is 11. The value is set by the recalculation, so
    // it proves that one ran for this lineup.
    EXPECT_EQ(Lineups()->GetMemberTemplate(0), 11) << "recalculated for lineup 0";
    EXPECT_EQ(Lineups()->GetAssistEntry(0).slot, 2);
}

TEST_F(LineupMgrTest, HandlersRefuseBadServerLineupsAndReadTheSecondaryLineup)
{
    Lineups()->LoadLineups();
    Packet good = HandlerPacket(4, 12, LineupBody(2, {{{1, 4}}, {{4, 0}, {5, 8}}, {}}));
    // Registering also installs the listener through which the lineup manager hears new
    // formations. Without it OnFormations would store the player data while the current lineup
    // stayed 255.
    LineupHandlers::Register();
    PlayerDataHandlers::OnFormations(good);
    EXPECT_EQ(Lineups()->GetCurrentLineup(), 2) << "follows the active lineup";
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetFormationEntry(1, 1), 5 | (8 << 8));
    // Lineup 0 names cell 9, lineup 1 cell 3 twice: both stay; lineup 2 is taken.
    Packet bad = HandlerPacket(4, 12, LineupBody(0, {{{1, 9}}, {{4, 3}, {5, 3}}, {{6, 2}}}));
    PlayerDataHandlers::OnFormations(bad);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The check works on each lineup by itself: lineups 0 and 1 keep what the good message stored,
    // lineup 2 changes, and the active index 0 is taken although lineup 0 was refused.
    EXPECT_EQ(player->GetFormationEntry(0, 0), 1 | (4 << 8));
    EXPECT_EQ(player->GetFormationEntry(1, 0), 4 | (0 << 8));
    EXPECT_EQ(player->GetFormationEntry(2, 0), 6 | (2 << 8));
    EXPECT_EQ(Lineups()->GetCurrentLineup(), 0);

    // Save replies: result 0 changes nothing; result 1 without a pending save is ignored.
    Packet refused = HandlerPacket(4, 9, {0, 1});
    LineupHandlers::OnSaveReply(refused);
    Packet stray = HandlerPacket(4, 9, {1, 1});
    LineupHandlers::OnSaveReply(stray);
    EXPECT_EQ(Lineups()->GetPendingSaveReplies(), 0);
    EXPECT_EQ(player->GetFormationEntry(1, 0), 4 | (0 << 8));

    // The assist list, short: the missing bytes read 0.
    Packet assist = HandlerPacket(4, 66, {3, 4, 5, 6, 7});
    LineupHandlers::OnAssistList(assist);
    EXPECT_EQ(Lineups()->GetAssistEntry(0).slot, 5);
    EXPECT_EQ(Lineups()->GetAssistEntry(1).value, 7);
    EXPECT_EQ(Lineups()->GetAssistEntry(1).slot, 0);

    // The secondary lineup: a cell past the grid refuses it; a good one is taken.
    auto secondary = [](uint8_t secondCell) {
        FrameWriter w;
        // Each of the six members is a 2-byte id, one byte and its cell; an item row and a 2-byte
        // value follow. Member 0 stands on cell 4, so the parameter decides whether member 1 is on
        // a free cell.
        w.PutUInt16(31).PutByte(1).PutByte(4);
        w.PutUInt16(32).PutByte(2).PutByte(secondCell);
        for (int32_t i = 2; i < 6; ++i)
            w.PutUInt16(0).PutByte(0).PutByte(255);
        w.PutBytes(std::vector<uint8_t>(PlayerRowRecord::kWireSize, 0));
        w.PutUInt16(900);
        return HandlerPacket(4, 150, w.Body());
    };
    // Cell 9 lies past the grid and cell 4 is the one member 0 already has. Both refuse the whole
    // message: member 0, which is good in itself, and the value 900 are not taken either.
    for (uint8_t cell : {uint8_t{9}, uint8_t{4}})
    {
        Packet refusedSecondary = secondary(cell);
        LineupHandlers::OnSecondaryLineup(refusedSecondary);
        EXPECT_EQ(Lineups()->GetSecondaryMembers()[0].id, 0) << int(cell);
        EXPECT_EQ(Lineups()->GetSecondaryValue(), 0);
    }
    Packet taken = secondary(7);
    LineupHandlers::OnSecondaryLineup(taken);
    EXPECT_EQ(Lineups()->GetSecondaryMembers()[1].cell, 7);
    EXPECT_EQ(Lineups()->GetSecondaryValue(), 900);
    // Moving a secondary member onto the other exchanges the two cells.
    EXPECT_TRUE(Lineups()->MoveSecondaryMember(4, 7));
    EXPECT_EQ(Lineups()->GetSecondaryMembers()[0].cell, 7);
    EXPECT_EQ(Lineups()->GetSecondaryMembers()[1].cell, 4);
    EXPECT_EQ(Lineups()->GetLastChangeKind(), LineupMgr::kChangeExchanged);
    Lineups()->ClearSecondaryMembers();
    EXPECT_FALSE(Lineups()->MoveSecondaryMember(4, 7));
    // The listener installed by Register is static, so it is removed before the managers of this
    // test are destroyed.
    PlayerDataHandlers::SetFormationsListener(nullptr);
}

TEST_F(LineupMgrTest, TheScriptedWorldSavesTwoLineupsAndTheActiveOne)
{
    Connect();
    LoopbackGameWorld world(server, GameWorldConfig{});
    LineupHandlers::Register();
    PlayerDataHandlers::Register();
    Register<FormationWindow>(FormationWindow::kWindowId);
    // The world's lineups arrive with 4/12.
    NetClient::Send(4, 12, false);
    // The current lineup starts at 255, so 0 tells that the world's 4/12 has arrived and passed
    // the listener. Sending without pumping would leave the reply unhandled.
    ASSERT_TRUE(NetTest::PumpUntil([] { return LineupMgr::get_Instance()->GetCurrentLineup() == 0; }, 2000));
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetFormationEntry(0, 1), 1 | (1 << 8));
    Lineups()->LoadLineups();
    Lineups()->SetCurrentLineup(2);
    Lineups()->SetMember(2, 0, 4, 4);
    // Together with the line before, this makes two dirty lineups, and the current lineup 2 is not
    // the active one. The save has to send all three frames.
    Lineups()->MoveMember(4, 5, 0);
    ASSERT_TRUE(Lineups()->SaveChanges());
    // Both conditions are needed: the pending count follows the 4/9 replies, and the activation is
    // known once the current lineup is no longer inactive.
    ASSERT_TRUE(NetTest::PumpUntil(
        [] { return Lineups()->GetPendingSaveReplies() == 0 && !Lineups()->IsCurrentLineupInactive(); }, 2000));
    const std::vector<std::string> log = world.GetLog();
    const std::vector<std::string> expected = {"4/12 lineups: active 0", "4/13 active 2: result 1", "4/9 lineup 0: result 1",
                                               "4/9 lineup 2: result 1"};
    // Only the end of the log is compared, in the order in which the world handled the frames: the
    // activation first, then the lineups ascending.
    EXPECT_EQ(std::vector<std::string>(log.end() - 4, log.end()), expected);
    EXPECT_EQ(world.GetActiveLineup(), 2);
    // The world keeps a lineup as raw bytes with the 4-byte item in front, so index 4 is the slot
    // of member 0 and index 5 its cell. In lineup 0 slot 0 has moved to cell 5.
    EXPECT_EQ(world.GetLineup(2)[4], 4);
    EXPECT_EQ(world.GetLineup(0)[4], 0);
    EXPECT_EQ(world.GetLineup(0)[5], 5);
    EXPECT_EQ(Lineups()->GetMemberValue(0, 0), 0 | (5 << 8));
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetFormationEntry(2, 0), 4 | (4 << 8));
    // The item slots' state (two 4/52, as the main screen asks on show): both answered empty.
    Lineups()->RequestSlots();
    ASSERT_TRUE(NetTest::PumpUntil([] { return !Lineups()->IsSlotPending(0) && !Lineups()->IsSlotPending(1); }, 2000));
    EXPECT_EQ(Lineups()->GetSlotContent(0), 255);
    EXPECT_EQ(Lineups()->GetSlotContent(1), 255);
    PlayerDataHandlers::SetFormationsListener(nullptr);
}

namespace
{
// Item table: ids 1 (grade 3), 2 (grade 5) and 4 (grade 3) of the attachable kind 151, id 3 of
// kind 160. Player item rows: 0 id 3; 1 id 1 (pair 10); 2 id 2; 3 id 4 (pair 10); 4 id 1
// (pair 20); 5 id 9 (no table row); 6 empty.
class LineupItemsTest : public LineupMgrTest
{
protected:
    LineupItemsTest()
    {
        ScannedRows<ItemRow> items;
        // Item 3 is of another kind but has the highest grade, 9. If the kind were not checked it
        // would come first after sorting, so a missing filter shows at once.
        for (const auto& [id, kind, grade] : std::vector<std::tuple<uint16_t, uint8_t, uint8_t>>{{1, 151, 3}, {2, 151, 5}, {3, 160, 9}, {4, 151, 3}})
        {
            ItemRow row{};
            row.Init(0);
            row.id = id;
            row.type = kind;
            row.grade = grade;
            row.value8 = 1;
            items.push_back(row);
        }
        auto* array = System::ArrayOf<ItemRow>::New(static_cast<int32_t>(items.size()));
        for (size_t i = 0; i < items.size(); ++i)
            array->At(static_cast<int32_t>(i)) = items[i];
        DataMgr::get_Instance()->StoreItemRows(array);
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        player->SetBagCapacity(0);
        // The two arrays run in parallel, one element for each item row. Rows 1 and 3 tie on grade
        // and pair value, so their order rests on the item id; rows 1 and 4 are two copies of item
        // 1.
        const uint16_t ids[] = {3, 1, 2, 4, 1, 9};
        const uint16_t pairs[] = {0, 10, 0, 10, 20, 0};
        for (int32_t i = 0; i < 6; ++i)
        {
            PlayerRowRecord row = PlayerRowRecord::NewRow();
            row.id = ids[i];
            row.byteA = 1;
            row.pair[0] = pairs[i];
            player->SetItemRow(i, row);
        }
    }

    static std::vector<uint16_t> CandidateIndices()
    {
        std::vector<uint16_t> indices;
        for (int32_t i = 0; i < Lineups()->CandidateCount(); ++i)
            indices.push_back(Lineups()->GetCandidate(i).rosterIndex);
        return indices;
    }

    static void SortedCandidates()
    {
        // The order is fixed: building leaves the entries without sort keys (keyCount 0), and the
        // sort compares the keys computed in between.
        Lineups()->BuildCandidates();
        Lineups()->ComputeSortKeys();
        Lineups()->SortCandidates();
    }
};

using EndTimes = System::Collections::Generic::Dictionary<uint8_t, double>;

EndTimes* Times(std::vector<std::pair<uint8_t, double>> entries)
{
    auto* times = Runtime::New<EndTimes>();
    for (const auto& [key, value] : entries)
        times->Add(key, value);
    return times;
}

// The server date the given seconds after the server time.
double ServerDateIn(double seconds)
{
    // The date counts in days, so seconds are divided by 86400: one minute is about 0.000694. The
    // test has to set the server time before it calls this.
    return DataMgr::get_Instance()->GetServerNow().ToOADate() + seconds / 86400.0;
}
} // namespace

TEST_F(LineupItemsTest, CandidatesAreTheAttachableItemsSortedByTheirKeys)
{
    Lineups()->BuildCandidates();
    EXPECT_EQ(CandidateIndices(), (std::vector<uint16_t>{1, 2, 3, 4})) << "item-row order; no kind 160, no row without a table row";
    EXPECT_EQ(Lineups()->GetCandidate(0).keyCount, 0);
    Lineups()->ComputeSortKeys();
    Lineups()->SortCandidates();
    // Grade 5 first; among grade 3 the higher pair value; equal keys up to the id: id 1 before 4.
    EXPECT_EQ(CandidateIndices(), (std::vector<uint16_t>{2, 4, 1, 3}));
    EXPECT_EQ(Lineups()->IndexOfCandidate(2), 0);
    EXPECT_EQ(Lineups()->IndexOfCandidate(3), 3);
    // The answer 0 means the first entry or no entry. A caller that has to tell them apart must
    // look at the entry itself, as FindCandidate(77) does with its empty record.
    EXPECT_EQ(Lineups()->IndexOfCandidate(77), 0) << "absent answers 0 too";
    EXPECT_EQ(Lineups()->GetCandidate(4).rosterIndex, 0);
    EXPECT_EQ(Lineups()->GetCandidate(-1).item.id, 0);
    EXPECT_EQ(Lineups()->FindCandidate(77).keyCount, 0);
    EXPECT_EQ(Lineups()->FindCandidate(3).item.id, 4);

    // By item id: the two adjacent candidates of id 1 go.
    Lineups()->RemoveCandidates(1, false);
    EXPECT_EQ(CandidateIndices(), (std::vector<uint16_t>{2, 3}));
    Lineups()->RemoveCandidatesByRosterIndex(3);
    // Index 5 is past the two or fewer entries left and removes nothing, so row 2 is the single
    // one that remains.
    Lineups()->RemoveCandidateAt(5);
    EXPECT_EQ(CandidateIndices(), (std::vector<uint16_t>{2}));

    // The list is built afresh from the item rows of item id 1, so the copies removed above are
    // back, in row order and unsorted.
    Lineups()->BuildCandidatesForTemplate(1);
    EXPECT_EQ(CandidateIndices(), (std::vector<uint16_t>{1, 4}));
}

TEST_F(LineupItemsTest, AttachingSendsTheLineupAndItemAndTheReplyMovesTheLineupMark)
{
    Connect();
    FormationWindow* window = Register<FormationWindow>(FormationWindow::kWindowId);
    // Window 13 stays shown under the item window: it hears the attachment.
    Lineups()->Changes().AddListener(window);
    Formation(0, {{1, 4}}, 2);
    PlayerRowRecord worn = PlayerDataMgr::get_Instance()->GetItemRowAt(2);
    // byteC of an item row names the lineup wearing the item, 255 for none. Row 2 is marked for
    // lineup 0 before the bag is loaded, so that bag and player data start with the same mark.
    worn.byteC = 0;
    PlayerDataMgr::get_Instance()->SetItemRow(2, worn);
    BagMgr::get_Instance()->LoadFromPlayerData();
    Lineups()->LoadLineups();
    Lineups()->SetCurrentLineup(0);
    SortedCandidates();
    // The request takes a position in the sorted list, while the frame carries the item row. Row 4
    // stands at position 1 and goes out as lineup 0 and the two bytes 4 0.
    Lineups()->RequestAttachItem(Lineups()->IndexOfCandidate(4));
    EXPECT_EQ(NextRequest(), "4/8: 0 4 0");
    // The reply carries just a result byte, so the item has to be remembered from the request. The
    // refusal below changes no formation and still leaves the row for the accepted reply after it.
    EXPECT_EQ(Lineups()->GetPendingItemIndex(), 4);

    Packet refused = HandlerPacket(4, 8, {0});
    LineupHandlers::OnItemAttached(refused);
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetFormationValue(0), 2);
    Packet attached = HandlerPacket(4, 8, {1});
    LineupHandlers::OnItemAttached(attached);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    EXPECT_EQ(player->GetFormationValue(0), 4);
    EXPECT_EQ(Lineups()->GetCurrentLineupItem(), 4);
    // Moving the item changes two marks in two places: the old row 2 goes to 255 and the new row 4
    // to lineup 0, both in the player data and in the bag. A mark left behind would show one
    // lineup with two items.
    EXPECT_EQ(player->GetItemRowAt(2).byteC, 255);
    EXPECT_EQ(player->GetItemRowAt(4).byteC, 0);
    EXPECT_EQ(BagMgr::get_Instance()->GetItem(2)->get_HolderIndex(), 255);
    EXPECT_EQ(BagMgr::get_Instance()->GetItem(4)->get_HolderIndex(), 0);
    // The refused reply caused no refresh, so the window has heard one change.
    EXPECT_EQ(window->refreshCount, 1);

    // A lineup without an item: only the new item is marked.
    Lineups()->SetCurrentLineup(1);
    Lineups()->RequestAttachItem(Lineups()->IndexOfCandidate(3));
    EXPECT_EQ(NextRequest(), "4/8: 1 3 0");
    Packet again = HandlerPacket(4, 8, {1});
    LineupHandlers::OnItemAttached(again);
    EXPECT_EQ(player->GetFormationValue(1), 3);
    EXPECT_EQ(player->GetItemRowAt(3).byteC, 1);
    EXPECT_EQ(player->GetItemRowAt(4).byteC, 0);
    EXPECT_EQ(player->GetItemRowAt(2).byteC, 255);
}

TEST_F(LineupItemsTest, SlotAssignmentMovesAnItemOutOfTheOtherSlot)
{
    SortedCandidates();
    Lineups()->ClearItemSlots();
    EXPECT_EQ(Lineups()->GetItemSlot(0).item.id, 0xFFFF);
    EXPECT_EQ(Lineups()->GetItemSlot(1).state, 255);
    // An empty slot and a slot out of range look different: slot 0 or 1 without an item has id
    // 0xFFFF and state 255, an index outside answers all zeros.
    EXPECT_EQ(Lineups()->GetItemSlot(2).state, 0) << "outside: a zeroed record";
    Lineups()->SetItemSlot(5, ItemSlotRecord{3});
    Lineups()->SetSelectedSlot(1);
    // The argument is the item row, not the position in the list. Row 4 has item id 1.
    Lineups()->AssignCandidateToSelectedSlot(4);
    EXPECT_EQ(Lineups()->GetItemSlot(1).item.id, 1);
    EXPECT_EQ(Lineups()->GetItemSlot(1).rosterIndex, 4);
    Lineups()->SetSelectedSlot(0);
    Lineups()->AssignCandidateToSelectedSlot(4);
    EXPECT_EQ(Lineups()->GetItemSlot(1).item.id, 0xFFFF) << "cleared in the other slot";
    EXPECT_EQ(Lineups()->GetItemSlot(0).item.id, 1);
    // 0xFFFF takes the item out but leaves the roster index, so whether a slot holds an item has
    // to be read from the item id and not from the index.
    Lineups()->AssignCandidateToSelectedSlot(0xFFFF);
    EXPECT_EQ(Lineups()->GetItemSlot(0).item.id, 0xFFFF);
    EXPECT_EQ(Lineups()->GetItemSlot(0).rosterIndex, 4) << "keeps its roster index";
}

TEST_F(LineupItemsTest, TheSlotCycleFillsPendingSlotsInArrivalOrderAndTheEndTimesGiveTheState)
{
    Connect();
    Lineups()->RequestSlots();
    // The first byte is the slot number counted from 1 and the second the mode. Mode 2 is this
    // request of the manager; the item windows ask with mode 1.
    EXPECT_EQ(NextRequest(), "4/52: 1 2");
    EXPECT_EQ(NextRequest(), "4/52: 2 2");
    EXPECT_TRUE(Lineups()->IsSlotPending(0));
    // A mode-1 reply is the slot windows': no slot is filled.
    Packet forWindows = HandlerPacket(4, 52, {1, 7, 3, 0, 1, 0, 0, 0, 0, 1});
    LineupHandlers::OnItemSlots(forWindows);
    EXPECT_TRUE(Lineups()->IsSlotPending(0));
    // The reply names no slot, so it goes to the first one still pending. Its ten bytes are the
    // mode, the content (255, empty), the item row 3 as two bytes, and six more bytes.
    Packet first = HandlerPacket(4, 52, {0, 255, 3, 0, 0, 0, 0, 0, 0, 0});
    LineupHandlers::OnItemSlots(first);
    EXPECT_FALSE(Lineups()->IsSlotPending(0));
    EXPECT_TRUE(Lineups()->IsSlotPending(1));
    EXPECT_EQ(Lineups()->GetItemSlot(0).rosterIndex, 3);
    EXPECT_TRUE(Lineups()->OnSlotReply(255, ItemSlotRecord{255}));
    EXPECT_EQ(Lineups()->ComputeSlotsState(Times({})), 0) << "both empty, no end times";

    DataMgr::get_Instance()->SetServerTime(46000.5);
    struct Case
    {
        std::vector<std::pair<uint8_t, double>> times;
        uint8_t content;
        uint8_t state;
    };
    // Keys 5 and 6 are the end times of the two slots. An end 1.5 seconds ahead gives state 2 and
    // 2.5 seconds does not. State 2 outranks state 1, which needs a filled slot. Key 7 is no
    // slot's end time, and neither a date far away nor a NaN counts as ended.
    const Case cases[] = {
        {{{5, ServerDateIn(1.5)}}, 255, 2},
        {{{5, ServerDateIn(2.5)}}, 255, 0},
        {{{5, ServerDateIn(2.5)}, {6, ServerDateIn(60)}}, 7, 1},
        {{{5, 0}, {6, ServerDateIn(-30)}}, 7, 2},
        {{{6, ServerDateIn(1)}, {9, 0}}, 7, 2},
        {{{7, ServerDateIn(1)}}, 7, 1},
        {{{5, 1e12}, {6, std::nan("")}}, 255, 0},
    };
    for (const Case& c : cases)
    {
        // A reply fills a pending slot, so each case first makes both slots pending again.
        Lineups()->RequestSlots();
        Lineups()->OnSlotReply(c.content, ItemSlotRecord{c.content});
        Lineups()->OnSlotReply(255, ItemSlotRecord{255});
        EXPECT_EQ(Lineups()->ComputeSlotsState(Times(c.times)), c.state) << int(c.content) << " " << c.times.size();
    }
}

TEST_F(LineupItemsTest, TheLastSlotReplyAsksForTheEndTimesAndTheirAnswerSetsTheState)
{
    // The manager is renewed so that no end time is known. With known ones the last reply would
    // set the state at once, as the end of this test shows, and no 4/130 would go out.
    PlayerVarMgr::DestroyInstance();
    Connect();
    DataMgr::get_Instance()->SetServerTime(46000.5);
    Lineups()->RequestSlots();
    EXPECT_EQ(NextRequest(), "4/52: 1 2");
    EXPECT_EQ(NextRequest(), "4/52: 2 2");
    EXPECT_FALSE(Lineups()->OnSlotReply(7, ItemSlotRecord{7}));
    EXPECT_EQ(NextRequest(100), "<none>") << "a slot still pending asks for nothing";
    EXPECT_TRUE(Lineups()->OnSlotReply(255, ItemSlotRecord{255}));
    EXPECT_EQ(NextRequest(), "4/130: 2 5 6");
    // The state stays 0 until the end times arrive, although both slots have been answered.
    EXPECT_EQ(Lineups()->GetSlotsState(), 0);

    // The reply: slot 0 ends in a minute (content 7: state 1), then key 6 within 2 s (state 2).
    Packet reply = HandlerPacket(4, 130, FrameWriter().PutByte(2).PutByte(5).PutDouble(ServerDateIn(60)).PutByte(6).PutDouble(0).Body());
    PlayerVarMgr::get_Instance()->OnDoubleVarUpdate(reply.body);
    // Key 6 came with 0, which counts as no end time and not as one long past; otherwise the state
    // would be 2.
    EXPECT_EQ(Lineups()->GetSlotsState(), 1);
    Lineups()->RequestSlots();
    Lineups()->OnSlotReply(7, ItemSlotRecord{7});
    // The end time is changed between the two slot replies. The second reply finds it among the
    // known variables, so the state is 2 without another answer from the server.
    PlayerVarMgr::get_Instance()->SetDoubleVar(6, ServerDateIn(1));
    Lineups()->OnSlotReply(255, ItemSlotRecord{255});
    EXPECT_EQ(Lineups()->GetSlotsState(), 2) << "known end times answer at once";
    PlayerVarMgr::DestroyInstance();
}

TEST_F(LineupItemsTest, StateTwoRaisesTheMainScreenNoticeOnceAndWindow13ShowsTheState)
{
    FormationWindow* window = Register<FormationWindow>(FormationWindow::kWindowId);
    FormationWindow* mainScreen = Register<FormationWindow>(LineupMgr::kMainScreenWindow);
    window->Show(nullptr);
    mainScreen->Show(nullptr);
    PlayerRow main = PlayerDataMgr::get_Instance()->GetUnitRow(0);
    // The notice depends on the main unit's level: 13 is high enough, 12 at the end of the test is
    // not.
    main.valueA = 13;
    PlayerDataMgr::get_Instance()->StoreUnit(0, main);
    DataMgr::get_Instance()->SetServerTime(46000.5);

    // With false as the first argument the same end time that gives state 2 below changes neither
    // the state nor the flag.
    Lineups()->UpdateSlotsState(false, Times({{5, ServerDateIn(1)}}));
    EXPECT_FALSE(Lineups()->GetHudFlag());
    EXPECT_EQ(Lineups()->GetSlotsState(), 0);
    Lineups()->UpdateSlotsState(true, Times({{5, ServerDateIn(1)}}));
    EXPECT_EQ(window->shownSlotsState, 2);
    EXPECT_EQ(Lineups()->GetSlotsState(), 2);
    EXPECT_TRUE(Lineups()->GetHudFlag());
    EXPECT_TRUE(Lineups()->GetHudFlagHold());
    // Already raised: the hold is released and not taken again; the hold keeps the flag on.
    Lineups()->UpdateSlotsState(true, Times({{5, ServerDateIn(1)}}));
    EXPECT_FALSE(Lineups()->GetHudFlagHold());
    Lineups()->SetHudFlag(false);
    EXPECT_FALSE(Lineups()->GetHudFlag());

    // Level 12 or below: no notice.
    main.valueA = 12;
    PlayerDataMgr::get_Instance()->StoreUnit(0, main);
    Lineups()->UpdateSlotsState(true, Times({{5, ServerDateIn(1)}}));
    EXPECT_FALSE(Lineups()->GetHudFlag());
}

using NuvraEngine::Vector3;

namespace
{
// Window 13 with its marker (a graphic child whose z scale is 2) and nine cell colliders, and a
// stage whose nine holders each hold a model named after its cell; holder 8 is inactive.
class LineupGridTest : public LineupMgrTest
{
protected:
    LineupGridTest()
    {
        window = Register<FormationWindow>(FormationWindow::kWindowId);
        // The window hears the grid's changes as it does while it shows.
        Lineups()->Changes().AddListener(window);
        window->markerObject = NewObject("Marker");
        NuvraEngine::GameObject* graphic = NewObject("Marker graphic", window->markerObject);
        // The z scale of 2 is there to be kept: the marker's scales from the grid have z 0, and
        // writing them whole would flatten the graphic.
        graphic->get_transform()->set_localScale(Vector3{1, 1, 2});
        window->markerGraphic = graphic->get_transform();
        for (int32_t cell = 0; cell < 9; ++cell)
            window->cellColliders[cell] = NewObject("Cell")->AddComponent<NuvraEngine::BoxCollider>();
        stage = NewObject("Stage")->AddComponent<LineupStage>();
        for (int32_t cell = 0; cell < 9; ++cell)
        {
            NuvraEngine::GameObject* holder = NewObject("Holder");
            // Holder 8 stays inactive, so placing or replaying a change has to leave its model
            // alone.
            holder->SetActive(cell != 8);
            models[cell] = NewObject(("Model " + std::to_string(cell)).c_str());
            stage->SetCell(cell, holder, models[cell]);
        }
        stage->FollowLineups();
    }

    std::string EnabledCells() const
    {
        std::string cells;
        for (int32_t cell = 0; cell < 9; ++cell)
            if (window->cellColliders[cell]->get_enabled())
                cells += std::to_string(cell);
        return cells;
    }

    // The cell each original model now stands in, in the order of the models.
    std::string ModelCells() const
    {
        std::string cells;
        for (NuvraEngine::GameObject* model : models)
            for (int32_t cell = 0; cell < 9; ++cell)
                if (stage->GetModel(cell) == model)
                    cells += std::to_string(cell);
        return cells;
    }

    FormationWindow* window = nullptr;
    LineupStage* stage = nullptr;
    NuvraEngine::GameObject* models[9] = {};
};

void ExpectVector(Vector3 actual, LineupVector expected, const char* what)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
}
} // namespace

TEST_F(LineupGridTest, CollidersFollowTheCurrentLineupInMode0AndTheSecondaryLineupOtherwise)
{
    Formation(0, {{1, 4}, {4, 0}});
    Lineups()->SetCurrentLineup(0);
    Lineups()->LoadLineups();
    EXPECT_EQ(EnabledCells(), "04");
    // No refresh is called here: the manager tells its listeners, and the window switches cell 4
    // off and cell 5 on.
    ASSERT_TRUE(Lineups()->MoveMember(4, 5, 0));
    EXPECT_EQ(EnabledCells(), "05") << "every edit refreshes them";

    // The zeroed members have id 0 and cell 0. Cell 0 must stay off, so the id has to be checked
    // before the cell is used.
    SecondaryMember secondary[6] = {};
    secondary[2] = SecondaryMember{7, 0, 6};
    secondary[3] = SecondaryMember{0, 0, 1};
    Lineups()->SetSecondaryMembers(secondary);
    window->mode = 2;
    // Setting the mode tells nobody, and the secondary members were set while the mode was still
    // 0, so the refresh is asked for here.
    Lineups()->RefreshGridColliders();
    EXPECT_EQ(EnabledCells(), "6") << "an absent secondary member (id 0) takes no cell";
}

TEST_F(LineupGridTest, ModelsAndMarkerGoToTheirCellPositions)
{
    Formation(0, {{1, 4}, {4, 0}, {3, 8}});
    Lineups()->SetCurrentLineup(0);
    Lineups()->LoadLineups();
    // Placing goes through the members of the current lineup: slots 1 and 4 move the models of
    // cells 4 and 0. Slot 3 stands on cell 8, whose holder is inactive, and model 8 stays at the
    // origin.
    Lineups()->PlaceLineupModels();
    ExpectVector(models[4]->get_transform()->get_localPosition(), LineupMgr::GetCellPosition(4), "cell 4");
    ExpectVector(models[0]->get_transform()->get_localPosition(), LineupMgr::GetCellPosition(0), "cell 0");
    ExpectVector(models[1]->get_transform()->get_localPosition(), LineupVector{}, "no member on cell 1");
    ExpectVector(models[8]->get_transform()->get_localPosition(), LineupVector{}, "inactive holder");

    SecondaryMember secondary[6] = {};
    secondary[0] = SecondaryMember{7, 0, 2};
    Lineups()->SetSecondaryMembers(secondary);
    Lineups()->PlaceSecondaryModels();
    ExpectVector(models[2]->get_transform()->get_localPosition(), LineupMgr::GetCellPosition(2), "secondary cell 2");

    window->PlaceMarker(4);
    ExpectVector(window->markerObject->get_transform()->get_localPosition(), LineupMgr::GetMarkerPosition(4), "marker");
    ExpectVector(window->markerGraphic->get_transform()->get_localScale(), LineupVector{1.58f, 1.42f, 2}, "cell 4 scales, z kept");
    window->PlaceMarker(3);
    ExpectVector(window->markerGraphic->get_transform()->get_localScale(), LineupVector{1.5f, 1.42f, 2}, "cell 3");
    // An invalid cell leaves the marker where it was, on cell 3, instead of sending it to the zero
    // position that GetCellPosition answers for such a cell.
    window->PlaceMarker(9);
    ExpectVector(window->markerObject->get_transform()->get_localPosition(), LineupMgr::GetMarkerPosition(3), "cell 9: nothing");
    window->SetMarkerVisible(false);
    EXPECT_FALSE(window->markerObject->get_activeSelf());
    window->SetMarkerVisible(true);
    EXPECT_TRUE(window->markerObject->get_activeSelf());
}

TEST_F(LineupGridTest, ReplayingTheLastChangeMovesOrExchangesTheModelsOnce)
{
    Formation(0, {{1, 4}, {4, 0}});
    Lineups()->SetCurrentLineup(0);
    Lineups()->LoadLineups();
    ASSERT_TRUE(Lineups()->MoveMember(4, 5, 0));
    // The move changed the working copy and recorded cells 4 and 5; the models follow when the
    // record is replayed. Replaying sets the record to none, or a second call would move them
    // back.
    Lineups()->ReplayLastChangeFromWindow();
    EXPECT_EQ(ModelCells(), "012354678") << "model 4 on cell 5, cell 5's empty model back on 4";
    // Each stands on its new cell's grid position (it stood on the old one's).
    ExpectVector(models[4]->get_transform()->get_localPosition(), LineupMgr::GetCellPosition(5), "model 4 on cell 5");
    ExpectVector(models[5]->get_transform()->get_localPosition(), LineupMgr::GetCellPosition(4), "model 5 on cell 4");
    EXPECT_EQ(Lineups()->GetLastChangeKind(), LineupMgr::kChangeNone);
    Lineups()->ReplayLastChange();
    EXPECT_EQ(ModelCells(), "012354678") << "kind 0 changes nothing";

    ASSERT_TRUE(Lineups()->MoveMember(0, 5, 0));
    EXPECT_EQ(Lineups()->GetLastChangeKind(), LineupMgr::kChangeExchanged);
    Lineups()->ReplayLastChange();
    // Model 4 stood in cell 5 after the first move. The exchange brings it to cell 0 and model 0
    // to cell 5, while model 5 remains in cell 4, hence 5, 1, 2, 3, 0, 4.
    EXPECT_EQ(ModelCells(), "512304678");
    ExpectVector(models[0]->get_transform()->get_localPosition(), LineupMgr::GetCellPosition(5), "model 0 on cell 5");
    // The inactive holder of cell 8 takes no part.
    ASSERT_TRUE(Lineups()->MoveMember(5, 8, 0));
    Lineups()->ReplayLastChange();
    EXPECT_EQ(ModelCells(), "512304678");
}

TEST_F(LineupGridTest, TheStageHearsTheLineupsUntilItIsDestroyed)
{
    Formation(0, {{1, 4}});
    Lineups()->SetCurrentLineup(0);
    Lineups()->LoadLineups();
    stage->FollowLineups();
    EXPECT_EQ(Lineups()->StageChanges().GetListenerCount(), 1) << "followed twice, listed once";
    NuvraEngine::Object::DestroyImmediate(stage->get_gameObject());
    EXPECT_EQ(Lineups()->StageChanges().GetListenerCount(), 0);
    // The lineup still has a member on cell 4, so a stage left in the list would be called after
    // its destruction. The model is a separate object and can still be looked at.
    Lineups()->PlaceLineupModels();
    ExpectVector(models[4]->get_transform()->get_localPosition(), LineupVector{}, "the gone stage placed nothing");
}

// A team member's unit on the wire: level 30, grade (type mod 7) with a high byte, power 5000 +
// type, the type, the position.
void PutTeamUnit(FrameWriter& w, uint16_t type, uint8_t position)
{
    // A unit takes 11 bytes. The grade's high byte is set to 1 so that a reader using both bytes
    // would be found out: type 701 has to give grade 1 and not 257.
    w.PutUInt16(30).PutUInt16(static_cast<uint16_t>(0x0100 | type % 7)).PutUInt32(5000u + type).PutUInt16(type).PutByte(position);
}

// 4/152: members 101 "Brin" (the player) on positions 1 and none, 102 "Cato" on 3 and 4, 101
// "Dax" again on 5 and 6.
std::vector<uint8_t> TeamMembersBody()
{
    FrameWriter members;
    members.PutByte(1);
    // Id 101 appears twice, so a message that names a member by id has two places to change.
    // Position 0 for type 701 means that this unit has no place.
    const std::tuple<uint32_t, const char16_t*, uint16_t, uint8_t, uint16_t, uint8_t> rows[] = {
        {101, u"Brin", 700, 1, 701, 0}, {102, u"Cato", 710, 3, 711, 4}, {101, u"Dax", 720, 5, 721, 6}};
    for (const auto& [id, name, typeA, posA, typeB, posB] : rows)
    {
        members.PutUInt32(id).PutFixedText(name, TeamFormationPanel::kNameLength);
        PutTeamUnit(members, typeA, posA);
        PutTeamUnit(members, typeB, posB);
    }
    return members.Body();
}

void DeliverGroup4(uint8_t subtype, const std::vector<uint8_t>& bytes)
{
    Packet packet = HandlerPacket(4, subtype, bytes);
    // The handler is taken from the client's table, so LineupHandlers::Register must have run
    // before. The call then goes the way of a received packet.
    NetClient::GetHandler(4, subtype)(packet);
}

// The team panel's model hook, installed for one test and taken away after it, with the party
// manager out of a party before and after it.
struct TeamPanelHooks
{
    static inline int32_t cleared = 0;
    TeamPanelHooks()
    {
        // Party membership decides whether the team view may ask the server, so it is cleared on
        // both sides of the test.
        PartyMgr::DestroyInstance();
        TeamFormationPanel::SetModelHooks([] { ++cleared; });
    }
    ~TeamPanelHooks()
    {
        PartyMgr::DestroyInstance();
        TeamFormationPanel::SetModelHooks(nullptr);
        cleared = 0;
    }
};

TEST_F(LineupMgrTest, TheTeamRepliesFillWindow13sTeamPanelAndItsEntries)
{
    // The members of TeamMembersBody; then 4/153 moves them, 4/154 gives both members 101 a
    // second unit.
    auto unit = &PutTeamUnit;
    const std::vector<uint8_t> body = TeamMembersBody();
    // A member is 4 bytes of id, 32 of name and two units of 11 bytes, 58 together. The refused
    // bodies below are measured against this length.
    ASSERT_EQ(body.size(), 1u + 3 * 58);
    auto deliver = &DeliverGroup4;
    LineupHandlers::Register();
    // Registered handlers but no window 13: the formation entries stay empty, because the message
    // is taken by the window's team panel.
    deliver(LineupHandlers::kTeamMembers, body); // no window 13: nothing
    EXPECT_EQ(LineupMgr::get_Instance()->GetFormationEntry(0).unitTypeId, 0);

    PlayerDataMgr::get_Instance()->SetName(System::String::NewUtf8("Brin"));
    auto* window = Register<FormationWindow>(FormationWindow::kWindowId);
    window->Show(nullptr);
    // Shown without arguments the window lays out its own page and asks for the item slots.
    const int32_t shown = window->refreshCount;
    TeamFormationPanel* panel = window->GetTeamPanel();
    // Members count from 0 to 2, so 3 means that nobody stands there. Without members the position
    // role is 2, the same as for an ordinary first unit later on.
    EXPECT_EQ(panel->GetMemberIndexAt(0), 3) << "no members yet";
    EXPECT_EQ(panel->GetPositionRole(1), 2);
    // In order: no body, a lone first byte, a member list one byte short, and positions with five
    // instead of six values. None of them refreshes the window or fills a member.
    const std::vector<std::vector<uint8_t>> refused = {
        {}, {2}, std::vector<uint8_t>(body.begin(), body.end() - 1), {1, 1, 2, 3, 4, 5}};
    deliver(LineupHandlers::kTeamMembers, refused[0]);
    deliver(LineupHandlers::kTeamMembers, refused[1]);
    deliver(LineupHandlers::kTeamMembers, refused[2]);
    deliver(LineupHandlers::kTeamPositions, refused[3]);
    EXPECT_EQ(window->refreshCount - shown, 0);
    EXPECT_EQ(panel->GetMemberIndexAt(0), 3);

    deliver(LineupHandlers::kTeamMembers, body);
    EXPECT_EQ(window->refreshCount - shown, 1);
    EXPECT_TRUE(panel->IsOwnTeam());
    EXPECT_EQ(System::String::ToUtf8(panel->GetMember(1).name), "Cato") << "padding cleaned";
    auto entry = [](int32_t i) { return LineupMgr::get_Instance()->GetFormationEntry(i); };
    EXPECT_EQ(entry(0).unitTypeId, 700);
    EXPECT_EQ(entry(0).grade, 700 % 7);
    // Positions count from 1 on the wire and from 0 in the entries: position 1 becomes 0, position
    // 6 becomes 5, and 0 becomes 255.
    EXPECT_EQ(entry(0).positionIndex, 0);
    EXPECT_EQ(entry(1).positionIndex, 255) << "position 0: none";
    EXPECT_EQ(entry(5).positionIndex, 5);
    // The first member's first unit has role 0, a member's second unit role 1, and another
    // member's first unit role 2. Position 4 is Cato's second unit, position 3 his first.
    EXPECT_EQ(panel->GetPositionRole(1), 0);
    EXPECT_EQ(panel->GetPositionRole(4), 1);
    EXPECT_EQ(panel->GetPositionRole(3), 2);
    EXPECT_EQ(panel->GetMemberIndexAt(5), 2);
    EXPECT_EQ(panel->GetUnitAt(4).power, 5711u);

    // After the leading byte come the positions of the six units, two for each member: 2 and 1, 6
    // and 5, 4 and 3. The first member's units have changed places, so the roles of positions 1
    // and 2 change too.
    deliver(LineupHandlers::kTeamPositions, {1, 2, 1, 6, 5, 4, 3});
    EXPECT_EQ(entry(0).positionIndex, 1);
    EXPECT_EQ(entry(1).positionIndex, 0);
    EXPECT_EQ(entry(5).positionIndex, 2);
    EXPECT_EQ(panel->GetPositionRole(2), 0);
    EXPECT_EQ(panel->GetPositionRole(1), 1);

    FrameWriter second;
    second.PutByte(1).PutUInt32(101);
    unit(second, 900, 0);
    const std::vector<uint8_t> secondBody = second.Body();
    // One byte is missing at the end of the unit. The message is refused as a whole, and both
    // members with id 101 keep their second unit.
    deliver(LineupHandlers::kTeamSecondUnit, std::vector<uint8_t>(secondBody.begin(), secondBody.end() - 1));
    EXPECT_EQ(entry(1).unitTypeId, 701) << "cut short: refused";
    deliver(LineupHandlers::kTeamSecondUnit, secondBody);
    EXPECT_EQ(entry(1).unitTypeId, 900);
    EXPECT_EQ(entry(5).unitTypeId, 900) << "both members 101";
    EXPECT_EQ(entry(3).unitTypeId, 711);
    EXPECT_EQ(entry(5).positionIndex, 255);
    // The members, the positions and the complete second unit each refreshed once; the short
    // message did not.
    EXPECT_EQ(window->refreshCount - shown, 3);

    // Members 4/152 has not filled own no position and take no positions or units.
    panel->ResetMembers();
    deliver(LineupHandlers::kTeamPositions, {1, 1, 2, 3, 4, 5, 6});
    // Id 0 equals the id of members that were never filled, and the unit has its full 11 bytes.
    // Matching by id alone would give them this unit.
    deliver(LineupHandlers::kTeamSecondUnit, FrameWriter().PutByte(1).PutUInt32(0).PutBytes(std::vector<uint8_t>(11, 1)).Body());
    EXPECT_EQ(panel->GetMemberIndexAt(0), 3);
    EXPECT_EQ(entry(0).positionIndex, 255);
    EXPECT_EQ(entry(1).unitTypeId, 0);
}

// The team view's own requests and the unit card: 4/152 only in a party (else message 21706 and
// back), the positions sent back after a drop (255 unchanged), the owner queries with the
// party's member flags, and the card's line by role, power, and place above the model; while
// window 13 shows, every change clears the scene's models before the refresh.
TEST_F(LineupMgrTest, TheTeamPanelAsksInAPartySendsThePositionsAndShowsTheUnitCard)
{
    TeamPanelHooks hooks;
    Connect();
    LineupHandlers::Register();
    PlayerDataMgr::get_Instance()->SetName(System::String::NewUtf8("Brin"));
    auto* characters = System::ArrayOf<CharacterRow>::New(2);
    for (int32_t i = 0; i < 2; ++i)
        characters->At(i).Init(0);
    // Type 700 has no name text and type 711 has one. The labels need this below: a first unit is
    // labelled with its owner's name, a second unit with its character's.
    characters->At(0).id = 700;
    characters->At(1).id = 711;
    characters->At(1).nameText = 5711;
    characters->At(1).grade = 2;
    DataMgr::get_Instance()->StoreCharacterRows(characters);
    texts.Set(TeamFormationPanel::kLeaderCardText, "lead {0} L{1}");
    texts.Set(TeamFormationPanel::kSecondUnitCardText, "second {0} {1} L{2}");
    texts.Set(TeamFormationPanel::kFirstUnitCardText, "first {0} L{1}");
    auto* window = Register<FormationWindow>(FormationWindow::kWindowId);
    window->Show(nullptr);
    // Shown without arguments the window lays out its own page and asks for the item slots.
    const int32_t shown = window->refreshCount;
    // Both slot requests are read here, so that the next frame the test looks at comes from the
    // team view.
    EXPECT_EQ(NextRequest(), "4/52: 1 2");
    EXPECT_EQ(NextRequest(), "4/52: 2 2");
    TeamFormationPanel* panel = window->GetTeamPanel();

    auto* teamView = System::ArrayOf<int32_t>::New(2);
    teamView->At(0) = 1;
    teamView->At(1) = 1;
    // The first try is made outside a party and must not send 4/152; the same arguments after
    // joining do.
    window->Show(teamView);
    EXPECT_EQ(Tip(), "t21706") << "out of a party";
    EXPECT_EQ(NextRequest(100), "<none>");
    JoinPartyOfThree({1, 2, 3});
    window->Show(teamView);
    EXPECT_EQ(NextRequest(), "4/152:");
    EXPECT_EQ(panel->GetOwnerFlagAt(0), 0) << "no members yet";

    DeliverGroup4(LineupHandlers::kTeamMembers, TeamMembersBody());
    EXPECT_EQ(TeamPanelHooks::cleared, 1);
    EXPECT_EQ(window->refreshCount - shown, 1);
    panel->SendPositions();
    // The second value is the unit without a place, sent as 255 and not as the 0 it arrived with.
    // The others go out counting from 1.
    EXPECT_EQ(NextRequest(), "4/153: 1 255 3 4 5 6");

    const std::tuple<uint8_t, const char*, const char*, uint8_t> owners[] = {
        // position, owner, label, owner flag of position index (position - 1)
        {1, "Brin", "Brin", 1}, {4, "Cato", "t5711", 2}, {5, "Dax", "Dax", 3}, {2, "", "", 0}};
    // The name and the label are asked by position from 1, the owner flag by index from 0. The
    // flags 1, 2 and 3 are those given to the party members above, in the order of the team's
    // members.
    for (const auto& [position, owner, label, flag] : owners)
    {
        EXPECT_EQ(System::String::ToUtf8(panel->GetOwnerNameAt(position)), owner) << int(position);
        EXPECT_EQ(System::String::ToUtf8(panel->GetLabelAt(position)), label) << int(position);
        EXPECT_EQ(panel->GetOwnerFlagAt(position - 1), flag) << int(position);
    }

    NuvraEngine::GameObject* card = NewObject("Card");
    panel->unitCard = card;
    panel->cardText = NewObject("CardText")->AddComponent<NuvraEngine::UI::Text>();
    panel->powerText = NewObject("PowerText")->AddComponent<NuvraEngine::UI::Text>();
    const NuvraEngine::Color grade = GameUtil::GetGradeColorFromZero(2);
    const std::string colouredName =
        System::String::ToUtf8(TextUtil::Colorize(System::String::NewUtf8("t5711"), grade.r, grade.g, grade.b, grade.a));
    const std::tuple<uint8_t, std::string, std::string> cards[] = {
        {1, "lead Brin L30", "5700"}, {4, "second Cato " + colouredName + " L30", "5711"}, {3, "first Cato L30", "5710"}};
    for (const auto& [position, line, power] : cards)
    {
        // The card is hidden before each position, so that finding it active proves this call has
        // shown it.
        card->SetActive(false);
        panel->ShowUnitCard(position);
        EXPECT_TRUE(card->get_activeSelf()) << int(position);
        EXPECT_EQ(System::String::ToUtf8(panel->cardText->get_text()), line);
        EXPECT_EQ(System::String::ToUtf8(panel->powerText->get_text()), power);
        // Position 1 is cell 0 of the grid. The card is set 120 to the right, 170 up and 500
        // nearer from the place of that cell's model.
        const LineupVector model = LineupMgr::GetCellPosition(position - 1);
        const NuvraEngine::Vector3 at = card->get_transform()->get_localPosition();
        EXPECT_FLOAT_EQ(at.x, model.x + 120);
        EXPECT_FLOAT_EQ(at.y, model.y + 170);
        EXPECT_FLOAT_EQ(at.z, model.z - 500);
    }
    panel->ShowUnitCard(0);
    EXPECT_FALSE(card->get_activeSelf()) << "position 0";
    card->SetActive(true);
    // The card is made visible first: an empty position has to hide it, or it would go on showing
    // the unit looked at before.
    panel->ShowUnitCard(2);
    EXPECT_FALSE(card->get_activeSelf()) << "no unit there: type 0";
}

// Window 31 over the item candidates: the slots' items left out (a fresh manager's slots hold
// none), the first candidate the target, the price of action 106; the material query asks both
// slots and counts their mode-1 replies through the client's handler table (a row of 255 removes
// nothing; with no copy left tip 69878, else the picker, window 29, with {0, 2}); a material
// enables the confirm, which performs action 106 with both rows; 4/53 clears the material while
// the window is visible. Without any slot item the window goes back with tip 69980.
class SlotItemStageUpTest : public LineupItemsTest
{
protected:
    SlotItemStageUpTest()
    {
        RegisterSlotItemStageUpClasses();
        LineupHandlers::Register();
        // With no price known, the window has to ask for it with 3/30 when it shows, and the
        // stage-up test reads that frame. The destructor keeps its prices from later tests.
        PaidActionMgr::DestroyInstance();
    }
    ~SlotItemStageUpTest() override { PaidActionMgr::DestroyInstance(); }

    SlotItemStageUpWindow* BuildWindow()
    {
        NuvraEngine::GameObject* root = NewObject(SlotItemStageUpWindow::kName);
        const auto child = [&](const char* name) {
            NuvraEngine::GameObject* object = NewObject(name);
            object->get_transform()->SetParent(root->get_transform(), false);
            return object;
        };
        // The children have to exist under these names before InitAfterLoad runs, since the window
        // finds its parts there. Registration comes after that.
        for (const char* text : {SlotItemStageUpWindow::kMaterialNameName, SlotItemStageUpWindow::kChanceName,
                                 SlotItemStageUpWindow::kCostName})
            child(text)->AddComponent<NuvraEngine::UI::Text>();
        child(SlotItemStageUpWindow::kConfirmName)->AddComponent<NuvraEngine::UI::Button>();
        child(SlotItemStageUpWindow::kMaterialPanelName);
        child(SlotItemStageUpWindow::kListName)->AddComponent<LoopScrollList>();
        auto* window = root->AddComponent<SlotItemStageUpWindow>();
        window->InitAfterLoad();
        EXPECT_TRUE(ui->RegisterWindow(SlotItemStageUpWindow::kWindowId, window));
        return window;
    }

    static void Deliver(uint8_t subtype, const std::vector<uint8_t>& body)
    {
        void (*handler)(Packet&) = NetClient::GetHandler(LineupHandlers::kGroup, subtype);
        ASSERT_NE(handler, nullptr);
        Packet packet = HandlerPacket(LineupHandlers::kGroup, subtype, body);
        handler(packet);
    }

    // A mode-1 4/52 naming item row `row`.
    static void SlotReply(uint16_t row)
    {
        // The row is split into low and high byte, so row 255 becomes 255 0 and is an ordinary
        // number that no item row here has.
        Deliver(LineupHandlers::kItemSlots, {1, 4, static_cast<uint8_t>(row), static_cast<uint8_t>(row >> 8), 0, 0, 0, 0, 0, 0});
    }
};

TEST_F(SlotItemStageUpTest, TheMaterialQueryCountsBothSlotRepliesAndTheStageUpClearsTheMaterial)
{
    Connect();
    EXPECT_EQ(Lineups()->GetItemSlot(0).state, LineupMgr::kEmptySlot) << "a fresh manager's slots hold nothing";
    ItemSlotRecord held{};
    held.state = 4;
    held.rosterIndex = 2;
    Lineups()->SetItemSlot(1, held);
    SlotItemStageUpWindow* window = BuildWindow();
    window->Show(nullptr);
    std::vector<uint16_t> listed = CandidateIndices();
    // The window sorts its list, so the rows are sorted again before the comparison: the check is
    // which rows are offered, not their order.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<uint16_t>{1, 3, 4})) << "row 2 is in slot 1";
    EXPECT_EQ(window->GetTargetRow(), Lineups()->GetCandidate(0).rosterIndex);
    EXPECT_EQ(window->GetList()->GetLineCount(), 3);
    EXPECT_EQ(window->GetMaterialRow(), SlotItemStageUpWindow::kNoMaterial);
    EXPECT_FALSE(window->GetConfirmButton()->get_interactable());
    EXPECT_EQ(NextRequest(), "3/30: 1 106 0 0") << "the price of action 106";
    PaidActionMgr::get_Instance()->SetEntry(SlotItemStageUpWindow::kStageUpAction, 1, 300, 0, 0);
    // The price is entered and reported by hand in place of the server's answer to 3/30.
    window->OnCostKnown(true, nullptr);
    EXPECT_EQ(window->GetCostText()->get_text()->ToUtf8(), "300");
    // No material is chosen yet, so this has to send nothing. The proof is the next frame read,
    // which is already the slot query.
    window->Confirm();

    // Target row 1 (item 1): its other copy is row 4, which slot 2's reply names.
    window->SelectTarget(1);
    window->RequestMaterialCandidates();
    EXPECT_EQ(NextRequest(), "4/52: 1 1") << "no stage-up without a material";
    EXPECT_EQ(NextRequest(), "4/52: 2 1");
    // The candidates are now the other copies of the target's item, here row 4 alone. The first
    // reply removes nothing, but it counts, and the decision waits for the second.
    SlotReply(255);
    EXPECT_EQ(window->GetReplyCount(), 1);
    EXPECT_EQ(CandidateIndices(), std::vector<uint16_t>{4});
    SlotReply(4);
    EXPECT_EQ(Tip(), "t69878");
    EXPECT_EQ(window->GetList()->GetLineCount(), 3) << "the list rebuilt";

    // The picker's window id was free until now. Any window under it will do, as the test asks
    // only whether it is shown.
    TipWindow* picker = Register<TipWindow>(SlotItemStageUpWindow::kPickWindow);
    window->RequestMaterialCandidates();
    NextRequest();
    NextRequest();
    SlotReply(255);
    EXPECT_FALSE(picker->IsShown());
    SlotReply(255);
    EXPECT_TRUE(picker->IsShown()) << "row 4 is left to pick";

    window->SetMaterial(4);
    EXPECT_TRUE(window->GetMaterialPanel()->get_activeSelf());
    EXPECT_TRUE(window->GetConfirmButton()->get_interactable());
    EXPECT_EQ(window->GetTargetRow(), 1) << "a material leaves the target";
    // The player needs 300 of resource 1. The frame then names action 106, the target row 1 and
    // the material row 4, each row as low and high byte.
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 1000);
    window->Confirm();
    EXPECT_EQ(NextRequest(), "3/31: 106 0 0 1 0 4 0");

    Deliver(LineupHandlers::kStageUpResult, {});
    EXPECT_EQ(window->GetMaterialRow(), 4) << "an empty reply is refused";
    // The result is ignored while the window is hidden, so the material stays. The same body
    // clears it once the window is visible again.
    window->SetVisible(false);
    Deliver(LineupHandlers::kStageUpResult, {1});
    EXPECT_EQ(window->GetMaterialRow(), 4) << "window 31 hidden";
    window->SetVisible(true);
    window->SetMaterial(4);
    Deliver(LineupHandlers::kStageUpResult, {1});
    EXPECT_EQ(window->GetMaterialRow(), SlotItemStageUpWindow::kNoMaterial);
    EXPECT_FALSE(window->GetConfirmButton()->get_interactable());
    EXPECT_FALSE(window->GetMaterialPanel()->get_activeSelf());
}

TEST_F(SlotItemStageUpTest, WithoutSlotItemsTheWindowGoesBackWithItsTip)
{
    // Rows 1 to 4 carried the attachable items; replacing all six rows leaves no candidate to
    // build a list from.
    for (int32_t i = 0; i < 6; ++i)
        PlayerDataMgr::get_Instance()->SetItemRow(i, PlayerRowRecord::NewRow());
    SlotItemStageUpWindow* window = BuildWindow();
    window->Show(nullptr);
    EXPECT_EQ(Tip(), "t69980");
    EXPECT_EQ(window->GetList()->GetLineCount(), 0);
}

// Window 28 over the item slots, the unit rows and the player variables' end times (keys 5 and
// 6, known beforehand so the timer answers come at once), with window 29 as its item picker:
// the status chain through the client's 4/52 dispatch, the collect's 4/51 and its gain, a
// started training, and the picker's three modes. Units 3, 4 and 5 have entry records of kinds
// 5, 1 and 3.
class SlotItemTrainingTest : public SlotItemStageUpTest
{
protected:
    SlotItemTrainingTest()
    {
        RegisterSlotItemTrainingClasses();
        PlayerVarMgr::DestroyInstance();
        LineupTables::DestroyInstance();
        FeatureStateMgr::DestroyInstance();
        std::vector<EntryRecord> entries;
        // The ids are the templates of the units, 10 plus the roster slot, so the records belong
        // to units 3, 4 and 5. The kind decides the bonus in the rate.
        for (const auto& [id, kind] : std::vector<std::pair<uint16_t, uint8_t>>{{13, 5}, {14, 1}, {15, 3}})
        {
            EntryRecord record{};
            record.id = id;
            record.kind = kind;
            entries.push_back(record);
        }
        LineupTables::get_Instance()->StoreEntries(entries.data(), static_cast<int32_t>(entries.size()));
        DataMgr::get_Instance()->SetServerTime(46000.5);
    }
    ~SlotItemTrainingTest() override
    {
        PlayerVarMgr::DestroyInstance();
        LineupTables::DestroyInstance();
        FeatureStateMgr::DestroyInstance();
    }

    template <class T>
    T* BuildNamed(const char* name, int32_t id)
    {
        // The window is built without its named children, so the tests using this also run its
        // logic with no texts or lists to write to.
        auto* window = NewObject(name)->AddComponent<T>();
        window->InitAfterLoad();
        EXPECT_TRUE(ui->RegisterWindow(id, window));
        return window;
    }

    static System::ArrayOf<int32_t>* Args(std::vector<int32_t> values)
    {
        auto* args = System::ArrayOf<int32_t>::New(static_cast<int32_t>(values.size()));
        for (size_t i = 0; i < values.size(); ++i)
            args->At(static_cast<int32_t>(i)) = values[i];
        return args;
    }

    static void EndsIn(uint8_t key, double seconds) { PlayerVarMgr::get_Instance()->SetDoubleVar(key, ServerDateIn(seconds)); }

    // A mode-1 4/52 status reply.
    static void Status(uint8_t owner, uint16_t row, uint8_t bonusB, int32_t bonusA, uint8_t option)
    {
        // The body has ten bytes: the mode 1, the owner, the item row (2), bonus B, bonus A (4)
        // and the option. Like the manager's own replies it does not name the slot, so the window
        // must know which one it asked.
        Deliver(LineupHandlers::kItemSlots, FrameWriter()
                                                .PutByte(1)
                                                .PutByte(owner)
                                                .PutUInt16(row)
                                                .PutByte(bonusB)
                                                .PutUInt32(static_cast<uint32_t>(bonusA))
                                                .PutByte(option)
                                                .Body());
    }
};

TEST_F(SlotItemTrainingTest, TheStatusChainAsksBothSlotsInTurnAndTheEndTimesSetTheirStates)
{
    Connect();
    EndsIn(5, 1.5);
    EndsIn(6, 2.5);
    auto* window = BuildNamed<SlotItemTrainingWindow>(SlotItemTrainingWindow::kName, SlotItemTrainingWindow::kWindowId);
    window->Show(Args({0}));
    EXPECT_EQ(NextRequest(), "4/52: 1 1") << "slot 0 first";
    EXPECT_EQ(window->GetQueryAll(), 1);
    // The loaded mark is set when the query starts, not when the answers are in.
    EXPECT_TRUE(Lineups()->GetSlotsLoaded());

    // Slot 0: unit 3 with item row 1, 1.5 s left: finished at once; then slot 1 is asked.
    Status(3, 1, 0, 0, 2);
    EXPECT_EQ(Lineups()->GetItemSlot(0).state, 3);
    EXPECT_EQ(Lineups()->GetItemSlot(0).rosterIndex, 1);
    EXPECT_EQ(Lineups()->GetItemSlot(0).item.id, 1);
    // An end 1.5 seconds ahead already counts as reached, so the slot is finished (2) without a
    // countdown. The 2.5 seconds of slot 1 below still have to run.
    EXPECT_EQ(window->GetSlotView(0).state, 2);
    EXPECT_EQ(window->GetSlotView(0).option, 2);
    EXPECT_EQ(window->GetRate(), 1) << "1 + 0.04, truncated";
    EXPECT_EQ(NextRequest(), "4/52: 2 1");
    // Slot 1: no owner, item row 1 (taken from slot 0), 2.5 s left: training for two ticks.
    Status(255, 1, 0, 0, 0);
    EXPECT_EQ(Lineups()->GetItemSlot(0).item.id, LineupMgr::kNoItemId) << "slot 0 lost its item";
    EXPECT_EQ(Lineups()->GetItemSlot(1).rosterIndex, 1);
    EXPECT_EQ(window->GetSlotView(1).state, 1);
    EXPECT_TRUE(window->GetSlotView(1).running);
    EXPECT_FALSE(window->GetSlotView(1).ownerPresent);
    EXPECT_EQ(window->GetQueryAll(), 0) << "the chain ended";

    // The clock runs out: the slot asks its end time again, which has passed: idle (no owner).
    window->TickCountdown();
    EXPECT_TRUE(window->GetSlotView(1).running);
    // The new end time is set before the second tick, because the window asks for it again when
    // its own clock reaches zero. With an owner the slot would be finished; without one it becomes
    // idle.
    EndsIn(6, 0.5);
    window->TickCountdown();
    EXPECT_FALSE(window->GetSlotView(1).running);
    EXPECT_EQ(window->GetSlotView(1).state, 0);

    // Loaded: a show only refreshes. Closed: the next show loads both slots again.
    window->Show(Args({0}));
    EXPECT_EQ(NextRequest(50), "<none>");
    // Closing empties the slots and takes back the loaded mark. The two belong together: a mark
    // left set would make the next show refresh empty slots without asking.
    window->OnClose();
    EXPECT_FALSE(Lineups()->GetSlotsLoaded());
    EXPECT_EQ(Lineups()->GetItemSlot(1).state, LineupMgr::kEmptySlot);
    window->Show(Args({0}));
    EXPECT_EQ(NextRequest(), "4/52: 1 1");
    // A reply while window 28 is hidden does not reach it; the chain stays on slot 0.
    window->SetVisible(false);
    // The hidden window does not see the reply, so slot 0 stays empty and slot 1 is not asked. The
    // query still stands at slot 0 and takes the next reply that reaches it.
    Status(4, 2, 0, 0, 1);
    EXPECT_EQ(Lineups()->GetItemSlot(0).state, LineupMgr::kEmptySlot);
    EXPECT_EQ(window->GetQueryAll(), 1);
    EXPECT_EQ(window->GetNextQuery(), 0);
    // All five values 0 leave the slot; its timer is still asked.
    window->SetVisible(true);
    Status(0, 0, 0, 0, 0);
    EXPECT_EQ(Lineups()->GetItemSlot(0).state, LineupMgr::kEmptySlot);
    EXPECT_EQ(NextRequest(), "4/52: 2 1");
}

TEST_F(SlotItemTrainingTest, ACollectFreesTheOwnerAndGainsByItsCodeOptionAndKind)
{
    EXPECT_FLOAT_EQ(SlotItemTrainingWindow::KindBonus(-1), 0.0f);
    EXPECT_FLOAT_EQ(SlotItemTrainingWindow::KindBonus(12), 0.0f);
    EXPECT_FLOAT_EQ(SlotItemTrainingWindow::KindBonus(11), 0.0f);
    EXPECT_FLOAT_EQ(SlotItemTrainingWindow::KindBonus(8), 0.10f);
    Connect();
    EndsIn(5, 0);
    EndsIn(6, 0);
    auto* window = BuildNamed<SlotItemTrainingWindow>(SlotItemTrainingWindow::kName, SlotItemTrainingWindow::kWindowId);
    // {unit, option, bonus B, bonus A, code, gain}: 1.5 x (1.04 x 500); the single-precision 1.06 x
    // 150 just below 159; code 9 counts 1.0; option 0 gives nothing; rate 1 + 1 + 1 + 0.
    const std::vector<std::tuple<uint8_t, uint8_t, uint8_t, int32_t, uint8_t, int32_t>> cases = {
        {3, 2, 0, 0, 2, 780}, {4, 1, 0, 0, 0, 158}, {5, 1, 0, 0, 9, 150}, {5, 0, 0, 0, 1, 0}, {5, 3, 1, 40000, 3, 9600}};
    for (const auto& [unit, option, bonusB, bonusA, code, gain] : cases)
    {
        // Closing first makes every case load both slots again; otherwise the show would only
        // refresh and the replies would find no query waiting.
        window->OnClose();
        PlayerDataMgr::get_Instance()->SetInFormation(unit, SlotItemTrainingWindow::kTrainingState);
        window->Show(Args({0}));
        NextRequest();
        Status(unit, 1, bonusB, bonusA, option);
        NextRequest();
        Status(255, 0xFFFF, 0, 0, 0);
        // The collect reply has no slot in it, so the owner and the option are taken from the
        // selected slot.
        Lineups()->SetSelectedSlot(0);
        Deliver(LineupHandlers::kCollectResult, {0, code});
        EXPECT_EQ(PlayerDataMgr::get_Instance()->GetUnitRow(unit).inFormation, 2) << "result 0: not called";
        // The collect is handled with the window hidden as well. The unit has to be freed in any
        // case, or it would stay busy in the player data.
        window->SetVisible(false);
        Deliver(LineupHandlers::kCollectResult, {1, code});
        EXPECT_EQ(PlayerDataMgr::get_Instance()->GetUnitRow(unit).inFormation, 0) << "unit " << int(unit);
        EXPECT_EQ(window->GetLastGain(), gain) << "unit " << int(unit) << " code " << int(code);
        // Option 0 gives nothing and is left out here, since the last value could come from the
        // case before.
        if (option != 0)
        {
            EXPECT_EQ(FeatureStateMgr::get_Instance()->GetLastValue(), 1) << "state 12: item row 1's level 0, plus 1";
        }
        window->SetVisible(true);
    }
    EXPECT_EQ(window->GetRate(), 3) << "bonus A 40000 and bonus B 1";
    window->Collect(1);
    EXPECT_EQ(NextRequest(), "4/51: 2");
}

TEST_F(SlotItemTrainingTest, AStartedTrainingMarksTheOwnerBusyAndAsksBothSlotsAgain)
{
    Connect();
    EndsIn(5, 0);
    EndsIn(6, 0);
    auto* window = BuildNamed<SlotItemTrainingWindow>(SlotItemTrainingWindow::kName, SlotItemTrainingWindow::kWindowId);
    window->Show(Args({0}));
    NextRequest();
    Status(4, 3, 0, 0, 0);
    NextRequest();
    Status(255, 0xFFFF, 0, 0, 0);
    window->OpenTrainingPanel(0);
    EXPECT_TRUE(window->IsPanelShown());
    EXPECT_EQ(NextRequest(), "3/30: 3 98 0 0 99 0 0 100 0 0");
    PaidActionMgr* paid = PaidActionMgr::get_Instance();
    paid->SetEntry(98, 3, 100, 0, 0);
    paid->SetEntry(99, 3, 400, 0, 0);
    paid->SetEntry(100, 3, 900, 0, 0);
    // Options 1, 2 and 3 belong to the actions 98, 99 and 100, so option 2 costs the 400 entered
    // for 99.
    window->OnOptionCosts(true, Args({98, 99, 100}));
    EXPECT_EQ(window->GetOptionCost(2), 400u);

    // A cost above the player's resource 3 sends nothing; an equal one is taken.
    PlayerDataMgr::get_Instance()->SetResourceAmount(3, 399);
    window->ChooseOption(2);
    EXPECT_EQ(NextRequest(50), "<none>");
    PlayerDataMgr::get_Instance()->SetResourceAmount(3, 400);
    window->ChooseOption(2);
    EXPECT_EQ(NextRequest(), "3/31: 99 0 0 4 1 3 0") << "owner, slot number, item row";

    // A failed action shows its tip and leaves unit 4 free: the unit is marked when the server has
    // accepted, not when the request is sent.
    window->OnActionDone(false, 0);
    EXPECT_EQ(Tip(), "t68730");
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetUnitRow(4).inFormation, 0);
    window->OnActionDone(true, 97);
    EXPECT_EQ(NextRequest(50), "<none>") << "a speed-up changes nothing here";
    window->OnActionDone(true, 99);
    EXPECT_FALSE(window->IsPanelShown());
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetUnitRow(4).inFormation, 2);
    // The chain starts again with slot 0. Slot 1 is asked after the answer, so one frame is seen
    // here.
    EXPECT_EQ(NextRequest(), "4/52: 1 1") << "both slots asked again";

    // The speed-up of slot 1: its price asked anew every time, then confirmed against resource 1.
    window->RequestSpeedUp(1);
    EXPECT_EQ(NextRequest(), "3/30: 1 101 0 0");
    paid->SetEntry(101, 1, 50, 0, 0);
    // The price is already known from the entry above, and still it is asked again, so the
    // confirmation works with a fresh price.
    window->RequestSpeedUp(1);
    EXPECT_EQ(NextRequest(), "3/30: 1 101 0 0") << "forced";
    window->OnSpeedUpCost(true, nullptr);
    EXPECT_EQ(window->GetSpeedUpCost(), 50);
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 49);
    window->ConfirmSpeedUp(nullptr, 1);
    EXPECT_EQ(NextRequest(50), "<none>");
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 50);
    // The resource has to cover the price, and 50 for 50 is enough. The last byte is the slot
    // number from 1, so slot 1 goes out as 2.
    window->ConfirmSpeedUp(nullptr, 1);
    EXPECT_EQ(NextRequest(), "3/31: 101 0 0 2");

    // The owner picker: window 16 with {5, slot}; the countdown waits.
    auto* owners = Register<TipWindow>(SlotItemTrainingWindow::kOwnerPickWindow);
    window->PickOwner(1);
    EXPECT_TRUE(owners->IsShown());
    EXPECT_FALSE(window->IsCountdownRunning());
    EXPECT_EQ(Lineups()->GetSelectedSlot(), 1);
}

TEST_F(SlotItemTrainingTest, ThePickerHandsTheEntryToTheCallerOfItsMode)
{
    Connect();
    EndsIn(5, 5);
    EndsIn(6, 0);
    // Nine slot items: rows 1, 2, 3, 4 and 6 to 10; row 7 at the last level (4), row 8 at stage 3.
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Row 5 has an item id without a table row and is no candidate, so the new rows start at 6.
    for (int32_t i = 6; i <= 10; ++i)
    {
        PlayerRowRecord row = PlayerRowRecord::NewRow();
        row.id = 1;
        row.byteD = i == 7 ? 4 : 0;
        row.pair[0] = i == 8 ? 3 : 0;
        player->SetItemRow(i, row);
    }
    auto* training = BuildNamed<SlotItemTrainingWindow>(SlotItemTrainingWindow::kName, SlotItemTrainingWindow::kWindowId);
    auto* picker = BuildNamed<SlotItemPickWindow>(SlotItemPickWindow::kName, SlotItemPickWindow::kWindowId);
    training->Show(Args({0}));
    NextRequest();
    Status(3, 6, 0, 0, 1); // slot 0 trains with row 6
    NextRequest();
    Status(255, 0xFFFF, 0, 0, 0);
    ASSERT_EQ(training->GetSlotView(0).state, 1);

    training->PickItem(1);
    EXPECT_FALSE(training->IsCountdownRunning()) << "stopped while the picker is in front";
    ASSERT_TRUE(picker->IsShown());
    EXPECT_EQ(picker->GetMode(), SlotItemPickWindow::kModeTraining);
    std::vector<uint16_t> listed = CandidateIndices();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<uint16_t>{1, 2, 3, 4, 8, 9, 10})) << "no training slot's row 6, no last-level row 7";

    // Mode 1: a last-level entry stays with tip 68728; another goes into the current slot.
    training->OnClose();
    Lineups()->BuildCandidates();
    const int32_t last = Lineups()->IndexOfCandidate(7);
    picker->Show(Args({last, SlotItemPickWindow::kModeTraining}));
    EXPECT_EQ(picker->GetGrid(), nullptr);
    picker->Confirm();
    EXPECT_EQ(Tip(), "t68728");
    EXPECT_TRUE(picker->IsShown());
    Lineups()->SetSelectedSlot(1);
    picker->SelectEntry(Lineups()->IndexOfCandidate(8));
    picker->Confirm();
    EXPECT_FALSE(picker->IsShown());
    EXPECT_EQ(Lineups()->GetItemSlot(1).rosterIndex, 8);
    // The mark has to be set again here. Without it the next show would load the slots from the
    // server and lose the item just put into slot 1.
    EXPECT_TRUE(Lineups()->GetSlotsLoaded()) << "window 28 resumes on its next show";
    EXPECT_TRUE(training->IsCountdownRunning());

    // Mode 0: the entry is attached to the current lineup (4/8).
    Lineups()->SetCurrentLineup(1);
    picker->Show(Args({Lineups()->IndexOfCandidate(9), SlotItemPickWindow::kModeEquip}));
    picker->Confirm();
    EXPECT_EQ(NextRequest(), "4/8: 1 9 0");
    EXPECT_FALSE(picker->IsShown());

    // Mode 2: the entry becomes window 31's material; closing rebuilds window 31's list.
    auto* stageUp = BuildWindow();
    stageUp->Show(nullptr);
    // Showing window 31 has built its own list, so the list is built again before row 10 is looked
    // up by its position.
    Lineups()->BuildCandidates();
    picker->Show(Args({Lineups()->IndexOfCandidate(10), SlotItemPickWindow::kModeMaterial}));
    picker->Confirm();
    EXPECT_EQ(stageUp->GetMaterialRow(), 10);
    // These two lines leave a short list that differs from window 31's. The 9 entries after
    // closing, rows 1 to 4 and 6 to 10, therefore come from the rebuild.
    Lineups()->BuildCandidatesForTemplate(1);
    Lineups()->RemoveCandidates(1, false);
    picker->Show(Args({0, SlotItemPickWindow::kModeMaterial}));
    picker->Close();
    EXPECT_FALSE(picker->IsShown());
    EXPECT_EQ(Lineups()->CandidateCount(), 9) << "window 31's whole list again";
}

TEST_F(SlotItemTrainingTest, ThePickerShowsFourEntriesALineAndTheEntrysLevelAndStage)
{
    NuvraEngine::GameObject* root = NewObject(SlotItemPickWindow::kName);
    for (const char* name : {SlotItemPickWindow::kLevelName, SlotItemPickWindow::kStageName, SlotItemPickWindow::kGridName})
    {
        NuvraEngine::GameObject* child = NewObject(name);
        child->get_transform()->SetParent(root->get_transform(), false);
        // This compares pointers, not characters. It holds because the loop variable was copied
        // from the same constant.
        if (name == SlotItemPickWindow::kGridName)
            child->AddComponent<LoopScrollList>();
        else
            child->AddComponent<NuvraEngine::UI::Text>();
    }
    auto* picker = root->AddComponent<SlotItemPickWindow>();
    picker->InitAfterLoad();
    ASSERT_TRUE(ui->RegisterWindow(SlotItemPickWindow::kWindowId, picker));
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t i = 6; i <= 10; ++i)
    {
        PlayerRowRecord row = PlayerRowRecord::NewRow();
        row.id = 2;
        row.byteD = 2;
        row.pair[0] = 3;
        player->SetItemRow(i, row);
    }
    // Lines of four: 9, 8 and 1 entries.
    for (const auto& [count, lines] : std::vector<std::pair<int32_t, int32_t>>{{9, 3}, {8, 2}, {1, 1}})
    {
        Lineups()->BuildCandidates();
        // Entries are taken from the front until the wanted number is left, so the last one is row
        // 10 in each round. Nine entries need three lines of four, eight need two, and one needs
        // one.
        while (Lineups()->CandidateCount() > count)
            Lineups()->RemoveCandidateAt(0);
        picker->Show(Args({count - 1, SlotItemPickWindow::kModeEquip}));
        EXPECT_EQ(picker->GetGrid()->GetLineCount(), lines) << count << " entries";
    }
    EXPECT_EQ(picker->GetSelectedIndex(), 0);
    EXPECT_EQ(picker->GetStageText()->get_text()->ToUtf8(), "t21143") << "stage 3";
    Lineups()->BuildCandidates();
    picker->ShowDetail(40);
    // The stage text is 21140 plus the stage: 3 gives 21143, and the zeroed entry gives 21140. The
    // selected index keeps the 40 although no entry is there.
    EXPECT_EQ(picker->GetStageText()->get_text()->ToUtf8(), "t21140") << "past the list: a zeroed entry";
    EXPECT_EQ(picker->GetSelectedIndex(), 40);

    // A grid line: line 2 of nine entries shows one cell (row 10: level 3, grade 5) and hides
    // three; the selected and worn markers; a click selects the cell's entry.
    NuvraEngine::GameObject* line = NewObject("Line");
    std::vector<NuvraEngine::GameObject*> cells;
    for (int32_t i = 1; i <= 4; ++i)
    {
        NuvraEngine::GameObject* cell = NewObject(("Cell" + std::to_string(i)).c_str());
        cell->get_transform()->SetParent(line->get_transform(), false);
        for (const char* part : {"Level", "Stage", "Selected", "Equipped"})
        {
            NuvraEngine::GameObject* child = NewObject(part);
            child->get_transform()->SetParent(cell->get_transform(), false);
            // Here the names are compared as strings, since two equal literals need not have the
            // same address.
            if (part == std::string("Level") || part == std::string("Stage"))
                child->AddComponent<NuvraEngine::UI::Text>();
        }
        cells.push_back(cell);
    }
    auto* filler = line->AddComponent<SlotItemPickLine>();
    Lineups()->SetCurrentLineup(0);
    PlayerDataMgr::get_Instance()->SetFormationValue(0, 10);
    // The worn marker follows the current lineup's item in the working copy, so the changed
    // formation has to be loaded first.
    Lineups()->LoadLineups();
    picker->SelectEntry(8);
    filler->Fill(2);
    SlotItemPickCell* first = filler->GetCells()->At(0);
    EXPECT_TRUE(cells[0]->get_activeSelf());
    EXPECT_FALSE(cells[1]->get_activeSelf());
    EXPECT_FALSE(cells[3]->get_activeSelf());
    EXPECT_EQ(first->levelText->get_text()->ToUtf8(), "3");
    EXPECT_EQ(first->stageText->get_text()->ToUtf8(), "t69991") << "the grade text of quality 5";
    EXPECT_TRUE(first->selectedMarker->get_activeSelf());
    EXPECT_TRUE(first->equippedMarker->get_activeSelf()) << "lineup 0 wears row 10";
    // The detail of entry 0 moves the selection away from 8, so the click below has something to
    // change.
    picker->ShowDetail(0);
    first->button->get_onClick()->Invoke();
    EXPECT_EQ(picker->GetSelectedIndex(), 8);
}
