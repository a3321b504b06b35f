/*
 * Evaluates a gradient in integer arithmetic and bakes it into a table of colours at its key
 * times. Colour and alpha are looked up separately, since each list has its own times, and then
 * joined in one word. Baking merges both time lists, removes duplicates, sorts them, evaluates the
 * gradient at each time and stores an inverse length per span. Evaluation relies on key times
 * being in ascending order, while the key counts are limited wherever they are used.
 */
#include "engine/core/Math/Gradient.h"

namespace
{
int LimitedCount(uint8_t count)
{
    return count > GradientNEW::kMaxKeys ? static_cast<int>(GradientNEW::kMaxKeys) : count;
}

uint32_t LimitTo(uint32_t t, uint32_t low, uint32_t high)
{
    if (t < low)
        t = low;
    if (t > high)
        t = high;
    return t;
}

// The span of a key list that holds t and the 8-bit fraction (0 .. 256) of t inside it.
void FindSpan(const uint16_t* times, int count, uint32_t t, int& span, uint32_t& fraction)
{
    // Needs at least two keys, which the callers check. The last span is preset in case the loop
    // finds none.
    span = count - 2;
    for (int k = 0; k < count - 1; ++k)
    {
        // A time exactly on an inner key picks the span ending there, with fraction 256, which
        // yields that key's value exactly.
        if (t <= times[k + 1])
        {
            span = k;
            break;
        }
    }
    const uint32_t start = times[span];
    const uint32_t end = times[span + 1];
    // Two keys at the same time would divide by zero; a length of 1 avoids that.
    const uint32_t length = end != start ? end - start : 1;
    // With a span of 0 to 65535 and t = 32768, the quotient is 32768 and the fraction 128. The
    // shift cannot overflow, as t - start fits in 16 bits.
    fraction = (((t - start) << 16) / length) >> 8;
}

// Colour of the colour keys at t16 (white with fewer than two keys), as r | g | b | a words.
uint32_t EvaluateColorKeys(const GradientNEW& gradient, uint32_t t16)
{
    const int count = LimitedCount(gradient.m_NumColorKeys);
    if (count < 2)
        return 0xFFFFFFFFu;

    const uint32_t tc = LimitTo(t16, gradient.m_ColorTimes[0], gradient.m_ColorTimes[count - 1]);
    int k;
    uint32_t u;
    FindSpan(gradient.m_ColorTimes, count, tc, k, u);

    // Two channels per 32-bit lane pair, all arithmetic modulo 2^32.
    const uint32_t A = gradient.m_Keys[k].GetUInt32();
    const uint32_t B = gradient.m_Keys[k + 1].GetUInt32();
    // Red and blue are blended in one multiplication. A falling channel wraps around, and the
    // later masks recover it: red from 200 to 100 at u = 128 gives a delta byte of 206, and (200 +
    // 206) & 0xFF is 150.
    const uint32_t deltaRB = (((B & 0x00FF00FFu) - (A & 0x00FF00FFu)) * u) >> 8;
    const uint32_t RB = (A & 0x00FF00FFu) + deltaRB;
    const uint32_t blue = RB & 0x00FF0000u;
    const uint32_t red = (A + deltaRB) & 0xFFu;
    // Green and alpha are moved down 8 bits before the multiplication, so the product by u, a
    // fraction of 256, lands back in their own positions without a final shift.
    const uint32_t GA = (A & 0xFF00FF00u) + (((B >> 8) & 0x00FF00FFu) - ((A & 0xFF00FF00u) >> 8)) * u;
    const uint32_t green = GA & 0xFF00u;
    const uint32_t alpha = GA >> 24;
    return red | green | blue | (alpha << 24);
}

uint32_t EvaluateGradientWord(const GradientNEW& gradient, uint32_t t16)
{
    uint32_t word = EvaluateColorKeys(gradient, t16);
    const int count = LimitedCount(gradient.m_NumAlphaKeys);
    // With fewer than two alpha keys the alpha already in the word stays: the one blended along
    // the colour times, or 255 from the white default.
    if (count < 2)
        return word;

    const uint32_t ta = LimitTo(t16, gradient.m_AlphaTimes[0], gradient.m_AlphaTimes[count - 1]);
    int k;
    uint32_t u;
    FindSpan(gradient.m_AlphaTimes, count, ta, k, u);
    const uint32_t a0 = gradient.m_Keys[k].a;
    const uint32_t a1 = gradient.m_Keys[k + 1].a;
    const uint32_t alpha = (a0 + (((a1 - a0) * u) >> 8)) & 0xFFu;
    return (word & 0x00FFFFFFu) | (alpha << 24);
}
} // namespace

GradientNEW::GradientNEW()
{
    const ColorRGBA32 white(255, 255, 255, 255);
    const ColorRGBA32 zero(0, 0, 0, 0);
    for (int i = 0; i < kMaxKeys; ++i)
    {
        m_Keys[i] = i < 2 ? white : zero;
        m_ColorTimes[i] = 0;
        m_AlphaTimes[i] = 0;
    }
    m_ColorTimes[1] = 65535;
    m_AlphaTimes[1] = 65535;
    m_NumColorKeys = 2;
    m_NumAlphaKeys = 2;
}

void GradientNEW::RepairAfterRead()
{
    if (m_NumColorKeys > kMaxKeys)
        m_NumColorKeys = kMaxKeys;
    if (m_NumAlphaKeys > kMaxKeys)
        m_NumAlphaKeys = kMaxKeys;

    if (m_NumColorKeys < 2)
    {
        m_NumColorKeys = 2;
        // Only the colour channels are copied, because the same word also holds alpha key 1, which
        // may be valid.
        m_Keys[1].r = m_Keys[0].r;
        m_Keys[1].g = m_Keys[0].g;
        m_Keys[1].b = m_Keys[0].b;
        m_ColorTimes[0] = 0;
        m_ColorTimes[1] = 65535;
    }
    if (m_NumAlphaKeys < 2)
    {
        m_NumAlphaKeys = 2;
        m_Keys[1].a = m_Keys[0].a;
        m_AlphaTimes[0] = 0;
        m_AlphaTimes[1] = 65535;
    }
}

void BakeGradient(const GradientNEW& gradient, BakedGradient& baked)
{
    const int colorCount = LimitedCount(gradient.m_NumColorKeys);
    const int alphaCount = LimitedCount(gradient.m_NumAlphaKeys);

    // Eight colour times and eight alpha times at most fill this array exactly, thanks to the
    // limited counts above.
    uint32_t times[BakedGradient::kMaxEntries];
    int count = 0;
    for (int i = 0; i < colorCount; ++i)
        times[count++] = gradient.m_ColorTimes[i];
    for (int i = 0; i < alphaCount; ++i)
        times[count++] = gradient.m_AlphaTimes[i];

    // Duplicates: swap with the current last entry and compare the moved entry again.
    for (int i = 0; i < count; ++i)
    {
        for (int j = i + 1; j < count;)
        {
            if (times[j] == times[i])
                times[j] = times[--count];
            else
                ++j;
        }
    }
    // Gnome sort, ascending.
    for (int i = 1; i < count;)
    {
        if (i == 0 || times[i - 1] <= times[i])
        {
            ++i;
        }
        else
        {
            const uint32_t swap = times[i];
            times[i] = times[i - 1];
            times[i - 1] = swap;
            // Steps back so the moved time is compared with its new left neighbour. The order
            // matters because the spans below subtract neighbouring times.
            --i;
        }
    }

    baked.count = static_cast<uint32_t>(count);
    for (int i = 0; i < count; ++i)
    {
        float f = static_cast<float>(times[i]) / 65535.0f;
        if (f < 0.0f)
            f = 0.0f;
        // Adding 0.5 makes the trip through float return the original 16-bit time instead of one
        // below it.
        const uint32_t t16 = f > 1.0f ? 65535u : static_cast<uint32_t>(f * 65535.0f + 0.5f);
        baked.colors[i] = EvaluateGradientWord(gradient, t16);
        baked.times[i] = times[i];
    }
    for (int i = 1; i < count; ++i)
    {
        const uint32_t span = times[i] - times[i - 1];
        // The extra 1 keeps the inverse from falling short after integer division: a span of 65535
        // gives 256 + 1 = 257.
        baked.inverseSpans[i] = 0x1000000u / (span != 0 ? span : 1u) + 1u;
    }
}
