// CastEnumerator<T>: the items of a non-generic enumerator, each converted to T when reached
// (InvalidCastException for an item that is not a T). Reset and Dispose go to the wrapped
// enumerator (Dispose only when it is disposable). One thread at a time.
#pragma once

#include "game/lib/json/ItemCast.h"
#include "game/lib/json/JsonLibrary.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Collections/CollectionInterfaces.h"
#include "platform/runtime/System/Object.h"

namespace Json
{
template <class T>
class CastEnumerator final : public System::Object, public System::Collections::Generic::IEnumerator<T>
{
public:
    explicit CastEnumerator(System::Collections::IEnumerator* items) : m_Items(items) {}

    bool MoveNext() override { return m_Items->MoveNext(); }
    T GetCurrent() override { return ItemCast<T>::FromObject(m_Items->get_Current()); }
    System::Object* get_Current() override { return m_Items->get_Current(); }
    void Reset() override { m_Items->Reset(); }
    void Dispose() override
    {
        if (auto* disposable = dynamic_cast<System::IDisposable*>(m_Items))
            disposable->Dispose();
    }

    static void RegisterGenericInstance(Runtime::ClassBuilder<CastEnumerator>& builder)
    {
        builder.InstanceOf(GetJsonGenericDefinition(JsonGenericDefinition::CastEnumerator), {Runtime::ClassOf<T>()});
    }

private:
    System::Collections::IEnumerator* m_Items;
};
} // namespace Json
