// The buffer, vertex-input, texture and sampler operations of the dispatch.
#include "engine/gfx/gles/GLDispatchGLES.h"

#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/gles/GLTranslationTablesGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"
#include "engine/gfx/image/ImageReference.h"

namespace
{
// These values index m_Buffers, like the other buffer kinds. DeleteBuffer walks them as one run
// from kGLBufferUniform to kGLBufferAtomicCounter, so the four have to stay consecutive.
constexpr int kGLBufferUniform = 10;
constexpr int kGLBufferTransformFeedback = 11;
constexpr int kGLBufferShaderStorage = 12;
constexpr int kGLBufferAtomicCounter = 13;

// Picks the binding point used while a buffer's contents change. With isMaliCopy set, the buffer
// goes to the point of its own kind. Otherwise the kind is ignored and updates share the single
// point held in bufferCopyMode.
int UpdateKind(int kind)
{
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    return gles.isMaliCopy ? kind : gles.bufferCopyMode;
}
} // namespace

// Returns the GL target that the buffer was really bound to, which can differ from the target of
// the kind passed in. Callers must hand this result to the following GL call. The buffer stays
// bound there afterwards, and m_Buffers records it under the redirected kind.
uint32_t GLDispatchGLES::BindBufferForUpdate(uint32_t name, int kind)
{
    const int updateKind = UpdateKind(kind);
    BindBuffer(updateKind, name);
    return m_Tables->BufferTarget(updateKind);
}

// Repeats the cache test that BindBuffer makes, because vertexInputDirty may be raised only when
// the binding really changes. Calling BindBuffer alone would change the index buffer without
// telling whoever reads that flag.
void GLDispatchGLES::BindElementArrayBuffer(uint32_t name)
{
    if (m_CacheValid && m_Buffers[kGLBufferElementArray] == name)
        return;
    BindBuffer(kGLBufferElementArray, name);
    vertexInputDirty = true;
}

void GLDispatchGLES::BindDrawIndirectBuffer(uint32_t name)
{
    BindBuffer(kGLBufferDrawIndirect, name);
}

namespace
{
// Shared by the four indexed bind methods; each passes its own cache array and target. As a free
// function it fetches the entry point from the dispatch's slot table and casts it to the signature
// of the GL declaration. The index is not range-checked, so it must lie within the cache array and
// within what the context supports for that target.
void BindIndexedCached(GLDispatchGLES& dispatch, uint32_t* cache, GLenum target, int index, uint32_t name,
                       bool cacheValid)
{
    if (cacheValid && cache[index] == name)
        return;
    cache[index] = name;
    reinterpret_cast<decltype(&::glBindBufferBase)>(dispatch.slots[kGL_BindBufferBase])(
        target, static_cast<GLuint>(index), name);
}
} // namespace

void GLDispatchGLES::BindUniformBufferBase(int index, uint32_t name)
{
    BindIndexedCached(*this, m_UniformBuffers, GL_UNIFORM_BUFFER, index, name, m_CacheValid);
}

void GLDispatchGLES::BindTransformFeedbackBufferBase(int index, uint32_t name)
{
    BindIndexedCached(*this, m_TransformFeedbackBuffers, GL_TRANSFORM_FEEDBACK_BUFFER, index, name, m_CacheValid);
}

void GLDispatchGLES::BindShaderStorageBufferBase(int index, uint32_t name)
{
    BindIndexedCached(*this, m_ShaderStorageBuffers, GL_SHADER_STORAGE_BUFFER, index, name, m_CacheValid);
}

void GLDispatchGLES::BindAtomicCounterBufferBase(int index, uint32_t name)
{
    BindIndexedCached(*this, m_AtomicCounterBuffers, GL_ATOMIC_COUNTER_BUFFER, index, name, m_CacheValid);
}

// Follows one of three routes by directStateAccess. Level 2 creates and fills the buffer by name
// without binding it, level 1 binds it once and then fills it by name, and level 0 binds it and
// fills it through the target. A null data pointer allocates the storage with undefined contents.
uint32_t GLDispatchGLES::CreateBuffer(int kind, size_t size, const void* data, uint32_t usage)
{
    const int dsa = GetGraphicsCapsGLES().directStateAccess;
    GLuint name = 0;
    if (dsa == 2)
        NUVRA_GL_EXT(CreateBuffers)(1, &name);
    else
        NUVRA_GL(GenBuffers)(1, &name);
    if (dsa == 2)
    {
        NUVRA_GL_EXT(NamedBufferData)(name, static_cast<GLsizeiptr>(size), data, usage);
        return name;
    }
    // GenBuffers only reserves a name; the buffer object comes into being at its first bind. That
    // is why level 1 binds here too, although its fill call addresses the buffer by name.
    const GLenum target = BindBufferForUpdate(name, kind);
    if (dsa == 1)
        NUVRA_GL_EXT(NamedBufferData)(name, static_cast<GLsizeiptr>(size), data, usage);
    else
        NUVRA_GL(BufferData)(target, static_cast<GLsizeiptr>(size), data, usage);
    return name;
}

// Replaces the whole data store, so the old contents and size are gone afterwards. No bind is
// needed for the named call at level 1, unlike in CreateBuffer, because an existing buffer has
// already been bound once. The name comes back unchanged.
uint32_t GLDispatchGLES::BufferData(uint32_t name, int kind, size_t size, const void* data, uint32_t usage)
{
    if (GetGraphicsCapsGLES().directStateAccess != 0)
    {
        NUVRA_GL_EXT(NamedBufferData)(name, static_cast<GLsizeiptr>(size), data, usage);
        return name;
    }
    const GLenum target = BindBufferForUpdate(name, kind);
    NUVRA_GL(BufferData)(target, static_cast<GLsizeiptr>(size), data, usage);
    return name;
}

// Overwrites part of an existing store without resizing it. The offset plus the size must stay
// within the size given at allocation, or GL rejects the call and the contents remain as they
// were.
void GLDispatchGLES::BufferSubData(uint32_t name, int kind, size_t offset, size_t size, const void* data)
{
    if (GetGraphicsCapsGLES().directStateAccess != 0)
    {
        NUVRA_GL_EXT(NamedBufferSubData)(name, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size), data);
        return;
    }
    const GLenum target = BindBufferForUpdate(name, kind);
    NUVRA_GL(BufferSubData)(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size), data);
}

// Returns null if GL refuses the mapping, so callers must test the pointer before writing. Unless
// the mapping is persistent, the buffer must be unmapped with UnmapBuffer before GL may draw from
// it or update it.
void* GLDispatchGLES::MapBufferRange(uint32_t name, int kind, size_t offset, size_t length, uint32_t access)
{
    if (GetGraphicsCapsGLES().directStateAccess != 0)
        return NUVRA_GL_EXT(MapNamedBufferRange)(name, static_cast<GLintptr>(offset),
                                                 static_cast<GLsizeiptr>(length), access);
    const GLenum target = BindBufferForUpdate(name, kind);
    return NUVRA_GL(MapBufferRange)(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(length), access);
}

// A false result means that GL lost the contents while the buffer was mapped, or that the call
// failed. The caller then has to upload the data again. The kind should match the one given to
// MapBufferRange, so that the same binding point is used for both.
bool GLDispatchGLES::UnmapBuffer(uint32_t name, int kind)
{
    if (GetGraphicsCapsGLES().directStateAccess != 0)
        return NUVRA_GL_EXT(UnmapNamedBuffer)(name) != GL_FALSE;
    const GLenum target = BindBufferForUpdate(name, kind);
    return NUVRA_GL(UnmapBuffer)(target) != GL_FALSE;
}

// The offset counts from the start of the mapped range, not from the start of the buffer. With a
// mapping that began at byte 256, flushing bytes 320 to 383 of the buffer takes offset 64 and
// length 64. GL accepts this only for mappings made with the explicit-flush access bit.
void GLDispatchGLES::FlushMappedBufferRange(uint32_t name, int kind, size_t offset, size_t length)
{
    if (GetGraphicsCapsGLES().directStateAccess != 0)
    {
        NUVRA_GL_EXT(FlushMappedNamedBufferRange)(name, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(length));
        return;
    }
    const GLenum target = BindBufferForUpdate(name, kind);
    NUVRA_GL(FlushMappedBufferRange)(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(length));
}

// Copies inside GL, with no trip through client memory. It uses the two copy points directly and
// not the redirected update point, so it needs a context that has them. Both names may be the same
// buffer as long as the two ranges do not overlap.
void GLDispatchGLES::CopyBufferSubData(uint32_t readName, uint32_t writeName, size_t readOffset, size_t writeOffset,
                                       size_t size)
{
    BindBuffer(kGLBufferCopyWrite, writeName);
    BindBuffer(kGLBufferCopyRead, readName);
    NUVRA_GL(CopyBufferSubData)(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(readOffset),
                                static_cast<GLintptr>(writeOffset), static_cast<GLsizeiptr>(size));
}

// Clears the buffer out of the caches before deleting it. GL may hand the same name out again, and
// a stale entry would then make a bind of the new buffer look redundant and be skipped. The
// caller's handle becomes kGLNoObject, so a second call with it does nothing.
void GLDispatchGLES::DeleteBuffer(uint32_t& name)
{
    if (name == 0 || name == kGLNoObject)
        return;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    // Unbinds one kind if it holds this buffer and reports whether it did. The element array call
    // below uses the result to raise vertexInputDirty.
    auto unbind = [this, name](int kind) {
        if (m_Buffers[kind] != name)
            return false;
        m_Buffers[kind] = 0;
        NUVRA_GL(BindBuffer)(m_Tables->BufferTarget(kind), 0);
        return true;
    };
    unbind(kGLBufferArray);
    if (unbind(kGLBufferElementArray))
        vertexInputDirty = true;
    // The optional kinds are tried only where the context has the matching target, since binding
    // to an unknown target raises a GL error.
    if (gles.hasQueryBuffer)
        unbind(kGLBufferQuery);
    if (gles.hasIndirectParameters)
        unbind(kGLBufferIndirectParameter);
    if (gles.hasCopyBuffer)
    {
        unbind(kGLBufferCopyRead);
        unbind(kGLBufferCopyWrite);
    }
    if (caps.supportsComputeShaders)
        unbind(kGLBufferDispatchIndirect);
    if (gles.hasDrawIndirect)
        unbind(kGLBufferDrawIndirect);
    // A buffer can sit at several indices of one target at once, so the loop goes on after a
    // match.
    auto unbindIndexed = [this, name](uint32_t* cache, int count, GLenum target) {
        for (int index = 0; index < count; ++index)
        {
            if (cache[index] != name)
                continue;
            cache[index] = 0;
            NUVRA_GL(BindBufferBase)(target, static_cast<GLuint>(index), 0);
        }
    };
    // No capability checks are needed for these four. The name is neither 0 nor kGLNoObject at
    // this point, so an entry can match only if the buffer was bound there, and without a match no
    // GL call is made.
    unbindIndexed(m_UniformBuffers, kGLMaxUniformBufferBindings, GL_UNIFORM_BUFFER);
    unbindIndexed(m_TransformFeedbackBuffers, kGLMaxTransformFeedbackBindings, GL_TRANSFORM_FEEDBACK_BUFFER);
    unbindIndexed(m_ShaderStorageBuffers, kGLMaxShaderStorageBindings, GL_SHADER_STORAGE_BUFFER);
    unbindIndexed(m_AtomicCounterBuffers, kGLMaxAtomicCounterBindings, GL_ATOMIC_COUNTER_BUFFER);
    // Only the cache is cleared for these kinds. DeleteBuffers itself sets the current context's
    // bindings of the deleted buffer back to 0.
    for (int kind = kGLBufferUniform; kind <= kGLBufferAtomicCounter; ++kind)
    {
        if (m_Buffers[kind] == name)
            m_Buffers[kind] = 0;
    }
    NUVRA_GL(DeleteBuffers)(1, &name);
    name = kGLNoObject;
}

uint32_t GLDispatchGLES::GenVertexArray()
{
    GLuint name = 0;
    NUVRA_GL(GenVertexArrays)(1, &name);
    return name;
}

// GL falls back to vertex array 0 when the bound one is deleted. Storing kGLNoObject instead of 0
// makes the next BindVertexArray go through to GL, even for name 0. The handle is set to 0 here,
// not to kGLNoObject as in the buffer and texture deletes.
void GLDispatchGLES::DeleteVertexArray(uint32_t& name)
{
    if (m_VertexArray == name)
        m_VertexArray = kGLNoObject;
    NUVRA_GL(DeleteVertexArrays)(1, &name);
    name = 0;
}

void GLDispatchGLES::BindVertexArray(uint32_t name)
{
    if (m_CacheValid && m_VertexArray == name)
        return;
    m_VertexArray = name;
    NUVRA_GL(BindVertexArray)(name);
}

// Enables the attribute if needed, then sends the buffer, layout and offset only when they differ
// from the record kept for this index. The index must be below 32, because the enabled set is a
// 32-bit mask: index 3 is bit 8.
void GLDispatchGLES::SetVertexAttribute(int index, uint32_t buffer, int kind, int componentCount,
                                        int componentFormat, int stride, uint64_t byteOffset)
{
    const uint32_t bit = 1u << index;
    if (!m_CacheValid || (m_EnabledAttributes & bit) == 0)
    {
        NUVRA_GL(EnableVertexAttribArray)(static_cast<GLuint>(index));
        m_EnabledAttributes |= bit;
    }
    // Kind, component count and component format are packed into one byte, so that a single
    // comparison covers all three. The three helpers must therefore keep to separate bits of that
    // byte.
    const AttributeRecord record = {
        byteOffset, stride, buffer,
        static_cast<uint8_t>(GLVertexAttribKindBits(kind) | GLVertexAttribComponentBits(componentCount) |
                             GLVertexAttribFormatBits(componentFormat))};
    AttributeRecord& cached = m_Attributes[index];
    if (m_CacheValid && cached.offset == record.offset && cached.stride == record.stride &&
        cached.buffer == record.buffer && cached.formatBits == record.formatBits)
        return;
    cached = record;
    const GLenum type = m_Tables->VertexComponentType(componentFormat);
    // The pointer call below captures whatever buffer is bound to GL_ARRAY_BUFFER at that moment,
    // so this bind has to come first.
    if (!m_CacheValid || m_Buffers[kGLBufferArray] != buffer)
    {
        m_Buffers[kGLBufferArray] = buffer;
        NUVRA_GL(BindBuffer)(GL_ARRAY_BUFFER, buffer);
    }
    // With a buffer bound, GL reads the pointer argument as a byte offset into it and not as an
    // address.
    const void* pointer = reinterpret_cast<const void*>(static_cast<uintptr_t>(byteOffset));
    // Kinds 0 and 1 reach the shader as floats, and 1 also normalizes: an unsigned byte of 255
    // arrives as 1.0 instead of 255.0. Kind 2 keeps integers as integers and needs the separate
    // IPointer call.
    if (kind == 0 || kind == 1)
        NUVRA_GL(VertexAttribPointer)(static_cast<GLuint>(index), componentCount, type,
                                      kind == 1 ? GL_TRUE : GL_FALSE, stride, pointer);
    else if (kind == 2)
        NUVRA_GL(VertexAttribIPointer)(static_cast<GLuint>(index), componentCount, type, stride, pointer);
}

// Leaves the record in m_Attributes alone. If the attribute is enabled again with the same layout,
// SetVertexAttribute sends only the enable call.
void GLDispatchGLES::DisableVertexAttribute(int index)
{
    const uint32_t bit = 1u << index;
    if (m_CacheValid && (m_EnabledAttributes & bit) == 0)
        return;
    m_EnabledAttributes &= ~bit;
    NUVRA_GL(DisableVertexAttribArray)(static_cast<GLuint>(index));
}

// ---- Textures ----

void GLDispatchGLES::ActiveTexture(int unit)
{
    if (m_CacheValid && m_ActiveUnit == static_cast<uint32_t>(unit))
        return;
    m_ActiveUnit = static_cast<uint32_t>(unit);
    NUVRA_GL(ActiveTexture)(static_cast<GLenum>(GL_TEXTURE0 + unit));
}

// Works on the active unit, so ActiveTexture must have chosen it first; ActivateAndBind does both
// in that order. The cache compares names alone, which works for real textures because GL fixes a
// texture's target at its first bind.
void GLDispatchGLES::BindTexture(uint32_t name, int dimension)
{
    // The active unit can be out of the tracked range, for instance while it holds the kGLNoObject
    // that ResetState stores for a time. Slot 0 then stands in, so the arrays are not indexed past
    // their end.
    const uint32_t unit = m_ActiveUnit < kGLMaxTextureUnits ? m_ActiveUnit : 0;
    if (m_CacheValid && m_UnitTextures[unit] == name)
        return;
    NUVRA_GL(BindTexture)(m_Tables->TextureTarget(dimension), name);
    m_UnitTextures[unit] = name;
    m_UnitDimensions[unit] = dimension;
}

void GLDispatchGLES::ActivateAndBind(int unit, uint32_t name, int dimension)
{
    ActiveTexture(unit);
    BindTexture(name, dimension);
}

// CreateTextures makes a finished object that already has its target. GenTextures only reserves a
// name, and the target is settled by the first bind, which in CreateTexture happens inside
// AllocateTexture.
uint32_t GLDispatchGLES::GenTexture(int dimension)
{
    GLuint name = 0;
    if (GetGraphicsCapsGLES().directStateAccess == 2)
        NUVRA_GL_EXT(CreateTextures)(m_Tables->TextureTarget(dimension), 1, &name);
    else
        NUVRA_GL(GenTextures)(1, &name);
    return name;
}

uint32_t GLDispatchGLES::CreateTexture(int dimension, int mipCount, int format, bool srgb, int width, int height,
                                       int depth, bool generateMipmaps)
{
    const uint32_t name = GenTexture(dimension);
    AllocateTexture(name, dimension, mipCount, format, srgb, width, height, depth, generateMipmaps);
    return name;
}

namespace
{
// Restores the texture bound on the active unit when it goes out of scope.
struct TextureRebind
{
    GLDispatchGLES& dispatch;
    uint32_t name;
    int dimension;
    ~TextureRebind() { dispatch.BindTexture(name, dimension); }
};

// Size of one mip level, never below 1. A size of 300 gives 150 at level 1, 1 at level 8, and at
// level 9 the shift yields 0, which is raised to 1.
int Shifted(int size, int level)
{
    const int value = size >> level;
    return value < 1 ? 1 : value;
}
} // namespace

// Reserves memory for the mip levels without uploading pixels, then sets level limits and default
// sampling. The texture previously bound on the active unit comes back when the method returns, so
// the parameter calls must stay inside this scope.
void GLDispatchGLES::AllocateTexture(uint32_t name, int dimension, int mipCount, int format, bool srgb, int width,
                                     int height, int depth, bool generateMipmaps)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    const GLTextureFormatRow& row = m_Tables->TextureFormat(format);
    const GLenum internalFormat = srgb ? row.srgbInternalFormat : row.internalFormat;
    const GLenum target = m_Tables->TextureTarget(dimension);
    const uint32_t unit = m_ActiveUnit < kGLMaxTextureUnits ? m_ActiveUnit : 0;
    TextureRebind rebind{*this, m_UnitTextures[unit], m_UnitDimensions[unit]};
    BindTexture(name, dimension);
    // TexStorage allocates the levels in one call and fixes size and format for the texture's
    // lifetime, so later uploads have to be sub-image calls. The other branch defines the levels
    // one by one; a 64 by 16 texture gets 2 by 1 at level 5, since 16 >> 5 is 0 and is raised to
    // 1.
    if (gles.hasTextureStorage)
    {
        if (dimension == 2)
            NUVRA_GL(TexStorage2D)(target, mipCount, row.sizedInternalFormat, width, height);
        else
            NUVRA_GL(TexStorage3D)(target, mipCount, row.sizedInternalFormat, width, height, depth);
    }
    else
    {
        const bool compressed = (row.flags & GLTextureFormatRow::kCompressed) != 0;
        for (int level = 0; level < mipCount; ++level)
        {
            const int w = Shifted(width, level);
            const int h = Shifted(height, level);
            const int d = Shifted(depth, level);
            if (compressed)
            {
                if (dimension == 2)
                    NUVRA_GL(CompressedTexImage2D)(target, level, internalFormat, w, h, 0,
                                                   static_cast<GLsizei>(int64_t(CalculateImageSize(w, h, format)) * d), nullptr);
            }
            else if (dimension == 2)
                NUVRA_GL(TexImage2D)(target, level, static_cast<GLint>(internalFormat), w, h, 0, row.format, row.type,
                                     nullptr);
            else
                NUVRA_GL(TexImage3D)(target, level, static_cast<GLint>(internalFormat), w, h, d, 0, row.format,
                                     row.type, nullptr);
        }
    }
    // GL's default maximum level is 1000, and a mipmapped texture counts as incomplete while
    // levels it expects are undefined. With 7 levels the limit becomes 6.
    if (mipCount != 1)
    {
        NUVRA_GL(TexParameteri)(target, GL_TEXTURE_BASE_LEVEL, 0);
        if (caps.hasTextureMaxLevel)
            NUVRA_GL(TexParameteri)(target, GL_TEXTURE_MAX_LEVEL, mipCount - 1);
    }
    if (generateMipmaps)
        NUVRA_GL(GenerateMipmap)(target);
    SetSamplingParameters(dimension, 0, 1, 0, false, 0.0f);
}

// Applies to the texture bound to this target on the active unit, so the caller must bind it
// first. Nothing is cached here, and a call sends its parameters even if they are unchanged.
void GLDispatchGLES::SetSamplingParameters(int dimension, int filter, int wrap, int anisotropy, bool mipmapped,
                                           float lodBias)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GLenum target = m_Tables->TextureTarget(dimension);
    const GLint wrapMode = static_cast<GLint>(GLWrapMode(wrap));
    NUVRA_GL(TexParameteri)(target, GL_TEXTURE_WRAP_S, wrapMode);
    NUVRA_GL(TexParameteri)(target, GL_TEXTURE_WRAP_T, wrapMode);
    if (caps.supports3DTextures)
        NUVRA_GL(TexParameteri)(target, GL_TEXTURE_WRAP_R, wrapMode);
    NUVRA_GL(TexParameteri)(target, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(GLMagFilter(filter)));
    NUVRA_GL(TexParameteri)(target, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(GLMinFilter(filter, mipmapped)));
    // An anisotropy of 0 leaves the texture's current value in place. Larger requests are capped
    // at the device limit: 16 on a device with a maximum of 8 becomes 8.
    if (anisotropy > 0 && caps.hasAnisotropy)
    {
        const float value = static_cast<float>(anisotropy) < caps.maxAnisotropy ? static_cast<float>(anisotropy)
                                                                                : caps.maxAnisotropy;
        NUVRA_GL(TexParameterf)(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, value);
    }
    (void)lodBias; // GLES has no texture LOD bias.
}

// Sets the four channels one at a time because GLES has no combined swizzle parameter. The texture
// must already be bound on the active unit.
void GLDispatchGLES::SetSwizzle(int dimension, int swizzleRow)
{
    const GLenum target = m_Tables->TextureTarget(dimension);
    const GLSwizzle& swizzle = GLSwizzleRow(swizzleRow);
    NUVRA_GL(TexParameteri)(target, GL_TEXTURE_SWIZZLE_R, static_cast<GLint>(swizzle.red));
    NUVRA_GL(TexParameteri)(target, GL_TEXTURE_SWIZZLE_G, static_cast<GLint>(swizzle.green));
    NUVRA_GL(TexParameteri)(target, GL_TEXTURE_SWIZZLE_B, static_cast<GLint>(swizzle.blue));
    NUVRA_GL(TexParameteri)(target, GL_TEXTURE_SWIZZLE_A, static_cast<GLint>(swizzle.alpha));
}

// Replaces a rectangle of one existing mip level and then restores the unit's previous texture.
// byteSize is used only for compressed formats; for the others GL derives the size from the
// dimensions, format and type. A 3D upload is silently dropped where 3D textures are not
// supported.
void GLDispatchGLES::UploadSubImage(uint32_t name, int dimension, int mip, int format, bool srgb, int x, int y, int z,
                                    int width, int height, int depth, int byteSize, const void* data)
{
    const GLTextureFormatRow& row = m_Tables->TextureFormat(format);
    const GLenum target = m_Tables->TextureTarget(dimension);
    const uint32_t unit = m_ActiveUnit < kGLMaxTextureUnits ? m_ActiveUnit : 0;
    TextureRebind rebind{*this, m_UnitTextures[unit], m_UnitDimensions[unit]};
    BindTexture(name, dimension);
    if ((row.flags & GLTextureFormatRow::kCompressed) != 0)
        NUVRA_GL(CompressedTexSubImage2D)(dimension == 3 ? GL_TEXTURE_2D : target, mip, x, y, width, height,
                                          srgb ? row.srgbInternalFormat : row.internalFormat, byteSize, data);
    else if (dimension == 3)
    {
        if (GetGraphicsCaps().supports3DTextures)
            NUVRA_GL(TexSubImage3D)(target, mip, x, y, z, width, height, depth, row.format, row.type, data);
    }
    else
        NUVRA_GL(TexSubImage2D)(target, mip, x, y, width, height, row.format, row.type, data);
}

// Binds nothing itself, unlike UploadSubImage: the texture must already be bound on the active
// unit. glTarget goes to GL as given, while dimension only chooses between the 2D and 3D calls,
// with 2 and 4 both taking the 2D ones.
void GLDispatchGLES::UploadImage(int dimension, uint32_t glTarget, int format, bool srgb, int mip, int x, int y,
                                 int z, int width, int height, int depth, const void* data)
{
    const GLTextureFormatRow& row = m_Tables->TextureFormat(format);
    const GLenum internalFormat = srgb ? row.srgbInternalFormat : row.internalFormat;
    const bool compressed = (row.flags & GLTextureFormatRow::kCompressed) != 0;
    const GLsizei compressedSize = static_cast<GLsizei>(int64_t(CalculateImageSize(width, height, format)));
    // A texture with immutable storage rejects TexImage calls, so its levels can only be filled
    // through the sub-image forms. x, y and z matter on this path alone; the calls further down
    // redefine the whole level.
    if (GetGraphicsCapsGLES().hasTextureStorage && (row.flags & GLTextureFormatRow::kImmutableStorage) != 0)
    {
        if (compressed)
            NUVRA_GL(CompressedTexSubImage2D)(glTarget, mip, x, y, width, height, internalFormat, compressedSize, data);
        else if (dimension == 2 || dimension == 4)
            NUVRA_GL(TexSubImage2D)(glTarget, mip, x, y, width, height, row.format, row.type, data);
        else
            NUVRA_GL(TexSubImage3D)(glTarget, mip, x, y, z, width, height, depth, row.format, row.type, data);
        return;
    }
    if (compressed)
        NUVRA_GL(CompressedTexImage2D)(glTarget, mip, internalFormat, width, height, 0, compressedSize, data);
    else if (dimension == 2 || dimension == 4)
        NUVRA_GL(TexImage2D)(glTarget, mip, static_cast<GLint>(internalFormat), width, height, 0, row.format, row.type,
                             data);
    else if (GetGraphicsCaps().supports3DTextures)
        NUVRA_GL(TexImage3D)(glTarget, mip, static_cast<GLint>(internalFormat), width, height, depth, 0, row.format,
                             row.type, data);
}

void GLDispatchGLES::GenerateMipmap(uint32_t name, int dimension)
{
    const uint32_t unit = m_ActiveUnit < kGLMaxTextureUnits ? m_ActiveUnit : 0;
    TextureRebind rebind{*this, m_UnitTextures[unit], m_UnitDimensions[unit]};
    BindTexture(name, dimension);
    NUVRA_GL(GenerateMipmap)(m_Tables->TextureTarget(dimension));
}

// Walks the tracked units and binds 0 wherever the texture is found, using the dimension it was
// bound with so that the right target is cleared. Without this, a new texture given the same name
// could be taken for already bound.
void GLDispatchGLES::DeleteTexture(uint32_t& name)
{
    if (name == 0 || name == kGLNoObject)
        return;
    const int remembered = static_cast<int>(m_ActiveUnit);
    int unitCount = GetGraphicsCaps().maxTextureUnits;
    if (unitCount > kGLMaxTextureUnits)
        unitCount = kGLMaxTextureUnits;
    for (int unit = 0; unit < unitCount; ++unit)
    {
        if (m_UnitTextures[unit] != name)
            continue;
        ActiveTexture(unit);
        BindTexture(0, m_UnitDimensions[unit]);
    }
    // The loop may have switched units, so the earlier one is made active again, provided it was
    // within the tracked range.
    if (remembered >= 0 && remembered < kGLMaxTextureUnits)
        ActiveTexture(remembered);
    NUVRA_GL(DeleteTextures)(1, &name);
    name = kGLNoObject;
}

// The sampler takes precedence over the texture's own parameters on a unit where it is bound. The
// minification filter is requested without mipmaps, and anisotropy is capped as in
// SetSamplingParameters, but as a whole number.
uint32_t GLDispatchGLES::CreateSampler(int filter, int wrap, int anisotropy)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    GLuint name = 0;
    NUVRA_GL(GenSamplers)(1, &name);
    const GLint wrapMode = static_cast<GLint>(GLWrapMode(wrap));
    NUVRA_GL(SamplerParameteri)(name, GL_TEXTURE_WRAP_S, wrapMode);
    NUVRA_GL(SamplerParameteri)(name, GL_TEXTURE_WRAP_T, wrapMode);
    if (caps.supports3DTextures)
        NUVRA_GL(SamplerParameteri)(name, GL_TEXTURE_WRAP_R, wrapMode);
    NUVRA_GL(SamplerParameteri)(name, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(GLMagFilter(filter)));
    NUVRA_GL(SamplerParameteri)(name, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(GLMinFilter(filter, false)));
    if (anisotropy > 0 && caps.hasAnisotropy)
    {
        const int maximum = static_cast<int>(caps.maxAnisotropy);
        NUVRA_GL(SamplerParameteri)(name, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy < maximum ? anisotropy : maximum);
    }
    return name;
}

void GLDispatchGLES::DeleteSampler(uint32_t& name)
{
    if (name == 0 || name == kGLNoObject)
        return;
    NUVRA_GL(DeleteSamplers)(1, &name);
    name = kGLNoObject;
}

// Binding 0 gives the unit back to the texture's own sampling parameters. The unit indexes
// m_UnitSamplers without a check, so it must be within that array.
void GLDispatchGLES::BindSampler(int unit, uint32_t name)
{
    if (m_CacheValid && m_UnitSamplers[unit] == name)
        return;
    m_UnitSamplers[unit] = name;
    NUVRA_GL(BindSampler)(static_cast<GLuint>(unit), name);
}
