// JsonMapper: the object mapper. It holds the mapping policies (plain 32-bit values, 0 by
// default, range-checked by the setters), the converters, the contract provider, the reference
// resolver, the type binder, the context handed to callbacks and the error notification; each
// call is carried out by a pass of its own (MapperReadPass, MapperWritePass). JsonMapperSettings
// is the plain record the entry points build a mapper from (JsonMapper::Create). A mapper is
// configured and used by one thread at a time.
#pragma once

#include "game/lib/json/mapping/JsonValueConverter.h"
#include "game/lib/json/mapping/TypeContract.h"
#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace Runtime
{
class Class;
}

namespace System
{
namespace IO
{
class TextReader;
class TextWriter;
} // namespace IO
} // namespace System

namespace Json
{
class ContractProvider;
class JsonReaderBase;
class JsonWriterBase;
class MappingErrorEvent;
class ReferenceResolver;
class TypeNameBinder;

// The policy values the mapper accepts (anything else is an argument-out-of-range error).
namespace TypeNamePolicy
{
constexpr int32_t None = 0, Objects = 1, Arrays = 2, All = 3, Auto = 4;
}
namespace AssemblyNameForm
{
constexpr int32_t Simple = 0, Full = 1;
}
namespace ReferencePolicy
{
constexpr int32_t None = 0, Objects = 1, Arrays = 2, All = 3;
}
namespace LoopPolicy
{
constexpr int32_t Error = 0, Ignore = 1, Serialize = 2;
}
namespace MissingMemberPolicy
{
constexpr int32_t Ignore = 0, Error = 1;
}
namespace NullMemberPolicy
{
constexpr int32_t Include = 0, Ignore = 1;
}
namespace DefaultMemberPolicy
{
constexpr int32_t Include = 0, Ignore = 1, Populate = 2, IgnoreAndPopulate = 3;
}
namespace CreationPolicy
{
constexpr int32_t Auto = 0, Reuse = 1, Replace = 2;
}
namespace ConstructorPolicy
{
constexpr int32_t Default = 0, AllowNonPublicDefault = 1;
}

// A handler of mapping failures, called with (the mapper, the MappingErrorEvent). Create one
// with System::Delegate::Of<&Function>(Runtime::ClassOf<MappingErrorHandler>(), target); the
// function takes (target, System::Object* sender, MappingErrorEvent* event).
class MappingErrorHandler final : public System::MulticastDelegate
{
};

class JsonMapperSettings final : public System::Object
{
public:
    JsonMapperSettings();

    int32_t GetLoopPolicy() const { return m_LoopPolicy; }
    void SetLoopPolicy(int32_t value) { m_LoopPolicy = value; }
    int32_t GetMissingMemberPolicy() const { return m_MissingMemberPolicy; }
    void SetMissingMemberPolicy(int32_t value) { m_MissingMemberPolicy = value; }
    int32_t GetCreationPolicy() const { return m_CreationPolicy; }
    void SetCreationPolicy(int32_t value) { m_CreationPolicy = value; }
    int32_t GetNullMemberPolicy() const { return m_NullMemberPolicy; }
    void SetNullMemberPolicy(int32_t value) { m_NullMemberPolicy = value; }
    int32_t GetDefaultMemberPolicy() const { return m_DefaultMemberPolicy; }
    void SetDefaultMemberPolicy(int32_t value) { m_DefaultMemberPolicy = value; }
    ConverterList* GetConverters() const { return m_Converters; }
    void SetConverters(ConverterList* converters) { m_Converters = converters; }
    int32_t GetReferencePolicy() const { return m_ReferencePolicy; }
    void SetReferencePolicy(int32_t value) { m_ReferencePolicy = value; }
    int32_t GetTypeNamePolicy() const { return m_TypeNamePolicy; }
    void SetTypeNamePolicy(int32_t value) { m_TypeNamePolicy = value; }
    int32_t GetAssemblyNameForm() const { return m_AssemblyNameForm; }
    void SetAssemblyNameForm(int32_t value) { m_AssemblyNameForm = value; }
    int32_t GetConstructorPolicy() const { return m_ConstructorPolicy; }
    void SetConstructorPolicy(int32_t value) { m_ConstructorPolicy = value; }
    ContractProvider* GetContractProvider() const { return m_ContractProvider; }
    void SetContractProvider(ContractProvider* provider) { m_ContractProvider = provider; }
    ReferenceResolver* GetReferenceResolver() const { return m_ReferenceResolver; }
    void SetReferenceResolver(ReferenceResolver* resolver) { m_ReferenceResolver = resolver; }
    TypeNameBinder* GetTypeBinder() const { return m_TypeBinder; }
    void SetTypeBinder(TypeNameBinder* binder) { m_TypeBinder = binder; }
    MappingErrorHandler* GetErrorHandler() const { return m_ErrorHandler; }
    void SetErrorHandler(MappingErrorHandler* handler) { m_ErrorHandler = handler; }
    MappingContext GetContext() const { return m_Context; }
    void SetContext(MappingContext context) { m_Context = context; }

    // All state flags clear, no user object.
    static MappingContext DefaultContext() { return MappingContext{0, nullptr}; }

private:
    int32_t m_LoopPolicy = 0;
    int32_t m_MissingMemberPolicy = 0;
    int32_t m_CreationPolicy = 0;
    int32_t m_NullMemberPolicy = 0;
    int32_t m_DefaultMemberPolicy = 0;
    ConverterList* m_Converters;
    int32_t m_ReferencePolicy = 0;
    int32_t m_TypeNamePolicy = 0;
    int32_t m_AssemblyNameForm = 0;
    int32_t m_ConstructorPolicy = 0;
    ContractProvider* m_ContractProvider = nullptr;
    ReferenceResolver* m_ReferenceResolver = nullptr;
    TypeNameBinder* m_TypeBinder = nullptr;
    MappingErrorHandler* m_ErrorHandler = nullptr;
    MappingContext m_Context;
};

class JsonMapper : public System::Object
{
public:
    JsonMapper();
    // A mapper with the settings' values (none: the defaults); an out-of-range policy raises
    // ArgumentOutOfRangeException.
    static JsonMapper* Create(JsonMapperSettings* settings);

    virtual void AddErrorHandler(MappingErrorHandler* handler);
    virtual void RemoveErrorHandler(MappingErrorHandler* handler);
    // Created (a new ReferenceIdTable) on the first read.
    virtual ReferenceResolver* GetReferenceResolver();
    // Null raises ArgumentNullException.
    virtual void SetReferenceResolver(ReferenceResolver* resolver);
    virtual TypeNameBinder* GetTypeBinder();
    virtual void SetTypeBinder(TypeNameBinder* binder);
    virtual int32_t GetTypeNamePolicy();
    virtual void SetTypeNamePolicy(int32_t value);
    virtual int32_t GetAssemblyNameForm();
    virtual void SetAssemblyNameForm(int32_t value);
    virtual int32_t GetReferencePolicy();
    virtual void SetReferencePolicy(int32_t value);
    virtual int32_t GetLoopPolicy();
    virtual void SetLoopPolicy(int32_t value);
    virtual int32_t GetMissingMemberPolicy();
    virtual void SetMissingMemberPolicy(int32_t value);
    virtual int32_t GetNullMemberPolicy();
    virtual void SetNullMemberPolicy(int32_t value);
    virtual int32_t GetDefaultMemberPolicy();
    virtual void SetDefaultMemberPolicy(int32_t value);
    virtual int32_t GetCreationPolicy();
    virtual void SetCreationPolicy(int32_t value);
    virtual int32_t GetConstructorPolicy();
    virtual void SetConstructorPolicy(int32_t value);
    // Created empty on the first read.
    virtual ConverterList* GetConverters();
    // The shared StandardContractProvider until one of the caller's is set.
    virtual ContractProvider* GetContractProvider();
    virtual void SetContractProvider(ContractProvider* provider);
    virtual MappingContext GetContext();
    virtual void SetContext(MappingContext context);

    // Null reader or target raise ArgumentNullException.
    virtual void PopulateCore(JsonReaderBase* reader, System::Object* target);
    // type may be null (untyped).
    virtual System::Object* DeserializeCore(JsonReaderBase* reader, Runtime::Class* type);
    virtual void SerializeCore(JsonWriterBase* writer, System::Object* value);

    void Populate(System::IO::TextReader* source, System::Object* target);
    void Populate(JsonReaderBase* reader, System::Object* target) { PopulateCore(reader, target); }
    System::Object* Deserialize(JsonReaderBase* reader) { return DeserializeCore(reader, nullptr); }
    System::Object* Deserialize(System::IO::TextReader* source, Runtime::Class* type);
    System::Object* Deserialize(JsonReaderBase* reader, Runtime::Class* type) { return DeserializeCore(reader, type); }
    // A value of T read from the reader: null stays null, an object of another type raises
    // InvalidCastException, null into a value type NullReferenceException
    // (JsonMapperGeneric.h).
    template <class T>
    T ReadValue(JsonReaderBase* reader);
    // The emitter made over the sink is neither flushed nor closed.
    void Serialize(System::IO::TextWriter* sink, System::Object* value);
    void Serialize(JsonWriterBase* writer, System::Object* value) { SerializeCore(writer, value); }

    // The first converter of the mapper's list (never created here) that claims the type.
    JsonValueConverter* FindConverter(Runtime::Class* type) const;
    // Whether the mapper's list holds any entry (FindConverter finds none without one).
    bool HasConverters() const;
    // The first non-null converter of the list that claims the type; a null list finds none;
    // a null type raises ArgumentNullException.
    static JsonValueConverter* FindConverterIn(ConverterList* list, Runtime::Class* type);
    // Calls every error handler in registration order with (this mapper, the event).
    void RaiseError(MappingErrorEvent* event);
    bool HasErrorHandlers() const { return m_ErrorHandlers != nullptr; }

private:
    int32_t m_TypeNamePolicy = 0;
    int32_t m_AssemblyNameForm = 0;
    int32_t m_ReferencePolicy = 0;
    int32_t m_LoopPolicy = 0;
    int32_t m_MissingMemberPolicy = 0;
    int32_t m_CreationPolicy = 0;
    int32_t m_NullMemberPolicy = 0;
    int32_t m_DefaultMemberPolicy = 0;
    int32_t m_ConstructorPolicy = 0;
    ConverterList* m_Converters = nullptr;
    ContractProvider* m_ContractProvider = nullptr;
    ReferenceResolver* m_ReferenceResolver = nullptr;
    TypeNameBinder* m_TypeBinder;
    MappingContext m_Context;
    System::Delegate* m_ErrorHandlers = nullptr;
};
} // namespace Json
