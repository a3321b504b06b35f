// Rendering command buffers: a recorded stream of rendering commands that the render loops replay
// at fixed points of a camera's frame (23 camera events) or of a light's shadow rendering (4 light
// events). The stream is a byte array; every command starts at the next 4-byte-aligned offset with
// a little-endian uint32 kind (`CommandBufferCommand`) followed by its fixed arguments (32-bit
// little-endian numbers, IEEE floats). References to textures, meshes, materials and renderers are
// instance IDs (0 = none); a render-target reference is a triple (texture ID, built-in type,
// temporary name ID). Argument layouts and sizes are in `CommandBufferCommand`.
//
// The replay trusts nothing in a stream: a command whose arguments or property values run past the
// stream's end ends that buffer's replay as an unknown kind does (targets restored); a property
// descriptor whose values lie outside the command's value array makes that draw draw nothing; a
// multiple-target count outside 1-8 is refused like an unresolved target.
//
// A buffer is held by reference count (one reference per event list that holds it; changed
// atomically, so holders on other threads may drop theirs). Replay runs on the main thread inside
// the render loops.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/gfx/camera/CameraEvent.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class GlobalShaderState;

namespace Nuvra
{
class Camera;
class RenderTexture;

// Command kinds and their argument bytes after the kind.
enum CommandBufferCommand : uint32_t
{
    // renderer ID, material ID, int16 submesh, int16 pass (-1 = all passes).
    kCommandDrawRenderer = 0,
    // 16-float world matrix, mesh ID, material ID, int16 submesh, int16 pass, P, V; then, when P
    // and V are both non-zero, at the next 4-byte boundary P 16-byte descriptors and V values.
    kCommandDrawMesh = 1,
    // matrix, material ID, int32 pass, topology, vertex count, instance count, P, V; properties.
    kCommandDrawProcedural = 2,
    // matrix, material ID, int32 pass, topology, arguments buffer, arguments offset, P, V; properties.
    kCommandDrawProceduralIndirect = 3,
    // target triple, mip level, cube face.
    kCommandSetRenderTarget = 4,
    // colour count (1-8), 8 texture IDs, 8 built-in types, 8 name IDs, depth triple, mip, face.
    kCommandSetRenderTargetMultiple = 5,
    // source triple, destination triple, material ID (0 = copy), int16 pass, 2 unused bytes.
    kCommandBlit = 6,
    // colour (4 floats), clear flags, depth (float), stencil (uint32).
    kCommandClearRenderTarget = 7,
    // name ID, width, height, colour format, depth format, filter mode, read/write, anti-aliasing.
    kCommandGetTemporaryRT = 8,
    // name ID.
    kCommandReleaseTemporaryRT = 9,
    // name ID, float.
    kCommandSetGlobalFloat = 10,
    // name ID, 4 floats.
    kCommandSetGlobalVector = 11,
    // name ID, 16 floats.
    kCommandSetGlobalMatrix = 12,
    // name ID, texture triple.
    kCommandSetGlobalTexture = 13,
    // at the next 8-byte boundary after the kind: 64-bit callback pointer, int32 event ID, 4 padding.
    kCommandIssuePluginEvent = 14,
};

constexpr uint32_t kCommandBufferArgumentBytes[] = {12, 84, 92, 92, 20, 120, 32, 28, 32, 4, 8, 20, 68, 16, 16};
constexpr uint32_t kCommandBufferCommandCount = 15;
// The size of one property descriptor (the per-draw property entry).
constexpr uint32_t kCommandBufferPropertyDescriptorBytes = 16;
// The kind "previous command" reports before the first command.
constexpr uint32_t kCommandBufferNoPreviousCommand = 15;

// Light events: around a light's shadow map and its screen-space shadow mask.
enum LightEvent : int
{
    kLightEventBeforeShadowMap = 0,
    kLightEventAfterShadowMap = 1,
    kLightEventBeforeScreenspaceMask = 2,
    kLightEventAfterScreenspaceMask = 3,
    kLightEventCount = 4,
};

// Built-in render-texture types of a target triple: 0 none (the texture ID, or the temporary of
// the name ID), 1 the active render texture, 2 the camera's target, 3-14 the render loop's slots.
enum BuiltinRenderTextureType : int32_t
{
    kBuiltinRTNone = 0,
    kBuiltinRTCurrentActive = 1,
    kBuiltinRTCameraTarget = 2,
    kBuiltinRTFirstSlot = 3,
    kBuiltinRTLastSlot = 14,
};

class RenderingCommandBuffer
{
public:
    struct Temporary
    {
        int32_t nameID;
        RenderTexture* texture;
    };

    // One reference, held by the creator.
    RenderingCommandBuffer(const uint8_t* stream, size_t size, const char* name);
    RenderingCommandBuffer(const RenderingCommandBuffer&) = delete;
    RenderingCommandBuffer& operator=(const RenderingCommandBuffer&) = delete;

    // Replays the stream (see the file comment); matrices, targets and the global stencil switch
    // are as before afterwards.
    void Execute(GlobalShaderState& state);
    // Hands every temporary back to the temporary pool and empties the list.
    void ReleaseTemporaries();
    void Retain() { m_ReferenceCount.fetch_add(1, std::memory_order_relaxed); }
    // Drops one reference; the last one destroys the buffer (not its temporaries' textures).
    void Release();

    const char* GetName() const { return m_Name.c_str(); }
    const DynamicArray<Temporary>& GetTemporaries() const { return m_Temporaries; }
    const DynamicArray<uint8_t>& GetStream() const { return m_Stream; }
    int32_t GetReferenceCount() const { return m_ReferenceCount.load(std::memory_order_relaxed); }
    // The first temporary of the name, or null.
    RenderTexture* FindTemporary(int32_t nameID) const;

private:
    ~RenderingCommandBuffer() = default;
    friend bool ResolveCommandBufferTarget(RenderingCommandBuffer& buffer, int32_t builtinType, int32_t nameID,
                                           const char* commandName, RenderTexture*& texture);

    DynamicArray<uint8_t> m_Stream;
    DynamicArray<Temporary> m_Temporaries;
    EngineString m_Name;
    std::atomic<int32_t> m_ReferenceCount{1};
};

// Resolves one target triple: types 1-14 are the current camera's built-in textures (1 and 2 may
// be null: the back buffer; 3-14 null report "CommandBuffer: built-in render texture type %i not
// found while executing %s (%s)" and fail); otherwise a name ID of -1 keeps `texture` (from the
// texture ID); otherwise the buffer's first temporary of the name, or "CommandBuffer: temporary
// render texture %s not found while executing %s (%s)" and failure. Messages once per text.
bool ResolveCommandBufferTarget(RenderingCommandBuffer& buffer, int32_t builtinType, int32_t nameID,
                                const char* commandName, RenderTexture*& texture);

// The buffers of one owner, per event: a camera has 23 lists, a light 4. Each list holds one
// reference of each of its buffers. Main thread only.
class CommandBufferEventLists
{
public:
    CommandBufferEventLists() = default;
    ~CommandBufferEventLists() { Destroy(); }
    CommandBufferEventLists(const CommandBufferEventLists&) = delete;
    CommandBufferEventLists& operator=(const CommandBufferEventLists&) = delete;

    // `count` empty lists (any earlier lists are destroyed).
    void Create(int count);
    // Appends the buffer to the event's list and takes a reference.
    void Add(int eventIndex, RenderingCommandBuffer& buffer);
    // Executes the buffers of that list in list order; nothing for an event out of range.
    void Execute(int eventIndex, GlobalShaderState& state);
    void ReleaseTemporaries();
    // Drops the references of every list.
    void Clear();
    // Clears, then frees the lists.
    void Destroy();

    int GetCount() const { return m_Count; }
    const DynamicArray<RenderingCommandBuffer*>& GetList(int eventIndex) const { return m_Lists[eventIndex]; }

private:
    DynamicArray<RenderingCommandBuffer*>* m_Lists = nullptr;
    int m_Count = 0;
};

// The command buffers of a camera's event (none when it has no lists).
void ExecuteCameraCommandBuffers(Camera& camera, int eventIndex);
} // namespace Nuvra
