// Realtime GI on the OpenGL ES device: the GI data writer's room (a floor and a red wall) solved
// by the GI kit's stand-in under a white point light, with the albedo the built-in "Standard"
// material's meta pass draws, its realtime lightmap shown by "Standard" on the room's two quads in
// a 256 x 256 frame kept as "gi-room-frame.png": the floor is brighter under the light than far
// from it, and redder beside the wall than away from it (the wall's bounce).
#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "apps/player/FrameFileWriter.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/lighting/LightmapSettings.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/lighting/gi/EnlightenRuntimeManager.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/renderloops/SceneShaderWarmUp.h"
#include "engine/gfx/textures/BuiltinTextures.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/gfx/lighting/LightTestSupport.h"
#include "tests/engine/gfx/renderers/gles/FrameTestSupport.h"
#include "tools/builtin/BuiltinShaderTexts.h"
#include "tools/gi/GIDataWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int kFrame = 256;

// A quad of four corners with its own realtime lightmap layout (the unit square) in its third UVs.
void BuildQuad(Mesh& mesh, const Vector3f (&corners)[4])
{
    const Vector3f n = Cross(corners[1] - corners[0], corners[2] - corners[0]);
    const Vector3f normals[4] = {n, n, n, n};
    const Vector2f uvs[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    mesh.SetVertices(corners, 4);
    mesh.SetNormals(normals, 4);
    mesh.SetUv(0, uvs, 4);
    mesh.SetUv(2, uvs, 4);
    mesh.SetSubMeshCount(1, false);
    mesh.SetSubMeshIndices16(indices, 6, 0, kPrimitiveTriangles);
    mesh.RecalculateBounds();
}

struct RoomRgb
{
    int r, g, b;
};
} // namespace

TEST(GIRoomGLES, RoomLitByThePointLightAndTheRedWallsBounce)
{
    gles_device_test::Device().InvalidateState();
    EnsureLightTestEnvironment();
    LoadFrameTestBuiltinResources();
    Nuvra::InitializeBuiltinTextures();
    char pattern[] = "/tmp/gi-room-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    const uint8_t guid[16] = {0x52, 0x6f, 0x6f, 0x6d};
    Hash128 key;
    key.bytes[0] = 0x1a;
    key.bytes[1] = 0x2b;
    const GIDataWriter::SystemData room = GIDataWriter::MakeRoomSystem(guid, 8, 4.0f);
    ASSERT_TRUE(GIDataWriter::WriteSystemFiles(folder, key, room));

    CameraTestScene scene;
    std::vector<Nuvra::Object*> owned;
    auto* settings = static_cast<LightmapSettings*>(
        Nuvra::Object::Produce(LightmapSettings::kClassID, 0, kMemDefault, kCreateObjectDefault));
    auto* render = static_cast<Nuvra::RenderSettings*>(
        Nuvra::Object::Produce(Nuvra::RenderSettings::kClassID, 0, kMemDefault, kCreateObjectDefault));
    render->m_AmbientMode = Nuvra::RenderSettings::kAmbientFlat;
    render->m_AmbientSkyColor = ColorRGBAf(0, 0, 0, 1);
    render->UpdateAmbientProbe();
    SetManagerInContext(ManagerContext::kRenderSettings, render);
    SetManagerInContext(ManagerContext::kLightmapSettings, settings);

    // Both quads draw with the built-in "Standard": its meta pass gives the system's albedo, its
    // forward pass shows the realtime lightmap.
    Shader* standard = MakeFrameTestShader(FindBuiltinShaderText("Standard.shader"));
    ASSERT_TRUE(standard->IsSupported());
    const int32_t colour = ShaderPropertyName::NameToID("_Color");
    Nuvra::Material* paints[2] = {Nuvra::Material::CreateMaterial(standard, 0),
                                  Nuvra::Material::CreateMaterial(standard, 0)};
    paints[0]->SetColor(colour, ColorRGBAf(200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1));
    paints[1]->SetColor(colour, ColorRGBAf(230 / 255.0f, 20 / 255.0f, 20 / 255.0f, 1));
    // The room's output is 16 x 8 texels, the floor its left half; the atlas is 16 x 16 with the
    // room at its bottom.
    auto* floorMesh = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    auto* wallMesh = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    BuildQuad(*floorMesh, {Vector3f(0, 0, 0), Vector3f(0, 0, 4), Vector3f(4, 0, 4), Vector3f(4, 0, 0)});
    BuildQuad(*wallMesh, {Vector3f(0, 0, 0), Vector3f(0, 4, 0), Vector3f(0, 4, 4), Vector3f(0, 0, 4)});
    owned = {standard, paints[0], paints[1], floorMesh, wallMesh};
    const Vector4f inSystem[2] = {Vector4f(0.5f, 1, 0, 0), Vector4f(0.5f, 1, 0.5f, 0)};
    const Vector4f inAtlas[2] = {Vector4f(0.5f, 0.5f, 0, 0), Vector4f(0.5f, 0.5f, 0.5f, 0)};
    MeshRenderer* renderers[2] = {};
    Mesh* meshes[2] = {floorMesh, wallMesh};
    for (int i = 0; i < 2; ++i)
    {
        Nuvra::GameObject& go = scene.MakeGameObject(i == 0 ? "floor" : "wall");
        scene.Add<MeshFilter>(go).SetSharedMesh(meshes[i]);
        renderers[i] = &scene.Add<MeshRenderer>(go);
        renderers[i]->SetMaterialCount(1);
        renderers[i]->SetMaterial(paints[i]->GetInstanceID(), 0);
        renderers[i]->SetLightmapIndex(0, 1);
        renderers[i]->SetLightmapST(1, inAtlas[i]);
    }
    EnlightenSceneMapping& mapping = settings->m_EnlightenSceneMapping;
    for (int i = 0; i < 2; ++i)
    {
        EnlightenRendererInformation entry;
        entry.renderer = renderers[i]->GetInstanceID();
        entry.dynamicLightmapSTInSystem = inSystem[i];
        mapping.m_Renderers.push_back(entry);
    }
    EnlightenSystemInformation system;
    system.rendererSize = 2;
    std::memcpy(system.inputSystemHash.bytes, guid, 16);
    system.radiositySystemHash = key;
    mapping.m_Systems.push_back(system);
    EnlightenSystemAtlasInformation atlas;
    atlas.atlasSize = 16;
    mapping.m_SystemAtlases.push_back(atlas);
    mapping.RebuildRendererIndex();

    // The light reaches the room only through GI: it lights no layer directly.
    Light& light = scene.Add<Light>(scene.MakeGameObject("light"));
    light.SetType(kLightPoint);
    light.SetRange(8.0f);
    light.SetIntensity(1.6f);
    light.SetCullingMask(0);
    light.GetGameObject().GetTransform().SetPosition(Vector3f(3.0f, 0.5f, 2.0f));
    light.RefreshTransform();

    InitializeEnlightenModule();
    EnlightenRuntimeManager& gi = *GetEnlightenRuntimeManager();
    gi.UpdateSceneGI(folder);
    FlushPendingRendererUpdates(true);
    // Before the first frame the scene warm-up draws the meta passes the first update's albedo
    // re-render draws, with their vertex layout, states and target, and leaves the re-render to it.
    ASSERT_FALSE(gi.GetRerenderList().Empty());
    gles_device_test::DrawKeyRecorder recorder(gles_device_test::Device().GetDispatch());
    EXPECT_GE(WarmUpSceneShaders(), 2 + 4) << "the quads' forward passes, their meta passes filled and as wireframe";
    const std::vector<std::string> warmed = recorder.Keys();
    EXPECT_FALSE(gi.GetRerenderList().Empty());
    EXPECT_TRUE(gi.GetAlbedoUploadList().Empty());
    recorder.Clear();
    gi.Update();
    gi.Update();
    ASSERT_GE(recorder.Keys().size(), 4u);
    for (const std::string& key : recorder.Keys())
        EXPECT_NE(std::find(warmed.begin(), warmed.end(), key), warmed.end()) << "not warmed: " << key;
    EXPECT_EQ(recorder.Keys().back(), warmed.back()) << "the re-render's draws are the warm-up's last";
    // The meta passes drew the quads' colours into the system's albedo (the dilated borders and
    // the inside alike), and black emission.
    RadiositySystemData* data = gi.GetDataStore().FindSystemData(key);
    ASSERT_NE(data, nullptr);
    const uint8_t* albedo = data->GetAlbedoBuffer();
    const uint8_t* emission = data->GetEmissionBuffer();
    for (const auto& [x, y, r, g, b] : {std::array<int, 5>{0, 0, 200, 200, 200}, std::array<int, 5>{3, 4, 200, 200, 200},
                                        std::array<int, 5>{7, 7, 200, 200, 200}, std::array<int, 5>{8, 0, 230, 20, 20},
                                        std::array<int, 5>{12, 3, 230, 20, 20}, std::array<int, 5>{15, 7, 230, 20, 20}})
    {
        const uint8_t* t = albedo + (y * 16 + x) * 4;
        EXPECT_NEAR(t[0], r, 3) << x << ", " << y;
        EXPECT_NEAR(t[1], g, 3) << x << ", " << y;
        EXPECT_NEAR(t[2], b, 3) << x << ", " << y;
        EXPECT_EQ(t[3], 255) << x << ", " << y;
        EXPECT_EQ(emission[(y * 16 + x) * 4], 0);
    }

    Nuvra::RenderTexture* target = Nuvra::CreateRenderTextureObject();
    owned.push_back(target);
    target->SetWidth(kFrame);
    target->SetHeight(kFrame);
    target->SetDepthFormat(2);
    Nuvra::GameObject& eye = scene.MakeGameObject("camera");
    eye.GetTransform().SetPositionAndRotation(Vector3f(5.5f, 4.5f, -2.5f),
                                               EulerToQuaternion(Vector3f(0.6f, -0.9f, 0.0f)));
    Nuvra::Camera& camera = scene.Add<Nuvra::Camera>(eye);
    camera.SetTargetTexture(target);
    camera.SetClearFlags(Nuvra::Camera::kClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    FlushPendingRendererUpdates(true);
    GfxDevice& device = gles_device_test::Device();
    device.BeginFrame();
    Nuvra::GetRenderManager().RenderOffscreenCameras();
    std::vector<uint8_t> pixels(size_t(kFrame * kFrame * 4), 0);
    ASSERT_TRUE(Nuvra::RenderTexture::SetActive(target, 0, -1, 0));
    ImageReference image(kFrame, kFrame, kFrame * 4, 4, pixels.data());
    EXPECT_TRUE(device.ReadbackImage(image, 0, 0, kFrame, kFrame, 0, 0));
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    device.EndFrame();
    std::string error;
    EXPECT_TRUE(WritePngRGBA((std::filesystem::current_path() / "gi-room-frame.png").string(), kFrame, kFrame,
                             pixels.data(), error))
        << error;
    auto at = [&](const Vector3f& p) {
        Vector3f screen;
        EXPECT_TRUE(camera.WorldToScreenPoint(p, screen));
        const uint8_t* q = &pixels[size_t((int(screen.y) * kFrame + int(screen.x)) * 4)];
        return RoomRgb{q[0], q[1], q[2]};
    };
    const RoomRgb underLight = at(Vector3f(3.0f, 0, 2.0f)), farFromIt = at(Vector3f(0.6f, 0, 3.6f));
    const RoomRgb besideWall = at(Vector3f(0.3f, 0, 1.0f)), awayFromWall = at(Vector3f(3.7f, 0, 0.4f));
    EXPECT_GT(underLight.g, farFromIt.g + 40);
    EXPECT_GT(besideWall.r - besideWall.g, awayFromWall.r - awayFromWall.g + 15);
    const RoomRgb wall = at(Vector3f(0, 1.0f, 2.0f));
    EXPECT_GT(wall.r, wall.g + 80) << "the wall shows red";

    camera.SetTargetTexture(nullptr);
    CleanupEnlightenModule();
    scene.DestroyObjects();
    SetManagerInContext(ManagerContext::kRenderSettings, nullptr);
    SetManagerInContext(ManagerContext::kLightmapSettings, nullptr);
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
    {
        if (auto* texture = dynamic_cast<Nuvra::RenderTexture*>(*it))
            texture->Release();
        DestroySingleObject(*it);
    }
    DestroySingleObject(render);
    DestroySingleObject(settings);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    device.InvalidateState();
}

const char kFlatSkyShader[] = R"(Shader "Test/FlatSky" {
SubShader {
	Cull Off
	ZWrite Off
	Pass {
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
out mediump vec4 outColor;
void main() { outColor = vec4(0.5, 0.5, 0.5, 1.0); }
#endif
"
			}
		}
		Program "fp" {
			SubProgram "gles3 " {
				"!!GLES3"
			}
		}
	}
}
})";

// A skybox ambient reaches GI as the sky drawn into the environment's six faces: a six-pass sky of
// red zenith, green horizon and blue ground gives red straight up (+Y), blue straight down (-Y)
// and the horizon across the middle of the four side faces, linearised, alpha 1.
TEST(GIRoomGLES, SkyboxAmbientIsDrawnIntoTheEnvironmentFaces)
{
    GfxDevice& device = gles_device_test::Device();
    device.InvalidateState();
    EnsureLightTestEnvironment();
    LoadFrameTestBuiltinResources();
    Shader* skyShader = MakeFrameTestShader(FindBuiltinShaderText("Skybox-6Sided.shader"));
    ASSERT_TRUE(skyShader->IsSupported());
    Nuvra::Material* sky = Nuvra::Material::CreateMaterial(skyShader, 0);
    sky->SetColor(ShaderPropertyName::NameToID("_Top"), ColorRGBAf(1, 0, 0, 1));
    sky->SetColor(ShaderPropertyName::NameToID("_Horizon"), ColorRGBAf(0, 1, 0, 1));
    sky->SetColor(ShaderPropertyName::NameToID("_Ground"), ColorRGBAf(0, 0, 1, 1));
    auto* render = static_cast<Nuvra::RenderSettings*>(
        Nuvra::Object::Produce(Nuvra::RenderSettings::kClassID, 0, kMemDefault, kCreateObjectDefault));
    render->m_AmbientMode = Nuvra::RenderSettings::kAmbientSkybox;
    render->m_SkyboxMaterial = sky->GetInstanceID();
    render->m_AmbientIntensity = 1.0f;
    SetManagerInContext(ManagerContext::kRenderSettings, render);

    constexpr int kRes = 8;
    std::vector<float> buffer(size_t(kRes * kRes * 6 * 4), -1.0f);
    EXPECT_TRUE(RenderGIEnvironment(kRes, buffer.data()));
    EXPECT_FALSE(device.IsInsideFrame()) << "the frame it began is ended";
    auto centre = [&](int face) { return &buffer[size_t((face * kRes * kRes + 4 * kRes + 4) * 4)]; };
    const float* up = centre(2);
    EXPECT_GT(up[0], 0.8f);
    EXPECT_LT(up[1], 0.05f);
    EXPECT_LT(up[2], 0.01f);
    const float* down = centre(3);
    EXPECT_GT(down[2], 0.95f);
    EXPECT_LT(down[0] + down[1], 0.01f);
    // The side faces' middle rows lie just above and just below the horizon: nearly the horizon's
    // green above, already a quarter of the way to the ground's blue below; all four alike.
    auto texel = [&](int face, int row) { return &buffer[size_t((face * kRes * kRes + row * kRes + 4) * 4)]; };
    const int above = texel(0, 3)[1] > texel(0, 4)[1] ? 3 : 4;
    const int below = 7 - above;
    EXPECT_GT(texel(0, above)[1], 0.6f);
    EXPECT_LT(texel(0, above)[2], 0.01f);
    EXPECT_GT(texel(0, below)[2], 0.1f);
    for (const int side : {1, 4, 5})
        for (const int row : {above, below})
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(texel(side, row)[k], texel(0, row)[k], 0.01f) << "face " << side << " row " << row;
    for (size_t t = 3; t < buffer.size(); t += 4)
        ASSERT_EQ(buffer[t], 1.0f) << t / 4;

    // A sky of one pass is drawn whole around every face: a flat grey everywhere.
    Shader* flatShader = MakeFrameTestShader(kFlatSkyShader);
    ASSERT_TRUE(flatShader->IsSupported());
    Nuvra::Material* flat = Nuvra::Material::CreateMaterial(flatShader, 0);
    render->m_SkyboxMaterial = flat->GetInstanceID();
    EXPECT_TRUE(RenderGIEnvironment(kRes, buffer.data()));
    for (size_t t = 0; t < buffer.size(); t += 4)
        for (int k = 0; k < 3; ++k)
            ASSERT_NEAR(buffer[t + size_t(k)], 0.214f, 0.01f) << t / 4;

    SetManagerInContext(ManagerContext::kRenderSettings, nullptr);
    DestroySingleObject(render);
    DestroySingleObject(flat);
    DestroySingleObject(flatShader);
    DestroySingleObject(sky);
    DestroySingleObject(skyShader);
    device.InvalidateState();
}
