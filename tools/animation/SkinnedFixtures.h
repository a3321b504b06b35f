// Skinned fixtures of the animator: a chain avatar with its name table (node i named "n<i>", the
// root ""), and a skinned column mesh whose bones name the chain's nodes: a strip of quads up y
// from 0 to `bones` (width 0.2 in x), bone b bound at y = b (bind pose: the translation by -b), each
// ring of vertices weighted between the two nearest bones, normals (0, 0, -1). The mesh is an engine
// object the caller destroys.
#pragma once

#include "engine/modules/animation/runtime/AvatarConstant.h"

#include <cstdint>

class Mesh;

namespace animationfixtures
{

quorvin::AvatarConstant* BuildNamedChainAvatar(uint32_t nodes, quorvin::memory::Allocator& allocator);
// Bones "n1" … "n<bones>", `rings` rings of two vertices.
Mesh* BuildSkinnedColumnMesh(uint32_t bones, uint32_t rings);

} // namespace animationfixtures
