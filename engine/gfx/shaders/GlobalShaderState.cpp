/*
 * Creates the shared state on first request and publishes its property sheet to `TextureSlot` for
 * as long as the state lives.
 */
#include "engine/gfx/shaders/GlobalShaderState.h"

#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/TextureSlot.h"

namespace
{
GlobalShaderState* s_GlobalShaderState = nullptr;
}

GlobalShaderState::GlobalShaderState() : m_GlobalProperties(new Marliq::PropertySheet(kMemShader))
{
    Marliq::TextureSlot::SetGlobalSheet(m_GlobalProperties);
}

GlobalShaderState::~GlobalShaderState()
{
    // Withdrawn before the release, so `TextureSlot` is not left holding a sheet this object has
    // given up.
    Marliq::TextureSlot::SetGlobalSheet(nullptr);
    m_GlobalProperties->ReleaseDeleting();
}

void GlobalShaderState::Destroy()
{
    delete s_GlobalShaderState;
    s_GlobalShaderState = nullptr;
}

GlobalShaderState& GetGlobalShaderState()
{
    if (s_GlobalShaderState == nullptr)
        s_GlobalShaderState = new GlobalShaderState();
    return *s_GlobalShaderState;
}
