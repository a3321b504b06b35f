// Window 87's progress grid: what a pressed cell sends or opens (15/3, 15/4, the tier dialog,
// nothing for a done entry), the upgrade with and without its confirmation (3/31 at the scripted
// world), and the badge numbers read whole from the badges' names.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/progress/ProgressGridMgr.h"
#include "game/features/progress/views/ProgressGridWindow.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/rewards/ItemDialogMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
        ProgressGridMgr::DestroyInstance();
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
    GridCell* CellOf(ProgressGridEntry* entry)
    {
        auto* cell = NewObject("Cell")->AddComponent<GridCell>();
        cell->SetData(entry);
        return cell;
    }
    static ProgressGridEntry* Entry(int32_t index)
    {
        auto* entry = Runtime::New<ProgressGridEntry>();
        entry->index = index;
        entry->itemId = static_cast<uint16_t>(500 + index);
        return entry;
    }
    std::string NextSent() { return NetTest::NextSentFrame(server); }
    std::string DialogText()
    {
        System::String* text = dialog->GetText();
        return text == nullptr ? "" : System::String::ToUtf8(text);
    }

    EchoTextSource texts{"t"};
    UIMgr* ui = nullptr;
    DialogWindow* dialog = nullptr;
    ProgressGridWindow* window = nullptr;
    LoopbackGameServer server;
    std::unique_ptr<LoopbackGameWorld> world;
};
} // namespace

TEST_F(ProgressGridWindowTest, APressedCellSendsOrAsksByItsEntry)
{
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    PlayerDataMgr::get_Instance()->SetFlagByte(3, 1u << 5); // flag 30
    ProgressGridEntry* done = Entry(3);
    done->flagCondition = true;
    done->flagNumber = 30;
    done->requestFlag = true;
    ProgressGridEntry* refresh = Entry(4);
    refresh->requestFlag = true;
    ProgressGridEntry* choice = Entry(5);
    choice->flagCondition = true;
    choice->flagNumber = 31;
    choice->choiceFlag = true;
    choice->choiceByte = 6;
    ProgressGridEntry* tier = Entry(6);
    tier->flagCondition = true;
    tier->flagNumber = 31;
    tier->requiredTier = 2;

    // A done entry does nothing, not even take the selection.
    window->OnGridCell(CellOf(done));
    EXPECT_EQ(NextSent(), "none");
    EXPECT_EQ(window->GetSelectedIndex(), 0);
    window->OnGridCell(CellOf(refresh));
    EXPECT_EQ(NextSent(), "15/3: 01 00");
    EXPECT_EQ(window->GetSelectedIndex(), 4);
    window->OnGridCell(CellOf(choice));
    EXPECT_EQ(NextSent(), "15/4: 01 00 06");
    EXPECT_EQ(window->GetSelectedIndex(), 5);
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

TEST_F(ProgressGridWindowTest, TheUpgradeAsksUnlessItsConfirmationIsSkipped)
{
    world = std::make_unique<LoopbackGameWorld>(server, GameWorldConfig{});
    world->SetPaidAction(ProgressGridMgr::kUpgradeAction, {1, 40, 0, 0});
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    ProgressGridMgr* grid = ProgressGridMgr::get_Instance();
    ProgressGridEntry* upgrade = Entry(8);
    upgrade->typeByte = 1;

    // Not allowed: the not-available dialog, nothing performed.
    window->OnGridCell(CellOf(upgrade));
    EXPECT_EQ(DialogText(), "t21028");

    // Allowed: the cost dialog first; its answer 1000 skips it from then on.
    grid->upgradeAllowed = true;
    grid->upgradeCost = 40;
    window->OnGridCell(CellOf(upgrade));
    EXPECT_EQ(DialogText(), "t21027");
    // Its middle button 110094 has no action; the third, 110093, answers the upgrade.
    ASSERT_TRUE(dialog->IsMiddleButtonShown());
    EXPECT_EQ(System::String::ToUtf8(dialog->GetButtonLabel(1)), "t110094");
    EXPECT_EQ(dialog->GetButtonCallback(1), nullptr);
    EXPECT_EQ(System::String::ToUtf8(dialog->GetButtonLabel(2)), "t110093");
    EXPECT_NE(dialog->GetButtonCallback(2), nullptr);
    dialog->PressMessageButton(1);
    EXPECT_EQ(grid->GetUpgradeCount(), 0);
    PromptMgr::get_Instance()->ShowSimpleDialog(System::String::NewUtf8("-"), System::String::NewUtf8("-"));
    const size_t logged = world->GetLog().size();
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 1000);
    PaidActionMgr::get_Instance()->RequestOne(ProgressGridMgr::kUpgradeAction, nullptr, true, 0);
    ASSERT_TRUE(NetTest::PumpUntil(
        [] { return PaidActionMgr::get_Instance()->GetCostAmount(ProgressGridMgr::kUpgradeAction) == 40; }, 3000));
    EXPECT_GT(world->GetLog().size(), logged);
    window->OnUpgradeAnswer(nullptr, ProgressGridWindow::kSkipValue);
    ASSERT_TRUE(NetTest::PumpUntil([&] { return grid->GetUpgradeCount() == 1; }, 3000));
    EXPECT_TRUE(grid->skipConfirmation);
    window->OnGridCell(CellOf(upgrade));
    EXPECT_EQ(DialogText(), "-") << "performed at once";
    ASSERT_TRUE(NetTest::PumpUntil([&] { return grid->GetUpgradeCount() == 2; }, 3000));
    EXPECT_EQ(world->GetLog().back(), "3/31 perform 9: result 1");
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
    texts.Set(ProgressGridMgr::kProgressText, "{0} left");
    ProgressGridMgr::get_Instance()->progressValue = 4;
    EXPECT_EQ(System::String::ToUtf8(ProgressGridMgr::get_Instance()->GetProgressText()), "4 left");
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

    ProgressGridMgr* grid = ProgressGridMgr::get_Instance();
    for (int32_t i = 0; i < 28; ++i)
    {
        ProgressGridEntry* entry = Entry(i);
        entry->itemId = static_cast<uint16_t>(700 + i);
        grid->entries->Add(entry);
    }
    grid->currentIndex = 2;
    for (bool mode : {false, true})
    {
        grid->modeFlag = mode;
        window->Refresh();
        System::ArrayOf<GridCell*>* cells = window->GetGridCells();
        ASSERT_EQ(cells->GetLength(), 30);
        for (int32_t i = 0; i < cells->GetLength(); ++i)
            EXPECT_EQ(cells->At(i)->selectionMarker->get_activeSelf(), i == 9) << i;
        EXPECT_EQ(window->GetSelectedIndex(), 2);
        EXPECT_EQ(window->GetDetailCell()->GetData(), grid->GetFixedEntry());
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
    ProgressGridMgr* grid = ProgressGridMgr::get_Instance();
    for (int32_t i = 0; i <= ProgressGridMgr::kFixedEntryIndex; ++i)
        grid->entries->Add(Entry(i));
    ProgressGridEntry* fixed = grid->GetFixedEntry();
    ASSERT_NE(fixed, nullptr);
    fixed->linkValue = 9101;
    detail->SetData(fixed);
    EntryListMgr::DestroyInstance();
    for (bool linked : {true, false})
    {
        fixed->linkFlag = linked;
        detail->Press();
        EXPECT_EQ(OpenedLink(), linked) << "the detail cell, linked " << linked;
        info->get_onClick()->Invoke();
        EXPECT_EQ(OpenedLink(), linked) << "the info button, linked " << linked;
    }
}
