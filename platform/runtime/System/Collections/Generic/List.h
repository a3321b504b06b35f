// System::Collections::Generic::List<T> ("List`1"): the growable managed list. Fields in
// declaration order: the literal _defaultCapacity, then _items (the backing T[], so the items
// array is the class's second field), _size, _version and _syncRoot; engine code that reads a
// list directly relies on _items at offset 16 and _size right after it. Every change bumps
// _version; an enumeration that sees another version raises InvalidOperationException. The
// indexer and the index-taking methods raise ArgumentOutOfRangeException outside the list.
// The instance registers on first use of List<T>. Not synchronised: one thread at a time.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/CollectionInterfaces.h"
#include "platform/runtime/System/Collections/Generic/EqualityComparer.h"
#include "platform/runtime/System/Collections/internal/ArraySortHelper.h"
#include "platform/runtime/System/Collections/internal/CollectionSupport.h"
#include "platform/runtime/System/Collections/internal/EnumeratorIterator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>
#include <type_traits>

namespace System::Collections::Generic
{
template <class T>
class List final : public Object
{
public:
    static constexpr int32_t kDefaultCapacity = 4;

    List() {}
    // Raises ArgumentOutOfRangeException for a negative capacity.
    explicit List(int32_t capacity)
    {
        if (capacity < 0)
            internal::ThrowArgumentOutOfRange("capacity", "Non-negative number required.");
        if (capacity > 0)
            m_Items = ArrayOf<T>::New(capacity);
    }

    int32_t GetCount() const { return m_Size; }
    int32_t GetCapacity() const { return m_Items == nullptr ? 0 : m_Items->GetLength(); }
    // Raises ArgumentOutOfRangeException below the count.
    void SetCapacity(int32_t capacity)
    {
        if (capacity < m_Size)
            internal::ThrowArgumentOutOfRange("value", "capacity was less than the current size.");
        if (capacity == GetCapacity())
            return;
        ArrayOf<T>* items = capacity > 0 ? ArrayOf<T>::New(capacity) : nullptr;
        if (m_Size > 0)
            Array::Copy(m_Items, 0, items, 0, m_Size);
        m_Items = items;
    }
    int32_t GetVersion() const { return m_Version; }
    // The backing array (may be longer than the count, or null when empty).
    ArrayOf<T>* GetItems() const { return m_Items; }

    T& operator[](int32_t index)
    {
        CheckIndex(index);
        return m_Items->Data()[index];
    }
    T Get(int32_t index) const
    {
        CheckIndex(index);
        return m_Items->Data()[index];
    }
    void Set(int32_t index, const T& value)
    {
        CheckIndex(index);
        m_Items->Data()[index] = value;
        ++m_Version;
    }

    void Add(const T& item)
    {
        if (m_Size == GetCapacity())
            EnsureCapacity(m_Size + 1);
        m_Items->Data()[m_Size++] = item;
        ++m_Version;
    }
    // Raises ArgumentOutOfRangeException for index outside 0 .. count.
    void Insert(int32_t index, const T& item)
    {
        if (static_cast<uint32_t>(index) > static_cast<uint32_t>(m_Size))
            internal::ThrowArgumentOutOfRange("index", "Index must be within the bounds of the List.");
        if (m_Size == GetCapacity())
            EnsureCapacity(m_Size + 1);
        T* data = m_Items->Data();
        for (int32_t i = m_Size; i > index; --i)
            data[i] = data[i - 1];
        data[index] = item;
        ++m_Size;
        ++m_Version;
    }
    // The first index of an equal item (default equality), or -1.
    int32_t IndexOf(const T& item) const
    {
        for (int32_t i = 0; i < m_Size; ++i)
        {
            if (EqualityComparer<T>::Equals(m_Items->Data()[i], item))
                return i;
        }
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    bool Remove(const T& item)
    {
        const int32_t index = IndexOf(item);
        if (index < 0)
            return false;
        RemoveAt(index);
        return true;
    }
    void RemoveAt(int32_t index)
    {
        CheckIndex(index);
        T* data = m_Items->Data();
        --m_Size;
        for (int32_t i = index; i < m_Size; ++i)
            data[i] = data[i + 1];
        data[m_Size] = T{};
        ++m_Version;
    }
    void RemoveRange(int32_t index, int32_t count)
    {
        if (index < 0 || count < 0)
            internal::ThrowArgumentOutOfRange(index < 0 ? "index" : "count", "Non-negative number required.");
        if (m_Size - index < count)
            Runtime::ThrowArgument("Offset and length were out of bounds for the array or count is greater than the number of elements from index to the end of the source collection.");
        if (count == 0)
            return;
        T* data = m_Items->Data();
        m_Size -= count;
        for (int32_t i = index; i < m_Size; ++i)
            data[i] = data[i + count];
        for (int32_t i = m_Size; i < m_Size + count; ++i)
            data[i] = T{};
        ++m_Version;
    }
    // The engine's bulk fill: the list becomes `count` copies of `items` in one change (one
    // version step). The backing array is kept when long enough, else replaced by one of exactly
    // `count` elements. T must be trivially copyable.
    void AssignRange(const T* items, int32_t count)
    {
        static_assert(std::is_trivially_copyable_v<T>, "bulk fills copy plain values");
        if (count < 0)
            internal::ThrowArgumentOutOfRange("count", "Non-negative number required.");
        if (GetCapacity() < count)
            m_Items = ArrayOf<T>::New(count);
        else if (count < m_Size)
            for (int32_t i = count; i < m_Size; ++i)
                m_Items->Data()[i] = T();
        for (int32_t i = 0; i < count; ++i)
            m_Items->Data()[i] = items[i];
        m_Size = count;
        ++m_Version;
    }

    void Clear()
    {
        for (int32_t i = 0; i < m_Size; ++i)
            m_Items->Data()[i] = T{};
        m_Size = 0;
        ++m_Version;
    }
    void Reverse()
    {
        T* data = m_Size > 0 ? m_Items->Data() : nullptr;
        for (int32_t i = 0, j = m_Size - 1; i < j; ++i, --j)
            std::swap(data[i], data[j]);
        ++m_Version;
    }
    // Sorts with comparison(a, b) < 0 meaning a before b, in the class library's (unstable)
    // introspective order. comparison is any callable, e.g. a lambda or a delegate adapter.
    template <class C>
    void Sort(C comparison)
    {
        if (m_Size > 1)
            internal::ArraySortHelper<T, C>::Sort(m_Items->Data(), 0, m_Size, comparison);
        ++m_Version;
    }
    // Default order of arithmetic elements.
    void Sort()
    {
        Sort([](const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); });
    }
    // A new T[] of exactly the count.
    ArrayOf<T>* ToArray() const
    {
        ArrayOf<T>* result = ArrayOf<T>::New(m_Size);
        if (m_Size > 0)
            Array::Copy(m_Items, 0, result, 0, m_Size);
        return result;
    }

    // The list's enumerator (a value living on the stack): MoveNext raises
    // InvalidOperationException once the list changed since GetEnumerator.
    class Enumerator
    {
    public:
        explicit Enumerator(List* list) : m_List(list), m_Version(list != nullptr ? list->m_Version : 0) {}
        bool MoveNext()
        {
            if (m_Version != m_List->m_Version)
                internal::ThrowCollectionModified();
            if (m_Index < m_List->m_Size)
            {
                m_Current = m_List->m_Items->Data()[m_Index++];
                return true;
            }
            m_Index = m_List->m_Size + 1;
            m_Current = T{};
            return false;
        }
        const T& GetCurrent() const { return m_Current; }

    private:
        List* m_List;
        int32_t m_Index = 0;
        int32_t m_Version;
        T m_Current{};
    };
    Enumerator GetEnumerator() { return Enumerator(this); }

    // Range-for over the list with the enumerator's checks.
    using Iterator = internal::EnumeratorIterator<Enumerator>;
    Iterator begin() { return Iterator(this); }
    Iterator end() { return Iterator(); }

    static void RegisterGenericInstance(Runtime::ClassBuilder<List>& builder)
    {
        builder.InstanceOf(internal::GetGenericDefinition(internal::GenericCollection::List), {Runtime::ClassOf<T>()});
        DeclareListInterfaces<T>(builder);
        builder.StaticField("_defaultCapacity", &s_DefaultCapacity, Runtime::kFieldPrivate | Runtime::kFieldLiteral);
        builder.Field("_items", &List::m_Items);
        builder.Field("_size", &List::m_Size);
        builder.Field("_version", &List::m_Version);
        builder.Field("_syncRoot", &List::m_SyncRoot);
        builder.template Method<&List::GetCount>("get_Count", Runtime::kMethodPublic | Runtime::kMethodSpecialName);
        builder.template Method<&List::Get>("get_Item", Runtime::kMethodPublic | Runtime::kMethodSpecialName);
        builder.template Method<&List::Set>("set_Item", Runtime::kMethodPublic | Runtime::kMethodSpecialName);
        builder.template Method<&List::Add>("Add");
        builder.template Method<&List::Insert>("Insert");
        builder.template Method<&List::Remove>("Remove");
        builder.template Method<&List::RemoveAt>("RemoveAt");
        builder.template Method<&List::IndexOf>("IndexOf");
        builder.template Method<&List::Contains>("Contains");
        builder.template Method<&List::Clear>("Clear");
        builder.template Method<&List::ToArray>("ToArray");
    }

private:
    void CheckIndex(int32_t index) const
    {
        if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(m_Size))
            internal::ThrowIndexOutOfCollection();
    }
    void EnsureCapacity(int32_t min)
    {
        const int32_t capacity = GetCapacity();
        if (capacity >= min)
            return;
        int32_t next = capacity == 0 ? kDefaultCapacity : capacity * 2;
        if (next < min)
            next = min;
        SetCapacity(next);
    }

    static inline const int32_t s_DefaultCapacity = kDefaultCapacity;

    ArrayOf<T>* m_Items;
    int32_t m_Size;
    int32_t m_Version;
    Object* m_SyncRoot;
};
} // namespace System::Collections::Generic
