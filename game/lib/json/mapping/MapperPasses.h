// The passes of the object mapper. A pass lives for one mapping call: MapperReadPass reads one
// value (or fills one object) from a reader, MapperWritePass writes one object graph to a
// writer, both through the type contracts of the mapper's contract provider. MapperPass holds
// what both share: the mapper, the failure being offered to error handling (innermost level
// first, then each enclosing container) and the id/object pairs of the running call.
// PassMapperProxy is the mapper handed to converters while a pass runs: its settings are the
// real mapper's and its nested calls continue the same pass. Marker members come first in an
// object: MarkerNames holds their texts. One thread per pass.
#pragma once

#include "game/lib/json/JsonTokenKind.h"
#include "game/lib/json/mapping/JsonMapper.h"
#include "game/lib/json/mapping/ReferenceIds.h"

#include <cstdint>
#include <optional>

namespace Json
{
class CustomSerializableContract;
class JsonObjectToken;
class JsonToken;
class ListAdapter;
class MapAdapter;
class MemberMapping;
class MemberMappingSet;
class MappingErrorInfo;
class MapperReadPass;
class MapperWritePass;
class PassMapperProxy;
class TokenValueConverter;

struct MarkerNames
{
    static constexpr const char* Reference = "$ref";
    static constexpr const char* Id = "$id";
    static constexpr const char* Type = "$type";
    static constexpr const char* Values = "$values";
    static constexpr const char* Value = "$value";
};

class MapperPass : public System::Object, public ReferenceMapSource
{
public:
    // A null mapper raises ArgumentNullException.
    explicit MapperPass(JsonMapper* mapper);
    JsonMapper* GetMapper() const { return m_Mapper; }
    ReferenceMap* GetReferenceMappings() override;

    // The pending failure's record (made for this error on first call); another error while one
    // is pending raises InvalidOperationException.
    MappingErrorInfo* GetErrorInfo(System::Object* currentObject, System::Object* member, System::Exception* error);
    // InvalidOperationException when nothing is pending.
    void ClearErrorInfo();
    // Offers the failure to the contract's error callback, then to the mapper's handlers.
    bool IsErrorHandled(System::Object* currentObject, TypeContract* contract, System::Object* member,
                        System::Exception* error);

protected:
    TypeContract* ContractOfType(Runtime::Class* type);

    JsonMapper* m_Mapper;
    // The standard provider's answers, kept for the pass: it answers every type the same way once
    // it has answered it. The slot is a multiplicative hash of the class's address: classes lie
    // at like alignments, so low address bits alone put most of a record's types in one slot.
    static constexpr int32_t kContractSlotBits = 4;
    static constexpr int32_t kContractSlots = 1 << kContractSlotBits;
    ContractProvider* m_RememberedProvider = nullptr;
    bool m_ProviderIsStandard = false;
    Runtime::Class* m_RememberedTypes[kContractSlots] = {};
    TypeContract* m_RememberedContracts[kContractSlots] = {};
    MappingErrorInfo* m_CurrentError = nullptr;
    ReferenceMap* m_ReferenceMap = nullptr;
    PassMapperProxy* m_Proxy = nullptr;
};

class PassMapperProxy final : public JsonMapper, public ReferenceMapSource
{
public:
    // Exactly one pass; both null raises ArgumentNullException.
    PassMapperProxy(MapperReadPass* readPass, MapperWritePass* writePass);
    MapperPass* GetCurrentPass() const;
    JsonMapper* GetRealMapper() const { return m_RealMapper; }
    // The current pass's id/object pairs.
    ReferenceMap* GetReferenceMappings() override;

    void AddErrorHandler(MappingErrorHandler* handler) override;
    void RemoveErrorHandler(MappingErrorHandler* handler) override;
    ReferenceResolver* GetReferenceResolver() override;
    void SetReferenceResolver(ReferenceResolver* resolver) override;
    TypeNameBinder* GetTypeBinder() override;
    void SetTypeBinder(TypeNameBinder* binder) override;
    int32_t GetTypeNamePolicy() override;
    void SetTypeNamePolicy(int32_t value) override;
    int32_t GetAssemblyNameForm() override;
    void SetAssemblyNameForm(int32_t value) override;
    int32_t GetReferencePolicy() override;
    void SetReferencePolicy(int32_t value) override;
    int32_t GetLoopPolicy() override;
    void SetLoopPolicy(int32_t value) override;
    int32_t GetMissingMemberPolicy() override;
    void SetMissingMemberPolicy(int32_t value) override;
    int32_t GetNullMemberPolicy() override;
    void SetNullMemberPolicy(int32_t value) override;
    int32_t GetDefaultMemberPolicy() override;
    void SetDefaultMemberPolicy(int32_t value) override;
    int32_t GetCreationPolicy() override;
    void SetCreationPolicy(int32_t value) override;
    int32_t GetConstructorPolicy() override;
    void SetConstructorPolicy(int32_t value) override;
    ConverterList* GetConverters() override;
    ContractProvider* GetContractProvider() override;
    void SetContractProvider(ContractProvider* provider) override;
    MappingContext GetContext() override;
    void SetContext(MappingContext context) override;
    void PopulateCore(JsonReaderBase* reader, System::Object* target) override;
    System::Object* DeserializeCore(JsonReaderBase* reader, Runtime::Class* type) override;
    void SerializeCore(JsonWriterBase* writer, System::Object* value) override;

private:
    MapperReadPass* m_ReadPass;
    MapperWritePass* m_WritePass;
    JsonMapper* m_RealMapper;
};

class MapperReadPass final : public MapperPass
{
public:
    explicit MapperReadPass(JsonMapper* mapper) : MapperPass(mapper) {}

    // Empty input gives null.
    System::Object* Deserialize(JsonReaderBase* reader, Runtime::Class* type);
    void Populate(JsonReaderBase* reader, System::Object* target);
    PassMapperProxy* ProxyMapper();

private:
    friend struct ReadPassListFill;

    void CheckedRead(JsonReaderBase* reader);
    bool ReadForType(JsonReaderBase* reader, Runtime::Class* type, JsonValueConverter* memberConverter);
    bool ReadItemForType(JsonReaderBase* reader, Runtime::Class* type);
    TypeContract* ContractFor(Runtime::Class* type) { return ContractOfType(type); }
    TypeContract* ContractForValue(Runtime::Class* declaredType, System::Object* value);
    JsonValueConverter* ChooseConverter(TypeContract* contract, JsonValueConverter* memberConverter);
    System::Object* ReadItemValue(JsonReaderBase* reader, Runtime::Class* type, TypeContract* contract);
    System::Object* ReadMemberValue(JsonReaderBase* reader, MemberMapping* member, System::Object* target,
                                    bool currentKnown, System::Object* current);
    System::Object* ReadValue(JsonReaderBase* reader, Runtime::Class* type, TypeContract* contract, MemberMapping* member,
                              System::Object* existing);
    static bool HasDefinedType(Runtime::Class* type);
    static System::Object* CoerceValue(System::Object* value, Runtime::Class* type);
    JsonToken* CaptureToken(JsonReaderBase* reader, TypeContract* contract);
    JsonObjectToken* CaptureObjectToken(JsonReaderBase* reader);

    System::Object* ReadObject(JsonReaderBase* reader, Runtime::Class* type, TypeContract* contract, MemberMapping* member,
                               System::Object* existing);
    System::Object* ReadList(JsonReaderBase* reader, Runtime::Class* type, TypeContract* contract, MemberMapping* member,
                             System::Object* existing, System::String* id);
    System::Object* CreateAndFillList(JsonReaderBase* reader, System::String* id, ListContract* contract);
    System::Object* FillList(ListAdapter* adapter, JsonReaderBase* reader, System::String* id, ListContract* contract);
    System::Object* CreateAndFillMap(JsonReaderBase* reader, MapContract* contract, System::String* id);
    System::Object* FillMap(MapAdapter* adapter, JsonReaderBase* reader, MapContract* contract, System::String* id);
    void RecoverAfterError(JsonReaderBase* reader, int32_t depth);

    System::Object* CreateAndFillRecord(JsonReaderBase* reader, RecordContract* contract, System::String* id);
    System::Object* FillRecord(System::Object* target, JsonReaderBase* reader, RecordContract* contract, System::String* id);
    System::Object* CreateWithArguments(JsonReaderBase* reader, RecordContract* contract, const Runtime::Method* constructor,
                                        System::String* id);
    void SetMember(MemberMapping* member, JsonReaderBase* reader, System::Object* target);
    bool ShouldStore(MemberMapping* member, System::Object* value);
    int32_t EffectiveNullPolicy(MemberMapping* member);
    int32_t EffectiveDefaultPolicy(MemberMapping* member);
    // The converter of the bags of self-serialising types, made on first use over the proxy.
    TokenValueConverter* BagConverter();
    System::Object* ReadSelfSerializing(JsonReaderBase* reader, CustomSerializableContract* contract, System::String* id);

    // FindClosestMember's answers for the member names met in this pass: a name is one text
    // object of the reader (recurring names are shared) and a published member set never changes.
    MemberMapping* FindMemberOf(MemberMappingSet* members, System::String* name);

    TokenValueConverter* m_BagConverter = nullptr;
    static constexpr int32_t kNameSlots = 16;
    MemberMappingSet* m_NameSets[kNameSlots] = {};
    System::String* m_Names[kNameSlots] = {};
    MemberMapping* m_NamedMembers[kNameSlots] = {};
};

class MapperWritePass final : public MapperPass
{
public:
    explicit MapperWritePass(JsonMapper* mapper);

    void Serialize(JsonWriterBase* writer, System::Object* value);
    PassMapperProxy* ProxyMapper();

private:
    TypeContract* ContractFor(System::Object* value);
    void WriteValueOf(JsonWriterBase* writer, System::Object* value, TypeContract* contract, MemberMapping* member,
                      TypeContract* itemContract);
    void WriteWithConverter(JsonWriterBase* writer, JsonValueConverter* converter, System::Object* value,
                            TypeContract* contract);
    void WriteScalar(JsonWriterBase* writer, System::Object* value, TypeContract* contract, MemberMapping* member,
                     TypeContract* itemContract);
    void WriteAsText(JsonWriterBase* writer, System::Object* value, TypeContract* contract);
    void WriteMember(JsonWriterBase* writer, System::Object* value, MemberMapping* member, TypeContract* contract);
    // WriteRecord's member step for a plain field of a primitive type or text, for a writer that
    // takes typed writes for boxed ones (the text emitter): the field is read without boxing and
    // written through the typed write when the steps of WriteMember and WriteValueOf would come to
    // that same write. False, with nothing read or asked yet, when the member is not such a field.
    bool WriteFieldMember(JsonWriterBase* writer, System::Object* target, MemberMapping* member);
    bool WantsReference(System::Object* value, MemberMapping* member, TypeContract* contract);
    void WriteReference(JsonWriterBase* writer, System::Object* value);
    bool WantsTypeName(int32_t flag, TypeContract* contract, MemberMapping* member, TypeContract* itemContract);
    void WriteTypeMember(JsonWriterBase* writer, Runtime::Class* type);
    bool CheckLoop(System::Object* value, std::optional<int32_t> loopPolicy, TypeContract* contract);
    void WriteRecord(JsonWriterBase* writer, System::Object* value, RecordContract* contract, MemberMapping* member,
                     TypeContract* itemContract);
    void WriteMap(JsonWriterBase* writer, MapAdapter* adapter, MapContract* contract, MemberMapping* member,
                  TypeContract* itemContract);
    void WriteList(JsonWriterBase* writer, ListAdapter* adapter, ListContract* contract, MemberMapping* member,
                   TypeContract* itemContract);
    void RecoverAfterWriteError(JsonWriterBase* writer, int32_t level);
    // The pairs the value's own export put in a bag, in that order; no id, type name or guard.
    void WriteSelfSerializing(JsonWriterBase* writer, System::Object* value, CustomSerializableContract* contract);
    void Push(System::Object* value);
    void Pop();

    System::Collections::Generic::List<System::Object*>* m_WriteStack;
};
} // namespace Json
