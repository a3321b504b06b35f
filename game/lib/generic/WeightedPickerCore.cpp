#include "game/lib/generic/WeightedPickerCore.h"

#include "engine/scripting/api/core/Random.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

WeightedPickerCore::WeightedPickerCore()
    : values(Runtime::New<System::Collections::Generic::List<System::Object*>>()),
      weights(Runtime::New<System::Collections::Generic::List<int32_t>>())
{
}

void WeightedPickerCore::AddBoxed(System::Object* value, int32_t weight)
{
    values->Add(value);
    weights->Add(weight);
}

void WeightedPickerCore::Clear()
{
    values->Clear();
    weights->Clear();
}

int32_t WeightedPickerCore::GetCount() const
{
    return values->GetCount();
}

System::Object* WeightedPickerCore::PickFor(int32_t draw) const
{
    int32_t sum = 0;
    const int32_t count = weights->GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        sum += weights->Get(i);
        if (draw <= sum)
            return values->Get(i);
    }
    return nullptr;
}

System::Object* WeightedPickerCore::PickBoxed() const
{
    return PickFor(NuvraEngine::Random::RandomRangeInt(1, 100));
}
