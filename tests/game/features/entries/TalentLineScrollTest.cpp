// Window 33's grid scrolled through 50 lines: each pooled line is filled by the window with the
// four slots of the line it shows (line x 4 + cell + 1), whichever pooled line that is.
#include "tests/game/features/entries/TalentTreeFixture.h"

TEST_F(TalentTreeWindowTest, AGridScrolledThrough50LinesFillsEachLineWithItsSlots)
{
    // 200 entries of the leader's kind in tab 0, slot s of max level (s - 1) % 9 + 1, none learned.
    constexpr int32_t kEntries = 200;
    std::vector<TalentEntry> entries(kEntries);
    for (int32_t i = 0; i < kEntries; ++i)
        entries[i] = TalentEntry{static_cast<uint16_t>(i + 1), 2, 0, i == 0 ? 700u : 0u, static_cast<uint8_t>(i + 1), 0, 0,
                                 static_cast<uint8_t>(i % 9 + 1), {}, 0};
    EntryRuleTables::get_Instance()->StoreTalentEntries(entries.data(), kEntries);
    PlayerDataMgr::get_Instance()->SetTalentTable(0, System::ArrayOf<uint8_t>::New(256));
    window->Show(System::ArrayOf<int32_t>::New(1));
    LoopScrollList* grid = window->GetGrid();
    ASSERT_EQ(grid->GetLineCount(), kEntries / TalentLineItem::kCells);

    constexpr int32_t kPooled = 3;
    for (int32_t first = 0; first + kPooled <= grid->GetLineCount(); ++first)
    {
        grid->ScrollToLine(first);
        for (int32_t row = 0; row < kPooled; ++row)
        {
            const int32_t line = grid->LineOfRow(row);
            ASSERT_EQ(line, first + row);
            std::string expected;
            for (int32_t cell = 0; cell < TalentLineItem::kCells; ++cell)
            {
                const int32_t slot = line * TalentLineItem::kCells + cell + 1;
                expected += (cell == 0 ? "0/" : " 0/") + std::to_string((slot - 1) % 9 + 1);
            }
            ASSERT_EQ(Cells(row), expected) << "line " << line;
        }
    }
}
