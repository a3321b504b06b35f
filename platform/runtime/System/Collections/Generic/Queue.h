// System::Collections::Generic::Queue<T> ("Queue`1"): first-in first-out queue on a ring
// array, laid out as the class library lays it out: _array (T[]), _head (next to dequeue),
// _tail (next free), _size, _version. The array starts empty and grows to twice its length,
// but by at least 4 elements, when full; TrimExcess shrinks it to the count when less than 90%
// is used. Every change bumps _version; an enumeration (head to tail) that sees another version
// raises InvalidOperationException; Dequeue / Peek on an empty queue raise it with
// "Queue empty.". Registers on first use. One thread at a time.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/EqualityComparer.h"
#include "platform/runtime/System/Collections/internal/CollectionSupport.h"
#include "platform/runtime/System/Collections/internal/EnumeratorIterator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class Queue final : public Object
{
public:
    static constexpr int32_t kMinimumGrow = 4;
    static constexpr int32_t kGrowFactor = 200;

    Queue() { m_Array = ArrayOf<T>::New(0); }
    // Raises ArgumentOutOfRangeException for a negative capacity.
    explicit Queue(int32_t capacity)
    {
        if (capacity < 0)
            internal::ThrowArgumentOutOfRange("capacity", "Non-negative number required.");
        m_Array = ArrayOf<T>::New(capacity);
    }

    int32_t GetCount() const { return m_Size; }
    int32_t GetCapacity() const { return m_Array->GetLength(); }
    int32_t GetVersion() const { return m_Version; }

    void Enqueue(const T& item)
    {
        if (m_Size == m_Array->GetLength())
        {
            int32_t capacity = static_cast<int32_t>(static_cast<int64_t>(m_Array->GetLength()) * kGrowFactor / 100);
            if (capacity < m_Array->GetLength() + kMinimumGrow)
                capacity = m_Array->GetLength() + kMinimumGrow;
            SetCapacity(capacity);
        }
        m_Array->Data()[m_Tail] = item;
        m_Tail = (m_Tail + 1) % m_Array->GetLength();
        ++m_Size;
        ++m_Version;
    }
    T Dequeue()
    {
        if (m_Size == 0)
            internal::ThrowEmpty("Queue");
        T* data = m_Array->Data();
        T item = data[m_Head];
        data[m_Head] = T{};
        m_Head = (m_Head + 1) % m_Array->GetLength();
        --m_Size;
        ++m_Version;
        return item;
    }
    T Peek() const
    {
        if (m_Size == 0)
            internal::ThrowEmpty("Queue");
        return m_Array->Data()[m_Head];
    }
    bool Contains(const T& item) const
    {
        for (int32_t i = 0; i < m_Size; ++i)
        {
            if (EqualityComparer<T>::Equals(ItemAt(i), item))
                return true;
        }
        return false;
    }
    void Clear()
    {
        for (int32_t i = 0; i < m_Size; ++i)
            m_Array->Data()[(m_Head + i) % m_Array->GetLength()] = T{};
        m_Head = 0;
        m_Tail = 0;
        m_Size = 0;
        ++m_Version;
    }
    void TrimExcess()
    {
        if (m_Size < static_cast<int32_t>(m_Array->GetLength() * 0.9))
            SetCapacity(m_Size);
    }
    // Head first.
    ArrayOf<T>* ToArray() const
    {
        ArrayOf<T>* result = ArrayOf<T>::New(m_Size);
        for (int32_t i = 0; i < m_Size; ++i)
            result->Data()[i] = ItemAt(i);
        return result;
    }

    // Enumerator head to tail; MoveNext raises InvalidOperationException once the queue changed.
    class Enumerator
    {
    public:
        explicit Enumerator(Queue* queue) : m_Queue(queue), m_Version(queue != nullptr ? queue->m_Version : 0) {}
        bool MoveNext()
        {
            if (m_Version != m_Queue->m_Version)
                internal::ThrowCollectionModified();
            if (m_Index < m_Queue->m_Size)
            {
                m_Current = m_Queue->ItemAt(m_Index++);
                return true;
            }
            m_Index = m_Queue->m_Size + 1;
            m_Current = T{};
            return false;
        }
        const T& GetCurrent() const { return m_Current; }

    private:
        Queue* m_Queue;
        int32_t m_Index = 0;
        int32_t m_Version;
        T m_Current{};
    };
    Enumerator GetEnumerator() { return Enumerator(this); }

    using Iterator = internal::EnumeratorIterator<Enumerator>;
    Iterator begin() { return Iterator(this); }
    Iterator end() { return Iterator(); }

    static void RegisterGenericInstance(Runtime::ClassBuilder<Queue>& builder)
    {
        builder.InstanceOf(internal::GetGenericDefinition(internal::GenericCollection::Queue), {Runtime::ClassOf<T>()});
        builder.Field("_array", &Queue::m_Array);
        builder.Field("_head", &Queue::m_Head);
        builder.Field("_tail", &Queue::m_Tail);
        builder.Field("_size", &Queue::m_Size);
        builder.Field("_version", &Queue::m_Version);
        builder.template Method<&Queue::GetCount>("get_Count", Runtime::kMethodPublic | Runtime::kMethodSpecialName);
        builder.template Method<&Queue::Enqueue>("Enqueue");
        builder.template Method<&Queue::Dequeue>("Dequeue");
        builder.template Method<&Queue::Peek>("Peek");
        builder.template Method<&Queue::Contains>("Contains");
        builder.template Method<&Queue::Clear>("Clear");
    }

private:
    const T& ItemAt(int32_t i) const { return m_Array->Data()[(m_Head + i) % m_Array->GetLength()]; }

    void SetCapacity(int32_t capacity)
    {
        ArrayOf<T>* array = ArrayOf<T>::New(capacity);
        for (int32_t i = 0; i < m_Size; ++i)
            array->Data()[i] = ItemAt(i);
        m_Array = array;
        m_Head = 0;
        m_Tail = (capacity == 0 || m_Size == capacity) ? 0 : m_Size;
        ++m_Version;
    }

    ArrayOf<T>* m_Array;
    int32_t m_Head;
    int32_t m_Tail;
    int32_t m_Size;
    int32_t m_Version;
};
} // namespace System::Collections::Generic
