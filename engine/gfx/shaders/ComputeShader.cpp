/*
 * Moves compute shader variants to and from storage, then turns the one for the running device
 * into programs, binding tables and a packed staging block. `OnAfterLoad` drives the second half:
 * old device objects are handed back, their records dropped, and `CreateKernels` builds anew.
 * There each kernel's lists go to the device as a description and come back resolved, overwriting
 * the stored variant. Sizes are checked both before and after that exchange, because the tables
 * have fixed lengths and are filled without further checks.
 */
#include "engine/gfx/shaders/ComputeShader.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/TransferSequence.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/shaders/ComputeKernelState.h"

#include <algorithm>
#include <cstring>

namespace Nuvra
{
namespace
{
constexpr int kTableSize = ComputeKernelState::kTableSize;
constexpr int32_t kDimension2D = 2;
// No device binds a larger constant buffer; a larger stored size is refused rather than staged.
constexpr int32_t kMaxConstantBufferBytes = 65536;

// Stores the name as text and asks `NameToID` for the ID again on reading. When either field is
// absent, `id` keeps the value it had, which is -1 for a freshly made record.
void TransferPropertyName(Transfer& transfer, const char* name, int32_t& id)
{
    if (!transfer.BeginField(name, "FastPropertyName", 0))
        return;
    if (transfer.BeginField("name", "string", 0))
    {
        EngineString text;
        if (!transfer.IsReading())
            text = ShaderPropertyName::GetName(id);
        transfer.ValueString(text);
        transfer.EndField();
        transfer.Align();
        if (transfer.IsReading())
            id = ShaderPropertyName::NameToID(text.c_str());
    }
    transfer.EndField();
}

void TransferResource(Transfer& transfer, ComputeShaderResource& resource)
{
    TransferPropertyName(transfer, "name", resource.name);
    TransferPropertyName(transfer, "generatedName", resource.generatedName);
    TransferField(transfer, "bindPoint", resource.bindPoint);
    if (transfer.BeginField("counter", "ComputeBufferCounter", 0))
    {
        TransferField(transfer, "bindpoint", resource.counter.bindpoint);
        TransferField(transfer, "offset", resource.counter.offset);
        transfer.EndField();
    }
}

void TransferResources(Transfer& transfer, const char* name, std::vector<ComputeShaderResource>& resources)
{
    TransferSequence(transfer, name, "vector", "ComputeShaderResource", resources, TransferResource);
}

void TransferCode(Transfer& transfer, std::vector<uint8_t>& code)
{
    TransferArrayField(transfer, "code", code, 1);
    // The byte count of a program is arbitrary, so the stream is realigned before the next kernel.
    transfer.Align();
}

void TransferKernel(Transfer& transfer, ComputeShaderKernel& kernel)
{
    TransferPropertyName(transfer, "name", kernel.name);
    TransferResources(transfer, "cbs", kernel.cbs);
    TransferResources(transfer, "textures", kernel.textures);
    TransferSequence(transfer, "builtinSamplers", "vector", "ComputeShaderBuiltinSampler", kernel.builtinSamplers,
                     [](Transfer& t, ComputeShaderBuiltinSampler& sampler) {
                         TransferField(t, "sampler", sampler.sampler);
                         TransferField(t, "bindPoint", sampler.bindPoint);
                     });
    TransferResources(transfer, "inBuffers", kernel.inBuffers);
    TransferResources(transfer, "outBuffers", kernel.outBuffers);
    TransferCode(transfer, kernel.code);
}

void TransferConstantBuffer(Transfer& transfer, ComputeShaderCB& buffer)
{
    TransferPropertyName(transfer, "name", buffer.name);
    TransferField(transfer, "byteSize", buffer.byteSize);
    TransferSequence(transfer, "params", "vector", "ComputeShaderParam", buffer.params,
                     [](Transfer& t, ComputeShaderParam& param) {
                         TransferPropertyName(t, "name", param.name);
                         TransferField(t, "type", param.type);
                         TransferField(t, "offset", param.offset);
                         TransferField(t, "arraySize", param.arraySize);
                         TransferField(t, "rowCount", param.rowCount);
                         TransferField(t, "colCount", param.colCount);
                     });
}

void TransferVariant(Transfer& transfer, ComputeShaderVariant& variant)
{
    TransferField(transfer, "targetRenderer", variant.targetRenderer);
    TransferField(transfer, "targetLevel", variant.targetLevel);
    TransferSequence(transfer, "kernels", "vector", "ComputeShaderKernel", variant.kernels, TransferKernel);
    TransferSequence(transfer, "constantBuffers", "vector", "ComputeShaderCB", variant.constantBuffers,
                     TransferConstantBuffer);
    TransferField(transfer, "resourcesResolved", variant.resourcesResolved);
    // The bool before this is smaller than the alignment unit; without the call the next variant
    // in the sequence would start unaligned.
    transfer.Align();
}

// Must hold before `FillTables` runs, since that indexes the tables by list position. Exactly 16
// entries fit; 17 in any one of the five lists fail the whole kernel.
bool KernelFitsTables(const ComputeShaderKernel& kernel)
{
    return kernel.cbs.size() <= size_t(kTableSize) && kernel.textures.size() <= size_t(kTableSize) &&
           kernel.builtinSamplers.size() <= size_t(kTableSize) && kernel.inBuffers.size() <= size_t(kTableSize) &&
           kernel.outBuffers.size() <= size_t(kTableSize);
}

// The device's view of a kernel's lists and back.
ComputeKernelDescription ToDescription(const ComputeShaderKernel& kernel)
{
    ComputeKernelDescription description;
    for (const ComputeShaderResource& cb : kernel.cbs)
        description.constantBuffers.push_back({cb.name, cb.generatedName, cb.bindPoint});
    // The device side keeps this bind point as an unsigned word and `FromDescription` casts it
    // back, so -1 goes out as 4294967295 and returns as -1.
    for (const ComputeShaderResource& texture : kernel.textures)
        description.textures.push_back({texture.name, texture.generatedName, uint32_t(texture.bindPoint)});
    for (const ComputeShaderBuiltinSampler& sampler : kernel.builtinSamplers)
        description.samplers.push_back({sampler.sampler, sampler.bindPoint});
    for (const ComputeShaderResource& buffer : kernel.inBuffers)
        description.buffers.push_back(
            {buffer.name, buffer.generatedName, buffer.bindPoint, buffer.counter.bindpoint, buffer.counter.offset});
    for (const ComputeShaderResource& output : kernel.outBuffers)
        description.images.push_back(
            {output.name, output.generatedName, output.bindPoint, output.counter.bindpoint, output.counter.offset});
    return description;
}

void FromDescription(const ComputeKernelDescription& description, ComputeShaderKernel& kernel)
{
    // Constant buffers carry no counter on the device side: a stored one stays with its entry.
    std::vector<ComputeShaderResource> cbs;
    // Collected apart from `kernel.cbs` because the old entries are still read for their counters,
    // paired by position: with 2 stored and 3 resolved buffers, the third gets a zero counter.
    for (size_t i = 0; i < description.constantBuffers.size(); ++i)
    {
        const ComputeConstantBufferBinding& cb = description.constantBuffers[i];
        const ComputeBufferCounter counter = i < kernel.cbs.size() ? kernel.cbs[i].counter : ComputeBufferCounter{};
        cbs.push_back({cb.nameID, cb.reserved, cb.binding, counter});
    }
    kernel.cbs = std::move(cbs);
    // Textures return with a zero counter, as their description is given none; input and output
    // buffers below carry theirs through the round trip.
    kernel.textures.clear();
    for (const ComputeTextureBinding& texture : description.textures)
        kernel.textures.push_back({texture.nameID, texture.reserved, int32_t(texture.bindingWord), {}});
    kernel.builtinSamplers.clear();
    for (const ComputeSamplerBinding& sampler : description.samplers)
        kernel.builtinSamplers.push_back({sampler.samplerKind, sampler.unit});
    kernel.inBuffers.clear();
    for (const ComputeBufferBinding& buffer : description.buffers)
        kernel.inBuffers.push_back(
            {buffer.nameID, buffer.reserved, buffer.binding, {buffer.counterSlot, buffer.counterOffset}});
    kernel.outBuffers.clear();
    for (const ComputeBufferBinding& output : description.images)
        kernel.outBuffers.push_back(
            {output.nameID, output.reserved, output.binding, {output.counterSlot, output.counterOffset}});
}

ComputeConstantBufferList ToConstantBufferList(const std::vector<ComputeShaderCB>& buffers)
{
    ComputeConstantBufferList list;
    for (const ComputeShaderCB& buffer : buffers)
    {
        ComputeShaderConstantBuffer entry{buffer.name, buffer.byteSize, {}};
        // The initialisers are positional: the device record is given the column count before the
        // row count, the reverse of `ComputeShaderParam`. `FromConstantBufferList` puts them back
        // in the stored order.
        for (const ComputeShaderParam& param : buffer.params)
            entry.values.push_back(
                {param.name, param.type, param.offset, param.arraySize, param.colCount, param.rowCount});
        list.entries.push_back(std::move(entry));
    }
    return list;
}

std::vector<ComputeShaderCB> FromConstantBufferList(const ComputeConstantBufferList& list)
{
    std::vector<ComputeShaderCB> buffers;
    for (const ComputeShaderConstantBuffer& entry : list.entries)
    {
        ComputeShaderCB buffer;
        buffer.name = entry.nameID;
        buffer.byteSize = entry.size;
        for (const ComputeValueParameter& value : entry.values)
            buffer.params.push_back(
                {value.nameID, value.baseType, value.location, value.arraySize, value.rows, value.columns});
        buffers.push_back(std::move(buffer));
    }
    return buffers;
}

// Expects a freshly reset `state`, lists that passed `KernelFitsTables` and at most 16 constant
// buffers in the variant. Apart from the -1 fill, entries past the end of a list are not written.
void FillTables(const ComputeShaderVariant& variant, const ComputeShaderKernel& kernel, ComputeKernelState& state)
{
    std::fill(std::begin(state.constantBufferBindPoints), std::end(state.constantBufferBindPoints), -1);
    // Slots follow the variant's buffer order, not the kernel's, and the first buffer with a
    // matching name wins. With variant buffers A and B and a kernel listing only B at bind point
    // 3, the table reads -1, 3, then -1 to the end. A kernel entry whose name the variant lacks is
    // skipped.
    for (const ComputeShaderResource& cb : kernel.cbs)
    {
        for (size_t k = 0; k < variant.constantBuffers.size(); ++k)
        {
            if (variant.constantBuffers[k].name == cb.name)
            {
                state.constantBufferBindPoints[k] = cb.bindPoint;
                break;
            }
        }
    }
    for (size_t j = 0; j < kernel.textures.size(); ++j)
    {
        state.textureBindPoints[j] = kernel.textures[j].bindPoint;
        state.boundTextures[j] = 0;
        state.textureDimensions[j] = kDimension2D;
    }
    // Sampler 2 at bind point 5 packs to 0x20005.
    for (size_t j = 0; j < kernel.builtinSamplers.size(); ++j)
        state.builtinSamplers[j] = (uint32_t(kernel.builtinSamplers[j].sampler) << 16) |
                                   uint32_t(kernel.builtinSamplers[j].bindPoint);
    for (size_t j = 0; j < kernel.inBuffers.size(); ++j)
    {
        state.inputBufferBindPoints[j] = kernel.inBuffers[j].bindPoint;
        state.inputBufferCounters[j] = {kernel.inBuffers[j].counter.bindpoint, kernel.inBuffers[j].counter.offset};
        state.boundInputBuffers[j] = 0;
    }
    for (size_t j = 0; j < kernel.outBuffers.size(); ++j)
    {
        state.outputBindPoints[j] = kernel.outBuffers[j].bindPoint;
        state.outputCounters[j] = {kernel.outBuffers[j].counter.bindpoint, kernel.outBuffers[j].counter.offset};
        state.boundOutputBuffers[j] = 0;
        state.boundOutputTextures[j] = 0;
        state.outputTextureDimensions[j] = kDimension2D;
    }
}
} // namespace

ComputeShader::ComputeShader(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

// Frees memory only and drops the program pointers without telling the device, so
// `CleanupBeforeDestroy` has to run first for the device objects to be given back.
ComputeShader::~ComputeShader()
{
    DestroyKernels();
}

void ComputeShader::CleanupBeforeDestroy()
{
    ReleaseKernels();
    NamedObject::CleanupBeforeDestroy();
}

void ComputeShader::OnAfterLoad(int)
{
    // Has to precede `DestroyKernels`, because the program pointers live in the records cleared
    // there. On a first load there are no records and both calls find nothing to undo.
    ReleaseKernels();
    DestroyKernels();
    CreateKernels();
}

void ComputeShader::TransferFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
    TransferSequence(transfer, "variants", "vector", "ComputeShaderVariant", m_Variants, TransferVariant);
}

// Appending may reallocate `m_Variants`, so references returned by earlier calls can become
// invalid. An appended variant stays in the list: the same request finds it next time, and a later
// write stores it.
ComputeShaderVariant& ComputeShader::GetVariant(int32_t renderer, int32_t level)
{
    bool fallback = false;
    int32_t familyLow = 0;
    int32_t familyHigh = 0;
    if (renderer == kRendererOfDevice)
    {
        renderer = IsGfxDeviceCreated() ? GetGfxDevice().GetRenderer() : kGfxRendererNull;
        if (IsOpenGLRenderer(renderer))
        {
            // The device's own level replaces the caller's, and this is the one path that may
            // settle for a lower level. A caller naming a GL renderer itself gets an exact level
            // match or a new empty variant.
            level = GetGraphicsCaps().glLevel;
            fallback = true;
            // Keeps ES and desktop variants from standing in for each other: a device at level 1
            // to 4 falls back within 1 to 4, another within 6 to 13.
            const bool es = level >= 1 && level <= 4;
            familyLow = es ? 1 : 6;
            familyHigh = es ? 4 : 13;
        }
    }

    if (IsOpenGLRenderer(renderer))
    {
        ComputeShaderVariant* candidate = nullptr;
        for (ComputeShaderVariant& variant : m_Variants)
        {
            if (variant.targetRenderer != renderer)
                continue;
            if (variant.targetLevel == level)
                return variant;
            // Remembers the highest level below the device's. At level 9 with variants for 3, 6
            // and 8, 3 lies outside the family, 6 is taken first and 8 then replaces it. The
            // search goes on regardless, since an exact 9 later in the list still wins.
            if (fallback && variant.targetLevel >= familyLow && variant.targetLevel <= familyHigh &&
                variant.targetLevel < level && (candidate == nullptr || variant.targetLevel > candidate->targetLevel))
                candidate = &variant;
        }
        if (candidate != nullptr)
            return *candidate;
    }
    else
    {
        for (ComputeShaderVariant& variant : m_Variants)
        {
            if (variant.targetRenderer == renderer)
                return variant;
        }
    }

    ComputeShaderVariant added;
    added.targetRenderer = renderer;
    added.targetLevel = level;
    m_Variants.push_back(std::move(added));
    return m_Variants.back();
}

// `index` must be from 0 to `GetKernelCount()` - 1; it is not checked. The reference lasts until
// the kernels are next created or destroyed.
const ComputeKernelState& ComputeShader::GetKernelState(int index) const
{
    return m_Kernels[size_t(index)];
}

// Overwrites the kernel records and device buffer pointers, so `ReleaseKernels` must have run on
// earlier ones. Without a device the tables and staging block are still filled, from the stored
// lists, while programs and device buffers stay null.
void ComputeShader::CreateKernels()
{
    ComputeShaderVariant& variant = GetVariant(kRendererOfDevice, 0);
    GfxDevice* device = IsGfxDeviceCreated() ? &GetGfxDevice() : nullptr;
    const bool gl = device != nullptr && IsOpenGLRenderer(device->GetRenderer());
    // A GL device rebuilds the list from the compiled programs.
    if (gl)
        variant.constantBuffers.clear();

    // Usable from any point below: programs made so far are reachable through `m_Kernels`, so they
    // can be handed back before the records go. Resolved lists already written into the variant
    // are not rolled back.
    auto refuse = [this](const char* message) {
        ReportEngineMessage(message, 0, __FILE__, __LINE__, kLogError, GetInstanceID());
        ReleaseKernels();
        DestroyKernels();
    };

    if (variant.constantBuffers.size() > size_t(kMaxConstantBuffers) ||
        !std::all_of(variant.kernels.begin(), variant.kernels.end(), KernelFitsTables))
        return refuse("ComputeShader: variant exceeds its binding tables");

    m_Kernels.assign(variant.kernels.size(), ComputeKernelState());
    m_KernelCount = int(variant.kernels.size());
    for (size_t i = 0; i < variant.kernels.size(); ++i)
    {
        ComputeShaderKernel& kernel = variant.kernels[i];
        ComputeKernelState& state = m_Kernels[i];
        if (device != nullptr)
        {
            state.program = device->CreateComputeProgram(kernel.code.data(), kernel.code.size());
            ComputeKernelDescription description = ToDescription(kernel);
            // Rebuilt from the variant for each kernel, so a buffer the device added for kernel 0
            // is already listed when kernel 1 is resolved. On GL, kernel 0 starts from an empty
            // list.
            ComputeConstantBufferList shared = ToConstantBufferList(variant.constantBuffers);
            device->ResolveComputeProgramResources(state.program, description, shared, state.looseParameters,
                                                   variant.resourcesResolved);
            FromDescription(description, kernel);
            variant.constantBuffers = FromConstantBufferList(shared);
        }
        // The device may have added resources from the compiled program.
        if (variant.constantBuffers.size() > size_t(kMaxConstantBuffers) || !KernelFitsTables(kernel))
            return refuse("ComputeShader: variant exceeds its binding tables");
        FillTables(variant, kernel, state);
    }

    // At most 16 buffers of 65536 bytes get through, so the total cannot exceed 1048576 and
    // narrowing it to 32 bits below loses nothing.
    int64_t total = 0;
    for (const ComputeShaderCB& buffer : variant.constantBuffers)
    {
        if (buffer.byteSize < 0 || buffer.byteSize > kMaxConstantBufferBytes)
            return refuse("ComputeShader: constant buffer size out of range");
        total += buffer.byteSize;
    }
    uint32_t sizes[kMaxConstantBuffers] = {};
    int32_t offset = 0;
    // Buffers are packed end to end without padding: sizes 64, 256 and 16 give offsets 0, 64 and
    // 320 and a total of 336. Slots past the last buffer are not reset and may hold values from an
    // earlier preparation.
    for (size_t k = 0; k < variant.constantBuffers.size(); ++k)
    {
        m_ConstantBufferSizes[k] = variant.constantBuffers[k].byteSize;
        m_ConstantBufferOffsets[k] = offset;
        sizes[k] = uint32_t(variant.constantBuffers[k].byteSize);
        offset += variant.constantBuffers[k].byteSize;
    }
    m_StagingSize = int32_t(total);
    m_Staging.assign(size_t(total), 0);
    m_DeviceConstantBufferCount = int(variant.constantBuffers.size());
    if (device != nullptr)
        device->CreateComputeConstantBuffers(m_DeviceConstantBufferCount, sizes, m_DeviceConstantBuffers);
}

// Nulls the pointers and zeroes the count after handing the objects back, so a repeated call, such
// as `CleanupBeforeDestroy` after a refused `CreateKernels`, does not return the same object
// twice.
void ComputeShader::ReleaseKernels()
{
    GfxDevice* device = IsGfxDeviceCreated() ? &GetGfxDevice() : nullptr;
    for (ComputeKernelState& state : m_Kernels)
    {
        if (device != nullptr)
            device->DestroyComputeProgram(state.program);
        state.program = nullptr;
        state.looseParameters.entries.clear();
    }
    if (device != nullptr)
        device->DestroyComputeConstantBuffers(m_DeviceConstantBufferCount, m_DeviceConstantBuffers);
    std::fill(std::begin(m_DeviceConstantBuffers), std::end(m_DeviceConstantBuffers), nullptr);
    m_DeviceConstantBufferCount = 0;
}

void ComputeShader::DestroyKernels()
{
    m_Kernels.clear();
    m_KernelCount = 0;
    m_Staging.clear();
    // `clear` alone would keep the capacity, which can reach 1 MiB.
    m_Staging.shrink_to_fit();
    m_StagingSize = 0;
}

void ComputeShader::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "ComputeShader",
                          int32_t(sizeof(ComputeShader)), &ProduceObjectOfClass<ComputeShader>, false);
}
} // namespace Nuvra
