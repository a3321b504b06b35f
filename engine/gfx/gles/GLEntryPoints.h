// The GL entry-point slots of `GLDispatchGLES`: one slot per distinct entry point, named after
// the function without its "gl" prefix. The groups are listed in the order the dispatch
// resolves them by their own names; the last group holds slots filled only by other names
// (extension forms, or entry points that have a slot of their own).
#pragma once

// Resolved by name unconditionally, in this order.
#define NUVRA_GL_SLOTS_CORE(X)                                                                   \
    X(ActiveTexture) X(AttachShader) X(BindAttribLocation) X(BindBuffer) X(BindFramebuffer)     \
    X(BindRenderbuffer) X(BindTexture) X(BlendEquation) X(BlendEquationSeparate)                \
    X(BlendFuncSeparate) X(BufferData) X(BufferSubData) X(CheckFramebufferStatus) X(Clear)      \
    X(ClearColor) X(ClearDepthf) X(ClearStencil) X(ColorMask) X(CompileShader)                  \
    X(CompressedTexImage2D) X(CompressedTexSubImage2D) X(CopyTexImage2D) X(CopyTexSubImage2D)   \
    X(CreateProgram) X(CreateShader) X(CullFace) X(DeleteBuffers) X(DeleteFramebuffers)         \
    X(DeleteProgram) X(DeleteRenderbuffers) X(DeleteShader) X(DeleteTextures) X(DepthFunc)      \
    X(DepthMask) X(Disable) X(DisableVertexAttribArray) X(DrawArrays) X(DrawElements)           \
    X(IsEnabled) X(Enable) X(EnableVertexAttribArray) X(Finish) X(Flush)                        \
    X(FramebufferRenderbuffer) X(FramebufferTexture2D) X(FrontFace) X(GenBuffers)               \
    X(GenerateMipmap) X(GenFramebuffers) X(GenRenderbuffers) X(GenTextures) X(GetActiveAttrib)  \
    X(GetActiveUniform) X(GetAttribLocation) X(GetError) X(GetFramebufferAttachmentParameteriv) \
    X(GetIntegerv) X(GetProgramiv) X(GetProgramInfoLog) X(ValidateProgram) X(GetShaderiv)       \
    X(GetShaderSource) X(GetShaderInfoLog) X(GetString) X(GetTexParameteriv) X(GetUniformiv)    \
    X(GetUniformLocation) X(GetVertexAttribfv) X(GetVertexAttribiv) X(GetVertexAttribPointerv)  \
    X(LinkProgram) X(PixelStorei) X(PolygonOffset) X(ReadPixels) X(RenderbufferStorage)         \
    X(Scissor) X(ShaderSource) X(StencilFunc) X(StencilFuncSeparate) X(StencilMask)             \
    X(StencilOp) X(StencilOpSeparate) X(TexImage2D) X(TexParameterf) X(TexParameteri)           \
    X(TexParameteriv) X(TexSubImage2D) X(Uniform1fv) X(Uniform1i) X(Uniform1iv) X(Uniform2fv)   \
    X(Uniform2iv) X(Uniform3fv) X(Uniform3iv) X(Uniform4fv) X(Uniform4iv) X(UniformMatrix3fv)   \
    X(UniformMatrix4fv) X(UseProgram) X(VertexAttrib4f) X(VertexAttribPointer) X(Viewport)      \
    X(GenQueries) X(DeleteQueries) X(BeginQuery) X(EndQuery) X(GetQueryObjectuiv)               \
    X(BindVertexArray) X(DeleteVertexArrays) X(GenVertexArrays) X(BeginTransformFeedback)       \
    X(EndTransformFeedback) X(TransformFeedbackVaryings) X(BindTransformFeedback)               \
    X(DeleteTransformFeedbacks) X(GenTransformFeedbacks) X(TexImage3D) X(TexSubImage3D)         \
    X(TexStorage2D) X(TexStorage3D) X(BlitFramebuffer) X(RenderbufferStorageMultisample)        \
    X(GetStringi) X(GetIntegeri_v) X(MapBufferRange) X(UnmapBuffer) X(FlushMappedBufferRange)   \
    X(InvalidateFramebuffer) X(DrawArraysInstanced) X(DrawElementsInstanced)                    \
    X(CopyBufferSubData) X(DrawBuffers) X(ReadBuffer) X(BindBufferBase)                         \
    X(GetActiveUniformsiv) X(GetUniformBlockIndex) X(GetActiveUniformBlockiv)                   \
    X(GetActiveUniformBlockName) X(UniformBlockBinding) X(VertexAttribIPointer)                 \
    X(GetProgramBinary) X(ProgramBinary) X(ProgramParameteri) X(GenSamplers)                    \
    X(DeleteSamplers) X(BindSampler) X(SamplerParameteri) X(GetInternalformativ)                \
    X(ProgramUniform1fv) X(ProgramUniform1iv) X(ProgramUniform2fv) X(ProgramUniform2iv)         \
    X(ProgramUniform3fv) X(ProgramUniform3iv) X(ProgramUniform4fv) X(ProgramUniform4iv)         \
    X(ProgramUniformMatrix2fv) X(ProgramUniformMatrix3fv) X(ProgramUniformMatrix4fv)            \
    X(ProgramUniformMatrix2x3fv) X(ProgramUniformMatrix3x2fv) X(ProgramUniformMatrix2x4fv)      \
    X(ProgramUniformMatrix4x2fv) X(ProgramUniformMatrix3x4fv) X(ProgramUniformMatrix4x3fv)      \
    X(ProgramUniform1uiv) X(ProgramUniform2uiv) X(ProgramUniform3uiv) X(ProgramUniform4uiv)     \
    X(BindImageTexture) X(DispatchCompute) X(GetProgramInterfaceiv) X(GetProgramResourceName)   \
    X(GetProgramResourceiv) X(DrawArraysIndirect) X(MemoryBarrier) X(TexStorage2DMultisample)

// Direct state access, resolved by name unconditionally, in this order.
#define NUVRA_GL_SLOTS_DSA(X)                                                                    \
    X(CreateTextures) X(BindTextureUnit) X(TextureStorage1D) X(TextureStorage2D)                \
    X(TextureStorage2DMultisample) X(TextureStorage3D) X(TextureStorage3DMultisample)           \
    X(TextureSubImage1D) X(TextureSubImage2D) X(TextureSubImage3D) X(TextureBuffer)             \
    X(TextureBufferRange) X(TextureParameteri) X(TextureParameteriv) X(TextureParameteriiv)     \
    X(TextureParameteriuiv) X(TextureParameterf) X(TextureParameterfv)                          \
    X(CompressedTextureSubImage1D) X(CompressedTextureSubImage2D)                               \
    X(CompressedTextureSubImage3D) X(CopyTextureSubImage1D) X(CopyTextureSubImage2D)            \
    X(CopyTextureSubImage3D) X(GenerateTextureMipmap) X(GetCompressedTextureImage)              \
    X(GetTextureImage) X(GetTextureLevelParameterfv) X(GetTextureLevelParameteriv)              \
    X(GetTextureLevelParameteriiv) X(GetTextureLevelParameteriuiv) X(GetTextureParameterfv)     \
    X(GetTextureParameteriv) X(BlitNamedFramebuffer) X(ClearNamedFramebufferi)                  \
    X(ClearNamedFramebufferfv) X(ClearNamedFramebufferiv) X(ClearNamedFramebufferuiv)           \
    X(CheckNamedFramebufferStatus) X(GetNamedFramebufferParameteriv)                            \
    X(GetNamedFramebufferAttachmentParameteriv) X(InvalidateNamedFramebufferData)               \
    X(InvalidateNamedFramebufferSubData) X(NamedFramebufferDrawBuffer)                          \
    X(NamedFramebufferDrawBuffers) X(NamedFramebufferParameteri) X(NamedFramebufferReadBuffer)  \
    X(NamedFramebufferRenderbuffer) X(NamedFramebufferTexture) X(NamedFramebufferTextureLayer)  \
    X(CreateBuffers) X(ClearNamedBufferData) X(ClearNamedBufferSubData) X(NamedBufferStorage)   \
    X(NamedBufferData) X(NamedBufferSubData) X(CopyNamedBufferSubData)                          \
    X(FlushMappedNamedBufferRange) X(MapNamedBuffer) X(MapNamedBufferRange)                     \
    X(UnmapNamedBuffer) X(GetNamedBufferSubData) X(GetNamedBufferParameteri64v)                 \
    X(GetNamedBufferParameteriv) X(GetNamedBufferPointerv) X(CreateRenderbuffers)               \
    X(NamedRenderbufferStorage) X(NamedRenderbufferStorageMultisample)                          \
    X(GetNamedRenderbufferParameteriv) X(CreateProgramPipelines) X(CreateQueries)               \
    X(CreateSamplers) X(CreateTransformFeedbacks) X(TransformFeedbackBufferBase)                \
    X(TransformFeedbackBufferRange) X(GetTransformFeedbacki64_v) X(GetTransformFeedbacki_v)     \
    X(GetTransformFeedbackiv) X(CreateVertexArrays) X(DisableVertexArrayAttrib)                 \
    X(EnableVertexArrayAttrib) X(GetVertexArrayIndexed64iv) X(GetVertexArrayIndexediv)          \
    X(GetVertexArrayiv) X(VertexArrayAttribBinding) X(VertexArrayAttribFormat)                  \
    X(VertexArrayAttribIFormat) X(VertexArrayAttribLFormat) X(VertexArrayBindingDivisor)        \
    X(VertexArrayElementBuffer) X(VertexArrayVertexBuffer) X(VertexArrayVertexBuffers)

// Resolved by name unconditionally after the direct-state-access fallbacks, in this order.
#define NUVRA_GL_SLOTS_LATE(X)                                                                   \
    X(QueryCounter) X(GetQueryObjectui64v) X(DrawBuffer) X(PolygonMode) X(ClearDepth)           \
    X(DrawElementsBaseVertex) X(DrawElementsInstancedBaseVertex)

// Filled only through fallback chains or names of extensions.
#define NUVRA_GL_SLOTS_OTHER(X)                                                                  \
    X(PatchParameteri) X(PatchParameterfv) X(FramebufferTexture2DMultisample)                   \
    X(ResolveMultisampleFramebufferAPPLE) X(AlphaFuncQCOM) X(DebugMessageControl)               \
    X(DebugMessageCallback) X(DebugMessageInsert) X(ObjectLabel) X(GetObjectLabel)              \
    X(PushDebugGroup) X(PopDebugGroup) X(PushGroupMarkerEXT) X(PopGroupMarkerEXT)               \
    X(LabelObjectEXT) X(GetObjectLabelEXT) X(MapBufferOES) X(BlendBarrier)

// Turns one list entry into an enumerator by pasting its name after kGL_, so X(ActiveTexture)
// becomes kGL_ActiveTexture followed by a comma. The comma has to come from here because the lists
// separate their entries with spaces only. An operand of ## is not macro-expanded first, so a name
// that a platform header also defines as a macro, as Windows does with MemoryBarrier, is still
// pasted as written. Handing the name through a further helper macro before the paste would lose
// that protection.
#define NUVRA_GL_SLOT_ENUM(name) kGL_##name,
// Numbers the slots from 0 without gaps: kGL_ActiveTexture is 0, kGL_AttachShader is 1, and so on.
// The enum is unscoped with int as its fixed type, so a slot converts to int and can index an
// array directly. Values come from position alone, so adding, removing or moving an entry
// renumbers the slots behind it; do not store the numbers anywhere that outlives a build. A name
// may stand only once across the four lists, since a second entry would declare the same
// enumerator again and fail to compile.
enum GLSlot : int
{
    // The four lists join end to end, so kGL_CreateTextures is one more than
    // kGL_TexStorage2DMultisample, and kGL_PatchParameteri is one more than
    // kGL_DrawElementsInstancedBaseVertex. kGLSlotCount has to stay last: it takes the value
    // kGL_BlendBarrier + 1, which is the number of slots and not a slot itself. Valid slots
    // therefore run from 0 to kGLSlotCount - 1, and an array of kGLSlotCount elements has exactly
    // one per slot. A further list must be placed before it, otherwise its slots would fall
    // outside such an array.
    NUVRA_GL_SLOTS_CORE(NUVRA_GL_SLOT_ENUM) NUVRA_GL_SLOTS_DSA(NUVRA_GL_SLOT_ENUM)
        NUVRA_GL_SLOTS_LATE(NUVRA_GL_SLOT_ENUM) NUVRA_GL_SLOTS_OTHER(NUVRA_GL_SLOT_ENUM) kGLSlotCount
};
#undef NUVRA_GL_SLOT_ENUM
