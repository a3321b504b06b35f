#include "engine/core/Objects/Transfer.h"

#include "engine/core/Strings/ConstantString.h"

void TransferField(Transfer& transfer, const char* name, ConstantString& value, MemLabel label, uint32_t metaFlags)
{
    if (!transfer.BeginField(name, "string", metaFlags))
        return;
    EngineString text(value.c_str());
    transfer.ValueString(text);
    // Only a changed text is assigned, so an unchanged name keeps its interned copy.
    if (transfer.IsReading() && !(value == text.c_str()))
        value.AssignText(text.c_str(), label);
    transfer.EndField();
    transfer.Align();
}
