// Fixtures of the legacy animation side: clips built in code (a bob-and-spin clip, clips of float,
// position and rotation curves with events) and a small hierarchy prefab (a chain of transforms
// with a renderer, and a second child of the same name) for binding and component tests, demo
// data and benchmarks. Objects are made through the engine's own factories; the caller destroys
// them (the prefab's root destroys its whole hierarchy). One thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class AnimationClip;
class Animation;
class MeshRenderer;
namespace Nuvra
{
class GameObject;
class Transform;
} // namespace Nuvra

namespace animationfixtures
{

// A legacy clip of kBobAndSpinSeconds at 30 Hz named `name`: the root bobs up and down every
// second (position y 0 -> 0.25 -> 0) and turns once about y over the whole clip (rotation keys
// every 0.25 s), wrap mode 2, with one event at 1.0 s calling `eventFunction` (none when empty).
constexpr float kBobAndSpinSeconds = 8.0f;
AnimationClip* BuildBobAndSpinClip(const char* name, const std::string& eventFunction = "");
// The same into a clip the caller made.
void FillBobAndSpinClip(AnimationClip& clip, const char* name, const std::string& eventFunction = "");

// A legacy clip with a float curve at `path` on class `classID` of `attribute`, keyed (time, value).
void AddFloatCurve(AnimationClip& clip, const char* path, int32_t classID, const char* attribute,
                   const std::vector<std::pair<float, float>>& keys);
void AddPositionCurve(AnimationClip& clip, const char* path,
                      const std::vector<std::pair<float, float>>& timeAndY);
void AddEvent(AnimationClip& clip, float time, const char* function);

// "Rig" -> "Arm" -> "Hand" -> "Tip" (a mesh renderer on "Hand"), and a second child "Arm" of the
// root after the first one.
struct HierarchyPrefab
{
    Nuvra::GameObject* root = nullptr;
    Nuvra::Transform* arm = nullptr;
    Nuvra::Transform* hand = nullptr;
    Nuvra::Transform* tip = nullptr;
    Nuvra::Transform* secondArm = nullptr;
    MeshRenderer* renderer = nullptr;
};
HierarchyPrefab BuildHierarchyPrefab();
// Destroys the prefab's root with its hierarchy.
void DestroyHierarchyPrefab(HierarchyPrefab& prefab);

} // namespace animationfixtures
