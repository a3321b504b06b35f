// Window 109's class over the task manager: shown, it asks for the day's tasks and, once their
// counters are known (at once when no task reads one), fills its labels, the task list, the
// points with their bar and the four reward slots of the page; tabs 1 and 2 show the table's
// second and third lists, each only while it holds a task. A 4/19
// of code 1 through the client's handler table redraws the slots while the window is visible. A
// slot's press claims it when reached, else shows its rewards with a buy button for a tier-7
// player while unclaimed; the buy refuses a slot after an unclaimed one, asks for the price once
// unless told not to, shows the shortage, or performs the tier's paid action.
#include "engine/core/Objects/DestroyObject.h"
#include "engine/scripting/MonoScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/TaskTables.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/LoopScrollList.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/TabGroup.h"
#include "game/ui/TaskRowView.h"
#include "game/ui/UIMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "game/features/prompts/CostDialog.h"
#include "game/features/rewards/ItemDialogMgr.h"
#include "game/features/tasks/TaskMgr.h"
#include "game/features/tasks/views/TaskPointsWindow.h"
#include "game/features/tasks/TierEntry.h"
#include "game/features/tasks/views/Window109EntryCell.h"
#include "game/features/tasks/Window109Mgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/features/activities/ActivityFeatureTest.h"
#include "tests/support/ScriptFieldSerialization.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NuvraEngine::GameObject;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::Image;
using UIText = NuvraEngine::UI::Text;

namespace
{
std::vector<std::string>& PointsTips()
{
    static std::vector<std::string> tips;
    return tips;
}

std::string Shown(UIText* text)
{
    return text != nullptr && text->get_text() != nullptr ? text->get_text()->ToUtf8() : std::string();
}

class TaskPointsWindowTest : public UIScriptTest
{
protected:
    TaskPointsWindowTest()
    {
        ActivityFeatureTest::DestroyManagers();
        for (void (*destroy)() : {&TaskMgr::DestroyInstance, &TaskTables::DestroyInstance, &ItemDialogMgr::DestroyInstance,
                                  &CostDialog::DestroyInstance, &PaidActionMgr::DestroyInstance})
            destroy();
        RequestWaitMgr::get_Instance()->ClearAll();
        UIMgr::ResetStatics();
        UIMgr::ClearNavigationStack();
        RegisterTaskPointsWindowClasses();
        TaskMgr::RegisterHandlers();
        TextUtil::SetTextSource(&texts);
        ActivityFeatureTest::InstallArgumentResolver();
        texts.Set(TaskPointsWindow::kPointsText, "points %1&0%");
        texts.Set(TaskPointsWindow::kRequiredText, "needs %1&0%");
        texts.Set(TaskPointsWindow::kSlotInfoText, "info %1&0%");
        texts.Set(TaskPointsWindow::kBuyPriceText, "buy for %1&0%");
        PointsTips().clear();
        TextUtil::SetTipHandler([](int32_t style, System::String* text) {
            PointsTips().push_back(std::to_string(style) + " " + System::String::ToUtf8(text));
        });
        InstallScriptFieldSerialization();
        for (Runtime::Class* klass : {Runtime::ClassOf<TaskRowView>(), Runtime::ClassOf<Button>(), Runtime::ClassOf<UIText>(),
                                      Runtime::ClassOf<Image>()})
            scripts.push_back(Nuvra::MonoScript::CreateForClass(klass)->GetInstanceID());
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        ui = UIMgr::Attach(NewObject("UIMgr"));
        canvas = MakeCanvas("Canvas");
        window = BuildWindow();
        EXPECT_TRUE(ui->RegisterWindow(TaskPointsWindow::kWindowId, window));
        window->InitAfterLoad();
    }

    ~TaskPointsWindowTest() override
    {
        NetClient::Close();
        server.Stop();
        TaskMgr::SetWindowVisibleSource(nullptr);
        UIMgr::ResetStatics();
        for (int32_t script : scripts)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
                DestroyObjectHighLevel(object);
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetValueResolver(nullptr);
        TextUtil::SetTextSource(nullptr);
        RequestWaitMgr::get_Instance()->ClearAll();
        for (void (*destroy)() : {&TaskMgr::DestroyInstance, &TaskTables::DestroyInstance, &ItemDialogMgr::DestroyInstance,
                                  &CostDialog::DestroyInstance, &PaidActionMgr::DestroyInstance})
            destroy();
        ActivityFeatureTest::DestroyManagers();
    }

    GameObject* Element(const std::string& name, GameObject* parent) { return MakeElement(name.c_str(), parent, 0, 0, 50, 20); }
    UIText* TextAt(const std::string& name, GameObject* parent) { return Element(name, parent)->AddComponent<UIText>(); }

    // Three tabs, a list of three task rows, the points text and bar, four slots, six labels,
    // the help and close buttons.
    TaskPointsWindow* BuildWindow()
    {
        GameObject* root = MakeElement(TaskPointsWindow::kName, canvas, 0, 0, 400, 400);
        GameObject* tabBar = Element("Tabs", root);
        tabBar->AddComponent<TabGroup>();
        for (int32_t i = 0; i < 3; ++i)
        {
            GameObject* tab = Element("Tab" + std::to_string(i), tabBar);
            tab->AddComponent<Image>();
            tab->AddComponent<Button>()->set_image(tab->GetComponent<Image>());
            TextAt(TabGroup::kLabelName, tab);
            Element(TaskPointsWindow::kTabSelectedName, tab);
        }
        GameObject* list = Element("TaskList", root);
        GameObject* row = Element("Row", list);
        row->AddComponent<TaskRowView>();
        TextAt("Description", row);
        TextAt("Progress", row);
        Element("Claimed", row);
        list->AddComponent<LoopScrollList>()->Configure(row, 3);
        TextAt("PointsText", root);
        Element("PointsBar", root)->AddComponent<Image>();
        for (int32_t j = 1; j <= 4; ++j)
        {
            GameObject* slot = Element("Slot" + std::to_string(j), root);
            slot->AddComponent<Image>();
            slot->AddComponent<Button>()->set_image(slot->GetComponent<Image>());
            Element("Icon", slot)->AddComponent<Image>();
            Element("Glow", slot)->AddComponent<Image>();
            TextAt("Required", slot);
            Element("Ready", slot);
        }
        for (int32_t i = 1; i <= 6; ++i)
            TextAt("Label" + std::to_string(i), root);
        for (const char* name : {"HelpButton", "CloseButton"})
        {
            GameObject* button = Element(name, root);
            button->AddComponent<Image>();
            button->AddComponent<Button>()->set_image(button->GetComponent<Image>());
        }
        return root->AddComponent<TaskPointsWindow>();
    }

    // Tier table 6: five tiers of targets 100 to 500 (claim flags 500 + i, reward package 40),
    // tiers 0 and 1 claimed; daily tasks done by flags 700 + i worth 80 points each.
    static void StoreTiersAndTasks(int32_t doneTasks)
    {
        auto* links = System::ArrayOf<LinkRow>::New(1);
        links->At(0).key = TaskMgr::kTierTable;
        links->At(0).items = System::ArrayOf<LinkItem>::New(6);
        for (int32_t i = 0; i < 5; ++i)
            links->At(0).items->At(i) = LinkItem{static_cast<uint32_t>(100 * (i + 1)), 900u, 40, static_cast<uint16_t>(500 + i)};
        ActivityTables::get_Instance()->StoreLinkRows(links);
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        player->SetFlag(500, true);
        player->SetFlag(501, true);
        auto* rows = System::ArrayOf<TaskTableRow>::New(4);
        for (int32_t i = 0; i < 4; ++i)
        {
            TaskTableRow& row = rows->At(i);
            row = TaskTableRow{};
            row.taskId = static_cast<uint16_t>(10 + i);
            row.scheduleKind = 1;
            row.conditionType = 1;
            row.params[0] = static_cast<uint32_t>(700 + i);
            row.params[2] = 1;
            row.value9 = 80;
            row.doneFlag = static_cast<uint16_t>(800 + i);
            row.descTextId = static_cast<uint32_t>(600 + i);
            player->SetFlag(800 + i, true);
            player->SetFlag(700 + i, i < doneTasks);
        }
        TaskTables::get_Instance()->StoreTasks(rows);
    }

    // The window shown, the day's 4/17 answered with no extra task.
    void Open()
    {
        window->Show(nullptr);
        EXPECT_EQ(NetTest::NextSentFrame(server), "4/17:");
        Deliver(TaskMgr::kTaskDataSubtype, {0});
    }

    static void Deliver(uint8_t subtype, const std::vector<uint8_t>& body)
    {
        void (*handler)(Packet&) = NetClient::GetHandler(TaskMgr::kGroup, subtype);
        ASSERT_NE(handler, nullptr);
        Packet packet = HandlerPacket(TaskMgr::kGroup, subtype, body);
        handler(packet);
    }

    // The next request other than the tier prices each slot redraw asks for.
    std::string NextRequest()
    {
        std::string frame = NetTest::NextSentFrame(server);
        while (frame.rfind("3/30:", 0) == 0)
            frame = NetTest::NextSentFrame(server);
        return frame;
    }

    std::vector<int32_t> States() const
    {
        std::vector<int32_t> states;
        for (int32_t j = 0; j < TaskPointsWindow::kSlotCount; ++j)
            states.push_back(window->GetSlotState(j));
        return states;
    }

    LoopbackGameServer server;
    EchoTextSource texts{"#"};
    UIMgr* ui = nullptr;
    GameObject* canvas = nullptr;
    TaskPointsWindow* window = nullptr;
    std::vector<int32_t> scripts;
};
} // namespace

TEST_F(TaskPointsWindowTest, ShownItFillsPointsAndSlotsAndAClaimReplyRedrawsThem)
{
    StoreTiersAndTasks(4); // 320 points: page 1 is moved back to the first unclaimed tier's page 0
    EXPECT_EQ(Shown(window->GetLabel(0)), "#110072");
    EXPECT_EQ(Shown(window->GetLabel(5)), "#110079");
    Open();
    EXPECT_EQ(window->GetCurrentTab(), 0);
    EXPECT_EQ(window->GetTabs()->GetSelected(), 0);
    EXPECT_EQ(window->GetTaskList()->GetLineCount(), 4);
    EXPECT_EQ(window->GetPoints(), 320);
    EXPECT_EQ(Shown(window->GetPointsText()), "points 320");
    EXPECT_FLOAT_EQ(window->GetPointsBar()->get_fillAmount(), 1.0f) << "320 above base 0, at most full";
    EXPECT_FALSE(window->GetTabs()->GetTabObject(1)->get_activeSelf()) << "tab 1's list is empty";
    EXPECT_FALSE(window->GetTabs()->GetTabObject(2)->get_activeSelf());
    EXPECT_EQ(States(), (std::vector<int32_t>{1, 1, 2, 0})) << "claimed, claimed, 300 reached, 400 not";
    const TaskPointsWindow::RewardSlot* ready = window->GetSlot(2);
    EXPECT_EQ(Shown(ready->requiredText), "needs 300");
    EXPECT_TRUE(ready->readyMark->get_activeSelf());
    // The points and required texts in the composite form are formatted with their values.
    texts.Set(TaskPointsWindow::kPointsText, "{0} points");
    texts.Set(TaskPointsWindow::kRequiredText, "{0} needed");
    window->ShowPoints(320);
    ready->SetRequired(300);
    EXPECT_EQ(Shown(window->GetPointsText()), "320 points");
    EXPECT_EQ(Shown(ready->requiredText), "300 needed");
    EXPECT_TRUE(ready->glow->get_enabled());
    EXPECT_FALSE(window->GetSlot(3)->readyMark->get_activeSelf());
    EXPECT_FALSE(window->GetSlot(3)->glow->get_enabled());
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/30: 0c 3e 00 00 3f 00 00 40 00 00 41 00 00 42 00 00 43 00 00 44 00 00 45 00 00 "
                                              "46 00 00 47 00 00 48 00 00 49 00 00")
        << "the tier prices (actions 62 to 73) were asked for";

    // The server confirms the claim of tier 2: code 1 redraws; other codes, an empty body and a
    // hidden window do not.
    PlayerDataMgr::get_Instance()->SetFlag(502, true);
    Deliver(TaskMgr::kClaimSubtype, {});
    Deliver(TaskMgr::kClaimSubtype, {2});
    EXPECT_EQ(window->GetSlotState(2), 2);
    window->SetVisible(false);
    Deliver(TaskMgr::kClaimSubtype, {1});
    EXPECT_EQ(window->GetSlotState(2), 2);
    window->SetVisible(true);
    Deliver(TaskMgr::kClaimSubtype, {1});
    EXPECT_EQ(window->GetSlotState(2), 1);

    // A tab change reads its own (empty) list and moves the selected mark to its tab; the same tab
    // again does nothing.
    const auto marked = [this] {
        std::vector<bool> shown;
        for (int32_t i = 0; i < TaskPointsWindow::kTabCount; ++i)
            shown.push_back(FindNamedChild(window->GetTabs()->GetTabObject(i), System::String::NewUtf8(TaskPointsWindow::kTabSelectedName))
                                ->get_activeSelf());
        return shown;
    };
    EXPECT_EQ(marked(), (std::vector<bool>{true, false, false}));
    window->OnTabChanged(1);
    EXPECT_EQ(window->GetCurrentTab(), 1);
    EXPECT_EQ(marked(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(window->GetTaskList()->GetLineCount(), 0);
    window->GetTaskList()->SetLineCount(2);
    window->OnTabChanged(1);
    EXPECT_EQ(window->GetTaskList()->GetLineCount(), 2);
}

// Each line shows its task of the shown list: the description, the progress while open, the done
// mark once done (open tasks first, then the larger id).
TEST_F(TaskPointsWindowTest, EachTaskLineShowsItsTasksDescriptionWithItsProgressOrItsDoneMark)
{
    StoreTiersAndTasks(4);
    PlayerDataMgr::get_Instance()->SetFlag(701, false);
    PlayerDataMgr::get_Instance()->SetFlag(801, false);
    Open();
    LoopScrollList* list = window->GetTaskList();
    auto rowOfLine = [list](int32_t line) -> TaskRowView* {
        for (int32_t p = 0; p < list->GetRowCount(); ++p)
            if (list->LineOfRow(p) == line)
                return list->GetRow(p)->GetComponent<TaskRowView>();
        return nullptr;
    };
    struct Case
    {
        int32_t line;
        uint16_t task;
        const char* description;
        const char* progress;
        bool done;
    };
    for (const Case& c : {Case{0, 11, "#601", "0/1", false}, Case{1, 13, "#603", "1/1", true}, Case{2, 12, "#602", "1/1", true}})
    {
        TaskRowView* view = rowOfLine(c.line);
        ASSERT_NE(view, nullptr) << c.line;
        EXPECT_EQ(view->taskId, c.task) << c.line;
        EXPECT_EQ(Shown(view->description), c.description) << c.line;
        EXPECT_EQ(Shown(view->progress), c.progress) << c.line;
        EXPECT_EQ(view->progress->get_gameObject()->get_activeSelf(), !c.done) << c.line;
        EXPECT_EQ(view->claimed->get_activeSelf(), c.done) << c.line;
    }
}

// Tabs 1 and 2 show the table's second and third lists (rows of kinds 10 and 20), each tab only
// while its list holds a task; a tab's lines are its rows in table order, and their tasks add
// nothing to the points.
TEST_F(TaskPointsWindowTest, TabsOneAndTwoShowTheSecondAndThirdListsWhileTheyHoldTasks)
{
    StoreTiersAndTasks(4);
    System::ArrayOf<TaskTableRow>* daily = TaskTables::get_Instance()->GetTasks();
    auto* rows = System::ArrayOf<TaskTableRow>::New(daily->GetLength() + 2);
    for (int32_t i = 0; i < daily->GetLength(); ++i)
        rows->At(i) = daily->At(i);
    for (int32_t k = 0; k < 2; ++k)
    {
        TaskTableRow& row = rows->At(daily->GetLength() + k);
        row = daily->At(0);
        row.taskId = static_cast<uint16_t>(31 - k);
        row.scheduleKind = 10;
        row.descTextId = static_cast<uint32_t>(650 + k);
    }
    TaskTables::get_Instance()->StoreTasks(rows);
    Open();
    EXPECT_TRUE(window->GetTabs()->GetTabObject(1)->get_activeSelf()) << "two tasks of kind 10";
    EXPECT_FALSE(window->GetTabs()->GetTabObject(2)->get_activeSelf()) << "none of kind 20";
    window->OnTabChanged(1);
    LoopScrollList* list = window->GetTaskList();
    ASSERT_EQ(list->GetLineCount(), 2);
    for (int32_t p = 0; p < list->GetRowCount(); ++p)
        if (const int32_t line = list->LineOfRow(p); line == 0 || line == 1)
        {
            TaskRowView* view = list->GetRow(p)->GetComponent<TaskRowView>();
            EXPECT_EQ(view->taskId, 31 - line) << "table order, not the larger id first";
            EXPECT_EQ(Shown(view->description), "#" + std::to_string(650 + line));
        }
    EXPECT_EQ(window->GetPoints(), 320) << "the points of the current tasks alone";
}

TEST_F(TaskPointsWindowTest, ASlotIsClaimedWhenReachedElseShownAndBoughtInOrder)
{
    StoreTiersAndTasks(4);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetTier(7);
    Open();
    PaidActionMgr::get_Instance()->SetEntry(TaskMgr::TierActionId(3), 1, 50, 0, 0);
    TaskMgr::get_Instance()->OnTierPrices(true, nullptr);
    ItemDialogMgr* dialog = ItemDialogMgr::get_Instance();

    window->OnSlotClicked(2);
    EXPECT_EQ(NextRequest(), "4/19: 02") << "reached and unclaimed: claimed at once";
    EXPECT_NE(System::String::ToUtf8(dialog->GetTitle()), "#110029") << "no dialog";

    struct Case
    {
        const char* what;
        int32_t slot;
        uint8_t tier;
        const char* note;
        bool confirm;
    } cases[] = {
        {"claimed", 0, 7, "#110096", false},
        {"below tier 7", 3, 6, "#110096", false},
        {"tier 7, not reached", 3, 7, "buy for 50", true},
    };
    for (const Case& c : cases)
    {
        player->SetTier(c.tier);
        window->OnSlotClicked(c.slot);
        EXPECT_EQ(System::String::ToUtf8(dialog->GetTitle()), "#" + std::to_string(110027 + c.slot)) << c.what;
        EXPECT_EQ(System::String::ToUtf8(dialog->GetMessage()), "info " + std::to_string(100 * (c.slot + 1))) << c.what;
        EXPECT_EQ(System::String::ToUtf8(dialog->GetNote()), c.note) << c.what;
        EXPECT_EQ(dialog->HasConfirm(), c.confirm) << c.what;
    }

    // Tier 3 follows the unclaimed tier 2: refused.
    dialog->Confirm();
    EXPECT_EQ(PointsTips(), std::vector<std::string>{"7 #110092"});
    PointsTips().clear();
    // With tier 2 claimed the price is asked for; the player's 49 fall short.
    player->SetFlag(502, true);
    window->RefreshSlots();
    player->SetResourceAmount(TaskPointsWindow::kCurrencyKind, 49);
    dialog->Confirm();
    EXPECT_EQ(System::String::ToUtf8(CostDialog::get_Instance()->GetLine(0).amount), "50");
    window->OnPriceAnswer(0);
    EXPECT_EQ(PurchaseOfferMgr::get_Instance()->GetShortageCount(), 1);
    EXPECT_EQ(PurchaseOfferMgr::get_Instance()->GetShortageKind(), 1);
    EXPECT_FALSE(TaskMgr::get_Instance()->GetSkipConfirm());
    // Told not to ask again, with enough currency: tier 3's action 65 is performed.
    player->SetResourceAmount(TaskPointsWindow::kCurrencyKind, 50);
    window->OnPriceAnswer(TaskPointsWindow::kSkipConfirmAnswer);
    EXPECT_EQ(NextRequest(), "3/31: 41 00 00");
    EXPECT_TRUE(TaskMgr::get_Instance()->GetSkipConfirm());
    dialog->Confirm();
    EXPECT_EQ(NextRequest(), "3/31: 41 00 00") << "no second question";
    // Bought: the first page is all claimed, so the slots move on to the page of tier 4.
    player->SetFlag(503, true);
    window->OnBought(true, TaskMgr::TierActionId(3));
    ASSERT_NE(window->GetSlotRecord(0), nullptr);
    EXPECT_EQ(window->GetSlotRecord(0)->GetIndex(), 4);
    EXPECT_EQ(window->GetSlotRecord(1), nullptr);
    EXPECT_EQ(window->GetSlotState(0), 0);
}

// Window 109's entry line runs its entry's shortcut; one that takes the player away (a travel
// started) has the shown window rebuild its list, back on its first tab.
TEST_F(TaskPointsWindowTest, AnEntryLinesShortcutThatTakesThePlayerAwayRebuildsTheShownList)
{
    StoreTiersAndTasks(4);
    Open();
    RegisterWindow109EntryClasses();
    Window109Mgr::DestroyInstance();
    auto* entries = Runtime::New<Window109Mgr::Entries>();
    for (const bool finished : {false, true})
    {
        auto* entry = Runtime::New<Window109Entry>();
        entry->status = GameUtil::kTravelShortcut;
        entry->shortcutId = 0x0321;
        entry->shortcutArgument = 4;
        entry->finished = finished;
        entries->Add(entry);
    }
    Window109Mgr::get_Instance()->SetEntries(entries);
    auto* cell = Element("EntryLine", canvas)->AddComponent<Window109EntryCell>();

    static std::vector<uint16_t> s_Travels;
    static bool s_TravelStarts = false;
    struct Case
    {
        const char* what;
        int32_t line;
        bool travelStarts;
        bool windowShown;
        std::vector<uint16_t> travels;
        int32_t tabAfter;
    };
    const Case cases[] = {
        {"a travel started, the window shown", 0, true, true, {0x0321}, 0},
        {"a travel that cannot start", 0, false, true, {0x0321}, 1},
        {"a travel started, the window hidden", 0, true, false, {0x0321}, 1},
        {"a finished entry", 1, true, true, {}, 1},
    };
    for (const Case& c : cases)
    {
        // (Shown again, the window asks for its tasks and, with them known, rebuilds at once.)
        window->SetVisible(true);
        window->OnTabChanged(1);
        ASSERT_EQ(window->GetTaskList()->GetLineCount(), 0) << c.what;
        if (!c.windowShown)
            window->SetVisible(false);
        s_Travels.clear();
        s_TravelStarts = c.travelStarts;
        PlayerDataMgr::SetShortcutRunner([](uint16_t id) {
            s_Travels.push_back(id);
            return s_TravelStarts;
        });
        cell->Fill(c.line);
        cell->OnClick();
        EXPECT_EQ(s_Travels, c.travels) << c.what;
        EXPECT_EQ(window->GetCurrentTab(), c.tabAfter) << c.what;
        EXPECT_EQ(window->GetTaskList()->GetLineCount(), c.tabAfter == 0 ? 4 : 0) << c.what;
    }
    PlayerDataMgr::SetShortcutRunner(nullptr);
    Window109Mgr::DestroyInstance();
}
