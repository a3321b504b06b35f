// A compute shader asset prepared on the OpenGL ES 3.1 device: real programs from the kernels'
// texts, the variant's constant buffers rebuilt from the programs' uniform blocks (their union,
// first seen first) with the driver's sizes, device buffers for them, and their release.
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/shaders/ComputeKernelState.h"
#include "engine/gfx/shaders/ComputeShader.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Takes over a device that already exists, whatever its level, which is why the test asserts the
// level before it relies on it. The host has to be installed before the device is created.
GfxDeviceGLES& LevelThreeDevice()
{
    if (!IsGfxDeviceCreated())
    {
        gles_device_test::InstallHost(4);
        SetGfxDevice(CreateGLESGfxDevice(3));
    }
    return static_cast<GfxDeviceGLES&>(GetGfxDevice());
}

// Copies the text together with its terminating zero: "ab" becomes 3 bytes.
std::vector<uint8_t> Code(const char* text)
{
    return std::vector<uint8_t>(text, text + std::strlen(text) + 1);
}

// The uniform blocks carry no binding of their own. In std140 layout FirstParams takes 16 bytes
// and SharedParams, two vec4, takes 32.
const char* const kFirstKernel = "#version 310 es\n"
                                 "layout(local_size_x = 8) in;\n"
                                 "layout(std140) uniform FirstParams { vec4 first; };\n"
                                 "layout(std140) uniform SharedParams { vec4 common2[2]; };\n"
                                 "layout(std430, binding = 0) buffer Data { float values[]; };\n"
                                 "void main() { values[gl_GlobalInvocationID.x] = first.x + common2[1].y; }\n";
// SharedParams is declared exactly as in the first kernel, so one buffer can serve both.
// SecondParams, a mat4, takes 64 bytes.
const char* const kSecondKernel = "#version 310 es\n"
                                  "layout(local_size_x = 8) in;\n"
                                  "layout(std140) uniform SharedParams { vec4 common2[2]; };\n"
                                  "layout(std140) uniform SecondParams { mat4 second; };\n"
                                  "layout(std430, binding = 0) buffer Data { float values[]; };\n"
                                  "void main() { values[gl_GlobalInvocationID.x] = common2[0].x * second[1][1]; }\n";
} // namespace

TEST(ComputeShaderGLES, KernelsCompileAndTheirUniformBlocksBecomeTheConstantBuffers)
{
    // Has to come before the capabilities are read, because creating the device may be left to
    // this call.
    GfxDeviceGLES& device = LevelThreeDevice();
    ASSERT_TRUE(GetGraphicsCaps().supportsComputeShaders);
    ASSERT_EQ(GetGraphicsCaps().glLevel, 3);
    // Object::Produce below makes the shader from its class ID, so the class has to be registered
    // by then.
    if (FindClassByID(Nuvra::ComputeShader::kClassID) == nullptr)
    {
        RegisterCoreClassCallbacks();
        RegisterGfxClassCallbacks();
        InitializeClassRegistry();
    }
    auto* shader = static_cast<Nuvra::ComputeShader*>(
        Nuvra::Object::Produce(Nuvra::ComputeShader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // An ES 2 variant, a level-1 ES 3 variant and the level-3 one: the level-3 one is prepared.
    Nuvra::ComputeShaderVariant variant;
    variant.targetRenderer = kGfxRendererOpenGLES3x;
    variant.targetLevel = 3;
    // A buffer that neither kernel declares. It must disappear when the list is rebuilt from the
    // programs.
    Nuvra::ComputeShaderCB stored;
    stored.name = ShaderPropertyName::NameToID("StoredOnly");
    stored.byteSize = 512;
    variant.constantBuffers = {stored};
    variant.kernels.resize(2);
    variant.kernels[0].code = Code(kFirstKernel);
    variant.kernels[1].code = Code(kSecondKernel);
    // The two decoys have no kernels, so if one of them were chosen the kernel count below would
    // be 0 instead of 2.
    Nuvra::ComputeShaderVariant lower = variant;
    lower.targetLevel = 1;
    lower.kernels.clear();
    Nuvra::ComputeShaderVariant es2 = lower;
    es2.targetRenderer = kGfxRendererOpenGLES20;
    // The matching variant stands last, so simply taking the first one would fail. The index 2
    // used below depends on this order.
    shader->GetVariants() = {es2, lower, variant};
    (void)device;

    shader->OnAfterLoad(0);
    ASSERT_EQ(shader->GetKernelCount(), 2);
    EXPECT_NE(shader->GetKernelState(0).program, nullptr);
    EXPECT_NE(shader->GetKernelState(1).program, nullptr);

    const Nuvra::ComputeShaderVariant& prepared = shader->GetVariants()[2];
    std::vector<std::string> names;
    // Same order as the buffers, so names[k] belongs to constantBuffers[k] in the loop below.
    for (const Nuvra::ComputeShaderCB& buffer : prepared.constantBuffers)
        names.push_back(ShaderPropertyName::GetName(buffer.name));
    // The stored list is gone; the first kernel's blocks come before the second's new one.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(std::count(names.begin(), names.end(), "StoredOnly"), 0);
    // Only the third place is certain. FirstParams and SharedParams come from the same program,
    // and the driver decides in which order it lists them, so the checks below accept either.
    EXPECT_EQ(names[2], "SecondParams");
    EXPECT_NE(std::find(names.begin(), names.end(), "FirstParams"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "SharedParams"), names.end());

    // Running sum of the sizes seen so far, which is the offset expected for the next buffer. In
    // the order First, Shared, Second the offsets are 0, 16 and 48 and the total is 112.
    int32_t total = 0;
    for (size_t k = 0; k < prepared.constantBuffers.size(); ++k)
    {
        const int32_t size = prepared.constantBuffers[k].byteSize;
        const std::string& name = names[k];
        EXPECT_EQ(size, name == "FirstParams" ? 16 : name == "SharedParams" ? 32 : 64) << name;
        EXPECT_EQ(shader->GetConstantBufferOffset(int(k)), total);
        EXPECT_NE(shader->GetDeviceConstantBuffer(int(k)), nullptr);
        total += size;
        // Each kernel binds the blocks it uses and leaves the others at -1.
        const bool firstUses = name != "SecondParams";
        const bool secondUses = name != "FirstParams";
        // Only bound or not bound is checked, because the binding number itself is not fixed by
        // the kernels' texts.
        EXPECT_EQ(shader->GetKernelState(0).constantBufferBindPoints[k] >= 0, firstUses) << name;
        EXPECT_EQ(shader->GetKernelState(1).constantBufferBindPoints[k] >= 0, secondUses) << name;
    }
    // The staging memory holds the buffers back to back, with no padding between or after them.
    EXPECT_EQ(shader->GetStagingSize(), total);

    // Called separately from the destruction, so that the released programs and buffers can be
    // checked while the object still exists.
    shader->CleanupBeforeDestroy();
    EXPECT_EQ(shader->GetKernelState(0).program, nullptr);
    EXPECT_EQ(shader->GetDeviceConstantBuffer(0), nullptr);
    DestroySingleObject(shader);
}
