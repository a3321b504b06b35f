/*
 * Answers questions about run-time classes and their members, creates instances, and reads or
 * writes members through reflection. The functions keep no state between calls and work from the
 * class metadata passed in. Interface searches carry the generic-interface test, which in turn
 * decides what counts as a dictionary and which item, key and value types a collection has. The
 * null and fit tests steer the choice of a constructor when an instance is created. Listing data
 * members gathers fields and properties, private ones of base classes included on request, and
 * then settles members that share a name.
 */
#include "game/lib/json/TypeFacts.h"

#include "game/lib/json/ArgGuard.h"
#include "game/lib/json/TextKit.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/Image.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Property.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/System/Collections/CollectionInterfaces.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/Nullable.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Json
{
namespace
{
using Runtime::MemberInfo;
using Runtime::MemberKind;
using System::Collections::CollectionInterface;
using System::Collections::CollectionInterfaces;

// Marked noreturn so that callers such as ItemTypeOf can end on it without returning a value.
[[noreturn]] void FactsThrowGeneral(const std::string& message)
{
    Runtime::Throw(Runtime::New<System::Exception>(System::String::NewUtf8(message.c_str())));
}

std::string FactsTypeName(const Runtime::Class* type)
{
    return type == nullptr ? std::string("{null}") : type->GetFullName();
}

Runtime::Class* ClassOfType(const Runtime::Type* type)
{
    return type == nullptr ? nullptr : type->GetClass();
}

// Falls back to the image's name, cut at its last dot, when the assembly name is empty:
// "Game.Core.dll" gives "Game.Core". Without an image the result is empty, so names built from it
// end in a bare ", ".
std::string SimpleAssemblyName(const Runtime::Class* type)
{
    const Runtime::Image* image = type->GetImage();
    if (image == nullptr)
        return std::string();
    std::string name = image->GetAssemblyName();
    if (name.empty())
    {
        name = image->GetName();
        const size_t dot = name.rfind('.');
        if (dot != std::string::npos)
            name.erase(dot);
    }
    return name;
}

// Recursive: each generic argument is written with its own assembly part inside its own brackets,
// and one outer pair encloses them all, as in "N[[A, x, ...],[B, y, ...]], z, ...".
// StripAssemblyDetails and AssemblySeparatorIndex depend on this bracketing. The version, culture
// and key token are fixed text and are not read from the image.
std::string FullQualifiedName(const Runtime::Class* type)
{
    std::string name = type->GetFullName();
    if (type->IsGenericInstance())
    {
        name += "[";
        for (int32_t i = 0; i < type->GetGenericArgumentCount(); ++i)
            name += (i == 0 ? "[" : ",[") + FullQualifiedName(type->GetGenericArgument(i)) + "]";
        name += "]";
    }
    return name + ", " + SimpleAssemblyName(type) + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
}

bool IsGenericParameterClass(const Runtime::Class* type)
{
    return type != nullptr && type->GetTypeKind() == Runtime::TypeKind::GenericParameter;
}

// Position of the generic parameter that the member's type names in the generic definition; a
// member that is neither field nor property gives -1, which callers read as not a generic
// parameter.
int32_t OpenTypeIndexOf(const MemberInfo& member)
{
    if (const Runtime::Field* field = member.AsField())
        return field->GetGenericParameterIndex();
    if (const Runtime::Property* property = member.AsProperty())
        return property->GetGenericParameterIndex();
    return -1;
}

// The first interface in InterfacesOf's order that the test accepts, walked in local buffers
// (no allocation); overflow is set, and nothing found, when the type has more interfaces than
// the buffers hold.
template <class Test>
Runtime::Class* FirstInterfaceWhere(const Runtime::Class* type, Test test, bool& overflow)
{
    // Both buffers have this limit. The found list grows over the whole parent chain, while the
    // queue starts anew for each class. Queue slots are not reused within one class, so repeated
    // interfaces use them up too, and an overflow can come before 64 distinct interfaces are seen.
    constexpr int32_t kMostInterfaces = 64;
    Runtime::Class* found[kMostInterfaces];
    Runtime::Class* pending[kMostInterfaces];
    int32_t foundCount = 0;
    overflow = false;
    for (const Runtime::Class* klass = type; klass != nullptr; klass = klass->GetParent())
    {
        int32_t head = 0;
        int32_t tail = 0;
        auto queue = [&](const Runtime::Class* of) {
            for (int32_t i = 0; i < of->GetInterfaceCount(); ++i)
            {
                if (tail == kMostInterfaces)
                    return false;
                pending[tail++] = of->GetInterface(i);
            }
            return true;
        };
        if (!queue(klass))
        {
            overflow = true;
            return nullptr;
        }
        while (head < tail)
        {
            Runtime::Class* candidate = pending[head++];
            // A candidate already in the list was tested and refused earlier, and its own
            // interfaces were queued then, so it is skipped without a second test.
            if (std::find(found, found + foundCount, candidate) != found + foundCount)
                continue;
            if (test(candidate))
                return candidate;
            // The candidate's base interfaces go to the end of the queue, which makes the walk
            // breadth-first within one class. InterfacesOf must keep the same order, because
            // FindGenericInterface changes over to it on overflow and should still meet the same
            // first match.
            if (foundCount == kMostInterfaces || !queue(candidate))
            {
                overflow = true;
                return nullptr;
            }
            found[foundCount++] = candidate;
        }
    }
    return nullptr;
}
} // namespace

Runtime::Class* TypeFacts::TypeOfValue(System::Object* value)
{
    return value == nullptr ? nullptr : value->GetClass();
}

// Null has no class to compare, so the type alone decides: a reference type or a nullable accepts
// it, a plain value type refuses it.
bool TypeFacts::IsValueFor(System::Object* value, const Runtime::Class* type)
{
    if (value == nullptr)
        return AcceptsNull(type);
    return Runtime::Reflection::IsAssignableFrom(type, value->GetClass());
}

// Style 1 gives the full name, style 0 the name without version, culture and key token; another
// number raises an out-of-range exception.
System::String* TypeFacts::QualifiedName(const Runtime::Class* type, int32_t style)
{
    ArgGuard::RequireObject(type, "t");
    System::String* full = System::String::NewUtf8(FullQualifiedName(type).c_str());
    if (style == 1)
        return full;
    if (style == 0)
        return StripAssemblyDetails(full);
    Runtime::ThrowArgumentOutOfRange("assemblyFormat");
}

// Keeps the first comma of each bracket section with the assembly name after it, and drops
// everything from the second comma to the next bracket. "A[[B, C, Version=1]], D, Version=2"
// becomes "A[[B, C]], D". Working on UTF-8 bytes is enough, since brackets and commas never occur
// inside a multi-byte character.
System::String* TypeFacts::StripAssemblyDetails(System::String* qualifiedName)
{
    const std::string name = System::String::ToUtf8(qualifiedName);
    std::string out;
    bool inAssemblyPart = false;
    bool skipping = false;
    for (char c : name)
    {
        if (c == '[' || c == ']')
        {
            // A bracket starts a new section on both sides. In "],[" the closing bracket lets the
            // comma be kept as a first comma, and the opening one clears the state again so that
            // the next argument's own assembly name survives.
            inAssemblyPart = false;
            skipping = false;
            out.push_back(c);
        }
        else if (c == ',')
        {
            if (inAssemblyPart)
                skipping = true;
            else
            {
                out.push_back(c);
                inAssemblyPart = true;
            }
        }
        else if (!skipping)
            out.push_back(c);
    }
    return System::String::NewUtf8(out.c_str());
}

System::String* TypeFacts::NameWithAssembly(const Runtime::Class* type)
{
    ArgGuard::RequireObject(type, "t");
    return System::String::NewUtf8((type->GetFullName() + ", " + SimpleAssemblyName(type)).c_str());
}

// Commas inside brackets belong to generic arguments and are passed over by counting depth. In
// "A[[B, C]], D" the comma at 4 lies at depth 2, so the answer is 9. Without a comma at depth 0
// there is no assembly part and the result is empty.
std::optional<int32_t> TypeFacts::AssemblySeparatorIndex(System::String* typeName)
{
    int32_t depth = 0;
    const char16_t* chars = typeName->GetChars();
    for (int32_t i = 0; i < typeName->GetLength(); ++i)
    {
        if (chars[i] == u'[')
            ++depth;
        else if (chars[i] == u']')
            --depth;
        else if (chars[i] == u',' && depth == 0)
            return i;
    }
    return std::nullopt;
}

// Splits at the first top-level comma only, so "A, B, Version=1" gives "A" and "B, Version=1".
// With no such comma the type name is the very object passed in and the assembly name is null; a
// comma with nothing after it gives an empty text instead of null.
void TypeFacts::SplitTypeAndAssembly(System::String* qualifiedName, System::String*& typeName,
                                     System::String*& assemblyName)
{
    const std::optional<int32_t> index = AssemblySeparatorIndex(qualifiedName);
    if (!index)
    {
        typeName = qualifiedName;
        assemblyName = nullptr;
        return;
    }
    const auto trimmed = [](const char16_t* chars, int32_t length) {
        int32_t start = 0;
        while (start < length && (chars[start] == u' ' || chars[start] == u'\t'))
            ++start;
        while (length > start && (chars[length - 1] == u' ' || chars[length - 1] == u'\t'))
            --length;
        return System::String::NewUtf16(chars + start, length - start);
    };
    const char16_t* chars = qualifiedName->GetChars();
    typeName = trimmed(chars, *index);
    assemblyName = trimmed(chars + *index + 1, qualifiedName->GetLength() - *index - 1);
}

// Clears only when every bit of the flag is set: 7 with flag 2 gives 5, but 5 with flag 6 stays 5,
// because only one of the two bits is present.
int32_t TypeFacts::ClearFlag(int32_t value, int32_t flag)
{
    return (value & flag) == flag ? value & ~flag : value;
}

// The kinds refused here are ruled out before the constructor lookup, since an abstract class can
// have a public parameterless constructor and still have no instances of its own. For the rest, a
// non-public constructor does not count.
bool TypeFacts::CanCreate(const Runtime::Class* type)
{
    ArgGuard::RequireObject(type, "t");
    if (type->IsAbstract() || type->IsInterface() || type->IsArray() || type->IsGenericDefinition() ||
        type == Runtime::ClassOf<void>())
        return false;
    return HasParameterlessCtor(type, false);
}

// Value types answer true without a lookup, because Create makes them without running a
// constructor when no arguments are given.
bool TypeFacts::HasParameterlessCtor(const Runtime::Class* type, bool allowNonPublic)
{
    ArgGuard::RequireObject(type, "t");
    return type->IsValueType() || FindParameterlessCtor(type, allowNonPublic) != nullptr;
}

const Runtime::Method* TypeFacts::FindParameterlessCtor(const Runtime::Class* type, bool allowNonPublic)
{
    const int32_t flags = Runtime::kBindInstance | Runtime::kBindPublic | (allowNonPublic ? Runtime::kBindNonPublic : 0);
    return Runtime::Reflection::GetConstructor(type, flags, nullptr, 0);
}

// A generic definition is refused before the value type test, so it raises even when it is a
// class, whose default would otherwise be null. Value types give a newly created object.
System::Object* TypeFacts::DefaultOf(const Runtime::Class* type)
{
    ArgGuard::RequireObject(type, "type");
    if (type->IsGenericDefinition())
        Runtime::Throw(Runtime::New<System::ArgumentException>(
            TextKit::FormatText("Type {0} is a generic type definition and cannot be instantiated.",
                                {System::String::NewUtf8(type->GetFullName().c_str())}),
            System::String::NewUtf8("type")));
    if (!type->IsValueType())
        return nullptr;
    return Runtime::CreateObject(const_cast<Runtime::Class*>(type));
}

// A boxed 0 equals a newly created int and answers true, a boxed 5 answers false. For a reference
// object the default is null, so its own Equals is asked about null.
bool TypeFacts::IsDefaultOfItsType(System::Object* value)
{
    return value == nullptr || value->Equals(DefaultOf(value->GetClass()));
}

// Takes the first public constructor, in the order reflection lists them, whose parameter count
// matches and whose parameters accept the arguments. There is no ranking: for one text argument, a
// constructor taking Object wins over one taking String if it is listed first. A null array counts
// as no arguments.
System::Object* TypeFacts::Create(const Runtime::Class* type, System::ArrayOf<System::Object*>* arguments)
{
    ArgGuard::RequireObject(type, "type");
    const int32_t count = arguments == nullptr ? 0 : arguments->GetLength();
    if (type->IsValueType() && count == 0)
        return Runtime::CreateObject(const_cast<Runtime::Class*>(type));
    for (const Runtime::Method* constructor :
         Runtime::Reflection::GetConstructors(type, Runtime::kBindInstance | Runtime::kBindPublic))
    {
        if (constructor->GetParameterCount() != count)
            continue;
        bool fits = true;
        // A null argument fits a parameter of a reference or nullable type, so it can match
        // several constructors, and the listing order then decides.
        for (int32_t i = 0; i < count && fits; ++i)
            fits = IsValueFor(arguments->Data()[i], ClassOfType(constructor->GetParameterType(i)));
        if (!fits)
            continue;
        // The instance exists before its constructor runs, and is returned only after the call
        // comes back; an exception from the constructor goes to the caller. If no instance can be
        // made, the search ends in the missing-method exception below.
        System::Object* instance = Runtime::CreateObject(const_cast<Runtime::Class*>(type));
        if (instance == nullptr)
            break;
        constructor->InvokeBoxed(instance, count == 0 ? nullptr : arguments->Data(), count, nullptr);
        return instance;
    }
    Runtime::ThrowMissingMethod(type->GetFullName().c_str(), ".ctor");
}

// Looks the closed type up in the registry and does not build one, so only combinations of
// definition and arguments registered there can be had. Callers must be ready for the
// not-supported exception even when definition and arguments are valid in themselves.
Runtime::Class* TypeFacts::CloseGeneric(const Runtime::Class* definition, const std::vector<Runtime::Class*>& arguments)
{
    ArgGuard::RequireObject(definition, "genericTypeDefinition");
    if (arguments.empty())
        Runtime::ThrowArgument("Collection 'innerTypes' cannot be empty.", "innerTypes");
    ArgGuard::RequireTrue(definition->IsGenericDefinition(), "genericTypeDefinition",
                          "The type is not a generic type definition.");
    Runtime::Class* closed = Runtime::MetadataRegistry::FindGenericInstance(
        definition, arguments.data(), static_cast<int32_t>(arguments.size()));
    if (closed == nullptr)
        Runtime::ThrowNotSupported("The program never instantiates this generic type.");
    return closed;
}

// The closed class is found before the creator is considered, so an unregistered combination
// raises with or without a creator. The creator receives the constructor arguments as they came,
// null included.
System::Object* TypeFacts::NewOfClosedType(const Runtime::Class* definition, const std::vector<Runtime::Class*>& arguments,
                                           ClosedTypeCreator creator, System::ArrayOf<System::Object*>* constructorArguments)
{
    Runtime::Class* closed = CloseGeneric(definition, arguments);
    if (creator == nullptr)
        return Create(closed, constructorArguments);
    return creator(closed, constructorArguments);
}

// A nullable is a value type that still takes null, hence the second test: int refuses null, a
// nullable int accepts it.
bool TypeFacts::AcceptsNull(const Runtime::Class* type)
{
    ArgGuard::RequireObject(type, "t");
    return !type->IsValueType() || IsNullableOf(type);
}

bool TypeFacts::IsNullableOf(const Runtime::Class* type)
{
    ArgGuard::RequireObject(type, "t");
    return System::NullableSupport::IsNullable(type);
}

// A nullable int gives int, and a type that is not nullable comes back unchanged, so callers need
// not test first.
Runtime::Class* TypeFacts::StripNullable(Runtime::Class* type)
{
    Runtime::Class* underlying = System::NullableSupport::GetUnderlyingType(type);
    return underlying != nullptr ? underlying : type;
}

// Lists the interfaces of the most derived class first, breadth-first, then those of each parent,
// keeping the first occurrence of a duplicate. If a class has IA and IB, IA extends IC, and the
// parent has IB and IE, the result is IA, IB, IC, IE. A type that is itself an interface is not in
// its own list.
std::vector<Runtime::Class*> TypeFacts::InterfacesOf(const Runtime::Class* type)
{
    std::vector<Runtime::Class*> found;
    std::vector<Runtime::Class*> pending;
    for (const Runtime::Class* klass = type; klass != nullptr; klass = klass->GetParent())
    {
        for (int32_t i = 0; i < klass->GetInterfaceCount(); ++i)
            pending.push_back(klass->GetInterface(i));
        while (!pending.empty())
        {
            Runtime::Class* candidate = pending.front();
            pending.erase(pending.begin());
            if (std::find(found.begin(), found.end(), candidate) != found.end())
                continue;
            found.push_back(candidate);
            for (int32_t i = 0; i < candidate->GetInterfaceCount(); ++i)
                pending.push_back(candidate->GetInterface(i));
        }
    }
    return found;
}

// When a type implements the definition with several argument sets, the first in InterfacesOf's
// order is reported. The out pointer may be null; otherwise it is written on a miss too, with
// null.
bool TypeFacts::FindGenericInterface(const Runtime::Class* type, const Runtime::Class* definition, Runtime::Class** found)
{
    ArgGuard::RequireObject(type, "type");
    ArgGuard::RequireObject(definition, "genericInterfaceDefinition");
    if (!definition->IsInterface() || !definition->IsGenericDefinition())
        Runtime::ThrowArgumentNull(
            ("'" + definition->GetFullName() + "' is not a generic interface definition.").c_str());
    Runtime::Class* match = nullptr;
    // An interface does not appear among its own interfaces, so the type itself has to be tested
    // before the walk.
    if (type->IsInterface() && type->GetGenericDefinition() == definition)
        match = const_cast<Runtime::Class*>(type);
    else
    {
        auto isOfDefinition = [definition](const Runtime::Class* candidate) {
            return candidate->GetGenericDefinition() == definition;
        };
        bool overflow = false;
        match = FirstInterfaceWhere(type, isOfDefinition, overflow);
        // Overflow means the walk stopped early, not that nothing matches, so the search is
        // repeated over the allocating list, which has no limit.
        if (overflow)
            for (Runtime::Class* candidate : InterfacesOf(type))
                if (isOfDefinition(candidate))
                {
                    match = candidate;
                    break;
                }
    }
    if (found != nullptr)
        *found = match;
    return match != nullptr;
}

// The walk begins with the type itself, so a closed instance of the definition matches directly,
// and the nearest match up the chain wins.
bool TypeFacts::FindGenericBase(const Runtime::Class* type, const Runtime::Class* definition, Runtime::Class** found)
{
    ArgGuard::RequireObject(type, "type");
    ArgGuard::RequireObject(definition, "genericClassDefinition");
    if (definition->IsInterface() || !definition->IsGenericDefinition())
        Runtime::ThrowArgumentNull(("'" + definition->GetFullName() + "' is not a generic class definition.").c_str());
    Runtime::Class* match = nullptr;
    for (const Runtime::Class* klass = type; klass != nullptr && match == nullptr; klass = klass->GetParent())
        if (klass->GetGenericDefinition() == definition)
            match = const_cast<Runtime::Class*>(klass);
    if (found != nullptr)
        *found = match;
    return match != nullptr;
}

// Classes are tried before interfaces. A class hit reports the class that matched, which may be a
// base of the type; an interface hit reports the type passed in, not the interface.
bool TypeFacts::MatchesTypeName(const Runtime::Class* type, const char* fullName, Runtime::Class** match)
{
    Runtime::Class* result = nullptr;
    for (const Runtime::Class* klass = type; klass != nullptr && result == nullptr; klass = klass->GetParent())
        if (klass->GetFullName() == fullName)
            result = const_cast<Runtime::Class*>(klass);
    if (result == nullptr && type != nullptr)
        for (Runtime::Class* candidate : InterfacesOf(type))
            if (std::strcmp(candidate->GetName(), fullName) == 0)
            {
                result = const_cast<Runtime::Class*>(type);
                break;
            }
    if (match != nullptr)
        *match = result;
    return result != nullptr;
}

bool TypeFacts::IsEnumerableType(const Runtime::Class* type)
{
    const Runtime::Class* enumerable = CollectionInterfaces::GetNonGeneric(CollectionInterface::Enumerable);
    return type->IsArray() || Runtime::Reflection::IsAssignableFrom(enumerable, type);
}

// Either form is enough: a type may implement only the generic dictionary interface and not the
// non-generic one, or the reverse.
bool TypeFacts::IsDictionaryType(const Runtime::Class* type)
{
    const Runtime::Class* dictionary = CollectionInterfaces::GetNonGeneric(CollectionInterface::Dictionary);
    return Runtime::Reflection::IsAssignableFrom(dictionary, type) ||
           FindGenericInterface(type, CollectionInterfaces::GetDefinition(CollectionInterface::Dictionary));
}

// A null result is an answer and not a failure: the type can be enumerated, but only through the
// non-generic interface, so its item type is unknown. A type that is no collection raises instead.
// Arrays are settled first by their element class.
Runtime::Class* TypeFacts::ItemTypeOf(const Runtime::Class* type)
{
    ArgGuard::RequireObject(type, "type");
    if (type->IsArray())
        return type->GetElementClass();
    Runtime::Class* found = nullptr;
    // An open interface has only parameters to offer and no real item type, so it is treated as if
    // no generic form had been found.
    if (FindGenericInterface(type, CollectionInterfaces::GetDefinition(CollectionInterface::Enumerable), &found) &&
        !found->IsGenericDefinition())
        return found->GetGenericArgument(0);
    if (IsEnumerableType(type))
        return nullptr;
    FactsThrowGeneral("Type " + FactsTypeName(type) + " is not a collection.");
}

// The generic interface is asked first because only it knows the types; a dictionary with only the
// non-generic interface sets both results to null. Both are left untouched when the type is no
// dictionary and the call raises.
void TypeFacts::KeyValueTypesOf(const Runtime::Class* type, Runtime::Class*& keyType, Runtime::Class*& valueType)
{
    ArgGuard::RequireObject(type, "dictionaryType");
    Runtime::Class* found = nullptr;
    if (FindGenericInterface(type, CollectionInterfaces::GetDefinition(CollectionInterface::Dictionary), &found) &&
        !found->IsGenericDefinition())
    {
        keyType = found->GetGenericArgument(0);
        valueType = found->GetGenericArgument(1);
        return;
    }
    if (Runtime::Reflection::IsAssignableFrom(CollectionInterfaces::GetNonGeneric(CollectionInterface::Dictionary), type))
    {
        keyType = nullptr;
        valueType = nullptr;
        return;
    }
    FactsThrowGeneral("Type " + FactsTypeName(type) + " is not a dictionary.");
}

Runtime::Class* TypeFacts::DeclaredTypeOf(const MemberInfo& member)
{
    // An empty MemberInfo is turned into a null pointer here, so that the common guard reports it
    // as a missing argument.
    ArgGuard::RequireObject(member ? &member : nullptr, "member");
    if (member.GetKind() == MemberKind::Field || member.GetKind() == MemberKind::Property ||
        member.GetKind() == MemberKind::Method)
        return ClassOfType(member.GetValueType());
    Runtime::ThrowArgument("MemberInfo must be of type FieldInfo, PropertyInfo, EventInfo or MethodInfo", "member");
}

bool TypeFacts::IsIndexer(const MemberInfo& member)
{
    const Runtime::Property* property = member.AsProperty();
    if (property == nullptr)
        return false;
    // A getter's parameters are all indexes, so one is enough. A setter also takes the assigned
    // value, so a property without a getter is an indexer only from two parameters on.
    if (property->GetGetter() != nullptr)
        return property->GetGetter()->GetParameterCount() > 0;
    return property->GetSetter() != nullptr && property->GetSetter()->GetParameterCount() > 1;
}

bool TypeFacts::HasIndexParameters(const MemberInfo& property)
{
    ArgGuard::RequireObject(property.AsProperty(), "property");
    return IsIndexer(property);
}

// A public getter decides alone; the setter is looked at only when the getter is not public. A
// property with a public non-virtual getter therefore answers false whatever its setter is.
bool TypeFacts::HasVirtualAccessor(const MemberInfo& property)
{
    const Runtime::Property* info = property.AsProperty();
    ArgGuard::RequireObject(info, "propertyInfo");
    const Runtime::Method* getter = info->GetGetter();
    if (Runtime::Reflection::IsPublic(getter))
        return Runtime::Reflection::IsVirtual(getter);
    const Runtime::Method* setter = info->GetSetter();
    return Runtime::Reflection::IsPublic(setter) && Runtime::Reflection::IsVirtual(setter);
}

// Fields are read directly, properties through their getter without arguments. A property that has
// no getter raises a null reference exception, so callers that are unsure should ask CanReadMember
// first.
System::Object* TypeFacts::ReadMember(const MemberInfo& member, System::Object* target)
{
    ArgGuard::RequireObject(member ? &member : nullptr, "member");
    ArgGuard::RequireObject(target, "target");
    if (const Runtime::Field* field = member.AsField())
        return field->GetValueBoxed(target);
    if (const Runtime::Property* property = member.AsProperty())
    {
        const Runtime::Method* getter = property->GetGetter();
        if (getter == nullptr)
            Runtime::ThrowNullReference();
        try
        {
            return getter->InvokeBoxed(target, nullptr, 0, nullptr);
        }
        catch (System::ArgumentException* mismatch)
        {
            // The registry's invoker reports a parameter-count mismatch (an indexed property).
            if (getter->GetParameterCount() == 0)
                throw;
            Runtime::Throw(Runtime::New<System::ArgumentException>(
                TextKit::FormatText("MemberInfo '{0}' has index parameters", {System::String::NewUtf8(member.GetName())}),
                nullptr, mismatch));
        }
    }
    Runtime::Throw(Runtime::New<System::ArgumentException>(
        TextKit::FormatText("MemberInfo '{0}' is not of type FieldInfo or PropertyInfo",
                            {System::String::NewUtf8(member.GetName())}),
        System::String::NewUtf8("member")));
}

// The value is handed on without conversion, so it must already suit the member's type. A property
// without a setter raises an argument exception, unlike the null reference that ReadMember raises
// for a missing getter.
void TypeFacts::WriteMember(const MemberInfo& member, System::Object* target, System::Object* value)
{
    ArgGuard::RequireObject(member ? &member : nullptr, "member");
    ArgGuard::RequireObject(target, "target");
    if (const Runtime::Field* field = member.AsField())
    {
        field->SetValueBoxed(target, value);
        return;
    }
    if (const Runtime::Property* property = member.AsProperty())
    {
        const Runtime::Method* setter = property->GetSetter();
        if (setter == nullptr)
            Runtime::ThrowArgument("Property set method not found.");
        System::Object* args[1] = {value};
        setter->InvokeBoxed(target, args, 1, nullptr);
        return;
    }
    Runtime::Throw(Runtime::New<System::ArgumentException>(
        TextKit::FormatText("MemberInfo '{0}' is not of type FieldInfo or PropertyInfo",
                            {System::String::NewUtf8(member.GetName())}),
        System::String::NewUtf8("member")));
}

bool TypeFacts::CanReadMember(const MemberInfo& member, bool allowNonPublic)
{
    if (const Runtime::Property* property = member.AsProperty())
    {
        if (property->GetGetter() == nullptr)
            return false;
        return allowNonPublic || Runtime::Reflection::IsPublic(property->GetGetter());
    }
    if (const Runtime::Field* field = member.AsField())
        return allowNonPublic || field->IsPublic();
    return false;
}

// The read-only permission concerns fields alone and is separate from visibility: a public
// read-only field is refused without it, and a private one needs both permissions. A property
// without a setter is refused whatever the permissions.
bool TypeFacts::CanWriteMember(const MemberInfo& member, bool allowNonPublic, bool allowReadOnlyFields)
{
    if (const Runtime::Property* property = member.AsProperty())
    {
        if (property->GetSetter() == nullptr)
            return false;
        return allowNonPublic || Runtime::Reflection::IsPublic(property->GetSetter());
    }
    if (const Runtime::Field* field = member.AsField())
    {
        if (Runtime::Reflection::IsInitOnly(field) && !allowReadOnlyFields)
            return false;
        return allowNonPublic || field->IsPublic();
    }
    return false;
}

std::vector<MemberInfo> TypeFacts::FieldsWithBasePrivates(const Runtime::Class* type, int32_t flags)
{
    ArgGuard::RequireObject(type, "targetType");
    std::vector<MemberInfo> members;
    for (const Runtime::Field* field : Runtime::Reflection::GetFields(type, flags))
        members.emplace_back(field);
    // Base classes are searched only when non-public members are wanted. Dropping the public flag
    // narrows that lookup, and the IsPrivate test then leaves out protected fields, so the loop
    // adds nothing but private ones.
    if (flags & Runtime::kBindNonPublic)
    {
        const int32_t lookup = ClearFlag(flags, Runtime::kBindPublic);
        for (const Runtime::Class* base = type->GetParent(); base != nullptr; base = base->GetParent())
            for (const Runtime::Field* field : Runtime::Reflection::GetFields(base, lookup))
                if (MemberInfo(field).IsPrivate())
                    members.emplace_back(field);
    }
    return members;
}

// Unlike fields, properties are kept unique by name against the base classes. A non-public base
// property replaces an entry of the same name and keeps its place in the list; as the walk goes
// upwards, the farthest base that has one wins.
std::vector<MemberInfo> TypeFacts::PropertiesWithBasePrivates(const Runtime::Class* type, int32_t flags)
{
    ArgGuard::RequireObject(type, "targetType");
    std::vector<MemberInfo> properties;
    for (const Runtime::Property* property : Runtime::Reflection::GetProperties(type, flags))
        properties.emplace_back(property);
    if (flags & Runtime::kBindNonPublic)
    {
        const int32_t lookup = ClearFlag(flags, Runtime::kBindPublic);
        for (const Runtime::Class* base = type->GetParent(); base != nullptr; base = base->GetParent())
            for (const Runtime::Property* property : Runtime::Reflection::GetProperties(base, lookup))
            {
                auto same = std::find_if(properties.begin(), properties.end(), [&](const MemberInfo& member) {
                    return std::strcmp(member.GetName(), property->GetName()) == 0;
                });
                if (same == properties.end())
                    properties.emplace_back(property);
                else
                    *same = MemberInfo(property);
            }
    }
    for (MemberInfo& property : properties)
        if (property.GetDeclaringClass() != type)
            property = MemberFromDeclaringType(property.GetDeclaringClass(), property);
    return properties;
}

// Properties are looked up by name and type together, other members by name and kind. For the
// latter, no match gives an empty MemberInfo, while several, such as overloaded methods, raise an
// invalid-operation exception.
MemberInfo TypeFacts::MemberFromDeclaringType(const Runtime::Class* targetType, const MemberInfo& member)
{
    if (const Runtime::Property* property = member.AsProperty())
    {
        const Runtime::Property* found =
            Runtime::Reflection::GetProperty(targetType, property->GetName(), Runtime::kBindAll,
                                             ClassOfType(property->GetType()));
        return MemberInfo(found);
    }
    std::vector<MemberInfo> found =
        Runtime::Reflection::GetMember(targetType, member.GetName(), member.GetKind(), Runtime::kBindAll);
    if (found.empty())
        return MemberInfo();
    if (found.size() > 1)
        Runtime::ThrowInvalidOperation("Sequence contains more than one element");
    return found.front();
}

// True when the member's type is a bare type parameter in the generic definition. For a Box<T>
// with a T Value and an int Count, asked on Box<int>, Value has index 0 and answers true, Count
// has -1 and answers false. Members of classes that are not generic instances answer false at
// once.
bool TypeFacts::HidesGenericParameterMember(const MemberInfo& member, int32_t flags)
{
    if (member.GetKind() != MemberKind::Field && member.GetKind() != MemberKind::Property)
        Runtime::ThrowArgument("Member must be a field or property.");
    const Runtime::Class* declaring = member.GetDeclaringClass();
    if (declaring == nullptr || !declaring->IsGenericInstance())
        return false;
    // The registry keeps the definition's member types on the instance's members.
    std::vector<MemberInfo> same = Runtime::Reflection::GetMember(declaring, member.GetName(), MemberKind::None,
                                                                  flags | Runtime::kBindDeclaredOnly);
    if (same.empty())
        return false;
    const int32_t index = OpenTypeIndexOf(same.front());
    return index >= 0 && IsGenericParameterClass(declaring->GetGenericDefinition()->GetGenericParameter(index));
}

// Groups the members by name, in order of first appearance with fields ahead of properties. A name
// held by one member is kept without a further test. In a larger group, members typed by a generic
// parameter give way: if Base<T> has a T Value and a class derived from Base<int> declares its own
// int Value, the derived one stays.
std::vector<MemberInfo> TypeFacts::DataMembers(const Runtime::Class* type, int32_t flags)
{
    std::vector<MemberInfo> all = FieldsWithBasePrivates(type, flags);
    for (const MemberInfo& property : PropertiesWithBasePrivates(type, flags))
        all.push_back(property);
    std::vector<MemberInfo> result;
    result.reserve(all.size());
    std::vector<const char*> names;
    for (const MemberInfo& member : all)
    {
        const char* name = member.GetName();
        if (std::find_if(names.begin(), names.end(), [&](const char* n) { return std::strcmp(n, name) == 0; }) ==
            names.end())
            names.push_back(name);
    }
    // Members of this name are kept even when their type is a generic parameter, so a group of
    // that name passes through whole.
    static const char* const kAlwaysKept = "Values";
    for (const char* name : names)
    {
        std::vector<MemberInfo> group;
        for (const MemberInfo& member : all)
            if (member && std::strcmp(member.GetName(), name) == 0)
                group.push_back(member);
        if (group.size() == 1)
        {
            result.push_back(group.front());
            continue;
        }
        for (const MemberInfo& member : group)
            if (!HidesGenericParameterMember(member, flags) || std::strcmp(member.GetName(), kAlwaysKept) == 0)
                result.push_back(member);
    }
    return result;
}
} // namespace Json
