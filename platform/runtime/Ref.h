// Runtime::Ref<T>: a checked managed reference. It is exactly a pointer (usable as a field of a
// managed object, where the collector sees it), null by default; any use through a null
// reference (->, *, []) raises NullReferenceException. Get() and the conversion to T* read it
// unchecked. Copy freely; any attached thread.
#pragma once

#include "platform/runtime/Throw.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Runtime
{
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) : m_Pointer(pointer) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_Pointer(other.Get())
    {
    }

    T* operator->() const
    {
        if (m_Pointer == nullptr)
            ThrowNullReference();
        return m_Pointer;
    }
    T& operator*() const { return *operator->(); }
    // Checked element access for arrays (System::ArrayOf<E>).
    decltype(auto) operator[](int32_t index) const
        requires requires(T& t, int32_t i) { t.At(i); }
    {
        return operator->()->At(index);
    }

    T* Get() const { return m_Pointer; }
    operator T*() const { return m_Pointer; }
    explicit operator bool() const { return m_Pointer != nullptr; }

private:
    T* m_Pointer = nullptr;
};

template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b)
{
    return a.Get() == b.Get();
}
template <class T>
bool operator==(const Ref<T>& a, std::nullptr_t)
{
    return a.Get() == nullptr;
}

static_assert(sizeof(Ref<int>) == sizeof(void*));
} // namespace Runtime
