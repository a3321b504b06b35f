/*
 * Answers lookups about a board's kind value from two arrays handed in from outside. Store and
 * StoreTitleSteps keep the array pointers they are given, and Get and TitleFor scan them from the
 * front on each call, so the stored order decides between duplicates. Before any array is stored,
 * a lookup gives a zeroed row or title 0.
 */
#include "game/features/boards/RankingKind.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

void RankingKindRow::RegisterClass(Runtime::ClassBuilder<RankingKindRow>& builder)
{
    builder.Field("KindValue", &RankingKindRow::KindValue, Runtime::kFieldPublic);
    builder.Field("Category", &RankingKindRow::Category, Runtime::kFieldPublic);
    builder.Field("ScoreTextId", &RankingKindRow::ScoreTextId, Runtime::kFieldPublic);
    builder.Field("ValueTextId", &RankingKindRow::ValueTextId, Runtime::kFieldPublic);
    builder.Field("TitleTableId", &RankingKindRow::TitleTableId, Runtime::kFieldPublic);
}

void RankingTitleStep::RegisterClass(Runtime::ClassBuilder<RankingTitleStep>& builder)
{
    builder.Field("TableId", &RankingTitleStep::TableId, Runtime::kFieldPublic);
    builder.Field("PlaceThreshold", &RankingTitleStep::PlaceThreshold, Runtime::kFieldPublic);
    builder.Field("TitleId", &RankingTitleStep::TitleId, Runtime::kFieldPublic);
}

void RankingKind::Store(System::ArrayOf<RankingKindRow>* table)
{
    rows = table;
}

void RankingKind::StoreTitleSteps(System::ArrayOf<RankingTitleStep>* steps)
{
    titleSteps = steps;
}

RankingKindRow RankingKind::Get(uint16_t kindValue) const
{
    const int32_t count = rows != nullptr ? rows->GetLength() : 0;
    for (int32_t i = 0; i < count; ++i)
        if (rows->At(i).KindValue == kindValue)
            return rows->At(i);
    return RankingKindRow{};
}

uint16_t RankingKind::TitleFor(uint16_t tableId, int32_t place) const
{
    if (tableId == 0 || place <= 0 || titleSteps == nullptr)
        return 0;
    for (int32_t i = 0; i < titleSteps->GetLength(); ++i)
    {
        const RankingTitleStep& step = titleSteps->At(i);
        // Thresholds of one table must be stored ascending, as the first match wins: with
        // thresholds 1, 3 and 10, place 2 fails the 1 and takes the title of 3, while place 11
        // passes them all and earns 0.
        if (step.TableId == tableId && step.PlaceThreshold >= place)
            return step.TitleId;
    }
    return 0;
}

bool RankingKind::IsCategory(uint16_t kindValue, uint8_t category)
{
    const RankingKindRow row = get_Instance()->Get(kindValue);
    // An unknown kind gets a zeroed row, whose KindValue 0 fails the first test. Kind 0 itself
    // would pass it, so category 0 is refused separately.
    return row.KindValue == kindValue && row.Category == category && category != 0;
}

void RankingKind::RegisterClass(Runtime::ClassBuilder<RankingKind>& builder)
{
    builder.Field("rows", &RankingKind::rows);
    builder.Field("titleSteps", &RankingKind::titleSteps);
}
