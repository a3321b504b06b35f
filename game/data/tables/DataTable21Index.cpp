/*
 * Maps a 16-bit target id to the quests that aim at it. Register walks the quest's target list and
 * files the quest under each nonzero id, creating the dictionary and the per-id lists when first
 * needed. GetQuests hands out the stored list itself, not a copy, so a later Register can lengthen
 * it. Clear drops the dictionary, and the next Register starts a new one.
 */
#include "game/data/tables/DataTable21Index.h"

#include "game/data/tables/DataTable21Object.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"

using System::Collections::Generic::Dictionary;
using System::Collections::Generic::List;

DataTable21Index* DataTable21Index::get_Instance()
{
    static DataTable21Index* s_Instance = [] {
        auto* index = Runtime::New<DataTable21Index>();
        Runtime::GCHandle::New(index);
        return index;
    }();
    return s_Instance;
}

void DataTable21Index::Register(DataTable21Object* quest)
{
    List<uint16_t>* targets = Runtime::Ref<DataTable21Object>(quest)->GetTargetIds();
    if (byTarget == nullptr)
        byTarget = Runtime::New<Dictionary<uint16_t, List<DataTable21Object*>*>>();
    for (uint16_t target : *targets)
    {
        if (target == 0)
            continue;
        List<DataTable21Object*>* quests = nullptr;
        if (!byTarget->TryGetValue(target, quests))
        {
            quests = Runtime::New<List<DataTable21Object*>>();
            byTarget->Add(target, quests);
        }
        // A quest with targets 7, 0, 7 lands once in the list of 7: the 0 is skipped and the
        // second 7 finds it there.
        if (!quests->Contains(quest))
            quests->Add(quest);
    }
    ++registeredCount;
}

List<DataTable21Object*>* DataTable21Index::GetQuests(uint16_t targetId) const
{
    List<DataTable21Object*>* quests = nullptr;
    if (byTarget != nullptr)
        byTarget->TryGetValue(targetId, quests);
    return quests;
}

void DataTable21Index::Clear()
{
    byTarget = nullptr;
    registeredCount = 0;
}

void DataTable21Index::RegisterClass(Runtime::ClassBuilder<DataTable21Index>& builder)
{
    builder.Field("byTarget", &DataTable21Index::byTarget);
    builder.Field("registeredCount", &DataTable21Index::registeredCount);
}
