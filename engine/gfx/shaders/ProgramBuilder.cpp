/*
 * Turns parsed sub-programs into runtime variants and gathers them in a new Program. BuildProgram
 * filters the parsed list, has BuildSubProgram fill in keywords, channels and the parameter layout
 * of each remaining entry, and hands the result to the Program, which owns it from then on. The
 * platform test stands apart from this path and works on a platform name alone.
 */
#include "engine/gfx/shaders/ProgramBuilder.h"

#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/shaders/Program.h"
#include "engine/gfx/shaders/SubProgram.h"
#include "engine/gfx/shaders/parser/ParserSubProgram.h"

#include <cstring>

namespace Marliq
{
namespace
{
// Index of the built-in keyword "SHADOWS_NATIVE".
constexpr int kShadowsNativeKeyword = 11;

// Adds the values of one constant buffer, or those outside any buffer when constantBuffer is -1.
template <class Vectors, class Matrices>
void BindParameters(GpuProgramParameters& layout, const Matrices& matrices, const Vectors& vectors,
                    int constantBuffer, ShaderParameterNameSet* passUsage)
{
    for (const ParserVectorParameter& vector : vectors)
        layout.AddValueParameter(vector.index, vector.type, vector.dimension, vector.name.c_str(), constantBuffer,
                                 passUsage);
    for (const ParserMatrixParameter& matrix : matrices)
        layout.AddMatrixParameter(matrix.index, matrix.type, matrix.name.c_str(), matrix.rows, 4, constantBuffer,
                                  passUsage);
}
} // namespace

// Can return true only on the two OpenGL ES renderers, and there only if none of the first three
// platform words of the device occurs in the name. A null name is never skipped.
bool SkipSubProgramForPlatform(int32_t renderer, const char* platformName)
{
    if (platformName == nullptr)
        return false;
    if (renderer != kGfxRendererOpenGLES20 && renderer != kGfxRendererOpenGLES3x)
        return false;
    const GraphicsCaps& caps = GetGraphicsCaps();
    for (int i = 0; i < caps.shaderPlatformNameCount && i < 3; ++i)
    {
        const char* word = caps.shaderPlatformNames[i];
        // strstr finds an empty word in every name, so without the check for one a blank entry
        // would let all platforms through.
        if (word != nullptr && word[0] != 0 && std::strstr(platformName, word) != nullptr)
            return false;
    }
    return true;
}

SubProgram* BuildSubProgram(const ParserSubProgram& parsed, ShaderParameterNameSet* passUsage)
{
    SubProgram* sub = new SubProgram(parsed.programText, passUsage);
    sub->SetKeywords(parsed.keywords);

    ChannelMap& channels = sub->GetChannels();
    channels.Init();
    for (int target = 0; target < ParserChannelBindings::kTargetCount; ++target)
        channels.sourceChannel[target] = static_cast<int8_t>(parsed.channels.sources[target]);
    channels.slotMask = static_cast<uint32_t>(parsed.channels.targetMask);
    channels.channelMask = static_cast<uint32_t>(parsed.channels.sourceMask);
    // A variant that binds no target at all still gets one binding, 0 to 0.
    if (channels.slotMask == 0)
        channels.Bind(0, 0);

    GpuProgramParameters& layout = sub->GetParameters();
    BindParameters(layout, parsed.matrices, parsed.vectors, -1, passUsage);
    for (const ParserConstantBuffer& buffer : parsed.constantBuffers)
    {
        // Rounds up to a multiple of 16 bytes: 20 becomes 32, while 32 stays 32.
        const int32_t size = (buffer.size + 15) & ~15;
        // The last binding under the buffer's exact name holds.
        int32_t bindIndex = -1;
        for (const ParserNamedIndex& binding : parsed.constantBufferBindings)
        {
            if (binding.name == buffer.name)
                bindIndex = binding.index;
        }
        // The returned index ties the buffer's own values to it below; bindIndex stays -1 when no
        // binding carries the name.
        const int index = layout.AddConstantBuffer(buffer.name.c_str(), size, bindIndex);
        if (IsGfxDeviceCreated())
            GetGfxDevice().RegisterConstantBuffer(ShaderPropertyName::NameToID(buffer.name.c_str()), size);
        BindParameters(layout, buffer.matrices, buffer.vectors, index, passUsage);
    }
    layout.PrepareParameters();
    for (const ParserTextureBinding& texture : parsed.textures)
        layout.AddTextureParameter(texture.textureIndex, texture.samplerIndex, texture.name.c_str(), texture.dimension,
                                   passUsage);
    for (const ParserNamedIndex& buffer : parsed.buffers)
        layout.AddBufferParameter(buffer.index, buffer.name.c_str(), passUsage, 0, 0);
    return sub;
}

Program* BuildProgram(const ParserProgram& parsed, int kind, int32_t gpuProgramID, ShaderParameterNameSet* passUsage)
{
    // The parsed count is an upper bound for the reserve, since the filters below may drop
    // entries.
    Program* program = new Program(static_cast<int>(parsed.subPrograms.size()), kind);
    program->SetGpuProgramID(gpuProgramID);
    const bool nativeShadows = GetGraphicsCaps().hasShadowMaps;
    for (size_t i = 0; i < parsed.subPrograms.size(); ++i)
    {
        const ParserSubProgram& source = *parsed.subPrograms[i];
        // Variants dropped here never reach the Program, so they are neither candidates nor
        // excluded sets in its search.
        if (!nativeShadows && source.keywords.IsEnabled(kShadowsNativeKeyword))
            continue;
        if (IsGpuProgramSnippetUnsupported(source.programText) != 0)
            continue;
        SubProgram* sub = BuildSubProgram(source, passUsage);
        // The GPU program must be made before the variant is added: AddSubProgram can then exclude
        // and destroy an unsupported one at once, after which `sub` is no longer valid. The index
        // counts parsed entries, so if the first is filtered out, none is made here and
        // FindSubProgram makes them on demand.
        if (i == 0)
            sub->CreateGpuProgram();
        program->AddSubProgram(sub);
    }
    return program;
}
} // namespace Marliq
