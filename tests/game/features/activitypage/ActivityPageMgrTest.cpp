// Window 79's activity page: the refusals before the entry is asked for, the tier lines (a
// threshold without a catalogue row skipped without taking a required count, the catalogue of
// this edition and marker by order key, progress from the player's counter, reward flags), the
// title and the dated description, the first 15/25 state of a tier kept, a tier without a
// state of its own, the progress texts, the countdown, and 11/1 opening the page from the
// server only while the seen flag is clear. Window 79 over it: the rows' texts, flag icons and
// action buttons, the header and the seen mark, the request button's 15/3 and the redraw after
// the loopback server's answer.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/ActivityDef.h"
#include "game/data/records/TemplateLevelRow.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/FeatureSettingTables.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/net/NetClient.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activitypage/ActivityPageMgr.h"
#include "game/features/activitypage/views/Window79.h"
#include "game/features/common/views/ItemCellView.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/mainscreen/views/MainHudWindow.h"
#include "game/features/servernotices/ServerNoticeHandlers.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "game/features/stepchain/StepRow.h"
#include "game/features/valuepreview/ValuePreviewMgr.h"
#include "game/features/activities/ActivityHandlers.h"
#include "game/world/startup/GrantHandlers.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/ui/PrefabButtonBinding.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/ui/UISpriteSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int32_t kPageKind = 50;
constexpr uint16_t kPageEntry = 700;
constexpr uint16_t kPageTierTable = 900;
constexpr uint32_t kPageSeenFlag = 2001;
// 2025-12-09 12:00 as an OLE Automation date.
constexpr double kPageNow = 46000.5;

class ActivityPageMgrTest : public ApiTest
{
protected:
    explicit ActivityPageMgrTest(bool window79 = false) : texts("t")
    {
        Reset();
        TextUtil::SetTextSource(&texts);
        texts.Set(ActivityPageMgr::kConditionText, "need {0}");
        texts.Set(ActivityTier::kLeftText, "{0} left");
        texts.Set(5002, "from {0}");
        DataMgr::get_Instance()->SetServerTime(kPageNow);
        for (int32_t flag : {ActivityPageMgr::kSceneInputFlag, 806, ActivityPageMgr::kUnlockFlag})
            PlayerDataMgr::get_Instance()->SetFlag(flag, true);
        StoreTables();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* holder = NewObject("Window79");
        holder->SetActive(false);
        WindowBase* window =
            window79 ? static_cast<WindowBase*>(holder->AddComponent<Window79>()) : holder->AddComponent<WindowBase>();
        EXPECT_TRUE(ui->RegisterWindow(ActivityPageMgr::kWindowId, window));
    }
    ~ActivityPageMgrTest() override
    {
        TextUtil::SetTextSource(nullptr);
        Reset();
    }
    static void Reset()
    {
        ActivityPageMgr::DestroyInstance();
        ValuePreviewMgr::DestroyInstance();
        ItemTipMgr::DestroyInstance();
        StepChainMgr::DestroyInstance();
        ActivityMgr::DestroyInstance();
        ActivityTables::DestroyInstance();
        UIMgr::DestroyInstance();
        UIMgr::ClearNavigationStack();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
        FeatureSettingTables::Clear();
    }

    // Kind 50: entry 700, tier table 900, required counts 3, 1, 0, seen flag 2001, title 5001,
    // description 5002. Tier table: thresholds 10, 0 (no line), 99 (no catalogue row), 20, 30.
    // Catalogue (edition 4, marker 4): keys 30, 10, 20 for ids 3, 1, 2, beside a row of marker 1
    // and one of another edition. Id 2's reward marks give 1 and 4; counter 41 holds 2.
    static void StoreTables()
    {
        FeatureSettingTables::StoreFeatureSettings(
            {{static_cast<uint16_t>(kPageKind), kPageEntry, kPageTierTable, {3, 1, 0, 0, 0, 0, 0, kPageSeenFlag, 5001, 5002}}});
        FeatureSettingTables::StoreByteKeyItems({{2, {true, false, true}}});
        auto* rows = System::ArrayOf<TemplateLevelRow>::New(1);
        rows->At(0).id = kPageTierTable;
        const TemplateLevelEntry entries[] = {{10, 6001, 41, 0}, {0, 6009, 0, 0}, {99, 6002, 0, 0},
                                              {20, 6003, 42, 0}, {30, 6004, 0, 0}};
        rows->At(0).levels = System::ArrayOf<TemplateLevelEntry>::New(5);
        for (int32_t i = 0; i < 5; ++i)
            rows->At(0).levels->At(i) = entries[i];
        DataMgr::get_Instance()->StoreTemplateLevelRows(rows);
        auto* table = Runtime::New<StepTable>();
        struct Row
        {
            uint8_t key;
            uint16_t order;
            uint8_t edition;
            uint8_t marker;
        } const catalogue[] = {{3, 30, 4, 4}, {9, 10, 4, 1}, {1, 10, 4, 4}, {8, 20, 3, 4}, {2, 20, 4, 4}};
        for (const Row& spec : catalogue)
        {
            auto* row = Runtime::New<StepRow>();
            row->stepKey = spec.key;
            row->orderKey = spec.order;
            row->edition = spec.edition;
            row->marker = spec.marker;
            table->Add(row);
        }
        StepChainMgr::get_Instance()->SetStepTable(table);
        PlayerDataMgr::get_Instance()->AddCounter(41, 2);
        // The entry's definition: always open, needing nothing.
        auto* defs = System::ArrayOf<ActivityDef>::New(1);
        defs->At(0).Init(0);
        defs->At(0).key = 1;
        defs->At(0).id = kPageEntry;
        ActivityTables::get_Instance()->StoreActivityDefs(defs);
    }

    static ActivityPageMgr* Page() { return ActivityPageMgr::get_Instance(); }

    // "id state/value required/progress condition | reward | flags" per tier line.
    static std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        ActivityTier tier{};
        for (int32_t i = 0; Page()->TryGetTier(i, tier); ++i)
            lines.push_back(std::to_string(tier.Id) + " " + std::to_string(tier.State) + "/" +
                            std::to_string(tier.Value) + " " + std::to_string(tier.Required) + "/" +
                            std::to_string(tier.Progress) + " " + System::String::ToUtf8(tier.ConditionText) + " | " +
                            System::String::ToUtf8(tier.RewardText) + " | " + std::to_string(tier.Rewards));
        return lines;
    }

    // An entry of the page's activity from a day before the server's now to the time left after it.
    static ActivityEntry* Entry(System::TimeSpan left)
    {
        ActivityData data{};
        data.Init(0);
        data.kind = 1;
        const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
        data.startTime = now.Add(System::TimeSpan::FromDays(-1));
        data.endTime = now.Add(left);
        ActivityEntry* entry = ActivityEntry::New(kPageEntry, data);
        entry->SetLoaded(true);
        return entry;
    }

    static void TierStates(std::vector<uint8_t> body)
    {
        Packet packet = HandlerPacket(ActivityPageMgr::kGroup, ActivityPageMgr::kTierStateSubtype, body);
        ActivityPageMgr::OnTierStatePacket(packet);
    }

    EchoTextSource texts;
    UIMgr* ui = nullptr;
};
} // namespace

TEST_F(ActivityPageMgrTest, NothingOpensWithoutTheFlagsAKindOrOutsideTheAlternativeMode)
{
    struct Case
    {
        const char* what;
        int32_t clearedFlag;
        int32_t kind;
        bool altMode;
    } cases[] = {
        {"scene input blocked", ActivityPageMgr::kSceneInputFlag, kPageKind, false},
        {"guide not finished", 806, kPageKind, false},
        {"page locked", ActivityPageMgr::kUnlockFlag, kPageKind, false},
        {"kind 0", 0, 0, false},
        {"alternative mode", 0, kPageKind, true},
    };
    for (const Case& c : cases)
    {
        if (c.clearedFlag != 0)
            PlayerDataMgr::get_Instance()->SetFlag(c.clearedFlag, false);
        StepChainMgr::get_Instance()->SetAltMode(c.altMode);
        Page()->OpenActivity(c.kind);
        EXPECT_EQ(Page()->GetCurrentKind(), 0) << c.what;
        EXPECT_FALSE(ui->IsWindowVisible(ActivityPageMgr::kWindowId)) << c.what;
        if (c.clearedFlag != 0)
            PlayerDataMgr::get_Instance()->SetFlag(c.clearedFlag, true);
    }
    StepChainMgr::get_Instance()->SetAltMode(false);
    // The entry is always open: the page opens at once with the kind as its argument.
    Page()->OpenActivity(kPageKind);
    ASSERT_TRUE(ui->IsWindowVisible(ActivityPageMgr::kWindowId));
    EXPECT_EQ(ui->GetCurrentEntry().args->At(0), kPageKind);
    EXPECT_EQ(Page()->GetEntryId(), kPageEntry);
    EXPECT_EQ(Page()->GetSeenFlagId(), kPageSeenFlag);
}

TEST_F(ActivityPageMgrTest, TierLinesFollowTheTierTableAndTheCatalogue)
{
    Page()->OpenActivity(kPageKind);
    Page()->OnEntryLoaded(true, Entry(System::TimeSpan::FromDays(2)));
    EXPECT_EQ(Page()->GetCatalogueCount(), 3);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1 65535/4294967295 3/2 need 10 | t6001 | 0",
                                                 "2 65535/4294967295 1/0 need 20 | t6003 | 5",
                                                 "3 65535/4294967295 0/0 need 30 | t6004 | 0"}));
    EXPECT_EQ(System::String::ToUtf8(Page()->GetTitle()), "t5001");
    EXPECT_EQ(System::String::ToUtf8(Page()->GetDescription()), "from 12-08 12:00 - 12-11 12:00");

    // The first state of a tier index stays; the grants of kind 28 build the lines again; a line
    // the server has not reported keeps no other line's state.
    TierStates({2, 1, 5, 0, 77, 0, 0, 0, 1, 6, 0, 88, 0, 0, 0});
    TierStates({1, 0, 9, 0, 1, 0, 0, 0});
    // A count past the body stops at its end.
    TierStates({9, 0, 4, 0});
    Packet grants = HandlerPacket(3, 100, {28, 0});
    GrantHandlers::OnGrants(grants);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1 9/1 3/2 need 10 | t6001 | 0", "2 5/77 1/0 need 20 | t6003 | 5",
                                                 "3 65535/4294967295 0/0 need 30 | t6004 | 0"}));
    // Opening again forgets the states.
    Page()->OpenActivity(kPageKind);
    TierStates({1, 1, 6, 0, 88, 0, 0, 0});
    Page()->OnTiersChanged();
    EXPECT_EQ(Lines()[1], "2 6/88 1/0 need 20 | t6003 | 5");
}

TEST_F(ActivityPageMgrTest, ProgressTextsAndTheCountdown)
{
    struct Progress
    {
        uint16_t required;
        uint16_t progress;
        const char* text;
        bool incomplete;
    } const progress[] = {{0, 0, "t38164", true}, {1, 0, "", true}, {1, 1, "", false}, {3, 1, "2 left", true}};
    for (const Progress& p : progress)
    {
        ActivityTier tier{};
        tier.Init(0);
        tier.Required = p.required;
        tier.Progress = p.progress;
        EXPECT_EQ(System::String::ToUtf8(tier.GetProgressText()), p.text) << p.required << "/" << p.progress;
        EXPECT_EQ(tier.IsIncomplete(), p.incomplete) << p.required << "/" << p.progress;
    }

    NuvraEngine::GameObject* holder = NewObject("Countdown");
    auto* text = holder->AddComponent<NuvraEngine::UI::Text>();
    struct Countdown
    {
        System::TimeSpan left;
        bool shown;
        const char* text;
    } const countdowns[] = {{System::TimeSpan::FromDays(2), true, "t38134 12/11"},
                            {System::TimeSpan::FromHours(5), true, "05:00:00"},
                            {System::TimeSpan::FromTicks(0), false, ""},
                            {System::TimeSpan::FromHours(-1), true, "00:00:00"}};
    for (const Countdown& c : countdowns)
    {
        text->set_text(System::String::NewUtf8(""));
        Page()->OnEntryLoaded(true, Entry(c.left));
        Page()->UpdateCountdown(holder, text);
        EXPECT_EQ(holder->get_activeSelf(), c.shown) << c.text;
        EXPECT_EQ(System::String::ToUtf8(text->get_text()), c.text);
    }
    // Without the unlock flag the countdown hides.
    Page()->OnEntryLoaded(true, Entry(System::TimeSpan::FromDays(2)));
    PlayerDataMgr::get_Instance()->SetFlag(ActivityPageMgr::kUnlockFlag, false);
    Page()->UpdateCountdown(holder, text);
    EXPECT_FALSE(holder->get_activeSelf());
}

TEST_F(ActivityPageMgrTest, TheServersViewModeOpensThePageUntilItIsSeen)
{
    Packet packet = HandlerPacket(11, 1, {0, 0});
    ServerNoticeHandlers::OnViewMode(packet);
    EXPECT_TRUE(ui->IsWindowVisible(ActivityPageMgr::kWindowId));
    ui->GoBack();

    auto* items = System::ArrayOf<ItemRow>::New(1);
    items->At(0).Init(0);
    items->At(0).id = 9;
    items->At(0).type = 1;
    DataMgr::get_Instance()->StoreItemRows(items);
    PlayerDataMgr::get_Instance()->SetFlag(static_cast<int32_t>(kPageSeenFlag), true);
    Packet again = HandlerPacket(11, 1, {0, 0});
    ServerNoticeHandlers::OnViewMode(again);
    EXPECT_FALSE(ui->IsWindowVisible(ActivityPageMgr::kWindowId));

    // Mode 1 turns the step chain's alternative mode on, and the page stays shut.
    PlayerDataMgr::get_Instance()->SetFlag(static_cast<int32_t>(kPageSeenFlag), false);
    Packet alternative = HandlerPacket(11, 1, {0, 1});
    ServerNoticeHandlers::OnViewMode(alternative);
    EXPECT_TRUE(StepChainMgr::get_Instance()->IsAltMode());
    EXPECT_FALSE(ui->IsWindowVisible(ActivityPageMgr::kWindowId));
}

// The main screen's activity button, bound by name as its prefab binds a button, opens the page
// of kind 50; the main screen's half-second tick shows the page's countdown under its root while
// the page's entry is open, and hides it while the step chain's alternative mode is on or the page
// is locked.
TEST_F(ActivityPageMgrTest, TheMainScreensButtonOpensThePageAndItsTickShowsTheCountdown)
{
    using namespace PrefabButtonBinding;
    RegisterMainScreenClasses();
    auto* hud = NewObject("MainHud")->AddComponent<MainHudWindow>();
    hud->featureBTimerRoot = NewObject("PageTimer");
    hud->featureBTimerText = hud->featureBTimerRoot->AddComponent<NuvraEngine::UI::Text>();
    const auto tick = [&] {
        hud->featureBTimerRoot->SetActive(true);
        hud->Step(MainHudWindow::kTickSeconds);
        return hud->featureBTimerRoot->get_activeSelf();
    };
    EXPECT_FALSE(tick()) << "no entry yet";

    PressBound(hud, "OnFeatureBButton", ListenerArgumentMode::NoArgument);
    ASSERT_TRUE(ui->IsWindowVisible(ActivityPageMgr::kWindowId));
    EXPECT_EQ(ui->GetCurrentEntry().args->At(0), kPageKind);
    Page()->OnEntryLoaded(true, Entry(System::TimeSpan::FromHours(5)));
    EXPECT_TRUE(tick());
    EXPECT_EQ(System::String::ToUtf8(hud->featureBTimerText->get_text()), "05:00:00");

    StepChainMgr::get_Instance()->SetAltMode(true);
    EXPECT_FALSE(tick()) << "alternative mode";
    StepChainMgr::get_Instance()->SetAltMode(false);
    EXPECT_TRUE(tick());
    PlayerDataMgr::get_Instance()->SetFlag(ActivityPageMgr::kUnlockFlag, false);
    EXPECT_FALSE(tick()) << "page locked";
    MainHudWindow::ResetStatics();
}

namespace
{
// Window 79 laid out as its prefab would be: two header texts, the seen mark, a list of four rows
// (each with two texts, an action button with its label and three flag icons), the request and
// close buttons.
class Window79Test : public ActivityPageMgrTest
{
protected:
    Window79Test() : ActivityPageMgrTest(true)
    {
        RegisterWindow79Classes();
        window = Runtime::As<Window79>(ui->GetWindow(Window79::kWindowId));
        NuvraEngine::GameObject* self = window->get_gameObject();
        window->headerLabels = Runtime::New<Window79Labels>();
        window->headerLabels->first = Child(self, "Title")->AddComponent<NuvraEngine::UI::Text>();
        window->headerLabels->second = Child(self, "Description")->AddComponent<NuvraEngine::UI::Text>();
        window->markIndicator = Child(self, "Seen");
        NuvraEngine::GameObject* header = Child(self, "Header");
        header->AddComponent<NuvraEngine::RectTransform>();
        window->headerImage = header->AddComponent<NuvraEngine::UI::Image>();
        window->countComponent = Child(self, "CountPart")->AddComponent<NuvraEngine::UI::Image>();
        window->requestButton = Child(self, "Request")->AddComponent<NuvraEngine::UI::Button>();
        window->closeButton = Child(self, "Close")->AddComponent<NuvraEngine::UI::Button>();
        NuvraEngine::GameObject* listObject = Child(self, "Entries");
        window->entryList = listObject->AddComponent<LoopScrollList>();
        NuvraEngine::GameObject* templateRow = Child(listObject, "Row");
        templateRow->AddComponent<Window79Row>();
        Child(templateRow, "First")->AddComponent<NuvraEngine::UI::Text>();
        Child(templateRow, "Second")->AddComponent<NuvraEngine::UI::Text>();
        NuvraEngine::GameObject* action = Child(templateRow, "Action");
        action->AddComponent<NuvraEngine::UI::Image>();
        action->AddComponent<NuvraEngine::UI::Button>();
        Child(action, "Label")->AddComponent<NuvraEngine::UI::Text>();
        NuvraEngine::GameObject* item = Child(templateRow, "Item");
        item->AddComponent<NuvraEngine::UI::Image>();
        item->AddComponent<NuvraEngine::UI::Button>();
        Child(item, "Amount")->AddComponent<NuvraEngine::UI::Text>();
        for (const char* flag : {"Flag0", "Flag1", "Flag2"})
            Child(templateRow, flag);
        window->entryList->Configure(templateRow, 4);
        window->OnInit();
        for (int32_t p = 0; p < window->entryList->GetPoolSize(); ++p)
            BindRow(window->entryList->GetRow(p));
    }
    ~Window79Test() override
    {
        NetClient::Close();
        server.Stop();
        UIAssetCache::Reset();
    }

    NuvraEngine::GameObject* Child(NuvraEngine::GameObject* parent, const char* name)
    {
        NuvraEngine::GameObject* child = NewObject(name);
        child->get_transform()->SetParent(parent->get_transform(), false);
        return child;
    }

    static void BindRow(NuvraEngine::GameObject* line)
    {
        auto* row = line->GetComponent<Window79Row>();
        row->root = line;
        row->firstLabel = FindChildComponent<NuvraEngine::UI::Text>(line, System::String::NewUtf8("First"));
        row->secondLabel = FindChildComponent<NuvraEngine::UI::Text>(line, System::String::NewUtf8("Second"));
        row->actionButton = FindChildComponent<NuvraEngine::UI::Button>(line, System::String::NewUtf8("Action"));
        row->actionLabel = FindChildComponent<NuvraEngine::UI::Text>(line, System::String::NewUtf8("Label"));
        row->itemButton = FindChildComponent<NuvraEngine::UI::Button>(line, System::String::NewUtf8("Item"));
        row->itemIcon = Runtime::New<ItemCellView>();
        row->itemIcon->icon = row->itemButton->GetComponent<NuvraEngine::UI::Image>();
        row->itemIcon->amount = FindChildComponent<NuvraEngine::UI::Text>(line, System::String::NewUtf8("Amount"));
        row->flagIcons = System::ArrayOf<NuvraEngine::GameObject*>::New(3);
        for (int32_t k = 0; k < 3; ++k)
            row->flagIcons->At(k) =
                FindNamedChild(line, System::String::NewUtf8(("Flag" + std::to_string(k)).c_str()));
    }

    Window79Row* Row(int32_t position) const
    {
        return window->entryList->GetRow(position)->GetComponent<Window79Row>();
    }

    // "first | second | flags shown | action look" of each active row; the look is "on" for an
    // interactable button with a white image and a cream label, "off" for a grey one.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int32_t p = 0; p < window->entryList->GetPoolSize(); ++p)
        {
            Window79Row* row = Row(p);
            if (!row->root->get_activeSelf())
                continue;
            std::string flags;
            for (int32_t k = 0; k < 3; ++k)
                flags += row->flagIcons->At(k)->get_activeSelf() ? '1' : '0';
            const NuvraEngine::Color image = row->actionButton->get_image()->get_color();
            const NuvraEngine::Color label = row->actionLabel->get_color();
            std::string look = "mixed";
            if (row->actionButton->get_interactable() && image.r == 1.0f && image.b == 1.0f && label.r == 1.0f &&
                label.b == 193.0f / 255.0f)
                look = "on";
            else if (!row->actionButton->get_interactable() && image.r == 153.0f / 255.0f &&
                     label.g == 153.0f / 255.0f)
                look = "off";
            rows.push_back(System::String::ToUtf8(row->firstLabel->get_text()) + " | " +
                           System::String::ToUtf8(row->secondLabel->get_text()) + " | " + flags + " | " + look);
        }
        return rows;
    }

    std::string Header() const
    {
        return System::String::ToUtf8(window->headerLabels->first->get_text()) + " / " +
               System::String::ToUtf8(window->headerLabels->second->get_text());
    }

    Window79* window = nullptr;
    LoopbackGameServer server;
    UISpriteSet sprites;
};
} // namespace

TEST_F(Window79Test, TheHeaderShowsThePagesSpriteAndTheCountPartFollowsTheCountByte)
{
    UISpriteSpec spec;
    spec.name = ActivityPageMgr::kHeaderSpriteName;
    spec.width = 40;
    spec.height = 12;
    auto* cached = System::ArrayOf<NuvraEngine::Sprite*>::New(1);
    cached->At(0) = sprites.Add(spec);
    UIAssetCache::CacheSprites(cached);
    // Three tier lines against count bytes 4, 3 and 2.
    const struct
    {
        uint8_t countByte;
        bool enabled;
    } cases[] = {{ActivityPageMgr::kCountByte, false}, {3, false}, {2, true}};
    for (const auto& c : cases)
    {
        Page()->SetCountByte(c.countByte);
        Page()->OpenActivity(kPageKind);
        ASSERT_EQ(window->entryList->GetLineCount(), 3);
        EXPECT_EQ(window->countComponent->get_enabled(), c.enabled) << int(c.countByte);
    }
    EXPECT_EQ(window->headerImage->get_sprite(), cached->At(0));
    EXPECT_FLOAT_EQ(window->headerImage->get_rectTransform()->get_sizeDelta().x, 40.0f) << "at its native size";
}

TEST_F(Window79Test, RowsShowTheTierLinesWithTheirMarksAndActionsAndTheHeader)
{
    // Counter 42 holds tier 2's required count: that line is done and its button grey.
    PlayerDataMgr::get_Instance()->AddCounter(42, 1);
    Page()->OpenActivity(kPageKind);
    ASSERT_TRUE(ui->IsWindowVisible(Window79::kWindowId));
    ASSERT_EQ(Window79::Find(), window);
    EXPECT_NE(window->GetCurrentPage(), nullptr);
    EXPECT_EQ(window->entryList->GetLineCount(), 3);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"need 10 | t6001 | 000 | on", "need 20 | t6003 | 101 | off",
                                                "need 30 | t6004 | 000 | on"}));
    EXPECT_EQ(Header().rfind("t5001 / from ", 0), 0u) << Header();
    EXPECT_FALSE(window->markIndicator->get_activeSelf());

    // An actionable line opens window 92 for its id; a done one does nothing.
    Row(1)->actionButton->get_onClick()->Invoke();
    EXPECT_FALSE(ValuePreviewMgr::get_Instance()->IsReady());
    Row(0)->actionButton->get_onClick()->Invoke();
    EXPECT_EQ(ValuePreviewMgr::get_Instance()->GetKey(), 1);

    // Another kind keeps the page; the close button goes back.
    Window79Page* page = window->GetCurrentPage();
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = 7;
    window->OnShow(args);
    EXPECT_EQ(window->GetCurrentPage(), page);
    window->closeButton->get_onClick()->Invoke();
    EXPECT_FALSE(ui->IsWindowVisible(Window79::kWindowId));
}

TEST_F(Window79Test, AShowWithoutAKindOrWithoutAPageShowsNothing)
{
    auto* other = System::ArrayOf<int32_t>::New(1);
    other->At(0) = 7;
    for (System::ArrayOf<int32_t>* args : {System::ArrayOf<int32_t>::New(0), other})
    {
        window->OnShow(args);
        EXPECT_EQ(window->GetCurrentPage(), nullptr);
        EXPECT_EQ(window->entryList->GetLineCount(), 0);
    }
}

// The request button asks for the entry's state (15/3 with entry id 700); the server's answer, a
// tier state (15/25) and the grants of kind 28 (3/100), reaches the page through the client's
// dispatch, and the open window is redrawn: the seen mark now shown, tier 1 done.
TEST_F(Window79Test, TheRequestButtonsAnswerRedrawsTheOpenWindow)
{
    ActivityPageMgr::RegisterHandlers();
    GrantHandlers::Register();
    ASSERT_EQ(NetClient::GetHandler(ActivityPageMgr::kGroup, ActivityPageMgr::kTierStateSubtype),
              &ActivityPageMgr::OnTierStatePacket);
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    Page()->OpenActivity(kPageKind);
    ASSERT_TRUE(ui->IsWindowVisible(Window79::kWindowId));
    ASSERT_EQ(Rows()[0], "need 10 | t6001 | 000 | on");

    server.SetScriptedReply(ActivityPageMgr::kGroup, ActivityPageMgr::kEntryStateSubtype,
                            {FrameWriter::Frame(15, 25, {1, 0, 9, 0, 1, 0, 0, 0}), FrameWriter::Frame(3, 100, {28, 0})});
    auto* items = System::ArrayOf<ItemRow>::New(1);
    items->At(0).Init(0);
    items->At(0).id = 9;
    items->At(0).type = 1;
    DataMgr::get_Instance()->StoreItemRows(items);
    PlayerDataMgr::get_Instance()->SetFlag(static_cast<int32_t>(kPageSeenFlag), true);
    PlayerDataMgr::get_Instance()->SetCounterById(41, 3, false);
    window->requestButton->get_onClick()->Invoke();
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/3: bc 02");
    ASSERT_TRUE(NetTest::PumpUntil([this] { return window->markIndicator->get_activeSelf(); }, 3000));
    ActivityTier tier{};
    ASSERT_TRUE(Page()->TryGetTier(0, tier));
    EXPECT_EQ(tier.State, 9);
    EXPECT_EQ(Rows()[0], "need 10 | t6001 | 000 | off");
    // The line's item and amount as the server reported them; the icon shows the item's tip.
    EXPECT_EQ(System::String::ToUtf8(Row(0)->itemIcon->amount->get_text()), "1");
    Row(0)->itemButton->get_onClick()->Invoke();
    ASSERT_NE(ItemTipMgr::get_Instance()->get_Record(), nullptr);
    EXPECT_EQ(ItemTipMgr::get_Instance()->get_Record()->get_Id(), 9);
    // A character's item (kind 15) opens window 17 for the amount as the character's id instead.
    items->At(0).type = 15;
    items->At(0).id = 9;
    DataMgr::get_Instance()->StoreItemRows(items);
    ItemTipMgr::get_Instance()->set_Record(nullptr);
    window->Refresh();
    Row(0)->itemButton->get_onClick()->Invoke();
    EXPECT_EQ(EntryListMgr::get_Instance()->GetDetailValue(), 1);
    EXPECT_EQ(ItemTipMgr::get_Instance()->get_Record(), nullptr);
}

// An accepted use of activity 40 (15/3) redraws window 79 while it is loaded, shown or hidden
// (the window hears the accepted uses itself): the seen mark set meanwhile shows; another value
// leaves the window as it was; destroyed, the window takes no more of them.
TEST_F(Window79Test, AnAcceptedUseOfActivity40RedrawsTheLoadedWindow)
{
    Page()->OpenActivity(kPageKind);
    ASSERT_TRUE(ui->IsWindowVisible(Window79::kWindowId));
    const auto accept = [](uint16_t value) {
        Packet packet = HandlerPacket(15, 3, FrameWriter().PutByte(1).PutUInt16(value).Body());
        ActivityHandlers::OnUseResult(packet);
    };
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetFlag(static_cast<int32_t>(kPageSeenFlag), true);
    for (uint16_t value : {39, 40})
    {
        accept(value);
        EXPECT_EQ(window->markIndicator->get_activeSelf(), value == 40) << value;
    }
    ui->HideWindow(Window79::kWindowId, false);
    player->SetFlag(static_cast<int32_t>(kPageSeenFlag), false);
    accept(40);
    EXPECT_FALSE(window->markIndicator->get_activeSelf()) << "the hidden window is redrawn too";
    window->OnDestroy();
    player->SetFlag(static_cast<int32_t>(kPageSeenFlag), true);
    accept(40);
    EXPECT_FALSE(window->markIndicator->get_activeSelf()) << "a destroyed window hears nothing";
}

// Shown (twice), the window hears the page's tier changes once and redraws; hidden or destroyed
// while it listens, it is gone from the page's channel.
TEST_F(Window79Test, AHiddenOrDestroyedWindowHearsNoMoreTierChanges)
{
    HubChannel<ActivityPageTiersChange>& changes = Page()->Changes();
    Page()->OpenActivity(kPageKind);
    Page()->OpenActivity(kPageKind);
    ASSERT_TRUE(ui->IsWindowVisible(Window79::kWindowId));
    EXPECT_EQ(changes.GetListenerCount(), 1);
    PlayerDataMgr::get_Instance()->SetFlag(static_cast<int32_t>(kPageSeenFlag), true);
    ASSERT_FALSE(window->markIndicator->get_activeSelf());
    Page()->OnTiersChanged();
    EXPECT_TRUE(window->markIndicator->get_activeSelf()) << "the tier change redraws the shown window";

    ui->HideWindow(Window79::kWindowId, false);
    EXPECT_EQ(changes.GetListenerCount(), 0);
    Page()->OpenActivity(kPageKind);
    ASSERT_EQ(changes.GetListenerCount(), 1);
    window->OnDestroy();
    EXPECT_EQ(changes.GetListenerCount(), 0);
}
