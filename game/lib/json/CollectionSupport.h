// The mapper's uniform view of collections. ListAdapter presents an array or any registered list
// class (through its registered Add, get_Count, get_Item, set_Item and Clear, and when asked
// for them Insert and RemoveAt) as one list of objects, a non-generic IList (item equality is
// Object::Equals; a list class without Insert or RemoveAt raises NotSupportedException there); MapAdapter presents a registered dictionary class (Add, get_Item, set_Item,
// ContainsKey, get_Count and its entries) as one dictionary of objects. Values are checked
// against the collection's own item types by the registry's invocation. CollectionSupport:
// the dictionary test, the adapters of a collection object, the creation and filling of a list
// object of any list type (arrays through a temporary list), new generic lists of an item type
// and typed arrays. One thread at a time per adapter; the operations are stateless.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/CollectionInterfaces.h"
#include "platform/runtime/System/Object.h"

#include <atomic>

#include <cstdint>
#include <initializer_list>
#include <optional>

namespace Runtime
{
class Class;
class Method;
} // namespace Runtime

namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
} // namespace Collections::Generic
} // namespace System

namespace Json
{
template <class T>
class ListBridge;

class ListAdapter final : public System::Object, public System::Collections::IList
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
    int32_t Add(System::Object* value) override;
    void Clear() override;

    int32_t get_Count() override { return GetCount(); }
    System::Object* get_Item(int32_t index) override { return Get(index); }
    void set_Item(int32_t index, System::Object* value) override { Set(index, value); }
    bool Contains(System::Object* value) override { return IndexOf(value) >= 0; }
    int32_t IndexOf(System::Object* value) override;
    void Insert(int32_t index, System::Object* value) override;
    void Remove(System::Object* value) override;
    void RemoveAt(int32_t index) override;
    bool get_IsReadOnly() override { return false; }
    bool get_IsFixedSize() override;
    void CopyTo(System::Array* array, int32_t index) override;
    bool get_IsSynchronized() override { return false; }
    // The wrapped collection.
    System::Object* get_SyncRoot() override { return m_Collection; }
    // Walks the items by index; a list that changes count under the walk ends it.
    System::Collections::IEnumerator* GetEnumerator() override;

private:
    const Runtime::Method* Optional(const Runtime::Method*& slot, const char* name, int32_t parameters);

    System::Object* m_Collection;
    Runtime::Class* m_ItemType;
    // The runtime's own list: its registered _items and _size fields, read in place for the
    // count and the items (-1 for any other collection).
    int32_t m_ItemsOffset = -1;
    int32_t m_SizeOffset = -1;
    const Runtime::Method* m_Add = nullptr;
    const Runtime::Method* m_Count = nullptr;
    const Runtime::Method* m_Get = nullptr;
    const Runtime::Method* m_Set = nullptr;
    const Runtime::Method* m_Clear = nullptr;
    const Runtime::Method* m_Insert = nullptr;
    const Runtime::Method* m_RemoveAt = nullptr;
};

// As a non-generic IDictionary: Contains is ContainsKey, a missing key reads as null, Remove and
// Clear use the class's registered Remove and Clear (NotSupportedException without them), and
// the entries, keys and values are snapshots taken when asked.
class MapAdapter final : public System::Object, public System::Collections::IDictionary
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
    void Add(System::Object* key, System::Object* value) override;
    // The entries in the dictionary's order, as alternating key and value.
    System::ArrayOf<System::Object*>* Entries() const;

    int32_t get_Count() override { return GetCount(); }
    bool Contains(System::Object* key) override { return ContainsKey(key); }
    System::Object* get_Item(System::Object* key) override;
    void set_Item(System::Object* key, System::Object* value) override { Set(key, value); }
    void Remove(System::Object* key) override;
    void Clear() override;
    bool get_IsFixedSize() override { return false; }
    bool get_IsReadOnly() override { return false; }
    System::Collections::IDictionaryEnumerator* GetEntryEnumerator() override;
    System::Collections::IEnumerator* GetEnumerator() override;
    System::Collections::ICollection* get_KeyObjects() override { return Half(0); }
    System::Collections::ICollection* get_ValueObjects() override { return Half(1); }
    // Boxed DictionaryEntry items (the array must hold objects).
    void CopyTo(System::Array* array, int32_t index) override;
    bool get_IsSynchronized() override { return false; }
    System::Object* get_SyncRoot() override { return m_Dictionary; }

private:
    System::Collections::ICollection* Half(int32_t offset) const;

    System::Object* m_Dictionary;
    Runtime::Class* m_KeyType;
    Runtime::Class* m_ValueType;
    const Runtime::Method* m_Add = nullptr;
    const Runtime::Method* m_Count = nullptr;
    const Runtime::Method* m_Get = nullptr;
    const Runtime::Method* m_Set = nullptr;
    const Runtime::Method* m_ContainsKey = nullptr;
    const Runtime::Method* m_Remove = nullptr;
    const Runtime::Method* m_Clear = nullptr;
};

class CollectionSupport
{
public:
    // Generic helpers over the class library's lists (CollectionSupportGeneric.h). Helpers that
    // walk a collection take a snapshot of its items first.
    template <class T>
    using ItemList = System::Collections::Generic::List<T>;
    template <class T>
    static ItemList<T>* MakeList(std::initializer_list<T> items);
    template <class T>
    static bool IsEmptyOrNull(ItemList<T>* list);
    template <class T>
    static bool IsEmptyOrAllDefault(ItemList<T>* list);
    // Negative bounds count from the end; a step of 0 raises ArgumentException.
    template <class T>
    static ItemList<T>* SliceRange(ItemList<T>* list, std::optional<int32_t> start, std::optional<int32_t> end,
                                   std::optional<int32_t> step = std::nullopt);
    template <class K, class V, class KeyOf>
    static System::Collections::Generic::Dictionary<K, ItemList<V>*>* GroupByKey(ItemList<V>* values, KeyOf keyOf);
    template <class T>
    static void AppendAll(ItemList<T>* list, ItemList<T>* items);
    template <class T>
    static ItemList<T>* WithoutDuplicates(ItemList<T>* list);
    // Every combination of one item per list, the first list varying slowest.
    template <class T>
    static ItemList<ItemList<T>*>* CrossProduct(std::initializer_list<ItemList<T>*> lists);
    template <class T>
    static ItemList<T>* ListFromCollection(System::Object* collection);
    template <class T>
    static bool ListsEqual(ItemList<T>* a, ItemList<T>* b);
    // Count 1: the item; count 0 with emptyAllowed: the default; otherwise the general exception.
    template <class T>
    static T GetOnlyItem(ItemList<T>* list, bool emptyAllowed = false);
    template <class T>
    static bool TryGetOnlyItem(ItemList<T>* list, bool emptyAllowed, T& item);
    template <class T>
    static ItemList<T>* Subtract(ItemList<T>* list, ItemList<T>* other);
    // Equality is the comparer's (a callable of two items), else the default equality.
    template <class T, class Equal>
    static bool HasEqualItem(ItemList<T>* collection, const T& value, Equal equal);
    template <class T>
    static bool HasEqualItem(ItemList<T>* collection, const T& value);
    template <class T, class Equal>
    static bool AppendDistinct(ItemList<T>* list, const T& value, Equal equal);
    template <class T>
    static bool AppendDistinct(ItemList<T>* list, const T& value);
    template <class T, class Equal>
    static bool AppendAllDistinct(ItemList<T>* list, ItemList<T>* values, Equal equal);
    template <class T>
    static bool AppendAllDistinct(ItemList<T>* list, ItemList<T>* values);
    template <class T, class Predicate>
    static int32_t FindIndexWhere(ItemList<T>* collection, Predicate predicate);
    template <class T, class Equal>
    static int32_t FindIndex(ItemList<T>* collection, const T& value, Equal equal);
    template <class T>
    static int32_t FindIndex(ItemList<T>* collection, const T& value);
    // Lazy: the items of an untyped enumerable (a non-generic enumerable object, or a registered
    // collection class through its adapter) that are T, in order; null raises
    // ArgumentNullException at the call, an object that is not enumerable ArgumentException.
    template <class T>
    static System::Collections::Generic::IEnumerable<T>* WhereOfType(System::Object* enumerable);
    // The items of an enumerable object, each as T; null does nothing; an object that is not
    // enumerable raises ArgumentException. An enumerable object whose enumerator is null
    // enumerates nothing; the enumerator is disposed after the walk, also after an error.
    template <class T, class Action>
    static void ForEachReflective(System::Object* enumerable, Action action);
    // The one item whose selected text equals the text ignoring case, else among several the
    // first that equals it exactly, else the default.
    template <class T, class TextOf>
    static T FindByText(System::Object* source, TextOf textOf, System::String* text);

    // True for null or no items.
    static bool IsNullOrNoItems(System::Collections::ICollection* collection);
    // Adds every item in enumeration order (a null list or null items raise
    // ArgumentNullException).
    static void AppendAll(System::Collections::IList* list, System::Collections::IEnumerable* items);
    // A new empty List<itemType> / Dictionary<keyType, valueType> (instances the program has)
    // seen as a non-generic list / dictionary; a null type raises ArgumentNullException.
    static System::Collections::IList* NewTypedList(Runtime::Class* itemType);
    static System::Collections::IDictionary* NewTypedDictionary(Runtime::Class* keyType, Runtime::Class* valueType);
    // Arrays, the non-generic list (or, for collections, dictionary) and the generic list
    // (collection) interfaces; a null type raises ArgumentNullException.
    static bool IsListLike(const Runtime::Class* type);
    static bool IsCollectionLike(const Runtime::Class* type);
    // A list bridge of objects over a non-generic list, or over the adapter of a registered list
    // class or array (WrapList<T> in CollectionSupportGeneric.h keeps a generic list typed);
    // anything else raises the general exception naming its type.
    static ListBridge<System::Object*>* WrapList(System::Object* list);
    template <class T>
    static ListBridge<T>* WrapList(System::Object* list);
    // A new array of the element type holding the source's items, each checked against the
    // element type (InvalidCastException); null arguments raise ArgumentNullException.
    static System::Array* CopyToTypedArray(System::Array* source, Runtime::Class* elementType);

    // Shared by the bridges: the general exception with the message; ArgumentException naming
    // the value and the item type; the object stored in the slot on first use (one object for
    // concurrent first calls).
    [[noreturn]] static void ThrowGeneral(const char* message);
    [[noreturn]] static void ThrowNotAnItem(System::Object* value, const Runtime::Class* itemType, const char* paramName);
    static System::Object* LazySyncRoot(std::atomic<System::Object*>& slot);

    // Non-generic parts of the helpers above.
    static ListAdapter* ReflectiveItems(System::Object* enumerable);
    // The object's own non-generic enumerable form, else the adapter of its items.
    static System::Collections::IEnumerable* UntypedItems(System::Object* enumerable);
    static bool SameTextIgnoringCase(System::String* a, System::String* b);
    // One information line in the engine's log: the object's enumerator is null.
    static void ReportNullEnumerator(System::Object* enumerable);
    [[noreturn]] static void ThrowOnlyItemCount(const Runtime::Class* itemType, int32_t count);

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
