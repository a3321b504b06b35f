// Self-relative pointers and arrays of the animation runtime's structures.
//
// `OffsetPtr<T>` is two 8-byte words: the signed distance from the pointer's own address to its
// target (0 = null) and a cache of the last resolved address (written on every resolution, never
// read for it). A structure tree linked by them can be copied byte for byte anywhere and still
// resolves into its new place. Because the offset depends on where the pointer lives, an
// `OffsetPtr` is never copied as a value: copy whole trees as bytes, or `Set` again.
//
// `BlobArray<T>` is a 32-bit element count and, at the next 8-byte boundary, an `OffsetPtr` to the
// first element; count 0 goes with null. Neither owns anything: the destroy function of the
// record holding them knows what it created (see Memory.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace quorvin
{

template <class T>
class alignas(8) OffsetPtr
{
public:
    OffsetPtr() = default;
    OffsetPtr(const OffsetPtr&) = delete;
    OffsetPtr& operator=(const OffsetPtr&) = delete;

    void Set(T* target)
    {
        m_Offset =
            target != nullptr ? int64_t(reinterpret_cast<intptr_t>(target) - reinterpret_cast<intptr_t>(this)) : 0;
        m_Cache = target;
    }
    OffsetPtr& operator=(T* target)
    {
        Set(target);
        return *this;
    }

    bool IsNull() const { return m_Offset == 0; }
    T* Get()
    {
        T* target =
            m_Offset != 0 ? reinterpret_cast<T*>(reinterpret_cast<intptr_t>(this) + intptr_t(m_Offset)) : nullptr;
        m_Cache = target;
        return target;
    }
    const T* Get() const
    {
        return m_Offset != 0 ? reinterpret_cast<const T*>(reinterpret_cast<intptr_t>(this) + intptr_t(m_Offset))
                             : nullptr;
    }
    T* operator->() { return Get(); }
    const T* operator->() const { return Get(); }
    T& operator*() { return *Get(); }
    const T& operator*() const { return *Get(); }
    T& operator[](size_t i) { return Get()[i]; }
    const T& operator[](size_t i) const { return Get()[i]; }

private:
    int64_t m_Offset = 0;
    T* m_Cache = nullptr;
};

template <class T>
struct BlobArray
{
    uint32_t m_Count = 0;
    OffsetPtr<T> m_Data;

    uint32_t size() const { return m_Count; }
    bool empty() const { return m_Count == 0; }
    T* data() { return m_Data.Get(); }
    const T* data() const { return m_Data.Get(); }
    T& operator[](size_t i) { return m_Data.Get()[i]; }
    const T& operator[](size_t i) const { return m_Data.Get()[i]; }
    void Set(T* elements, uint32_t count)
    {
        m_Data.Set(count != 0 ? elements : nullptr);
        m_Count = elements != nullptr ? count : 0;
    }
};

} // namespace quorvin
