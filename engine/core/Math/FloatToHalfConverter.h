// Conversion of 32-bit floats to 16-bit half floats through a 256-entry table indexed by the
// float's exponent (base bits and mantissa shift). The mantissa is truncated, never rounded;
// exponents too large for a half give infinity, too small give zero or a half subnormal.
// GetFloatToHalfConverter returns the process-wide table, built on first use; any thread may
// call it and Convert concurrently (the one-time build is guarded).
#pragma once

#include <cstdint>

class FloatToHalfConverter
{
public:
    // Builds the table; afterwards IsBuilt is true.
    FloatToHalfConverter();

    bool IsBuilt() const { return m_Built != 0; }
    uint16_t Convert(float value) const;

private:
    void Build();

    uint16_t m_Base[256];
    uint8_t m_Shift[256];
    uint8_t m_Built;
};

const FloatToHalfConverter& GetFloatToHalfConverter();

// GetFloatToHalfConverter().Convert(value).
uint16_t FloatToHalf(float value);
