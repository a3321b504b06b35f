// The GL headers of the OpenGL ES layer, the enumerants of desktop GL and of extensions the ES
// headers lack, and the function types of entry points the ES headers do not declare. Used only
// by the layer's own sources.
#pragma once

#include <GLES3/gl32.h>
#include <GLES2/gl2ext.h>

#ifndef GL_ALPHA8
// The guards let a header that already defines a name keep its definition. Otherwise the literal
// goes to the driver as it stands, so it must equal the value GL assigns to that name.
#define GL_ALPHA8 0x803C
#endif
#ifndef GL_R16
#define GL_R16 0x822A
#endif
#ifndef GL_SRGB_ALPHA
#define GL_SRGB_ALPHA 0x8C42
#endif
#ifndef GL_SRGB
#define GL_SRGB 0x8C40
#endif
#ifndef GL_SCALED_RESOLVE_NICEST_EXT
#define GL_SCALED_RESOLVE_NICEST_EXT 0x90BB
#endif
#ifndef GL_POLYGON_OFFSET_LINE
#define GL_POLYGON_OFFSET_LINE 0x2A02
#endif
#ifndef GL_POLYGON_OFFSET_POINT
#define GL_POLYGON_OFFSET_POINT 0x2A01
#endif
#ifndef GL_FRAMEBUFFER_SRGB
// ES has this switch only through an extension; without it, sRGB encoding on write simply follows
// the attachment's format.
#define GL_FRAMEBUFFER_SRGB 0x8DB9
#endif
#ifndef GL_MULTISAMPLE
#define GL_MULTISAMPLE 0x809D
#endif
#ifndef GL_LINE
#define GL_LINE 0x1B01
#endif
#ifndef GL_FILL
#define GL_FILL 0x1B02
#endif
#ifndef GL_DEPTH_CLAMP
#define GL_DEPTH_CLAMP 0x864F
#endif
#ifndef GL_COLOR_LOGIC_OP
#define GL_COLOR_LOGIC_OP 0x0BF2
#endif
#ifndef GL_LINE_SMOOTH
#define GL_LINE_SMOOTH 0x0B20
#endif
#ifndef GL_POLYGON_SMOOTH
#define GL_POLYGON_SMOOTH 0x0B41
#endif
#ifndef GL_PRIMITIVE_RESTART
// Core ES restarts only at the fixed all-ones index. This desktop enable takes its index from
// glPrimitiveRestartIndex instead.
#define GL_PRIMITIVE_RESTART 0x8F9D
#endif
#ifndef GL_SAMPLE_ALPHA_TO_ONE
#define GL_SAMPLE_ALPHA_TO_ONE 0x809F
#endif
#ifndef GL_PROGRAM_POINT_SIZE
// ES honours gl_PointSize without any enable; desktop GL ignores the shader's value until this is
// enabled.
#define GL_PROGRAM_POINT_SIZE 0x8642
#endif
#ifndef GL_TEXTURE_CUBE_MAP_SEAMLESS
// ES 3 filters across cube faces by itself, while desktop GL has to be told to.
#define GL_TEXTURE_CUBE_MAP_SEAMLESS 0x884F
#endif
#ifndef GL_QUERY_BUFFER
#define GL_QUERY_BUFFER 0x9192
#endif
#ifndef GL_STEREO
#define GL_STEREO 0x0C33
#endif
#ifndef GL_MAX_TRANSFORM_FEEDBACK_BUFFERS
#define GL_MAX_TRANSFORM_FEEDBACK_BUFFERS 0x8E70
#endif
#ifndef GL_FRAMEBUFFER_INCOMPLETE_FORMATS
#define GL_FRAMEBUFFER_INCOMPLETE_FORMATS 0x8CDA
#endif
#ifndef GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER
#define GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER 0x8CDB
#endif
#ifndef GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER
#define GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER 0x8CDC
#endif
#ifndef GL_PARAMETER_BUFFER
#define GL_PARAMETER_BUFFER 0x80EE
#endif

// Entry points that only desktop GL or extensions provide: declared (never defined) so that the
// dispatch can name their function types.
namespace gles_decl
{
void glDrawBuffer(GLenum buffer);
void glPolygonMode(GLenum face, GLenum mode);
// Takes a double where the ES glClearDepthf takes a float. The two are passed differently, so a
// slot must be called through the type of the function it holds.
void glClearDepth(double depth);
// The Named functions act on the object given by name and leave the context's bindings as they
// are.
void glNamedFramebufferReadBuffer(GLuint framebuffer, GLenum mode);
void glBlitNamedFramebuffer(GLuint readFramebuffer, GLuint drawFramebuffer, GLint srcX0, GLint srcY0,
                            GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0, GLint dstX1, GLint dstY1,
                            GLbitfield mask, GLenum filter);
void glGetNamedFramebufferParameteriv(GLuint framebuffer, GLenum name, GLint* value);
GLenum glCheckNamedFramebufferStatus(GLuint framebuffer, GLenum target);
void glGetNamedFramebufferAttachmentParameteriv(GLuint framebuffer, GLenum attachment, GLenum name,
                                                GLint* value);
// The glCreate functions make the objects at once; a name from glGen becomes an object only when
// it is first bound.
void glCreateRenderbuffers(GLsizei count, GLuint* names);
void glNamedRenderbufferStorage(GLuint renderbuffer, GLenum format, GLsizei width, GLsizei height);
void glNamedRenderbufferStorageMultisample(GLuint renderbuffer, GLsizei samples, GLenum format,
                                           GLsizei width, GLsizei height);
void glLabelObjectEXT(GLenum type, GLuint object, GLsizei length, const GLchar* label);
void glGetObjectLabelEXT(GLenum type, GLuint object, GLsizei bufferSize, GLsizei* length, GLchar* label);
void glCreateBuffers(GLsizei count, GLuint* names);
void glCreateTextures(GLenum target, GLsizei count, GLuint* names);
void glNamedBufferData(GLuint buffer, GLsizeiptr size, const void* data, GLenum usage);
void glNamedBufferSubData(GLuint buffer, GLintptr offset, GLsizeiptr size, const void* data);
void* glMapNamedBufferRange(GLuint buffer, GLintptr offset, GLsizeiptr length, GLbitfield access);
// GL_FALSE means the buffer's contents were lost while mapped and must be written again.
GLboolean glUnmapNamedBuffer(GLuint buffer);
// The offset counts from the start of the mapped range, not of the buffer.
void glFlushMappedNamedBufferRange(GLuint buffer, GLintptr offset, GLsizeiptr length);
} // namespace gles_decl

// A slot of the dispatch called as the GL function it holds: `NUVRA_GL(Enable)(GL_BLEND)`.
#define NUVRA_GL(name) (reinterpret_cast<decltype(&::gl##name)>(slots[kGL_##name]))
// The same for names declared in gles_decl: NUVRA_GL_EXT(ClearDepth)(1.0) calls
// slots[kGL_ClearDepth] as void(double). Both macros need a `slots` array in scope. decltype uses
// just the type, so the undefined functions are never referenced at link time.
#define NUVRA_GL_EXT(name) (reinterpret_cast<decltype(&::gles_decl::gl##name)>(slots[kGL_##name]))
