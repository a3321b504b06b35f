// The Metal framework as this host offers it: a recording layer. Objects are plain C++ records
// named by their Metal class; every call on an encoder is appended to its command buffer's
// record (a selector and its arguments) and nothing is drawn. Buffers and textures hold host
// memory, so uploads, blits and read-backs move real bytes. Committed command buffers fire their
// completion handlers in commit order on the main queue's next turn (`MTLRunMainQueueTurn`).
//
// The layer is off until the host enables it: `MTLCreateSystemDefaultDevice` answers null before
// `MTLEnableRecordingDevice(true)`.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class MTLObject;
class MTLTexture;
class MTLBuffer;
class MTLCommandBuffer;

// Metal's enumeration values the engine uses.
enum MTLLoadAction : uint32_t
{
    MTLLoadActionDontCare = 0,
    MTLLoadActionLoad = 1,
    MTLLoadActionClear = 2,
};
enum MTLStoreAction : uint32_t
{
    MTLStoreActionDontCare = 0,
    MTLStoreActionStore = 1,
    MTLStoreActionMultisampleResolve = 2,
};
enum MTLPixelFormat : uint32_t
{
    MTLPixelFormatInvalid = 0,
    MTLPixelFormatA8Unorm = 1,
    MTLPixelFormatR8Unorm = 10,
    MTLPixelFormatR8Unorm_sRGB = 11,
    MTLPixelFormatR16Unorm = 20,
    MTLPixelFormatR16Float = 25,
    MTLPixelFormatB5G6R5Unorm = 40,
    MTLPixelFormatA1BGR5Unorm = 41,
    MTLPixelFormatABGR4Unorm = 42,
    MTLPixelFormatR32Uint = 53,
    MTLPixelFormatR32Float = 55,
    MTLPixelFormatRG16Float = 65,
    MTLPixelFormatRGBA8Unorm = 70,
    MTLPixelFormatRGBA8Unorm_sRGB = 71,
    MTLPixelFormatBGRA8Unorm = 80,
    MTLPixelFormatBGRA8Unorm_sRGB = 81,
    MTLPixelFormatRGB10A2Unorm = 90,
    MTLPixelFormatRG11B10Float = 92,
    MTLPixelFormatRG32Uint = 103,
    MTLPixelFormatRG32Float = 105,
    MTLPixelFormatRGBA16Float = 115,
    MTLPixelFormatRGBA32Uint = 123,
    MTLPixelFormatRGBA32Float = 125,
    MTLPixelFormatPVRTC_RGB_2BPP = 160,
    MTLPixelFormatPVRTC_RGB_2BPP_sRGB = 161,
    MTLPixelFormatPVRTC_RGB_4BPP = 162,
    MTLPixelFormatPVRTC_RGB_4BPP_sRGB = 163,
    MTLPixelFormatPVRTC_RGBA_2BPP = 164,
    MTLPixelFormatPVRTC_RGBA_2BPP_sRGB = 165,
    MTLPixelFormatPVRTC_RGBA_4BPP = 166,
    MTLPixelFormatPVRTC_RGBA_4BPP_sRGB = 167,
    MTLPixelFormatEAC_R11Unorm = 170,
    MTLPixelFormatEAC_R11Snorm = 172,
    MTLPixelFormatEAC_RG11Unorm = 174,
    MTLPixelFormatEAC_RG11Snorm = 176,
    MTLPixelFormatEAC_RGBA8 = 178,
    MTLPixelFormatEAC_RGBA8_sRGB = 179,
    MTLPixelFormatETC2_RGB8 = 180,
    MTLPixelFormatETC2_RGB8_sRGB = 181,
    MTLPixelFormatETC2_RGB8A1 = 182,
    MTLPixelFormatETC2_RGB8A1_sRGB = 183,
    MTLPixelFormatDepth32Float = 252,
    MTLPixelFormatStencil8 = 253,
};
enum MTLPrimitiveType : uint32_t
{
    MTLPrimitiveTypePoint = 0,
    MTLPrimitiveTypeLine = 1,
    MTLPrimitiveTypeLineStrip = 2,
    MTLPrimitiveTypeTriangle = 3,
    MTLPrimitiveTypeTriangleStrip = 4,
};

// A Metal object: its class name and a sequence number in the process (for records and printing).
class MTLObject
{
public:
    explicit MTLObject(std::string_view className);
    virtual ~MTLObject() = default;
    const std::string& ClassName() const { return m_ClassName; }
    uint64_t ObjectNumber() const { return m_Number; }
    const std::string& Label() const { return m_Label; }
    void SetLabel(std::string_view label) { m_Label = label; }

private:
    std::string m_ClassName;
    std::string m_Label;
    uint64_t m_Number;
};

using MTLObjectRef = std::shared_ptr<MTLObject>;

// One recorded call: the encoder that made it (by class and object number; none for calls on
// the command buffer itself), the selector, the objects it was given (held strongly) and its
// numbers.
struct MTLRecordedCall
{
    std::string encoderClass;
    uint64_t encoderNumber = 0;
    std::string selector;
    std::vector<MTLObjectRef> objects;
    std::vector<double> values;
};

// ---- Descriptors (made from the class objects of `MTLClassNamed`) ----

class MTLRenderPassAttachmentDescriptor : public MTLObject
{
public:
    using MTLObject::MTLObject;
    std::shared_ptr<MTLTexture> texture;
    std::shared_ptr<MTLTexture> resolveTexture;
    uint32_t level = 0;
    uint32_t slice = 0;
    MTLLoadAction loadAction = MTLLoadActionDontCare;
    MTLStoreAction storeAction = MTLStoreActionDontCare;
};
class MTLRenderPassColorAttachmentDescriptor : public MTLRenderPassAttachmentDescriptor
{
public:
    MTLRenderPassColorAttachmentDescriptor() : MTLRenderPassAttachmentDescriptor("MTLRenderPassColorAttachmentDescriptor") {}
    double clearColor[4] = {0, 0, 0, 1};
};
class MTLRenderPassDepthAttachmentDescriptor : public MTLRenderPassAttachmentDescriptor
{
public:
    MTLRenderPassDepthAttachmentDescriptor() : MTLRenderPassAttachmentDescriptor("MTLRenderPassDepthAttachmentDescriptor") {}
    double clearDepth = 1.0;
};
class MTLRenderPassStencilAttachmentDescriptor : public MTLRenderPassAttachmentDescriptor
{
public:
    MTLRenderPassStencilAttachmentDescriptor()
        : MTLRenderPassAttachmentDescriptor("MTLRenderPassStencilAttachmentDescriptor")
    {
    }
    uint32_t clearStencil = 0;
};
class MTLRenderPassDescriptor : public MTLObject
{
public:
    MTLRenderPassDescriptor() : MTLObject("MTLRenderPassDescriptor") {}
    std::shared_ptr<MTLRenderPassColorAttachmentDescriptor> colorAttachments[8];
    std::shared_ptr<MTLRenderPassDepthAttachmentDescriptor> depthAttachment;
    std::shared_ptr<MTLRenderPassStencilAttachmentDescriptor> stencilAttachment;
};

class MTLTextureDescriptor : public MTLObject
{
public:
    MTLTextureDescriptor() : MTLObject("MTLTextureDescriptor") {}
    uint32_t textureType = 2; // 2D
    MTLPixelFormat pixelFormat = MTLPixelFormatRGBA8Unorm;
    uint32_t width = 1;
    uint32_t height = 1;
    uint32_t depth = 1;
    uint32_t mipmapLevelCount = 1;
    uint32_t sampleCount = 1;
    uint32_t arrayLength = 1;
};

// A descriptor class object: its name and how to make an instance.
struct MTLClass
{
    const char* name;
    MTLObjectRef (*make)();
};
// The class object of that name in the framework bundle, or null.
const MTLClass* MTLClassNamed(std::string_view name);

// ---- Resources ----

// Bytes of a texture format per pixel (0 for block-compressed and unknown formats).
uint32_t MTLPixelFormatBytesPerPixel(MTLPixelFormat format);

class MTLTexture : public MTLObject, public std::enable_shared_from_this<MTLTexture>
{
public:
    explicit MTLTexture(const MTLTextureDescriptor& descriptor);
    ~MTLTexture() override;
    MTLTexture(const MTLTexture&) = delete;
    MTLTexture& operator=(const MTLTexture&) = delete;
    // The live texture at a native pointer (the address the engine hands out as a texture's
    // native pointer), held once more; null for an address that is no live texture, so a pointer
    // from script code never reaches a texture that is gone. Any thread.
    static std::shared_ptr<MTLTexture> FromNativePointer(intptr_t pointer);
    const MTLTextureDescriptor& Descriptor() const { return m_Descriptor; }
    uint32_t Width() const { return m_Descriptor.width; }
    uint32_t Height() const { return m_Descriptor.height; }
    MTLPixelFormat PixelFormat() const { return m_Descriptor.pixelFormat; }
    // Host memory of one level of one slice (rows top-down, tightly packed); empty outside. A
    // cube keeps its faces as six slices, a 3D texture its depth images as slices (each level
    // keeps the full depth).
    std::vector<uint8_t>& Level(uint32_t slice, uint32_t level);
    // `replaceRegion:`: copies rows of `bytesPerRow` into the region; false (nothing copied)
    // when the region leaves the level. Block-compressed formats keep no bytes: the call is
    // counted and answers true when the level exists.
    bool ReplaceRegion(uint32_t x, uint32_t y, uint32_t width, uint32_t height, uint32_t level, uint32_t slice,
                       const void* bytes, size_t bytesPerRow);
    bool GetBytes(void* destination, size_t bytesPerRow, uint32_t x, uint32_t y, uint32_t width, uint32_t height,
                  uint32_t level, uint32_t slice) const;
    // Levels uploaded so far (counted by `ReplaceRegion`).
    uint32_t ReplaceCount() const { return m_ReplaceCount; }

private:
    MTLTextureDescriptor m_Descriptor;
    std::vector<std::vector<uint8_t>> m_Levels; // slice-major
    uint32_t m_ReplaceCount = 0;
};

class MTLBuffer : public MTLObject
{
public:
    explicit MTLBuffer(size_t length);
    size_t Length() const { return m_Bytes.size(); }
    uint8_t* Contents() { return m_Bytes.data(); }

private:
    std::vector<uint8_t> m_Bytes;
};

// A compiled library: keeps its source text and answers functions by name.
class MTLFunction : public MTLObject
{
public:
    MTLFunction(std::string_view name, bool vertex) : MTLObject("MTLFunction"), m_Name(name), m_Vertex(vertex) {}
    const std::string& Name() const { return m_Name; }
    bool IsVertexFunction() const { return m_Vertex; }

private:
    std::string m_Name;
    bool m_Vertex;
};
class MTLLibrary : public MTLObject
{
public:
    explicit MTLLibrary(std::string_view source) : MTLObject("MTLLibrary"), m_Source(source) {}
    const std::string& Source() const { return m_Source; }
    // `newFunctionWithName:`: a function the text declares (`vertex`/`fragment` followed by a
    // return type and the name), else null with `error` set to a localized reason.
    std::shared_ptr<MTLFunction> NewFunctionWithName(std::string_view name, std::string* error) const;

private:
    std::string m_Source;
};
// Whether the program text declares a function of that name, and its stage: 1 vertex, 2
// fragment, 0 not found. Reads only the text's bytes, whatever they are.
int MTLScanFunction(std::string_view source, std::string_view name);

// Opaque states: the descriptor's summary is kept for records and tests.
class MTLStateObject : public MTLObject
{
public:
    MTLStateObject(std::string_view className, std::vector<double> summary)
        : MTLObject(className), m_Summary(std::move(summary))
    {
    }
    const std::vector<double>& Summary() const { return m_Summary; }

private:
    std::vector<double> m_Summary;
};

// ---- Encoders and command buffers ----

class MTLCommandEncoder : public MTLObject
{
public:
    MTLCommandEncoder(std::string_view className, MTLCommandBuffer& owner) : MTLObject(className), m_Owner(&owner) {}
    // Appends one call to the owning command buffer's record (nothing after `endEncoding`).
    void Record(std::string_view selector, std::vector<double> values = {}, std::vector<MTLObjectRef> objects = {});
    void EndEncoding();
    bool HasEnded() const { return m_Ended; }

protected:
    MTLCommandBuffer* m_Owner;
    bool m_Ended = false;
};
class MTLRenderCommandEncoder : public MTLCommandEncoder
{
public:
    explicit MTLRenderCommandEncoder(MTLCommandBuffer& owner) : MTLCommandEncoder("MTLRenderCommandEncoder", owner) {}
    std::shared_ptr<MTLRenderPassDescriptor> passDescriptor;
};
class MTLBlitCommandEncoder : public MTLCommandEncoder
{
public:
    explicit MTLBlitCommandEncoder(MTLCommandBuffer& owner) : MTLCommandEncoder("MTLBlitCommandEncoder", owner) {}
    // `copyFromTexture:...toTexture:...`: records the call and copies the bytes when both
    // textures have the same pixel size and the region fits both.
    void CopyTexture(const std::shared_ptr<MTLTexture>& source, uint32_t sourceX, uint32_t sourceY, uint32_t width,
                     uint32_t height, const std::shared_ptr<MTLTexture>& destination, uint32_t destX, uint32_t destY);
    void GenerateMipmaps(const std::shared_ptr<MTLTexture>& texture);
};

class MTLDrawable : public MTLObject
{
public:
    explicit MTLDrawable(std::shared_ptr<MTLTexture> texture) : MTLObject("CAMetalDrawable"), texture(std::move(texture)) {}
    std::shared_ptr<MTLTexture> texture;
    int presentCount = 0;
};

class MTLCommandBuffer : public MTLObject, public std::enable_shared_from_this<MTLCommandBuffer>
{
public:
    MTLCommandBuffer() : MTLObject("MTLCommandBuffer") {}
    std::shared_ptr<MTLRenderCommandEncoder> RenderCommandEncoder(std::shared_ptr<MTLRenderPassDescriptor> descriptor);
    std::shared_ptr<MTLBlitCommandEncoder> BlitCommandEncoder();
    void AddCompletedHandler(std::function<void(MTLCommandBuffer&)> handler);
    void PresentDrawable(const std::shared_ptr<MTLDrawable>& drawable);
    // Queues the completion handlers for the main queue's next turn; a second commit is ignored.
    void Commit();
    bool IsCommitted() const { return m_Committed; }
    bool IsCompleted() const { return m_Completed; }
    // `waitUntilCompleted`: runs this buffer's handlers now when they have not run.
    void WaitUntilCompleted();

    const std::vector<MTLRecordedCall>& Record() const { return m_Record; }
    std::vector<MTLRecordedCall>& MutableRecord() { return m_Record; }
    void Complete();

private:
    std::vector<MTLRecordedCall> m_Record;
    std::vector<std::function<void(MTLCommandBuffer&)>> m_Handlers;
    bool m_Committed = false;
    bool m_Completed = false;
};

class MTLCommandQueue : public MTLObject
{
public:
    MTLCommandQueue() : MTLObject("MTLCommandQueue") {}
    std::shared_ptr<MTLCommandBuffer> CommandBuffer();
    // How many command buffers this queue made.
    uint64_t CommandBufferCount() const { return m_BufferCount; }

private:
    uint64_t m_BufferCount = 0;
};

// The reason a device refused to make an object.
struct MTLError
{
    std::string localizedDescription;
    std::string localizedFailureReason;
};

class MTLDevice : public MTLObject
{
public:
    MTLDevice() : MTLObject("MTLDevice") {}
    std::string name = "Recording Metal Device";
    std::shared_ptr<MTLCommandQueue> NewCommandQueue() { return std::make_shared<MTLCommandQueue>(); }
    std::shared_ptr<MTLBuffer> NewBuffer(size_t length, const void* bytes = nullptr);
    std::shared_ptr<MTLTexture> NewTexture(const MTLTextureDescriptor& descriptor);
    std::shared_ptr<MTLLibrary> NewLibraryWithSource(std::string_view source);
    // Render pipeline, depth-stencil and sampler states from a summary of their descriptor;
    // counted by kind.
    std::shared_ptr<MTLStateObject> NewState(std::string_view className, std::vector<double> summary);
    // `newRenderPipelineStateWithDescriptor:error:` over the descriptor's summary and the vertex
    // formats of its attributes: an attribute without a format (MTLVertexFormatInvalid) cannot
    // be read, so the device makes nothing, fills the error and answers null (nothing counted).
    std::shared_ptr<MTLStateObject> NewRenderPipelineState(std::vector<double> summary,
                                                           const std::vector<uint32_t>& attributeFormats,
                                                           MTLError* error);
    int StateCount(std::string_view className) const;

private:
    std::vector<std::pair<std::string, int>> m_StateCounts;
};

// The view's Metal layer: hands out drawables of its drawable size and pixel format.
class CAMetalLayer : public MTLObject
{
public:
    CAMetalLayer() : MTLObject("CAMetalLayer") {}
    std::shared_ptr<MTLDevice> device;
    MTLPixelFormat pixelFormat = MTLPixelFormatBGRA8Unorm;
    bool framebufferOnly = true;
    bool presentsWithTransaction = false;
    bool drawsAsynchronously = false;
    double backgroundColor[4] = {0, 0, 0, 0};
    uint32_t drawableWidth = 0;
    uint32_t drawableHeight = 0;
    // `nextDrawable`: null without a device or with an empty drawable size, or while
    // `withholdDrawables` is set (a layer out of drawables).
    std::shared_ptr<MTLDrawable> NextDrawable();
    bool withholdDrawables = false;
    int drawablesMade = 0;
};

// Whether `MTLCreateSystemDefaultDevice` answers (off at start).
void MTLEnableRecordingDevice(bool enable);
bool MTLIsRecordingDeviceEnabled();
// The process's device while the layer is enabled (the same one until it is disabled), else null.
std::shared_ptr<MTLDevice> MTLCreateSystemDefaultDevice();

// Runs the completion handlers queued by commits, in commit order; returns how many ran.
int MTLRunMainQueueTurn();
// How many command buffers the process has committed.
uint64_t MTLCommittedCommandBufferCount();
