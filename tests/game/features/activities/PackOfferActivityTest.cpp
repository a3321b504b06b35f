// The pack offers of window 88: the privilege offers (all bought: idle, the selection kept; the
// end time closing them; the purchase and its refusals), the level bands (overlapping bands pick
// the later free offer, a level at the band's top pays the full price) and the band prompt.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/FeatureHandlers.h"
#include "game/features/activities/PackOfferActivity.h"
#include "game/features/activities/Window88Entry.h"
#include "tests/game/features/activities/ActivityFeatureTest.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameWorld.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/ui/UIMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/notices/NoticeQueueMgr.h"
#include "game/ui/WindowBase.h"
#include "engine/scripting/api/core/GameObject.h"
#include "platform/runtime/New.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

void RegisterActivities();

namespace
{
struct OfferSpec
{
    uint16_t id;
    uint16_t minValue;
    uint16_t maxValue;
    uint16_t doneFlag;
    int32_t basePrice = 200;
    int32_t price = 100;
};

class PackOfferActivityTest : public ActivityFeatureTest
{
protected:
    PackOfferActivityTest() { DataMgr::get_Instance()->SetServerTime(LoopbackGameWorld::kServerTime); }
    ~PackOfferActivityTest() override
    {
        PackOfferActivity::SetHubSelectedRow(-1);
        LevelPackActivity::SetBandPrompt(nullptr);
    }

    // Activity `id` (key 1, link 80) offering the offers in order; its record ends a day ahead.
    template <class T>
    T* Feature(uint16_t id, const std::vector<OfferSpec>& offers, double endDays = 1.0)
    {
        auto* defs = System::ArrayOf<ActivityDef>::New(1);
        defs->At(0).Init(0);
        defs->At(0).key = 1;
        defs->At(0).id = id;
        defs->At(0).linkId = 80;
        ActivityTables::get_Instance()->StoreActivityDefs(defs);
        auto* links = System::ArrayOf<LinkRow>::New(1);
        links->At(0).key = 80;
        links->At(0).items = System::ArrayOf<LinkItem>::New(static_cast<int32_t>(offers.size()));
        auto* records = System::ArrayOf<OfferRecord>::New(static_cast<int32_t>(offers.size()));
        for (size_t i = 0; i < offers.size(); ++i)
        {
            const int32_t at = static_cast<int32_t>(i);
            links->At(0).items->At(at) = LinkItem{0x70000u | offers[i].id, 0, 1, 0};
            OfferRecord& record = records->At(at);
            record = OfferRecord{};
            record.id = offers[i].id;
            record.item = 301u | 5u << 16;
            record.minValue = offers[i].minValue;
            record.maxValue = offers[i].maxValue;
            record.basePrice = offers[i].basePrice;
            record.price = offers[i].price;
            record.doneKind = 2;
            record.doneId = offers[i].doneFlag;
        }
        ActivityTables::get_Instance()->StoreLinkRows(links);
        ActivityTables::get_Instance()->StoreOfferRecords(records);
        ActivityData data{};
        data.Init(0);
        data.kind = 1;
        data.endTime = DataMgr::get_Instance()->GetServerNow().AddDays(endDays);
        Window88Entry* entry = Window88Entry::New(T::kKind, 1);
        entry->SetActivity(ActivityEntry::New(id, data));
        T* feature = Runtime::New<T>();
        Keep(feature);
        if constexpr (std::is_same_v<T, TierPackActivity>)
            feature->InitTier(entry);
        else
            feature->Init(entry);
        return feature;
    }

};
} // namespace

TEST_F(PackOfferActivityTest, PrivilegeOffersSelectTheFirstFreeAndKeepTheSelectionWhenAllAreBought)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetTier(5);
    auto* tier = Feature<TierPackActivity>(9, {{1, 2, 0, 701}, {2, 4, 0, 702}, {3, 8, 0, 703}});
    tier->Evaluate();
    EXPECT_EQ(tier->GetState(), 2);
    EXPECT_EQ(tier->GetSelected(), 0);
    EXPECT_EQ(tier->GetRow(2).greyed, 1); // privilege 8 not held
    EXPECT_EQ(System::String::ToUtf8(tier->GetRow(1).label), "#380654");
    // The purchase: short first, then sent with the offer index.
    player->SetResourceAmount(1, 99);
    EXPECT_FALSE(tier->Participate());
    EXPECT_EQ(PurchaseOfferMgr::get_Instance()->GetShortageKind(), 1);
    player->SetResourceAmount(1, 100);
    EXPECT_TRUE(tier->Participate());
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/4: 09 00 00");
    EXPECT_EQ(tier->OnClaimed().ItemCount(), 5);
    // Every eligible offer bought: idle, the selection as it was (the second offer's place).
    PackOfferActivity::SetHubSelectedRow(1);
    tier->Evaluate();
    EXPECT_EQ(tier->GetSelected(), 1);
    player->SetFlag(701, true);
    player->SetFlag(702, true);
    auto* again = Feature<TierPackActivity>(9, {{1, 2, 0, 701}, {2, 4, 0, 702}, {3, 8, 0, 703}});
    again->Evaluate();
    EXPECT_EQ(again->GetState(), 1);
    EXPECT_EQ(again->GetSelected(), 0);
    EXPECT_FALSE(again->Participate()); // bought: nothing
    // Past its end: closed, the tip of 38258.
    auto* ended = Feature<TierPackActivity>(9, {{1, 2, 0, 701}}, -1.0);
    ended->Evaluate();
    EXPECT_EQ(ended->GetState(), 3);
    EXPECT_FALSE(ended->Participate());
    EXPECT_EQ(Tips(), (std::vector<std::string>{"#38258"}));
    EXPECT_FALSE(server.ReadFrame(100).has_value());
}

TEST_F(PackOfferActivityTest, LevelBandsPickTheLaterFreeOfferAndAboveTheBandCostTheFullPrice)
{
    SetLevel(25);
    auto* pack = Feature<LevelPackActivity>(13, {{1, 10, 20, 711}, {2, 20, 30, 712}, {3, 22, 40, 713}, {4, 50, 60, 714}});
    pack->Evaluate();
    EXPECT_EQ(pack->GetState(), 2);
    EXPECT_EQ(pack->GetSelected(), 2); // inside the bands of offers 2 and 3: the later
    // At the band's top exactly: outside it, the full price.
    EXPECT_EQ(LevelPackActivity::AmountDue(pack->OfferAt(0), 20), 200);
    EXPECT_EQ(LevelPackActivity::AmountDue(pack->OfferAt(0), 19), 100);
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 150);
    EXPECT_TRUE(pack->Participate());
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/4: 0d 00 02");
    // Below the first offer's band: closed.
    SetLevel(5);
    auto* low = Feature<LevelPackActivity>(13, {{1, 10, 20, 711}});
    low->Evaluate();
    EXPECT_EQ(low->GetState(), 3);
}

TEST_F(PackOfferActivityTest, ALevelUpIntoANewBandIsPromptedOnce)
{
    static std::vector<int> prompts;
    prompts.clear();
    LevelPackActivity::SetBandPrompt([](uint16_t maxValue) { prompts.push_back(maxValue); });
    auto* pack = Feature<LevelPackActivity>(13, {{1, 10, 20, 711}, {2, 20, 30, 712}});
    SetLevel(21);
    // Without a noted level nothing is prompted.
    EXPECT_FALSE(pack->PromptNewBand());
    pack->NoteOldLevel(0);
    EXPECT_EQ(pack->GetPromptLevel(), LevelPackActivity::kNoLevel);
    pack->NoteOldLevel(19);
    pack->NoteOldLevel(15); // a second note is ignored
    EXPECT_EQ(pack->GetPromptLevel(), 19);
    EXPECT_TRUE(pack->PromptNewBand());
    EXPECT_EQ(prompts, (std::vector<int>{30}));
    EXPECT_EQ(pack->GetPromptLevel(), LevelPackActivity::kNoLevel);
    EXPECT_FALSE(pack->PromptNewBand());
    // A level noted inside the band: no prompt.
    pack->NoteOldLevel(20);
    EXPECT_FALSE(pack->PromptNewBand());
    EXPECT_EQ(prompts.size(), 1u);
}

// The main screen back (window 10 hidden while it shows, or it shown) with nothing on window 10:
// the level pack of window 88 offers a level-up's new band once; while window 10 shows a notice,
// or the main screen is hidden, nothing is offered.
TEST_F(PackOfferActivityTest, TheMainScreenBackWithWindow10EmptyOffersTheNewBandOnce)
{
    static std::vector<int> prompts;
    prompts.clear();
    LevelPackActivity::SetBandPrompt([](uint16_t maxValue) { prompts.push_back(maxValue); });
    RegisterActivities();
    InstallFeatureHandlers();
    UIMgr::ResetStatics();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    auto window = [this, ui](int32_t id) {
        auto* made = NewObject(("Window" + std::to_string(id)).c_str())->AddComponent<WindowBase>();
        EXPECT_TRUE(ui->RegisterWindow(id, made));
        return made;
    };
    WindowBase* main = window(NoticeQueueMgr::kMainWindowId);
    WindowBase* notice = window(NoticeQueueMgr::kWindowId);
    Window88Mgr::DestroyInstance();
    Feature<LevelPackActivity>(13, {{1, 10, 20, 711}, {2, 20, 30, 712}});
    SetLevel(21);
    Window88Mgr::get_Instance()->KeepFirstOldId(19);
    ASSERT_NE(Window88Mgr::get_Instance()->GetLevelPack(), nullptr);
    ASSERT_EQ(Window88Mgr::get_Instance()->GetLevelPack()->GetPromptLevel(), 19);
    NoticeQueueMgr::DestroyInstance();
    NoticeQueueMgr* queue = NoticeQueueMgr::get_Instance();
    auto event = [queue](int32_t id, WindowEventKind kind) { queue->OnGameEvent(WindowEvent{id, kind, 0}); };

    event(NoticeQueueMgr::kFeatureWindowId, WindowEventKind::Shown);
    EXPECT_TRUE(prompts.empty()) << "the main screen is hidden";
    main->SetVisible(true);
    notice->SetVisible(true);
    event(NoticeQueueMgr::kMainWindowId, WindowEventKind::Shown);
    EXPECT_TRUE(prompts.empty()) << "window 10 shows";
    notice->SetVisible(false);
    event(NoticeQueueMgr::kWindowId, WindowEventKind::Hidden);
    EXPECT_EQ(prompts, std::vector<int>{30});
    event(NoticeQueueMgr::kMainWindowId, WindowEventKind::Shown);
    EXPECT_EQ(prompts.size(), 1u) << "offered once";
    NoticeQueueMgr::DestroyInstance();
    Window88Mgr::DestroyInstance();
    UIMgr::ResetStatics();
}

// Without an installed prompt the new band asks with window 1's two-button dialog, whose second
// button opens window 88 at the level packs.
TEST_F(PackOfferActivityTest, TheBandPromptsDialogOpensTheLevelPacks)
{
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    DialogWindow* dialog = nullptr;
    if (!ui->TryGetWindow(DialogWindow::kWindowId, dialog))
    {
        auto* holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("BandDialog"));
        dialog = holder->AddComponent<DialogWindow>();
        ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
    }
    Window88Mgr::DestroyInstance();
    auto* pack = Feature<LevelPackActivity>(13, {{1, 10, 20, 711}, {2, 20, 30, 712}});
    SetLevel(21);
    pack->NoteOldLevel(19);
    ASSERT_TRUE(pack->PromptNewBand());
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(System::String::ToUtf8(dialog->GetTitle()), System::String::ToUtf8(TextUtil::GetText(38175)));
    EXPECT_EQ(System::String::ToUtf8(dialog->GetText()), System::String::ToUtf8(TextUtil::GetText(38176)) + "30");
    EXPECT_EQ(System::String::ToUtf8(dialog->GetButtonLabel(2)), System::String::ToUtf8(TextUtil::GetText(20001)));
    EXPECT_FALSE(Window88Mgr::get_Instance()->IsOpenWhenBuilt());
    dialog->PressMessageButton(2);
    EXPECT_TRUE(Window88Mgr::get_Instance()->IsOpenWhenBuilt());
    CoroutineMgr::StopAll();
    Window88Mgr::DestroyInstance();
}
