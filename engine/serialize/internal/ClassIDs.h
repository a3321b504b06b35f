// IDs of the classes that loading treats specially but cannot name through their class header:
// MonoBehaviour's belongs to the scripting layer above serialization, and the asset classes
// (Texture, Mesh, AnimationClip) have none in the engine. Classes with a header reachable from
// here are named by their `kClassID`.
#pragma once

#include <cstdint>

constexpr int32_t kTextureClassID = 27;
constexpr int32_t kMeshClassID = 43;
constexpr int32_t kAnimationClipClassID = 74;
constexpr int32_t kMonoBehaviourClassID = 114;
