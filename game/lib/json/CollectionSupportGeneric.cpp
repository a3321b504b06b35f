/*
 * Supplies the parts of the collection helpers that do not depend on an item type, for the
 * templates to call. Given an object of unknown type, UntypedItems answers something that can be
 * enumerated: the object itself where it already has such a form, otherwise an adapter that
 * ReflectiveItems picks by the object's registered class. The text comparison and the two
 * reporting functions serve the templates that search, walk or count items. No state is kept
 * between calls.
 */
#include "game/lib/json/CollectionSupportGeneric.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/lib/json/TextKit.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/System/Char.h"
#include "platform/runtime/System/Collections/CollectionInterfaces.h"

#include <string>

namespace Json
{
ListAdapter* CollectionSupport::ReflectiveItems(System::Object* enumerable)
{
    using System::Collections::CollectionInterface;
    using System::Collections::CollectionInterfaces;
    // The object must not be null: its class is read before any check.
    Runtime::Class* type = enumerable->GetClass();
    if (!Runtime::Reflection::IsAssignableFrom(CollectionInterfaces::GetNonGeneric(CollectionInterface::Enumerable), type))
        Runtime::ThrowArgument("The object is not an enumerable collection.", "value");
    // Entries alternate key and value, so a dictionary {a: 1, b: 2} is walked as four items a, 1,
    // b, 2. The item type is Object because keys and values may differ in type.
    if (IsMapType(type))
        return Runtime::New<ListAdapter>(MapAdapterFor(enumerable)->Entries(), Runtime::ClassOf<System::Object>());
    if (type->IsArray() || TypeFacts::ItemTypeOf(type) != nullptr ||
        Runtime::Reflection::IsAssignableFrom(CollectionInterfaces::GetNonGeneric(CollectionInterface::List), type))
        return ListAdapterFor(enumerable);
    Runtime::ThrowInvalidOperation("The collection offers no way to enumerate its items.");
}

void CollectionSupport::ReportNullEnumerator(System::Object* enumerable)
{
    NuvraEngine::Debug::Log(TextKit::FormatText("The enumerator of {0} is null.", {enumerable}));
}

System::Collections::IEnumerable* CollectionSupport::UntypedItems(System::Object* enumerable)
{
    // Lists and dictionaries first: a bridge reaches the untyped enumerable along two bases.
    if (auto* list = dynamic_cast<System::Collections::IList*>(enumerable))
        return list;
    if (auto* dictionary = dynamic_cast<System::Collections::IDictionary*>(enumerable))
        return dictionary;
    if (auto* own = dynamic_cast<System::Collections::IEnumerable*>(enumerable))
        return own;
    // A null pointer fails the three casts above and would be dereferenced here, so callers check
    // for null first.
    return ReflectiveItems(enumerable);
}

bool CollectionSupport::SameTextIgnoringCase(System::String* a, System::String* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    // Case is folded one character at a time, which never changes the length, so unequal lengths
    // settle the answer early. Two nulls count as equal, null and empty text do not.
    if (a->GetLength() != b->GetLength())
        return false;
    for (int32_t i = 0; i < a->GetLength(); ++i)
    {
        if (System::Char::ToLowerInvariant(a->GetChars()[i]) != System::Char::ToLowerInvariant(b->GetChars()[i]))
            return false;
    }
    return true;
}

void CollectionSupport::ThrowOnlyItemCount(const Runtime::Class* itemType, int32_t count)
{
    const std::string message = "Expected one " + itemType->GetFullName() + " item but found " + std::to_string(count) + ".";
    Runtime::Throw(Runtime::New<System::Exception>(System::String::NewUtf8(message.c_str())));
}
} // namespace Json
