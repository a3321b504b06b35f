// SchemaDocumentReader: builds SchemaDocuments from the tokens of any reader, one JSON object per
// schema. Every schema it starts is registered in its SchemaRegistry, so that a "$ref" member
// (recognised only as the first member of an object) can name the schema itself or an
// enclosing one by id. Unknown keywords are skipped with their values. Structural errors are the
// class library's general exception; values of the wrong type for text and boolean keywords
// raise InvalidCastException. SchemaTypeNames is the table between type names and flags that
// the emitter shares. One read per reader object; one thread at a time.
#pragma once

#include "game/lib/json/schema/SchemaDocument.h"

namespace Json
{
class SchemaTypeNames
{
public:
    // The flags of a type name; an unknown name raises the general exception.
    static SchemaTypeFlags TypeFlagsFor(System::String* name);
    // The one name whose flags equal the value exactly; InvalidOperationException otherwise.
    static System::String* TypeNameFor(SchemaTypeFlags flags);
};

class SchemaDocumentReader final : public System::Object
{
public:
    explicit SchemaDocumentReader(SchemaRegistry* registry);

    // Reads one schema; a reader before its first token is advanced once first.
    SchemaDocument* Read(JsonReaderBase* reader);
    SchemaDocument* Current() const { return m_CurrentSchema; }

private:
    SchemaDocument* BuildSchema();
    void ReadKeyword(System::String* name);
    std::optional<SchemaTypeFlags> ReadTypeFlags();
    SchemaMap* ReadSchemaMap(bool patterns);
    void ReadItems();
    void ReadExtraMembers();
    void ReadIdentity();
    void ReadAllowedValues();
    void ReadValueLabels();
    void Push(SchemaDocument* schema);
    SchemaDocument* Pop();
    bool AtEndOf(JsonTokenKind endKind) const;

    JsonReaderBase* m_Reader;
    SchemaList* m_Stack;
    SchemaRegistry* m_Registry;
    SchemaDocument* m_CurrentSchema;
};
} // namespace Json
