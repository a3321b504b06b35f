/*
 * Maps matrix names to positions in one fixed table, and those positions also select the binding
 * record to fill. BindBuiltinInstanceMatrix relies on FindBuiltinInstanceMatrix for the position,
 * so reordering the table changes which record a name sets.
 */
#include "engine/gfx/device/BuiltinInstanceMatrixNames.h"

#include "engine/gfx/device/GfxDevice.h"

#include <cstring>
#include <iterator>

namespace
{
const char* const kInstanceMatrixNames[] = {
    "glstate_matrix_mvp",
    "glstate_matrix_modelview0",
    "_Object2World",
    "_World2Object",
    "glstate_matrix_transpose_modelview0",
    "glstate_matrix_invtrans_modelview0",
};
// Keeps the loop and range check below within the table when a name is added or removed.
static_assert(std::size(kInstanceMatrixNames) == kBuiltinInstanceMatrixCount);
} // namespace

bool FindBuiltinInstanceMatrix(const char* name, int* outIndex)
{
    if (name == nullptr)
        return false;
    for (int i = 0; i < kBuiltinInstanceMatrixCount; ++i)
    {
        if (std::strcmp(kInstanceMatrixNames[i], name) != 0)
            continue;
        // A caller that only asks whether the name is known may pass null here.
        if (outIndex != nullptr)
            *outIndex = i;
        return true;
    }
    return false;
}

const char* GetBuiltinInstanceMatrixName(int index)
{
    return index >= 0 && index < kBuiltinInstanceMatrixCount ? kInstanceMatrixNames[index] : nullptr;
}

bool BindBuiltinInstanceMatrix(BuiltinMatrixBinding* bindings, const char* name, int index, int rows, int columns,
                               int constantBufferWord)
{
    int matrix = -1;
    if (!FindBuiltinInstanceMatrix(name, &matrix))
        return false;
    // "_Object2World" fills record 2; for an unknown name no record is touched.
    bindings[matrix] = BuiltinMatrixBinding{index, static_cast<int16_t>(rows), static_cast<int16_t>(columns),
                                            constantBufferWord};
    return true;
}
