/*
 * Resolves ids to stored category rows through DataMgr, then pairs a single row with its slot
 * layout for display; neither step keeps state.
 */
#include "game/data/tables/CategoryListRules.h"

#include "game/data/DataMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Collections/Generic/List.h"

System::Collections::Generic::List<CategoryListRow>* CategoryListRules::CollectRows(const DataMgr& data,
                                                                                   System::ArrayOf<uint16_t>* ids)
{
    auto* rows = Runtime::New<System::Collections::Generic::List<CategoryListRow>>();
    // An id that occurs twice in the message adds its row twice.
    for (uint16_t id : *Runtime::Ref<System::ArrayOf<uint16_t>>(ids))
    {
        CategoryListRow row{};
        if (data.TryGetCategoryListRow(id, row))
            rows->Add(row);
    }
    return rows;
}

CategoryListView CategoryListRules::MakeView(const DataMgr& data, const CategoryListRow& row)
{
    CategoryListView view{};
    view.row = row;
    // The flag tells that the row asks for a layout, not that one was found: it stays true when
    // the lookup gives a zeroed layout.
    view.hasLayout = row.category == kLayoutCategory && row.value3 != 0;
    if (view.hasLayout)
        view.layout = data.FindSlotLayout(row.value3);
    return view;
}
