// Test helpers of the field-framework tests: a recording operation table, a transfer that does
// nothing but answer its kind, list building and walking, and RAII installers of the class table
// and of the kinds' operation tables (restoring what was installed before).
#pragma once

#include "engine/core/Objects/Transfer.h"
#include "engine/scripting/fields/ScriptFieldClassTable.h"
#include "engine/scripting/fields/ScriptFieldCommandBuilder.h"
#include "engine/scripting/fields/ScriptFieldOperationTable.h"
#include "engine/scripting/fields/TransferCommandList.h"
#include "tests/engine/scripting/LogCapture.h"

#include <string>
#include <vector>

namespace FieldFrameworkTests
{
// Single and element operations that do nothing (the tests read the commands).
void NoSingleOperation(const TransferOperand&, TransferExecutionContext&);
void NoElementOperation(const TransferOperand&, TransferExecutionContext&);
void NoNestedArrayOperation(const TransferOperand&, TransferExecutionContext&);

// Every single and element entry filled with the no-op operations.
ScriptFieldOperationTable MakeInertOperations();

inline void BuildList(ScriptingClassPtr klass, TransferKindKey key, const ScriptFieldOperationTable& operations,
                      const ScriptFieldClassTable& classes, TransferCommandList& list)
{
    ScriptFieldBuilderContext context;
    context.klass = klass;
    context.classes = &classes;
    context.operations = &operations;
    context.key = key;
    BuildScriptTransferCommands(context, list, false);
}

// Names of the top-level commands (sub-lists skipped), callbacks as "<before>" / "<after>".
std::vector<std::string> TopLevelNames(const TransferCommandList& list);
// Index of the first command named name (-1 when none).
int32_t FindCommand(const TransferCommandList& list, const char* name);

// The captured messages whose text starts with prefix (other engine messages left out).
inline std::vector<CapturedMessage> MessagesStartingWith(const LogCapture& log, const char* prefix)
{
    std::vector<CapturedMessage> found;
    for (const CapturedMessage& message : log.Messages())
    {
        if (message.text.rfind(prefix, 0) == 0)
            found.push_back(message);
    }
    return found;
}

class FakeTransfer : public Transfer
{
public:
    FakeTransfer(bool reading, bool writing, bool writesRemapResults = false)
        : Transfer(0), m_Reading(reading), m_Writing(writing), m_WritesRemap(writesRemapResults)
    {
    }
    bool IsReading() const override { return m_Reading; }
    bool IsWriting() const override { return m_Writing; }
    bool WritesRemapResults() const override { return m_WritesRemap; }
    bool BeginField(const char*, const char*, uint32_t) override { return true; }
    void EndField() override {}
    bool BeginArray(int32_t&, uint32_t) override { return true; }
    void EndArray() override {}
    void Align() override {}
    void SetVersion(int32_t) override {}
    void ValueBool(bool&) override {}
    void ValueInt8(int8_t&) override {}
    void ValueUInt8(uint8_t&) override {}
    void ValueInt16(int16_t&) override {}
    void ValueUInt16(uint16_t&) override {}
    void ValueInt32(int32_t&) override {}
    void ValueUInt32(uint32_t&) override {}
    void ValueInt64(int64_t&) override {}
    void ValueUInt64(uint64_t&) override {}
    void ValueFloat(float&) override {}
    void ValueDouble(double&) override {}
    void ValueString(EngineString&) override {}
    void ValueBytes(void*, size_t) override {}

private:
    bool m_Reading;
    bool m_Writing;
    bool m_WritesRemap;
};

class ScopedClassTable
{
public:
    explicit ScopedClassTable(const ScriptFieldClassTable& table) : m_Previous(GetScriptFieldClassTable())
    {
        SetScriptFieldClassTable(&table);
    }
    ~ScopedClassTable() { SetScriptFieldClassTable(m_Previous); }

private:
    const ScriptFieldClassTable* m_Previous;
};

// Installs one table for all six kinds.
class ScopedOperations
{
public:
    explicit ScopedOperations(const ScriptFieldOperationTable& table);
    ~ScopedOperations();

private:
    ScriptFieldOperationTable m_Previous[kTransferKindCodeCount];
};
} // namespace FieldFrameworkTests
