// Small services of the object mapper: ReferenceIdTable, the default reference resolver (ids
// "1", "2", ... per table, the id/object pairs held by the running mapping pass);
// TypeNameBinder, which resolves a (module name, type name) pair read from a type-name member to
// a registered type through a shared thread-safe cache (only registered types resolve); the
// error records MappingErrorInfo and MappingErrorEvent; IdentityComparer, equality by object
// identity. The binder's cache may be used from any thread; a table belongs to one mapper.
#pragma once

#include "game/lib/json/TwoWayMap.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace Runtime
{
class Class;
}

namespace System
{
class Exception;
class String;
} // namespace System

namespace Json
{
// An object compared and hashed by identity (IdentityComparer's rule), the object side of the
// reference mappings.
struct IdentityKey
{
    System::Object* object;
    bool Equals(const IdentityKey& other) const { return object == other.object; }
    int32_t GetHashCode() const;
    static void RegisterClass(Runtime::ClassBuilder<IdentityKey>& builder);
};

using ReferenceMap = TwoWayMap<System::String*, IdentityKey>;

// What a mapping pass (or the proxy mapper of one) offers the reference resolver: the id/object
// pairs of the running pass, created on first use.
class ReferenceMapSource
{
public:
    virtual ~ReferenceMapSource() = default;
    virtual ReferenceMap* GetReferenceMappings() = 0;
};

class ReferenceIdTable final : public System::Object
{
public:
    // Each operation takes the running pass (or its proxy mapper) as context; anything else
    // raises the class library's general exception.
    System::Object* ObjectForId(System::Object* context, System::String* id);
    // The object's id, or the next one ("1" first) added with it.
    System::String* IdOf(System::Object* context, System::Object* value);
    // A pair whose id or object is present raises ArgumentException.
    void AddIdPair(System::Object* context, System::String* id, System::Object* value);
    bool HasId(System::Object* context, System::Object* value);

private:
    static ReferenceMap* MappingsOf(System::Object* context);
    int32_t m_LastId = 0;
};

struct QualifiedTypeName
{
    System::String* moduleName;
    System::String* typeName;

    bool Equals(const QualifiedTypeName& other) const;
    int32_t GetHashCode() const;
    static void RegisterClass(Runtime::ClassBuilder<QualifiedTypeName>& builder);
};

template <class K, class V>
class CopyOnWriteCache;

class TypeNameBinder final : public System::Object
{
public:
    TypeNameBinder();
    static TypeNameBinder* GetShared();
    // Without a module name: the library's own module first, then every module; null when no
    // registered type has the name. With one: an unknown module or a type it lacks raises
    // JsonMappingError (and nothing is cached).
    Runtime::Class* TypeFor(System::String* moduleName, System::String* typeName);

private:
    CopyOnWriteCache<QualifiedTypeName, System::Object*>* m_TypeCache;
};

class MappingErrorInfo final : public System::Object
{
public:
    MappingErrorInfo(System::Object* subjectObject, System::Object* member, System::Exception* error)
        : m_Error(error), m_SubjectObject(subjectObject), m_Member(member)
    {
    }
    System::Exception* GetError() const { return m_Error; }
    void SetError(System::Exception* error) { m_Error = error; }
    System::Object* GetSubjectObject() const { return m_SubjectObject; }
    void SetSubjectObject(System::Object* subject) { m_SubjectObject = subject; }
    System::Object* GetMember() const { return m_Member; }
    void SetMember(System::Object* member) { m_Member = member; }
    bool GetHandled() const { return m_Handled; }
    void SetHandled(bool handled) { m_Handled = handled; }

private:
    System::Exception* m_Error;
    System::Object* m_SubjectObject;
    System::Object* m_Member;
    bool m_Handled = false;
};

class MappingErrorEvent final : public System::Object
{
public:
    MappingErrorEvent(System::Object* sourceObject, MappingErrorInfo* errorInfo)
        : m_SourceObject(sourceObject), m_ErrorInfo(errorInfo)
    {
    }
    System::Object* GetSourceObject() const { return m_SourceObject; }
    void SetSourceObject(System::Object* source) { m_SourceObject = source; }
    MappingErrorInfo* GetErrorInfo() const { return m_ErrorInfo; }
    void SetErrorInfo(MappingErrorInfo* info) { m_ErrorInfo = info; }

private:
    System::Object* m_SourceObject;
    MappingErrorInfo* m_ErrorInfo;
};

class IdentityComparer final : public System::Object
{
public:
    bool Equals(System::Object* a, System::Object* b) const { return a == b; }
    int32_t Hash(System::Object* value) const;
};
} // namespace Json
