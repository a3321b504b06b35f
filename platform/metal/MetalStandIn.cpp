/*
 * Keeps Metal's objects as host-side records: a device makes textures, buffers, libraries and
 * states, a queue makes command buffers, and encoders write their calls into the buffer that made
 * them. Commit puts a buffer on a process-wide pending list, and the next main queue turn takes
 * that list and completes its buffers. Uploads, texture copies and read-backs share one lookup
 * from slice and level to bytes, which checks both. A locked table of live texture addresses turns
 * a raw pointer back into an owning one; the other shared state has no lock.
 */
#include "platform/metal/MetalStandIn.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_set>

namespace
{
// Starts at 1, so the 0 in a recorded call's encoder number can only mean that no encoder made it.
uint64_t g_NextObjectNumber = 1;
bool g_Enabled = false;
// Both kept for the process: what they hold at exit (the device, buffers committed in the last
// frame and the textures their records name) would otherwise be freed after the engine's
// allocator is gone.
std::shared_ptr<MTLDevice>& g_Device = *new std::shared_ptr<MTLDevice>();
// Committed command buffers whose handlers wait for the main queue's next turn; held until
// then, as the system holds a committed buffer until it completed.
std::deque<std::shared_ptr<MTLCommandBuffer>>& g_PendingCompletions =
    *new std::deque<std::shared_ptr<MTLCommandBuffer>>();
// Counts first commits only; neither completing buffers nor disabling the device lowers it.
uint64_t g_CommittedCount = 0;

// Returns the base reference so that each instantiation fits the plain function pointer in
// MTLClass.
template <class T>
MTLObjectRef MakeObject()
{
    return std::make_shared<T>();
}

MTLObjectRef MakeGeneric(const char* name)
{
    return std::make_shared<MTLObject>(name);
}

// The name is pasted into the lambda because only a lambda without captures converts to the
// table's function pointer.
#define NUVRA_MTL_GENERIC(N) {#N, [] { return MakeGeneric(#N); }}
// The plain attachment name makes a colour attachment, so the ClassName of that object is the
// colour class and not the name that was looked up.
const MTLClass kClasses[] = {
    NUVRA_MTL_GENERIC(MTLDepthStencilDescriptor),
    NUVRA_MTL_GENERIC(MTLStencilDescriptor),
    NUVRA_MTL_GENERIC(MTLRenderPipelineDescriptor),
    NUVRA_MTL_GENERIC(MTLRenderPipelineColorAttachmentDescriptor),
    {"MTLRenderPassDescriptor", MakeObject<MTLRenderPassDescriptor>},
    {"MTLRenderPassAttachmentDescriptor", [] { return MakeObject<MTLRenderPassColorAttachmentDescriptor>(); }},
    {"MTLRenderPassColorAttachmentDescriptor", MakeObject<MTLRenderPassColorAttachmentDescriptor>},
    {"MTLRenderPassDepthAttachmentDescriptor", MakeObject<MTLRenderPassDepthAttachmentDescriptor>},
    {"MTLRenderPassStencilAttachmentDescriptor", MakeObject<MTLRenderPassStencilAttachmentDescriptor>},
    NUVRA_MTL_GENERIC(MTLSamplerDescriptor),
    NUVRA_MTL_GENERIC(MTLVertexDescriptor),
    NUVRA_MTL_GENERIC(MTLVertexAttributeDescriptor),
    NUVRA_MTL_GENERIC(MTLVertexBufferLayoutDescriptor),
    {"MTLTextureDescriptor", MakeObject<MTLTextureDescriptor>},
};
#undef NUVRA_MTL_GENERIC

// Compares ASCII ranges directly, so the locale plays no part and bytes above 127 simply count as
// separators, whether char is signed or not.
bool IsIdentifierByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The identifier starting at `pos` (empty when there is none); `pos` moves past it.
std::string_view ReadIdentifier(std::string_view text, size_t& pos)
{
    size_t start = pos;
    while (pos < text.size() && IsIdentifierByte(text[pos]))
        ++pos;
    return text.substr(start, pos - start);
}

void SkipSpace(std::string_view text, size_t& pos)
{
    while (pos < text.size() && IsSpace(text[pos]))
        ++pos;
}
} // namespace

// Numbers follow construction order across all classes. A copied object, such as the descriptor a
// texture keeps, shares its source's number, because the implicit copy constructor does not come
// through here.
MTLObject::MTLObject(std::string_view className) : m_ClassName(className), m_Number(g_NextObjectNumber++)
{
}

// The match is exact and case-sensitive. The result points into a static table, so callers may
// keep it and must not free it.
const MTLClass* MTLClassNamed(std::string_view name)
{
    for (const MTLClass& cls : kClasses)
        if (name == cls.name)
            return &cls;
    return nullptr;
}

uint32_t MTLPixelFormatBytesPerPixel(MTLPixelFormat format)
{
    switch (format)
    {
    case MTLPixelFormatA8Unorm:
    case MTLPixelFormatR8Unorm:
    case MTLPixelFormatR8Unorm_sRGB:
    case MTLPixelFormatStencil8:
        return 1;
    case MTLPixelFormatR16Unorm:
    case MTLPixelFormatR16Float:
    case MTLPixelFormatB5G6R5Unorm:
    case MTLPixelFormatA1BGR5Unorm:
    case MTLPixelFormatABGR4Unorm:
        return 2;
    case MTLPixelFormatR32Uint:
    case MTLPixelFormatR32Float:
    case MTLPixelFormatRG16Float:
    case MTLPixelFormatRGBA8Unorm:
    case MTLPixelFormatRGBA8Unorm_sRGB:
    case MTLPixelFormatBGRA8Unorm:
    case MTLPixelFormatBGRA8Unorm_sRGB:
    case MTLPixelFormatRGB10A2Unorm:
    case MTLPixelFormatRG11B10Float:
    case MTLPixelFormatDepth32Float:
        return 4;
    case MTLPixelFormatRG32Uint:
    case MTLPixelFormatRG32Float:
    case MTLPixelFormatRGBA16Float:
        return 8;
    case MTLPixelFormatRGBA32Uint:
    case MTLPixelFormatRGBA32Float:
        return 16;
    // The invalid format and the PVRTC, EAC and ETC2 formats end here. Texture code takes 0 to
    // mean that no bytes are kept.
    default:
        return 0;
    }
}

namespace
{
// The addresses of the live textures.
std::mutex& LiveTexturesLock()
{
    static std::mutex lock;
    return lock;
}
// Kept for the process: textures still held at exit (a display's drawable) leave it after the
// statics are gone, and the engine's allocator ignores frees by then.
std::unordered_set<const MTLTexture*>& LiveTextures()
{
    static auto* textures = new std::unordered_set<const MTLTexture*>();
    return *textures;
}
} // namespace

// Removes the address before the members and the memory go, so a later object at the same address
// is not mistaken for this texture.
MTLTexture::~MTLTexture()
{
    const std::lock_guard<std::mutex> hold(LiveTexturesLock());
    LiveTextures().erase(this);
}

std::shared_ptr<MTLTexture> MTLTexture::FromNativePointer(intptr_t pointer)
{
    // The pointer is only compared as an address until the table confirms it; reading through it
    // earlier could touch freed memory. The lock is held until the strong reference exists, since
    // otherwise the destructor could finish between lookup and use.
    const auto* texture = reinterpret_cast<const MTLTexture*>(pointer);
    const std::lock_guard<std::mutex> hold(LiveTexturesLock());
    if (texture == nullptr || LiveTextures().count(texture) == 0)
        return nullptr;
    // Null while the texture is being destroyed (its destructor waits for the lock).
    return std::const_pointer_cast<MTLTexture>(texture->weak_from_this().lock());
}

MTLTexture::MTLTexture(const MTLTextureDescriptor& descriptor) : MTLObject("MTLTexture"), m_Descriptor(descriptor)
{
    {
        // The inner block releases the lock before the levels are allocated. A lookup during
        // construction finds the address but still gets null, because no shared pointer owns the
        // object yet.
        const std::lock_guard<std::mutex> hold(LiveTexturesLock());
        LiveTextures().insert(this);
    }
    // Type 5 has six slices whatever arrayLength says, and type 7 takes its depth. With type 7,
    // depth 4 and 3 levels there are 12 entries, and slice 2, level 1 is entry 2 * 3 + 1 = 7.
    const uint32_t slices = std::max(1u, descriptor.textureType == 5   ? 6u
                                         : descriptor.textureType == 7 ? descriptor.depth
                                                                       : descriptor.arrayLength);
    const uint32_t levels = std::max(1u, descriptor.mipmapLevelCount);
    const uint32_t pixelBytes = MTLPixelFormatBytesPerPixel(descriptor.pixelFormat);
    m_Levels.resize(size_t(slices) * levels);
    for (uint32_t s = 0; s < slices; ++s)
        for (uint32_t l = 0; l < levels; ++l)
        {
            // Each level halves, rounding down but never below 1: a width of 5 gives 5, 2, 1.
            const size_t w = std::max(1u, descriptor.width >> l);
            const size_t h = std::max(1u, descriptor.height >> l);
            // With 0 bytes per pixel the entry exists but stays empty.
            m_Levels[size_t(s) * levels + l].assign(w * h * pixelBytes, 0);
        }
}

std::vector<uint8_t>& MTLTexture::Level(uint32_t slice, uint32_t level)
{
    // One empty vector serves misses on all textures. It is cleared on every miss because callers
    // get a mutable reference and may have filled it.
    static std::vector<uint8_t> none;
    const uint32_t levels = std::max(1u, m_Descriptor.mipmapLevelCount);
    const size_t index = size_t(slice) * levels + level;
    // The level needs its own test: with 3 levels, slice 0, level 3 gives index 3, which is a
    // valid entry but belongs to slice 1, level 0.
    if (level >= levels || index >= m_Levels.size())
    {
        none.clear();
        return none;
    }
    return m_Levels[index];
}

bool MTLTexture::ReplaceRegion(uint32_t x, uint32_t y, uint32_t width, uint32_t height, uint32_t level,
                               uint32_t slice, const void* bytes, size_t bytesPerRow)
{
    // Counted before any check, so refused uploads count too, as do the writes made by
    // CopyTexture.
    ++m_ReplaceCount;
    const uint32_t pixelBytes = MTLPixelFormatBytesPerPixel(m_Descriptor.pixelFormat);
    std::vector<uint8_t>& data = Level(slice, level);
    // The 64-bit sizes keep the bounds tests from wrapping: x = 4294967295 with width 2 adds up to
    // 4294967297, where 32 bits would give 1 and pass.
    const uint64_t levelWidth = std::max(1u, m_Descriptor.width >> level);
    const uint64_t levelHeight = std::max(1u, m_Descriptor.height >> level);
    // Formats without bytes have empty levels, so emptiness cannot tell an existing level from a
    // missing one; the level number is compared instead.
    if (pixelBytes == 0)
        return level < std::max(1u, m_Descriptor.mipmapLevelCount) && uint64_t(x) + width <= levelWidth &&
               uint64_t(y) + height <= levelHeight;
    if (data.empty() || uint64_t(x) + width > levelWidth || uint64_t(y) + height > levelHeight)
        return false;
    const uint8_t* source = static_cast<const uint8_t*>(bytes);
    // The source advances by the caller's stride, the level by its own packed width. In a level 8
    // pixels wide with 4 bytes each, x = 2, y = 1 starts at byte (1 * 8 + 2) * 4 = 40.
    for (uint32_t row = 0; row < height; ++row)
        std::memcpy(&data[((y + row) * levelWidth + x) * pixelBytes], source + row * bytesPerRow,
                    size_t(width) * pixelBytes);
    return true;
}

bool MTLTexture::GetBytes(void* destination, size_t bytesPerRow, uint32_t x, uint32_t y, uint32_t width,
                          uint32_t height, uint32_t level, uint32_t slice) const
{
    const uint32_t pixelBytes = MTLPixelFormatBytesPerPixel(m_Descriptor.pixelFormat);
    // The cast is needed only because Level is not const; the bytes are just read.
    const std::vector<uint8_t>& data = const_cast<MTLTexture*>(this)->Level(slice, level);
    const uint64_t levelWidth = std::max(1u, m_Descriptor.width >> level);
    const uint64_t levelHeight = std::max(1u, m_Descriptor.height >> level);
    // Unlike ReplaceRegion, formats without bytes fail here, and on failure the destination is
    // left untouched.
    if (pixelBytes == 0 || data.empty() || uint64_t(x) + width > levelWidth || uint64_t(y) + height > levelHeight)
        return false;
    uint8_t* out = static_cast<uint8_t*>(destination);
    for (uint32_t row = 0; row < height; ++row)
        std::memcpy(out + row * bytesPerRow, &data[((y + row) * levelWidth + x) * pixelBytes],
                    size_t(width) * pixelBytes);
    return true;
}

// Zero-filled and never resized, so the pointer from Contents stays valid as long as the buffer
// lives.
MTLBuffer::MTLBuffer(size_t length) : MTLObject("MTLBuffer"), m_Bytes(length, 0)
{
}

int MTLScanFunction(std::string_view source, std::string_view name)
{
    // An empty name would equal the empty identifier read before a bracket, so "vertex void ("
    // would count as a match.
    if (name.empty())
        return 0;
    size_t pos = 0;
    while (pos < source.size())
    {
        if (!IsIdentifierByte(source[pos]))
        {
            ++pos;
            continue;
        }
        const bool wordStart = pos == 0 || !IsIdentifierByte(source[pos - 1]);
        std::string_view word = ReadIdentifier(source, pos);
        if (!wordStart || (word != "vertex" && word != "fragment"))
            continue;
        // A separate cursor tries the declaration, so a failed try uses up no text. In "vertex
        // fragment half4 f(" the first try takes fragment as the return type and half4 as the
        // name; the scan then resumes at fragment and finds f with stage 2.
        size_t cursor = pos;
        SkipSpace(source, cursor);
        if (ReadIdentifier(source, cursor).empty()) // the return type
            continue;
        SkipSpace(source, cursor);
        if (ReadIdentifier(source, cursor) == name)
        {
            SkipSpace(source, cursor);
            // The bracket must follow the name, so a variable declared the same way is not taken
            // for a function.
            if (cursor < source.size() && source[cursor] == '(')
                return word == "vertex" ? 1 : 2;
        }
    }
    return 0;
}

// Each call makes a new function object, and error is left unchanged on success.
std::shared_ptr<MTLFunction> MTLLibrary::NewFunctionWithName(std::string_view name, std::string* error) const
{
    const int stage = MTLScanFunction(m_Source, name);
    if (stage == 0)
    {
        if (error != nullptr)
            *error = "Function " + std::string(name) + " was not found in the library";
        return nullptr;
    }
    return std::make_shared<MTLFunction>(name, stage == 1);
}

// The owner is a plain pointer: an encoder does not keep its command buffer alive, so whoever
// records must hold the buffer. The record holds the objects passed in for as long as it exists.
void MTLCommandEncoder::Record(std::string_view selector, std::vector<double> values, std::vector<MTLObjectRef> objects)
{
    if (m_Ended)
        return;
    m_Owner->MutableRecord().push_back(
        {ClassName(), ObjectNumber(), std::string(selector), std::move(objects), std::move(values)});
}

void MTLCommandEncoder::EndEncoding()
{
    // Must come before the flag is set, because Record drops everything afterwards. A second call
    // therefore adds nothing.
    Record("endEncoding");
    m_Ended = true;
}

void MTLBlitCommandEncoder::CopyTexture(const std::shared_ptr<MTLTexture>& source, uint32_t sourceX, uint32_t sourceY,
                                        uint32_t width, uint32_t height, const std::shared_ptr<MTLTexture>& destination,
                                        uint32_t destX, uint32_t destY)
{
    Record("copyFromTexture:toTexture:", {double(sourceX), double(sourceY), double(width), double(height),
                                           double(destX), double(destY)},
           {source, destination});
    // Record drops a call after the end silently, so the flag is tested again here to keep the
    // bytes from moving as well.
    if (!source || !destination || m_Ended)
        return;
    const uint32_t pixelBytes = MTLPixelFormatBytesPerPixel(source->PixelFormat());
    // Only the pixel sizes must agree; bytes are copied raw, so RGBA8 to BGRA8 passes without
    // swapping channels.
    if (pixelBytes == 0 || pixelBytes != MTLPixelFormatBytesPerPixel(destination->PixelFormat()))
        return;
    // The region goes through a temporary copy, so source and destination may be the same texture
    // with overlapping regions. Both sides use slice 0, level 0.
    std::vector<uint8_t> rows(size_t(width) * height * pixelBytes);
    if (source->GetBytes(rows.data(), size_t(width) * pixelBytes, sourceX, sourceY, width, height, 0, 0))
        destination->ReplaceRegion(destX, destY, width, height, 0, 0, rows.data(), size_t(width) * pixelBytes);
}

void MTLBlitCommandEncoder::GenerateMipmaps(const std::shared_ptr<MTLTexture>& texture)
{
    // Only the call is recorded; the smaller levels keep the bytes they had.
    Record("generateMipmapsForTexture:", {}, {texture});
}

std::shared_ptr<MTLRenderCommandEncoder> MTLCommandBuffer::RenderCommandEncoder(
    std::shared_ptr<MTLRenderPassDescriptor> descriptor)
{
    auto encoder = std::make_shared<MTLRenderCommandEncoder>(*this);
    // The encoder and the record share the caller's descriptor, so later changes to it show in
    // both.
    encoder->passDescriptor = descriptor;
    encoder->Record("renderCommandEncoderWithDescriptor:", {}, {descriptor});
    return encoder;
}

std::shared_ptr<MTLBlitCommandEncoder> MTLCommandBuffer::BlitCommandEncoder()
{
    auto encoder = std::make_shared<MTLBlitCommandEncoder>(*this);
    encoder->Record("blitCommandEncoder");
    return encoder;
}

void MTLCommandBuffer::AddCompletedHandler(std::function<void(MTLCommandBuffer&)> handler)
{
    // Handlers must be added before the buffer completes; Complete runs its list once, and one
    // added later would stay unused.
    m_Handlers.push_back(std::move(handler));
}

std::shared_ptr<MTLDrawable> CAMetalLayer::NextDrawable()
{
    if (!device || drawableWidth == 0 || drawableHeight == 0 || withholdDrawables)
        return nullptr;
    MTLTextureDescriptor desc;
    desc.width = drawableWidth;
    desc.height = drawableHeight;
    desc.pixelFormat = pixelFormat;
    ++drawablesMade;
    // Every call makes a new zero-filled texture; drawables are not reused.
    return std::make_shared<MTLDrawable>(device->NewTexture(desc));
}

void MTLCommandBuffer::PresentDrawable(const std::shared_ptr<MTLDrawable>& drawable)
{
    // Written straight to the buffer's record, so it is kept even if an encoder has ended, and a
    // null drawable is recorded too. The present count rises now, not at commit.
    m_Record.push_back({{}, 0, "presentDrawable:", {drawable}, {}});
    if (drawable)
        ++drawable->presentCount;
}

void MTLCommandBuffer::Commit()
{
    if (m_Committed)
        return;
    m_Committed = true;
    ++g_CommittedCount;
    m_Record.push_back({{}, 0, "commit", {}, {}});
    // The buffer must already be owned by a shared pointer, as those from MTLCommandQueue are, or
    // shared_from_this throws. The list then keeps it alive even if the caller lets go.
    g_PendingCompletions.push_back(shared_from_this());
}

void MTLCommandBuffer::Complete()
{
    if (m_Completed)
        return;
    // Set before the handlers run, so a handler that waits on this same buffer returns at once
    // instead of recursing.
    m_Completed = true;
    std::vector<std::function<void(MTLCommandBuffer&)>> handlers;
    // The handlers are moved out first, so one that adds another handler cannot invalidate the
    // loop.
    handlers.swap(m_Handlers);
    for (auto& handler : handlers)
        handler(*this);
}

void MTLCommandBuffer::WaitUntilCompleted()
{
    // An uncommitted buffer returns at once without running anything. A committed one stays on the
    // pending list, where the later turn finds it completed and runs nothing twice.
    if (m_Committed)
        Complete();
}

std::shared_ptr<MTLCommandBuffer> MTLCommandQueue::CommandBuffer()
{
    ++m_BufferCount;
    return std::make_shared<MTLCommandBuffer>();
}

std::shared_ptr<MTLBuffer> MTLDevice::NewBuffer(size_t length, const void* bytes)
{
    auto buffer = std::make_shared<MTLBuffer>(length);
    // Without source bytes the buffer keeps its zeros; a zero length skips the copy, as Contents
    // may then be null.
    if (bytes != nullptr && length != 0)
        std::memcpy(buffer->Contents(), bytes, length);
    return buffer;
}

std::shared_ptr<MTLTexture> MTLDevice::NewTexture(const MTLTextureDescriptor& descriptor)
{
    return std::make_shared<MTLTexture>(descriptor);
}

std::shared_ptr<MTLLibrary> MTLDevice::NewLibraryWithSource(std::string_view source)
{
    return std::make_shared<MTLLibrary>(source);
}

std::shared_ptr<MTLStateObject> MTLDevice::NewState(std::string_view className, std::vector<double> summary)
{
    // Counts creations per class name. Equal summaries still give separate objects, each counted.
    auto it = std::find_if(m_StateCounts.begin(), m_StateCounts.end(),
                           [&](const auto& entry) { return entry.first == className; });
    if (it == m_StateCounts.end())
        m_StateCounts.emplace_back(std::string(className), 1);
    else
        ++it->second;
    return std::make_shared<MTLStateObject>(className, std::move(summary));
}

std::shared_ptr<MTLStateObject> MTLDevice::NewRenderPipelineState(std::vector<double> summary,
                                                                  const std::vector<uint32_t>& attributeFormats,
                                                                  MTLError* error)
{
    // The first zero format decides the error: with zeros at positions 1 and 2 the message names
    // position 1. An empty list passes.
    for (size_t i = 0; i < attributeFormats.size(); ++i)
    {
        if (attributeFormats[i] != 0)
            continue;
        if (error != nullptr)
            *error = {"Invalid vertex attribute format",
                      "Vertex attribute at position " + std::to_string(i) + " has an invalid format."};
        return nullptr;
    }
    return NewState("MTLRenderPipelineState", std::move(summary));
}

int MTLDevice::StateCount(std::string_view className) const
{
    for (const auto& entry : m_StateCounts)
        if (entry.first == className)
            return entry.second;
    return 0;
}

void MTLEnableRecordingDevice(bool enable)
{
    g_Enabled = enable;
    // Drops only this reference: holders keep the old device alive, while enabling again leads to
    // a new device whose state counts start at zero. Pending buffers stay queued.
    if (!enable)
        g_Device.reset();
}

bool MTLIsRecordingDeviceEnabled()
{
    return g_Enabled;
}

std::shared_ptr<MTLDevice> MTLCreateSystemDefaultDevice()
{
    if (!g_Enabled)
        return nullptr;
    if (!g_Device)
        g_Device = std::make_shared<MTLDevice>();
    return g_Device;
}

uint64_t MTLCommittedCommandBufferCount()
{
    return g_CommittedCount;
}

int MTLRunMainQueueTurn()
{
    std::deque<std::shared_ptr<MTLCommandBuffer>> turn;
    // Taking the whole list first means a buffer committed by a handler waits for the next turn,
    // and the loop never walks a deque that is growing.
    turn.swap(g_PendingCompletions);
    for (auto& buffer : turn)
        buffer->Complete();
    // Counts the buffers taken, including those that WaitUntilCompleted had already completed.
    return int(turn.size());
}
