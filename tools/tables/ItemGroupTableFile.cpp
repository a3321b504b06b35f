/*
 * Packs item groups and item-to-group keys through CountedRowFile, and supplies demo rows and
 * names that are tied together by group key and text id.
 */
#include "tools/tables/ItemGroupTableFile.h"

#include "tools/tables/CountedRowFile.h"

std::vector<uint8_t> ItemGroupTableFile(const std::vector<ItemGroupRecord>& rows)
{
    return CountedRowFile(rows);
}

std::vector<ItemGroupRecord> ItemGroupDemoRows()
{
    // Value-initialised, so the attribute slots not assigned below stay zero.
    std::vector<ItemGroupRecord> rows(3, ItemGroupRecord{});
    for (size_t i = 0; i < rows.size(); ++i)
    {
        rows[i].key = static_cast<uint8_t>(i + 1);
        rows[i].iconId = static_cast<uint8_t>(i + 1);
        // Text ids count from the base by index: the group with key 3 is named by 69720 + 2 =
        // 69722. ItemGroupDemoTextRows must offer a name for each of them.
        rows[i].nameTextId = kItemGroupDemoNameText + static_cast<uint32_t>(i);
    }
    rows[0].attributes[0] = ItemAttribute{1, 5, 10, 3};
    rows[0].attributes[1] = ItemAttribute{2, 30, 15, 3};
    rows[1].attributes[0] = ItemAttribute{1, 6, 8, 2};
    rows[2].attributes[0] = ItemAttribute{1, 5, 12, 4};
    rows[2].attributes[1] = ItemAttribute{2, 6, 6, 2};
    rows[2].attributes[2] = ItemAttribute{1, 31, 20, 5};
    return rows;
}

std::vector<std::pair<uint32_t, std::u16string>> ItemGroupDemoTextRows()
{
    return {{kItemGroupDemoNameText, u"Ember Charm"}, {kItemGroupDemoNameText + 1, u"Tide Seal"}, {kItemGroupDemoNameText + 2, u"Gale Sigil"}};
}

std::vector<uint8_t> ItemGroupKeyTableFile(const std::vector<ItemGroupKeyRow>& rows)
{
    return CountedRowFile(rows);
}

// The 1 is a group key, not an index, and must match a key in ItemGroupDemoRows.
std::vector<ItemGroupKeyRow> ItemGroupKeyDemoRows() { return {{kItemGroupDemoSlotItem, 1}}; }
