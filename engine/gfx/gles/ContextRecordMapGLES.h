// `ContextRecordMapGLES`: per platform rendering context the device has rendered with, the
// context's framebuffer manager and default vertex array (GL framebuffers and vertex arrays
// cannot be shared between contexts). Key 1 stands for the main context: it returns to the
// first record ever made, whatever key it was made under. Owned by the device; main thread only.
#pragma once

#include "engine/gfx/gles/FramebufferGLES.h"

#include <cstdint>
#include <map>
#include <memory>

class GLDispatchGLES;

struct ContextRecordGLES
{
    explicit ContextRecordGLES(GLDispatchGLES& dispatch);
    ~ContextRecordGLES();
    ContextRecordGLES(const ContextRecordGLES&) = delete;
    ContextRecordGLES& operator=(const ContextRecordGLES&) = delete;

    FramebufferGLES framebuffer;
    uint32_t defaultVertexArray = 0;
};

class ContextRecordMapGLES
{
public:
    static constexpr uintptr_t kMainContextKey = 1;

    ContextRecordMapGLES() = default;
    ContextRecordMapGLES(const ContextRecordMapGLES&) = delete;
    ContextRecordMapGLES& operator=(const ContextRecordMapGLES&) = delete;

    // Makes the key's record current (creating it on first use) and resets the GL state cache
    // for it, also when the key is current already.
    ContextRecordGLES* SwitchTo(GLDispatchGLES& dispatch, uintptr_t key);
    // Releases every record's framebuffers and clears the current record; the records stay.
    void ReleaseAll();
    FramebufferGLES& CurrentFramebufferManager() const { return m_Current->framebuffer; }
    uint32_t CurrentDefaultVertexArray() const { return m_Current != nullptr ? m_Current->defaultVertexArray : 0; }
    ContextRecordGLES* Current() const { return m_Current; }
    ContextRecordGLES* First() const { return m_First; }
    size_t Size() const { return m_Records.size(); }

private:
    std::map<uintptr_t, std::unique_ptr<ContextRecordGLES>> m_Records;
    uintptr_t m_CurrentKey = 0;
    ContextRecordGLES* m_Current = nullptr;
    uintptr_t m_FirstKey = 0;
    ContextRecordGLES* m_First = nullptr;
};
