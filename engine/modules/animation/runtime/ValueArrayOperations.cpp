/*
 * Copies, masks, accumulates, layers and offsets animated values held in one array per kind. A
 * weighted blend has two phases: AccumulateValueArray adds one input per call while the output
 * mask and weights record what was written and how much, then FinishValueArrayAccumulation makes
 * up missing weight from defaults and normalizes rotations. BlendValueArrayLayer instead stacks
 * layers in call order, with a pending mask marking the values no layer has written yet.
 * SubtractReferenceValues produces the differences that an additive layer adds back. The blending
 * loops stop at the shortest array involved and leave any surplus untouched.
 */
#include "engine/modules/animation/runtime/ValueArrayOperations.h"

namespace quorvin
{

namespace
{
uint32_t Smaller(uint32_t a, uint32_t b)
{
    return a < b ? a : b;
}

// Copies the common prefix only: 5 source values into 3 places copy 3, and 3 into 5 leave the last
// 2 destination values as they were.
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
        if (from < source.m_BoolValues.size() && to < destination.m_BoolValues.size())
            destination.m_BoolValues[to] = source.m_BoolValues[from];
        break;
    case kFloatType:
        if (from < source.m_FloatValues.size() && to < destination.m_FloatValues.size())
            destination.m_FloatValues[to] = source.m_FloatValues[from];
        break;
    case kIntType:
        if (from < source.m_IntValues.size() && to < destination.m_IntValues.size())
            destination.m_IntValues[to] = source.m_IntValues[from];
        break;
    case kPositionType:
        if (from < source.m_PositionValues.size() && to < destination.m_PositionValues.size())
            destination.m_PositionValues[to] = source.m_PositionValues[from];
        break;
    case kQuaternionType:
        if (from < source.m_QuaternionValues.size() && to < destination.m_QuaternionValues.size())
            destination.m_QuaternionValues[to] = source.m_QuaternionValues[from];
        break;
    case kScaleType:
        if (from < source.m_ScaleValues.size() && to < destination.m_ScaleValues.size())
            destination.m_ScaleValues[to] = source.m_ScaleValues[from];
        break;
    default: break;
    }
}

// Both `s` and `d` are entry positions in the layouts, and the entries there give the slot indices
// for the actual copy. `s` is signed because a map marks an unmapped value with a negative number,
// which has to be rejected before the cast to unsigned.
void CopyMapped(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                const ValueArrayConstant& destinationConstant, ValueArray& destination, int32_t s, uint32_t d)
{
    if (s < 0 || uint32_t(s) >= sourceConstant.m_ValueArray.size() || d >= destinationConstant.m_ValueArray.size())
        return;
    const ValueConstant& from = sourceConstant.m_ValueArray[uint32_t(s)];
    const ValueConstant& to = destinationConstant.m_ValueArray[d];
    // The kinds must be identical, so a trigger is not copied into a bool even though both live in
    // the bool array. A mismatch leaves the destination value unchanged.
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

// The bool slot is left out because a mask never has elements in it. `Record` is a template
// parameter so that the same walk can take a const or a mutable mask.
template <class Record, class F>
void ForEachMaskSlot(Record& mask, F&& f)
{
    f(mask.m_IntValues);
    f(mask.m_FloatValues);
    f(mask.m_PositionValues);
    f(mask.m_QuaternionValues);
    f(mask.m_ScaleValues);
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
        // The output mask doubles as a record of which values have been started. The first input
        // to reach a value clears its old sum and weight, so the caller has to clear the mask
        // before a new blend but need not clear the values or weights.
        if (!outputMask[i])
        {
            weights[i] = 0.0f;
            output[i] = zero;
            outputMask[i] = true;
        }
        // The weight is summed beside the value so that the finishing step knows how much is
        // missing. Inputs 2 at 0.25 and 4 at 0.75 give the value 0.5 + 3 = 3.5 and the weight 1.
        weights[i] += w;
        output[i] = add(output[i], input[i], w);
    }
}
} // namespace

// The result is the entry's position in the layout, not its slot index; the slot is read from that
// entry's `m_Index`. With duplicate IDs the first entry wins, and a null constant gives -1 like an
// unknown ID.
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

// Values are matched by slot position alone, without any layout, so the copy is meaningful only
// between arrays that number their slots the same way. Use the mapped copies below when the
// layouts differ.
void CopyValueArray(const ValueArray& source, ValueArray& destination)
{
    CopySlot(source.m_BoolValues, destination.m_BoolValues);
    CopySlot(source.m_IntValues, destination.m_IntValues);
    CopySlot(source.m_FloatValues, destination.m_FloatValues);
    CopySlot(source.m_PositionValues, destination.m_PositionValues);
    CopySlot(source.m_QuaternionValues, destination.m_QuaternionValues);
    CopySlot(source.m_ScaleValues, destination.m_ScaleValues);
}

// `map` needs one element per destination entry, each naming a source entry. The map {2, -1} gives
// destination entry 0 the value of source entry 2 and leaves entry 1 alone.
void CopyValueArrayByDestinationMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                                    const ValueArrayConstant& destinationConstant, ValueArray& destination,
                                    const int32_t* map)
{
    for (uint32_t i = 0; i < destinationConstant.m_ValueArray.size(); ++i)
        CopyMapped(sourceConstant, source, destinationConstant, destination, map[i], i);
}

// The reverse direction: `map` needs one element per source entry, each naming a destination
// entry. If two source entries name the same destination, the later one wins.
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

// Bools and triggers are not copied, as the mask can't mark them. Values whose flag is false keep
// what the destination held.
void CopyValueArrayMasked(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask)
{
    MaskedSlot(source.m_IntValues, destination.m_IntValues, mask.m_IntValues);
    MaskedSlot(source.m_FloatValues, destination.m_FloatValues, mask.m_FloatValues);
    MaskedSlot(source.m_PositionValues, destination.m_PositionValues, mask.m_PositionValues);
    MaskedSlot(source.m_QuaternionValues, destination.m_QuaternionValues, mask.m_QuaternionValues);
    MaskedSlot(source.m_ScaleValues, destination.m_ScaleValues, mask.m_ScaleValues);
}

void FillValueArrayMask(ValueArrayMask& mask, bool value)
{
    ForEachMaskSlot(mask,
                    [value](BlobArray<bool>& slot)
                    {
                        for (uint32_t i = 0; i < slot.size(); ++i)
                            slot[i] = value;
                    });
}

void CopyValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source)
{
    CopySlot(source.m_IntValues, destination.m_IntValues);
    CopySlot(source.m_FloatValues, destination.m_FloatValues);
    CopySlot(source.m_PositionValues, destination.m_PositionValues);
    CopySlot(source.m_QuaternionValues, destination.m_QuaternionValues);
    CopySlot(source.m_ScaleValues, destination.m_ScaleValues);
}

// Unlike a copy, this walks the whole destination: a flag with no counterpart in a shorter source
// counts as false there and is cleared. The result can therefore only lose flags.
void AndValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source)
{
    auto andSlot = [](BlobArray<bool>& d, const BlobArray<bool>& s)
    {
        for (uint32_t i = 0; i < d.size(); ++i)
            d[i] = d[i] && (i < s.size() && s[i]);
    };
    andSlot(destination.m_IntValues, source.m_IntValues);
    andSlot(destination.m_FloatValues, source.m_FloatValues);
    andSlot(destination.m_PositionValues, source.m_PositionValues);
    andSlot(destination.m_QuaternionValues, source.m_QuaternionValues);
    andSlot(destination.m_ScaleValues, source.m_ScaleValues);
}

// Turns a mask of written values into one of values still to be written, and back.
void InvertValueArrayMask(ValueArrayMask& mask)
{
    ForEachMaskSlot(mask,
                    [](BlobArray<bool>& slot)
                    {
                        for (uint32_t i = 0; i < slot.size(); ++i)
                            slot[i] = !slot[i];
                    });
}

// Sets the same slots that a mask covers, so weights and masks stay parallel.
void FillValueArrayWeight(ValueArrayWeight& weights, float value)
{
    for (BlobArray<float>* slot : {&weights.m_IntValues, &weights.m_FloatValues, &weights.m_PositionValues,
                                   &weights.m_QuaternionValues, &weights.m_ScaleValues})
    {
        for (uint32_t i = 0; i < slot->size(); ++i)
            (*slot)[i] = value;
    }
}

// Call once per input, then FinishValueArrayAccumulation once. `w` is used as given, so the
// inputs' weights should sum to at most 1 for the result to be an average completed by the
// defaults.
void AccumulateValueArray(ValueArray& output, ValueArrayWeight& weights, ValueArrayMask& outputMask,
                          const ValueArray& input, const ValueArrayMask& inputMask, float w)
{
    auto linear = [](const float4& sum, const float4& in, float k) { return sum + k * in; };
    // A quaternion and its negative are the same rotation, so adding them with opposite signs
    // would cancel them out. Aligning each input to the running sum avoids that; the sum is not of
    // unit length until the finishing step.
    auto rotation = [](const float4& sum, const float4& in, float k) { return sum + Aligned(sum, k * in); };
    const float4 zero(0, 0, 0, 0);
    AccumulateSlot(output.m_PositionValues, weights.m_PositionValues, outputMask.m_PositionValues,
                   input.m_PositionValues, inputMask.m_PositionValues, w, zero, linear);
    AccumulateSlot(output.m_QuaternionValues, weights.m_QuaternionValues, outputMask.m_QuaternionValues,
                   input.m_QuaternionValues, inputMask.m_QuaternionValues, w, zero, rotation);
    AccumulateSlot(output.m_ScaleValues, weights.m_ScaleValues, outputMask.m_ScaleValues, input.m_ScaleValues,
                   inputMask.m_ScaleValues, w, zero, linear);
    AccumulateSlot(output.m_FloatValues, weights.m_FloatValues, outputMask.m_FloatValues, input.m_FloatValues,
                   inputMask.m_FloatValues, w, 0.0f, [](float sum, float in, float k) { return sum + k * in; });
    // An int takes the value of the input with the largest weight (the earlier one on a tie).
    const uint32_t ints = Smaller(
        Smaller(output.m_IntValues.size(), input.m_IntValues.size()),
        Smaller(inputMask.m_IntValues.size(), Smaller(outputMask.m_IntValues.size(), weights.m_IntValues.size())));
    for (uint32_t i = 0; i < ints; ++i)
    {
        if (!inputMask.m_IntValues[i])
            continue;
        if (!outputMask.m_IntValues[i])
        {
            // Starting at -1 rather than 0 lets an input with weight 0 still supply a value. For
            // ints the weight slot then holds the largest weight so far, not a sum: 5 at 0.3, 7 at
            // 0.3 and 9 at 0.4 give 5, still 5, then 9.
            weights.m_IntValues[i] = -1.0f;
            output.m_IntValues[i] = 0;
            outputMask.m_IntValues[i] = true;
        }
        if (w > weights.m_IntValues[i])
        {
            weights.m_IntValues[i] = w;
            output.m_IntValues[i] = input.m_IntValues[i];
        }
    }
}

// Ints need no finishing, because each already holds the value of one input. With null defaults
// the missing weight is not made up and the linear values stay plain weighted sums, but rotations
// are still normalized.
void FinishValueArrayAccumulation(ValueArray& output, const ValueArrayMask& outputMask, const ValueArrayWeight& weights,
                                  const ValueArray* defaults)
{
    if (defaults != nullptr)
    {
        auto fill = [](auto& out, const auto& mask, const BlobArray<float>& weight, const auto& def, auto add)
        {
            const uint32_t count = Smaller(Smaller(out.size(), mask.size()), Smaller(weight.size(), def.size()));
            for (uint32_t i = 0; i < count; ++i)
            {
                // Only values that some input wrote are completed. An input of 5 at weight 0.6 has
                // summed to 3; with a default of 10 the missing 0.4 adds 4 and gives 7. At a
                // weight of 1 or more the sum is left alone.
                if (mask[i] && weight[i] < 1.0f)
                    out[i] = add(out[i], def[i], 1.0f - weight[i]);
            }
        };
        auto linear = [](const float4& sum, const float4& d, float k) { return sum + k * d; };
        fill(output.m_PositionValues, outputMask.m_PositionValues, weights.m_PositionValues, defaults->m_PositionValues,
             linear);
        fill(output.m_ScaleValues, outputMask.m_ScaleValues, weights.m_ScaleValues, defaults->m_ScaleValues, linear);
        fill(output.m_QuaternionValues, outputMask.m_QuaternionValues, weights.m_QuaternionValues,
             defaults->m_QuaternionValues,
             [](const float4& sum, const float4& d, float k) { return sum + Aligned(sum, k * d); });
        fill(output.m_FloatValues, outputMask.m_FloatValues, weights.m_FloatValues, defaults->m_FloatValues,
             [](float sum, float d, float k) { return sum + k * d; });
    }
    // This has to come after the defaults are added, since that changes the length too. Unwritten
    // rotations are skipped because their contents do not belong to this blend.
    const uint32_t rotations = Smaller(output.m_QuaternionValues.size(), outputMask.m_QuaternionValues.size());
    for (uint32_t i = 0; i < rotations; ++i)
    {
        if (outputMask.m_QuaternionValues[i])
            output.m_QuaternionValues[i] = Normalize(output.m_QuaternionValues[i]);
    }
}

// Call once per layer from bottom to top with the same `output` and `pending`. The caller sets the
// pending flags before the first layer; flags still set at the end mark values that no layer
// touched and whose output was never written.
void BlendValueArrayLayer(const ValueArray& defaults, const ValueArray& input, const ValueArrayMask& inputMask,
                          bool additive, ValueArray& output, ValueArrayMask& pending, float w)
{
    auto blend = [&](const auto& in, const auto& mask, const auto& def, auto& out, BlobArray<bool>& wait, auto mix)
    {
        const uint32_t count =
            Smaller(Smaller(Smaller(in.size(), mask.size()), Smaller(def.size(), out.size())), wait.size());
        for (uint32_t i = 0; i < count; ++i)
        {
            if (!mask[i])
                continue;
            // The first layer to write a value blends from its default, because the output still
            // holds old contents; later layers blend from the result below them. The flag is
            // cleared even at weight 0, since the output then holds a valid value.
            const auto base = wait[i] ? def[i] : out[i];
            out[i] = mix(in[i], base);
            wait[i] = false;
        }
    };
    // A weight of 1 or more replaces the value exactly, without rounding, and can't overshoot the
    // input. Additive layers don't use this and scale by `w` as given.
    const bool full = w >= 1.0f;
    auto linear = [&](const float4& in, const float4& base)
    {
        if (additive)
            return w * in + base;
        return full ? in : base + w * (in - base);
    };
    blend(input.m_PositionValues, inputMask.m_PositionValues, defaults.m_PositionValues, output.m_PositionValues,
          pending.m_PositionValues, linear);
    blend(input.m_ScaleValues, inputMask.m_ScaleValues, defaults.m_ScaleValues, output.m_ScaleValues,
          pending.m_ScaleValues, linear);
    blend(input.m_QuaternionValues, inputMask.m_QuaternionValues, defaults.m_QuaternionValues,
          output.m_QuaternionValues, pending.m_QuaternionValues,
          [&](const float4& in, const float4& base)
          {
              // The scaled difference is multiplied on the right of the base, matching the order
              // in which SubtractReferenceValues forms it. Swapping the factors would apply the
              // difference in another frame.
              if (additive)
                  return QuatMul(base, ScaleRotation(in, w));
              // A normalized linear blend: the input is aligned to the base so that it takes the
              // shorter way round, and the result is brought back to unit length.
              return full ? in : Normalize(base + w * (Aligned(base, in) - base));
          });
    blend(input.m_FloatValues, inputMask.m_FloatValues, defaults.m_FloatValues, output.m_FloatValues,
          pending.m_FloatValues,
          [&](float in, float base)
          {
              if (additive)
                  return in * w + base;
              // With `w` 0.25, an input of 8 over a base of 4 gives 2 + 3 = 5.
              return full ? in : in * w + (1.0f - w) * base;
          });
    // Ints can't be mixed, so the layer's value is taken only above half weight; at exactly 0.5
    // the base stays. Additive layers follow the same rule and replace the int rather than add to
    // it.
    blend(input.m_IntValues, inputMask.m_IntValues, defaults.m_IntValues, output.m_IntValues, pending.m_IntValues,
          [&](int32_t in, int32_t base) { return w > 0.5f ? in : base; });
}

// Turns absolute values into differences from a reference, in place. A value of 7 against a
// reference of 5 becomes 2, and an additive layer at weight 0.5 over a base of 10 then gives 11.
// Ints are left as they are.
void SubtractReferenceValues(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask)
{
    auto apply = [](const auto& ref, auto& val, const BlobArray<bool>& m, auto op)
    {
        const uint32_t count = Smaller(Smaller(ref.size(), val.size()), m.size());
        for (uint32_t i = 0; i < count; ++i)
        {
            if (m[i])
                val[i] = op(val[i], ref[i]);
        }
    };
    auto minus = [](const auto& v, const auto& r) { return v - r; };
    apply(reference.m_PositionValues, values.m_PositionValues, mask.m_PositionValues, minus);
    apply(reference.m_ScaleValues, values.m_ScaleValues, mask.m_ScaleValues, minus);
    apply(reference.m_FloatValues, values.m_FloatValues, mask.m_FloatValues, minus);
    // The difference is formed so that the reference times the difference gives the original
    // rotation back. The conjugate is the inverse only for unit quaternions, so the reference
    // rotations have to be normalized.
    apply(reference.m_QuaternionValues, values.m_QuaternionValues, mask.m_QuaternionValues,
          [](const float4& v, const float4& r) { return Normalize(QuatMul(Conjugate(r), v)); });
}

// Shifts values by the fraction `k` of the gap between a clip's stop and start values, so that the
// end of a cycle can meet its beginning. Ints are left as they are.
void AddCycleOffsetValues(const ValueArray& start, const ValueArray& stop, ValueArray& values,
                          const ValueArrayMask& mask, float k)
{
    auto apply = [](const auto& a, const auto& b, auto& val, const BlobArray<bool>& m, auto op)
    {
        const uint32_t count = Smaller(Smaller(Smaller(a.size(), b.size()), val.size()), m.size());
        for (uint32_t i = 0; i < count; ++i)
        {
            if (m[i])
                val[i] = op(val[i], a[i], b[i]);
        }
    };
    // With start 0, stop 10 and `k` 1, a value of 10 becomes 0; with `k` 0.5, a value of 5 also
    // becomes 0. With `k` 0 nothing changes.
    auto linear = [k](const auto& v, const auto& s, const auto& e) { return v + k * (s - e); };
    apply(start.m_PositionValues, stop.m_PositionValues, values.m_PositionValues, mask.m_PositionValues, linear);
    apply(start.m_ScaleValues, stop.m_ScaleValues, values.m_ScaleValues, mask.m_ScaleValues, linear);
    apply(start.m_FloatValues, stop.m_FloatValues, values.m_FloatValues, mask.m_FloatValues, linear);
    // The rotation form of the same shift: the conjugate of the stop times the start is the turn
    // that leads from stop to start. It is scaled by `k` and applied on the right, so an unscaled
    // turn takes the stop rotation exactly to the start.
    apply(start.m_QuaternionValues, stop.m_QuaternionValues, values.m_QuaternionValues, mask.m_QuaternionValues,
          [k](const float4& v, const float4& s, const float4& e)
          { return Normalize(QuatMul(v, ScaleRotation(QuatMul(Conjugate(e), s), k))); });
}

} // namespace quorvin
