// IndexedListCore: the one body of IndexedList<T>: an array list of items (managed objects
// implementing IIndexedItem) that know their own position. Add grows the array by the growth
// step when full and tells the item its index; a null item raises NullReferenceException after
// its slot was written. Remove moves the last item into the freed slot (order is not kept) and
// tells the removed item -1; an item whose index is negative or names another item is ignored.
// An index past the array (an item of a longer list) raises IndexOutOfRangeException in Remove
// and Contains. Get answers null outside the items. ForEach calls an action (item) and Sum a
// fold (item, total) -> total over the items in order. Managed object; main thread only.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

class IIndexedItem;

namespace System
{
class Delegate;
template <class T>
class ArrayOf;
} // namespace System

class IndexedListCore : public System::Object
{
public:
    int32_t get_Count() const { return count; }
    int32_t GetCapacity() const { return capacity; }
    void Clear();
    // action: one argument, the item.
    void ForEach(System::Delegate* action);
    // fold: (item, total) -> the new total; starts from 0.
    int32_t Sum(System::Delegate* fold);

protected:
    IndexedListCore(int32_t capacity, int32_t growStep);

    void AddItem(IIndexedItem* item);
    void RemoveItem(IIndexedItem* item);
    bool ContainsItem(IIndexedItem* item) const;
    System::Object* GetItem(int32_t index) const;

private:
    System::ArrayOf<System::Object*>* items;
    int32_t capacity;
    int32_t growStep;
    int32_t count;
};
