/*
 * Builds a schema by walking the contracts of a type and of its member, item and map value types.
 * The Generate overloads lead to one that stores the registry and starts GenerateFor, which calls
 * itself for nested types, partly through GenerateRecordSchema. Two parallel stacks hold the types
 * in progress and their schemas, and m_CurrentSchema mirrors the top, which tells
 * GenerateRecordSchema what to fill. A schema enters the registry before its children are built,
 * so a nested use can find it by id while it is unfinished. The runtime classes of the schema
 * group are registered here as well.
 */
#include "game/lib/json/schema/SchemaFromTypeGenerator.h"

#include "game/lib/json/ArgGuard.h"
#include "game/lib/json/ReflectionSupport.h"
#include "game/lib/json/TextKit.h"
#include "game/lib/json/TypeFacts.h"
#include "game/lib/json/mapping/JsonValueConverter.h"
#include "game/lib/json/mapping/MappingAnnotations.h"
#include "game/lib/json/mapping/MemberMapping.h"
#include "game/lib/json/mapping/StandardContractProvider.h"
#include "game/lib/json/mapping/TypeContract.h"
#include "game/lib/json/schema/SchemaCheckModel.h"
#include "game/lib/json/schema/SchemaDocumentReader.h"
#include "game/lib/json/schema/SchemaEmitter.h"
#include "game/lib/json/schema/SchemaValidatingReader.h"
#include "game/lib/json/tree/JsonTokens.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/DBNull.h"
#include "platform/runtime/System/Decimal.h"
#include "platform/runtime/System/DescriptiveAttributes.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/TypeCode.h"

namespace Json
{
namespace
{
// Never returns, which is why KindsOf needs no return value after its default case.
[[noreturn]] void FailGeneration(const char* format, std::initializer_list<System::Object*> args)
{
    Runtime::Throw(Runtime::New<System::Exception>(TextKit::FormatText(format, args)));
}

System::String* SchemaTypeText(const Runtime::Class* type)
{
    return System::String::NewUtf8(type->GetFullName().c_str());
}

// The class library's type code of values of the class (an enumeration has the code of its
// underlying type).
System::TypeCode SchemaTypeCodeOf(const Runtime::Class* type)
{
    using System::TypeCode;
    if (type == nullptr)
        return TypeCode::Empty;
    // The nullable wrapper has to go first, since IsEnum is asked of the class inside it. A
    // nullable enumeration over uint8_t becomes the enumeration, then uint8_t, and ends as Byte.
    type = TypeFacts::StripNullable(const_cast<Runtime::Class*>(type));
    const Runtime::Class* klass = type->IsEnum() ? type->GetElementClass() : type;
    struct Entry
    {
        const Runtime::Class* klass;
        TypeCode code;
    };
    const Entry entries[] = {
        {Runtime::ClassOf<bool>(), TypeCode::Boolean},       {Runtime::ClassOf<char16_t>(), TypeCode::Char},
        {Runtime::ClassOf<int8_t>(), TypeCode::SByte},       {Runtime::ClassOf<uint8_t>(), TypeCode::Byte},
        {Runtime::ClassOf<int16_t>(), TypeCode::Int16},      {Runtime::ClassOf<uint16_t>(), TypeCode::UInt16},
        {Runtime::ClassOf<int32_t>(), TypeCode::Int32},      {Runtime::ClassOf<uint32_t>(), TypeCode::UInt32},
        {Runtime::ClassOf<int64_t>(), TypeCode::Int64},      {Runtime::ClassOf<uint64_t>(), TypeCode::UInt64},
        {Runtime::ClassOf<float>(), TypeCode::Single},       {Runtime::ClassOf<double>(), TypeCode::Double},
        {Runtime::ClassOf<System::Decimal>(), TypeCode::Decimal}, {Runtime::ClassOf<System::DateTime>(), TypeCode::DateTime},
        {Runtime::ClassOf<System::String>(), TypeCode::String}, {Runtime::ClassOf<System::DBNull>(), TypeCode::DBNull},
    };
    for (const Entry& entry : entries)
    {
        if (entry.klass == klass)
            return entry.code;
    }
    return TypeCode::Object;
}

// Plain values that convert to text: the types with a type code other than Object.
bool SchemaKeyConverts(const Runtime::Class* type)
{
    const System::TypeCode code = SchemaTypeCodeOf(type);
    return code != System::TypeCode::Object && code != System::TypeCode::Empty;
}

// Adds numbers rather than combining bits, so b must not already be part of a: 64 added to flags
// that hold 64 would carry into 128.
SchemaTypeFlags SchemaAddFlags(SchemaTypeFlags a, int32_t b)
{
    return static_cast<SchemaTypeFlags>(static_cast<int32_t>(a) + b);
}
} // namespace

SchemaFromTypeGenerator::SchemaFromTypeGenerator()
    : m_StackTypes(Runtime::New<System::Collections::Generic::List<System::Object*>>()),
      m_StackSchemas(Runtime::New<SchemaList>())
{
}

SchemaDocument* SchemaFromTypeGenerator::Generate(Runtime::Class* type)
{
    return Generate(type, Runtime::New<SchemaRegistry>(), false);
}

SchemaDocument* SchemaFromTypeGenerator::Generate(Runtime::Class* type, SchemaRegistry* registry)
{
    return Generate(type, registry, false);
}

SchemaDocument* SchemaFromTypeGenerator::Generate(Runtime::Class* type, bool rootMayBeNull)
{
    return Generate(type, Runtime::New<SchemaRegistry>(), rootMayBeNull);
}

SchemaDocument* SchemaFromTypeGenerator::Generate(Runtime::Class* type, SchemaRegistry* registry, bool rootMayBeNull)
{
    ArgGuard::RequireObject(type, "type");
    ArgGuard::RequireObject(registry, "resolver");
    m_Registry = registry;
    // Always is the one requirement that keeps the Null flag out, so a root that may not be null
    // runs under it. The root is passed as not required, since that mark describes a member of an
    // enclosing object.
    return GenerateFor(type, rootMayBeNull ? MemberRequirement::Default : MemberRequirement::Always, false);
}

ContractProvider* SchemaFromTypeGenerator::GetProviderOverride() const
{
    return m_ProviderOverride != nullptr ? m_ProviderOverride : StandardContractProvider::GetShared();
}

// With flags 68 (Integer and Null), asking for 4 gives 68 & 4 = 4 and succeeds, while asking for 8
// gives 0 and fails. A false result also proves that the flags have a value, which GenerateFor
// relies on when it dereferences them.
bool SchemaFromTypeGenerator::FlagsAllow(std::optional<SchemaTypeFlags> flags, SchemaTypeFlags required)
{
    if (!flags.has_value())
        return true;
    return (*flags & required) == required;
}

// An id in the annotation wins over the policy, and an empty one counts as none. With
// explicitOnly, or under the policy None, a type without such an id yields null.
System::String* SchemaFromTypeGenerator::TypeIdOf(Runtime::Class* type, bool explicitOnly)
{
    ContainerMappingAnnotation* annotation = ReflectionSupport::ContainerAnnotationOf(type);
    if (annotation != nullptr && !System::String::IsNullOrEmpty(annotation->GetId()))
        return annotation->GetId();
    if (explicitOnly)
        return nullptr;
    switch (m_IdPolicy)
    {
    case UndefinedIdPolicy::FullTypeName: return SchemaTypeText(type);
    case UndefinedIdPolicy::AssemblyQualifiedName: return TypeFacts::NameWithAssembly(type);
    default: return nullptr;
    }
}

// The registry lookup has to come before the check for recursion: a type with an id that is still
// in progress is on the stack too, and would otherwise be reported as circular.
SchemaDocument* SchemaFromTypeGenerator::GenerateFor(Runtime::Class* type, MemberRequirement requirement, bool required)
{
    ArgGuard::RequireObject(type, "type");
    System::String* resolvedId = TypeIdOf(type, false);
    System::String* explicitId = TypeIdOf(type, true);
    if (!System::String::IsNullOrEmpty(resolvedId))
    {
        if (SchemaDocument* known = m_Registry->Find(resolvedId))
        {
            // The schema found is shared by all its users, so it is only widened: Null is added
            // for a use that admits it, and is not taken away for a stricter one.
            if (requirement != MemberRequirement::Always && !FlagsAllow(known->GetTypeFlags(), SchemaTypeFlags::Null))
                known->SetTypeFlags(*known->GetTypeFlags() | SchemaTypeFlags::Null);
            if (required && known->GetRequired() != std::optional<bool>(true))
                known->SetRequired(true);
            return known;
        }
    }
    System::Object* typeObject = reinterpret_cast<System::Object*>(type->GetTypeObject());
    // The stack holds the types whose schemas are unfinished. If A has a list of A and neither has
    // an id, the stack holds A and the list type when A comes up again, and the match stops the
    // recursion. Two members of the same type side by side do not collide, because the first has
    // been popped by then.
    for (int32_t i = 0; i < m_StackTypes->GetCount(); ++i)
    {
        if (m_StackTypes->Get(i) == typeObject)
            FailGeneration("Unresolved circular reference for type '{0}'. Explicitly define an Id for the type using a JsonObject/JsonArray attribute or automatically generate a type Id using the UndefinedSchemaIdHandling property.",
                           {SchemaTypeText(type)});
    }
    TypeContract* contract = GetProviderOverride()->ContractFor(type);
    JsonValueConverter* converter = contract->GetConverter() != nullptr ? contract->GetConverter() : contract->GetBuiltInConverter();
    if (converter != nullptr)
    {
        // A converter that describes its own output has the last word: its schema is returned as
        // it is, without the id, title, null flag or required mark of this use. Returning before
        // the push keeps the stacks even.
        if (SchemaDocument* own = converter->Schema())
            return own;
    }

    SchemaDocument* schema = Runtime::New<SchemaDocument>();
    m_StackTypes->Add(typeObject);
    m_StackSchemas->Add(schema);
    m_CurrentSchema = schema;
    // Listed while still empty, so that a member leading back to this type can find it. The lookup
    // goes by id, which is why the list and record branches call SetId before they descend.
    m_Registry->GetLoadedSchemas()->Add(schema);

    if (explicitId != nullptr)
        schema->SetId(explicitId);
    if (required)
        schema->SetRequired(true);
    ContainerMappingAnnotation* annotation = ReflectionSupport::ContainerAnnotationOf(type);
    if (annotation != nullptr && !System::String::IsNullOrEmpty(annotation->GetTitle()))
        schema->SetTitle(annotation->GetTitle());
    if (annotation != nullptr && !System::String::IsNullOrEmpty(annotation->GetDescription()))
        schema->SetDescription(annotation->GetDescription());
    else if (auto* described = Runtime::As<System::ComponentModel::DescriptionAttribute>(type->GetAttribute(Runtime::ClassOf<System::ComponentModel::DescriptionAttribute>())))
        schema->SetDescription(described->GetDescription());

    // The Null bit as a number, for SchemaAddFlags. Scalar and text schemas work out their own,
    // because they also ask whether the type can hold null at all.
    const int32_t nullFlag = requirement != MemberRequirement::Always ? 64 : 0;
    // The converter gave no schema, so nothing is known of the JSON it writes and any kind is
    // accepted. Testing this first keeps the contract from being described instead.
    if (converter != nullptr)
        schema->SetTypeFlags(SchemaTypeFlags::Any);
    else if (Runtime::As<MapContract>(contract) != nullptr)
    {
        schema->SetTypeFlags(SchemaAddFlags(SchemaTypeFlags::Object, nullFlag));
        Runtime::Class* keyType = nullptr;
        Runtime::Class* valueType = nullptr;
        TypeFacts::KeyValueTypesOf(type, keyType, valueType);
        // Keys become member names that the type does not reveal, so just the values are
        // described, as the schema of extra members.
        if (keyType != nullptr && SchemaKeyConverts(keyType))
            schema->SetExtraMemberSchema(GenerateFor(valueType, MemberRequirement::Default, false));
    }
    else if (Runtime::As<ListContract>(contract) != nullptr)
    {
        schema->SetTypeFlags(SchemaAddFlags(SchemaTypeFlags::Array, nullFlag));
        schema->SetId(TypeIdOf(type, false));
        ArrayMappingAnnotation* arrayAnnotation = Runtime::As<ArrayMappingAnnotation>(annotation);
        const MemberRequirement itemRequirement = arrayAnnotation != nullptr && !arrayAnnotation->GetAllowNullItems()
                                                      ? MemberRequirement::Always
                                                      : MemberRequirement::Default;
        if (Runtime::Class* itemType = TypeFacts::ItemTypeOf(type))
        {
            // The validating reader takes a list with exactly one item schema as the schema of
            // every item, not of the first position.
            SchemaList* items = Runtime::New<SchemaList>();
            schema->SetItems(items);
            items->Add(GenerateFor(itemType, itemRequirement, false));
        }
    }
    else if (Runtime::As<ScalarContract>(contract) != nullptr)
    {
        schema->SetTypeFlags(KindsOf(type, requirement));
        Runtime::Class* plain = TypeFacts::StripNullable(type);
        // The comparison is exact, so an enumeration that also admits null (64 + 4 = 68) gets no
        // allowed values. One with FlagsAttribute gets none either, as its values may be
        // combinations that no single member has. A nullable enumeration under Always comes out as
        // 4 and is listed.
        if (*schema->GetTypeFlags() == SchemaTypeFlags::Integer && plain->IsEnum() &&
            !plain->HasAttribute(Runtime::ClassOf<System::FlagsAttribute>()))
        {
            TokenList* values = Runtime::New<TokenList>();
            SchemaValueLabels* labels = Runtime::New<SchemaValueLabels>();
            schema->SetAllowedValues(values);
            schema->SetValueLabels(labels);
            for (int32_t i = 0; i < plain->GetEnumMemberCount(); ++i)
            {
                const Runtime::EnumMember* member = plain->GetEnumMember(i);
                JsonToken* value = JsonToken::FromPlainValue(member->value);
                values->Add(value);
                // Two members may share a value; the label then stays with the member that comes
                // first.
                if (!labels->Contains(value))
                    labels->Add(value, System::String::NewUtf8(member->name));
            }
        }
    }
    else if (auto* record = Runtime::As<RecordContract>(contract))
    {
        schema->SetTypeFlags(SchemaAddFlags(SchemaTypeFlags::Object, nullFlag));
        schema->SetId(TypeIdOf(type, false));
        GenerateRecordSchema(record);
    }
    else if (Runtime::As<CustomSerializableContract>(contract) != nullptr)
    {
        schema->SetTypeFlags(SchemaAddFlags(SchemaTypeFlags::Object, nullFlag));
        schema->SetId(TypeIdOf(type, false));
        schema->SetAllowExtraMembers(true);
    }
    else if (Runtime::As<TextContract>(contract) != nullptr)
    {
        const bool canHoldNull = TypeFacts::AcceptsNull(type);
        schema->SetTypeFlags(canHoldNull && requirement != MemberRequirement::Always
                                 ? SchemaTypeFlags::String | SchemaTypeFlags::Null
                                 : SchemaTypeFlags::String);
    }
    else if (Runtime::As<TokenTreeContract>(contract) != nullptr)
        schema->SetTypeFlags(SchemaTypeFlags::Any);
    else
        FailGeneration("Unexpected contract type: {0}", {contract});

    // Nested calls have popped their own entries by now, so the last entry is the schema made
    // above. The current schema goes back to the enclosing one, or to null after the root.
    const int32_t last = m_StackSchemas->GetCount() - 1;
    SchemaDocument* popped = m_StackSchemas->Get(last);
    m_StackSchemas->RemoveAt(last);
    m_StackTypes->RemoveAt(last);
    m_CurrentSchema = last > 0 ? m_StackSchemas->Get(last - 1) : nullptr;
    return popped;
}

void SchemaFromTypeGenerator::GenerateRecordSchema(RecordContract* contract)
{
    // Kept in a local because the nested GenerateFor calls move m_CurrentSchema to the member
    // schemas and back.
    SchemaDocument* schema = m_CurrentSchema;
    SchemaMap* members = Runtime::New<SchemaMap>();
    schema->SetMemberSchemas(members);
    MemberMappingSet* mappings = contract->GetMembers();
    for (int32_t i = 0; i < mappings->GetCount(); ++i)
    {
        MemberMapping* mapping = mappings->Get(i);
        if (mapping->GetIgnored())
            continue;
        // A member is optional when something may keep it out of the output: a null policy of 1, a
        // default policy with its lowest bit set, or either of the two tests. An unset default
        // policy counts as 0, so a member with none of these is required.
        const bool optional = mapping->GetNullMemberPolicy() == std::optional<int32_t>(1) ||
                              (mapping->GetDefaultMemberPolicy().value_or(0) & 1) != 0 ||
                              mapping->GetWriteTest() != nullptr || mapping->GetSpecifiedTest() != nullptr;
        SchemaDocument* member = GenerateFor(mapping->GetMemberType(), mapping->GetRequirement(), !optional);
        if (mapping->GetDefaultValue() != nullptr)
            member->SetDefaultValue(Runtime::New<JsonValueToken>(mapping->GetDefaultValue()));
        members->Set(mapping->GetName(), member);
    }
    // No class can derive from a sealed one and add members, so the list is complete. For other
    // classes the setting is left untouched.
    if ((contract->GetUnderlyingType()->GetFlags() & Runtime::kClassSealed) != 0)
        schema->SetAllowExtraMembers(false);
}

// A nullable int32_t gives 64 + 4 = 68 under Default and 4 under Always. In the second case the
// wrapper is still on the type, but SchemaTypeCodeOf strips it as well. Types without a type code
// of their own are described as text.
SchemaTypeFlags SchemaFromTypeGenerator::KindsOf(Runtime::Class* type, MemberRequirement requirement)
{
    int32_t nullFlag = 0;
    if (requirement != MemberRequirement::Always && TypeFacts::AcceptsNull(type))
    {
        nullFlag = 64;
        type = TypeFacts::StripNullable(type);
    }
    switch (SchemaTypeCodeOf(type))
    {
    case System::TypeCode::Empty:
    case System::TypeCode::Object: return static_cast<SchemaTypeFlags>(nullFlag + 1);
    case System::TypeCode::DBNull: return SchemaTypeFlags::Null;
    case System::TypeCode::Boolean: return static_cast<SchemaTypeFlags>(nullFlag + 8);
    case System::TypeCode::Char: return static_cast<SchemaTypeFlags>(nullFlag + 1);
    case System::TypeCode::SByte:
    case System::TypeCode::Byte:
    case System::TypeCode::Int16:
    case System::TypeCode::UInt16:
    case System::TypeCode::Int32:
    case System::TypeCode::UInt32:
    case System::TypeCode::Int64:
    case System::TypeCode::UInt64: return static_cast<SchemaTypeFlags>(nullFlag + 4);
    case System::TypeCode::Single:
    case System::TypeCode::Double:
    case System::TypeCode::Decimal: return static_cast<SchemaTypeFlags>(nullFlag + 2);
    case System::TypeCode::DateTime:
    case System::TypeCode::String: return static_cast<SchemaTypeFlags>(nullFlag + 1);
    // Every code that SchemaTypeCodeOf returns has a case above, so this is reached only if its
    // table gains an entry without a case here.
    default:
        FailGeneration("Unexpected type code '{0}' for type '{1}'.", {Runtime::Box(static_cast<int32_t>(SchemaTypeCodeOf(type))), SchemaTypeText(type)});
    }
}

// The second template argument is the base class and has to follow the C++ declaration, as with
// SchemaError under System::Exception and SchemaValidatingReader under JsonReaderBase.
void RegisterSchemaClasses(Runtime::Image* image, const char* ns)
{
    Runtime::RegisterClass<SchemaDocument, System::Object>(image, ns, "SchemaDocument", Runtime::kClassPublic | Runtime::kClassSealed);
    Runtime::RegisterClass<SchemaValueLabels, System::Object>(image, ns, "SchemaValueLabels", Runtime::kClassPublic | Runtime::kClassSealed);
    Runtime::RegisterClass<SchemaRegistry, System::Object>(image, ns, "SchemaRegistry");
    Runtime::RegisterClass<SchemaError, System::Exception>(image, ns, "SchemaError", Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<SchemaDocumentReader, System::Object>(image, ns, "SchemaDocumentReader");
    Runtime::RegisterClass<SchemaViolationEvent, System::Object>(image, ns, "SchemaViolationEvent");
    Runtime::RegisterClass<SchemaViolationHandler, System::Object>(image, ns, "SchemaViolationHandler");
    Runtime::RegisterClass<SchemaEmitter, System::Object>(image, ns, "SchemaEmitter");
    Runtime::RegisterClass<SchemaCheckModel, System::Object>(image, ns, "SchemaCheckModel");
    Runtime::RegisterClass<SchemaMergeNode, System::Object>(image, ns, "SchemaMergeNode");
    Runtime::RegisterClass<SchemaCheckModelBuilder, System::Object>(image, ns, "SchemaCheckModelBuilder");
    Runtime::RegisterClass<SchemaCheckScope, System::Object>(image, ns, "SchemaCheckScope");
    Runtime::RegisterClass<SchemaValidatingReader, JsonReaderBase>(image, ns, "SchemaValidatingReader");
    Runtime::RegisterClass<SchemaFromTypeGenerator, System::Object>(image, ns, "SchemaFromTypeGenerator");
}
} // namespace Json
