// WeightedPicker<T>: draws one value out of (value, weight) entries with the engine's random
// generator; the rules are WeightedPickerCore's, which every T shares. A draw that no entry
// covers gives the default of T (zero, or null for a class). Registers on first use
// ("Game.Generic.WeightedPicker`1"). Main thread only.
#pragma once

#include "game/lib/generic/GenericClasses.h"
#include "game/lib/generic/WeightedPickerCore.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

template <class T>
class WeightedPicker final : public WeightedPickerCore
{
public:
    WeightedPicker() {}

    void Add(T value, int32_t weight) { AddBoxed(Runtime::Box<T>(value), weight); }
    T Pick() const { return FromBox(PickBoxed()); }
    // The value that the draw (1..99) selects.
    T PickFor(int32_t draw) const { return FromBox(WeightedPickerCore::PickFor(draw)); }

    static void RegisterGenericInstance(Runtime::ClassBuilder<WeightedPicker>& builder)
    {
        builder.InstanceOf(GetGenericDefinition(GenericDefinition::WeightedPicker), {Runtime::ClassOf<T>()});
    }

private:
    static T FromBox(System::Object* box) { return box == nullptr ? T{} : Runtime::Unbox<T>(box); }
};
