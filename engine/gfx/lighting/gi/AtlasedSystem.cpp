/*
 * Binds a kit system's outputs to shared atlas memory and keeps the atlas's use count in step with
 * them. `PrepareOutput` fetches pitch and address from the runtime manager, the kit writes through
 * that address, and `CommitOutputs` turns the per-output flags into dirty flags. The manager's
 * `UploadAtlases` reads those flags later.
 */
#include "engine/gfx/lighting/gi/AtlasedSystem.h"

#include "engine/gfx/lighting/gi/EnlightenRuntimeManager.h"

AtlasedSystem::~AtlasedSystem()
{
    for (int i = 0; i < Enlighten::kSystemOutputCount; ++i)
    {
        if (m_Outputs[i] != nullptr && m_Atlas != nullptr)
            m_Atlas->useCount.fetch_sub(1, std::memory_order_acq_rel);
        m_Outputs[i] = nullptr;
        m_Pitches[i] = 0;
        m_OutputUpdated[i] = false;
    }
}

void* AtlasedSystem::PrepareOutput(int index)
{
    if (index < 0 || index >= Enlighten::kSystemOutputCount)
        return nullptr;
    EnlightenRuntimeManager* manager = GetEnlightenRuntimeManager();
    if (manager == nullptr)
        return nullptr;
    // A second preparation of the same output gives back the use the first one took.
    if (m_Outputs[index] != nullptr && m_Atlas != nullptr)
        m_Atlas->useCount.fetch_sub(1, std::memory_order_acq_rel);
    m_Pitches[index] = manager->GetSystemOutputPitch(GetGuid());
    GIAtlasTextures* atlas = nullptr;
    m_Outputs[index] = manager->GetSystemOutputPointer(GetGuid(), atlas, index);
    // The manager counts a use even when it returns no address, for example when the system's
    // rectangle does not fit the atlas, so that use is given back here.
    if (atlas != nullptr && m_Outputs[index] == nullptr)
        atlas->useCount.fetch_sub(1, std::memory_order_acq_rel);
    else if (atlas != nullptr)
        m_Atlas = atlas;
    return m_Outputs[index];
}

void* AtlasedSystem::GetOutputPointer(int index) const
{
    return index >= 0 && index < Enlighten::kSystemOutputCount ? m_Outputs[index] : nullptr;
}

int32_t AtlasedSystem::GetOutputPitch(int index) const
{
    return index >= 0 && index < Enlighten::kSystemOutputCount ? m_Pitches[index] : 0;
}

void AtlasedSystem::SetOutputUpdated(int index, bool value)
{
    CpuSystem::SetOutputUpdated(index, value);
}

void AtlasedSystem::CommitOutputs()
{
    for (int i = 0; i < Enlighten::kSystemOutputCount; ++i)
    {
        if (!m_OutputUpdated[i])
            continue;
        m_OutputUpdated[i] = false;
        // Output 1 sets `dirty[1]`; outputs 0 and 2 upwards share `dirty[0]`.
        if (m_Atlas != nullptr)
            m_Atlas->dirty[i == 1 ? 1 : 0] = true;
    }
}
