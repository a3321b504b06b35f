// One headless frame with a command buffer: a camera renders a red cube over the sky into a
// 128 x 128 render texture; a buffer at the camera's last event (after everything it renders)
// copies the frame into a temporary and blits it back through a grey-scale material. The frame
// without the buffer and the one with it are written as "command-buffer-colour.png" and
// "command-buffer-grey.png". The same grey-scale blit as an image filter of the camera, at the end
// of the frame and after the opaque objects: "image-filter-grey.png", "image-filter-opaque-grey.png".
#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "apps/player/FrameFileWriter.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/effects/CommandBuffer.h"
#include "engine/gfx/effects/ImageFilters.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/gfx/lighting/LightTestSupport.h"
#include "tests/engine/gfx/renderers/gles/FrameTestSupport.h"
#include "tools/builtin/BuiltinShaderTexts.h"
#include "tools/builtin/PrimitiveMeshes.h"
#include "tools/commandbuffers/CommandStreamWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Renders one scene in colour and again with a grey-scale step, then checks pixel by pixel that
// the second frame is the luminance of the first. BuildScene makes the shaders, materials and
// camera, RenderFrame renders and reads the target back, and DestroyScene ends each test. The grey
// step takes two routes: a recorded command stream run at a camera event, and an image filter
// callback that gets its material from a global and notes its source in another. Both tests also
// expect that no temporary is still taken from the pool after the render.
constexpr int kFrameSize = 128;

// "_MainTex" in luminance: 0.299 r + 0.587 g + 0.114 b.
const char* const kGreyScaleShader = R"(Shader "Tests/GreyScale" {
Properties {
	_MainTex ("Texture", 2D) = "white" {}
}
SubShader {
	Cull Off
	ZTest Always
	ZWrite Off
	Pass {
		Program "vp" {
			SubProgram "gles3 " {
				Bind "vertex" Vertex
				Bind "texcoord" TexCoord0
				"!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec2 in_TEXCOORD0;
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 xlv_TEXCOORD0;
void main() { xlv_TEXCOORD0 = in_TEXCOORD0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
in highp vec2 xlv_TEXCOORD0;
out mediump vec4 outColor;
void main() {
	mediump vec4 c = texture(_MainTex, xlv_TEXCOORD0);
	mediump float y = dot(c.rgb, vec3(0.299, 0.587, 0.114));
	outColor = vec4(y, y, y, c.a);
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
Fallback Off
})";

// SetUp prepares only what the tests share. The scene is made and destroyed by the tests
// themselves, so the pointers below are null until BuildScene and must not be used after
// DestroyScene.
class CommandBufferGLESTest : public testing::Test
{
protected:
    void SetUp() override
    {
        device = &gles_device_test::Device();
        device->InvalidateState();
        EnsureLightTestEnvironment();
        LoadFrameTestBuiltinResources();
        // The built-in textures are initialised once per process, though SetUp runs before each
        // test.
        static bool texturesReady = false;
        if (!texturesReady)
        {
            Nuvra::InitializeBuiltinTextures();
            texturesReady = true;
        }
    }
    void TearDown() override { device->InvalidateState(); }

    std::vector<uint8_t> RenderFrame(Nuvra::RenderTexture& target)
    {
        device->BeginFrame();
        Nuvra::GetRenderManager().RenderOffscreenCameras();
        EXPECT_TRUE(Nuvra::RenderTexture::SetActive(&target, 0, -1, 0));
        std::vector<uint8_t> pixels(kFrameSize * kFrameSize * 4, 0);
        ImageReference image(kFrameSize, kFrameSize, kFrameSize * 4, 4, pixels.data());
        // Reads from the active render texture, hence before SetActive(nullptr) and before the end
        // of the frame. The buffer holds 128 * 128 * 4 = 65536 bytes.
        EXPECT_TRUE(device->ReadbackImage(image, 0, 0, kFrameSize, kFrameSize, 0, 0));
        Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
        device->EndFrame();
        return pixels;
    }
    // Writes into the current directory. No check reads the file back; the tests judge the pixels
    // in memory.
    static void Write(const char* name, const std::vector<uint8_t>& pixels)
    {
        std::string error;
        const std::string file = (std::filesystem::current_path() / name).string();
        EXPECT_TRUE(WritePngRGBA(file, kFrameSize, kFrameSize, pixels.data(), error)) << error;
    }

    // A red cube over the sky, seen by a camera drawing into a render texture.
    Nuvra::Camera& BuildScene()
    {
        standard = MakeFrameTestShader(FindBuiltinShaderText("Standard.shader"));
        skyShader = MakeFrameTestShader(FindBuiltinShaderText("Skybox-6Sided.shader"));
        copyShader = MakeFrameTestShader(FindBuiltinShaderText("Internal-BlitCopy.shader"));
        greyShader = MakeFrameTestShader(kGreyScaleShader);
        for (Shader* shader : {standard, skyShader, copyShader, greyShader})
            EXPECT_TRUE(shader->IsSupported());
        paint = Nuvra::Material::CreateMaterial(standard, 0);
        // A strong red is far from its own luminance, so a frame that was left in colour cannot
        // pass for a grey one.
        paint->SetColor(ShaderPropertyName::NameToID("_Color"), ColorRGBAf(1.0f, 0.1f, 0.1f, 1.0f));
        sky = Nuvra::Material::CreateMaterial(skyShader, 0);
        copy = Nuvra::Material::CreateMaterial(copyShader, 0);
        grey = Nuvra::Material::CreateMaterial(greyShader, 0);
        cube = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
        BuildCubeMesh(*cube);

        settings = static_cast<Nuvra::RenderSettings*>(
            Nuvra::Object::Produce(Nuvra::RenderSettings::kClassID, 0, kMemDefault, kCreateObjectDefault));
        // The settings keep the sky material by instance ID, so the material has to live until the
        // last render.
        settings->m_SkyboxMaterial = sky->GetInstanceID();
        settings->m_AmbientMode = Nuvra::RenderSettings::kAmbientFlat;
        // The scene has no light; the cube gets its brightness from this flat ambient.
        settings->m_AmbientSkyColor = ColorRGBAf(0.8f, 0.8f, 0.8f, 1.0f);
        settings->m_AmbientIntensity = 1.0f;
        settings->UpdateAmbientProbe();
        SetManagerInContext(ManagerContext::kRenderSettings, settings);

        Nuvra::GameObject& cubeObject = scene.MakeGameObject("cube");
        // Straight ahead of the camera, whose object keeps its default transform, so that the
        // middle pixel of the frame falls on the cube.
        cubeObject.GetTransform().SetPositionAndRotation(Vector3f(0, 0, 4), EulerToQuaternion(Vector3f(0.5f, 0.7f, 0)));
        scene.Add<MeshFilter>(cubeObject).SetSharedMesh(cube);
        MeshRenderer& renderer = scene.Add<MeshRenderer>(cubeObject);
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(paint->GetInstanceID(), 0);

        target = Nuvra::CreateRenderTextureObject();
        target->SetWidth(kFrameSize);
        target->SetHeight(kFrameSize);
        target->SetDepthFormat(2);
        Nuvra::GameObject& eye = scene.MakeGameObject("camera");
        Nuvra::Camera& camera = scene.Add<Nuvra::Camera>(eye);
        camera.SetTargetTexture(target);
        camera.SetClearFlags(Nuvra::Camera::kClearSkybox);
        camera.SetFar(100.0f);
        FlushPendingRendererUpdates(true);
        return camera;
    }
    void DestroyScene()
    {
        SetManagerInContext(ManagerContext::kRenderSettings, nullptr);
        scene.DestroyObjects();
        target->Release();
        // The order runs from users to what they use: the settings go before the sky material and
        // the materials before their shaders. The scene's objects are already gone by then.
        for (Nuvra::Object* object : std::initializer_list<Nuvra::Object*>{
                 target, settings, cube, grey, copy, sky, paint, greyShader, copyShader, skyShader, standard})
            DestroySingleObject(object);
    }
    // Pixels of `frame` that are not the luminance of `colour`'s (0.299 r + 0.587 g + 0.114 b).
    static int NotItsLuminance(const std::vector<uint8_t>& frame, const std::vector<uint8_t>& colour)
    {
        // Counts the pixels that fail, so 0 means that the whole frame matches. Alpha is ignored,
        // and `colour` must be at least as long as `frame`.
        int off = 0;
        for (size_t i = 0; i < frame.size(); i += 4)
        {
            const float y = 0.299f * colour[i] + 0.587f * colour[i + 1] + 0.114f * colour[i + 2];
            // The bytes are promoted to int before the subtraction, so a negative difference does
            // not wrap. Neighbouring channels may differ by 1 from rounding.
            const bool greyPixel =
                std::abs(frame[i] - frame[i + 1]) <= 1 && std::abs(frame[i + 1] - frame[i + 2]) <= 1;
            // The margin of 3 allows for rounding on the way through 8-bit textures. A colour of
            // (200, 40, 40) has y = 59.8 + 23.48 + 4.56 = 87.84, so grey values from 85 to 90 pass
            // and 91 fails.
            if (!greyPixel || std::abs(float(frame[i]) - y) > 3.0f)
                ++off;
        }
        return off;
    }

    CameraTestScene scene;
    GfxDeviceGLES* device = nullptr;
    Shader* standard = nullptr;
    Shader* skyShader = nullptr;
    Shader* copyShader = nullptr;
    Shader* greyShader = nullptr;
    Nuvra::Material* paint = nullptr;
    Nuvra::Material* sky = nullptr;
    Nuvra::Material* copy = nullptr;
    Nuvra::Material* grey = nullptr;
    Mesh* cube = nullptr;
    Nuvra::RenderSettings* settings = nullptr;
    Nuvra::RenderTexture* target = nullptr;
};

TEST_F(CommandBufferGLESTest, ABufferAfterEverythingTurnsTheFrameGrey)
{
    Nuvra::Camera& camera = BuildScene();
    // Rendered before the buffer is attached, as the reference for the grey frame.
    const std::vector<uint8_t> colour = RenderFrame(*target);
    Write("command-buffer-colour.png", colour);

    const int32_t frame = ShaderPropertyName::NameToID("_GreyFrame");
    CommandStreamWriter writer;
    writer.GetTemporaryRT(frame, kFrameSize, kFrameSize, 0);
    // The frame goes out to a temporary and comes back through the grey material, because sampling
    // a texture while drawing into it is undefined in GL. Both blits are needed.
    writer.Blit(CommandStreamWriter::Builtin(2), CommandStreamWriter::Temporary(frame), copy->GetInstanceID(), -1);
    writer.Blit(CommandStreamWriter::Temporary(frame), CommandStreamWriter::Builtin(2), grey->GetInstanceID(), 0);
    // Released within the stream itself, which is why the pool's count can be 0 right after the
    // render.
    writer.ReleaseTemporaryRT(frame);
    auto* buffer = new Nuvra::RenderingCommandBuffer(writer.Bytes().data(), writer.Size(), "grey");
    camera.GetCommandBuffers().Add(Nuvra::kCameraEventAfterEverything, *buffer);
    // Gives up the creating reference after Add; the buffer has to last until the render below
    // runs it.
    buffer->Release();

    const std::vector<uint8_t> greyFrame = RenderFrame(*target);
    Write("command-buffer-grey.png", greyFrame);

    // The colour frame has a blue sky and a red cube; the grey one is their luminance, pixel by pixel.
    const uint8_t* corner = &colour[size_t(((kFrameSize - 2) * kFrameSize + 1) * 4)];
    // Shows that the reference has colour at all. Were it grey already, the luminance check would
    // pass even if the buffer did nothing.
    EXPECT_GT(corner[2], corner[0] + 20) << "blue sky";
    // Pixel (64, 64), at byte (64 * 128 + 64) * 4 = 33024.
    const uint8_t* middle = &colour[size_t((kFrameSize / 2 * kFrameSize + kFrameSize / 2) * 4)];
    EXPECT_GT(middle[0], middle[1] + 60) << "red cube";
    EXPECT_EQ(NotItsLuminance(greyFrame, colour), 0) << "pixels that are not the colour frame's luminance";
    EXPECT_EQ(Nuvra::GetRenderBufferManager().GetTakenCount(), 0) << "the temporary went back";

    camera.GetCommandBuffers().Clear();
    DestroyScene();
}

// The image filter of the tests: the source through the grey-scale material into the destination.
Nuvra::Material* gFilterMaterial = nullptr;
// The source of each filter run. Cleared before a render, so its size is the number of runs in
// that frame.
std::vector<Nuvra::RenderTexture*> gFilterSources;

// A plain function to fit the filter's `render` pointer, so it takes the material from the global,
// which must be set before a camera with this filter renders. The owner argument is not used.
void GreyScaleFilter(Nuvra::Object*, Nuvra::RenderTexture* source, Nuvra::RenderTexture* destination)
{
    gFilterSources.push_back(source);
    Nuvra::ImageFilters::BlitWithMaterial(source, destination, *gFilterMaterial, 0, true, -1);
}

TEST_F(CommandBufferGLESTest, AGreyScaleImageFilterOnTheCameraTurnsTheFrameGrey)
{
    Nuvra::Camera& camera = BuildScene();
    const std::vector<uint8_t> colour = RenderFrame(*target);
    gFilterMaterial = grey;
    // The copy of the filtered image into the target finds "Hidden/BlitCopy" by name.
    auto* mapper = static_cast<ScriptMapper*>(
        Nuvra::Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mapper->AddShader(copyShader->GetInstanceID(), copyShader->GetParsedName());
    // Stays installed until the blit material made through it has been destroyed at the end of the
    // test.
    SetManagerInContext(ManagerContext::kScriptMapper, mapper);
    // At the end of the frame, and after the opaque objects (the frame has nothing else).
    for (const bool afterOpaque : {false, true})
    {
        Nuvra::ImageFilter filter;
        filter.owner = &camera;
        filter.render = &GreyScaleFilter;
        filter.afterOpaque = afterOpaque;
        camera.AddImageFilter(filter);
        gFilterSources.clear();
        const std::vector<uint8_t> filtered = RenderFrame(*target);
        Write(afterOpaque ? "image-filter-opaque-grey.png" : "image-filter-grey.png", filtered);
        // Stops the test here on failure, because the lines below read element 0.
        ASSERT_EQ(gFilterSources.size(), 1u) << "one run a frame, afterOpaque " << afterOpaque;
        ASSERT_NE(gFilterSources[0], nullptr);
        // If the source were the target itself, the filter would read the texture it is drawing
        // into.
        EXPECT_NE(gFilterSources[0], target) << "the camera drew into a temporary";
        EXPECT_EQ(gFilterSources[0]->GetWidth(), kFrameSize);
        EXPECT_EQ(NotItsLuminance(filtered, colour), 0) << "afterOpaque " << afterOpaque;
        EXPECT_EQ(Nuvra::GetRenderBufferManager().GetTakenCount(), 0) << "the temporaries went back";
        // Taken off before the next turn, so that each turn runs one filter and the frame after
        // the loop runs none.
        camera.RemoveImageFilter(filter);
        EXPECT_FALSE(camera.HasImageFilters());
    }
    // Without filters the camera draws into its target again.
    EXPECT_TRUE(RenderFrame(*target) == colour);
    gFilterMaterial = nullptr;
    // The blit material is made from `copyShader` and kept outside the scene. It is destroyed
    // first, then its cached pointer is dropped, and only then may the mapper and the shader go.
    if (Nuvra::Material* blitCopy = Nuvra::GetBlitCopyMaterial())
        DestroySingleObject(blitCopy);
    Nuvra::CleanupBlitCopyMaterial();
    SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
    DestroySingleObject(mapper);
    DestroyScene();
}

} // namespace
