// The mapper's uniform view of collections. ListAdapter presents an array or any registered list
// class (through its registered Add, get_Count, get_Item, set_Item and Clear) as one list of
// objects; MapAdapter presents a registered dictionary class (Add, get_Item, set_Item,
// ContainsKey, get_Count and its entries) as one dictionary of objects. Values are checked
// against the collection's own item types by the registry's invocation. CollectionSupport:
// the dictionary test, the adapters of a collection object, the creation and filling of a list
// object of any list type (arrays through a temporary list), new generic lists of an item type
// and typed arrays. One thread at a time per adapter; the operations are stateless.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace Runtime
{
class Class;
class Method;
} // namespace Runtime

namespace Json
{
class ListAdapter final : public System::Object
{
public:
    // A null collection raises ArgumentNullException; a class without the list members
    // raises the class library's general exception.
    ListAdapter(System::Object* collection, Runtime::Class* itemType);
    System::Object* GetUnderlyingCollection() const { return m_Collection; }
    Runtime::Class* GetItemType() const { return m_ItemType; }
    int32_t GetCount() const;
    System::Object* Get(int32_t index) const;
    void Set(int32_t index, System::Object* value);
    // Arrays are of fixed size: NotSupportedException.
    void Add(System::Object* value);
    void Clear();

private:
    System::Object* m_Collection;
    Runtime::Class* m_ItemType;
    const Runtime::Method* m_Add = nullptr;
    const Runtime::Method* m_Count = nullptr;
    const Runtime::Method* m_Get = nullptr;
    const Runtime::Method* m_Set = nullptr;
    const Runtime::Method* m_Clear = nullptr;
};

class MapAdapter final : public System::Object
{
public:
    MapAdapter(System::Object* dictionary, Runtime::Class* keyType, Runtime::Class* valueType);
    System::Object* GetUnderlyingDictionary() const { return m_Dictionary; }
    Runtime::Class* GetKeyType() const { return m_KeyType; }
    Runtime::Class* GetValueType() const { return m_ValueType; }
    int32_t GetCount() const;
    bool ContainsKey(System::Object* key) const;
    System::Object* Get(System::Object* key) const;
    void Set(System::Object* key, System::Object* value);
    void Add(System::Object* key, System::Object* value);
    // The entries in the dictionary's order, as alternating key and value.
    System::ArrayOf<System::Object*>* Entries() const;

private:
    System::Object* m_Dictionary;
    Runtime::Class* m_KeyType;
    Runtime::Class* m_ValueType;
    const Runtime::Method* m_Add = nullptr;
    const Runtime::Method* m_Count = nullptr;
    const Runtime::Method* m_Get = nullptr;
    const Runtime::Method* m_Set = nullptr;
    const Runtime::Method* m_ContainsKey = nullptr;
};

class CollectionSupport
{
public:
    // Fill callback of CreateFilledList: the list to fill and whether it is a temporary one.
    using FillCallback = void (*)(ListAdapter* list, bool temporary, void* context);

    // A null type raises ArgumentNullException.
    static bool IsMapType(const Runtime::Class* type);
    // A list of the generic collection interface adapts with its item type, a non-generic list
    // (or an array) with object items; anything else raises the general exception.
    static ListAdapter* ListAdapterFor(System::Object* list);
    static MapAdapter* MapAdapterFor(System::Object* dictionary);
    // Creates the list object for a list type, lets the callback fill it and answers it (an
    // array type fills a temporary list and answers a new array of its element type).
    static System::Object* CreateFilledList(Runtime::Class* listType, FillCallback fill, void* context);
    // A new List<itemType> (the program must instantiate it: NotSupportedException otherwise).
    static System::Object* CreateGenericList(Runtime::Class* itemType);
    static System::Object* ToTypedArray(ListAdapter* items, Runtime::Class* itemType);
};
} // namespace Json
