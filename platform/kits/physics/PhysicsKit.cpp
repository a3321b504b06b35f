/*
 * Wraps Bullet's rigid body world. Meshes are cooked to bytes and loaded back, shapes turn
 * geometry into Bullet collision shapes, and RebuildActor puts an actor's Bullet object together
 * again when its shapes, flags or centre of mass change. Scene::Simulate runs one step, directly
 * or through the task dispatcher, and FetchResults must follow before the next: it compares the
 * step's contacts with a table of known shape pairs and reports them. Queries walk the actors'
 * shapes instead of the broad phase. Bullet shapes point back to their kit shapes and objects to
 * their actors, on which filters and reports depend.
 */
#include "platform/kits/physics/PhysicsKit.h"

#include "platform/kits/physics/KitInternal.h"
#include "platform/kits/physics/KitWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <LinearMath/btConvexHullComputer.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace physkit
{
namespace
{
// Compared exactly: the answer lets ForEachShape leave a transform out, so a pose that is merely
// close must count as different. The quaternion (0, 0, 0, -1) is the same rotation and still
// answers false, which costs only the multiplication.
bool IsIdentity(const Pose& pose)
{
    return pose.p.x == 0 && pose.p.y == 0 && pose.p.z == 0 && pose.q.x == 0 && pose.q.y == 0 && pose.q.z == 0 &&
           pose.q.w == 1;
}

AllocatorCallback* gAllocator = nullptr;
// Non-null exactly while a foundation exists: CreateFoundation, FoundationExists and ReportError
// go by it.
ErrorCallback* gErrors = nullptr;
bool gBulletAllocatorInstalled = false;

// Bullet asks for its own alignment; the kit's allocator always answers 16-byte aligned memory,
// which covers every alignment Bullet uses for its scalars.
void* BulletAlloc(size_t size)
{
    if (gAllocator != nullptr)
        return gAllocator->Allocate(size, "bullet", __FILE__, __LINE__);
    // aligned_alloc wants a size that is a multiple of the alignment, so a request for 20 bytes
    // becomes one for 32.
    return std::aligned_alloc(16, (size + 15) & ~size_t(15));
}

void BulletFree(void* pointer)
{
    if (pointer == nullptr)
        return;
    // A block must go back to the side it came from. CreateFoundation sets gAllocator before it
    // installs these functions and nothing clears it afterwards, so the choice is the same here as
    // it was in BulletAlloc.
    if (gAllocator != nullptr)
        gAllocator->Deallocate(pointer);
    else
        std::free(pointer);
}

using internal::Finite;
using internal::FromBt;
using internal::ToBt;

// Cooked-mesh tags.
constexpr uint32_t kTriangleTag = 0x48534D54u; // "TMSH"
constexpr uint32_t kConvexTag = 0x4D585643u;   // "CVXM"

CookingParams gCookingParams;

class VectorOutput : public OutputStream
{
public:
    explicit VectorOutput(std::vector<uint8_t>& bytes) : m_Bytes(bytes) {}
    uint32_t Write(const void* source, uint32_t count) override
    {
        const auto* from = static_cast<const uint8_t*>(source);
        m_Bytes.insert(m_Bytes.end(), from, from + count);
        return count;
    }

private:
    std::vector<uint8_t>& m_Bytes;
};

template <class T>
bool WriteAll(OutputStream& out, const T* values, size_t count)
{
    const size_t bytes = count * sizeof(T);
    // A stream that takes fewer bytes than offered counts as failed, and a block too long for the
    // 32-bit count is refused before any of it is written.
    return bytes <= UINT32_MAX && out.Write(values, uint32_t(bytes)) == bytes;
}

// Appends up to `count` bytes of the stream to `bytes`, in pieces, so that a damaged count
// costs no more memory than the data that is there; false when the stream ends first.
bool ReadBytes(InputStream& in, size_t count, std::vector<uint8_t>& bytes)
{
    constexpr size_t kPiece = 65536;
    while (count > 0)
    {
        const size_t piece = std::min(count, kPiece);
        const size_t at = bytes.size();
        bytes.resize(at + piece);
        const uint32_t got = in.Read(bytes.data() + at, uint32_t(piece));
        // After a short read the vector keeps its enlarged size with zeros in the part that was
        // not filled, so its contents are of no use once false has come back.
        if (got != piece)
            return false;
        count -= piece;
    }
    return true;
}

// Reads values one after another from a block of bytes. `at` stays at or below `length`, so the
// subtractions do not wrap, and memcpy lets a value start at any offset: after an odd number of
// triangles the 4-byte remap entries begin at an offset that is not a multiple of 4.
struct Reader
{
    const uint8_t* bytes;
    size_t length;
    size_t at = 0;
    template <class T>
    bool Get(T& value)
    {
        if (length - at < sizeof(T))
            return false;
        std::memcpy(&value, bytes + at, sizeof(T));
        at += sizeof(T);
        return true;
    }
    // Divides instead of multiplying, so a huge count cannot overflow the test. With 100 bytes
    // left, 8 items of 12 bytes fit (100 / 12 = 8) and 9 do not.
    bool Left(size_t count, size_t size) const { return size == 0 || count <= (length - at) / size; }
};
} // namespace

// ---- Meshes ----

class TriangleMesh
{
public:
    // Bullet reads the points and indices in place through `array`, so neither vector may be
    // resized once the shape is built. The order of the members matters too: the shape is
    // destroyed first, then the array, then the data both refer to.
    std::vector<btVector3> points;
    std::vector<uint16_t> indices;
    // For each kept triangle, its number in the mesh that was cooked. Cooking drops degenerate
    // triangles, so the two numbers differ after the first gap.
    std::vector<uint32_t> remap;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    // One for the creator plus one for each shape built on the mesh. ReleaseTriangleMesh gives
    // back one share, so a mesh its creator has released lives on while a shape still uses it.
    int references = 1;
};

class ConvexMesh
{
public:
    std::vector<btVector3> points;
    int references = 1;
};

class HeightField
{
public:
    // Row-major as given (rows along x, columns along z).
    std::vector<float> heights;
    // The same heights as Bullet reads them (columns-major: index column * rows + row).
    std::vector<float> bulletHeights;
    uint32_t rows = 0, columns = 0;
    // Bullet centres a height field on the middle of this range, so CornerHeightFieldShape needs
    // it again to undo the shift.
    float minHeight = 0, maxHeight = 0;
    bool tessellated = false;
    int references = 1;
};

// Checks the mesh and writes a tag, the point count, the triangle count, the points, three 16-bit
// indices per triangle and one 32-bit source number per triangle. With 12-byte points, 4 points
// and 2 triangles make 12 + 48 + 12 + 8 = 80 bytes. Nothing is written before the whole mesh has
// passed, but a stream that fails half way keeps what it has taken.
bool CookTriangleMesh(const TriangleMeshDesc& desc, OutputStream& out)
{
    if (desc.points == nullptr || desc.triangles == nullptr || desc.pointCount == 0 || desc.triangleCount == 0)
    {
        ReportError(kErrorInvalidParameter, "CookTriangleMesh: the mesh has no triangles", __FILE__, __LINE__);
        return false;
    }
    for (uint32_t i = 0; i < desc.pointCount; ++i)
        if (!Finite(desc.points[i]))
        {
            ReportError(kErrorInvalidParameter, "CookTriangleMesh: a vertex is not finite", __FILE__, __LINE__);
            return false;
        }
    std::vector<uint16_t> kept;
    std::vector<uint32_t> remap;
    for (uint32_t t = 0; t < desc.triangleCount; ++t)
    {
        uint16_t a = desc.triangles[t * 3], b = desc.triangles[t * 3 + 1], c = desc.triangles[t * 3 + 2];
        if (a >= desc.pointCount || b >= desc.pointCount || c >= desc.pointCount)
        {
            ReportError(kErrorInvalidParameter, "CookTriangleMesh: an index is beyond the vertex count", __FILE__,
                        __LINE__);
            return false;
        }
        // A triangle with a repeated corner has no area and no normal. It is left out rather than
        // refused: when triangle 1 of 0, 1, 2 is degenerate, the remap becomes {0, 2}.
        if (a == b || a == c || b == c)
            continue;
        // Exchanging two corners reverses the winding and with it the side the normal points to.
        if (desc.flipNormals)
            std::swap(b, c);
        kept.insert(kept.end(), {a, b, c});
        remap.push_back(t);
    }
    if (kept.empty())
    {
        ReportError(kErrorInvalidParameter, "CookTriangleMesh: every triangle is degenerate", __FILE__, __LINE__);
        return false;
    }
    const uint32_t header[3] = {kTriangleTag, desc.pointCount, uint32_t(remap.size())};
    return WriteAll(out, header, 3) && WriteAll(out, desc.points, desc.pointCount) &&
           WriteAll(out, kept.data(), kept.size()) && WriteAll(out, remap.data(), remap.size());
}

bool CookTriangleMesh(const TriangleMeshDesc& desc, std::vector<uint8_t>& out)
{
    out.clear();
    VectorOutput stream(out);
    if (CookTriangleMesh(desc, stream))
        return true;
    // A write that failed part of the way may have left a piece of a mesh behind; the caller gets
    // an empty vector instead.
    out.clear();
    return false;
}

bool CookConvexMesh(const ConvexMeshDesc& desc, OutputStream& out)
{
    if (desc.points == nullptr || desc.pointCount < 4)
    {
        ReportError(kErrorInvalidParameter, "CookConvexMesh: a convex mesh needs four points", __FILE__, __LINE__);
        return false;
    }
    std::vector<float> coordinates;
    coordinates.reserve(size_t(desc.pointCount) * 3);
    for (uint32_t i = 0; i < desc.pointCount; ++i)
    {
        if (!Finite(desc.points[i]))
        {
            ReportError(kErrorInvalidParameter, "CookConvexMesh: a vertex is not finite", __FILE__, __LINE__);
            return false;
        }
        coordinates.insert(coordinates.end(), {desc.points[i].x, desc.points[i].y, desc.points[i].z});
    }
    btConvexHullComputer hull;
    // The stride of 12 fits the packed floats gathered above, and the two zeros ask for a hull
    // that is not shrunk. Fewer than four hull vertices cannot enclose a volume.
    if (hull.compute(coordinates.data(), 12, int(desc.pointCount), 0, 0) < 0 || hull.vertices.size() < 4)
    {
        ReportError(kErrorInvalidParameter, "CookConvexMesh: the points span no volume", __FILE__, __LINE__);
        return false;
    }
    // A hull of 8 vertices with a limit of 6 keeps its first 6. A limit of 2 is raised to 4, the
    // fewest that CreateConvexMesh accepts.
    const uint32_t count = std::min<uint32_t>(uint32_t(hull.vertices.size()), std::max<uint32_t>(desc.vertexLimit, 4));
    std::vector<Vec3> points(count);
    for (uint32_t i = 0; i < count; ++i)
        points[i] = FromBt(hull.vertices[int(i)]);
    const uint32_t header[2] = {kConvexTag, count};
    return WriteAll(out, header, 2) && WriteAll(out, points.data(), points.size());
}

bool CookConvexMesh(const ConvexMeshDesc& desc, std::vector<uint8_t>& out)
{
    out.clear();
    VectorOutput stream(out);
    if (CookConvexMesh(desc, stream))
        return true;
    out.clear();
    return false;
}

CookingParams GetCookingParams()
{
    return gCookingParams;
}

void SetCookingParams(const CookingParams& params)
{
    gCookingParams = params;
}



TriangleMesh* CreateTriangleMesh(const uint8_t* bytes, size_t length)
{
    Reader reader{bytes, bytes == nullptr ? 0 : length};
    uint32_t tag = 0, pointCount = 0, triangleCount = 0;
    // The order of the tests matters: Left makes sure that the points fit, and only then is their
    // size subtracted, which could wrap otherwise. What remains must be exactly 10 bytes per
    // triangle, 6 of indices and 4 of remap, so surplus bytes are refused too. Indices have 16
    // bits, hence at most 65536 points.
    if (!reader.Get(tag) || tag != kTriangleTag || !reader.Get(pointCount) || !reader.Get(triangleCount) ||
        pointCount == 0 || pointCount > 65536 || triangleCount == 0 || !reader.Left(pointCount, sizeof(Vec3)) ||
        reader.length - reader.at - size_t(pointCount) * sizeof(Vec3) != size_t(triangleCount) * 10)
    {
        ReportError(kErrorInvalidParameter, "CreateTriangleMesh: the cooked data is damaged", __FILE__, __LINE__);
        return nullptr;
    }
    auto* mesh = new TriangleMesh();
    mesh->points.resize(pointCount);
    for (uint32_t i = 0; i < pointCount; ++i)
    {
        Vec3 p;
        reader.Get(p);
        mesh->points[i] = ToBt(p);
    }
    mesh->indices.resize(size_t(triangleCount) * 3);
    bool valid = true;
    for (uint16_t& index : mesh->indices)
    {
        reader.Get(index);
        // Bullet follows the indices without a range test of its own, so one beyond the points
        // would make it read outside the vector. The flag is only gathered here and acted on once
        // everything has been read.
        valid = valid && index < pointCount;
    }
    mesh->remap.resize(triangleCount);
    for (uint32_t& source : mesh->remap)
        reader.Get(source);
    for (const btVector3& p : mesh->points)
        valid = valid && std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z());
    if (!valid)
    {
        delete mesh;
        ReportError(kErrorInvalidParameter, "CreateTriangleMesh: the cooked data is damaged", __FILE__, __LINE__);
        return nullptr;
    }
    btIndexedMesh part;
    part.m_numTriangles = int(triangleCount);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    // Three 2-byte indices per triangle. Bullet reads PHY_SHORT indices as unsigned, so 65535 is
    // usable. The vertex stride below is a whole btVector3, whose fourth float is stepped over.
    part.m_triangleIndexStride = 6;
    part.m_numVertices = int(pointCount);
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->points.data());
    part.m_vertexStride = sizeof(btVector3);
    part.m_indexType = PHY_SHORT;
    part.m_vertexType = PHY_FLOAT;
    mesh->array = std::make_unique<btTriangleIndexVertexArray>();
    mesh->array->addIndexedMesh(part, PHY_SHORT);
    // The two flags ask for a quantized bounding volume tree, built at once. That work is done
    // once per mesh: shapes of any scale share the tree through btScaledBvhTriangleMeshShape.
    mesh->shape = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true, true);
    return mesh;
}

ConvexMesh* CreateConvexMesh(const uint8_t* bytes, size_t length)
{
    Reader reader{bytes, bytes == nullptr ? 0 : length};
    uint32_t tag = 0, count = 0;
    // The length must match the count exactly: with 12-byte points, 8 of them need 8 + 96 = 104
    // bytes in all.
    if (!reader.Get(tag) || tag != kConvexTag || !reader.Get(count) || count < 4 || count > 256 ||
        reader.length - reader.at != size_t(count) * sizeof(Vec3))
    {
        ReportError(kErrorInvalidParameter, "CreateConvexMesh: the cooked data is damaged", __FILE__, __LINE__);
        return nullptr;
    }
    auto* mesh = new ConvexMesh();
    for (uint32_t i = 0; i < count; ++i)
    {
        Vec3 p;
        reader.Get(p);
        if (!Finite(p))
        {
            delete mesh;
            ReportError(kErrorInvalidParameter, "CreateConvexMesh: the cooked data is damaged", __FILE__, __LINE__);
            return nullptr;
        }
        mesh->points.push_back(ToBt(p));
    }
    return mesh;
}

TriangleMesh* CreateTriangleMesh(InputStream& in)
{
    std::vector<uint8_t> bytes;
    uint32_t header[3] = {0, 0, 0};
    if (ReadBytes(in, sizeof(header), bytes))
    {
        std::memcpy(header, bytes.data(), sizeof(header));
        // The point count is checked before it decides how much to read. The triangle count has no
        // such limit; there the piecewise reading keeps a false one from costing memory. `bytes`
        // still begins with the header, since the overload called next parses the data from its
        // start and reports its own errors.
        if (header[0] == kTriangleTag && header[1] <= 65536 &&
            ReadBytes(in, size_t(header[1]) * sizeof(Vec3) + size_t(header[2]) * 10, bytes))
            return CreateTriangleMesh(bytes.data(), bytes.size());
    }
    ReportError(kErrorInvalidParameter, "CreateTriangleMesh: the cooked data is damaged", __FILE__, __LINE__);
    return nullptr;
}

ConvexMesh* CreateConvexMesh(InputStream& in)
{
    std::vector<uint8_t> bytes;
    uint32_t header[2] = {0, 0};
    if (ReadBytes(in, sizeof(header), bytes))
    {
        std::memcpy(header, bytes.data(), sizeof(header));
        // As for triangle meshes, the count is limited before it is used as a length. A count
        // below 4 passes here and is refused by the overload that parses the bytes.
        if (header[0] == kConvexTag && header[1] <= 256 && ReadBytes(in, size_t(header[1]) * sizeof(Vec3), bytes))
            return CreateConvexMesh(bytes.data(), bytes.size());
    }
    ReportError(kErrorInvalidParameter, "CreateConvexMesh: the cooked data is damaged", __FILE__, __LINE__);
    return nullptr;
}

void ReleaseTriangleMesh(TriangleMesh* mesh)
{
    if (mesh != nullptr && --mesh->references == 0)
        delete mesh;
}

void ReleaseConvexMesh(ConvexMesh* mesh)
{
    if (mesh != nullptr && --mesh->references == 0)
        delete mesh;
}

uint32_t GetTriangleCount(const TriangleMesh& mesh)
{
    return uint32_t(mesh.remap.size());
}

uint32_t GetTriangleRemap(const TriangleMesh& mesh, uint32_t triangle)
{
    return triangle < mesh.remap.size() ? mesh.remap[triangle] : triangle;
}

void GetTriangle(const TriangleMesh& mesh, uint32_t triangle, Vec3 corners[3])
{
    // A triangle past the end gives three zero corners instead of a read outside the mesh.
    for (int k = 0; k < 3; ++k)
        corners[k] = triangle < mesh.remap.size() ? FromBt(mesh.points[mesh.indices[triangle * 3 + k]]) : Vec3{};
}

uint32_t GetConvexVertexCount(const ConvexMesh& mesh)
{
    return uint32_t(mesh.points.size());
}

HeightField* CreateHeightField(const float* heights, uint32_t rows, uint32_t columns, bool tessellated)
{
    if (heights == nullptr || rows < 2 || columns < 2 || rows > 4097 || columns > 4097)
    {
        ReportError(kErrorInvalidParameter, "CreateHeightField: a height field needs 2 to 4097 rows and columns",
                    __FILE__, __LINE__);
        return nullptr;
    }
    auto* field = new HeightField();
    field->rows = rows;
    field->columns = columns;
    field->heights.assign(heights, heights + size_t(rows) * columns);
    // The range starts from a height that has not been tested yet. The loop tests that one first,
    // so a NaN leads to the error and not into the range.
    field->minHeight = field->maxHeight = field->heights[0];
    for (float h : field->heights)
    {
        if (!Finite(h))
        {
            delete field;
            ReportError(kErrorInvalidParameter, "CreateHeightField: a height is not finite", __FILE__, __LINE__);
            return nullptr;
        }
        field->minHeight = std::min(field->minHeight, h);
        field->maxHeight = std::max(field->maxHeight, h);
    }
    field->tessellated = tessellated;
    field->bulletHeights.resize(field->heights.size());
    // Turns row order into column order. In a field of 2 rows and 3 columns, sample (0, 2) moves
    // from index 2 to 2 * 2 + 0 = 4, and sample (1, 0) from index 3 to 0 * 2 + 1 = 1.
    for (uint32_t r = 0; r < rows; ++r)
        for (uint32_t c = 0; c < columns; ++c)
            field->bulletHeights[size_t(c) * rows + r] = field->heights[size_t(r) * columns + c];
    return field;
}

void ReleaseHeightField(HeightField* field)
{
    if (field != nullptr && --field->references == 0)
        delete field;
}

// ---- Tasks ----

void LightCpuTask::RemoveReference()
{
    // fetch_sub returns the count before the subtraction, so the one caller that sees 1 has
    // dropped the last reference and submits the task. Without a manager or dispatcher the task is
    // not run at all, which is why Simulate runs the step itself in that case.
    if (m_References.fetch_sub(1) == 1 && m_TaskManager != nullptr && m_TaskManager->GetDispatcher() != nullptr)
        m_TaskManager->GetDispatcher()->SubmitTask(*this);
}

void LightCpuTask::Release()
{
    // A finished task lets go of the one that follows it, and that one is submitted from here when
    // nothing else holds it back.
    if (m_Continuation != nullptr)
        m_Continuation->RemoveReference();
}

// ---- Natives ----

struct Shape::Native
{
    // Owned here and only borrowed by the actor's object, its compound and the trigger object.
    // Those must be freed or pointed elsewhere before this shape goes.
    std::unique_ptr<btCollisionShape> shape;
    // Convex meshes keep their hull here; triangle meshes and height fields keep a reference.
    TriangleMesh* triangleMesh = nullptr;
    ConvexMesh* convexMesh = nullptr;
    HeightField* heightField = nullptr;
    // Triggers are objects of their own that follow their actor.
    std::unique_ptr<btCollisionObject> triggerObject;
};

// The Bullet side of an actor. `object` is a btRigidBody for a dynamic actor and a plain
// btCollisionObject for a static one, and the casts elsewhere go by the actor's type. Its
// collision shape is the compound, the Bullet shape of a single kit shape or, on a new dynamic
// actor, `empty`; the object owns none of them.
struct Actor::Native
{
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    bool inWorld = false;
    // Whether any shape is a trigger with an object of its own to move along.
    bool hasTriggers = false;
};

namespace
{
struct PairKey
{
    Shape* a;
    Shape* b;
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};

struct PairKeyHash
{
    size_t operator()(const PairKey& k) const
    {
        // Multiplying one side keeps the order of the pair in the hash. Without it (a, b) and (b,
        // a), which the comparison tells apart, would always collide.
        return std::hash<const void*>()(k.a) * 0x9E3779B97F4A7C15ull ^ std::hash<const void*>()(k.b);
    }
};

// What is remembered of a touching pair from one fetch to the next. `stamp` is the number of the
// last fetch that saw it; a pair whose stamp lags behind has parted. `suppressed` and `pairFlags`
// come from the filter once, when the pair is new, and hold until it is forgotten. `fresh` tells
// the first report from those that follow, and `touching` says that a fetch has already handled
// the pair.
struct PairState
{
    uint32_t pairFlags = 0;
    uint32_t stamp = 0;
    bool trigger = false;
    bool suppressed = false;
    bool touching = false;
    bool fresh = false;
    std::vector<ContactPoint> points;
};

// One task object per scene, used again for each step: Simulate fills in dt and clears `done`, Run
// steps the scene on whichever thread takes the task, and FetchResults waits for `done`. The
// release store pairs with the acquire load there, so the fetching thread sees all that the step
// wrote.
class StepTask : public LightCpuTask
{
public:
    Scene* scene = nullptr;
    float dt = 0;
    std::atomic<bool> done{false};
    void Run() override { scene->StepNow(dt); }
    // The step is done only once its continuation has been told: a waiter that sees the flag may
    // set the next step's continuation at once, so nothing here reads the task after the store.
    void Release() override
    {
        LightCpuTask::Release();
        done.store(true, std::memory_order_release);
    }
    const char* GetName() const override { return "Kit Step"; }
};

uint32_t AttributesOf(const Shape& shape)
{
    return (shape.GetFlags() & kShapeTrigger) != 0 ? kFilterAttributeTrigger : 0;
}

Shape* ShapeOfBullet(const btCollisionShape* shape)
{
    return shape == nullptr ? nullptr : static_cast<Shape*>(shape->getUserPointer());
}

// Bullet's child pair callback is a bare function without room for a scene, so the shader reaches
// it through this variable, which StepNow sets before each step.
FilterShader gActiveFilterShader = nullptr;

// Passes the pair when there is no shader or when a side is not a kit shape. The pair flags the
// shader fills in are dropped here; FetchResults asks it again and keeps them.
bool ShapesPass(FilterShader shader, const Shape* a, const Shape* b)
{
    if (shader == nullptr || a == nullptr || b == nullptr)
        return true;
    uint32_t pairFlags = 0;
    return (shader(AttributesOf(*a), a->GetSimulationFilterData(), AttributesOf(*b), b->GetSimulationFilterData(),
                   pairFlags) &
            kFilterSuppress) == 0;
}

bool ChildPairCallback(const btCollisionShape* a, const btCollisionShape* b)
{
    return ShapesPass(gActiveFilterShader, ShapeOfBullet(a), ShapeOfBullet(b));
}

// The material of the kit shape a contact's side touched with: the nearest shape up the wrapper
// chain that is a kit shape (triangles of meshes and children of the kit's own compounds are
// not), else the first shape of the object's actor.
const Material* MaterialOfContactSide(const btCollisionObjectWrapper* wrapper)
{
    for (const btCollisionObjectWrapper* w = wrapper; w != nullptr; w = w->m_parent)
        if (const Shape* shape = ShapeOfBullet(w->getCollisionShape()))
            return shape->GetMaterial();
    const auto* actor = static_cast<const Actor*>(wrapper->getCollisionObject()->getUserPointer());
    return actor != nullptr && actor->GetShapeCount() > 0 ? actor->GetShape(0)->GetMaterial() : nullptr;
}

// The combine mode of a pair is the larger of the two (average < minimum < multiply < maximum).
float CombineMaterialValues(float a, float b, int mode)
{
    // For the values 0.2 and 0.8 the modes 0 to 3 give 0.5, 0.2, 0.16 and 0.8.
    switch (mode)
    {
    case 1:
        return std::min(a, b);
    case 2:
        return a * b;
    case 3:
        return std::max(a, b);
    default:
        return 0.5f * (a + b);
    }
}

bool CombineContactMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                             const btCollisionObjectWrapper* wrapper1, int, int)
{
    const Material* m0 = MaterialOfContactSide(wrapper0);
    const Material* m1 = MaterialOfContactSide(wrapper1);
    // When either side has no material, the friction and restitution that Bullet combined before
    // this callback stay as they are.
    if (m0 == nullptr || m1 == nullptr)
        return false;
    // Average (0) against maximum (3) gives 3, whichever side it comes from. The clamp brings
    // stray values back into the four modes.
    auto mode = [](int a, int b) { return std::clamp(std::max(a, b), 0, 3); };
    point.m_combinedFriction = CombineMaterialValues(m0->dynamicFriction, m1->dynamicFriction,
                                                     mode(m0->frictionCombine, m1->frictionCombine));
    point.m_combinedRestitution = CombineMaterialValues(m0->restitution, m1->restitution,
                                                        mode(m0->restitutionCombine, m1->restitutionCombine));
    return true;
}

// The kit shapes a collision object stands for.
void ShapesOfObject(const btCollisionObject* object, Shape** out, int& count, int capacity)
{
    count = 0;
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape == nullptr)
        return;
    // A compound of the kit's own making (the height field's) stands for its kit shape.
    if (shape->isCompound() && ShapeOfBullet(shape) == nullptr)
    {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes() && count < capacity; ++i)
            if (Shape* s = ShapeOfBullet(compound->getChildShape(i)))
                out[count++] = s;
        return;
    }
    if (Shape* s = ShapeOfBullet(shape))
        out[count++] = s;
}

// Whether the object's collision shape is the compound of its actor's shapes (its contacts name
// a child).
bool IsChildCompound(const btCollisionObject* object)
{
    const btCollisionShape* shape = object->getCollisionShape();
    return shape != nullptr && shape->isCompound() && ShapeOfBullet(shape) == nullptr;
}

Shape* ShapeOfContact(const btCollisionObject* object, int childIndex)
{
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape != nullptr && shape->isCompound() && ShapeOfBullet(shape) == nullptr)
    {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        // The index counts the children in the order RebuildActor added them. One out of range,
        // such as the -1 of a contact that names no child, falls back to the first child.
        if (childIndex >= 0 && childIndex < compound->getNumChildShapes())
            return ShapeOfBullet(compound->getChildShape(childIndex));
        return compound->getNumChildShapes() > 0 ? ShapeOfBullet(compound->getChildShape(0)) : nullptr;
    }
    return ShapeOfBullet(shape);
}

bool IsStaticObject(const btCollisionObject* object)
{
    const auto* actor = static_cast<const Actor*>(object->getUserPointer());
    // An object without an actor counts as static, and so does a kinematic actor: neither is moved
    // by contacts, so two of them have nothing to solve.
    return actor == nullptr || actor->GetType() == ActorType::kStatic ||
           (actor->GetBodyFlags() & kBodyKinematic) != 0;
}

bool IsKinematicObject(const btCollisionObject* object)
{
    const auto* actor = static_cast<const Actor*>(object->getUserPointer());
    return actor != nullptr && actor->GetType() == ActorType::kDynamic && (actor->GetBodyFlags() & kBodyKinematic) != 0;
}

// Trigger shapes live on objects of their own that take no contact response.
bool IsTriggerObject(const btCollisionObject* object)
{
    return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

bool IsTriggerWithKinematic(const btCollisionObject* o0, const btCollisionObject* o1)
{
    return (IsTriggerObject(o0) || IsTriggerObject(o1)) && (IsKinematicObject(o0) || IsKinematicObject(o1));
}

// Takes the place of Bullet's group and mask test: with this callback installed, the pair cache
// goes by its answer alone when two objects overlap.
struct OverlapFilter : btOverlapFilterCallback
{
    FilterShader shader = nullptr;
    // The broad phase asks again every step for every overlap of moving objects, before it looks
    // the pair up; a pair it already holds stays whatever the answer, so it is passed at once.
    const btOverlappingPairCache* pairs = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
    {
        if (pairs != nullptr && const_cast<btOverlappingPairCache*>(pairs)->findPair(p0, p1) != nullptr)
            return true;
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        // The body of an actor and its trigger objects carry the same actor pointer, so an actor
        // does not set off its own triggers.
        if (o0->getUserPointer() == o1->getUserPointer())
            return false;
        // Two objects that do not move on their own never touch, except a trigger and a
        // kinematic actor (a character controller walking into a static trigger reports it).
        if (IsStaticObject(o0) && IsStaticObject(o1) && !IsTriggerWithKinematic(o0, o1))
            return false;
        Shape* s0[16];
        Shape* s1[16];
        int n0 = 0, n1 = 0;
        ShapesOfObject(o0, s0, n0, 16);
        ShapesOfObject(o1, s1, n1, 16);
        if (n0 == 0 || n1 == 0)
            return false;
        // The objects pair as soon as two of their shapes pass the shader. A compound let through
        // this way may still hold children the shader suppresses; ChildPairCallback asks about the
        // children singly.
        for (int i = 0; i < n0; ++i)
            for (int j = 0; j < n1; ++j)
                if (ShapesPass(shader, s0[i], s1[j]))
                    return true;
        return false;
    }
};
} // namespace

struct Scene::Native
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Must stay below the dispatcher, broad phase, solver and configuration: it keeps pointers to
    // them, and members are destroyed from last to first, so the world goes while they still
    // exist.
    internal::KitWorld world{&dispatcher, &broadphase, &solver, &configuration};
    OverlapFilter overlapFilter;
    FilterShader shader = nullptr;
    std::vector<Actor*> actors;
    std::unordered_map<PairKey, PairState, PairKeyHash> pairs;
    // Counts fetches, not steps: FetchResults raises it and marks with it the pairs it sees.
    uint32_t stepStamp = 0;
    // Trigger pairs whose shape went away, reported at the next fetch.
    std::vector<TriggerPair> removedTriggers;
    StepTask step;
    // Set by Simulate and cleared only by FetchResults, so a step that has finished but was not
    // fetched still blocks the next one.
    bool stepping = false;
    // Scratch objects of the queries.
    mutable btCollisionObject queryObject;
    // Raycast, Sweep and Overlap are const and yet write these two objects, so two such queries
    // running at once on one scene would overwrite each other's shapes and poses.
    mutable btCollisionObject targetObject;
};

// ---- Shapes ----

namespace
{
// A height field as the engine places it: sample (row, column) at (row * scale x, height *
// scale y, column * scale z) from the shape's origin, rows along x. Bullet's field is centred on
// its bounds and runs its first index along x, so it sits in a compound of its own, moved by half
// its extent. Tessellated fields split each cell along the diagonal from (row, column) to
// (row + 1, column + 1).
class CornerHeightFieldShape : public btCompoundShape
{
public:
    CornerHeightFieldShape(HeightField& field, const btVector3& scale) : btCompoundShape(false)
    {
        // The rows are passed as Bullet's width, which matches bulletHeights, where the index
        // along x runs fastest. Bullet keeps the pointer to the heights and no copy, so the
        // HeightField must outlive this shape; the reference noted in Shape::Native sees to that.
        m_Field = std::make_unique<btHeightfieldTerrainShape>(int(field.rows), int(field.columns),
                                                              field.bulletHeights.data(), 1.0f, field.minHeight,
                                                              field.maxHeight, 1, PHY_FLOAT, field.tessellated);
        m_Field->setLocalScaling(scale);
        // With 5 rows and a scale of 2 along x the offset is 0.5 * 4 * 2 = 4, so a field that
        // Bullet lays from -4 to 4 comes to lie from 0 to 8. Along y the middle of the height
        // range is added back, so a sample of height h ends up at h times the scale.
        const btVector3 offset(0.5f * float(field.rows - 1) * scale.x(),
                               0.5f * (field.minHeight + field.maxHeight) * scale.y(),
                               0.5f * float(field.columns - 1) * scale.z());
        btTransform child;
        child.setIdentity();
        child.setOrigin(offset);
        addChildShape(child, m_Field.get());
    }
    // The field is a member and is gone before the base class is destroyed. Taking the child out
    // first leaves the compound without a dangling pointer.
    ~CornerHeightFieldShape() override { removeChildShapeByIndex(0); }

private:
    std::unique_ptr<btHeightfieldTerrainShape> m_Field;
};

// Builds the Bullet shape and takes a reference on the mesh it uses, noted in `native` so that
// ReleaseShapeMeshes can give it back. The fields of `native` are overwritten, so references noted
// earlier must be released before. A mesh kind without its mesh gets an empty shape.
std::unique_ptr<btCollisionShape> MakeBulletShape(Shape& owner, const Geometry& g, Shape::Native& native)
{
    std::unique_ptr<btCollisionShape> shape;
    const btVector3 scale(std::fabs(g.scale.x), std::fabs(g.scale.y), std::fabs(g.scale.z));
    switch (g.type)
    {
    case GeometryType::kSphere:
        shape = std::make_unique<btSphereShape>(g.radius);
        break;
    case GeometryType::kCapsule:
        // Bullet takes the whole distance between the centres of the two caps: a half height of 1
        // gives 2 and, with a radius of 0.5, a capsule 3 long.
        shape = std::make_unique<btCapsuleShapeX>(g.radius, 2 * g.halfHeight);
        break;
    case GeometryType::kBox:
        shape = std::make_unique<btBoxShape>(ToBt(g.halfExtents));
        break;
    case GeometryType::kConvexMesh:
        if (g.convexMesh != nullptr)
        {
            auto hull = std::make_unique<btConvexHullShape>(&g.convexMesh->points[0].x(),
                                                            int(g.convexMesh->points.size()), sizeof(btVector3));
            hull->setLocalScaling(scale);
            ++g.convexMesh->references;
            native.convexMesh = g.convexMesh;
            shape = std::move(hull);
        }
        break;
    case GeometryType::kTriangleMesh:
        if (g.triangleMesh != nullptr)
        {
            ++g.triangleMesh->references;
            native.triangleMesh = g.triangleMesh;
            // The tree belongs to the mesh and is shared; only the scale is this shape's own.
            shape = std::make_unique<btScaledBvhTriangleMeshShape>(g.triangleMesh->shape.get(), ToBt(g.scale));
        }
        break;
    case GeometryType::kHeightField:
        if (g.heightField != nullptr)
        {
            HeightField* f = g.heightField;
            ++f->references;
            native.heightField = f;
            shape = std::make_unique<CornerHeightFieldShape>(*f, ToBt(g.heightFieldScale));
        }
        break;
    }
    if (shape == nullptr)
        shape = std::make_unique<btEmptyShape>();
    // ShapeOfBullet rests on this pointer: filters, contact reports and material lookups find the
    // kit shape through it.
    shape->setUserPointer(&owner);
    return shape;
}

void ReleaseShapeMeshes(Shape::Native& native)
{
    ReleaseTriangleMesh(native.triangleMesh);
    ReleaseConvexMesh(native.convexMesh);
    ReleaseHeightField(native.heightField);
    native.triangleMesh = nullptr;
    native.convexMesh = nullptr;
    native.heightField = nullptr;
}

bool ValidGeometry(const Geometry& g)
{
    // Fields that the type does not use are tested as well, so a sphere with an infinite half
    // height is refused.
    if (!Finite(g.radius) || !Finite(g.halfHeight) || !Finite(g.halfExtents) || !Finite(g.scale) ||
        !Finite(g.heightFieldScale))
        return false;
    switch (g.type)
    {
    case GeometryType::kSphere:
        return g.radius > 0;
    case GeometryType::kCapsule:
        // A half height of zero is allowed and leaves a ball, whereas a radius or box extent of
        // zero is not.
        return g.radius > 0 && g.halfHeight >= 0;
    case GeometryType::kBox:
        return g.halfExtents.x > 0 && g.halfExtents.y > 0 && g.halfExtents.z > 0;
    case GeometryType::kConvexMesh:
        return g.convexMesh != nullptr;
    case GeometryType::kTriangleMesh:
        return g.triangleMesh != nullptr;
    case GeometryType::kHeightField:
        return g.heightField != nullptr;
    }
    return false;
}

void RebuildActor(Actor& actor);
// The broad phase forgets the actor's pairs, which are filtered again when found anew.
void RefilterActor(Actor& actor);
// Moves a shape inside its actor's compound without rebuilding the actor; false when it is not
// a child of one.
bool UpdateChildPose(Actor& actor, Shape& shape);
} // namespace

void Shape::SetGeometry(const Geometry& geometry)
{
    if (!ValidGeometry(geometry))
    {
        ReportError(kErrorInvalidParameter, "Shape::SetGeometry: invalid geometry", __FILE__, __LINE__);
        return;
    }
    // The pairs of the old geometry are dropped while the shape is still whole, so a touch with
    // the new geometry is reported as found again.
    if (m_Actor != nullptr && m_Actor->GetScene() != nullptr)
        m_Actor->GetScene()->ShapeRemoved(*this);
    m_Geometry = geometry;
    ReleaseShapeMeshes(*m_Native);
    // The actor's object or compound still points at the old Bullet shape. This local keeps it
    // alive until RebuildActor has put the new one in its place.
    auto old = std::move(m_Native->shape);
    m_Native->shape = MakeBulletShape(*this, geometry, *m_Native);
    if (m_Actor != nullptr)
        RebuildActor(*m_Actor);
}

void Shape::SetLocalPose(const Pose& pose)
{
    if (!Finite(pose))
    {
        ReportError(kErrorInvalidParameter, "Shape::SetLocalPose: the pose is not finite", __FILE__, __LINE__);
        return;
    }
    const Pose previous = m_LocalPose;
    m_LocalPose = pose;
    m_LocalPoseIdentity = IsIdentity(pose);
    if (m_Actor == nullptr)
        return;
    // A compound's child or a trigger is moved in place, which keeps the actor in the world and
    // the broad phase's pairs intact. A single shape used directly by the object has no transform
    // of its own, so moving it takes a rebuild that wraps it in a compound.
    if (std::memcmp(&previous, &pose, sizeof(Pose)) == 0 || UpdateChildPose(*m_Actor, *this))
        return;
    RebuildActor(*m_Actor);
}

void Shape::SetFlags(uint32_t flags)
{
    if (flags == m_Flags)
        return;
    // ShapeRemoved reads the trigger flag to tell the trigger from the other shape, so it must run
    // before m_Flags changes. A change that leaves both of these bits alone, such as scene query
    // only, keeps the known pairs.
    if (m_Actor != nullptr && m_Actor->GetScene() != nullptr && ((flags ^ m_Flags) & (kShapeTrigger | kShapeSimulation)))
        m_Actor->GetScene()->ShapeRemoved(*this);
    m_Flags = flags;
    if (m_Actor != nullptr)
        RebuildActor(*m_Actor);
}

void Shape::SetSimulationFilterData(const FilterData& data)
{
    if (std::memcmp(&data, &m_SimulationFilter, sizeof(FilterData)) == 0)
        return;
    m_SimulationFilter = data;
    // OverlapFilter passes any pair that the cache already holds, so the new data would not reach
    // existing pairs unless they were thrown out here.
    if (m_Actor != nullptr)
        RefilterActor(*m_Actor);
}

void ReleaseMaterial(Material* material)
{
    if (material != nullptr && --material->references == 0)
        delete material;
}

void Shape::SetMaterial(Material* material)
{
    // The new reference is taken before the old one is dropped: setting the same material again
    // must not let its count touch zero in between.
    if (material != nullptr)
        ++material->references;
    Material* previous = m_Material;
    m_Material = material;
    ReleaseMaterial(previous);
    if (m_Actor != nullptr && m_Actor->m_Native->object != nullptr && material != nullptr)
    {
        m_Actor->m_Native->object->setFriction(material->dynamicFriction);
        m_Actor->m_Native->object->setRestitution(material->restitution);
    }
}

void Shape::SetContactOffset(float offset)
{
    if (!Finite(offset) || offset <= 0)
    {
        ReportError(kErrorInvalidParameter, "Shape::SetContactOffset: the offset must be positive", __FILE__, __LINE__);
        return;
    }
    m_ContactOffset = offset;
}

Pose Shape::GetWorldPose() const
{
    const btTransform actor = m_Actor != nullptr ? ToBt(m_Actor->GetGlobalPose()) : btTransform::getIdentity();
    return FromBt(actor * ToBt(m_LocalPose));
}

void Shape::GetWorldBounds(Vec3& min, Vec3& max) const
{
    btVector3 low, high;
    m_Native->shape->getAabb(ToBt(GetWorldPose()), low, high);
    min = FromBt(low);
    max = FromBt(high);
}

// ---- Actors ----

namespace
{
// Takes the actor's object and its triggers out of the world and frees the trigger objects, which
// RebuildActor makes anew. A dynamic body has to leave through removeRigidBody, because the
// dynamics world keeps a list of bodies of its own. A second call does nothing: inWorld and the
// empty trigger pointers show what is already out.
void RemoveFromWorld(Actor& actor)
{
    Actor::Native& native = *actor.m_Native;
    Scene* scene = actor.GetScene();
    if (scene == nullptr)
        return;
    btDiscreteDynamicsWorld& world = scene->m_Native->world;
    if (native.inWorld)
    {
        if (actor.GetType() == ActorType::kDynamic)
            world.removeRigidBody(static_cast<btRigidBody*>(native.object.get()));
        else
            world.removeCollisionObject(native.object.get());
        native.inWorld = false;
    }
    for (Shape* shape : actor.m_Shapes)
        if (shape->m_Native->triggerObject != nullptr)
        {
            world.removeCollisionObject(shape->m_Native->triggerObject.get());
            shape->m_Native->triggerObject.reset();
        }
}

// A trigger object is not attached to the actor's object, so it is put in place by hand after a
// step and after the actor is moved. Shape poses are relative to the actor, hence the actor's pose
// and not the body's.
void SyncTriggers(Actor& actor)
{
    if (!actor.m_Native->hasTriggers)
        return;
    const btTransform pose = ToBt(actor.GetGlobalPose());
    for (Shape* shape : actor.m_Shapes)
        if (shape->m_Native->triggerObject != nullptr)
            shape->m_Native->triggerObject->setWorldTransform(pose * ToBt(shape->GetLocalPose()));
}

void ApplyMassProps(Actor& actor)
{
    if (actor.GetType() != ActorType::kDynamic)
        return;
    auto* body = static_cast<btRigidBody*>(actor.m_Native->object.get());
    const bool kinematic = (actor.GetBodyFlags() & kBodyKinematic) != 0;
    if (kinematic)
    {
        // Zero mass is Bullet's mark for a body that forces do not move. The kinematic flag says
        // that it is placed from outside, and DISABLE_DEACTIVATION keeps it from falling asleep.
        body->setMassProps(0, btVector3(0, 0, 0));
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
    }
    else
    {
        body->setMassProps(actor.GetMass(), ToBt(actor.GetMassSpaceInertia()));
        body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Back from kinematic. setActivationState ignores a change away from DISABLE_DEACTIVATION,
        // so the state has to be forced, or the body would never sleep again.
        if (body->getActivationState() == DISABLE_DEACTIVATION)
            body->forceActivationState(ACTIVE_TAG);
    }
    // The world-space inertia is derived from the local one and the rotation; without this,
    // torques applied before the next step would work with the old values.
    body->updateInertiaTensor();
}

// Puts the actor together from its shapes: out of the world, a new collision shape, then back in
// with mass, gravity and new trigger objects. Without a scene it stops after the collision shape.
// Bullet forgets the object's pairs on the way, but the table FetchResults keeps is not touched,
// so a touch that goes on is not reported as lost and found again.
void RebuildActor(Actor& actor)
{
    Actor::Native& native = *actor.m_Native;
    Scene* scene = actor.GetScene();
    const btTransform pose = native.object->getWorldTransform();
    // The object has to be out of the world before the compound it points to is freed on the next
    // line.
    RemoveFromWorld(actor);
    native.compound.reset();
    std::vector<Shape*> simulated;
    for (Shape* shape : actor.m_Shapes)
        if ((shape->GetFlags() & kShapeTrigger) == 0 && (shape->GetFlags() & (kShapeSimulation | kShapeSceneQuery)))
            simulated.push_back(shape);
    // Children sit in the body's frame, which is the centre of mass.
    const btTransform toBody = internal::CMassTransform(actor).inverse();
    const btTransform first = simulated.empty() ? btTransform::getIdentity()
                                                : toBody * ToBt(simulated[0]->GetLocalPose());
    // A single shape at the body's origin is used directly. Any offset, also one that comes only
    // from the centre of mass, needs a compound to hold the child's transform, and an actor
    // without such shapes gets an empty compound.
    const bool identity = first.getOrigin().isZero() && first.getRotation() == btQuaternion::getIdentity();
    if (simulated.size() == 1 && identity)
        native.object->setCollisionShape(simulated[0]->m_Native->shape.get());
    else
    {
        native.compound = std::make_unique<btCompoundShape>(true, int(simulated.size()));
        for (Shape* shape : simulated)
            native.compound->addChildShape(toBody * ToBt(shape->GetLocalPose()), shape->m_Native->shape.get());
        native.object->setCollisionShape(native.compound.get());
    }
    if (!actor.m_Shapes.empty() && actor.m_Shapes[0]->GetMaterial() != nullptr)
    {
        native.object->setFriction(actor.m_Shapes[0]->GetMaterial()->dynamicFriction);
        native.object->setRestitution(actor.m_Shapes[0]->GetMaterial()->restitution);
    }
    if (scene == nullptr)
        return;
    btDiscreteDynamicsWorld& world = scene->m_Native->world;
    native.object->setWorldTransform(pose);
    if (actor.GetType() == ActorType::kDynamic)
    {
        auto* body = static_cast<btRigidBody*>(native.object.get());
        // The mass comes before addRigidBody, which sorts the body as static or moving by the
        // flags the mass sets. The gravity comes after, because adding a body gives it the world's
        // gravity and would undo a disabled one.
        ApplyMassProps(actor);
        world.addRigidBody(body);
        body->setGravity(actor.IsGravityEnabled() ? world.getGravity() : btVector3(0, 0, 0));
    }
    else
        world.addCollisionObject(native.object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    native.inWorld = true;
    const bool staticActor = actor.GetType() == ActorType::kStatic;
    native.hasTriggers = false;
    for (Shape* shape : actor.m_Shapes)
    {
        if ((shape->GetFlags() & kShapeTrigger) == 0)
            continue;
        native.hasTriggers = true;
        auto trigger = std::make_unique<btCollisionObject>();
        trigger->setCollisionShape(shape->m_Native->shape.get());
        trigger->setUserPointer(&actor);
        // IsTriggerObject and FetchResults recognise a trigger by this flag; it also keeps the
        // solver from pushing anything that overlaps the object.
        int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE;
        flags |= staticActor ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
        trigger->setCollisionFlags(flags);
        trigger->setActivationState(DISABLE_DEACTIVATION);
        // `pose` is the body's transform, so the centre of mass offset is taken off before the
        // shape's pose, which is relative to the actor, is applied.
        trigger->setWorldTransform(pose * internal::CMassTransform(actor).inverse() * ToBt(shape->GetLocalPose()));
        world.addCollisionObject(trigger.get(), btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter);
        shape->m_Native->triggerObject = std::move(trigger);
    }
}

void RefilterActor(Actor& actor)
{
    Scene* scene = actor.GetScene();
    if (scene == nullptr)
        return;
    btCollisionWorld& world = scene->m_Native->world;
    btOverlappingPairCache* cache = world.getBroadphase()->getOverlappingPairCache();
    auto clean = [&](btCollisionObject* object) {
        if (object != nullptr && object->getBroadphaseHandle() != nullptr)
            cache->cleanProxyFromPairs(object->getBroadphaseHandle(), world.getDispatcher());
    };
    if (actor.m_Native->inWorld)
        clean(actor.m_Native->object.get());
    for (Shape* shape : actor.m_Shapes)
        clean(shape->m_Native->triggerObject.get());
    // Pairs seen touching keep their report state; the filter runs again for new ones.
}

bool UpdateChildPose(Actor& actor, Shape& shape)
{
    if ((shape.GetFlags() & kShapeTrigger) != 0 && shape.m_Native->triggerObject != nullptr)
    {
        shape.m_Native->triggerObject->setWorldTransform(ToBt(actor.GetGlobalPose()) * ToBt(shape.GetLocalPose()));
        return true;
    }
    btCompoundShape* compound = actor.m_Native->compound.get();
    if (compound == nullptr)
        return false;
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        if (compound->getChildShape(i) == shape.m_Native->shape.get())
        {
            // Children are stored in the body's frame, so the centre of mass offset comes off
            // first. The last argument has the compound's bounds computed anew.
            compound->updateChildTransform(i, internal::CMassTransform(actor).inverse() * ToBt(shape.GetLocalPose()),
                                           true);
            return true;
        }
    return false;
}
} // namespace

Actor::~Actor()
{
    delete m_Native;
}

Pose Actor::GetGlobalPose() const
{
    // With a centre of mass offset of (0, 1, 0) and an unrotated body at (0, 6, 0), the actor
    // stands at (0, 5, 0).
    return FromBt(m_Native->object->getWorldTransform() * internal::CMassTransform(*this).inverse());
}

void Actor::SetGlobalPose(const Pose& pose, bool wake)
{
    if (!Finite(pose))
    {
        ReportError(kErrorInvalidParameter, "Actor::SetGlobalPose: the pose is not finite", __FILE__, __LINE__);
        return;
    }
    const btTransform bodyPose = ToBt(pose) * internal::CMassTransform(*this);
    m_Native->object->setWorldTransform(bodyPose);
    if (m_Type == ActorType::kDynamic)
    {
        auto* body = static_cast<btRigidBody*>(m_Native->object.get());
        // The interpolation transform is a second copy of the pose inside Bullet; left alone it
        // would still hold the place from before the jump.
        body->setInterpolationWorldTransform(bodyPose);
        body->updateInertiaTensor();
        if (wake)
            body->activate(true);
    }
    SyncTriggers(*this);
    // Brings the broad phase's bounds along at once instead of at the next step.
    if (m_Scene != nullptr && m_Native->inWorld)
        m_Scene->m_Native->world.updateSingleAabb(m_Native->object.get());
}

Shape* Actor::CreateShape(const Geometry& geometry, Material& material, uint32_t flags)
{
    if (!ValidGeometry(geometry))
    {
        ReportError(kErrorInvalidParameter, "Actor::CreateShape: invalid geometry", __FILE__, __LINE__);
        return nullptr;
    }
    auto* shape = new Shape();
    shape->m_Native = new Shape::Native();
    shape->m_Actor = this;
    shape->m_Geometry = geometry;
    shape->m_Flags = flags;
    shape->m_Native->shape = MakeBulletShape(*shape, geometry, *shape->m_Native);
    // SetMaterial takes the shape's reference on the material. It has to run before RebuildActor,
    // which copies friction and restitution from the actor's first shape.
    shape->SetMaterial(&material);
    m_Shapes.push_back(shape);
    RebuildActor(*this);
    return shape;
}

// Ends the shape's life, so the caller's reference is dead afterwards; a shape of another actor is
// ignored. The order matters: the scene drops the pairs that name the shape, the actor is rebuilt
// without it, and only then are its meshes and Bullet shape given up, since the object or compound
// pointed at them until the rebuild.
void Actor::DetachShape(Shape& shape)
{
    auto found = std::find(m_Shapes.begin(), m_Shapes.end(), &shape);
    if (found == m_Shapes.end())
        return;
    if (m_Scene != nullptr)
        m_Scene->ShapeRemoved(shape);
    RemoveFromWorld(*this);
    m_Shapes.erase(found);
    RebuildActor(*this);
    shape.SetMaterial(nullptr);
    ReleaseShapeMeshes(*shape.m_Native);
    delete shape.m_Native;
    delete &shape;
}

namespace
{
// Null for a static actor, whose object is no btRigidBody; the setters below use this to pass over
// static actors in silence.
btRigidBody* Body(const Actor& actor)
{
    return actor.GetType() == ActorType::kDynamic ? static_cast<btRigidBody*>(actor.m_Native->object.get()) : nullptr;
}
} // namespace

namespace internal
{
btRigidBody* BulletBody(const Actor* actor)
{
    return actor != nullptr ? Body(*actor) : nullptr;
}

btDiscreteDynamicsWorld& BulletWorld(Scene& scene)
{
    return scene.m_Native->world;
}
} // namespace internal

void Actor::SetMass(float mass)
{
    if (!Finite(mass) || mass <= 0)
    {
        ReportError(kErrorInvalidParameter, "Actor::SetMass: the mass must be positive", __FILE__, __LINE__);
        return;
    }
    // The inertia keeps its value, so the two fit together only if the caller sets both or uses
    // SetMassAndUpdateInertia.
    m_Mass = mass;
    if (Body(*this) != nullptr)
        ApplyMassProps(*this);
}

void Actor::SetMassSpaceInertia(const Vec3& inertia)
{
    // Zero is allowed: Bullet takes a zero component as infinite inertia, and torques do not turn
    // the body about that axis.
    if (!Finite(inertia) || inertia.x < 0 || inertia.y < 0 || inertia.z < 0)
    {
        ReportError(kErrorInvalidParameter, "Actor::SetMassSpaceInertia: invalid inertia", __FILE__, __LINE__);
        return;
    }
    m_Inertia = inertia;
    if (Body(*this) != nullptr)
        ApplyMassProps(*this);
}

// Shares the mass among the simulated solid shapes by volume, as if they had one density, and
// takes centre of mass, principal axes and inertia from the compound they form. It returns false
// and changes nothing for a static actor, when no shape has a volume, or when the result is not
// finite.
bool Actor::SetMassAndUpdateInertia(float mass)
{
    if (!Finite(mass) || mass <= 0)
    {
        ReportError(kErrorInvalidParameter, "Actor::SetMassAndUpdateInertia: the mass must be positive", __FILE__,
                    __LINE__);
        return false;
    }
    if (m_Type != ActorType::kDynamic)
        return false;
    btCompoundShape solids(false);
    std::vector<btScalar> volumes;
    for (Shape* shape : m_Shapes)
    {
        const Geometry& g = shape->GetGeometry();
        // Only shapes that simulate and are not triggers carry weight. Triangle meshes and height
        // fields are surfaces without a volume to go by.
        if ((shape->GetFlags() & (kShapeTrigger | kShapeSimulation)) != kShapeSimulation ||
            g.type == GeometryType::kTriangleMesh || g.type == GeometryType::kHeightField)
            continue;
        const btScalar pi = SIMD_PI;
        btScalar volume = 0;
        switch (g.type)
        {
        case GeometryType::kSphere:
            volume = 4 * pi * g.radius * g.radius * g.radius / 3;
            break;
        case GeometryType::kCapsule:
            // A cylinder of length 2 * halfHeight plus the two caps, which make one ball. Radius 1
            // and half height 1 give pi * (2 + 4 / 3), about 10.47.
            volume = pi * g.radius * g.radius * (2 * g.halfHeight + 4 * g.radius / 3);
            break;
        case GeometryType::kBox:
            volume = 8 * g.halfExtents.x * g.halfExtents.y * g.halfExtents.z;
            break;
        default:
        {
            // Convex meshes weigh as their bounding boxes.
            btVector3 low, high;
            shape->m_Native->shape->getAabb(btTransform::getIdentity(), low, high);
            const btVector3 size = high - low;
            volume = size.x() * size.y() * size.z();
            break;
        }
        }
        // The negated comparison drops a NaN volume along with zero and negative ones.
        if (!(volume > 0) || !std::isfinite(volume))
            continue;
        // The pose is relative to the actor, so `principal` comes out in the actor's frame, which
        // is what SetCMassLocalPose expects.
        solids.addChildShape(ToBt(shape->GetLocalPose()), shape->m_Native->shape.get());
        volumes.push_back(volume);
    }
    if (volumes.empty())
        return false;
    btScalar total = 0;
    for (btScalar v : volumes)
        total += v;
    std::vector<btScalar> masses;
    // For a mass of 30 and volumes of 8 and 4 the shapes get 20 and 10.
    for (btScalar v : volumes)
        masses.push_back(mass * v / total);
    btTransform principal;
    btVector3 inertia;
    solids.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    const Vec3 diagonal = FromBt(inertia);
    if (!Finite(diagonal) || !Finite(FromBt(principal)))
        return false;
    m_Mass = mass;
    // Mass and inertia are stored before SetCMassLocalPose, whose rebuild is what hands them to
    // Bullet. The cut at zero removes small negative moments left by rounding.
    m_Inertia = Vec3{std::max(diagonal.x, 0.0f), std::max(diagonal.y, 0.0f), std::max(diagonal.z, 0.0f)};
    SetCMassLocalPose(FromBt(principal));
    return true;
}

void Actor::SetCMassLocalPose(const Pose& pose)
{
    if (!Finite(pose))
    {
        ReportError(kErrorInvalidParameter, "Actor::SetCMassLocalPose: the pose is not finite", __FILE__, __LINE__);
        return;
    }
    if (m_Type != ActorType::kDynamic)
        return;
    // Bullet keeps a body at its centre of mass along its principal axes: the body moves under
    // the actor, which stays put with its shapes and joint frames.
    const Pose actorPose = GetGlobalPose();
    // GetGlobalPose works with m_CMassPose, so the actor's pose had to be read before this line.
    // The rotation is then stored at unit length, and a zero quaternion is replaced by the default
    // one.
    m_CMassPose = pose;
    const float length = std::sqrt(pose.q.x * pose.q.x + pose.q.y * pose.q.y + pose.q.z * pose.q.z + pose.q.w * pose.q.w);
    if (length > 0)
        m_CMassPose.q = Quat{pose.q.x / length, pose.q.y / length, pose.q.z / length, pose.q.w / length};
    else
        m_CMassPose.q = Quat{};
    m_CMassPoseIdentity = IsIdentity(m_CMassPose);
    auto* body = static_cast<btRigidBody*>(m_Native->object.get());
    // The rebuild takes the body out of the world and adds it again; its motion and sleep state
    // are set aside here and put back afterwards.
    const btVector3 linear = body->getLinearVelocity(), angular = body->getAngularVelocity();
    const int activation = body->getActivationState();
    RebuildActor(*this);
    // RebuildActor left the body at its former transform, which belongs to the former offset. When
    // the offset goes from zero to (0, 1, 0) and the actor stands at the origin, the body has to
    // move to (0, 1, 0) for the actor to stay.
    const btTransform bodyPose = ToBt(actorPose) * internal::CMassTransform(*this);
    body->setWorldTransform(bodyPose);
    body->setInterpolationWorldTransform(bodyPose);
    body->updateInertiaTensor();
    body->setLinearVelocity(linear);
    body->setAngularVelocity(angular);
    body->forceActivationState(activation);
    SyncTriggers(*this);
    if (m_Scene != nullptr && m_Native->inWorld)
        m_Scene->m_Native->world.updateSingleAabb(m_Native->object.get());
    // Joint frames are given relative to the actor, while Bullet's constraints hold them relative
    // to the body, which has just moved under the actor.
    if (m_Scene != nullptr)
        internal::JointsActorMoved(*m_Scene, *this);
}

void Actor::SetLinearVelocity(const Vec3& velocity)
{
    if (!CheckFinite(velocity, "Actor::SetLinearVelocity"))
        return;
    if (btRigidBody* body = Body(*this))
    {
        body->setLinearVelocity(ToBt(velocity));
        // Bullet does not move a sleeping body, so the velocity would have no effect until
        // something else woke it.
        body->activate(true);
    }
}

Vec3 Actor::GetLinearVelocity() const
{
    const btRigidBody* body = Body(*this);
    return body != nullptr ? FromBt(body->getLinearVelocity()) : Vec3{};
}

void Actor::SetAngularVelocity(const Vec3& velocity)
{
    if (!CheckFinite(velocity, "Actor::SetAngularVelocity"))
        return;
    if (btRigidBody* body = Body(*this))
    {
        body->setAngularVelocity(ToBt(velocity));
        body->activate(true);
    }
}

Vec3 Actor::GetAngularVelocity() const
{
    const btRigidBody* body = Body(*this);
    return body != nullptr ? FromBt(body->getAngularVelocity()) : Vec3{};
}

void Actor::AddForce(const Vec3& force, ForceMode mode)
{
    if (!CheckFinite(force, "Actor::AddForce"))
        return;
    btRigidBody* body = Body(*this);
    // A kinematic body goes where it is placed, so forces on it are ignored without an error, as
    // they are for static actors.
    if (body == nullptr || (m_BodyFlags & kBodyKinematic) != 0)
        return;
    const btVector3 f = ToBt(force);
    // Force and acceleration gather in Bullet and act over the next step; impulse and velocity
    // change alter the velocity at once. With a mass of 2, a value of 10 and a step of 0.1 the
    // speed grows by 0.5, 1, 5 and 10, in the order of the cases.
    switch (mode)
    {
    case ForceMode::kForce:
        body->applyCentralForce(f);
        break;
    case ForceMode::kAcceleration:
        body->applyCentralForce(f * m_Mass);
        break;
    case ForceMode::kImpulse:
        body->applyCentralImpulse(f);
        break;
    case ForceMode::kVelocityChange:
        body->setLinearVelocity(body->getLinearVelocity() + f);
        break;
    }
    body->activate(true);
}

void Actor::AddTorque(const Vec3& torque, ForceMode mode)
{
    if (!CheckFinite(torque, "Actor::AddTorque"))
        return;
    btRigidBody* body = Body(*this);
    if (body == nullptr || (m_BodyFlags & kBodyKinematic) != 0)
        return;
    const btVector3 t = ToBt(torque);
    switch (mode)
    {
    case ForceMode::kForce:
        body->applyTorque(t);
        break;
    case ForceMode::kAcceleration:
        body->applyTorque(body->getInvInertiaTensorWorld().inverse() * t);
        break;
    case ForceMode::kImpulse:
        body->applyTorqueImpulse(t);
        break;
    case ForceMode::kVelocityChange:
        body->setAngularVelocity(body->getAngularVelocity() + t);
        break;
    }
    body->activate(true);
}

void Actor::SetLinearDamping(float damping)
{
    if (!CheckFinite(damping, "Actor::SetLinearDamping"))
        return;
    // Bullet's damping is the share of velocity lost in one second, from 0 to 1, while the value
    // given here has no upper bound. c / (1 + c) maps one to the other: 0 stays 0, 1 becomes 0.5
    // and 3 becomes 0.75.
    if (btRigidBody* body = Body(*this))
        body->setDamping(std::clamp(damping / (1 + damping), 0.0f, 1.0f), body->getAngularDamping());
}

void Actor::SetAngularDamping(float damping)
{
    if (!CheckFinite(damping, "Actor::SetAngularDamping"))
        return;
    // The same mapping as for linear damping. Bullet sets both together, so the linear share is
    // read back and passed in unchanged.
    if (btRigidBody* body = Body(*this))
        body->setDamping(body->getLinearDamping(), std::clamp(damping / (1 + damping), 0.0f, 1.0f));
}

void Actor::SetGravityEnabled(bool enabled)
{
    m_Gravity = enabled;
    // The body holds its own copy of the gravity, which is why Scene::SetGravity calls this again
    // for its dynamic actors.
    if (btRigidBody* body = Body(*this))
        body->setGravity(enabled && m_Scene != nullptr ? ToBt(m_Scene->GetGravity()) : btVector3(0, 0, 0));
}

void Actor::SetBodyFlags(uint32_t flags)
{
    m_BodyFlags = flags;
    // Whether a body counts as static or moving is settled when it is added to the world, so a
    // change of the kinematic flag takes effect through a rebuild.
    if (Body(*this) != nullptr)
        RebuildActor(*this);
}

void Actor::SetKinematicTarget(const Pose& pose)
{
    // The target is taken at once: the body stands there from this call on, not from the end of
    // the next step.
    SetGlobalPose(pose, true);
}

void Actor::SetSleepThreshold(float threshold)
{
    if (!CheckFinite(threshold, "Actor::SetSleepThreshold"))
        return;
    if (btRigidBody* body = Body(*this))
    {
        // Takes the threshold as kinetic energy per unit of mass, so the speed is sqrt(2 *
        // threshold), and uses four times that: 0.5 gives 1 and then 4. A negative threshold
        // counts as 0. The one result serves as the linear and the angular limit.
        const float linear = std::sqrt(2 * std::max(threshold, 0.0f)) * 4;
        body->setSleepingThresholds(linear, linear);
    }
}

void Actor::SetSolverIterations(uint32_t positions, uint32_t)
{
    m_SolverPositionIterations = std::clamp<uint32_t>(positions, 1, 255);
}

bool Actor::IsSleeping() const
{
    const btRigidBody* body = Body(*this);
    return body != nullptr && body->getActivationState() == ISLAND_SLEEPING;
}

void Actor::PrefetchNative() const
{
    __builtin_prefetch(m_Native);
}

void Actor::PrefetchBody() const
{
    // The world transform opens the object; the activation state and velocities follow it.
    const char* object = reinterpret_cast<const char*>(m_Native->object.get());
    if (object == nullptr)
        return;
    // One prefetch per 64 bytes over at most the first 512, so eight at the most. A static actor's
    // object is smaller than a btRigidBody; a prefetch past its end does not fault.
    for (size_t offset = 0; offset < sizeof(btRigidBody) && offset < 512; offset += 64)
        __builtin_prefetch(object + offset);
}

void Actor::WakeUp()
{
    if (btRigidBody* body = Body(*this))
        body->activate(true);
}

void Actor::PutToSleep()
{
    if (btRigidBody* body = Body(*this); body != nullptr && (m_BodyFlags & kBodyKinematic) == 0)
    {
        // Cleared before sleeping, because a velocity left in place would carry the body on as
        // soon as it is woken.
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setActivationState(ISLAND_SLEEPING);
    }
}

void Actor::SetAxisLocks(uint32_t locks)
{
    if (btRigidBody* body = Body(*this))
    {
        // Bits 1, 2 and 4 lock movement along x, y and z, bits 8, 16 and 32 turning about them. A
        // factor of 0 cancels what forces and impulses would do on that axis: 5 gives the linear
        // factor (0, 1, 0), and 56 stops all turning.
        body->setLinearFactor(btVector3(locks & 1 ? 0 : 1, locks & 2 ? 0 : 1, locks & 4 ? 0 : 1));
        body->setAngularFactor(btVector3(locks & 8 ? 0 : 1, locks & 16 ? 0 : 1, locks & 32 ? 0 : 1));
    }
}

uint32_t ContactPair::ExtractContacts(ContactPoint* out, uint32_t capacity) const
{
    // Points beyond the capacity are left out without notice; pointCount tells the caller how many
    // there were.
    const uint32_t count = std::min(pointCount, capacity);
    for (uint32_t i = 0; i < count; ++i)
        out[i] = points[i];
    return count;
}

// ---- Scene ----

Scene::Scene(const SceneDesc& desc)
    : m_TaskManager(desc.dispatcher), m_Gravity(desc.gravity), m_BounceThreshold(desc.bounceThresholdVelocity),
      m_Flags(desc.flags)
{
    m_Native = new Native();
    m_Native->shader = desc.filterShader;
    m_Native->overlapFilter.shader = desc.filterShader;
    m_Native->overlapFilter.pairs = m_Native->world.getPairCache();
    m_Native->world.getPairCache()->setOverlapFilterCallback(&m_Native->overlapFilter);
    m_Native->world.setGravity(ToBt(desc.gravity));
    // Split impulse corrects penetration apart from the velocities, so pushing two bodies out of
    // each other does not leave them with extra speed.
    m_Native->world.getSolverInfo().m_splitImpulse = 1;
    m_Native->step.scene = this;
    m_Native->step.SetTaskManager(&m_TaskManager);
    // Both hooks are global to Bullet, not per scene. Each scene installs the same functions, and
    // what differs between scenes comes from gActiveFilterShader and the shapes' materials.
    gCompoundChildShapePairCallback = &ChildPairCallback;
    gContactAddedCallback = &CombineContactMaterials;
}

Scene::~Scene()
{
    // A running step still uses joints and actors, so it is waited for first. Joints go before the
    // actors they tie, and both before the world inside m_Native. The loops end only because each
    // release takes its entry off the list.
    FetchResults(true);
    while (!m_Joints.empty())
        ReleaseJoint(m_Joints.back());
    while (!m_Native->actors.empty())
        ReleaseActor(m_Native->actors.back());
    delete m_Native;
}

Actor* Scene::CreateActor(ActorType type, const Pose& pose)
{
    if (!Finite(pose))
    {
        ReportError(kErrorInvalidParameter, "Scene::CreateActor: the pose is not finite", __FILE__, __LINE__);
        return nullptr;
    }
    auto* actor = new Actor();
    actor->m_Native = new Actor::Native();
    actor->m_Type = type;
    actor->m_Scene = this;
    actor->m_Pose = pose;
    if (type == ActorType::kDynamic)
    {
        actor->m_Native->empty = std::make_unique<btEmptyShape>();
        // Mass 1 and inertia (1, 1, 1) are a start that the rebuild below replaces with the
        // actor's own values. No motion state is given, so the pose is read from the body's
        // transform itself.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, actor->m_Native->empty.get(), btVector3(1, 1, 1));
        auto body = std::make_unique<btRigidBody>(info);
        body->setSleepingThresholds(0.2f, 0.2f);
        actor->m_Native->object = std::move(body);
    }
    else
        actor->m_Native->object = std::make_unique<btCollisionObject>();
    actor->m_Native->object->setUserPointer(actor);
    // Contacts combine the two shapes' materials by their combine modes.
    actor->m_Native->object->setCollisionFlags(actor->m_Native->object->getCollisionFlags() |
                                               btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    actor->m_Native->object->setWorldTransform(ToBt(pose));
    m_Native->actors.push_back(actor);
    RebuildActor(*actor);
    return actor;
}

void Scene::ReleaseActor(Actor* actor)
{
    if (actor == nullptr)
        return;
    // Shapes go first, and each detach rebuilds the actor without it. The joints are then handed
    // over while the body still exists, and the object leaves the Bullet world before it is
    // deleted along with the actor.
    while (!actor->m_Shapes.empty())
        actor->DetachShape(*actor->m_Shapes.back());
    internal::JointsActorReleased(*this, *actor);
    RemoveFromWorld(*actor);
    auto& actors = m_Native->actors;
    actors.erase(std::remove(actors.begin(), actors.end(), actor), actors.end());
    delete actor;
}

const std::vector<Actor*>& Scene::GetActors() const
{
    return m_Native->actors;
}

uint32_t Scene::GetActorCount(ActorType type) const
{
    return uint32_t(std::count_if(m_Native->actors.begin(), m_Native->actors.end(),
                                  [type](const Actor* a) { return a->GetType() == type; }));
}

void Scene::SetGravity(const Vec3& gravity)
{
    if (!CheckFinite(gravity, "Scene::SetGravity"))
        return;
    m_Gravity = gravity;
    m_Native->world.setGravity(ToBt(gravity));
    // The world passes its gravity to bodies without knowing the actors' own switch. Setting each
    // dynamic actor's again puts those without gravity back to zero.
    for (Actor* actor : m_Native->actors)
        if (Body(*actor) != nullptr)
            actor->SetGravityEnabled(actor->IsGravityEnabled());
}

void Scene::ShapeRemoved(Shape& shape)
{
    for (auto it = m_Native->pairs.begin(); it != m_Native->pairs.end();)
    {
        if (it->first.a != &shape && it->first.b != &shape)
        {
            ++it;
            continue;
        }
        // Only a touching trigger pair leaves a record, which the next fetch delivers as lost.
        // Contact pairs of solid shapes are forgotten here without a report.
        if (it->second.trigger && it->second.touching && !it->second.suppressed)
        {
            TriggerPair pair;
            const bool aTrigger = (it->first.a->GetFlags() & kShapeTrigger) != 0;
            pair.triggerShape = aTrigger ? it->first.a : it->first.b;
            pair.otherShape = aTrigger ? it->first.b : it->first.a;
            pair.status = kPairNotifyTouchLost;
            // Bit 1 marks the trigger shape as the one removed, bit 2 the other. The receiver
            // needs this because DetachShape frees the shape before the pair is delivered, so a
            // pointer marked this way may no longer be followed.
            pair.flags = (pair.triggerShape == &shape ? 1u : 0u) | (pair.otherShape == &shape ? 2u : 0u);
            m_Native->removedTriggers.push_back(pair);
        }
        it = m_Native->pairs.erase(it);
    }
    // The broad phase forgets the pairs of the shape's objects when they are removed from the world.
}

void Scene::StepNow(float dt)
{
    gActiveFilterShader = m_Native->shader;
    internal::JointsBeforeStep(*this, dt);
    // With zero substeps allowed, Bullet advances by one step of exactly dt and keeps no
    // remainder. The joints' own forces have to be in place before it, and their effect is
    // measured right after it.
    m_Native->world.stepSimulation(dt, 0, dt);
    internal::JointsAfterStep(*this);
    // Static actors do not move in a step, so only the triggers of dynamic actors are brought
    // along.
    for (Actor* actor : m_Native->actors)
        if (actor->GetType() == ActorType::kDynamic)
            SyncTriggers(*actor);
}

bool Scene::Simulate(float dt, LightCpuTask* completion)
{
    if (m_Native->stepping || !Finite(dt) || dt <= 0)
    {
        // A call while a step is still to be fetched is refused in silence; only a bad time step
        // is reported.
        if (!m_Native->stepping)
            ReportError(kErrorInvalidParameter, "Scene::Simulate: the time step must be positive", __FILE__, __LINE__);
        return false;
    }
    m_Native->stepping = true;
    StepTask& step = m_Native->step;
    step.dt = dt;
    // Cleared before the task can run. Done after the submission, this could wipe out the flag of
    // a step that had already finished, and FetchResults would wait without end.
    step.done.store(false);
    step.SetContinuation(completion);
    // Holds the completion back while the step runs. StepTask::Release drops this reference, and
    // the completion is submitted once no other holder is left.
    if (completion != nullptr)
        completion->AddReference();
    step.SetReference(1);
    // Without a dispatcher the step runs here on the caller's thread, Release included, so
    // FetchResults finds it done at once. Otherwise dropping the task's only reference submits it.
    if (m_TaskManager.GetDispatcher() == nullptr)
    {
        step.Run();
        step.Release();
    }
    else
        step.RemoveReference();
    return true;
}

// Ends the step begun by Simulate and delivers its events on the calling thread: triggers first,
// then contacts, then broken joints. It returns false when no step is under way and, without
// `block`, when the step has not finished; nothing is consumed then, and the call can be repeated.
bool Scene::FetchResults(bool block)
{
    if (!m_Native->stepping)
        return false;
    StepTask& step = m_Native->step;
    if (!step.done.load(std::memory_order_acquire))
    {
        if (!block)
            return false;
        // The owner of the completion task helps the dispatcher while it waits; here only the
        // done flag is awaited.
        while (!step.done.load(std::memory_order_acquire))
            std::this_thread::yield();
    }
    m_Native->stepping = false;

    // Mark the shape pairs touching in this step; new pairs ask the filter what they report.
    const uint32_t stamp = ++m_Native->stepStamp;
    btDispatcher& dispatcher = m_Native->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m)
    {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        const bool single0 = (o0->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
        const bool single1 = (o1->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
        // Without a compound of children on either side every point gives the same pair, so once
        // a point has marked it, the later points change nothing unless they add contact points.
        const bool onePair = (single0 || !IsChildCompound(o0)) && (single1 || !IsChildCompound(o1));
        for (int p = 0; p < manifold->getNumContacts(); ++p)
        {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Bullet also keeps points of shapes that are near but still apart. A gap of up to
            // 0.005 counts as touching, which helps to keep a resting contact from switching
            // between found and lost.
            if (point.getDistance() > 0.005f)
                continue;
            // A trigger object carries its shape directly. Only a solid object may need the child
            // index to tell which of its actor's shapes was touched.
            Shape* s0 = single0 ? ShapeOfBullet(o0->getCollisionShape()) : ShapeOfContact(o0, point.m_index0);
            Shape* s1 = single1 ? ShapeOfBullet(o1->getCollisionShape()) : ShapeOfContact(o1, point.m_index1);
            if (s0 == nullptr || s1 == nullptr || s0 == s1)
            {
                if (onePair)
                    break;
                continue;
            }
            auto [it, inserted] = m_Native->pairs.try_emplace(PairKey{s0, s1});
            PairState& state = it->second;
            if (inserted)
            {
                state.fresh = true;
                state.trigger = ((s0->GetFlags() | s1->GetFlags()) & kShapeTrigger) != 0;
                if (m_Native->shader != nullptr)
                    state.suppressed = (m_Native->shader(AttributesOf(*s0), s0->GetSimulationFilterData(), AttributesOf(*s1),
                                                         s1->GetSimulationFilterData(), state.pairFlags) &
                                        kFilterSuppress) != 0;
                else
                    state.pairFlags = kPairNotifyTouchFound | kPairNotifyTouchLost | kPairNotifyTouchPersists;
            }
            // This is the pair's first point in this fetch, so the points of the previous step go.
            // Further points, also those from another manifold of the same two shapes, are added
            // to the list.
            if (state.stamp != stamp)
            {
                state.stamp = stamp;
                state.points.clear();
            }
            const bool reports = !state.suppressed && (state.pairFlags & (kPairNotifyTouchFound | kPairNotifyTouchPersists |
                                                                          kPairNotifyTouchLost)) != 0;
            if (reports && !state.trigger && state.points.size() < kMaxContactPointsPerPair)
            {
                ContactPoint c;
                c.position = FromBt(point.getPositionWorldOnB());
                c.normal = FromBt(point.m_normalWorldOnB);
                // Bullet's normal points from the second body towards the first, so this is the
                // impulse on the first shape's actor.
                c.impulse = FromBt(point.m_normalWorldOnB * point.getAppliedImpulse());
                c.separation = float(point.getDistance());
                state.points.push_back(c);
            }
            else if (onePair)
                break;
        }
    }

    std::vector<TriggerPair> triggers = std::move(m_Native->removedTriggers);
    m_Native->removedTriggers.clear();
    struct Report
    {
        ContactPairHeader header;
        ContactPair pair;
        std::vector<ContactPoint> points;
    };
    std::vector<Report> reports;
    // Turns an event of a pair into a trigger entry or a contact report, provided the filter asked
    // for that event. Triggers have no persisting event. A lost contact carries no points, since
    // those in the state date from an earlier step. The points are copied because the pair may be
    // erased right after.
    auto report = [&](const PairKey& key, PairState& state, uint32_t event) {
        if (state.suppressed || (state.pairFlags & event) == 0)
            return;
        if (state.trigger)
        {
            if (event == kPairNotifyTouchPersists)
                return;
            TriggerPair pair;
            const bool aTrigger = (key.a->GetFlags() & kShapeTrigger) != 0;
            pair.triggerShape = aTrigger ? key.a : key.b;
            pair.otherShape = aTrigger ? key.b : key.a;
            pair.status = event;
            triggers.push_back(pair);
            return;
        }
        Report r;
        r.header.actors[0] = key.a->GetActor();
        r.header.actors[1] = key.b->GetActor();
        r.pair.shapes[0] = key.a;
        r.pair.shapes[1] = key.b;
        r.pair.events = event;
        if (event != kPairNotifyTouchLost)
            r.points = state.points;
        reports.push_back(std::move(r));
    };
    // A pair whose stamp was not renewed has parted: it is reported as lost and erased. No
    // callback runs inside this loop, since one that released a shape would erase from the map
    // being walked.
    for (auto it = m_Native->pairs.begin(); it != m_Native->pairs.end();)
    {
        PairState& state = it->second;
        if (state.stamp != stamp)
        {
            report(it->first, state, kPairNotifyTouchLost);
            it = m_Native->pairs.erase(it);
            continue;
        }
        report(it->first, state, state.fresh ? kPairNotifyTouchFound : kPairNotifyTouchPersists);
        // Changed only after the report, so this fetch says found and the next one persisting.
        // From now on ShapeRemoved may report the pair as lost.
        state.fresh = false;
        state.touching = true;
        ++it;
    }

    if (m_Callback != nullptr)
    {
        if (!triggers.empty())
            m_Callback->OnTrigger(triggers.data(), uint32_t(triggers.size()));
        for (Report& r : reports)
        {
            // The pair only borrows the points, which are gone when FetchResults returns; a
            // receiver has to copy what it wants to keep.
            r.pair.points = r.points.data();
            r.pair.pointCount = uint32_t(r.points.size());
            m_Callback->OnContact(r.header, &r.pair, 1);
        }
    }
    // The list is emptied before the callback runs, and also when there is no callback, so a
    // broken joint is not reported by a later fetch again.
    std::vector<Joint*> broken = std::move(m_BrokenJoints);
    m_BrokenJoints.clear();
    if (m_Callback != nullptr && !broken.empty())
        m_Callback->OnConstraintBreak(broken.data(), uint32_t(broken.size()));
    return true;
}

// ---- Queries ----

namespace
{
bool QueryAllows(const QueryFilter& filter, const Actor& actor)
{
    const bool dynamic = actor.GetType() == ActorType::kDynamic;
    return (filter.flags & (dynamic ? kQueryDynamic : kQueryStatic)) != 0;
}

// Decides whether a query looks at a shape and what kind of hit it would be. Trigger shapes can be
// hit even without the scene query flag. The caller's callback is asked last, after the flags and
// the kind of actor, and its answer is taken as it is.
int PreFilter(const QueryFilter& filter, const Shape& shape)
{
    if ((shape.GetFlags() & kShapeSceneQuery) == 0 && (shape.GetFlags() & kShapeTrigger) == 0)
        return kHitNone;
    if (!QueryAllows(filter, *shape.GetActor()))
        return kHitNone;
    if ((filter.flags & kQueryPreFilter) == 0 || filter.callback == nullptr)
        return (filter.flags & kQueryNoBlock) != 0 ? kHitTouch : kHitBlock;
    return filter.callback->PreFilter(filter.data, shape, *shape.GetActor());
}

int PostFilter(const QueryFilter& filter, const QueryHit& hit, int type)
{
    if ((filter.flags & kQueryPostFilter) == 0 || filter.callback == nullptr)
        return type;
    return filter.callback->PostFilter(hit);
}

struct ClosestRay : btCollisionWorld::RayResultCallback
{
    btVector3 normal;
    int triangle = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool) override
    {
        if (result.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        // hasHit() goes by this pointer, so it must be set here. The fraction returned below
        // shortens the ray, and Bullet then ignores what lies beyond the nearest hit so far.
        m_collisionObject = result.m_collisionObject;
        normal = result.m_hitNormalLocal;
        triangle = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return result.m_hitFraction;
    }
};

struct AnyContact : btCollisionWorld::ContactResultCallback
{
    bool hit = false;
    btVector3 normal{0, 1, 0};
    btVector3 position{0, 0, 0};
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override
    {
        // Bullet also hands over points of shapes that are merely close; only touching or
        // overlapping ones count. With several such points the last one gives the normal and
        // position.
        if (point.getDistance() <= 0)
        {
            hit = true;
            normal = point.m_normalWorldOnB;
            position = point.getPositionWorldOnB();
        }
        return 0;
    }
};

struct ClosestSweep : btCollisionWorld::ConvexResultCallback
{
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};
    bool hit = false;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorld) override
    {
        if (result.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        normal = result.m_hitNormalLocal;
        (void)normalInWorld;
        point = result.m_hitPointLocal;
        hit = true;
        return result.m_hitFraction;
    }
};

// The collision shape and world pose of every kit shape of the scene, in a stable order.
template <class Visit>
void ForEachShape(const std::vector<Actor*>& actors, Visit&& visit)
{
    // The actor's pose as the queries take it: its body's transform less the centre of mass, kept
    // as a matrix (the actor's global pose goes through a quaternion both ways, which the queries
    // do not need). The poses are composed only where they differ from the body's (no copy in
    // the common case: a shape at its actor's origin on a body without a centre of mass offset).
    btTransform shifted;
    btTransform composed;
    for (Actor* actor : actors)
    {
        const btTransform& body = actor->m_Native->object->getWorldTransform();
        const btTransform* pose = &body;
        if (!actor->m_CMassPoseIdentity)
        {
            shifted = body * ToBt(actor->GetCMassLocalPose()).inverse();
            pose = &shifted;
        }
        for (Shape* shape : actor->m_Shapes)
        {
            const btTransform* at = pose;
            if (!shape->m_LocalPoseIdentity)
            {
                composed = *pose * ToBt(shape->GetLocalPose());
                at = &composed;
            }
            // False from the visitor ends the whole walk, not just the shapes of this actor.
            if (!visit(*shape, *at))
                return;
        }
    }
}

// Makes the convex kinds a query can move through the scene. Meshes and height fields get null, on
// which Overlap and Sweep return false. The lower bounds of 1e-6 keep tiny shapes from vanishing,
// and a capsule without height becomes a ball.
std::unique_ptr<btConvexShape> MakeQueryShape(const Geometry& g)
{
    switch (g.type)
    {
    case GeometryType::kSphere:
        return std::make_unique<btSphereShape>(std::max(g.radius, 1e-6f));
    case GeometryType::kCapsule:
        if (g.halfHeight <= 0)
            return std::make_unique<btSphereShape>(std::max(g.radius, 1e-6f));
        return std::make_unique<btCapsuleShapeX>(std::max(g.radius, 1e-6f), 2 * g.halfHeight);
    case GeometryType::kBox:
        return std::make_unique<btBoxShape>(btVector3(std::max(g.halfExtents.x, 1e-6f), std::max(g.halfExtents.y, 1e-6f),
                                                      std::max(g.halfExtents.z, 1e-6f)));
    default:
        return nullptr;
    }
}

// The distance from `from` to the farthest corner of the box, plus one.
float ReachBeyond(const btVector3& from, const btVector3& min, const btVector3& max)
{
    btScalar farthest = 0;
    for (int corner = 0; corner < 8; ++corner)
    {
        const btVector3 c(corner & 1 ? max.x() : min.x(), corner & 2 ? max.y() : min.y(), corner & 4 ? max.z() : min.z());
        // From the origin to a box between (1, 1, 1) and (2, 2, 2) the farthest corner is about
        // 3.46 away, so the reach is 4.46. The added one puts the end of a ray clearly past the
        // shape.
        farthest = std::max(farthest, (c - from).length());
    }
    return float(farthest) + 1.0f;
}

// A ray against a box in the box's own frame (the slab test): per axis the two planes of the box's
// faces give the stretch of the ray between them (a ray parallel to them is either always between
// them or never); the ray hits where the last stretch begins, through that axis's face, when it
// begins before the first one ends, before the ray's length and not behind the origin. An origin
// inside the box or within the point probe's radius of it is reported as inside. Exact: the convex cast the other shapes
// use converges to the surface only within its tolerance, and costs tens of times more.
constexpr btScalar kPointProbeRadius = 1e-4f;

enum class BoxRay
{
    kMiss,
    kInside,
    kHit,
};

// One axis of the slab test: the stretch of the ray between the axis's two face planes narrows
// [enter, leave]; false when the ray misses (parallel and outside, or the stretch is empty).
inline bool ClipSlab(btScalar o, btScalar d, btScalar inverse, btScalar h, int axis, btScalar& enter, btScalar& leave,
                     int& faceAxis, btScalar& faceSign)
{
    if (d == 0)
        return o >= -h && o <= h;
    // From o = -5 with d = 1 and h = 1 the planes lie at 4 and 6, and the ray enters at 4 through
    // the lower face. From o = 5 with d = -1 the raw values are 6 and 4, and the swap puts them in
    // order.
    btScalar nearPlane = (-h - o) * inverse;
    btScalar farPlane = (h - o) * inverse;
    if (nearPlane > farPlane)
        std::swap(nearPlane, farPlane);
    // Strictly greater, so when a ray meets an edge and two axes tie, the earlier axis keeps the
    // face.
    if (nearPlane > enter)
    {
        enter = nearPlane;
        faceAxis = axis;
        // Moving up the axis the ray comes in through the lower face.
        faceSign = d > 0 ? -1 : 1;
    }
    leave = std::min(leave, farPlane);
    return enter <= leave;
}

// The stretch of one coordinate beyond the box's half extent (0 inside).
inline btScalar Beyond(btScalar o, btScalar h)
{
    return std::max(std::fabs(o) - h, btScalar(0));
}

// 1 / d, and 0 for 0 (a slab parallel to the ray never reads it).
inline btScalar SlabInverse(btScalar d)
{
    return d != 0 ? 1 / d : 0;
}

// A basis without rotation or scale: the box's frame differs from the world's by its origin only.
inline bool IsIdentityBasis(const btMatrix3x3& basis)
{
    // Compared exactly: a basis that is off by rounding only takes the longer path in
    // RayAgainstBox.
    const btVector3& r0 = basis[0];
    const btVector3& r1 = basis[1];
    const btVector3& r2 = basis[2];
    return r0.x() == 1 && r0.y() == 0 && r0.z() == 0 && r1.x() == 0 && r1.y() == 1 && r1.z() == 0 && r2.x() == 0 &&
           r2.y() == 0 && r2.z() == 1;
}

// The coordinates are kept in scalars: the query runs this for every box of the scene. A box
// without rotation takes the ray's direction and its inverse as they are (the same values the
// rotation by an identity basis gives).
BoxRay RayAgainstBox(const btTransform& pose, const btVector3& half, const btVector3& from, const btVector3& direction,
                     const btVector3& inverseDirection, float length, float& distance, btVector3& normal)
{
    const bool aligned = IsIdentityBasis(pose.getBasis());
    const btVector3 origin = aligned ? from - pose.getOrigin() : pose.invXform(from);
    const btScalar ox = origin.x(), oy = origin.y(), oz = origin.z();
    const btScalar hx = half.x(), hy = half.y(), hz = half.z();
    // Within the point probe's reach of the box (the convex shapes' inside test) counts as inside.
    const btScalar bx = Beyond(ox, hx), by = Beyond(oy, hy), bz = Beyond(oz, hz);
    // Squares are compared, which spares a root. With half extents of 1 and an origin at (3, 0, 0)
    // the excess is (2, 0, 0), and 4 is far above the limit. An origin on a face has no excess and
    // counts as inside.
    if (bx * bx + by * by + bz * bz <= kPointProbeRadius * kPointProbeRadius)
        return BoxRay::kInside;
    const btVector3 local = aligned ? direction : pose.getBasis().transpose() * direction;
    const btScalar ix = aligned ? inverseDirection.x() : SlabInverse(local.x());
    const btScalar iy = aligned ? inverseDirection.y() : SlabInverse(local.y());
    const btScalar iz = aligned ? inverseDirection.z() : SlabInverse(local.z());
    btScalar enter = -std::numeric_limits<btScalar>::infinity();
    btScalar leave = std::numeric_limits<btScalar>::infinity();
    int faceAxis = -1;
    btScalar faceSign = 0;
    if (!ClipSlab(ox, local.x(), ix, hx, 0, enter, leave, faceAxis, faceSign) ||
        !ClipSlab(oy, local.y(), iy, hy, 1, enter, leave, faceAxis, faceSign) ||
        !ClipSlab(oz, local.z(), iz, hz, 2, enter, leave, faceAxis, faceSign))
        return BoxRay::kMiss;
    // The origin is known to be outside, so a negative `enter` means that the box is not ahead of
    // it. A zero direction ends here too, with `enter` still at minus infinity. Past this line
    // some axis has set `enter` and with it faceAxis, so the index below is valid.
    if (leave < 0 || enter < 0 || enter > length)
        return BoxRay::kMiss;
    distance = float(enter);
    btVector3 face(0, 0, 0);
    face[faceAxis] = faceSign;
    normal = pose.getBasis() * face;
    return BoxRay::kHit;
}

// Tests a point as a tiny ball in Bullet's narrow phase. RayAgainstBox uses the same radius, so
// boxes and the other convex shapes agree on which origins are inside.
bool ContainsPoint(btCollisionWorld& world, btCollisionObject& probe, btCollisionObject& target, const btVector3& at)
{
    static btSphereShape point(kPointProbeRadius);
    probe.setCollisionShape(&point);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    AnyContact contact;
    world.contactPairTest(&probe, &target, contact);
    return contact.hit;
}
} // namespace

// Puts the nearest hit into `block` or, when `touches` is given, gathers all hits there in the
// order of actors and shapes, not of distance, and leaves `block` empty. The result says whether
// anything was hit after both filters.
bool Scene::Raycast(const Vec3& origin, const Vec3& unitDirection, float distance, const QueryFilter& filter,
                    QueryHit& block, std::vector<QueryHit>* touches) const
{
    if (!Finite(origin) || !Finite(unitDirection) || std::isnan(distance) || distance < 0)
    {
        ReportError(kErrorInvalidParameter, "Scene::Raycast: invalid ray", __FILE__, __LINE__);
        return false;
    }
    // An unlimited distance is cut to 1e18: the square of that, 1e36, still fits a float, while
    // the square of the largest float does not.
    const float length = std::min(distance, 1e18f);
    const btVector3 from = ToBt(origin);
    const btVector3 direction = ToBt(unitDirection);
    // Once a ray for the boxes without rotation (a zero component's inverse is never read).
    const btVector3 inverseDirection(SlabInverse(direction.x()), SlabInverse(direction.y()), SlabInverse(direction.z()));
    const btVector3 to = from + direction * length;
    const btVector3 rayMin(std::min(from.x(), to.x()), std::min(from.y(), to.y()), std::min(from.z(), to.z()));
    const btVector3 rayMax(std::max(from.x(), to.x()), std::max(from.y(), to.y()), std::max(from.z(), to.z()));
    bool found = false;
    block = QueryHit{};
    btCollisionWorld& world = m_Native->world;
    ForEachShape(m_Native->actors, [&](Shape& shape, const btTransform& pose) {
        // The box's own test is exact and cheaper than its bounds' test; a missed box costs no hit.
        const bool box = shape.GetGeometry().type == GeometryType::kBox;
        btVector3 aabbMin, aabbMax;
        float boxDistance = 0;
        btVector3 boxNormal(0, 0, 0);
        BoxRay boxRay = BoxRay::kMiss;
        if (box)
        {
            // The Bullet box is made of these half extents, its margin inside them.
            boxRay = RayAgainstBox(pose, ToBt(shape.GetGeometry().halfExtents), from, direction, inverseDirection, length,
                                   boxDistance, boxNormal);
            if (boxRay == BoxRay::kMiss)
                return true;
        }
        else
        {
            shape.m_Native->shape->getAabb(pose, aabbMin, aabbMax);
            if (!TestAabbAgainstAabb2(aabbMin, aabbMax, rayMin, rayMax))
                return true;
        }
        // The filter after the shape's geometry: a shape the ray misses is not asked about.
        const int type = PreFilter(filter, shape);
        if (type == kHitNone)
            return true;
        QueryHit hit;
        hit.shape = &shape;
        hit.actor = shape.GetActor();
        bool hitFound = false;
        if (box)
        {
            if (boxRay == BoxRay::kInside)
            {
                hit.position = origin;
                hit.normal = Vec3{-unitDirection.x, -unitDirection.y, -unitDirection.z};
                hit.distance = 0;
            }
            else
            {
                hit.distance = boxDistance;
                hit.position = FromBt(from + direction * boxDistance);
                hit.normal = FromBt(boxNormal);
            }
            hitFound = true;
        }
        else
        {
            m_Native->targetObject.setCollisionShape(shape.m_Native->shape.get());
            m_Native->targetObject.setWorldTransform(pose);
            // An origin inside a convex shape is settled before the cast and answered as for a
            // box: distance 0 and a normal facing back along the ray.
            if (shape.m_Native->shape->isConvex() &&
                ContainsPoint(world, m_Native->queryObject, m_Native->targetObject, from))
            {
                hit.position = origin;
                hit.normal = Vec3{-unitDirection.x, -unitDirection.y, -unitDirection.z};
                hit.distance = 0;
                hitFound = true;
            }
            else
            {
                // The ray is cut just past the shape's bounds: a ray of unlimited length would leave
                // the hit's fraction too coarse for its distance.
                const float reach = std::min(length, ReachBeyond(from, aabbMin, aabbMax));
                const btVector3 end = from + direction * reach;
                ClosestRay ray;
                btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                                btTransform(btQuaternion::getIdentity(), end), &m_Native->targetObject,
                                                shape.m_Native->shape.get(), pose, ray);
                if (ray.hasHit())
                {
                    // The fraction counts along the shortened ray, so it is scaled by `reach` and
                    // not by `length`: 0.25 of a reach of 8 is a distance of 2.
                    hit.distance = float(ray.m_closestHitFraction) * reach;
                    hit.position = FromBt(from.lerp(end, ray.m_closestHitFraction));
                    btVector3 n = ray.normal;
                    if (n.length2() > 0)
                        n.normalize();
                    hit.normal = FromBt(n);
                    // This is the triangle's number in the cooked mesh; GetTriangleRemap leads
                    // back to the one in the source mesh.
                    if (shape.GetGeometry().type == GeometryType::kTriangleMesh && ray.triangle >= 0)
                        hit.faceIndex = uint32_t(ray.triangle);
                    hitFound = true;
                }
            }
        }
        if (!hitFound || PostFilter(filter, hit, type) == kHitNone)
            return true;
        if (touches != nullptr)
        {
            touches->push_back(hit);
            found = true;
            return true;
        }
        if (!found || hit.distance < block.distance)
        {
            block = hit;
            found = true;
        }
        // With the any-hit flag the first hit ends the walk, near or far. A query that gathers
        // touches has returned above and visits every shape regardless of the flag.
        return (filter.flags & kQueryAnyHit) == 0;
    });
    return found;
}

uint32_t Scene::ShapesInBox(const Vec3& min, const Vec3& max, const QueryFilter& filter, Shape** out,
                            uint32_t capacity) const
{
    uint32_t count = 0;
    const btVector3 boxMin = ToBt(min), boxMax = ToBt(max);
    ForEachShape(m_Native->actors, [&](Shape& shape, const btTransform& pose) {
        // The walk stops once the array is full, so a result equal to the capacity may be
        // incomplete. A capacity of 0 ends it at the first shape.
        if (count >= capacity)
            return false;
        if (PreFilter(filter, shape) == kHitNone)
            return true;
        btVector3 aabbMin, aabbMax;
        shape.m_Native->shape->getAabb(pose, aabbMin, aabbMax);
        // Bounds are compared with the box, not the shapes themselves: a ball whose bounds reach
        // into a corner of the box is listed even if its surface does not.
        if (TestAabbAgainstAabb2(aabbMin, aabbMax, boxMin, boxMax))
            out[count++] = &shape;
        return true;
    });
    return count;
}

bool Scene::RaycastShape(const Shape& shape, const Vec3& origin, const Vec3& unitDirection, float distance,
                         QueryHit& hit) const
{
    hit = QueryHit{};
    // Written so that a NaN distance fails as well. Invalid input is simply a miss here, without
    // an error report.
    if (!Finite(origin) || !Finite(unitDirection) || !(distance > 0))
        return false;
    const btTransform pose = ToBt(shape.GetWorldPose());
    const btVector3 from = ToBt(origin);
    btVector3 aabbMin, aabbMax;
    shape.m_Native->shape->getAabb(pose, aabbMin, aabbMax);
    const float reach = std::min(std::min(distance, 1e18f), ReachBeyond(from, aabbMin, aabbMax));
    const btVector3 end = from + ToBt(unitDirection) * reach;
    // Uses an object of its own and not the scene's scratch objects. The shape is tested whatever
    // its flags, and no filter is asked.
    btCollisionObject target;
    target.setCollisionShape(shape.m_Native->shape.get());
    target.setWorldTransform(pose);
    ClosestRay ray;
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), end), &target, shape.m_Native->shape.get(),
                                    pose, ray);
    if (!ray.hasHit())
        return false;
    hit.shape = const_cast<Shape*>(&shape);
    hit.actor = shape.GetActor();
    hit.distance = float(ray.m_closestHitFraction) * reach;
    hit.position = FromBt(from.lerp(end, ray.m_closestHitFraction));
    btVector3 n = ray.normal;
    if (n.length2() > 0)
        n.normalize();
    hit.normal = FromBt(n);
    return hit.distance <= distance;
}

bool Scene::Overlap(const Geometry& geometry, const Pose& pose, const QueryFilter& filter,
                    std::vector<QueryHit>* touches) const
{
    if (!Finite(pose) || !ValidGeometry(geometry))
    {
        ReportError(kErrorInvalidParameter, "Scene::Overlap: invalid geometry or pose", __FILE__, __LINE__);
        return false;
    }
    std::unique_ptr<btConvexShape> query = MakeQueryShape(geometry);
    if (query == nullptr)
        return false;
    btCollisionWorld& world = m_Native->world;
    m_Native->queryObject.setCollisionShape(query.get());
    m_Native->queryObject.setWorldTransform(ToBt(pose));
    btVector3 queryMin, queryMax;
    query->getAabb(ToBt(pose), queryMin, queryMax);
    bool found = false;
    ForEachShape(m_Native->actors, [&](Shape& shape, const btTransform& shapePose) {
        if (PreFilter(filter, shape) == kHitNone)
            return true;
        btVector3 aabbMin, aabbMax;
        shape.m_Native->shape->getAabb(shapePose, aabbMin, aabbMax);
        if (!TestAabbAgainstAabb2(aabbMin, aabbMax, queryMin, queryMax))
            return true;
        m_Native->targetObject.setCollisionShape(shape.m_Native->shape.get());
        m_Native->targetObject.setWorldTransform(shapePose);
        AnyContact contact;
        world.contactPairTest(&m_Native->queryObject, &m_Native->targetObject, contact);
        if (!contact.hit)
            return true;
        found = true;
        // A caller without a list only wants to know whether there is an overlap, so the first one
        // ends the walk. Hits in the list carry just the shape and the actor; the other fields
        // keep their defaults, and the post filter is not asked.
        if (touches != nullptr)
        {
            QueryHit hit;
            hit.shape = &shape;
            hit.actor = shape.GetActor();
            touches->push_back(hit);
            return true;
        }
        return false;
    });
    return found;
}

bool Scene::Sweep(const Geometry& geometry, const Pose& pose, const Vec3& unitDirection, float distance,
                  const QueryFilter& filter, QueryHit& block) const
{
    block = QueryHit{};
    if (!Finite(pose) || !Finite(unitDirection) || std::isnan(distance) || distance < 0 || !ValidGeometry(geometry))
    {
        ReportError(kErrorInvalidParameter, "Scene::Sweep: invalid sweep", __FILE__, __LINE__);
        return false;
    }
    std::unique_ptr<btConvexShape> query = MakeQueryShape(geometry);
    if (query == nullptr)
        return false;
    const float length = std::min(distance, 1e18f);
    const btTransform from = ToBt(pose);
    btTransform to = from;
    to.setOrigin(from.getOrigin() + ToBt(unitDirection) * length);
    btVector3 min0, max0, min1, max1;
    query->getAabb(from, min0, max0);
    query->getAabb(to, min1, max1);
    // After this the bounds enclose the query shape at both ends of its path and so everywhere
    // between, since it moves in a straight line without turning.
    min0.setMin(min1);
    max0.setMax(max1);
    btCollisionWorld& world = m_Native->world;
    bool found = false;
    ForEachShape(m_Native->actors, [&](Shape& shape, const btTransform& shapePose) {
        const int type = PreFilter(filter, shape);
        if (type == kHitNone)
            return true;
        btVector3 aabbMin, aabbMax;
        shape.m_Native->shape->getAabb(shapePose, aabbMin, aabbMax);
        if (!TestAabbAgainstAabb2(aabbMin, aabbMax, min0, max0))
            return true;
        QueryHit hit;
        hit.shape = &shape;
        hit.actor = shape.GetActor();
        m_Native->targetObject.setCollisionShape(shape.m_Native->shape.get());
        m_Native->targetObject.setWorldTransform(shapePose);
        m_Native->queryObject.setCollisionShape(query.get());
        m_Native->queryObject.setWorldTransform(from);
        AnyContact start;
        world.contactPairTest(&m_Native->queryObject, &m_Native->targetObject, start);
        // The shapes overlap before any movement: the distance is 0, and the normal faces back
        // along the sweep, whatever the contact's own normal was.
        if (start.hit)
        {
            hit.distance = 0;
            hit.position = FromBt(start.position);
            hit.normal = Vec3{-unitDirection.x, -unitDirection.y, -unitDirection.z};
        }
        else
        {
            btVector3 castMin, castMax;
            // The reach is measured from the query shape's origin, so the target's bounds are
            // widened by the full size of the query shape on each side. That way the path is not
            // cut short before the shape has passed the target.
            query->getAabb(from, castMin, castMax);
            const float reach =
                std::min(length, ReachBeyond(from.getOrigin(), aabbMin - (castMax - castMin), aabbMax + (castMax - castMin)));
            btTransform end = from;
            end.setOrigin(from.getOrigin() + ToBt(unitDirection) * reach);
            ClosestSweep sweep;
            btCollisionWorld::objectQuerySingle(query.get(), from, end, &m_Native->targetObject,
                                                shape.m_Native->shape.get(), shapePose, sweep, 0);
            if (!sweep.hit)
                return true;
            hit.distance = float(sweep.m_closestHitFraction) * reach;
            btVector3 n = sweep.normal;
            if (n.length2() > 0)
                n.normalize();
            hit.normal = FromBt(n);
            hit.position = FromBt(sweep.point);
        }
        if (PostFilter(filter, hit, type) == kHitNone)
            return true;
        // On equal distances the shape met first in the walk stays.
        if (!found || hit.distance < block.distance)
        {
            block = hit;
            found = true;
        }
        return (filter.flags & kQueryAnyHit) == 0;
    });
    return found;
}

// ---- Foundation ----

bool CreateFoundation(AllocatorCallback& allocator, ErrorCallback& errors)
{
    // One foundation at a time: a second is refused until ReleaseFoundation has cleared gErrors.
    if (gErrors != nullptr)
        return false;
    // Bullet keeps one allocator for the process: the first foundation's stays.
    if (gAllocator == nullptr)
        gAllocator = &allocator;
    gErrors = &errors;
    // The two functions are installed once per process and look up gAllocator on each call, so a
    // later foundation has nothing to install.
    if (!gBulletAllocatorInstalled)
    {
        btAlignedAllocSetCustom(&BulletAlloc, &BulletFree);
        gBulletAllocatorInstalled = true;
    }
    return true;
}

void ReleaseFoundation()
{
    // Bullet keeps the allocator it was given; memory it still holds is freed through it.
    gErrors = nullptr;
}

bool FoundationExists()
{
    return gErrors != nullptr;
}

void ReportError(int code, const char* message, const char* file, int line)
{
    // Without a foundation the message is dropped, and the failed call shows only in its return
    // value or in having changed nothing.
    if (gErrors != nullptr)
        gErrors->ReportError(code, message, file, line);
}

bool CheckFinite(const Vec3& value, const char* what)
{
    if (Finite(value))
        return true;
    // The text is built only on failure and lives in a temporary that ends with this statement, so
    // an error callback that keeps the message has to copy it.
    ReportError(kErrorInvalidParameter, (std::string(what) + ": the value is not finite").c_str(), __FILE__, __LINE__);
    return false;
}

bool CheckFinite(float value, const char* what)
{
    if (Finite(value))
        return true;
    ReportError(kErrorInvalidParameter, (std::string(what) + ": the value is not finite").c_str(), __FILE__, __LINE__);
    return false;
}
} // namespace physkit
