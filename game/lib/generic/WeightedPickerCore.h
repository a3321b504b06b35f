// WeightedPickerCore: the one body of WeightedPicker<T>: (value, weight) entries in insertion
// order, the values boxed (a class value is its own box, null stands for the default). A weight
// is the number of the 99 possible draws (1 to 99) that select its entry: PickFor walks the
// entries adding weights to a running sum and answers the first entry whose sum reaches the
// draw, or null when the entries run out first. Weights are not checked: 0 never wins, a
// negative weight lowers the sum for the entries after it. Managed object; main thread only.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

class WeightedPickerCore : public System::Object
{
public:
    void AddBoxed(System::Object* value, int32_t weight);
    void Clear();
    int32_t GetCount() const;

    // The entry selected by draw (1..99), or null.
    System::Object* PickFor(int32_t draw) const;
    // Draws with the engine's generator (NuvraEngine.Random.RandomRangeInt(1, 100): 99 is the
    // largest draw), also when there are no entries.
    System::Object* PickBoxed() const;

protected:
    WeightedPickerCore();

private:
    System::Collections::Generic::List<System::Object*>* values;
    System::Collections::Generic::List<int32_t>* weights;
};
