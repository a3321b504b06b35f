/*
 * Keeps m_Keys and m_Records in step, so one index gives the key, shadow, GL buffer and binding
 * point of a block. Add creates an entry, FindAndSetBinding turns an id and size into its index,
 * Write changes the shadow through that index, and UploadDirty sends and binds afterwards. Clear
 * has to run before destruction for the GL buffers to go too, since the destructor frees just the
 * shadows.
 */
#include "engine/gfx/gles/UniformBufferPoolGLES.h"

#include "engine/gfx/gles/GLDispatchGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"

#include <cstring>

namespace
{
constexpr int kUniformBufferKind = 10;
constexpr int kUniformUpdateKind = 2;
} // namespace

UniformBufferPoolGLES::~UniformBufferPoolGLES()
{
    for (Record& record : m_Records)
        delete[] record.shadow;
}

void UniformBufferPoolGLES::Add(GLDispatchGLES& dispatch, int id, int size)
{
    const uint32_t key = Key(id, size);
    for (uint32_t existing : m_Keys)
    {
        if (existing == key)
            return;
    }
    Record record;
    // The trailing () zeroes the shadow, so the memcmp of the first Write reads defined bytes.
    record.shadow = new uint8_t[static_cast<size_t>(size)]();
    record.buffer = dispatch.CreateBuffer(kUniformBufferKind, static_cast<size_t>(size), nullptr, GL_STREAM_DRAW);
    record.binding = -1;
    // Starts dirty because the GL buffer was created without data: the first UploadDirty fills it
    // even if nothing was written.
    record.dirty = true;
    m_Records.push_back(record);
    m_Keys.push_back(key);
}

int UniformBufferPoolGLES::FindAndSetBinding(int id, int binding, int size)
{
    const uint32_t key = Key(id, size);
    for (size_t index = 0; index < m_Keys.size(); ++index)
    {
        if (m_Keys[index] != key)
            continue;
        // A negative binding is a plain lookup and leaves the stored binding point alone.
        if (binding >= 0)
            m_Records[index].binding = static_cast<int16_t>(binding);
        return static_cast<int>(index);
    }
    return -1;
}

void UniformBufferPoolGLES::Write(int index, size_t offset, const void* data, size_t length)
{
    Record& record = m_Records[static_cast<size_t>(index)];
    // The upper half of the key is the byte size: id 3 and size 256 make key 0x01000003, and the
    // shift gives 256 back.
    const size_t size = m_Keys[static_cast<size_t>(index)] >> 16;
    // With offset <= size known, size - offset cannot wrap, whereas offset + length could.
    if (offset > size || length > size - offset)
        return;
    uint8_t* destination = record.shadow + offset;
    if (std::memcmp(destination, data, length) == 0)
        return;
    std::memcpy(destination, data, length);
    record.dirty = true;
}

void UniformBufferPoolGLES::UploadDirty(GLDispatchGLES& dispatch)
{
    for (size_t index = 0; index < m_Records.size(); ++index)
    {
        Record& record = m_Records[index];
        if (record.dirty)
            dispatch.BufferSubData(record.buffer, kUniformUpdateKind, 0, m_Keys[index] >> 16, record.shadow);
        // Clean records are bound as well: binding points are context state that another pool's
        // buffers may have taken since.
        if (record.binding >= 0)
            dispatch.BindUniformBufferBase(record.binding, record.buffer);
        record.dirty = false;
    }
}

void UniformBufferPoolGLES::Clear(GLDispatchGLES& dispatch)
{
    for (Record& record : m_Records)
    {
        delete[] record.shadow;
        if (record.buffer != 0)
            dispatch.DeleteBuffer(record.buffer);
    }
    m_Records.clear();
    m_Keys.clear();
}
