// TypeFilterSequence<T>: the items of an untyped enumerable that are T (null items are not), in
// order, each as T; the source's enumerator is asked anew for each enumeration and walked only
// as the sequence is stepped. TypeFilterSequence<T>::Cursor is its enumerator (disposing it
// disposes the source's enumerator when that is disposable). One thread at a time per cursor.
#pragma once

#include "game/lib/json/ItemCast.h"
#include "game/lib/json/JsonLibrary.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/CollectionInterfaces.h"
#include "platform/runtime/System/Object.h"

namespace Json
{
template <class T>
class TypeFilterSequence final : public System::Object, public System::Collections::Generic::IEnumerable<T>
{
public:
    class Cursor;

    explicit TypeFilterSequence(System::Collections::IEnumerable* source) : m_Source(source) {}
    System::Collections::Generic::IEnumerator<T>* GetEnumerator() override;

    static void RegisterGenericInstance(Runtime::ClassBuilder<TypeFilterSequence>& builder)
    {
        builder.InstanceOf(GetJsonGenericDefinition(JsonGenericDefinition::TypeFilterSequence), {Runtime::ClassOf<T>()});
    }

private:
    System::Collections::IEnumerable* m_Source;
};

template <class T>
class TypeFilterSequence<T>::Cursor final : public System::Object, public System::Collections::Generic::IEnumerator<T>
{
public:
    explicit Cursor(System::Collections::IEnumerator* items) : m_Items(items) {}
    bool MoveNext() override
    {
        while (m_Items->MoveNext())
        {
            m_Current = m_Items->get_Current();
            if (m_Current != nullptr && ItemCast<T>::IsItem(m_Current))
                return true;
        }
        m_Current = nullptr;
        return false;
    }
    T GetCurrent() override { return ItemCast<T>::FromObject(m_Current); }
    System::Object* get_Current() override { return m_Current; }
    void Reset() override
    {
        m_Items->Reset();
        m_Current = nullptr;
    }
    void Dispose() override
    {
        if (auto* disposable = dynamic_cast<System::IDisposable*>(m_Items))
            disposable->Dispose();
    }

    static void RegisterGenericInstance(Runtime::ClassBuilder<Cursor>& builder)
    {
        builder.InstanceOf(GetJsonGenericDefinition(JsonGenericDefinition::TypeFilterCursor), {Runtime::ClassOf<T>()});
    }

private:
    System::Collections::IEnumerator* m_Items;
    System::Object* m_Current = nullptr;
};

template <class T>
System::Collections::Generic::IEnumerator<T>* TypeFilterSequence<T>::GetEnumerator()
{
    return Runtime::New<Cursor>(m_Source->GetEnumerator());
}
} // namespace Json
