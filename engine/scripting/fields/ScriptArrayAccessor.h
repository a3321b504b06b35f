// ScriptArrayAccessor: reaches the managed array behind an array or List field of a transfer
// target. A plain array lives in the field; a List (the class library's "List`1") holds its
// item array in its second field and its element count in a 32-bit field read and written
// directly. A List that is null when the accessor is initialised is created (without being
// stored); SetArray stores the array, the List's count and the List object back into the
// enclosing target. Lives on the stack of one operation; the thread running the transfer.
#pragma once

#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/fields/TransferCommand.h"

#include <cstdint>

class ScriptArrayAccessor
{
public:
    // operand's descriptor is the array or List field of context.target.
    void Initialize(const TransferExecutionContext& context, const TransferOperand& operand);

    // The array and its element count; no array gives {null, -1}.
    ScriptArraySlot GetArray() const;
    void SetArray(ScriptingArrayPtr array, int32_t count);
    ScriptingClassPtr GetElementClass() const { return m_ElementClass; }
    bool IsList() const { return m_IsList; }

private:
    TransferTarget m_Enclosing;
    int32_t m_FieldOffset = 0;
    bool m_IsList = false;
    ScriptingObjectPtr m_List = nullptr;
    int32_t m_ItemsOffset = 0;
    int32_t m_CountOffset = 0;
    ScriptingClassPtr m_ElementClass = nullptr;
};
