// Operations over value arrays and their constants: lookup by ID, copies (whole, through index
// maps, under a mask), the presence mask and weights, and the blends the playables use (mixer
// accumulation, override and additive layering, reference subtraction for additive clips, the
// loop-cycle offset). Every array passed to one call was built from the same constant. Rotations
// blend by normalised linear interpolation, the second rotation kept in the first one's
// hemisphere; bool and trigger values are never masked, weighted or blended. Plain functions,
// no allocation, no shared state: any thread, on records it owns.
#pragma once

#include "engine/modules/animation/runtime/ValueArray.h"

#include <cstdint>

namespace quorvin
{

// The position of the first entry whose ID is `id`; −1 for a null or empty constant or no match.
int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id);

void CopyValueArray(const ValueArray& source, ValueArray& destination);
// map: one int32 per destination entry, the source entry feeding it or −1.
void CopyValueArrayByDestinationMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                                    const ValueArrayConstant& destinationConstant, ValueArray& destination,
                                    const int32_t* map);
// map: one int32 per source entry, the destination entry it feeds or −1.
void CopyValueArrayBySourceMap(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                               const ValueArrayConstant& destinationConstant, ValueArray& destination,
                               const int32_t* map);
void CopyValueArrayMasked(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask);

void FillValueArrayMask(ValueArrayMask& mask, bool value);
inline void ClearValueArrayMask(ValueArrayMask& mask)
{
    FillValueArrayMask(mask, false);
}
void CopyValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source);
void AndValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source);
void InvertValueArrayMask(ValueArrayMask& mask);
void FillValueArrayWeight(ValueArrayWeight& weights, float value);

// Adds one mixer input of weight w.
void AccumulateValueArray(ValueArray& output, ValueArrayWeight& weights, ValueArrayMask& outputMask,
                          const ValueArray& input, const ValueArrayMask& inputMask, float w);
// Completes a mixer evaluation: the missing weight share from `defaults` (may be null), then
// every present rotation normalised.
void FinishValueArrayAccumulation(ValueArray& output, const ValueArrayMask& outputMask, const ValueArrayWeight& weights,
                                  const ValueArray* defaults);
// Lays one layer of weight w over the output; `pending` marks output values no layer wrote yet.
void BlendValueArrayLayer(const ValueArray& defaults, const ValueArray& input, const ValueArrayMask& inputMask,
                          bool additive, ValueArray& output, ValueArrayMask& pending, float w);
void SubtractReferenceValues(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask);
void AddCycleOffsetValues(const ValueArray& start, const ValueArray& stop, ValueArray& values,
                          const ValueArrayMask& mask, float k);

} // namespace quorvin
