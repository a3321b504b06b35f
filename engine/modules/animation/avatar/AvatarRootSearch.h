// Which transform of an animator's hierarchy plays the root of its avatar, and the path hashes
// the avatar names its transforms by. A path hash is the CRC-32 of the "/"-joined names below the
// root (Hips/Spine/Chest); its running state (before the final complement) is what
// `AppendPathHash` continues, 0xFFFFFFFF being the empty path.
//
// `FindAvatarRoot` scores the animator's transform and every transform below it (depth first,
// each before its children) and answers the first of the highest score, or null when no candidate
// scores above 0 (the caller then keeps its own transform). Structural scoring counts the skeleton
// nodes whose path hashes match below the candidate (children may come in any order); the other
// scoring counts the candidate's children whose own names occur in the avatar's name table.
// Names are compared by hash only. Main thread (reads the hierarchy).
#pragma once

#include <cstdint>

namespace quorvin
{
struct Skeleton;
} // namespace quorvin
namespace Nuvra
{
class Transform;
}

constexpr uint32_t kEmptyPathHashState = 0xFFFFFFFFu;

uint32_t AppendPathHash(uint32_t state, const char* name);

Nuvra::Transform* FindAvatarRoot(const quorvin::Skeleton& skeleton, const uint32_t* skeletonNameIDs,
                                 uint32_t skeletonNameIDCount, Nuvra::Transform& animatorTransform, bool structural);
