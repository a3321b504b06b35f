// Writes the seed corpus of fuzz_mesh_record into the folder given as the only argument:
// builder-made files holding a skinned cube with colours and texture coordinates stored plain
// (both byte orders and without type trees), the same cube stored at compression level 2, and a
// record of the old layout (separate vertex arrays, a version-1 strip submesh).
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/core/Objects/NamedObject.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/mesh/MeshTransferUtility.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// The format's version-5 layout: vertex arrays instead of vertex data, strip flags on submeshes.
class OldLayoutMesh : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 343;
    OldLayoutMesh(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    // The record is built from constants held in locals, so the object has no mesh state of its
    // own. It is meant for writing: a transfer that reads would fill the locals and lose them on
    // return. The order of the calls is the order of the fields in the record.
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override
    {
        NamedObject::TransferFields(transfer);
        transfer.SetVersion(5);
        // One element makes one submesh, and the element itself carries just the strip flag; the
        // lambda supplies the other fields. The 24 is the element's size: six fields of four bytes
        // each.
        std::vector<uint32_t> strips = {1};
        TransferVectorField(transfer, "m_SubMeshes", strips, 1, 0, 24, false, [](Transfer& t, uint32_t& strip) {
            if (!t.BeginField("data", "SubMesh", 0))
                return;
            t.SetVersion(1);
            // Both values serve twice: 0 as first byte and first vertex, 4 as index count and
            // vertex count. They have to agree with the four indices and four positions below.
            uint32_t first = 0, count = 4, topology = 0;
            TransferField(t, "firstByte", first);
            TransferField(t, "indexCount", count);
            TransferField(t, "topology", topology);
            TransferField(t, "firstVertex", first);
            TransferField(t, "vertexCount", count);
            TransferField(t, "isTriStrip", strip);
            t.EndField();
        });
        uint8_t compression = 0;
        TransferField(transfer, "m_MeshCompression", compression, 1);
        // The single compression byte leaves the position unaligned, so padding goes in before the
        // index buffer.
        transfer.Align();
        // Four 16-bit indices, low byte first: 0, 1, 2, 3. Read as a strip they give two
        // triangles.
        std::vector<uint8_t> indices = {0, 0, 1, 0, 2, 0, 3, 0};
        TransferByteVectorField(transfer, "m_IndexBuffer", indices, 1);
        std::vector<Vector3f> positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        // Texture coordinates and colours have two entries against four positions, so a reader
        // meets vertex arrays of unequal length.
        std::vector<Vector2f> uvs = {{0, 0}, {1, 0}};
        std::vector<uint32_t> colors = {0xFF0000FFu, 0xFF00FF00u};
        auto v3 = [](Transfer& t, Vector3f& v) { TransferVector3f(t, "data", v); };
        TransferVectorField(transfer, "m_Vertices", positions, 1, 0, 12, false, v3);
        TransferVectorField(transfer, "m_UV", uvs, 1, 0, 8, false,
                            [](Transfer& t, Vector2f& v) { TransferVector2f(t, "data", v); });
        // The positions double as normals, so these are not unit vectors: the first is zero and
        // the third is (1, 1, 0).
        TransferVectorField(transfer, "m_Normals", positions, 1, 0, 12, false, v3);
        TransferVectorField(transfer, "m_Colors", colors, 1, 0, 4, false, [](Transfer& t, uint32_t& rgba) {
            if (!t.BeginField("data", "ColorRGBA", 0))
                return;
            TransferField(t, "rgba", rgba);
            t.EndField();
        });
    }
};

// Fills the mesh with a cube of 24 vertices and 36 indices. Corners are not shared between faces,
// which lets each face have its own colour and texture coordinates. All values are in the host's
// byte order; main swaps them afterwards where a seed needs it.
void BuildSeedMesh(Mesh& mesh)
{
    std::vector<Vector3f> p;
    std::vector<Vector2f> uv;
    std::vector<ColorRGBA32> colors;
    std::vector<uint16_t> idx;
    for (int face = 0; face < 6; ++face)
    {
        // Faces come in pairs per axis, the even one at +1 and the odd one at -1. Face 3 gives
        // axis 1 and s = -1, so its corners k = 0 to 3 are (-1,-1,-1), (-1,-1,1), (1,-1,1) and
        // (1,-1,-1), a walk around the square.
        const float s = face % 2 == 0 ? 1.0f : -1.0f;
        const int axis = face / 2;
        for (int k = 0; k < 4; ++k)
        {
            float v[3];
            v[axis] = s;
            v[(axis + 1) % 3] = (k == 1 || k == 2) ? 1.0f : -1.0f;
            v[(axis + 2) % 3] = k >= 2 ? 1.0f : -1.0f;
            p.emplace_back(v[0], v[1], v[2]);
            uv.emplace_back(k == 1 || k == 2 ? 1.0f : 0.0f, k >= 2 ? 1.0f : 0.0f);
            // The red value peaks at 200 for face 5, so the cast to a byte loses nothing.
            colors.emplace_back(static_cast<uint8_t>(40 * face), 128, 255, 255);
        }
        // Splits the quad along its 0-2 diagonal; face 5 uses vertices 20 to 23.
        for (int i : {0, 1, 2, 0, 2, 3})
            idx.push_back(static_cast<uint16_t>(face * 4 + i));
    }
    mesh.SetVertices(p.data(), static_cast<uint32_t>(p.size()));
    mesh.SetUv(0, uv.data(), static_cast<uint32_t>(uv.size()));
    mesh.SetColors32(colors.data(), static_cast<uint32_t>(colors.size()));
    mesh.SetSubMeshIndices16(idx.data(), static_cast<uint32_t>(idx.size()), 0, kPrimitiveTriangles);
    // Normals are computed from the positions and triangles, so both must be set by now.
    mesh.RecalculateNormals();
    std::vector<BoneInfluence> weights(p.size());
    // Weights add up to 1. Even vertices blend bones 0 and 1, while odd ones name bone 1 in both
    // used slots. The indices stay below 2, the number of bind poses set below.
    for (size_t i = 0; i < weights.size(); ++i)
        weights[i] = BoneInfluence{{0.75f, 0.25f, 0, 0}, {static_cast<int32_t>(i % 2), 1, 0, 0}};
    mesh.SetBoneWeights(weights.data(), static_cast<uint32_t>(weights.size()));
    Matrix4x4f poses[2];
    poses[0].SetIdentity();
    poses[1].SetIdentity();
    mesh.SetBindposes(poses, 2);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    // The old-layout class is local to this tool, so it is registered by hand once the registry is
    // set up.
    RegisterClassWithBase(OldLayoutMesh::kClassID, Nuvra::NamedObject::kClassID,
                          &Nuvra::NamedObject::RegisterClassRecord, "OldLayoutMesh", int32_t(sizeof(OldLayoutMesh)),
                          &ProduceObjectOfClass<OldLayoutMesh>, false);

    struct Seed
    {
        const char* name;
        bool bigEndian;
        bool typeTrees;
        int compression;
    };
    // The three plain seeds vary byte order and type trees; compression is combined with
    // little-endian and type trees only.
    const Seed seeds[] = {{"plain_little", false, true, 0},
                          {"plain_big", true, true, 0},
                          {"plain_no_trees", false, false, 0},
                          {"compressed", false, true, 2}};
    int failures = 0;
    for (const Seed& seed : seeds)
    {
        // Each seed gets a fresh mesh, because compression and the byte swap change it in place.
        Mesh mesh;
        BuildSeedMesh(mesh);
        mesh.SetName("seed");
        mesh.SetMeshCompression(static_cast<uint8_t>(seed.compression));
        if (seed.bigEndian)
        {
            // Byte arrays keep their bytes in the builder's swap: store them big-endian first.
            mesh.ByteSwapIndices();
            mesh.GetWritableSharedData().vertexData.SwapEndianness();
        }
        SerializedFileBuilder builder;
        builder.SetBigEndian(seed.bigEndian);
        builder.SetTypeTreesPresent(seed.typeTrees);
        builder.AddObject(1, mesh);
        const std::string path = std::string(argv[1]) + "/" + seed.name;
        // A failed write is counted rather than ending the loop, so the remaining seeds are still
        // tried and the exit code reports the failure.
        failures += builder.WriteToFile(path.c_str()) ? 0 : 1;
    }
    OldLayoutMesh old(kMemDefault, kCreateObjectDefault);
    SerializedFileBuilder builder;
    // The explicit class id stores the object as a Mesh instead of under its own id, so the old
    // fields reach the Mesh reader.
    builder.AddObject(1, old, Mesh::kClassID);
    const std::string path = std::string(argv[1]) + "/old_layout";
    failures += builder.WriteToFile(path.c_str()) ? 0 : 1;
    return failures == 0 ? 0 : 1;
}
