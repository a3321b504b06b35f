// CollectionBridge<T>: one collection object seen both as a non-generic IList and as an
// ICollection<T>. It wraps either a non-generic list (kept as a generic collection when the
// list also is an ICollection<T>) or an ICollection<T>; exactly one is held. The typed
// operations are virtual and go to the generic collection when there is one, else to the
// list; the non-generic operations check their objects against T and call the typed ones
// through virtual dispatch, so a derived bridge answers both with its own. Index operations
// need a list: over a generic collection they raise the general exception. No locking of its
// own: thread safety is the wrapped collection's; only the lazy sync root is set atomically.
#pragma once

#include "game/lib/json/ArgGuard.h"
#include "game/lib/json/CastEnumerator.h"
#include "game/lib/json/CollectionSupport.h"
#include "game/lib/json/ItemCast.h"
#include "game/lib/json/JsonLibrary.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/Collections/CollectionInterfaces.h"
#include "platform/runtime/System/Object.h"

#include <atomic>

namespace Json
{
template <class T>
class CollectionBridge : public System::Object,
                         public System::Collections::IList,
                         public System::Collections::Generic::ICollection<T>
{
public:
    using TypedCollection = System::Collections::Generic::ICollection<T>;

    explicit CollectionBridge(System::Collections::IList* list)
    {
        ArgGuard::RequireObject(list, "list");
        // Through IList<T> first: a list that is both (as a ListBridge) holds two collection bases.
        if (auto* genericList = dynamic_cast<System::Collections::Generic::IList<T>*>(list))
            m_GenericCollection = genericList;
        else if (auto* generic = dynamic_cast<TypedCollection*>(list))
            m_GenericCollection = generic;
        else
            m_List = list;
    }
    explicit CollectionBridge(TypedCollection* collection)
    {
        ArgGuard::RequireObject(collection, "list");
        m_GenericCollection = collection;
    }

    // The wrapped collection object.
    virtual System::Object* Wrapped()
    {
        if (m_GenericCollection != nullptr)
            return ItemCast<TypedCollection*>::ToObject(m_GenericCollection);
        return ItemCast<System::Collections::IList*>::ToObject(m_List);
    }

    // Typed operations.
    void Add(const T& item) override { AddTyped(item); }
    bool Contains(const T& item) override { return ContainsTyped(item); }
    bool Remove(const T& item) override { return RemoveTyped(item); }
    void Clear() override
    {
        if (m_GenericCollection != nullptr)
            m_GenericCollection->Clear();
        else
            m_List->Clear();
    }
    void CopyTo(System::ArrayOf<T>* array, int32_t index) override
    {
        if (m_GenericCollection != nullptr)
            m_GenericCollection->CopyTo(array, index);
        else
            m_List->CopyTo(array, index);
    }
    int32_t get_Count() override
    {
        return m_GenericCollection != nullptr ? m_GenericCollection->get_Count() : m_List->get_Count();
    }
    bool get_IsReadOnly() override
    {
        return m_GenericCollection != nullptr ? m_GenericCollection->get_IsReadOnly() : m_List->get_IsReadOnly();
    }
    // Also the non-generic enumerator. Over a list the items become T as they are reached.
    System::Collections::Generic::IEnumerator<T>* GetEnumerator() override
    {
        if (m_GenericCollection != nullptr)
            return m_GenericCollection->GetEnumerator();
        return Runtime::New<CastEnumerator<T>>(m_List->GetEnumerator());
    }

    // Non-generic operations.
    int32_t Add(System::Object* value) override
    {
        CheckItem(value);
        Typed()->Add(ItemCast<T>::FromObject(value));
        return Typed()->get_Count() - 1;
    }
    bool Contains(System::Object* value) override
    {
        return IsItem(value) && Typed()->Contains(ItemCast<T>::FromObject(value));
    }
    void Remove(System::Object* value) override
    {
        if (IsItem(value))
            Typed()->Remove(ItemCast<T>::FromObject(value));
    }
    int32_t IndexOf(System::Object* value) override
    {
        if (m_GenericCollection != nullptr)
            CollectionSupport::ThrowGeneral("A wrapped generic collection has no index of its items.");
        return IsItem(value) ? m_List->IndexOf(value) : -1;
    }
    void RemoveAt(int32_t index) override
    {
        if (m_GenericCollection != nullptr)
            CollectionSupport::ThrowGeneral("A wrapped generic collection cannot remove at an index.");
        m_List->RemoveAt(index);
    }
    void Insert(int32_t index, System::Object* value) override
    {
        if (m_GenericCollection != nullptr)
            CollectionSupport::ThrowGeneral("A wrapped generic collection cannot insert at an index.");
        CheckItem(value);
        m_List->Insert(index, value);
    }
    System::Object* get_Item(int32_t index) override
    {
        if (m_GenericCollection != nullptr)
            CollectionSupport::ThrowGeneral("A wrapped generic collection has no indexer.");
        return m_List->get_Item(index);
    }
    void set_Item(int32_t index, System::Object* value) override
    {
        if (m_GenericCollection != nullptr)
            CollectionSupport::ThrowGeneral("A wrapped generic collection has no indexer.");
        CheckItem(value);
        m_List->set_Item(index, value);
    }
    bool get_IsFixedSize() override
    {
        return m_GenericCollection != nullptr ? m_GenericCollection->get_IsReadOnly() : m_List->get_IsFixedSize();
    }
    // InvalidCastException for an array that is not an array of T.
    void CopyTo(System::Array* array, int32_t index) override
    {
        if (array != nullptr && array->GetClass() != Runtime::ClassOf<System::ArrayOf<T>>())
            Runtime::ThrowInvalidCast();
        Typed()->CopyTo(static_cast<System::ArrayOf<T>*>(array), index);
    }
    bool get_IsSynchronized() override { return false; }
    System::Object* get_SyncRoot() override { return CollectionSupport::LazySyncRoot(m_SyncRoot); }

    // True for a T, and for null when T is a reference or a nullable value.
    static bool IsItem(System::Object* value) { return ItemCast<T>::IsItem(value); }
    // ArgumentException naming the value and T when the value is no item.
    static void CheckItem(System::Object* value)
    {
        if (!IsItem(value))
            CollectionSupport::ThrowNotAnItem(value, Runtime::ClassOf<T>(), "value");
    }

    static void RegisterGenericInstance(Runtime::ClassBuilder<CollectionBridge>& builder)
    {
        builder.InstanceOf(GetJsonGenericDefinition(JsonGenericDefinition::CollectionBridge), {Runtime::ClassOf<T>()});
    }

protected:
    TypedCollection* Typed() { return this; }

    // The base's own typed operations (distinct names: for T = Object* the typed and the
    // non-generic forms would be ambiguous).
    void AddTyped(const T& item)
    {
        if (m_GenericCollection != nullptr)
            m_GenericCollection->Add(item);
        else
            m_List->Add(ItemCast<T>::ToObject(item));
    }
    bool ContainsTyped(const T& item)
    {
        if (m_GenericCollection != nullptr)
            return m_GenericCollection->Contains(item);
        return m_List->Contains(ItemCast<T>::ToObject(item));
    }
    bool RemoveTyped(const T& item)
    {
        if (m_GenericCollection != nullptr)
            return m_GenericCollection->Remove(item);
        System::Object* value = ItemCast<T>::ToObject(item);
        if (!m_List->Contains(value))
            return false;
        m_List->Remove(value);
        return true;
    }

private:
    System::Collections::IList* m_List = nullptr;
    TypedCollection* m_GenericCollection = nullptr;
    std::atomic<System::Object*> m_SyncRoot{nullptr};
};
} // namespace Json
