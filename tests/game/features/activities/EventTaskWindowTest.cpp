// Window 90's class over the task grids: the day tabs opened up to the event's day with their
// locks, the dots of the days and pages that hold a claimable task, the task rows filled from the
// selected day and page (claimable first) and their claim button, the manager's claim reply
// refreshing the window through its hooks, the countdown to the event's end, the summary page's
// stages and final claim rule, and hiding the window.
#include "engine/core/Objects/DestroyObject.h"
#include "engine/scripting/MonoScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/tables/ActivityTables.h"
#include "game/framework/SessionResetList.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/TabGroup.h"
#include "game/ui/TaskRowView.h"
#include "game/ui/UIMgr.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/tasks/views/EventTaskWindow.h"
#include "game/features/tasks/TaskGridMgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/features/activities/ActivityFeatureTest.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/support/ScriptFieldSerialization.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using NuvraEngine::GameObject;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::Image;
using UIText = NuvraEngine::UI::Text;

namespace
{
std::map<TaskGridNotice, bool>& Notices()
{
    static std::map<TaskGridNotice, bool> notices;
    return notices;
}

std::string LabelOf(UIText* text)
{
    return text != nullptr && text->get_text() != nullptr ? text->get_text()->ToUtf8() : std::string();
}

bool IsOn(Image* image)
{
    return image != nullptr && image->get_gameObject()->get_activeSelf();
}

class EventTaskWindowTest : public UIScriptTest
{
protected:
    EventTaskWindowTest()
    {
        ActivityFeatureTest::DestroyManagers();
        TaskGridMgr::DestroyInstance();
        UIMgr::ResetStatics();
        UIMgr::ClearNavigationStack();
        RegisterEventTaskWindowClasses();
        TextUtil::SetTextSource(&texts);
        Notices().clear();
        TaskGridView view;
        view.isGridOpen = [] { return true; };
        view.isNoticeActive = [](TaskGridNotice notice) { return Notices()[notice]; };
        view.setNoticeActive = [](TaskGridNotice notice, bool active) { Notices()[notice] = active; };
        TaskGridMgr::InstallView(view);
        // The scripts of the row and its widgets, so that the pool's clones keep them.
        InstallScriptFieldSerialization();
        for (Runtime::Class* klass : {Runtime::ClassOf<TaskRowView>(), Runtime::ClassOf<Button>(), Runtime::ClassOf<UIText>(),
                                      Runtime::ClassOf<Image>()})
            scripts.push_back(Nuvra::MonoScript::CreateForClass(klass)->GetInstanceID());
        ui = UIMgr::Attach(NewObject("UIMgr"));
        canvas = MakeCanvas("Canvas");
        window = BuildWindow();
        EXPECT_TRUE(ui->RegisterWindow(EventTaskWindow::kWindowId, window));
        window->InitAfterLoad();
    }

    ~EventTaskWindowTest() override
    {
        TaskGridMgr::ClearView();
        TaskGridMgr::DestroyInstance();
        UIMgr::ResetStatics();
        for (uint32_t handle : handles)
            Runtime::GCHandle::Free(handle);
        for (int32_t script : scripts)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
                DestroyObjectHighLevel(object);
        TextUtil::SetTextSource(nullptr);
        ActivityFeatureTest::DestroyManagers();
    }

    GameObject* Element(const char* name, GameObject* parent) { return MakeElement(name, parent, 0, 0, 50, 20); }
    UIText* TextAt(const char* name, GameObject* parent) { return Element(name, parent)->AddComponent<UIText>(); }
    GameObject* Tab(const char* name, GameObject* bar, std::initializer_list<const char*> parts)
    {
        GameObject* tab = Element(name, bar);
        tab->AddComponent<Image>();
        tab->AddComponent<Button>()->set_image(tab->GetComponent<Image>());
        TextAt(TabGroup::kLabelName, tab);
        for (const char* part : parts)
            Element(part, tab)->AddComponent<Image>();
        return tab;
    }

    // Six day tabs (the last the summary), three page tabs, a list of four task rows, the
    // summary's seven texts, its claim group and the final reward slot.
    EventTaskWindow* BuildWindow()
    {
        GameObject* root = MakeElement(EventTaskWindow::kName, canvas, 0, 0, 400, 400);
        GameObject* inner = Element("Inner", Element("Header", root));
        TextAt("Countdown", inner);
        TextAt("Days", inner);
        GameObject* days = Element("Tabs", Element("DayBar", root));
        days->AddComponent<TabGroup>();
        for (int32_t i = 0; i < 6; ++i)
            Tab(("Day" + std::to_string(i)).c_str(), days, i == 0 ? std::initializer_list<const char*>{"Highlight", "Dot"}
                                                                  : std::initializer_list<const char*>{"Highlight", "Dot", "Lock"});
        GameObject* content = Element("Content", root);
        GameObject* taskPage = Element("TaskPage", content);
        GameObject* pages = Element("PageTabs", taskPage);
        pages->AddComponent<TabGroup>();
        for (int32_t i = 0; i < 3; ++i)
            Tab(("Page" + std::to_string(i)).c_str(), pages, {"Dot"});
        GameObject* list = Element("TaskList", taskPage);
        GameObject* row = Element("Row", list);
        row->AddComponent<TaskRowView>();
        TextAt("Description", row);
        TextAt("Progress", row);
        GameObject* claim = Element("Claim", row);
        claim->AddComponent<Image>();
        claim->AddComponent<Button>()->set_image(claim->GetComponent<Image>());
        Element("Claimable", row);
        Element("Claimed", row);
        for (const char* slot : {"Reward1", "Reward2"})
        {
            GameObject* reward = Element(slot, row);
            Element("Icon", reward)->AddComponent<Image>();
            TextAt("Count", reward);
        }
        list->AddComponent<LoopScrollList>()->Configure(row, 4);
        GameObject* summary = Element("SummaryPage", content);
        GameObject* summaryInner = Element("Inner", summary);
        for (int32_t i = 1; i <= 7; ++i)
            TextAt(("Summary" + std::to_string(i)).c_str(), summaryInner);
        GameObject* final = Element("FinalReward", summaryInner);
        Element("Icon", final)->AddComponent<Image>();
        TextAt("Count", final);
        GameObject* claimGroup = Element("ClaimGroup", summary);
        claimGroup->AddComponent<TabGroup>();
        Tab("Claim", claimGroup, {});
        return root->AddComponent<EventTaskWindow>();
    }

    // Stage entry 22 at day `day` (counter 7; rule 23 the first day's rule, 24 the second's): its
    // own stages (targets 3, 4, 5 with reward packages 5, 6, 7, the last claimed by flag 9); rule
    // 23's first page: level tasks of targets 1 (claimed by flag 3), 5 and 10, its second page one
    // of target 100; rule 24 one task (target 100).
    // (A start at midnight would end the event at once on a clock at midnight: the window goes
    // back.)
    void LoadGrid(uint16_t day, System::DateTime start = System::DateTime::Create(2030, 1, 1).AddDays(0.3))
    {
        auto* defs = System::ArrayOf<ActivityDef>::New(3);
        const std::vector<std::vector<uint32_t>> amounts = {{7, 2, 3, 23, 24}, {6, 0, 0, 6, 0, 0}, {6}};
        const uint16_t ids[] = {22, 23, 24};
        for (int32_t i = 0; i < 3; ++i)
        {
            defs->At(i).Init(0);
            defs->At(i).key = static_cast<uint8_t>(i + 1);
            defs->At(i).id = ids[i];
            defs->At(i).linkId = static_cast<uint16_t>(80 + i);
            for (size_t a = 0; a < amounts[i].size(); ++a)
                defs->At(i).amounts->At(static_cast<int32_t>(a)) = amounts[i][a];
        }
        ActivityTables::get_Instance()->StoreActivityDefs(defs);
        std::vector<LinkItem> row0(31);
        row0[0] = LinkItem{1, 0, 40, 3};
        row0[1] = LinkItem{5, 0, 41, 4};
        row0[2] = LinkItem{10, 0, 42, 0};
        row0[9].captionText = 900;
        row0[10] = LinkItem{100, 0, 43, 0};
        row0[19].captionText = 1900;
        row0[30].captionText = 3000;
        const std::vector<std::vector<LinkItem>> links = {
            {LinkItem{3, 0, 5, 0}, LinkItem{4, 0, 6, 0}, LinkItem{5, 0, 7, 9}}, row0, {LinkItem{100, 0, 44, 0}}};
        auto* rows = System::ArrayOf<LinkRow>::New(3);
        for (int32_t i = 0; i < 3; ++i)
        {
            rows->At(i).key = static_cast<uint16_t>(80 + i);
            rows->At(i).items = System::ArrayOf<LinkItem>::New(static_cast<int32_t>(links[i].size()));
            for (size_t j = 0; j < links[i].size(); ++j)
                rows->At(i).items->At(static_cast<int32_t>(j)) = links[i][j];
        }
        ActivityTables::get_Instance()->StoreLinkRows(rows);
        ActivityData data{};
        data.Init(0);
        data.kind = 1;
        data.value = day;
        data.startTime = start;
        ActivityEntry* entry = ActivityEntry::New(22, data);
        handles.push_back(Runtime::GCHandle::New(entry));
        TaskGridMgr* grids = TaskGridMgr::get_Instance();
        grids->OpenGrid(22);
        grids->OnGridEntry(true, entry);
    }

    // Reward packages: id -> (item, amount) of their first entry.
    static void StoreRewards(const std::vector<std::pair<uint16_t, std::pair<uint16_t, uint32_t>>>& rewards)
    {
        auto* records = System::ArrayOf<RewardRecord>::New(static_cast<int32_t>(rewards.size()));
        for (size_t i = 0; i < rewards.size(); ++i)
        {
            RewardRecord& record = records->At(static_cast<int32_t>(i));
            record.id = rewards[i].first;
            record.entries = System::ArrayOf<QuestRewardEntry>::New(1);
            record.entries->At(0) = QuestRewardEntry{rewards[i].second.first, rewards[i].second.second, 0};
        }
        DataMgr::get_Instance()->StoreRewardRecords(records);
    }

    void Open(int32_t kind)
    {
        auto* args = System::ArrayOf<int32_t>::New(1);
        args->At(0) = kind;
        ui->ShowWindow(EventTaskWindow::kWindowId, args);
    }

    TaskRowView* Row(int32_t position) const
    {
        return window->GetTaskList()->GetRow(position)->GetComponent<TaskRowView>();
    }

    EchoTextSource texts{"#"};
    UIMgr* ui = nullptr;
    GameObject* canvas = nullptr;
    EventTaskWindow* window = nullptr;
    std::vector<uint32_t> handles;
    std::vector<int32_t> scripts;
};
} // namespace

TEST_F(EventTaskWindowTest, DaysOpenUpToTheEventsDayAndTheFirstPageListsClaimableTasksFirst)
{
    ActivityFeatureTest::SetLevel(7);
    PlayerDataMgr::get_Instance()->SetFlagByte(0, 0x04); // flag 3: task 2300 claimed
    EXPECT_TRUE(window->IsResetPending() == false && window->GetSelectedDay() == 1) << "reset once after load";
    EXPECT_FALSE(IsOn(window->GetDayLock(3)));
    LoadGrid(3);
    Open(22);
    EXPECT_FALSE(window->NeedsData());
    EXPECT_EQ(window->GetEventKind(), 22);
    window->Update();
    EXPECT_FALSE(window->IsDirty());

    TabGroup* days = window->GetDayTabs();
    for (int32_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(days->IsTabInteractable(i), i < 3) << i;
        if (i >= 1)
        {
            EXPECT_EQ(IsOn(window->GetDayLock(i)), i >= 3) << i;
        }
    }
    EXPECT_EQ(window->GetDayLock(0), nullptr) << "day 0 has no lock";
    EXPECT_EQ(window->GetSelectedDay(), 0);
    EXPECT_TRUE(IsOn(window->GetDayHighlight(0)));
    EXPECT_FALSE(IsOn(window->GetDayHighlight(1)));
    EXPECT_TRUE(IsOn(window->GetDayDot(0)));
    EXPECT_FALSE(IsOn(window->GetDayDot(1)));
    EXPECT_TRUE(IsOn(window->GetPageDot(0)));
    EXPECT_FALSE(IsOn(window->GetPageDot(1))) << "the second page's task is in progress";
    EXPECT_EQ(window->GetPageTabs()->GetTabLabel(2)->ToUtf8(), "#3000");
    EXPECT_FALSE(Notices()[TaskGridNotice::MarkerA]) << "the frame measured the dots with day 1 selected";

    // Page 0: 2301 (claimable), 2302 (in progress), 2300 (claimed).
    EXPECT_EQ(window->GetPageMode(), EventTaskWindow::kTaskPage);
    EXPECT_EQ(window->GetTaskCount(), 3);
    EXPECT_EQ(window->GetTaskList()->GetLineCount(), 3);
    const std::vector<std::pair<uint16_t, int32_t>> expected = {{2301, 1}, {2302, 0}, {2300, 2}};
    for (int32_t p = 0; p < 3; ++p)
    {
        EXPECT_EQ(Row(p)->taskId, expected[p].first) << p;
        EXPECT_EQ(Row(p)->state, expected[p].second) << p;
    }
    EXPECT_TRUE(Row(0)->claimable->get_activeSelf());
    EXPECT_FALSE(Row(0)->claimed->get_activeSelf());
    EXPECT_TRUE(Row(2)->claimed->get_activeSelf());
    EXPECT_FALSE(Row(2)->progress->get_gameObject()->get_activeSelf());
    EXPECT_EQ(LabelOf(Row(1)->progress), "#210201");
    EXPECT_FALSE(window->GetTaskList()->GetRow(3)->get_activeSelf());

    // The claim button of the first row claims 2301; the accepted reply marks it claimed and the
    // hooks refresh the dots and the list.
    TaskGridMgr* grids = TaskGridMgr::get_Instance();
    Row(0)->claimButton->get_onClick()->Invoke();
    EXPECT_EQ(grids->GetPendingClaimKey(), 2301);
    PlayerDataMgr::get_Instance()->SetFlagByte(0, 0x0C); // the server sets flag 4 first
    grids->OnClaimReply(true);
    EXPECT_EQ(Row(0)->taskId, 2302) << "the claimed task moves to the end";
    EXPECT_EQ(Row(2)->taskId, 2301);
    EXPECT_EQ(Row(2)->state, 2);
    EXPECT_FALSE(IsOn(window->GetPageDot(0)));
    EXPECT_FALSE(IsOn(window->GetDayDot(0)));
    EXPECT_FALSE(Notices()[TaskGridNotice::MarkerA]);

    // The second page.
    window->SelectPage(1);
    EXPECT_EQ(window->GetTaskCount(), 1);
    EXPECT_EQ(Row(0)->taskId, 2310);
}

// The logout's reset forgets a claim on its way and the grid shown (its reply never comes), so
// the next account can claim.
TEST_F(EventTaskWindowTest, TheLogoutResetForgetsThePendingClaimAndTheGridShown)
{
    ActivityFeatureTest::SetLevel(7);
    LoadGrid(3);
    Open(22);
    window->Update();
    TaskGridMgr* grids = TaskGridMgr::get_Instance();
    Row(0)->claimButton->get_onClick()->Invoke();
    ASSERT_NE(grids->GetPendingClaimKey(), 0);
    int32_t count = 0;
    const SessionResetStep* steps = GetSessionResetSteps(count);
    const SessionResetStep* reset = std::find_if(
        steps, steps + count, [](const SessionResetStep& step) { return std::string(step.name) == "TaskGridMgr::Reset"; });
    ASSERT_NE(reset, steps + count);
    reset->run();
    EXPECT_EQ(TaskGridMgr::get_Instance(), grids);
    EXPECT_EQ(grids->GetPendingClaimKey(), 0);
    EXPECT_EQ(grids->GetCurrentGrid(), 0);
    EXPECT_FALSE(grids->IsBusy());
}

// The countdown runs to the start plus (length - 1) days (length 3 here): hours, minutes and
// seconds left with text 38038 and the whole days apart; with none of them left the window goes
// back, whatever whole days remain.
TEST_F(EventTaskWindowTest, TheCountdownShowsTheTimeLeftAndGoesBackWhenOnlyWholeDaysRemain)
{
    DataMgr* data = DataMgr::get_Instance();
    data->SetServerTime(47000.0);
    data->UpdateServerTime();
    const System::DateTime now = data->GetServerNow();
    struct Case
    {
        System::TimeSpan left;
        const char* countdown;
        const char* days;
    };
    for (const Case& c : {Case{System::TimeSpan::Create(1, 0, 0, 1), "#3803800:00:01", "1"},
                          Case{System::TimeSpan::Create(0, 5, 4, 3), "#3803805:04:03", "0"},
                          Case{System::TimeSpan::Create(2, 0, 0, 0), "", ""}})
    {
        window->GetCountdownText()->set_text(System::String::NewUtf8(""));
        window->GetDaysText()->set_text(System::String::NewUtf8(""));
        // End = start + 2 days = now + left.
        LoadGrid(1, now.Add(c.left).AddDays(-2.0));
        Open(22);
        window->Update();
        EXPECT_EQ(LabelOf(window->GetCountdownText()), c.countdown) << c.countdown;
        EXPECT_EQ(LabelOf(window->GetDaysText()), c.days) << c.countdown;
        EXPECT_EQ(window->IsShown(), *c.countdown != '\0') << "back: hidden";
    }
}

// The summary page (day tab 5): the points (the high half of counter 7) against the stages'
// targets 3, 4, 5 and their first reward amounts; the claim is offered with a reached stage, the
// final reward not claimed and the claim day (2) reached.
TEST_F(EventTaskWindowTest, TheSummaryShowsTheReachedAndNextStagesAndTheFinalClaimRule)
{
    struct Case
    {
        uint32_t points;
        uint16_t day;
        uint32_t lastAmount;
        bool finalClaimed;
        std::string current, currentTarget, next, nextTarget;
        bool nextShown, claimable;
    };
    texts.Set(EventTaskWindow::kRewardAmountText, " x%1&0%");
    texts.Set(EventTaskWindow::kCurrentTargetText, "at %1&0%");
    texts.Set(EventTaskWindow::kNextTargetText, "then %1&0%");
    texts.Set(EventTaskWindow::kOverallText, "%1&0%/%1&1%");
    ActivityFeatureTest::InstallArgumentResolver();
    for (const Case& c : {Case{0, 3, 30, false, "#38043 x0", "at 0", "#38044 x10", "then 3", true, false},
                          Case{4, 3, 30, false, "#38043 x20", "at 4", "#38044 x30", "then 5", true, true},
                          Case{4, 1, 30, false, "#38043 x20", "at 4", "#38044 x30", "then 5", true, false},
                          Case{9, 3, 30, false, "#38043 x30", "at 5", "#38044 x0", "then 0", false, true},
                          Case{9, 3, 30, true, "#38043 x30", "at 5", "#38044 x0", "then 0", false, false}})
    {
        StoreRewards({{5, {301, 10}}, {6, {302, 20}}, {7, {303, c.lastAmount}}});
        PlayerDataMgr::get_Instance()->SetCounter(7, static_cast<int32_t>(c.points << 16 | 0x1234));
        PlayerDataMgr::get_Instance()->SetFlagByte(1, c.finalClaimed ? 0x01 : 0x00); // flag 9
        LoadGrid(c.day);
        window->SelectDay(EventTaskWindow::kSummaryDay);
        SCOPED_TRACE(c.points);
        EXPECT_EQ(window->GetPageMode(), EventTaskWindow::kSummaryPage) << c.points;
        EXPECT_FALSE(window->GetTaskPage()->get_activeSelf());
        EXPECT_TRUE(window->GetSummaryPage()->get_activeSelf());
        EXPECT_EQ(LabelOf(window->GetSummaryText(2)), std::to_string(c.points) + "/5");
        EXPECT_EQ(LabelOf(window->GetSummaryText(3)), c.current) << c.points;
        EXPECT_EQ(LabelOf(window->GetSummaryText(4)), c.currentTarget) << c.points;
        EXPECT_EQ(LabelOf(window->GetSummaryText(5)), c.next) << c.points;
        EXPECT_EQ(LabelOf(window->GetSummaryText(6)), c.nextTarget) << c.points;
        EXPECT_EQ(window->GetSummaryText(5)->get_gameObject()->get_activeSelf(), c.nextShown) << c.points;
        EXPECT_EQ(window->GetClaimGroup()->IsTabInteractable(0), c.claimable) << c.points << " day " << c.day;
    }
    // The same summary with the texts in the composite form.
    texts.Set(EventTaskWindow::kRewardAmountText, " x{0}");
    texts.Set(EventTaskWindow::kCurrentTargetText, "at {0}");
    texts.Set(EventTaskWindow::kNextTargetText, "then {0}");
    texts.Set(EventTaskWindow::kOverallText, "{0} of {1}");
    StoreRewards({{5, {301, 10}}, {6, {302, 20}}, {7, {303, 30}}});
    PlayerDataMgr::get_Instance()->SetCounter(7, static_cast<int32_t>(4u << 16 | 0x1234));
    PlayerDataMgr::get_Instance()->SetFlagByte(1, 0x00);
    LoadGrid(3);
    window->SelectDay(EventTaskWindow::kSummaryDay);
    EXPECT_EQ(LabelOf(window->GetSummaryText(2)), "4 of 5");
    EXPECT_EQ(LabelOf(window->GetSummaryText(3)), "#38043 x20");
    EXPECT_EQ(LabelOf(window->GetSummaryText(4)), "at 4");
    EXPECT_EQ(LabelOf(window->GetSummaryText(5)), "#38044 x30");
    EXPECT_EQ(LabelOf(window->GetSummaryText(6)), "then 5");
    TextUtil::SetValueResolver(nullptr);
}

// Hidden: with marker A on the grid's notice is measured again for the window's kind; with it
// off nothing is measured; either way the kind is forgotten.
TEST_F(EventTaskWindowTest, HidingMeasuresTheNoticeOnlyWhileMarkerAIsOn)
{
    ActivityFeatureTest::SetLevel(7);
    LoadGrid(1);
    Open(65);
    Notices()[TaskGridNotice::MarkerA] = false;
    Notices().erase(TaskGridNotice::MarkerB);
    ui->HideWindow(EventTaskWindow::kWindowId, false);
    EXPECT_EQ(window->GetEventKind(), 0);
    EXPECT_EQ(Notices().count(TaskGridNotice::MarkerB), 0u) << "no dot recomputed";

    Open(22);
    Notices()[TaskGridNotice::MarkerA] = true;
    PlayerDataMgr::get_Instance()->SetFlagByte(0, 0x0C); // tasks 2300 and 2301 claimed
    ui->HideWindow(EventTaskWindow::kWindowId, false);
    EXPECT_FALSE(Notices()[TaskGridNotice::MarkerA]) << "nothing claimable is left";
}

// The final reward's dialog: only the right button (1, or any larger answer) claims it, as 15/4
// with the stage entry's id; the left button and smaller answers send nothing.
TEST_F(EventTaskWindowTest, OnlyTheRightDialogButtonClaimsTheFinalReward)
{
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    ActivityFeatureTest::SetLevel(7);
    LoadGrid(3);
    Open(22);
    while (NetTest::NextSentFrame(server) != "none") // whatever the grid's load asked for
    {
    }
    for (const auto& [answer, frame] : std::vector<std::pair<int32_t, std::string>>{
             {-1, "none"}, {0, "none"}, {1, "15/4: 16 00"}, {2, "15/4: 16 00"}})
    {
        window->OnDialogAnswer(answer);
        EXPECT_EQ(NetTest::NextSentFrame(server), frame) << answer;
    }
    NetClient::Close();
    server.Stop();
}
