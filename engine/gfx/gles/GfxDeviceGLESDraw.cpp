// The draw path of the OpenGL ES device: the current GLSL program, the uploads before a draw
// (built-in matrices, constant buffers, barriers), the vertex attribute setup, the draws and
// their statistics.
#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/gles/ComputeBufferGLES.h"
#include "engine/gfx/gles/DataBufferGLES.h"
#include "engine/gfx/gles/DrawBufferGLES.h"
#include "engine/gfx/shaders/SubProgram.h"
#include "engine/gfx/gles/FramebufferGLES.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/gles/VertexDeclarationGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/TextureSlot.h"

#include <cstring>

namespace
{
uint32_t GLNameOfDrawBuffer(const DrawBufferStateGLES& state)
{
    return state.buffer != nullptr ? state.buffer->GetGLName() : 0;
}

int DrawPrimitiveCount(int topology, int count)
{
    switch (topology)
    {
    case kPrimitiveTriangles: return count / 3;
    case kPrimitiveTriangleStrip: return count - 2;
    case kPrimitiveQuads: return (count / 4) * 2;
    case kPrimitiveLines: return count / 2;
    case kPrimitiveLineStrip: return count - 1;
    case kPrimitivePoints: return count;
    default: return 0;
    }
}

struct AttributeTarget
{
    int index; // -1: the component has no attribute
    bool normalized;
};

AttributeTarget AttributeOfComponent(int component)
{
    if (component == 0)
        return {0, false};
    if (component == 1)
        return {1, true};
    if (component == 2)
        return {2, false};
    if (component == 3)
        return {-1, false};
    if (component <= 11)
        return {component - 1, false};
    return {component - 12, true};
}
} // namespace

void DeviceStateGLES::UseProgram(uint32_t program, bool tessellation, int patchVertices)
{
    dispatch->UseProgram(program, tessellation);
    if (tessellation)
        dispatch->SetPatchVertices(patchVertices);
    matrixDirty |= 7;
}

void SetupVertexAttributes(const ChannelMap& channels, const VertexChannelsLayout& layout,
                           const VertexStreamSource* streams, int firstVertex, int streamCount, bool defaultStreams,
                           int vertexCount)
{
    GLDispatchGLES& dispatch = GetCurrentGfxDeviceGLES()->GetDispatch();
    const int maxAttributes = GetGraphicsCapsGLES().maxVertexAttribs;
    uint32_t recorded = 0;
    const uint32_t components = channels.slotMask;
    for (int component = 0; component < 32 && (components >> component) != 0; ++component)
    {
        if ((components & (1u << component)) == 0)
            continue;
        const int channel = channels.sourceChannel[component];
        if (channel < 0 || channel >= 8)
            continue;
        const VertexChannelsLayout::Channel& descriptor = layout.channels[channel];
        if (descriptor.dimension == 0)
            continue;
        VertexBuffer* buffer = nullptr;
        int stride = 0;
        uint32_t streamOffset = 0;
        if (descriptor.stream > streamCount)
            continue;
        if (descriptor.stream == streamCount)
        {
            if (!defaultStreams)
                continue;
            // Normals and tangents come from the second default stream, the rest from the first.
            const int which = channel == 1 || channel == 7 ? 1 : 0;
            buffer = GetRealGfxDevice().GetDefaultVertexStream(which, vertexCount, stride);
        }
        else
        {
            buffer = streams[descriptor.stream].buffer;
            stride = streams[descriptor.stream].stride;
            streamOffset = streams[descriptor.stream].offset;
        }
        if (buffer == nullptr)
            continue;
        const uint32_t glBuffer = GLNameOfDrawBuffer(static_cast<VertexBufferGLES*>(buffer)->state);
        const int componentCount = descriptor.format == 2 ? 4 : descriptor.dimension;
        const uint64_t offset = static_cast<uint64_t>(stride) * static_cast<uint64_t>(firstVertex > 0 ? firstVertex : 0) +
                                descriptor.offset + streamOffset;
        const AttributeTarget target = AttributeOfComponent(component);
        if (target.index < 0)
        {
            printf_console("Warning: unspecified texcoord bound\n");
            continue;
        }
        const int kind = descriptor.format == 4 ? 2 : (target.normalized ? 1 : 0);
        if (target.index < maxAttributes)
        {
            dispatch.SetVertexAttribute(target.index, glBuffer, kind, componentCount, descriptor.format, stride, offset);
            recorded |= 1u << target.index;
        }
        else
        {
            printf_console("Warning: Exceeds maximum vertex attributes.\n");
        }
    }
    for (int index = 1; index < maxAttributes; ++index)
    {
        if ((recorded & (1u << index)) == 0)
            dispatch.DisableVertexAttribute(index);
    }
}

VertexDeclaration* GfxDeviceGLES::GetVertexDeclaration(const VertexChannelsLayout& layout)
{
    return m_Declarations.GetVertexDeclaration(layout);
}

void GfxDeviceGLES::SetShadersThreadable(const GfxPassPrograms& programs, const void* const* parameterBlocks)
{
    GpuProgram* program = programs.programs[kGlslSlotVertex];
    if (program == nullptr || program->GetProgramKind() != 6 || programs.parameters[kGlslSlotVertex] == nullptr)
    {
        m_State.currentProgram = nullptr;
        m_State.currentParameters = nullptr;
        return;
    }
    auto* glsl = static_cast<GlslGpuProgramGLES*>(program);
    GpuProgramParameters* params = programs.parameters[kGlslSlotVertex];
    m_State.currentProgram = glsl;
    m_State.currentParameters = params;
    const void* values = parameterBlocks != nullptr ? parameterBlocks[kGlslSlotVertex] : nullptr;
    if (values != nullptr)
        glsl->ApplyGpuProgram(*params, static_cast<const uint8_t*>(values));
    else
        m_State.UseProgram(glsl->GetGLProgram(), glsl->UsesTessellation(), glsl->GetPatchVertexCount());
    SetBuiltinMatrixBindings(kShaderStageVertex, params->GetBuiltinMatrixBindings());
}

void GfxDeviceGLES::SetShaderProperties(const Marliq::PropertySheet& properties)
{
    auto* program = static_cast<GlslGpuProgramGLES*>(const_cast<void*>(m_State.currentProgram));
    auto* params = static_cast<GpuProgramParameters*>(const_cast<void*>(m_State.currentParameters));
    if (program == nullptr || params == nullptr)
        return;
    using Sheet = Marliq::PropertySheet;
    for (int i = 0; i < properties.GetPropertyCount(); ++i)
    {
        const int32_t nameID = properties.GetPropertyName(i);
        const int32_t offset = properties.GetPropertyOffset(i);
        if (i >= properties.GetKindBegin(Sheet::kTexture) && i < properties.GetKindEnd(Sheet::kTexture))
        {
            for (const GpuProgramParameters::TextureParameter& texture : params->GetTextureParameters())
            {
                if (texture.nameID != nameID)
                    continue;
                const Sheet::TextureEntry entry = properties.GetTextureEntry(offset);
                const GfxTextureBinding binding{texture.index, texture.samplerIndex,
                                                entry.slot != nullptr ? entry.slot->GetEffectiveTextureID() : 0};
                SetTextures(kShaderStageFragment, 1, &binding);
                break;
            }
            continue;
        }
        int constantBuffer = -1;
        const GpuProgramParameters::ValueParameter* value = params->FindParameter(nameID, &constantBuffer);
        if (value == nullptr || constantBuffer >= 0)
            continue;
        const float* floats = properties.GetValueFloats(offset);
        if (i >= properties.GetKindBegin(Sheet::kMatrix) && i < properties.GetKindEnd(Sheet::kMatrix))
        {
            if (value->isMatrix)
                ApplyMatrix4(value->index, floats);
        }
        else if (i >= properties.GetKindBegin(Sheet::kVector) && i < properties.GetKindEnd(Sheet::kVector))
        {
            if (!value->isMatrix)
                ApplyValue(program->GetUniformCache(), value->type != 0, value->index, floats, value->columns);
        }
        else if (i < properties.GetKindEnd(Sheet::kFloat) && !value->isMatrix && value->columns == 1)
        {
            ApplyValue(program->GetUniformCache(), value->type != 0, value->index, floats, 1);
        }
    }
}

void GfxDeviceGLES::SetShaderProperties(const PropertyBlock& block)
{
    auto* program = static_cast<GlslGpuProgramGLES*>(const_cast<void*>(m_State.currentProgram));
    auto* params = static_cast<GpuProgramParameters*>(const_cast<void*>(m_State.currentParameters));
    if (program == nullptr || params == nullptr)
        return;
    const float* words = block.GetValues();
    const size_t wordCount = block.GetWordCount();
    for (size_t i = 0; i < block.GetEntryCount(); ++i)
    {
        const PropertyBlock::Entry& entry = block.GetEntry(i);
        const size_t arraySize = entry.arraySize < 0 ? 0 : size_t(entry.arraySize);
        const size_t needed = size_t(entry.rows) * size_t(entry.columns) * arraySize;
        if (entry.valueOffset < 0 || size_t(entry.valueOffset) + needed > wordCount || needed == 0)
            continue;
        const float* value = words + entry.valueOffset;
        if (entry.textureDimension != 0)
        {
            for (const GpuProgramParameters::TextureParameter& texture : params->GetTextureParameters())
            {
                if (texture.nameID != entry.nameID || texture.dimension != entry.textureDimension)
                    continue;
                int32_t textureID = 0;
                std::memcpy(&textureID, value, sizeof(textureID));
                const GfxTextureBinding binding{texture.index, texture.samplerIndex, TextureID(textureID)};
                SetTextures(kShaderStageFragment, 1, &binding);
                break;
            }
            continue;
        }
        int constantBuffer = -1;
        const GpuProgramParameters::ValueParameter* parameter = params->FindParameter(entry.nameID, &constantBuffer);
        if (parameter == nullptr || constantBuffer >= 0 || parameter->rows != entry.rows)
            continue;
        if (entry.rows == 4 && entry.columns == 4)
        {
            if (parameter->isMatrix)
                ApplyMatrix4(parameter->index, value);
        }
        else if (entry.rows == 1 && !parameter->isMatrix && entry.columns >= parameter->columns)
        {
            // As many words as the uniform has components; an entry with fewer is skipped.
            ApplyValue(program->GetUniformCache(), parameter->type != 0, parameter->index, value, parameter->columns);
        }
    }
}

bool GfxDeviceGLES::IsShaderActive(ShaderStage stage) const
{
    const auto* program = static_cast<const GlslGpuProgramGLES*>(m_State.currentProgram);
    return program != nullptr && program->HasStage(static_cast<int>(stage) + 1);
}

void GfxDeviceGLES::DestroySubProgram(Marliq::SubProgram* subProgram)
{
    delete subProgram;
}

void GfxDeviceGLES::DestroyGpuProgram(const GpuProgram* program)
{
    if (program == nullptr)
        return;
    if (program == m_State.currentProgram)
    {
        m_State.currentProgram = nullptr;
        m_State.currentParameters = nullptr;
        SetBuiltinMatrixBindings(kShaderStageVertex, nullptr);
    }
    delete program;
}

void GfxDeviceGLES::UploadBuiltinMatrix(int entry, const Matrix4x4f& matrix)
{
    const BuiltinMatrixBinding& binding = GetBuiltinMatrixBindings(kShaderStageVertex)[entry];
    if (binding.gpuIndex == -1)
        return;
    if (binding.constantBuffer == 0)
    {
        void* const* slots = m_Dispatch.slots;
        NUVRA_GL(UniformMatrix4fv)(binding.gpuIndex, 1, GL_FALSE, matrix.GetPtr());
        return;
    }
    const auto* params = static_cast<const GpuProgramParameters*>(m_State.currentParameters);
    if (params == nullptr)
        return;
    const auto& buffers = params->GetConstantBuffers();
    for (size_t i = 0; i < buffers.size(); ++i)
    {
        if (UniformBufferPoolGLES::Key(buffers[i].nameID, buffers[i].size) !=
            static_cast<uint32_t>(binding.constantBuffer))
            continue;
        const int record = m_State.constantBuffers.FindAndSetBinding(buffers[i].nameID, static_cast<int>(i),
                                                                     buffers[i].size);
        if (record >= 0)
            m_State.constantBuffers.Write(record, static_cast<size_t>(binding.gpuIndex), matrix.GetPtr(), 64);
        return;
    }
}

void GfxDeviceGLES::BeforeDrawCall()
{
    GetFramebufferManager().ApplyPending();
    const uint32_t dirty = m_State.matrixDirty;
    if ((dirty & 3) != 0)
    {
        MultiplyMatrices4x4(m_View, m_State.world, m_State.worldView);
        m_State.matrixDirty &= ~3u;
    }
    if (m_State.currentProgram != nullptr && (dirty & 7) != 0)
    {
        if ((dirty & 7) != 0)
        {
            Matrix4x4f mvp;
            MultiplyMatrices4x4(m_State.projection, m_State.worldView, mvp);
            UploadBuiltinMatrix(0, mvp);
        }
        if ((dirty & 3) != 0)
        {
            UploadBuiltinMatrix(1, m_State.worldView);
            Matrix4x4f transposed = m_State.worldView;
            transposed.Transpose();
            UploadBuiltinMatrix(4, transposed);
            Matrix4x4f inverse;
            Matrix4x4f::InvertAffine(m_State.worldView, inverse);
            inverse.Transpose();
            UploadBuiltinMatrix(5, inverse);
        }
        if ((dirty & 1) != 0)
        {
            UploadBuiltinMatrix(2, m_State.world);
            Matrix4x4f inverse;
            Matrix4x4f::InvertAffine(m_State.world, inverse);
            UploadBuiltinMatrix(3, inverse);
        }
    }
    m_State.constantBuffers.UploadDirty(m_Dispatch);
    if (GetGraphicsCaps().supportsComputeShaders)
    {
        BindRandomWriteTargetsForDraw();
        IssuePendingBarriers();
    }
}

void GfxDeviceGLES::DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                                const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                                const ChannelMap& channels)
{
    if (declaration == nullptr)
        return;
    int highestVertexCount = 0;
    for (int i = 0; i < rangeCount; ++i)
        highestVertexCount = ranges[i].vertexCount > highestVertexCount ? ranges[i].vertexCount : highestVertexCount;
    const bool baseVertexInDraw = GetGraphicsCapsGLES().hasBaseVertex;
    const int firstBaseVertex = rangeCount > 0 ? ranges[0].baseVertex : 0;
    SetupVertexAttributes(channels, static_cast<VertexDeclarationGLES*>(declaration)->GetLayout(), streams,
                          baseVertexInDraw ? 0 : firstBaseVertex, streamCount, true, highestVertexCount);
    BeforeDrawCall();

    const auto* program = static_cast<const GlslGpuProgramGLES*>(m_State.currentProgram);
    GfxDeviceStats& stats = GetFrameStats();
    for (int i = 0; i < rangeCount; ++i)
    {
        const DrawBuffersRange& range = ranges[i];
        if (program != nullptr && program->HasStage(kGlslSlotGeometry) &&
            program->GetGeometryInputTopology() != range.topology)
            ReportMessageOnce("The given primitive topology does not match with the topology expected by the "
                              "geometry shader",
                              256, 0);
        int counted = range.vertexCount;
        if (indexBuffer == nullptr)
        {
            m_Dispatch.DrawArrays(range.topology, range.firstVertex, range.vertexCount, range.instanceCount);
        }
        else
        {
            m_Dispatch.BindElementArrayBuffer(GLNameOfDrawBuffer(static_cast<IndexBufferGLES*>(indexBuffer)->state));
            m_Dispatch.DrawElements(range.topology, static_cast<uintptr_t>(range.firstIndexByte), range.indexCount,
                                    baseVertexInDraw ? range.baseVertex : 0, range.instanceCount);
            counted = range.indexCount;
        }
        const int primitives = DrawPrimitiveCount(range.topology, counted);
        stats.drawRanges += 1;
        stats.primitives += primitives;
        stats.primitivesSecond += primitives;
        stats.vertices += range.vertexCount;
        if (i == 0)
            stats.drawCalls += 1;
    }
    if (indexBuffer != nullptr)
    {
        DataBufferGLES* buffer = static_cast<IndexBufferGLES*>(indexBuffer)->state.buffer;
        if (buffer != nullptr)
            buffer->RecordUse();
    }
    for (int i = 0; i < streamCount; ++i)
    {
        if (streams[i].buffer == nullptr)
            continue;
        DataBufferGLES* buffer = static_cast<VertexBufferGLES*>(streams[i].buffer)->state.buffer;
        if (buffer != nullptr)
            buffer->RecordUse();
    }
}

void GfxDeviceGLES::DrawNullGeometry(int topology, int vertexCount, int instanceCount)
{
    BeforeDrawCall();
    m_Dispatch.DrawArrays(topology, 0, vertexCount, instanceCount);
}

// The draw arguments live in a compute buffer; id 0 or an id without one draws nothing.
void GfxDeviceGLES::DrawNullGeometryIndirect(int topology, ComputeBufferID argumentBuffer, uint32_t offset)
{
    const ComputeBufferGLES* record = FindComputeBuffer(argumentBuffer);
    if (record == nullptr || record->buffer == nullptr)
        return;
    m_State.barrierMask = kBarrierMaskIndirectDraw;
    BeforeDrawCall();
    m_Dispatch.BindDrawIndirectBuffer(record->buffer->GetGLName());
    m_Dispatch.DrawArraysIndirect(topology, offset);
}
