/*
 * Turns JSON tokens into objects and objects into JSON by following type contracts. A read or
 * write pass looks up the contract, lets a converter take over where one applies, and otherwise
 * branches on the contract's kind, recursing through records, maps and lists. Both passes share a
 * base that holds the remembered contracts, the reference mappings and the error in progress.
 * Converters get a proxy mapper whose nested calls in the same direction rejoin the running pass.
 * A value is read from its first token to its last, and the container loops then advance the
 * reader themselves.
 */
#include "game/lib/json/mapping/MapperPasses.h"

#include "game/lib/json/CollectionSupport.h"
#include "game/lib/json/InvokeCallFactory.h"
#include "game/lib/json/JsonErrors.h"
#include "game/lib/json/JsonReaderBase.h"
#include "game/lib/json/JsonTextEmitter.h"
#include "game/lib/json/JsonWriterBase.h"
#include "game/lib/json/ReflectionSupport.h"
#include "game/lib/json/TextKit.h"
#include "game/lib/json/TypeConversion.h"
#include "game/lib/json/TypeFacts.h"
#include "game/lib/json/ValueSupport.h"
#include "game/lib/json/mapping/MemberMapping.h"
#include "game/lib/json/mapping/StandardContractProvider.h"
#include "game/lib/json/mapping/StandardConverters.h"
#include "game/lib/json/tree/JsonToken.h"
#include "game/lib/json/tree/JsonTokens.h"
#include "game/lib/json/tree/JsonTreeWriter.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/System/Char.h"
#include "platform/runtime/System/ComponentModel/TypeConverter.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/System/DBNull.h"
#include "platform/runtime/System/DateTimeOffset.h"
#include "platform/runtime/System/Decimal.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/Globalization/CultureInfo.h"
#include "platform/runtime/System/Serialization/FormatterConverter.h"
#include "platform/runtime/System/Serialization/SerializationAttributes.h"
#include "platform/runtime/System/Serialization/SerializationInfo.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Type.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/Type.h"

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Json
{
namespace
{
// A null class is spelled {null}, so an error message can still be built when no type was given.
System::String* PassTypeText(const Runtime::Class* type)
{
    return type == nullptr ? System::String::NewUtf8("{null}") : System::String::NewUtf8(type->GetFullName().c_str());
}

System::Object* PassBoxedKind(JsonTokenKind kind)
{
    return Runtime::Box(static_cast<int32_t>(kind));
}

bool IsMarker(System::Object* name, const char* marker)
{
    auto* text = Runtime::As<System::String>(name);
    return text != nullptr && text->EqualsAscii(marker);
}

// Null stays null, which lets callers tell an absent id or reference from an empty text; a value
// that is no string gives its ToString text, so the number 7 becomes the text 7.
System::String* PassTextOf(System::Object* value)
{
    if (value == nullptr)
        return nullptr;
    if (auto* text = Runtime::As<System::String>(value))
        return text;
    return value->ToString();
}

// Lower-cases with invariant rules, so the result does not depend on the user's culture: userId
// equals USERID. Two nulls are equal, one null is not, and differing lengths end the test early.
bool PassSameNameIgnoringCase(const System::String* a, const System::String* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    if (a->GetLength() != b->GetLength())
        return false;
    for (int32_t i = 0; i < a->GetLength(); ++i)
        if (System::Char::ToLowerInvariant(a->GetChars()[i]) != System::Char::ToLowerInvariant(b->GetChars()[i]))
            return false;
    return true;
}

// Tests the numeric values of JsonTokenKind, so inserting or reordering enumerators changes the
// answer. SetMember uses it to decide whether the reader's value may be compared with a member's
// default.
bool IsValueTokenKind(JsonTokenKind kind)
{
    const int32_t k = static_cast<int32_t>(kind);
    return (k >= 7 && k <= 12) || k == 16 || k == 17;
}

// The type converter's invariant text of the value when the type has a converter of its own that
// writes text; a type object's assembly-qualified name; otherwise none.
bool TryTextForm(System::Object* value, Runtime::Class* type, System::String*& text)
{
    text = nullptr;
    // The plain TypeConverter is excluded by exact class, so a subclass of it still qualifies if
    // it can convert to a string; ComponentConverter is excluded together with whatever derives
    // from it.
    System::ComponentModel::TypeConverter* converter = ReflectionSupport::GetTypeConverter(type);
    Runtime::Class* converterClass = converter == nullptr ? nullptr : converter->GetClass();
    if (converter != nullptr && Runtime::As<System::ComponentModel::ComponentConverter>(converter) == nullptr &&
        converterClass != Runtime::ClassOf<System::ComponentModel::TypeConverter>() &&
        converter->CanConvertTo(Runtime::ClassOf<System::String>()))
    {
        text = Runtime::Cast<System::String>(converter->ConvertTo(System::Globalization::CultureInfo::GetInvariantCulture(),
                                                                  value, Runtime::ClassOf<System::String>()));
        return true;
    }
    if (auto* typeObject = Runtime::As<System::Type>(value))
    {
        text = TypeFacts::NameWithAssembly(System::Type::GetClassFromTypeObject(typeObject));
        return true;
    }
    return false;
}

// A convertible key's invariant text, else its converter text, else its own text.
System::String* KeyText(System::Object* key)
{
    if (key == nullptr)
        Runtime::ThrowNullReference();
    if (System::Convert::IsConvertible(key))
        return System::Convert::ToString(key);
    System::String* text = nullptr;
    if (TryTextForm(key, key->GetClass(), text))
        return text;
    return key->ToString();
}

// The contract as that kind, or null. Every kind is a final class: the kind is the contract's class.
template <class Kind>
Kind* KindOf(TypeContract* contract)
{
    // Comparing the exact class suffices, and the static_cast holds, because no kind can be
    // subclassed; the assertion stops a contract class that is not final from compiling here. A
    // null contract gives null, so callers can chain KindOf tests without a check of their own.
    static_assert(std::is_final_v<Kind>, "a contract kind has no subclasses");
    return contract != nullptr && contract->GetClass() == Runtime::ClassOf<Kind>() ? static_cast<Kind*>(contract) : nullptr;
}

// The field types whose values WriteFieldMember writes without boxing them.
enum class FieldKind
{
    None,
    Boolean,
    Int32,
    Int64,
    Double,
    Text,
};

// Matches exact classes, so an enum, a uint32_t or a nullable int gives None and takes the boxed
// path. A new kind also needs a case in WriteFieldMember's switch, or its member would get a name
// and no value.
FieldKind FieldKindOf(const Runtime::Class* type)
{
    if (type == Runtime::ClassOf<int32_t>())
        return FieldKind::Int32;
    if (type == Runtime::ClassOf<System::String>())
        return FieldKind::Text;
    if (type == Runtime::ClassOf<double>())
        return FieldKind::Double;
    if (type == Runtime::ClassOf<bool>())
        return FieldKind::Boolean;
    if (type == Runtime::ClassOf<int64_t>())
        return FieldKind::Int64;
    return FieldKind::None;
}

// The text emitter writes a boxed value through the base's choice of typed write (it overrides
// only the typed forms), so a typed write made directly is the same write.
bool TakesTypedWrites(JsonWriterBase* writer)
{
    // Compares the exact run-time class: a subclass of the emitter could override the boxed write,
    // and the shortcut would then bypass it.
    return typeid(*writer) == typeid(JsonTextEmitter);
}

// The readers' container limit bounds the written graph too.
constexpr int32_t kMaxWriteNesting = JsonReaderBase::kMaxOpenContainers;
} // namespace

// ---- pass base and proxy ----

MapperPass::MapperPass(JsonMapper* mapper) : m_Mapper(mapper)
{
    if (mapper == nullptr)
        Runtime::ThrowArgumentNull("mapper");
}

ReferenceMap* MapperPass::GetReferenceMappings()
{
    if (m_ReferenceMap == nullptr)
        m_ReferenceMap = Runtime::New<ReferenceMap>();
    return m_ReferenceMap;
}

// One record follows an error up through the containers. The first call creates it with the
// innermost object and member; later calls for the same exception return that record, so outer
// levels report where the failure began. A different exception arriving before ClearErrorInfo is
// refused, which is why recovery must clear the record.
MappingErrorInfo* MapperPass::GetErrorInfo(System::Object* currentObject, System::Object* member, System::Exception* error)
{
    if (m_CurrentError == nullptr)
        m_CurrentError = Runtime::New<MappingErrorInfo>(currentObject, member, error);
    if (m_CurrentError->GetError() != error)
        Runtime::ThrowInvalidOperation("Current error context error is different to requested error.");
    return m_CurrentError;
}

void MapperPass::ClearErrorInfo()
{
    if (m_CurrentError == nullptr)
        Runtime::ThrowInvalidOperation("Could not clear error context. Error context is already null.");
    m_CurrentError = nullptr;
}

// The contract's error callback is asked first, and the mapper's event is raised only if that left
// the error unhandled. On false the callers rethrow the same exception object and the record stays
// in place for the next level up, which offers it again; on true their recovery clears it.
bool MapperPass::IsErrorHandled(System::Object* currentObject, TypeContract* contract, System::Object* member,
                                System::Exception* error)
{
    MappingErrorInfo* info = GetErrorInfo(currentObject, member, error);
    const MappingContext context = m_Mapper->GetContext();
    contract->InvokeError(currentObject, context, info);
    if (!info->GetHandled())
        m_Mapper->RaiseError(Runtime::New<MappingErrorEvent>(currentObject, info));
    return info->GetHandled();
}

// A small cache in front of the provider, used only for the exact standard provider class; another
// provider is asked each time, as its answers may vary. A provider replaced on the mapper during a
// pass empties the cache at the next lookup.
TypeContract* MapperPass::ContractOfType(Runtime::Class* type)
{
    if (type == nullptr)
        return nullptr;
    ContractProvider* provider = m_Mapper->GetContractProvider();
    if (provider != m_RememberedProvider)
    {
        m_RememberedProvider = provider;
        m_ProviderIsStandard = provider != nullptr && typeid(*provider) == typeid(StandardContractProvider);
        // Clearing the types alone is enough: a slot counts only when its type matches, and a null
        // type has already returned, so an emptied slot cannot match.
        for (int32_t i = 0; i < kContractSlots; ++i)
            m_RememberedTypes[i] = nullptr;
    }
    if (!m_ProviderIsStandard)
        return provider->ContractFor(type);
    // The multiplication spreads the address bits and the shift keeps the top kContractSlotBits of
    // the 64-bit product. With 4 bits, for example, the shift is 60 and the slot lies between 0
    // and 15.
    const size_t slot = static_cast<size_t>((static_cast<uint64_t>(reinterpret_cast<uintptr_t>(type)) *
                                             0x9E3779B97F4A7C15ull) >> (64 - kContractSlotBits));
    if (m_RememberedTypes[slot] == type)
        return m_RememberedContracts[slot];
    TypeContract* contract = provider->ContractFor(type);
    // Two classes that share a slot replace each other's entry, which costs another lookup but
    // does not give a wrong contract.
    m_RememberedTypes[slot] = type;
    m_RememberedContracts[slot] = contract;
    return contract;
}

// The callers here give one pass and leave the other null. With neither, GetCurrentPass returns
// null and the argument error is raised before a mapper is taken from it.
PassMapperProxy::PassMapperProxy(MapperReadPass* readPass, MapperWritePass* writePass)
    : m_ReadPass(readPass), m_WritePass(writePass), m_RealMapper(nullptr)
{
    MapperPass* pass = GetCurrentPass();
    if (pass == nullptr)
        Runtime::ThrowArgumentNull("pass");
    m_RealMapper = pass->GetMapper();
}

MapperPass* PassMapperProxy::GetCurrentPass() const
{
    return m_ReadPass != nullptr ? static_cast<MapperPass*>(m_ReadPass) : static_cast<MapperPass*>(m_WritePass);
}

ReferenceMap* PassMapperProxy::GetReferenceMappings() { return GetCurrentPass()->GetReferenceMappings(); }

// The settings are forwarded, not copied. A converter that sets a policy through the proxy
// therefore changes the real mapper, and since the passes look policies up in m_Mapper as they go,
// the change also affects values outside that converter from the next lookup on.
void PassMapperProxy::AddErrorHandler(MappingErrorHandler* handler) { m_RealMapper->AddErrorHandler(handler); }
void PassMapperProxy::RemoveErrorHandler(MappingErrorHandler* handler) { m_RealMapper->RemoveErrorHandler(handler); }
ReferenceResolver* PassMapperProxy::GetReferenceResolver() { return m_RealMapper->GetReferenceResolver(); }
void PassMapperProxy::SetReferenceResolver(ReferenceResolver* resolver) { m_RealMapper->SetReferenceResolver(resolver); }
TypeNameBinder* PassMapperProxy::GetTypeBinder() { return m_RealMapper->GetTypeBinder(); }
void PassMapperProxy::SetTypeBinder(TypeNameBinder* binder) { m_RealMapper->SetTypeBinder(binder); }
int32_t PassMapperProxy::GetTypeNamePolicy() { return m_RealMapper->GetTypeNamePolicy(); }
void PassMapperProxy::SetTypeNamePolicy(int32_t value) { m_RealMapper->SetTypeNamePolicy(value); }
int32_t PassMapperProxy::GetAssemblyNameForm() { return m_RealMapper->GetAssemblyNameForm(); }
void PassMapperProxy::SetAssemblyNameForm(int32_t value) { m_RealMapper->SetAssemblyNameForm(value); }
int32_t PassMapperProxy::GetReferencePolicy() { return m_RealMapper->GetReferencePolicy(); }
void PassMapperProxy::SetReferencePolicy(int32_t value) { m_RealMapper->SetReferencePolicy(value); }
int32_t PassMapperProxy::GetLoopPolicy() { return m_RealMapper->GetLoopPolicy(); }
void PassMapperProxy::SetLoopPolicy(int32_t value) { m_RealMapper->SetLoopPolicy(value); }
int32_t PassMapperProxy::GetMissingMemberPolicy() { return m_RealMapper->GetMissingMemberPolicy(); }
void PassMapperProxy::SetMissingMemberPolicy(int32_t value) { m_RealMapper->SetMissingMemberPolicy(value); }
int32_t PassMapperProxy::GetNullMemberPolicy() { return m_RealMapper->GetNullMemberPolicy(); }
void PassMapperProxy::SetNullMemberPolicy(int32_t value) { m_RealMapper->SetNullMemberPolicy(value); }
int32_t PassMapperProxy::GetDefaultMemberPolicy() { return m_RealMapper->GetDefaultMemberPolicy(); }
void PassMapperProxy::SetDefaultMemberPolicy(int32_t value) { m_RealMapper->SetDefaultMemberPolicy(value); }
int32_t PassMapperProxy::GetCreationPolicy() { return m_RealMapper->GetCreationPolicy(); }
void PassMapperProxy::SetCreationPolicy(int32_t value) { m_RealMapper->SetCreationPolicy(value); }
int32_t PassMapperProxy::GetConstructorPolicy() { return m_RealMapper->GetConstructorPolicy(); }
void PassMapperProxy::SetConstructorPolicy(int32_t value) { m_RealMapper->SetConstructorPolicy(value); }
ConverterList* PassMapperProxy::GetConverters() { return m_RealMapper->GetConverters(); }
ContractProvider* PassMapperProxy::GetContractProvider() { return m_RealMapper->GetContractProvider(); }
void PassMapperProxy::SetContractProvider(ContractProvider* provider) { m_RealMapper->SetContractProvider(provider); }
MappingContext PassMapperProxy::GetContext() { return m_RealMapper->GetContext(); }
void PassMapperProxy::SetContext(MappingContext context) { m_RealMapper->SetContext(context); }

// Under a read pass, a converter's nested populate or deserialize runs in that same pass, so
// references go to the resolver with the same pass object and the error record is shared. Under a
// write pass there is no reading state to join, and the call goes to the real mapper.
void PassMapperProxy::PopulateCore(JsonReaderBase* reader, System::Object* target)
{
    if (m_ReadPass != nullptr)
        m_ReadPass->Populate(reader, target);
    else
        m_RealMapper->PopulateCore(reader, target);
}

System::Object* PassMapperProxy::DeserializeCore(JsonReaderBase* reader, Runtime::Class* type)
{
    if (m_ReadPass != nullptr)
        return m_ReadPass->Deserialize(reader, type);
    return m_RealMapper->DeserializeCore(reader, type);
}

// Under a write pass the nested value is written with the same write stack, so loops that run
// through a converter are still found and the nesting limit counts the enclosing containers.
void PassMapperProxy::SerializeCore(JsonWriterBase* writer, System::Object* value)
{
    if (m_WritePass != nullptr)
        m_WritePass->Serialize(writer, value);
    else
        m_RealMapper->SerializeCore(writer, value);
}

// ---- read pass: entry points and values ----

PassMapperProxy* MapperReadPass::ProxyMapper()
{
    if (m_Proxy == nullptr)
        m_Proxy = Runtime::New<PassMapperProxy>(this, nullptr);
    return m_Proxy;
}

// A reader not yet started is advanced with a read fitted to the type; plain input that ends there
// gives null, not an error. A reader already on a token is used where it stands, which lets a
// converter deserialize a nested value in mid-document.
System::Object* MapperReadPass::Deserialize(JsonReaderBase* reader, Runtime::Class* type)
{
    if (reader == nullptr)
        Runtime::ThrowArgumentNull("reader");
    if (reader->TokenKind() == JsonTokenKind::None && !ReadForType(reader, type, nullptr))
        return nullptr;
    return ReadItemValue(reader, type, ContractFor(type));
}

void MapperReadPass::Populate(JsonReaderBase* reader, System::Object* target)
{
    if (target == nullptr)
        Runtime::ThrowArgumentNull("target");
    Runtime::Class* type = target->GetClass();
    TypeContract* contract = ContractFor(type);
    if (reader->TokenKind() == JsonTokenKind::None)
        reader->Read();
    if (reader->TokenKind() == JsonTokenKind::StartArray)
    {
        auto* list = KindOf<ListContract>(contract);
        if (list == nullptr)
            ThrowMappingError("Cannot populate JSON array onto type '{0}'.", {PassTypeText(type)});
        FillList(CollectionSupport::ListAdapterFor(target), reader, nullptr, list);
        return;
    }
    if (reader->TokenKind() != JsonTokenKind::StartObject)
        ThrowMappingError("Unexpected initial token '{0}' when populating object. Expected JSON object or array.",
                          {PassBoxedKind(reader->TokenKind())});
    CheckedRead(reader);
    // Only an id marker in first place is recognised here. The target exists already, so other
    // markers get no special treatment and reach FillMap or FillRecord as ordinary members.
    System::String* id = nullptr;
    if (reader->TokenKind() == JsonTokenKind::PropertyName && IsMarker(reader->Value(), MarkerNames::Id))
    {
        CheckedRead(reader);
        id = PassTextOf(reader->Value());
        CheckedRead(reader);
    }
    if (auto* map = KindOf<MapContract>(contract))
        FillMap(CollectionSupport::MapAdapterFor(target), reader, map, id);
    else if (auto* record = KindOf<RecordContract>(contract))
        FillRecord(target, reader, record, id);
    else
        ThrowMappingError("Cannot populate JSON object onto type '{0}'.", {PassTypeText(type)});
}

void MapperReadPass::CheckedRead(JsonReaderBase* reader)
{
    if (!reader->Read())
        ThrowMappingError("Unexpected end when deserializing object.", {});
}

// Moves to the next token, asking the reader for the form the type needs. With a converter the
// plain read is used, since the converter interprets the token itself. Byte arrays, decimals and
// dates with offset have typed reads, the last two also in their nullable form.
bool MapperReadPass::ReadForType(JsonReaderBase* reader, Runtime::Class* type, JsonValueConverter* memberConverter)
{
    if (ChooseConverter(ContractFor(type), memberConverter) != nullptr)
        return reader->Read();
    if (type != nullptr)
    {
        if (type == Runtime::ClassOf<System::ArrayOf<uint8_t>>())
        {
            reader->ReadBytes();
            return true;
        }
        Runtime::Class* plain = TypeFacts::IsNullableOf(type) ? TypeFacts::StripNullable(type) : type;
        if (plain == Runtime::ClassOf<System::Decimal>())
        {
            reader->ReadDecimal();
            return true;
        }
        if (plain == Runtime::ClassOf<System::DateTimeOffset>())
        {
            reader->ReadDateWithOffset();
            return true;
        }
    }
    // Comments are passed over only on this plain path; a read for a converter can stop on one,
    // which is why FillList tests for Comment itself.
    do
    {
        if (!reader->Read())
            return false;
    } while (reader->TokenKind() == JsonTokenKind::Comment);
    return true;
}

// Between items the next token may be the closing bracket, which a typed read can reject. If the
// reader then stands on EndArray, the error only marks the end of the list and counts as a
// successful read, so that FillList sees EndArray and finishes. Other read errors go on unchanged.
bool MapperReadPass::ReadItemForType(JsonReaderBase* reader, Runtime::Class* type)
{
    try
    {
        return ReadForType(reader, type, nullptr);
    }
    catch (JsonReadError* error)
    {
        if (reader->TokenKind() == JsonTokenKind::EndArray)
            return true;
        Runtime::Throw(error);
    }
}

// An existing value decides by its run-time class, so filling it in place follows the object that
// is really there; the declared type decides only without one.
TypeContract* MapperReadPass::ContractForValue(Runtime::Class* declaredType, System::Object* value)
{
    return value == nullptr ? ContractFor(declaredType) : ContractFor(value->GetClass());
}

// Precedence runs from the member's converter to the contract's own, then one found in the
// mapper's list, then the contract's built-in one. Without a contract only the member can supply
// one. The chosen converter may still refuse to read, so the value readers test CanRead before
// using it.
JsonValueConverter* MapperReadPass::ChooseConverter(TypeContract* contract, JsonValueConverter* memberConverter)
{
    if (memberConverter != nullptr)
        return memberConverter;
    if (contract == nullptr)
        return nullptr;
    if (contract->GetConverter() != nullptr)
        return contract->GetConverter();
    if (JsonValueConverter* found = m_Mapper->FindConverter(contract->GetUnderlyingType()))
        return found;
    return contract->GetBuiltInConverter();
}

System::Object* MapperReadPass::ReadItemValue(JsonReaderBase* reader, Runtime::Class* type, TypeContract* contract)
{
    JsonValueConverter* converter = ChooseConverter(contract, nullptr);
    if (converter != nullptr && converter->CanRead())
        return converter->ConvertFromJson(reader, type, nullptr, ProxyMapper());
    return ReadValue(reader, type, contract, nullptr, nullptr);
}

// currentKnown says that the caller has already settled the existing value. If not, the member is
// read here so that a converter can update the old value; the plain path does not fetch it, and a
// null current there makes a new object.
System::Object* MapperReadPass::ReadMemberValue(JsonReaderBase* reader, MemberMapping* member, System::Object* target,
                                                bool currentKnown, System::Object* current)
{
    TypeContract* contract = ContractForValue(member->GetMemberType(), current);
    JsonValueConverter* converter = ChooseConverter(contract, member->GetMemberConverter());
    if (converter != nullptr && converter->CanRead())
    {
        if (!currentKnown && target != nullptr && member->GetReadable())
            current = member->GetAccessor()->Read(target);
        return converter->ConvertFromJson(reader, member->GetMemberType(), current, ProxyMapper());
    }
    return ReadValue(reader, member->GetMemberType(), contract, member, current);
}

System::Object* MapperReadPass::ReadValue(JsonReaderBase* reader, Runtime::Class* type, TypeContract* contract,
                                          MemberMapping* member, System::Object* existing)
{
    // Token contracts come first, as they keep the JSON as it is, whatever the token. The loop
    // below serves comments: a Comment is read past and the switch runs again on the next token.
    if (KindOf<TokenTreeContract>(contract) != nullptr)
        return CaptureToken(reader, contract);
    for (;;)
    {
        switch (reader->TokenKind())
        {
        case JsonTokenKind::StartObject: return ReadObject(reader, type, contract, member, existing);
        case JsonTokenKind::StartArray: return ReadList(reader, type, contract, member, existing, nullptr);
        case JsonTokenKind::StartConstructor:
        case JsonTokenKind::EndConstructor: return PassTextOf(reader->Value());
        case JsonTokenKind::Comment:
            if (!reader->Read())
                ThrowMappingError("Unexpected end when deserializing object.", {});
            continue;
        case JsonTokenKind::Raw: return Runtime::New<JsonRawToken>(PassTextOf(reader->Value()));
        case JsonTokenKind::Integer:
        case JsonTokenKind::Float:
        case JsonTokenKind::Boolean:
        case JsonTokenKind::Date:
        case JsonTokenKind::Bytes: return CoerceValue(reader->Value(), type);
        case JsonTokenKind::String:
        {
            System::String* text = PassTextOf(reader->Value());
            // An empty text means no value for a nullable type: "" read into a nullable int gives
            // null, whereas for a plain int it goes on to conversion.
            if (System::String::IsNullOrEmpty(text) && type != nullptr && TypeFacts::IsNullableOf(type))
                return nullptr;
            // Bytes can also arrive as a String token when the token was not fetched with
            // ReadBytes, as inside a Value envelope; the base64 text is decoded here.
            if (type == Runtime::ClassOf<System::ArrayOf<uint8_t>>() && text != nullptr)
                return System::Convert::FromBase64String(text);
            return CoerceValue(reader->Value(), type);
        }
        case JsonTokenKind::Null:
        case JsonTokenKind::Undefined:
            // DBNull has a single object of its own to stand for null, so JSON null gives that
            // object and not a null pointer.
            if (type == Runtime::ClassOf<System::DBNull>())
                return System::DBNull::GetValue();
            return CoerceValue(reader->Value(), type);
        default:
            ThrowMappingError("Unexpected token while deserializing object: {0}", {PassBoxedKind(reader->TokenKind())});
        }
    }
}

// False for no type, for System::Object and for JsonToken and its subclasses: with these, the JSON
// is kept as a token tree instead of being mapped to members or items.
bool MapperReadPass::HasDefinedType(Runtime::Class* type)
{
    if (type == nullptr || type == Runtime::ClassOf<System::Object>())
        return false;
    return !Runtime::Reflection::IsAssignableFrom(Runtime::ClassOf<JsonToken>(), type);
}

System::Object* MapperReadPass::CoerceValue(System::Object* value, Runtime::Class* type)
{
    // Without a target type the value passes as it is, and an exact class match returns the same
    // box. A null value with a target type goes on to the conversion.
    if (type == nullptr || (value != nullptr && value->GetClass() == type))
        return value;
    // The reader's integers are 64-bit: one that fits a 32-bit member converts to the same box
    // the invariant conversion below makes (anything else takes that conversion and its errors).
    if (value != nullptr && type == Runtime::ClassOf<int32_t>() && value->GetClass() == Runtime::ClassOf<int64_t>())
    {
        // 2147483647 still fits and is boxed as int32_t; 2147483648 does not and falls through to
        // the general conversion.
        const int64_t integer = Runtime::Unbox<int64_t>(value);
        if (integer >= INT32_MIN && integer <= INT32_MAX)
            return Runtime::Box(static_cast<int32_t>(integer));
    }
    try
    {
        return TypeConversion::ConvertOrCoerce(value, System::Globalization::CultureInfo::GetInvariantCulture(), type);
    }
    catch (System::Exception* error)
    {
        ThrowMappingError("Error converting value {0} to type '{1}'.", {ValueSupport::ToValueText(value), PassTypeText(type)},
                          error);
    }
}

// Copies the value the reader stands on into a token tree, nested content included. The result is
// taken only after a complete copy, and the writer is disposed on the failing path as well.
JsonToken* MapperReadPass::CaptureToken(JsonReaderBase* reader, TypeContract* contract)
{
    if (reader == nullptr)
        Runtime::ThrowArgumentNull("reader");
    if (contract != nullptr && contract->GetUnderlyingType() == Runtime::ClassOf<JsonRawToken>())
        return JsonRawToken::FromReader(reader);
    JsonTreeWriter* writer = Runtime::New<JsonTreeWriter>();
    try
    {
        writer->CopyFrom(reader);
    }
    catch (System::Exception* error)
    {
        writer->Dispose();
        Runtime::Throw(error);
    }
    writer->Dispose();
    return writer->Result();
}

// ReadObject has already consumed the object's start, so the writer opens an object of its own.
// With members left, CopyFrom gets one level less than the reader's depth (2 when the name is at
// 3), since copying starts inside the object and must take in the remaining members and its end.
// With none, the object is closed by hand.
JsonObjectToken* MapperReadPass::CaptureObjectToken(JsonReaderBase* reader)
{
    JsonTreeWriter* writer = Runtime::New<JsonTreeWriter>();
    try
    {
        writer->OpenObject();
        if (reader->TokenKind() == JsonTokenKind::PropertyName)
            writer->CopyFrom(reader, reader->Depth() - 1);
        else
            writer->CloseObject();
    }
    catch (System::Exception* error)
    {
        writer->Dispose();
        Runtime::Throw(error);
    }
    writer->Dispose();
    return Runtime::Cast<JsonObjectToken>(writer->Result());
}

// ---- read pass: envelopes, lists and maps ----

System::Object* MapperReadPass::ReadObject(JsonReaderBase* reader, Runtime::Class* type, TypeContract* contract,
                                           MemberMapping* member, System::Object* existing)
{
    // Markers count only ahead of ordinary members: the first name that is no marker ends the
    // loop, and a marker after it is treated as a plain member. A type marker may replace type and
    // contract, an id is kept to register the result, and a reference or values marker can end the
    // method early. Only then do type and contract decide how the rest is read.
    CheckedRead(reader);
    System::String* id = nullptr;
    bool marker = true;
    while (marker && reader->TokenKind() == JsonTokenKind::PropertyName)
    {
        System::Object* name = reader->Value();
        if (IsMarker(name, MarkerNames::Reference))
        {
            CheckedRead(reader);
            if (reader->TokenKind() != JsonTokenKind::String && reader->TokenKind() != JsonTokenKind::Null)
                ThrowMappingError("JSON reference {0} property must have a string or null value.",
                                  {System::String::NewUtf8(MarkerNames::Reference)});
            System::String* reference = PassTextOf(reader->Value());
            CheckedRead(reader);
            // A null reference is passed over and the loop goes on with the next token. Otherwise
            // a further member is an error, and the object registered under that id is returned
            // without creating one.
            if (reference != nullptr)
            {
                if (reader->TokenKind() == JsonTokenKind::PropertyName)
                    ThrowMappingError("Additional content found in JSON reference object. A JSON reference object "
                                      "should only have a {0} property.",
                                      {System::String::NewUtf8(MarkerNames::Reference)});
                return m_Mapper->GetReferenceResolver()->ObjectForId(this, reference);
            }
        }
        else if (IsMarker(name, MarkerNames::Type))
        {
            CheckedRead(reader);
            System::String* qualifiedName = PassTextOf(reader->Value());
            CheckedRead(reader);
            // The member's own setting overrides the mapper's. Under TypeNamePolicy::None the name
            // has been read past but has no effect, so the declared type stays in force.
            const int32_t policy = member != nullptr && member->GetTypeNamePolicy() ? *member->GetTypeNamePolicy()
                                                                                     : m_Mapper->GetTypeNamePolicy();
            if (policy != TypeNamePolicy::None)
            {
                System::String* typeName = nullptr;
                System::String* assemblyName = nullptr;
                TypeFacts::SplitTypeAndAssembly(qualifiedName, typeName, assemblyName);
                Runtime::Class* found = nullptr;
                try
                {
                    found = m_Mapper->GetTypeBinder()->TypeFor(assemblyName, typeName);
                }
                catch (System::Exception* error)
                {
                    ThrowMappingError("Error resolving type specified in JSON '{0}'.", {qualifiedName}, error);
                }
                if (found == nullptr)
                    ThrowMappingError("Type specified in JSON '{0}' was not resolved.", {qualifiedName});
                // The found class must fit the declared type, or the result could not be stored
                // where it belongs: for a member declared as class A, a name that resolves to an
                // unrelated class B raises before anything is created.
                if (type != nullptr && !Runtime::Reflection::IsAssignableFrom(type, found))
                    ThrowMappingError("Type specified in JSON '{0}' is not compatible with '{1}'.",
                                      {TypeFacts::NameWithAssembly(found), TypeFacts::NameWithAssembly(type)});
                type = found;
                contract = ContractFor(found);
            }
        }
        else if (IsMarker(name, MarkerNames::Id))
        {
            CheckedRead(reader);
            id = PassTextOf(reader->Value());
            CheckedRead(reader);
        }
        else if (IsMarker(name, MarkerNames::Values))
        {
            CheckedRead(reader);
            // ReadList ends on EndArray; the read after it moves to the envelope's EndObject,
            // where callers expect a finished object to end. The id belongs to the list, so it is
            // passed on for registration.
            System::Object* list = ReadList(reader, type, contract, member, existing, id);
            CheckedRead(reader);
            return list;
        }
        else
        {
            marker = false;
        }
    }
    // Tested only after the markers, because a type marker can supply the class that the
    // declaration lacks. Markers already read do not appear in the captured tree.
    if (!HasDefinedType(type))
        return CaptureObjectToken(reader);
    if (contract == nullptr)
        ThrowMappingError("Could not resolve type '{0}' to a JsonContract.", {PassTypeText(type)});
    if (auto* map = KindOf<MapContract>(contract))
        return existing == nullptr ? CreateAndFillMap(reader, map, id) : FillMap(map->CreateAdapter(existing), reader, map, id);
    if (auto* record = KindOf<RecordContract>(contract))
        return existing == nullptr ? CreateAndFillRecord(reader, record, id) : FillRecord(existing, reader, record, id);
    // Reads back the envelope that WriteScalar makes for byte arrays: the content follows the
    // Value marker, and the last read moves from it to the object's end.
    if (KindOf<ScalarContract>(contract) != nullptr && reader->TokenKind() == JsonTokenKind::PropertyName &&
        IsMarker(reader->Value(), MarkerNames::Value))
    {
        CheckedRead(reader);
        System::Object* value = ReadValue(reader, type, contract, member, existing);
        CheckedRead(reader);
        return value;
    }
    if (auto* custom = KindOf<CustomSerializableContract>(contract))
        return ReadSelfSerializing(reader, custom, id);
    ThrowMappingError("Cannot deserialize JSON object into type '{0}'.", {PassTypeText(type)});
}

TokenValueConverter* MapperReadPass::BagConverter()
{
    if (m_BagConverter == nullptr)
        m_BagConverter = Runtime::New<TokenValueConverter>(ProxyMapper());
    return m_BagConverter;
}

System::Object* MapperReadPass::ReadSelfSerializing(JsonReaderBase* reader, CustomSerializableContract* contract,
                                                    System::String* id)
{
    // Member values are gathered as token trees, because their types are known only to the type's
    // own constructor; BagConverter, built on the proxy, serves the conversions that the
    // constructor asks for.
    auto* bag = Runtime::New<System::Serialization::SerializationInfo>(contract->GetUnderlyingType(), BagConverter());
    bool open = true;
    while (open)
    {
        switch (reader->TokenKind())
        {
        case JsonTokenKind::PropertyName:
        {
            System::String* name = PassTextOf(reader->Value());
            if (!reader->Read())
                ThrowMappingError("Unexpected end when setting {0}'s value.", {name});
            bag->AddValue(name, JsonToken::ReadFrom(reader));
            break;
        }
        case JsonTokenKind::Comment: break;
        // continue goes back to the loop test and leaves the reader on EndObject; a break would go
        // on to the read below and take one token too many.
        case JsonTokenKind::EndObject: open = false; continue;
        default:
            ThrowMappingError("Unexpected token when deserializing object: {0}", {PassBoxedKind(reader->TokenKind())});
        }
        if (!reader->Read())
            break;
    }
    MethodCall* creator = contract->GetSerializableCreator();
    if (creator == nullptr)
        ThrowMappingError("ISerializable type '{0}' does not have a valid constructor. To correctly implement "
                          "ISerializable a constructor that takes SerializationInfo and StreamingContext parameters "
                          "should be present.",
                          {PassTypeText(contract->GetUnderlyingType())});
    const MappingContext context = m_Mapper->GetContext();
    System::Object* arguments[2] = {bag, Runtime::Box(context)};
    System::Object* object = creator->Invoke(nullptr, arguments, 2);
    // The object exists only once its constructor has run, so its id cannot be registered earlier,
    // and the before-read callback runs directly ahead of the after-read one.
    if (id != nullptr)
        m_Mapper->GetReferenceResolver()->AddIdPair(this, id, object);
    contract->InvokeBeforeRead(object, context);
    contract->InvokeAfterRead(object, context);
    return object;
}

System::Object* MapperReadPass::ReadList(JsonReaderBase* reader, Runtime::Class* type, TypeContract* contract,
                                         MemberMapping* member, System::Object* existing, System::String* id)
{
    (void)member;
    if (!HasDefinedType(type))
        return CaptureToken(reader, contract);
    if (contract == nullptr)
        ThrowMappingError("Could not resolve type '{0}' to a JsonContract.", {PassTypeText(type)});
    auto* list = KindOf<ListContract>(contract);
    if (list == nullptr)
        ThrowMappingError("Cannot deserialize JSON array into type '{0}'.", {PassTypeText(type)});
    if (existing == nullptr)
        return CreateAndFillList(reader, id, list);
    return FillList(list->CreateAdapter(existing), reader, id, list);
}

// Carries FillList's arguments through the plain function pointer that CreateFilledList takes. The
// struct lives in CreateAndFillList's frame, so the callback may run only during that call.
struct ReadPassListFill
{
    MapperReadPass* pass;
    JsonReaderBase* reader;
    System::String* id;
    ListContract* contract;

    static void Fill(ListAdapter* list, bool temporary, void* context)
    {
        auto* self = static_cast<ReadPassListFill*>(context);
        ListContract* contract = self->contract;
        // A temporary list is not the object finally returned, so an id registered for it would
        // lead later references to the wrong object.
        if (temporary && (self->id != nullptr || contract->GetBeforeWriteCallback() != nullptr ||
                          contract->GetErrorCallback() != nullptr))
            ThrowMappingError("Cannot preserve reference or use callbacks on an array or read-only list: {0}.",
                              {PassTypeText(contract->GetUnderlyingType())});
        self->pass->FillList(list, self->reader, self->id, contract);
    }
};

System::Object* MapperReadPass::CreateAndFillList(JsonReaderBase* reader, System::String* id, ListContract* contract)
{
    ReadPassListFill fill{this, reader, id, contract};
    return CollectionSupport::CreateFilledList(contract->GetCreatedType(), &ReadPassListFill::Fill, &fill);
}

System::Object* MapperReadPass::FillList(ListAdapter* adapter, JsonReaderBase* reader, System::String* id,
                                         ListContract* contract)
{
    System::Object* list = adapter->GetUnderlyingCollection();
    // An existing array has a fixed length and cannot take the items, so the JSON is skipped and
    // the array returned unchanged.
    if (list->GetClass()->IsArray())
    {
        reader->Skip();
        return list;
    }
    // Registered before the items are read, so that an item referring back to its own list finds
    // it.
    if (id != nullptr)
        m_Mapper->GetReferenceResolver()->AddIdPair(this, id, list);
    const MappingContext context = m_Mapper->GetContext();
    contract->InvokeBeforeRead(list, context);
    const int32_t depth = reader->Depth();
    Runtime::Class* itemType = contract->GetItemType();
    // Errors of the advancing read arise in the loop condition, outside the try, and go to the
    // enclosing container; only reading and adding an item is offered to this list's error
    // callback.
    while (ReadItemForType(reader, itemType))
    {
        const JsonTokenKind kind = reader->TokenKind();
        if (kind == JsonTokenKind::Comment)
            continue;
        if (kind == JsonTokenKind::EndArray)
        {
            contract->InvokeAfterRead(list, context);
            return list;
        }
        try
        {
            adapter->Add(ReadItemValue(reader, itemType, ContractFor(itemType)));
        }
        catch (System::Exception* error)
        {
            // The number of items stored so far serves as the failed item's position: in [1, "x",
            // 3] read as integers, the text fails at 1. A dropped item is not stored, so later
            // positions do not count it.
            if (!IsErrorHandled(list, contract, Runtime::Box(adapter->GetCount()), error))
                Runtime::Throw(error);
            RecoverAfterError(reader, depth);
        }
    }
    ThrowMappingError("Unexpected end when deserializing array.", {});
}

System::Object* MapperReadPass::CreateAndFillMap(JsonReaderBase* reader, MapContract* contract, System::String* id)
{
    InstanceCreator* creator = contract->GetDefaultCreator();
    // A non-public default constructor counts only when the mapper's policy allows it; otherwise
    // the type is treated as having none.
    if (creator == nullptr ||
        (contract->GetCreatorIsNonPublic() && m_Mapper->GetConstructorPolicy() != ConstructorPolicy::AllowNonPublicDefault))
        ThrowMappingError("Unable to find a default constructor to use for type {0}.",
                          {PassTypeText(contract->GetUnderlyingType())});
    MapAdapter* adapter = contract->CreateAdapter(creator->Create());
    FillMap(adapter, reader, contract, id);
    return adapter->GetUnderlyingDictionary();
}

System::Object* MapperReadPass::FillMap(MapAdapter* adapter, JsonReaderBase* reader, MapContract* contract,
                                        System::String* id)
{
    System::Object* dictionary = adapter->GetUnderlyingDictionary();
    if (id != nullptr)
        m_Mapper->GetReferenceResolver()->AddIdPair(this, id, dictionary);
    const MappingContext context = m_Mapper->GetContext();
    contract->InvokeBeforeRead(dictionary, context);
    const int32_t depth = reader->Depth();
    // Entered on the first name or, for an empty object, on EndObject, so the token is tested
    // before the reader moves. Each value is read up to its last token, and the single read at the
    // bottom goes on to the next name or the end.
    for (;;)
    {
        switch (reader->TokenKind())
        {
        case JsonTokenKind::PropertyName:
        {
            // Holds the raw name until the conversion succeeds, so an error reports the name as it
            // stood in the JSON if the key was at fault, and the converted key if the value was.
            System::Object* key = reader->Value();
            try
            {
                try
                {
                    key = CoerceValue(reader->Value(), contract->GetKeyType());
                }
                catch (System::Exception* error)
                {
                    ThrowMappingError("Could not convert string '{0}' to dictionary key type '{1}'.",
                                      {reader->Value(), PassTypeText(contract->GetKeyType())}, error);
                }
                Runtime::Class* valueType = contract->GetValueType();
                if (!ReadForType(reader, valueType, nullptr))
                    ThrowMappingError("Unexpected end when deserializing object.", {});
                adapter->Set(key, ReadItemValue(reader, valueType, ContractFor(valueType)));
            }
            catch (System::Exception* error)
            {
                if (!IsErrorHandled(adapter, contract, key, error))
                    Runtime::Throw(error);
                RecoverAfterError(reader, depth);
            }
            break;
        }
        case JsonTokenKind::Comment: break;
        case JsonTokenKind::EndObject: contract->InvokeAfterRead(dictionary, context); return dictionary;
        default:
            ThrowMappingError("Unexpected token when deserializing object: {0}", {PassBoxedKind(reader->TokenKind())});
        }
        if (!reader->Read())
            ThrowMappingError("Unexpected end when deserializing object.", {});
    }
}

// The error record is cleared first, or the next failure in this pass would collide with it in
// GetErrorInfo. The reader then leaves nested containers: with depth 2, tokens are read while it
// is deeper than 3. Input that ends on the way stops the loop, and the caller's next read meets
// the end.
void MapperReadPass::RecoverAfterError(JsonReaderBase* reader, int32_t depth)
{
    ClearErrorInfo();
    reader->Skip();
    while (reader->Depth() > depth + 1)
        if (!reader->Read())
            break;
}

// ---- read pass: records ----

int32_t MapperReadPass::EffectiveNullPolicy(MemberMapping* member)
{
    // A setting on the member wins even if it holds the policy's zero value, because the test is
    // whether it is set.
    return member->GetNullMemberPolicy() ? *member->GetNullMemberPolicy() : m_Mapper->GetNullMemberPolicy();
}

int32_t MapperReadPass::EffectiveDefaultPolicy(MemberMapping* member)
{
    return member->GetDefaultMemberPolicy() ? *member->GetDefaultMemberPolicy() : m_Mapper->GetDefaultMemberPolicy();
}

System::Object* MapperReadPass::CreateAndFillRecord(JsonReaderBase* reader, RecordContract* contract, System::String* id)
{
    Runtime::Class* type = contract->GetUnderlyingType();
    if (type->IsInterface() || type->IsAbstract())
        ThrowMappingError("Could not create an instance of type {0}. Type is an interface or abstract class and cannot "
                          "be instantiated.",
                          {PassTypeText(type)});
    System::Object* object = nullptr;
    // The annotated constructor comes first, then the default one if it is public or the policy
    // allows it, then the parameterised one. A type with a private default constructor and a
    // parameterised one thus takes the latter unless the policy is AllowNonPublicDefault.
    // Constructors with parameters need the JSON read before the object exists, so these cases go
    // to CreateWithArguments instead of FillRecord.
    if (const Runtime::Method* annotated = contract->GetAnnotatedConstructor())
    {
        if (annotated->GetParameterCount() > 0)
            return CreateWithArguments(reader, contract, annotated, id);
        object = Runtime::New<MethodCall>(annotated)->Invoke(nullptr, nullptr, 0);
    }
    else if (contract->GetDefaultCreator() != nullptr &&
             (!contract->GetCreatorIsNonPublic() ||
              m_Mapper->GetConstructorPolicy() == ConstructorPolicy::AllowNonPublicDefault))
    {
        object = contract->GetDefaultCreator()->Create();
    }
    else if (const Runtime::Method* parameterised = contract->GetParameterConstructor())
    {
        return CreateWithArguments(reader, contract, parameterised, id);
    }
    if (object == nullptr)
        ThrowMappingError("Unable to find a constructor to use for type {0}.", {PassTypeText(type)});
    FillRecord(object, reader, contract, id);
    return object;
}

System::Object* MapperReadPass::FillRecord(System::Object* target, JsonReaderBase* reader, RecordContract* contract,
                                           System::String* id)
{
    const MappingContext context = m_Mapper->GetContext();
    contract->InvokeBeforeRead(target, context);
    MemberMappingSet* members = contract->GetMembers();
    // Presence of each member, in member order: 0 not seen, 1 seen as null, 2 seen with a value.
    constexpr int32_t kLocalPresence = 32;
    int32_t localPresence[kLocalPresence] = {};
    std::vector<int32_t> largePresence;
    int32_t* presence = localPresence;
    // Up to 32 members use the stack buffer; 33 move to the vector, which must not be resized
    // afterwards, because presence points into it.
    if (members->GetCount() > kLocalPresence)
    {
        largePresence.assign(static_cast<size_t>(members->GetCount()), 0);
        presence = largePresence.data();
    }
    // Done before the members are read, so a child that refers to its parent can already find it.
    if (id != nullptr)
        m_Mapper->GetReferenceResolver()->AddIdPair(this, id, target);
    const int32_t depth = reader->Depth();
    for (;;)
    {
        switch (reader->TokenKind())
        {
        case JsonTokenKind::PropertyName:
        {
            System::String* name = PassTextOf(reader->Value());
            try
            {
                MemberMapping* member = FindMemberOf(members, name);
                if (member == nullptr)
                {
                    if (m_Mapper->GetMissingMemberPolicy() == MissingMemberPolicy::Error)
                        ThrowMappingError("Could not find member '{0}' on object of type '{1}'.",
                                          {name, System::String::NewUtf8(contract->GetUnderlyingType()->GetName())});
                    reader->Skip();
                    // Skip stops on the member name when its value is a plain value: move onto it.
                    if (reader->TokenKind() == JsonTokenKind::PropertyName)
                        reader->Read();
                }
                else
                {
                    if (!ReadForType(reader, member->GetMemberType(), member->GetConverter()))
                        ThrowMappingError("Unexpected end when setting {0}'s value.", {name});
                    // Marked before SetMember runs, so a member whose value fails and is handled
                    // still counts as present. A member that occurs twice keeps the state of its
                    // last occurrence.
                    for (int32_t i = 0; i < members->GetCount(); ++i)
                        if (members->Get(i) == member)
                        {
                            const JsonTokenKind kind = reader->TokenKind();
                            presence[i] = kind == JsonTokenKind::Null || kind == JsonTokenKind::Undefined ? 1 : 2;
                        }
                    SetMember(member, reader, target);
                }
            }
            catch (System::Exception* error)
            {
                if (!IsErrorHandled(target, contract, name, error))
                    Runtime::Throw(error);
                RecoverAfterError(reader, depth);
            }
            break;
        }
        case JsonTokenKind::EndObject:
        {
            // Members may come in any order, so these checks wait for the object's end. An absent
            // member fails unless its requirement is Default; a null one fails only under Always.
            // Absent members with the Populate flag get their default, converted first because it
            // may be held in another type than the member's. Errors raised here lie outside the
            // try and go to the enclosing container.
            for (int32_t i = 0; i < members->GetCount(); ++i)
            {
                MemberMapping* member = members->Get(i);
                if (presence[i] == 0)
                {
                    if (member->GetRequirement() != MemberRequirement::Default)
                        ThrowMappingError("Required property '{0}' not found in JSON.", {member->GetName()});
                    if ((EffectiveDefaultPolicy(member) & DefaultMemberPolicy::Populate) != 0 && member->GetWritable())
                        member->GetAccessor()->Write(target, CoerceValue(member->GetDefaultValue(), member->GetMemberType()));
                }
                else if (presence[i] == 1 && member->GetRequirement() == MemberRequirement::Always)
                {
                    ThrowMappingError("Required property '{0}' expects a value but got null.", {member->GetName()});
                }
            }
            contract->InvokeAfterRead(target, context);
            return target;
        }
        case JsonTokenKind::Comment: break;
        default:
            ThrowMappingError("Unexpected token when deserializing object: {0}", {PassBoxedKind(reader->TokenKind())});
        }
        if (!reader->Read())
            ThrowMappingError("Unexpected end when deserializing object.", {});
    }
}

MemberMapping* MapperReadPass::FindMemberOf(MemberMappingSet* members, System::String* name)
{
    if (name == nullptr)
        return members->FindClosestMember(name);
    // Names are compared by address, not text, so the shortcut helps when the reader hands out the
    // same string object for a repeated name; an equal text in another object takes the full
    // search. The shift drops the low four bits: 0x1230 gives 0x123, which is then reduced modulo
    // kNameSlots.
    const size_t slot = (reinterpret_cast<uintptr_t>(name) >> 4) % kNameSlots;
    // The set must match too, as records of different types can share a member name. A remembered
    // null is also a hit, so a name that was not found is not searched again while it keeps its
    // slot.
    if (m_Names[slot] == name && m_NameSets[slot] == members)
        return m_NamedMembers[slot];
    MemberMapping* member = members->FindClosestMember(name);
    m_NameSets[slot] = members;
    m_Names[slot] = name;
    m_NamedMembers[slot] = member;
    return member;
}

void MapperReadPass::SetMember(MemberMapping* member, JsonReaderBase* reader, System::Object* target)
{
    if (member->GetIgnored())
    {
        reader->Skip();
        return;
    }
    System::Object* current = nullptr;
    bool known = false;
    bool reuse = false;
    const int32_t creation = member->GetCreationPolicy() ? *member->GetCreationPolicy() : m_Mapper->GetCreationPolicy();
    const JsonTokenKind kind = reader->TokenKind();
    // Only a container can be filled into an existing object. The old value is reused if it exists
    // and is neither an array, whose length is fixed, nor a value type, whose box is a copy, so
    // that changes to it would not reach the member. known keeps ReadMemberValue from reading the
    // member a second time.
    if (creation != CreationPolicy::Replace &&
        (kind == JsonTokenKind::StartArray || kind == JsonTokenKind::StartObject) && member->GetReadable())
    {
        current = member->GetAccessor()->Read(target);
        known = true;
        Runtime::Class* memberType = member->GetMemberType();
        reuse = current != nullptr && !memberType->IsArray() && !memberType->IsValueType();
    }
    // A read-only member can still take part when its object can be filled in place; otherwise
    // there is nowhere to put the value, and it is skipped whole.
    if (!member->GetWritable() && !reuse)
    {
        reader->Skip();
        return;
    }
    if (EffectiveNullPolicy(member) == NullMemberPolicy::Ignore && kind == JsonTokenKind::Null)
    {
        reader->Skip();
        return;
    }
    // Compares the raw token value, before any conversion; ShouldStore repeats the test on the
    // converted one. With a default of 0, a 0 in the JSON leaves in the member whatever the
    // constructor put there.
    if ((EffectiveDefaultPolicy(member) & DefaultMemberPolicy::Ignore) != 0 && IsValueTokenKind(kind) &&
        ValueSupport::SameValue(reader->Value(), member->GetDefaultValue()))
    {
        reader->Skip();
        return;
    }
    System::Object* value = ReadMemberValue(reader, member, target, known, reuse ? current : nullptr);
    // The object was filled where it is, so there is nothing to assign; this is also how a member
    // without a setter gets its content.
    if (reuse && value == current)
        return;
    if (!ShouldStore(member, value))
        return;
    member->GetAccessor()->Write(target, value);
    // Set only after the value was stored, so a value turned down by policy leaves it untouched.
    if (member->GetSpecifiedSetter() != nullptr)
        member->GetSpecifiedSetter()->Write(target, Runtime::Box(true));
}

// Works on the finished value, which can be null without a Null token: an empty text for a
// nullable int becomes null only while it is read.
bool MapperReadPass::ShouldStore(MemberMapping* member, System::Object* value)
{
    if (EffectiveNullPolicy(member) == NullMemberPolicy::Ignore && value == nullptr)
        return false;
    if ((EffectiveDefaultPolicy(member) & DefaultMemberPolicy::Ignore) != 0 &&
        ValueSupport::SameValue(value, member->GetDefaultValue()))
        return false;
    return member->GetWritable();
}

// Reads the whole object before an instance exists. Values whose member matches a constructor
// parameter become arguments, the constructor runs, and what remains is assigned afterwards or,
// for read-only lists and maps, copied into the collection the constructor made.
System::Object* MapperReadPass::CreateWithArguments(JsonReaderBase* reader, RecordContract* contract,
                                                    const Runtime::Method* constructor, System::String* id)
{
    if (constructor == nullptr)
        Runtime::ThrowArgumentNull("constructor");
    // The members read, in reading order: parallel lists of mappings and values.
    auto* readMembers = Runtime::New<System::Collections::Generic::List<MemberMapping*>>();
    auto* readValues = Runtime::New<System::Collections::Generic::List<System::Object*>>();
    MemberMappingSet* parameters = contract->GetCreatorParameters();
    MemberMappingSet* members = contract->GetMembers();
    for (bool more = true; more;)
    {
        switch (reader->TokenKind())
        {
        case JsonTokenKind::PropertyName:
        {
            System::String* name = PassTextOf(reader->Value());
            // Parameters are searched before members, so a name known to both takes the
            // parameter's mapping.
            MemberMapping* member = parameters->FindClosestMember(name);
            if (member == nullptr)
                member = members->FindClosestMember(name);
            if (member != nullptr)
            {
                if (!ReadForType(reader, member->GetMemberType(), member->GetConverter()))
                    ThrowMappingError("Unexpected end when setting {0}'s value.", {name});
                if (member->GetIgnored())
                {
                    reader->Skip();
                }
                else
                {
                    System::Object* value = ReadMemberValue(reader, member, nullptr, true, nullptr);
                    const int32_t at = readMembers->IndexOf(member);
                    // A repeated member keeps only its last value, moved to the end: a=1, b=2, a=3
                    // leaves b=2, a=3. Both lists must change in step, as a shared index links
                    // mapping and value.
                    if (at >= 0)
                    {
                        readMembers->RemoveAt(at);
                        readValues->RemoveAt(at);
                    }
                    readMembers->Add(member);
                    readValues->Add(value);
                }
            }
            else
            {
                if (!reader->Read())
                    ThrowMappingError("Unexpected end when setting {0}'s value.", {name});
                if (m_Mapper->GetMissingMemberPolicy() == MissingMemberPolicy::Error)
                    ThrowMappingError("Could not find member '{0}' on object of type '{1}'.",
                                      {name, System::String::NewUtf8(contract->GetUnderlyingType()->GetName())});
                reader->Skip();
            }
            break;
        }
        case JsonTokenKind::Comment: break;
        case JsonTokenKind::EndObject: more = false; continue;
        default:
            ThrowMappingError("Unexpected token when deserializing object: {0}", {PassBoxedKind(reader->TokenKind())});
        }
        if (!reader->Read())
            break;
    }

    const int32_t parameterCount = constructor->GetParameterCount();
    System::ArrayOf<System::Object*>* arguments = System::ArrayOf<System::Object*>::New(parameterCount);
    auto* remainingMembers = Runtime::New<System::Collections::Generic::List<MemberMapping*>>();
    auto* remainingValues = Runtime::New<System::Collections::Generic::List<System::Object*>>();
    for (int32_t m = 0; m < readMembers->GetCount(); ++m)
    {
        MemberMapping* member = readMembers->Get(m);
        System::String* memberName = member->GetMemberName();
        // One parameter equal ignoring case; several: the one equal exactly.
        int32_t match = -1;
        int32_t matches = 0;
        int32_t exact = -1;
        for (int32_t p = 0; p < parameterCount; ++p)
        {
            System::String* parameterName = System::String::NewUtf8(constructor->GetParameterName(p));
            if (PassSameNameIgnoringCase(parameterName, memberName))
            {
                ++matches;
                match = p;
                if (System::String::Equals(parameterName, memberName))
                    exact = p;
            }
        }
        // A single match is taken whatever its case. For parameters id and ID, a member ID matches
        // both and takes the exact one, while a member Id matches both without an exact one and is
        // left for assignment after construction.
        const int32_t chosen = matches == 1 ? match : exact;
        if (chosen >= 0)
        {
            arguments->At(chosen) = readValues->Get(m);
        }
        else
        {
            remainingMembers->Add(member);
            remainingValues->Add(readValues->Get(m));
        }
    }
    System::Object* object = Runtime::New<MethodCall>(constructor)->Invoke(nullptr, arguments);
    if (id != nullptr)
        m_Mapper->GetReferenceResolver()->AddIdPair(this, id, object);
    const MappingContext context = m_Mapper->GetContext();
    contract->InvokeBeforeRead(object, context);
    for (int32_t r = 0; r < remainingMembers->GetCount(); ++r)
    {
        MemberMapping* member = remainingMembers->Get(r);
        System::Object* value = remainingValues->Get(r);
        if (ShouldStore(member, value))
        {
            member->GetAccessor()->Write(object, value);
            continue;
        }
        // A writable member that gets here was turned down by the null or default policy and is
        // left alone. Only a read-only one goes on, to have its items copied into the collection
        // it already holds.
        if (member->GetWritable() || value == nullptr || !member->GetReadable())
            continue;
        TypeContract* memberContract = ContractFor(member->GetMemberType());
        System::Object* current = member->GetAccessor()->Read(object);
        if (current == nullptr)
            continue;
        if (KindOf<ListContract>(memberContract) != nullptr)
        {
            ListAdapter* from = CollectionSupport::ListAdapterFor(value);
            ListAdapter* into = CollectionSupport::ListAdapterFor(current);
            for (int32_t i = 0; i < from->GetCount(); ++i)
                into->Add(from->Get(i));
        }
        else if (KindOf<MapContract>(memberContract) != nullptr)
        {
            MapAdapter* from = CollectionSupport::MapAdapterFor(value);
            MapAdapter* into = CollectionSupport::MapAdapterFor(current);
            System::ArrayOf<System::Object*>* entries = from->Entries();
            // Entries alternates keys and values: two pairs give k1, v1, k2, v2, read at i = 0 and
            // i = 2. Testing i + 1 keeps the whole pair inside the array.
            for (int32_t i = 0; i + 1 < entries->GetLength(); i += 2)
                into->Add(entries->At(i), entries->At(i + 1));
        }
    }
    contract->InvokeAfterRead(object, context);
    return object;
}

// ---- write pass ----

MapperWritePass::MapperWritePass(JsonMapper* mapper)
    : MapperPass(mapper), m_WriteStack(Runtime::New<System::Collections::Generic::List<System::Object*>>())
{
}

PassMapperProxy* MapperWritePass::ProxyMapper()
{
    if (m_Proxy == nullptr)
        m_Proxy = Runtime::New<PassMapperProxy>(nullptr, this);
    return m_Proxy;
}

void MapperWritePass::Serialize(JsonWriterBase* writer, System::Object* value)
{
    if (writer == nullptr)
        Runtime::ThrowArgumentNull("writer");
    // The root has neither member nor item contract, so under TypeNamePolicy::Auto there is no
    // declared type to differ from and no type name is written.
    WriteValueOf(writer, value, ContractFor(value), nullptr, nullptr);
}

TypeContract* MapperWritePass::ContractFor(System::Object* value)
{
    return value == nullptr ? nullptr : ContractOfType(value->GetClass());
}

void MapperWritePass::Push(System::Object* value)
{
    // Tested before adding, so at most kMaxWriteNesting values are on the stack. The limit also
    // ends a graph that loops under LoopPolicy::Serialize, which CheckLoop lets through and which
    // would otherwise recurse until the native stack ran out.
    if (m_WriteStack->GetCount() >= kMaxWriteNesting)
        ThrowMappingError("The object graph nests more than {0} containers.", {Runtime::Box(kMaxWriteNesting)});
    m_WriteStack->Add(value);
}

void MapperWritePass::Pop()
{
    // Removes the last entry without a check, so it must pair with the Push of the same value once
    // its nested writes are done.
    m_WriteStack->RemoveAt(m_WriteStack->GetCount() - 1);
}

void MapperWritePass::WriteValueOf(JsonWriterBase* writer, System::Object* value, TypeContract* contract,
                                   MemberMapping* member, TypeContract* itemContract)
{
    // The member's converter goes first, then the contract's, the mapper's and the built-in one. A
    // null value is written before a converter is asked, so converters get only real objects from
    // here. One that cannot write is passed over, and the contract's kind decides.
    JsonValueConverter* converter = member != nullptr ? member->GetConverter() : nullptr;
    if (value == nullptr)
    {
        writer->WriteNull();
        return;
    }
    if (converter == nullptr && contract != nullptr)
    {
        converter = contract->GetConverter();
        if (converter == nullptr)
            converter = m_Mapper->FindConverter(contract->GetUnderlyingType());
        if (converter == nullptr)
            converter = contract->GetBuiltInConverter();
    }
    if (converter != nullptr && converter->CanWrite())
    {
        WriteWithConverter(writer, converter, value, contract);
        return;
    }
    if (KindOf<ScalarContract>(contract) != nullptr)
        WriteScalar(writer, value, contract, member, itemContract);
    else if (KindOf<TextContract>(contract) != nullptr)
        WriteAsText(writer, value, contract);
    else if (auto* record = KindOf<RecordContract>(contract))
        WriteRecord(writer, value, record, member, itemContract);
    else if (auto* map = KindOf<MapContract>(contract))
        WriteMap(writer, map->CreateAdapter(value), map, member, itemContract);
    else if (auto* list = KindOf<ListContract>(contract))
        WriteList(writer, list->CreateAdapter(value), list, member, itemContract);
    else if (KindOf<TokenTreeContract>(contract) != nullptr)
        Runtime::Cast<JsonToken>(value)->WriteTo(writer);
    else if (auto* custom = KindOf<CustomSerializableContract>(contract))
        WriteSelfSerializing(writer, value, custom);
}

void MapperWritePass::WriteSelfSerializing(JsonWriterBase* writer, System::Object* value,
                                           CustomSerializableContract* contract)
{
    const MappingContext context = m_Mapper->GetContext();
    contract->InvokeBeforeWrite(value, context);
    Push(value);
    writer->OpenObject();
    auto* bag = Runtime::New<System::Serialization::SerializationInfo>(
        contract->GetUnderlyingType(), Runtime::New<System::Serialization::FormatterConverter>());
    auto* self = dynamic_cast<System::Serialization::ISerializable*>(value);
    if (self == nullptr)
        ThrowMappingError("Type '{0}' does not write itself.", {PassTypeText(contract->GetUnderlyingType())});
    self->GetObjectData(bag, context);
    for (int32_t i = 0; i < bag->GetMemberCount(); ++i)
    {
        // The bag gives no member mapping, so each value is written by its run-time class and
        // without member settings.
        System::Object* member = bag->GetValueAt(i);
        writer->WriteMemberName(bag->GetNameAt(i));
        WriteValueOf(writer, member, ContractFor(member), nullptr, nullptr);
    }
    writer->CloseObject();
    Pop();
    contract->InvokeAfterWrite(value, context);
}

void MapperWritePass::WriteWithConverter(JsonWriterBase* writer, JsonValueConverter* converter, System::Object* value,
                                         TypeContract* contract)
{
    // A value whose id is already known becomes a reference, and the converter is not called.
    if (WantsReference(value, nullptr, contract))
    {
        WriteReference(writer, value);
        return;
    }
    // Checked before Push, or the value would find itself on the stack. A converter that
    // serializes its own value again through the proxy comes back here and is caught by this
    // check.
    if (!CheckLoop(value, std::nullopt, contract))
        return;
    Push(value);
    converter->ConvertToJson(writer, value, ProxyMapper());
    Pop();
}

void MapperWritePass::WriteScalar(JsonWriterBase* writer, System::Object* value, TypeContract* contract,
                                  MemberMapping* member, TypeContract* itemContract)
{
    // Bytes in JSON would not show their type, so where a type name is wanted, name and content go
    // into an object, which ReadObject opens again through the Value marker.
    if (contract->GetUnderlyingType() == Runtime::ClassOf<System::ArrayOf<uint8_t>>() &&
        WantsTypeName(TypeNamePolicy::Objects, contract, member, itemContract))
    {
        writer->OpenObject();
        WriteTypeMember(writer, contract->GetCreatedType());
        writer->WriteMemberName(System::String::NewUtf8(MarkerNames::Value));
        writer->WriteValue(value);
        writer->CloseObject();
        return;
    }
    // A text goes to the text form the writer's choice by type would pick.
    if (value->GetClass() == Runtime::ClassOf<System::String>() && TakesTypedWrites(writer))
    {
        writer->WriteValue(static_cast<System::String*>(value));
        return;
    }
    writer->WriteValue(value);
}

void MapperWritePass::WriteAsText(JsonWriterBase* writer, System::Object* value, TypeContract* contract)
{
    const MappingContext context = m_Mapper->GetContext();
    contract->InvokeBeforeWrite(value, context);
    System::String* text = nullptr;
    TryTextForm(value, contract->GetUnderlyingType(), text);
    writer->WriteValue(text);
    contract->InvokeAfterWrite(value, context);
}

// True only if references are wanted and the resolver already has an id for the value. An object's
// first appearance is thus written in full with its id, and its second as a reference: a list
// holding A twice gives A, then a reference to A. The member's setting goes before the contract's,
// and that before the mapper's flag for arrays or objects.
bool MapperWritePass::WantsReference(System::Object* value, MemberMapping* member, TypeContract* contract)
{
    if (value == nullptr || KindOf<ScalarContract>(contract) != nullptr)
        return false;
    bool decision;
    if (member != nullptr && member->GetIsReference())
        decision = *member->GetIsReference();
    else if (contract != nullptr && contract->GetIsReference())
        decision = *contract->GetIsReference();
    else if (KindOf<ListContract>(contract) != nullptr)
        decision = (m_Mapper->GetReferencePolicy() & ReferencePolicy::Arrays) != 0;
    else
        decision = (m_Mapper->GetReferencePolicy() & ReferencePolicy::Objects) != 0;
    return decision && m_Mapper->GetReferenceResolver()->HasId(this, value);
}

void MapperWritePass::WriteReference(JsonWriterBase* writer, System::Object* value)
{
    // The object holds this one member only, as ReadObject rejects a reference followed by further
    // members.
    writer->OpenObject();
    writer->WriteMemberName(System::String::NewUtf8(MarkerNames::Reference));
    writer->WriteValue(m_Mapper->GetReferenceResolver()->IdOf(this, value));
    writer->CloseObject();
}

// A policy other than Auto that contains the flag decides at once. Under Auto a name is written
// only where the class differs from the declared one: a member declared as Base gets a name when
// it holds a Derived, and none when it holds a Base. For an item or map entry the container's
// declared type is the measure.
bool MapperWritePass::WantsTypeName(int32_t flag, TypeContract* contract, MemberMapping* member, TypeContract* itemContract)
{
    const int32_t policy =
        member != nullptr && member->GetTypeNamePolicy() ? *member->GetTypeNamePolicy() : m_Mapper->GetTypeNamePolicy();
    if (policy != TypeNamePolicy::Auto && (policy & flag) == flag)
        return true;
    if (member != nullptr)
    {
        if (policy != TypeNamePolicy::Auto || contract->GetUnderlyingType() == member->GetMemberType())
            return false;
        // The created type is compared because a member declared as an interface may have a
        // contract that builds a concrete class; a value of just that class needs no name.
        TypeContract* declared = ContractOfType(member->GetMemberType());
        return declared == nullptr || contract->GetUnderlyingType() != declared->GetCreatedType();
    }
    if (itemContract != nullptr)
        return m_Mapper->GetTypeNamePolicy() == TypeNamePolicy::Auto &&
               contract->GetUnderlyingType() != itemContract->GetUnderlyingType();
    return false;
}

void MapperWritePass::WriteTypeMember(JsonWriterBase* writer, Runtime::Class* type)
{
    writer->WriteMemberName(System::String::NewUtf8(MarkerNames::Type));
    writer->WriteValue(TypeFacts::QualifiedName(type, m_Mapper->GetAssemblyNameForm()));
}

// Returns whether the value may be written; false leaves it out without an error. The stack holds
// the values being written, so a match there is treated as a loop, while an object met twice side
// by side was popped after its first writing. A policy passed by the caller goes before the
// mapper's.
bool MapperWritePass::CheckLoop(System::Object* value, std::optional<int32_t> loopPolicy, TypeContract* contract)
{
    if (value == nullptr || KindOf<ScalarContract>(contract) != nullptr)
        return true;
    if (!m_WriteStack->Contains(value))
        return true;
    int32_t policy = loopPolicy ? *loopPolicy : m_Mapper->GetLoopPolicy();
    // The engine's small math values compare by value and are never loops.
    static const char* const kEngineValueTypes[] = {"Vector2", "Vector3", "Vector4", "Color", "Color32"};
    Runtime::Class* type = value->GetClass();
    if (type->IsValueType() && std::strcmp(type->GetNamespace(), "NuvraEngine") == 0)
        for (const char* name : kEngineValueTypes)
            if (std::strcmp(type->GetName(), name) == 0)
                policy = LoopPolicy::Ignore;
    switch (policy)
    {
    case LoopPolicy::Serialize: return true;
    case LoopPolicy::Ignore: return false;
    case LoopPolicy::Error:
        ThrowMappingError("Self referencing loop detected for type '{0}'.", {PassTypeText(type)});
    default: Runtime::ThrowInvalidOperation("Unexpected loop policy.");
    }
}

void MapperWritePass::WriteMember(JsonWriterBase* writer, System::Object* value, MemberMapping* member,
                                  TypeContract* contract)
{
    // This method's null, default, reference and loop tests come before the name is written,
    // because a name without a value would be broken JSON. For each policy the member's own
    // setting goes before the mapper's.
    const int32_t nullPolicy =
        member->GetNullMemberPolicy() ? *member->GetNullMemberPolicy() : m_Mapper->GetNullMemberPolicy();
    if (nullPolicy == NullMemberPolicy::Ignore && value == nullptr)
        return;
    const int32_t defaultPolicy =
        member->GetDefaultMemberPolicy() ? *member->GetDefaultMemberPolicy() : m_Mapper->GetDefaultMemberPolicy();
    if ((defaultPolicy & DefaultMemberPolicy::Ignore) != 0 && ValueSupport::SameValue(value, member->GetDefaultValue()))
        return;
    if (WantsReference(value, member, contract))
    {
        writer->WriteMemberName(member->GetName());
        WriteReference(writer, value);
        return;
    }
    if (!CheckLoop(value, member->GetLoopPolicy(), contract))
        return;
    if (value == nullptr && member->GetRequirement() == MemberRequirement::Always)
        ThrowMappingError("Cannot write a null value for property '{0}'. Property requires a value.", {member->GetName()});
    writer->WriteMemberName(member->GetName());
    WriteValueOf(writer, value, contract, member, nullptr);
}

// Writes a plain field straight from its memory, without boxing it. False means that nothing has
// been written and the caller can take the general way; once a name is out the result must be
// true, or the member would appear twice.
bool MapperWritePass::WriteFieldMember(JsonWriterBase* writer, System::Object* target, MemberMapping* member)
{
    // A converter on the member or in the mapper could claim the value, and converters take
    // objects, not raw field memory.
    if (member->GetConverter() != nullptr || m_Mapper->HasConverters())
        return false;
    const Runtime::Field* field = member->GetAccessor()->GetMember().AsField();
    if (field == nullptr)
        return false;
    Runtime::Class* type = field->GetType()->GetClass();
    const FieldKind kind = FieldKindOf(type);
    if (kind == FieldKind::None)
        return false;
    const int32_t defaultPolicy =
        member->GetDefaultMemberPolicy() ? *member->GetDefaultMemberPolicy() : m_Mapper->GetDefaultMemberPolicy();
    // Comparing with the default works on boxed values, so WriteMember does it.
    if ((defaultPolicy & DefaultMemberPolicy::Ignore) != 0)
        return false;
    const void* address = field->GetAddress(target);
    // A null text takes the general steps (its null policy and requirement).
    if (kind == FieldKind::Text && *static_cast<System::String* const*>(address) == nullptr)
        return false;
    // From here on the member is written here: the value's contract is the field type's (the
    // run-time type of a primitive value or of a text is its field's type).
    TypeContract* contract = ContractOfType(type);
    // The provider may give these types a converter or another kind of contract. The value is then
    // boxed and sent through WriteMember, and the result is still true because the member has been
    // dealt with.
    if (KindOf<ScalarContract>(contract) == nullptr || contract->GetConverter() != nullptr ||
        contract->GetBuiltInConverter() != nullptr)
    {
        WriteMember(writer, field->GetValueBoxed(target), member, contract);
        return true;
    }
    // A scalar is never a reference or a loop, and it is not null.
    writer->WriteMemberName(member->GetName());
    switch (kind)
    {
    case FieldKind::Boolean: writer->WriteValue(*static_cast<const bool*>(address)); break;
    case FieldKind::Int32: writer->WriteValue(*static_cast<const int32_t*>(address)); break;
    case FieldKind::Int64: writer->WriteValue(*static_cast<const int64_t*>(address)); break;
    case FieldKind::Double: writer->WriteValue(*static_cast<const double*>(address)); break;
    case FieldKind::Text: writer->WriteValue(*static_cast<System::String* const*>(address)); break;
    case FieldKind::None: break;
    }
    return true;
}

void MapperWritePass::WriteRecord(JsonWriterBase* writer, System::Object* value, RecordContract* contract,
                                  MemberMapping* member, TypeContract* itemContract)
{
    const MappingContext context = m_Mapper->GetContext();
    contract->InvokeBeforeWrite(value, context);
    Push(value);
    writer->OpenObject();
    // Id, then type, then members: ReadObject recognises markers only ahead of ordinary members,
    // so they cannot move further down.
    const bool wantsId = contract->GetIsReference() ? *contract->GetIsReference()
                                                    : (m_Mapper->GetReferencePolicy() & ReferencePolicy::Objects) != 0;
    if (wantsId)
    {
        writer->WriteMemberName(System::String::NewUtf8(MarkerNames::Id));
        writer->WriteValue(m_Mapper->GetReferenceResolver()->IdOf(this, value));
    }
    if (WantsTypeName(TypeNamePolicy::Objects, contract, member, itemContract))
        WriteTypeMember(writer, contract->GetUnderlyingType());
    // Taken with the record's object open, so recovery closes what a failed member left open but
    // not the record itself.
    const int32_t level = writer->Level();
    const bool typedWrites = TakesTypedWrites(writer);
    MemberMappingSet* members = contract->GetMembers();
    for (int32_t i = 0; i < members->GetCount(); ++i)
    {
        MemberMapping* item = members->Get(i);
        try
        {
            // The order counts: the tests run before the accessor reads the value, so a rejected
            // member is not read. WriteFieldMember is tried last and only for the plain text
            // emitter; its true means the member is finished and skips the general steps.
            if (!item->GetIgnored() && item->GetReadable() && item->PassesWriteTest(value) &&
                item->PassesSpecifiedTest(value) && !(typedWrites && WriteFieldMember(writer, value, item)))
            {
                System::Object* memberValue = item->GetAccessor()->Read(value);
                WriteMember(writer, memberValue, item, ContractFor(memberValue));
            }
        }
        catch (System::Exception* error)
        {
            if (!IsErrorHandled(value, contract, item->GetName(), error))
                Runtime::Throw(error);
            RecoverAfterWriteError(writer, level);
        }
    }
    writer->CloseObject();
    Pop();
    contract->InvokeAfterWrite(value, context);
}

void MapperWritePass::WriteMap(JsonWriterBase* writer, MapAdapter* adapter, MapContract* contract, MemberMapping* member,
                               TypeContract* itemContract)
{
    System::Object* dictionary = adapter->GetUnderlyingDictionary();
    const MappingContext context = m_Mapper->GetContext();
    contract->InvokeBeforeWrite(dictionary, context);
    Push(dictionary);
    writer->OpenObject();
    const bool wantsId = contract->GetIsReference() ? *contract->GetIsReference()
                                                    : (m_Mapper->GetReferencePolicy() & ReferencePolicy::Objects) != 0;
    if (wantsId)
    {
        writer->WriteMemberName(System::String::NewUtf8(MarkerNames::Id));
        writer->WriteValue(m_Mapper->GetReferenceResolver()->IdOf(this, dictionary));
    }
    if (WantsTypeName(TypeNamePolicy::Objects, contract, member, itemContract))
        WriteTypeMember(writer, dictionary->GetClass());
    // The declared value type, or Object if there is none, is what WantsTypeName compares each
    // entry's class with under Auto.
    TypeContract* valueContract =
        ContractOfType(contract->GetValueType() != nullptr ? contract->GetValueType() : Runtime::ClassOf<System::Object>());
    const int32_t level = writer->Level();
    System::ArrayOf<System::Object*>* entries = adapter->Entries();
    for (int32_t i = 0; i + 1 < entries->GetLength(); i += 2)
    {
        System::Object* key = entries->At(i);
        // Resolved outside the try, because the handler below needs the name to report the failing
        // entry.
        System::String* name = contract->ResolveKeyName(KeyText(key));
        try
        {
            System::Object* entryValue = entries->At(i + 1);
            TypeContract* entryContract = ContractFor(entryValue);
            // The name is written only once a reference or value is due, so an entry left out by
            // this loop check leaves no name behind.
            if (WantsReference(entryValue, nullptr, entryContract))
            {
                writer->WriteMemberName(name);
                WriteReference(writer, entryValue);
            }
            else if (CheckLoop(entryValue, std::nullopt, contract))
            {
                writer->WriteMemberName(name);
                WriteValueOf(writer, entryValue, entryContract, nullptr, valueContract);
            }
        }
        catch (System::Exception* error)
        {
            if (!IsErrorHandled(dictionary, contract, name, error))
                Runtime::Throw(error);
            RecoverAfterWriteError(writer, level);
        }
    }
    writer->CloseObject();
    Pop();
    contract->InvokeAfterWrite(dictionary, context);
}

void MapperWritePass::WriteList(JsonWriterBase* writer, ListAdapter* adapter, ListContract* contract,
                                MemberMapping* member, TypeContract* itemContract)
{
    System::Object* list = adapter->GetUnderlyingCollection();
    const MappingContext context = m_Mapper->GetContext();
    contract->InvokeBeforeWrite(list, context);
    Push(list);
    const bool wantsId = contract->GetIsReference() ? *contract->GetIsReference()
                                                    : (m_Mapper->GetReferencePolicy() & ReferencePolicy::Arrays) != 0;
    const bool wantsType = WantsTypeName(TypeNamePolicy::Arrays, contract, member, itemContract);
    // A JSON array cannot hold markers, so a list that needs an id or a type name is wrapped in an
    // object with the array under the Values marker, which ReadObject unwraps. Without either, the
    // bare array is written.
    const bool envelope = wantsId || wantsType;
    if (envelope)
    {
        writer->OpenObject();
        if (wantsId)
        {
            writer->WriteMemberName(System::String::NewUtf8(MarkerNames::Id));
            writer->WriteValue(m_Mapper->GetReferenceResolver()->IdOf(this, list));
        }
        if (wantsType)
            WriteTypeMember(writer, list->GetClass());
        writer->WriteMemberName(System::String::NewUtf8(MarkerNames::Values));
    }
    TypeContract* itemsContract =
        ContractOfType(contract->GetItemType() != nullptr ? contract->GetItemType() : Runtime::ClassOf<System::Object>());
    writer->OpenArray();
    // Taken inside the array, so after a failed item the array stays open for the next one.
    const int32_t level = writer->Level();
    const int32_t count = adapter->GetCount();
    for (int32_t index = 0; index < count; ++index)
    {
        System::Object* item = adapter->Get(index);
        try
        {
            TypeContract* ownContract = ContractFor(item);
            if (WantsReference(item, nullptr, ownContract))
                WriteReference(writer, item);
            else if (CheckLoop(item, std::nullopt, contract))
                WriteValueOf(writer, item, ownContract, nullptr, itemsContract);
        }
        catch (System::Exception* error)
        {
            if (!IsErrorHandled(list, contract, Runtime::Box(index), error))
                Runtime::Throw(error);
            RecoverAfterWriteError(writer, level);
        }
    }
    writer->CloseArray();
    if (envelope)
        writer->CloseObject();
    Pop();
    contract->InvokeAfterWrite(list, context);
}

void MapperWritePass::RecoverAfterWriteError(JsonWriterBase* writer, int32_t level)
{
    // Cleared so that the next failure starts a new record. The loop then closes what the failed
    // write left open: from level 5 back to level 3, two containers. What the failed value had
    // already written stays in the output.
    ClearErrorInfo();
    while (writer->Level() > level)
        writer->CloseInnermost();
}
} // namespace Json
