// The collection interfaces as reflection knows them: non-generic IEnumerable, IList and
// IDictionary ("System.Collections") and the generic IEnumerable`1, ICollection`1, IList`1 and
// IDictionary`2 ("System.Collections.Generic"), whose instances register on first use. They
// describe what a collection class is (type tests, item and key types); the class library's
// collections declare them in their registration, and code steps the collections through their
// own C++ members. The definitions register with the class library; any thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"

namespace Runtime
{
class Class;
class Image;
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
};
class IList : public IEnumerable
{
};
class IDictionary : public IEnumerable
{
};

namespace Generic
{
template <class T>
class IEnumerable
{
public:
    virtual ~IEnumerable() = default;
    static void RegisterGenericInstance(Runtime::ClassBuilder<IEnumerable>& builder)
    {
        builder.InstanceOf(CollectionInterfaces::GetDefinition(CollectionInterface::Enumerable), {Runtime::ClassOf<T>()});
        builder.Implements(CollectionInterfaces::GetNonGeneric(CollectionInterface::Enumerable));
    }
};

template <class T>
class ICollection
{
public:
    virtual ~ICollection() = default;
    static void RegisterGenericInstance(Runtime::ClassBuilder<ICollection>& builder)
    {
        builder.InstanceOf(CollectionInterfaces::GetDefinition(CollectionInterface::Collection), {Runtime::ClassOf<T>()});
        builder.Implements(Runtime::ClassOf<IEnumerable<T>>());
    }
};

template <class T>
class IList
{
public:
    virtual ~IList() = default;
    static void RegisterGenericInstance(Runtime::ClassBuilder<IList>& builder)
    {
        builder.InstanceOf(CollectionInterfaces::GetDefinition(CollectionInterface::List), {Runtime::ClassOf<T>()});
        builder.Implements(Runtime::ClassOf<ICollection<T>>());
    }
};

template <class K, class V>
class IDictionary
{
public:
    virtual ~IDictionary() = default;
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
