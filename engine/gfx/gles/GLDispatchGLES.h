// `GLDispatchGLES`: every GL entry point of the OpenGL ES layer, resolved by name at
// initialisation, with the cached GL binding state that lets the layer skip calls that would
// not change anything. One per OpenGL ES device; the dispatch initialised last is the
// process-wide current dispatch that the layer's free functions call through.
//
// Entry points are looked up with dlsym in the program's own global symbol space (the handle is
// opened once, thread-safely); a missing one leaves its slot null, and callers test the
// capabilities before using an optional one. The slots are public so that tests can put
// counting forwarders in them.
//
// GL object names 0 and all ones both mean no object; the deleting helpers set the caller's
// variable to all ones. Everything but the symbol handle belongs to the thread that owns the GL
// context.
#pragma once

#include "engine/gfx/gles/GLEntryPoints.h"

#include <cstddef>
#include <cstdint>
#include <string>

class EAGLContext;
struct GLTranslationTablesGLES;
struct GLStencilRecord;
class GLDispatchGLES;

constexpr uint32_t kGLNoObject = 0xFFFFFFFFu;
constexpr int kGLMaxTextureUnits = 32;
constexpr int kGLMaxVertexAttribs = 11;
constexpr int kGLMaxUniformBufferBindings = 64;
constexpr int kGLMaxTransformFeedbackBindings = 4;
constexpr int kGLMaxShaderStorageBindings = 24;
constexpr int kGLMaxAtomicCounterBindings = 8;

// Engine shader stages (index of the shader-stage table).
enum GLShaderStageIndex : int
{
    kGLStageVertex = 0,
    kGLStageTessControl = 1,
    kGLStageTessEvaluation = 2,
    kGLStageGeometry = 3,
    kGLStageFragment = 4,
    kGLStageCompute = 5,
};

// What the GL debug-output callback prints besides the message: the call site, its source file
// and line (empty and zero in this system).
struct GLDebugRecordGLES
{
    GLDispatchGLES* owner;
    const char* callSite;
    const char* file;
    long line;
};

class GLDispatchGLES
{
public:
    GLDispatchGLES();
    ~GLDispatchGLES();
    GLDispatchGLES(const GLDispatchGLES&) = delete;
    GLDispatchGLES& operator=(const GLDispatchGLES&) = delete;

    // Resolves the entry points, detects the capabilities into the engine-wide record, builds
    // the translation tables and tests the render-texture formats. Called once.
    void Init(int level);
    void LoadEntryPoints(int level);

    // False for every name when the command line has "-no-extensions" (any letter case).
    bool QueryExtension(const char* name) const;
    std::string GetExtensionsString() const;
    // 0 vendor, 1 renderer, 2 version, 3 extensions; null when GL gives none.
    const char* GetDriverString(int index) const;
    // Whether the framebuffer is complete; with bit 0 of flags an incomplete one is described
    // on the console. The draw-framebuffer binding is restored.
    bool CheckFramebufferStatus(uint32_t framebuffer, uint32_t flags);
    void SetupDebugOutput();
    void InsertDebugMessage(const char* text);

    const GLTranslationTablesGLES& GetTables() const { return *m_Tables; }
    EAGLContext* GetRememberedContext() const { return m_Context; }
    bool IsCacheValid() const { return m_CacheValid; }

    // Cached state setters: a call is made only when the value changes or the cache is not
    // valid.
    void Enable(int capability);
    void Disable(int capability);
    bool IsEnabledCached(int capability) const { return (m_Capabilities >> capability) & 1u; }
    int32_t GetInteger(uint32_t name) const;
    // Target index 0 draw, 1 read.
    uint32_t GetBoundFramebuffer(int targetIndex) const { return m_Framebuffers[targetIndex]; }
    bool BindFramebuffer(int targetIndex, uint32_t name);
    void DeleteFramebuffer(uint32_t& name);
    void BindBuffer(int kind, uint32_t name);
    void SetDrawBuffers(int count, const uint32_t* buffers);
    void BlitFramebuffer(uint32_t source, int readSelector, uint32_t destination, uint32_t intermediate,
                         int srcX, int srcY, int srcWidth, int srcHeight, int dstX, int dstY,
                         int dstWidth, int dstHeight, int maskSelector);
    void BlitFramebufferSimple(uint32_t source, int readSelector, uint32_t destination, int width,
                               int height, int maskSelector);
    uint32_t CreateRenderbuffer(int samples, uint32_t internalFormat, int width, int height);
    void DeleteRenderbuffer(uint32_t& name);
    struct FramebufferBits
    {
        int32_t red, green, blue, alpha, depth, stencil, samples, sampleBuffers, coverageSamples,
            coverageBuffers;
    };
    FramebufferBits GetFramebufferBits() const;
    // The stencil record is compared by identity with the last one; of a new record only the
    // functions, operations and write mask that differ from the last ones sent are sent.
    void SetStencilState(const GLStencilRecord* stencil, int reference);
    // Blend factors and equations (GL enums), sent when they differ from the last ones sent; a
    // single equation sets both.
    void SetBlendFunc(uint32_t srcColor, uint32_t dstColor, uint32_t srcAlpha, uint32_t dstAlpha);
    void SetBlendEquation(uint32_t colorEquation, uint32_t alphaEquation, bool separate);
    // 0 off, 1 front, 2 back.
    void SetCullMode(int mode);
    void SetWireframe(bool on);
    void SetPatchVertices(int count);
    void DrawArrays(int topology, int first, int count, int instances);
    void DrawElements(int topology, uintptr_t byteOffset, int count, int baseVertex, int instances);
    void DrawTransformFeedback(int topology, int count);
    void DrawArraysIndirect(int topology, uintptr_t byteOffset);
    // The clear values are sent only when they differ from the last ones sent.
    void Clear(uint32_t clearBits, const float color[4], float depth, int stencil);
    void SetObjectLabel(int objectKind, uint32_t name, int length, const char* text);
    void GetObjectLabel(int objectKind, uint32_t name, int bufferSize, int* length, char* text);
    // Puts GL and the cache into a known state for the context current now; the vertex array
    // is the default one of that context.
    void ResetState(uint32_t defaultVertexArray = 0);

    // Buffers (engine buffer kinds). Binding for an update uses the buffer's own kind on Mali
    // and the capabilities' copy mode elsewhere, so element-array bindings are not disturbed.
    uint32_t BindBufferForUpdate(uint32_t name, int kind);
    void BindElementArrayBuffer(uint32_t name);
    void BindDrawIndirectBuffer(uint32_t name);
    void BindUniformBufferBase(int index, uint32_t name);
    void BindTransformFeedbackBufferBase(int index, uint32_t name);
    void BindShaderStorageBufferBase(int index, uint32_t name);
    void BindAtomicCounterBufferBase(int index, uint32_t name);
    uint32_t GetBoundBuffer(int kind) const { return m_Buffers[kind]; }
    uint32_t GetBoundUniformBuffer(int index) const { return m_UniformBuffers[index]; }
    // The buffer stays bound for updates.
    uint32_t CreateBuffer(int kind, size_t size, const void* data, uint32_t usage);
    uint32_t BufferData(uint32_t name, int kind, size_t size, const void* data, uint32_t usage);
    void BufferSubData(uint32_t name, int kind, size_t offset, size_t size, const void* data);
    void* MapBufferRange(uint32_t name, int kind, size_t offset, size_t length, uint32_t access);
    bool UnmapBuffer(uint32_t name, int kind);
    void FlushMappedBufferRange(uint32_t name, int kind, size_t offset, size_t length);
    void CopyBufferSubData(uint32_t readName, uint32_t writeName, size_t readOffset, size_t writeOffset, size_t size);
    // Removes the buffer from every cached binding first; the variable becomes all ones.
    void DeleteBuffer(uint32_t& name);
    uint32_t GenVertexArray();
    // The variable becomes 0.
    void DeleteVertexArray(uint32_t& name);
    void BindVertexArray(uint32_t name);
    uint32_t GetBoundVertexArray() const { return m_VertexArray; }
    // Kind 0 float, 1 normalised integer, 2 pure integer; formats as the vertex component table.
    void SetVertexAttribute(int index, uint32_t buffer, int kind, int componentCount, int componentFormat,
                            int stride, uint64_t byteOffset);
    void DisableVertexAttribute(int index);
    // Set by element-array rebinds and deletions: the device's vertex input must be set again.
    bool vertexInputDirty = false;

    // Textures (engine dimensions: 2 2D, 3 3D, 4 cube).
    void ActiveTexture(int unit);
    void BindTexture(uint32_t name, int dimension);
    void ActivateAndBind(int unit, uint32_t name, int dimension);
    uint32_t GetBoundTexture(int unit) const { return m_UnitTextures[unit]; }
    int GetActiveTextureUnit() const { return static_cast<int>(m_ActiveUnit); }
    uint32_t GenTexture(int dimension);
    uint32_t CreateTexture(int dimension, int mipCount, int format, bool srgb, int width, int height, int depth,
                           bool generateMipmaps);
    void AllocateTexture(uint32_t name, int dimension, int mipCount, int format, bool srgb, int width, int height,
                         int depth, bool generateMipmaps);
    void SetSamplingParameters(int dimension, int filter, int wrap, int anisotropy, bool mipmapped, float lodBias);
    void SetSwizzle(int dimension, int swizzleRow);
    void UploadSubImage(uint32_t name, int dimension, int mip, int format, bool srgb, int x, int y, int z, int width,
                        int height, int depth, int byteSize, const void* data);
    void UploadImage(int dimension, uint32_t glTarget, int format, bool srgb, int mip, int x, int y, int z, int width,
                     int height, int depth, const void* data);
    void GenerateMipmap(uint32_t name, int dimension);
    // Unbinds the texture from every unit first; the variable becomes all ones.
    void DeleteTexture(uint32_t& name);
    uint32_t CreateSampler(int filter, int wrap, int anisotropy);
    void DeleteSampler(uint32_t& name);
    void BindSampler(int unit, uint32_t name);

    // GLSL programs. A failed check dumps the text and the log to the console, deletes the object
    // and, with `firstError`, gives the log's first line.
    uint32_t CreateShader(int stage, const char* source);
    bool CheckShader(uint32_t& shader, std::string* firstError = nullptr);
    void DeleteShader(uint32_t& shader);
    uint32_t CreateProgram();
    uint32_t CreateProgram(uint32_t vertex, uint32_t tessControl, uint32_t tessEvaluation,
                           uint32_t geometry, uint32_t fragment);
    uint32_t CreateComputeProgram(uint32_t compute);
    void LinkProgram(uint32_t program);
    bool CheckProgram(uint32_t& program, std::string* firstError = nullptr);
    void UseProgram(uint32_t program, bool tessellation);
    void DeleteProgram(uint32_t& program);
    uint32_t GetCurrentProgram() const { return m_Program; }

    void* slots[kGLSlotCount];

private:
    void ResolveDebugEntryPoints(int level);
    void ResolveExtensionFallbacks();
    // GL_NUM_EXTENSIONS (0 without the indexed query) and one indexed name.
    int IndexedExtensionCount() const;
    const char* IndexedExtension(int index) const;
    uint32_t Primitive(int topology) const;

    GLTranslationTablesGLES* m_Tables;
    GLDebugRecordGLES* m_Debug;
    EAGLContext* m_Context;
    bool m_CacheValid = false;

    uint32_t m_Program = 0;
    bool m_ProgramTessellation = false;
    uint32_t m_Framebuffers[2] = {0, 0};
    uint32_t m_Buffers[14] = {};
    uint32_t m_UniformBuffers[kGLMaxUniformBufferBindings] = {};
    uint32_t m_TransformFeedbackBuffers[kGLMaxTransformFeedbackBindings] = {};
    uint32_t m_ShaderStorageBuffers[kGLMaxShaderStorageBindings] = {};
    uint32_t m_AtomicCounterBuffers[kGLMaxAtomicCounterBindings] = {};
    uint32_t m_VertexArray = 0;
    uint32_t m_DefaultVertexArray = 0;
    uint32_t m_EnabledAttributes = 0;
    struct AttributeRecord
    {
        uint64_t offset;
        int32_t stride;
        uint32_t buffer;
        uint8_t formatBits;
    };
    AttributeRecord m_Attributes[kGLMaxVertexAttribs] = {};
    int m_CullMode = 0;
    // The face last given to glCullFace (0 none since the reset).
    uint32_t m_CullFace = 0;
    // The blend factors and equations last sent.
    uint32_t m_BlendFunc[4] = {};
    uint32_t m_BlendEquation[2] = {};
    // The stencil values last sent: per face (front, back) compare, reference and read mask,
    // then fail, depth-fail and pass; and the write mask.
    uint32_t m_StencilFunc[2][3] = {};
    uint32_t m_StencilOps[2][3] = {};
    uint32_t m_StencilWriteMask = 0;
    // The clear values last sent, with bits 0 colour, 1 depth, 2 stencil for those known.
    float m_ClearColor[4] = {};
    float m_ClearDepth = 0.0f;
    int m_ClearStencil = 0;
    uint32_t m_ClearValuesKnown = 0;
    int m_PatchVertices = 0;
    const GLStencilRecord* m_Stencil = nullptr;
    int m_StencilReference = 0;
    uint64_t m_Capabilities = 0;
    bool m_Wireframe = false;
    uint32_t m_ActiveUnit = 0;
    uint32_t m_UnitTextures[kGLMaxTextureUnits] = {};
    int m_UnitDimensions[kGLMaxTextureUnits] = {};
    uint32_t m_UnitSamplers[kGLMaxTextureUnits] = {};
};

// The dispatch of the device initialised last (null before the first).
GLDispatchGLES* GetCurrentGLDispatch();

// Where entry points are looked up by name: dlsym in the program's own global symbol space,
// unless a lookup is installed (null restores that). Main thread, before dispatches resolve.
using GLSymbolLookup = void* (*)(const char* name);
void SetGLSymbolLookup(GLSymbolLookup lookup);
