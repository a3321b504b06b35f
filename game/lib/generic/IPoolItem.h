// IPoolItem: the interface of the items of a ResettablePool<T>; OnReuse runs when the pool hands
// out an item again, before the pool's reuse action.
#pragma once

namespace Runtime
{
template <class T>
class ClassBuilder;
}

class IPoolItem
{
public:
    virtual ~IPoolItem() = default;
    virtual void OnReuse() = 0;

    static void RegisterClass(Runtime::ClassBuilder<IPoolItem>& builder);
};
