#include "engine/gfx/shaders/BuiltinShaderValues.h"

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"

#include <cstring>

void SetBuiltinVectorValue(const char* name, const Vector4f& value)
{
    int index = -1;
    if (!IsGfxDeviceCreated() || !FindBuiltinVector(name, &index))
        return;
    float* slot = GetGfxDevice().GetBuiltinValues().vectors[index];
    slot[0] = value.x;
    slot[1] = value.y;
    slot[2] = value.z;
    slot[3] = value.w;
}

void SetBuiltinVectorValueByID(int32_t id, const Vector4f& value)
{
    const uint32_t bits = static_cast<uint32_t>(id);
    if ((bits & ShaderPropertyName::kTagMask) != ShaderPropertyName::kBuiltinVectorTag || !IsGfxDeviceCreated())
        return;
    const uint32_t index = bits & ShaderPropertyName::kIndexMask;
    if (index >= static_cast<uint32_t>(BuiltinShaderValues::kVectorCount))
        return;
    float* slot = GetGfxDevice().GetBuiltinValues().vectors[index];
    slot[0] = value.x;
    slot[1] = value.y;
    slot[2] = value.z;
    slot[3] = value.w;
}

Vector4f GetBuiltinVectorValue(const char* name)
{
    int index = -1;
    if (!IsGfxDeviceCreated() || !FindBuiltinVector(name, &index))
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
