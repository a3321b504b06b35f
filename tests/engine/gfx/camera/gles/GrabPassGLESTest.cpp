// Grab passes on the OpenGL ES device: while a camera renders into a 128 x 128 render texture, a
// grab pass copies the frame into a temporary of the render-texture pool and binds it as a global
// shader texture; a later pass that samples it draws what was there. The camera's end returns the
// grab textures to the pool; with no camera nothing is grabbed.
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/SubShader.h"
#include "engine/gfx/shaders/TextureSlot.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/gfx/shaders/gles/PassDrawSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kGrabFrameSize = 128;

// A pass that writes `colour` (a GLSL expression) after the fragment's declarations `uniforms`.
std::string FlatShader(const std::string& uniforms, const std::string& colour)
{
    return R"(Shader "Tests/Flat" { SubShader { Pass { Cull Off ZTest Always ZWrite Off
Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex "!!GLES3
#version 300 es
#ifdef VERTEX
in highp vec4 in_POSITION0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
)" + uniforms + R"(
out mediump vec4 outColor;
void main() { outColor = )" +
           colour + R"(; }
#endif
" } }
Program "fp" { SubProgram "gles3 " { "!!GLES3" } } } } })";
}

const std::string kRedShader = FlatShader("", "vec4(1.0, 0.0, 0.0, 1.0)");

// A pass that shows the texture `sampler` at the fragment's own place in the 128 x 128 target.
std::string SamplingShader(const std::string& sampler)
{
    return FlatShader("uniform lowp sampler2D " + sampler + ";", "texture(" + sampler + ", gl_FragCoord.xy / 128.0)");
}

class GrabPassGLESTest : public testing::Test
{
protected:
    void SetUp() override
    {
        device = &gles_device_test::Device();
        device->InvalidateState();
        target = Nuvra::CreateRenderTextureObject();
        target->SetWidth(kGrabFrameSize);
        target->SetHeight(kGrabFrameSize);
        target->SetDepthFormat(2);
        ASSERT_TRUE(Nuvra::RenderTexture::SetActive(target, 0, -1, 0));
        pass_draw_test::ResetClipSpaceTarget(*device, kGrabFrameSize);
    }
    void TearDown() override
    {
        Nuvra::GetRenderManager().SetCurrentCamera(nullptr);
        if (camera != nullptr)
            camera->SetTargetTexture(nullptr);
        Marliq::ReleaseGrabTextures();
        // The grabs stay bound in the global sheet after their textures went back to the pool.
        Marliq::PropertySheet& global = GetGlobalShaderState().GetGlobalProperties();
        for (const char* name : {"_GrabTexture", "_Behind"})
        {
            if (global.FindTexture(ShaderPropertyName::NameToID(name)) >= 0)
                global.SetTexture(ShaderPropertyName::NameToID(name), nullptr);
        }
        Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
        for (VertexBuffer* buffer : buffers)
            device->DeleteVertexBuffer(buffer);
        DestroySingleObject(target);
        device->InvalidateState();
    }

    static Marliq::Pass& FirstPass(Marliq::RuntimeShader& shader) { return *shader.GetSubShader(0)->GetPass(0); }

    void DrawQuad(Marliq::Pass& pass, float x0, float y0, float x1, float y1)
    {
        ASSERT_TRUE(pass_draw_test::DrawQuad(*device, pass, nullptr, buffers, x0, y0, x1, y1));
    }

    // The red of the pixel at (x, y), rows bottom-up.
    int RedAt(int x, int y)
    {
        std::vector<uint8_t> pixels(kGrabFrameSize * kGrabFrameSize * 4, 0);
        ImageReference image(kGrabFrameSize, kGrabFrameSize, kGrabFrameSize * 4, 4, pixels.data());
        EXPECT_TRUE(device->ReadbackImage(image, 0, 0, kGrabFrameSize, kGrabFrameSize, 0, 0));
        return pixels[size_t((y * kGrabFrameSize + x) * 4)];
    }

    // The texture the global sheet binds under `name`, or null.
    static const Nuvra::Texture* GlobalTexture(const char* name)
    {
        Marliq::PropertySheet& global = GetGlobalShaderState().GetGlobalProperties();
        const int32_t offset = global.FindTexture(ShaderPropertyName::NameToID(name));
        return offset < 0 ? nullptr : global.GetTextureEntry(offset).slot->GetTexture();
    }

    Nuvra::Camera& MakeCamera()
    {
        camera = &scene.MakeCamera("eye");
        camera->SetTargetTexture(target);
        return *camera;
    }

    CameraTestScene scene;
    GfxDeviceGLES* device = nullptr;
    Nuvra::RenderTexture* target = nullptr;
    Nuvra::Camera* camera = nullptr;
    std::vector<VertexBuffer*> buffers;
};
} // namespace

TEST_F(GrabPassGLESTest, AGrabAfterARedDrawSamplesRedWhereTheRedWas)
{
    std::unique_ptr<Marliq::RuntimeShader> red = pass_draw_test::BuildShader(kRedShader);
    std::unique_ptr<Marliq::RuntimeShader> grab = pass_draw_test::BuildShader("Shader \"Tests/Grab\" { SubShader { GrabPass { } } }");
    std::unique_ptr<Marliq::RuntimeShader> show = pass_draw_test::BuildShader(SamplingShader("_GrabTexture"));
    ASSERT_TRUE(red && grab && show);
    ASSERT_EQ(FirstPass(*grab).GetKind(), Marliq::Pass::kGrab);

    Nuvra::GetRenderManager().SetCurrentCamera(&MakeCamera());
    Nuvra::RenderBufferManager& pool = Nuvra::GetRenderBufferManager();
    const int takenBefore = pool.GetTakenCount();

    // Red on the left half, black on the right; the grab keeps both, then the target is cleared
    // and the grabbed frame drawn back over all of it.
    DrawQuad(FirstPass(*red), -1.0f, -1.0f, 0.0f, 1.0f);
    EXPECT_EQ(FirstPass(*grab).Apply(0, nullptr), nullptr);
    const Nuvra::Texture* grabbed = GlobalTexture("_GrabTexture");
    ASSERT_NE(grabbed, nullptr);
    EXPECT_EQ(pool.GetTakenCount(), takenBefore + 1);
    EXPECT_EQ(grabbed->GetDataWidth(), kGrabFrameSize);
    EXPECT_EQ(grabbed->GetName(), std::string("GrabPass Temp"));

    device->Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    DrawQuad(FirstPass(*show), -1.0f, -1.0f, 1.0f, 1.0f);
    EXPECT_NEAR(RedAt(20, 64), 255, 2) << "red where the red quad was";
    EXPECT_NEAR(RedAt(108, 64), 0, 2) << "black where nothing was drawn";

    // A second default grab returns the first texture before taking its own.
    FirstPass(*grab).Apply(0, nullptr);
    EXPECT_EQ(pool.GetTakenCount(), takenBefore + 1);
    Marliq::ReleaseGrabTextures();
    EXPECT_EQ(pool.GetTakenCount(), takenBefore);
}

TEST_F(GrabPassGLESTest, ANamedGrabIsTakenOncePerCameraRenderAndNothingIsGrabbedWithoutACamera)
{
    std::unique_ptr<Marliq::RuntimeShader> red = pass_draw_test::BuildShader(kRedShader);
    std::unique_ptr<Marliq::RuntimeShader> grab =
        pass_draw_test::BuildShader("Shader \"Tests/GrabNamed\" { SubShader { GrabPass { \"_Behind\" } GrabPass { \"_Behind\" } } }");
    ASSERT_TRUE(red && grab);
    ASSERT_EQ(grab->GetSubShader(0)->GetPassCount(), 2);
    Marliq::Pass& first = FirstPass(*grab);
    Marliq::Pass& second = *grab->GetSubShader(0)->GetPass(1);
    Nuvra::RenderBufferManager& pool = Nuvra::GetRenderBufferManager();
    const int takenBefore = pool.GetTakenCount();

    // No camera: no texture is taken or bound.
    Nuvra::GetRenderManager().SetCurrentCamera(nullptr);
    first.Apply(0, nullptr);
    EXPECT_EQ(pool.GetTakenCount(), takenBefore);
    EXPECT_EQ(GlobalTexture("_Behind"), nullptr);

    Nuvra::GetRenderManager().SetCurrentCamera(&MakeCamera());
    DrawQuad(FirstPass(*red), -1.0f, -1.0f, 1.0f, 1.0f);
    first.Apply(0, nullptr);
    const Nuvra::Texture* behind = GlobalTexture("_Behind");
    ASSERT_NE(behind, nullptr);
    // The second pass of the same name rebinds the first texture without grabbing again: the red
    // frame stays in it although the target is now black.
    device->Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    second.Apply(0, nullptr);
    EXPECT_EQ(GlobalTexture("_Behind"), behind);
    EXPECT_EQ(pool.GetTakenCount(), takenBefore + 1);
    std::unique_ptr<Marliq::RuntimeShader> show = pass_draw_test::BuildShader(SamplingShader("_Behind"));
    ASSERT_NE(show, nullptr);
    DrawQuad(FirstPass(*show), -1.0f, -1.0f, 1.0f, 1.0f);
    EXPECT_NEAR(RedAt(64, 64), 255, 2);

    // The camera's end returns it; the next render grabs afresh.
    camera->SetClearFlags(Nuvra::Camera::kClearSolidColor);
    device->BeginFrame();
    Nuvra::GetRenderManager().RenderOffscreenCameras();
    device->EndFrame();
    EXPECT_EQ(pool.GetTakenCount(), takenBefore);
    Nuvra::GetRenderManager().SetCurrentCamera(camera);
    ASSERT_TRUE(Nuvra::RenderTexture::SetActive(target, 0, -1, 0));
    second.Apply(0, nullptr);
    EXPECT_EQ(pool.GetTakenCount(), takenBefore + 1);
}
