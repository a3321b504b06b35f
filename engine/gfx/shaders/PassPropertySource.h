// `Marliq::PassPropertySource`: the values a pass's GPU programs read at draw time, for
// `GpuProgramParameters::WriteParameterValues`, through the property lookups (PropertyLookups.h):
// a built-in id from the device's built-in values, any other from the drawing material's sheet,
// then the global sheet; missing values are the lookups' defaults. Kinds answered: 1 the
// material's sheet (the index is the value's offset in it), 2 the device's built-in values (the
// built-in index), 3 the global sheet, 4 missing. Main thread only; the sheet outlives the
// source.
#pragma once

#include "engine/gfx/device/GpuProgramParameters.h"

namespace Marliq
{
class PropertySheet;

class PassPropertySource final : public GpuProgramPropertySource
{
public:
    // `properties` may be null.
    explicit PassPropertySource(const PropertySheet* properties) : m_Properties(properties) {}

    int GetFloat(int32_t nameID, float& value, int32_t& sourceIndex) override;
    int GetVector(int32_t nameID, float value[4], int32_t& sourceIndex) override;
    int GetMatrix(int32_t nameID, float value[16], int32_t& sourceIndex) override;
    int GetTexture(int32_t nameID, int32_t dimension, TextureID& texture, int32_t& sourceIndex) override;
    int GetBuffer(int32_t nameID, int32_t& value, int32_t& sourceIndex) override;

private:
    const PropertySheet* m_Properties;
};
} // namespace Marliq
