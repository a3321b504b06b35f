/*
 * Carries out staged steps when their group is reached. StepGroupStart::Invoke walks its range of
 * records, sends each command to the installed runners and has StepMotion::Play build a tween on
 * the resolved transform, which goes to the owning player. The world and the battle plug in
 * through function pointers kept in file-level state, so they have to be installed before steps
 * can have an effect on targets. Shakes go through a ShakeMotion object, whose progress is tweened
 * in place of the transform.
 */
#include "game/script/StepMotion.h"

#include "game/script/SequencePlayer.h"

#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/math/Vector3.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Ease.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"

#include <algorithm>
#include <cmath>

namespace
{
using NuvraEngine::Transform;
using NuvraEngine::Vector3;

constexpr uint8_t kMoveMotion = 1;
constexpr uint8_t kTurnMotion = 2;
constexpr uint8_t kLookMotion = 4;
constexpr uint8_t kShakeMotion = 5;
constexpr uint8_t kMoveRelativeMotion = 6;
constexpr int32_t kVibrationsExtra = 0;
constexpr int32_t kRandomnessExtra = 1;
constexpr int32_t kDefaultVibrations = 10;
constexpr float kPi = 3.14159265358979f;
constexpr int32_t kEaseExtra = 7;

// These hooks are shared by all players. They start null and are tested before a call, so a step
// that runs before its hook is installed is skipped rather than failing.
StepMotion::TargetResolver s_Resolver = nullptr;
StepMotion::CommandRunner s_CommandRunner = nullptr;
StepMotion::TargetResolver s_BattleResolver = nullptr;
StepMotion::BattleCommandRunner s_BattleRunner = nullptr;
StepMotion::CommandEndRunner s_CommandEndRunner = nullptr;
StepMotion::CommandEndRunner s_MotionEndRunner = nullptr;
StepMotion::ShowEndRunner s_ShowEndRunner = nullptr;
StepMotion::ScriptedMoveFlagSetter s_ScriptedMoveFlagSetter = nullptr;
constexpr uint8_t kMainActorTarget = 1;
// Both ends of the target and command ranges are inclusive.
constexpr uint8_t kFirstBattleTarget = 5;
constexpr uint8_t kLastBattleTarget = 7;
constexpr uint8_t kFirstBattleCommand = 16;
constexpr uint8_t kLastBattleCommand = 18;

// The tween accessors work on plain float arrays; the array passed must have room for three
// values.
void Store(const Vector3& v, float* values)
{
    values[0] = v.x;
    values[1] = v.y;
    values[2] = v.z;
}

void ReadPosition(System::Object* target, float* values)
{
    Store(static_cast<Transform*>(target)->get_position(), values);
}

void WritePosition(System::Object* target, const float* values)
{
    static_cast<Transform*>(target)->set_position(Vector3{values[0], values[1], values[2]});
}

void ReadLocalPosition(System::Object* target, float* values)
{
    Store(static_cast<Transform*>(target)->get_localPosition(), values);
}

void WriteLocalPosition(System::Object* target, const float* values)
{
    static_cast<Transform*>(target)->set_localPosition(Vector3{values[0], values[1], values[2]});
}

void ReadAngles(System::Object* target, float* values)
{
    Store(static_cast<Transform*>(target)->get_eulerAngles(), values);
}

void WriteAngles(System::Object* target, const float* values)
{
    static_cast<Transform*>(target)->set_rotation(NuvraEngine::Quaternion::Euler(values[0], values[1], values[2]));
}

// Any ease number other than 1 and 2, negative ones included, gives a linear tween.
DG::Tweening::Ease EaseOf(const SequenceStep& step)
{
    switch (step.values->At(kEaseExtra))
    {
    case 1: return DG::Tweening::Ease::OutQuad;
    case 2: return DG::Tweening::Ease::InCubic;
    default: return DG::Tweening::Ease::Linear;
    }
}

Vector3 Thousandths(int32_t x, int32_t y, int32_t z)
{
    return Vector3{static_cast<float>(x) / 1000.0f, static_cast<float>(y) / 1000.0f, static_cast<float>(z) / 1000.0f};
}

// The angles that face the point from where the target stands, each within half a turn of the
// angle it has now (the turn takes the short way); the angles it has when it stands on the point.
Vector3 LookAngles(Transform* target, const Vector3& point)
{
    const Vector3 now = target->get_eulerAngles();
    const Vector3 direction = point - target->get_position();
    // Compares the squared length, so a point nearer than 0.00001 units counts as the same place.
    // Such a direction is too short to give a facing.
    if (direction.x * direction.x + direction.y * direction.y + direction.z * direction.z < 1e-10f)
        return now;
    const Vector3 facing = NuvraEngine::Quaternion::LookRotation(direction).eulerAngles();
    // Brings the difference into -180 to 180 before adding it. From 350 to 10 the difference is
    // -340, its remainder is 20, and the end becomes 370: the tween turns 20 degrees forward
    // instead of 340 back.
    auto nearest = [](float to, float from) { return from + std::remainder(to - from, 360.0f); };
    return Vector3{nearest(facing.x, now.x), nearest(facing.y, now.y), nearest(facing.z, now.z)};
}

// The shake tweens its progress (0 to 1); the target sits at its origin plus the offset of that
// progress.
void ReadShakeProgress(System::Object*, float* values)
{
    // The object keeps no progress of its own, so the tween starts from 0 whenever it asks.
    values[0] = 0.0f;
}

void WriteShakeProgress(System::Object* target, const float* values)
{
    static_cast<ShakeMotion*>(target)->Apply(values[0]);
}

// The completion of a tween that moved the main actor: its body's own walk drives it again.
void ReleaseScriptedMove()
{
    StepMotion::SetScriptedMoveFlag(true);
}
} // namespace

// The origin is read here, when the shake is made, and not on the first tween update; the target
// has to stand at its resting place by then.
ShakeMotion* ShakeMotion::New(Transform* target, const Vector3& strength, int32_t vibrations, float randomness)
{
    ShakeMotion* made = Runtime::New<ShakeMotion>();
    made->target = target;
    Store(target->get_position(), made->origin);
    Store(strength, made->strength);
    // Also keeps the count at 1 or more, which OffsetAt needs for its last swing index, vibrations
    // - 1, to be valid.
    made->vibrations = vibrations > 0 ? vibrations : kDefaultVibrations;
    made->randomness = randomness;
    return made;
}

DG::Tweening::Tweener* ShakeMotion::NewTween(float seconds)
{
    const float end = 1.0f;
    // The tween's object is the ShakeMotion, not the transform, and it has one component, the
    // progress.
    DG::Tweening::Tweener* tween = DG::Tweening::DOTween::To(this, &ReadShakeProgress, &WriteShakeProgress, &end, 1, seconds);
    // OffsetAt already shapes the swings and their fading; another ease here would make the swings
    // uneven in time.
    tween->SetEase(DG::Tweening::Ease::Linear);
    return tween;
}

Vector3 ShakeMotion::OffsetAt(float progress) const
{
    const float p = std::clamp(progress, 0.0f, 1.0f);
    // With 10 vibrations, progress 0.25 gives 2.5 and so swing 2, an outward one. Progress 1 would
    // give swing 10, which is limited to 9.
    const int32_t swing = std::min(static_cast<int32_t>(p * static_cast<float>(vibrations)), vibrations - 1);
    const bool back = swing % 2 == 1;
    const float angle = (back ? randomness : -randomness) * kPi / 180.0f;
    // The sine is zero wherever one swing passes to the next, so the change of sign and angle
    // causes no jump. With 10 vibrations the size at 0.25 is 0.75 * 1 = 0.75, and at 0.35, in
    // swing 3, it is -0.65. The factor 1 - p brings it to 0 at the end.
    const float size = (back ? -1.0f : 1.0f) * (1.0f - p) * std::fabs(std::sin(kPi * static_cast<float>(vibrations) * p));
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Turns x and z about the vertical axis; the y strength is scaled but not turned.
    return Vector3{size * (c * strength[0] + s * strength[2]), size * strength[1], size * (c * strength[2] - s * strength[0])};
}

void ShakeMotion::Apply(float progress)
{
    if (target == nullptr)
        return;
    // Sets the position from the stored origin, not from the current one, so offsets do not add
    // up. Anything else that moves the target during the shake is overwritten.
    target->set_position(Vector3{origin[0], origin[1], origin[2]} + OffsetAt(progress));
}

void ShakeMotion::RegisterClass(Runtime::ClassBuilder<ShakeMotion>& builder)
{
    builder.Field("target", &ShakeMotion::target);
}

void StepMotion::SetTargetResolver(TargetResolver resolver)
{
    s_Resolver = resolver;
}

// A battle kind is looked up with the battle's resolver alone: if that is not installed or finds
// nothing, the scene's resolver is not tried.
Transform* StepMotion::ResolveTarget(uint8_t kind, uint16_t id)
{
    const TargetResolver resolver = IsBattleTarget(kind) ? s_BattleResolver : s_Resolver;
    return resolver != nullptr ? resolver(kind, id) : nullptr;
}

// Decides the resolver in ResolveTarget, the first runner in RunCommand and the local-space move
// in Play, so a change to the range affects all three.
bool StepMotion::IsBattleTarget(uint8_t kind)
{
    return kind >= kFirstBattleTarget && kind <= kLastBattleTarget;
}

// Either condition is enough: command 2 on target kind 6 counts, and so does command 17 with
// target kind 0.
bool StepMotion::IsBattleCommand(const SequenceStep& step)
{
    return IsBattleTarget(step.value10) || (step.value13 >= kFirstBattleCommand && step.value13 <= kLastBattleCommand);
}

void StepMotion::SetBattleHooks(TargetResolver resolver, BattleCommandRunner runner)
{
    s_BattleResolver = resolver;
    s_BattleRunner = runner;
}

void StepMotion::SetCommandRunner(CommandRunner runner)
{
    s_CommandRunner = runner;
}

void StepMotion::RunCommand(const SequenceStep& step, SequencePlayer* owner)
{
    if (step.value13 == 0)
        return;
    if (IsBattleCommand(step) && s_BattleRunner != nullptr && s_BattleRunner(step, owner))
        return;
    // Looks at the command number alone, not at the target kind. Command 2 on kind 6, refused by
    // the battle's runner, therefore still reaches the scene's runner, while a refused 17 ends
    // here.
    const bool battleOnly = step.value13 >= kFirstBattleCommand && step.value13 <= kLastBattleCommand;
    if (!battleOnly && s_CommandRunner != nullptr)
        s_CommandRunner(step, owner);
}

void StepMotion::SetCommandEndRunner(CommandEndRunner runner)
{
    s_CommandEndRunner = runner;
}

// Unlike RunCommand this has no battle branch: steps on battle targets go to the same end runner.
void StepMotion::RunCommandEnd(const SequenceStep& step)
{
    if (step.value13 != 0 && s_CommandEndRunner != nullptr)
        s_CommandEndRunner(step);
}

void StepMotion::SetMotionEndRunner(CommandEndRunner runner)
{
    s_MotionEndRunner = runner;
}

void StepMotion::RunMotionEnd(const SequenceStep& step)
{
    if (step.value12 != 0 && s_MotionEndRunner != nullptr)
        s_MotionEndRunner(step);
}

void StepMotion::SetShowEndRunner(ShowEndRunner runner)
{
    s_ShowEndRunner = runner;
}

void StepMotion::RunShowEnd(SequencePlayer* owner)
{
    if (s_ShowEndRunner != nullptr)
        s_ShowEndRunner(owner);
}

void StepMotion::SetScriptedMoveFlagSetter(ScriptedMoveFlagSetter setter)
{
    s_ScriptedMoveFlagSetter = setter;
}

void StepMotion::SetScriptedMoveFlag(bool value)
{
    if (s_ScriptedMoveFlagSetter != nullptr)
        s_ScriptedMoveFlagSetter(value);
}

// A relative move (6), turn or shake of the main actor does not count, so Play leaves the
// scripted-move flag alone for those.
bool StepMotion::MovesMainActor(const SequenceStep& step)
{
    return step.value12 == kMoveMotion && step.value10 == kMainActorTarget;
}

// Resolves the target and works out the end values once, as the step starts; a target or second
// target that moves later does not change where the tween ends. Null means there is nothing for
// the player to track.
DG::Tweening::Tween* StepMotion::Play(const SequenceStep& step)
{
    const uint8_t motion = step.value12;
    // Filters before the lookup, so pauses, waits and unknown motions do not call a resolver.
    if (motion != kMoveMotion && motion != kTurnMotion && motion != kLookMotion && motion != kShakeMotion &&
        motion != kMoveRelativeMotion)
        return nullptr;
    Transform* target = ResolveTarget(step.value10, step.value1);
    if (target == nullptr)
        return nullptr;
    // A negative duration counts as 0; 1500 gives 1.5 seconds.
    const float seconds = static_cast<float>(std::max(step.value3, 0)) / 1000.0f;
    if (motion == kShakeMotion)
    {
        // A shake leaves before the ease is applied, so extra 7 has no effect on it.
        ShakeMotion* shake = ShakeMotion::New(target, Thousandths(step.value7, step.value8, step.value9),
                                              step.values->At(kVibrationsExtra),
                                              static_cast<float>(step.values->At(kRandomnessExtra)));
        return shake->NewTween(seconds);
    }
    // The same scale serves points, offsets and angles: 90000 is 90 units for a move or 90 degrees
    // for a turn.
    Vector3 end = Thousandths(step.value4, step.value5, step.value6);
    if (motion == kLookMotion)
        end = LookAngles(target, end);
    if (motion == kMoveRelativeMotion)
    {
        Transform* second = ResolveTarget(step.value11, step.value2);
        if (second == nullptr)
            return nullptr;
        // World positions are added: a second target at x = 4 with vector A x = 1500 gives an end
        // x of 5.5.
        end = second->get_position() + end;
    }
    float values[3];
    Store(end, values);
    // A battle unit moves within the field it stands on.
    const bool local = motion == kMoveMotion && IsBattleTarget(step.value10);
    // The getter and setter must work in the same space as the end values. Mixing local and world
    // accessors would make the target jump as the tween starts.
    DG::Tweening::Tweener* tween =
        motion == kTurnMotion || motion == kLookMotion
            ? DG::Tweening::DOTween::To(target, &ReadAngles, &WriteAngles, values, 3, seconds)
        : local ? DG::Tweening::DOTween::To(target, &ReadLocalPosition, &WriteLocalPosition, values, 3, seconds)
                : DG::Tweening::DOTween::To(target, &ReadPosition, &WritePosition, values, 3, seconds);
    tween->SetEase(EaseOf(step));
    if (MovesMainActor(step))
    {
        // Cleared before the tween is handed out, so the body's walk already leaves the transform
        // alone at the first update.
        SetScriptedMoveFlag(false);
        // Runs on completion only. A tween killed midway does not reach it, and the flag then
        // depends on the end of the show to be set again.
        tween->OnComplete(static_cast<DG::Tweening::TweenCallback*>(
            System::Delegate::Of<&ReleaseScriptedMove>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), nullptr)));
    }
    return tween;
}

// Shares LookAngles with motion 4, so both end in the same facing.
void StepMotion::FaceAt(Transform* target, const Vector3& point)
{
    if (target != nullptr)
        target->set_rotation(NuvraEngine::Quaternion::Euler(LookAngles(target, point)));
}

StepGroupStart* StepGroupStart::New(System::ArrayOf<SequenceStep>* steps, int32_t first, int32_t end, SequencePlayer* owner)
{
    StepGroupStart* made = Runtime::New<StepGroupStart>();
    made->owner = owner;
    made->steps = steps;
    made->first = first;
    // An end before first becomes an empty range, which keeps GetStepCount from going negative and
    // makes Invoke start nothing.
    made->end = std::max(end, first);
    return made;
}

void StepGroupStart::Invoke()
{
    // While the player is held for a walk it may take this group; nothing may be started then,
    // since the group is invoked again later. The check is made once, so a command in the loop
    // that pauses the player does not hold back the rest of this group.
    if (owner != nullptr && owner->HoldGroupStart(this))
        return;
    for (int32_t i = first; i < end; ++i)
    {
        // The command goes first, so Play reads the target's position and angles as the command
        // left them. Steps are started in list order within the same call.
        StepMotion::RunCommand(steps->At(i), owner);
        DG::Tweening::Tween* motion = StepMotion::Play(steps->At(i));
        // Without an owner the motion still plays, but no player can stop it.
        if (motion != nullptr && owner != nullptr)
            owner->AddMotion(motion);
    }
}

void StepGroupStart::RegisterClass(Runtime::ClassBuilder<StepGroupStart>& builder)
{
    builder.Field("steps", &StepGroupStart::steps);
    builder.Field("first", &StepGroupStart::first);
    builder.Field("end", &StepGroupStart::end);
    builder.Field("owner", &StepGroupStart::owner);
    builder.Method<&StepGroupStart::Invoke>("Invoke");
}
