// BattleGroundSlideRoutine: the routine of BattleGroundEffects::SlideRoutine. Its first step
// clears the ground's slide flag and starts the scenery root's move (-22.5 on z over 2 x the
// turn controller's time factor, linear), which sets the flag at its end; it then waits frame by
// frame until the flag is set. Without a scenery root the slide is done at once. Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class BattleGroundEffects;

class BattleGroundSlideRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    BattleGroundSlideRoutine() {}
    explicit BattleGroundSlideRoutine(BattleGroundEffects* owner) : ground(owner) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return nullptr; }
    void Reset() override {}
    // The move's end: the ground's slide is done.
    void Finish();

    static void RegisterClass(Runtime::ClassBuilder<BattleGroundSlideRoutine>& builder);

private:
    BattleGroundEffects* ground = nullptr;
    int32_t state = 0;
};
