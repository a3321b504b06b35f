// Window 87, the monthly sign-in's grid over MonthlySignInMgr: what a pressed day sends or opens
// (15/3, 15/4, the tier dialog, nothing for a held bonus), the make-up with and without its
// confirmation (3/31 at the scripted world), the badge numbers read whole from the badges' names,
// the refresh's selection and mode, and the loopback world's sign-in entry (15/2) and counters
// (4/106) reaching the grid's cells.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/PersistentListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/mainscreen/HudBadgeState.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/progress/Window87Mgr.h"
#include "game/features/progress/views/ProgressGridWindow.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/rewards/ItemDialogMgr.h"
#include "game/features/signin/MonthlySignInMgr.h"
#include "game/features/signin/RewardItemEntry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameWorld.h"
#include "tools/tables/ListRowTableFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The game's registration of the sign-in manager: window 87's refresh step asks for its data.
void RegisterSignin();

namespace
{
class ProgressGridWindowTest : public ApiTest
{
protected:
    ProgressGridWindowTest()
    {
        RegisterProgressGridClasses();
        Reset();
        TextUtil::SetTextSource(&texts);
        ui = UIMgr::Attach(NewObject("UIMgr"));
        dialog = Register<DialogWindow>(DialogWindow::kWindowId);
        window = Register<ProgressGridWindow>(ProgressGridWindow::kWindowId);
        RequestWaitMgr::get_Instance()->ClearAll();
        NetClient::Init();
        EXPECT_TRUE(server.Start());
    }
    ~ProgressGridWindowTest() override
    {
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        world.reset();
        server.Stop();
        Reset();
        TextUtil::SetTextSource(nullptr);
    }
    static void Reset()
    {
        MonthlySignInMgr::DestroyInstance();
        Window87Mgr::DestroyInstance();
        ActivityMgr::DestroyInstance();
        ActivityTables::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        HudBadgeState::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        ItemDialogMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
        UIMgr::ClearNavigationStack();
    }
    template <class T>
    T* Register(int32_t id)
    {
        NuvraEngine::GameObject* holder = NewObject("Window");
        holder->SetActive(false);
        T* registered = holder->AddComponent<T>();
        EXPECT_TRUE(ui->RegisterWindow(id, registered));
        return registered;
    }
    GridCell* CellOf(RewardItemEntry* entry)
    {
        auto* cell = NewObject("Cell")->AddComponent<GridCell>();
        cell->SetData(entry);
        return cell;
    }
    static RewardItemEntry* Entry(int32_t index)
    {
        auto* entry = Runtime::New<RewardItemEntry>();
        entry->index = index;
        entry->SetItem(static_cast<uint16_t>(500 + index));
        return entry;
    }
    std::string NextSent() { return NetTest::NextSentFrame(server); }
    std::string DialogText()
    {
        System::String* text = dialog->GetText();
        return text == nullptr ? "" : System::String::ToUtf8(text);
    }

    // Window 87 shown with a grid of a line template and 28 day cells (each with its parts) and a
    // detail cell, over the loopback world's sign-in entry and counters (the demo tables read), as
    // the login's refresh step asks for them; true once the days and the make-up price are in.
    bool ShowTheWorldsSignIn()
    {
        world = std::make_unique<LoopbackGameWorld>(server, GameWorldConfig{});
        if (!NetTest::ConnectLoopback(server) || !ListRowTableFiles::ReadSignInDemoTables())
            return false;
        DataMgr::get_Instance()->SetServerTime(LoopbackGameWorld::kServerTime);
        RegisterSignin();
        NuvraEngine::GameObject* gridObject = NewObject(ProgressGridWindow::kGridName, window->get_gameObject());
        // Each cell a button whose stored click is the cell's press, as the window's prefab has it.
        const auto cell = [this](const char* name, NuvraEngine::GameObject* parent) {
            auto* made = NewObject(name, parent)->AddComponent<GridCell>();
            NuvraEngine::GameObject* self = made->get_gameObject();
            auto* button = self->AddComponent<NuvraEngine::UI::Button>();
            auto* press = Runtime::New<NuvraEngine::Events::PersistentListener>();
            press->Set(made, System::String::NewUtf8("Press"), NuvraEngine::Events::ListenerArgumentMode::NoArgument);
            button->get_onClick()->GetPersistentListeners()->AddListener(press);
            button->get_onClick()->OnAfterDeserialize();
            NewObject(GridCell::kIconName, self)->AddComponent<NuvraEngine::UI::Image>();
            for (const char* text : {GridCell::kCountName, GridCell::kStatusName})
                NewObject(text, self)->AddComponent<NuvraEngine::UI::Text>();
            for (const char* mark : {GridCell::kSignedName, GridCell::kSignName, GridCell::kMakeUpName, GridCell::kSelectedName})
                NewObject(mark, self)->SetActive(false);
            return made;
        };
        for (int32_t i = 0; i < ProgressGridWindow::kCellsPerLine + 28; ++i)
            cell("Cell", gridObject);
        cell(ProgressGridWindow::kDetailName, window->get_gameObject());
        window->InitWidgets();
        ui->OpenWindow(ProgressGridWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
        if (!window->IsShown())
            return false;
        Window87Mgr::get_Instance()->Refresh();
        return NetTest::PumpUntil(
            [&] {
                RewardItemEntry* shown = DayCell(0)->GetData();
                return shown != nullptr && shown->GetItemId() == 302 && MonthlySignInMgr::get_Instance()->GetMakeUpPrice() == 30;
            },
            5000);
    }
    // The grid's cell of a day (0: the first), after its line template.
    GridCell* DayCell(int32_t day) { return window->GetGridCells()->At(ProgressGridWindow::kCellsPerLine + day); }
    // A day's cell clicked as a player's tap clicks its button.
    void TapDay(int32_t day) { DayCell(day)->get_gameObject()->GetComponent<NuvraEngine::UI::Button>()->get_onClick()->Invoke(); }
    static std::string PartText(GridCell* shown, const char* part)
    {
        return System::String::ToUtf8(
            FindChildComponent<NuvraEngine::UI::Text>(shown->get_gameObject(), System::String::NewUtf8(part))->get_text());
    }
    static bool PartShown(GridCell* shown, const char* part)
    {
        return FindNamedChild(shown->get_gameObject(), System::String::NewUtf8(part))->get_activeSelf();
    }
    bool Logged(const std::string& line)
    {
        const std::vector<std::string> log = world->GetLog();
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    EchoTextSource texts{"t"};
    UIMgr* ui = nullptr;
    DialogWindow* dialog = nullptr;
    ProgressGridWindow* window = nullptr;
    LoopbackGameServer server;
    std::unique_ptr<LoopbackGameWorld> world;
};
} // namespace

TEST_F(ProgressGridWindowTest, APressedDaySendsOrAsksByItsEntry)
{
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    PlayerDataMgr::get_Instance()->SetTier(3);
    PlayerDataMgr::get_Instance()->SetFlag(30, true);
    // Signed days whose bonus needs a tier: held (flag 30), claimable (tier 3 reaches 2), out of
    // reach (tier 5); the day to sign today; a day to come with a bonus.
    const auto bonusDay = [](int32_t index, int32_t tier, uint16_t flag) {
        RewardItemEntry* day = Entry(index);
        day->signedMark = true;
        day->SetRequirement(tier);
        day->SetBonusFlagId(flag);
        return day;
    };
    RewardItemEntry* done = bonusDay(3, 2, 30);
    RewardItemEntry* claim = bonusDay(5, 2, 31);
    RewardItemEntry* tier = bonusDay(6, 5, 31);
    RewardItemEntry* today = Entry(4);
    today->signMark = true;
    RewardItemEntry* later = Entry(9);
    later->SetRequirement(5);
    later->SetBonusFlagId(31);

    // A held bonus does nothing, not even take the selection.
    window->OnGridCell(CellOf(done));
    EXPECT_EQ(NextSent(), "none");
    EXPECT_EQ(window->GetSelectedIndex(), 0);
    window->OnGridCell(CellOf(today));
    EXPECT_EQ(NextSent(), "15/3: 01 00");
    EXPECT_EQ(window->GetSelectedIndex(), 4);
    window->OnGridCell(CellOf(claim));
    EXPECT_EQ(NextSent(), "15/4: 01 00 05") << "the day's bonus by its index";
    EXPECT_EQ(window->GetSelectedIndex(), 5);
    window->OnGridCell(CellOf(later));
    EXPECT_EQ(NextSent(), "none") << "a day to come shows its item";
    EXPECT_EQ(window->GetSelectedIndex(), 9);
    window->OnGridCell(CellOf(tier));
    EXPECT_EQ(NextSent(), "none");
    EXPECT_EQ(DialogText().rfind("t21029", 0), 0u) << DialogText();
    // Its answer 0 opens window 83 through the navigation stack; 1 asks for the grid again.
    auto* tierWindow = Register<WindowBase>(ProgressGridWindow::kTierWindowId);
    window->OnTierAnswer(nullptr, 0);
    EXPECT_TRUE(tierWindow->IsShown());
    window->OnTierAnswer(nullptr, 1);
    EXPECT_EQ(NextSent(), "15/3: 01 00");
}

TEST_F(ProgressGridWindowTest, TheMakeUpAsksUnlessItsConfirmationIsSkipped)
{
    world = std::make_unique<LoopbackGameWorld>(server, GameWorldConfig{});
    world->SetPaidAction(MonthlySignInMgr::kMakeUpAction, {1, 40, 0, 0});
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    // The world charges the make-ups from the character's currency.
    world->SetCurrency(1000);
    MonthlySignInMgr* grid = MonthlySignInMgr::get_Instance();
    RewardItemEntry* upgrade = Entry(8);
    upgrade->makeUpMark = true;
    const auto performed = [&] {
        int32_t count = 0;
        for (const std::string& line : world->GetLog())
            count += line == "3/31 perform 9: result 1" ? 1 : 0;
        return count;
    };

    // No make-ups left: the not-available dialog, nothing performed.
    window->OnGridCell(CellOf(upgrade));
    EXPECT_EQ(DialogText(), "t21028");

    // Make-ups left: the price dialog first; its answer 1000 skips it from then on.
    grid->SetMakeUpsLeft(2);
    grid->SetMakeUpPrice(40);
    window->OnGridCell(CellOf(upgrade));
    EXPECT_EQ(DialogText(), "t21027");
    // Its middle button 110094 has no action; the third, 110093, answers the upgrade.
    ASSERT_TRUE(dialog->IsMiddleButtonShown());
    EXPECT_EQ(System::String::ToUtf8(dialog->GetButtonLabel(1)), "t110094");
    EXPECT_EQ(dialog->GetButtonCallback(1), nullptr);
    EXPECT_EQ(System::String::ToUtf8(dialog->GetButtonLabel(2)), "t110093");
    EXPECT_NE(dialog->GetButtonCallback(2), nullptr);
    dialog->PressMessageButton(1);
    PromptMgr::get_Instance()->ShowSimpleDialog(System::String::NewUtf8("-"), System::String::NewUtf8("-"));
    const size_t logged = world->GetLog().size();
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 1000);
    PaidActionMgr::get_Instance()->RequestOne(MonthlySignInMgr::kMakeUpAction, nullptr, true, 0);
    ASSERT_TRUE(NetTest::PumpUntil(
        [] { return PaidActionMgr::get_Instance()->GetCostAmount(MonthlySignInMgr::kMakeUpAction) == 40; }, 3000));
    EXPECT_GT(world->GetLog().size(), logged);
    EXPECT_EQ(performed(), 0) << "the dialog's middle button does nothing";
    window->OnUpgradeAnswer(nullptr, ProgressGridWindow::kSkipValue);
    ASSERT_TRUE(NetTest::PumpUntil([&] { return performed() == 1; }, 3000));
    EXPECT_TRUE(grid->GetSkipConfirmation());
    window->OnGridCell(CellOf(upgrade));
    EXPECT_EQ(DialogText(), "-") << "performed at once";
    ASSERT_TRUE(NetTest::PumpUntil([&] { return performed() == 2; }, 3000));
}

TEST_F(ProgressGridWindowTest, BadgeNumbersAreReadWholeFromTheNames)
{
    const std::pair<const char*, int32_t> names[] = {{"Badge1", 1}, {"Badge7", 7}, {"Badge10", 10}, {"Badge12", 12},
                                                     {"Badge", 0},  {"Badge05", 5}};
    for (const auto& [name, number] : names)
        EXPECT_EQ(ProgressGridWindow::BadgeNumber(System::String::NewUtf8(name)), number) << name;
    // Badge 11 names no table entry (its last digit would have named badge 1).
    const auto title = [] {
        System::String* text = ItemDialogMgr::get_Instance()->GetTitle();
        return text == nullptr ? std::string() : System::String::ToUtf8(text);
    };
    window->OnBadge(NewObject("Badge11"));
    EXPECT_EQ(title(), "");
    window->OnBadge(NewObject("Badge2"));
    EXPECT_EQ(title(), "t210053");
    // The badge title and message, and the progress text, are formatted with their values.
    texts.Set(ProgressGridWindow::kBadgeTitle, "Badge {0}");
    texts.Set(ProgressGridWindow::kBadgeText, "Reach {0} to claim");
    window->OnBadge(NewObject("Badge2"));
    EXPECT_EQ(title(), "Badge 10");
    EXPECT_EQ(System::String::ToUtf8(ItemDialogMgr::get_Instance()->GetMessage()), "Reach 10 to claim");
    texts.Set(MonthlySignInMgr::kProgressText, "{0} left");
    MonthlySignInMgr::get_Instance()->SetProgressValue(4);
    EXPECT_EQ(System::String::ToUtf8(MonthlySignInMgr::get_Instance()->GetProgressText()), "4 left");
}

TEST_F(ProgressGridWindowTest, TheRefreshSelectsTheCurrentCellAndTheModeShowsItsParts)
{
    NuvraEngine::GameObject* self = window->get_gameObject();
    std::vector<NuvraEngine::UI::Text*> labels;
    for (int32_t i = 1; i <= ProgressGridWindow::kLabelCount; ++i)
    {
        NuvraEngine::GameObject* parent = NewObject(("Group" + std::to_string(i)).c_str(), self);
        labels.push_back(NewObject(("Label" + std::to_string(i)).c_str(), parent)->AddComponent<NuvraEngine::UI::Text>());
    }
    auto* progress = NewObject(ProgressGridWindow::kProgressName, self)->AddComponent<NuvraEngine::UI::Text>();
    auto* heading = NewObject(ProgressGridWindow::kHeadingName, NewObject("HeadingGroup", self))->AddComponent<NuvraEngine::UI::Text>();
    NuvraEngine::GameObject* gridObject = NewObject(ProgressGridWindow::kGridName, self);
    for (int32_t i = 0; i < 30; ++i)
    {
        auto* cell = NewObject("Cell", gridObject)->AddComponent<GridCell>();
        cell->selectionMarker = NewObject("Mark", cell->get_gameObject());
    }
    NewObject(ProgressGridWindow::kDetailName, self)->AddComponent<GridCell>();
    NuvraEngine::GameObject* badges = NewObject(ProgressGridWindow::kBadgeHolderName, self);
    for (int32_t i = 0; i < 11; ++i)
        NewObject(i == 3 ? "Spacer" : ProgressGridWindow::kBadgeName, badges)->AddComponent<NuvraEngine::UI::Button>();
    window->InitWidgets();
    EXPECT_EQ(System::String::ToUtf8(labels[3]->get_text()), "t210037") << "label 4 shows table entry 20";
    EXPECT_EQ(System::String::ToUtf8(badges->get_transform()->GetChild(10)->get_gameObject()->get_name()), "Badge10");

    // The placeholders' days (signed days 2 by the counters' answer); the grid's first line is
    // its template.
    MonthlySignInMgr* grid = MonthlySignInMgr::get_Instance();
    DataMgr::get_Instance()->SetServerTime(LoopbackGameWorld::kServerTime);
    grid->ApplyCounters(true, 2, false, 0, 0);
    for (bool mode : {false, true})
    {
        grid->modeFlag = mode;
        window->Refresh();
        System::ArrayOf<GridCell*>* cells = window->GetGridCells();
        ASSERT_EQ(cells->GetLength(), 30);
        for (int32_t i = 0; i < cells->GetLength(); ++i)
            EXPECT_EQ(cells->At(i)->selectionMarker->get_activeSelf(), i == 9) << i;
        EXPECT_EQ(window->GetSelectedData(), grid->GetDayEntry(2));
        EXPECT_EQ(cells->At(9)->GetData(), grid->GetDayEntry(2));
        EXPECT_EQ(cells->At(3)->GetData(), nullptr) << "the line template shows no day";
        EXPECT_EQ(cells->At(29)->GetData(), grid->GetDayEntry(22));
        EXPECT_EQ(window->GetDetailCell()->GetData(), grid->GetDay28Entry());
        EXPECT_EQ(progress->get_gameObject()->get_activeSelf(), mode);
        EXPECT_EQ(labels[8]->get_gameObject()->get_activeSelf(), mode);
        EXPECT_EQ(labels[6]->get_transform()->get_parent()->get_gameObject()->get_activeSelf(), mode);
        EXPECT_EQ(heading->get_transform()->get_parent()->get_gameObject()->get_activeSelf(), !mode);
        EXPECT_EQ(System::String::ToUtf8(heading->get_text()), "t210055");
        EXPECT_FLOAT_EQ(labels[4]->get_transform()->get_localPosition().x, mode ? 11.55f : 34.0f);
    }
    // At the level limit with the deselect flag the cell is not kept selected.
    grid->levelValue = grid->levelLimit = 4;
    grid->deselectAtLimit = true;
    window->Refresh();
    EXPECT_FALSE(window->GetGridCells()->At(9)->selectionMarker->get_activeSelf());
    // Pressing badge 10 (no table entry) shows nothing; badge 2 its reward group.
    badges->get_transform()->GetChild(10)->GetComponent<NuvraEngine::UI::Button>()->get_onClick()->Invoke();
    EXPECT_EQ(ItemDialogMgr::get_Instance()->GetTitle() == nullptr ? "" : System::String::ToUtf8(ItemDialogMgr::get_Instance()->GetTitle()), "");
    badges->get_transform()->GetChild(1)->GetComponent<NuvraEngine::UI::Button>()->get_onClick()->Invoke();
    EXPECT_EQ(System::String::ToUtf8(ItemDialogMgr::get_Instance()->GetTitle()), "t210053");
}

namespace
{
// Whether the entry list's detail window was opened for link value 9101 since the last call.
bool OpenedLink()
{
    const bool opened = EntryListMgr::HasInstance() && EntryListMgr::get_Instance()->GetDetailValue() == 9101;
    EntryListMgr::DestroyInstance();
    return opened;
}
} // namespace

// A linked fixed entry opens the entry list's detail window on its link value from the detail
// cell and from the info button; without the link flag neither does.
TEST_F(ProgressGridWindowTest, ALinkedFixedEntryOpensItsLinkFromTheDetailCellAndTheInfoButton)
{
    NuvraEngine::GameObject* self = window->get_gameObject();
    auto* info = NewObject(ProgressGridWindow::kInfoName, self)->AddComponent<NuvraEngine::UI::Button>();
    auto* detail = NewObject(ProgressGridWindow::kDetailName, self)->AddComponent<GridCell>();
    window->InitWidgets();
    MonthlySignInMgr* grid = MonthlySignInMgr::get_Instance();
    RewardItemEntry* fixed = grid->GetDay28Entry();
    ASSERT_NE(fixed, nullptr);
    grid->day28LinkValue = 9101;
    detail->SetData(fixed);
    EntryListMgr::DestroyInstance();
    for (bool linked : {true, false})
    {
        grid->day28Linked = linked;
        detail->Press();
        EXPECT_EQ(OpenedLink(), linked) << "the detail cell, linked " << linked;
        info->get_onClick()->Invoke();
        EXPECT_EQ(OpenedLink(), linked) << "the info button, linked " << linked;
    }
}

// The loopback world's sign-in entry (15/2 of entry 1, over the demo tables) and its counters
// (4/106) reach the grid: the login's refresh step asks for them, the make-up price's answer redraws
// the shown window, and the days' cells show their items, counts, statuses and marks.
TEST_F(ProgressGridWindowTest, TheWorldsSignInEntryReachesTheGridsCells)
{
    using World = LoopbackGameWorld;
    ASSERT_TRUE(ShowTheWorldsSignIn()) << "the days reach the shown grid once the make-up price is in";
    MonthlySignInMgr* signIn = MonthlySignInMgr::get_Instance();
    EXPECT_EQ(signIn->GetDayCount(), World::kSignInMonthDays) << "December of the world's clock";
    EXPECT_EQ(signIn->GetSignedDays(), World::kSignInDays);
    EXPECT_EQ(signIn->GetMakeUpsLeft(), World::kSignInMakeUps - World::kSignInMakeUpsUsed);
    EXPECT_FALSE(signIn->GetSignedToday());
    // Days 1 to 3: packages 1 (item 302 x5), 2 (301 x1) and 3 (301 x10, with two more items).
    const std::pair<uint16_t, const char*> items[] = {{302, "5"}, {301, "1"}, {301, "10"}};
    for (int32_t day = 0; day < 3; ++day)
    {
        GridCell* shown = DayCell(day);
        EXPECT_EQ(shown->GetData()->GetItemId(), items[day].first) << day;
        EXPECT_EQ(PartText(shown, GridCell::kCountName), items[day].second) << day;
        EXPECT_TRUE(PartShown(shown, GridCell::kIconName)) << day;
    }
    EXPECT_TRUE(DayCell(2)->GetData()->multiItem);
    for (int32_t day = 0; day < 28; ++day)
    {
        GridCell* shown = DayCell(day);
        EXPECT_EQ(PartShown(shown, GridCell::kSignedName), day < World::kSignInDays) << day;
        EXPECT_EQ(PartShown(shown, GridCell::kSignName), day == World::kSignInDays) << day;
        EXPECT_FALSE(PartShown(shown, GridCell::kMakeUpName)) << day;
        EXPECT_EQ(PartShown(shown, GridCell::kSelectedName), day == World::kSignInDays) << "the current day, " << day;
    }
    // Day 5's bonus needs tier 2, which the player lacks: signed, the bonus open.
    EXPECT_EQ(PartText(DayCell(4), GridCell::kStatusName), "t210470");
    EXPECT_EQ(PartText(DayCell(3), GridCell::kStatusName), "t38131");
    EXPECT_EQ(PartText(DayCell(6), GridCell::kStatusName), "");
    EXPECT_EQ(window->GetDetailCell()->GetData(), signIn->GetDay28Entry());
    EXPECT_FALSE(PartShown(window->GetGridCells()->At(0), GridCell::kIconName)) << "the line template shows no day";
    EXPECT_TRUE(Logged("15/2 activity 1: kind 87"));
    EXPECT_TRUE(Logged("4/106 variables 41,42: 2 records"));
}

// Today's cell, tapped (its button's click), signs in through the world (15/3 of entry 1): the world sets today's flag, counts
// the day and grants its package (item 302 x5 into the bag, 100 money, the reward list); the
// accepted reply has the data asked again, and the grid shows the day signed, today signed and
// the next missed day to make up. A second sign-in the same day is refused and changes nothing.
TEST_F(ProgressGridWindowTest, TodaysCellSignsInOnceADayThroughTheWorld)
{
    using World = LoopbackGameWorld;
    ASSERT_TRUE(ShowTheWorldsSignIn());
    MonthlySignInMgr* signIn = MonthlySignInMgr::get_Instance();
    TapDay(World::kSignInDays);
    ASSERT_TRUE(NetTest::PumpUntil(
        [&] { return signIn->GetSignedDays() == World::kSignInDays + 1 && PartShown(DayCell(World::kSignInDays), GridCell::kSignedName); },
        5000))
        << "the day signed, the data asked again and the grid redrawn";
    EXPECT_TRUE(Logged("15/3 sign-in day 7: result 1, package 1"));
    EXPECT_TRUE(world->GetSignedInToday());
    EXPECT_TRUE(signIn->GetSignedToday());
    EXPECT_TRUE(PlayerDataMgr::get_Instance()->IsFlagSet(World::kSignInTodayFlag));
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetResourceAmount(World::kMoneyResource), 100u) << "the package's money";
    EXPECT_FALSE(PartShown(DayCell(World::kSignInDays), GridCell::kSignName));
    // Today is the 9th: day 8 was missed, and with make-ups left it can be made up now.
    EXPECT_EQ(signIn->GetToday(), World::SignInToday());
    EXPECT_TRUE(PartShown(DayCell(World::kSignInDays + 1), GridCell::kMakeUpName));
    EXPECT_TRUE(PartShown(DayCell(World::kSignInDays + 1), GridCell::kSelectedName)) << "the current day moved on";

    MonthlySignInMgr::SignIn();
    ASSERT_TRUE(NetTest::PumpUntil([&] { return Logged("15/3 sign-in: result 4, signed today"); }, 3000));
    NetTest::PumpUntil([] { return false; }, 50);
    EXPECT_EQ(signIn->GetSignedDays(), World::kSignInDays + 1);
    EXPECT_FALSE(PartShown(DayCell(World::kSignInDays + 1), GridCell::kSignedName));
}

// The make-up through the world (paid action 9): its price charged from the currency, a chance used
// and the missed day signed; with no chance left on the world's side it is refused (result 3) and
// nothing changes. A signed day's tier bonus is claimed once (15/4 with the day's index): its flag
// set, its status then the held bonus's; a second claim is refused.
TEST_F(ProgressGridWindowTest, TheMakeUpAndADaysBonusGoThroughTheWorld)
{
    using World = LoopbackGameWorld;
    ASSERT_TRUE(ShowTheWorldsSignIn());
    MonthlySignInMgr* signIn = MonthlySignInMgr::get_Instance();
    world->SetCurrency(100);
    DayCell(World::kSignInDays)->Press();
    ASSERT_TRUE(NetTest::PumpUntil(
        [&] {
            return PartShown(DayCell(World::kSignInDays + 1), GridCell::kMakeUpName) &&
                   PlayerDataMgr::get_Instance()->GetResourceAmount(World::kCurrencyResource) == 100;
        },
        5000));
    signIn->SetSkipConfirmation(true);
    DayCell(World::kSignInDays + 1)->Press();
    ASSERT_TRUE(NetTest::PumpUntil(
        [&] { return signIn->GetSignedDays() == World::kSignInDays + 2 && PartShown(DayCell(World::kSignInDays + 1), GridCell::kSignedName); },
        5000))
        << "the make-up's result has the data asked again";
    EXPECT_TRUE(Logged("make-up day 8: package 2, currency 70"));
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetResourceAmount(World::kCurrencyResource), 70u);
    EXPECT_EQ(signIn->GetMakeUpsLeft(), World::kSignInMakeUps - World::kSignInMakeUpsUsed - 1);
    EXPECT_TRUE(NetTest::PumpUntil([&] { return signIn->GetMakeUpPrice() == 30 + static_cast<int32_t>(World::kPaidPriceStep); }, 3000))
        << "the next price";
    // Eight days of nine signed: one more missed day to make up.
    EXPECT_TRUE(PartShown(DayCell(World::kSignInDays + 2), GridCell::kMakeUpName));

    // The world's last chance used elsewhere: the client still counts one and asks; refused.
    world->SetPairVariable(World::kSignInMakeUpKey, World::kSignInMakeUps, World::kSignInMakeUps);
    signIn->SetMakeUpsLeft(1);
    signIn->MakeUp();
    ASSERT_TRUE(NetTest::PumpUntil([&] { return Logged("3/31 perform 9: result 3, no make-up left"); }, 3000));
    NetTest::PumpUntil([] { return false; }, 50);
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetResourceAmount(World::kCurrencyResource), 70u) << "nothing charged";
    EXPECT_EQ(signIn->GetSignedDays(), World::kSignInDays + 2);

    // Day 5's bonus (tier 2, flag 881), claimed as a player of that tier claims it.
    MonthlySignInMgr::ClaimProgressReward(4);
    ASSERT_TRUE(NetTest::PumpUntil([&] { return PartText(DayCell(4), GridCell::kStatusName) == "t38131"; }, 5000))
        << "the bonus held once claimed";
    EXPECT_TRUE(Logged("15/4 bonus day 5: result 1, package 2"));
    MonthlySignInMgr::ClaimProgressReward(4);
    MonthlySignInMgr::ClaimProgressReward(6);
    EXPECT_TRUE(NetTest::PumpUntil([&] { return Logged("15/4 bonus day 5: result 4, bonus held") && Logged("15/4 bonus day 7: result 4, no bonus"); }, 3000));
}
