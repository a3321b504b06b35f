// The skinned humanoid: the retargeting humanoid's avatar with a name table (node 0, the root,
// named "", human bone b named after it: "Hips", "LeftUpperLeg" ...), a body mesh of one box per
// human bone (from the bone to its first child, or 0.1 up for a bone without one; the box's near
// end weighted half to the bone's parent, its far end to the bone alone), bind poses from the
// avatar's default pose and the bones named like the avatar's nodes; the four clips of the
// locomotion controller (AnimatorFixtures.h): 0 an idle (arms lowered, swaying its spine), 1-3
// the looping walk at three paces (legs and arms swinging, the body moving forward); and the
// controller over them (or the battle unit controller over those and the attack, hit and fall).
// Together with an Animator (the avatar, the controller, no transform hierarchy, so that the skin
// follows the Animator's skeleton) and a SkinnedMeshRenderer with the mesh on the same game object
// they make the prefab the demo, the tests, the benchmark and the battle's unit models use. Main thread; the objects are engine objects their maker destroys.
#pragma once

#include "engine/modules/animation/runtime/AvatarConstant.h"

#include <cstdint>
#include <functional>
#include <vector>

class Animator;
class AnimationClip;
class AnimatorController;
class Avatar;
class Mesh;
class SkinnedMeshRenderer;
namespace Nuvra
{
class Object;
}

namespace animationfixtures
{

quorvin::AvatarConstant* BuildNamedHumanoidAvatar(quorvin::memory::Allocator& allocator);
// Fills `mesh` with the body over `avatar` (the named humanoid); false without its skeleton.
bool BuildSkinnedHumanoidMesh(const quorvin::AvatarConstant& avatar, Mesh& mesh);
// Clip `which` of the locomotion controller (0 idle, 1-3 walk) into `clip`.
void FillHumanoidLocomotionClip(AnimationClip& clip, uint32_t which);
// Clip `which` of the battle unit controller (AnimatorFixtures.h) into `clip`: 0-3 the locomotion
// clips; played once with the body kept in place: 4 an attack (1 s: the right arm raised and swung
// forward, the body leaning into it and stepping), 5 a hit (0.5 s: the body thrown back, the arms
// flung up) and 6 a fall (1.2 s: the body toppling backwards onto the ground, where it stays).
void FillHumanoidBattleClip(AnimationClip& clip, uint32_t which);
constexpr uint32_t kHumanoidBattleClipCount = 7;

// The controller the assets carry: the locomotion controller over clips 0-3, or the battle unit
// controller over the battle clips 0-6.
enum class HumanoidController
{
    kLocomotion,
    kBattle
};

// The assets of the prefab, made by `make` (an engine object of the class ID, or null).
struct SkinnedHumanoidAssets
{
    Avatar* avatar = nullptr;
    AnimatorController* controller = nullptr;
    Mesh* mesh = nullptr;
    std::vector<AnimationClip*> clips;
    // Every object made, in making order.
    std::vector<Nuvra::Object*> objects;
};
bool MakeSkinnedHumanoidAssets(const std::function<Nuvra::Object*(int32_t)>& make, SkinnedHumanoidAssets& out,
                               HumanoidController controller = HumanoidController::kLocomotion);
// The prefab's components: the Animator and the renderer over the assets.
void DressSkinnedHumanoid(const SkinnedHumanoidAssets& assets, Animator& animator, SkinnedMeshRenderer& renderer);

} // namespace animationfixtures
