/*
 * Builds small meshes and physics objects with known values, and turns such objects into
 * serialized-file bytes. WritePhysicsRecord takes a finished object and can overwrite 4-byte
 * values or type-tree names in the bytes. Stored forms with other fields go through
 * WriteStoredPhysicsRecord, which puts a field function and a version into two file-wide variables
 * that the writer classes read while they are serialized. Those classes must be registered first,
 * and the shared variables allow one such write at a time.
 */
#include "tools/physics/PhysicsFixtures.h"

#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Component.h"
#include "engine/core/Objects/GlobalGameManager.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/modules/physics/Cloth.h"
#include "engine/modules/physics/ConfigurableJoint.h"
#include "engine/modules/physics/ConstantForce.h"
#include "engine/modules/physics/FixedJoint.h"
#include "engine/modules/physics/HingeJoint.h"
#include "engine/modules/physics/WheelCollider.h"
#include "tools/builtin/PrimitiveMeshes.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Set only while WriteStoredPhysicsRecord runs. When it is empty, a writer object transfers just
// its base fields.
std::function<void(Transfer&)> gStoredFields;
int32_t gStoredVersion = 1;

// The writer objects of older stored forms: their fields are the current writer's function.
class StoredManagerRecord : public Nuvra::GlobalGameManager
{
public:
    static constexpr int32_t kClassID = 304;
    StoredManagerRecord(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override
    {
        // The base fields come first, so the caller's function describes only what follows them in
        // the stored data.
        GlobalGameManager::TransferFields(transfer);
        transfer.SetVersion(gStoredVersion);
        if (gStoredFields)
            gStoredFields(transfer);
    }
    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, Nuvra::GlobalGameManager::kClassID,
                              &Nuvra::GlobalGameManager::RegisterClassRecord, "StoredManagerRecord",
                              int32_t(sizeof(StoredManagerRecord)), &ProduceObjectOfClass<StoredManagerRecord>, false);
    }
};

// Works like the manager record, but its stored data opens with the fields of a component.
class StoredComponentRecord : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 305;
    StoredComponentRecord(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override
    {
        Component::TransferFields(transfer);
        transfer.SetVersion(gStoredVersion);
        if (gStoredFields)
            gStoredFields(transfer);
    }
    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, Nuvra::Component::kClassID, &Nuvra::Component::RegisterClassRecord,
                              "StoredComponentRecord", int32_t(sizeof(StoredComponentRecord)),
                              &ProduceObjectOfClass<StoredComponentRecord>, false);
    }
};

// Corners are numbered along x first, then z: 1 is (1, 0, 0) and 2 is (0, 0, 1).
const Vector3f kSquare[] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 0, 1), Vector3f(1, 0, 1)};
}

void BuildStripSquareMesh(Mesh& mesh)
{
    mesh.SetName("StripSquare");
    mesh.SetVertices(kSquare, 4);
    mesh.SetSubMeshCount(1, false);
    // A strip flips every second triangle, so these indices give 0 2 1 and 1 2 3. The cross
    // product of the edges points along +y for both.
    const uint16_t strip[] = {0, 2, 1, 3};
    mesh.SetSubMeshIndices16(strip, 4, 0, kPrimitiveTriangleStrip);
    mesh.RecalculateBounds();
}

void BuildQuadCubeMesh(Mesh& mesh)
{
    // Has to run first: the steps below replace only the name and the indices of sub-mesh 0, and
    // the cube's vertices stay in use.
    BuildCubeMesh(mesh);
    mesh.SetName("QuadCube");
    // Each face's four vertices are consecutive in the cube: one quad per face.
    std::vector<uint16_t> quads(24);
    for (uint16_t i = 0; i < 24; ++i)
        quads[i] = i;
    mesh.SetSubMeshIndices16(quads.data(), uint32_t(quads.size()), 0, kPrimitiveQuads);
}

// The doubled seam adds one column to the cells + 1 grid lines: 4 cells give 6 columns by 5 rows,
// so 30 vertices at 25 positions.
uint32_t ClothQuadVertexCount(int cells)
{
    return uint32_t((cells + 2) * (cells + 1));
}

// Lays the vertices out row by row, then adds two triangles per square. Indices are 16-bit, so
// `cells` can be at most 254 (256 x 255 = 65280 vertices); 255 would need 65792. It must be at
// least 1, because the last triangle refers to row 1.
void BuildClothQuadMesh(Mesh& mesh, int cells)
{
    const int seam = cells / 2;
    // Columns 0..seam belong to the left half; the right half repeats column `seam`.
    const int columns = cells + 2;
    std::vector<Vector3f> vertices;
    for (int row = 0; row <= cells; ++row)
        for (int c = 0; c < columns; ++c)
        {
            // With 4 cells the seam is 2, so columns 0 to 5 sit at x = 0, 1, 2, 2, 3, 4.
            const int x = c <= seam ? c : c - 1;
            vertices.push_back(Vector3f(float(x), -float(row), 0));
        }
    auto index = [columns](int row, int c) { return uint16_t(row * columns + c); };
    std::vector<uint16_t> triangles;
    for (int row = 0; row < cells; ++row)
        for (int x = 0; x < cells; ++x)
        {
            // The right half's squares start at the doubled seam column.
            const int c = x < seam ? x : x + 1;
            // With 4 cells, square x = 1 uses columns 1 and 2 while square x = 2 uses columns 3
            // and 4, so the halves meet in position but share no vertex.
            const uint16_t a = index(row, c), b = index(row, c + 1), d = index(row + 1, c), e = index(row + 1, c + 1);
            triangles.insert(triangles.end(), {a, d, b, b, d, e});
        }
    // The repeated corner gives this triangle no area; it adds three indices and no vertex.
    triangles.insert(triangles.end(), {index(0, 0), index(0, 0), index(1, 1)});
    mesh.SetName("ClothQuad");
    mesh.SetVertices(vertices.data(), uint32_t(vertices.size()));
    mesh.SetSubMeshCount(1, false);
    mesh.SetSubMeshIndices16(triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles);
    mesh.RecalculateBounds();
}

namespace
{
// Produces the object by the type's own class ID, which is what makes the cast valid. The caller
// of each maker below ends up owning the result.
template <class T>
T* MakeRecord()
{
    return static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemDefault, kCreateObjectDefault));
}
} // namespace

Nuvra::Object* MakeHingeJointRecord()
{
    auto* hinge = MakeRecord<HingeJoint>();
    hinge->m_UseLimits = hinge->m_UseMotor = hinge->m_UseSpring = true;
    hinge->m_Limits.min = -30;
    hinge->m_Limits.max = 60;
    hinge->m_Motor.targetVelocity = 90;
    hinge->m_Motor.force = 10;
    return hinge;
}

Nuvra::Object* MakeSpringJointRecord()
{
    auto* spring = MakeRecord<SpringJoint>();
    // Reset comes before the chosen values so that it cannot undo them; the other makers that call
    // it keep the same order.
    spring->Reset();
    spring->m_MaxDistance = 1;
    return spring;
}

Nuvra::Object* MakeConfigurableJointRecord()
{
    auto* configurable = MakeRecord<ConfigurableJoint>();
    configurable->Reset();
    configurable->m_XMotion = 1;
    configurable->m_LinearLimit.limit = 0.5f;
    configurable->m_XDrive = ConfigurableJointDrive{3, 5, 1, 100};
    return configurable;
}

Nuvra::Object* MakeConstantForceRecord()
{
    auto* force = MakeRecord<ConstantForce>();
    force->m_Force = Vector3f(0, 12, 0);
    force->m_RelativeTorque = Vector3f(1, 0, 0);
    return force;
}

Nuvra::Object* MakeWheelColliderRecord()
{
    auto* wheel = MakeRecord<WheelCollider>();
    wheel->Reset();
    wheel->SetCenter(Vector3f(0, -0.2f, 0));
    wheel->SetRadius(0.4f);
    wheel->SetSuspensionSpring(JointSpring{20000, 2000, 0.25f});
    return wheel;
}

// Holds one coefficient per distinct position, not per render vertex: 4 cells give 25 entries, and
// the first 5, the top row, get maximum distance 0. `cells` must equal the value given to
// BuildClothQuadMesh, or the entries no longer line up with the positions.
Nuvra::Object* MakeClothRecord(int cells)
{
    auto* cloth = MakeRecord<Cloth>();
    cloth->Reset();
    cloth->m_BendingStiffness = 0.5f;
    const int side = cells + 1;
    cloth->m_Coefficients.resize(size_t(side * side));
    // Particles come in the order of the first vertex at each position: row by row.
    for (size_t i = 0; i < cloth->m_Coefficients.size(); ++i)
    {
        const bool top = i < size_t(side);
        cloth->m_Coefficients[i].maxDistance = top ? 0 : 0.5f;
        cloth->m_Coefficients[i].collisionSphereDistance = 0.1f;
    }
    return cloth;
}

// Splits the square along the diagonal from corner 1 to corner 2. Three strip indices make a
// single triangle, so no flipped one follows and both sub-meshes face the same way.
void BuildMixedSquareMesh(Mesh& mesh)
{
    mesh.SetName("MixedSquare");
    mesh.SetVertices(kSquare, 4);
    mesh.SetSubMeshCount(2, false);
    const uint16_t list[] = {0, 2, 1};
    const uint16_t strip[] = {1, 2, 3};
    mesh.SetSubMeshIndices16(list, 3, 0, kPrimitiveTriangles);
    mesh.SetSubMeshIndices16(strip, 3, 1, kPrimitiveTriangleStrip);
    mesh.RecalculateBounds();
}

// Copies the bit pattern without converting the value, so -1 becomes 0xFFFFFFFF.
RecordPatch PatchInt(uint32_t offset, int32_t value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return RecordPatch{offset, bits};
}

// 1.0f becomes 0x3F800000, where a plain cast would give the integer 1.
RecordPatch PatchFloat(uint32_t offset, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return RecordPatch{offset, bits};
}

// Builds the whole file first and then edits its bytes in place, so no edit may change a length.
std::vector<uint8_t> WritePhysicsRecord(Nuvra::Object& object, bool typeTrees, const std::vector<RecordPatch>& patches,
                                        const std::vector<RecordRename>& renames)
{
    SerializedFileBuilder builder;
    builder.SetTypeTreesPresent(typeTrees);
    builder.AddObject(1, object);
    std::vector<uint8_t> bytes = builder.Build();
    // Patch offsets count from this point, where the object's data begins, not from the start of
    // the file.
    const uint32_t data = builder.GetObjectDataOffset(1);
    // Patches apply in order, so the later of two at one offset wins. One whose 4 bytes would pass
    // the end of the file is dropped without notice.
    for (const RecordPatch& patch : patches)
        if (size_t(data) + patch.offset + 4 <= bytes.size())
            std::memcpy(bytes.data() + data + patch.offset, &patch.bits, 4);
    for (const RecordRename& rename : renames)
    {
        // Names of equal length leave all later bytes where they are, so the offsets held in the
        // file stay right.
        if (rename.from.size() != rename.to.size() || rename.from.empty())
            continue;
        // The search ends where the object data begins, so matching bytes among the stored values
        // are left alone. Only the first match changes, and a later rename sees the result of an
        // earlier one.
        auto at = std::search(bytes.begin(), bytes.begin() + data, rename.from.begin(), rename.from.end());
        if (at != bytes.begin() + data)
            std::copy(rename.to.begin(), rename.to.end(), at);
    }
    return bytes;
}

void RegisterPhysicsFixtureClasses()
{
    RegisterClassCallback(StoredManagerRecord::kClassID, &StoredManagerRecord::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
    RegisterClassCallback(StoredComponentRecord::kClassID, &StoredComponentRecord::RegisterClassRecord, nullptr,
                          nullptr, nullptr);
}

std::vector<uint8_t> WriteStoredPhysicsRecord(int32_t storedClassID, int32_t version, bool component,
                                              const std::function<void(Transfer&)>& fields)
{
    const int32_t writerClass = component ? StoredComponentRecord::kClassID : StoredManagerRecord::kClassID;
    Nuvra::Object* writer = Nuvra::Object::Produce(writerClass, 0, kMemDefault, kCreateObjectDefault);
    // Leaves before the shared variables are touched; the caller gets an empty vector.
    if (writer == nullptr)
        return {};
    gStoredFields = fields;
    gStoredVersion = version;
    SerializedFileBuilder builder;
    // The file names the caller's class instead of the writer's 304 or 305, so a reader takes the
    // data for an older record of that class.
    builder.AddObject(1, *writer, storedClassID);
    std::vector<uint8_t> bytes = builder.Build();
    // Cleared once the bytes exist, so that whatever the caller's function captured is not held
    // after the call.
    gStoredFields = nullptr;
    DestroySingleObject(writer);
    return bytes;
}
