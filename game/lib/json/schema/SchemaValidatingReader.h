// SchemaValidatingReader: a reader that wraps another, passes its token stream through unchanged
// and checks every token against a schema (flattened into a SchemaCheckModel on the first
// check). Violations go to the violation handlers as SchemaErrors carrying the inner reader's
// line and position; with no handler the first violation is raised. Comments read through Read
// pass unchecked. One thread at a time; handlers run inside the read call.
#pragma once

#include "game/lib/json/JsonReaderBase.h"
#include "game/lib/json/schema/SchemaCheckModel.h"

namespace Json
{
class SchemaViolationHandler;

class SchemaCheckScope final : public System::Object
{
public:
    SchemaCheckScope(JsonTreeKind kind, CheckModelList* models);
    JsonTreeKind kind;
    CheckModelList* models;
    // The required member names of every model, each once, with a seen flag.
    TextList* requiredNames;
    System::Collections::Generic::List<bool>* requiredSeen;
    System::String* currentMemberName = nullptr;
    int32_t itemCount = 0;
};

class SchemaValidatingReader final : public JsonReaderBase
{
public:
    // A null inner reader raises ArgumentNullException.
    explicit SchemaValidatingReader(JsonReaderBase* inner);

    void AddViolationHandler(SchemaViolationHandler* handler);
    void RemoveViolationHandler(SchemaViolationHandler* handler);

    bool HasLineInfo() const;
    int32_t LineNumber() const;
    int32_t LinePosition() const;

    char16_t GetQuoteCharacter() const override { return m_Inner->GetQuoteCharacter(); }
    void SetQuoteCharacter(char16_t) override {}
    JsonTokenKind TokenKind() const override { return m_Inner->TokenKind(); }
    System::Object* Value() const override { return m_Inner->Value(); }
    Runtime::Class* ValueRuntimeType() const override { return m_Inner->ValueRuntimeType(); }
    int32_t Depth() const override { return m_Inner->Depth(); }
    bool Read() override;
    System::ArrayOf<uint8_t>* ReadBytes() override;
    std::optional<System::Decimal> ReadDecimal() override;
    std::optional<System::DateTimeOffset> ReadDateWithOffset() override;

    SchemaDocument* GetSchema() const { return m_Schema; }
    // Once reading has started, the general exception (the schema cannot change).
    void SetSchema(SchemaDocument* schema);
    JsonReaderBase* GetInner() const { return m_Inner; }

private:
    void CheckCurrentToken();
    CheckModelList* ApplicableModels();
    void CountItem();
    bool CheckType(SchemaCheckModel* model, SchemaTypeFlags flag);
    void CheckAllowedAndDisallowed(SchemaCheckModel* model);
    void CheckNumber(SchemaCheckModel* model, bool integer);
    void CheckString(SchemaCheckModel* model);
    void CheckMemberName(SchemaCheckModel* model);
    void CheckObjectEnd(SchemaCheckModel* model);
    void CheckArrayEnd(SchemaCheckModel* model);
    void PushScope(JsonTreeKind kind, CheckModelList* models);
    void PopScope();
    void OpenChecked(JsonTreeKind kind, SchemaTypeFlags flag);
    void Report(System::String* message);

    JsonReaderBase* m_Inner;
    System::Collections::Generic::List<SchemaCheckScope*>* m_Scopes;
    SchemaDocument* m_Schema = nullptr;
    SchemaCheckModel* m_Model = nullptr;
    SchemaCheckScope* m_CurrentScope = nullptr;
    System::Collections::Generic::List<SchemaViolationHandler*>* m_Handlers;
};
} // namespace Json
