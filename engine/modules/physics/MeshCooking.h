// Turning engine meshes into kit collision meshes. `ExtractCollisionData` gathers a mesh's
// positions and the triangles of its sub-meshes (strips converted to lists; quads, lines and
// points refused with a message that names the mesh), checked against the mesh's buffers and
// refused when an index lies beyond the vertex count or a position is not finite, then welds
// bit-identical positions. `CookMesh` cooks the result, optionally transformed by a matrix (a
// mirroring transform, flags bit 4, flips the triangles so the normals stay outward).
//
// Free functions; any thread that may read the mesh. Messages are errors with the mesh's ID.
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"

#include <cstdint>
#include <string>
#include <vector>

class Mesh;

namespace physkit
{
class TriangleMesh;
class ConvexMesh;
class OutputStream;
}

// "Mesh asset path \"\" Mesh name \"<name>\"" (with the hierarchy path first when given).
std::string MeshContextText(const Mesh& mesh, const std::string& hierarchyPath = std::string());
bool ExtractCollisionData(const Mesh& mesh, std::vector<Vector3f>& positions, std::vector<uint16_t>& indices,
                          std::vector<uint32_t>& weldRemap);
// Cooked bytes of the kit's format into the stream; false on failure.
bool CookMesh(const Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformFlags, physkit::OutputStream& out);
// The same into a byte array (empty on failure).
bool CookMesh(const Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformFlags, std::vector<uint8_t>& out);
// A kit mesh (physkit::TriangleMesh or ConvexMesh) cooked from the mesh through a fresh memory
// stream; null on failure.
void* CreateKitMeshFromMesh(const Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformFlags);
// A kit mesh from cooked bytes read through a stream over them (capacity the length, not owned).
void* CreateKitMeshFromCookedData(bool convex, const uint8_t* bytes, size_t length);
// The untransformed mesh cooked with the target platform in the cooking parameters, which are
// set back afterwards; empty bytes on failure.
void CookMeshForPlatform(const Mesh& mesh, bool convex, int platform, std::vector<uint8_t>& bytes);
