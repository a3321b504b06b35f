/*
 * Stores three fixed item rows and a text table in the data manager, and reads back what the bag
 * lists. The item step adds the item names and two count formats to the caller's texts, then hands
 * them all to the text step. That step merges them with the session windows' rows, stores the
 * result and points the game's text lookup at it.
 */
#include "tests/game/ui/gles/LoopbackItemTables.h"
#include "tools/windows/SessionTexts.h"

#include "game/data/DataMgr.h"
#include "game/data/TextLookup.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/TextUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/bag/views/BagWindow.h"
#include "game/features/items/TableEntryRecord.h"
#include "platform/runtime/System/String.h"

#include <algorithm>

void StoreLoopbackItemTables(const std::vector<std::pair<uint32_t, const char*>>& extraTexts)
{
    const struct
    {
        uint16_t id;
        uint8_t kind, grade, countCap;
        const char* name;
    } items[] = {{301, 101, 3, 1, "Iron Blade"}, {302, 116, 2, 99, "Tonic"}, {310, 110, 4, 1, "Oak Shield"}};
    auto* rows = System::ArrayOf<ItemRow>::New(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        ItemRow& row = rows->At(i);
        row.Init(0);
        row.id = items[i].id;
        row.type = items[i].kind;
        row.grade = items[i].grade;
        row.value6 = 1;
        row.value8 = items[i].countCap;
        // The same sum keys the name's text row below, so item 301 finds its name under 900301;
        // change both together.
        row.nameText = kLoopbackItemNameTexts + items[i].id;
    }
    DataMgr::get_Instance()->StoreItemRows(rows);
    std::vector<std::pair<uint32_t, const char*>> texts = extraTexts;
    for (int32_t i = 0; i < 3; ++i)
        texts.emplace_back(kLoopbackItemNameTexts + items[i].id, items[i].name);
    texts.emplace_back(BagWindow::kCountText, "{0}/{1}");
    texts.emplace_back(TableEntryRecord::kCountText, "x{0}");
    StoreSessionTexts(texts);
}

void StoreSessionTexts(const std::vector<std::pair<uint32_t, const char*>>& extraTexts)
{
    const auto session = SessionWindowTextRows();
    // Sized for the case where no id is shared; count tracks the entries really filled.
    auto* texts = System::ArrayOf<TextTable>::New(static_cast<int32_t>(extraTexts.size() + session.size()));
    int32_t count = 0;
    for (const auto& [id, text] : extraTexts)
        texts->At(count++) = TextTable{id, System::String::NewUtf8(text)};
    // Only session rows are checked against the extra ones; an id repeated within extraTexts is
    // stored twice.
    for (const auto& [id, text] : session)
        if (std::none_of(extraTexts.begin(), extraTexts.end(), [id = id](const auto& held) { return held.first == id; }))
            texts->At(count++) = TextTable{id, System::String::NewUtf16(text.data(), static_cast<int32_t>(text.size()))};
    // Skipped session rows leave unfilled entries at the end, so the filled part is copied to an
    // exact-size array: 5 extra and 10 session rows sharing 2 ids give 13 of 15.
    auto* stored = System::ArrayOf<TextTable>::New(count);
    for (int32_t i = 0; i < count; ++i)
        stored->At(i) = texts->At(i);
    DataMgr::get_Instance()->StoreTextTable(stored);
    TextUtil::SetTextSource(GetDataTextSource());
}

std::vector<uint16_t> ListedBagItemIds()
{
    BagMgr* bag = BagMgr::get_Instance();
    std::vector<uint16_t> listed;
    for (int32_t i = 0; i < bag->GetCandidateCount(); ++i)
    {
        TableEntryRecord* entry = nullptr;
        if (bag->TryGetCandidate(i, entry) && entry != nullptr)
            listed.push_back(entry->get_Id());
    }
    // Sorting frees callers from the bag's own order; repeated ids stay.
    std::sort(listed.begin(), listed.end());
    return listed;
}
