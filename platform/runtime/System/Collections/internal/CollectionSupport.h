// Shared pieces of the generic collections: the generic definitions they are instances of
// (registered by the class library's registration function) and their error raising with the
// class library's messages. Internal to the collections. Any attached thread.
#pragma once

#include <cstdint>

namespace Runtime
{
class Class;
class Image;
}

namespace System::Collections::internal
{
enum class GenericCollection : uint8_t
{
    List,
    Dictionary,
    DictionaryEntry,
    HashSet,
    HashSetSlot,
    Queue,
    Stack,
    KeyValuePair,
    Count
};

// The definition ("List`1", "Dictionary`2" ...); null before registration.
Runtime::Class* GetGenericDefinition(GenericCollection which);
// Registers the definitions, and the non-generic collection classes (System.Collections.Stack,
// ArrayList, Hashtable), in the core library (before Freeze).
void RegisterGenericDefinitions(Runtime::Image* core);

// "Collection was modified; enumeration operation may not execute."
[[noreturn]] void ThrowCollectionModified();
// "Enumeration has either not started or has already finished."
[[noreturn]] void ThrowEnumerationNotStarted();
// ArgumentOutOfRangeException for "index" with the collection's message.
[[noreturn]] void ThrowIndexOutOfCollection();
[[noreturn]] void ThrowArgumentOutOfRange(const char* paramName, const char* message);
[[noreturn]] void ThrowKeyNull();
[[noreturn]] void ThrowDuplicateKey();
[[noreturn]] void ThrowEmpty(const char* collection);
} // namespace System::Collections::internal
