// Window 12's progress view: the show road (the kind check, the intro once), the progress
// entries from their 3/21 reply (bounded, dates checked), the empty list's next refresh, the
// countdown's colour, and feeding: a tap sends 3/22 of 1, holding a slot sends one 3/22 with the
// amount gathered (capped by the units held and by the capacity), the guards in their order.
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/windows/bag/BagMgr.h"
#include "game/windows/entryprogress/EntryProgressWindow.h"
#include "game/windows/entryprogress/ProgressEntryMgr.h"
#include "game/windows/prompts/DialogWindow.h"
#include "game/windows/prompts/PromptMgr.h"
#include "game/windows/prompts/TipWindow.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/windows/items/ItemFixtures.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using System::DateTime;

namespace
{
// Record 7 (entry 301, capacity 100, type 2) and record 8 (entry 302, capacity 50); type 2's
// materials are items 41, 42 and 43. Held: item 41 x3 in bag slot 1 (5 a unit), item 42 x20 in
// slot 2 (4 a unit); item 43 none. Entries 0 and 1 of kind 101: entry 301 at progress 10 and
// entry 302 at 48, both expiring in two hours. Server time 10 March 2027 11:00.
class EntryProgressWindowTest : public ApiTest
{
protected:
    // The order of the steps matters: old singletons go first, the bag rows are written before
    // BagMgr loads them, UIMgr is attached before windows register with it, and the server listens
    // before the client connects. The two checks at the end are EXPECT because gtest's ASSERT
    // macros return from the function, which a constructor does not allow.
    EntryProgressWindowTest()
    {
        Reset();
        RegisterEntryProgressClasses();
        // The amount of the first ref is what one unit adds to the gauge, so all three units of
        // item 41 take entry 301 from 10 to 10 + 3 * 5 = 25.
        ItemRow a = ItemFixtures::Row(41, 120);
        a.refs->At(0).amount = 5;
        ItemRow b = ItemFixtures::Row(42, 120);
        b.refs->At(0).amount = 4;
        auto t = [](uint32_t id, const char* text) { return TextTable{id, System::String::NewUtf8(text)}; };
        ItemFixtures::Store({a, b, ItemFixtures::Row(43, 120)},
                            {t(EntryProgressWindow::kEmptyListText, "next "), t(EntryProgressWindow::kClosedKindText, "closed"),
                             t(EntryProgressWindow::kFullLabel, "full"), t(600, "first"), t(601, "second")});
        DataMgr::get_Instance()->SetServerTime(Now().ToOADate());
        // Ten slots leave room beside the two filled ones, so feeding passes the full-bag guard
        // until a test shrinks the bag.
        PlayerDataMgr::get_Instance()->SetBagCapacity(10);
        PlayerDataMgr::get_Instance()->SetItemRow(1, ItemFixtures::Slot(41, 3));
        PlayerDataMgr::get_Instance()->SetItemRow(2, ItemFixtures::Slot(42, 20));
        BagMgr::get_Instance()->LoadFromPlayerData();

        ProgressEntryMgr* mgr = Mgr();
        auto* records = System::ArrayOf<ProgressRecord>::New(2);
        // The leading 7 is the record's key: a 3/21 reply names the record by it and a 3/22
        // request carries it. The closing 600 and 601 are the ids of the description and of its
        // second text.
        records->At(0) = ProgressRecord{7, 301, 100, 2, 600, 601};
        records->At(1) = ProgressRecord{8, 302, 50, 2, 600, 601};
        mgr->SetProgressRecords(records);
        auto* materials = System::ArrayOf<uint16_t>::New(3);
        // The order here is the order of the window's slots: slot 0 feeds item 41, slot 1 item 42
        // and slot 2 item 43.
        materials->At(0) = 41;
        materials->At(1) = 42;
        materials->At(2) = 43;
        mgr->SetMaterialsOfType(2, materials);
        // The closing 7 and 8 repeat the record keys. Both entries have the kind selected below,
        // which puts them in the current list at the indices that Select takes.
        mgr->SetEntry(0, ProgressEntry{101, 301, Now().AddHours(2), 10, 0, 7});
        mgr->SetEntry(1, ProgressEntry{101, 302, Now().AddHours(2), 48, 0, 8});
        mgr->SetKind(101);

        UIMgr::Attach(NewObject("UIMgr"));
        tip = NewObject("Tip")->AddComponent<TipWindow>();
        UIMgr::get_Instance()->RegisterWindow(TipWindow::kWindowId, tip);
        dialog = NewObject("Dialog")->AddComponent<DialogWindow>();
        UIMgr::get_Instance()->RegisterWindow(DialogWindow::kWindowId, dialog);
        window = NewObject("Window12")->AddComponent<EntryProgressWindow>();
        UIMgr::get_Instance()->RegisterWindow(EntryProgressWindow::kWindowId, window);
        RequestWaitMgr::get_Instance()->ClearAll();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    // The client closes before its server stops, and the waits of requests that were never
    // answered are cleared so that they do not reach the next test.
    ~EntryProgressWindowTest() override
    {
        NetClient::Close();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        Reset();
        TextUtil::SetTextSource(nullptr);
    }
    // Runs before and after each test. The window's three static fields outlive the window object,
    // so they are put back by hand next to the singletons; a FeedBusy left true would carry over
    // into the next test.
    static void Reset()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        BagMgr::DestroyInstance();
        PromptMgr::DestroyInstance();
        ProgressEntryMgr::DestroyInstance();
        EntryProgressWindow::FeedBusy = false;
        EntryProgressWindow::SelectedMaterial = 0;
        EntryProgressWindow::CurrentProgress = ProgressRecord{};
    }
    static DateTime Now() { return DateTime::Create(2027, 3, 10, 11, 0); }
    static ProgressEntryMgr* Mgr() { return ProgressEntryMgr::get_Instance(); }

    // Entry index of the current list selected, as the list's button does.
    void Select(int32_t index) { window->SelectProgressEntry(index, Mgr()->EntryAt(index)); }

    // The default timeout returns the frame with its body bytes, as in "3/22: 07 00 29 00 03 00".
    // Any other timeout goes through Sent and returns only "3/22", so an expectation with a body
    // needs the default.
    std::string NextSent(int32_t ms = 1000) { return ms == 1000 ? NetTest::NextSentFrame(server) : Sent(ms); }
    // Takes one frame off the server if it arrives within ms milliseconds, otherwise returns
    // "none". Tests use a short wait to show that nothing was sent; each such check costs its full
    // timeout when it passes.
    std::string Sent(int32_t ms)
    {
        auto frame = server.ReadFrame(ms);
        return frame ? std::to_string(frame->group) + "/" + std::to_string(frame->subtype) : "none";
    }
    std::string Tip() const { return tip->GetTipText() == nullptr ? "<none>" : tip->GetTipText()->ToUtf8(); }
    static std::string Text(System::String* text) { return text == nullptr ? "<null>" : text->ToUtf8(); }

    // Show reads its arguments by position: the mode first, then the kind.
    static System::ArrayOf<int32_t>* Args(int32_t mode, int32_t kind)
    {
        auto* args = System::ArrayOf<int32_t>::New(2);
        args->At(0) = mode;
        args->At(1) = kind;
        return args;
    }

    TipWindow* tip = nullptr;
    DialogWindow* dialog = nullptr;
    EntryProgressWindow* window = nullptr;
    LoopbackGameServer server;
};
} // namespace

TEST_F(EntryProgressWindowTest, HoldingASlotTenFramesSendsOneFeedOfWhatItHolds)
{
    Select(0);
    ASSERT_EQ(EntryProgressWindow::CurrentProgress.key, 7);
    ASSERT_TRUE(window->GetSlot(0).enabled);
    EXPECT_EQ(Text(window->GetSlot(0).countText), "3");
    EXPECT_EQ(Text(window->GetSlot(1).countText), "20");
    EXPECT_TRUE(window->GetSlot(2).shown) << "item 43 is of the type";
    EXPECT_FALSE(window->GetSlot(2).enabled) << "but not held";

    // From here until the release, units are only gathered on the client: Update raises the gauge
    // and no frame leaves.
    window->OnMaterialPress(0);
    EXPECT_FALSE(window->GetSlot(1).enabled) << "the other slots wait";
    EXPECT_FALSE(window->AreControlsEnabled());
    window->OnFrameButton(0);
    EXPECT_EQ(window->GetMode(), 0) << "unchanged: no close while held";
    // Ten frames are more than the three units held. The first three add 5 each and the rest add
    // nothing, so the gauge stops at 25.
    for (int32_t frame = 0; frame < 10; ++frame)
    {
        window->Update();
        EXPECT_EQ(Sent(5), "none") << "nothing per frame";
    }
    EXPECT_EQ(Text(window->GetGaugeLabel()), "25/100");
    window->OnMaterialRelease();
    // Three 16-bit values, low byte first: record key 7, item 0x29 = 41, amount 3.
    EXPECT_EQ(NextSent(), "3/22: 07 00 29 00 03 00");
    EXPECT_EQ(Sent(50), "none") << "one request";
    // The release itself gives the controls back; the test delivers no reply to the 3/22.
    EXPECT_TRUE(window->AreControlsEnabled());
    EXPECT_TRUE(window->GetSlot(1).enabled);
    EXPECT_FALSE(EntryProgressWindow::FeedBusy);
}

TEST_F(EntryProgressWindowTest, HoldingPastTheCapacityCapsTheAmount)
{
    struct Case
    {
        int32_t entry, slot, frames;
        const char* gauge;
        const char* sent;
    };
    // Entry 302 at 48 of 50 with 4 a unit: one unit fills it. Entry 301 at 10 of 100: 4 frames
    // of item 42 gather 4 units; one frame gathers 1.
    const Case cases[] = {
        {1, 1, 6, "50/50", "3/22: 08 00 2a 00 01 00"},
        {0, 1, 4, "26/100", "3/22: 07 00 2a 00 04 00"},
        {0, 1, 1, "14/100", "3/22: 07 00 2a 00 01 00"},
    };
    // In the first case 48 + 4 would be 52, which the gauge shows as 50, and the five further
    // frames gather nothing. The second gives 10 + 4 * 4 = 26. The third starts from 10 again, not
    // 26, because no reply has changed the stored progress and Select reads it anew. The three
    // cases use 1 + 4 + 1 = 6 of the 20 units, so the units held never set the limit here.
    for (const Case& c : cases)
    {
        Select(c.entry);
        window->OnMaterialPress(c.slot);
        for (int32_t frame = 0; frame < c.frames; ++frame)
            window->Update();
        EXPECT_EQ(Text(window->GetGaugeLabel()), c.gauge) << c.entry << " " << c.frames;
        window->OnMaterialRelease();
        EXPECT_EQ(NextSent(), c.sent) << c.entry << " " << c.frames;
    }
    Select(1);
    window->OnMaterialPress(1);
    for (int32_t frame = 0; frame < 3; ++frame)
        window->Update();
    // The full state is read while the slot is still held, so it comes from the gathered amount
    // and not from an answer of the server.
    EXPECT_FLOAT_EQ(window->GetGaugeFill(), 1.0f);
    EXPECT_TRUE(window->IsGaugeFull());
    EXPECT_EQ(window->GetGaugeButtonLabel(), EntryProgressWindow::kFullLabel);
    window->OnMaterialRelease();
    // Takes the release's own request off the server; its content is already covered by the first
    // case above.
    server.ReadFrame(1000);
}

TEST_F(EntryProgressWindowTest, TapsFeedOneUnitBehindTheGuards)
{
    Select(0);
    // A tap needs no Update and no release: it sends its single unit at once. The count falls from
    // 3 to 2 and the gauge rises from 10 to 15 without waiting for a reply.
    window->OnMaterialClick(0);
    EXPECT_EQ(NextSent(), "3/22: 07 00 29 00 01 00");
    EXPECT_EQ(Text(window->GetSlot(0).countText), "2");
    EXPECT_EQ(Text(window->GetGaugeLabel()), "15/100");
    // A slot without units does nothing.
    window->OnMaterialClick(2);
    // A press is tried as well as a tap, since it is the press that begins a hold. Refused, it
    // must not leave FeedBusy set.
    window->OnMaterialPress(2);
    EXPECT_FALSE(EntryProgressWindow::FeedBusy);
    EXPECT_EQ(Sent(50), "none");
    // A full gauge: the tip.
    window->SetGauge(100, 100.0f);
    // Slot 0 still has two units, so the refusal comes from the gauge and not from an empty slot.
    window->OnMaterialClick(0);
    EXPECT_EQ(Tip(), "full");
    EXPECT_EQ(Sent(50), "none");
    // A full bag comes first: the dialog to windows 18 and 71.
    PlayerDataMgr::get_Instance()->SetBagCapacity(2);
    // Slots 1 and 2 are both occupied, so a capacity of 2 means a full bag. The gauge is still at
    // 100 from the step before; getting the dialog here shows that the bag is checked ahead of the
    // gauge.
    window->OnMaterialPress(0);
    EXPECT_EQ(Text(dialog->GetTitle()), "");
    EXPECT_EQ(dialog->GetButtonValue(1), 18);
    EXPECT_EQ(dialog->GetButtonValue(2), 71);
    EXPECT_FALSE(EntryProgressWindow::FeedBusy);
    EXPECT_EQ(Sent(50), "none");
}

TEST_F(EntryProgressWindowTest, ShowChecksTheKindAndShowsTheIntroOnce)
{
    window->Show(Args(1, 9999));
    EXPECT_FALSE(Mgr()->GetRefreshFlag()) << "kind 9999 skips the check and the flag";
    EXPECT_TRUE(window->IsIntroShown());
    EXPECT_EQ(window->GetMode(), 1);
    EXPECT_EQ(window->GetTitleText(), EntryProgressWindow::kProgressTitle);
    // Kind 101 passes the check and sets the refresh flag, which 9999 left alone. The intro
    // depends on the change into mode 1, so a second Show in that mode leaves it out.
    window->Show(Args(1, 101));
    EXPECT_TRUE(Mgr()->GetRefreshFlag());
    EXPECT_FALSE(window->IsIntroShown()) << "already in mode 1";

    window->Show(Args(1, 100));
    EXPECT_EQ(Tip(), "closed");
    // Kind 102 opens with the player flag its kind flag names.
    Mgr()->SetKindFlag(2, 77);
    // Asked before and after the player flag is set, because the answer follows the flag's current
    // value: naming flag 77 for the kind does not open it by itself.
    EXPECT_FALSE(ProgressEntryMgr::IsKindOpen(102));
    PlayerDataMgr::get_Instance()->SetFlag(77, true);
    EXPECT_TRUE(ProgressEntryMgr::IsKindOpen(102));
    EXPECT_EQ(Text(ProgressEntryMgr::GetKindTitle(106)), "");

    // Leaving the intro fetches the entries (held: at once) and lists them.
    window->OnFrameButton(1);
    // The constructor's entries count as held, so the continuation has already run when the button
    // call returns and no pumping is needed before the list is checked.
    EXPECT_EQ(Mgr()->GetRefreshCount(), 1);
    EXPECT_TRUE(window->IsProgressContentShown());
    EXPECT_EQ(Text(window->GetDescriptionText()), "first");
    // Selecting the selected entry again shows its second text once its flag byte is set.
    ProgressEntry entry = Mgr()->GetEntry(0);
    entry.altTextFlag = 1;
    // The entry above is a local copy, so the changed flag has no effect until it is stored back;
    // Select then fetches it again through EntryAt.
    Mgr()->SetEntry(0, entry);
    Select(0);
    EXPECT_EQ(Text(window->GetDescriptionText()), "second");
    window->OnFrameButton(0);
    EXPECT_EQ(window->GetMode(), 0);
}

TEST_F(EntryProgressWindowTest, EmptyListNamesTheNextRefresh)
{
    struct Case
    {
        int32_t hour, minute;
        DateTime next;
    };
    // Refreshes fall at 12:00, 16:00, 20:00 and midnight, and the result lies strictly after the
    // given time: 12:00 sharp gives 16:00, not itself. From 20:00 on it is the next day's
    // midnight, and midnight itself leads to noon.
    const Case cases[] = {
        {11, 59, DateTime::Create(2027, 3, 10, 12, 0)}, {12, 0, DateTime::Create(2027, 3, 10, 16, 0)},
        {19, 59, DateTime::Create(2027, 3, 10, 20, 0)}, {20, 0, DateTime::Create(2027, 3, 11, 0, 0)},
        {0, 0, DateTime::Create(2027, 3, 10, 12, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressEntryMgr::NextRefreshTime(DateTime::Create(2027, 3, 10, c.hour, c.minute)).GetTicks(),
                  c.next.GetTicks())
            << c.hour << ":" << c.minute;

    // No entry has kind 103, which leaves the list empty while the entries of kind 101 stay
    // stored.
    Mgr()->SetKind(103);
    window->RefreshProgressList();
    EXPECT_FALSE(window->IsProgressContentShown());
    EXPECT_EQ(window->GetShownModel(), EntryProgressWindow::kDefaultModel);
    const std::string text = Text(window->GetDescriptionText());
    // rfind with position 0 can match only at the start, so this tests the prefix. At 11:00 the
    // next refresh is 12:00; looking for "12" alone leaves the time format open, and the date, 10
    // March 2027, has no 12 in it.
    EXPECT_EQ(text.rfind("next ", 0), 0u) << text;
    EXPECT_NE(text.find("12"), std::string::npos) << text;
}

TEST_F(EntryProgressWindowTest, CountdownTurnsRedAtOneHour)
{
    bool low = false;
    // The limit is inclusive: exactly one hour left is already low, one second more is not. The
    // flag is written on each of these calls, as its change back to false shows.
    EXPECT_EQ(Text(EntryProgressWindow::CountdownText(Now().AddHours(1), low)), "1:00:00");
    EXPECT_TRUE(low);
    EXPECT_EQ(Text(EntryProgressWindow::CountdownText(Now().AddHours(1).AddSeconds(1), low)), "1:00:01");
    EXPECT_FALSE(low);
    // Hours are not carried into days, so two days and two hours read 50. A time already past
    // stops at zero instead of going negative, and still counts as low.
    EXPECT_EQ(Text(EntryProgressWindow::CountdownText(Now().AddHours(50), low)), "50:00:00");
    EXPECT_EQ(Text(EntryProgressWindow::CountdownText(Now().AddSeconds(-1), low)), "00:00:00");
    EXPECT_TRUE(low);
}

TEST_F(EntryProgressWindowTest, EntriesReplyIsBoundedAndRunsTheFetchContinuation)
{
    // Drops the entries stored by the constructor; with them held, the fetch would run its
    // continuation at once and send nothing. The new manager has no records either, so record 7 is
    // given again.
    ProgressEntryMgr::DestroyInstance();
    auto* records = System::ArrayOf<ProgressRecord>::New(1);
    records->At(0) = ProgressRecord{7, 301, 100, 2, 600, 601};
    Mgr()->SetProgressRecords(records);
    static int s_Continued = 0;
    // The counter is static so that a lambda without captures can reach it. It therefore keeps its
    // value when the test is repeated in one process and has to be zeroed here.
    s_Continued = 0;
    Mgr()->FetchEntries([] { ++s_Continued; });
    EXPECT_EQ(NextSent(), "3/21: 01");
    EXPECT_EQ(s_Continued, 0);

    // One entry takes 12 bytes: index, kind, record key with the low byte first, and the expiry as
    // an 8-byte double in the host's byte order.
    auto entryBytes = [](uint8_t index, uint8_t kind, uint16_t key, double expiry) {
        std::vector<uint8_t> bytes = {index, kind, uint8_t(key), uint8_t(key >> 8), 0, 0, 0, 0, 0, 0, 0, 0};
        std::memcpy(bytes.data() + 4, &expiry, 8);
        return bytes;
    };
    const double later = Now().AddHours(3).ToOADate();
    // The second byte announces five entries, which the body then only partly delivers.
    std::vector<uint8_t> body = {1, 5};
    for (const auto& part : {entryBytes(3, 101, 7, later), entryBytes(20, 101, 7, later),
                             entryBytes(4, 101, 7, std::nan("")), entryBytes(5, 101, 9, 1e9), entryBytes(6, 102, 7, later)})
        body.insert(body.end(), part.begin(), part.end());
    // The body is 2 + 5 * 12 = 62 bytes and becomes 59. The fifth entry keeps its index, kind and
    // key but only 5 of the 8 bytes of its date, so it must not be stored.
    body.resize(body.size() - 3);
    Packet packet{};
    packet.body = PacketReader{0, static_cast<int32_t>(body.size()), NetTest::ManagedBytes(body)};
    ProgressEntryMgr::OnEntriesMessage(packet);
    // Bad entries do not hold the continuation back: it runs once for the whole reply.
    EXPECT_EQ(s_Continued, 1);
    // The reply carries only key 7; the id 301 is looked up in the record, which is why records
    // must be set before a reply is handled.
    EXPECT_EQ(Mgr()->GetEntry(3).entryId, 301) << "the record's entry id";
    EXPECT_EQ(Mgr()->GetEntry(3).expiry.GetTicks(), Now().AddHours(3).GetTicks());
    EXPECT_TRUE(Mgr()->GetEntry(4).IsEmpty()) << "a date the clock cannot hold";
    EXPECT_TRUE(Mgr()->GetEntry(5).IsEmpty()) << "nor one past its range";
    EXPECT_TRUE(Mgr()->GetEntry(6).IsEmpty()) << "cut short";
    // Held now: the next fetch runs at once, sending nothing; an empty body changes nothing.
    Mgr()->FetchEntries([] { ++s_Continued; });
    EXPECT_EQ(s_Continued, 2);
    ProgressEntryMgr::OnEntriesMessage(packet = Packet{});
    EXPECT_EQ(Sent(50), "none");
    // The test called the handler directly, so the routing of 3/21 and 3/22 to these functions is
    // checked separately.
    EXPECT_EQ(NetClient::GetHandler(3, 21), &ProgressEntryMgr::OnEntriesMessage);
    EXPECT_EQ(NetClient::GetHandler(3, 22), &ProgressEntryMgr::OnFeedMessage);
}
