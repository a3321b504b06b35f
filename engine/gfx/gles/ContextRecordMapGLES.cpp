/*
 * Switches the device between per-context records and makes one when a key is first seen. Each
 * switch ends by resetting the dispatch's state with the record's vertex array. The map holds
 * records by unique_ptr, so the plain pointers to the current and first record stay valid as it
 * grows.
 */
#include "engine/gfx/gles/ContextRecordMapGLES.h"

#include "engine/gfx/gles/GLDispatchGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"

ContextRecordGLES::ContextRecordGLES(GLDispatchGLES& dispatch) : framebuffer(dispatch)
{
    if (GetGraphicsCapsGLES().isES3OrLater && dispatch.slots[kGL_GenVertexArrays] != nullptr)
        defaultVertexArray = dispatch.GenVertexArray();
}

ContextRecordGLES::~ContextRecordGLES()
{
    if (defaultVertexArray != 0 && GetGraphicsCapsGLES().isES3OrLater)
        framebuffer.GetDispatch().DeleteVertexArray(defaultVertexArray);
}

ContextRecordGLES* ContextRecordMapGLES::SwitchTo(GLDispatchGLES& dispatch, uintptr_t key)
{
    // With no record yet, the main key falls through and creates one under key 1. If key 7 came
    // first, key 1 later returns key 7's record.
    if (key == kMainContextKey && !m_Records.empty())
    {
        m_Current = m_First;
        m_CurrentKey = m_FirstKey;
    }
    else if (key != m_CurrentKey || m_Current == nullptr)
    {
        auto found = m_Records.find(key);
        if (found == m_Records.end())
        {
            const bool wasEmpty = m_Records.empty();
            auto record = std::make_unique<ContextRecordGLES>(dispatch);
            m_Current = record.get();
            m_Records.emplace(key, std::move(record));
            if (wasEmpty)
            {
                m_First = m_Current;
                m_FirstKey = key;
            }
        }
        else
        {
            m_Current = found->second.get();
        }
        m_CurrentKey = key;
    }
    dispatch.ResetState(m_Current->defaultVertexArray);
    return m_Current;
}

void ContextRecordMapGLES::ReleaseAll()
{
    for (auto& entry : m_Records)
    {
        entry.second->framebuffer.ReleaseGLObjects();
        entry.second->framebuffer.GetDispatch().BindVertexArray(entry.second->defaultVertexArray);
    }
    // A null current record makes the next SwitchTo look its record up again.
    m_CurrentKey = 0;
    m_Current = nullptr;
}
