#include "tools/tables/BoardTableFile.h"

#include "game/features/boards/BoardTableFiles.h"
#include "tools/tables/TableFileWriter.h"

namespace
{
// The flags word whose flag `flag` (numbered from 1) is set, as the board rows test it.
uint16_t BoardFlagWord(int32_t flag)
{
    for (int32_t bit = 0; bit < 16; ++bit)
    {
        BoardRow row{};
        row.Flags = static_cast<uint16_t>(1u << bit);
        if (row.HasFlag(flag))
            return row.Flags;
    }
    return 0;
}
} // namespace

std::vector<uint8_t> BoardTableFile(const std::vector<BoardRow>& rows)
{
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const BoardRow& row : rows)
    {
        writer.WriteUInt16(row.BoardId);
        writer.WriteUInt16(row.GroupId);
        writer.WriteUInt32(row.NameTextId);
        writer.WriteUInt32(row.DescriptionTextId);
        writer.WriteUInt8(row.RequestKind);
        writer.WriteUInt16(row.BoardNumber);
        writer.WriteUInt16(row.RewardId);
        writer.WriteUInt16(row.Flags);
    }
    return writer.GetBytes();
}

std::vector<uint8_t> RankingKindTableFile(const std::vector<RankingKindRow>& rows)
{
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const RankingKindRow& row : rows)
    {
        writer.WriteUInt16(row.KindValue);
        writer.WriteUInt8(row.Category);
        writer.WriteUInt32(row.ScoreTextId);
        writer.WriteUInt32(row.ValueTextId);
        writer.WriteUInt16(row.TitleTableId);
    }
    return writer.GetBytes();
}

std::vector<BoardRow> BoardDemoRows()
{
    const uint16_t open = BoardFlagWord(BoardRow::kFlagOpenMode0);
    return {BoardRow{BoardDemo::kFirstBoard, BoardDemo::kGroup, BoardDemo::kFirstNameText, BoardDemo::kFirstDescriptionText,
                     BoardDemo::kRequestKind, BoardDemo::kFirstNumber, 0, open},
            BoardRow{static_cast<uint16_t>(BoardDemo::kFirstBoard + 1), BoardDemo::kGroup, BoardDemo::kSecondNameText,
                     BoardDemo::kSecondDescriptionText, BoardDemo::kRequestKind, BoardDemo::kSecondNumber, 0, open}};
}

std::vector<RankingKindRow> RankingKindDemoRows()
{
    return {RankingKindRow{BoardDemo::kFirstNumber, 0, BoardDemo::kScoreText, BoardDemo::kValueText, 0},
            RankingKindRow{BoardDemo::kSecondNumber, 0, BoardDemo::kScoreText, BoardDemo::kValueText, 0}};
}

std::vector<std::pair<uint32_t, std::u16string>> BoardDemoTextRows()
{
    return {{BoardDemo::kFirstNameText, u"Arena"},
            {BoardDemo::kSecondNameText, u"Expedition"},
            {BoardDemo::kFirstDescriptionText, u"The season's best fighters in the arena."},
            {BoardDemo::kSecondDescriptionText, u"The deepest runs of the expedition."}};
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> BoardDemoAssets()
{
    return {{BoardTableFiles::kBoards, BoardTableFile(BoardDemoRows())},
            {BoardTableFiles::kRankingKinds, RankingKindTableFile(RankingKindDemoRows())}};
}
