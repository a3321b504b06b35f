// System::Collections::Generic::Stack<T> ("Stack`1"): last-in first-out stack laid out as the
// class library lays it out: _array (T[]), _size, _version. The array starts empty, takes 4
// elements on the first Push and doubles when full. Every change bumps _version; an
// enumeration (top to bottom) that sees another version raises InvalidOperationException;
// Pop / Peek on an empty stack raise it with "Stack empty.". Registers on first use. One
// thread at a time.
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
class Stack final : public Object
{
public:
    static constexpr int32_t kDefaultCapacity = 4;

    Stack() { m_Array = ArrayOf<T>::New(0); }
    // Raises ArgumentOutOfRangeException for a negative capacity.
    explicit Stack(int32_t capacity)
    {
        if (capacity < 0)
            internal::ThrowArgumentOutOfRange("capacity", "Non-negative number required.");
        m_Array = ArrayOf<T>::New(capacity);
    }

    int32_t GetCount() const { return m_Size; }
    int32_t GetCapacity() const { return m_Array->GetLength(); }
    int32_t GetVersion() const { return m_Version; }

    void Push(const T& item)
    {
        if (m_Size == m_Array->GetLength())
        {
            ArrayOf<T>* array = ArrayOf<T>::New(m_Size == 0 ? kDefaultCapacity : 2 * m_Size);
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
            internal::ThrowEmpty("Stack");
        ++m_Version;
        T item = m_Array->Data()[--m_Size];
        m_Array->Data()[m_Size] = T{};
        return item;
    }
    T Peek() const
    {
        if (m_Size == 0)
            internal::ThrowEmpty("Stack");
        return m_Array->Data()[m_Size - 1];
    }
    bool Contains(const T& item) const
    {
        for (int32_t i = m_Size - 1; i >= 0; --i)
        {
            if (EqualityComparer<T>::Equals(m_Array->Data()[i], item))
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
        explicit Enumerator(Stack* stack)
            : m_Stack(stack), m_Index(stack != nullptr ? stack->m_Size : 0), m_Version(stack != nullptr ? stack->m_Version : 0)
        {
        }
        bool MoveNext()
        {
            if (m_Version != m_Stack->m_Version)
                internal::ThrowCollectionModified();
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
        Stack* m_Stack;
        int32_t m_Index;
        int32_t m_Version;
        T m_Current{};
    };
    Enumerator GetEnumerator() { return Enumerator(this); }

    using Iterator = internal::EnumeratorIterator<Enumerator>;
    Iterator begin() { return Iterator(this); }
    Iterator end() { return Iterator(); }

    static void RegisterGenericInstance(Runtime::ClassBuilder<Stack>& builder)
    {
        builder.InstanceOf(internal::GetGenericDefinition(internal::GenericCollection::Stack), {Runtime::ClassOf<T>()});
        builder.Field("_array", &Stack::m_Array);
        builder.Field("_size", &Stack::m_Size);
        builder.Field("_version", &Stack::m_Version);
        builder.template Method<&Stack::GetCount>("get_Count", Runtime::kMethodPublic | Runtime::kMethodSpecialName);
        builder.template Method<&Stack::Push>("Push");
        builder.template Method<&Stack::Pop>("Pop");
        builder.template Method<&Stack::Peek>("Peek");
        builder.template Method<&Stack::Contains>("Contains");
        builder.template Method<&Stack::Clear>("Clear");
    }

private:
    ArrayOf<T>* m_Array;
    int32_t m_Size;
    int32_t m_Version;
};
} // namespace System::Collections::Generic
