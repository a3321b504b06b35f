// Definitions of the generic members of CollectionSupport, TypeFacts::AllItemsDefault and
// ArgGuard::RequireNonEmpty. Include where they are used. Stateless; one thread per list.
#pragma once

#include "game/lib/json/ArgGuard.h"
#include "game/lib/json/CollectionSupport.h"
#include "game/lib/json/ListBridge.h"
#include "game/lib/json/TextKit.h"
#include "game/lib/json/TryInvoke.h"
#include "game/lib/json/TypeFilterSequence.h"
#include "game/lib/json/TypeFacts.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/EqualityComparer.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/IDisposable.h"
#include "platform/runtime/System/String.h"

#include <functional>
#include <vector>

namespace Json
{
namespace GenericDetail
{
// Copies the items so that a caller's loop is unaffected when its callback, or the loop itself,
// changes the list. AppendAll(list, list) relies on this: {1, 2} becomes {1, 2, 1, 2} and the loop
// ends. The list must not be null.
template <class T>
std::vector<T> Snapshot(System::Collections::Generic::List<T>* list)
{
    std::vector<T> items;
    items.reserve(static_cast<size_t>(list->GetCount()));
    for (int32_t i = 0; i < list->GetCount(); ++i)
        items.push_back(list->Get(i));
    return items;
}

template <class T>
bool DefaultEquals(const T& a, const T& b)
{
    return System::Collections::Generic::EqualityComparer<T>::Equals(a, b);
}

// Reference types travel as pointers, so the pointer and any const are stripped before the lookup:
// String* gives the class of String, while int32_t is looked up as it is.
template <class T>
Runtime::Class* ItemClassOf()
{
    if constexpr (std::is_pointer_v<T>)
        return Runtime::ClassOf<std::remove_cv_t<std::remove_pointer_t<T>>>();
    else
        return Runtime::ClassOf<T>();
}
} // namespace GenericDetail

// An IList<T> stays typed; other lists are bridged as WrapList does, with items checked as T.
template <class T>
ListBridge<T>* CollectionSupport::WrapList(System::Object* list)
{
    ArgGuard::RequireObject(list, "list");
    // The typed interface is tried first, so a list of exactly T avoids the untyped route. The
    // adapter comes last, for arrays and registered list classes that have neither C++ interface.
    if (auto* generic = dynamic_cast<System::Collections::Generic::IList<T>*>(list))
        return Runtime::New<ListBridge<T>>(generic);
    if (auto* nonGeneric = dynamic_cast<System::Collections::IList*>(list))
        return Runtime::New<ListBridge<T>>(nonGeneric);
    if (!IsListLike(list->GetClass()))
        ThrowGeneral(("Cannot wrap a list of type " + list->GetClass()->GetFullName() + ".").c_str());
    return Runtime::New<ListBridge<T>>(static_cast<System::Collections::IList*>(ListAdapterFor(list)));
}

template <class T>
CollectionSupport::ItemList<T>* CollectionSupport::MakeList(std::initializer_list<T> items)
{
    ItemList<T>* list = Runtime::New<ItemList<T>>();
    for (const T& item : items)
        list->Add(item);
    return list;
}

template <class T>
bool CollectionSupport::IsEmptyOrNull(ItemList<T>* list)
{
    return list == nullptr || list->GetCount() == 0;
}

template <class T>
bool CollectionSupport::IsEmptyOrAllDefault(ItemList<T>* list)
{
    // The null test has to come first, because AllItemsDefault raises on a null list.
    return IsEmptyOrNull(list) || TypeFacts::AllItemsDefault(list);
}

// Compares each item with a value-initialized T, so {0, 0} and a list of null pointers pass and
// {0, 3} stops at the 3. An empty list answers true.
template <class T>
bool TypeFacts::AllItemsDefault(System::Collections::Generic::List<T>* list)
{
    ArgGuard::RequireObject(list, "list");
    for (int32_t i = 0; i < list->GetCount(); ++i)
    {
        if (!GenericDetail::DefaultEquals(list->Get(i), T{}))
            return false;
    }
    return true;
}

template <class T>
CollectionSupport::ItemList<T>* CollectionSupport::SliceRange(ItemList<T>* list, std::optional<int32_t> start,
                                                              std::optional<int32_t> end, std::optional<int32_t> step)
{
    ArgGuard::RequireObject(list, "list");
    // Tested before the empty-list exit, so a zero step raises for an empty list too.
    if (step.has_value() && *step == 0)
        Runtime::ThrowArgument("Step cannot be zero.", "step");
    ItemList<T>* slice = Runtime::New<ItemList<T>>();
    const int32_t count = list->GetCount();
    if (count == 0)
        return slice;
    const int32_t by = step.value_or(1);
    int32_t from = start.value_or(0);
    int32_t to = end.value_or(count);
    // With five items, a start of -2 becomes 3 and yields items 3 and 4. A start of -9 becomes -4
    // and is then raised to 0.
    if (from < 0)
        from = count + from;
    if (to < 0)
        to = count + to;
    from = from < 0 ? 0 : from;
    // The end is exclusive and capped at the count, so 9 on five items means 5. An end still
    // negative after counting back, such as -9 giving -4, is left so: with a positive step the
    // loop then takes nothing.
    to = to > count ? count : to;
    for (int32_t i = from; i < to; i += by)
        slice->Add(list->Get(i));
    return slice;
}

// Items keep their source order within each group: {1, 2, 3, 4} keyed by remainder of 2 gives 1 ->
// {1, 3} and 0 -> {2, 4}. The key function runs once per item, over a snapshot, so it may change
// the source list.
template <class K, class V, class KeyOf>
System::Collections::Generic::Dictionary<K, CollectionSupport::ItemList<V>*>* CollectionSupport::GroupByKey(ItemList<V>* values,
                                                                                                           KeyOf keyOf)
{
    auto* groups = Runtime::New<System::Collections::Generic::Dictionary<K, ItemList<V>*>>();
    for (const V& value : GenericDetail::Snapshot(values))
    {
        const K key = keyOf(value);
        ItemList<V>* group = nullptr;
        if (!groups->TryGetValue(key, group))
        {
            group = Runtime::New<ItemList<V>>();
            groups->Add(key, group);
        }
        group->Add(value);
    }
    return groups;
}

template <class T>
void CollectionSupport::AppendAll(ItemList<T>* list, ItemList<T>* items)
{
    ArgGuard::RequireObject(list, "initial");
    if (items == nullptr)
        return;
    for (const T& item : GenericDetail::Snapshot(items))
        list->Add(item);
}

// Keeps the first of each set of equal items in order, so {3, 1, 3, 2} gives {3, 1, 2}. Every item
// is checked against a fresh snapshot of the result, so the cost grows with the square of the
// number of distinct items.
template <class T>
CollectionSupport::ItemList<T>* CollectionSupport::WithoutDuplicates(ItemList<T>* list)
{
    if (list == nullptr)
        Runtime::ThrowNullReference();
    ItemList<T>* distinct = Runtime::New<ItemList<T>>();
    for (int32_t i = 0; i < list->GetCount(); ++i)
    {
        if (!HasEqualItem(distinct, list->Get(i)))
            distinct->Add(list->Get(i));
    }
    return distinct;
}

template <class T>
CollectionSupport::ItemList<CollectionSupport::ItemList<T>*>* CollectionSupport::CrossProduct(std::initializer_list<ItemList<T>*> lists)
{
    std::vector<ItemList<T>*> all(lists);
    ItemList<ItemList<T>*>* result = Runtime::New<ItemList<ItemList<T>*>>();
    // No lists at all is an error, whereas a single empty list among several gives an empty
    // result, since no combination can be completed.
    if (all.empty())
        Runtime::ThrowArgumentOutOfRange("index", "Index was out of range.");
    std::vector<T> picked(all.size());
    // Each recursion level fixes the item for one list and the last level emits a copy of the
    // picks. {1, 2} with {3, 4} gives {1, 3}, {1, 4}, {2, 3}, {2, 4}. It is a std::function
    // because the lambda has to call itself by name.
    std::function<void(size_t)> step = [&](size_t position) {
        for (int32_t i = 0; i < all[position]->GetCount(); ++i)
        {
            picked[position] = all[position]->Get(i);
            if (position + 1 == all.size())
            {
                // A new list for each combination is required, as picked is overwritten by the
                // next pass.
                ItemList<T>* combination = Runtime::New<ItemList<T>>();
                for (const T& item : picked)
                    combination->Add(item);
                result->Add(combination);
            }
            else
                step(position + 1);
        }
    };
    step(0);
    return result;
}

template <class T>
CollectionSupport::ItemList<T>* CollectionSupport::ListFromCollection(System::Object* collection)
{
    ArgGuard::RequireObject(collection, "collection");
    // Arrays and registered lists are read through one adapter, whose items are objects, hence the
    // unboxing to T below.
    ListAdapter* items = ListAdapterFor(collection);
    ItemList<T>* list = Runtime::New<ItemList<T>>(items->GetCount());
    for (int32_t i = 0; i < items->GetCount(); ++i)
        list->Add(Runtime::Unbox<T>(items->Get(i)));
    return list;
}

template <class T>
bool CollectionSupport::ListsEqual(ItemList<T>* a, ItemList<T>* b)
{
    // Two nulls are equal, but null and an empty list are not. Order counts: {1, 2} differs from
    // {2, 1}.
    if (a == nullptr || b == nullptr)
        return a == nullptr && b == nullptr;
    if (a->GetCount() != b->GetCount())
        return false;
    for (int32_t i = 0; i < a->GetCount(); ++i)
    {
        if (!GenericDetail::DefaultEquals(a->Get(i), b->Get(i)))
            return false;
    }
    return true;
}

template <class T>
T CollectionSupport::GetOnlyItem(ItemList<T>* list, bool emptyAllowed)
{
    const int32_t count = list == nullptr ? 0 : list->GetCount();
    // A null list raises even when emptyAllowed is set; that flag covers only a list that exists
    // and has no items.
    if (list == nullptr)
        Runtime::ThrowNullReference();
    if (count == 1)
        return list->Get(0);
    if (count == 0 && emptyAllowed)
        return T{};
    ThrowOnlyItemCount(GenericDetail::ItemClassOf<T>(), count);
}

template <class T>
bool CollectionSupport::TryGetOnlyItem(ItemList<T>* list, bool emptyAllowed, T& item)
{
    // The count rules stay in GetOnlyItem; TryInvoke receives the call as a callable and item as
    // the place for its result.
    return TryInvoke<T>(std::function<T()>([&] { return GetOnlyItem(list, emptyAllowed); }), item);
}

template <class T>
CollectionSupport::ItemList<T>* CollectionSupport::Subtract(ItemList<T>* list, ItemList<T>* other)
{
    ArgGuard::RequireObject(list, "initial");
    ItemList<T>* rest = Runtime::New<ItemList<T>>(list->GetCount());
    for (int32_t i = 0; i < list->GetCount(); ++i)
    {
        // Every item equal to one in other is dropped, while repeats of the rest stay: {1, 1, 2,
        // 3} less {2} gives {1, 1, 3}. A null other removes nothing, so the result is a plain
        // copy.
        if (other == nullptr || !HasEqualItem(other, list->Get(i)))
            rest->Add(list->Get(i));
    }
    return rest;
}

template <class T, class Equal>
bool CollectionSupport::HasEqualItem(ItemList<T>* collection, const T& value, Equal equal)
{
    ArgGuard::RequireObject(collection, "collection");
    for (const T& item : GenericDetail::Snapshot(collection))
    {
        // The stored item is passed first and the sought value second, which matters to a comparer
        // that treats its arguments differently. FindIndex keeps the same order.
        if (equal(item, value))
            return true;
    }
    return false;
}

template <class T>
bool CollectionSupport::HasEqualItem(ItemList<T>* collection, const T& value)
{
    return HasEqualItem(collection, value, &GenericDetail::DefaultEquals<T>);
}

template <class T, class Equal>
bool CollectionSupport::AppendDistinct(ItemList<T>* list, const T& value, Equal equal)
{
    if (HasEqualItem(list, value, equal))
        return false;
    list->Add(value);
    return true;
}

template <class T>
bool CollectionSupport::AppendDistinct(ItemList<T>* list, const T& value)
{
    return AppendDistinct(list, value, &GenericDetail::DefaultEquals<T>);
}

template <class T, class Equal>
bool CollectionSupport::AppendAllDistinct(ItemList<T>* list, ItemList<T>* values, Equal equal)
{
    bool allAdded = true;
    // The append stands left of && so that it still runs after an earlier duplicate has made
    // allAdded false. With list {1} and values {1, 2, 2}, 2 is added once and the answer is false.
    // Empty values answer true.
    for (const T& value : GenericDetail::Snapshot(values))
        allAdded = AppendDistinct(list, value, equal) && allAdded;
    return allAdded;
}

template <class T>
bool CollectionSupport::AppendAllDistinct(ItemList<T>* list, ItemList<T>* values)
{
    return AppendAllDistinct(list, values, &GenericDetail::DefaultEquals<T>);
}

// Answers the position of the first match and calls the predicate no further, or -1 without a
// match. Positions are those of the snapshot, so a predicate that changes the list can make the
// index stale.
template <class T, class Predicate>
int32_t CollectionSupport::FindIndexWhere(ItemList<T>* collection, Predicate predicate)
{
    int32_t index = 0;
    for (const T& item : GenericDetail::Snapshot(collection))
    {
        if (predicate(item))
            return index;
        ++index;
    }
    return -1;
}

template <class T, class Equal>
int32_t CollectionSupport::FindIndex(ItemList<T>* collection, const T& value, Equal equal)
{
    return FindIndexWhere(collection, [&](const T& item) { return equal(item, value); });
}

template <class T>
int32_t CollectionSupport::FindIndex(ItemList<T>* collection, const T& value)
{
    return FindIndex(collection, value, &GenericDetail::DefaultEquals<T>);
}

template <class T, class Action>
void CollectionSupport::ForEachReflective(System::Object* enumerable, Action action)
{
    if (enumerable == nullptr)
        return;
    System::Collections::IEnumerator* items = UntypedItems(enumerable)->GetEnumerator();
    if (items == nullptr)
    {
        ReportNullEnumerator(enumerable);
        return;
    }
    // A destructor does the disposing, so it also runs when MoveNext, the unboxing or the action
    // throws. It is set up after the null check and therefore always holds a real enumerator; one
    // that is not IDisposable is simply left.
    struct DisposeAtEnd
    {
        System::Collections::IEnumerator* items;
        ~DisposeAtEnd()
        {
            if (auto* disposable = dynamic_cast<System::IDisposable*>(items))
                disposable->Dispose();
        }
    } disposeAtEnd{items};
    while (items->MoveNext())
        action(Runtime::Unbox<T>(items->get_Current()));
}

template <class T>
System::Collections::Generic::IEnumerable<T>* CollectionSupport::WhereOfType(System::Object* enumerable)
{
    ArgGuard::RequireObject(enumerable, "source");
    // Only the filtering is deferred. The null check and the search for an enumerable form happen
    // here, so an unsuitable source raises at the call and not in the middle of a later walk.
    return Runtime::New<TypeFilterSequence<T>>(UntypedItems(enumerable));
}

template <class T, class TextOf>
T CollectionSupport::FindByText(System::Object* source, TextOf textOf, System::String* text)
{
    ArgGuard::RequireObject(source, "source");
    std::vector<T> matches;
    ForEachReflective<T>(source, [&](const T& item) {
        if (SameTextIgnoringCase(textOf(item), text))
            matches.push_back(item);
    });
    // A lone match wins whatever its case: "Name" is found for "NAME". With both "Name" and "name"
    // present, "name" picks the second through the exact pass, while "NAME" matches neither
    // exactly and gives the default.
    if (matches.size() == 1)
        return matches[0];
    for (const T& item : matches)
    {
        System::String* selected = textOf(item);
        // Null text equals null text in the first pass, so a single item without text can be found
        // by null. Several such items give the default, because the exact comparison needs two
        // real strings.
        if (selected != nullptr && text != nullptr && System::String::CompareOrdinal(selected, text) == 0)
            return item;
    }
    return T{};
}

template <class T>
void ArgGuard::RequireNonEmpty(System::Collections::Generic::List<T>* collection, const char* paramName, const char* message)
{
    // Null is reported before emptiness, as the count cannot be read without a list. Without a
    // message the text is built from the parameter name, for example "Collection 'items' cannot be
    // empty."
    RequireObject(collection, paramName);
    if (collection->GetCount() == 0)
    {
        if (message != nullptr)
            Runtime::ThrowArgument(message, paramName);
        const std::string text = std::string("Collection '") + paramName + "' cannot be empty.";
        Runtime::ThrowArgument(text.c_str(), paramName);
    }
}
} // namespace Json
