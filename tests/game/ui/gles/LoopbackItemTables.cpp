#include "tests/game/ui/gles/LoopbackItemTables.h"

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
        row.nameText = kLoopbackItemNameTexts + items[i].id;
    }
    DataMgr::get_Instance()->StoreItemRows(rows);
    auto* texts = System::ArrayOf<TextTable>::New(5 + static_cast<int32_t>(extraTexts.size()));
    for (size_t i = 0; i < extraTexts.size(); ++i)
        texts->At(5 + static_cast<int32_t>(i)) = TextTable{extraTexts[i].first, System::String::NewUtf8(extraTexts[i].second)};
    for (int32_t i = 0; i < 3; ++i)
        texts->At(2 + i) = TextTable{kLoopbackItemNameTexts + items[i].id, System::String::NewUtf8(items[i].name)};
    texts->At(0) = TextTable{BagWindow::kCountText, System::String::NewUtf8("{0}/{1}")};
    texts->At(1) = TextTable{TableEntryRecord::kCountText, System::String::NewUtf8("x{0}")};
    DataMgr::get_Instance()->StoreTextTable(texts);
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
    std::sort(listed.begin(), listed.end());
    return listed;
}
