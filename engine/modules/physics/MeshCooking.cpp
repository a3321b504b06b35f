/*
 * Turns engine meshes into cooked collision data and kit meshes. ExtractCollisionData checks and
 * welds the geometry, the stream form of CookMesh transforms and cooks it, and the remaining
 * functions wrap that result as bytes or as a kit mesh read back through a MemoryStream.
 * Extraction and cooking report failure by returning false, and the wrappers turn that into empty
 * bytes or null.
 */
#include "engine/modules/physics/MeshCooking.h"

#include "engine/modules/physics/MemoryStream.h"

#include "engine/core/Geometry/TriangleStrips.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/VertexChannels.h"
#include "engine/gfx/mesh/Mesh.h"
#include "platform/kits/physics/PhysicsKit.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

namespace
{
void ReportMeshError(const Mesh& mesh, const std::string& text)
{
    const std::string message = text + " " + MeshContextText(mesh);
    ReportEngineMessage(message.c_str(), 0, "", __LINE__, kLogError, mesh.GetInstanceID());
}

// Names the topologies that extraction refuses. Triangles and strips never get here from
// ExtractCollisionData, so they have no case.
const char* TopologyName(int32_t topology)
{
    switch (topology)
    {
    case kPrimitiveQuads:
        return "Quads";
    case 3:
        return "Lines";
    case 4:
        return "LineStrip";
    case 5:
        return "Points";
    default:
        return "Unknown type";
    }
}

// Compares positions by their bits rather than as floats, so equality agrees with the hash. As a
// result 0.0 and -0.0 stay two separate vertices, and nearly equal positions are not merged.
struct PositionKey
{
    uint32_t bits[3];
    bool operator==(const PositionKey& o) const { return std::memcmp(bits, o.bits, sizeof(bits)) == 0; }
};
struct PositionHash
{
    size_t operator()(const PositionKey& k) const
    {
        // Different positions may share a hash; the map then settles the matter with operator==.
        return (size_t(k.bits[0]) * 73856093u) ^ (size_t(k.bits[1]) * 19349663u) ^ (size_t(k.bits[2]) * 83492791u);
    }
};
} // namespace

// With a hierarchy path "Root/Rock" and a mesh named "Rock" the text starts with the scene path,
// then a comma, the asset part and the mesh name. Without a path the comma goes too.
std::string MeshContextText(const Mesh& mesh, const std::string& hierarchyPath)
{
    std::string text;
    if (!hierarchyPath.empty())
        text = "Scene hierarchy path \"" + hierarchyPath + "\"";
    const std::string asset = "Mesh asset path \"\"";
    text = text.empty() ? asset : text + ", " + asset;
    return text + " Mesh name \"" + mesh.GetName() + "\"";
}

// Fills the outputs only as far as the checks get: after a failure indices may hold the sub-meshes
// read so far while positions and weldRemap are untouched, so callers must discard them when the
// result is false.
bool ExtractCollisionData(const Mesh& mesh, std::vector<Vector3f>& positions, std::vector<uint16_t>& indices,
                          std::vector<uint32_t>& weldRemap)
{
    const uint32_t vertexCount = mesh.GetVertexCount();
    // An empty mesh fails without a message, unlike the refusals below.
    if (vertexCount == 0)
        return false;
    if (!mesh.IsReadable())
    {
        ReportMeshError(mesh, "CollisionMeshData couldn't be created because the mesh has been marked as non-accessible.");
        return false;
    }
    // A stored mesh may claim more vertices than its data holds: nothing is sized from the count
    // before the data is known to back it.
    const VertexData& vertices = mesh.GetSharedData().vertexData;
    // A position needs three floats, hence the 12 bytes. The product is taken in 64 bits:
    // 200,000,000 vertices of 32 bytes make 6,400,000,000, which would wrap in 32 bits and could
    // pass the test.
    if (!vertices.HasChannel(kShaderChannelVertex) || vertices.GetDataPtr() == nullptr ||
        vertices.GetBytesPerVertex() < 12 ||
        uint64_t(vertexCount) * vertices.GetBytesPerVertex() > uint64_t(vertices.GetDataSize()))
    {
        ReportMeshError(mesh, "Failed to extract collision data: the mesh's vertex data is shorter than its vertex "
                              "count.");
        return false;
    }
    std::vector<Vector3f> source(vertexCount);
    mesh.CopyPositionsOut(source.data());
    for (const Vector3f& p : source)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        {
            ReportMeshError(mesh, "Failed to extract collision data: the mesh has vertices that are not finite.");
            return false;
        }
    indices.clear();
    const uint32_t indexTotal = mesh.GetIndexCount();
    for (int s = 0; s < mesh.GetSubMeshCount(); ++s)
    {
        const SubMesh& sub = mesh.GetSubMesh(s);
        // firstByte is a byte offset and indices are 16 bits wide, so byte 600 means index 300. An
        // odd offset would fall inside an index and is refused.
        const uint32_t first = sub.firstByte / 2;
        const uint16_t* data = mesh.GetIndices();
        // The count is compared with what remains after first, not added to it, so a huge count
        // cannot wrap. With first 300 and 420 indices in total, at most 120 are accepted; the test
        // on first must come earlier or the subtraction itself would wrap.
        if (data == nullptr || sub.indexCount == 0 || (sub.firstByte & 1) != 0 || first > indexTotal ||
            sub.indexCount > indexTotal - first)
        {
            ReportMeshError(mesh, Format("Failed getting triangles. Submesh %u has no indices.", unsigned(s)));
            return false;
        }
        const uint16_t* subIndices = data + first;
        const size_t start = indices.size();
        // Leftover indices that do not complete a triangle are dropped: 7 indices give 2 triangles
        // from the first 6.
        if (sub.topology == kPrimitiveTriangles)
            indices.insert(indices.end(), subIndices, subIndices + (sub.indexCount / 3) * 3);
        else if (sub.topology == kPrimitiveTriangleStrip)
            AppendStripAsList16(subIndices, sub.indexCount, indices);
        else
        {
            std::string text = Format("Failed to extract collision data: Submesh %u uses unsupported primitive type "
                                      "\"%s\". Please use either \"%s\" or \"%s\".",
                                      unsigned(s), TopologyName(sub.topology), "TriangleStrip", "Triangles");
            if (sub.topology == kPrimitiveQuads)
                text += " Please make sure you have unchecked \"Keep Quads\" on your model's Import Settings.";
            ReportMeshError(mesh, text);
            return false;
        }
        // Checked per sub-mesh so the message can name it. The weld step below also depends on it,
        // since it uses these indices to look into weldRemap without a further test.
        for (size_t i = start; i < indices.size(); ++i)
            if (indices[i] >= vertexCount)
            {
                ReportMeshError(mesh, Format("Failed to extract collision data: Submesh %u has an index beyond the "
                                             "vertex count %u.",
                                             unsigned(s), unsigned(vertexCount)));
                return false;
            }
    }
    // Weld bit-identical positions.
    positions.clear();
    weldRemap.assign(vertexCount, 0);
    std::unordered_map<PositionKey, uint32_t, PositionHash> welded;
    welded.reserve(vertexCount);
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        PositionKey key;
        // Copies 12 bytes starting at x, which relies on x, y and z lying next to each other in
        // Vector3f.
        std::memcpy(key.bits, &source[v].x, sizeof(key.bits));
        auto [it, inserted] = welded.emplace(key, uint32_t(positions.size()));
        if (inserted)
            positions.push_back(source[v]);
        // A position already seen gives the index of its first copy. For positions A, B, A, C the
        // remap is 0, 1, 0, 2 and three positions remain.
        weldRemap[v] = it->second;
    }
    // The cast loses nothing: a welded index is never larger than the vertex index it replaces,
    // and that one already fitted in 16 bits.
    for (uint16_t& index : indices)
        index = uint16_t(weldRemap[index]);
    return true;
}

bool CookMesh(const Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformFlags, physkit::OutputStream& out)
{
    std::vector<Vector3f> positions;
    std::vector<uint16_t> indices;
    std::vector<uint32_t> remap;
    if (!ExtractCollisionData(mesh, positions, indices, remap))
        return false;
    // With flags of zero the matrix is not read at all, so a caller that wants it applied must
    // pass its transform flags too.
    if (transformFlags != 0)
        for (Vector3f& p : positions)
            p = matrix.MultiplyPoint3(p);
    std::vector<physkit::Vec3> points(positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
        points[i] = physkit::Vec3{positions[i].x, positions[i].y, positions[i].z};
    // The hull is cooked from the points alone, yet the triangles were still checked, so a
    // sub-mesh of lines makes a convex cook fail as well.
    if (convex)
    {
        physkit::ConvexMeshDesc desc;
        desc.points = points.data();
        desc.pointCount = uint32_t(points.size());
        desc.vertexLimit = 256;
        return physkit::CookConvexMesh(desc, out);
    }
    physkit::TriangleMeshDesc desc;
    // The description only points into the local vectors, which therefore have to live until the
    // cook call returns.
    desc.points = points.data();
    desc.pointCount = uint32_t(points.size());
    desc.triangles = indices.data();
    desc.triangleCount = uint32_t(indices.size() / 3);
    desc.flipNormals = (transformFlags & 4) != 0;
    return physkit::CookTriangleMesh(desc, out);
}

bool CookMesh(const Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformFlags, std::vector<uint8_t>& out)
{
    // The stream starts with no capacity and grows as the cooker writes: a first write of 100
    // bytes gives 4096, a first write of 10000 gives 20000.
    MemoryStream stream(nullptr, 0);
    const bool cooked = CookMesh(mesh, convex, matrix, transformFlags, stream);
    // The bytes are copied out because the stream frees its buffer when it leaves scope.
    if (cooked)
        out.assign(stream.GetData(), stream.GetData() + stream.GetLength());
    else
        out.clear();
    return cooked;
}

void* CreateKitMeshFromMesh(const Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformFlags)
{
    MemoryStream stream(nullptr, 0);
    if (!CookMesh(mesh, convex, matrix, transformFlags, stream))
        return nullptr;
    // The stream just written is now read. Its read position is still 0 and its end is the written
    // length, so the kit sees exactly the cooked bytes.
    if (convex)
        return physkit::CreateConvexMesh(stream);
    return physkit::CreateTriangleMesh(stream);
}

void* CreateKitMeshFromCookedData(bool convex, const uint8_t* bytes, size_t length)
{
    // A length that does not fit the stream's 32 bits is treated as empty rather than cut short,
    // since a truncated count would offer partial data as whole.
    if (bytes == nullptr || length > UINT32_MAX)
        length = 0;
    // The const_cast is needed by the constructor only; the stream is handed over as input, so the
    // caller's bytes are read and not changed.
    MemoryStream stream(const_cast<uint8_t*>(bytes), uint32_t(length));
    if (convex)
        return physkit::CreateConvexMesh(stream);
    return physkit::CreateTriangleMesh(stream);
}

void CookMeshForPlatform(const Mesh& mesh, bool convex, int platform, std::vector<uint8_t>& bytes)
{
    // The cooking parameters are shared with other cooks, so the whole set is saved and put back
    // whether or not the cook succeeds.
    const physkit::CookingParams saved = physkit::GetCookingParams();
    physkit::CookingParams params = saved;
    params.targetPlatform = platform;
    physkit::SetCookingParams(params);
    Matrix4x4f identity;
    identity.SetIdentity();
    CookMesh(mesh, convex, identity, 0, bytes);
    physkit::SetCookingParams(saved);
}
