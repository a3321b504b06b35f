// StepMotion: what a staged step's motion does to its target when the sequence reaches the step:
// 1 moves the target to vector A (a battle unit, target kinds 5 to 7, within its parent), 2 turns
// it to the angles of vector A (degrees), 4 turns it to face the point vector A (the short way
// round), 6 moves it to the second target's position offset by vector A, each a tween of the
// step's duration with the step's ease (extra 7: 1 out-quad, 2 in-cubic, other linear); vector A
// is in thousandths; 5 shakes it about where it stands (ShakeMotion). The other motions (3 pause,
// 7 wait) only take their time here. Targets are found by
// kind and id through the resolver the world installs (SetTargetResolver): the transform that
// stands for the target, or none, in which case the step gets no motion. A step's command is
// carried out by the runner the world installs (SetCommandRunner; none: commands do nothing),
// and the end a finished show sets for it by the world's end runner (SetCommandEndRunner).
// The battle's presentation installs its own pair (SetBattleHooks): the battle targets (kinds 5
// the field object, 6 and 7 the unit in slot id of the first and second side) are found by its
// resolver, and commands on them and the battle's commands 16, 17 and 18 go to its runner first;
// a command the battle's runner does not carry out goes on to the scene's runner (which places an
// effect in the scene, or on a battle target found through ResolveTarget), except 16, 17 and 18.
// StepGroupStart plays the motions and commands of one group of steps when the sequence reaches
// that group, handing the motions to the sequence's player. It reads the group's records where
// the player keeps them: a player's records are its own copies, and an entry of its array is
// never written again once recorded (a new show's steps go to a new array). Main thread.
#pragma once

#include "game/script/SequenceStep.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace NuvraEngine
{
class Transform;
struct Vector3;
}
namespace DG::Tweening
{
class Tween;
class Tweener;
}
class SequencePlayer;

namespace StepMotion
{
using TargetResolver = NuvraEngine::Transform* (*)(uint8_t kind, uint16_t id);
// Null: no target is found.
void SetTargetResolver(TargetResolver resolver);
NuvraEngine::Transform* ResolveTarget(uint8_t kind, uint16_t id);
// Starts the step's motion tween and answers it (none for a motion without an effect or a
// missing target).
DG::Tweening::Tween* Play(const SequenceStep& step);
// Turns the target at once to face the point, as motion 4 ends (none: nothing).
void FaceAt(NuvraEngine::Transform* target, const NuvraEngine::Vector3& point);
// The player whose sequence reached the step comes along (none for a step played on its own).
using CommandRunner = void (*)(const SequenceStep& step, SequencePlayer* owner);
void SetCommandRunner(CommandRunner runner);
// The step's command (none for command 0 or without a runner).
void RunCommand(const SequenceStep& step, SequencePlayer* owner = nullptr);
// The end of a step's command that the world holds (a speech bubble cleared, the camera's culling
// mask restored, a walk's speed restored), set when a show ends; installed by the world (none: nothing).
using CommandEndRunner = void (*)(const SequenceStep& step);
void SetCommandEndRunner(CommandEndRunner runner);
void RunCommandEnd(const SequenceStep& step);
// The same for a motion's end on a found target (the camera rig's snap to its follow position).
void SetMotionEndRunner(CommandEndRunner runner);
void RunMotionEnd(const SequenceStep& step);
// A show's sequence ended (completed or killed): what the world ends with it (the follows its
// commands started); installed by the world (none: nothing).
using ShowEndRunner = void (*)(SequencePlayer* owner);
void SetShowEndRunner(ShowEndRunner runner);
void RunShowEnd(SequencePlayer* owner);
// The main actor's scripted-move flag, set through the world (none: nothing). A move (motion 1)
// of the main actor (target kind 1) clears it as its tween starts and sets it again as the tween
// completes, so the body's own walk leaves the tween the transform; a show's end sets it too.
using ScriptedMoveFlagSetter = void (*)(bool value);
void SetScriptedMoveFlagSetter(ScriptedMoveFlagSetter setter);
void SetScriptedMoveFlag(bool value);
// True for a move of the main actor (motion 1 on target kind 1).
bool MovesMainActor(const SequenceStep& step);
// Target kinds 5..7 and commands 16..18 (any target): the battle's.
bool IsBattleTarget(uint8_t kind);
bool IsBattleCommand(const SequenceStep& step);
// True when it carried out the step's command.
using BattleCommandRunner = bool (*)(const SequenceStep& step, SequencePlayer* owner);
// Nulls: the battle's targets are not found and its commands go to the scene's runner alone.
void SetBattleHooks(TargetResolver resolver, BattleCommandRunner runner);
} // namespace StepMotion

// A shake of a target about its position at the start: strength (vector B, thousandths) per
// axis, the number of swings (extra 0; 0 or less: 10), each swing out along the strength turned
// about the vertical by the randomness (extra 1, degrees) one way, the next back the opposite
// way turned the other way; the swings shrink to nothing at the end, where the target stands at
// its start position again.
class ShakeMotion final : public System::Object
{
public:
    ShakeMotion() {}

    static ShakeMotion* New(NuvraEngine::Transform* target, const NuvraEngine::Vector3& strength, int32_t vibrations,
                            float randomness);
    // The offset from the start position at progress 0 to 1.
    NuvraEngine::Vector3 OffsetAt(float progress) const;
    void Apply(float progress);
    // The linear tween of the shake's progress over the seconds (not yet played by anyone).
    DG::Tweening::Tweener* NewTween(float seconds);
    int32_t GetVibrations() const { return vibrations; }

    static void RegisterClass(Runtime::ClassBuilder<ShakeMotion>& builder);

private:
    NuvraEngine::Transform* target = nullptr;
    float origin[3] = {};
    float strength[3] = {};
    int32_t vibrations = 0;
    float randomness = 0.0f;
};

class StepGroupStart final : public System::Object
{
public:
    StepGroupStart() {}

    // The motions started are handed to the owner (none: nobody), which stops them when killed.
    // The records first..end - 1 of steps are read as they are when the group starts: the caller
    // never changes them afterwards.
    static StepGroupStart* New(System::ArrayOf<SequenceStep>* steps, int32_t first, int32_t end,
                               SequencePlayer* owner = nullptr);
    void Invoke();
    int32_t GetStepCount() const { return end - first; }

    static void RegisterClass(Runtime::ClassBuilder<StepGroupStart>& builder);

private:
    System::ArrayOf<SequenceStep>* steps = nullptr;
    int32_t first = 0;
    int32_t end = 0;
    SequencePlayer* owner = nullptr;
};
