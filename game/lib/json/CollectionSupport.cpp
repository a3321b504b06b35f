/*
 * Lets code that knows a collection only by its run-time class use it as a non-generic list or
 * dictionary, and creates lists, dictionaries and arrays for types given at run time. The support
 * functions choose an adapter by the interfaces of the class; the adapter finds methods by name
 * and calls them with boxed arguments, but reads arrays and plain generic lists straight from
 * their storage. Lookups for list classes are kept in lock-free tables shared by all threads.
 * Adapters hold the collection itself, so changes reach the caller's object, while dictionary
 * enumerators work on a copy of the entries.
 */
#include "game/lib/json/CollectionSupport.h"

#include "game/lib/json/ArgGuard.h"
#include "game/lib/json/EntryArrayCursor.h"
#include "game/lib/json/IndexCursor.h"
#include "game/lib/json/ListBridge.h"
#include "game/lib/json/TypeFacts.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/Collections/CollectionInterfaces.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>

namespace Json
{
namespace
{
using System::Collections::CollectionInterface;
using System::Collections::CollectionInterfaces;

[[noreturn]] void CollectionsThrowGeneral(const std::string& message)
{
    Runtime::Throw(Runtime::New<System::Exception>(System::String::NewUtf8(message.c_str())));
}

// Matches by name and number of parameters only, not by their types. A missing member ends in the
// general exception, so the result is never null.
const Runtime::Method* RequiredMethod(const Runtime::Class* type, const char* name, int32_t parameters)
{
    const Runtime::Method* method = type->FindMethod(name, parameters);
    if (method == nullptr)
        CollectionsThrowGeneral("Type " + type->GetFullName() + " has no member " + name + ".");
    return method;
}

System::Object* CallBoxed(const Runtime::Method* method, System::Object* target, std::initializer_list<System::Object*> args)
{
    // Room for two arguments, the most that an adapter call passes (a key and a value, or an index
    // and a value). A call with three would need a larger array here.
    System::Object* values[2] = {};
    int32_t count = 0;
    for (System::Object* arg : args)
        values[count++] = arg;
    return method->InvokeBoxed(target, values, count, nullptr);
}

// Null for a null value as well as for an object that is no array, so callers can use the result
// as the test.
System::Array* AsArray(System::Object* value)
{
    return value != nullptr && value->GetClass()->IsArray() ? static_cast<System::Array*>(value) : nullptr;
}

System::Object* ArrayElement(System::Array* array, int32_t index)
{
    array->CheckIndex(index);
    Runtime::Class* element = array->GetElementClass();
    if (!element->IsValueType())
        return array->GetReference(index);
    // A value element has no object of its own, so it is boxed from its slot; a reference element
    // was returned as it is above.
    return Runtime::Box(element, array->GetElementAddress(index, array->GetElementSize()));
}

// The counterpart of ArrayElement. References go through SetReference, values are unboxed and
// copied as raw bytes into the slot.
void SetArrayElement(System::Array* array, int32_t index, System::Object* value)
{
    array->CheckIndex(index);
    Runtime::Class* element = array->GetElementClass();
    if (!element->IsValueType())
    {
        array->SetReference(index, value);
        return;
    }
    void* slot = array->GetElementAddress(index, array->GetElementSize());
    // Null stands for the default value of a value element: in an array of int32 it stores 0 and
    // raises nothing.
    if (value == nullptr)
        std::memset(slot, 0, static_cast<size_t>(array->GetElementSize()));
    else
        std::memcpy(slot, Runtime::UnboxChecked(value, element), static_cast<size_t>(array->GetElementSize()));
}

Runtime::Class* ListDefinition()
{
    // Any closed List leads to the same generic definition; the one of objects is used because its
    // class is known at compile time.
    return Runtime::ClassOf<System::Collections::Generic::List<System::Object*>>()->GetGenericDefinition();
}
} // namespace

namespace
{
// Entries found once per class and kept for the process, in chains per slot that only grow (an
// entry, with its class and next fields, is never changed once added). Two threads may both add
// an entry for one class; either is the same.
template <class Entry>
class PerClassEntries
{
public:
    const Entry* Find(const Runtime::Class* type) const
    {
        // The acquire load pairs with the release in Add, so an entry seen here has all its fields
        // written. Older entries are reached through next fields that no longer change.
        for (const Entry* entry = SlotOf(type).load(std::memory_order_acquire); entry != nullptr; entry = entry->next)
            if (entry->type == type)
                return entry;
        return nullptr;
    }
    // Takes over an entry made with new and puts it at the head of its chain. It must be complete
    // apart from next before the call, as other threads can read it at once, and it is never
    // deleted.
    const Entry* Add(Entry* entry)
    {
        std::atomic<const Entry*>& slot = SlotOf(entry->type);
        entry->next = slot.load(std::memory_order_relaxed);
        // A failed exchange writes the current head into entry->next, so the loop needs no body:
        // the next try already links to the new head.
        while (!slot.compare_exchange_weak(entry->next, entry, std::memory_order_release, std::memory_order_relaxed))
        {
        }
        return entry;
    }

private:
    static constexpr size_t kSlots = 32;
    std::atomic<const Entry*>& SlotOf(const Runtime::Class* type) const
    {
        // The low four bits are dropped because aligned addresses hardly differ in them. An
        // address ending in 0x1230 gives 0x123, that is 291, and 291 % 32 is slot 3.
        return m_Slots[(reinterpret_cast<uintptr_t>(type) >> 4) % kSlots];
    }
    mutable std::atomic<const Entry*> m_Slots[kSlots] = {};
};

// What a list adapter looks up on its collection's class: the same for every object of the class
// (a class's members never change).
struct ListMethods
{
    const Runtime::Class* type;
    const Runtime::Method* add;
    const Runtime::Method* count;
    const Runtime::Method* get;
    const Runtime::Method* set;
    // Null when the class has no Clear, which is found out only when Clear is called. The four
    // methods above are never null in a kept entry.
    const Runtime::Method* clear;
    // Byte offsets from the start of the collection object. Both are set or both are -1, and -1
    // means that the members must be called instead.
    int32_t itemsOffset;
    int32_t sizeOffset;
    const ListMethods* next;
};

PerClassEntries<ListMethods> s_ListMethods;

const ListMethods* FindListMethods(const Runtime::Class* type)
{
    if (const ListMethods* known = s_ListMethods.Find(type))
        return known;
    // Looked up in the order the adapter has always used, so a missing member fails as before and
    // nothing is kept for the class.
    auto* entry = new ListMethods{type, RequiredMethod(type, "Add", 1), RequiredMethod(type, "get_Count", 0),
                                  RequiredMethod(type, "get_Item", 1), RequiredMethod(type, "set_Item", 2),
                                  type->FindMethod("Clear", 0), -1, -1, nullptr};
    // Only the generic List itself qualifies. A class derived from it has another definition and
    // keeps -1, so its own get_Count and get_Item are called.
    if (type->GetGenericDefinition() == ListDefinition())
    {
        const Runtime::Field* items = type->FindField("_items");
        const Runtime::Field* size = type->FindField("_size");
        if (items != nullptr && size != nullptr)
        {
            entry->itemsOffset = items->GetOffset();
            entry->sizeOffset = size->GetOffset();
        }
    }
    return s_ListMethods.Add(entry);
}
} // namespace

// Binds the adapter to one object and fetches the methods of its class. A collection without Add,
// get_Count, get_Item or set_Item with the expected number of parameters is refused here with the
// general exception.
ListAdapter::ListAdapter(System::Object* collection, Runtime::Class* itemType) : m_Collection(collection), m_ItemType(itemType)
{
    ArgGuard::RequireObject(collection, "list");
    // An array needs none of the methods, so the lookup, which would fail for want of an Add, is
    // skipped. The operations below must therefore deal with an array before they use a method.
    if (AsArray(collection) != nullptr)
        return;
    const ListMethods* methods = FindListMethods(collection->GetClass());
    m_Add = methods->add;
    m_Count = methods->count;
    m_Get = methods->get;
    m_Set = methods->set;
    m_Clear = methods->clear;
    m_ItemsOffset = methods->itemsOffset;
    m_SizeOffset = methods->sizeOffset;
}

int32_t ListAdapter::GetCount() const
{
    // The list's size field is read in place, which spares a call and the boxing of its result.
    // Arrays and other collections go on to the cases below.
    if (m_SizeOffset >= 0)
        return *reinterpret_cast<const int32_t*>(reinterpret_cast<const char*>(m_Collection) + m_SizeOffset);
    if (System::Array* array = AsArray(m_Collection))
        return array->GetLength();
    return Runtime::Unbox<int32_t>(CallBoxed(m_Count, m_Collection, {}));
}

System::Object* ListAdapter::Get(int32_t index) const
{
    // The index is checked against the count and not just the items array, which can be longer.
    // With 3 items in an array of 4, index 3 is left to get_Item, so the list itself answers for a
    // bad index.
    if (m_ItemsOffset >= 0 && index >= 0 && index < GetCount())
        return ArrayElement(*reinterpret_cast<System::Array* const*>(reinterpret_cast<const char*>(m_Collection) + m_ItemsOffset),
                            index);
    if (System::Array* array = AsArray(m_Collection))
        return ArrayElement(array, index);
    return CallBoxed(m_Get, m_Collection, {Runtime::Box(index)});
}

// Only an array is written directly. A generic list goes through its set_Item even though its
// offsets are known, so the list sees the change.
void ListAdapter::Set(int32_t index, System::Object* value)
{
    if (System::Array* array = AsArray(m_Collection))
        SetArrayElement(array, index, value);
    else
        CallBoxed(m_Set, m_Collection, {Runtime::Box(index), value});
}

int32_t ListAdapter::Add(System::Object* value)
{
    if (AsArray(m_Collection) != nullptr)
        Runtime::ThrowNotSupported("Collection was of a fixed size.");
    CallBoxed(m_Add, m_Collection, {value});
    // The index is worked out from the count after the call: a list of 3 items has 4 afterwards
    // and the answer is 3. This relies on Add putting the item at the end.
    return GetCount() - 1;
}

// Finds a method that not every collection has, at its first use, and stores it in the adapter's
// slot. A class without it can thus still be adapted, and only the operation that needs it raises
// NotSupportedException, as does any such operation on an array.
const Runtime::Method* ListAdapter::Optional(const Runtime::Method*& slot, const char* name, int32_t parameters)
{
    if (AsArray(m_Collection) != nullptr)
        Runtime::ThrowNotSupported("Collection was of a fixed size.");
    if (slot == nullptr)
        slot = m_Collection->GetClass()->FindMethod(name, parameters);
    if (slot == nullptr)
        Runtime::ThrowNotSupported((std::string("The list has no ") + name + ".").c_str());
    return slot;
}

// A linear search that returns the first equal item, or -1. The count is read once, so the
// collection must not shrink during the search. Except for arrays and plain generic lists, each
// step is a boxed call.
int32_t ListAdapter::IndexOf(System::Object* value)
{
    const int32_t count = GetCount();
    for (int32_t i = 0; i < count; ++i)
        if (System::Object::Equals(Get(i), value))
            return i;
    return -1;
}

void ListAdapter::Insert(int32_t index, System::Object* value)
{
    CallBoxed(Optional(m_Insert, "Insert", 2), m_Collection, {Runtime::Box(index), value});
}

void ListAdapter::RemoveAt(int32_t index)
{
    CallBoxed(Optional(m_RemoveAt, "RemoveAt", 1), m_Collection, {Runtime::Box(index)});
}

// Removes only the first equal item and does nothing when there is none. On an array an absent
// value therefore passes quietly, while a present one raises NotSupportedException in RemoveAt.
void ListAdapter::Remove(System::Object* value)
{
    const int32_t index = IndexOf(value);
    if (index >= 0)
        RemoveAt(index);
}

bool ListAdapter::get_IsFixedSize()
{
    // Only arrays count as fixed; a collection that lacks Insert or RemoveAt still answers false.
    return AsArray(m_Collection) != nullptr;
}

void ListAdapter::CopyTo(System::Array* array, int32_t index)
{
    if (array == nullptr)
        Runtime::ThrowArgumentNull("array");
    const int32_t count = GetCount();
    if (index < 0)
        Runtime::ThrowArgumentOutOfRange("index", "Non-negative number required.");
    // The index is known not to be negative here, so the subtraction cannot overflow. Length 5,
    // index 3 and 3 items give 2 < 3 and are refused before anything is written.
    if (array->GetLength() - index < count)
        Runtime::ThrowArgument("Destination array was not long enough.", "array");
    // Each item goes through SetArrayElement, so boxes are unboxed for an array of values. If an
    // item does not fit, those before it have already been copied.
    for (int32_t i = 0; i < count; ++i)
        SetArrayElement(array, index + i, Get(i));
}

System::Collections::IEnumerator* ListAdapter::GetEnumerator()
{
    // The cursor is given the adapter rather than the collection, so the collection needs no
    // GetEnumerator that can be found by name.
    return Runtime::New<IndexCursor>(this);
}

void ListAdapter::Clear()
{
    // Tested at the call because the constructor accepts a class without Clear.
    if (AsArray(m_Collection) != nullptr || m_Clear == nullptr)
        Runtime::ThrowNotSupported("Collection was of a fixed size.");
    CallBoxed(m_Clear, m_Collection, {});
}

// Binds the adapter to one dictionary. These five methods are required and looked up anew for each
// adapter, with no table per class as lists have; Remove and Clear wait until they are first used.
MapAdapter::MapAdapter(System::Object* dictionary, Runtime::Class* keyType, Runtime::Class* valueType)
    : m_Dictionary(dictionary), m_KeyType(keyType), m_ValueType(valueType)
{
    ArgGuard::RequireObject(dictionary, "dictionary");
    const Runtime::Class* type = dictionary->GetClass();
    m_Add = RequiredMethod(type, "Add", 2);
    m_Count = RequiredMethod(type, "get_Count", 0);
    m_Get = RequiredMethod(type, "get_Item", 1);
    m_Set = RequiredMethod(type, "set_Item", 2);
    m_ContainsKey = RequiredMethod(type, "ContainsKey", 1);
}

int32_t MapAdapter::GetCount() const
{
    return Runtime::Unbox<int32_t>(CallBoxed(m_Count, m_Dictionary, {}));
}

bool MapAdapter::ContainsKey(System::Object* key) const
{
    return Runtime::Unbox<bool>(CallBoxed(m_ContainsKey, m_Dictionary, {key}));
}

// Passes the key straight to the dictionary's own get_Item, so a missing key has whatever outcome
// that method gives it. get_Item below is the form that answers null.
System::Object* MapAdapter::Get(System::Object* key) const
{
    return CallBoxed(m_Get, m_Dictionary, {key});
}

void MapAdapter::Set(System::Object* key, System::Object* value)
{
    CallBoxed(m_Set, m_Dictionary, {key, value});
}

void MapAdapter::Add(System::Object* key, System::Object* value)
{
    CallBoxed(m_Add, m_Dictionary, {key, value});
}

System::Object* MapAdapter::get_Item(System::Object* key)
{
    // Asking first turns a missing key into null, at the cost of a second lookup. A caller cannot
    // tell a missing key from a stored null and needs ContainsKey for that.
    return ContainsKey(key) ? Get(key) : nullptr;
}

void MapAdapter::Remove(System::Object* key)
{
    // Stored after the first successful search; a class without the method is searched again at
    // each call and raises each time.
    if (m_Remove == nullptr)
        m_Remove = m_Dictionary->GetClass()->FindMethod("Remove", 1);
    if (m_Remove == nullptr)
        Runtime::ThrowNotSupported("The dictionary has no Remove.");
    CallBoxed(m_Remove, m_Dictionary, {key});
}

void MapAdapter::Clear()
{
    if (m_Clear == nullptr)
        m_Clear = m_Dictionary->GetClass()->FindMethod("Clear", 0);
    if (m_Clear == nullptr)
        Runtime::ThrowNotSupported("The dictionary has no Clear.");
    CallBoxed(m_Clear, m_Dictionary, {});
}

System::Collections::IDictionaryEnumerator* MapAdapter::GetEntryEnumerator()
{
    // The cursor walks an array of pairs made at this moment, so entries added or removed later do
    // not show up in a running enumeration.
    return Runtime::New<EntryArrayCursor>(Entries());
}

System::Collections::IEnumerator* MapAdapter::GetEnumerator()
{
    return GetEntryEnumerator();
}

// Picks every second element of the pair array: offset 0 gives the keys, 1 the values. From k0,
// v0, k1, v1 offset 1 takes elements 1 and 3, which are v0 and v1.
System::Collections::ICollection* MapAdapter::Half(int32_t offset) const
{
    System::ArrayOf<System::Object*>* entries = Entries();
    auto* half = System::ArrayOf<System::Object*>::New(entries->GetLength() / 2);
    for (int32_t i = 0; i < half->GetLength(); ++i)
        half->Data()[i] = entries->Data()[2 * i + offset];
    // An adapter over an array, so the result has a fixed size: it is a copy, and adding to it
    // raises NotSupportedException instead of changing the dictionary.
    return Runtime::New<ListAdapter>(half, Runtime::ClassOf<System::Object>());
}

void MapAdapter::CopyTo(System::Array* array, int32_t index)
{
    if (array == nullptr)
        Runtime::ThrowArgumentNull("array");
    if (index < 0)
        Runtime::ThrowArgumentOutOfRange("index", "Non-negative number required.");
    System::ArrayOf<System::Object*>* entries = Entries();
    // The array holds a key and a value for each entry, so 6 elements are 3 entries.
    const int32_t count = entries->GetLength() / 2;
    if (array->GetLength() - index < count)
        Runtime::ThrowArgument("Destination array was not long enough.", "array");
    // Each pair travels as a boxed DictionaryEntry. SetArrayElement unboxes it into an array of
    // DictionaryEntry and stores the box itself in an array of objects.
    for (int32_t i = 0; i < count; ++i)
        SetArrayElement(array, index + i,
                        Runtime::Box(System::Collections::DictionaryEntry{entries->Data()[2 * i], entries->Data()[2 * i + 1]}));
}

// Copies the live entries as key, value, key, value, reading the dictionary's fields by name. It
// therefore works only for a class with fields named entries and count; others raise the general
// exception, although the calls by method still work for them.
System::ArrayOf<System::Object*>* MapAdapter::Entries() const
{
    // The registered entries array and its used count (freed slots have a negative hash).
    const Runtime::Class* type = m_Dictionary->GetClass();
    const Runtime::Field* entriesField = type->FindField("entries");
    const Runtime::Field* countField = type->FindField("count");
    if (entriesField == nullptr || countField == nullptr)
        CollectionsThrowGeneral("Type " + type->GetFullName() + " does not list its entries.");
    System::Array* entries = static_cast<System::Array*>(entriesField->GetValueBoxed(m_Dictionary));
    const int32_t used = Runtime::Unbox<int32_t>(countField->GetValueBoxed(m_Dictionary));
    // Sized by get_Count, not by the used slots, which include freed ones. With 5 used slots of
    // which 2 are freed and a count of 3, the array has 6 elements.
    auto* pairs = System::ArrayOf<System::Object*>::New(2 * GetCount());
    // Without an entries array there is nothing to copy, and its element class could not be asked
    // for below.
    if (entries == nullptr)
        return pairs;
    Runtime::Class* entryClass = entries->GetElementClass();
    const Runtime::Field* hashField = entryClass->FindField("hashCode");
    const Runtime::Field* keyField = entryClass->FindField("key");
    const Runtime::Field* valueField = entryClass->FindField("value");
    int32_t at = 0;
    // The second condition keeps both writes inside the array: its length is even and at grows by
    // 2, so room for a key is also room for its value.
    for (int32_t i = 0; i < used && at < pairs->GetLength(); ++i)
    {
        // The entry is boxed because the field reads below take an object; for a value entry this
        // makes one box per slot.
        System::Object* entry = ArrayElement(entries, i);
        if (Runtime::Unbox<int32_t>(hashField->GetValueBoxed(entry)) < 0)
            continue;
        pairs->Data()[at++] = keyField->GetValueBoxed(entry);
        pairs->Data()[at++] = valueField->GetValueBoxed(entry);
    }
    return pairs;
}

bool CollectionSupport::IsNullOrNoItems(System::Collections::ICollection* collection)
{
    return collection == nullptr || collection->get_Count() == 0;
}

// Adds the items one by one in the order of their enumeration. An exception midway leaves those
// already added in the list.
void CollectionSupport::AppendAll(System::Collections::IList* list, System::Collections::IEnumerable* items)
{
    ArgGuard::RequireObject(list, "list");
    ArgGuard::RequireObject(items, "source");
    auto* bridge = Runtime::New<ListBridge<System::Object*>>(list);
    System::Collections::IEnumerator* walk = items->GetEnumerator();
    // The cast selects the typed Add. For objects the typed and the non-generic Add take the same
    // kind of argument, and a call on the bridge itself would be ambiguous.
    while (walk->MoveNext())
        static_cast<System::Collections::Generic::IList<System::Object*>*>(bridge)->Add(walk->get_Current());
}

// Returns an adapter, not the list: the new generic list is behind it and can be had from the
// adapter's GetUnderlyingCollection.
System::Collections::IList* CollectionSupport::NewTypedList(Runtime::Class* itemType)
{
    ArgGuard::RequireObject(itemType, "listType");
    return Runtime::New<ListAdapter>(CreateGenericList(itemType), itemType);
}

System::Collections::IDictionary* CollectionSupport::NewTypedDictionary(Runtime::Class* keyType, Runtime::Class* valueType)
{
    ArgGuard::RequireObject(keyType, "keyType");
    ArgGuard::RequireObject(valueType, "valueType");
    Runtime::Class* definition =
        Runtime::ClassOf<System::Collections::Generic::Dictionary<System::Object*, System::Object*>>()->GetGenericDefinition();
    Runtime::Class* closed = TypeFacts::CloseGeneric(definition, {keyType, valueType});
    System::Object* instance = Runtime::CreateObject(closed);
    if (instance == nullptr)
        CollectionsThrowGeneral("Cannot create a dictionary of " + keyType->GetFullName() + " to " + valueType->GetFullName() + ".");
    // CreateObject only gives the instance; its constructor has to run before the adapter hands
    // the dictionary to anyone.
    Runtime::RunDefaultConstructor(instance, nullptr);
    return Runtime::New<MapAdapter>(instance, keyType, valueType);
}

// True for an array, a non-generic list or a class with a generic list interface of any item type.
// The cheaper tests come before the search through the interfaces.
bool CollectionSupport::IsListLike(const Runtime::Class* type)
{
    ArgGuard::RequireObject(type, "type");
    if (type->IsArray() || Runtime::Reflection::IsAssignableFrom(CollectionInterfaces::GetNonGeneric(CollectionInterface::List), type))
        return true;
    return TypeFacts::FindGenericInterface(type, CollectionInterfaces::GetDefinition(CollectionInterface::List));
}

// Wider than IsListLike: dictionaries and classes that only have the generic collection interface
// count too.
bool CollectionSupport::IsCollectionLike(const Runtime::Class* type)
{
    ArgGuard::RequireObject(type, "type");
    // The non-generic collection interface has no class of its own: lists and dictionaries are
    // the non-generic collections reflection knows.
    if (type->IsArray() || Runtime::Reflection::IsAssignableFrom(CollectionInterfaces::GetNonGeneric(CollectionInterface::List), type) ||
        Runtime::Reflection::IsAssignableFrom(CollectionInterfaces::GetNonGeneric(CollectionInterface::Dictionary), type))
        return true;
    return TypeFacts::FindGenericInterface(type, CollectionInterfaces::GetDefinition(CollectionInterface::Collection));
}

ListBridge<System::Object*>* CollectionSupport::WrapList(System::Object* list)
{
    ArgGuard::RequireObject(list, "list");
    // An object that is itself a non-generic list is bridged directly. Any other list gets two
    // layers, a ListAdapter that calls it by method and the bridge around that.
    if (auto* nonGeneric = dynamic_cast<System::Collections::IList*>(list))
        return Runtime::New<ListBridge<System::Object*>>(nonGeneric);
    Runtime::Class* type = list->GetClass();
    if (!IsListLike(type))
        CollectionsThrowGeneral("Cannot wrap a list of type " + type->GetFullName() + ".");
    return Runtime::New<ListBridge<System::Object*>>(static_cast<System::Collections::IList*>(ListAdapterFor(list)));
}

System::Array* CollectionSupport::CopyToTypedArray(System::Array* source, Runtime::Class* elementType)
{
    ArgGuard::RequireObject(source, "source");
    ArgGuard::RequireObject(elementType, "type");
    System::Array* copy = System::Array::New(elementType, source->GetLength());
    // Equal element classes allow one block copy, with no boxing and no check of each item.
    if (source->GetElementClass() == elementType)
    {
        System::Array::Copy(source, 0, copy, 0, source->GetLength());
        return copy;
    }
    // Item by item: boxes unbox into value elements and references are checked against the
    // element type (InvalidCastException for an item that does not fit).
    for (int32_t i = 0; i < source->GetLength(); ++i)
        SetArrayElement(copy, i, ArrayElement(source, i));
    return copy;
}

void CollectionSupport::ThrowGeneral(const char* message)
{
    CollectionsThrowGeneral(message);
}

void CollectionSupport::ThrowNotAnItem(System::Object* value, const Runtime::Class* itemType, const char* paramName)
{
    // Stays "null" both for a null value and for an object whose ToString returns null.
    std::string text = "null";
    if (value != nullptr)
        if (System::String* shown = value->ToString())
            text = shown->ToUtf8();
    const std::string message = "The value \"" + text + "\" is not of type \"" + itemType->GetFullName() +
                                "\" and cannot be used in this collection.";
    Runtime::ThrowArgument(message.c_str(), paramName);
}

// Makes the lock object at its first request. All callers must get the same object, or they would
// lock on different ones, so the slot is set once and never replaced.
System::Object* CollectionSupport::LazySyncRoot(std::atomic<System::Object*>& slot)
{
    System::Object* root = slot.load(std::memory_order_acquire);
    if (root != nullptr)
        return root;
    System::Object* made = Runtime::New<System::Object>();
    // A thread that loses the race drops its own object; the failed exchange has loaded the
    // winner's into root. The strong form matters, since a spurious failure would leave root null
    // and return it.
    if (slot.compare_exchange_strong(root, made, std::memory_order_acq_rel))
        return made;
    return root;
}

bool CollectionSupport::IsMapType(const Runtime::Class* type)
{
    ArgGuard::RequireObject(type, "type");
    return TypeFacts::IsDictionaryType(type);
}

// Chooses the item type for the adapter. The generic collection interface is tried first because
// it names the type: a list of int32 gives int32. Arrays and non-generic lists without that
// interface fall back to Object.
ListAdapter* CollectionSupport::ListAdapterFor(System::Object* list)
{
    ArgGuard::RequireObject(list, "list");
    Runtime::Class* type = list->GetClass();
    Runtime::Class* found = nullptr;
    if (TypeFacts::FindGenericInterface(type, CollectionInterfaces::GetDefinition(CollectionInterface::Collection), &found))
        return Runtime::New<ListAdapter>(list, found->GetGenericArgument(0));
    if (type->IsArray() ||
        Runtime::Reflection::IsAssignableFrom(CollectionInterfaces::GetNonGeneric(CollectionInterface::List), type))
        return Runtime::New<ListAdapter>(list, Runtime::ClassOf<System::Object>());
    CollectionsThrowGeneral("Cannot create a list adapter for type " + type->GetFullName() + ".");
}

// As ListAdapterFor, with two types: the generic interface supplies key and value type in that
// order, a merely non-generic dictionary gets Object for both.
MapAdapter* CollectionSupport::MapAdapterFor(System::Object* dictionary)
{
    ArgGuard::RequireObject(dictionary, "dictionary");
    Runtime::Class* type = dictionary->GetClass();
    Runtime::Class* found = nullptr;
    if (TypeFacts::FindGenericInterface(type, CollectionInterfaces::GetDefinition(CollectionInterface::Dictionary), &found))
        return Runtime::New<MapAdapter>(dictionary, found->GetGenericArgument(0), found->GetGenericArgument(1));
    if (Runtime::Reflection::IsAssignableFrom(CollectionInterfaces::GetNonGeneric(CollectionInterface::Dictionary), type))
        return Runtime::New<MapAdapter>(dictionary, Runtime::ClassOf<System::Object>(), Runtime::ClassOf<System::Object>());
    CollectionsThrowGeneral("Cannot create a dictionary adapter for type " + type->GetFullName() + ".");
}

System::Object* CollectionSupport::CreateGenericList(Runtime::Class* itemType)
{
    ArgGuard::RequireObject(itemType, "listType");
    Runtime::Class* list = TypeFacts::CloseGeneric(ListDefinition(), {itemType});
    System::Object* instance = Runtime::CreateObject(list);
    Runtime::RunDefaultConstructor(instance, nullptr);
    return instance;
}

// The array length is fixed from the count at the start. Each item is converted by
// SetArrayElement, so null becomes the default value in an array of values, and an item of the
// wrong type raises.
System::Object* CollectionSupport::ToTypedArray(ListAdapter* items, Runtime::Class* itemType)
{
    System::Array* array = System::Array::New(itemType, items->GetCount());
    for (int32_t i = 0; i < array->GetLength(); ++i)
        SetArrayElement(array, i, items->Get(i));
    return array;
}

namespace
{
// How CreateFilledList makes a list of a (non-array) type: nothing, an instance of the type, a list
// of objects for the non-generic list type itself, or (Refused) a list type it cannot make. The
// same for every request for the class, so it is worked out once per class.
enum class ListCreation : int32_t
{
    // The type is no non-generic list and has no generic collection interface. CreateFilledList
    // ends in the same error for this as for Refused.
    None,
    Instance,
    ObjectList,
    Refused,
};

struct ListCreationEntry
{
    const Runtime::Class* type;
    ListCreation creation;
    const ListCreationEntry* next;
};

PerClassEntries<ListCreationEntry> s_ListCreations;

// The answer is kept under listType alone, so nonGenericList must be the same class at each call;
// a different one would still get the answer found first.
ListCreation ListCreationOf(const Runtime::Class* listType, const Runtime::Class* nonGenericList)
{
    if (const ListCreationEntry* known = s_ListCreations.Find(listType))
        return known->creation;
    ListCreation creation = ListCreation::None;
    if (Runtime::Reflection::IsAssignableFrom(nonGenericList, listType) ||
        TypeFacts::FindGenericInterface(listType, CollectionInterfaces::GetDefinition(CollectionInterface::Collection)))
    {
        // Creation is tried first, so the object list is a substitute for the non-generic list
        // type only. Any other type that cannot be created is refused, since a list of objects
        // would not be an instance of it.
        if (TypeFacts::CanCreate(listType))
            creation = ListCreation::Instance;
        else
            creation = listType == nonGenericList ? ListCreation::ObjectList : ListCreation::Refused;
    }
    return s_ListCreations.Add(new ListCreationEntry{listType, creation, nullptr})->creation;
}
} // namespace

// Makes a list for the requested type, lets the callback fill it through an adapter, and returns
// the collection without the adapter. The callback runs once and is told whether the list is only
// temporary.
System::Object* CollectionSupport::CreateFilledList(Runtime::Class* listType, FillCallback fill, void* context)
{
    ArgGuard::RequireObject(listType, "listType");
    ArgGuard::RequireObject(reinterpret_cast<const void*>(fill), "populateList");
    ListAdapter* list = nullptr;
    bool temporary = false;
    const Runtime::Class* nonGenericList = CollectionInterfaces::GetNonGeneric(CollectionInterface::List);
    if (listType->IsArray())
    {
        // An array cannot grow while its items arrive, so they are gathered in a list of objects.
        // For an int32 array and a callback that adds 1, 2 and 3, the list holds three boxes and
        // the result is an array of length 3.
        list = ListAdapterFor(CreateGenericList(Runtime::ClassOf<System::Object>()));
        temporary = true;
    }
    else if (const ListCreation creation = ListCreationOf(listType, nonGenericList); creation != ListCreation::None)
    {
        if (creation == ListCreation::Instance)
        {
            System::Object* instance = Runtime::CreateObject(listType);
            Runtime::RunDefaultConstructor(instance, nullptr);
            list = ListAdapterFor(instance);
        }
        else if (creation == ListCreation::ObjectList)
            list = ListAdapterFor(CreateGenericList(Runtime::ClassOf<System::Object>()));
    }
    // Reached with null for None and Refused, so the error comes before the callback has been run.
    if (list == nullptr)
        CollectionsThrowGeneral("Cannot create and populate list type " + listType->GetFullName() + ".");
    fill(list, temporary, context);
    // The conversion has to follow the callback, as the array takes its length from the filled
    // list. An item that does not fit the element type is therefore noticed only here.
    if (temporary)
        return ToTypedArray(list, listType->GetElementClass());
    return list->GetUnderlyingCollection();
}
} // namespace Json
