// NuvraEngine.UI.ElementPool<T>: a stack of inactive managed objects of class T
// with optional take and return callbacks. Take pops an element (creating one, default-constructed
// on the collector, when the stack is empty); Return pushes it back. The pool never destroys an
// element; its stack is scanned by the collector. Returning the element that is already on top of
// the stack logs an error (a deeper double return is not detected). Main thread only.
#pragma once

#include "platform/runtime/New.h"
#include "platform/runtime/ScannedAllocator.h"

#include <cstdint>
#include <vector>

namespace NuvraEngine::UI
{
namespace internal
{
void LogElementReturnedTwice();
}

template <class T>
class ElementPool
{
public:
    using Callback = void (*)(T*);

    explicit ElementPool(Callback onTake = nullptr, Callback onReturn = nullptr) : onTake(onTake), onReturn(onReturn)
    {
    }

    T* Take()
    {
        T* element;
        if (inactive.empty())
        {
            element = Runtime::New<T>();
            ++createdCount;
        }
        else
        {
            element = inactive.back();
            inactive.pop_back();
        }
        if (onTake != nullptr)
            onTake(element);
        return element;
    }

    void Return(T* element)
    {
        if (!inactive.empty() && inactive.back() == element)
            internal::LogElementReturnedTwice();
        if (onReturn != nullptr)
            onReturn(element);
        inactive.push_back(element);
    }

    int32_t get_createdCount() const { return createdCount; }
    void set_createdCount(int32_t value) { createdCount = value; }
    int32_t get_activeCount() const { return createdCount - get_inactiveCount(); }
    int32_t get_inactiveCount() const { return static_cast<int32_t>(inactive.size()); }

private:
    std::vector<T*, ::Runtime::ScannedAllocator<T*>> inactive;
    Callback onTake;
    Callback onReturn;
    int32_t createdCount = 0;
};
} // namespace NuvraEngine::UI
