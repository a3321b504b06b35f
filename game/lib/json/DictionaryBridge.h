// DictionaryBridge<TKey,TValue>: one dictionary object seen both as a non-generic IDictionary
// and as an IDictionary<TKey,TValue>. It wraps exactly one of the two. Typed operations over a
// non-generic dictionary cast keys and values (InvalidCastException for the wrong type); pair
// operations over it treat the dictionary as a non-generic IList, which a dictionary that is no
// list refuses with InvalidCastException. Key and value lists asked of the other form are new
// copies. No locking of its own: thread safety is the wrapped dictionary's; only the lazy sync
// root is set atomically.
#pragma once

#include "game/lib/json/ArgGuard.h"
#include "game/lib/json/CollectionSupport.h"
#include "game/lib/json/EntryCursor.h"
#include "game/lib/json/ItemCast.h"
#include "game/lib/json/JsonLibrary.h"
#include "game/lib/json/ListBridge.h"
#include "game/lib/json/PairCursor.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/Collections/CollectionInterfaces.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/IDisposable.h"
#include "platform/runtime/System/Object.h"

#include <atomic>

namespace Json
{
// The whole class turns on one test: a non-null m_GenericDictionary sends the call to the typed
// form, otherwise it goes to m_Dictionary. Crossing from one form to the other goes through
// ItemCast, with ToObject for what is handed to object-based code and FromObject for what comes
// back from it. A new operation needs both branches, because the pointer of the other form is
// null.
template <class TKey, class TValue>
class DictionaryBridge final : public System::Object,
                               public System::Collections::IDictionary,
                               public System::Collections::Generic::IDictionary<TKey, TValue>
{
public:
    using Pair = System::Collections::Generic::KeyValuePair<TKey, TValue>;
    using TypedDictionary = System::Collections::Generic::IDictionary<TKey, TValue>;
    using PairCollection = System::Collections::Generic::ICollection<Pair>;

    // The two constructors are what keeps exactly one pointer set; the other keeps its null
    // initializer and neither is assigned again.
    explicit DictionaryBridge(System::Collections::IDictionary* dictionary) : m_Dictionary(dictionary)
    {
        ArgGuard::RequireObject(dictionary, "dictionary");
    }
    explicit DictionaryBridge(TypedDictionary* dictionary) : m_GenericDictionary(dictionary)
    {
        ArgGuard::RequireObject(dictionary, "dictionary");
    }

    // Gives back the object behind whichever interface was wrapped, not the bridge itself.
    System::Object* Wrapped()
    {
        if (m_GenericDictionary != nullptr)
            return ItemCast<TypedDictionary*>::ToObject(m_GenericDictionary);
        return ItemCast<System::Collections::IDictionary*>::ToObject(m_Dictionary);
    }

    // Typed operations.
    void Add(const TKey& key, const TValue& value) override
    {
        if (m_GenericDictionary != nullptr)
            m_GenericDictionary->Add(key, value);
        else
            m_Dictionary->Add(ItemCast<TKey>::ToObject(key), ItemCast<TValue>::ToObject(value));
    }
    bool ContainsKey(const TKey& key) override
    {
        if (m_GenericDictionary != nullptr)
            return m_GenericDictionary->ContainsKey(key);
        return m_Dictionary->Contains(ItemCast<TKey>::ToObject(key));
    }
    // The non-generic Remove reports nothing, so the bool answer has to come from a Contains call
    // made first. These are separate calls on the wrapped dictionary, so callers on several
    // threads need a lock around the whole operation.
    bool Remove(const TKey& key) override
    {
        if (m_GenericDictionary != nullptr)
            return m_GenericDictionary->Remove(key);
        // Converted once and used for both calls, so a value-type key is not boxed twice.
        System::Object* boxed = ItemCast<TKey>::ToObject(key);
        if (!m_Dictionary->Contains(boxed))
            return false;
        m_Dictionary->Remove(boxed);
        return true;
    }
    bool TryGetValue(const TKey& key, TValue& value) override
    {
        if (m_GenericDictionary != nullptr)
            return m_GenericDictionary->TryGetValue(key, value);
        System::Object* boxed = ItemCast<TKey>::ToObject(key);
        // Contains decides, not the value read, because a key stored with a null value must still
        // answer true.
        if (!m_Dictionary->Contains(boxed))
        {
            // A miss overwrites the caller's variable with the default value, so nothing it held
            // before survives.
            value = TValue{};
            return false;
        }
        value = ItemCast<TValue>::FromObject(m_Dictionary->get_Item(boxed));
        return true;
    }
    TValue GetItem(const TKey& key) override
    {
        if (m_GenericDictionary != nullptr)
            return m_GenericDictionary->GetItem(key);
        // There is no Contains test here: for a missing key, whatever the wrapped get_Item does
        // applies, and anything it returns still goes through the cast to TValue.
        return ItemCast<TValue>::FromObject(m_Dictionary->get_Item(ItemCast<TKey>::ToObject(key)));
    }
    void SetItem(const TKey& key, const TValue& value) override
    {
        if (m_GenericDictionary != nullptr)
            m_GenericDictionary->SetItem(key, value);
        else
            m_Dictionary->set_Item(ItemCast<TKey>::ToObject(key), ItemCast<TValue>::ToObject(value));
    }
    // Over a non-generic dictionary: a new list each time.
    System::Collections::Generic::ICollection<TKey>* get_Keys() override
    {
        if (m_GenericDictionary != nullptr)
            return m_GenericDictionary->get_Keys();
        // Later changes to the dictionary do not show in this list, nor do changes to the list
        // reach the dictionary. The typed branch hands out the wrapped dictionary's own collection
        // instead.
        return CopyOf<TKey>(m_Dictionary->get_KeyObjects());
    }
    System::Collections::Generic::ICollection<TValue>* get_Values() override
    {
        if (m_GenericDictionary != nullptr)
            return m_GenericDictionary->get_Values();
        return CopyOf<TValue>(m_Dictionary->get_ValueObjects());
    }
    int32_t get_Count() override
    {
        return m_GenericDictionary != nullptr ? Pairs()->get_Count() : m_Dictionary->get_Count();
    }
    bool get_IsReadOnly() override
    {
        return m_GenericDictionary != nullptr ? Pairs()->get_IsReadOnly() : m_Dictionary->get_IsReadOnly();
    }
    void Clear() override
    {
        if (m_GenericDictionary != nullptr)
            Pairs()->Clear();
        else
            m_Dictionary->Clear();
    }
    void AddPair(const Pair& pair)
    {
        // Over a non-generic dictionary the pair is boxed whole, as one KeyValuePair list item,
        // not split into key and value. The wrapped object's IList side must accept that type.
        if (m_GenericDictionary != nullptr)
            Pairs()->Add(pair);
        else
            DictionaryAsList()->Add(Runtime::Box(pair));
    }
    bool ContainsPair(const Pair& pair)
    {
        if (m_GenericDictionary != nullptr)
            return Pairs()->Contains(pair);
        return DictionaryAsList()->Contains(Runtime::Box(pair));
    }
    // Over a non-generic dictionary: IndexOutOfRangeException once the array is full (the slots
    // that exist are filled first).
    void CopyTo(System::ArrayOf<Pair>* array, int32_t index) override
    {
        if (m_GenericDictionary != nullptr)
        {
            Pairs()->CopyTo(array, index);
            return;
        }
        // Checked before the enumerator is obtained. The typed branch leaves a null array to the
        // wrapped dictionary.
        if (array == nullptr)
            Runtime::ThrowArgumentNull("array");
        System::Collections::IEnumerator* entries = m_Dictionary->GetEnumerator();
        // Disposes the enumerator on every way out of the loop, including an exception from the
        // pair conversion or the bounds check.
        struct DisposeAtEnd
        {
            System::Collections::IEnumerator* entries;
            ~DisposeAtEnd()
            {
                // IEnumerator itself has no Dispose, so the enumerator is asked at run time
                // whether it is disposable.
                if (auto* disposable = dynamic_cast<System::IDisposable*>(entries))
                    disposable->Dispose();
            }
        } disposeAtEnd{entries};
        while (entries->MoveNext())
        {
            const Pair pair = PairCursor<TKey, TValue>::FromEntry(entries->get_Current());
            // Tested per entry, just before the write. With a length of 3, index 2 and two
            // entries, slot 2 is filled and the second entry throws at index 3. An empty
            // dictionary never gets here, so its index is not checked.
            if (index < 0 || index >= array->GetLength())
                Runtime::ThrowIndexOutOfRange();
            array->Data()[index++] = pair;
        }
    }
    // Removes only when the value matches as well as the key. With "a" mapped to 1, removing the
    // pair ("a", 2) answers false and leaves the entry. Unlike AddPair and ContainsPair, this
    // needs no IList from a non-generic dictionary.
    bool RemovePair(const Pair& pair)
    {
        if (m_GenericDictionary != nullptr)
            return Pairs()->Remove(pair);
        System::Object* key = ItemCast<TKey>::ToObject(pair.key);
        if (!m_Dictionary->Contains(key))
            return false;
        // Both sides are objects here, so the values are compared with Object::Equals and not by
        // reference.
        if (!System::Object::Equals(m_Dictionary->get_Item(key), ItemCast<TValue>::ToObject(pair.value)))
            return false;
        m_Dictionary->Remove(key);
        return true;
    }
    // Also the non-generic enumerator.
    System::Collections::Generic::IEnumerator<Pair>* GetEnumerator() override
    {
        if (m_GenericDictionary != nullptr)
            return m_GenericDictionary->GetEnumerator();
        return Runtime::New<PairCursor<TKey, TValue>>(m_Dictionary->GetEntryEnumerator());
    }

    // The pair collection's operations.
    void Add(const Pair& pair) override { AddPair(pair); }
    bool Contains(const Pair& pair) override { return ContainsPair(pair); }
    // Three Remove overloads live side by side: by TKey it answers whether the key was there, by
    // pair it also compares the value, and by object it answers nothing.
    bool Remove(const Pair& pair) override { return RemovePair(pair); }

    // Non-generic operations.
    void Add(System::Object* key, System::Object* value) override
    {
        if (m_GenericDictionary != nullptr)
            m_GenericDictionary->Add(ItemCast<TKey>::FromObject(key), ItemCast<TValue>::FromObject(value));
        else
            m_Dictionary->Add(key, value);
    }
    // Over a typed dictionary this uses GetItem, not TryGetValue, so a missing key ends the way
    // the wrapped GetItem ends it.
    System::Object* get_Item(System::Object* key) override
    {
        if (m_GenericDictionary != nullptr)
            return ItemCast<TValue>::ToObject(m_GenericDictionary->GetItem(ItemCast<TKey>::FromObject(key)));
        return m_Dictionary->get_Item(key);
    }
    void set_Item(System::Object* key, System::Object* value) override
    {
        if (m_GenericDictionary != nullptr)
            m_GenericDictionary->SetItem(ItemCast<TKey>::FromObject(key), ItemCast<TValue>::FromObject(value));
        else
            m_Dictionary->set_Item(key, value);
    }
    // The cast runs before the look-up, so over a typed dictionary a key that is not a TKey throws
    // InvalidCastException instead of answering false.
    bool Contains(System::Object* key) override
    {
        if (m_GenericDictionary != nullptr)
            return m_GenericDictionary->ContainsKey(ItemCast<TKey>::FromObject(key));
        return m_Dictionary->Contains(key);
    }
    // The typed Remove's bool is dropped because this interface has no result to carry it.
    void Remove(System::Object* key) override
    {
        if (m_GenericDictionary != nullptr)
            m_GenericDictionary->Remove(ItemCast<TKey>::FromObject(key));
        else
            m_Dictionary->Remove(key);
    }
    // EntryCursor boxes a new entry on each read, and its key and value getters each go through
    // that boxing; a caller that needs both does better to read the entry once.
    System::Collections::IDictionaryEnumerator* GetEntryEnumerator() override
    {
        if (m_GenericDictionary != nullptr)
            return Runtime::New<EntryCursor<TKey, TValue>>(m_GenericDictionary->GetEnumerator());
        return m_Dictionary->GetEntryEnumerator();
    }
    // The typed interface has no such property, so a typed dictionary is reported as not fixed in
    // size.
    bool get_IsFixedSize() override { return m_GenericDictionary != nullptr ? false : m_Dictionary->get_IsFixedSize(); }
    // Over a typed dictionary this is a copy taken at the time of the call; over a non-generic one
    // it is the dictionary's own collection.
    System::Collections::ICollection* get_KeyObjects() override
    {
        if (m_GenericDictionary != nullptr)
            return ObjectsOf(m_GenericDictionary->get_Keys());
        return m_Dictionary->get_KeyObjects();
    }
    System::Collections::ICollection* get_ValueObjects() override
    {
        if (m_GenericDictionary != nullptr)
            return ObjectsOf(m_GenericDictionary->get_Values());
        return m_Dictionary->get_ValueObjects();
    }
    // InvalidCastException for an array that is not an array of pairs.
    void CopyTo(System::Array* array, int32_t index) override
    {
        if (m_GenericDictionary == nullptr)
        {
            m_Dictionary->CopyTo(array, index);
            return;
        }
        // The static_cast below relies on this exact class match, so an array of objects is
        // refused even though it could hold boxed pairs. Null skips the test and is left to the
        // typed CopyTo.
        if (array != nullptr && array->GetClass() != Runtime::ClassOf<System::ArrayOf<Pair>>())
            Runtime::ThrowInvalidCast();
        Pairs()->CopyTo(static_cast<System::ArrayOf<Pair>*>(array), index);
    }
    bool get_IsSynchronized() override
    {
        return m_GenericDictionary != nullptr ? false : m_Dictionary->get_IsSynchronized();
    }
    // The root belongs to this bridge, even when the wrapped dictionary has one of its own.
    // Locking it does not shut out code that locks the wrapped dictionary's root.
    System::Object* get_SyncRoot() override { return CollectionSupport::LazySyncRoot(m_SyncRoot); }

    static void RegisterGenericInstance(Runtime::ClassBuilder<DictionaryBridge>& builder)
    {
        builder.InstanceOf(GetJsonGenericDefinition(JsonGenericDefinition::DictionaryBridge),
                           {Runtime::ClassOf<TKey>(), Runtime::ClassOf<TValue>()});
    }

private:
    // The upcast selects the pair overloads of Add, Contains and Remove. It is null when a
    // non-generic dictionary is wrapped, so call it only after testing m_GenericDictionary.
    PairCollection* Pairs() { return m_GenericDictionary; }

    // A cross-cast from one interface to another of the same object. Only the non-generic branches
    // call it, where m_Dictionary is set.
    System::Collections::IList* DictionaryAsList()
    {
        auto* list = dynamic_cast<System::Collections::IList*>(m_Dictionary);
        if (list == nullptr)
            Runtime::ThrowInvalidCast();
        return list;
    }

    // A new list of the objects, each cast to U.
    template <class U>
    static System::Collections::Generic::ICollection<U>* CopyOf(System::Collections::ICollection* objects)
    {
        // ListAdapter gives the new List<U> a non-generic IList face, and ListBridge<U> turns that
        // back into a typed collection. The static_cast to IList picks the bridge's constructor.
        auto* adapter = Runtime::New<ListAdapter>(Runtime::New<System::Collections::Generic::List<U>>(), Runtime::ClassOf<U>());
        auto* copy = Runtime::New<ListBridge<U>>(static_cast<System::Collections::IList*>(adapter));
        System::Collections::IEnumerator* items = objects->GetEnumerator();
        // Going through IList<U> selects the typed Add. An item that does not cast to U throws,
        // and the partly filled copy is never returned.
        while (items->MoveNext())
            static_cast<System::Collections::Generic::IList<U>*>(copy)->Add(ItemCast<U>::FromObject(items->get_Current()));
        return static_cast<System::Collections::Generic::IList<U>*>(copy);
    }
    // A new list of the typed items as objects.
    template <class U>
    static System::Collections::ICollection* ObjectsOf(System::Collections::Generic::ICollection<U>* items)
    {
        // The adapter is itself a non-generic collection, so it is returned as it is, without a
        // ListBridge around it.
        auto* adapter = Runtime::New<ListAdapter>(Runtime::New<System::Collections::Generic::List<System::Object*>>(),
                                                  Runtime::ClassOf<System::Object>());
        System::Collections::Generic::IEnumerator<U>* walk = items->GetEnumerator();
        while (walk->MoveNext())
            adapter->Add(ItemCast<U>::ToObject(walk->GetCurrent()));
        walk->Dispose();
        return adapter;
    }

    System::Collections::IDictionary* m_Dictionary = nullptr;
    // Non-null means the typed form is wrapped; the branches test this pointer, not m_Dictionary.
    TypedDictionary* m_GenericDictionary = nullptr;
    std::atomic<System::Object*> m_SyncRoot{nullptr};
};
} // namespace Json
