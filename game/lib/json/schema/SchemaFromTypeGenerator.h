// SchemaFromTypeGenerator: the schema of the JSON a type maps to, from the type's contracts (so
// it describes exactly what the mapper writes): value kinds, ids, titles and descriptions from
// annotations, required flags, member, item and map-value schemas, and the allowed values of
// plain enumerations. Schemas with ids are shared through the registry, which also ends
// recursion; a type that recurs without an id raises the general exception. One thread at a
// time.
#pragma once

#include "game/lib/json/schema/SchemaDocument.h"

namespace Runtime
{
class Class;
class Image;
} // namespace Runtime

namespace Json
{
class ContractProvider;
class RecordContract;
class TypeContract;
enum class MemberRequirement : int32_t;

// Ids of types that carry none explicitly.
enum class UndefinedIdPolicy : int32_t
{
    None = 0,
    FullTypeName = 1,
    AssemblyQualifiedName = 2,
};

class SchemaFromTypeGenerator final : public System::Object
{
public:
    SchemaFromTypeGenerator();

    // Null arguments raise ArgumentNullException.
    SchemaDocument* Generate(Runtime::Class* type);
    SchemaDocument* Generate(Runtime::Class* type, SchemaRegistry* registry);
    SchemaDocument* Generate(Runtime::Class* type, bool rootMayBeNull);
    SchemaDocument* Generate(Runtime::Class* type, SchemaRegistry* registry, bool rootMayBeNull);

    // The shared standard provider while none is set.
    ContractProvider* GetProviderOverride() const;
    void SetProviderOverride(ContractProvider* provider) { m_ProviderOverride = provider; }
    UndefinedIdPolicy GetIdPolicy() const { return m_IdPolicy; }
    void SetIdPolicy(UndefinedIdPolicy policy) { m_IdPolicy = policy; }
    SchemaDocument* GetCurrentSchema() const { return m_CurrentSchema; }

    // True when the flags are unset or hold every bit of required.
    static bool FlagsAllow(std::optional<SchemaTypeFlags> flags, SchemaTypeFlags required);

private:
    SchemaDocument* GenerateFor(Runtime::Class* type, MemberRequirement requirement, bool required);
    void GenerateRecordSchema(RecordContract* contract);
    SchemaTypeFlags KindsOf(Runtime::Class* type, MemberRequirement requirement);
    System::String* TypeIdOf(Runtime::Class* type, bool explicitOnly);

    ContractProvider* m_ProviderOverride = nullptr;
    SchemaRegistry* m_Registry = nullptr;
    System::Collections::Generic::List<System::Object*>* m_StackTypes; // the type objects of the entries
    SchemaList* m_StackSchemas;
    SchemaDocument* m_CurrentSchema = nullptr;
    UndefinedIdPolicy m_IdPolicy = UndefinedIdPolicy::None;
};

void RegisterSchemaClasses(Runtime::Image* image, const char* nameSpace);
} // namespace Json
