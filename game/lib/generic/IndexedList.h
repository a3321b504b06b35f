// IndexedList<T>: an array list whose items (T: a managed class implementing IIndexedItem)
// remember their own position; the rules are IndexedListCore's, shared by every T. Registers on
// first use ("Game.Generic.IndexedList`1"). Main thread only.
#pragma once

#include "game/lib/generic/GenericClasses.h"
#include "game/lib/generic/IIndexedItem.h"
#include "game/lib/generic/IndexedListCore.h"
#include "platform/runtime/ClassBuilder.h"

#include <type_traits>

template <class T>
class IndexedList final : public IndexedListCore
{
    static_assert(std::is_base_of_v<IIndexedItem, T> && std::is_base_of_v<System::Object, T>,
                  "the items of an IndexedList are managed objects implementing IIndexedItem");

public:
    IndexedList(int32_t capacity, int32_t growStep) : IndexedListCore(capacity, growStep) {}

    void Add(T* item) { AddItem(item); }
    void Remove(T* item) { RemoveItem(item); }
    bool Contains(T* item) const { return ContainsItem(item); }
    T* Get(int32_t index) const { return static_cast<T*>(GetItem(index)); }

    static void RegisterGenericInstance(Runtime::ClassBuilder<IndexedList>& builder)
    {
        builder.InstanceOf(GetGenericDefinition(GenericDefinition::IndexedList), {Runtime::ClassOf<T>()});
    }
};
