// The upgrade entries' unlock lines on the window bench (window 195's lines from their line
// prefab), each filled by its line of the scene upgrade list: the level-too-low, unlock, get-more
// and unlocked lines draw their names, descriptions, holdings, previews and captions in the
// shipped font; the action plates and the markers are checked at key pixels within 2; a tap on
// the unlock line's button sends 3/60 with its entry id, read back at the bench's server. Written
// as "unlock-entry-lines.png".
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRowRecord.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/records/UpgradeEntryRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/TableFileLoad.h"
#include "game/data/tables/UpgradeEntryTable.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/common/views/ItemDisplay.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/unlocks/views/UnlockEntryLineCell.h"
#include "game/features/upgrade/SceneUpgradeMgr.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/tables/UpgradeEntryTableFile.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/UnlockEntryLayouts.h"
#include "tools/windows/WindowPrefabWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Lines = UnlockEntryLinesLayout;

constexpr uint16_t kLinesItem = 300;
constexpr uint16_t kLinesPreview = 400;
constexpr uint16_t kLinesBundle = 55;
constexpr uint16_t kLinesScene = 7;
constexpr uint16_t kLinesDoneFlag = 4;

// The four lines' entries: level 40 needed (the player has 30), exactly the 3 held, 4 needed with
// a way to get them, and one the player has done.
UpgradeEntryRow LinesRow(int32_t line)
{
    struct Spec
    {
        int16_t id;
        uint8_t level;
        uint16_t count;
        uint8_t getMore;
        uint16_t doneFlag;
    } specs[] = {{21, 40, 3, 0, 0}, {22, 1, 3, 0, 0}, {23, 1, 4, 1, 0}, {24, 1, 3, 0, kLinesDoneFlag}};
    const Spec& spec = specs[line];
    UpgradeEntryRow row{};
    row.entryId = spec.id;
    row.sceneKey = kLinesScene;
    row.sortKey = static_cast<uint8_t>(spec.id);
    row.requiredItemId = kLinesItem;
    row.requiredCount = spec.count;
    row.value16 = Lines::kDescriptionTextBase + static_cast<uint32_t>(line);
    row.value20 = kLinesBundle;
    row.doneFlag = spec.doneFlag;
    row.value24[0] = spec.getMore;
    row.dialogValue = spec.level;
    row.levelSlot = 1;
    return row;
}

void StoreLinesFixtures()
{
    auto* items = System::ArrayOf<ItemRow>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        items->At(i).Init(0);
        items->At(i).id = static_cast<uint16_t>(kLinesItem + 100 * i);
        items->At(i).nameText = i == 0 ? Lines::kItemNameText : Lines::kPreviewNameText;
        items->At(i).type = 120;
    }
    DataMgr::get_Instance()->StoreItemRows(items);
    auto* preview = System::ArrayOf<QuestRewardEntry>::New(1);
    preview->At(0).wordA = kLinesPreview;
    preview->At(0).value = 2;
    auto* bundles = System::ArrayOf<RewardRecord>::New(1);
    bundles->At(0) = RewardRecord{kLinesBundle, preview};
    DataMgr::get_Instance()->StoreRewardRecords(bundles);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetBagCapacity(20);
    PlayerRowRecord held = PlayerRowRecord::NewRow();
    held.id = kLinesItem;
    held.byteA = 3;
    player->SetItemRow(0, held);
    BagMgr::get_Instance()->RefreshItemEntry(held, 0);
    player->SetFlagByte(0, 0x08); // flag 4
    player->SetMainLevel(30);
    // The rows on file, loaded as the start-up loads the table.
    std::vector<UpgradeEntryRow> rows;
    for (int32_t i = 0; i < Lines::kLineCount; ++i)
        rows.push_back(LinesRow(i));
    auto* load = Runtime::New<TableFileLoad>(UpgradeEntryTable::kTableName, &UpgradeEntryTable::ReadFile, 0);
    EXPECT_TRUE(load->Load(NetTest::ManagedBytes(UpgradeEntryTableFile(rows)))) << "the upgrade entry table's file";
    SceneUpgradeMgr::get_Instance()->Load(kLinesScene, nullptr);
}

int32_t LineOfEntry(int16_t id)
{
    SceneUpgradeMgr* entries = SceneUpgradeMgr::get_Instance();
    for (int32_t i = 0; i < entries->GetCount(); ++i)
        if (entries->GetAt(i).entryId == id)
            return i;
    return -1;
}

void DestroyLinesManagers()
{
    for (void (*destroy)() : {&SceneUpgradeMgr::DestroyInstance, &UpgradeEntryTable::DestroyInstance, &BagMgr::DestroyInstance,
                              &PaidActionMgr::DestroyInstance})
        destroy();
}

class UnlockEntryLinesFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    UnlockEntryLinesFrameGLESTest() : WindowBenchFrameFixture(Lines::kWindowId) {}
    ~UnlockEntryLinesFrameGLESTest() override
    {
        bench.reset();
        DestroyUI(Lines::kWindowId);
        DestroyLinesManagers();
    }

    static constexpr float kScale = WindowBench::kWidth / 960.0f;
    // A canvas point of a line (from its centre) as a frame pixel.
    static bool NearInLine(WindowBench& frame, int32_t line, NuvraEngine::Vector2 at, const uint8_t* rgb)
    {
        return frame.Near(int(WindowBench::kWidth * 0.5f + at.x * kScale),
                          int(WindowBench::kHeight * 0.5f + (Lines::LineY(line) + at.y) * kScale), rgb);
    }
    void TapLine(int32_t line, NuvraEngine::Vector2 at)
    {
        bench->Tap(WindowBench::kWidth * 0.5f + at.x * kScale, WindowBench::kHeight * 0.5f - (Lines::LineY(line) + at.y) * kScale);
        bench->Frames(3);
    }
};
} // namespace

TEST_F(UnlockEntryLinesFrameGLESTest, TheLinesDrawTheirStatesAndTheUnlockButtonSends)
{
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.prefabs.push_back(UnlockEntryLinesPrefab());
    const auto texts = UnlockEntryLineTextRows();
    fixtures.texts.insert(fixtures.texts.end(), texts.begin(), texts.end());
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    DestroyLinesManagers();
    StoreLinesFixtures();
    bench->Frames(2);
    bench->Requests();

    ASSERT_TRUE(bench->Open(Lines::kWindowId));
    FixtureWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(Lines::kWindowId, window));
    std::vector<UnlockEntryLineCell*> cells;
    for (int32_t i = 0; i < Lines::kLineCount; ++i)
    {
        auto* cell = FindChildComponent<UnlockEntryLineCell>(window->get_gameObject(), System::String::NewUtf8(Lines::LineName(i).c_str()));
        ASSERT_NE(cell, nullptr) << i;
        ASSERT_NE(cell->actionButton, nullptr) << "the prefab keeps the cell's widgets";
        const int32_t line = LineOfEntry(LinesRow(i).entryId);
        ASSERT_GE(line, 0) << i;
        cell->Fill(line);
        cells.push_back(cell);
    }
    EXPECT_EQ(System::String::ToUtf8(cells[1]->holdingText->get_text()), "Held 3");
    bench->Frames(3);
    bench->Requests();
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"Line0/Name", "Line0/Description", "Line0/Action/Caption", "Line0/Preview/Name", "Line1/Holding",
                              "Line1/Action/Caption", "Line2/Holding", "Line2/Action/Caption", "Line3/Description", "Line3/Holding"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    EXPECT_EQ(bench->TextPixelsIn("Line0/Holding"), 0) << "below the required level nothing is held";
    EXPECT_EQ(bench->TextPixelsIn("Line0/Preview/Count"), 0) << "the preview's count is emptied";

    // Key pixels: the action plates near their left edge (off the captions); the unlocked line's
    // button is hidden and its marker shows instead.
    const NuvraEngine::Vector2 plateEdge{Lines::kActionCentre.x - Lines::kActionSize.x * 0.5f + 6.0f, 0.0f};
    EXPECT_TRUE(NearInLine(*bench, 0, plateEdge, Lines::kActionFill));
    EXPECT_TRUE(NearInLine(*bench, 2, plateEdge, Lines::kActionFill));
    EXPECT_TRUE(NearInLine(*bench, 1, plateEdge, Lines::kActionFill));
    EXPECT_TRUE(NearInLine(*bench, 3, plateEdge, Lines::kUnlockedFill));
    EXPECT_TRUE(NearInLine(*bench, 0, Lines::kLockedCentre, Lines::kLockedFill));
    EXPECT_TRUE(NearInLine(*bench, 3, Lines::kLockedCentre, Lines::kLineFill)) << "no locked marker once unlocked";
    std::string pngError;
    const std::string png = (std::filesystem::current_path() / "unlock-entry-lines.png").string();
    ASSERT_TRUE(bench->WritePng(png, pngError)) << pngError;
    EXPECT_TRUE(std::filesystem::exists(png));

    // The unlock line's button sends 3/60 with its entry id; the unlocked line's marker takes no
    // press of the hidden button.
    TapLine(1, plateEdge);
    TapLine(3, plateEdge);
    std::vector<std::vector<uint8_t>> unlocks;
    for (const LoopbackGameServer::ReceivedFrame& frame : bench->Requests())
        if (frame.group == 3 && frame.subtype == 60)
            unlocks.push_back(frame.body);
    EXPECT_EQ(unlocks, (std::vector<std::vector<uint8_t>>{{22, 0}}));
}
