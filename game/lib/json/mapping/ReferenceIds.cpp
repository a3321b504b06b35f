/*
 * Gives objects text ids during a mapping pass and turns type names into registered types. The id
 * table keeps just a counter; the pairs live in the map that the context object supplies, so each
 * operation first goes through MappingsOf. The binder sends names through a cache whose factory,
 * LookUpQualifiedName, searches the registered modules. The key types define the equality and
 * hashes that the map and the cache work with.
 */
#include "game/lib/json/mapping/ReferenceIds.h"

#include "game/lib/json/CopyOnWriteCache.h"
#include "game/lib/json/JsonErrors.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/Image.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Type.h"

#include <string>

namespace Json
{
namespace
{
// The library's own module, searched first for names without a module.
const char* const kOwnModule = "GameFirstPass.dll";

Runtime::Class* FindTypeInModule(const Runtime::Image* image, const std::string& name)
{
    // The split is at the last dot: "A.B.C" is looked up as namespace "A.B" and name "C", and a
    // name without a dot is looked up with an empty namespace.
    const size_t dot = name.rfind('.');
    const std::string nameSpace = dot == std::string::npos ? std::string() : name.substr(0, dot);
    const std::string local = dot == std::string::npos ? name : name.substr(dot + 1);
    return Runtime::MetadataRegistry::FindClass(image, nameSpace.c_str(), local.c_str());
}

// The collector never moves objects, so the address is a stable identity hash.
int32_t IdentityHashOf(const System::Object* value)
{
    const uintptr_t bits = reinterpret_cast<uintptr_t>(value);
    return static_cast<int32_t>(bits ^ (bits >> 32));
}

System::Object* LookUpQualifiedName(const QualifiedTypeName& key)
{
    const std::string name = System::String::ToUtf8(key.typeName);
    Runtime::Class* found = nullptr;
    if (key.moduleName == nullptr)
    {
        if (const Runtime::Image* own = Runtime::MetadataRegistry::OpenImage(kOwnModule))
            found = FindTypeInModule(own, name);
        // The loop stops at the first module that has the name, so for a name present in several
        // modules the registry order decides.
        for (int32_t i = 0; found == nullptr && i < Runtime::MetadataRegistry::GetImageCount(); ++i)
            found = FindTypeInModule(Runtime::MetadataRegistry::GetImageAt(i), name);
    }
    else
    {
        const Runtime::Image* module = Runtime::MetadataRegistry::OpenImage(System::String::ToUtf8(key.moduleName).c_str());
        if (module == nullptr)
            ThrowMappingError("Could not load assembly '{0}'.", {key.moduleName});
        found = FindTypeInModule(module, name);
        if (found == nullptr)
            ThrowMappingError("Could not find type '{0}' in assembly '{1}'.",
                              {key.typeName, System::String::NewUtf8(module->GetName())});
    }
    return found == nullptr ? nullptr : found->GetTypeObject();
}
} // namespace

ReferenceMap* ReferenceIdTable::MappingsOf(System::Object* context)
{
    // A null context fails the cast as well and ends in the same exception as an object of the
    // wrong type.
    if (auto* source = dynamic_cast<ReferenceMapSource*>(context))
        return source->GetReferenceMappings();
    Runtime::Throw(Runtime::New<System::Exception>(
        System::String::NewUtf8("The default reference resolver can only be used internally by a mapping pass.")));
}

int32_t IdentityKey::GetHashCode() const
{
    return IdentityHashOf(object);
}

void IdentityKey::RegisterClass(Runtime::ClassBuilder<IdentityKey>& builder)
{
    builder.Field("object", &IdentityKey::object, Runtime::kFieldPublic);
}

System::Object* ReferenceIdTable::ObjectForId(System::Object* context, System::String* id)
{
    // The lookup's own answer is not examined, so the null preset stands for an id that has no
    // object.
    IdentityKey value{nullptr};
    MappingsOf(context)->LookupRight(id, value);
    return value.object;
}

System::String* ReferenceIdTable::IdOf(System::Object* context, System::Object* value)
{
    ReferenceMap* mappings = MappingsOf(context);
    System::String* id = nullptr;
    if (mappings->LookupLeft(IdentityKey{value}, id))
        return id;
    // The counter belongs to the table and the pairs to the context. If one pass used ids 1 and 2,
    // the next pass with the same table starts at 3.
    ++m_LastId;
    id = System::String::NewUtf8(std::to_string(m_LastId).c_str());
    mappings->Add(id, IdentityKey{value});
    return id;
}

void ReferenceIdTable::AddIdPair(System::Object* context, System::String* id, System::Object* value)
{
    MappingsOf(context)->Add(id, IdentityKey{value});
}

bool ReferenceIdTable::HasId(System::Object* context, System::Object* value)
{
    // The id is discarded; unlike IdOf, this query neither advances the counter nor adds a pair.
    System::String* id = nullptr;
    return MappingsOf(context)->LookupLeft(IdentityKey{value}, id);
}

bool QualifiedTypeName::Equals(const QualifiedTypeName& other) const
{
    return System::String::Equals(moduleName, other.moduleName) && System::String::Equals(typeName, other.typeName);
}

int32_t QualifiedTypeName::GetHashCode() const
{
    // A null part counts as 0, so a key without a module name can be hashed. Swapping the two
    // names gives the same hash, and Equals then tells the keys apart.
    return (moduleName == nullptr ? 0 : moduleName->GetHashCode()) ^ (typeName == nullptr ? 0 : typeName->GetHashCode());
}

void QualifiedTypeName::RegisterClass(Runtime::ClassBuilder<QualifiedTypeName>& builder)
{
    builder.Field("ModuleName", &QualifiedTypeName::moduleName, Runtime::kFieldPublic);
    builder.Field("TypeName", &QualifiedTypeName::typeName, Runtime::kFieldPublic);
}

TypeNameBinder::TypeNameBinder()
    : m_TypeCache(Runtime::New<CopyOnWriteCache<QualifiedTypeName, System::Object*>>(&LookUpQualifiedName))
{
}

TypeNameBinder* TypeNameBinder::GetShared()
{
    // The language runs this initializer once even when threads race. The handle keeps the binder
    // alive for the collector and is not released here.
    static TypeNameBinder* const s_Shared = [] {
        TypeNameBinder* binder = Runtime::New<TypeNameBinder>();
        Runtime::GCHandle::New(binder);
        return binder;
    }();
    return s_Shared;
}

Runtime::Class* TypeNameBinder::TypeFor(System::String* moduleName, System::String* typeName)
{
    System::Object* type = m_TypeCache->Fetch(QualifiedTypeName{moduleName, typeName});
    return System::Type::GetClassFromTypeObject(static_cast<System::Type*>(type));
}

int32_t IdentityComparer::Hash(System::Object* value) const
{
    // Uses the same function as IdentityKey, so both give one object the same hash.
    return IdentityHashOf(value);
}
} // namespace Json
