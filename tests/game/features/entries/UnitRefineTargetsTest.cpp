// Window 25's refine targets: the refine target table read from its file (the first row of a key
// kept, a missing key zeroed, a short file refused whole), the targets' names in their grade's
// colour and the selected target's bars, the target models (a key of 0 clears its slot, the same
// keys load nothing again) and the renew button's confirmation for targets above grade 1.
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/RefineTargetTable.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entrytraining/views/EntryTrainingHandlers.h"
#include "game/features/entrytraining/views/UnitRefineWindow.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/entries/EntryRecordFixtures.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tools/tables/RefineTargetTableFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
struct TargetLoad
{
    int32_t slot;
    std::string parent;
    uint16_t unitType;
};

std::vector<TargetLoad>& TargetLoads()
{
    static std::vector<TargetLoad> loads;
    return loads;
}

std::vector<int32_t>& ClearedSlots()
{
    static std::vector<int32_t> cleared;
    return cleared;
}

std::vector<int32_t>& RenewSent()
{
    static std::vector<int32_t> sent;
    return sent;
}

System::Collections::IEnumerator* RecordTargetLoad(int32_t slot, NuvraEngine::Transform* parent, uint16_t unitType)
{
    TargetLoads().push_back({slot, System::String::ToUtf8(parent->get_gameObject()->get_name()), unitType});
    return nullptr;
}

void RecordClear(int32_t slot)
{
    ClearedSlots().push_back(slot);
}

// Unit types 101 (grade 0), 102 (grade 1) and 103 (grade 2), named by texts 9101-9103.
const std::vector<RefineTargetRecord> kTargets = {
    {11, 101, {{1, 2}, {2, 5}, {3, 3}}},
    {12, 102, {{4, 4}, {5, 1}, {1, 6}}},
    {13, 103, {{2, 3}, {3, 4}, {4, 2}}},
    {11, 103, {{1, 1}, {1, 1}, {1, 1}}}, // a later row of key 11: dropped
};

class UnitRefineTargetsTest : public ApiTest
{
protected:
    UnitRefineTargetsTest()
    {
        RegisterEntryTrainingClasses();
        RegisterEntryTrainingWindowClasses();
        Reset();
        const std::vector<uint8_t> file = RefineTargetTableFile(kTargets);
        EXPECT_TRUE(RefineTargetTable::LoadTable(file.data(), file.size()));
        auto* types = System::ArrayOf<CharacterRow>::New(3);
        for (int32_t i = 0; i < 3; ++i)
        {
            CharacterRow& row = types->At(i);
            row.Init(0);
            row.id = static_cast<uint16_t>(101 + i);
            row.grade = static_cast<uint8_t>(i);
            row.nameText = static_cast<uint32_t>(9101 + i);
            row.valuesC = AttributeFiveEntry{100, 200, 300, 400, 500};
        }
        DataMgr::get_Instance()->StoreCharacterRows(types);
        NetClient::SetOfflineSendPrinter([](uint8_t group, uint8_t subtype, const uint8_t*, int32_t) {
            RenewSent().push_back(group * 1000 + subtype);
        });
        TextUtil::SetTextSource(&texts);
        UnitRefineWindow::SetModelHooks({&RecordTargetLoad, &RecordClear});
        window = NewObject("UI025")->AddComponent<UnitRefineWindow>();
    }
    ~UnitRefineTargetsTest() override
    {
        UnitRefineWindow::SetModelHooks({});
        NetClient::SetOfflineSendPrinter(nullptr);
        TextUtil::SetTextSource(nullptr);
        Reset();
    }
    static void Reset()
    {
        TargetLoads().clear();
        ClearedSlots().clear();
        RenewSent().clear();
        RefineTargetTable::Clear();
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        EntryListMgr::DestroyInstance();
        UIMgr::ResetStatics();
    }
    NuvraEngine::UI::Text* NewText(const char* name) { return NewObject(name)->AddComponent<NuvraEngine::UI::Text>(); }
    // The timer answered with uses free uses back (2: mode 0) or none (no ticket: mode 2).
    void GiveUses(int32_t uses)
    {
        const System::DateTime now = System::DateTime::Create(2026, 5, 4, 12, 0, 0);
        auto* timers = Runtime::New<DoubleVarEntries>();
        timers->Set(UnitRefineWindow::kTimerKey,
                    DoubleVarEntry{UnitRefineWindow::kTimerKey, now.AddSeconds(uses == 0 ? -100 : -7200).ToOADate()});
        window->OnTimersAt(timers, now);
        RenewSent().clear();
    }
    void Offer(uint16_t a, uint16_t b, uint16_t c)
    {
        const uint16_t ids[UnitRefineWindow::kOptionCount] = {a, b, c};
        window->OnOptionIds(ids);
    }

    EchoTextSource texts{"#"};
    UnitRefineWindow* window = nullptr;
};
} // namespace

TEST_F(UnitRefineTargetsTest, TheTableKeepsTheFirstRowOfAKeyZeroesMissingKeysAndRefusesAShortFile)
{
    EXPECT_EQ(RefineTargetTable::GetCount(), 3);
    EXPECT_EQ(RefineTargetTable::Find(11), kTargets[0]) << "the first row of key 11";
    EXPECT_EQ(RefineTargetTable::Find(13), kTargets[2]);
    EXPECT_EQ(RefineTargetTable::Find(14), RefineTargetRecord{});
    EXPECT_EQ(RefineTargetTable::Find(0), RefineTargetRecord{});

    std::vector<uint8_t> shortFile = RefineTargetTableFile({kTargets[1]});
    shortFile.pop_back();
    LogCapture log;
    EXPECT_FALSE(RefineTargetTable::LoadTable(shortFile.data(), shortFile.size()));
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_NE(log.Messages()[0].text.find(RefineTargetTable::kTableName), std::string::npos);
    EXPECT_EQ(RefineTargetTable::GetCount(), 3) << "a refused file leaves the table as it was";
}

TEST_F(UnitRefineTargetsTest, TheTargetsShowTheirUnitsNamesAndTheSelectedTargetsBars)
{
    auto* names = System::ArrayOf<NuvraEngine::UI::Text*>::New(3);
    auto* attributes = System::ArrayOf<NuvraEngine::UI::Text*>::New(3);
    auto* ranges = System::ArrayOf<NuvraEngine::UI::Text*>::New(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        names->At(i) = NewText("name");
        attributes->At(i) = NewText("attribute");
        ranges->At(i) = NewText("range");
    }
    window->targetNameTexts = names;
    window->attributeNameTexts = attributes;
    window->rangeTexts = ranges;
    window->targetPanel = NewObject("panel");

    Offer(13, 14, 11); // 14: not in the table
    window->ShowTargets();
    const char* shown[] = {"#9103", "", "#9101"};
    const int32_t grades[] = {2, 0, 0};
    for (int32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(System::String::ToUtf8(names->At(i)->get_text()), shown[i]) << i;
        const NuvraEngine::Color colour = ColorTable::GetGradeColor(grades[i] + 1);
        EXPECT_EQ(names->At(i)->get_color().r, colour.r) << i;
        EXPECT_EQ(names->At(i)->get_color().g, colour.g) << i;
    }
    EXPECT_FALSE(window->targetPanel->get_activeSelf()) << "no target selected";

    // Target 1 (key 13: strengths 3, 4, 2) selected: its panel and its three attributes.
    window->SelectSlot(1);
    window->ShowTargets();
    EXPECT_TRUE(window->targetPanel->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(ranges->At(0)->get_text()), System::String::ToUtf8(UnitRefineWindow::FormatStrengthRange(3)));
    EXPECT_EQ(System::String::ToUtf8(ranges->At(1)->get_text()), System::String::ToUtf8(UnitRefineWindow::FormatStrengthRange(4)));
    EXPECT_EQ(ranges->At(0)->get_color().r, 1.0f) << "strength 3 a loss";
    EXPECT_EQ(ranges->At(1)->get_color().g, 1.0f) << "strength 4 a gain";
    EXPECT_EQ(ranges->At(2)->get_color().r, 1.0f) << "strength 2 a loss";
}

TEST_F(UnitRefineTargetsTest, TheTargetModelsLoadOncePerKeyAndAKeyOfZeroClearsItsSlot)
{
    NuvraEngine::GameObject* root = NewObject(UnitRefineWindow::kTargetRootName);
    root->get_transform()->SetParent(window->get_transform());
    for (int32_t i = 0; i < 3; ++i)
        NewObject(("TargetModel" + std::to_string(i)).c_str())->get_transform()->SetParent(root->get_transform());
    struct Case
    {
        uint16_t keys[3];
        bool forget; // a refresh before
        std::vector<int32_t> loadedSlots;
        std::vector<uint16_t> unitTypes;
        std::vector<int32_t> cleared;
    } cases[] = {
        {{11, 12, 13}, false, {0, 1, 2}, {101, 102, 103}, {}},
        {{11, 12, 13}, false, {}, {}, {}},          // the same keys: nothing loaded again
        {{11, 0, 12}, false, {2}, {102}, {1}},      // slot 2 changed, slot 1 emptied
        {{11, 12, 12}, false, {1}, {102}, {}},      // the emptied slot loads again
        {{11, 12, 12}, true, {0, 1, 2}, {101, 102, 102}, {}}, // a refresh forgets the loaded keys
    };
    for (const Case& c : cases)
    {
        TargetLoads().clear();
        ClearedSlots().clear();
        if (c.forget)
            window->ForgetTargetModels();
        Offer(c.keys[0], c.keys[1], c.keys[2]);
        window->ShowTargets();
        EXPECT_FALSE(window->GetReloadModels());
        const std::string at = std::to_string(c.keys[0]) + "," + std::to_string(c.keys[1]) + "," + std::to_string(c.keys[2]);
        ASSERT_EQ(TargetLoads().size(), c.loadedSlots.size()) << at;
        for (size_t i = 0; i < c.loadedSlots.size(); ++i)
        {
            EXPECT_EQ(TargetLoads()[i].slot, c.loadedSlots[i]) << at;
            EXPECT_EQ(TargetLoads()[i].unitType, c.unitTypes[i]) << at;
            EXPECT_EQ(TargetLoads()[i].parent, "TargetModel" + std::to_string(c.loadedSlots[i])) << at;
        }
        EXPECT_EQ(ClearedSlots(), c.cleared) << at;
    }
}

TEST_F(UnitRefineTargetsTest, TheRenewAsksFirstForATargetAboveGradeOneAndAPaidRenewChecksTheCurrency)
{
    UnitRefineWindow::RequestTargets();
    EXPECT_EQ(RenewSent(), std::vector<int32_t>{4031}) << "the targets asked";
    struct Case
    {
        int32_t mode;
        uint16_t keys[3];
        uint32_t header; // the header currency; action 29 costs 20
        bool asks;
        bool shortage;
        int32_t sent; // at once, or after the dialog's second button
    } cases[] = {
        {UnitRefineWindow::kFreeMode, {11, 12, 11}, 0, false, false, 4030},
        {UnitRefineWindow::kFreeMode, {11, 13, 12}, 0, true, false, 4030},
        {UnitRefineWindow::kPaidMode, {11, 12, 12}, 20, false, false, 3031},
        {UnitRefineWindow::kPaidMode, {13, 12, 12}, 20, true, false, 3031},
        {UnitRefineWindow::kPaidMode, {13, 12, 12}, 19, false, true, 0},
    };
    for (const Case& c : cases)
    {
        const std::string at = std::to_string(c.mode) + "/" + std::to_string(c.keys[0]) + "/" + std::to_string(c.header);
        UIMgr::ResetStatics();
        UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
        auto* dialog = NewObject("Dialog")->AddComponent<DialogWindow>();
        ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
        GiveUses(c.mode == UnitRefineWindow::kFreeMode ? 2 : 0);
        ASSERT_EQ(window->GetMode(), c.mode) << at;
        PaidActionMgr::get_Instance()->Reset();
        PaidActionMgr::get_Instance()->SetEntry(UnitRefineWindow::kDrawAction, 1, 20, 0, 0);
        PlayerDataMgr::get_Instance()->SetResourceAmount(1, c.header);
        Offer(c.keys[0], c.keys[1], c.keys[2]);
        const int32_t shortages = PurchaseOfferMgr::get_Instance()->GetShortageCount();
        window->OnDraw();
        EXPECT_EQ(window->NeedsRenewConfirm(), c.asks || c.shortage) << at;
        EXPECT_EQ(PurchaseOfferMgr::get_Instance()->GetShortageCount(), shortages + (c.shortage ? 1 : 0)) << at;
        const bool asked = dialog->GetTitle() != nullptr && System::String::ToUtf8(dialog->GetTitle()) == "#21512";
        EXPECT_EQ(asked, c.asks) << at;
        if (c.asks)
        {
            EXPECT_TRUE(RenewSent().empty()) << "nothing before the confirmation " << at;
            EXPECT_EQ(System::String::ToUtf8(dialog->GetText()), "#21511") << at;
            EXPECT_EQ(System::String::ToUtf8(dialog->GetButtonLabel(2)), "#20001") << at;
            dialog->PressMessageButton(2);
        }
        EXPECT_EQ(RenewSent(), c.sent != 0 ? std::vector<int32_t>{c.sent} : std::vector<int32_t>{}) << at;
    }
}

TEST_F(UnitRefineTargetsTest, TheUnitsDetailComparesItsValuesWithTheirMaximaAndDisablesTheButtonWhenAllAreThere)
{
    texts.Set(UnitRefineWindow::kFirstStatText + 1, "{0}/{1}");
    texts.Set(UnitRefineWindow::kLevelText, "Lv {0}");
    auto* stats = System::ArrayOf<NuvraEngine::UI::Text*>::New(5);
    for (int32_t i = 0; i < 5; ++i)
        stats->At(i) = NewText("stat");
    window->statTexts = stats;
    window->nameText = NewText("name");
    window->levelText = NewText("level");
    window->refineMark = NewObject("mark");
    window->refineButton = NewObject("refine")->AddComponent<NuvraEngine::UI::Selectable>();
    auto refinesLeft = [&](bool left) {
        auto* counts = Runtime::New<PairVarEntries>();
        counts->Set(UnitRefineWindow::kRenewKey, PairVarEntry{UnitRefineWindow::kRenewKey, uint8_t(left ? 3 : 20), 20});
        window->OnRenewCount(true, counts);
    };
    struct Case
    {
        uint16_t values[5];
        bool refinesLeft;
        bool enabled;
        bool mark;
    } cases[] = {
        {{100, 150, 300, 400, 500}, true, true, true},
        {{100, 150, 300, 400, 500}, false, true, false},
        {{100, 200, 300, 400, 500}, true, false, false}, // all at their maxima, refines left or not
        {{100, 201, 300, 400, 500}, true, true, true},   // above its maximum: not equal
    };
    for (const Case& c : cases)
    {
        PlayerRow row{};
        row.dataId = 102;
        row.valueA = 37;
        std::copy(std::begin(c.values), std::end(c.values), row.valuesA);
        PlayerDataMgr::get_Instance()->SetUnit(2, row);
        window->SetSelectedUnit(2);
        refinesLeft(c.refinesLeft);
        window->ShowUnitDetail();
        const std::string at = std::to_string(c.values[1]) + (c.refinesLeft ? " left" : " none");
        EXPECT_EQ(window->refineButton->get_interactable(), c.enabled) << at;
        EXPECT_EQ(window->refineMark->get_activeSelf(), c.mark) << at;
        const UnitRefineWindow::StatPair pair = UnitRefineWindow::FormatStatPair(c.values[1], 200);
        EXPECT_EQ(System::String::ToUtf8(stats->At(1)->get_text()),
                  System::String::ToUtf8(pair.current) + "/" + System::String::ToUtf8(pair.maximum)) << at;
    }
    EXPECT_EQ(System::String::ToUtf8(window->nameText->get_text()), "#9102");
    EXPECT_EQ(window->nameText->get_color().r, ColorTable::GetGradeColor(2).r);
    EXPECT_EQ(System::String::ToUtf8(window->levelText->get_text()), "Lv 37");
}

TEST_F(UnitRefineTargetsTest, ShowingKeepsTheListsSelectionMakingVisibleStartsAtTheFirstUnitAndTheOwnCharacterIsNeverListed)
{
    StoreNineEntryRecords();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t i = 0; i < 4; ++i)
    {
        PlayerRow row{};
        row.dataId = static_cast<uint16_t>(i + 1);
        player->StoreUnit(i, row);
    }
    player->SetUnitCount(4);
    EntryListMgr::get_Instance()->SetSelectedRow(3);
    window->OnShow(nullptr);
    EXPECT_EQ(window->GetSelectedUnit(), 3) << "the list's selection kept";
    EXPECT_NE(std::find(RenewSent().begin(), RenewSent().end(), 4031), RenewSent().end()) << "the targets asked";
    EntryListMgr::get_Instance()->SetSelectedRow(2);
    window->OnVisible(true);
    const EntryListMgr* entries = EntryListMgr::get_Instance();
    EXPECT_EQ(window->GetSelectedUnit(), entries->GetEntryAt(0)) << "the first unit listed";
    EXPECT_NE(window->GetSelectedUnit(), 2);
    ASSERT_EQ(entries->GetEntryCount(), 3);
    EXPECT_EQ(entries->IndexOfRow(0), -1) << "the player's own character is not listed";
}

TEST_F(UnitRefineTargetsTest, ARefreshLoadsTheTargetsBackgroundsDisabledAndClearsTheirRangeTexts)
{
    window->targetPictures = System::ArrayOf<NuvraEngine::UI::RawImage*>::New(3);
    window->rangeTexts = System::ArrayOf<NuvraEngine::UI::Text*>::New(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        const std::string n = std::to_string(i);
        window->targetPictures->At(i) = NewObject(("Back" + n).c_str())->AddComponent<NuvraEngine::UI::RawImage>();
        window->rangeTexts->At(i) = NewObject(("Range" + n).c_str())->AddComponent<NuvraEngine::UI::Text>();
        window->rangeTexts->At(i)->set_color(NuvraEngine::Color{0.0f, 1.0f, 0.0f, 1.0f});
    }
    window->targetPictures->At(1) = nullptr; // a missing picture is passed over
    window->Refresh(false);
    for (int32_t i = 0; i < 3; ++i)
    {
        const NuvraEngine::Color colour = window->rangeTexts->At(i)->get_color();
        EXPECT_FLOAT_EQ(colour.r, 1.0f) << i;
        EXPECT_FLOAT_EQ(colour.g, 0.0f) << i;
        EXPECT_FLOAT_EQ(colour.a, 0.0f) << i;
        if (NuvraEngine::UI::RawImage* picture = window->targetPictures->At(i))
        {
            EXPECT_FALSE(picture->get_enabled()) << i;
            // No loaded picture of that name yet: its object waits hidden for the load.
            EXPECT_FALSE(picture->get_gameObject()->get_activeSelf()) << i;
        }
    }
}
