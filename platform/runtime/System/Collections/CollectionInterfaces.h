// The collection interfaces: non-generic IEnumerable, ICollection, IList and IDictionary
// ("System.Collections") and the generic IEnumerable`1, ICollection`1, IList`1 and
// IDictionary`2 ("System.Collections.Generic"), whose instances register on first use. For
// reflection they describe what a collection class is (type tests, item and key types); the
// class library's own collections declare them in their registration and are stepped through
// their own C++ members (their layout has no room for interface tables). A class that derives
// from the C++ interfaces is reached through their virtual operations, as the JSON library's
// bridges and adapters are. C++ has no explicit interface implementation, so where a generic
// and a non-generic operation would share one signature they have one name each: the typed
// enumerator's item is GetCurrent (get_Current is the boxed item), the typed indexers are
// GetItem and SetItem, the generic
// IEnumerable<T>::GetEnumerator also answers the non-generic one, IDictionary's entry
// enumerator is GetEntryEnumerator and its key and value collections get_KeyObjects and
// get_ValueObjects. ICollection has no reflection class of its own (Collection
// answers IEnumerable's). The definitions register with the class library; any thread.
#pragma once

#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/IDisposable.h"
#include "platform/runtime/System/Collections/IEnumerator.h"

#include <cstdint>

namespace Runtime
{
class Class;
class Image;
}

namespace System
{
class Array;
}

namespace System::Collections
{
enum class CollectionInterface : uint8_t
{
    Enumerable,
    Collection,
    List,
    Dictionary,
    Count
};

class CollectionInterfaces
{
public:
    // The generic definition; null before the class library is registered.
    static Runtime::Class* GetDefinition(CollectionInterface which);
    // The non-generic interfaces (Collection answers IEnumerable's class: there is no
    // non-generic ICollection here).
    static Runtime::Class* GetNonGeneric(CollectionInterface which);
    static void Register(Runtime::Image* core);
};

class IEnumerable
{
public:
    virtual ~IEnumerable() = default;
    virtual IEnumerator* GetEnumerator() = 0;
};

class ICollection : public IEnumerable
{
public:
    virtual int32_t get_Count() = 0;
    // Raises ArgumentNullException, ArgumentOutOfRangeException or ArgumentException (too
    // little room) as the class library's arrays do.
    virtual void CopyTo(Array* array, int32_t index) = 0;
    virtual bool get_IsSynchronized() = 0;
    virtual Object* get_SyncRoot() = 0;
};

class IList : public ICollection
{
public:
    // The index of the new item.
    virtual int32_t Add(Object* value) = 0;
    virtual void Clear() = 0;
    virtual bool Contains(Object* value) = 0;
    virtual int32_t IndexOf(Object* value) = 0;
    virtual void Insert(int32_t index, Object* value) = 0;
    virtual void Remove(Object* value) = 0;
    virtual void RemoveAt(int32_t index) = 0;
    virtual Object* get_Item(int32_t index) = 0;
    virtual void set_Item(int32_t index, Object* value) = 0;
    virtual bool get_IsReadOnly() = 0;
    virtual bool get_IsFixedSize() = 0;
};

// A key and its value as objects ("DictionaryEntry").
struct DictionaryEntry
{
    Object* key;
    Object* value;

    static void RegisterClass(Runtime::ClassBuilder<DictionaryEntry>& builder);
};

// An enumerator over a dictionary's entries: get_Current is the boxed DictionaryEntry.
class IDictionaryEnumerator : public IEnumerator
{
public:
    virtual DictionaryEntry get_Entry() = 0;
    virtual Object* get_Key() = 0;
    virtual Object* get_Value() = 0;
};

class IDictionary : public ICollection
{
public:
    virtual void Add(Object* key, Object* value) = 0;
    virtual void Clear() = 0;
    virtual bool Contains(Object* key) = 0;
    virtual IDictionaryEnumerator* GetEntryEnumerator() = 0;
    virtual bool get_IsFixedSize() = 0;
    virtual bool get_IsReadOnly() = 0;
    // Null for a missing key.
    virtual Object* get_Item(Object* key) = 0;
    virtual void set_Item(Object* key, Object* value) = 0;
    virtual ICollection* get_KeyObjects() = 0;
    virtual ICollection* get_ValueObjects() = 0;
    virtual void Remove(Object* key) = 0;
};

namespace Generic
{
template <class K, class V>
struct KeyValuePair;

// The typed enumerator; its boxed current item answers the non-generic get_Current. Dispose
// releases nothing unless a class overrides it.
template <class T>
class IEnumerator : public Collections::IEnumerator, public IDisposable
{
public:
    virtual T GetCurrent() = 0;
    Object* get_Current() override
    {
        const T current = GetCurrent();
        if constexpr (std::is_pointer_v<T>)
            return dynamic_cast<Object*>(current);
        else
            return Runtime::Box(current);
    }
    void Dispose() override {}
};

template <class T>
class IEnumerable : public Collections::IEnumerable
{
public:
    IEnumerator<T>* GetEnumerator() override = 0;
    static void RegisterGenericInstance(Runtime::ClassBuilder<IEnumerable>& builder)
    {
        builder.InstanceOf(CollectionInterfaces::GetDefinition(CollectionInterface::Enumerable), {Runtime::ClassOf<T>()});
        builder.Implements(CollectionInterfaces::GetNonGeneric(CollectionInterface::Enumerable));
    }
};

template <class T>
class ICollection : public IEnumerable<T>
{
public:
    virtual int32_t get_Count() = 0;
    virtual bool get_IsReadOnly() = 0;
    virtual void Add(const T& item) = 0;
    virtual void Clear() = 0;
    virtual bool Contains(const T& item) = 0;
    virtual void CopyTo(ArrayOf<T>* array, int32_t index) = 0;
    virtual bool Remove(const T& item) = 0;
    static void RegisterGenericInstance(Runtime::ClassBuilder<ICollection>& builder)
    {
        builder.InstanceOf(CollectionInterfaces::GetDefinition(CollectionInterface::Collection), {Runtime::ClassOf<T>()});
        builder.Implements(Runtime::ClassOf<IEnumerable<T>>());
    }
};

template <class T>
class IList : public ICollection<T>
{
public:
    virtual int32_t IndexOf(const T& item) = 0;
    virtual void Insert(int32_t index, const T& item) = 0;
    virtual void RemoveAt(int32_t index) = 0;
    virtual T GetItem(int32_t index) = 0;
    virtual void SetItem(int32_t index, const T& item) = 0;
    static void RegisterGenericInstance(Runtime::ClassBuilder<IList>& builder)
    {
        builder.InstanceOf(CollectionInterfaces::GetDefinition(CollectionInterface::List), {Runtime::ClassOf<T>()});
        builder.Implements(Runtime::ClassOf<ICollection<T>>());
    }
};

template <class K, class V>
class IDictionary : public ICollection<KeyValuePair<K, V>>
{
public:
    virtual void Add(const K& key, const V& value) = 0;
    using ICollection<KeyValuePair<K, V>>::Add;
    virtual bool ContainsKey(const K& key) = 0;
    virtual bool Remove(const K& key) = 0;
    using ICollection<KeyValuePair<K, V>>::Remove;
    // False and V's default for a missing key.
    virtual bool TryGetValue(const K& key, V& value) = 0;
    // Raises KeyNotFoundException for a missing key.
    virtual V GetItem(const K& key) = 0;
    virtual void SetItem(const K& key, const V& value) = 0;
    virtual ICollection<K>* get_Keys() = 0;
    virtual ICollection<V>* get_Values() = 0;
    static void RegisterGenericInstance(Runtime::ClassBuilder<IDictionary>& builder)
    {
        builder.InstanceOf(CollectionInterfaces::GetDefinition(CollectionInterface::Dictionary),
                           {Runtime::ClassOf<K>(), Runtime::ClassOf<V>()});
        builder.Implements(CollectionInterfaces::GetNonGeneric(CollectionInterface::Enumerable));
    }
};
} // namespace Generic

// Declares, in a collection class's registration, the interfaces of a list of T (IList, then
// IList<T> with its bases), when the class library has registered them.
template <class T, class C>
void DeclareListInterfaces(Runtime::ClassBuilder<C>& builder)
{
    if (CollectionInterfaces::GetDefinition(CollectionInterface::List) == nullptr)
        return;
    builder.Implements(CollectionInterfaces::GetNonGeneric(CollectionInterface::List));
    builder.Implements(Runtime::ClassOf<Generic::IList<T>>());
}
// The same for a collection that is enumerable only (ICollection<T>).
template <class T, class C>
void DeclareCollectionInterfaces(Runtime::ClassBuilder<C>& builder)
{
    if (CollectionInterfaces::GetDefinition(CollectionInterface::Collection) == nullptr)
        return;
    builder.Implements(Runtime::ClassOf<Generic::ICollection<T>>());
}
template <class K, class V, class C>
void DeclareDictionaryInterfaces(Runtime::ClassBuilder<C>& builder)
{
    if (CollectionInterfaces::GetDefinition(CollectionInterface::Dictionary) == nullptr)
        return;
    builder.Implements(CollectionInterfaces::GetNonGeneric(CollectionInterface::Dictionary));
    builder.Implements(Runtime::ClassOf<Generic::IDictionary<K, V>>());
}
} // namespace System::Collections
