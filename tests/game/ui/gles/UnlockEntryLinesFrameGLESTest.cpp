// The unlock entry list's lines on the window bench (window 195's lines from their line prefab),
// each filled by its line from the unlock list read from a table file of the table writer: the
// level-too-low, unlock, get-more and unlocked lines draw their names, descriptions, holdings,
// previews and captions in the shipped font; the action plates and the unlocked marker are
// checked at key pixels within 2; a tap on the unlock line's button sends 3/60 with its entry id,
// read back at the bench's server. Written as "unlock-entry-lines.png".
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/ItemPackRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/text/PlaceholderValues.h"
#include "game/framework/TextUtil.h"
#include "game/features/unlocks/UnlockEntryLineCell.h"
#include "game/features/unlocks/UnlockEntryMgr.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/tables/TableFileWriter.h"
#include "tools/windows/UnlockEntryLayouts.h"
#include "tools/windows/WindowPrefabWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Lines = UnlockEntryLinesLayout;

constexpr uint16_t kLinesItem = 700;
constexpr uint8_t kLinesItemType = 44;
constexpr uint16_t kLinesPreview = 800;
constexpr uint16_t kLinesBundle = 900;
constexpr uint16_t kLinesUnlockedFlag = 5004;

// The four lines: level 40 needed (the player has 30), 5 needed (held 5), 8 needed with a way to
// get more, and one the player has unlocked.
std::vector<uint8_t> UnlockLinesTable()
{
    struct Row
    {
        uint16_t id, count, flag;
        uint8_t getMore, level;
    } rows[] = {{21, 5, 5001, 1, 40}, {22, 5, 5002, 0, 1}, {23, 8, 5003, 1, 1}, {24, 5, kLinesUnlockedFlag, 0, 1}};
    TableFileWriter writer(Lines::kLineCount);
    for (int32_t i = 0; i < Lines::kLineCount; ++i)
    {
        const Row& r = rows[i];
        writer.WriteUInt16(r.id);
        writer.WriteUInt16(kLinesItem);
        writer.WriteUInt16(r.count);
        writer.WriteUInt32(Lines::kDescriptionTextBase + static_cast<uint32_t>(i));
        writer.WriteUInt16(kLinesBundle);
        writer.WriteUInt16(r.flag);
        writer.WriteUInt8(r.getMore);
        writer.WriteUInt8(r.level);
        writer.WriteUInt16(77);
    }
    return writer.GetBytes();
}

class UnlockEntryLinesFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    UnlockEntryLinesFrameGLESTest() : WindowBenchFrameFixture(Lines::kWindowId) {}
    ~UnlockEntryLinesFrameGLESTest() override
    {
        bench.reset();
        DestroyUI(Lines::kWindowId);
        TextUtil::SetValueResolver(nullptr);
        UnlockEntryMgr::DestroyInstance();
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
    PlaceholderValues::Install();

    UnlockEntryMgr::DestroyInstance();
    const std::vector<uint8_t> table = UnlockLinesTable();
    ASSERT_TRUE(UnlockEntryMgr::get_Instance()->ReadTable(table.data(), table.size()));
    auto* items = System::ArrayOf<ItemRow>::New(2);
    items->At(0).id = kLinesItem;
    items->At(0).type = kLinesItemType;
    items->At(0).nameText = Lines::kItemNameText;
    items->At(1).id = kLinesPreview;
    items->At(1).type = 60;
    items->At(1).nameText = Lines::kPreviewNameText;
    DataMgr::get_Instance()->StoreItemRows(items);
    auto* packs = System::ArrayOf<ItemPackRow>::New(1);
    packs->At(0).Init(0);
    packs->At(0).id = kLinesBundle;
    packs->At(0).items->At(0) = ItemCountEntry{kLinesPreview, 2};
    DataMgr::get_Instance()->StoreItemPackRows(packs);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    auto* roles = System::ArrayOf<RoleEntry>::New(1);
    roles->At(0) = RoleEntry{30, 0};
    player->SetRoleEntries(roles);
    player->SetResourceAmount(kLinesItemType, 5);
    player->SetFlag(kLinesUnlockedFlag, true);

    ASSERT_TRUE(bench->Open(Lines::kWindowId));
    FixtureWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(Lines::kWindowId, window));
    std::vector<UnlockEntryLineCell*> cells;
    for (int32_t i = 0; i < Lines::kLineCount; ++i)
    {
        auto* cell = FindChildComponent<UnlockEntryLineCell>(window->get_gameObject(), System::String::NewUtf8(Lines::LineName(i).c_str()));
        ASSERT_NE(cell, nullptr) << i;
        ASSERT_NE(cell->actionButton, nullptr) << "the prefab keeps the cell's widgets";
        cell->FillItem(i);
        cells.push_back(cell);
    }
    EXPECT_EQ(System::String::ToUtf8(cells[1]->holdingText->get_text()), "Held 5");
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
        if (frame.group == UnlockEntryMgr::kUnlockGroup && frame.subtype == UnlockEntryMgr::kUnlockSubtype)
            unlocks.push_back(frame.body);
    EXPECT_EQ(unlocks, (std::vector<std::vector<uint8_t>>{{22, 0}}));
}
