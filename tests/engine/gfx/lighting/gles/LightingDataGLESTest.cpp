// Baked lighting data on the OpenGL ES device. A 256 x 256 frame of a sphere lit only by light
// probes (red light from the left, blue from the right, written by the lighting-data writer) and
// reflecting a baked green cube probe, kept as "light-probes-frame.png", its key pixels checked
// against the harmonics the engine hands the shader. Realtime probes rendered into cubes: a red
// block beside a probe shows on its +X face, one bounce never lets a probe see another's texture,
// two bounces do; a card probe's camera takes its size and aspect from the probe's scale.
#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "apps/player/FrameFileWriter.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/effects/CubemapRendering.h"
#include "engine/gfx/effects/ImageFilters.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/lighting/LightProbes.h"
#include "engine/gfx/lighting/LightmapSettings.h"
#include "engine/gfx/lighting/ReflectionProbe.h"
#include "engine/gfx/lighting/ReflectionProbes.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/textures/BuiltinTextures.h"
#include "engine/gfx/textures/Cubemap.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/gfx/lighting/LightTestSupport.h"
#include "tests/engine/gfx/renderers/gles/FrameTestSupport.h"
#include "tools/builtin/BuiltinShaderTexts.h"
#include "tools/builtin/PrimitiveMeshes.h"
#include "tools/lighting/LightingDataWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Renders lit scenes and reflection probes on a real OpenGL ES device, reads the pixels back and
// compares them with values worked out on the CPU. The fixture builds the engine state a frame
// needs (internal shaders, black ambient settings, the probe manager) and takes it down in an
// order that keeps users ahead of what they use. The sphere test evaluates the harmonics twice, in
// the shader and in C++, so the two formulas must change together. The realtime tests drive the
// probe manager by hand: schedule a render, call Update, then look at the cube data, the camera or
// the texture.
constexpr int kSize = 256;
// Must equal the 0.25 written into the fragment shader of kProbeLitShader; the expected green is
// worked out from this constant, the drawn green from the literal.
constexpr float kReflectivity = 0.25f;

// Per pixel: the probe harmonics at the normal (all three bands, as the constants pack them) and
// the reflection of the view in the first probe's cube.
const char kProbeLitShader[] = R"(Shader "Test/ProbeLit" {
SubShader {
	Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
	Pass {
		Name "FORWARD"
		Tags { "LightMode" = "ForwardBase" }
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "normal" Normal
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
out highp vec3 xlv_NORMAL;
out highp vec3 xlv_WORLD;
void main() {
	xlv_NORMAL = mat3(_Object2World) * in_NORMAL0;
	xlv_WORLD = (_Object2World * in_POSITION0).xyz;
	gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform highp vec4 nuvra_SHAr;
uniform highp vec4 nuvra_SHAg;
uniform highp vec4 nuvra_SHAb;
uniform highp vec4 nuvra_SHBr;
uniform highp vec4 nuvra_SHBg;
uniform highp vec4 nuvra_SHBb;
uniform highp vec4 nuvra_SHC;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 nuvra_SpecCube0_HDR;
uniform lowp samplerCube nuvra_SpecCube0;
in highp vec3 xlv_NORMAL;
in highp vec3 xlv_WORLD;
out mediump vec4 outColor;
void main() {
	highp vec3 n = normalize(xlv_NORMAL);
	highp vec4 n1 = vec4(n, 1.0);
	highp vec3 sh = vec3(dot(nuvra_SHAr, n1), dot(nuvra_SHAg, n1), dot(nuvra_SHAb, n1));
	highp vec4 b = n.xyzz * n.yzzx;
	sh += vec3(dot(nuvra_SHBr, b), dot(nuvra_SHBg, b), dot(nuvra_SHBb, b));
	sh += nuvra_SHC.rgb * (n.x * n.x - n.y * n.y);
	highp vec3 view = normalize(xlv_WORLD - _WorldSpaceCameraPos);
	highp vec3 reflection = texture(nuvra_SpecCube0, reflect(view, n)).rgb * nuvra_SpecCube0_HDR.x;
	outColor = vec4(max(sh, vec3(0.0)) + 0.25 * reflection, 1.0);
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
}
)";

// One flat colour, in the forward base pass.
const char kUnlitShader[] = R"(Shader "Test/Unlit" {
Properties {
	_Color ("Colour", Color) = (1, 1, 1, 1)
}
SubShader {
	Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
	Pass {
		Name "FORWARD"
		Tags { "LightMode" = "ForwardBase" }
		Cull Off
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
uniform highp mat4 glstate_matrix_mvp;
void main() {
	gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform mediump vec4 _Color;
out mediump vec4 outColor;
void main() {
	outColor = _Color;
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
}
)";

// Ints rather than bytes, so that gtest prints numbers instead of characters.
struct Rgb
{
    int r, g, b;
};

// Takes tightly packed rows of four bytes a pixel and drops the alpha. Nothing is clamped, so x
// and y must lie in 0 to size - 1. In a 16-pixel face, pixel (8, 8) starts at byte (8 * 16 + 8) *
// 4 = 544.
Rgb At(const std::vector<uint8_t>& pixels, int size, int x, int y)
{
    const uint8_t* p = &pixels[size_t((y * size + x) * 4)];
    return Rgb{p[0], p[1], p[2]};
}

// The harmonics as the shader evaluates them from the packed constants.
Vector3f EvaluateSH(const SphericalHarmonicsL2& sh, const Vector3f& n)
{
    float out[3];
    for (int ch = 0; ch < 3; ++ch)
    {
        // Nine coefficients a channel, one channel after another: red starts at 0, green at 9,
        // blue at 18.
        const float* k = sh.GetPtr() + 9 * ch;
        // The constant term carries -k[6] because the z term below uses 3 * k[6] * z * z; together
        // they make k[6] * (3z² - 1). For n = (0, 0, -1) the sum over both bands comes to k[0] -
        // k[2] + 2 * k[6].
        float v = k[3] * n.x + k[1] * n.y + k[2] * n.z + (k[0] - k[6]);
        // Same products, in the same order, as n.xyzz * n.yzzx in the shader: xy, yz, zz, zx.
        v += k[4] * n.x * n.y + k[5] * n.y * n.z + 3.0f * k[6] * n.z * n.z + k[7] * n.z * n.x;
        v += k[8] * (n.x * n.x - n.y * n.y);
        out[ch] = v;
    }
    return Vector3f(out[0], out[1], out[2]);
}

// Clamps first, as a colour target of bytes would, then rounds to the nearest step: 0.8 gives 204,
// and anything above 1 gives 255.
int ToByte(float v)
{
    return int(std::min(std::max(v, 0.0f), 1.0f) * 255.0f + 0.5f);
}

// Builds a unit sphere around the origin, poles on the y axis, as a grid of (rings + 1) *
// (segments + 1) vertices. Indices are 16-bit, so that product must not pass 65536; the 48 by 96
// sphere used here has 49 * 97 = 4753.
void BuildSphereMesh(Mesh& mesh, int rings, int segments)
{
    std::vector<Vector3f> positions;
    std::vector<uint16_t> indices;
    for (int r = 0; r <= rings; ++r)
    {
        const float theta = 3.14159265f * float(r) / float(rings);
        for (int s = 0; s <= segments; ++s)
        {
            // The last column repeats the angle of the first (2 pi against 0), so the index loop
            // can use s + 1 without wrapping round at the seam.
            const float phi = 2.0f * 3.14159265f * float(s) / float(segments);
            positions.emplace_back(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
        {
            // a is a vertex and b the one a ring below it. With 96 segments the first quad has a =
            // 0 and b = 97, giving triangles 0, 1, 97 and 1, 98, 97, which wind the same way.
            const uint16_t a = uint16_t(r * (segments + 1) + s), b = uint16_t(a + segments + 1);
            indices.insert(indices.end(), {a, uint16_t(a + 1), b, uint16_t(a + 1), uint16_t(b + 1), b});
        }
    mesh.SetVertices(positions.data(), uint32_t(positions.size()));
    // With radius 1 and the centre at the origin, a position is also its own normal. A different
    // radius would need separate, normalised normals.
    mesh.SetNormals(positions.data(), uint32_t(positions.size()));
    mesh.SetSubMeshCount(1, false);
    mesh.SetSubMeshIndices16(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles);
    mesh.RecalculateBounds();
}

// Ownership is split three ways: scene destroys the game objects and components, owned holds the
// assets made by the tests, and settings and mapper are destroyed by name in TearDown. The probe
// manager is borrowed and is not deleted here.
class LightingDataGLESTest : public testing::Test
{
protected:
    void SetUp() override
    {
        device = &gles_device_test::Device();
        // The device is not created by this fixture, so state cached from earlier work is dropped
        // here, and again at the end of TearDown for whoever comes next.
        device->InvalidateState();
        EnsureLightTestEnvironment();
        LoadFrameTestBuiltinResources();
        // The built-in textures outlive a test: TearDown leaves them alone, and the flag keeps a
        // later SetUp in the same process from initialising them again.
        static bool texturesReady = false;
        if (!texturesReady)
        {
            Nuvra::InitializeBuiltinTextures();
            texturesReady = true;
        }
        CreateReflectionProbes();
        manager = GetReflectionProbes();
        mapper = static_cast<ScriptMapper*>(
            Nuvra::Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(ManagerContext::kScriptMapper, mapper);
        // Internal shaders for filtering, copying and blending cubes and for blits. They are
        // registered under the name parsed from their text, so the engine can find them through
        // the mapper set just above.
        for (const char* file : {"Internal-CubeBlur.shader", "Internal-CubeCopy.shader", "Internal-CubeBlend.shader",
                                 "Internal-BlitCopy.shader"})
        {
            Shader* shader = MakeFrameTestShader(FindBuiltinShaderText(file));
            mapper->AddShader(shader->GetInstanceID(), shader->GetParsedName());
            owned.push_back(shader);
        }
        settings = static_cast<Nuvra::RenderSettings*>(
            Nuvra::Object::Produce(Nuvra::RenderSettings::kClassID, 0, kMemDefault, kCreateObjectDefault));
        // Black flat ambient, so light in a frame comes from the probes or from an unlit colour.
        // The ambient probe is recomputed after both fields are set, since it is derived from
        // them.
        settings->m_AmbientMode = Nuvra::RenderSettings::kAmbientFlat;
        settings->m_AmbientSkyColor = ColorRGBAf(0, 0, 0, 1);
        settings->UpdateAmbientProbe();
        SetManagerInContext(ManagerContext::kRenderSettings, settings);
        quality.Level().realtimeReflectionProbes = true;
    }
    void TearDown() override
    {
        // Scene objects go first because their components still refer to the meshes, materials and
        // textures in owned. The culling data is then rebuilt without the destroyed probes.
        scene.DestroyObjects();
        manager->RebuildCullingData();
        // ReadFace leaves its texture active, so the target is unbound before textures are
        // released below.
        Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
        // The filter and blit materials use shaders held in owned, so they have to go before the
        // loop below destroys those shaders.
        Nuvra::CleanupCubemapFilterMaterials();
        Nuvra::CleanupBlitCopyMaterial();
        // The context must stop pointing at these managers before they are deleted. The lightmap
        // settings are set by the sphere test alone; for the others this clears what is already
        // empty.
        SetManagerInContext(ManagerContext::kRenderSettings, nullptr);
        SetManagerInContext(ManagerContext::kLightmapSettings, nullptr);
        SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
        // Newest first: a material is kept after its shader, so walking backwards destroys the
        // user before the thing it uses.
        for (auto it = owned.rbegin(); it != owned.rend(); ++it)
        {
            if (auto* texture = dynamic_cast<Nuvra::RenderTexture*>(*it))
                texture->Release();
            DestroySingleObject(*it);
        }
        DestroySingleObject(settings);
        DestroySingleObject(mapper);
        device->InvalidateState();
    }

    Nuvra::GameObject& Place(const char* name, const Vector3f& position)
    {
        Nuvra::GameObject& go = scene.MakeGameObject(name);
        go.GetTransform().SetPosition(position);
        return go;
    }
    MeshRenderer& AddMesh(Nuvra::GameObject& go, Mesh& mesh, Nuvra::Material& material)
    {
        scene.Add<MeshFilter>(go).SetSharedMesh(&mesh);
        MeshRenderer& renderer = scene.Add<MeshRenderer>(go);
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(material.GetInstanceID(), 0);
        return renderer;
    }
    // Hands the object to TearDown and returns it as a reference, so it must not be null. Keep
    // things in order of dependence, the shader before its material, since destruction runs in
    // reverse.
    template <class T>
    T& Keep(T* object)
    {
        owned.push_back(object);
        return *object;
    }
    // Makes a probe that renders when a test asks for it, through scripting refresh. It clears to
    // blue, so a blue pixel means that nothing was drawn there, and HDR is off so that the faces
    // can be compared as plain bytes.
    ReflectionProbe& RealtimeProbe(const char* name, const Vector3f& position)
    {
        ReflectionProbe& probe = scene.Add<ReflectionProbe>(Place(name, position));
        probe.m_Mode = ReflectionProbe::kModeRealtime;
        probe.m_RefreshMode = ReflectionProbe::kRefreshViaScripting;
        probe.m_Resolution = 16;
        probe.m_HDR = false;
        probe.m_ClearFlags = Nuvra::Camera::kClearSolidColor;
        probe.m_BackGroundColor = ColorRGBAf(0, 0, 1, 1);
        probe.m_BoxSize = Vector3f(4, 4, 4);
        return probe;
    }
    // Reads one face as RGBA bytes; -1 is passed for a texture without cube faces. EXPECT is used
    // because ASSERT cannot return from a function with a result, so after a failed readback the
    // caller may get zeros.
    std::vector<uint8_t> ReadFace(Nuvra::RenderTexture* cube, int face, int size)
    {
        std::vector<uint8_t> pixels(size_t(size * size * 4), 0);
        EXPECT_TRUE(Nuvra::RenderTexture::SetActive(cube, 0, face, 0));
        ImageReference image(size, size, size * 4, 4, pixels.data());
        EXPECT_TRUE(device->ReadbackImage(image, 0, 0, size, size, 0, 0));
        return pixels;
    }

    CameraTestScene scene;
    ShadowQuality quality;
    GfxDeviceGLES* device = nullptr;
    ReflectionProbes* manager = nullptr;
    ScriptMapper* mapper = nullptr;
    Nuvra::RenderSettings* settings = nullptr;
    // Destroyed from back to front, so the order of insertion matters.
    std::vector<Nuvra::Object*> owned;
};

// One renderer gets one set of harmonics for the whole sphere, so the expected colour at a point
// depends on its normal alone, plus a constant green reflection.
TEST_F(LightingDataGLESTest, ASphereLitByProbesReflectsABakedCube)
{
    Shader* shader = MakeFrameTestShader(kProbeLitShader);
    owned.push_back(shader);
    ASSERT_TRUE(shader->IsSupported());
    Nuvra::Material& paint = Keep(Nuvra::Material::CreateMaterial(shader, 0));
    Mesh& sphere = Keep(static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault)));
    BuildSphereMesh(sphere, 48, 96);

    LightProbes& probes = Keep(static_cast<LightProbes*>(
        Nuvra::Object::Produce(LightProbes::kClassID, 0, kMemDefault, kCreateObjectDefault)));
    // The grid runs from -3 to 3 on each axis and so encloses the unit sphere and its centre,
    // where the harmonics are sampled.
    Nuvra::Tools::BuildGridLightProbes(probes, Vector3f(-3, -3, -3), Vector3f(3, 3, 3), 3, 3, 3,
                                       Nuvra::Tools::RedLeftBlueRightField(0.9f));
    LightmapSettings& lightmaps = Keep(static_cast<LightmapSettings*>(
        Nuvra::Object::Produce(LightmapSettings::kClassID, 0, kMemDefault, kCreateObjectDefault)));
    lightmaps.m_LightProbes = probes.GetInstanceID();
    SetManagerInContext(ManagerContext::kLightmapSettings, &lightmaps);

    Nuvra::Cubemap& green = Keep(static_cast<Nuvra::Cubemap*>(
        Nuvra::Object::Produce(Nuvra::Cubemap::kClassID, 0, kMemTexture, kCreateObjectDefault)));
    ASSERT_TRUE(green.Init(8, 8, 4, 0, 6, 1));
    // With the same green on all six faces the reflected colour does not depend on the direction,
    // so the test needs no reflection vector.
    for (int face = 0; face < 6; ++face)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                green.SetPixel(face, x, y, ColorRGBAf(0.0f, 0.8f, 0.0f, 1.0f));
    // Uploads the pixels written above; it has to follow the loop.
    green.ApplyWithoutMipmaps();
    ReflectionProbe& baked = scene.Add<ReflectionProbe>(Place("baked probe", Vector3f(0, 0, 0)));
    baked.m_BakedTexture = green.GetInstanceID();

    AddMesh(Place("sphere", Vector3f(0, 0, 0)), sphere, paint);
    Nuvra::RenderTexture& target = Keep(Nuvra::CreateRenderTextureObject());
    target.SetWidth(kSize);
    target.SetHeight(kSize);
    target.SetDepthFormat(2);
    // The camera looks down +z, so it sees the -z side of the sphere. From 3.2 units away a
    // surface point is visible when its z is below -1 / 3.2 = -0.3125; the points sampled below
    // have z of -0.6 or less.
    Nuvra::GameObject& eye = Place("camera", Vector3f(0, 0, -3.2f));
    Nuvra::Camera& camera = scene.Add<Nuvra::Camera>(eye);
    camera.SetTargetTexture(&target);
    camera.SetClearFlags(Nuvra::Camera::kClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    // The new renderers and the new probe have to reach the scene and the culling data before the
    // camera culls.
    FlushPendingRendererUpdates(true);
    manager->RebuildCullingData();

    device->BeginFrame();
    Nuvra::GetRenderManager().RenderOffscreenCameras();
    std::vector<uint8_t> pixels(size_t(kSize * kSize * 4), 0);
    ASSERT_TRUE(Nuvra::RenderTexture::SetActive(&target, 0, -1, 0));
    ImageReference image(kSize, kSize, kSize * 4, 4, pixels.data());
    EXPECT_TRUE(device->ReadbackImage(image, 0, 0, kSize, kSize, 0, 0));
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    device->EndFrame();
    std::string error;
    // Written before the pixel checks, so the picture is there to look at when one of them fails.
    EXPECT_TRUE(WritePngRGBA((std::filesystem::current_path() / "light-probes-frame.png").string(), kSize, kSize,
                             pixels.data(), error))
        << error;

    // The harmonics the renderer got: interpolated at its centre.
    SphericalHarmonicsL2 sh;
    int32_t t = -1;
    lightmaps.InterpolateLightProbe(Vector3f(0, 0, 0), t, sh);
    // Goes through ToByte because the cube is taken to hold bytes: 0.8 becomes 204, and 0.25 * 204
    // / 255 = 0.2, or 51 in the frame. The shader's HDR factor is counted as 1.
    const float reflection = kReflectivity * float(ToByte(0.8f)) / 255.0f;
    // Each vector has unit length and serves twice, as the normal and as the point on the sphere
    // where that normal is found.
    for (const Vector3f& n : {Vector3f(-0.6f, 0.0f, -0.8f), Vector3f(0.6f, 0.0f, -0.8f), Vector3f(0.0f, 0.0f, -1.0f),
                              Vector3f(-0.3f, 0.5f, -0.812404f), Vector3f(0.45f, -0.4f, -0.798436f)})
    {
        SCOPED_TRACE(testing::Message() << n.x << ", " << n.y);
        Vector3f screen;
        ASSERT_TRUE(camera.WorldToScreenPoint(n, screen));
        const Rgb got = At(pixels, kSize, int(screen.x), int(screen.y));
        const Vector3f want = EvaluateSH(sh, n);
        // The harmonics are clamped at zero before the reflection is added, as in the shader. The
        // tolerance of 2 leaves room for rounding and for the pixel centre not falling exactly on
        // the projected point.
        EXPECT_NEAR(got.r, ToByte(std::max(want.x, 0.0f)), 2);
        EXPECT_NEAR(got.g, ToByte(std::max(want.y, 0.0f) + reflection), 2);
        EXPECT_NEAR(got.b, ToByte(std::max(want.z, 0.0f)), 2);
    }
    // Left reddish, right bluish, the background untouched.
    Vector3f left, right;
    ASSERT_TRUE(camera.WorldToScreenPoint(Vector3f(-0.8f, 0, -0.6f), left));
    ASSERT_TRUE(camera.WorldToScreenPoint(Vector3f(0.8f, 0, -0.6f), right));
    const Rgb l = At(pixels, kSize, int(left.x), int(left.y));
    const Rgb r = At(pixels, kSize, int(right.x), int(right.y));
    EXPECT_GT(l.r, l.b + 80);
    EXPECT_GT(r.b, r.r + 80);
    const Rgb corner = At(pixels, kSize, 2, 2);
    EXPECT_EQ(corner.r + corner.g + corner.b, 0);
    camera.SetTargetTexture(nullptr);
}

// Runs three renders in turn: b alone, a with one bounce, a with two. What the probes showed
// during a render is recorded from inside it, because the manager puts the textures back
// afterwards.
TEST_F(LightingDataGLESTest, RealtimeProbesRenderCubesAndSeeEachOtherOnlyWithMoreBounces)
{
    Shader* coloured = MakeFrameTestShader(kUnlitShader);
    owned.push_back(coloured);
    ASSERT_TRUE(coloured->IsSupported());
    Nuvra::Material& red = Keep(Nuvra::Material::CreateMaterial(coloured, 0));
    red.SetColor(ShaderPropertyName::NameToID("_Color"), ColorRGBAf(1, 0, 0, 1));
    Mesh& cube = Keep(static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault)));
    BuildCubeMesh(cube);
    ReflectionProbe& a = RealtimeProbe("a", Vector3f(0, 0, 0));
    ReflectionProbe& b = RealtimeProbe("b", Vector3f(30, 0, 0));
    // The red block beside a; its hook notes which texture b shows while a renders.
    Nuvra::GameObject& block = Place("block", Vector3f(1.5f, 0, 0));
    CameraTestScene::Hook(block).supportedMessages = CameraTestScene::kWillRenderObjectMessageBit;
    AddMesh(block, cube, red);
    std::vector<uint32_t> seenB, seenA;
    // Called while the block is about to be drawn, so it reads the cube data as that pass sees it.
    // The lambda holds references to locals of this test and must be removed before they go out of
    // scope.
    CameraTestScene::Hook(block).onWillRenderObject = [&] {
        seenB.push_back(manager->GetCubeData()[size_t(b.m_CullingIndex)].textureID);
        seenA.push_back(manager->GetCubeData()[size_t(a.m_CullingIndex)].textureID);
    };
    FlushPendingRendererUpdates(true);

    ASSERT_NE(Nuvra::GetBlackCubeTexture(), nullptr);
    EXPECT_EQ(b.GetTexture(), Nuvra::GetBlackCubeTexture()->GetInstanceID()) << "black until a render completes";
    device->BeginFrame();
    // b first, alone.
    b.ScheduleFullRender();
    manager->Update();
    ASSERT_NE(b.m_RealtimeTexture, nullptr);
    EXPECT_TRUE(b.m_RealtimeTextureValid);
    // Remembered to tell b's own result from the black cube in the checks that follow.
    const uint32_t bTexture = b.m_RealtimeTexture->GetTextureID();
    const uint32_t black = Nuvra::GetBlackCubeTextureID();

    settings->m_ReflectionBounces = 1;
    // Drops anything recorded earlier, so that the entries checked below come from a's render.
    seenB.clear();
    a.ScheduleFullRender();
    manager->Update();
    // Without an entry the loop below would pass while checking nothing.
    ASSERT_FALSE(seenB.empty());
    for (uint32_t id : seenB)
        EXPECT_EQ(id, black) << "one bounce: no probe shows its texture while another renders";
    EXPECT_EQ(manager->GetCubeData()[size_t(b.m_CullingIndex)].textureID, bTexture) << "restored afterwards";
    // The block shows on a's +X face, the clear colour on its -X face.
    const std::vector<uint8_t> plusX = ReadFace(a.m_RealtimeTexture, 0, 16);
    const std::vector<uint8_t> minusX = ReadFace(a.m_RealtimeTexture, 1, 16);
    const Rgb onBlock = At(plusX, 16, 8, 8);
    const Rgb away = At(minusX, 16, 8, 8);
    EXPECT_GT(onBlock.r, 200);
    EXPECT_LT(onBlock.b, 40);
    EXPECT_GT(away.b, 200);
    EXPECT_LT(away.r, 40);

    settings->m_ReflectionBounces = 2;
    seenA.clear();
    seenB.clear();
    a.ScheduleFullRender();
    manager->Update();
    // At least one record for each of the two passes; the last record then belongs to the second
    // pass.
    ASSERT_GE(seenB.size(), 2u);
    for (uint32_t id : seenB)
        EXPECT_EQ(id, bTexture) << "with two bounces every pass sees the others' textures";
    EXPECT_EQ(seenA.back(), a.m_RealtimeTexture->GetTextureID()) << "the second pass sees the first's result";
    device->EndFrame();
    // The block lives on until TearDown, but the vectors and probes named by the lambda do not
    // outlast this body.
    CameraTestScene::Hook(block).onWillRenderObject = nullptr;
}

TEST_F(LightingDataGLESTest, CardProbeCamerasTakeTheProbeScale)
{
    struct Case
    {
        Vector3f scale;
        // Expected size is the y scale and aspect is x over y: (2, 1) gives 1 and 2 / 1 = 2. A
        // scale of zero is expected to act as 0.01, so the aspect is 0.01 / 0.01 = 1 and not a
        // division by zero.
        float size, aspect;
    };
    device->BeginFrame();
    for (const Case& c : {Case{Vector3f(2, 1, 1), 1.0f, 2.0f}, Case{Vector3f(0, 0, 1), 0.01f, 1.0f}})
    {
        ReflectionProbe& card = RealtimeProbe("card", Vector3f(0, 0, 0));
        card.m_Type = ReflectionProbe::kTypeCard;
        card.GetTransform().SetLocalScale(c.scale);
        card.RequestRender(ReflectionProbe::kTimeSlicingAllFacesAtOnce);
        // Render, filter, finish: one step an update.
        for (int step = 0; step < 3; ++step)
            manager->Update();
        // This camera belongs to the manager, not to the card, and still holds the settings of the
        // last probe rendered.
        Nuvra::Camera* camera = manager->GetProbeCamera();
        ASSERT_NE(camera, nullptr);
        EXPECT_TRUE(camera->GetOrthographic());
        EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), c.size);
        EXPECT_FLOAT_EQ(camera->GetAspect(), c.aspect);
        EXPECT_FALSE(camera->GetEnabled()) << "the render manager never renders it";
        ASSERT_NE(card.m_RealtimeTexture, nullptr);
        EXPECT_EQ(card.m_RealtimeTexture->GetDimension(), 2);
        // Nothing is placed in front of the card, so its blue clear colour should fill the
        // texture. That tells a finished render from a texture left empty.
        const Rgb clear = At(ReadFace(card.m_RealtimeTexture, -1, 16), 16, 8, 8);
        EXPECT_GT(clear.b, 200) << "the card's view reached its texture";
        // Both cards sit at the same place and live until TearDown, so the first is switched off
        // before the second is made.
        card.SetEnabled(false);
    }
    device->EndFrame();
}
} // namespace
