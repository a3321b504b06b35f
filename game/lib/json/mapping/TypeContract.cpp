/*
 * Works out from a runtime class how its values are mapped: the item type of a list, the key and
 * value types of a map, the class to create when reading, and the callbacks to run around reading
 * and writing. The base constructor first takes the given type as the created type too; the list
 * and map constructors then derive the element types and may replace the created type when the
 * given one is an interface. CreateAdapter later relies on the element types found at construction
 * to wrap an actual collection.
 */
#include "game/lib/json/mapping/TypeContract.h"

#include "game/lib/json/ArgGuard.h"
#include "game/lib/json/CollectionSupport.h"
#include "game/lib/json/TypeFacts.h"
#include "game/lib/json/mapping/MappingAnnotations.h"
#include "game/lib/json/mapping/MemberMapping.h"
#include "game/lib/json/mapping/ReferenceIds.h"
#include "game/lib/json/mapping/StandardContractProvider.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/System/Collections/CollectionInterfaces.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"

namespace Json
{
namespace
{
using System::Collections::CollectionInterface;
using System::Collections::CollectionInterfaces;

// Shared by the four read and write callbacks. Callbacks are optional, so null means nothing to
// do, and the context is boxed only once a callback is known to exist.
void InvokeContextCallback(const Runtime::Method* callback, System::Object* target, const MappingContext& context)
{
    if (callback == nullptr)
        return;
    System::Object* args[1] = {Runtime::Box(context)};
    callback->InvokeBoxed(target, args, 1, nullptr);
}

// The program's instance of a generic class for these arguments, or null when it never made one.
Runtime::Class* ExistingInstance(Runtime::Class* definition, std::initializer_list<Runtime::Class*> arguments)
{
    return Runtime::MetadataRegistry::FindGenericInstance(definition, arguments.begin(), static_cast<int32_t>(arguments.size()));
}
} // namespace

// The null check sits in the base constructor, so it runs before the list and map constructors
// query the type.
TypeContract::TypeContract(Runtime::Class* underlyingType) : m_UnderlyingType(underlyingType), m_CreatedType(underlyingType)
{
    ArgGuard::RequireObject(underlyingType, "underlyingType");
}

void TypeContract::InvokeBeforeWrite(System::Object* target, const MappingContext& context) const
{
    InvokeContextCallback(m_BeforeWriteCallback, target, context);
}

void TypeContract::InvokeAfterWrite(System::Object* target, const MappingContext& context) const
{
    InvokeContextCallback(m_AfterWriteCallback, target, context);
}

void TypeContract::InvokeBeforeRead(System::Object* target, const MappingContext& context) const
{
    InvokeContextCallback(m_BeforeReadCallback, target, context);
}

void TypeContract::InvokeAfterRead(System::Object* target, const MappingContext& context) const
{
    InvokeContextCallback(m_AfterReadCallback, target, context);
}

// Kept apart from the shared helper because an error callback takes two arguments, the boxed
// context first and the error second; the order must match the callback's parameters.
void TypeContract::InvokeError(System::Object* target, const MappingContext& context, MappingErrorInfo* errorInfo) const
{
    if (m_ErrorCallback == nullptr)
        return;
    System::Object* args[2] = {Runtime::Box(context), errorInfo};
    m_ErrorCallback->InvokeBoxed(target, args, 2, nullptr);
}

RecordContract::RecordContract(Runtime::Class* underlyingType)
    : TypeContract(underlyingType), m_MemberSelection(MemberSelectionMode::OptOut)
{
    m_Members = Runtime::New<MemberMappingSet>(underlyingType);
    m_CreatorParameters = Runtime::New<MemberMappingSet>(underlyingType);
}

// Example: for IList<int> the collection interface found is ICollection<int>, so the item type is
// int, and the created type becomes List<int> if the program has that instance.
ListContract::ListContract(Runtime::Class* underlyingType) : TypeContract(underlyingType)
{
    Runtime::Class* type = underlyingType;
    Runtime::Class* enumerable = CollectionInterfaces::GetDefinition(CollectionInterface::Enumerable);
    Runtime::Class* found = nullptr;
    // The order matters: the generic collection interface is tried first, then the type being the
    // generic enumerable interface itself, and last the general item type lookup, which may leave
    // the item type null.
    if (TypeFacts::FindGenericInterface(type, CollectionInterfaces::GetDefinition(CollectionInterface::Collection), &found))
    {
        m_GenericCollectionInterface = found;
        m_ItemType = found->GetGenericArgument(0);
    }
    else if (type->GetGenericDefinition() == enumerable)
    {
        m_GenericCollectionInterface = enumerable;
        m_ItemType = type->GetGenericArgument(0);
    }
    else
        m_ItemType = TypeFacts::ItemTypeOf(type);
    if (m_ItemType != nullptr)
        m_ItemTypeIsNullable = TypeFacts::IsNullableOf(m_ItemType);
    const Runtime::Class* definition = type->GetGenericDefinition();
    // Only these three interfaces get a replacement, since an interface cannot be instantiated. A
    // concrete class such as List<int> keeps itself as the created type.
    if (definition != nullptr && m_ItemType != nullptr &&
        (definition == CollectionInterfaces::GetDefinition(CollectionInterface::List) ||
         definition == CollectionInterfaces::GetDefinition(CollectionInterface::Collection) || definition == enumerable))
    {
        // The list of objects serves only to reach the open generic definition.
        Runtime::Class* listDefinition = Runtime::ClassOf<System::Collections::Generic::List<System::Object*>>()->GetGenericDefinition();
        // When no such instance exists, the created type stays the interface.
        if (Runtime::Class* list = ExistingInstance(listDefinition, {m_ItemType}))
            SetCreatedType(list);
    }
}

MapContract::MapContract(Runtime::Class* underlyingType) : TypeContract(underlyingType)
{
    Runtime::Class* type = underlyingType;
    Runtime::Class* dictionaryInterface = CollectionInterfaces::GetDefinition(CollectionInterface::Dictionary);
    Runtime::Class* found = nullptr;
    if (TypeFacts::FindGenericInterface(type, dictionaryInterface, &found))
    {
        m_GenericDictionaryInterface = found;
        m_KeyType = found->GetGenericArgument(0);
        m_ValueType = found->GetGenericArgument(1);
    }
    else
        TypeFacts::KeyValueTypesOf(type, m_KeyType, m_ValueType);
    if (m_ValueType != nullptr)
        m_ValueTypeIsNullable = TypeFacts::IsNullableOf(m_ValueType);
    using ObjectMap = System::Collections::Generic::Dictionary<System::Object*, System::Object*>;
    // IDictionary<string, int> is created as Dictionary<string, int> if that instance exists,
    // while the non-generic dictionary interface gets a dictionary of objects to objects. Any
    // other type is created as itself.
    if (type->GetGenericDefinition() == dictionaryInterface)
    {
        Runtime::Class* mapDefinition = Runtime::ClassOf<ObjectMap>()->GetGenericDefinition();
        if (Runtime::Class* map = ExistingInstance(mapDefinition, {m_KeyType, m_ValueType}))
            SetCreatedType(map);
    }
    else if (type == CollectionInterfaces::GetNonGeneric(CollectionInterface::Dictionary))
        SetCreatedType(Runtime::ClassOf<ObjectMap>());
}

ListAdapter* ListContract::CreateAdapter(System::Object* collection) const
{
    ArgGuard::RequireObject(collection, "collection");
    const Runtime::Class* nonGenericList = CollectionInterfaces::GetNonGeneric(CollectionInterface::List);
    const bool isList = Runtime::Reflection::IsAssignableFrom(nonGenericList, collection->GetClass());
    // The collection itself is wrapped with items as plain objects when it is an array, or a
    // non-generic list whose item type is unknown or not nullable. A List<int> goes this way; a
    // List<int?> goes on to the next case and is wrapped with its real item type.
    if ((isList && (m_ItemType == nullptr || !m_ItemTypeIsNullable)) || GetUnderlyingType()->IsArray())
        return Runtime::New<ListAdapter>(collection, Runtime::ClassOf<System::Object>());
    if (m_GenericCollectionInterface != nullptr)
        return Runtime::New<ListAdapter>(collection, m_ItemType);
    // Any other list is copied into a list of objects (an array of the item type when known).
    ListAdapter* source = CollectionSupport::ListAdapterFor(collection);
    // Changes made through the adapter returned from here on do not reach the original collection,
    // because it wraps a copy.
    ListAdapter* copy =
        Runtime::New<ListAdapter>(CollectionSupport::CreateGenericList(Runtime::ClassOf<System::Object>()),
                                  Runtime::ClassOf<System::Object>());
    for (int32_t i = 0; i < source->GetCount(); ++i)
        copy->Add(source->Get(i));
    if (m_ItemType == nullptr)
        return copy;
    return Runtime::New<ListAdapter>(CollectionSupport::ToTypedArray(copy, m_ItemType), Runtime::ClassOf<System::Object>());
}

// Key or value types left null at construction are treated as object, so a non-generic dictionary
// can be wrapped too.
MapAdapter* MapContract::CreateAdapter(System::Object* dictionary) const
{
    ArgGuard::RequireObject(dictionary, "dictionary");
    return Runtime::New<MapAdapter>(dictionary, m_KeyType != nullptr ? m_KeyType : Runtime::ClassOf<System::Object>(),
                                    m_ValueType != nullptr ? m_ValueType : Runtime::ClassOf<System::Object>());
}

// Without a resolver the key is returned unchanged.
System::String* MapContract::ResolveKeyName(System::String* key) const
{
    return m_KeyNameResolver == nullptr ? key : m_KeyNameResolver->MapMemberName(key);
}
} // namespace Json
