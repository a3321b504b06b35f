// Window 48 over the event table: the party's events (mode 0) and the category-2 events of a
// category (mode 1) in the list and the detail (conditions, entries left, level, done marker and
// effect, the second list's character), the buttons' requests as the loopback game server reads
// them or their tips and the full-bag dialog, and the refresh of reply 6/3 only while shown.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerProgress.h"
#include "game/data/records/QuestObjective.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/tables/TimedEventTable.h"
#include "game/framework/ColorTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/ui/CoroutineUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/activities/TimedActivityHandlers.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/activities/views/Window48.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/challenges/RepeatRunMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/playerdata/PlayerFlagHandlers.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/rewards/ItemEntry.h"
#include "game/features/rewards/RewardListMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/game/features/activities/ActivityFeatureTest.h"
#include "tests/game/framework/PictureBundle.h"

#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;
using UIText = NuvraEngine::UI::Text;

std::vector<std::string> g_Window48Steps;

// The model slot's loads, each ending once g_Window48ModelLoaded is set, the plays and the
// background pictures.
std::vector<std::string> g_Window48Models;
bool g_Window48ModelLoaded = false;
bool Window48ModelLoaded()
{
    return g_Window48ModelLoaded;
}
System::Collections::IEnumerator* LoadWindow48Model(int32_t slot, NuvraEngine::Transform*, uint16_t modelId)
{
    g_Window48Models.push_back("load " + std::to_string(slot) + "/" + std::to_string(modelId));
    return CoroutineUtil::PollUntil(static_cast<PollCondition*>(
        System::Delegate::Of<&Window48ModelLoaded>(Runtime::ClassOf<PollCondition>(), nullptr)));
}
void PlayWindow48Model(int32_t slot, int32_t state)
{
    g_Window48Models.push_back("play " + std::to_string(slot) + "/" + std::to_string(state));
}

// A window that records its showing among the window's steps: "window 17 shown with 0" when
// shown with arguments, "window 78 shown" when made visible without.
class Window48OpenRecorder final : public WindowBase
{
public:
    void OnShow(System::ArrayOf<int32_t>* args) override
    {
        std::string step = "window " + std::to_string(GetWindowId()) + " shown with";
        for (int32_t i = 0; args != nullptr && i < args->GetLength(); ++i)
            step += " " + std::to_string(args->At(i));
        g_Window48Steps.push_back(step);
    }
    void OnVisible(bool visible) override
    {
        if (visible)
            g_Window48Steps.push_back("window " + std::to_string(GetWindowId()) + " shown");
    }
    static void RegisterClass(Runtime::ClassBuilder<Window48OpenRecorder>&) {}
};

TimedEventRecord EventRow(uint32_t id, uint8_t category, uint8_t kind)
{
    TimedEventRecord row{};
    row.id = id;
    row.category = category;
    row.kind = kind;
    row.titleTextId = 1000 + id;
    row.descTextId = 2000 + id;
    row.chainTextId = 3000 + id;
    row.value8 = static_cast<uint16_t>(400 + id);
    row.counterKey = static_cast<uint16_t>(id);
    row.dailyLimit = 3;
    row.minLevel = 10;
    return row;
}
} // namespace

class Window48Test : public ActivityFeatureTest
{
protected:
    Window48Test()
    {
        g_Window48Steps.clear();
        for (void (*destroy)() : {&TimedActivityMgr::DestroyInstance, &TimedEventTable::DestroyInstance,
                                  &PlayerProgress::DestroyInstance, &BagMgr::DestroyInstance, &PromptMgr::DestroyInstance,
                                  &RewardListMgr::DestroyInstance})
            destroy();
        RegisterTimedActivityClasses();
        RegisterWindow48Classes();
        UIMgr::ResetStatics();
        // An earlier test's window 48 left on the navigation stack would be shown again with its
        // arguments.
        UIMgr::ClearNavigationStack();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        dialog = NewObject("Dialog")->AddComponent<DialogWindow>();
        ui->RegisterWindow(DialogWindow::kWindowId, dialog);
        texts.Set(Window48::kEntriesLeftText, "left {0}");
        texts.Set(Window48::kLevelText, "level {0}");

        // Party events 1 (conditions 5 and 6 held, done flag 7 set) and 2 (condition flag 8 not
        // held; its second list starts with character 23); category-2 events 3 (kind 1) and 4
        // (kind 2).
        TimedEventRecord done = EventRow(1, 1, 1);
        done.requiredFlagA = 5;
        done.requiredFlagB = 6;
        done.doneFlag = 7;
        done.rewardId = 91;
        TimedEventRecord locked = EventRow(2, 1, 1);
        locked.chainDoneFlag = 8;
        locked.hintTextId = 5002;
        locked.value9 = 90;
        auto* rows = System::ArrayOf<TimedEventRecord>::New(4);
        rows->At(0) = done;
        rows->At(1) = locked;
        rows->At(2) = EventRow(3, 2, 1);
        rows->At(3) = EventRow(4, 2, 2);
        TimedEventTable::get_Instance()->StoreRows(rows);
        auto* entries = System::ArrayOf<QuestRewardEntry>::New(1);
        entries->At(0) = QuestRewardEntry{15, 23, 0};
        auto* items = System::ArrayOf<QuestRewardEntry>::New(1);
        items->At(0) = QuestRewardEntry{301, 2, 0};
        auto* rewards = System::ArrayOf<RewardRecord>::New(2);
        rewards->At(0) = RewardRecord{90, entries};
        rewards->At(1) = RewardRecord{91, items};
        DataMgr::get_Instance()->StoreRewardRecords(rewards);

        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        for (int32_t flag : {5, 6, 7})
            player->SetFlag(flag, true);
        player->SetPlayerId(77);
        player->SetBagCapacity(10);
        SetLevel(10);
        // Events 1 to 4 entered once, twice, three times (none left) and never.
        auto* counters = System::ArrayOf<uint8_t>::New(4);
        for (int32_t i = 0; i < 4; ++i)
            counters->At(i) = static_cast<uint8_t>(i == 3 ? 0 : i + 1);
        PlayerDataMgr::get_Instance()->LoadNibbleBytes(counters->Data(), counters->GetLength());
        ActivityMgr::SetPartyLeaderSource(nullptr);
        // Windows 17 and 78 as the entry lists and the step chains open them, recorded in one
        // sequence with the window's effects.
        if (!Runtime::ClassOf<Window48OpenRecorder>()->IsRegistered())
            Runtime::RegisterClass<Window48OpenRecorder, WindowBase>(Runtime::MetadataRegistry::CreateImage("ActivityTests.dll"),
                                                                     "Tests", "Window48OpenRecorder");
        for (int32_t id : {17, 78})
            ui->RegisterWindow(id, NewObject(("Opened" + std::to_string(id)).c_str())->AddComponent<Window48OpenRecorder>());
        Window48::Hooks hooks;
        hooks.playEffect = [](uint16_t id, NuvraEngine::Transform*) -> System::Object* {
            g_Window48Steps.push_back("effect " + std::to_string(id));
            return Runtime::Box<int32_t>(id);
        };
        hooks.stopEffect = [](System::Object*) { g_Window48Steps.push_back("stop"); };
        Window48::SetHooks(hooks);
        window = MakeWindow();
    }
    ~Window48Test() override
    {
        CoroutineMgr::StopAll();
        Window48::SetHooks({});
        ActivityMgr::SetPartyLeaderSource(nullptr);
        RepeatRunMgr::SetOtherWindowSteps(nullptr, nullptr);
        PlayerFlagHandlers::SetStageWindowSteps({});
        UIMgr::ResetStatics();
        for (void (*destroy)() : {&TimedActivityMgr::DestroyInstance, &TimedEventTable::DestroyInstance,
                                  &PlayerProgress::DestroyInstance, &BagMgr::DestroyInstance, &PromptMgr::DestroyInstance})
            destroy();
    }

    UIText* Text(GameObject* parent, const char* name) { return NewObject(name, parent)->AddComponent<UIText>(); }
    Window48* MakeWindow()
    {
        GameObject* root = NewObject(Window48::kPrefabName);
        auto* made = root->AddComponent<Window48>();
        made->title = Text(root, "Title");
        made->nameText = Text(root, "Name");
        made->descriptionText = Text(root, "Description");
        made->conditionMarkers = System::ArrayOf<NuvraEngine::UI::Graphic*>::New(3);
        made->conditionLabels = System::ArrayOf<UIText*>::New(3);
        for (int32_t i = 0; i < 3; ++i)
        {
            made->conditionMarkers->At(i) = NewObject("Marker", root)->AddComponent<NuvraEngine::UI::Image>();
            made->conditionLabels->At(i) = Text(root, "Condition");
        }
        made->counterText = Text(root, "Counter");
        made->levelText = Text(root, "Level");
        made->tabGroup = NewObject("Tabs", root);
        made->doneMarker = NewObject("Done", root);
        made->activateImage = NewObject("Activate", root)->AddComponent<NuvraEngine::UI::Image>();
        made->activateLabel = Text(root, "ActivateLabel");
        made->useLabel = Text(root, "UseLabel");
        GameObject* list = NewObject("List", root);
        made->entryList = list->AddComponent<LoopScrollList>();
        GameObject* row = NewObject("Row", list);
        row->AddComponent<Window48ListItem>();
        NewObject(Window48ListItem::kBadgeName, row);
        NewObject(Window48ListItem::kSelectedName, row);
        Text(row, Window48ListItem::kNameName);
        made->entryList->Configure(row, 4);
        root->SetActive(false);
        EXPECT_TRUE(ui->RegisterWindow(Window48::kWindowId, made));
        made->OnInit();
        return made;
    }
    // The model slot's loads (each ending once g_Window48ModelLoaded is set) and plays.
    static void InstallModelHooks()
    {
        g_Window48Models.clear();
        g_Window48ModelLoaded = false;
        Window48::Hooks hooks;
        hooks.loadModel = &LoadWindow48Model;
        hooks.playModel = &PlayWindow48Model;
        Window48::SetHooks(hooks);
    }
    void Open(int32_t mode)
    {
        auto* args = System::ArrayOf<int32_t>::New(1);
        args->At(0) = mode;
        ui->OpenWindow(Window48::kWindowId, args);
    }
    static std::string TextOf(UIText* text)
    {
        return text == nullptr || text->get_text() == nullptr ? "<none>" : text->get_text()->ToUtf8();
    }
    // Each shown row: its name, "*" selected, "!" badged.
    std::string Rows() const
    {
        std::string text;
        for (int32_t p = 0; p < window->entryList->GetPoolSize(); ++p)
        {
            GameObject* row = window->entryList->GetRow(p);
            if (row == nullptr || !row->get_activeSelf())
                continue;
            auto* item = row->GetComponent<Window48ListItem>();
            text += (text.empty() ? "" : " ") + TextOf(item->nameText) +
                    (item->selectedMarker->get_activeSelf() ? "*" : "") + (item->badge->get_activeSelf() ? "!" : "");
        }
        return text;
    }
    // The condition markers: "+" held, "-" not.
    std::string Markers() const
    {
        std::string marks;
        for (int32_t i = 0; i < 3; ++i)
            marks += window->conditionMarkers->At(i)->get_color() == ColorTable::Entry(Window48::kMetColour) ? "+" : "-";
        return marks;
    }
    std::string NextSent() { return NetTest::NextSentFrame(server); }
    static std::string Take(std::vector<std::string>& steps)
    {
        std::string joined;
        for (const std::string& step : steps)
            joined += (joined.empty() ? "" : ", ") + step;
        steps.clear();
        return joined.empty() ? "<none>" : joined;
    }
    std::string TakeSteps()
    {
        std::string joined;
        for (const std::string& step : g_Window48Steps)
            joined += (joined.empty() ? "" : ", ") + step;
        g_Window48Steps.clear();
        return joined.empty() ? "<none>" : joined;
    }
    std::string TakeTips()
    {
        std::string joined;
        for (const std::string& tip : Tips())
            joined += (joined.empty() ? "" : ",") + tip;
        Tips().clear();
        return joined.empty() ? "<none>" : joined;
    }

    UIMgr* ui = nullptr;
    DialogWindow* dialog = nullptr;
    Window48* window = nullptr;
};

TEST_F(Window48Test, EachModeListsItsEventsAndTheDetailShowsTheSelectedOne)
{
    Open(0);
    EXPECT_EQ(TextOf(window->title), "#20623");
    EXPECT_FALSE(window->tabGroup->get_activeSelf());
    EXPECT_FALSE(window->activateImage->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Rows(), "#1001* #1002") << "event 1 is done: no badge";
    // Event 1: its conditions held and done: the done marker, no effect.
    EXPECT_EQ(TextOf(window->nameText), "#1001");
    EXPECT_EQ(TextOf(window->descriptionText), "#2001");
    EXPECT_EQ(Markers(), "+++");
    EXPECT_EQ(TextOf(window->counterText), "left 2");
    EXPECT_EQ(TextOf(window->levelText), "level 10");
    EXPECT_TRUE(window->doneMarker->get_activeSelf());
    EXPECT_EQ(TakeSteps(), "<none>");
    EXPECT_EQ(TextOf(window->useLabel), "#20628");

    window->SelectEntry(1);
    EXPECT_EQ(Rows(), "#1001 #1002*");
    EXPECT_EQ(Markers(), "+-+");
    EXPECT_EQ(TextOf(window->conditionLabels->At(0)), "#20616");
    EXPECT_EQ(TextOf(window->conditionLabels->At(1)), "#5002");
    EXPECT_FALSE(window->doneMarker->get_activeSelf());
    EXPECT_EQ(window->GetSourceCharacter(), 23);
    EXPECT_EQ(window->GetSourceItem(0), Window48::kNoItem);
    window->SelectEntry(5);
    EXPECT_EQ(window->GetSelected().id, 2u) << "an index past the list changes nothing";

    Open(1);
    EXPECT_EQ(TextOf(window->title), "#20639");
    EXPECT_TRUE(window->tabGroup->get_activeSelf());
    EXPECT_TRUE(window->activateImage->get_gameObject()->get_activeSelf());
    // Mode 1 names its rows by the short name; event 3 has no conditions and is not done.
    EXPECT_EQ(Rows(), "#3003*! #3004!");
    EXPECT_EQ(TakeSteps(), "effect 31") << "conditions held, not done";
    EXPECT_EQ(TextOf(window->counterText), "left 0");
    window->SelectCategory(2);
    EXPECT_EQ(Rows(), "#3004*!");
    EXPECT_EQ(TakeSteps(), "stop, effect 31");
    window->SelectCategory(9);
    EXPECT_EQ(window->GetCategory(), 0) << "no such category";
    EXPECT_EQ(Rows(), "#3003*! #3004!");
}

TEST_F(Window48Test, TheButtonsSendTheirRequestsOnlyWhenTheirChecksPass)
{
    Open(0);
    window->OnFigureSource();
    EXPECT_EQ(TakeSteps(), "<none>") << "event 1's second list names no character";
    // Event 1: conditions held but done: collect sends nothing; activate sends 19/10.
    window->OnCollect();
    window->OnActivate();
    EXPECT_EQ(NextSent(), "19/10: 01 00 00 00");
    window->OnQuery();
    EXPECT_EQ(NextSent(), "19/7: 01 00 00 00");
    // The reward preview: event 1's first list (row 91) in window 6.
    window->OnRewardPreview();
    RewardListMgr* rewards = RewardListMgr::get_Instance();
    EXPECT_EQ(rewards->GetTitle()->ToUtf8(), "#20625");
    ASSERT_EQ(rewards->GetEntryCount(), 1);
    EXPECT_EQ(rewards->GetEntry(0).amount, 2);

    // Mode 0's use: out of a party, a member not first, the first member (enters and goes back).
    struct PartyCase
    {
        uint32_t leader;
        const char* tip;
        const char* sent;
    };
    static uint32_t s_Leader = 0;
    ActivityMgr::SetPartyLeaderSource([] { return s_Leader; });
    for (const PartyCase& c : {PartyCase{0, "#100108", "none"}, PartyCase{12, "#100109", "none"},
                               PartyCase{77, "<none>", "19/1: 01 00 00 00"}})
    {
        s_Leader = c.leader;
        window->OnUse();
        EXPECT_EQ(TakeTips(), c.tip) << "leader " << c.leader;
        EXPECT_EQ(NextSent(), c.sent) << "leader " << c.leader;
    }
    EXPECT_EQ(TimedActivityMgr::get_Instance()->GetReenterId(), 1);
    EXPECT_FALSE(ui->IsWindowVisible(Window48::kWindowId)) << "back to the main screen";

    // Event 2: a condition not held: activate tips; collect opens window 17 for character 23.
    Open(0);
    window->SelectEntry(1);
    window->OnActivate();
    EXPECT_EQ(TakeTips(), "#230196");
    window->OnCollect();
    window->OnFigureSource();
    EXPECT_EQ(TakeSteps(), "window 17 shown with 0, window 17 shown with 0");
    EXPECT_EQ(EntryListMgr::get_Instance()->GetDetailValue(), 23) << "window 17 shows character 23";
    window->OnOpenWindow78();
    EXPECT_EQ(TakeSteps(), "window 78 shown");
    EXPECT_FALSE(ui->IsWindowVisible(Window48::kWindowId)) << "window 78 opens in window 48's place";
    ui->Back();
    ASSERT_TRUE(ui->IsWindowVisible(Window48::kWindowId));
    EXPECT_EQ(TakeTips(), "#230339");
    // Below the level: tip 28115.
    SetLevel(9);
    window->OnUse();
    EXPECT_EQ(TakeTips(), "#28115");
    SetLevel(10);

    // Mode 1, event 3 with no entries left: use asks for one more (19/8).
    Open(1);
    window->OnUse();
    EXPECT_EQ(NextSent(), "19/8: 03 00 00 00");
    window->OnActivate();
    EXPECT_EQ(TakeTips(), "#230196") << "no entries left";

    // A full bag: the dialog, nothing sent; event 4 (entries left) otherwise enters.
    window->SelectEntry(1);
    PlayerDataMgr::get_Instance()->SetBagCapacity(0);
    window->OnUse();
    window->OnActivate();
    ASSERT_NE(dialog->GetTitle(), nullptr);
    EXPECT_EQ(dialog->GetTitle()->ToUtf8(), "#28008");
    EXPECT_EQ(dialog->GetText()->ToUtf8(), "#28009");
    EXPECT_EQ(NextSent(), "none");
    PlayerDataMgr::get_Instance()->SetBagCapacity(10);
    window->OnUse();
    EXPECT_EQ(NextSent(), "19/1: 04 00 00 00");
}

TEST_F(Window48Test, TheProgressByteRefreshesTheWindowOnlyWhileItIsShown)
{
    PlayerFlagHandlers::Register();
    InstallStageWindowSteps();
    RepeatRunMgr::SetOtherWindowSteps(nullptr, &Window48::RefreshIfShown);
    Open(0);
    ui->HideWindow(Window48::kWindowId, false);
    ASSERT_FALSE(ui->IsWindowVisible(Window48::kWindowId));
    ASSERT_TRUE(server.SendFrame(PlayerFlagHandlers::kGroup, 3, {2, 0, 5}));
    ASSERT_TRUE(server.SendFrame(TimedActivityHandlers::kGroup, 9, {1}));
    ASSERT_TRUE(NetTest::PumpUntil([this] { return window->GetRefreshCount() >= 1; }, 2000)) << "19/9 refreshes it";
    NetTest::PumpUntil([] { return false; }, 100);
    EXPECT_EQ(window->GetRefreshCount(), 1) << "6/3 leaves the hidden window alone";
    // Shown: 6/3 redraws the entries left from the new counters.
    Open(0);
    auto* counters = System::ArrayOf<uint8_t>::New(1);
    counters->At(0) = 3;
    PlayerDataMgr::get_Instance()->LoadNibbleBytes(counters->Data(), counters->GetLength());
    ASSERT_TRUE(server.SendFrame(PlayerFlagHandlers::kGroup, 3, {2, 0, 5}));
    ASSERT_TRUE(NetTest::PumpUntil([this] { return window->GetRefreshCount() == 2; }, 2000));
    EXPECT_EQ(TextOf(window->counterText), "left 0");
    // Spent past the limit (the empty record's limit is 0): none left, not a negative count.
    counters->At(0) = 5;
    window->Refresh();
    EXPECT_EQ(TextOf(window->counterText), "left 0");
}

// Each selection starts its event's model in slot 0; a load still running for the last selection
// is stopped, so its model never plays under another event's detail (nor under an empty
// category's). The two backgrounds take their bundled pictures at each detail.
TEST_F(Window48Test, ANewSelectionStopsTheLastModelLoadAndTheBackgroundsFollowTheDetail)
{
    PictureBundle pictures;
    InstallModelHooks();
    NuvraEngine::UI::RawImage* backA = NewObject("BackA", window->get_gameObject())->AddComponent<NuvraEngine::UI::RawImage>();
    NuvraEngine::UI::RawImage* backB = NewObject("BackB", window->get_gameObject())->AddComponent<NuvraEngine::UI::RawImage>();
    window->firstBackground = backA;
    window->secondBackground = backB;
    // Long enough for the model loads and the pictures' bundle loads to end.
    auto settle = [this] {
        for (int32_t i = 0; i < 12; ++i)
            Frame(0.5);
    };
    // The pictures the backgrounds show, cleared for the next detail to fill again.
    auto backgrounds = [&] {
        std::string shown = PictureBundle::Shown(backA) + " in BackA, " + PictureBundle::Shown(backB) + " in BackB";
        backA->set_material(nullptr);
        backB->set_material(nullptr);
        return shown;
    };
    const std::string kBoth = "EventBackdrop in BackA, EventBackdropFrame in BackB";

    Open(1);
    EXPECT_EQ(Take(g_Window48Models), "load 0/403");
    settle();
    EXPECT_EQ(backgrounds(), kBoth);
    EXPECT_EQ(PictureBundle::Asked(), (std::vector<std::string>{"EventBackdrop", "EventBackdropFrame"}));
    window->SelectEntry(1);
    g_Window48ModelLoaded = true;
    settle();
    EXPECT_EQ(Take(g_Window48Models), "load 0/404, play 0/1") << "event 3's load, stopped, plays nothing";
    EXPECT_EQ(backgrounds(), kBoth);
    settle();
    EXPECT_EQ(Take(g_Window48Models), "<none>");

    // Event 3 again, then category 3 (no events) while its model loads.
    g_Window48ModelLoaded = false;
    window->SelectEntry(0);
    window->SelectCategory(3);
    ASSERT_EQ(window->GetSelected().id, 0u);
    g_Window48ModelLoaded = true;
    settle();
    EXPECT_EQ(Take(g_Window48Models), "load 0/403") << "no model plays for an empty detail";
    EXPECT_EQ(backgrounds(), kBoth) << "the empty detail's backgrounds";
}

// Closed while its model loads: the load stops with the window, its model never plays.
TEST_F(Window48Test, ClosingTheWindowStopsItsModelLoad)
{
    InstallModelHooks();
    Open(1);
    Frame(0.5);
    window->SetVisible(false);
    g_Window48ModelLoaded = true;
    for (int32_t i = 0; i < 4; ++i)
        Frame(0.5);
    EXPECT_EQ(Take(g_Window48Models), "load 0/403");
}
