// The cube filters of ours on the OpenGL ES device: two 16 x 16 cube render textures cleared to
// red and to blue, blended half and half into a third through "Hidden/CubeBlend" (the three
// filter shaders build). The device makes cube render textures without mip levels, so only level
// 0 is looked at.
#include "engine/core/Objects/ManagerContext.h"
#include "engine/gfx/effects/CubemapRendering.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/gfx/lighting/LightTestSupport.h"
#include "tests/engine/gfx/renderers/gles/FrameTestSupport.h"
#include "tools/builtin/BuiltinShaderTexts.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Registers the cube filter shaders by name, blends two solid-colour cubes and reads the result
// back from the GPU. The fixture owns every object through one list: the setup puts the shaders in
// first, each cube a test makes joins behind them, and the teardown walks the list backwards.
// Clearing and reading both go through the active render target, so each helper selects its face
// before it touches the device.
constexpr int kCubeSize = 16;

class CubemapFilterGLESTest : public testing::Test
{
protected:
    void SetUp() override
    {
        device = &gles_device_test::Device();
        device->InvalidateState();
        EnsureLightTestEnvironment();
        mapper = static_cast<ScriptMapper*>(
            Nuvra::Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The mapper has to be in the context before a filter runs, as the shaders are registered
        // in it under their parsed names.
        SetManagerInContext(ManagerContext::kScriptMapper, mapper);
        for (const char* file : {"Internal-CubeBlur.shader", "Internal-CubeCopy.shader", "Internal-CubeBlend.shader"})
        {
            Shader* shader = MakeFrameTestShader(FindBuiltinShaderText(file));
            ASSERT_TRUE(shader->IsSupported()) << file;
            mapper->AddShader(shader->GetInstanceID(), shader->GetParsedName());
            objects.push_back(shader);
        }
    }
    void TearDown() override
    {
        // Unbinds whatever face the last helper left active, so no cube is released while it is
        // the render target.
        Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
        // The blend material holds the shaders destroyed below.
        Nuvra::CleanupCubemapFilterMaterials();
        // Newest first: the cubes go before the shaders, which the setup added ahead of them.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        {
            // The cast gives null for the shaders, so only render textures are released before
            // they are destroyed.
            if (auto* texture = dynamic_cast<Nuvra::RenderTexture*>(*it))
                texture->Release();
            DestroySingleObject(*it);
        }
        // Taken out of the context first, so that it never points at a destroyed mapper.
        SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
        DestroySingleObject(mapper);
        device->InvalidateState();
    }
    Nuvra::RenderTexture* Cube()
    {
        Nuvra::RenderTexture* texture = Nuvra::CreateRenderTextureObject();
        texture->SetDimension(4);
        texture->SetWidth(kCubeSize);
        texture->SetHeight(kCubeSize);
        // The list owns the cube from here on; a test must not destroy it itself.
        objects.push_back(texture);
        return texture;
    }
    void ClearFace(Nuvra::RenderTexture* cube, int face, const ColorRGBAf& color)
    {
        ASSERT_TRUE(Nuvra::RenderTexture::SetActive(cube, 0, face, 0));
        device->Clear(kGfxClearAll, color, 1.0f, 0);
    }
    // The centre pixel of a face.
    std::vector<int> Pixel(Nuvra::RenderTexture* cube, int face)
    {
        EXPECT_TRUE(Nuvra::RenderTexture::SetActive(cube, 0, face, 0));
        const int size = kCubeSize;
        // Starts as zeros, so a readback that writes nothing gives black and fails the checks near
        // 128.
        std::vector<uint8_t> pixels(size_t(size * size * 4), 0);
        ImageReference image(size, size, size * 4, 4, pixels.data());
        EXPECT_TRUE(device->ReadbackImage(image, 0, 0, size, size, 0, 0));
        // With size 16 this is pixel (8, 8), at byte (8 * 16 + 8) * 4 = 544 of 1024.
        const uint8_t* p = &pixels[size_t(((size / 2) * size + size / 2) * 4)];
        return {p[0], p[1], p[2]};
    }

    GfxDeviceGLES* device = nullptr;
    ScriptMapper* mapper = nullptr;
    std::vector<Nuvra::Object*> objects;
};

TEST_F(CubemapFilterGLESTest, HalfAndHalfOfRedAndBlueIsPurpleOnEveryFace)
{
    Nuvra::RenderTexture* red = Cube();
    Nuvra::RenderTexture* blue = Cube();
    Nuvra::RenderTexture* target = Cube();
    device->BeginFrame();
    for (int face = 0; face < 6; ++face)
    {
        ClearFace(red, face, ColorRGBAf(1, 0, 0, 1));
        ClearFace(blue, face, ColorRGBAf(0, 0, 1, 1));
        // Green is in neither source, so a face the blend leaves out keeps 255 in that channel and
        // fails the limit of 2.
        ClearFace(target, face, ColorRGBAf(0, 1, 0, 1));
    }
    ASSERT_TRUE(Nuvra::CubemapBlend(red, blue, target, 0.5f));
    for (int face = 0; face < 6; ++face)
    {
        SCOPED_TRACE(face);
        const std::vector<int> c = Pixel(target, face);
        // Half of 255 is 127.5; the tolerance of 3 takes 125 to 131, which covers rounding either
        // way.
        EXPECT_NEAR(c[0], 128, 3);
        EXPECT_LE(c[1], 2);
        EXPECT_NEAR(c[2], 128, 3);
    }
    device->EndFrame();
}

} // namespace
