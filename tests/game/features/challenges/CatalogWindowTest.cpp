// Window 44's detail: the requirements that fill its slots (kind 15 as item 15 with the id as its
// amount, empty ids skipped), the four totals by kind with their rows hidden at 0, the clicks on
// a requirement (kind 15 opens window 17 on its id, others the item's tip, an empty slot nothing),
// the tabs (the shown tab again changes nothing), the level lock of the action and the list's
// place; the list as the unlock list's lines (the show's mode 1, a tab's mode, the rows' fill and
// taps, the entries' details) and the kept unlocked ids; an entry's requirements as the rewards
// of its quest; the action turned into paid action 139 (priced, confirmed in the cost dialog,
// performed once with the current step's payload, the shortage dialog when short); window 44's
// class beside window 57's list view in one program.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/records/QuestRow.h"
#include "game/features/catalogue/CatalogMgr.h"
#include "game/features/challenges/views/CatalogWindow.h"
#include "game/features/common/views/ItemCellView.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/CostDialog.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/rewards/ItemEntry.h"
#include "game/features/trackers/TrackedRecord.h"
#include "game/features/trackers/TrackerMgr.h"
#include "game/features/unlocks/UnlockGroupTable.h"
#include "game/features/unlocks/UnlockListMgr.h"
#include "game/ui/UIAssetCache.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/game/features/challenges/ChallengeTestSupport.h"
#include "tests/game/features/trackers/TrackedRecordFile.h"
#include "tests/game/features/trackers/UnlockGroupFile.h"
#include "tests/game/ui/CachedUISprite.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <type_traits>

namespace
{
class CatalogWindowTest : public ChallengeTestBase
{
protected:
    CatalogWindowTest()
    {
        RegisterCatalogWindowClass();
        EntryListMgr::DestroyInstance();
        ItemTipMgr::DestroyInstance();
        UnlockListMgr::DestroyInstance();
        TrackerMgr::DestroyInstance();
        NuvraEngine::GameObject* root = NewObject("UI044Catalog");
        window = root->AddComponent<CatalogWindow>();
        window->totalRows = System::ArrayOf<NuvraEngine::GameObject*>::New(CatalogWindow::kTotalCount);
        window->totalTexts = System::ArrayOf<NuvraEngine::UI::Text*>::New(CatalogWindow::kTotalCount);
        for (int32_t k = 0; k < CatalogWindow::kTotalCount; ++k)
        {
            window->totalRows->At(k) = NewObject("TotalRow", root);
            window->totalTexts->At(k) = NewObject("Total", window->totalRows->At(k))->AddComponent<NuvraEngine::UI::Text>();
        }
        window->tabGraphics = System::ArrayOf<NuvraEngine::UI::Graphic*>::New(CatalogWindow::kTabCount);
        window->tabMarks = System::ArrayOf<NuvraEngine::GameObject*>::New(CatalogWindow::kTabCount);
        for (int32_t i = 0; i < CatalogWindow::kTabCount; ++i)
        {
            window->tabGraphics->At(i) = NewObject("Tab", root)->AddComponent<NuvraEngine::UI::Image>();
            window->tabMarks->At(i) = NewObject("Mark", root);
        }
        window->requirementSlots = System::ArrayOf<ItemCellView*>::New(3);
        for (int32_t e = 0; e < 3; ++e)
        {
            auto* slot = Runtime::New<ItemCellView>();
            slot->root = NewObject("Slot", root);
            window->requirementSlots->At(e) = slot;
        }
        auto* list = NewObject("List", root);
        window->listContainer = list->AddComponent<NuvraEngine::RectTransform>();
    }
    ~CatalogWindowTest() override
    {
        UnlockListMgr::SetWindow44(nullptr);
        EntryListMgr::DestroyInstance();
        ItemTipMgr::DestroyInstance();
        UnlockListMgr::DestroyInstance();
        TrackerMgr::DestroyInstance();
    }
    // The manager's lines as "g1" / "e2", "*" for state 1.
    static std::string CatalogLines()
    {
        std::string text;
        UnlockListMgr* lines = UnlockListMgr::get_Instance();
        for (int32_t i = 0; i < lines->GetItemCount(); ++i)
        {
            const BoardMenuItem line = lines->GetItem(i);
            text += std::string(text.empty() ? "" : " ") + (line.Kind == BoardMenuItem::kGroupLine ? "g" : "e") +
                    std::to_string(line.Id) + (line.State != 0 ? "*" : "");
        }
        return text;
    }
    // A pooled row: a Button on its object and its "Label" text.
    CatalogLineRow* MakeRow()
    {
        NuvraEngine::GameObject* object = NewObject("Row", window->get_gameObject());
        object->AddComponent<NuvraEngine::UI::Image>();
        object->AddComponent<NuvraEngine::UI::Button>();
        NewObject(CatalogLineRow::kLabelName, object)->AddComponent<NuvraEngine::UI::Text>();
        return object->AddComponent<CatalogLineRow>();
    }
    using Req = CatalogRequirement;
    CatalogWindow* window = nullptr;
};
} // namespace

TEST_F(CatalogWindowTest, RequirementsFillTheSlotsAndTotalsCountFourKinds)
{
    CatalogEntry entry;
    entry.nameTextId = 700;
    entry.requirements = {Req{Req::kEmpty, 9, 6}, Req{31, 5, 6}, Req{77, 2, 15}, Req{32, 4, 16},
                          Req{33, 8, 2}, Req{34, 3, 1}, Req{35, 1, 3}};
    // Three slots: the first three requirements of an id; kind 15 shows item 15 with its id.
    const std::vector<Req> list = CatalogWindow::CollectRequirements(entry, 3);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].id, 31);
    EXPECT_EQ(list[2].id, 32);
    const std::vector<ItemAmount> items = CatalogWindow::RequirementItems(list);
    EXPECT_EQ(items[0], (ItemAmount{31, 5}));
    EXPECT_EQ(items[1], (ItemAmount{15, 77}));
    EXPECT_EQ(items[2], (ItemAmount{32, 4}));
    EXPECT_TRUE(CatalogWindow::IsSpecialKind(0x10F));
    EXPECT_FALSE(CatalogWindow::IsSpecialKind(14));

    const struct
    {
        std::vector<Req> requirements;
        uint32_t totals[4]; // kinds 6, 16, 3, 1
    } cases[] = {
        {entry.requirements, {5 + 9, 4, 1, 3}},
        {{Req{1, 7, 2}, Req{2, 7, 4}, Req{3, 7, 5}}, {0, 0, 0, 0}}, // kinds 2, 4 and 5 never summed
        {{Req{1, 7, 1}, Req{2, 2, 1}}, {0, 0, 0, 9}},
    };
    for (const auto& c : cases)
    {
        CatalogEntry shown;
        shown.requirements = c.requirements;
        window->ShowDetail(shown);
        for (int32_t k = 0; k < CatalogWindow::kTotalCount; ++k)
        {
            SCOPED_TRACE(k);
            EXPECT_EQ(window->totalTexts->At(k)->get_text()->ToUtf8(), std::to_string(c.totals[k]));
            EXPECT_EQ(window->totalRows->At(k)->get_activeSelf(), c.totals[k] != 0) << "a total of 0 hides its row";
        }
    }

    // Clicks: kind 15 opens window 17 on the id, another kind the item's tip, an empty slot nothing.
    window->ShowDetail(entry);
    ASSERT_EQ(window->GetRequirements()->GetLength(), 3);
    window->OnRequirementClick(1);
    EXPECT_EQ(EntryListMgr::get_Instance()->GetDetailValue(), 77);
    EXPECT_EQ(ItemTipMgr::get_Instance()->get_Record(), nullptr);
    window->OnRequirementClick(0);
    EXPECT_NE(ItemTipMgr::get_Instance()->get_Record(), nullptr) << "the item's tip";
    CatalogEntry one;
    one.requirements = {Req{40, 1, 6}};
    window->ShowDetail(one);
    EXPECT_EQ(window->GetRequirements()->At(2).id, Req::kEmpty);
    ItemTipMgr::get_Instance()->set_Record(nullptr);
    window->OnRequirementClick(2);
    window->OnRequirementClick(9);
    EXPECT_EQ(ItemTipMgr::get_Instance()->get_Record(), nullptr);
}

TEST_F(CatalogWindowTest, AnEntrysRequirementsAreTheRewardsOfItsQuest)
{
    // Quest 2's used rewards: an item, a reward of kind 0 (none), an amount of kind 6 with no item
    // and an item of kind 3; a fifth slot past the used count is not the quest's.
    auto* rows = System::ArrayOf<QuestRow>::New(1);
    QuestRow& row = rows->At(0);
    row.header.id = 2;
    row.rewardCount = 4;
    row.rewards = System::ArrayOf<QuestRewardEntry>::New(QuestRow::kRewardSlots);
    row.rewards->At(0) = QuestRewardEntry{31, 5, 2};
    row.rewards->At(1) = QuestRewardEntry{33, 8, 0};
    row.rewards->At(2) = QuestRewardEntry{0, 120, 6};
    row.rewards->At(3) = QuestRewardEntry{34, 2, 3};
    row.rewards->At(4) = QuestRewardEntry{32, 9, 6};
    DataMgr::get_Instance()->StoreQuestRows(rows);
    auto* record = Runtime::New<TrackedRecord>();
    record->id = 2;
    record->labelTextId = 502;

    const CatalogEntry entry = CatalogWindow::EntryOf(*record);
    ASSERT_EQ(entry.requirements.size(), 4u);
    EXPECT_EQ(entry.requirements[0], (Req{31, 5, 2}));
    EXPECT_EQ(entry.requirements[1].id, Req::kEmpty) << "kind 0 is no reward";
    EXPECT_EQ(entry.requirements[3], (Req{34, 2, 3}));

    window->ShowDetails(record);
    // The slots hold the item, the amount of no item (an empty slot) and the second item, whose
    // picture follows the first; only the used rewards count into the totals.
    System::ArrayOf<Req>* shown = window->GetRequirements();
    ASSERT_EQ(shown->GetLength(), 3);
    EXPECT_EQ(shown->At(0).id, 31);
    EXPECT_EQ(shown->At(1).id, Req::kEmpty);
    EXPECT_EQ(shown->At(2).id, 34);
    EXPECT_TRUE(window->requirementSlots->At(0)->root->get_activeSelf());
    EXPECT_TRUE(window->requirementSlots->At(1)->root->get_activeSelf());
    EXPECT_FALSE(window->requirementSlots->At(2)->root->get_activeSelf());
    EXPECT_EQ(window->totalTexts->At(0)->get_text()->ToUtf8(), "120");
    EXPECT_TRUE(window->totalRows->At(0)->get_activeSelf());
    EXPECT_EQ(window->totalTexts->At(2)->get_text()->ToUtf8(), "2");
    window->OnRequirementClick(1);
    EXPECT_EQ(ItemTipMgr::get_Instance()->get_Record(), nullptr) << "an amount with no item has no tip";
    window->OnRequirementClick(2);
    EXPECT_NE(ItemTipMgr::get_Instance()->get_Record(), nullptr) << "the second item's tip";

    // A record with no quest has no requirements.
    record->id = 3;
    EXPECT_TRUE(CatalogWindow::EntryOf(*record).requirements.empty());
    window->ShowDetails(record);
    EXPECT_FALSE(window->requirementSlots->At(0)->root->get_activeSelf());
    EXPECT_FALSE(window->totalRows->At(0)->get_activeSelf());
}

TEST_F(CatalogWindowTest, TabsLevelLockAndListPlace)
{
    window->SelectTab(3);
    EXPECT_EQ(window->GetTab(), 3);
    for (int32_t i = 0; i < CatalogWindow::kTabCount; ++i)
        EXPECT_EQ(window->tabMarks->At(i)->get_activeSelf(), i == 2) << i;
    window->tabMarks->At(2)->SetActive(false);
    window->SelectTab(3);
    EXPECT_FALSE(window->tabMarks->At(2)->get_activeSelf()) << "the shown tab again changes nothing";

    // The level lock's two icons as a loaded sprite list files them.
    NuvraEngine::Sprite* const icons[] = {CacheUISprite(CatalogWindow::kLockedIconName),
                                          CacheUISprite(CatalogWindow::kUnlockedIconName)};
    window->levelLockImage = NewObject("LevelLock", window->get_gameObject())->AddComponent<NuvraEngine::UI::Image>();

    CatalogEntry entry;
    entry.requiredLevel = 60;
    window->ShowDetail(entry);
    EXPECT_FALSE(window->CanAct());
    EXPECT_EQ(window->levelLockImage->get_sprite(), icons[0]);
    window->OnActionClick();
    EXPECT_EQ(TakeTips(), "<none>") << "no current item: nothing";
    window->hasCurrentItem = true;
    window->OnActionClick();
    EXPECT_EQ(TakeTips(), "t160379");
    entry.requiredLevel = 0;
    window->ShowDetail(entry);
    EXPECT_TRUE(window->CanAct());
    EXPECT_EQ(window->levelLockImage->get_sprite(), icons[1]);
    UIAssetCache::Reset();

    window->PlaceList();
    EXPECT_EQ(window->listContainer->get_anchoredPosition().y, 32.0f);
    window->selection = 4;
    window->PlaceList();
    EXPECT_EQ(window->listContainer->get_anchoredPosition().y, -32.0f);
}

// Window 57's list view and window 44 are two classes of one program (the player links both):
// window 44 is the unlock list's window, not window 57's view, also seen as a window.
TEST_F(CatalogWindowTest, Window44IsNotWindow57sListView)
{
    static_assert(!std::is_base_of_v<CatalogListView, CatalogWindow>);
    static_assert(std::is_base_of_v<UnlockListWindow, CatalogWindow>);
    WindowBase* base = window;
    EXPECT_EQ(dynamic_cast<CatalogListView*>(base), nullptr);
    EXPECT_EQ(System::String::ToUtf8(window->GetWindowName()).substr(2, 3), "044");
}

TEST_F(CatalogWindowTest, TheListShowsTheUnlockListsLinesAndItsEntriesDetails)
{
    // Entries 1-3 (labels 501-503; entry 3 from level 70) unlocked by flags 11-13 or counters
    // 21-23; groups 1 (mode 1 by flag 31: entries 1, 2, 3) and 2 (mode 2 by flag 52: entry 2).
    auto* records = Runtime::New<TrackedRecordTable>();
    const std::vector<uint8_t> recordFile = TrackedRecordFile(
        {{1, 0, 0, 21, {}, 11, 501, 0}, {2, 0, 0, 22, {}, 12, 502, 0}, {3, 0, 0, 23, {}, 13, 503, 70}});
    ASSERT_TRUE(records->ReadTable(recordFile.data(), recordFile.size()));
    TrackerMgr::get_Instance()->SetRecords(records);
    auto* groups = Runtime::New<UnlockGroupTable>();
    const std::vector<uint8_t> groupFile =
        UnlockGroupFileBytes(900, {{1, 31, 41, 51, 61, {1, 2, 3}, {3}}, {2, 32, 42, 52, 62, {2}, {2}}});
    ASSERT_TRUE(groups->ReadTable(groupFile.data(), groupFile.size()));
    UnlockListMgr* lines = UnlockListMgr::get_Instance();
    lines->SetGroups(groups);
    for (int32_t flag : {31, 52, 11, 12})
        PlayerDataMgr::get_Instance()->SetFlag(flag, true);
    window->entryName = NewObject("EntryName", window->get_gameObject())->AddComponent<NuvraEngine::UI::Text>();
    window->labelTexts = System::ArrayOf<NuvraEngine::UI::Text*>::New(CatalogWindow::kLabelCount);
    window->labelTexts->At(3) = NewObject("Label", window->get_gameObject())->AddComponent<NuvraEngine::UI::Text>();
    window->OnInit();
    EXPECT_EQ(System::String::ToUtf8(window->labelTexts->At(3)->get_text()), "t20371");
    EXPECT_EQ(UnlockListMgr::GetWindow44(), window);

    // Every show opens the list in mode 1 while the tabs keep the chosen tab; a tab switches the
    // list to its mode.
    window->SelectTab(2);
    EXPECT_EQ(lines->GetListMode(), 2);
    EXPECT_EQ(CatalogLines(), "g2");
    window->SelectTab(3);
    window->OnVisible(true);
    EXPECT_EQ(lines->GetListMode(), 1);
    EXPECT_EQ(window->GetTab(), 3);
    EXPECT_TRUE(window->tabMarks->At(2)->get_activeSelf());
    EXPECT_EQ(CatalogLines(), "g1*") << "the last line marked";
    window->SelectTab(2);

    // A row fills from its line and passes its tap on: the group opens with its unlocked entry,
    // whose tap shows its detail.
    CatalogLineRow* row = MakeRow();
    row->Fill(0);
    EXPECT_EQ(System::String::ToUtf8(row->label->get_text()), "t902");
    row->button->get_onClick()->Invoke();
    EXPECT_EQ(CatalogLines(), "g2* e2");
    // Tab 2's state is tracker slot 2, following entry 2 at its step 1.
    TrackerSlot* slot = TrackerMgr::get_Instance()->GetSlot(2);
    ASSERT_NE(slot, nullptr);
    slot->TrackedRecord = records->Find(2);
    slot->StepText = System::String::NewUtf8("Step two");
    slot->StepIndex = 1;
    window->currentName = NewObject("CurrentName", window->get_gameObject())->AddComponent<NuvraEngine::UI::Text>();
    window->currentPanel = NewObject("CurrentPanel", window->get_gameObject());
    CatalogLineRow* entryRow = MakeRow();
    entryRow->Fill(1);
    entryRow->button->get_onClick()->Invoke();
    EXPECT_EQ(CatalogLines(), "g2* e2*");
    EXPECT_EQ(System::String::ToUtf8(window->entryName->get_text()), "t502");
    EXPECT_TRUE(window->CanAct());
    EXPECT_EQ(System::String::ToUtf8(window->currentName->get_text()), "Step two");
    EXPECT_TRUE(window->currentPanel->get_activeSelf());
    EXPECT_EQ(window->GetCurrentItem(), records->Find(2));
    EXPECT_EQ(window->GetCurrentElementIndex(), 1);
    // Another entry is not the tab's current one.
    window->ShowDetails(records->Find(3));
    EXPECT_FALSE(window->CanAct()) << "entry 3 from level 70";
    EXPECT_EQ(System::String::ToUtf8(window->currentName->get_text()), "t21311");
    EXPECT_FALSE(window->currentPanel->get_activeSelf());
    EXPECT_EQ(window->GetCurrentItem(), nullptr);
    window->OnActionClick();
    EXPECT_EQ(TakeTips(), "<none>") << "no current item";
    // An empty slot leaves the current panel as it was.
    slot->TrackedRecord = nullptr;
    window->ShowDetails(records->Find(2));
    EXPECT_EQ(System::String::ToUtf8(window->currentName->get_text()), "t21311");

    // The kept ids run up to the first one not unlocked (entry 3) or without a record.
    window->FilterUnlocked({1, 2, 3, 1});
    ASSERT_EQ(window->GetFilteredCount(), 2);
    EXPECT_EQ(window->GetFilteredId(1), 2);
    window->OnEntrySelect(0);
    EXPECT_EQ(System::String::ToUtf8(window->entryName->get_text()), "t501");
    window->OnEntrySelect(2);
    EXPECT_EQ(System::String::ToUtf8(window->entryName->get_text()), "t501") << "past the kept ids";

    window->OnDestroy();
    EXPECT_EQ(UnlockListMgr::GetWindow44(), nullptr);
}

TEST_F(CatalogWindowTest, TheActionIsPricedConfirmedInTheCostDialogAndPerformedOnce)
{
    PaidActionMgr::RegisterHandlers();
    // Record 2 (two steps; a step's first target value is its number) followed by tab 1's state
    // at its second step.
    auto* records = Runtime::New<TrackedRecordTable>();
    const std::vector<uint8_t> recordFile = TrackedRecordFile({{2, 0, 0, 22, {601, 602}, 12, 502, 0}});
    ASSERT_TRUE(records->ReadTable(recordFile.data(), recordFile.size()));
    TrackerMgr::get_Instance()->SetRecords(records);
    TrackerSlot* slot = TrackerMgr::get_Instance()->GetSlot(1);
    ASSERT_NE(slot, nullptr);
    slot->TrackedRecord = records->Find(2);
    slot->StepText = System::String::NewUtf8("Step two");
    slot->StepIndex = 1;
    window->ShowDetails(records->Find(2));
    ASSERT_TRUE(window->hasCurrentItem);
    ASSERT_TRUE(window->CanAct());

    // The click asks the price of action 139 (one id, parameter 1); the dialog waits for it.
    window->OnActionClick();
    EXPECT_EQ(NextSent(), "3/30: 01 8b 01 00");
    EXPECT_EQ(window->GetPendingAction(), nullptr);
    EXPECT_EQ(DialogTitle(), "<none>");
    ASSERT_TRUE(server.SendFrame(3, 30, LoopbackGameWorld::PaidEntriesBody({{139, {1, 30, 0, 0}}})));
    ASSERT_TRUE(NetTest::PumpUntil([&] { return window->GetPendingAction() != nullptr; }));
    PendingPaidAction* first = window->GetPendingAction();
    EXPECT_EQ(first->cost, 30);
    EXPECT_EQ(DialogTitle(), "t21702");
    EXPECT_EQ(DialogText(), "t161511");
    const CostLine& line = CostDialog::get_Instance()->GetLine(0);
    EXPECT_EQ(System::String::ToUtf8(line.label), "t21699");
    EXPECT_EQ(line.icon, 1);
    EXPECT_EQ(System::String::ToUtf8(line.amount), "30");
    EXPECT_EQ(dialog->GetButtonLabel(2)->ToUtf8(), "t20674");

    // Confirming with too little of resource 1: the shortage dialog, nothing performed.
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 20);
    dialog->PressMessageButton(2);
    EXPECT_EQ(DialogTitle(), "t28098");
    EXPECT_EQ(DialogText(), "t28002");
    EXPECT_FALSE(first->HasRun());
    EXPECT_EQ(NothingSent(), "none");

    // Enough: performed with the payload (a zero word, a zero byte, the step's first target
    // value 2), and only once however often it is confirmed.
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 80);
    window->OnActionConfirm(first->cost);
    EXPECT_EQ(NextSent(), "3/31: 8b 00 00 00 00 00 00 00 02 00 00 00");
    window->OnActionConfirm(first->cost);
    EXPECT_TRUE(first->HasRun());
    EXPECT_EQ(NothingSent(), "none");

    // A later click with the price known prepares a new action at once, without a request.
    window->OnActionClick();
    ASSERT_NE(window->GetPendingAction(), nullptr);
    EXPECT_NE(window->GetPendingAction(), first);
    EXPECT_FALSE(window->GetPendingAction()->HasRun());
    EXPECT_EQ(NothingSent(), "none");
}
