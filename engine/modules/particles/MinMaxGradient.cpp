/*
 * Evaluates particle colours at a 16-bit time and transfers the property's stored form. `Evaluate`
 * searches the gradients' key lists on every call, while `EvaluateOptimized` reads tables that
 * `BuildOptimized` must have filled since the last change of gradient or switch to mode 3. In the
 * gradient modes both find the segment around the time, turn the position in it into a weight in
 * 256ths and blend with `LerpPackedColor32`.
 */
#include "engine/modules/particles/MinMaxGradient.h"

#include "engine/core/Math/GradientTransfer.h"
#include "engine/core/Objects/Transfer.h"

#include <algorithm>
#include <utility>

// Each channel has a spare byte above it, so a negative difference may wrap: the masks drop the
// stray bits. A channel going from 200 to 100 at weight 128 adds -12800 >> 8 = -50 and gives 150.
// Weight 256 gives b exactly; 255 takes 0 towards 255 only as far as 254.
uint32_t LerpPackedColor32(uint32_t a, uint32_t b, uint32_t w)
{
    const uint32_t m = 0x00FF00FFu;
    const uint32_t rb = ((a & m) + ((((b & m) - (a & m)) * w) >> 8)) & m;
    // These channels are moved down before the subtraction, so the product already lies eight bits
    // up, in place, and the mask removes its fraction.
    const uint32_t ga = ((a & ~m) + ((((b >> 8) & m) - ((a >> 8) & m)) * w)) & ~m;
    return rb | ga;
}

uint32_t MultiplyPackedColor32(uint32_t c, uint32_t g)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const uint32_t a = (c >> shift) & 0xFFu;
        const uint32_t b = (g >> shift) & 0xFFu;
        // The + 1 makes 255 the identity: 200 x 256 >> 8 is 200, while a factor of 127 gives 100.
        out |= ((a * (b + 1u)) >> 8) << shift;
    }
    return out;
}

uint32_t NormalizedTimeTo16(float t)
{
    // The negated test sends NaN to 0 as well.
    if (!(t >= 0.0f))
        return 0;
    if (t > 1.0f)
        return 65535;
    return uint32_t(t * 65535.0f + 0.5f);
}

namespace
{
// The first segment i whose end time reaches t (t clamped to the keys' range) and its 8-bit
// weight.
void FindGradientSegment(const uint16_t* times, int count, uint32_t t16, int& segment, uint32_t& weight)
{
    // Needs at least two keys in ascending order of time.
    const uint32_t t = std::clamp<uint32_t>(t16, times[0], times[count - 1]);
    int i = 0;
    // A time equal to a key stays in the segment that ends there, with weight 256, which yields
    // that key's colour exactly. Stopping at count - 2 keeps i + 1 a valid key.
    while (i < count - 2 && times[i + 1] < t)
        ++i;
    // Keys at the same time would otherwise divide by zero.
    const uint32_t d = times[i + 1] > times[i] ? uint32_t(times[i + 1] - times[i]) : 1u;
    const uint32_t from = times[i];
    weight = t > from ? (((t - from) << 16) / d) >> 8 : 0u;
    segment = i;
}
} // namespace

uint32_t EvaluateGradient(const GradientNEW& gradient, uint32_t t16)
{
    const int colors = std::min<int>(gradient.m_NumColorKeys, GradientNEW::kMaxKeys);
    const int alphas = std::min<int>(gradient.m_NumAlphaKeys, GradientNEW::kMaxKeys);
    if (colors < 2)
        return 0xFFFFFFFFu;
    int i;
    uint32_t w;
    FindGradientSegment(gradient.m_ColorTimes, colors, t16, i, w);
    uint32_t color = LerpPackedColor32(gradient.m_Keys[i].GetUInt32(), gradient.m_Keys[i + 1].GetUInt32(), w);
    if (alphas >= 2)
    {
        // Alpha keys have their own times, so they need a second search. With fewer than two of
        // them, the alpha blended from the colour keys stays.
        FindGradientSegment(gradient.m_AlphaTimes, alphas, t16, i, w);
        const int a0 = gradient.m_Keys[i].a, a1 = gradient.m_Keys[i + 1].a;
        const uint32_t alpha = uint32_t(a0 + ((int(w) * (a1 - a0)) >> 8)) & 0xFFu;
        color = (color & 0x00FFFFFFu) | (alpha << 24);
    }
    return color;
}

uint32_t EvaluateBakedGradient(const BakedGradient& baked, uint32_t t16)
{
    const int count = int(std::min<uint32_t>(baked.count, BakedGradient::kMaxEntries));
    if (count < 2)
        return 0xFFFFFFFFu;
    const uint32_t t = std::clamp<uint32_t>(t16, baked.times[0], baked.times[count - 1]);
    int i = 0;
    while (i < count - 2 && baked.times[i + 1] < t)
        ++i;
    // The inverse span is stored with the entry that ends the segment, which replaces the division
    // by a multiplication.
    const uint32_t w = (baked.inverseSpans[i + 1] * (t - baked.times[i])) >> 16;
    return LerpPackedColor32(baked.colors[i], baked.colors[i + 1], w);
}

MinMaxGradient::MinMaxGradient() : minColor(0xFFFFFFFFu), maxColor(0xFFFFFFFFu), minMaxState(kColor) {}

uint32_t MinMaxGradient::EvaluateRandom(uint32_t t16, uint32_t w) const
{
    return LerpPackedColor32(EvaluateGradient(minGradient, t16), EvaluateGradient(maxGradient, t16), w);
}

uint32_t MinMaxGradient::Evaluate(uint32_t t16, uint32_t w) const
{
    switch (minMaxState)
    {
    case kGradient:
        return EvaluateGradient(maxGradient, t16);
    case kTwoColors:
        return LerpPackedColor32(minColor, maxColor, w);
    case kTwoGradients:
        return EvaluateRandom(t16, w);
    default:
        return maxColor;
    }
}

void MinMaxGradient::BuildOptimized(BakedGradient& maxBaked, BakedGradient& minBaked) const
{
    BakeGradient(maxGradient, maxBaked);
    // In the other modes `minBaked` is left as it was.
    if (minMaxState == kTwoGradients)
        BakeGradient(minGradient, minBaked);
}

uint32_t MinMaxGradient::EvaluateOptimized(const BakedGradient& maxBaked, const BakedGradient& minBaked,
                                           uint32_t t16, uint32_t w) const
{
    switch (minMaxState)
    {
    case kGradient:
        return EvaluateBakedGradient(maxBaked, t16);
    case kTwoColors:
        return LerpPackedColor32(minColor, maxColor, w);
    case kTwoGradients:
        return LerpPackedColor32(EvaluateBakedGradient(minBaked, t16), EvaluateBakedGradient(maxBaked, t16), w);
    default:
        return maxColor;
    }
}

void MinMaxGradient::TransferFields(Transfer& transfer, const char* name)
{
    if (!transfer.BeginField(name, "MinMaxGradient", 0))
        return;
    TransferGradient(transfer, "maxGradient", maxGradient);
    TransferGradient(transfer, "minGradient", minGradient);
    // The colours travel as words: a byte-swapped read swaps them as numbers.
    for (auto [name, word] : {std::pair<const char*, uint32_t*>{"minColor", &minColor}, {"maxColor", &maxColor}})
        if (transfer.BeginField(name, "ColorRGBA", 0))
        {
            transfer.SetVersion(2);
            TransferField(transfer, "rgba", *word);
            transfer.EndField();
        }
    TransferField(transfer, "minMaxState", minMaxState);
    // The mode takes two bytes, so the stream is padded before the next field.
    transfer.Align();
    transfer.EndField();
}
