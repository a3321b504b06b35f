// ListBridge<T>: a CollectionBridge<T> that is also an IList<T>. Over an IList<T> (given as
// one, or a non-generic list that also is one) every typed list and collection operation and
// the enumerator go to it; otherwise the IList<T> operations go to the bridge's own non-generic
// list operations (which raise the general exception over a generic collection) and the
// collection operations to the base bridge. One thread at a time, as the base.
#pragma once

#include "game/lib/json/CollectionBridge.h"

namespace Json
{
template <class T>
class ListBridge final : public CollectionBridge<T>, public System::Collections::Generic::IList<T>
{
    using Base = CollectionBridge<T>;
    using TypedList = System::Collections::Generic::IList<T>;

public:
    explicit ListBridge(System::Collections::IList* list) : Base(list), m_GenericList(dynamic_cast<TypedList*>(list)) {}
    explicit ListBridge(TypedList* list) : Base(static_cast<typename Base::TypedCollection*>(list)), m_GenericList(list) {}

    System::Object* Wrapped() override
    {
        return m_GenericList != nullptr ? ItemCast<TypedList*>::ToObject(m_GenericList) : Base::Wrapped();
    }

    int32_t IndexOf(const T& item) override
    {
        if (m_GenericList != nullptr)
            return m_GenericList->IndexOf(item);
        return NonGeneric()->IndexOf(ItemCast<T>::ToObject(item));
    }
    void Insert(int32_t index, const T& item) override
    {
        if (m_GenericList != nullptr)
            m_GenericList->Insert(index, item);
        else
            NonGeneric()->Insert(index, ItemCast<T>::ToObject(item));
    }
    // One signature for IList and IList<T>: this is both; without a generic list it is the
    // base's non-generic removal.
    void RemoveAt(int32_t index) override
    {
        if (m_GenericList != nullptr)
            m_GenericList->RemoveAt(index);
        else
            Base::RemoveAt(index);
    }
    T GetItem(int32_t index) override
    {
        if (m_GenericList != nullptr)
            return m_GenericList->GetItem(index);
        return ItemCast<T>::FromObject(NonGeneric()->get_Item(index));
    }
    void SetItem(int32_t index, const T& item) override
    {
        if (m_GenericList != nullptr)
            m_GenericList->SetItem(index, item);
        else
            NonGeneric()->set_Item(index, ItemCast<T>::ToObject(item));
    }

    void Add(const T& item) override
    {
        if (m_GenericList != nullptr)
            m_GenericList->Add(item);
        else
            Base::AddTyped(item);
    }
    void Clear() override
    {
        if (m_GenericList != nullptr)
            m_GenericList->Clear();
        else
            Base::Clear();
    }
    bool Contains(const T& item) override
    {
        return m_GenericList != nullptr ? m_GenericList->Contains(item) : Base::ContainsTyped(item);
    }
    void CopyTo(System::ArrayOf<T>* array, int32_t index) override
    {
        if (m_GenericList != nullptr)
            m_GenericList->CopyTo(array, index);
        else
            Base::CopyTo(array, index);
    }
    int32_t get_Count() override { return m_GenericList != nullptr ? m_GenericList->get_Count() : Base::get_Count(); }
    bool get_IsReadOnly() override
    {
        return m_GenericList != nullptr ? m_GenericList->get_IsReadOnly() : Base::get_IsReadOnly();
    }
    bool Remove(const T& item) override
    {
        if (m_GenericList != nullptr)
            return m_GenericList->Remove(item);
        if (!Base::ContainsTyped(item))
            return false;
        Base::RemoveTyped(item);
        return true;
    }
    System::Collections::Generic::IEnumerator<T>* GetEnumerator() override
    {
        return m_GenericList != nullptr ? m_GenericList->GetEnumerator() : Base::GetEnumerator();
    }

    // The non-generic list operations of the base stay visible beside the typed ones.
    using Base::Add;
    using Base::Contains;
    using Base::CopyTo;
    using Base::IndexOf;
    using Base::Insert;
    using Base::Remove;

    static void RegisterGenericInstance(Runtime::ClassBuilder<ListBridge>& builder)
    {
        builder.InstanceOf(GetJsonGenericDefinition(JsonGenericDefinition::ListBridge), {Runtime::ClassOf<T>()});
        builder.SetParent(Runtime::ClassOf<Base>());
    }

private:
    System::Collections::IList* NonGeneric() { return this; }

    TypedList* m_GenericList;
};
} // namespace Json
