// The engine's growable array of trivially copyable elements, labelled like every engine
// allocation. Fields: data pointer, memory label, size and capacity in elements; the top bit of
// the capacity word marks a borrowed buffer (someone else's memory, never freed or reallocated
// here). Blocks are taken with the element alignment, at least 4, under the array's label.
//
// `PushBack` doubles the capacity when it is exceeded (1 from 0); `Reserve` makes the capacity
// exactly what is asked and turns a borrowed array into an owned one by copying its elements.
// Requests beyond what the address space can hold are length errors; a block the memory manager
// cannot serve (after its report) is std::bad_alloc.
//
// Not synchronised: the owner of an array locks around it.
#pragma once

#include "engine/core/Allocator/MemoryManager.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

template <class T>
class DynamicArray
{
    static_assert(std::is_trivially_copyable_v<T>, "DynamicArray holds trivially copyable elements only");

public:
    static constexpr int kAlignment = alignof(T) > 4 ? static_cast<int>(alignof(T)) : 4;

    DynamicArray() : DynamicArray(kMemDynamicArray) {}
    explicit DynamicArray(MemLabel label) : m_Data(nullptr), m_Label(label), m_Size(0), m_Capacity(0) {}
    DynamicArray(const DynamicArray& other) : DynamicArray(other.m_Label) { Assign(other.begin(), other.end()); }
    DynamicArray(DynamicArray&& other) noexcept
        : m_Data(other.m_Data), m_Label(other.m_Label), m_Size(other.m_Size), m_Capacity(other.m_Capacity)
    {
        other.Forget();
    }
    DynamicArray& operator=(const DynamicArray& other)
    {
        if (&other != this)
            Assign(other.begin(), other.end());
        return *this;
    }
    DynamicArray& operator=(DynamicArray&& other) noexcept
    {
        if (&other != this)
        {
            ClearDealloc();
            m_Data = other.m_Data;
            m_Size = other.m_Size;
            m_Capacity = other.m_Capacity;
            other.Forget();
        }
        return *this;
    }
    ~DynamicArray() { ClearDealloc(); }

    void Reserve(size_t n)
    {
        if (n <= capacity())
            return;
        if (n > kMaxElements)
            throw std::length_error("DynamicArray");
        const size_t bytes = n * sizeof(T);
        void* block;
        if (OwnsData())
        {
            block = ReallocateMemory(m_Data, bytes, kAlignment, m_Label);
            if (block == nullptr)
                throw std::bad_alloc();
        }
        else
        {
            block = AllocateMemory(bytes, kAlignment, m_Label);
            if (block == nullptr)
                throw std::bad_alloc();
            if (m_Size != 0)
                memcpy(block, static_cast<const void*>(m_Data), m_Size * sizeof(T));
        }
        m_Data = static_cast<T*>(block);
        m_Capacity = n;
    }

    // Value-initialises new elements.
    void Resize(size_t n)
    {
        if (n > capacity())
            Reserve(n);
        // Through a local pointer: a store through m_Data could otherwise be taken to change
        // m_Data itself, which keeps the compiler from turning the loop into one fill.
        T* data = m_Data;
        for (size_t i = m_Size; i < n; ++i)
            data[i] = T();
        m_Size = n;
    }

    // Drops the last element; the array must not be empty.
    void PopBack() { --m_Size; }

    T& PushBack(const T& value)
    {
        // A copy first: `value` may live in the buffer that growing moves.
        const T copy = value;
        return GrowByOne() = copy;
    }
    template <class... Args>
    T& EmplaceBack(Args&&... args)
    {
        const T value = T(std::forward<Args>(args)...);
        return GrowByOne() = value;
    }

    // Copies [first, last) over the contents. The range may lie in this array.
    void Assign(const T* first, const T* last)
    {
        const size_t count = static_cast<size_t>(last - first);
        if (count > capacity())
            Reserve(count);
        if (count != 0)
            memmove(static_cast<void*>(m_Data), first, count * sizeof(T));
        m_Size = count;
    }

    // Points the array at someone else's buffer of `capacity` elements whose first `size` are
    // the contents; the owned block held before is freed.
    void AssignBorrowed(T* data, size_t size, size_t capacity)
    {
        ClearDealloc();
        m_Data = data;
        m_Size = size;
        m_Capacity = (capacity & ~kBorrowedBit) | kBorrowedBit;
    }

    // Size 0; the storage stays.
    void Clear() { m_Size = 0; }
    // Each frees an owned buffer under the array's label (a borrowed one is left alone) and
    // leaves the array empty: null data, size 0, capacity 0, owned.
    void ClearDealloc()
    {
        if (OwnsData() && m_Data != nullptr)
            FreeMemory(m_Data, m_Label);
        Forget();
    }
    void Free() { ClearDealloc(); }
    void FreeStorage() { ClearDealloc(); }

    size_t size() const { return m_Size; }
    size_t capacity() const { return m_Capacity & ~kBorrowedBit; }
    bool empty() const { return m_Size == 0; }
    bool OwnsData() const { return (m_Capacity & kBorrowedBit) == 0; }
    MemLabel GetLabel() const { return m_Label; }

    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    T& operator[](size_t i) { return m_Data[i]; }
    const T& operator[](size_t i) const { return m_Data[i]; }
    T& back() { return m_Data[m_Size - 1]; }
    const T& back() const { return m_Data[m_Size - 1]; }
    T* begin() { return m_Data; }
    T* end() { return m_Data + m_Size; }
    const T* begin() const { return m_Data; }
    const T* end() const { return m_Data + m_Size; }

private:
    static constexpr size_t kBorrowedBit = size_t(1) << 63;
    static constexpr size_t kMaxElements = size_t(PTRDIFF_MAX) / sizeof(T);

    T& GrowByOne()
    {
        if (m_Size + 1 > capacity())
            Reserve(capacity() == 0 ? 1 : capacity() * 2);
        return m_Data[m_Size++];
    }
    void Forget()
    {
        m_Data = nullptr;
        m_Size = 0;
        m_Capacity = 0;
    }

    T* m_Data;
    MemLabel m_Label;
    size_t m_Size;
    size_t m_Capacity;
};
