// TableStoreRules: the filling policies of the data manager's table members and the common row
// rule, shared by the store operations (include only in their sources).
//
// Policies, for an array of n rows:
// - Replace: no rows leave the member as it was (null if never stored); otherwise a new
//   dictionary (sized n unless unsized) becomes the member before the rows are added.
// - Refill: an existing member is emptied, else a new one is made (sized n unless unsized);
//   no rows leave an empty member.
// - Merge: a null member becomes a new unsized dictionary; what it holds stays and the rows
//   are added. MergeIgnoreEmpty returns first for no rows.
// - Fresh: always a new dictionary sized n, also for no rows.
// Row rule: rows matching the skip test are dropped; the first row of a key wins, later ones
// are dropped silently. A null array raises NullReferenceException before anything changes;
// an error while adding leaves the member as far as it was filled.
#pragma once

#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <cstdint>

namespace TableStoreRules
{
template <class K, class V>
using Dict = System::Collections::Generic::Dictionary<K, V>;

enum class Policy : uint8_t
{
    Replace,
    ReplaceUnsized,
    Refill,
    RefillUnsized,
    Merge,
    MergeIgnoreEmpty,
    Fresh,
};

// The row count of a non-null array (NullReferenceException for null).
template <class Row>
int32_t CountOf(System::ArrayOf<Row>* rows)
{
    return Runtime::Ref<System::ArrayOf<Row>>(rows)->GetLength();
}

// The dictionary the rows go into, installed in member; null when the policy leaves the member
// untouched.
template <class K, class V>
Dict<K, V>* Target(Dict<K, V>*& member, int32_t count, Policy policy)
{
    switch (policy)
    {
    case Policy::Replace:
    case Policy::ReplaceUnsized:
        if (count == 0)
            return nullptr;
        member = policy == Policy::Replace ? Runtime::New<Dict<K, V>>(count) : Runtime::New<Dict<K, V>>();
        return member;
    case Policy::Refill:
    case Policy::RefillUnsized:
        if (member != nullptr)
            member->Clear();
        else
            member = policy == Policy::Refill ? Runtime::New<Dict<K, V>>(count) : Runtime::New<Dict<K, V>>();
        return member;
    case Policy::MergeIgnoreEmpty:
        if (count == 0)
            return nullptr;
        [[fallthrough]];
    case Policy::Merge:
        if (member == nullptr)
            member = Runtime::New<Dict<K, V>>();
        return member;
    case Policy::Fresh:
        member = Runtime::New<Dict<K, V>>(count);
        return member;
    }
    return nullptr;
}

struct NoSkip
{
    template <class Row>
    bool operator()(const Row&) const
    {
        return false;
    }
};

// Stores rows under keyOf(row) with the value valueOf(row), dropping rows skip(row) accepts.
template <class K, class V, class Row, class KeyOf, class Skip, class ValueOf>
void Store(Dict<K, V>*& member, System::ArrayOf<Row>* rows, Policy policy, KeyOf keyOf, Skip skip,
           ValueOf valueOf)
{
    const int32_t count = CountOf(rows);
    Dict<K, V>* table = Target(member, count, policy);
    if (table == nullptr)
        return;
    for (const Row& row : *rows)
    {
        if (skip(row))
            continue;
        const K key = keyOf(row);
        if (!table->ContainsKey(key))
            table->Add(key, valueOf(row));
    }
}

// Rows stored as themselves.
template <class K, class Row, class KeyOf, class Skip>
void StoreRows(Dict<K, Row>*& member, System::ArrayOf<Row>* rows, Policy policy, KeyOf keyOf, Skip skip)
{
    Store(member, rows, policy, keyOf, skip, [](const Row& row) { return row; });
}

// Rows keyed by their position (0, 1, 2 …).
template <class K, class Row>
void StoreByPosition(Dict<K, Row>*& member, System::ArrayOf<Row>* rows, Policy policy)
{
    const int32_t count = CountOf(rows);
    Dict<K, Row>* table = Target(member, count, policy);
    if (table == nullptr)
        return;
    K position = 0;
    for (const Row& row : *rows)
    {
        if (!table->ContainsKey(position))
            table->Add(position, row);
        ++position;
    }
}

// Rows grouped by keyOf(row): a group's list is made at its first row and every row that passes
// skip is appended in array order, repeats included.
template <class K, class Row, class KeyOf, class Skip>
void StoreGroups(Dict<K, System::Collections::Generic::List<Row>*>*& member, System::ArrayOf<Row>* rows, Policy policy,
                 KeyOf keyOf, Skip skip)
{
    using Group = System::Collections::Generic::List<Row>;
    const int32_t count = CountOf(rows);
    Dict<K, Group*>* table = Target(member, count, policy);
    if (table == nullptr)
        return;
    for (const Row& row : *rows)
    {
        if (skip(row))
            continue;
        const K key = keyOf(row);
        Group* group = nullptr;
        if (!table->TryGetValue(key, group))
        {
            group = Runtime::New<Group>();
            table->Add(key, group);
        }
        group->Add(row);
    }
}

// A copy of the value under key, value-initialised (zeroed) when absent; NullReferenceException
// for a null table.
template <class K, class V>
V Lookup(const Dict<K, V>* table, const K& key)
{
    V value{};
    Runtime::Ref<Dict<K, V>>(const_cast<Dict<K, V>*>(table))->TryGetValue(key, value);
    return value;
}

// As Lookup, a null table answering as an absent key.
template <class K, class V>
V LookupOrZero(const Dict<K, V>* table, const K& key)
{
    V value{};
    if (table != nullptr)
        table->TryGetValue(key, value);
    return value;
}

// A new list of the values in the dictionary's order; NullReferenceException for null.
template <class K, class V>
System::Collections::Generic::List<V>* ValuesOf(Dict<K, V>* table)
{
    Runtime::Ref<Dict<K, V>> checked(table);
    auto* list = Runtime::New<System::Collections::Generic::List<V>>(checked->GetCount());
    for (auto& pair : *table)
        list->Add(pair.value);
    return list;
}

template <class K, class V>
int32_t CountOf(const Dict<K, V>* table)
{
    return Runtime::Ref<Dict<K, V>>(const_cast<Dict<K, V>*>(table))->GetCount();
}
} // namespace TableStoreRules
