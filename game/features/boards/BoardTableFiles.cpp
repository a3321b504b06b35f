/*
 * Parses the two leaderboard table files into row arrays and hands them to their singletons. Loads
 * pairs each table name with its reader; a reader takes the rows through a ListRowCursor, asks the
 * cursor whether the file was used up correctly, and only then replaces the stored table.
 */
#include "game/features/boards/BoardTableFiles.h"

#include "game/data/tables/ListRowCursor.h"
#include "game/data/tables/TableFileLoad.h"
#include "game/features/boards/BoardTable.h"
#include "game/features/boards/RankingKind.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"

bool BoardTableFiles::ReadBoards(int32_t, const uint8_t* bytes, size_t length)
{
    ListRowCursor file{bytes, length};
    // The order of the Take calls is the file's column order, 19 bytes per board row; the && chain
    // stops at the first field that cannot be taken.
    auto* rows = file.TakeRows<BoardRow>(kBoardRowBytes, [&](BoardRow& row) {
        file.Take(row.BoardId) && file.Take(row.GroupId) && file.Take(row.NameTextId) && file.Take(row.DescriptionTextId) &&
            file.Take(row.RequestKind) && file.Take(row.BoardNumber) && file.Take(row.RewardId) && file.Take(row.Flags);
    });
    // Storing waits for this check, so a refused file never replaces rows that are already in use.
    if (!file.Done(kBoards))
        return false;
    // A valid file with zero rows is stored as null, which BoardTable counts as an empty table.
    BoardTable::get_Instance()->Store(rows->GetLength() == 0 ? nullptr : rows);
    return true;
}

bool BoardTableFiles::ReadRankingKinds(int32_t, const uint8_t* bytes, size_t length)
{
    ListRowCursor file{bytes, length};
    // Same scheme as the boards, with 13 bytes per row.
    auto* rows = file.TakeRows<RankingKindRow>(kRankingKindRowBytes, [&](RankingKindRow& row) {
        file.Take(row.KindValue) && file.Take(row.Category) && file.Take(row.ScoreTextId) && file.Take(row.ValueTextId) &&
            file.Take(row.TitleTableId);
    });
    if (!file.Done(kRankingKinds))
        return false;
    RankingKind::get_Instance()->Store(rows->GetLength() == 0 ? nullptr : rows);
    return true;
}

std::vector<TableFileLoad*> BoardTableFiles::Loads()
{
    return {Runtime::New<TableFileLoad>(kBoards, &ReadBoards, 0), Runtime::New<TableFileLoad>(kRankingKinds, &ReadRankingKinds, 0)};
}
