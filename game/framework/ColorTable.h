// ColorTable: the game's fixed palette of 105 colours (entries 0 to 104, built once at first
// use and never changed) and the lookups that turn game values (grades, kinds, small indices,
// byte codes) into palette colours or into a few colours of their own. ToHex gives a colour's
// text form (RRGGBBAA, two upper-case hexadecimal digits a channel); Colorize and ColorizeAlt
// wrap a text in a rich-text colour tag ("<color=#RRGGBBAA>" and "<color='#RRGGBBAA'>", both
// closed by "</color>"). Static; main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"

#include <cstdint>

namespace System
{
class String;
}

class ColorTable
{
public:
    static constexpr int32_t kEntryCount = 105;
    // The tag texts (also used by TextUtil's coloured fragments).
    static constexpr char16_t kTagOpen[] = u"<color=#";
    static constexpr char16_t kTagOpenEnd[] = u">";
    static constexpr char16_t kTagClose[] = u"</color>";

    // Raises IndexOutOfRangeException outside 0 .. 104.
    static const NuvraEngine::Color& Entry(int32_t entry);

    static NuvraEngine::Color GetGradeColor(int32_t grade);
    static NuvraEngine::Color GetGradeShadeColor(int32_t grade);
    static NuvraEngine::Color GetColorByIndex(int32_t index);
    static NuvraEngine::Color GetColorByKindAndIndex(int32_t kind, int32_t index);
    static NuvraEngine::Color GetColorByCode(uint8_t code);
    static NuvraEngine::Color GetThreeStepColor(int32_t value);
    static NuvraEngine::Color GetEightStepColor(int32_t value);
    static NuvraEngine::Color GetSevenStepColor(int32_t value);
    static NuvraEngine::Color GetGradientTopColor(int32_t grade);
    // The colour argument does not change the result.
    static NuvraEngine::Color GetGradientBottomColor(int32_t grade, NuvraEngine::Color top);

    // Each channel × 255, capped at 255, truncated to an integer and taken as its low byte (a
    // channel that is not a number gives 0; a negative one wraps as a byte does).
    static System::String* ToHex(const NuvraEngine::Color& color);
    static System::String* Colorize(System::String* text, const NuvraEngine::Color& color);
    static System::String* ColorizeAlt(System::String* text, const NuvraEngine::Color& color);

    // The byte of one channel as ToHex takes it.
    static uint8_t ChannelByte(float channel);
    // The colour of four 8-bit channel values over 255.
    static NuvraEngine::Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
};
