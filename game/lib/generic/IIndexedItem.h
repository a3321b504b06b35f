// IIndexedItem: an item of an IndexedList<T> remembers its own position in the list (-1: in no
// list), so that removal and membership tests take constant time.
#pragma once

#include <cstdint>

namespace Runtime
{
template <class T>
class ClassBuilder;
}

class IIndexedItem
{
public:
    virtual ~IIndexedItem() = default;
    virtual int32_t GetIndex() = 0;
    virtual void SetIndex(int32_t index) = 0;

    static void RegisterClass(Runtime::ClassBuilder<IIndexedItem>& builder);
};
