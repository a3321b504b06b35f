/*
 * Resolves OpenGL functions by name into a slot table and answers questions about the driver
 * through it. `Init` drives the sequence: it makes the dispatch current, records the level, loads
 * the entry points, then builds capabilities and translation tables, and finally hooks up debug
 * output. Loading tries core names first and then vendor or extension names, where a slot that is
 * already filled normally keeps its function. Extension queries go through the same slots, so they
 * work only once the basic query functions are loaded. The framebuffer check and the debug
 * functions rely on the capabilities that `Init` has gathered.
 */
#include "engine/gfx/gles/GLDispatchGLES.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/gles/GLTranslationTablesGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"
#include "engine/core/Utilities/CommandLine.h"
#include "platform/gles/EAGLContext.h"

#include <dlfcn.h>

#include <cstring>

namespace
{
// Null until the first `Init`; each `Init` points it at its own dispatch, so the latest one wins.
GLDispatchGLES* g_CurrentGLDispatch = nullptr;

// Turns a bare slot name into the exported symbol, for example `GenTextures` into "glGenTextures".
#define NUVRA_GL_SLOT_NAME(name) "gl" #name,
// Indexed by slot value, so the four lists have to be expanded in the same order as the slot
// enumeration. A different order would load functions under the wrong slots without any error.
const char* const kGLSlotNames[kGLSlotCount] = {
    NUVRA_GL_SLOTS_CORE(NUVRA_GL_SLOT_NAME) NUVRA_GL_SLOTS_DSA(NUVRA_GL_SLOT_NAME)
        NUVRA_GL_SLOTS_LATE(NUVRA_GL_SLOT_NAME) NUVRA_GL_SLOTS_OTHER(NUVRA_GL_SLOT_NAME)};
#undef NUVRA_GL_SLOT_NAME

#define NUVRA_GL_SLOT_ID(name) kGL_##name,
// These arrays let `LoadEntryPoints` walk a group at a time. The OTHER list has none: its slots
// are filled here only by calls that name them explicitly.
const GLSlot kGLCoreSlots[] = {NUVRA_GL_SLOTS_CORE(NUVRA_GL_SLOT_ID)};
const GLSlot kGLDSASlots[] = {NUVRA_GL_SLOTS_DSA(NUVRA_GL_SLOT_ID)};
const GLSlot kGLLateSlots[] = {NUVRA_GL_SLOTS_LATE(NUVRA_GL_SLOT_ID)};
#undef NUVRA_GL_SLOT_ID

// One row of a fallback table. A slot may appear in several rows; the first row whose name is
// found wins.
struct GLNamedSlot
{
    GLSlot slot;
    const char* name;
};

// The program's own global symbol space, opened once.
void* GLSymbolSpace()
{
    // A null path gives a handle on the running program and the libraries loaded with it, so GL
    // must already be among those. The handle is never closed, which keeps the symbols found
    // through it usable.
    static void* const s_Handle = dlopen(nullptr, RTLD_LOCAL | RTLD_LAZY);
    return s_Handle;
}

// Optional replacement for the `dlsym` lookup, set through `SetGLSymbolLookup`.
GLSymbolLookup g_GLSymbolLookup = nullptr;

void* LookUpGLName(const char* name)
{
    // When a lookup is installed its answer is final: a null from it does not fall through to
    // `dlsym`.
    if (g_GLSymbolLookup != nullptr)
        return g_GLSymbolLookup(name);
    void* handle = GLSymbolSpace();
    return handle != nullptr ? dlsym(handle, name) : nullptr;
}

// Fills a slot that is still null from a name, when the name is found.
void FillSlotWhileNull(void** slots, GLSlot slot, const char* name)
{
    // Because a filled slot is left alone, the order of calls for one slot is its order of
    // preference.
    if (slots[slot] == nullptr)
        slots[slot] = LookUpGLName(name);
}

// Used only for the failure report. A status of 0, which GL returns when the check itself fails,
// ends up as "unknown error".
const char* FramebufferStatusText(GLenum status)
{
    switch (status)
    {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT: return "INCOMPLETE_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT: return "INCOMPLETE_MISSING_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS: return "INCOMPLETE_DIMENSIONS";
    case GL_FRAMEBUFFER_INCOMPLETE_FORMATS: return "INCOMPLETE_FORMATS";
    case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER: return "INCOMPLETE_DRAW_BUFFER";
    case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER: return "INCOMPLETE_READ_BUFFER";
    case GL_FRAMEBUFFER_UNSUPPORTED: return "UNSUPPORTED";
    case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE: return "GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE";
    default: return "unknown error";
    }
}

const char* AttachmentTypeText(GLint type)
{
    switch (type)
    {
    case GL_RENDERBUFFER: return "GL_RENDERBUFFER";
    case GL_TEXTURE: return "GL_TEXTURE";
    default: return "GL_NONE";
    }
}

// This and the two functions below answer an empty string for an unknown value, never null, so the
// results can go straight into the `%s` arguments of the callback.
const char* DebugSourceText(GLenum source)
{
    switch (source)
    {
    case GL_DEBUG_SOURCE_API: return "OpenGL";
    case GL_DEBUG_SOURCE_WINDOW_SYSTEM: return "Windows";
    case GL_DEBUG_SOURCE_SHADER_COMPILER: return "Shader Compiler";
    case GL_DEBUG_SOURCE_THIRD_PARTY: return "Third Party";
    case GL_DEBUG_SOURCE_APPLICATION: return "Application";
    case GL_DEBUG_SOURCE_OTHER: return "Other";
    default: return "";
    }
}

const char* DebugTypeText(GLenum type)
{
    switch (type)
    {
    case GL_DEBUG_TYPE_ERROR: return "error";
    case GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR: return "deprecated behavior";
    case GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR: return "undefined behavior";
    case GL_DEBUG_TYPE_PORTABILITY: return "portability";
    case GL_DEBUG_TYPE_PERFORMANCE: return "performance";
    case GL_DEBUG_TYPE_OTHER: return "message";
    case GL_DEBUG_TYPE_MARKER: return "marker";
    case GL_DEBUG_TYPE_PUSH_GROUP: return "push group";
    case GL_DEBUG_TYPE_POP_GROUP: return "pop group";
    default: return "";
    }
}

const char* DebugSeverityText(GLenum severity)
{
    switch (severity)
    {
    case GL_DEBUG_SEVERITY_HIGH: return "high";
    case GL_DEBUG_SEVERITY_MEDIUM: return "medium";
    case GL_DEBUG_SEVERITY_LOW: return "low";
    case GL_DEBUG_SEVERITY_NOTIFICATION: return "notification";
    default: return "";
    }
}

// Called by the driver for each message that `SetupDebugOutput` left enabled. It prints the
// message along with the call site noted in the debug record.
void GL_APIENTRY GLDebugMessageCallback(GLenum source, GLenum type, GLuint id, GLenum severity,
                                        GLsizei length, const GLchar* message, const void* userData)
{
    (void)length;
    // The user pointer is the dispatch's `m_Debug`, registered together with this callback. The
    // record and its strings may be null, so each gets a printable default, which also makes the
    // `strcmp` below valid.
    const auto* site = static_cast<const GLDebugRecordGLES*>(userData);
    const char* callSite = site != nullptr && site->callSite != nullptr ? site->callSite : "";
    const char* file = site != nullptr && site->file != nullptr ? site->file : "";
    const long line = site != nullptr ? site->line : 0;
    // Drops one particular message on Tegra, and only when it was raised by `glClear`; the same id
    // from another call is still printed.
    if (id == 131222 && GetGraphicsCapsGLES().isTegra && std::strcmp(callSite, "glClear") == 0)
        return;
    printf_console("OPENGL DEBUG: %s: %s(%s) %d: %s (%s:%ld, %s)\n", DebugSourceText(source),
                   DebugTypeText(type), DebugSeverityText(severity), static_cast<int>(id),
                   message != nullptr ? message : "", file, line, callSite);
}
} // namespace

// Has to be called before `Init` to have an effect on it, since slots are resolved there and are
// not looked up again on use. Passing null goes back to `dlsym`.
void SetGLSymbolLookup(GLSymbolLookup lookup)
{
    g_GLSymbolLookup = lookup;
}

GLDispatchGLES* GetCurrentGLDispatch()
{
    return g_CurrentGLDispatch;
}

// All slots start null, which the while-null fills and the availability checks depend on. The
// tables and the debug record are owned here and freed by the destructor.
GLDispatchGLES::GLDispatchGLES()
    : slots{}, m_Tables(new GLTranslationTablesGLES{}), m_Debug(new GLDebugRecordGLES{this, nullptr, nullptr, 0}),
      m_Context(GetCurrentGLContext())
{
    // Dimension 2 is also the default of a texture record, so untouched units agree with new
    // textures.
    for (int& dimension : m_UnitDimensions)
        dimension = 2;
}

GLDispatchGLES::~GLDispatchGLES()
{
    delete m_Tables;
    // The debug callback receives this record as its user pointer, so GL must no longer be
    // reporting messages through it when the dispatch is destroyed.
    delete m_Debug;
}

// The order is fixed by what each step reads: extension queries need the level, the caps need
// entry points, the tables need the caps, and the render-texture caps need the tables. A GL
// context must be current on the calling thread.
void GLDispatchGLES::Init(int level)
{
    // Taken again because the context may have changed since construction.
    m_Context = GetCurrentGLContext();
    g_CurrentGLDispatch = this;
    GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    gles.level = level;
    LoadEntryPoints(level);
    GraphicsCaps& caps = GetGraphicsCaps();
    InitGLESCaps(*this, caps, gles, level);
    m_Tables->Build(caps, gles, level);
    InitRenderTextureFormatCaps(*this, caps, gles);
    // Checked last, once the capability steps have run and the debug slots are loaded.
    if (gles.hasDebugOutput)
        SetupDebugOutput();
}

// Fills the slots group by group. `fill` overwrites a slot even with null, while `fillWhileNull`
// only adds to an empty one, so a group's core names must be loaded before its fallbacks or they
// would wipe them out.
void GLDispatchGLES::LoadEntryPoints(int level)
{
    auto fill = [this](GLSlot slot, const char* name) { slots[slot] = LookUpGLName(name); };
    auto fillWhileNull = [this](GLSlot slot, const char* name) { FillSlotWhileNull(slots, slot, name); };

    for (GLSlot slot : kGLCoreSlots)
        fill(slot, kGLSlotNames[slot]);

    // Preference for both patch functions is the plain name, then OES, then EXT.
    fill(kGL_PatchParameteri, "glPatchParameteri");
    fillWhileNull(kGL_PatchParameteri, "glPatchParameteriOES");
    fillWhileNull(kGL_PatchParameteri, "glPatchParameteriEXT");
    fill(kGL_PatchParameterfv, "glPatchParameterfv");
    fillWhileNull(kGL_PatchParameterfv, "glPatchParameterfvOES");
    fillWhileNull(kGL_PatchParameterfv, "glPatchParameterfvEXT");

    for (GLSlot slot : kGLDSASlots)
        fill(slot, kGLSlotNames[slot]);
    static const GLNamedSlot kDSAFallbacks[] = {
        {kGL_TextureStorage1D, "glTextureStorage1DEXT"},
        {kGL_TextureStorage2D, "glTextureStorage2DEXT"},
        {kGL_TextureStorage2DMultisample, "glTextureStorage2DMultisampleEXT"},
        {kGL_TextureStorage3D, "glTextureStorage3DEXT"},
        {kGL_TextureStorage3DMultisample, "glTextureStorage3DMultisampleEXT"},
        {kGL_TextureSubImage1D, "glTextureSubImage1DEXT"},
        {kGL_TextureSubImage2D, "glTextureSubImage2DEXT"},
        {kGL_TextureSubImage3D, "glTextureSubImage3DEXT"},
        {kGL_TextureBuffer, "glTextureBufferEXT"},
        {kGL_TextureBufferRange, "glTextureBufferRangeEXT"},
        {kGL_TextureParameteri, "glTextureParameteriEXT"},
        {kGL_TextureParameteriiv, "glTextureParameteriiEXT"},
        {kGL_TextureParameteriuiv, "glTextureParameteriuiEXT"},
        {kGL_TextureParameterf, "glTextureParameterfEXT"},
        {kGL_TextureParameterfv, "glTextureParameterfvEXT"},
        {kGL_TextureParameteriv, "glTextureParameterivEXT"},
        {kGL_CompressedTextureSubImage1D, "glCompressedTextureSubImage1DEXT"},
        {kGL_CompressedTextureSubImage2D, "glCompressedTextureSubImage2DEXT"},
        {kGL_CompressedTextureSubImage3D, "glCompressedTextureSubImage3DEXT"},
        {kGL_CopyTextureSubImage1D, "glCopyTextureSubImage1DEXT"},
        {kGL_CopyTextureSubImage2D, "glCopyTextureSubImage2DEXT"},
        {kGL_CopyTextureSubImage3D, "glCopyTextureSubImage3DEXT"},
        {kGL_GenerateTextureMipmap, "glGenerateTextureMipmapEXT"},
        {kGL_GetCompressedTextureImage, "glGetCompressedTextureImageEXT"},
        {kGL_GetTextureImage, "glGetTextureImageEXT"},
        {kGL_GetTextureLevelParameterfv, "glGetTextureLevelParameterfvEXT"},
        {kGL_GetTextureLevelParameteriv, "glGetTextureLevelParameterivEXT"},
        {kGL_GetTextureLevelParameteriiv, "glGetTextureLevelParameteriivEXT"},
        {kGL_GetTextureLevelParameteriuiv, "glGetTextureLevelParameteriuivEXT"},
        {kGL_GetTextureParameterfv, "glGetTextureParameterfvEXT"},
        {kGL_GetTextureParameteriv, "glGetTextureParameterivEXT"},
        {kGL_NamedBufferData, "glNamedBufferDataEXT"},
        {kGL_NamedBufferSubData, "glNamedBufferSubDataEXT"},
        {kGL_FlushMappedNamedBufferRange, "glFlushMappedNamedBufferRangeEXT"},
        {kGL_MapNamedBufferRange, "glMapNamedBufferRangeEXT"},
        {kGL_UnmapNamedBuffer, "glUnmapNamedBufferEXT"},
        {kGL_CheckNamedFramebufferStatus, "glCheckNamedFramebufferStatusEXT"},
        {kGL_GetNamedFramebufferParameteriv, "glGetNamedFramebufferParameterivEXT"},
        {kGL_GetNamedFramebufferAttachmentParameteriv, "glGetNamedFramebufferAttachmentParameterivEXT"},
        {kGL_NamedRenderbufferStorage, "glNamedRenderbufferStorageEXT"},
        {kGL_NamedRenderbufferStorageMultisample, "glNamedRenderbufferStorageMultisampleEXT"},
    };
    // Runs after the unsuffixed names above, so an EXT function is used only where the driver does
    // not export the core one.
    for (const GLNamedSlot& entry : kDSAFallbacks)
        fillWhileNull(entry.slot, entry.name);

    for (GLSlot slot : kGLLateSlots)
        fill(slot, kGLSlotNames[slot]);

    // The EXT multisample renderbuffer storage replaces the core one whenever it exists.
    if (void* multisampleEXT = LookUpGLName("glRenderbufferStorageMultisampleEXT"))
        slots[kGL_RenderbufferStorageMultisample] = multisampleEXT;
    // The order of these lines is the preference. For renderbuffer storage, whatever the slot
    // holds by now stays; only an empty one tries IMG, then APPLE, then NV. A driver that offers
    // only the APPLE and NV names therefore ends up with APPLE.
    fillWhileNull(kGL_FramebufferTexture2DMultisample, "glFramebufferTexture2DMultisampleEXT");
    fillWhileNull(kGL_RenderbufferStorageMultisample, "glRenderbufferStorageMultisampleIMG");
    fillWhileNull(kGL_FramebufferTexture2DMultisample, "glFramebufferTexture2DMultisampleIMG");
    fillWhileNull(kGL_RenderbufferStorageMultisample, "glRenderbufferStorageMultisampleAPPLE");
    fillWhileNull(kGL_ResolveMultisampleFramebufferAPPLE, "glResolveMultisampleFramebufferAPPLE");
    fillWhileNull(kGL_RenderbufferStorageMultisample, "glRenderbufferStorageMultisampleNV");
    fillWhileNull(kGL_AlphaFuncQCOM, "glAlphaFuncQCOM");

    // Kept separate because the suffix of the debug functions depends on the level.
    ResolveDebugEntryPoints(level);

    static const GLNamedSlot kQueryFallbacks[] = {
        {kGL_GenQueries, "glGenQueriesEXT"},
        {kGL_DeleteQueries, "glDeleteQueriesEXT"},
        {kGL_BeginQuery, "glBeginQueryEXT"},
        {kGL_EndQuery, "glEndQueryEXT"},
        {kGL_QueryCounter, "glQueryCounterEXT"},
        {kGL_GetQueryObjectui64v, "glGetQueryObjectui64vEXT"},
        {kGL_GetQueryObjectuiv, "glGetQueryObjectuivEXT"},
        {kGL_QueryCounter, "glQueryCounterNV"},
        {kGL_GetQueryObjectui64v, "glGetQueryObjectui64vNV"},
    };
    // Two slots are listed twice, `QueryCounter` and `GetQueryObjectui64v`: their EXT rows come
    // first, so the NV function is taken only when EXT is absent. These names are tried without
    // asking for an extension.
    for (const GLNamedSlot& entry : kQueryFallbacks)
        fillWhileNull(entry.slot, entry.name);

    // Must come after the core slots are loaded, because `QueryExtension` itself calls `GetString`
    // or `GetStringi` through them.
    ResolveExtensionFallbacks();
}

void GLDispatchGLES::ResolveDebugEntryPoints(int level)
{
    auto fillWhileNull = [this](GLSlot slot, const char* name) { FillSlotWhileNull(slots, slot, name); };
    // On OpenGL ES the KHR_debug functions carry a KHR suffix, on desktop GL they have none, so
    // the level picks which set of names to try.
    if (level >= 1 && level <= 4)
    {
        fillWhileNull(kGL_DebugMessageControl, "glDebugMessageControlKHR");
        fillWhileNull(kGL_DebugMessageCallback, "glDebugMessageCallbackKHR");
        fillWhileNull(kGL_DebugMessageInsert, "glDebugMessageInsertKHR");
        fillWhileNull(kGL_ObjectLabel, "glObjectLabelKHR");
        fillWhileNull(kGL_GetObjectLabel, "glGetObjectLabelKHR");
        fillWhileNull(kGL_PushDebugGroup, "glPushDebugGroupKHR");
        fillWhileNull(kGL_PopDebugGroup, "glPopDebugGroupKHR");
    }
    else if (IsDesktopGLLevel(level))
    {
        fillWhileNull(kGL_DebugMessageControl, "glDebugMessageControl");
        fillWhileNull(kGL_DebugMessageCallback, "glDebugMessageCallback");
        fillWhileNull(kGL_DebugMessageInsert, "glDebugMessageInsert");
        fillWhileNull(kGL_ObjectLabel, "glObjectLabel");
        fillWhileNull(kGL_GetObjectLabel, "glGetObjectLabel");
        fillWhileNull(kGL_PushDebugGroup, "glPushDebugGroup");
        fillWhileNull(kGL_PopDebugGroup, "glPopDebugGroup");
    }
    // The ARB names serve every level as a second choice for the three message functions; they do
    // not cover labels or groups.
    fillWhileNull(kGL_DebugMessageControl, "glDebugMessageControlARB");
    fillWhileNull(kGL_DebugMessageCallback, "glDebugMessageCallbackARB");
    fillWhileNull(kGL_DebugMessageInsert, "glDebugMessageInsertARB");
    // The EXT marker and label functions have slots of their own, so they are loaded next to the
    // KHR ones and do not replace them.
    fillWhileNull(kGL_PushGroupMarkerEXT, "glPushGroupMarkerEXT");
    fillWhileNull(kGL_PopGroupMarkerEXT, "glPopGroupMarkerEXT");
    fillWhileNull(kGL_LabelObjectEXT, "glLabelObjectEXT");
    fillWhileNull(kGL_GetObjectLabelEXT, "glGetObjectLabelEXT");
}

// Each name here is tried only when the driver advertises the extension. A symbol can be exported
// even though the current context does not support it, so finding it would not be proof enough.
void GLDispatchGLES::ResolveExtensionFallbacks()
{
    auto fillWhileNull = [this](GLSlot slot, const char* name) { FillSlotWhileNull(slots, slot, name); };
    if (QueryExtension("GL_OES_texture_3D"))
    {
        fillWhileNull(kGL_TexImage3D, "glTexImage3DOES");
        fillWhileNull(kGL_TexSubImage3D, "glTexSubImage3DOES");
    }
    if (QueryExtension("GL_OES_vertex_array_object"))
    {
        fillWhileNull(kGL_BindVertexArray, "glBindVertexArrayOES");
        fillWhileNull(kGL_DeleteVertexArrays, "glDeleteVertexArraysOES");
        fillWhileNull(kGL_GenVertexArrays, "glGenVertexArraysOES");
    }
    if (QueryExtension("GL_EXT_disjoint_timer_query"))
        fillWhileNull(kGL_GenQueries, "glGenQueriesEXT");
    // If the EXT extension is advertised the NV name is not tried at all, even when the EXT symbol
    // turns out to be missing.
    if (QueryExtension("GL_EXT_draw_buffers"))
        fillWhileNull(kGL_DrawBuffers, "glDrawBuffersEXT");
    else if (QueryExtension("GL_NV_draw_buffers"))
        fillWhileNull(kGL_DrawBuffers, "glDrawBuffersNV");
    if (QueryExtension("GL_NV_read_buffer"))
        fillWhileNull(kGL_ReadBuffer, "glReadBufferNV");
    if (QueryExtension("GL_NV_framebuffer_blit"))
        fillWhileNull(kGL_BlitFramebuffer, "glBlitFramebufferNV");
    // The discard function takes the same target, count and attachment list as
    // `glInvalidateFramebuffer`, so it can share the slot.
    if (QueryExtension("GL_EXT_discard_framebuffer"))
        fillWhileNull(kGL_InvalidateFramebuffer, "glDiscardFramebufferEXT");
    if (QueryExtension("GL_EXT_map_buffer_range"))
    {
        fillWhileNull(kGL_MapBufferRange, "glMapBufferRangeEXT");
        fillWhileNull(kGL_FlushMappedBufferRange, "glFlushMappedBufferRangeEXT");
        // Two names compete for the one unmap slot here, and the OES function is preferred over
        // the EXT one.
        fillWhileNull(kGL_UnmapBuffer, "glUnmapBufferOES");
        fillWhileNull(kGL_UnmapBuffer, "glUnmapBufferEXT");
    }
    if (QueryExtension("GL_OES_map_buffer"))
    {
        fillWhileNull(kGL_MapBufferOES, "glMapBufferOES");
        fillWhileNull(kGL_UnmapBuffer, "glUnmapBufferOES");
    }
    if (QueryExtension("GL_OES_get_program_binary"))
    {
        fillWhileNull(kGL_GetProgramBinary, "glGetProgramBinaryOES");
        fillWhileNull(kGL_ProgramBinary, "glProgramBinaryOES");
    }
    // OES is preferred and EXT is only an alternative. Both functions of a pair come from the same
    // extension, unless a slot was already filled.
    if (QueryExtension("GL_OES_draw_elements_base_vertex"))
    {
        fillWhileNull(kGL_DrawElementsBaseVertex, "glDrawElementsBaseVertexOES");
        fillWhileNull(kGL_DrawElementsInstancedBaseVertex, "glDrawElementsInstancedBaseVertexOES");
    }
    else if (QueryExtension("GL_EXT_draw_elements_base_vertex"))
    {
        fillWhileNull(kGL_DrawElementsBaseVertex, "glDrawElementsBaseVertexEXT");
        fillWhileNull(kGL_DrawElementsInstancedBaseVertex, "glDrawElementsInstancedBaseVertexEXT");
    }
    if (QueryExtension("GL_EXT_texture_storage"))
    {
        fillWhileNull(kGL_TexStorage2D, "glTexStorage2DEXT");
        fillWhileNull(kGL_TexStorage3D, "glTexStorage3DEXT");
    }
    if (QueryExtension("GL_KHR_blend_equation_advanced"))
        fillWhileNull(kGL_BlendBarrier, "glBlendBarrierKHR");
    else if (QueryExtension("GL_NV_blend_equation_advanced"))
        fillWhileNull(kGL_BlendBarrier, "glBlendBarrierNV");
}

// True when the driver advertises exactly this extension. The "no-extensions" option makes every
// query answer false, which also switches off all of `ResolveExtensionFallbacks`.
bool GLDispatchGLES::QueryExtension(const char* name) const
{
    if (CommandLineHasOption("no-extensions") || name == nullptr || name[0] == '\0')
        return false;
    // Level 1 reads the single space-separated extension string; the other levels list the
    // extensions one by one.
    if (GetGraphicsCapsGLES().level == 1)
    {
        const char* extensions = GetDriverString(3);
        if (extensions == nullptr)
            return false;
        // A longer name that begins with the queried one does not count: keep searching for an
        // occurrence that ends where the name ends.
        const size_t length = std::strlen(name);
        // Searching for "GL_EXT_texture" in "GL_EXT_texture_storage GL_EXT_texture" first hits the
        // longer name, where the next character is '_', and goes on to the second hit, which ends
        // the string.
        for (const char* found = std::strstr(extensions, name); found != nullptr;
             found = std::strstr(found + 1, name))
        {
            const char next = found[length];
            if (next == '\0' || next == ' ')
                return true;
        }
        return false;
    }
    // Each query walks the whole list until it finds a match, so callers that need an answer often
    // should keep it.
    const int count = IndexedExtensionCount();
    for (int index = 0; index < count; ++index)
    {
        const char* extension = IndexedExtension(index);
        if (extension != nullptr && std::strcmp(extension, name) == 0)
            return true;
    }
    return false;
}

int GLDispatchGLES::IndexedExtensionCount() const
{
    // With either function missing the count is 0, so loops over the extensions do not run and
    // `IndexedExtension` is not reached with an empty slot.
    if (slots[kGL_GetStringi] == nullptr || slots[kGL_GetIntegerv] == nullptr)
        return 0;
    GLint count = 0;
    NUVRA_GL(GetIntegerv)(GL_NUM_EXTENSIONS, &count);
    return count;
}

// The index must lie between 0 and `IndexedExtensionCount()` - 1, and `GetStringi` must be loaded;
// neither is checked here. The result can be null.
const char* GLDispatchGLES::IndexedExtension(int index) const
{
    return reinterpret_cast<const char*>(NUVRA_GL(GetStringi)(GL_EXTENSIONS, static_cast<GLuint>(index)));
}

// At level 1 this is the driver's string as it is. Otherwise each entry is preceded by a space, so
// two extensions A and B give " A B" with a leading space.
std::string GLDispatchGLES::GetExtensionsString() const
{
    std::string result;
    if (GetGraphicsCapsGLES().level == 1)
    {
        if (const char* extensions = GetDriverString(3))
            result = extensions;
        return result;
    }
    const int count = IndexedExtensionCount();
    for (int index = 0; index < count; ++index)
    {
        const char* extension = IndexedExtension(index);
        result += ' ';
        if (extension != nullptr)
            result += extension;
    }
    return result;
}

// The index counts on from GL_VENDOR, whose neighbours are consecutive: 0 vendor, 1 renderer, 2
// version, 3 extensions. Returns null when `GetString` is not loaded.
const char* GLDispatchGLES::GetDriverString(int index) const
{
    if (slots[kGL_GetString] == nullptr)
        return nullptr;
    return reinterpret_cast<const char*>(NUVRA_GL(GetString)(static_cast<GLenum>(GL_VENDOR + index)));
}

// Reports whether a framebuffer is complete and leaves the draw binding as it found it. With bit 0
// of `flags` set, a failure also prints the status and a line for each attachment in use.
bool GLDispatchGLES::CheckFramebufferStatus(uint32_t framebuffer, uint32_t flags)
{
    const bool direct = GetGraphicsCapsGLES().directStateAccess != 0;
    // Taken from the dispatch's own record of the bindings, which avoids asking GL.
    const uint32_t previous = m_Framebuffers[0];
    GLenum status = 0;
    if (direct)
    {
        status = NUVRA_GL_EXT(CheckNamedFramebufferStatus)(framebuffer, GL_FRAMEBUFFER);
    }
    else
    {
        // Stays bound until the end, because the attachment queries of the report address the
        // bound framebuffer by target, not by name.
        BindFramebuffer(0, framebuffer);
        status = NUVRA_GL(CheckFramebufferStatus)(GL_FRAMEBUFFER);
    }
    const bool complete = status == GL_FRAMEBUFFER_COMPLETE;
    if (!complete && (flags & 1u) != 0)
    {
        std::string report = Format("OPENGL ERROR, framebuffer fail: %s\nDetailed description:\n",
                                    FramebufferStatusText(status));
        // Both outputs are zeroed first, so an attachment whose query fails reads as name 0 and is
        // left out of the report instead of repeating the previous one's values.
        auto query = [&](GLenum attachment, GLint& type, GLint& name) {
            type = 0;
            name = 0;
            if (direct)
            {
                NUVRA_GL_EXT(GetNamedFramebufferAttachmentParameteriv)(
                    framebuffer, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
                NUVRA_GL_EXT(GetNamedFramebufferAttachmentParameteriv)(
                    framebuffer, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
            }
            else
            {
                NUVRA_GL(GetFramebufferAttachmentParameteriv)(GL_FRAMEBUFFER, attachment,
                                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
                NUVRA_GL(GetFramebufferAttachmentParameteriv)(GL_FRAMEBUFFER, attachment,
                                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
            }
        };
        GLint type = 0;
        GLint name = 0;
        // The supported target count bounds the loop, since asking for a colour attachment beyond
        // the driver's limit is a GL error.
        const int colorCount = GetGraphicsCaps().supportedRenderTargetCount;
        for (int index = 0; index < colorCount; ++index)
        {
            query(static_cast<GLenum>(GL_COLOR_ATTACHMENT0 + index), type, name);
            if (name != 0)
                report += Format("GL_COLOR_ATTACHMENT%d Type:%s Value:%d\n", index, AttachmentTypeText(type), name);
        }
        query(GL_DEPTH_ATTACHMENT, type, name);
        if (name != 0)
            report += Format("GL_DEPTH_ATTACHMENT Type:%s Value:%d\n", AttachmentTypeText(type), name);
        query(GL_STENCIL_ATTACHMENT, type, name);
        if (name != 0)
            report += Format("GL_STENCIL_ATTACHMENT Type:%s Value:%d\n", AttachmentTypeText(type), name);
        // The report is passed as an argument and not as the format, so a percent sign in it would
        // be printed as it is.
        printf_console("%s", report.c_str());
    }
    // The direct path never changed the binding, so only the other one has something to restore.
    if (!direct)
        BindFramebuffer(0, previous);
    return complete;
}

// Does nothing unless both the callback and the control function were found, so a driver with only
// one of them gets no debug output.
void GLDispatchGLES::SetupDebugOutput()
{
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    if (slots[kGL_DebugMessageCallback] == nullptr || slots[kGL_DebugMessageControl] == nullptr)
        return;
    // GL_DEBUG_OUTPUT exists only with KHR_debug; the older ARB extension knows just the
    // synchronous switch.
    if (gles.hasKHRDebug)
        Enable(kGLCapDebugOutput);
    // Synchronous delivery runs the callback inside the GL call that caused the message, so the
    // call site in `m_Debug` belongs to that call.
    Enable(kGLCapDebugOutputSynchronous);
    // Cleared before the callback is registered, so that a message arriving at once does not print
    // a stale call site.
    m_Debug->callSite = nullptr;
    m_Debug->file = nullptr;
    m_Debug->line = 0;
    NUVRA_GL(DebugMessageCallback)(&GLDebugMessageCallback, m_Debug);
    auto control = NUVRA_GL(DebugMessageControl);
    // Everything is enabled first and the noisy kinds are switched off afterwards. Later calls
    // override earlier ones, so the order cannot be reversed.
    control(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_TRUE);
    control(GL_DONT_CARE, GL_DEBUG_TYPE_OTHER, GL_DEBUG_SEVERITY_LOW, 0, nullptr, GL_FALSE);
    if (gles.hasKHRDebug)
    {
        // The notification severity and the push and pop group types came with KHR_debug, so an
        // ARB-only driver would reject these values.
        control(GL_DONT_CARE, GL_DEBUG_TYPE_OTHER, GL_DEBUG_SEVERITY_NOTIFICATION, 0, nullptr, GL_FALSE);
        control(GL_DONT_CARE, GL_DEBUG_TYPE_PUSH_GROUP, GL_DEBUG_SEVERITY_NOTIFICATION, 0, nullptr, GL_FALSE);
        control(GL_DONT_CARE, GL_DEBUG_TYPE_POP_GROUP, GL_DEBUG_SEVERITY_NOTIFICATION, 0, nullptr, GL_FALSE);
    }
}

// Puts a text into the driver's debug stream, where GL debugging tools can show it. Silently does
// nothing without debug output, without the entry point or for a null text.
void GLDispatchGLES::InsertDebugMessage(const char* text)
{
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    if (!gles.hasDebugOutput || slots[kGL_DebugMessageInsert] == nullptr || text == nullptr)
        return;
    // Both severities are ones that `SetupDebugOutput` switches off for this type, so the text
    // does not come back through the console callback. A length of -1 tells GL that the text is
    // null-terminated.
    NUVRA_GL(DebugMessageInsert)(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_OTHER, 0,
                                 gles.hasKHRDebug ? GL_DEBUG_SEVERITY_NOTIFICATION : GL_DEBUG_SEVERITY_LOW,
                                 -1, text);
}
