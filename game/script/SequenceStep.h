// SequenceStep: one step of a staged scene, in the landed form of the stored step sequences
// (MapSequenceStepEntry, DataTable43): value1 targetId, value2 targetId2 (a second target or a
// command's value), value3 durationMs, value4-6 vectorA (x, y, z thousandths, angles or colour
// channels), value7-9 vectorB, value10 targetKind (0 none, 1 the main actor, 2 a scene object,
// 3 the scene camera), value11 targetKind2, value12 motion (1 move, 2 rotate, 3 pause, 5 shake,
// 6 move relative, 7 wait), value13 command (1 speech, 2 effect, 3 animation, 4/5 camera follow
// on/off, 14 walk, 15 colour fade), value14 chain (1 after everything before it, else together
// with the step before), values the ten extra parameters. StepBuilder names those fields for the
// actions that fill one record and append it (a copy) again and again.
#pragma once

#include "game/data/records/MapSequence.h"

#include <cstdint>

using SequenceStep = MapSequenceStepEntry;

class StepBuilder
{
public:
    StepBuilder() { step.Init(0); }

    StepBuilder& TargetKind(int32_t v) { step.value10 = static_cast<uint8_t>(v); return *this; }
    StepBuilder& TargetId(int32_t v) { step.value1 = static_cast<uint16_t>(v); return *this; }
    StepBuilder& TargetKind2(int32_t v) { step.value11 = static_cast<uint8_t>(v); return *this; }
    StepBuilder& TargetId2(int32_t v) { step.value2 = static_cast<uint16_t>(v); return *this; }
    StepBuilder& Duration(int32_t ms) { step.value3 = ms; return *this; }
    StepBuilder& VectorA(int32_t x, int32_t y, int32_t z)
    {
        step.value4 = x;
        step.value5 = y;
        step.value6 = z;
        return *this;
    }
    StepBuilder& VectorB(int32_t x, int32_t y, int32_t z)
    {
        step.value7 = x;
        step.value8 = y;
        step.value9 = z;
        return *this;
    }
    StepBuilder& Motion(int32_t v) { step.value12 = static_cast<uint8_t>(v); return *this; }
    StepBuilder& Command(int32_t v) { step.value13 = static_cast<uint8_t>(v); return *this; }
    StepBuilder& Chain(int32_t v) { step.value14 = static_cast<uint8_t>(v); return *this; }
    StepBuilder& Extra(int32_t index, int32_t v)
    {
        step.values->At(index) = v;
        return *this;
    }
    // The wait that ends most staged actions: the main actor, d ms, motion 7, no command, chain 1.
    StepBuilder& Wait(int32_t ms) { return TargetKind(1).Duration(ms).Motion(7).Command(0).Chain(1); }

    const SequenceStep& Get() const { return step; }
    int32_t VectorAX() const { return step.value4; }
    int32_t VectorAY() const { return step.value5; }
    int32_t VectorAZ() const { return step.value6; }

private:
    SequenceStep step;
};
