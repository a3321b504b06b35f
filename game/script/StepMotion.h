// StepMotion: what a staged step's motion does to its target when the sequence reaches the step:
// 1 moves the target to vector A, 2 turns it to the angles of vector A (degrees), 6 moves it to
// the second target's position offset by vector A, each a tween of the step's duration with the
// step's ease (extra 7: 1 out-quad, 2 in-cubic, other linear); vector A is in thousandths. The
// other motions (3 pause, 4, 5 shake, 7 wait) only take their time here. Targets are found by
// kind and id through the resolver the world installs (SetTargetResolver): the transform that
// stands for the target, or none, in which case the step gets no motion. A step's command is
// carried out by the runner the world installs (SetCommandRunner; none: commands do nothing).
// StepGroupStart plays the motions and commands of one group of steps (the steps copied) when the
// sequence reaches that group. Main thread.
#pragma once

#include "game/script/SequenceStep.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace NuvraEngine
{
class Transform;
}

namespace StepMotion
{
using TargetResolver = NuvraEngine::Transform* (*)(uint8_t kind, uint16_t id);
// Null: no target is found.
void SetTargetResolver(TargetResolver resolver);
NuvraEngine::Transform* ResolveTarget(uint8_t kind, uint16_t id);
// Starts the step's motion tween (none for a motion without an effect or a missing target);
// true when one was started.
bool Play(const SequenceStep& step);
using CommandRunner = void (*)(const SequenceStep& step);
void SetCommandRunner(CommandRunner runner);
// The step's command (none for command 0 or without a runner).
void RunCommand(const SequenceStep& step);
} // namespace StepMotion

class StepGroupStart final : public System::Object
{
public:
    StepGroupStart() {}

    static StepGroupStart* New(System::ArrayOf<SequenceStep>* steps, int32_t first, int32_t end);
    void Invoke();
    int32_t GetStepCount() const { return steps == nullptr ? 0 : steps->GetLength(); }

    static void RegisterClass(Runtime::ClassBuilder<StepGroupStart>& builder);

private:
    System::ArrayOf<SequenceStep>* steps = nullptr;
};
