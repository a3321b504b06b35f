/*
 * Copies the play states of a legacy `Animation` component into and out of a flat buffer, one
 * fixed-size record per state. Records are matched to states by position alone, so both ends must
 * hold the same states in the same order. In a record, byte 0 is the enabled flag, bytes 4 to 7
 * the weight and bytes 8 to 11 the time, both floats in the machine's own byte order. One static
 * instance serves the process through a shared provider slot.
 */
#include "engine/modules/animation/AnimationStateNetworkProvider.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/modules/animation/Animation.h"

#include <algorithm>
#include <cstring>

namespace
{
AnimationStateNetworkProvider gProvider;

Animation* AsAnimation(Nuvra::Object& object)
{
    return IsDerivedFrom(object.GetClassID(), Animation::kClassID) ? static_cast<Animation*>(&object) : nullptr;
}
} // namespace

int32_t AnimationStateNetworkProvider::GetStateCount(Nuvra::Object& object)
{
    Animation* animation = AsAnimation(object);
    return animation != nullptr ? animation->GetStateCount() : 0;
}

void AnimationStateNetworkProvider::WriteStates(Nuvra::Object& object, uint8_t* records, int32_t count)
{
    Animation* animation = AsAnimation(object);
    if (animation == nullptr || records == nullptr)
        return;
    // The smaller count bounds the loop: a buffer of 3 records for a component with 5 states takes
    // states 0 to 2.
    count = std::min(count, animation->GetStateCount());
    for (int32_t i = 0; i < count; ++i)
    {
        const AnimationState& state = *animation->GetStateAtIndex(i);
        uint8_t* record = records + size_t(i) * kRecordSize;
        // Bytes 1 to 3 are not written and keep what the buffer held.
        record[0] = state.IsEnabled() ? 1 : 0;
        const float weight = state.weight;
        const float time = float(state.GetTime());
        std::memcpy(record + 4, &weight, 4);
        std::memcpy(record + 8, &time, 4);
    }
}

void AnimationStateNetworkProvider::ReadStates(Nuvra::Object& object, const uint8_t* records, int32_t count)
{
    Animation* animation = AsAnimation(object);
    if (animation == nullptr || records == nullptr)
        return;
    Nuvra::TimeManager* clock = Nuvra::GetTimeManagerPtr();
    const double now = clock != nullptr ? clock->GetCurTime() : 0.0;
    count = std::min(count, animation->GetStateCount());
    for (int32_t i = 0; i < count; ++i)
    {
        AnimationState& state = *animation->GetStateAtIndex(i);
        const uint8_t* record = records + size_t(i) * kRecordSize;
        float weight = 0.0f, time = 0.0f;
        std::memcpy(&weight, record + 4, 4);
        std::memcpy(&time, record + 8, 4);
        state.SetEnabled(record[0] != 0, now);
        state.weight = weight;
        state.SetTime(double(time));
    }
}

void InstallAnimationStateNetworkProvider()
{
    SetAnimationStateNetworkProvider(&gProvider);
}

void UninstallAnimationStateNetworkProvider()
{
    // The slot is cleared only while it still holds this instance, so a provider set later by
    // other code stays.
    if (GetAnimationStateNetworkProvider() == &gProvider)
        SetAnimationStateNetworkProvider(nullptr);
}
