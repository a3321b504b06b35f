// Window 27 over unit rows of the player data, entry records, unit types and skill rows written by
// the table writer: the rate's stage distance across the byte wrap and its single-precision
// factor, the slot chosen on opening, candidates shown and compared, the boosters' toggles and
// their refusals, and the confirmation and the 4/21 it sends.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entrytraining/views/EntryTrainingHandlers.h"
#include "game/features/entrytraining/views/SlotTransferWindow.h"
#include "game/features/entrytraining/views/UnitRefineWindow.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/data/AttributeFixtures.h"
#include "tests/game/data/LineupTableFixtures.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct TransferSent
{
    int32_t code; // group * 1000 + subtype
    std::vector<uint8_t> body;
};

std::vector<TransferSent>& Sent()
{
    static std::vector<TransferSent> sent;
    return sent;
}

std::vector<std::string>& Tips()
{
    static std::vector<std::string> tips;
    return tips;
}

// A kind the bag counts by amount.
constexpr uint8_t kBoosterKind = 60;

SkillRow Slot(uint16_t id, uint8_t quality, uint8_t kind, uint8_t rate)
{
    SkillRow skill{};
    skill.Init(0);
    skill.id = id;
    skill.nameText = 7000u + id;
    skill.category = quality;
    skill.value7 = kind;
    skill.value27 = rate;
    return skill;
}

class SlotTransferWindowTest : public ApiTest
{
protected:
    SlotTransferWindowTest()
    {
        RegisterEntryTrainingClasses();
        RegisterEntryTrainingWindowClasses();
        Reset();
        NetClient::SetOfflineSendPrinter([](uint8_t group, uint8_t subtype, const uint8_t* body, int32_t length) {
            Sent().push_back({group * 1000 + subtype, std::vector<uint8_t>(body, body + length)});
        });
        ItemFixtures::Store({ItemFixtures::Row(SlotTransferWindow::kBoosterA, kBoosterKind),
                             ItemFixtures::Row(SlotTransferWindow::kBoosterB, kBoosterKind)});
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler([](int32_t style, System::String* text) {
            Tips().push_back(std::to_string(style) + " " + System::String::ToUtf8(text));
        });
        StoreWorld();
        window = NewObject("UI027")->AddComponent<SlotTransferWindow>();
        NuvraEngine::GameObject* root = window->get_gameObject();
        rateText = NewObject("Rate", root)->AddComponent<NuvraEngine::UI::Text>();
        confirm = NewObject("Confirm", root)->AddComponent<NuvraEngine::UI::Image>();
        emptyHint = NewObject("EmptyHint", root);
        for (const char* side : {"CompareMain", "CompareCandidate"})
        {
            NuvraEngine::GameObject* panel = NewObject(side, root);
            NewObject("Name", panel)->AddComponent<NuvraEngine::UI::Text>();
        }
        for (const char* booster : {"BoosterA", "BoosterB"})
        {
            NuvraEngine::GameObject* toggle = NewObject(booster, root);
            NewObject("Count", toggle)->AddComponent<NuvraEngine::UI::Text>();
        }
        window->InitWidgets();
    }
    ~SlotTransferWindowTest() override
    {
        NetClient::SetOfflineSendPrinter(nullptr);
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        Reset();
    }
    static void Reset()
    {
        Sent().clear();
        Tips().clear();
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        LineupTables::DestroyInstance();
        EntryListMgr::DestroyInstance();
        BagMgr::DestroyInstance();
        PromptMgr::DestroyInstance();
    }
    // Entry records 1-3 at stages 10, 250 and 10; unit rows 1 (the main entry, level 20: slot 2
    // holds record 10, slot 3 the fixed record 12), 2 (record 11 at slot 2, rate 40, stage 250)
    // and 3 (record 13 at slot 2, rate 30, stage 10); row 4 holds a fixed record at slot 2.
    static void StoreWorld()
    {
        std::vector<EntryRecord> records;
        const uint8_t stages[] = {10, 250, 10, 10};
        for (uint16_t id = 1; id <= 4; ++id)
        {
            EntryRecord record{};
            record.id = id;
            record.stage = stages[id - 1];
            records.push_back(record);
        }
        ASSERT_TRUE(LoadLineupRows(LineupTable::Entries, records.data(), records.size()));
        DataMgr::get_Instance()->StoreSkillRows(LoadedRows<SkillRow>(
            "DataTable09", {Slot(10, 3, 0, 80), Slot(11, 3, 0, 40), Slot(12, 3, 2, 90), Slot(13, 3, 0, 30),
                            Slot(14, 3, 2, 70)}));
        ScannedRows<CharacterRow> types;
        for (uint16_t id = 1; id <= 4; ++id)
        {
            CharacterRow type{};
            type.Init(0);
            type.id = id;
            type.nameText = 8000u + id;
            types.push_back(type);
        }
        DataMgr::get_Instance()->StoreCharacterRows(LoadedRows("DataTable07", types));
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        const uint16_t ids[] = {1, 1, 2, 3, 4};
        const uint16_t slots2[] = {0, 10, 11, 13, 14};
        for (int32_t i = 0; i < 5; ++i)
        {
            PlayerRow row{};
            row.dataId = i == 0 ? 0 : ids[i];
            row.valueA = i == 1 ? 20 : 10;
            row.pairs[2] = PlayerRowPair{slots2[i], 5};
            if (i == 1)
                row.pairs[3] = PlayerRowPair{12, 3};
            player->StoreUnit(i, row);
        }
        player->SetUnitCount(5);
    }
    static void Own(uint8_t a, uint8_t b)
    {
        BagMgr::DestroyInstance();
        if (a != 0)
            BagMgr::get_Instance()->CreateAndPut(ItemFixtures::Slot(SlotTransferWindow::kBoosterA, a), 1);
        if (b != 0)
            BagMgr::get_Instance()->CreateAndPut(ItemFixtures::Slot(SlotTransferWindow::kBoosterB, b), 2);
    }
    std::string Shown(NuvraEngine::UI::Text* text) const { return System::String::ToUtf8(text->get_text()); }

    EchoTextSource texts{"#"};
    SlotTransferWindow* window = nullptr;
    NuvraEngine::UI::Text* rateText = nullptr;
    NuvraEngine::UI::Image* confirm = nullptr;
    NuvraEngine::GameObject* emptyHint = nullptr;
};
} // namespace

TEST(SlotTransferRateTest, TheStageDistanceWrapsAtTheByteAndTheFactorIsSinglePrecision)
{
    struct Case
    {
        uint8_t mainStage, candidateStage, distance;
    } distances[] = {{10, 250, 16}, {250, 10, 16}, {7, 7, 0}, {0, 128, 128}, {0, 129, 127}, {129, 0, 127}, {255, 0, 1}};
    for (const Case& c : distances)
        EXPECT_EQ(SlotTransferWindow::StageDistance(c.mainStage, c.candidateStage), c.distance)
            << int(c.mainStage) << " " << int(c.candidateStage);
    struct Rate
    {
        float multiplier;
        uint8_t baseRate, mainStage, candidateStage;
        float rate;
        int32_t percent;
    } rates[] = {
        {1.0f, 100, 10, 250, 1.42f, 100}, // 16 apart across the wrap: factor 1.42
        {1.5f, 80, 5, 5, 1.8f, 100},      // booster A, equal stages: 1.5 x 0.8 x 1.5, shown as 100
        {1.0f, 40, 10, 250, 0.568f, 56},  // the whole part, not rounded
        {1.5f, 40, 10, 250, 0.852f, 85},
        {1.0f, 80, 0, 100, 0.8f, 80},     // a distance of 100: factor 1.0
        {1.0f, 50, 0, 129, 0.4325f, 43},
        {1.0f, 0, 3, 3, 0.0f, 0},
    };
    for (const Rate& r : rates)
    {
        const float rate = SlotTransferWindow::ComputeRate(r.multiplier, r.baseRate, r.mainStage, r.candidateStage);
        EXPECT_FLOAT_EQ(rate, r.rate) << r.multiplier << " " << int(r.baseRate);
        EXPECT_EQ(SlotTransferWindow::RatePercent(rate), r.percent) << r.multiplier << " " << int(r.baseRate);
    }
}

TEST_F(SlotTransferWindowTest, OpeningChoosesTheFirstRatedSlotAndWaitsForACandidate)
{
    Own(1, 1);
    window->Refresh(1);
    EXPECT_EQ(window->GetMainEntry(), 1);
    EXPECT_EQ(window->GetSlotPosition(), 2);
    EXPECT_EQ(window->GetCandidate(), 0);
    // Rows 2 and 3 qualify at slot 2; row 4's record is fixed.
    EntryListMgr* lists = EntryListMgr::get_Instance();
    ASSERT_EQ(lists->GetCandidateCount(), 2);
    EXPECT_EQ(lists->IndexOfCandidate(4), -1);
    EXPECT_FALSE(emptyHint->get_activeSelf());
    EXPECT_EQ(Shown(rateText), "0%");
    EXPECT_EQ(System::String::ToUtf8(ColorTable::ToHex(confirm->get_color())), "999999FF") << "grey without a candidate";
    EXPECT_FALSE(window->GetCompare(1).root->get_activeSelf());
    EXPECT_EQ(Shown(window->GetCompare(0).nameText), "#7010");

    // Opened without an entry: the first entry of the main list (row 0 left out).
    window->Refresh(0);
    EXPECT_EQ(window->GetMainEntry(), lists->GetEntryAt(0));
    EXPECT_NE(window->GetMainEntry(), 0);

    // A fixed slot is refused and the selection stays; a slot without candidates hides the list.
    window->Refresh(1);
    Tips().clear();
    window->SelectSlot(3);
    EXPECT_EQ(Tips(), std::vector<std::string>{"7 #69976"});
    EXPECT_EQ(window->GetSlotPosition(), 2);
    window->SelectSlot(4);
    EXPECT_EQ(window->GetSlotPosition(), 4);
    EXPECT_EQ(lists->GetCandidateCount(), 0);
    EXPECT_TRUE(emptyHint->get_activeSelf());
    EXPECT_EQ(window->GetCandidate(), 0);
}

TEST_F(SlotTransferWindowTest, ACandidateShowsItsRateAndTheBoostersChangeIt)
{
    Own(2, 1);
    window->Refresh(1);
    // A booster without a listed candidate: tip 20764.
    window->OnBoosterToggle(1);
    EXPECT_EQ(Tips(), std::vector<std::string>{"7 #20764"});
    EXPECT_FALSE(window->IsBoosterAOn());

    window->ShowCandidate(2);
    EXPECT_EQ(window->GetCandidate(), 2);
    EXPECT_EQ(Shown(rateText), "56%") << "rate 40 with stages 10 and 250";
    EXPECT_EQ(System::String::ToUtf8(ColorTable::ToHex(confirm->get_color())), "F5F5F5FF");
    EXPECT_TRUE(window->GetCompare(1).root->get_activeSelf());
    EXPECT_EQ(Shown(window->GetCompare(1).nameText), "#7011");
    EXPECT_EQ(Shown(window->GetBooster(0).countText),
              "x" + std::to_string(BagMgr::get_Instance()->CountOfId(SlotTransferWindow::kBoosterA)));

    struct Step
    {
        int32_t which;
        bool a, b;
        float multiplier;
        const char* rate;
    } steps[] = {
        {1, true, false, 1.5f, "85%"},
        {2, true, true, 1.5f, "85%"}, // booster B leaves the multiplier
        {1, false, true, 1.0f, "56%"},
        {3, false, true, 1.0f, "56%"}, // another value only recomputes
    };
    for (const Step& s : steps)
    {
        window->OnBoosterToggle(s.which);
        EXPECT_EQ(window->IsBoosterAOn(), s.a) << s.which;
        EXPECT_EQ(window->IsBoosterBOn(), s.b) << s.which;
        EXPECT_FLOAT_EQ(window->GetRateMultiplier(), s.multiplier) << s.which;
        EXPECT_EQ(Shown(rateText), s.rate) << s.which;
    }
    // Candidate 3 (same stage, rate 30): 45.
    window->ShowCandidate(3);
    EXPECT_EQ(Shown(rateText), "45%");

    // None of booster A owned: the dialog offers the shop and nothing flips.
    Own(0, 1);
    window->OnBoosterToggle(1);
    EXPECT_FALSE(window->IsBoosterAOn());
    EXPECT_FLOAT_EQ(window->GetRateMultiplier(), 1.0f);
    EXPECT_EQ(Tips().size(), 1u) << "a dialog, not a tip";
}

TEST_F(SlotTransferWindowTest, TheConfirmationSendsTheTransferWithTheBoosters)
{
    UIMgr::ResetStatics();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    auto* dialog = NewObject("Dialog")->AddComponent<DialogWindow>();
    ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
    texts.Set(SlotTransferWindow::kConfirmThirdText, "{0}>{1}");
    Own(1, 1);
    window->Refresh(1);
    window->OnConfirm();
    EXPECT_EQ(dialog->GetTitle(), nullptr) << "no candidate: no dialog";
    window->ShowCandidate(2);
    window->OnBoosterToggle(1);
    window->OnBoosterToggle(2);
    window->OnConfirm();
    ASSERT_NE(dialog->GetTitle(), nullptr);
    EXPECT_EQ(System::String::ToUtf8(dialog->GetTitle()), "#20768");
    EXPECT_EQ(System::String::ToUtf8(dialog->GetText()), "#20769\n#20770\n#7010>#7011");
    EXPECT_EQ(dialog->GetButtonCallback(0), nullptr);
    EXPECT_EQ(dialog->GetButtonCallback(1), nullptr);
    ASSERT_TRUE(Sent().empty());
    dialog->PressMessageButton(2);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].code, 4021);
    // Main entry 1, candidate 2, slot 2, booster A 6551 (0x1997), booster B 6586 (0x19BA).
    EXPECT_EQ(Sent()[0].body, (std::vector<uint8_t>{1, 2, 2, 0x97, 0x19, 0xBA, 0x19}));
    Sent().clear();
    window->OnBoosterToggle(1);
    window->OnBoosterToggle(2);
    window->SendTransfer();
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].body, (std::vector<uint8_t>{1, 2, 2, 0, 0, 0, 0}));

    // A candidate whose slot is fixed is refused before the dialog.
    Tips().clear();
    window->Select(1, 4, 2);
    window->OnConfirm();
    EXPECT_EQ(Tips(), std::vector<std::string>{"7 #68714"});

    UIMgr::ResetStatics();
}

// Paging through the main list: a step to the line shown does nothing, a step past the end does
// nothing, and a step onto an entry without a qualifying slot keeps the slot position. A shown
// entry that names no row opens on the first entry with one warning.
TEST_F(SlotTransferWindowTest, PagingStopsAtTheShownLineAndTheEndAndAnUnknownEntryOpensTheFirst)
{
    Own(1, 1);
    window->Refresh(0);
    EntryListMgr* lists = EntryListMgr::get_Instance();
    ASSERT_EQ(lists->GetEntryCount(), 4);
    const uint8_t first = lists->GetEntryAt(0);
    EXPECT_EQ(window->GetMainEntry(), first);
    EXPECT_EQ(window->GetLastLine(), 0);
    struct Step
    {
        int32_t step;
        int32_t line;  // the last line afterwards
        uint8_t entry; // the main entry afterwards (its list line)
    } steps[] = {{0, 0, 0}, {1, 1, 1}, {1, 2, 2}, {1, 3, 3}, {1, 3, 3}, {-1, 2, 2}};
    for (const Step& s : steps)
    {
        window->StepEntry(s.step);
        EXPECT_EQ(window->GetLastLine(), s.line) << s.step << " to " << s.line;
        EXPECT_EQ(window->GetMainEntry(), lists->GetEntryAt(s.entry)) << s.step << " to " << s.line;
        EXPECT_EQ(lists->GetSelectedRow(), window->GetMainEntry());
    }
    // Row 4 holds only a fixed slot record: the slot position stays where it was.
    const int32_t line4 = lists->IndexOfRow(4);
    if (line4 == window->GetLastLine())
        window->StepEntry(line4 == 0 ? 1 : -1);
    window->Select(window->GetMainEntry(), 0, 3);
    window->StepEntry(line4 - window->GetLastLine());
    ASSERT_EQ(window->GetMainEntry(), 4);
    EXPECT_EQ(window->GetSlotPosition(), 3);

    LogCapture log;
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = 77;
    window->OnShow(args);
    EXPECT_EQ(window->GetMainEntry(), first);
    int32_t warnings = 0;
    for (const CapturedMessage& message : log.Messages())
        warnings += message.text.find("entry 77 names no row") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    args->At(0) = 3;
    window->OnShow(args);
    EXPECT_EQ(window->GetMainEntry(), 3);
}

// The candidate list's cells: one per candidate with the selection marker on the chosen one, the
// extra last line's cell hidden; a cell's click shows its candidate.
TEST_F(SlotTransferWindowTest, TheCandidateCellsShowTheirEntriesTheLastOneHiddenAndAClickChooses)
{
    Own(1, 1);
    window->Refresh(1);
    EntryListMgr* lists = EntryListMgr::get_Instance();
    ASSERT_EQ(lists->GetCandidateCount(), 2);
    NuvraEngine::GameObject* line = NewObject("Line");
    NuvraEngine::GameObject* button = NewObject("Button", line);
    button->AddComponent<NuvraEngine::UI::Image>();
    button->AddComponent<NuvraEngine::UI::Button>();
    NewObject("Icon", button)->AddComponent<NuvraEngine::UI::Image>();
    NewObject("Level", button)->AddComponent<NuvraEngine::UI::Text>();
    NewObject("Selected", button);
    SlotTransferCellWidgets cell;
    cell.Bind(line);
    ASSERT_EQ(cell.root, button) << "the candidate cell's root is its button";
    texts.Set(SlotTransferWindow::kLevelText, "Lv.{0}");
    for (int32_t index = 0; index <= lists->GetCandidateCount(); ++index)
    {
        window->FillCandidateCell(index, cell);
        const bool listed = index < lists->GetCandidateCount();
        EXPECT_EQ(cell.root->get_activeSelf(), listed) << index;
        if (listed)
        {
            EXPECT_EQ(System::String::ToUtf8(cell.levelText->get_text()), "Lv.10") << index;
            EXPECT_FALSE(cell.selectedMarker->get_activeSelf()) << index;
        }
    }
    // A click on the second cell chooses its entry; refilled, its marker shows.
    window->FillCandidateCell(1, cell);
    cell.button->get_onClick()->Invoke();
    EXPECT_EQ(window->GetCandidate(), lists->GetCandidateAt(1));
    window->FillCandidateCell(1, cell);
    EXPECT_TRUE(cell.selectedMarker->get_activeSelf());
    window->FillCandidateCell(-1, cell);
    EXPECT_TRUE(cell.root->get_activeSelf()) << "a negative index fills nothing";
}

// Window 27's line adapters: the entry list scrolled through 50 lines has each pooled line show
// the entry of its line, and each adapter keeps the window it filled through; with window 27 not
// registered a fill leaves the line alone and forgets the window.
TEST_F(SlotTransferWindowTest, Window27LinesScrolledThrough50LinesShowTheirEntries)
{
    texts.Set(SlotTransferWindow::kLevelText, "Lv.{0}");
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t i = 5; i < 60; ++i)
    {
        PlayerRow row{};
        row.dataId = 2;
        row.valueA = static_cast<uint16_t>(100 + i);
        player->StoreUnit(i, row);
    }
    player->SetUnitCount(60);
    EntryListMgr* lists = EntryListMgr::get_Instance();
    lists->RebuildEntryList(0, 0, 0, 0);
    ASSERT_GE(lists->GetEntryCount(), 50);

    UIMgr::ResetStatics();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    ASSERT_TRUE(ui->RegisterWindow(SlotTransferWindow::kWindowId, window));
    NuvraEngine::GameObject* area = NewObject("Entries", window->get_gameObject());
    auto* list = area->AddComponent<LoopScrollList>();
    NuvraEngine::GameObject* line = NewObject("Line", area);
    NewObject("Level", line)->AddComponent<NuvraEngine::UI::Text>();
    line->AddComponent<Window27LineA>();
    list->Configure(line, 4);
    list->EnsureInit();
    ASSERT_TRUE(list->SetLineCount(50));
    auto level = [&](int32_t row) {
        return System::String::ToUtf8(list->GetRow(row)->GetComponentInChildren<NuvraEngine::UI::Text>()->get_text());
    };
    for (int32_t first = 0; first + 4 <= 50; ++first)
    {
        list->ScrollToLine(first);
        for (int32_t row = 0; row < 4; ++row)
        {
            const int32_t shown = list->LineOfRow(row);
            ASSERT_EQ(shown, first + row);
            EXPECT_EQ(list->GetRow(row)->GetComponent<Window27LineA>()->GetWindow(), window);
            const PlayerRow unit = player->GetUnitRow(lists->GetEntryAt(shown));
            if (unit.dataId != 0)
            {
                ASSERT_EQ(level(row), "Lv." + std::to_string(unit.Level())) << "line " << shown;
            }
        }
    }

    UIMgr::ResetStatics();
    UIMgr::Attach(NewObject("OtherUIMgr"));
    list->GetRow(0)->GetComponentInChildren<NuvraEngine::UI::Text>()->set_text(System::String::NewUtf8("kept"));
    list->GetRow(0)->GetComponent<Window27LineA>()->Fill(9);
    EXPECT_EQ(level(0), "kept");
    EXPECT_EQ(list->GetRow(0)->GetComponent<Window27LineA>()->GetWindow(), nullptr);
    UIMgr::ResetStatics();
}
