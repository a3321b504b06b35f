// The physics writer's fixtures: meshes for the cooking and the mesh colliders, written into live
// `Mesh` objects (a unit square as a triangle strip, a cube whose faces are one quad sub-mesh, a
// strip and a list sub-mesh side by side), and physics records as serialized-file bytes with the
// stored values a test names (an object written by the serialized-file builder, then the named
// 4-byte fields set at their offsets in the object data, or a field renamed to a former name of
// the same length in the stored type tree). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Mesh;
class Transfer;

namespace Nuvra
{
class Object;
}

// Corners (0,0,0), (1,0,0), (0,0,1), (1,0,1): the strip 0 1 2 3, two triangles facing +y.
void BuildStripSquareMesh(Mesh& mesh);
// The unit cube's 24 vertices with its six faces as one quad sub-mesh (topology 2).
void BuildQuadCubeMesh(Mesh& mesh);
// A triangle sub-mesh and a strip sub-mesh over the same square.
void BuildMixedSquareMesh(Mesh& mesh);

// A hanging cloth: a `cells` x `cells` grid of unit-spaced squares in the x-y plane (top row at
// y = 0, rows going down), with a seam down the middle column: the vertices on it are doubled,
// one for each half, at bit-identical positions. One degenerate triangle (two equal corners) is
// appended. (cells + 1)^2 distinct positions; `ClothQuadVertexCount` render vertices.
void BuildClothQuadMesh(Mesh& mesh, int cells);
uint32_t ClothQuadVertexCount(int cells);

// Component records with the values the tests and fuzz seeds start from, as live objects (not on
// a game object; the caller writes and destroys them):
// - a hinge joint with limits (-30, 60), spring and motor (90 degrees/s, force 10) all on;
// - a spring joint at its reset values with a maximum distance of 1;
// - a configurable joint at its reset values, x limited to 0.5 with a drive (3, 5, 1, 100);
// - a constant force of (0, 12, 0) with a relative torque of (1, 0, 0);
// - a wheel collider at its reset values with centre (0, -0.2, 0), radius 0.4 and a softer
//   spring (20000, 2000, 0.25);
// - a cloth for `BuildClothQuadMesh(cells)`: one coefficient pair per distinct position, the top
//   row's maximum distance 0 (fixed), the others 0.5 with sphere distance 0.1, bending 0.5.
Nuvra::Object* MakeHingeJointRecord();
Nuvra::Object* MakeSpringJointRecord();
Nuvra::Object* MakeConfigurableJointRecord();
Nuvra::Object* MakeConstantForceRecord();
Nuvra::Object* MakeWheelColliderRecord();
Nuvra::Object* MakeClothRecord(int cells);
// Offsets in the stored `WheelCollider` data (after the component's game-object reference).
constexpr uint32_t kWheelRadiusOffset = 24;
constexpr uint32_t kWheelTargetPositionOffset = 36;

struct RecordPatch
{
    // Byte offset in the object's data.
    uint32_t offset;
    // The little-endian 4 bytes written there.
    uint32_t bits;
};
RecordPatch PatchInt(uint32_t offset, int32_t value);
RecordPatch PatchFloat(uint32_t offset, float value);

struct RecordRename
{
    std::string from;
    std::string to;
};

// The object as path 1 of a serialized file (with type trees unless `typeTrees` is false), the
// patches and renames applied. A rename of unequal length or of a missing name leaves the bytes.
std::vector<uint8_t> WritePhysicsRecord(Nuvra::Object& object, bool typeTrees, const std::vector<RecordPatch>& patches,
                                        const std::vector<RecordRename>& renames = {});

// Records in the stored forms of older versions: a writer object whose own fields are those
// `fields` visits (after the base fields of a global manager, or of a component for
// `component`), at `version`, written as path 1 of a serialized file with type trees under the
// class `storedClassID`. The writer's classes must be registered (`RegisterPhysicsFixtureClasses`,
// before the class registry is initialised).
std::vector<uint8_t> WriteStoredPhysicsRecord(int32_t storedClassID, int32_t version, bool component,
                                              const std::function<void(Transfer&)>& fields);
void RegisterPhysicsFixtureClasses();

// Offsets in the stored `PhysicsManager` data.
constexpr uint32_t kManagerBounceThresholdOffset = 24;
constexpr uint32_t kManagerContactOffsetOffset = 32;
constexpr uint32_t kManagerSolverIterationsOffset = 36;
