// CategoryListRules: the category-list rows a server message names (group 4, subtype 17: a count
// byte and that many 16-bit ids) as its handler collects them: the stored rows of those ids in
// message order, ids not in the table left out. The feature's display object of a row copies
// it and, for a row of category 2 whose value3 is not 0, takes the slot layout whose value2
// equals value3 (a zeroed layout when none). Static; main thread. The tables must be stored.
#pragma once

#include "game/data/records/CategoryListRow.h"
#include "game/data/records/SlotLayoutRow.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

class DataMgr;

struct CategoryListView
{
    CategoryListRow row;
    SlotLayoutRow layout;
    bool hasLayout;
};

class CategoryListRules
{
public:
    static constexpr uint8_t kLayoutCategory = 2;

    // A null id array raises NullReferenceException.
    static System::Collections::Generic::List<CategoryListRow>* CollectRows(const DataMgr& data,
                                                                           System::ArrayOf<uint16_t>* ids);
    static CategoryListView MakeView(const DataMgr& data, const CategoryListRow& row);
};
