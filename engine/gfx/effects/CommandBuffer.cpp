/*
 * Replays recorded rendering commands from a byte stream against the graphics device, and keeps
 * per-event lists of such buffers. `Execute` records the device state, then reads one command at a
 * time: a kind word, a fixed argument block and, for some draws, property data. Targets named in a
 * command are resolved to textures first, and temporary textures made by one command stay known to
 * later ones. Temporaries outlive a run, until a release command or `ReleaseTemporaries` gives
 * them back. The event lists hold a counted reference for each entry and replay an event's buffers
 * in the order they were added.
 */
#include "engine/gfx/effects/CommandBuffer.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/effects/ImageFilters.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/renderloops/RenderLoopContext.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/shaders/SavedDeviceMatrices.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/mesh/DrawUtil.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/Renderer.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PassState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/RenderTexture.h"

#include <cstring>
#include <utility>

namespace Nuvra
{
namespace
{
// Message modes of the replay's reports.
constexpr int kCommandBufferLogMode = 256;
constexpr int kCommandBufferTargetLogMode = 512;
// Also the number of slots stored in a multiple-target command, so changing it changes how the
// stream is read.
constexpr int kMaxColorTargets = 8;

// Bounded little-endian reads over one stream.
class StreamReader
{
public:
    StreamReader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    size_t Offset() const { return m_Offset; }
    // Relies on the offset never passing the size, or the subtraction would wrap to a huge value.
    // `Align` clamps to the end, while `Take` leaves the check to its caller.
    size_t Remaining() const { return m_Size - m_Offset; }
    bool AtEnd() const { return m_Offset >= m_Size; }
    // Moves to the next multiple of `alignment`; false (and at the end) when that is past it.
    bool Align(size_t alignment)
    {
        // Rounds up: offset 6 with alignment 4 gives (6 + 3) / 4 * 4 = 8. In a stream of 7 bytes
        // that is past the end, so the reader stops at 7 and answers false.
        const size_t aligned = (m_Offset + alignment - 1) / alignment * alignment;
        if (aligned > m_Size)
        {
            m_Offset = m_Size;
            return false;
        }
        m_Offset = aligned;
        return true;
    }
    // Compares with what is left instead of adding to the offset, so a very large count can't
    // overflow the sum.
    bool Has(size_t bytes) const { return bytes <= Remaining(); }
    // Does no check: call `Has` or compare with `Remaining` first. The answer points into the
    // stream itself and lives only as long as that memory.
    const uint8_t* Take(size_t bytes)
    {
        const uint8_t* p = m_Data + m_Offset;
        m_Offset += bytes;
        return p;
    }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Offset = 0;
};

// Fixed-argument fields, read from a block already known to be long enough.
class Arguments
{
public:
    explicit Arguments(const uint8_t* p) : m_P(p) {}
    int32_t Int()
    {
        // The fields are copied out byte by byte, so the cursor may stand at any address, for
        // example after an odd number of shorts.
        int32_t v;
        memcpy(&v, m_P, 4);
        m_P += 4;
        return v;
    }
    uint32_t UInt() { return uint32_t(Int()); }
    int16_t Short()
    {
        int16_t v;
        memcpy(&v, m_P, 2);
        m_P += 2;
        return v;
    }
    float Float()
    {
        float v;
        memcpy(&v, m_P, 4);
        m_P += 4;
        return v;
    }
    Matrix4x4f Matrix()
    {
        Matrix4x4f m;
        memcpy(m.GetPtr(), m_P, 64);
        m_P += 64;
        return m;
    }
    void Skip(size_t bytes) { m_P += bytes; }

private:
    const uint8_t* m_P;
};

// Three ways to name one target. `ResolveCommandBufferTarget` tries the built-in type first, then
// the temporary's name, and otherwise keeps the object found by the instance ID.
struct TargetTriple
{
    int32_t textureID;
    int32_t builtinType;
    int32_t nameID;
};

// One statement per field keeps the reads in stream order.
TargetTriple ReadTriple(Arguments& args)
{
    TargetTriple t;
    t.textureID = args.Int();
    t.builtinType = args.Int();
    t.nameID = args.Int();
    return t;
}

template <class T>
T* ObjectOf(int32_t instanceID)
{
    // An object of another type also gives null, so callers treat a wrong ID like an absent
    // object.
    return instanceID != 0 ? dynamic_cast<T*>(Object::IDToPointer(instanceID)) : nullptr;
}

// The render targets active before a buffer ran, made active again when it changed them.
struct RecordedTargets
{
    RenderSurfaceBase* colors[kMaxColorTargets] = {};
    RenderTexture* textures[kMaxColorTargets] = {};
    RenderSurfaceBase* depth = nullptr;
    int count = 0;
    RectInt viewport{};

    void Record(GfxDevice& device)
    {
        count = device.GetActiveRenderTargetCount();
        // The count is held within 1 to 8: slot 0 is recorded even when the device reports no
        // target, and the fixed arrays are never overrun.
        if (count < 1)
            count = 1;
        if (count > kMaxColorTargets)
            count = kMaxColorTargets;
        for (int i = 0; i < count; ++i)
        {
            colors[i] = device.GetActiveRenderColorSurface(i);
            textures[i] = static_cast<RenderTexture*>(device.GetActiveRenderTexture(i));
        }
        depth = device.GetActiveRenderDepthSurface();
        viewport = device.GetViewport();
    }
    void Restore(GfxDevice& device) const
    {
        RenderTexture::SetActiveSurfaces(count, colors, depth, textures, 0, -1, 0);
        device.SetViewport(viewport);
    }
};

// The property values of one draw command: P descriptors and V words, checked against each other.
struct DrawProperties
{
    PropertyBlock block;
    // False when a descriptor's values lie outside the V words: the draw draws nothing.
    bool valid = true;
};

// Works in two passes: every descriptor is checked before any is added, so a bad one leaves the
// block empty and `valid` false. The caller must have made sure that both byte ranges are as long
// as the counts say.
void BuildDrawProperties(const uint8_t* descriptors, uint32_t count, const uint8_t* values, uint32_t valueCount,
                         DrawProperties& out)
{
    DynamicArray<PropertyBlock::Entry> entries(kMemTempAlloc);
    // The descriptors are raw stream bytes, so they are copied into properly typed storage before
    // their fields are read.
    entries.Resize(count);
    if (count != 0)
        memcpy(entries.data(), descriptors, size_t(count) * sizeof(PropertyBlock::Entry));
    for (const PropertyBlock::Entry& entry : entries)
    {
        // The product is taken in 64 bits so large fields can't wrap past the check. An array of
        // 10 matrices of 4 x 4 takes 160 words; at value offset 8 it needs at least 168 values.
        const int64_t words = int64_t(entry.rows) * int64_t(entry.columns) * int64_t(entry.arraySize);
        if (entry.arraySize < 0 || entry.valueOffset < 0 || int64_t(entry.valueOffset) + words > int64_t(valueCount))
        {
            out.valid = false;
            return;
        }
    }
    DynamicArray<float> words(kMemTempAlloc);
    words.Resize(valueCount);
    if (valueCount != 0)
        memcpy(words.data(), values, size_t(valueCount) * 4);
    for (const PropertyBlock::Entry& entry : entries)
    {
        const float* first = words.data() + entry.valueOffset;
        if (entry.textureDimension != 0)
        {
            int32_t textureID = 0;
            // A texture's first value word holds the bits of an instance ID, not a number to
            // convert, hence the byte copy. An entry with no words may start right at the end of
            // the values, so nothing is read and the ID stays 0.
            if (entry.rows * entry.columns * entry.arraySize > 0)
                memcpy(&textureID, first, 4);
            out.block.AddTexture(entry.nameID, entry.textureDimension, textureID);
        }
        else
            out.block.AddValues(entry.nameID, first, entry.rows, entry.columns, entry.arraySize);
    }
}

// Sets up the selected pass (or every pass) of the material and calls `draw` after each one.
template <class Draw>
void ForEachPass(Material& material, int pass, const char* commandName, Draw&& draw)
{
    const int passCount = material.GetPassCount();
    GlobalShaderState& state = GetGlobalShaderState();
    Shader* shader = material.GetShader();
    const int subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
    if (pass == -1)
    {
        // A pass for which `SetPass` answers null is left out, and the remaining passes are still
        // drawn.
        for (int p = 0; p < passCount; ++p)
            if (const ChannelMap* channels = material.SetPass(p, state, subShader))
                draw(*channels);
        return;
    }
    // -1 was handled above, so other negative values are invalid. With 2 passes, 0 and 1 are
    // accepted, while 2 and -2 are reported and draw nothing.
    if (pass < 0 || pass >= passCount)
    {
        ReportMessageOnce(Format("RenderingCommandBuffer: invalid pass index %i in %s", pass, commandName).c_str(),
                          kCommandBufferLogMode, 0);
        return;
    }
    if (const ChannelMap* channels = material.SetPass(pass, state, subShader))
        draw(*channels);
}

// Has the plain signature the device's callback hook takes, and unpacks the pair of callback
// address and event number that `Execute` passes as `user`.
void RunPluginEvent(void* user)
{
    const auto* call = static_cast<const std::pair<uint64_t, int32_t>*>(user);
    auto callback = reinterpret_cast<void (*)(int)>(static_cast<uintptr_t>(call->first));
    callback(call->second);
}

RenderTexture* BuiltinTexture(int32_t type)
{
    Camera* camera = GetRenderManager().GetCurrentCamera();
    // Answered before the camera test because the active texture doesn't depend on a current
    // camera.
    if (type == kBuiltinRTCurrentActive)
        return RenderTexture::GetActive();
    if (camera == nullptr)
        return nullptr;
    if (type == kBuiltinRTCameraTarget)
        return camera->GetTargetTexture();
    // The type is used directly as an index, so it must already be in the built-in range;
    // `ResolveCommandBufferTarget` checks that before calling.
    return camera->GetRenderLoopContext().builtinTextures[type];
}
} // namespace

RenderingCommandBuffer::RenderingCommandBuffer(const uint8_t* stream, size_t size, const char* name)
    : m_Stream(kMemDynamicArray), m_Temporaries(kMemDynamicArray), m_Name(name != nullptr ? name : "")
{
    m_Stream.Assign(stream, stream + size);
}

void RenderingCommandBuffer::Release()
{
    // `fetch_sub` answers the count before the decrement, so 1 means this was the last reference.
    // Acquire-release order makes the other threads' earlier writes visible before the delete. A
    // caller must not touch the buffer after giving up its reference.
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

RenderTexture* RenderingCommandBuffer::FindTemporary(int32_t nameID) const
{
    // The first entry with the name wins; null means that no temporary of that name is held now.
    for (const Temporary& temporary : m_Temporaries)
        if (temporary.nameID == nameID)
            return temporary.texture;
    return nullptr;
}

void RenderingCommandBuffer::ReleaseTemporaries()
{
    // When the pool no longer exists there is nothing to give the textures back to, and the
    // entries are just forgotten.
    if (RenderBufferManager* pool = GetRenderBufferManagerPtr())
        for (const Temporary& temporary : m_Temporaries)
            pool->ReleaseTempBuffer(temporary.texture);
    m_Temporaries.Clear();
}

// On entry `texture` holds what the caller found by instance ID, and it is replaced only when a
// built-in type or a temporary's name applies. True with a null texture is a valid answer, so
// callers must handle null as well as false.
bool ResolveCommandBufferTarget(RenderingCommandBuffer& buffer, int32_t builtinType, int32_t nameID,
                                const char* commandName, RenderTexture*& texture)
{
    if (builtinType >= kBuiltinRTCurrentActive && builtinType <= kBuiltinRTLastSlot)
    {
        texture = BuiltinTexture(builtinType);
        // Null is accepted for the types up to the camera target; `SetRenderTargetMultiple` then
        // uses the back buffer. For the later types null means that the texture isn't there, which
        // is reported.
        if (texture != nullptr || builtinType <= kBuiltinRTCameraTarget)
            return true;
        ReportMessageOnce(Format("CommandBuffer: built-in render texture type %i not found while executing %s (%s)",
                                 builtinType, buffer.GetName(), commandName)
                              .c_str(),
                          kCommandBufferTargetLogMode, 0);
        return false;
    }
    // -1 stands for no temporary name, so the caller's own texture is kept, even when it is null.
    if (nameID == -1)
        return true;
    texture = buffer.FindTemporary(nameID);
    if (texture != nullptr)
        return true;
    ReportMessageOnce(Format("CommandBuffer: temporary render texture %s not found while executing %s (%s)",
                             ShaderPropertyName::GetName(nameID), buffer.GetName(), commandName)
                          .c_str(),
                      kCommandBufferTargetLogMode, 0);
    return false;
}

void RenderingCommandBuffer::Execute(GlobalShaderState& state)
{
    // Leaving here is possible only because no device state has been changed yet. Once the loop
    // has begun, every way out is a break, so that the restoring code at the end runs.
    if (m_Stream.empty() || !IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    SavedDeviceMatrices savedMatrices(device);
    RecordedTargets recorded;
    recorded.Record(device);
    const bool stencilWasEnabled = Marliq::IsGlobalStencilEnabled();
    Marliq::SetGlobalStencilEnabled(true);
    bool targetsChanged = false;

    StreamReader reader(m_Stream.data(), m_Stream.size());
    uint32_t previous = kCommandBufferNoPreviousCommand;
    // Each command starts on a multiple of 4, so padding behind the previous one is skipped here.
    // Running out of bytes at this point is the normal end.
    while (reader.Align(4) && !reader.AtEnd())
    {
        // With only 1 to 3 bytes left no kind can be read. The value then stays out of range and
        // the tail is reported below as an unknown command, printed as -1.
        uint32_t kind = 0xFFFFFFFFu;
        if (reader.Has(4))
            memcpy(&kind, reader.Take(4), 4);
        else
            reader.Take(reader.Remaining());
        // The length of an unknown command isn't known, so the start of the next one can't be
        // found and the replay has to stop.
        if (kind >= kCommandBufferCommandCount)
        {
            ReportMessageOnce(Format("Unknown RenderingCommandBuffer command: %d (previous command: %d) in %s",
                                     int(kind), int(previous), GetName())
                                  .c_str(),
                              kCommandBufferLogMode, 0);
            break;
        }
        // This block starts on a multiple of 8, unlike the others. If the kind word ends at offset
        // 12, the arguments begin at 16. The skip must come before the length check, which counts
        // from the new offset.
        if (kind == kCommandIssuePluginEvent && !reader.Align(8))
            break;
        // The whole block is checked once, and `Arguments` does no checks of its own. A case that
        // reads more fields needs a larger entry in the size table.
        if (!reader.Has(kCommandBufferArgumentBytes[kind]))
            break;
        Arguments args(reader.Take(kCommandBufferArgumentBytes[kind]));

        switch (kind)
        {
        case kCommandDrawRenderer:
        {
            Object* object = ObjectOf<Object>(args.Int());
            auto* renderer = dynamic_cast<BaseRenderer*>(object);
            Material* material = ObjectOf<Material>(args.Int());
            const int subMesh = args.Short();
            const int pass = args.Short();
            // This break leaves only the switch. The arguments are already consumed, so the draw
            // is skipped and the replay goes on with the next command.
            if (renderer == nullptr || material == nullptr || material->GetShader() == nullptr)
                break;
            device.SetWorldMatrixAndType(renderer->GetTransformInfo().worldMatrix,
                                         renderer->GetTransformInfo().transformType);
            const int subset = renderer->GetSubsetIndex(subMesh);
            ForEachPass(*material, pass, "DrawRenderer",
                        [&](const ChannelMap& channels) { renderer->Render(subset, channels); });
            break;
        }
        case kCommandDrawMesh:
        case kCommandDrawProcedural:
        case kCommandDrawProceduralIndirect:
        {
            // The three draws share one block layout up to a point: only `DrawMesh` stores a mesh
            // ID, and it stores sub-mesh and pass as shorts where the others store the pass as a
            // full int. The reads must stay in this order.
            const Matrix4x4f matrix = args.Matrix();
            Mesh* mesh = nullptr;
            if (kind == kCommandDrawMesh)
                mesh = ObjectOf<Mesh>(args.Int());
            Material* material = ObjectOf<Material>(args.Int());
            int subMesh = 0;
            int pass = 0;
            if (kind == kCommandDrawMesh)
            {
                subMesh = args.Short();
                pass = args.Short();
            }
            else
                pass = args.Int();
            const int32_t topology = kind == kCommandDrawMesh ? 0 : args.Int();
            // For `DrawProcedural` this word and the next are a count and an instance count; for
            // the indirect draw they are a compute buffer ID and an offset.
            const int32_t countOrBuffer = kind == kCommandDrawMesh ? 0 : args.Int();
            const uint32_t instancesOrOffset = kind == kCommandDrawMesh ? 0 : args.UInt();
            const uint32_t descriptorCount = args.UInt();
            const uint32_t valueCount = args.UInt();

            DrawProperties properties;
            // Property data follows the block only when both counts are non-zero; otherwise
            // nothing more is read and the property block stays empty.
            if (descriptorCount != 0 && valueCount != 0)
            {
                // Summed in 64 bits because the counts come from the stream: 0x40000000 values
                // make 0x100000000 bytes, which would wrap to 0 in 32 bits and pass the check.
                const uint64_t bytes =
                    uint64_t(descriptorCount) * kCommandBufferPropertyDescriptorBytes + uint64_t(valueCount) * 4;
                if (!reader.Align(4) || bytes > reader.Remaining())
                {
                    reader.Take(reader.Remaining());
                    // A break here leaves only the switch, so the kind is set to an impossible
                    // value that the test behind the switch turns into the end of the replay.
                    kind = kCommandBufferCommandCount;
                    break;
                }
                const uint8_t* descriptors = reader.Take(size_t(descriptorCount) * kCommandBufferPropertyDescriptorBytes);
                const uint8_t* values = reader.Take(size_t(valueCount) * 4);
                BuildDrawProperties(descriptors, descriptorCount, values, valueCount, properties);
            }
            // Tested only after the property data has been consumed, so a skipped draw still
            // leaves the reader at the next command.
            if (material == nullptr || !properties.valid || (kind == kCommandDrawMesh && mesh == nullptr))
                break;
            device.SetWorldMatrix(matrix);
            if (kind == kCommandDrawMesh)
                ForEachPass(*material, pass, "DrawMesh", [&](const ChannelMap& channels) {
                    // Runs once for each pass that was set up, after `SetPass`, so the draw's own
                    // properties are applied again for every pass.
                    device.SetShaderProperties(properties.block);
                    DrawUtil::DrawMesh(channels, *mesh, subMesh, nullptr);
                });
            else if (kind == kCommandDrawProcedural)
                ForEachPass(*material, pass, "DrawProcedural", [&](const ChannelMap&) {
                    device.SetShaderProperties(properties.block);
                    DrawUtil::DrawProcedural(topology, countOrBuffer, int(instancesOrOffset));
                });
            else
                ForEachPass(*material, pass, "DrawProceduralIndirect", [&](const ChannelMap&) {
                    device.SetShaderProperties(properties.block);
                    DrawUtil::DrawProceduralIndirect(topology, ComputeBufferID(countOrBuffer), instancesOrOffset);
                });
            break;
        }
        case kCommandSetRenderTarget:
        {
            const TargetTriple target = ReadTriple(args);
            const int mip = args.Int();
            const int face = args.Int();
            RenderTexture* texture = ObjectOf<RenderTexture>(target.textureID);
            // When the target can't be resolved the active one stays in place, and later draws in
            // the buffer go there.
            if (!ResolveCommandBufferTarget(*this, target.builtinType, target.nameID, "SetRenderTarget", texture))
                break;
            RenderTexture::SetActive(texture, mip, face, 0);
            targetsChanged = true;
            break;
        }
        case kCommandSetRenderTargetMultiple:
        {
            // All eight slots are stored whatever the count, as three separate arrays, which keeps
            // the later fields at fixed places: IDs at byte 4, types at 36, names at 68, the depth
            // target at 100, mip at 112 and face at 116.
            const int32_t count = args.Int();
            int32_t ids[kMaxColorTargets];
            int32_t types[kMaxColorTargets];
            int32_t names[kMaxColorTargets];
            for (int32_t& v : ids)
                v = args.Int();
            for (int32_t& v : types)
                v = args.Int();
            for (int32_t& v : names)
                v = args.Int();
            const TargetTriple depthTarget = ReadTriple(args);
            const int mip = args.Int();
            const int face = args.Int();
            // The count bounds the loop over the fixed arrays below, so it has to be checked
            // before they are filled.
            if (count < 1 || count > kMaxColorTargets)
            {
                ReportMessageOnce(Format("CommandBuffer: %d color buffers are not a valid render target while "
                                         "executing %s (SetRenderTarget)",
                                         count, GetName())
                                      .c_str(),
                                  kCommandBufferTargetLogMode, 0);
                break;
            }
            RenderSurfaceBase* colors[kMaxColorTargets] = {};
            RenderTexture* textures[kMaxColorTargets] = {};
            bool resolved = true;
            // Stops at the first slot that can't be resolved. What has been gathered by then is
            // dropped, because the targets are set only once all of them are known.
            for (int i = 0; i < count && resolved; ++i)
            {
                RenderTexture* texture = ObjectOf<RenderTexture>(ids[i]);
                resolved = ResolveCommandBufferTarget(*this, types[i], names[i], "SetRenderTarget color buffer", texture);
                texture = RenderTexture::EnsureCreated(texture);
                textures[i] = texture;
                // A null texture stands for the back buffer, whose surface must be passed
                // explicitly.
                colors[i] = texture != nullptr ? texture->GetColorSurface() : device.GetBackBufferColorSurface();
            }
            RenderTexture* depthTexture = ObjectOf<RenderTexture>(depthTarget.textureID);
            // The depth target isn't looked up after a colour failure, so only the first problem
            // is reported.
            if (!resolved || !ResolveCommandBufferTarget(*this, depthTarget.builtinType, depthTarget.nameID,
                                                         "SetRenderTarget depth buffer", depthTexture))
                break;
            depthTexture = RenderTexture::EnsureCreated(depthTexture);
            RenderSurfaceBase* depth =
                depthTexture != nullptr ? depthTexture->GetDepthSurface() : device.GetBackBufferDepthSurface();
            RenderTexture::SetActiveSurfaces(count, colors, depth, textures, mip, face, 0);
            targetsChanged = true;
            break;
        }
        case kCommandBlit:
        {
            const TargetTriple source = ReadTriple(args);
            const TargetTriple destination = ReadTriple(args);
            Material* material = ObjectOf<Material>(args.Int());
            const int pass = args.Short();
            RenderTexture* sourceTexture = ObjectOf<RenderTexture>(source.textureID);
            RenderTexture* destinationTexture = ObjectOf<RenderTexture>(destination.textureID);
            if (!ResolveCommandBufferTarget(*this, source.builtinType, source.nameID, "Blit source", sourceTexture) ||
                !ResolveCommandBufferTarget(*this, destination.builtinType, destination.nameID, "Blit destination",
                                            destinationTexture))
                break;
            // The source may be a texture that isn't a render texture. The first lookup then gave
            // null, and the same ID is looked up again as a plain `Texture`.
            Texture* from = sourceTexture != nullptr ? static_cast<Texture*>(sourceTexture)
                                                     : ObjectOf<Texture>(source.textureID);
            if (material != nullptr)
                ImageFilters::BlitWithMaterial(from, destinationTexture, *material, pass, true, -1);
            else
                ImageFilters::Blit(from, destinationTexture);
            // A blit counts as a change of target, so the recorded targets are made active again
            // at the end.
            targetsChanged = true;
            break;
        }
        case kCommandClearRenderTarget:
        {
            ColorRGBAf color;
            color.r = args.Float();
            color.g = args.Float();
            color.b = args.Float();
            color.a = args.Float();
            const uint32_t flags = args.UInt();
            const float depth = args.Float();
            const uint32_t stencil = args.UInt();
            // Clears whatever targets are active now, so its effect depends on the target commands
            // before it.
            device.Clear(flags, color, depth, int(stencil));
            break;
        }
        case kCommandGetTemporaryRT:
        {
            const int32_t nameID = args.Int();
            const int width = args.Int();
            const int height = args.Int();
            const int colorFormat = args.Int();
            const int depthFormat = args.Int();
            const int filterMode = args.Int();
            const int readWrite = args.Int();
            const int antiAliasing = args.Int();
            // The stream stores the colour format before the depth format, while this call takes
            // depth first. The order here is deliberate and must not be matched to the reads
            // above.
            RenderTexture* texture = GetRenderBufferManager().GetTempBuffer(width, height, depthFormat, colorFormat, 0,
                                                                           readWrite, antiAliasing);
            if (texture == nullptr)
                break;
            texture->SetFilterMode(filterMode);
            // The texture is also published as a global property under the same name, so shaders
            // can sample it without a separate `SetGlobalTexture` command.
            state.GetGlobalProperties().SetTextureWithPlacement(nameID, texture, 1.0f, 1.0f, 0.0f, 0.0f);
            // Entered in the list so that later commands can find it by name and
            // `ReleaseTemporaries` can give it back to the pool.
            m_Temporaries.PushBack(Temporary{nameID, texture});
            break;
        }
        case kCommandReleaseTemporaryRT:
        {
            const int32_t nameID = args.Int();
            for (size_t i = 0; i < m_Temporaries.size(); ++i)
            {
                if (m_Temporaries[i].nameID != nameID)
                    continue;
                GetRenderBufferManager().ReleaseTempBuffer(m_Temporaries[i].texture);
                // The last entry fills the gap, so the order isn't kept: releasing 10 from 10, 20,
                // 30 leaves 30, 20. Only the first match is released, and the loop ends before the
                // changed list is read again.
                m_Temporaries[i] = m_Temporaries.back();
                m_Temporaries.PopBack();
                break;
            }
            break;
        }
        case kCommandSetGlobalFloat:
        {
            // Read in its own statement because C++ doesn't fix the order in which call arguments
            // are evaluated; two reads inside one call could swap the name and the value.
            const int32_t nameID = args.Int();
            state.GetGlobalProperties().SetFloat(nameID, args.Float());
            break;
        }
        case kCommandSetGlobalVector:
        {
            const int32_t nameID = args.Int();
            Vector4f v;
            v.x = args.Float();
            v.y = args.Float();
            v.z = args.Float();
            v.w = args.Float();
            state.GetGlobalProperties().SetVector(nameID, v);
            break;
        }
        case kCommandSetGlobalMatrix:
        {
            const int32_t nameID = args.Int();
            const Matrix4x4f m = args.Matrix();
            state.GetGlobalProperties().SetMatrix(nameID, m.GetPtr());
            break;
        }
        case kCommandSetGlobalTexture:
        {
            const int32_t nameID = args.Int();
            const TargetTriple target = ReadTriple(args);
            RenderTexture* texture = ObjectOf<RenderTexture>(target.textureID);
            if (!ResolveCommandBufferTarget(*this, target.builtinType, target.nameID, "SetGlobalTexture", texture))
                break;
            // As with a blit source, an ID that isn't a render texture is looked up again as a
            // plain `Texture`.
            Texture* bound = texture != nullptr ? static_cast<Texture*>(texture) : ObjectOf<Texture>(target.textureID);
            state.GetGlobalProperties().SetTexture(nameID, bound);
            break;
        }
        case kCommandIssuePluginEvent:
        {
            // The address is stored as two words, low half first: 0x1000 followed by 0x1 gives
            // 0x100001000.
            uint64_t callback = uint64_t(args.UInt());
            callback |= uint64_t(args.UInt()) << 32;
            // The pair lives on this stack frame and the device gets its address, so it is valid
            // only while the `RunPluginCallback` call lasts. A zero address is skipped.
            std::pair<uint64_t, int32_t> call(callback, args.Int());
            if (callback != 0)
                device.RunPluginCallback(&RunPluginEvent, &call);
            break;
        }
        default: break;
        }
        // A draw whose property values ran past the end stopped the stream.
        if (kind == kCommandBufferCommandCount)
            break;
        // Used only to name the command before an unknown one in the report, which helps to find
        // where the stream went off.
        previous = kind;
    }

    // Commands that only draw, clear or set properties leave the flag false, and the target switch
    // is saved.
    if (targetsChanged)
        recorded.Restore(device);
    Marliq::SetGlobalStencilEnabled(stencilWasEnabled);
}

// ---- Event lists ----

void CommandBufferEventLists::Create(int count)
{
    // Existing lists are destroyed first, so their references are given up before the array is
    // replaced. A count of zero or less leaves no lists at all.
    Destroy();
    if (count <= 0)
        return;
    m_Lists = new DynamicArray<RenderingCommandBuffer*>[size_t(count)];
    m_Count = count;
}

void CommandBufferEventLists::Add(int eventIndex, RenderingCommandBuffer& buffer)
{
    if (eventIndex < 0 || eventIndex >= m_Count)
        return;
    // One reference is taken for each entry. A buffer added to two events, or twice to one, is
    // retained twice, and `Clear` releases it as many times.
    buffer.Retain();
    m_Lists[eventIndex].PushBack(&buffer);
}

void CommandBufferEventLists::Execute(int eventIndex, GlobalShaderState& state)
{
    if (eventIndex < 0 || eventIndex >= m_Count)
        return;
    const DynamicArray<RenderingCommandBuffer*>& list = m_Lists[eventIndex];
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->Execute(state);
}

// A buffer that stands in several lists is visited more than once; the first visit empties its
// list of temporaries, so the later ones find nothing.
void CommandBufferEventLists::ReleaseTemporaries()
{
    for (int e = 0; e < m_Count; ++e)
        for (RenderingCommandBuffer* buffer : m_Lists[e])
            buffer->ReleaseTemporaries();
}

// Gives up the references but keeps the array of lists, so `Add` can be used again without another
// `Create`.
void CommandBufferEventLists::Clear()
{
    for (int e = 0; e < m_Count; ++e)
    {
        for (RenderingCommandBuffer* buffer : m_Lists[e])
            buffer->Release();
        m_Lists[e].Clear();
    }
}

void CommandBufferEventLists::Destroy()
{
    // Must come before the delete: the lists hold raw pointers, and destroying them wouldn't
    // release the buffers. Resetting the pointer and the count makes a second call harmless.
    Clear();
    delete[] m_Lists;
    m_Lists = nullptr;
    m_Count = 0;
}

void ExecuteCameraCommandBuffers(Camera& camera, int eventIndex)
{
    camera.GetCommandBuffers().Execute(eventIndex, GetGlobalShaderState());
}
} // namespace Nuvra
