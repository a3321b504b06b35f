/*
 * Packs a quaternion animation curve into three bit streams, for key times, rotations and slopes,
 * and rebuilds the curve from them. Times are stored as differences between whole hundredths, and
 * slopes in a few bits each, so decoding gives an approximation of the source. The streams carry
 * no layout flag: DecodeRotationCurve takes the key count from the times and works out from the
 * number of slopes whether out-slopes were stored. Changes to the encoder's order or counts
 * therefore have to be matched in the decoder.
 */
#include "engine/gfx/mesh/CompressedAnimationCurve.h"

#include "engine/core/Objects/Transfer.h"
#include "engine/core/Strings/EngineString.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Six bits allow at most 64 levels for a slope component.
constexpr int kSlopeBits = 6;

// The x, y, z, w order has to match FromComponents, which reads the same four floats back.
void CopyComponents(const Quaternionf& q, float* out)
{
    out[0] = q.x;
    out[1] = q.y;
    out[2] = q.z;
    out[3] = q.w;
}

Quaternionf FromComponents(const float* in)
{
    return Quaternionf(in[0], in[1], in[2], in[3]);
}
} // namespace

// Times 0, 0.5 and 1.25 become the counts 0, 50 and 125 and are stored as 0, 50 and 75. The small
// differences need fewer bits than the running counts.
void CompressedAnimationCurve::EncodeKeyTimes(const AnimationCurveQuat::Key* keys, size_t count)
{
    // The base never lies above 0.
    float base = 0.0f;
    for (size_t i = 0; i < count; ++i)
        base = std::min(base, keys[i].time);
    std::vector<uint32_t> deltas(count);
    uint32_t previous = 0;
    for (size_t i = 0; i < count; ++i)
    {
        // Subtracting the base keeps negative times from falling below 0, which the unsigned count
        // could not hold. A time of 0.259 becomes 25. The test for 0 is negated so that NaN also
        // gives 0 instead of reaching the cast.
        const float hundredths = (keys[i].time - base) * 100.0f;
        // Truncated to an unsigned count; times that do not fit clamp instead of overflowing.
        const uint32_t h = !(hundredths > 0.0f) ? 0u
                           : hundredths >= 4294967295.0f ? 4294967295u
                                                          : static_cast<uint32_t>(hundredths);
        // If a key lies before its predecessor, the unsigned difference wraps, and the decoder's
        // sum wraps back: 50 then 30 stores 4294967276, and 50 plus that is 30 again modulo 2^32.
        deltas[i] = i == 0 ? h : h - previous;
        previous = h;
    }
    m_Times.StoreIntegers(deltas.data(), deltas.size());
}

bool CompressedAnimationCurve::DecodeKeyTimes(std::vector<float>& times) const
{
    times.clear();
    // Checked before the item count is used to size a buffer. The list is already empty here, so a
    // failed decode returns no times.
    if (!m_Times.IsConsistent())
        return false;
    std::vector<uint32_t> deltas(m_Times.numItems);
    if (m_Times.numItems != 0 && !m_Times.LoadIntegers(deltas.data()))
        return false;
    times.resize(deltas.size());
    uint32_t sum = 0;
    for (size_t i = 0; i < deltas.size(); ++i)
    {
        sum += deltas[i];
        // The product is formed in double and rounded to float once, since a float cannot hold all
        // counts above 2^24 exactly.
        times[i] = static_cast<float>(static_cast<double>(sum) * 0.01);
    }
    return true;
}

void CompressedAnimationCurve::EncodeRotationCurve(const QuaternionCurve& source)
{
    const AnimationCurveQuat& curve = source.curve;
    const size_t count = static_cast<size_t>(curve.GetKeyCount());
    // Key 0 may be asked for only when there is one; an empty curve goes on with a null pointer
    // and a count of 0, and its streams are stored empty.
    const AnimationCurveQuat::Key* keys = count != 0 ? &curve.GetKey(0) : nullptr;
    EncodeKeyTimes(keys, count);

    std::vector<Quaternionf> values(count);
    bool nanInSlope = false;
    for (size_t i = 0; i < count; ++i)
    {
        values[i] = keys[i].value;
        const Quaternionf& in = keys[i].inSlope;
        // One NaN component in one in-slope is enough to store out-slopes for the whole curve.
        // Otherwise the in-slope stands for both sides of a key when decoding.
        nanInSlope = nanInSlope || std::isnan(in.x) || std::isnan(in.y) || std::isnan(in.z) || std::isnan(in.w);
    }
    m_Values.StoreRotations(values.data(), values.size());

    // All in-slopes come first, then all out-slopes. With 3 keys that is 12 or 24 floats, and the
    // out-slope of key 1 starts at (3 + 1) * 4 = 16.
    std::vector<float> slopes(count * (nanInSlope ? 8 : 4));
    for (size_t i = 0; i < count; ++i)
    {
        CopyComponents(keys[i].inSlope, &slopes[i * 4]);
        if (nanInSlope)
            CopyComponents(keys[i].outSlope, &slopes[(count + i) * 4]);
    }
    m_Slopes.QuantizeFloats(slopes.data(), 1, sizeof(float), static_cast<int>(slopes.size()), kSlopeBits, false);

    m_PreInfinity = curve.GetPreInfinityInternal();
    m_PostInfinity = curve.GetPostInfinityInternal();
    m_Path = source.path;
}

bool CompressedAnimationCurve::DecodeRotationCurve(QuaternionCurve& out) const
{
    AnimationCurveQuat& curve = out.curve;
    // Emptied before anything can fail, so a false result leaves a curve without keys; its
    // infinity modes and path are then not changed.
    curve.GetKeys().Clear();
    curve.InvalidateCache();
    std::vector<float> times;
    if (!DecodeKeyTimes(times))
        return false;
    const size_t count = times.size();
    // Sized by each stream's own item count rather than by the key count, so a longer stream still
    // fits; items beyond those the keys need are ignored.
    std::vector<Quaternionf> values(m_Values.numItems);
    std::vector<float> slopes(m_Slopes.numItems);
    const bool twoSlopes = m_Slopes.numItems == count * 8;
    // Every key needs its value and its in-slope; a stream that holds fewer decodes nothing.
    if (m_Values.numItems < count || m_Slopes.numItems < count * 4 ||
        (!values.empty() && !m_Values.LoadRotations(values.data())) ||
        (!slopes.empty() && !m_Slopes.DequantizeFloats(slopes.data(), 1, sizeof(float), 0, -1)))
        return false;

    DynamicArray<AnimationCurveQuat::Key>& keys = curve.GetKeys();
    keys.Resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        AnimationCurveQuat::Key& key = keys[i];
        key.time = times[i];
        key.value = values[i];
        key.inSlope = FromComponents(&slopes[i * 4]);
        key.outSlope = twoSlopes ? FromComponents(&slopes[(count + i) * 4]) : key.inSlope;
    }
    // The earlier call covers the failure returns; this one is needed because the keys have been
    // rewritten since.
    curve.InvalidateCache();
    curve.SetPreInfinityInternal(m_PreInfinity);
    curve.SetPostInfinityInternal(m_PostInfinity);
    out.path = m_Path;
    return true;
}

void CompressedAnimationCurve::TransferFields(Transfer& transfer)
{
    // The path goes through a temporary engine string and is copied back only on reading, so
    // writing leaves m_Path alone.
    EngineString path(m_Path.begin(), m_Path.end());
    TransferField(transfer, "m_Path", path);
    if (transfer.IsReading())
        m_Path.assign(path.begin(), path.end());
    // The three streams share one type name but not one form. Each form has to match the way its
    // stream is packed above: integers, rotations or quantized floats.
    if (transfer.BeginField("m_Times", "PackedBitVector", 0))
    {
        m_Times.TransferIntegerForm(transfer);
        transfer.EndField();
    }
    if (transfer.BeginField("m_Values", "PackedBitVector", 0))
    {
        m_Values.TransferRotationForm(transfer);
        transfer.EndField();
    }
    if (transfer.BeginField("m_Slopes", "PackedBitVector", 0))
    {
        m_Slopes.TransferFloatForm(transfer);
        transfer.EndField();
    }
    TransferField(transfer, "m_PreInfinity", m_PreInfinity);
    TransferField(transfer, "m_PostInfinity", m_PostInfinity);
}
