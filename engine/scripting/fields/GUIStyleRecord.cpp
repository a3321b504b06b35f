/*
 * Moves GUI style records through a Transfer field by field, with the same functions also
 * describing the layout when a type tree is built. The order of the calls and the names passed
 * make up the stored layout, so moving or renaming a field changes the format. A style hands its
 * states and rect offsets to nested functions. Where BeginField returns false for a record, that
 * record keeps its values and EndField is not called.
 */
#include "engine/scripting/fields/GUIStyleRecord.h"

#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"

#include <cstring>

// Entry i names states[i] of the style record, so this order must stay in step with the array and
// with the stored data.
const char* const kGUIStyleStateNames[kGUIStyleStateCount] = {
    "m_Normal", "m_Hover", "m_Active", "m_Focused", "m_OnNormal", "m_OnHover", "m_OnActive", "m_OnFocused",
};

namespace
{

// A 1-byte flag stored as "bool": the byte itself is kept (a stored 2 stays 2; a conversion from
// another stored type gives 0 or 1).
void TransferFlagByte(Transfer& transfer, const char* name, uint8_t& value)
{
    if (!transfer.BeginField(name, "bool", 0))
        return;
    transfer.ValueUInt8(value);
    transfer.EndField();
}

void TransferStyleState(Transfer& transfer, const char* name, GUIStyleStateRecord& state)
{
    if (!transfer.BeginField(name, "GUIStyleState", 0))
        return;
    TransferPPtr(transfer, "m_Background", "PPtr<Texture2D>", state.background, 0);
    // The color is a node of its own inside the state: if it can't be opened, textColor keeps its
    // values and the state is still closed below.
    if (transfer.BeginField("m_TextColor", "ColorRGBA", kTransferMetaCompactValue))
    {
        static const char* const kChannels[4] = {"r", "g", "b", "a"};
        for (int i = 0; i < 4; ++i)
            TransferField(transfer, kChannels[i], state.textColor[i], 1);
        transfer.EndField();
    }
    transfer.EndField();
}

// The style's name: a "string" whose own node is aligned after it (the type tree records both
// the alignment inside the string and the one after it).
void TransferStyleName(Transfer& transfer, EngineString& name)
{
    // Only the type tree needs the string's inner nodes spelled out; otherwise the name goes
    // through as one field followed by an alignment.
    if (!transfer.IsBuildingTypeTree())
    {
        TransferField(transfer, "m_Name", name);
        transfer.Align();
        return;
    }
    transfer.BeginField("m_Name", "string", 0);
    // Size and character are placeholders that describe the element type; the style's name is not
    // touched on this path.
    int32_t size = 0;
    transfer.BeginArray(size, 1);
    int8_t character = 0;
    transfer.BeginField("data", "char", 0);
    transfer.ValueInt8(character);
    transfer.EndField();
    transfer.EndArray();
    transfer.Align();
    transfer.EndField();
    transfer.Align();
}
} // namespace

// Adds the four members without a node around them, so the caller decides what encloses them.
void TransferRectOffsetMembers(Transfer& transfer, RectOffsetRecord& record)
{
    TransferField(transfer, "m_Left", record.left);
    TransferField(transfer, "m_Right", record.right);
    TransferField(transfer, "m_Top", record.top);
    TransferField(transfer, "m_Bottom", record.bottom);
}

void TransferRectOffsetRecord(Transfer& transfer, const char* name, RectOffsetRecord& record, uint32_t metaFlags)
{
    if (!transfer.BeginField(name, "RectOffset", metaFlags))
        return;
    TransferRectOffsetMembers(transfer, record);
    transfer.EndField();
}

void TransferGUIStyleMembers(Transfer& transfer, GUIStyleRecord& record)
{
    TransferStyleName(transfer, record.name);
    for (int i = 0; i < kGUIStyleStateCount; ++i)
        TransferStyleState(transfer, kGUIStyleStateNames[i], record.states[i]);
    TransferRectOffsetRecord(transfer, "m_Border", record.border);
    TransferRectOffsetRecord(transfer, "m_Margin", record.margin);
    TransferRectOffsetRecord(transfer, "m_Padding", record.padding);
    TransferRectOffsetRecord(transfer, "m_Overflow", record.overflow);
    TransferPPtr(transfer, "m_Font", "PPtr<Font>", record.font, 0);
    TransferField(transfer, "m_FontSize", record.fontSize);
    TransferField(transfer, "m_FontStyle", record.fontStyle);
    TransferField(transfer, "m_Alignment", record.alignment);
    TransferFlagByte(transfer, "m_WordWrap", record.wordWrap);
    TransferFlagByte(transfer, "m_RichText", record.richText);
    // The two flags lie side by side as single bytes, with one alignment after the pair. Aligning
    // after each flag would shift the fields that follow.
    transfer.Align();
    TransferField(transfer, "m_TextClipping", record.textClipping);
    TransferField(transfer, "m_ImagePosition", record.imagePosition);
    // The offset passes through a Vector2f and is copied back afterwards. Starting from the
    // record's values means a field that isn't read leaves them as they were.
    Vector2f offset(record.contentOffset[0], record.contentOffset[1]);
    TransferVector2f(transfer, "m_ContentOffset", offset);
    record.contentOffset[0] = offset.x;
    record.contentOffset[1] = offset.y;
    TransferField(transfer, "m_FixedWidth", record.fixedWidth);
    TransferField(transfer, "m_FixedHeight", record.fixedHeight);
    TransferFlagByte(transfer, "m_StretchWidth", record.stretchWidth);
    TransferFlagByte(transfer, "m_StretchHeight", record.stretchHeight);
    transfer.Align();
}

void TransferGUIStyleRecord(Transfer& transfer, const char* name, GUIStyleRecord& record, uint32_t metaFlags)
{
    if (!transfer.BeginField(name, "GUIStyle", metaFlags))
        return;
    TransferGUIStyleMembers(transfer, record);
    transfer.EndField();
}
