/*
 * Keeps one operation table per transfer kind in a static array; registering copies a table in,
 * ignores a kind out of range, and looking up such a kind gives an empty table.
 */
#include "engine/scripting/fields/ScriptFieldOperationTable.h"

namespace
{
ScriptFieldOperationTable gTables[kTransferKindCodeCount];
} // namespace

void RegisterScriptFieldOperations(TransferKindCode kind, const ScriptFieldOperationTable& table)
{
    if (kind < kTransferKindCodeCount)
        gTables[kind] = table;
}

const ScriptFieldOperationTable& GetScriptFieldOperations(TransferKindCode kind)
{
    static const ScriptFieldOperationTable kEmpty;
    return kind < kTransferKindCodeCount ? gTables[kind] : kEmpty;
}
