#include "engine/core/Objects/Transfer.h"

#include "engine/core/Strings/ConstantString.h"

#include <algorithm>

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

void Transfer::ValueArrayElements(void* values, int32_t count, TransferValueKind kind, const char* typeName,
                                  uint32_t metaFlags)
{
    uint8_t* value = static_cast<uint8_t*>(values);
    const size_t width = TransferValueWidth(kind);
    for (int32_t i = 0; i < count; ++i, value += width)
    {
        if (!BeginField(kTransferElementName, typeName, metaFlags))
            continue;
        switch (kind)
        {
        case TransferValueKind::kBool:
            ValueBool(*reinterpret_cast<bool*>(value));
            break;
        case TransferValueKind::kInt8:
            ValueInt8(*reinterpret_cast<int8_t*>(value));
            break;
        case TransferValueKind::kUInt8:
            ValueUInt8(*reinterpret_cast<uint8_t*>(value));
            break;
        case TransferValueKind::kInt16:
            ValueInt16(*reinterpret_cast<int16_t*>(value));
            break;
        case TransferValueKind::kUInt16:
            ValueUInt16(*reinterpret_cast<uint16_t*>(value));
            break;
        case TransferValueKind::kInt32:
            ValueInt32(*reinterpret_cast<int32_t*>(value));
            break;
        case TransferValueKind::kUInt32:
            ValueUInt32(*reinterpret_cast<uint32_t*>(value));
            break;
        case TransferValueKind::kInt64:
            ValueInt64(*reinterpret_cast<int64_t*>(value));
            break;
        case TransferValueKind::kUInt64:
            ValueUInt64(*reinterpret_cast<uint64_t*>(value));
            break;
        case TransferValueKind::kFloat:
            ValueFloat(*reinterpret_cast<float*>(value));
            break;
        case TransferValueKind::kDouble:
            ValueDouble(*reinterpret_cast<double*>(value));
            break;
        }
        EndField();
    }
}

void Transfer::NormalizeBoolValues(void* values, int32_t count)
{
    uint8_t* bytes = static_cast<uint8_t*>(values);
    for (int32_t i = 0; i < count; ++i)
        bytes[i] = bytes[i] != 0 ? 1 : 0;
}

void Transfer::ReverseEachValue(void* values, int32_t count, size_t width)
{
    if (width < 2)
        return;
    uint8_t* value = static_cast<uint8_t*>(values);
    for (int32_t i = 0; i < count; ++i, value += width)
        std::reverse(value, value + width);
}
