/*
 * Builds mappers from settings, guards their configuration, and passes each read or write to a
 * pass object created for that one call. The text overloads wrap their source or sink in a parser
 * or emitter and then go through the same virtual Core methods as the reader and writer overloads.
 * Converters, contract provider and reference resolver are filled in by their getters when first
 * asked for, while the type binder and context are set at construction. The passes get the mapper
 * itself, so they work from its configuration.
 */
#include "game/lib/json/mapping/JsonMapper.h"

#include "game/lib/json/JsonTextEmitter.h"
#include "game/lib/json/JsonTextParser.h"
#include "game/lib/json/mapping/MapperPasses.h"
#include "game/lib/json/mapping/ReferenceIds.h"
#include "game/lib/json/mapping/StandardContractProvider.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Delegate.h"

namespace Json
{
namespace
{
// Both bounds are inclusive. One upper limit is enough because each policy's values run from 0
// without gaps: with highest 4, 0 to 4 pass, while -1 and 5 raise.
void CheckPolicyRange(int32_t value, int32_t highest)
{
    if (value < 0 || value > highest)
        Runtime::ThrowArgumentOutOfRange("value");
}
} // namespace

// The settings' own setters store policies unchecked; a bad value surfaces only when Create passes
// it to the mapper.
JsonMapperSettings::JsonMapperSettings()
    : m_Converters(Runtime::New<ConverterList>()), m_Context(DefaultContext())
{
}

JsonMapper::JsonMapper() : m_TypeBinder(TypeNameBinder::GetShared()), m_Context(JsonMapperSettings::DefaultContext()) {}

// The mapper gets its own converter list, so entries added to the settings later don't reach it.
// The converters themselves, the resolver, the binder and the provider are shared with every
// mapper built from the same settings.
JsonMapper* JsonMapper::Create(JsonMapperSettings* settings)
{
    JsonMapper* mapper = Runtime::New<JsonMapper>();
    if (settings == nullptr)
        return mapper;
    ConverterList* given = settings->GetConverters();
    if (given != nullptr && given->GetCount() > 0)
    {
        // Copying in order matters, since the first converter that claims a type wins.
        // GetConverters creates the list, so with nothing to copy it stays uncreated.
        ConverterList* own = mapper->GetConverters();
        for (int32_t i = 0; i < given->GetCount(); ++i)
            own->Add(given->Get(i));
    }
    mapper->SetTypeNamePolicy(settings->GetTypeNamePolicy());
    mapper->SetAssemblyNameForm(settings->GetAssemblyNameForm());
    mapper->SetReferencePolicy(settings->GetReferencePolicy());
    mapper->SetLoopPolicy(settings->GetLoopPolicy());
    mapper->SetMissingMemberPolicy(settings->GetMissingMemberPolicy());
    mapper->SetCreationPolicy(settings->GetCreationPolicy());
    mapper->SetNullMemberPolicy(settings->GetNullMemberPolicy());
    mapper->SetDefaultMemberPolicy(settings->GetDefaultMemberPolicy());
    mapper->SetConstructorPolicy(settings->GetConstructorPolicy());
    mapper->SetContext(settings->GetContext());
    if (settings->GetErrorHandler() != nullptr)
        mapper->AddErrorHandler(settings->GetErrorHandler());
    if (settings->GetContractProvider() != nullptr)
        mapper->SetContractProvider(settings->GetContractProvider());
    // Null in the settings means "keep the default". The test is required here and for the binder
    // below, because both setters raise on null.
    if (settings->GetReferenceResolver() != nullptr)
        mapper->SetReferenceResolver(settings->GetReferenceResolver());
    if (settings->GetTypeBinder() != nullptr)
        mapper->SetTypeBinder(settings->GetTypeBinder());
    return mapper;
}

void JsonMapper::AddErrorHandler(MappingErrorHandler* handler)
{
    // Combine returns the joined delegate instead of changing the old one, so the result must be
    // stored.
    m_ErrorHandlers = System::Delegate::Combine(m_ErrorHandlers, handler);
}

void JsonMapper::RemoveErrorHandler(MappingErrorHandler* handler)
{
    // Removing the last handler leaves null, which turns HasErrorHandlers false again.
    m_ErrorHandlers = System::Delegate::Remove(m_ErrorHandlers, handler);
}

ReferenceResolver* JsonMapper::GetReferenceResolver()
{
    if (m_ReferenceResolver == nullptr)
        m_ReferenceResolver = Runtime::New<ReferenceIdTable>();
    return m_ReferenceResolver;
}

void JsonMapper::SetReferenceResolver(ReferenceResolver* resolver)
{
    // Without this check a null would be accepted quietly, and the next GetReferenceResolver would
    // put a new table in its place.
    if (resolver == nullptr)
        Runtime::ThrowArgumentNull("value", "A mapper needs a reference resolver.");
    m_ReferenceResolver = resolver;
}

TypeNameBinder* JsonMapper::GetTypeBinder() { return m_TypeBinder; }

void JsonMapper::SetTypeBinder(TypeNameBinder* binder)
{
    // GetTypeBinder returns the field with no fallback, so a stored null would reach its callers.
    if (binder == nullptr)
        Runtime::ThrowArgumentNull("value", "A mapper needs a type binder.");
    m_TypeBinder = binder;
}

// Defines a getter and setter pair per policy. The check comes before the assignment, so a refused
// value leaves the earlier policy in force.
#define NUVRA_MAPPER_POLICY(Name, field, highest)                                                                      \
    int32_t JsonMapper::Get##Name() { return field; }                                                                  \
    void JsonMapper::Set##Name(int32_t value)                                                                          \
    {                                                                                                                  \
        CheckPolicyRange(value, highest);                                                                              \
        field = value;                                                                                                 \
    }
// The last argument is the highest constant of the matching namespace in the header, here Auto =
// 4. A value added there is refused until its limit is raised here.
NUVRA_MAPPER_POLICY(TypeNamePolicy, m_TypeNamePolicy, 4)
NUVRA_MAPPER_POLICY(AssemblyNameForm, m_AssemblyNameForm, 1)
NUVRA_MAPPER_POLICY(ReferencePolicy, m_ReferencePolicy, 3)
NUVRA_MAPPER_POLICY(LoopPolicy, m_LoopPolicy, 2)
NUVRA_MAPPER_POLICY(MissingMemberPolicy, m_MissingMemberPolicy, 1)
NUVRA_MAPPER_POLICY(NullMemberPolicy, m_NullMemberPolicy, 1)
NUVRA_MAPPER_POLICY(DefaultMemberPolicy, m_DefaultMemberPolicy, 3)
NUVRA_MAPPER_POLICY(CreationPolicy, m_CreationPolicy, 2)
NUVRA_MAPPER_POLICY(ConstructorPolicy, m_ConstructorPolicy, 1)
#undef NUVRA_MAPPER_POLICY

ConverterList* JsonMapper::GetConverters()
{
    if (m_Converters == nullptr)
        m_Converters = Runtime::New<ConverterList>();
    return m_Converters;
}

ContractProvider* JsonMapper::GetContractProvider()
{
    if (m_ContractProvider == nullptr)
        m_ContractProvider = StandardContractProvider::GetShared();
    return m_ContractProvider;
}

// Null is allowed and returns the mapper to the shared standard provider at the next
// GetContractProvider.
void JsonMapper::SetContractProvider(ContractProvider* provider) { m_ContractProvider = provider; }

MappingContext JsonMapper::GetContext() { return m_Context; }

void JsonMapper::SetContext(MappingContext context) { m_Context = context; }

void JsonMapper::PopulateCore(JsonReaderBase* reader, System::Object* target)
{
    if (reader == nullptr)
        Runtime::ThrowArgumentNull("reader");
    if (target == nullptr)
        Runtime::ThrowArgumentNull("target");
    // A converter can call back in here during a read, as FactoryConverter does to fill its new
    // object; the nested call gets a pass of its own.
    Runtime::New<MapperReadPass>(this)->Populate(reader, target);
}

System::Object* JsonMapper::DeserializeCore(JsonReaderBase* reader, Runtime::Class* type)
{
    if (reader == nullptr)
        Runtime::ThrowArgumentNull("reader");
    return Runtime::New<MapperReadPass>(this)->Deserialize(reader, type);
}

void JsonMapper::SerializeCore(JsonWriterBase* writer, System::Object* value)
{
    if (writer == nullptr)
        Runtime::ThrowArgumentNull("writer");
    // Only the writer is checked; a null value goes on to the pass.
    Runtime::New<MapperWritePass>(this)->Serialize(writer, value);
}

void JsonMapper::Populate(System::IO::TextReader* source, System::Object* target)
{
    PopulateCore(Runtime::New<JsonTextParser>(source), target);
}

System::Object* JsonMapper::Deserialize(System::IO::TextReader* source, Runtime::Class* type)
{
    return DeserializeCore(Runtime::New<JsonTextParser>(source), type);
}

void JsonMapper::Serialize(System::IO::TextWriter* sink, System::Object* value)
{
    SerializeCore(Runtime::New<JsonTextEmitter>(sink), value);
}

// Reads the field directly, not through GetConverters, so a lookup doesn't create a list.
JsonValueConverter* JsonMapper::FindConverter(Runtime::Class* type) const { return FindConverterIn(m_Converters, type); }

bool JsonMapper::HasConverters() const
{
    return m_Converters != nullptr && m_Converters->GetCount() > 0;
}

JsonValueConverter* JsonMapper::FindConverterIn(ConverterList* list, Runtime::Class* type)
{
    // Tested before the list, so a null type raises even when there are no converters.
    if (type == nullptr)
        Runtime::ThrowArgumentNull("type");
    if (list == nullptr)
        return nullptr;
    for (int32_t i = 0; i < list->GetCount(); ++i)
    {
        // An empty entry claims nothing.
        JsonValueConverter* converter = list->Get(i);
        // List order decides: a FactoryConverter for a base class placed ahead of a converter for
        // its subclass claims the subclass too.
        if (converter != nullptr && converter->CanConvert(type))
            return converter;
    }
    return nullptr;
}

void JsonMapper::RaiseError(MappingErrorEvent* event)
{
    if (m_ErrorHandlers != nullptr)
        m_ErrorHandlers->Invoke(static_cast<System::Object*>(this), event);
}
} // namespace Json
