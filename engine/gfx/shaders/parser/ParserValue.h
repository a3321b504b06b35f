// The value forms of parsed render-state settings. A `Marliq::ParserValue` is a literal or a
// reference to a shader property (its name id, -1 for a literal) that is resolved per draw. A
// colour slot is four such components plus the property id of the whole colour (-1 when none);
// `Marliq::ParserColor` is a colour as written, with the bracket text when the whole colour is a
// reference. Plain values.
#pragma once

#include <cstdint>
#include <string>

namespace Marliq
{
struct ParserValue
{
    float value = 0.0f;
    int32_t property = -1;

    static ParserValue Literal(float v) { return ParserValue{v, -1}; }
    bool operator==(const ParserValue& other) const = default;
};

struct ParserColorSlot
{
    ParserValue components[4];
    int32_t property = -1;

    bool operator==(const ParserColorSlot& other) const = default;
};

struct ParserColor
{
    std::string propertyName;
    ParserValue components[4];
    int32_t property = -1;

    ParserColorSlot ToSlot() const
    {
        ParserColorSlot slot;
        for (int i = 0; i < 4; ++i)
            slot.components[i] = components[i];
        slot.property = property;
        return slot;
    }
};
} // namespace Marliq
