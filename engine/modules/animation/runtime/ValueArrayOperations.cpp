#include "engine/modules/animation/runtime/ValueArrayOperations.h"

namespace quorvin
{

namespace
{
uint32_t Smaller(uint32_t a, uint32_t b) { return a < b ? a : b; }

template <class T, class U>
void CopySlot(const BlobArray<T>& source, BlobArray<U>& destination)
{
    const uint32_t count = Smaller(source.size(), destination.size());
    for (uint32_t i = 0; i < count; ++i)
        destination[i] = source[i];
}

// Copies one value of kind `type` from slot index `from` to `to`; indices outside the arrays are
// skipped.
void CopyValue(const ValueArray& source, uint32_t from, ValueArray& destination, uint32_t to, uint32_t type)
{
    switch (type)
    {
    case kBoolType:
    case kTriggerType:
        if (from < source.m_Bool.size() && to < destination.m_Bool.size())
            destination.m_Bool[to] = source.m_Bool[from];
        break;
    case kFloatType:
        if (from < source.m_Float.size() && to < destination.m_Float.size())
            destination.m_Float[to] = source.m_Float[from];
        break;
    case kIntType:
        if (from < source.m_Int.size() && to < destination.m_Int.size())
            destination.m_Int[to] = source.m_Int[from];
        break;
    case kPositionType:
        if (from < source.m_Position.size() && to < destination.m_Position.size())
            destination.m_Position[to] = source.m_Position[from];
        break;
    case kQuaternionType:
        if (from < source.m_Quaternion.size() && to < destination.m_Quaternion.size())
            destination.m_Quaternion[to] = source.m_Quaternion[from];
        break;
    case kScaleType:
        if (from < source.m_Scale.size() && to < destination.m_Scale.size())
            destination.m_Scale[to] = source.m_Scale[from];
        break;
    default: break;
    }
}

void CopyMapped(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                const ValueArrayConstant& destinationConstant, ValueArray& destination, int32_t s, uint32_t d)
{
    if (s < 0 || uint32_t(s) >= sourceConstant.m_ValueArray.size() || d >= destinationConstant.m_ValueArray.size())
        return;
    const ValueConstant& from = sourceConstant.m_ValueArray[uint32_t(s)];
    const ValueConstant& to = destinationConstant.m_ValueArray[d];
    if (from.m_Type != to.m_Type)
        return;
    CopyValue(source, from.m_Index, destination, to.m_Index, from.m_Type);
}

template <class T>
void MaskedSlot(const BlobArray<T>& source, BlobArray<T>& destination, const BlobArray<bool>& mask)
{
    const uint32_t count = Smaller(destination.size(), Smaller(source.size(), mask.size()));
    for (uint32_t i = 0; i < count; ++i)
    {
        if (mask[i])
            destination[i] = source[i];
    }
}

template <class Record, class F>
void ForEachMaskSlot(Record& mask, F&& f)
{
    f(mask.m_Int);
    f(mask.m_Float);
    f(mask.m_Position);
    f(mask.m_Quaternion);
    f(mask.m_Scale);
}

// Accumulation of a vector or float slot (rotations aligned to the running sum).
template <class T, class Add>
void AccumulateSlot(BlobArray<T>& output, BlobArray<float>& weights, BlobArray<bool>& outputMask,
                    const BlobArray<T>& input, const BlobArray<bool>& inputMask, float w, const T& zero, Add&& add)
{
    const uint32_t count = Smaller(Smaller(output.size(), input.size()), Smaller(inputMask.size(), outputMask.size()));
    for (uint32_t i = 0; i < count && i < weights.size(); ++i)
    {
        if (!inputMask[i])
            continue;
        if (!outputMask[i])
        {
            weights[i] = 0.0f;
            output[i] = zero;
            outputMask[i] = true;
        }
        weights[i] += w;
        output[i] = add(output[i], input[i], w);
    }
}
} // namespace

int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id)
{
    if (constant == nullptr)
        return -1;
    for (uint32_t i = 0; i < constant->m_ValueArray.size(); ++i)
    {
        if (constant->m_ValueArray[i].m_ID == id)
            return int32_t(i);
    }
    return -1;
}

void CopyValueArray(const ValueArray& source, ValueArray& destination)
{
    CopySlot(source.m_Bool, destination.m_Bool);
    CopySlot(source.m_Int, destination.m_Int);
    CopySlot(source.m_Float, destination.m_Float);
    CopySlot(source.m_Position, destination.m_Position);
    CopySlot(source.m_Quaternion, destination.m_Quaternion);
    CopySlot(source.m_Scale, destination.m_Scale);
}

void CopyValueArrayByDestinationMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                                    const ValueArrayConstant& destinationConstant, ValueArray& destination,
                                    const int32_t* map)
{
    for (uint32_t i = 0; i < destinationConstant.m_ValueArray.size(); ++i)
        CopyMapped(sourceConstant, source, destinationConstant, destination, map[i], i);
}

void CopyValueArrayBySourceMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                               const ValueArrayConstant& destinationConstant, ValueArray& destination,
                               const int32_t* map)
{
    for (uint32_t i = 0; i < sourceConstant.m_ValueArray.size(); ++i)
    {
        if (map[i] >= 0)
            CopyMapped(sourceConstant, source, destinationConstant, destination, int32_t(i), uint32_t(map[i]));
    }
}

void CopyValueArrayMasked(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask)
{
    MaskedSlot(source.m_Int, destination.m_Int, mask.m_Int);
    MaskedSlot(source.m_Float, destination.m_Float, mask.m_Float);
    MaskedSlot(source.m_Position, destination.m_Position, mask.m_Position);
    MaskedSlot(source.m_Quaternion, destination.m_Quaternion, mask.m_Quaternion);
    MaskedSlot(source.m_Scale, destination.m_Scale, mask.m_Scale);
}

void FillValueArrayMask(ValueArrayMask& mask, bool value)
{
    ForEachMaskSlot(mask, [value](BlobArray<bool>& slot) {
        for (uint32_t i = 0; i < slot.size(); ++i)
            slot[i] = value;
    });
}

void CopyValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source)
{
    CopySlot(source.m_Int, destination.m_Int);
    CopySlot(source.m_Float, destination.m_Float);
    CopySlot(source.m_Position, destination.m_Position);
    CopySlot(source.m_Quaternion, destination.m_Quaternion);
    CopySlot(source.m_Scale, destination.m_Scale);
}

void AndValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source)
{
    auto andSlot = [](BlobArray<bool>& d, const BlobArray<bool>& s) {
        for (uint32_t i = 0; i < d.size(); ++i)
            d[i] = d[i] && (i < s.size() && s[i]);
    };
    andSlot(destination.m_Int, source.m_Int);
    andSlot(destination.m_Float, source.m_Float);
    andSlot(destination.m_Position, source.m_Position);
    andSlot(destination.m_Quaternion, source.m_Quaternion);
    andSlot(destination.m_Scale, source.m_Scale);
}

void InvertValueArrayMask(ValueArrayMask& mask)
{
    ForEachMaskSlot(mask, [](BlobArray<bool>& slot) {
        for (uint32_t i = 0; i < slot.size(); ++i)
            slot[i] = !slot[i];
    });
}

void FillValueArrayWeight(ValueArrayWeight& weights, float value)
{
    for (BlobArray<float>* slot :
         {&weights.m_Int, &weights.m_Float, &weights.m_Position, &weights.m_Quaternion, &weights.m_Scale})
    {
        for (uint32_t i = 0; i < slot->size(); ++i)
            (*slot)[i] = value;
    }
}

void AccumulateValueArray(ValueArray& output, ValueArrayWeight& weights, ValueArrayMask& outputMask,
                          const ValueArray& input, const ValueArrayMask& inputMask, float w)
{
    auto linear = [](const float4& sum, const float4& in, float k) { return sum + k * in; };
    auto rotation = [](const float4& sum, const float4& in, float k) { return sum + Aligned(sum, k * in); };
    const float4 zero(0, 0, 0, 0);
    AccumulateSlot(output.m_Position, weights.m_Position, outputMask.m_Position, input.m_Position,
                   inputMask.m_Position, w, zero, linear);
    AccumulateSlot(output.m_Quaternion, weights.m_Quaternion, outputMask.m_Quaternion, input.m_Quaternion,
                   inputMask.m_Quaternion, w, zero, rotation);
    AccumulateSlot(output.m_Scale, weights.m_Scale, outputMask.m_Scale, input.m_Scale, inputMask.m_Scale, w, zero,
                   linear);
    AccumulateSlot(output.m_Float, weights.m_Float, outputMask.m_Float, input.m_Float, inputMask.m_Float, w, 0.0f,
                   [](float sum, float in, float k) { return sum + k * in; });
    // An int takes the value of the input with the largest weight (the earlier one on a tie).
    const uint32_t ints = Smaller(Smaller(output.m_Int.size(), input.m_Int.size()),
                                  Smaller(inputMask.m_Int.size(), Smaller(outputMask.m_Int.size(), weights.m_Int.size())));
    for (uint32_t i = 0; i < ints; ++i)
    {
        if (!inputMask.m_Int[i])
            continue;
        if (!outputMask.m_Int[i])
        {
            weights.m_Int[i] = -1.0f;
            output.m_Int[i] = 0;
            outputMask.m_Int[i] = true;
        }
        if (w > weights.m_Int[i])
        {
            weights.m_Int[i] = w;
            output.m_Int[i] = input.m_Int[i];
        }
    }
}

void FinishValueArrayAccumulation(ValueArray& output, const ValueArrayMask& outputMask,
                                  const ValueArrayWeight& weights, const ValueArray* defaults)
{
    if (defaults != nullptr)
    {
        auto fill = [](auto& out, const auto& mask, const BlobArray<float>& weight, const auto& def, auto add) {
            const uint32_t count = Smaller(Smaller(out.size(), mask.size()), Smaller(weight.size(), def.size()));
            for (uint32_t i = 0; i < count; ++i)
            {
                if (mask[i] && weight[i] < 1.0f)
                    out[i] = add(out[i], def[i], 1.0f - weight[i]);
            }
        };
        auto linear = [](const float4& sum, const float4& d, float k) { return sum + k * d; };
        fill(output.m_Position, outputMask.m_Position, weights.m_Position, defaults->m_Position, linear);
        fill(output.m_Scale, outputMask.m_Scale, weights.m_Scale, defaults->m_Scale, linear);
        fill(output.m_Quaternion, outputMask.m_Quaternion, weights.m_Quaternion, defaults->m_Quaternion,
             [](const float4& sum, const float4& d, float k) { return sum + Aligned(sum, k * d); });
        fill(output.m_Float, outputMask.m_Float, weights.m_Float, defaults->m_Float,
             [](float sum, float d, float k) { return sum + k * d; });
    }
    const uint32_t rotations = Smaller(output.m_Quaternion.size(), outputMask.m_Quaternion.size());
    for (uint32_t i = 0; i < rotations; ++i)
    {
        if (outputMask.m_Quaternion[i])
            output.m_Quaternion[i] = Normalize(output.m_Quaternion[i]);
    }
}

void BlendValueArrayLayer(const ValueArray& defaults, const ValueArray& input, const ValueArrayMask& inputMask,
                          bool additive, ValueArray& output, ValueArrayMask& pending, float w)
{
    auto blend = [&](const auto& in, const auto& mask, const auto& def, auto& out, BlobArray<bool>& wait, auto mix) {
        const uint32_t count = Smaller(Smaller(Smaller(in.size(), mask.size()), Smaller(def.size(), out.size())),
                                       wait.size());
        for (uint32_t i = 0; i < count; ++i)
        {
            if (!mask[i])
                continue;
            const auto base = wait[i] ? def[i] : out[i];
            out[i] = mix(in[i], base);
            wait[i] = false;
        }
    };
    const bool full = w >= 1.0f;
    auto linear = [&](const float4& in, const float4& base) {
        if (additive)
            return w * in + base;
        return full ? in : base + w * (in - base);
    };
    blend(input.m_Position, inputMask.m_Position, defaults.m_Position, output.m_Position, pending.m_Position, linear);
    blend(input.m_Scale, inputMask.m_Scale, defaults.m_Scale, output.m_Scale, pending.m_Scale, linear);
    blend(input.m_Quaternion, inputMask.m_Quaternion, defaults.m_Quaternion, output.m_Quaternion,
          pending.m_Quaternion, [&](const float4& in, const float4& base) {
              if (additive)
                  return QuatMul(base, ScaleRotation(in, w));
              return full ? in : Normalize(base + w * (Aligned(base, in) - base));
          });
    blend(input.m_Float, inputMask.m_Float, defaults.m_Float, output.m_Float, pending.m_Float,
          [&](float in, float base) {
              if (additive)
                  return in * w + base;
              return full ? in : in * w + (1.0f - w) * base;
          });
    blend(input.m_Int, inputMask.m_Int, defaults.m_Int, output.m_Int, pending.m_Int,
          [&](int32_t in, int32_t base) { return w > 0.5f ? in : base; });
}

void SubtractReferenceValues(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask)
{
    auto apply = [](const auto& ref, auto& val, const BlobArray<bool>& m, auto op) {
        const uint32_t count = Smaller(Smaller(ref.size(), val.size()), m.size());
        for (uint32_t i = 0; i < count; ++i)
        {
            if (m[i])
                val[i] = op(val[i], ref[i]);
        }
    };
    auto minus = [](const auto& v, const auto& r) { return v - r; };
    apply(reference.m_Position, values.m_Position, mask.m_Position, minus);
    apply(reference.m_Scale, values.m_Scale, mask.m_Scale, minus);
    apply(reference.m_Float, values.m_Float, mask.m_Float, minus);
    apply(reference.m_Quaternion, values.m_Quaternion, mask.m_Quaternion,
          [](const float4& v, const float4& r) { return Normalize(QuatMul(Conjugate(r), v)); });
}

void AddCycleOffsetValues(const ValueArray& start, const ValueArray& stop, ValueArray& values,
                          const ValueArrayMask& mask, float k)
{
    auto apply = [](const auto& a, const auto& b, auto& val, const BlobArray<bool>& m, auto op) {
        const uint32_t count = Smaller(Smaller(Smaller(a.size(), b.size()), val.size()), m.size());
        for (uint32_t i = 0; i < count; ++i)
        {
            if (m[i])
                val[i] = op(val[i], a[i], b[i]);
        }
    };
    auto linear = [k](const auto& v, const auto& s, const auto& e) { return v + k * (s - e); };
    apply(start.m_Position, stop.m_Position, values.m_Position, mask.m_Position, linear);
    apply(start.m_Scale, stop.m_Scale, values.m_Scale, mask.m_Scale, linear);
    apply(start.m_Float, stop.m_Float, values.m_Float, mask.m_Float, linear);
    apply(start.m_Quaternion, stop.m_Quaternion, values.m_Quaternion, mask.m_Quaternion,
          [k](const float4& v, const float4& s, const float4& e) {
              return Normalize(QuatMul(v, ScaleRotation(QuatMul(Conjugate(e), s), k)));
          });
}

} // namespace quorvin
