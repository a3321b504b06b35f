#include "engine/gfx/shaders/BuiltinShaderValues.h"

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"

#include <cstdint>
#include <cstring>

namespace
{
// The table index of a built-in vector name. The renderers set the same few dozen names, given
// as literals, many times a frame: a small cache keyed by the text's address answers them, and
// an entry counts only while the text there still reads as the table's name for its index
// (aliases and names that are not built-in take the table search every time).
bool FindVectorIndex(const char* name, int* outIndex)
{
    struct Entry
    {
        const char* key;
        int index;
    };
    static Entry s_Entries[64] = {};
    if (name == nullptr)
        return false;
    Entry& entry = s_Entries[(reinterpret_cast<uintptr_t>(name) >> 3) & 63u];
    if (entry.key == name)
    {
        const char* tableName = GetBuiltinVectorName(entry.index);
        if (tableName != nullptr && std::strcmp(tableName, name) == 0)
        {
            *outIndex = entry.index;
            return true;
        }
    }
    if (!FindBuiltinVector(name, outIndex))
        return false;
    const char* tableName = GetBuiltinVectorName(*outIndex);
    if (tableName != nullptr && std::strcmp(tableName, name) == 0)
        entry = Entry{name, *outIndex};
    return true;
}

void WriteVectorSlot(int index, const Vector4f& value)
{
    float* slot = GetGfxDevice().GetBuiltinValues().vectors[index];
    slot[0] = value.x;
    slot[1] = value.y;
    slot[2] = value.z;
    slot[3] = value.w;
}
} // namespace

void SetBuiltinVectorValue(const char* name, const Vector4f& value)
{
    int index = -1;
    if (!IsGfxDeviceCreated() || !FindVectorIndex(name, &index))
        return;
    WriteVectorSlot(index, value);
}

void SetBuiltinVectorValueByID(int32_t id, const Vector4f& value)
{
    const uint32_t bits = static_cast<uint32_t>(id);
    if ((bits & ShaderPropertyName::kTagMask) != ShaderPropertyName::kBuiltinVectorTag || !IsGfxDeviceCreated())
        return;
    const uint32_t index = bits & ShaderPropertyName::kIndexMask;
    if (index >= static_cast<uint32_t>(BuiltinShaderValues::kVectorCount))
        return;
    WriteVectorSlot(static_cast<int>(index), value);
}

Vector4f GetBuiltinVectorValue(const char* name)
{
    int index = -1;
    if (!IsGfxDeviceCreated() || !FindVectorIndex(name, &index))
        return Vector4f(0, 0, 0, 0);
    const float* slot = GetGfxDevice().GetBuiltinValues().vectors[index];
    return Vector4f(slot[0], slot[1], slot[2], slot[3]);
}

void SetBuiltinMatrixValue(const char* name, const Matrix4x4f& value)
{
    int index = -1;
    if (!IsGfxDeviceCreated() || !FindBuiltinMatrix(name, &index))
        return;
    std::memcpy(GetGfxDevice().GetBuiltinValues().matrices[index], value.GetPtr(), sizeof(float) * 16);
}

void SetBuiltinTextureValue(const char* name, uint32_t textureID, int dimension)
{
    int index = -1;
    if (!IsGfxDeviceCreated() || !FindBuiltinTexture(name, &index))
        return;
    BuiltinTextureSlot& slot = GetGfxDevice().GetBuiltinValues().textures[index];
    slot.textureID = int32_t(textureID);
    slot.dimension = dimension;
}
