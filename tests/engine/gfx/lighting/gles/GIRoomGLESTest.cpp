// Realtime GI on the OpenGL ES device: the GI data writer's room (a floor and a red wall) solved
// by the GI kit's stand-in under a white point light, its realtime lightmap drawn on the room's
// two quads in a 256 x 256 frame kept as "gi-room-frame.png": the floor is brighter under the
// light than far from it, and redder beside the wall than away from it (the wall's bounce).
#include "Runtime/IMGUI/BuiltinTexture2D.h"
#include "apps/player/FrameWriter.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/ManagerContext.h"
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
#include "engine/gfx/textures/BuiltinTextures.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/gfx/lighting/LightTestSupport.h"
#include "tests/engine/gfx/renderers/gles/FrameTestSupport.h"
#include "tools/gi/GIDataWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int kFrame = 256;

// The vertex colour (the surface's albedo) times the realtime lightmap at the mesh's first UVs, shown in gamma.
const char kRealtimeLitShader[] = R"(Shader "Test/RealtimeGILit" {
SubShader {
	Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
	Pass {
		Name "FORWARD"
		Tags { "LightMode" = "ForwardBase" }
		Cull Off
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "color" Color
				Bind "texcoord" TexCoord0
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in mediump vec4 in_COLOR0;
in highp vec2 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 xlv_LIGHTMAP;
out mediump vec4 xlv_COLOR;
void main() {
	xlv_LIGHTMAP = in_TEXCOORD0;
	xlv_COLOR = in_COLOR0;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform mediump sampler2D nuvra_DynamicLightmap;
uniform mediump vec4 nuvra_DynamicLightmap_HDR;
in highp vec2 xlv_LIGHTMAP;
in mediump vec4 xlv_COLOR;
out mediump vec4 outColor;
void main() {
	mediump vec4 rgbm = texture(nuvra_DynamicLightmap, xlv_LIGHTMAP);
	mediump vec3 light = rgbm.rgb * rgbm.a * nuvra_DynamicLightmap_HDR.x;
	outColor = vec4(pow(xlv_COLOR.rgb * light, vec3(0.4545)), 1.0);
}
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

// A quad of four corners with their lightmap UVs and one vertex colour (drawn from both sides).
void BuildQuad(Mesh& mesh, const Vector3f (&corners)[4], const Vector2f (&uvs)[4], const ColorRGBAf& colour)
{
    const ColorRGBAf colours[4] = {colour, colour, colour, colour};
    const Vector3f n = Cross(corners[1] - corners[0], corners[2] - corners[0]);
    const Vector3f normals[4] = {n, n, n, n};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    mesh.SetVertices(corners, 4);
    mesh.SetNormals(normals, 4);
    mesh.SetUv(0, uvs, 4);
    mesh.SetColors(colours, 4);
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

    Shader* shader = MakeFrameTestShader(kRealtimeLitShader);
    ASSERT_TRUE(shader->IsSupported());
    Nuvra::Material* paint = Nuvra::Material::CreateMaterial(shader, 0);
    // The atlas is 16 x 16 with the room's 16 x 8 texels at its bottom: the floor the left half.
    auto* floorMesh = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    auto* wallMesh = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    BuildQuad(*floorMesh, {Vector3f(0, 0, 0), Vector3f(0, 0, 4), Vector3f(4, 0, 4), Vector3f(4, 0, 0)},
              {Vector2f(0, 0), Vector2f(0, 0.5f), Vector2f(0.5f, 0.5f), Vector2f(0.5f, 0)},
              ColorRGBAf(200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1));
    BuildQuad(*wallMesh, {Vector3f(0, 0, 0), Vector3f(0, 4, 0), Vector3f(0, 4, 4), Vector3f(0, 0, 4)},
              {Vector2f(0.5f, 0), Vector2f(0.5f, 0.5f), Vector2f(1, 0.5f), Vector2f(1, 0)},
              ColorRGBAf(230 / 255.0f, 20 / 255.0f, 20 / 255.0f, 1));
    owned = {shader, paint, floorMesh, wallMesh};
    MeshRenderer* renderers[2] = {};
    Mesh* meshes[2] = {floorMesh, wallMesh};
    for (int i = 0; i < 2; ++i)
    {
        Nuvra::GameObject& go = scene.MakeGameObject(i == 0 ? "floor" : "wall");
        scene.Add<MeshFilter>(go).SetSharedMesh(meshes[i]);
        renderers[i] = &scene.Add<MeshRenderer>(go);
        renderers[i]->SetMaterialCount(1);
        renderers[i]->SetMaterial(paint->GetInstanceID(), 0);
        renderers[i]->SetLightmapIndex(0, 1);
    }
    EnlightenSceneMapping& mapping = settings->m_EnlightenSceneMapping;
    for (int i = 0; i < 2; ++i)
    {
        EnlightenRendererInformation entry;
        entry.renderer = renderers[i]->GetInstanceID();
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

    Light& light = scene.Add<Light>(scene.MakeGameObject("light"));
    light.SetType(kLightPoint);
    light.SetRange(8.0f);
    light.SetIntensity(1.6f);
    light.GetGameObject().GetTransform().SetPosition(Vector3f(3.0f, 0.5f, 2.0f));
    light.RefreshTransform();

    InitializeEnlightenModule();
    EnlightenRuntimeManager& gi = *GetEnlightenRuntimeManager();
    gi.UpdateSceneGI(folder);
    gi.Update();
    // The meta passes give no albedo here: the writer's albedo goes to the kit directly.
    RadiositySystemData* data = gi.GetDataStore().FindSystemData(key);
    ASSERT_NE(data, nullptr);
    std::memcpy(data->GetAlbedoBuffer(), room.albedo.data(), room.albedo.size());
    ASSERT_TRUE(gi.IssueAlbedoUpdate(Geo::GuidFromBytes(guid)));
    gi.Update();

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
