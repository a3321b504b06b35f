// Program snippets as a shader asset from a downloaded bundle carries them: the first byte picks
// the device (renderer, GL level, program acceptance flags), the rest is the snippet text. Runs
// the support test and the program creation over the text, then what the OpenGL ES program does
// before it calls GL: the stage split (VERTEX, FRAGMENT, GEOMETRY, DOMAIN, HULL, each on the
// previous remainder), the OpenGL ES 2 fragment head and the vertex attribute scan. The text is
// handed over as an exact-length copy, so any read past its end is a sanitizer finding; so is
// any crash or leak.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace
{
class FuzzSnippetDevice : public NullGfxDevice
{
public:
    void Configure(uint8_t selector)
    {
        static const int32_t kRenderers[] = {kGfxRendererOpenGLES20, kGfxRendererOpenGLES3x, kGfxRendererOpenGLCore,
                                             kGfxRendererMetal};
        m_Renderer = kRenderers[selector & 3];
        m_Level = (selector >> 2) & 15;
        GlslProgramAcceptance& accept = GetGlslProgramAcceptance();
        accept.es20 = (selector & 0x40) != 0;
        accept.es30 = (selector & 0x80) != 0;
        accept.es31 = (selector & 0xC0) == 0xC0;
    }
    int GetGLLevel() const override { return m_Level; }

private:
    int m_Level = 0;
};

class FuzzProgram : public GpuProgram
{
};

GpuProgram* FuzzProgramFactory(std::string_view source, CreateGpuProgramOutput& output)
{
    // What the OpenGL program does with its source: split it into stages.
    EngineString remainder(source.data(), source.size());
    for (const char* stage : {"VERTEX", "FRAGMENT", "GEOMETRY", "DOMAIN", "HULL"})
    {
        EngineString next;
        EngineString block = ExtractDefineBlock(stage, remainder, &next);
        remainder.swap(next);
    }
    output.GetChannelMap().Bind(GetShaderChannelFromName(remainder.substr(0, 16)), 0);

    const GlslStageSources sources = SplitGlslStages(source);
    (void)PatchGLES2FragmentSource(sources.fragment, true);
    (void)PatchGLES2FragmentSource(source, false);
    std::vector<GlslAttributeBinding> bindings;
    ChannelMap channels;
    int failLine = 0;
    (void)ScanGlslAttributes(sources.vertex, 11, channels, bindings, &failLine);
    (void)ScanGlslAttributes(source, 4, channels, bindings, &failLine);
    return new FuzzProgram();
}

FuzzSnippetDevice* MakeFuzzDevice()
{
    void* memory = AllocateMemory(sizeof(FuzzSnippetDevice), alignof(FuzzSnippetDevice), kMemGfxDevice);
    auto* device = new (memory) FuzzSnippetDevice();
    SetGfxDevice(device);
    SetGlslGpuProgramFactory(&FuzzProgramFactory);
    return device;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeFuzzEngine();
    static FuzzSnippetDevice* device = MakeFuzzDevice();
    (void)initialized;
    if (size == 0)
        return 0;
    device->Configure(data[0]);

    const size_t length = size - 1;
    std::unique_ptr<char[]> text(new char[length > 0 ? length : 1]);
    if (length > 0)
        std::memcpy(text.get(), data + 1, length);
    const std::string_view snippet(text.get(), length);

    (void)IsGpuProgramSnippetUnsupported(snippet);
    CreateGpuProgramOutput output;
    device->DestroyGpuProgram(device->CreateGpuProgram(snippet, output));
    // The stage split also runs on texts that are not OpenGL snippets.
    delete FuzzProgramFactory(snippet, output);
    return 0;
}
