// Window 12's progress view over the slot board: the show road (the kind check, the intro once,
// the fetch and the board's refresh), the empty list's next refresh, the countdown's colour, the
// list's lines, and feeding: a tap sends 3/22 of 1, holding a slot sends one 3/22 with the amount
// gathered (capped by the units held and by the capacity), the guards in their order; and the
// slot view of mode 2 over the character slots (3/50 from the server), its actions, prices and
// the unlock; the preview's model through the start-up's hook and its release at the close; the
// widgets written only in the frame after a change.
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/LineupRows.h"
#include "game/data/tables/LineupTables.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/cache/PictureCache.h"
#include "game/world/scene/ModelDesc.h"
#include "game/world/scene/ModelHost.h"
#include "game/world/stages/ModelSlot.h"
#include "game/world/stages/ModelSlotMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "game/features/characterslots/CharacterSlotMgr.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/framework/PictureBundle.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/LongPressButton.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/shop/DrawPoolMgr.h"
#include "game/features/slotboard/views/EntryProgressWindow.h"
#include "game/features/slotboard/views/EntryListItems.h"
#include "game/features/slotboard/SlotBoardMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/TipWindow.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/features/entries/EntryProgressFixture.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <string>
#include <vector>

using System::DateTime;

namespace
{
// Window 17 as the detail button shows it: the shows counted.
class DetailWindowCounter final : public WindowBase
{
public:
    void OnShow(System::ArrayOf<int32_t>*) override { ++shows; }
    int32_t shows = 0;
    static void RegisterClass(Runtime::ClassBuilder<DetailWindowCounter>&) {}
};

// EntryProgressFixture's board, bag and rows (entries 301 at 10 of 100 and 302 at 48 of 50; item
// 41 x3 in slot 1, 5 a unit; item 42 x20 in slot 2, 4 a unit; item 43 none) at server time
// 10 March 2027 11:00.
class EntryProgressWindowTest : public ApiTest
{
protected:
    EntryProgressWindowTest()
    {
        Reset();
        savedPreviewHooks = EntryProgressWindow::GetPreviewHooks();
        auto t = [](uint32_t id, const char* text) { return TextTable{id, System::String::NewUtf8(text)}; };
        EntryProgressFixture::Store(Now(), {t(EntryProgressWindow::kEmptyListText, "next "),
                                            t(EntryProgressWindow::kClosedKindText, "closed"), t(EntryProgressWindow::kFullLabel, "full")});
        SlotBoardMgr* mgr = Mgr();
        mgr->SetSelectedCategory(101);
        // The finish prices of slots 0 and 1 (actions 38 and 39) are known.
        PaidActionMgr::get_Instance()->SetEntry(38, 1, 60, 0, 0);
        PaidActionMgr::get_Instance()->SetEntry(39, 1, 0, 0, 0);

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
    ~EntryProgressWindowTest() override
    {
        NetClient::Close();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        Reset();
        TextUtil::SetTextSource(nullptr);
        // A test that stopped on a failed assertion still hands the next one the hooks it found.
        EntryProgressWindow::SetPreviewHooks(savedPreviewHooks);
    }
    static void Reset()
    {
        EntryProgressFixture::Reset();
        PromptMgr::DestroyInstance();
        LineupTables::DestroyInstance();
        EntryListMgr::DestroyInstance();
        UIMgr::DestroyInstance();
    }
    static DateTime Now() { return DateTime::Create(2027, 3, 10, 11, 0); }
    EntryProgressWindow::PreviewHooks savedPreviewHooks{};

    // The window's "DetailButton" (its widgets gathered again) and window 17, counting its shows.
    NuvraEngine::UI::Button* AddDetailButton()
    {
        if (!Runtime::ClassOf<DetailWindowCounter>()->IsRegistered())
            Runtime::RegisterClass<DetailWindowCounter, WindowBase>(Runtime::MetadataRegistry::CreateImage("EntryProgressTests.dll"),
                                                                    "Tests", "DetailWindowCounter");
        auto* button = NewObject("DetailButton", window->get_gameObject())->AddComponent<NuvraEngine::UI::Button>();
        window->InitWidgets();
        detailWindow = NewObject("Window17")->AddComponent<DetailWindowCounter>();
        UIMgr::get_Instance()->RegisterWindow(EntryListMgr::kDetailWindowId, detailWindow);
        EntryListMgr::DestroyInstance();
        return button;
    }
    static SlotBoardMgr* Mgr() { return SlotBoardMgr::get_Instance(); }

    // Entry index of the current list selected, as the list's button does.
    void Select(int32_t index) { window->SelectProgressEntry(index, Mgr()->GetVisibleSlot(index)); }

    std::string NextSent(int32_t ms = 1000) { return ms == 1000 ? NetTest::NextSentFrame(server) : Sent(ms); }
    std::string Sent(int32_t ms)
    {
        auto frame = server.ReadFrame(ms);
        return frame ? std::to_string(frame->group) + "/" + std::to_string(frame->subtype) : "none";
    }
    std::string Tip() const { return tip->GetTipText() == nullptr ? "<none>" : tip->GetTipText()->ToUtf8(); }
    static std::string Text(System::String* text) { return text == nullptr ? "<null>" : text->ToUtf8(); }

    static System::ArrayOf<int32_t>* Args(int32_t mode, int32_t kind)
    {
        auto* args = System::ArrayOf<int32_t>::New(2);
        args->At(0) = mode;
        args->At(1) = kind;
        return args;
    }

    TipWindow* tip = nullptr;
    DialogWindow* dialog = nullptr;
    DetailWindowCounter* detailWindow = nullptr;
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

    window->OnMaterialPress(0);
    EXPECT_FALSE(window->GetSlot(1).enabled) << "the other slots wait";
    EXPECT_FALSE(window->AreControlsEnabled());
    window->OnFrameButton(0);
    EXPECT_EQ(window->GetMode(), 0) << "unchanged: no close while held";
    for (int32_t frame = 0; frame < 10; ++frame)
    {
        window->Update();
        EXPECT_EQ(Sent(5), "none") << "nothing per frame";
    }
    EXPECT_EQ(Text(window->GetGaugeLabel()), "25/100");
    window->OnMaterialRelease();
    EXPECT_EQ(NextSent(), "3/22: 07 00 29 00 03 00");
    EXPECT_EQ(Sent(50), "none") << "one request";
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
    EXPECT_FLOAT_EQ(window->GetGaugeFill(), 1.0f);
    EXPECT_TRUE(window->IsGaugeFull());
    EXPECT_EQ(window->GetGaugeButtonLabel(), EntryProgressWindow::kFullLabel);
    EXPECT_STREQ(window->GetGaugeSprite(), EntryProgressWindow::kGreyButtonSprite);
    window->OnMaterialRelease();
    server.ReadFrame(1000);
}

TEST_F(EntryProgressWindowTest, TapsFeedOneUnitBehindTheGuards)
{
    Select(0);
    window->OnMaterialClick(0);
    EXPECT_EQ(NextSent(), "3/22: 07 00 29 00 01 00");
    EXPECT_EQ(Text(window->GetSlot(0).countText), "2");
    EXPECT_EQ(Text(window->GetGaugeLabel()), "15/100");
    // A slot without units does nothing.
    window->OnMaterialClick(2);
    window->OnMaterialPress(2);
    EXPECT_FALSE(EntryProgressWindow::FeedBusy);
    EXPECT_EQ(Sent(50), "none");
    // A full gauge: the tip.
    window->SetGauge(100, 100.0f);
    window->OnMaterialClick(0);
    EXPECT_EQ(Tip(), "full");
    EXPECT_EQ(Sent(50), "none");
    // A full bag comes first: the dialog to windows 18 and 71.
    PlayerDataMgr::get_Instance()->SetBagCapacity(2);
    ASSERT_TRUE(BagMgr::get_Instance()->IsFull());
    window->OnMaterialPress(0);
    EXPECT_EQ(dialog->GetButtonValue(1), 18);
    EXPECT_EQ(dialog->GetButtonValue(2), 71);
    EXPECT_FALSE(EntryProgressWindow::FeedBusy);
    EXPECT_EQ(Sent(50), "none");
}

TEST_F(EntryProgressWindowTest, ShowChecksTheKindAndShowsTheIntroOnce)
{
    window->Show(Args(1, 9999));
    EXPECT_FALSE(Mgr()->IsWindowOpen()) << "kind 9999 skips the check and the refresh flag";
    EXPECT_TRUE(window->IsIntroShown());
    EXPECT_EQ(window->GetMode(), 1);
    EXPECT_EQ(window->GetTitleText(), EntryProgressWindow::kProgressTitle);
    window->Show(Args(1, 101));
    EXPECT_TRUE(Mgr()->IsWindowOpen());
    EXPECT_FALSE(window->IsIntroShown()) << "already in mode 1";

    window->Show(Args(1, 100));
    EXPECT_EQ(Tip(), "closed");

    // Leaving the intro fetches the board (3/21 with the first-fetch flag); the board's reply
    // refreshes the window, which lists the entries again.
    window->OnFrameButton(1);
    EXPECT_EQ(NextSent(), "3/21: 01");
    EXPECT_FALSE(window->get_gameObject()->get_activeSelf()) << "hidden until the board answers";
    Packet reply{};
    const std::vector<uint8_t> empty = {1, 0};
    reply.body = PacketReader{0, 2, NetTest::ManagedBytes(empty)};
    SlotBoardMgr::OnSlotsMessage(reply);
    EXPECT_TRUE(Mgr()->IsShownSinceFetch());
    EXPECT_TRUE(window->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(window->IsProgressContentShown());
    EXPECT_EQ(Text(window->GetDescriptionText()), "first");
    // Selecting the selected entry again shows its second text once its flag byte is set.
    Mgr()->GetSlots()->At(0).counted = 1;
    Select(0);
    EXPECT_EQ(Text(window->GetDescriptionText()), "second");
    window->OnFrameButton(0);
    EXPECT_EQ(window->GetMode(), 0);
}

TEST_F(EntryProgressWindowTest, EmptyListNamesTheNextRefresh)
{
    Mgr()->SetSelectedCategory(103);
    window->RefreshProgressList();
    EXPECT_FALSE(window->IsProgressContentShown());
    EXPECT_EQ(window->GetShownModel(), EntryProgressWindow::kDefaultModel);
    const std::string text = Text(window->GetDescriptionText());
    EXPECT_EQ(text, "next 03-10 12:00");
}

TEST_F(EntryProgressWindowTest, ProgressLinesShowTheirEntryAndSelectIt)
{
    auto* line = NewObject("Item1")->AddComponent<ProgressItemView>();
    line->Fill(0);
    EXPECT_FALSE(line->shown) << "outside mode 1 nothing is filled";
    line->OnClick();
    EXPECT_EQ(SlotBoardMgr::s_SelectedVisibleIndex, -1) << "an unfilled line selects nothing";

    window->Show(Args(1, 101));
    Select(0);
    struct Case
    {
        int32_t index;
        bool button;
        uint16_t icon;
        const char* time;
        bool selected;
    };
    const Case cases[] = {
        {0, true, 301, "2:00:00", true}, // two hours left (the clock runs: a second less at most)
        {1, true, 302, "2:00:00", false},
        {5, false, 0, "00:00:00", false}, // past the list: a zeroed entry, long expired
        {-1, false, 0, "00:00:00", false},
    };
    for (const Case& c : cases)
    {
        line->Fill(c.index);
        EXPECT_TRUE(line->shown) << c.index;
        EXPECT_EQ(line->buttonShown, c.button) << c.index;
        EXPECT_EQ(line->iconId, c.icon) << c.index;
        EXPECT_EQ(line->cornerShown, c.icon != 0) << c.index;
        const std::string time = Text(line->timeText);
        EXPECT_TRUE(time == c.time || (c.icon != 0 && time == "1:59:59")) << c.index << " " << time;
        EXPECT_EQ(line->timeLow, c.icon == 0) << c.index;
        EXPECT_EQ(line->selected, c.selected) << c.index;
    }
    // The button selects the entry the line was filled with: its gauge as the list's selection
    // shows it.
    Select(1);
    const float gauge = window->GetGaugeFill();
    Select(0);
    line->Fill(1);
    line->OnClick();
    EXPECT_EQ(SlotBoardMgr::s_SelectedVisibleIndex, 1);
    EXPECT_EQ(window->GetGaugeFill(), gauge);
    line->Fill(1);
    EXPECT_TRUE(line->selected);
}

TEST_F(EntryProgressWindowTest, TheDetailButtonOpensWindow17OverTheSelectedEntry)
{
    EntryRecord record{};
    record.id = 301;
    LineupTables::get_Instance()->StoreEntries(&record, 1);
    NuvraEngine::UI::Button* detail = AddDetailButton();
    EntryListMgr* lists = EntryListMgr::get_Instance();
    detail->get_onClick()->Invoke();
    EXPECT_EQ(detailWindow->shows, 0) << "nothing selected yet";

    window->Show(Args(1, 101));
    Select(0);
    detail->get_onClick()->Invoke();
    EXPECT_EQ(detailWindow->shows, 1);
    EXPECT_EQ(lists->GetDetailValue(), 301);
    EXPECT_FALSE(lists->GetDetailFlag()) << "the progress view's hand-off is not flagged";
    EXPECT_EQ(lists->GetDetailMode(), 0);

    // While a slot is held the button does nothing.
    window->OnMaterialPress(0);
    detail->get_onClick()->Invoke();
    EXPECT_EQ(detailWindow->shows, 1);
    window->OnMaterialRelease();
    EXPECT_EQ(NextSent().substr(0, 5), "3/22:");
}

TEST_F(EntryProgressWindowTest, TheWidgetsTakeTheStateOnlyInTheFrameAfterAChange)
{
    auto* label = NewObject("GaugeLabel", window->get_gameObject())->AddComponent<NuvraEngine::UI::Text>();
    auto* type = NewObject("Type", window->get_gameObject())->AddComponent<NuvraEngine::UI::Text>();
    window->InitWidgets();
    Select(0);
    window->Update();
    EXPECT_EQ(Text(label->get_text()), "10/100");
    // A frame without a change writes nothing: texts set meanwhile stay.
    label->set_text(System::String::NewUtf8("set elsewhere"));
    type->set_text(System::String::NewUtf8("kept"));
    window->Update();
    EXPECT_EQ(Text(label->get_text()), "set elsewhere");
    EXPECT_EQ(Text(type->get_text()), "kept");
    // A tap feeds a unit: the next frame shows the gauge's new value.
    window->OnMaterialClick(0);
    EXPECT_EQ(NextSent(), "3/22: 07 00 29 00 01 00");
    window->Update();
    EXPECT_EQ(Text(label->get_text()), "15/100");
}

// The countdown shows yellow while more than an hour is left, red for an hour or less; a material
// the player holds shows its icon white, one the player lacks the empty slot's grey.
TEST_F(EntryProgressWindowTest, TheCountdownAndTheMaterialIconsTakeTheirColours)
{
    auto* countdown = NewObject("Countdown", window->get_gameObject())->AddComponent<NuvraEngine::UI::Text>();
    NuvraEngine::UI::Image* icons[3] = {};
    for (int32_t slot = 0; slot < 3; ++slot)
    {
        NuvraEngine::GameObject* material =
            NewObject((std::string(EntryProgressWindow::kMaterialPrefix) + std::to_string(slot + 1)).c_str(), window->get_gameObject());
        material->AddComponent<LongPressButton>();
        icons[slot] = NewObject("Icon", material)->AddComponent<NuvraEngine::UI::Image>();
    }
    window->InitWidgets();
    Select(0);
    window->Update();
    EXPECT_EQ(countdown->get_color(), EntryProgressWindow::TimeOkColor) << "two hours left";
    EXPECT_EQ(icons[0]->get_color(), (NuvraEngine::Color{1.0f, 1.0f, 1.0f, 1.0f})) << "item 41 is held";
    EXPECT_EQ(icons[1]->get_color(), (NuvraEngine::Color{1.0f, 1.0f, 1.0f, 1.0f})) << "item 42 is held";
    EXPECT_EQ(icons[2]->get_color(), EntryProgressWindow::EmptySlotColor) << "item 43 is not";
    EXPECT_EQ(EntryProgressWindow::EmptySlotColor, (NuvraEngine::Color{126.0f / 255.0f, 126.0f / 255.0f, 126.0f / 255.0f, 1.0f}));

    BoardSlotEntry soon = Mgr()->GetVisibleSlot(0);
    soon.expiry = Now().AddHours(1);
    window->SelectProgressEntry(0, soon);
    window->Update();
    EXPECT_EQ(countdown->get_color(), EntryProgressWindow::TimeLowColor) << "one hour left";
    EXPECT_EQ(EntryProgressWindow::TimeLowColor, (NuvraEngine::Color{1.0f, 53.0f / 255.0f, 53.0f / 255.0f, 1.0f}));
}

TEST_F(EntryProgressWindowTest, CountdownTurnsRedAtOneHour)
{
    bool low = false;
    const DateTime now = DataMgr::get_Instance()->GetServerNow();
    EXPECT_EQ(Text(EntryProgressWindow::CountdownText(now.AddHours(1), low)), "1:00:00");
    EXPECT_TRUE(low);
    EXPECT_EQ(Text(EntryProgressWindow::CountdownText(now.AddHours(1).AddSeconds(1), low)), "1:00:01");
    EXPECT_FALSE(low);
    EXPECT_EQ(Text(EntryProgressWindow::CountdownText(now.AddHours(50), low)), "50:00:00");
    EXPECT_EQ(Text(EntryProgressWindow::CountdownText(now.AddSeconds(-1), low)), "00:00:00");
    EXPECT_TRUE(low);
}

TEST_F(EntryProgressWindowTest, FinishPerformsItsActionWhenTheMoneyHolds)
{
    Select(0);
    EXPECT_EQ(window->GetFinishActionId(), 38) << "slot 0 of the board";
    EXPECT_EQ(window->GetFinishCost(), 60u);
    BoardSlotEntry stranger{101, 999, Now().AddHours(2), 0, 0};
    EXPECT_EQ(EntryProgressWindow::GetFinishActionId(stranger), 0) << "not on the board";

    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 59);
    window->RequestFinish(38);
    EXPECT_NE(dialog->GetButtonCallback(2), nullptr) << "the way to window 78";
    EXPECT_EQ(Sent(50), "none");
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 60);
    window->RequestFinish(38);
    EXPECT_EQ(NextSent(), "3/31: 26 00 00");
    // Whatever the result, the board's refresh follows (once the window asked for it).
    Mgr()->SetWindowOpen(true);
    window->OnProgressActionDone(false, 0);
    EXPECT_TRUE(Mgr()->IsShownSinceFetch());
}

TEST_F(EntryProgressWindowTest, TheGaugeButtonShowsTheFinishPriceBehindItsGuards)
{
    window->OnGaugeButton();
    EXPECT_EQ(Tip(), "<none>") << "no price known yet";
    EXPECT_EQ(dialog->GetButtonCallback(2), nullptr);
    // Entry 302 on slot 1: its finish (action 39) costs 0, so the button only shows the tip.
    Select(1);
    window->OnGaugeButton();
    EXPECT_EQ(Tip(), "full");
    // Entry 301 (action 38, 60 of resource 1): the price dialog, whose confirm performs it.
    Select(0);
    EXPECT_STREQ(window->GetGaugeSprite(), EntryProgressWindow::kNormalButtonSprite);
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 60);
    window->OnGaugeButton();
    EXPECT_EQ(Text(window->GetPriceText()), Text(TextUtil::GetText(EntryProgressWindow::kFinishText)));
    EXPECT_STREQ(window->GetPriceIcon(), EntryProgressWindow::kFinishPriceIcon);
    dialog->PressItemNoticeButton(2);
    EXPECT_EQ(NextSent(), "3/31: 26 00 00");
    // A full gauge shows the tip; a full bag its dialog first.
    tip->ShowTip(EntryProgressWindow::kTipStyle, System::String::NewUtf8("before"), 0, false);
    window->SetGauge(100, 100.0f);
    window->OnGaugeButton();
    EXPECT_EQ(Tip(), "full");
    EXPECT_EQ(Sent(50), "none");
    PlayerDataMgr::get_Instance()->SetBagCapacity(2);
    window->OnGaugeButton();
    EXPECT_EQ(dialog->GetButtonValue(1), 18);
    EXPECT_EQ(Sent(50), "none");
}

TEST_F(EntryProgressWindowTest, CountdownRefreshesOnceStarted)
{
    window->Show(Args(1, 101));
    window->RefreshProgressList();
    ASSERT_TRUE(window->IsProgressContentShown());
    EXPECT_FALSE(window->IsCountdownLow()) << "two hours left";
    // The server's clock moves on by 90 minutes; the repeating refresh starts with the next frame.
    DataMgr::get_Instance()->SetServerTime(Now().AddMinutes(90).ToOADate());
    window->Update();
    Frame(0.02);
    EXPECT_TRUE(window->IsCountdownLow()) << Text(window->GetCountdownText());
}


// ---- Mode 2, the slot view over the character slots (texts echo "t" and their id).
// Characters 501 (grade 1) and 502 (grade 6, past the grade tables). The slots arrive from the
// server: open count 3 (slots 0-2 filled, slot 3 locked, the rest empty), slot 1 holding 501
// with its lock flag set, slot 2 holding 502. Known prices: slot 2's actions A (87, 40 of
// resource 1) and B (124, 70 of resource 3), slot 1's (86, 123) and the unlock (12, 90).
class EntrySlotViewTest : public EntryProgressWindowTest
{
protected:
    EntrySlotViewTest() : texts("t")
    {
        TextUtil::SetTextSource(&texts);
        CharacterSlotMgr::DestroyInstance();
        EntryProgressFixture::StoreCharacters();
        PaidActionMgr* paid = PaidActionMgr::get_Instance();
        for (const auto& [id, kind, cost] : {std::tuple{86, 1, 30}, {123, 3, 30}, {87, 1, 40}, {124, 3, 70}, {12, 1, 90}})
            paid->SetEntry(static_cast<uint8_t>(id), static_cast<uint8_t>(kind), static_cast<uint32_t>(cost), 0, 0);
    }
    ~EntrySlotViewTest() override
    {
        CharacterSlotMgr::DestroyInstance();
        CharacterSlotMgr::SetSelectedIndex(-1);
    }

    // Window 12 entered in mode 2 (it asks for the slots and waits hidden), then the answer.
    void ShowSlots()
    {
        window->Show(Args(2, EntryProgressWindow::kAnyKind));
        EXPECT_EQ(NextSent(), "3/50:");
        EXPECT_FALSE(window->get_gameObject()->get_activeSelf());
        ASSERT_TRUE(server.SendFrame(3, 50, {3, 2, 1, 0xF5, 0x01, 1, 0, 2, 0xF6, 0x01, 0, 0, 0}));
        // The answer shows the window again (a slot view shown before stays so while it waits).
        ASSERT_TRUE(NetTest::PumpUntil([this] { return window->IsSlotPanelShown() && window->get_gameObject()->get_activeSelf(); }, 2000));
    }
    // The message panel's title; the price dialog's (the item notice panel) and its text.
    std::string DialogTitle() const { return Text(dialog->GetTitle()); }
    std::string PriceTitle() const { return Text(dialog->GetSecondaryTitle()); }
    std::string PriceText() const { return Text(window->GetPriceText()); }

    EchoTextSource texts;
};

TEST_F(EntrySlotViewTest, TheSlotsSelectTheFirstFilledSlotAndItsFigures)
{
    ShowSlots();
    EXPECT_TRUE(window->get_gameObject()->get_activeSelf());
    EXPECT_EQ(window->GetMode(), 2);
    EXPECT_EQ(window->GetTitleText(), EntryProgressWindow::kSlotTitle);
    EXPECT_EQ(CharacterSlotMgr::GetSelectedIndex(), 1);
    EXPECT_EQ(Text(window->GetNameText()), "t700");
    EXPECT_EQ(window->GetNameGrade(), 2);
    EXPECT_EQ(Text(window->GetFigureText(0)), "t2165750");
    EXPECT_EQ(Text(window->GetSlotDescription()), "t710");
    EXPECT_EQ(Text(window->GetCountdownText()), "2*");
    EXPECT_EQ(window->GetCaptionText(), EntryProgressWindow::kSlotCaption);
    EXPECT_TRUE(window->IsDetailShown());
    EXPECT_EQ(window->GetMainButtonSlot(), 1);
    // Slot 1's lock flag: no action B, its figure the locked text, centred.
    EXPECT_EQ(Text(window->GetFigureText(1)), "t69870");
    EXPECT_TRUE(window->IsFigureBCentred());
    EXPECT_FALSE(window->IsActionBEnabled());
    EXPECT_TRUE(window->IsActionBGreyed());
    EXPECT_TRUE(window->IsActionAEnabled());
    EXPECT_STREQ(window->GetActionSprite(0), EntryProgressWindow::kNormalButtonSprite);
    EXPECT_STREQ(window->GetActionSprite(1), EntryProgressWindow::kGreyButtonSprite);

    // The items: slot 0 filled without a character shows no icon; slot 1 is selected; slot 3's
    // lock takes the unlock's price; slot 5 is empty.
    struct Case
    {
        int32_t slot;
        bool icon, lock, empty, selected, unlock;
    };
    for (const Case& c : {Case{0, false, false, false, false, false}, Case{1, true, false, false, true, false},
                          Case{2, true, false, false, false, false}, Case{3, false, true, false, false, true},
                          Case{5, false, false, true, false, false}})
    {
        const SlotLineState& item = window->GetSlotItem(c.slot);
        EXPECT_TRUE(item.shown) << c.slot;
        EXPECT_EQ(item.iconShown, c.icon) << c.slot;
        EXPECT_EQ(item.lockMark, c.lock) << c.slot;
        EXPECT_EQ(item.emptyMark, c.empty) << c.slot;
        EXPECT_EQ(item.selected, c.selected) << c.slot;
        EXPECT_EQ(item.unlockBound, c.unlock) << c.slot;
    }

    // An empty slot and a filled one without a character select nothing.
    window->OnSlotItemClick(5);
    window->OnSlotItemClick(0);
    EXPECT_EQ(CharacterSlotMgr::GetSelectedIndex(), 1);
    // Grade 6 lies past the grade tables: figures 0 and 0; action B is offered.
    window->OnSlotItemClick(2);
    EXPECT_EQ(CharacterSlotMgr::GetSelectedIndex(), 2);
    EXPECT_EQ(Text(window->GetFigureText(0)), "t216570");
    EXPECT_EQ(Text(window->GetFigureText(1)), "t216580");
    EXPECT_FALSE(window->IsFigureBCentred());
    EXPECT_TRUE(window->IsActionBEnabled());
    EXPECT_STREQ(window->GetActionSprite(1), EntryProgressWindow::kThirdButtonSprite);
    EXPECT_EQ(window->GetBoundActionA(), 87);
    EXPECT_EQ(window->GetBoundActionB(), 124);
    EXPECT_TRUE(window->GetSlotItem(2).selected);
    EXPECT_FALSE(window->GetSlotItem(1).selected);
    EXPECT_EQ(Sent(50), "none") << "every price was known";
}

// The preview hook as the world installs it, recorded: the container and the entry of each load.
std::vector<std::pair<NuvraEngine::Transform*, uint16_t>> s_PreviewLoads;
// The display model hook, recorded the same way.
std::vector<std::pair<NuvraEngine::Transform*, uint16_t>> s_DisplayLoads;

System::Collections::IEnumerator* RecordDisplayLoad(NuvraEngine::Transform* container, uint16_t displayId)
{
    s_DisplayLoads.emplace_back(container, displayId);
    return nullptr;
}

System::Collections::IEnumerator* RecordPreviewLoad(NuvraEngine::Transform* container, uint16_t entryId)
{
    s_PreviewLoads.emplace_back(container, entryId);
    return nullptr;
}

TEST_F(EntrySlotViewTest, SelectingACharacterHidesThePreviewAndLoadsItsModelThroughTheHook)
{
    NuvraEngine::GameObject* preview = NewObject(EntryProgressWindow::kPreviewName, window->get_gameObject());
    NuvraEngine::GameObject* earlier = NewObject("Earlier", preview);
    NuvraEngine::GameObject* other = NewObject("Other", preview);
    s_PreviewLoads.clear();
    const EntryProgressWindow::PreviewHooks installed = EntryProgressWindow::GetPreviewHooks();
    EntryProgressWindow::SetPreviewHooks({&RecordPreviewLoad});
    ShowSlots();
    // The earlier model is hidden before the selected slot's character loads under the container.
    EXPECT_FALSE(earlier->get_activeSelf());
    EXPECT_FALSE(other->get_activeSelf());
    ASSERT_EQ(s_PreviewLoads.size(), 1u);
    EXPECT_EQ(s_PreviewLoads[0].first, preview->get_transform());
    EXPECT_EQ(s_PreviewLoads[0].second, 0x1F5);
    // An empty slot loads nothing; another character loads its own.
    earlier->SetActive(true);
    window->OnSlotItemClick(5);
    EXPECT_EQ(s_PreviewLoads.size(), 1u);
    EXPECT_TRUE(earlier->get_activeSelf());
    window->OnSlotItemClick(2);
    ASSERT_EQ(s_PreviewLoads.size(), 2u);
    EXPECT_EQ(s_PreviewLoads[1].second, 0x1F6);
    EXPECT_FALSE(earlier->get_activeSelf());
    EntryProgressWindow::SetPreviewHooks(installed);
}

TEST_F(EntryProgressWindowTest, SelectingAnEntryLoadsItsModelThroughTheHook)
{
    NuvraEngine::GameObject* preview = NewObject(EntryProgressWindow::kPreviewName, window->get_gameObject());
    s_PreviewLoads.clear();
    const EntryProgressWindow::PreviewHooks installed = EntryProgressWindow::GetPreviewHooks();
    EntryProgressWindow::SetPreviewHooks({&RecordPreviewLoad});
    window->Show(Args(1, 101));
    Select(1);
    ASSERT_EQ(s_PreviewLoads.size(), 1u);
    EXPECT_EQ(s_PreviewLoads[0].first, preview->get_transform());
    EXPECT_EQ(s_PreviewLoads[0].second, 302);
    EntryProgressWindow::SetPreviewHooks(installed);
}

TEST_F(EntryProgressWindowTest, AnEmptyListLoadsTheDefaultDisplayModelThroughItsHook)
{
    NuvraEngine::GameObject* preview = NewObject(EntryProgressWindow::kPreviewName, window->get_gameObject());
    NuvraEngine::GameObject* earlier = NewObject("Earlier", preview);
    s_PreviewLoads.clear();
    s_DisplayLoads.clear();
    const EntryProgressWindow::PreviewHooks installed = EntryProgressWindow::GetPreviewHooks();
    EntryProgressWindow::SetPreviewHooks({&RecordPreviewLoad, nullptr, &RecordDisplayLoad});
    Mgr()->SetSelectedCategory(103);
    window->RefreshProgressList();
    EXPECT_FALSE(earlier->get_activeSelf()) << "the container's earlier model is hidden";
    ASSERT_EQ(s_DisplayLoads.size(), 1u);
    EXPECT_EQ(s_DisplayLoads[0].first, preview->get_transform());
    EXPECT_EQ(s_DisplayLoads[0].second, EntryProgressWindow::kDefaultModel);
    EXPECT_TRUE(s_PreviewLoads.empty()) << "no entry model for an empty list";
    // A list with entries loads the selected entry's model, not the display model.
    Mgr()->SetSelectedCategory(101);
    window->RefreshProgressList();
    EXPECT_EQ(s_DisplayLoads.size(), 1u);
    EXPECT_EQ(s_PreviewLoads.size(), 1u);
    EntryProgressWindow::SetPreviewHooks(installed);
}

TEST_F(EntryProgressWindowTest, TheBoardsGaugeRefreshShowsTheSelectedEntryFull)
{
    window->Show(Args(1, 101));
    Select(0);
    ASSERT_FALSE(window->IsGaugeFull());
    ASSERT_LT(window->GetGaugeFill(), 1.0f);
    SlotBoardMgr::RefreshGauge();
    EXPECT_TRUE(window->IsGaugeFull());
    EXPECT_FLOAT_EQ(window->GetGaugeFill(), 1.0f);
    EXPECT_EQ(Text(window->GetGaugeLabel()), "100/100");
}

// The window's pictures come from the picture cache, served by a test bundle: the bundle's loads
// end within a few frames.
TEST_F(EntrySlotViewTest, TheBackdropsFollowTheViewAndTheIntroLoadsItsPictures)
{
    RegisterPictureCacheClasses();
    PictureBundle pictures;
    auto image = [this](const char* name) {
        return NewObject(name, window->get_gameObject())->AddComponent<NuvraEngine::UI::RawImage>();
    };
    NuvraEngine::UI::RawImage* progressImage = image("ProgressBackdrop");
    NuvraEngine::UI::RawImage* slotImage = image("SlotBackdrop");
    NuvraEngine::UI::RawImage* introA = image("IntroPictureA");
    NuvraEngine::UI::RawImage* introB = image("IntroPictureB");
    NuvraEngine::GameObject* progress = progressImage->get_gameObject();
    NuvraEngine::GameObject* slots = slotImage->get_gameObject();
    window->InitWidgets();
    auto loadPictures = [this] {
        for (int32_t i = 0; i < 8; ++i)
            Frame();
    };
    const std::vector<std::string>& asked = PictureBundle::Asked();

    // The progress view's intro: its pictures, the progress backdrop loaded, both backdrops hidden.
    window->Show(Args(1, 101));
    loadPictures();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), "EntryIntroA");
    EXPECT_NE(std::find(asked.begin(), asked.end(), "EntryIntroB"), asked.end());
    EXPECT_EQ(asked.back(), "EntryProgressBackdrop");
    EXPECT_EQ(PictureBundle::Shown(introA), "EntryIntroA");
    EXPECT_EQ(PictureBundle::Shown(introB), "EntryIntroB");
    EXPECT_EQ(PictureBundle::Shown(progressImage), "EntryProgressBackdrop");
    EXPECT_EQ(PictureBundle::Shown(slotImage), "");
    window->Update();
    EXPECT_FALSE(progress->get_activeSelf());
    EXPECT_FALSE(slots->get_activeSelf());
    // Past the intro, the board's refresh: the progress backdrop alone.
    window->OnFrameButton(1);
    EXPECT_EQ(NextSent(), "3/21: 01");
    window->RefreshAfterFetch();
    window->Update();
    EXPECT_TRUE(progress->get_activeSelf());
    EXPECT_FALSE(slots->get_activeSelf());

    // The slot view: its backdrop loaded and shown with the slots, the progress backdrop hidden.
    PictureBundle::Asked().clear();
    ShowSlots();
    loadPictures();
    EXPECT_EQ(asked, (std::vector<std::string>{"EntrySlotBackdrop"}));
    EXPECT_EQ(PictureBundle::Shown(slotImage), "EntrySlotBackdrop");
    window->Update();
    EXPECT_FALSE(progress->get_activeSelf());
    EXPECT_TRUE(slots->get_activeSelf());
}

// The window closed on its intro, then opened on the slots: the intro (the progress view's) is
// hidden, so that it does not cover the slots.
TEST_F(EntrySlotViewTest, TheSlotViewOpenedAfterTheIntroWasClosedHidesTheIntro)
{
    window->Show(Args(1, 101));
    ASSERT_TRUE(window->IsIntroShown());
    window->OnFrameButton(0);
    ShowSlots();
    EXPECT_FALSE(window->IsIntroShown());
    EXPECT_TRUE(window->IsSlotPanelShown());
}

// The world's preview hook over a test model loading: the model ("Model" and its id) comes under
// the slot's object once the test lets the loads end.
bool s_ModelLoadsEnd = false;

class HeldModelLoad final : public System::Object, public System::Collections::IEnumerator
{
public:
    HeldModelLoad() {}
    HeldModelLoad(ModelHost* owner, uint16_t model) : host(owner), modelId(model) {}
    bool MoveNext() override
    {
        if (!s_ModelLoadsEnd)
            return true;
        const std::string name = "Model" + std::to_string(modelId);
        Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(name.c_str()))
            ->get_transform()
            ->SetParent(host->get_CachedTransform(), false);
        return false;
    }
    System::Object* get_Current() override { return nullptr; }
    static void RegisterClass(Runtime::ClassBuilder<HeldModelLoad>& builder)
    {
        builder.Field("host", &HeldModelLoad::host);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&HeldModelLoad::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    ModelHost* host = nullptr;
    uint16_t modelId = 0;
};

System::Collections::IEnumerator* StartHeldModelLoad(ModelHost* host, bool, int32_t)
{
    return Runtime::New<HeldModelLoad>(host, host->GetDescription()->modelId);
}

NuvraEngine::GameObject* LastModelOf(ModelHost* host)
{
    NuvraEngine::Transform* self = host->get_CachedTransform();
    const int32_t count = self->get_childCount();
    return count > 0 ? self->GetChild(count - 1)->get_gameObject() : nullptr;
}

// The slot view with the start-up's preview hook (character 501's models 61 and 62; 502 has
// none) and a "Preview" object under window 12.
class EntryPreviewTest : public EntrySlotViewTest
{
protected:
    EntryPreviewTest()
    {
        if (!Runtime::ClassOf<HeldModelLoad>()->IsRegistered())
            Runtime::RegisterClass<HeldModelLoad, System::Object>(Runtime::MetadataRegistry::CreateImage("EntryProgressTests.dll"),
                                                                  "Tests", "HeldModelLoad");
        previousLoading = ModelHost::GetLoading();
        static const ModelHost::Loading loading{&StartHeldModelLoad, &LastModelOf};
        ModelHost::SetLoading(&loading);
        ModelSlotMgr::ResetStatics();
        s_ModelLoadsEnd = false;
        DataMgr* data = DataMgr::get_Instance();
        auto* characters = System::ArrayOf<CharacterRow>::New(2);
        for (int32_t i = 0; i < 2; ++i)
            characters->At(i) = data->GetCharacter(static_cast<uint16_t>(501 + i));
        characters->At(0).modelIds = System::ArrayOf<uint16_t>::New(2);
        characters->At(0).modelIds->At(0) = 61;
        characters->At(0).modelIds->At(1) = 62;
        data->StoreCharacterRows(characters);
        preview = NewObject(EntryProgressWindow::kPreviewName, window->get_gameObject());
    }
    ~EntryPreviewTest() override
    {
        CoroutineMgr::StopAll();
        ModelHost::SetLoading(&previousLoading);
        ModelSlotMgr::ResetStatics();
    }
    void Frames(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            Frame();
    }
    // The model preview slot 0 loaded last ("" without one).
    static std::string SlotModel()
    {
        ModelHost* host = ModelSlotMgr::GetSlot(0)->GetModel();
        NuvraEngine::GameObject* model = NuvraEngine::Object::op_Implicit(host) ? LastModelOf(host) : nullptr;
        return NuvraEngine::Object::op_Implicit(model) ? Text(model->get_name()) : "";
    }
    static bool SlotUnder(NuvraEngine::GameObject* parent)
    {
        NuvraEngine::GameObject* object = ModelSlotMgr::GetSlot(0)->get_Object();
        return NuvraEngine::Object::op_Implicit(object) && object->get_transform()->get_parent() == parent->get_transform();
    }

    ModelHost::Loading previousLoading{};
    NuvraEngine::GameObject* preview = nullptr;
};

TEST_F(EntryPreviewTest, TheStartUpHookShowsTheCharactersFirstModelInSlot0UnderThePreview)
{
    ShowSlots();
    ASSERT_EQ(window->GetShownModel(), 501);
    Frames(3);
    ModelSlot* slot = ModelSlotMgr::GetSlot(0);
    EXPECT_FALSE(slot->get_Loaded()) << "its load has not ended";
    EXPECT_FALSE(slot->get_Object()->get_activeSelf());
    s_ModelLoadsEnd = true;
    Frames(4);
    ASSERT_TRUE(slot->get_Loaded());
    EXPECT_TRUE(SlotUnder(preview));
    EXPECT_TRUE(slot->get_Object()->get_activeSelf());
    EXPECT_EQ(SlotModel(), "Model61") << "the first of the character's models";
}

TEST_F(EntryPreviewTest, TheStartUpHookShowsTheDisplayModelOfAnEmptyListInSlot0)
{
    Mgr()->SetSelectedCategory(103);
    window->RefreshProgressList();
    s_ModelLoadsEnd = true;
    Frames(6);
    ModelSlot* slot = ModelSlotMgr::GetSlot(0);
    ASSERT_TRUE(slot->get_Loaded());
    EXPECT_TRUE(SlotUnder(preview));
    EXPECT_TRUE(slot->get_Object()->get_activeSelf());
    EXPECT_EQ(SlotModel(), "Model1049");
}

TEST_F(EntryPreviewTest, TheCloseReleasesThePreviewSlotAndALateLoadIsNotShown)
{
    // A close while the first load is under way: the slot has not reached the container, so
    // nothing is released, and the load that ends later shows nothing.
    ShowSlots();
    Frames(3);
    ModelSlot* slot = ModelSlotMgr::GetSlot(0);
    ASSERT_TRUE(slot->get_Loading());
    window->OnFrameButton(0);
    EXPECT_EQ(window->GetMode(), 0);
    s_ModelLoadsEnd = true;
    Frames(6);
    ASSERT_EQ(SlotModel(), "Model61") << "the load ended";
    EXPECT_FALSE(slot->get_Object()->get_activeSelf()) << "a late load after the close";

    // Shown again with character 501's model; character 502's load (the default description) is
    // under way when the window closes: the slot is released (back under the manager, hidden),
    // and the late load shows nothing.
    ShowSlots();
    Frames(6);
    ASSERT_TRUE(slot->get_Object()->get_activeSelf());
    ASSERT_TRUE(SlotUnder(preview));
    s_ModelLoadsEnd = false;
    window->OnSlotItemClick(2);
    Frames(3);
    ASSERT_TRUE(slot->get_Loading());
    window->OnFrameButton(0);
    EXPECT_FALSE(slot->get_Loaded());
    EXPECT_FALSE(SlotUnder(preview));
    EXPECT_FALSE(slot->get_Object()->get_activeSelf());
    s_ModelLoadsEnd = true;
    Frames(6);
    ASSERT_EQ(SlotModel(), "Model0");
    EXPECT_FALSE(slot->get_Object()->get_activeSelf());
}

TEST_F(EntrySlotViewTest, TheDetailButtonOpensWindow17OverTheSelectedCharacterFlagged)
{
    NuvraEngine::UI::Button* detail = AddDetailButton();
    ShowSlots();
    window->OnSlotItemClick(2);
    detail->get_onClick()->Invoke();
    EXPECT_EQ(detailWindow->shows, 1);
    EXPECT_EQ(EntryListMgr::get_Instance()->GetDetailValue(), 502);
    EXPECT_TRUE(EntryListMgr::get_Instance()->GetDetailFlag());
}

TEST_F(EntrySlotViewTest, ActionsShowTheirPriceCheckTheResourceAndAskForTheSlotsAgain)
{
    ShowSlots();
    window->OnSlotItemClick(2);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetResourceAmount(1, 39);
    window->OnSlotActionAClick();
    EXPECT_EQ(PriceTitle(), "t20166");
    EXPECT_EQ(PriceText(), "t28022t701");
    EXPECT_STREQ(window->GetPriceIcon(), EntryProgressWindow::kPriceIconA);
    dialog->PressItemNoticeButton(2);
    EXPECT_EQ(DialogTitle(), "t28098") << "short of resource 1: the way to window 78";
    EXPECT_EQ(Sent(50), "none");

    player->SetResourceAmount(1, 40);
    window->OnSlotActionAClick();
    dialog->PressItemNoticeButton(2);
    EXPECT_EQ(NextSent(), "3/31: 57 00 00");
    // Whatever the result, the slots are asked for again and the first filled slot reselected.
    window->OnSlotActionDone(false, 0);
    EXPECT_EQ(NextSent(), "3/50:");
    ASSERT_TRUE(server.SendFrame(3, 50, {3, 1, 1, 0xF5, 0x01, 0, 0, 0}));
    ASSERT_TRUE(NetTest::PumpUntil([] { return CharacterSlotMgr::GetSelectedIndex() == 1; }, 2000));
    EXPECT_TRUE(window->IsActionBEnabled()) << "the lock flag is gone";

    // Action B short of resource 3 asks for the purchase entries instead.
    window->OnSlotActionBClick();
    EXPECT_EQ(PriceTitle(), "t20168");
    EXPECT_EQ(PriceText(), "t28023t700");
    EXPECT_STREQ(window->GetPriceIcon(), EntryProgressWindow::kPriceIconB);
    dialog->PressItemNoticeButton(2);
    const std::string sent = NextSent();
    EXPECT_EQ(sent.substr(0, 5), "3/30:") << sent;
}

TEST_F(EntrySlotViewTest, SlotLinesTakeTheirSlotAndClickIt)
{
    auto* line = NewObject("Slot1")->AddComponent<SlotItemView>();
    line->Fill(1);
    line->OnClick();
    EXPECT_EQ(line->index, -1) << "outside mode 2 nothing is filled";
    ShowSlots();
    for (int32_t bad : {-1, EntryProgressWindow::kSlotLines})
    {
        line->Fill(bad);
        EXPECT_EQ(line->index, -1) << bad;
    }
    line->Fill(1);
    EXPECT_EQ(line->index, 1);
    EXPECT_TRUE(line->state.selected);
    EXPECT_NE(line->state.iconId, 0);
    EXPECT_EQ(line->state.iconId, window->GetSlotItem(1).iconId);
    // The locked slot's line opens the unlock's price.
    line->Fill(3);
    EXPECT_FALSE(line->state.selected);
    line->OnClick();
    EXPECT_TRUE(window->IsUnlockPriceShown());
    EXPECT_EQ(CharacterSlotMgr::GetSelectedIndex(), 1);
}

TEST_F(EntrySlotViewTest, ALockedSlotOpensTheUnlockPriceUntilTheUnlockIsPerformed)
{
    ShowSlots();
    window->OnSlotItemClick(3);
    EXPECT_EQ(CharacterSlotMgr::GetSelectedIndex(), 1) << "the locked slot is not selected";
    EXPECT_EQ(PriceTitle(), "t21623");
    EXPECT_EQ(PriceText(), "t2803190");
    EXPECT_STREQ(window->GetPriceIcon(), EntryProgressWindow::kPriceIconA) << "the unlock shows action A's icon";
    EXPECT_TRUE(window->IsUnlockPriceShown());
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 100);
    dialog->PressItemNoticeButton(2);
    EXPECT_EQ(NextSent(), "3/31: 0c 00 00");
    EXPECT_FALSE(window->IsUnlockPriceShown());

    // A price of 0 shows nothing.
    PaidActionMgr::get_Instance()->SetEntry(EntryProgressWindow::kUnlockAction, 1, 0, 0, 0);
    PromptMgr::get_Instance()->ShowRichDialog(System::String::NewUtf8("before"), nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr, 0,
                                              nullptr);
    window->OnSlotItemClick(3);
    EXPECT_EQ(PriceTitle(), "before");
}
