// SchemaEmitter writes a SchemaDocument as JSON through any writer, with the keywords the
// schema reader recognises; a schema that the registry already knows by id is written as a
// reference object. SchemaViolationEvent is what violation handlers receive; SchemaCheckHelpers
// check a token tree against a schema through the schema-validating reader. One thread at a
// time.
#pragma once

#include "game/lib/json/schema/SchemaDocument.h"

namespace Json
{
class SchemaViolationEvent final : public System::Object
{
public:
    // A null error raises ArgumentNullException.
    explicit SchemaViolationEvent(SchemaError* error);
    SchemaError* GetError() const { return m_Error; }
    System::String* GetMessage() const;

private:
    SchemaError* m_Error;
};

// A violation callback: a function and the managed context it is called with.
class SchemaViolationHandler final : public System::Object
{
public:
    using Function = void (*)(System::Object* context, System::Object* sender, SchemaViolationEvent* event);
    SchemaViolationHandler(System::Object* context, Function function) : m_Context(context), m_Function(function) {}
    void Invoke(System::Object* sender, SchemaViolationEvent* event) { m_Function(m_Context, sender, event); }

private:
    System::Object* m_Context;
    Function m_Function;
};

class SchemaEmitter final : public System::Object
{
public:
    // A null writer raises ArgumentNullException.
    SchemaEmitter(JsonWriterBase* writer, SchemaRegistry* registry);
    void WriteSchema(SchemaDocument* schema);

private:
    void ReferenceOrWrite(SchemaDocument* schema);
    void WriteKinds(const char* keyword, SchemaTypeFlags flags);
    void WriteSchemaMap(const char* keyword, SchemaMap* map);
    void WriteItems(SchemaDocument* schema);

    JsonWriterBase* m_Writer;
    SchemaRegistry* m_Registry;
};

class SchemaCheckHelpers
{
public:
    // Null arguments raise ArgumentNullException. Without a handler the first violation raises
    // its SchemaError.
    static void Validate(JsonToken* token, SchemaDocument* schema, SchemaViolationHandler* handler = nullptr);
    // Never raises for violations.
    static bool IsValid(JsonToken* token, SchemaDocument* schema);
};
} // namespace Json
