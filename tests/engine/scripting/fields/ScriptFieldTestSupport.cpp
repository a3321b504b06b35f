/*
 * Supplies the operation tables and list walkers that the field tests share. The inert table lets
 * a command list be built and inspected without touching field memory. The scoped installer puts
 * one table into each transfer kind and restores the earlier ones on destruction.
 */
#include "tests/engine/scripting/fields/ScriptFieldTestSupport.h"

#include "engine/scripting/fields/ScriptFieldTransfer.h"

namespace FieldFrameworkTests
{
void NoSingleOperation(const TransferOperand&, TransferExecutionContext&) {}
void NoElementOperation(const TransferOperand&, TransferExecutionContext&) {}
void NoNestedArrayOperation(const TransferOperand&, TransferExecutionContext&) {}

ScriptFieldOperationTable MakeInertOperations()
{
    ScriptFieldOperationTable table;
    for (int i = 0; i < kScriptFieldKindCount; ++i)
    {
        table.single[i] = &NoSingleOperation;
        table.array[i] = &NoElementOperation;
    }
    table.nestedArray = &NoNestedArrayOperation;
    return table;
}

std::vector<std::string> TopLevelNames(const TransferCommandList& list)
{
    std::vector<std::string> names;
    // A command is followed directly by its sub-commands, so the step is 1 plus their number:
    // index 2 with 3 sub-commands leads to index 6.
    for (int32_t i = 0; i < list.GetCount(); i += 1 + list[i].operand.subCommandCount)
    {
        const TransferOperand& operand = list[i].operand;
        if (operand.method != nullptr)
            names.push_back(operand.isBefore ? "<before>" : "<after>");
        else
            names.push_back(operand.field.name);
    }
    return names;
}

int32_t FindCommand(const TransferCommandList& list, const char* name)
{
    for (int32_t i = 0; i < list.GetCount(); ++i)
    {
        // Null is tested first because a std::string cannot be built from it.
        if (list[i].operand.field.name != nullptr && std::string(list[i].operand.field.name) == name)
            return i;
    }
    return -1;
}

ScopedOperations::ScopedOperations(const ScriptFieldOperationTable& table)
{
    for (int kind = 0; kind < kTransferKindCodeCount; ++kind)
    {
        // Save before registering, or the destructor would put back the new table.
        m_Previous[kind] = GetScriptFieldOperations(static_cast<TransferKindCode>(kind));
        RegisterScriptFieldOperations(static_cast<TransferKindCode>(kind), table);
    }
}

ScopedOperations::~ScopedOperations()
{
    for (int kind = 0; kind < kTransferKindCodeCount; ++kind)
        RegisterScriptFieldOperations(static_cast<TransferKindCode>(kind), m_Previous[kind]);
}
} // namespace FieldFrameworkTests
