/*
 * Implements a graphics device that draws nothing and writes the calls it receives as text lines
 * in a log, so a test can compare what arrived, in what order and with which arguments. Installing
 * the creator hook has to come before the device is created; the creator then builds the device
 * and publishes it in a global pointer. Device methods format their arguments and append them
 * under one mutex, because the render thread writes the log while the test thread reads it. State
 * objects, declarations and compute programs are numbered handles owned by the device, so a later
 * line can name the object an earlier call returned. The dynamic vertex buffer works on plain
 * memory and logs through the same device.
 */
#include "tests/engine/gfx/threaded/RecordingRealDevice.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Math/Color.h"
#include "engine/gfx/device/GPUSkinPoseBuffer.h"
#include "engine/gfx/device/GfxComputeTypes.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/image/TextureFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

// Points at the device created last. The creator sets it, and the destructor clears it only when
// it still refers to the device being destroyed.
RecordingRealDevice* g_RecordingDevice = nullptr;

namespace
{
// The int argument is ignored. The device is built by placement new in memory from AllocateMemory,
// so tearing it down takes an explicit destructor call and a matching release under the same
// label, not a plain delete.
GfxDevice* CreateRecordingDevice(int)
{
    void* memory = AllocateMemory(sizeof(RecordingRealDevice), 16, kMemGfxDevice);
    auto* device = new (memory) RecordingRealDevice();
    g_RecordingDevice = device;
    return device;
}

// The attribute sits on a separate declaration because GCC does not accept it in this position on
// a definition. It makes the compiler check each format string (argument 1) against the values
// that follow (from argument 2).
std::string Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Line(const char* format, ...)
{
    // vsnprintf cuts the text at 255 characters plus the terminator. Callers with lists of varying
    // length therefore join several short results instead of formatting the whole line at once.
    char text[256];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    return text;
}
} // namespace

void InstallRecordingRealDevice()
{
    SetGLESGfxDeviceCreator(&CreateRecordingDevice);
}

RecordingDynamicVBO::~RecordingDynamicVBO()
{
    // The records belong to this object, so a write handle must not be used for drawing once the
    // buffer is gone.
    for (DynamicVBOChunkHandle* record : m_Records)
        delete record;
}

// The list may be extended from more than one thread, hence the lock; the return value is read
// before the lock is released. A new record is value-initialised, so its counts start at zero.
DynamicVBOChunkHandle* RecordingDynamicVBO::AllocateChunkRecord()
{
    std::lock_guard<std::mutex> lock(m_RecordLock);
    m_Records.push_back(new DynamicVBOChunkHandle{});
    return m_Records.back();
}

// Hands out zeroed memory for one chunk and never fails. There is a single vertex array and a
// single index array, so a second Reserve overwrites the first one's memory and may move it:
// commit a chunk before reserving the next.
bool RecordingDynamicVBO::Reserve(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, int topology,
                                  DynamicVBOWriteHandle& handle)
{
    // A handle that already carries a record keeps it and has its description overwritten; only a
    // fresh handle gets a new one.
    if (handle.record == nullptr)
        handle.record = AllocateChunkRecord();
    handle.record->stride = stride;
    handle.record->indexed = indexCount != 0;
    handle.record->topology = topology;
    // The cast widens the product before it is formed, so a large stride times count does not wrap
    // at 32 bits. Stride 16 with 4 vertices gives 64 entries.
    m_Vertices.assign(static_cast<size_t>(stride) * vertexCount, 0);
    m_Indices.assign(indexCount, 0);
    handle.vertices = m_Vertices.data();
    // A chunk without indices gets a null pointer, matching the indexed flag set above, rather
    // than the data pointer of an empty array.
    handle.indices = indexCount != 0 ? m_Indices.data() : nullptr;
    m_Device.Record(Line("Reserve %u %u %u %d", stride, vertexCount, indexCount, topology));
    return true;
}

// Needs a handle filled by Reserve and counts no larger than those reserved, because the copies
// run from the start of the arrays without a check. With stride 16 and 4 vertices reserved,
// committing 3 keeps the first 48 entries. The copies let a test look at the contents after the
// arrays are reused.
void RecordingDynamicVBO::Commit(DynamicVBOWriteHandle& handle, uint32_t verticesWritten, uint32_t indicesWritten)
{
    handle.record->vertexCount = verticesWritten;
    handle.record->indexCount = indicesWritten;
    committedVertices.assign(m_Vertices.begin(), m_Vertices.begin() + handle.record->stride * verticesWritten);
    committedIndices.assign(m_Indices.begin(), m_Indices.begin() + indicesWritten);
    m_Device.Record(Line("Commit %u %u", verticesWritten, indicesWritten));
}

// A count of zero means the whole committed chunk. For an indexed record committed with 4 vertices
// and 6 indices, passing 0 and 0 logs "vertices 4 indices 6". A plain record logs 0 indices
// whatever count is passed.
void RecordingDynamicVBO::Draw(const DynamicVBOWriteHandle& handle, const ChannelMap&, VertexDeclaration*,
                               uint32_t, uint32_t firstVertex, uint32_t vertexCount, uint32_t, uint32_t indexCount)
{
    const DynamicVBOChunkHandle* record = handle.record;
    m_Device.Record(Line("DrawChunk %s first %u vertices %u indices %u", record->indexed ? "indexed" : "plain",
                         firstVertex, vertexCount != 0 ? vertexCount : record->vertexCount,
                         record->indexed ? (indexCount != 0 ? indexCount : record->indexCount) : 0u));
}

void RecordingDynamicVBO::AdvanceFrame()
{
    m_Device.Record("AdvanceFrame");
}

RecordingRealDevice::RecordingRealDevice()
{
    m_Matrix.SetIdentity();
    // AllocRenderSurface writes no log line, so creating the two back buffers does not show up in
    // what a test reads.
    m_BackBufferColor = AllocRenderSurface(true);
    m_BackBufferDepth = AllocRenderSurface(false);
    m_Renderer = kGfxRendererOpenGLES3x;
    m_Initialized = true;
    // Backs the buffer writes: 65536 elements, which is the upper limit for what a caller may
    // write between a Begin and its End.
    m_BufferMemory.resize(1 << 16);
}

RecordingRealDevice::~RecordingRealDevice()
{
    delete m_BackBufferColor;
    delete m_BackBufferDepth;
    m_BackBufferColor = nullptr;
    m_BackBufferDepth = nullptr;
    // Runs after the back buffer pointers are cleared, so the deleted surfaces cannot be reached
    // through them, and before the handles are deleted, so state pointers still held by the device
    // stay valid during the release.
    ReleaseDeviceResources();
    DeleteDynamicVBO();
    for (Handle* handle : m_Handles)
        delete handle;
    // A device created later has already replaced the global pointer; the test keeps this
    // destructor from wiping that newer value.
    if (g_RecordingDevice == this)
        g_RecordingDevice = nullptr;
}

// Returns a copy made under the lock, so the caller can walk it while the render thread goes on
// recording. Lines added afterwards are not in it.
std::vector<std::string> RecordingRealDevice::Log()
{
    std::lock_guard<std::mutex> lock(m_LogLock);
    return m_Log;
}

// Matches by prefix, not by whole line: "SetTexture" would count both SetTextures and
// SetTextureParams lines. A line shorter than the prefix does not match, and an empty prefix
// matches every line.
int RecordingRealDevice::Count(const std::string& prefix)
{
    std::lock_guard<std::mutex> lock(m_LogLock);
    return static_cast<int>(std::count_if(m_Log.begin(), m_Log.end(), [&](const std::string& line) {
        return line.compare(0, prefix.size(), prefix) == 0;
    }));
}

// The thread ID is stored under the same lock as the line, so it belongs to the newest recorded
// call. DropLastLine does not restore the earlier value.
void RecordingRealDevice::Record(const std::string& line)
{
    std::lock_guard<std::mutex> lock(m_LogLock);
    m_Log.push_back(line);
    lastThread = Thread::GetCurrentThreadID();
}

// Lets a test remove the line its own synchronisation caused, so that back() is again the command
// under test. An empty log is left as it is.
void RecordingRealDevice::DropLastLine()
{
    std::lock_guard<std::mutex> lock(m_LogLock);
    if (!m_Log.empty())
        m_Log.pop_back();
}

// The size is read before the push, so the first handle gets ID 1 and 0 stays free for null. All
// kinds share the numbering: a blend state followed by a depth state get 1 and 2. This takes the
// log mutex, which is not recursive, so it must not be called with that lock held.
RecordingRealDevice::Handle* RecordingRealDevice::NewHandle()
{
    std::lock_guard<std::mutex> lock(m_LogLock);
    m_Handles.push_back(new Handle{static_cast<int>(m_Handles.size()) + 1});
    return m_Handles.back();
}

void RecordingRealDevice::Clear(uint32_t flags, const ColorRGBAf& color, float depth, int stencil)
{
    Record(Line("Clear %u %g %g %g %g %g %d", flags, color.r, color.g, color.b, color.a, depth, stencil));
}

DeviceBlendState* RecordingRealDevice::CreateBlendState(const GfxBlendState& state)
{
    Record(Line("CreateBlendState %d", state.colorMask));
    // The result is really a Handle behind an opaque type. It may be passed back to this device,
    // which reads its ID, but must not be dereferenced as a blend state or deleted by the caller;
    // the destructor frees it.
    return reinterpret_cast<DeviceBlendState*>(NewHandle());
}

DeviceDepthState* RecordingRealDevice::CreateDepthState(const GfxDepthState& state)
{
    Record(Line("CreateDepthState %d %d", state.writeEnable, state.compare));
    return reinterpret_cast<DeviceDepthState*>(NewHandle());
}

DeviceStencilState* RecordingRealDevice::CreateStencilState(const GfxStencilState& state)
{
    Record(Line("CreateStencilState %d", state.enabled));
    return reinterpret_cast<DeviceStencilState*>(NewHandle());
}

DeviceRasterState* RecordingRealDevice::CreateRasterState(const GfxRasterState& state)
{
    Record(Line("CreateRasterState %d", state.cullMode));
    return reinterpret_cast<DeviceRasterState*>(NewHandle());
}

namespace
{
// Valid only for pointers that came from NewHandle, since the cast cannot check the type. Null
// gives 0, so "SetBlendState 0" in the log means that no state was bound.
int HandleId(const void* handle)
{
    return handle != nullptr ? static_cast<const RecordingRealDevice::Handle*>(handle)->id : 0;
}
} // namespace

void RecordingRealDevice::SetBlendState(const DeviceBlendState* state)
{
    Record(Line("SetBlendState %d", HandleId(state)));
}

void RecordingRealDevice::SetRasterState(const DeviceRasterState* state)
{
    Record(Line("SetRasterState %d", HandleId(state)));
}

void RecordingRealDevice::SetDepthState(const DeviceDepthState* state)
{
    Record(Line("SetDepthState %d", HandleId(state)));
}

void RecordingRealDevice::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    Record(Line("SetStencilState %d %d", HandleId(state), stencilRef));
}

void RecordingRealDevice::SetSRGBWrite(bool enable)
{
    Record(Line("SetSRGBWrite %d", enable ? 1 : 0));
}

void RecordingRealDevice::SetInvertWinding(bool invert)
{
    Record(Line("SetInvertWinding %d", invert ? 1 : 0));
}

void RecordingRealDevice::SetForceCullMode(int cullMode)
{
    Record(Line("SetForceCullMode %d", cullMode));
}

void RecordingRealDevice::SetWireframe(bool wire)
{
    Record(Line("SetWireframe %d", wire ? 1 : 0));
}

// Only elements 0 and 12 reach the line, here and in the view and projection setters, so matrices
// that differ elsewhere look the same in the log.
void RecordingRealDevice::SetWorldMatrix(const Matrix4x4f& matrix)
{
    Record(Line("SetWorldMatrix %g %g", matrix.GetPtr()[0], matrix.GetPtr()[12]));
}

void RecordingRealDevice::SetViewMatrix(const Matrix4x4f& matrix)
{
    Record(Line("SetViewMatrix %g %g", matrix.GetPtr()[0], matrix.GetPtr()[12]));
}

void RecordingRealDevice::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    Record(Line("SetProjectionMatrix %g %g", matrix.GetPtr()[0], matrix.GetPtr()[12]));
}

void RecordingRealDevice::SetLODFade(float fade)
{
    Record(Line("SetLODFade %g", fade));
}

void RecordingRealDevice::SetFrontFaceFlip(bool flip)
{
    Record(Line("SetFrontFaceFlip %d", flip ? 1 : 0));
}

void RecordingRealDevice::SetViewport(const RectInt& rect)
{
    Record(Line("SetViewport %d %d %d %d", rect.x, rect.y, rect.width, rect.height));
}

void RecordingRealDevice::SetScissorRect(const RectInt& rect)
{
    Record(Line("SetScissorRect %d %d %d %d", rect.x, rect.y, rect.width, rect.height));
}

void RecordingRealDevice::DisableScissor()
{
    Record("DisableScissor");
}

// Each binding is formatted on its own and appended, so the 255 character limit applies per
// binding and not to the whole line. Two bindings read like "SetTextures 1 2 (0 0 5) (1 0 6)".
void RecordingRealDevice::SetTextures(ShaderStage stage, int count, const GfxTextureBinding* textures)
{
    std::string line = Line("SetTextures %d %d", stage, count);
    for (int i = 0; i < count; ++i)
        line += Line(" (%d %d %d)", textures[i].textureUnit, textures[i].samplerIndex, textures[i].textureID);
    Record(line);
}

void RecordingRealDevice::SetTextureParams(TextureID texture, const GfxTextureParams& params)
{
    Record(Line("SetTextureParams %d %d %d %d %g %d", texture, params.dimension, params.filter, params.wrap,
                params.mipBias, params.hasMipmaps ? 1 : 0));
}

// Looks at program slot 1 alone. Its parameter bytes are added only when the block array, the
// block and the parameter description are all present; a values size of 3 with bytes 1, 2, 3 gives
// "SetShaders 1 1 2 3".
void RecordingRealDevice::SetShadersThreadable(const GfxPassPrograms& programs, const void* const* blocks)
{
    std::string line = Line("SetShaders %d", programs.programs[1] != nullptr ? 1 : 0);
    if (blocks != nullptr && blocks[1] != nullptr && programs.parameters[1] != nullptr)
    {
        const auto* bytes = static_cast<const uint8_t*>(blocks[1]);
        for (int i = 0; i < programs.parameters[1]->GetValuesSize(); ++i)
            line += Line(" %d", bytes[i]);
    }
    Record(line);
}

IndexBuffer* RecordingRealDevice::CreateIndexBuffer()
{
    Record("CreateIndexBuffer");
    auto* buffer = new IndexBuffer();
    RegisterIndexBuffer(buffer);
    return buffer;
}

VertexBuffer* RecordingRealDevice::CreateVertexBuffer()
{
    Record("CreateVertexBuffer");
    auto* buffer = new VertexBuffer();
    RegisterVertexBuffer(buffer);
    // Remembered so that IsOwnBuffer can tell buffers made here from other pointers, such as the
    // client's proxy objects.
    m_OwnVertexBuffers.push_back(buffer);
    return buffer;
}

// Compares addresses without dereferencing them, so null or a proxy pointer simply gives 0. It
// returns an int because the result goes straight into a %d.
int RecordingRealDevice::IsOwnBuffer(const VertexBuffer* buffer) const
{
    return std::find(m_OwnVertexBuffers.begin(), m_OwnVertexBuffers.end(), buffer) != m_OwnVertexBuffers.end() ? 1 : 0;
}

namespace
{
// Shows at most the first 8 bytes, each with a leading space, and an empty string for null. Four
// bytes of 9 become " 9 9 9 9", the tail of the line the geometry job test looks for.
std::string Bytes(const void* data, size_t size)
{
    std::string text;
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; data != nullptr && i < size && i < 8; ++i)
        text += Line(" %d", bytes[i]);
    return text;
}
} // namespace

void RecordingRealDevice::UpdateIndexBuffer(IndexBuffer* buffer, int usage, int mode, size_t size, const void* data,
                                            uint32_t)
{
    // The buffer's size is updated even when data is null; the line then holds the size with no
    // bytes after it.
    buffer->SetBufferSize(static_cast<uint32_t>(size));
    Record(Line("UpdateIndexBuffer %d %d %zu", usage, mode, size) + Bytes(data, size));
}

void RecordingRealDevice::UpdateVertexBuffer(VertexBuffer* buffer, int usage, int mode, size_t size, const void* data,
                                             uint32_t)
{
    buffer->SetBufferSize(static_cast<uint32_t>(size));
    Record(Line("UpdateVertexBuffer %d %d %zu", usage, mode, size) + Bytes(data, size));
}

// Returns the start of the shared memory whatever the offset is, and index writes use the same
// memory. Writes that are open together therefore overlap, and a test that does this must put the
// same bytes in each, as the geometry job test does.
void* RecordingRealDevice::BeginVertexBufferWrite(VertexBuffer*, size_t offset, size_t size)
{
    Record(Line("BeginVertexBufferWrite %zu %zu", offset, size));
    return m_BufferMemory.data();
}

// Reads back from the start of the shared memory, so the line shows what the caller wrote through
// the pointer from Begin, up to 8 bytes.
void RecordingRealDevice::EndVertexBufferWrite(VertexBuffer*, size_t bytesWritten)
{
    Record(Line("EndVertexBufferWrite %zu", bytesWritten) + Bytes(m_BufferMemory.data(), bytesWritten));
}

void* RecordingRealDevice::BeginIndexBufferWrite(IndexBuffer*, size_t offset, size_t size)
{
    Record(Line("BeginIndexBufferWrite %zu %zu", offset, size));
    return m_BufferMemory.data();
}

void RecordingRealDevice::EndIndexBufferWrite(IndexBuffer*, size_t bytesWritten)
{
    Record(Line("EndIndexBufferWrite %zu", bytesWritten) + Bytes(m_BufferMemory.data(), bytesWritten));
}

void RecordingRealDevice::DeleteIndexBuffer(IndexBuffer* buffer)
{
    // Recorded before the null check, so deleting null still leaves a line. A real buffer is
    // unregistered while it is still alive and only then freed.
    Record("DeleteIndexBuffer");
    if (buffer == nullptr)
        return;
    UnregisterIndexBuffer(buffer);
    delete buffer;
}

void RecordingRealDevice::DeleteVertexBuffer(VertexBuffer* buffer)
{
    Record("DeleteVertexBuffer");
    if (buffer == nullptr)
        return;
    UnregisterVertexBuffer(buffer);
    delete buffer;
}

// Nothing is cached: asking twice for the same layout gives two handles with different IDs. Only
// the format of channel 0 is logged.
VertexDeclaration* RecordingRealDevice::GetVertexDeclaration(const VertexChannelsLayout& layout)
{
    Record(Line("GetVertexDeclaration %d", layout.channels[0].format));
    return reinterpret_cast<VertexDeclaration*>(NewHandle());
}

void RecordingRealDevice::DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                                      const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                                      const ChannelMap& channels)
{
    Record(Line("DrawBuffers index %d streams %d first %d stride %d ranges %d count %d decl %d mask %u",
                indexBuffer != nullptr ? 1 : 0, streamCount, streamCount > 0 && streams[0].buffer != nullptr ? 1 : 0,
                streamCount > 0 ? streams[0].stride : 0, rangeCount, rangeCount > 0 ? ranges[0].indexCount : 0,
                HandleId(declaration), channels.slotMask));
}

// Without a first color target the line reads "-1x-1" and back 0. The back flag compares pointers,
// so it shows whether the caller's target was turned into this device's own back buffer.
void RecordingRealDevice::SetRenderTargets(const RenderTargetSetup& setup)
{
    Record(Line("SetRenderTargets %d color %dx%d back %d", setup.colorCount,
                setup.color[0] != nullptr ? setup.color[0]->width : -1,
                setup.color[0] != nullptr ? setup.color[0]->height : -1, setup.color[0] == m_BackBufferColor ? 1 : 0));
}

RenderSurfaceBase* RecordingRealDevice::CreateRenderColorSurface(TextureID texture, const SurfaceDescription& desc)
{
    Record(Line("CreateRenderColorSurface %d %dx%d", texture, desc.width, desc.height));
    auto* surface = new RenderSurfaceBase();
    surface->textureID = texture;
    surface->width = desc.width;
    surface->height = desc.height;
    return surface;
}

RenderSurfaceBase* RecordingRealDevice::CreateRenderDepthSurface(TextureID texture, const SurfaceDescription& desc)
{
    Record(Line("CreateRenderDepthSurface %d %dx%d", texture, desc.width, desc.height));
    auto* surface = new RenderSurfaceBase();
    surface->colorSurface = false;
    surface->width = desc.width;
    surface->height = desc.height;
    return surface;
}

// Takes the pointer by reference and nulls it for the caller. DeallocRenderSurface takes it by
// value, so there the caller is left to drop its own copy.
void RecordingRealDevice::DestroyRenderSurface(RenderSurfaceBase*& surface)
{
    Record("DestroyRenderSurface");
    delete surface;
    surface = nullptr;
}

RenderSurfaceBase* RecordingRealDevice::AllocRenderSurface(bool colorSurface)
{
    auto* surface = new RenderSurfaceBase();
    surface->colorSurface = colorSurface;
    return surface;
}

// Copies the contents, so the destination then reports the source's texture ID and size. They
// remain two objects, and each still has to be freed.
void RecordingRealDevice::AliasRenderSurface(RenderSurfaceBase* destination, const RenderSurfaceBase* source)
{
    Record("AliasRenderSurface");
    *destination = *source;
}

void RecordingRealDevice::DeallocRenderSurface(RenderSurfaceBase* surface)
{
    Record("DeallocRenderSurface");
    delete surface;
}

void RecordingRealDevice::UploadTexture2D(TextureID texture, int, const uint8_t* data, int dataSize, int, int width,
                                          int height, int, uint32_t, int)
{
    // The sum depends on byte order as well as value: 1, 2, 3 gives (1 * 31 + 2) * 31 + 3 = 1026,
    // while 3, 2, 1 gives 2946. It wraps modulo 2^32, and the data block test computes it the same
    // way, so a lost or swapped piece changes the line.
    uint32_t sum = 0;
    for (int i = 0; data != nullptr && i < dataSize; ++i)
        sum = sum * 31u + data[i];
    Record(Line("UploadTexture2D %d %dx%d %d sum %u", texture, width, height, dataSize, sum));
}

// The call carries no byte count, so the size comes from the region's width, height and format; x
// and y only place it. The caller's data must hold that many bytes, and null data logs a sum of 0.
void RecordingRealDevice::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int mipLevel,
                                                 const RectInt& rect, int format, int colorSpace)
{
    // The bytes the region holds in the format, as the device reads them.
    const int size = CalculateImageSize(rect.width, rect.height, format);
    uint32_t sum = 0;
    for (int i = 0; data != nullptr && i < size; ++i)
        sum = sum * 31u + data[i];
    Record(Line("UploadTextureSubData2D %d level %d at %d %d %dx%d format %d space %d sum %u", texture, mipLevel, rect.x,
                rect.y, rect.width, rect.height, format, colorSpace, sum));
}

void RecordingRealDevice::DeleteTexture(TextureID texture)
{
    Record(Line("DeleteTexture %d", texture));
}

void RecordingRealDevice::BeginFrame()
{
    m_InsideFrame = true;
    Record("BeginFrame");
}

void RecordingRealDevice::EndFrame()
{
    m_InsideFrame = false;
    Record("EndFrame");
}

void RecordingRealDevice::PresentFrame()
{
    Record("PresentFrame");
}

// Seen from the worker tests the two ownership calls are mirrored: the client's acquire command
// arrives here as a release, and its release command as an acquire.
void RecordingRealDevice::AcquireThreadOwnership()
{
    Record("AcquireThreadOwnership");
}

void RecordingRealDevice::ReleaseThreadOwnership()
{
    Record("ReleaseThreadOwnership");
}

void RecordingRealDevice::ImmediateVertex(float x, float y, float z)
{
    Record(Line("ImmediateVertex %g %g %g", x, y, z));
}

void RecordingRealDevice::ImmediateBegin(int primitive, const ChannelMap* channels)
{
    Record(Line("ImmediateBegin %d %u", primitive, channels != nullptr ? channels->slotMask : 0u));
}

// Fills the picture with a fixed byte so a test can see that the caller's own memory was written.
// The buffer must hold width * height * 4 bytes, 16 for a 2x2 capture; null skips the fill and
// still succeeds.
bool RecordingRealDevice::CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba32)
{
    Record(Line("CaptureScreenshot %d %d %d %d", x, y, width, height));
    if (rgba32 != nullptr)
        memset(rgba32, 0x7F, static_cast<size_t>(width) * height * 4);
    return true;
}

bool RecordingRealDevice::ReadbackImage(ImageReference&, int x, int y, int width, int height, int destX, int destY)
{
    Record(Line("ReadbackImage %d %d %d %d %d %d", x, y, width, height, destX, destY));
    return true;
}

GPUSkinPoseBuffer* RecordingRealDevice::CreateGPUSkinPoseBuffer()
{
    Record("CreateGPUSkinPoseBuffer");
    return new GPUSkinPoseBuffer();
}

void RecordingRealDevice::DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* buffer)
{
    Record("DeleteGPUSkinPoseBuffer");
    delete buffer;
}

// Logs element 12 of the last bone, so an array that arrives cut short or shifted shows in the
// line. With 3 bones it reads bones[2]; with none it logs 0 and does not touch the array.
void RecordingRealDevice::UpdateSkinPoseBuffer(GPUSkinPoseBuffer* buffer, const Matrix4x4f* bones, int boneCount)
{
    Record(Line("UpdateSkinPoseBuffer %d %d %g", buffer != nullptr ? 1 : 0, boneCount,
                boneCount > 0 ? bones[boneCount - 1].GetPtr()[12] : 0.0f));
}

void RecordingRealDevice::SkinOnGPU(const GPUSkinningInputs& inputs, VertexBuffer* destination)
{
    Record(Line("SkinOnGPU pose %d source %d skin %d destination %d %d %d %u %d", inputs.pose != nullptr ? 1 : 0,
                IsOwnBuffer(inputs.source.buffer), IsOwnBuffer(inputs.skinStream), IsOwnBuffer(destination),
                inputs.vertexCount, inputs.bonesPerVertex, inputs.channelMask, inputs.runNow ? 1 : 0));
}

void RecordingRealDevice::RunPluginCallback(RenderPluginCallback callback, void* userData)
{
    // Recorded first, so lines the callback causes come after this one. The log lock is already
    // released when the callback runs, so the callback may call back into the device. It runs on
    // the calling thread, before this method returns.
    Record("RunPluginCallback");
    callback(userData);
}

void RecordingRealDevice::RegisterNativeTexture(TextureID texture, intptr_t nativeTexture, int dimension)
{
    Record(Line("RegisterNativeTexture %d %lld %d", texture, static_cast<long long>(nativeTexture), dimension));
}

void RecordingRealDevice::UnregisterNativeTexture(TextureID texture)
{
    Record(Line("UnregisterNativeTexture %d", texture));
}

void RecordingRealDevice::SetGpuProgramDebugName(GpuProgram*, const char* name)
{
    // The name must be a terminated string. The fixed part takes 23 characters, so a name longer
    // than 232 is cut in the log.
    Record(Line("SetGpuProgramDebugName %s", name));
}

void RecordingRealDevice::SetComputeBufferData(ComputeBufferID id, const void* data, size_t size)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < size; ++i)
        sum = sum * 31u + static_cast<const uint8_t*>(data)[i];
    Record(Line("SetComputeBufferData %d %zu sum %u", id, size, sum));
}

void RecordingRealDevice::GetComputeBufferData(ComputeBufferID id, void* destination, size_t size)
{
    Record(Line("GetComputeBufferData %d %zu", id, size));
    // Answers with a pattern taken from the ID: buffer 5 fills the destination with bytes of 5.
    // Only the low byte counts, so 258 would fill with 2.
    memset(destination, id, size);
}

void RecordingRealDevice::CopyComputeBufferCount(ComputeBufferID source, ComputeBufferID destination, uint32_t offset)
{
    Record(Line("CopyComputeBufferCount %d %d %u", source, destination, offset));
}

void RecordingRealDevice::SetRandomWriteTargetTexture(int index, TextureID texture)
{
    Record(Line("SetRandomWriteTargetTexture %d %d", index, texture));
}

void RecordingRealDevice::SetRandomWriteTargetBuffer(int index, ComputeBufferID buffer)
{
    Record(Line("SetRandomWriteTargetBuffer %d %d", index, buffer));
}

void RecordingRealDevice::CreateComputeBuffer(ComputeBufferID id, size_t count, size_t stride, uint32_t flags)
{
    Record(Line("CreateComputeBuffer %d %zu %zu %u", id, count, stride, flags));
}

void RecordingRealDevice::DestroyComputeBuffer(ComputeBufferID id)
{
    Record(Line("DestroyComputeBuffer %d", id));
}

void RecordingRealDevice::DrawNullGeometry(int topology, int vertexCount, int instanceCount)
{
    Record(Line("DrawNullGeometry %d %d %d", topology, vertexCount, instanceCount));
}

void RecordingRealDevice::DrawNullGeometryIndirect(int topology, ComputeBufferID argumentBuffer, uint32_t offset)
{
    Record(Line("DrawNullGeometryIndirect %d %d %u", topology, argumentBuffer, offset));
}

void RecordingRealDevice::GrabIntoRenderTexture(RenderSurfaceBase* surface, int x, int y, int width, int height)
{
    Record(Line("GrabIntoRenderTexture %d %d %d %d %d", surface != nullptr ? surface->textureID : -1, x, y, width,
                height));
}

void RecordingRealDevice::SetTextureDebugName(TextureID texture, const char* name)
{
    Record(Line("SetTextureDebugName %d %s", texture, name));
}

void RecordingRealDevice::SetVertexBufferDebugName(VertexBuffer* buffer, const char* name)
{
    Record(Line("SetVertexBufferDebugName %d %s", buffer != nullptr ? 1 : 0, name));
}

// The caller provides room for count pointers, and each gets its own handle. Only the first size
// is logged, and sizes is not read when count is 0.
void RecordingRealDevice::CreateComputeConstantBuffers(int count, const uint32_t* sizes,
                                                       ComputeConstantBuffer** outBuffers)
{
    Record(Line("CreateComputeConstantBuffers %d first size %u", count, count > 0 ? sizes[0] : 0u));
    for (int i = 0; i < count; ++i)
        outBuffers[i] = reinterpret_cast<ComputeConstantBuffer*>(NewHandle());
}

// Counts the non-null entries: two handles and a null log "3 live 2". Nothing is freed here,
// because the handles stay with the device until its destructor.
void RecordingRealDevice::DestroyComputeConstantBuffers(int count, ComputeConstantBuffer** buffers)
{
    int live = 0;
    for (int i = 0; i < count; ++i)
        live += buffers[i] != nullptr ? 1 : 0;
    Record(Line("DestroyComputeConstantBuffers %d live %d", count, live));
}

void RecordingRealDevice::SetComputeConstantBuffers(int count, ComputeConstantBuffer** buffers, uint32_t dirtyMask,
                                                    const uint8_t*, const uint32_t*, const uint32_t*, const int*)
{
    Record(Line("SetComputeConstantBuffers %d mask %u first %d", count, dirtyMask, HandleId(buffers[0])));
}

void RecordingRealDevice::SetRenderSurfaceFlags(RenderSurfaceBase* surface, uint32_t flagsToSet, uint32_t flagsToKeep)
{
    Record(Line("SetRenderSurfaceFlags %s %u %u", surface == m_BackBufferColor ? "back" : "other", flagsToSet,
                flagsToKeep));
}

GfxDevice::IntPair RecordingRealDevice::QueryTextureResult(int a, int b, int c, int d, int e, int f)
{
    Record(Line("QueryTextureResult %d %d %d %d %d %d", a, b, c, d, e, f));
    // The result is built from the arguments so a test can check the way back too: 1 to 6 returns
    // the pair 3 and 11.
    return {a + b, e + f};
}

void RecordingRealDevice::UploadTextureRaw(TextureID texture, int a, int b, int c, int d, const void* data,
                                           size_t size, uint32_t flags)
{
    // Null is spelled out as "no data", since Bytes returns an empty string both for null and for
    // a size of zero.
    Record(Line("UploadTextureRaw %d %d %d %d %d flags %u", texture, a, b, c, d, flags) +
           (data != nullptr ? Bytes(data, size) : std::string(" no data")));
}

void RecordingRealDevice::SetActiveContext(void* context)
{
    Record(Line("SetActiveContext %zu", static_cast<size_t>(reinterpret_cast<uintptr_t>(context))));
}

ComputeProgram* RecordingRealDevice::CreateComputeProgram(const uint8_t* source, size_t size)
{
    // The source is taken by its size and needs no terminator. It is appended outside Line, so a
    // long source is not cut; "abc" logs "CreateComputeProgram 3 abc".
    Record(Line("CreateComputeProgram %zu ", size) +
           (source != nullptr ? std::string(reinterpret_cast<const char*>(source), size) : std::string("null")));
    return reinterpret_cast<ComputeProgram*>(NewHandle());
}

void RecordingRealDevice::DestroyComputeProgram(ComputeProgram*& program)
{
    // The ID has to be read before the pointer is cleared. The handle itself must not be deleted
    // here, because the destructor deletes everything in m_Handles.
    Record(Line("DestroyComputeProgram %d", HandleId(program)));
    program = nullptr;
}

void RecordingRealDevice::ResolveComputeProgramResources(ComputeProgram* program, ComputeKernelDescription&,
                                                         ComputeConstantBufferList&, ComputeValueList&, bool update)
{
    Record(Line("ResolveComputeProgramResources %d update %d", HandleId(program), update ? 1 : 0));
}

namespace
{
// A missing table prints " null" and a present table with a count of 0 prints nothing, so the two
// can be told apart.
std::string Entries(int count, const int32_t* values)
{
    if (values == nullptr)
        return " null";
    std::string text;
    for (int i = 0; i < count; ++i)
        text += " " + std::to_string(values[i]);
    return text;
}
} // namespace

// Tables print in a fixed order after their count, and a null table keeps its place. One texture 7
// with dimension 2, unit 0 and no sampler table begins "textures 1 7 2 0 null". The random write
// bindings are read as one 32-bit integer per entry.
void RecordingRealDevice::SetComputeResources(const ComputeResourceTables& r)
{
    Record(Line("SetComputeResources textures %d", r.textureCount) + Entries(r.textureCount, r.textures) +
           Entries(r.textureCount, r.textureDimensions) + Entries(r.textureCount, r.textureUnits) +
           Entries(r.textureCount, r.samplerKinds) + Line(" buffers %d", r.bufferCount) +
           Entries(r.bufferCount, r.buffers) + Entries(r.bufferCount, r.bufferCounterOffsets) +
           Line(" writes %d", r.randomWriteCount) +
           Entries(r.randomWriteCount, reinterpret_cast<const int32_t*>(r.randomWriteBindings)) +
           Entries(r.randomWriteCount, r.randomWriteCounterSlots));
}

void RecordingRealDevice::ReservedComputeHook(ComputeProgram* program)
{
    Record(Line("ReservedComputeHook %d", HandleId(program)));
}

void RecordingRealDevice::DispatchComputeProgram(ComputeProgram* program, int groupsX, int groupsY, int groupsZ)
{
    Record(Line("DispatchComputeProgram %d %d %d %d", HandleId(program), groupsX, groupsY, groupsZ));
}

void RecordingRealDevice::AddDynamicBatchStats(int primitives, int vertices, int batchedDraws)
{
    // The qualified call keeps the base class's own handling of the counts working; without the
    // qualifier this method would call itself.
    GfxDevice::AddDynamicBatchStats(primitives, vertices, batchedDraws);
    Record(Line("AddDynamicBatchStats %d %d %d", primitives, vertices, batchedDraws));
}
