/*
 * Turns floats into halves by table lookup. Build fills one base and one shift per float exponent,
 * and Convert joins sign, base and shifted mantissa without branching on the kind of number.
 */
#include "engine/core/Math/FloatToHalfConverter.h"

#include <cstring>

FloatToHalfConverter::FloatToHalfConverter() : m_Built(0)
{
    Build();
}

void FloatToHalfConverter::Build()
{
    for (int i = 0; i < 256; ++i)
    {
        const int e = i - 127;
        if (e <= -25)
        {
            m_Base[i] = 0;
            // A shift of 24 clears the whole 23-bit mantissa, leaving only a signed zero.
            m_Shift[i] = 24;
        }
        else if (e <= -15)
        {
            // Half subnormals: the implicit leading one lands inside the 10-bit mantissa.
            m_Base[i] = static_cast<uint16_t>(0x400 >> (-e - 14));
            // For e = -15 the base is 0x200 and the shift 14, which keeps nine mantissa bits below
            // the leading one.
            m_Shift[i] = static_cast<uint8_t>(-e - 1);
        }
        else if (e <= 15)
        {
            // For 1.0, e is 0 and the base is 15 << 10 = 0x3C00.
            m_Base[i] = static_cast<uint16_t>((e + 15) << 10);
            m_Shift[i] = 13;
        }
        else if (e <= 127)
        {
            m_Base[i] = 0x7C00;
            m_Shift[i] = 24;
        }
        else
        {
            // Infinity and NaN keep the top mantissa bits.
            m_Base[i] = 0x7C00;
            m_Shift[i] = 13;
        }
    }
    m_Built = 1;
}

uint16_t FloatToHalfConverter::Convert(float value) const
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    const uint32_t exponent = (bits >> 23) & 0xFF;
    return static_cast<uint16_t>(((bits >> 16) & 0x8000) | m_Base[exponent] | ((bits & 0x7FFFFF) >> m_Shift[exponent]));
}

const FloatToHalfConverter& GetFloatToHalfConverter()
{
    static const FloatToHalfConverter converter;
    return converter;
}

uint16_t FloatToHalf(float value)
{
    return GetFloatToHalfConverter().Convert(value);
}
