// Metal program texts as a shader asset from a downloaded bundle carries them, through the Metal
// device's program creation on the recording Metal layer: the first 8 bytes lay out the
// program's first constant buffer (its size and up to three value entries: type, vector or
// matrix, component count, byte offset), the rest is the program text. The program is created
// (kind by prefix, entry-point lookup in the text), bound with a value block taken from the text
// bytes and drawn once, so the constants are written into the ring. The text is handed over as an
// exact-length copy, so any read past its end is a sanitizer finding; so is any crash or leak.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "engine/gfx/metal/GpuProgramMetal.h"
#include "platform/metal/MetalStandIn.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
struct MetalFuzzSetup
{
    MetalFuzzSetup()
    {
        InitializeFuzzEngine();
        MTLEnableRecordingDevice(true);
        device = std::make_unique<GfxDeviceMetal>(MTLCreateSystemDefaultDevice());
        SurfaceDescription desc;
        desc.width = desc.height = 8;
        color = device->CreateRenderColorSurface(1, desc);
    }
    std::unique_ptr<GfxDeviceMetal> device;
    RenderSurfaceBase* color = nullptr;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MetalFuzzSetup setup;
    if (size < 8)
        return 0;
    GfxDeviceMetal& device = *setup.device;
    device.AcquireCommandBuffer();
    RenderTargetSetup targets;
    targets.color[0] = setup.color;
    targets.colorCount = 1;
    device.SetRenderTargets(targets);

    std::unique_ptr<char[]> text(new char[size - 8]);
    std::memcpy(text.get(), data + 8, size - 8);
    const std::string_view view(text.get(), size - 8);

    CreateGpuProgramOutput output;
    GpuProgram* program = device.CreateGpuProgram(view, output);
    if (program != nullptr)
    {
        GpuProgramParameters parameters;
        parameters.AddConstantBuffer("Globals", data[0] * 4);
        for (int i = 0; i < 3; ++i)
        {
            const uint8_t shape = data[1 + 2 * i];
            const int offset = data[2 + 2 * i] * 4;
            const int type = shape % 5;
            if (shape & 0x80)
                parameters.AddMatrixParameter(offset, type, i == 0 ? "glstate_matrix_mvp" : "_Matrix", 4, 4, 0,
                                              nullptr);
            else
                parameters.AddValueParameter(offset, type, 1 + ((shape >> 3) & 3), "_Vector", 0, nullptr);
        }
        std::vector<uint8_t> values(size_t(parameters.GetValuesSize()));
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = view.empty() ? 0 : uint8_t(view[i % view.size()]);
        GfxPassPrograms programs = {};
        const int stage = static_cast<GpuProgramMetal*>(program)->GetStage();
        programs.programs[stage] = program;
        programs.parameters[stage] = &parameters;
        const void* blocks[6] = {};
        blocks[stage] = values.data();
        device.SetShadersThreadable(programs, blocks);
        device.BeforeDrawCall();
        device.BeforeDrawCall();
        device.DestroyGpuProgram(program);
    }
    device.EndRenderPass();
    if (auto buffer = device.TakeCommandBufferForCommit())
        buffer->Commit();
    MTLRunMainQueueTurn();
    return 0;
}
