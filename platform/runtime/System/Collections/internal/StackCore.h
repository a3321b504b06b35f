// The body both class-library stacks share (Generic::Stack<T> and the non-generic Stack over
// objects): the layout _array, _size, _version, last-in first-out operations, growth and the
// versioned enumeration. The stacks differ only in their first array, their constructors'
// checks and their registration. A full array grows to twice its length, an empty one to 4
// elements. Every change bumps _version; an enumeration (top to bottom) that sees another
// version raises InvalidOperationException; Pop / Peek on an empty stack raise it with
// "Stack empty.". Contains compares with the collections' default equality (objects by their
// Equals, null equal to null only). Internal to the collections; one thread at a time.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/EqualityComparer.h"
#include "platform/runtime/System/Collections/internal/CollectionSupport.h"
#include "platform/runtime/System/Collections/internal/EnumeratorIterator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System::Collections::internal
{
template <class T>
class StackCore : public Object
{
public:
    static constexpr int32_t kFirstGrowth = 4;

    int32_t GetCount() const { return m_Size; }
    int32_t GetCapacity() const { return m_Array->GetLength(); }
    int32_t GetVersion() const { return m_Version; }

    void Push(const T& item)
    {
        if (m_Size == m_Array->GetLength())
        {
            ArrayOf<T>* array = ArrayOf<T>::New(m_Size == 0 ? kFirstGrowth : 2 * m_Size);
            for (int32_t i = 0; i < m_Size; ++i)
                array->Data()[i] = m_Array->Data()[i];
            m_Array = array;
        }
        m_Array->Data()[m_Size++] = item;
        ++m_Version;
    }
    T Pop()
    {
        if (m_Size == 0)
            ThrowEmpty("Stack");
        ++m_Version;
        T item = m_Array->Data()[--m_Size];
        m_Array->Data()[m_Size] = T{};
        return item;
    }
    T Peek() const
    {
        if (m_Size == 0)
            ThrowEmpty("Stack");
        return m_Array->Data()[m_Size - 1];
    }
    bool Contains(const T& item) const
    {
        for (int32_t i = m_Size - 1; i >= 0; --i)
        {
            if (Generic::EqualityComparer<T>::Equals(m_Array->Data()[i], item))
                return true;
        }
        return false;
    }
    void Clear()
    {
        for (int32_t i = 0; i < m_Size; ++i)
            m_Array->Data()[i] = T{};
        m_Size = 0;
        ++m_Version;
    }
    // Top first.
    ArrayOf<T>* ToArray() const
    {
        ArrayOf<T>* result = ArrayOf<T>::New(m_Size);
        for (int32_t i = 0; i < m_Size; ++i)
            result->Data()[i] = m_Array->Data()[m_Size - 1 - i];
        return result;
    }

    // Enumerator top to bottom; MoveNext raises InvalidOperationException once the stack changed.
    class Enumerator
    {
    public:
        explicit Enumerator(StackCore* stack)
            : m_Stack(stack), m_Index(stack != nullptr ? stack->m_Size : 0), m_Version(stack != nullptr ? stack->m_Version : 0)
        {
        }
        bool MoveNext()
        {
            if (m_Version != m_Stack->m_Version)
                ThrowCollectionModified();
            if (m_Index > 0)
            {
                m_Current = m_Stack->m_Array->Data()[--m_Index];
                return true;
            }
            m_Index = -1;
            m_Current = T{};
            return false;
        }
        const T& GetCurrent() const { return m_Current; }

    private:
        StackCore* m_Stack;
        int32_t m_Index;
        int32_t m_Version;
        T m_Current{};
    };
    Enumerator GetEnumerator() { return Enumerator(this); }

    using Iterator = EnumeratorIterator<Enumerator>;
    Iterator begin() { return Iterator(this); }
    Iterator end() { return Iterator(); }

protected:
    explicit StackCore(int32_t capacity) { m_Array = ArrayOf<T>::New(capacity); }

    ArrayOf<T>* m_Array;
    int32_t m_Size;
    int32_t m_Version;
};
} // namespace System::Collections::internal
