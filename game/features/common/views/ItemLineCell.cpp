/*
 * Fill copies the manager's entry for a line, has BuildRecord turn its id and count into a display
 * record, and passes that to the display with both flags off. BuildRecord is static and works only
 * from its arguments and the data and text tables, so it can be called without a cell.
 */
#include "game/features/common/views/ItemLineCell.h"

#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"

ItemLineCell::ItemLineCell() : display(Runtime::New<ItemDisplay>()) {}

void ItemLineCell::Fill(int32_t line)
{
    entry = ActionListMgr::get_Instance()->GetItem(line);
    display->Show(BuildRecord(entry.itemId, static_cast<int32_t>(entry.count)), false, false);
}

ItemDisplayRecord ItemLineCell::BuildRecord(uint16_t itemId, int32_t count)
{
    DataMgr* data = DataMgr::get_Instance();
    const ItemRow row = data->GetItemTable() != nullptr ? data->GetItem(itemId) : ItemRow{};
    ItemDisplayRecord record = ItemDisplayRecord::FromItem(row, count);
    if (itemId != kFigureItem && itemId != kSecondFigureItem)
        return record;
    // The range is tested before the cast to 16 bits; without it a count of 65537 would wrap to 1
    // and pick figure 1.
    const bool named = count > 0 && count <= UINT16_MAX && data->GetCharacterTable() != nullptr;
    const CharacterRow figure = named ? data->GetCharacter(static_cast<uint16_t>(count)) : CharacterRow{};
    // An id of 0 covers both a skipped lookup and an empty row.
    if (figure.id == 0)
    {
        record.name = TextUtil::GetText(kNoFigureText);
        return record;
    }
    // Only these fields are replaced; the rest still come from the item's row. Item 50 with count
    // 7, whose figure row has id 7 and grade 3, gives item id 7, amount 1 and quality 4.
    record.itemId = figure.id;
    record.amount = 1;
    record.quality = static_cast<uint8_t>(figure.grade + 1);
    record.name = TextUtil::GetText(figure.nameText);
    record.isCharacter = true;
    return record;
}

void ItemLineCell::RegisterClass(Runtime::ClassBuilder<ItemLineCell>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("display", &ItemLineCell::display, Runtime::kFieldPublic);
    builder.Field("entry", &ItemLineCell::entry);
}
