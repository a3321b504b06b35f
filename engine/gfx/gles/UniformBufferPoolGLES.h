// `UniformBufferPoolGLES`: one GL uniform buffer per (constant-buffer id, byte size) a program
// declared, each with a CPU shadow. Writes land in the shadow and mark it dirty only when they
// change it; `UploadDirty` sends the dirty shadows and binds the buffers that have a binding
// point. Records are only appended; their indices stay valid until `Clear`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class GLDispatchGLES;

class UniformBufferPoolGLES
{
public:
    struct Record
    {
        uint8_t* shadow;
        uint32_t buffer;
        int16_t binding;
        bool dirty;
    };

    UniformBufferPoolGLES() = default;
    ~UniformBufferPoolGLES();
    UniformBufferPoolGLES(const UniformBufferPoolGLES&) = delete;
    UniformBufferPoolGLES& operator=(const UniformBufferPoolGLES&) = delete;

    // Ids and sizes are below 65536: key = id | size << 16.
    static uint32_t Key(int id, int size) { return static_cast<uint32_t>(id) | (static_cast<uint32_t>(size) << 16); }

    void Add(GLDispatchGLES& dispatch, int id, int size);
    // The record index, or -1; a binding point of 0 or above is taken by the record.
    int FindAndSetBinding(int id, int binding, int size);
    void Write(int index, size_t offset, const void* data, size_t length);
    void UploadDirty(GLDispatchGLES& dispatch);
    // Frees the shadows and deletes the GL buffers.
    void Clear(GLDispatchGLES& dispatch);

    size_t Size() const { return m_Keys.size(); }
    const Record& GetRecord(int index) const { return m_Records[static_cast<size_t>(index)]; }

private:
    std::vector<uint32_t> m_Keys;
    std::vector<Record> m_Records;
};
