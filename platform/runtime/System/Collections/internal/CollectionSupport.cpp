/*
 * Keeps the table of generic collection definitions and raises the exceptions the collections
 * share. RegisterGenericDefinitions fills the table from fixed rows and also registers the
 * non-generic Stack, ArrayList and Hashtable. GetGenericDefinition only reads the table, so
 * registration has to come first. The Throw functions keep the message texts in one place.
 */
#include "platform/runtime/System/Collections/internal/CollectionSupport.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Collections/ArrayList.h"
#include "platform/runtime/System/Collections/Hashtable.h"
#include "platform/runtime/System/Collections/Stack.h"
#include "platform/runtime/System/Object.h"

#include <string>

namespace System::Collections::internal
{
namespace
{
struct DefinitionName
{
    const char* name;
    int32_t parameters;
    bool valueType;
};
// Indexed by GenericCollection, so the rows must follow the enum's order. A nested type repeats
// the parameter count of its outer type: Dictionary`2+Entry takes 2.
constexpr DefinitionName kDefinitions[] = {
    {"List`1", 1, false},      {"Dictionary`2", 2, false}, {"Dictionary`2+Entry", 2, true},
    {"HashSet`1", 1, false},   {"HashSet`1+Slot", 1, true}, {"Queue`1", 1, false},
    {"Stack`1", 1, false},     {"KeyValuePair`2", 2, true}};
Runtime::Class* s_Definitions[static_cast<int>(GenericCollection::Count)];
} // namespace

// Gives null until RegisterGenericDefinitions has filled the slot.
Runtime::Class* GetGenericDefinition(GenericCollection which)
{
    return s_Definitions[static_cast<int>(which)];
}

void RegisterGenericDefinitions(Runtime::Image* core)
{
    for (int i = 0; i < static_cast<int>(GenericCollection::Count); ++i)
    {
        // Filled slots are skipped, so a repeated call keeps the definitions whose pointers were
        // already handed out.
        if (s_Definitions[i] != nullptr)
            continue;
        // Value type rows take System.ValueType as their parent, looked up by name in core, so
        // that class has to be registered before this runs.
        s_Definitions[i] = Runtime::MetadataRegistry::RegisterGenericDefinition(
            core, "System.Collections.Generic", kDefinitions[i].name, kDefinitions[i].parameters,
            kDefinitions[i].valueType ? Runtime::MetadataRegistry::FindClass(core, "System", "ValueType")
                                      : Runtime::ClassOf<System::Object>(),
            kDefinitions[i].valueType ? Runtime::kClassSealed | Runtime::kClassSerializable
                                      : Runtime::kClassPublic | Runtime::kClassSerializable);
    }
    Stack::Register(core);
    const uint32_t serializable = Runtime::kClassPublic | Runtime::kClassSerializable;
    if (Runtime::MetadataRegistry::FindClass(core, "System.Collections", "ArrayList") == nullptr)
        Runtime::RegisterClass<ArrayList, Object>(core, "System.Collections", "ArrayList", serializable);
    if (Runtime::MetadataRegistry::FindClass(core, "System.Collections", "Hashtable") == nullptr)
        Runtime::RegisterClass<Hashtable, Object>(core, "System.Collections", "Hashtable", serializable);
}

void ThrowCollectionModified()
{
    Runtime::ThrowInvalidOperation("Collection was modified; enumeration operation may not execute.");
}

void ThrowEnumerationNotStarted()
{
    Runtime::ThrowInvalidOperation("Enumeration has either not started or has already finished.");
}

void ThrowIndexOutOfCollection()
{
    Runtime::ThrowArgumentOutOfRange("index",
                                     "Index was out of range. Must be non-negative and less than the size of the collection.");
}

void ThrowArgumentOutOfRange(const char* paramName, const char* message)
{
    Runtime::ThrowArgumentOutOfRange(paramName, message);
}

void ThrowKeyNull()
{
    Runtime::ThrowArgumentNull("key");
}

void ThrowDuplicateKey()
{
    Runtime::ThrowArgument("An item with the same key has already been added.");
}

// The name goes in front of a fixed ending: "Queue" gives "Queue empty.". The temporary string
// lives until the full call expression ends, so the pointer stays valid for the callee.
void ThrowEmpty(const char* collection)
{
    Runtime::ThrowInvalidOperation((std::string(collection) + " empty.").c_str());
}
} // namespace System::Collections::internal
