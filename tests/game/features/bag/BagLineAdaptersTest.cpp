// Window 71's line adapter: the bag page scrolled through its 50 lines has each cell of each
// pooled line bound to its place (line x 4 + cell), the owned entries' cells selecting and the
// locked line's cells expanding.
#include "tests/game/features/bag/BagWindowFixture.h"

TEST_F(BagWindowTest, Window71LinesScrolledThrough50LinesBindEachCellToItsPlace)
{
    // Capacity 196 (49 lines) and the locked line: 50 lines.
    PlayerDataMgr::get_Instance()->SetBagCapacity(196);
    for (uint16_t i = 0; i < 196; ++i)
        Own(i, static_cast<uint16_t>(1 + i % 5));
    Show(0);
    ASSERT_EQ(window->grid->GetLineCount(), 50);
    for (int32_t first = 0; first + window->grid->GetRowCount() <= 50; ++first)
    {
        window->grid->ScrollToLine(first);
        for (int32_t row = 0; row < window->grid->GetRowCount(); ++row)
        {
            const int32_t line = window->grid->LineOfRow(row);
            if (line < 0)
                continue;
            for (int32_t i = 0; i < Window71PageLine::kCellsPerLine; ++i)
            {
                BagCell* cell = CellOf(row, i);
                ASSERT_EQ(cell->index, line * 4 + i) << "line " << line;
                ASSERT_EQ(cell->click, line < 49 ? BagCell::Click::Select : BagCell::Click::Expand) << "line " << line;
            }
        }
    }
}
