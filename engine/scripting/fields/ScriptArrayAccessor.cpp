/*
 * Reads and replaces the array and element count behind one script field, whether the field holds
 * a plain array or a List. Initialize must run first: it picks the case and, for a List, fixes the
 * object and the two offsets that GetArray and SetArray then use. For a plain array both methods
 * go to the enclosing field on each call, while for a List they work on the object obtained at
 * initialisation.
 */
#include "engine/scripting/fields/ScriptArrayAccessor.h"

#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/fields/ScriptFieldTransfer.h"
#include "engine/scripting/fields/internal/ElementTypes.h"

namespace
{
template <class T>
T& At(void* base, int32_t offset)
{
    return *reinterpret_cast<T*>(static_cast<char*>(base) + offset);
}
} // namespace

void ScriptArrayAccessor::Initialize(const TransferExecutionContext& context, const TransferOperand& operand)
{
    m_Enclosing = context.target;
    m_FieldOffset = operand.field.offset;
    m_ElementClass = operand.elementClass;
    // Every field that is not a plain array is treated as a List, so the caller must pass only
    // those two shapes.
    m_IsList = operand.field.elementType != kElementSZArray;
    if (!m_IsList)
        return;
    m_List = GetScriptFieldObject(context.target, operand.field, false);
    const ScriptingFieldPtr items = GetScriptingListItemsField(operand.field.fieldClass);
    m_ItemsOffset = items == nullptr ? 16 : GetScriptingFieldOffset(items);
    // The element count is the 32-bit field right after the item array.
    m_CountOffset = m_ItemsOffset + static_cast<int32_t>(sizeof(void*));
}

ScriptArraySlot ScriptArrayAccessor::GetArray() const
{
    ScriptArraySlot slot;
    if (!m_IsList)
    {
        if (m_Enclosing.data == nullptr)
            return slot;
        slot.array = *static_cast<ScriptingArrayPtr*>(m_Enclosing.FieldAddress(m_FieldOffset));
        slot.count = slot.array == nullptr ? -1 : GetScriptingArrayLength(slot.array);
        return slot;
    }
    if (m_List == nullptr)
        return slot;
    slot.array = At<ScriptingArrayPtr>(m_List, m_ItemsOffset);
    // The count comes from the List and not from the array's length: three elements in an array of
    // eight give 3.
    slot.count = slot.array == nullptr ? -1 : At<int32_t>(m_List, m_CountOffset);
    return slot;
}

void ScriptArrayAccessor::SetArray(ScriptingArrayPtr array, int32_t count)
{
    if (m_Enclosing.data == nullptr)
        return;
    if (!m_IsList)
    {
        *static_cast<ScriptingArrayPtr*>(m_Enclosing.FieldAddress(m_FieldOffset)) = array;
        return;
    }
    if (m_List == nullptr)
        return;
    At<ScriptingArrayPtr>(m_List, m_ItemsOffset) = array;
    // The count never exceeds the items: a List reads no element beyond its array.
    const int32_t length = GetScriptingArrayLength(array);
    // For an array of length 4, a count of 6 is stored as 4 and -1 as 0.
    At<int32_t>(m_List, m_CountOffset) = count < 0 ? 0 : (count > length ? length : count);
    *static_cast<ScriptingObjectPtr*>(m_Enclosing.FieldAddress(m_FieldOffset)) = m_List;
}
