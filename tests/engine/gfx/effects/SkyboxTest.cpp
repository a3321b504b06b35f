// The skybox: its component's stored layout, the two sky meshes, the sky transforms around a
// camera, the choice between cube faces and sphere passes, and the sun-light constants.
#include "engine/gfx/effects/Skybox.h"

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/effects/SkyboxDrawing.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/lighting/LightShaderConstants.h"
#include "engine/gfx/materials/Material.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"
#include "engine/serialize/TypeTreeNodeRef.h"
#include "tests/engine/gfx/shaders/ShaderAssetTestSupport.h"

#include <cmath>
#include <map>
#include <set>

using Nuvra::Camera;
using Nuvra::Material;
using Nuvra::Skybox;

namespace
{
// Records the buffers it makes and the vertex range of every draw.
class SkyRecordingDevice : public ShaderTestDevice
{
public:
    VertexBuffer* CreateVertexBuffer() override { return new VertexBuffer(); }
    // Only the size is kept, keyed by buffer. A second upload to the same buffer overwrites its
    // entry, so the map's size is the number of buffers filled, and entries stay after the buffer
    // is deleted.
    void UpdateVertexBuffer(VertexBuffer* buffer, int, int, size_t size, const void* data, uint32_t) override
    {
        uploadedBytes[buffer] = size;
        (void)data;
    }
    void DeleteVertexBuffer(VertexBuffer* buffer) override
    {
        ++deleted;
        delete buffer;
    }
    // Records the first range and the first stream. The world matrix is read here, during the
    // draw, because DrawSkybox puts the caller's matrix back before it returns; element (0, 0) is
    // enough since the sky is scaled uniformly.
    void DrawBuffers(IndexBuffer*, const VertexStreamSource* streams, int, const DrawBuffersRange* ranges, int,
                     VertexDeclaration*, const ChannelMap&) override
    {
        draws.push_back({ranges[0].firstVertex, ranges[0].vertexCount, streams[0].stride, GetWorldMatrix().Get(0, 0)});
    }

    struct Draw
    {
        int firstVertex, vertexCount, stride;
        float worldScale;
    };
    std::vector<Draw> draws;
    std::map<VertexBuffer*, size_t> uploadedBytes;
    int deleted = 0;
};

// Runs the shader fixture on a SkyRecordingDevice. The base constructor has finished when this one
// starts, so the device in place is destroyed first and the recording one is then installed as the
// global device.
class SkyboxTest : public ShaderAssetTest::ShaderAssetFixture
{
protected:
    SkyboxTest()
    {
        DestroyGfxDevice();
        void* memory = AllocateMemory(sizeof(SkyRecordingDevice), alignof(SkyRecordingDevice), kMemGfxDevice);
        sky = new (memory) SkyRecordingDevice();
        sky->SetRendererForTest(kGfxRendererOpenGLES3x);
        SetGfxDevice(sky);
    }
    void TearDown() override
    {
        // The sky's vertex buffers outlive a single draw and are deleted through the current
        // device, so they go before the base class tears down. This also runs for tests that never
        // drew a sky, or that released the buffers themselves.
        Nuvra::ReleaseSkyboxBuffers();
        for (Nuvra::Object* object : extra)
            DestroySingleObject(object);
        ShaderAssetFixture::TearDown();
    }
    // Builds a shader with the given number of identical passes, the property by which DrawSkybox
    // picks its mesh. The count is part of the shader name, so SkyMaterial(5) and SkyMaterial(7)
    // give "Test/Sky5" and "Test/Sky7". The material goes into extra and is destroyed in TearDown.
    Material* SkyMaterial(int passes, const char* lightMode = nullptr)
    {
        std::string body = "SubShader { ";
        for (int p = 0; p < passes; ++p)
            body += ShaderAssetTest::PassText(lightMode) + " ";
        Shader* shader = MakeShader(ShaderAssetTest::ShaderText("Test/Sky" + std::to_string(passes), body + "}"));
        Material* material = Material::CreateMaterial(shader, 0);
        extra.push_back(material);
        return material;
    }
    Camera* MakeCamera(float nearPlane, float farPlane, bool orthographic = false)
    {
        Nuvra::Object* object = ProduceObjectOfClass<Camera>(kMemRenderer, kCreateObjectDefault);
        Camera* camera = static_cast<Camera*>(Nuvra::Object::AllocateAndAssignInstanceID(object));
        // Reset comes before the setters so that the planes and projection mode chosen by the test
        // are the ones that stay.
        camera->Reset();
        camera->SetNear(nearPlane);
        camera->SetFar(farPlane);
        camera->SetOrthographic(orthographic);
        extra.push_back(camera);
        return camera;
    }

    SkyRecordingDevice* sky = nullptr;
    // Objects that TearDown destroys. A test that destroys one itself must also take it out of
    // this list, or it would be destroyed twice.
    std::vector<Nuvra::Object*> extra;
};
} // namespace

TEST_F(SkyboxTest, TheComponentStoresOneMaterialPointer)
{
    Skybox* skybox = static_cast<Skybox*>(Nuvra::Object::Produce(Skybox::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    extra.push_back(skybox);
    EXPECT_EQ(skybox->GetMaterial(), nullptr);
    Material* material = SkyMaterial(1);
    skybox->SetMaterial(material);
    EXPECT_EQ(skybox->GetMaterial(), material);

    Skybox* copy = static_cast<Skybox*>(Nuvra::Object::Produce(Skybox::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    extra.push_back(copy);
    // The round trip goes through the serialized form, so the copy is compared by the instance ID
    // it stored and not by a resolved pointer.
    Read(*copy, Write(*skybox));
    EXPECT_EQ(copy->GetCustomSkyboxID(), material->GetInstanceID());

    TypeTree tree;
    TypeTreeBuildTransfer::BuildObjectTypeTree(*skybox, tree, 0);
    EXPECT_STREQ(tree.Root().Type(), "Skybox");
    bool found = false;
    // Node 0 is the root, checked above, so the search for the field starts at 1.
    for (int32_t k = 1; k < tree.GetNodeCount(); ++k)
    {
        const TypeTreeNodeRef node(&tree, k);
        if (std::string(node.Name()) == "m_CustomSkybox")
        {
            found = true;
            EXPECT_STREQ(node.Type(), "PPtr<Material>");
            EXPECT_EQ(node.MetaFlags() & 0x800u, 0x800u);
            // The pointer field is followed by its two children, so with N nodes it sits at N - 3
            // and they take N - 2 and N - 1. A field added after m_CustomSkybox would move it and
            // fail here.
            EXPECT_EQ(k, tree.GetNodeCount() - 3) << "last field, then m_FileID and m_PathID";
        }
    }
    EXPECT_TRUE(found);

    // A pointer to a destroyed material resolves to null.
    DestroySingleObject(material);
    extra.erase(std::find(extra.begin(), extra.end(), material));
    EXPECT_EQ(skybox->GetMaterial(), nullptr);
}

TEST_F(SkyboxTest, CubeFacesLieOnTheirPlanesAndTheSphereOnTheUnitSphere)
{
    // The cube vertex is 12 bytes of position, 4 of color and 8 of texture coordinates. Both sizes
    // return as the strides expected in the draw test.
    static_assert(sizeof(Nuvra::SkyboxCubeVertex) == 24);
    static_assert(sizeof(Nuvra::SkyboxSphereVertex) == 28);
    const Nuvra::SkyboxCubeVertex* cube = Nuvra::GetSkyboxCubeVertices();
    // +z, -z, +x, -x, +y, -y: the face's axis and sign.
    const int axis[6] = {2, 2, 0, 0, 1, 1};
    const float sign[6] = {1, -1, 1, -1, 1, -1};
    // Each face owns six consecutive vertices. Face 2, for example, is vertices 12 to 17, and all
    // of them must have x equal to +1.
    for (int face = 0; face < 6; ++face)
    {
        SCOPED_TRACE(face);
        // A set drops duplicates: six vertices with two shared corners leave four distinct
        // coordinate pairs.
        std::set<std::pair<float, float>> uvs;
        for (int k = 0; k < 6; ++k)
        {
            const Nuvra::SkyboxCubeVertex& v = cube[face * 6 + k];
            const float position[3] = {v.x, v.y, v.z};
            EXPECT_EQ(position[axis[face]], sign[face]);
            EXPECT_EQ(v.color, 0xFFFFFFFFu);
            uvs.insert({v.u, v.v});
        }
        EXPECT_EQ(uvs.size(), 4u) << "the two triangles cover the face's four corners";
        // Both triangles share the first vertex and the third of the first.
        EXPECT_EQ(cube[face * 6].x, cube[face * 6 + 3].x);
        EXPECT_EQ(cube[face * 6 + 2].y, cube[face * 6 + 4].y);
    }

    const std::vector<Nuvra::SkyboxSphereVertex> sphere = Nuvra::BuildSkyboxSphereVertices();
    ASSERT_EQ(sphere.size() % 3, 0u);
    // The mesh has no index buffer, so every three vertices are one triangle and this asks for
    // more than 512 triangles.
    EXPECT_GT(sphere.size(), 512u * 3) << "refined beyond the three uniform rounds";
    // Each bound starts at the opposite end of the range, so the first vertices replace it. The
    // poles are later compared exactly, which requires real vertices at y = -1 and y = 1.
    float lowest = 1, highest = -1;
    for (const Nuvra::SkyboxSphereVertex& v : sphere)
    {
        ASSERT_NEAR(v.x * v.x + v.y * v.y + v.z * v.z, 1.0f, 1e-5f);
        // The texture coordinate is the position used as a direction. Exact equality holds because
        // it is the same value, while the length above needs a tolerance for rounding.
        ASSERT_EQ(v.u, v.x);
        ASSERT_EQ(v.w, v.z);
        lowest = std::min(lowest, v.y);
        highest = std::max(highest, v.y);
    }
    EXPECT_EQ(lowest, -1.0f);
    EXPECT_EQ(highest, 1.0f);
    // Triangles near the horizon are smaller than those near the poles.
    auto area = [](const Nuvra::SkyboxSphereVertex* t) {
        const Vector3f a(t[0].x, t[0].y, t[0].z), b(t[1].x, t[1].y, t[1].z), c(t[2].x, t[2].y, t[2].z);
        // The cross product's length is twice the triangle's area. The factor is the same for
        // every triangle, so the comparison is unaffected.
        return Magnitude(Cross(b - a, c - a));
    };
    float horizon = 0, pole = 0;
    for (size_t k = 0; k < sphere.size(); k += 3)
    {
        // This is the largest height among the three corners. Below 0.25 the whole triangle lies
        // near the horizon, while above 0.9 it is enough that one corner reaches the pole region.
        const float y = std::max({std::fabs(sphere[k].y), std::fabs(sphere[k + 1].y), std::fabs(sphere[k + 2].y)});
        if (y < 0.25f)
            horizon = std::max(horizon, area(&sphere[k]));
        if (y > 0.9f)
            pole = std::max(pole, area(&sphere[k]));
    }
    EXPECT_LT(horizon, pole);
}

TEST_F(SkyboxTest, TheSkyIsCentredOnTheCameraWithItsFarPlaneAtInfinity)
{
    struct Case
    {
        bool orthographic;
        float nearPlane, farPlane, scale;
    };
    // The scale is ten times the far plane in both modes: 1000 gives 10000 and 50 gives 500.
    for (const Case& c : {Case{false, 0.3f, 1000.0f, 10000.0f}, Case{true, 0.3f, 50.0f, 500.0f}})
    {
        SCOPED_TRACE(c.orthographic ? "orthographic" : "perspective");
        Camera* camera = MakeCamera(c.nearPlane, c.farPlane, c.orthographic);
        Matrix4x4f world, projection;
        Nuvra::CalculateSkyboxMatrices(*camera, world, projection);
        EXPECT_FLOAT_EQ(world.Get(0, 0), c.scale);
        EXPECT_FLOAT_EQ(world.Get(1, 1), c.scale);
        EXPECT_FLOAT_EQ(world.Get(2, 2), c.scale);
        EXPECT_EQ(world.Get(3, 3), 1.0f);
        // As the far plane goes to infinity, the depth terms of an OpenGL projection tend to -1
        // and -2 * near. Both are held back by about one millionth, which keeps distant points
        // from landing exactly on the far plane.
        EXPECT_EQ(projection.Get(2, 2), -0.999998987f);
        EXPECT_EQ(projection.Get(3, 2), -1.0f);
        // The near plane is shrunk to a hundredth: 0.3 becomes 0.003, and the term is about
        // -0.006.
        EXPECT_FLOAT_EQ(projection.Get(2, 3), c.nearPlane * 0.01f * -1.999999046f);
        if (c.orthographic)
        {
            // The orthographic camera still gets -1 in (3, 2), so with 1 in (3, 3) its clip w is 1
            // - z and the sky keeps a perspective divide.
            EXPECT_EQ(projection.Get(0, 0), 1.0f);
            EXPECT_EQ(projection.Get(3, 3), 1.0f);
        }
        else
        {
            // A point straight ahead at any distance lands just inside the far plane.
            const Vector4f far = Vector4f(0, 0, -1e6f, 1);
            // With z = -1e6, clip z is about 999998.98 and clip w about 1e6, a ratio near
            // 0.999999.
            const float clipZ = projection.Get(2, 2) * far.z + projection.Get(2, 3);
            const float clipW = projection.Get(3, 2) * far.z + projection.Get(3, 3);
            EXPECT_LT(clipZ / clipW, 1.0f);
            EXPECT_GT(clipZ / clipW, 0.999f);
        }
    }
}

TEST_F(SkyboxTest, SixPassSkiesDrawCubeFacesAndOthersTheSpherePerPass)
{
    Camera* camera = MakeCamera(0.3f, 1000.0f);
    // A missing material draws nothing and reports zero passes.
    EXPECT_EQ(Nuvra::DrawSkybox(nullptr, *camera), 0);
    EXPECT_TRUE(sky->draws.empty());

    EXPECT_EQ(Nuvra::DrawSkybox(SkyMaterial(6), *camera), 6);
    ASSERT_EQ(sky->draws.size(), 6u);
    for (int face = 0; face < 6; ++face)
    {
        EXPECT_EQ(sky->draws[size_t(face)].firstVertex, face * 6);
        EXPECT_EQ(sky->draws[size_t(face)].vertexCount, 6);
        EXPECT_EQ(sky->draws[size_t(face)].stride, 24);
    }
    // Ten times the far plane of 1000, seen by the device while the draw was running.
    EXPECT_FLOAT_EQ(sky->draws[0].worldScale, 10000.0f);
    // The caller's matrices are back after the draw.
    EXPECT_EQ(sky->GetWorldMatrix().Get(0, 0), 1.0f);

    const size_t sphereVertices = Nuvra::BuildSkyboxSphereVertices().size();
    // 5 and 7 lie on either side of six, so they show that exactly six passes select the cube and
    // that a larger count does not.
    for (int passes : {5, 7, 1})
    {
        SCOPED_TRACE(passes);
        // The records add up across draws, so they are emptied before each count.
        sky->draws.clear();
        EXPECT_EQ(Nuvra::DrawSkybox(SkyMaterial(passes), *camera), passes);
        ASSERT_EQ(sky->draws.size(), size_t(passes));
        EXPECT_EQ(sky->draws[0].vertexCount, int(sphereVertices));
        EXPECT_EQ(sky->draws[0].stride, 28);
    }
    // Both meshes are uploaded once and released together.
    EXPECT_EQ(sky->uploadedBytes.size(), 2u);
    Nuvra::ReleaseSkyboxBuffers();
    EXPECT_EQ(sky->deleted, 2);
}

TEST_F(SkyboxTest, WithoutASunTheSkySeesTheDefaultDirectionAndBlack)
{
    // White is set first, so the black read back below must have been written by
    // SetupSkyboxSunLight and cannot be a leftover default.
    SetBuiltinVectorValue("_LightColor0", Vector4f(1, 1, 1, 1));
    Nuvra::SetupSkyboxSunLight();
    const Vector4f direction = GetBuiltinVectorValue("_WorldSpaceLightPos0");
    const Vector4f color = GetBuiltinVectorValue("_LightColor0");
    EXPECT_EQ(direction.x, 0.0f);
    EXPECT_EQ(direction.y, 0.0f);
    EXPECT_EQ(direction.z, -1.0f);
    // A w of zero makes this a direction and not a position.
    EXPECT_EQ(direction.w, 0.0f);
    EXPECT_EQ(color.x, 0.0f);
    EXPECT_EQ(color.y, 0.0f);
    EXPECT_EQ(color.z, 0.0f);
}
