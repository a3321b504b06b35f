// Window 27 on the window bench at 1136 x 640 through the OpenGL ES device, opened on entry 1 over
// unit rows, entry records, unit types and slot records of its own: the title, label and main
// entry's name drawn in the shipped font inside their labels; taps on the candidate list's first
// cell, on both booster toggles, on the confirm button and on the confirmation's third button
// send 4/21, read back by the record codec with the candidate, the slot and both boosters. The
// candidate list holds one line more than candidates, its last cell hidden. Written as
// "window-027.png".
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entrytraining/views/EntryTrainingHandlers.h"
#include "game/features/entrytraining/views/SlotTransferWindow.h"
#include "game/features/entrytraining/views/UnitRefineWindow.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/windows/PromptWindowPrefabs.h"
#include "tools/windows/RefineWindowLayouts.h"
#include "tools/windows/bench/WindowBench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
// Canvas units to window points (the scaler matches the 960-wide reference on this screen).
constexpr float kTransferScale = WindowBench::kWidth / 960.0f;

class SlotTransferFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    // The test's unit rows are the only ones: it starts from a new player data manager (a main
    // unit an earlier test stored in row 0 would be one more candidate) and its own go with it.
    SlotTransferFrameGLESTest() : WindowBenchFrameFixture(SlotTransferLayout::kWindowId) { PlayerDataMgr::DestroyInstance(); }
    ~SlotTransferFrameGLESTest() override
    {
        bench.reset();
        DestroyUI(SlotTransferLayout::kWindowId);
        for (void (*destroy)() : {&BagMgr::DestroyInstance, &LineupTables::DestroyInstance, &EntryListMgr::DestroyInstance,
                                  &PlayerDataMgr::DestroyInstance})
            destroy();
    }
    void TapAt(float x, float y)
    {
        bench->Tap(WindowBench::kWidth * 0.5f + x * kTransferScale, WindowBench::kHeight * 0.5f - y * kTransferScale);
        bench->Frames(2);
    }
    // Entry records 21-23 at stages 10, 250 and 10 with their unit types; rows 1 (the main entry:
    // record 10 in slot 2), 2 (record 11, rate 40) and 3 (record 13, rate 30); one of each booster.
    static void StoreTransferWorld()
    {
        EntryRecord records[3] = {};
        const uint8_t stages[] = {10, 250, 10};
        auto* types = System::ArrayOf<CharacterRow>::New(3);
        for (int32_t i = 0; i < 3; ++i)
        {
            records[i].id = static_cast<uint16_t>(21 + i);
            records[i].stage = stages[i];
            types->At(i).Init(0);
            types->At(i).id = static_cast<uint16_t>(21 + i);
            types->At(i).nameText = 940021u + static_cast<uint32_t>(i);
        }
        LineupTables::get_Instance()->StoreEntries(records, 3);
        DataMgr* data = DataMgr::get_Instance();
        data->StoreCharacterRows(types);
        auto* slots = System::ArrayOf<SkillRow>::New(3);
        const uint16_t ids[] = {10, 11, 13};
        const uint8_t rates[] = {80, 40, 30};
        for (int32_t i = 0; i < 3; ++i)
        {
            slots->At(i).Init(0);
            slots->At(i).id = ids[i];
            slots->At(i).nameText = 7000u + ids[i];
            slots->At(i).category = 3;
            slots->At(i).value27 = rates[i];
        }
        data->StoreSkillRows(slots);
        auto* items = System::ArrayOf<ItemRow>::New(2);
        items->At(0) = ItemFixtures::Row(SlotTransferWindow::kBoosterA, 60);
        items->At(1) = ItemFixtures::Row(SlotTransferWindow::kBoosterB, 60);
        data->StoreItemRows(items);
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        for (int32_t i = 1; i <= 3; ++i)
        {
            PlayerRow row{};
            row.dataId = static_cast<uint16_t>(20 + i);
            row.valueA = i == 1 ? 20 : 10;
            row.pairs[2] = PlayerRowPair{ids[i - 1], 5};
            player->StoreUnit(i, row);
        }
        player->SetUnitCount(4);
        player->SetBagCapacity(10);
        player->SetItemRow(1, ItemFixtures::Slot(SlotTransferWindow::kBoosterA));
        player->SetItemRow(2, ItemFixtures::Slot(SlotTransferWindow::kBoosterB));
        BagMgr::get_Instance()->LoadFromPlayerData();
    }
};

std::string TransferShown(NuvraEngine::UI::Text* text) { return System::String::ToUtf8(text->get_text()); }
} // namespace

TEST_F(SlotTransferFrameGLESTest, TapsChooseTheCandidateAndBoostersAndTheTransferIsSent)
{
    RegisterEntryTrainingClasses();
    RegisterEntryTrainingWindowClasses();
    RegisterPromptPrefabClasses();
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.layouts.push_back(SlotTransferWindowLayout());
    for (const auto& row : SlotTransferTextRows())
        fixtures.texts.push_back(row);
    fixtures.texts.push_back({940021, u"Brann"});
    fixtures.texts.push_back({7010, u"Ember Guard"});
    fixtures.prefabs.push_back(DialogWindowPrefab());
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    StoreTransferWorld();
    // The opener leaves the main list built (all kinds, row 0 left out).
    EntryListMgr::get_Instance()->RebuildEntryList(0, 0, 1, 0);

    // The dialog window is loaded (as the game preloads it) and hidden again.
    ASSERT_TRUE(bench->Open(DialogWindow::kWindowId));
    bench->GetUI()->HideWindow(DialogWindow::kWindowId, false);
    bench->Frames(2);
    ASSERT_TRUE(bench->Open(SlotTransferLayout::kWindowId, {1}));
    SlotTransferWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(SlotTransferLayout::kWindowId, window));
    bench->Frames(3);
    EXPECT_EQ(window->GetMainEntry(), 1);
    EXPECT_EQ(window->GetSlotPosition(), 2);
    EXPECT_EQ(TransferShown(window->GetRateText()), "0%");
    ASSERT_NE(window->GetCandidateList(), nullptr);
    EXPECT_EQ(EntryListMgr::get_Instance()->GetCandidateCount(), 2);
    EXPECT_EQ(window->GetCandidateList()->GetLineCount(), 3) << "one line more than candidates";
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"Title", "Label", "MainName", "MainSlot2/Name"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    const std::string png = (std::filesystem::current_path() / "window-027.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;

    // The candidate list's first cell (its line at the top of the list), then both boosters.
    const EntryListMgr* lists = EntryListMgr::get_Instance();
    const uint8_t first = lists->GetCandidateAt(0);
    TapAt(SlotTransferLayout::kCandidateListCentre.x,
          SlotTransferLayout::kCandidateListCentre.y + SlotTransferLayout::kListSize.y * 0.5f - SlotTransferLayout::kLineHeight * 0.5f);
    EXPECT_EQ(window->GetCandidate(), first);
    TapAt(SlotTransferLayout::kBoosterACentre.x, SlotTransferLayout::kBoosterACentre.y);
    TapAt(SlotTransferLayout::kBoosterBCentre.x, SlotTransferLayout::kBoosterBCentre.y);
    EXPECT_TRUE(window->IsBoosterAOn());
    EXPECT_TRUE(window->IsBoosterBOn());
    bench->Requests();
    TapAt(SlotTransferLayout::kConfirmCentre.x, SlotTransferLayout::kConfirmCentre.y);
    bench->Frames(3);
    ASSERT_TRUE(bench->GetUI()->IsWindowVisible(DialogWindow::kWindowId)) << "the confirmation";
    bench->Frames(2);
    bench->Tap(775.0f, 416.0f);
    bench->Frames(2);
    const auto requests = bench->Requests();
    const LoopbackGameServer::ReceivedFrame* sent = nullptr;
    for (const auto& frame : requests)
        if (frame.group == SlotTransferWindow::kTransferGroup && frame.subtype == SlotTransferWindow::kTransferSubtype)
            sent = &frame;
    ASSERT_NE(sent, nullptr) << requests.size() << " requests";
    SlotTransferRequest request{};
    ASSERT_TRUE(WindowBench::Decode(*sent, request));
    EXPECT_EQ(request.mainEntry, 1);
    EXPECT_EQ(request.candidate, first);
    EXPECT_EQ(request.position, 2);
    EXPECT_EQ(request.boosterA, SlotTransferWindow::kBoosterA);
    EXPECT_EQ(request.boosterB, SlotTransferWindow::kBoosterB);
    PromptMgr::DestroyInstance();
}
