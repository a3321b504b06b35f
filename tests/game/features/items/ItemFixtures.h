// Item-table rows, owned item rows and the texts the item records read, stored into the data
// manager for a test; colour tags can be stripped to compare the plain text. Main thread.
#pragma once

#include "game/data/DataMgr.h"
#include "game/data/TextLookup.h"
#include "game/data/player/PlayerRowRecord.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/System/String.h"
#include "tests/game/data/TableFixtures.h"

#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace ItemFixtures
{
inline ItemRow Row(uint16_t id, uint8_t kind, uint8_t quality = 1, uint16_t level = 1)
{
    ItemRow row{};
    row.Init(0);
    row.id = id;
    row.nameText = 900000u + id;
    row.descriptionText = 0;
    row.type = kind;
    row.grade = quality;
    row.value6 = level;
    row.value8 = 1;
    return row;
}

inline PlayerRowRecord Slot(uint16_t id, uint8_t count = 1, uint8_t holder = 255)
{
    PlayerRowRecord slot = PlayerRowRecord::NewRow();
    slot.id = id;
    slot.byteA = count;
    slot.byteC = holder;
    return slot;
}

inline ScannedRows<TextTable> BaseTexts()
{
    auto t = [](uint32_t id, const char* text) { return TextTable{id, System::String::NewUtf8(text)}; };
    return {t(20558, "{0}/{1}"), t(20139, "x{0}"),     t(20854, "Extra"),   t(21173, "Base"),
            t(21174, "Fixed"),   t(21175, "Random"),   t(21312, "Attack"),  t(21313, "Guard"),
            t(20559, "Grade {0}"), t(20069, "Rate"),    t(20041, "Strength"), t(20045, "Vigour"),
            t(20042, "Agility"), t(20060, "Crit")};
}

// Stores the rows and the texts (with a name text "Item <id>" for every row).
inline void Store(const ScannedRows<ItemRow>& rows, ScannedRows<TextTable> texts = BaseTexts())
{
    DataMgr* data = DataMgr::get_Instance();
    auto* items = System::ArrayOf<ItemRow>::New(static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
    {
        items->At(static_cast<int32_t>(i)) = rows[i];
        texts.push_back(TextTable{rows[i].nameText, System::String::NewUtf8(("Item " + std::to_string(rows[i].id)).c_str())});
    }
    data->StoreItemRows(items);
    auto* table = System::ArrayOf<TextTable>::New(static_cast<int32_t>(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i)
        table->At(static_cast<int32_t>(i)) = texts[i];
    data->StoreTextTable(table);
    TextUtil::SetTextSource(GetDataTextSource());
}

inline std::string Utf8(System::String* text)
{
    return System::String::ToUtf8(text);
}

// The text without its colour tags.
inline std::string Plain(System::String* text)
{
    static const std::regex tags("<color=#[0-9A-F]{8}>|</color>");
    return std::regex_replace(Utf8(text), tags, "");
}
} // namespace ItemFixtures
