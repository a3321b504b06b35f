/*
 * Keeps lights in a circular list that runs through the lights themselves, so adding and removing
 * allocate nothing, and answers queries by walking it. The head element is not a light but marks
 * both start and end, so an empty list is a head linked to itself. The main light is picked by a
 * free function that works on a plain array, which lets light culling apply the same rule to its
 * own selection.
 */
#include "engine/gfx/lighting/LightManager.h"

#include "engine/gfx/lighting/Light.h"

namespace
{
LightManager* gLightManager = nullptr;
}

// The cast holds only for linked lights; the end iterator points at the head and must not be
// dereferenced.
Light& LightManager::Iterator::operator*() const
{
    return *static_cast<Light*>(m_Element);
}

LightManager::LightManager()
{
    m_Head.next = &m_Head;
    m_Head.prev = &m_Head;
}

LightManager::~LightManager()
{
    // Unlinks the lights without deleting them; the manager does not own them.
    while (m_Head.next != &m_Head)
        m_Head.next->RemoveFromList();
}

void LightManager::Create()
{
    if (gLightManager == nullptr)
        gLightManager = new LightManager();
}

void LightManager::Destroy()
{
    delete gLightManager;
    gLightManager = nullptr;
}

LightManager* LightManager::Get()
{
    return gLightManager;
}

void LightManager::AddLight(Light& light)
{
    ListElement* element = &light;
    if (element == &m_Head)
        return;
    m_Head.prev->InsertAfter(element);
}

void LightManager::RemoveLight(Light& light)
{
    static_cast<ListElement&>(light).RemoveFromList();
}

int LightManager::CountLights() const
{
    int count = 0;
    for (const ListElement* e = m_Head.next; e != &m_Head; e = e->next)
        ++count;
    return count;
}

void LightManager::GetLights(int32_t type, int32_t layer, DynamicArray<Light*>& out)
{
    const uint32_t bit = 1u << (uint32_t(layer) & 31u);
    for (Light& light : *this)
        if (light.GetType() == type && (light.GetCullingMask() & bit) != 0)
            out.PushBack(&light);
}

Light* LightManager::FindMainLight(bool onlyUsable)
{
    DynamicArray<Light*> directional(kMemTempAlloc);
    for (Light& light : *this)
        if (light.GetType() == kLightDirectional && (!onlyUsable || light.IsUsableForCamera(~0u)))
            directional.PushBack(&light);
    const int index = SelectMainLight(directional.data(), int(directional.size()));
    return index >= 0 ? directional[size_t(index)] : nullptr;
}

int SelectMainLight(Light* const* lights, int count)
{
    int best = -1;
    float bestImportance = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const Light& light = *lights[i];
        if (light.GetRenderMode() == kLightRenderModeNotImportant)
            continue;
        float importance = light.GetImportance();
        if (light.GetShadowType() != 0)
            importance *= 16.0f;
        // The `best < 0` test accepts the first candidate even with importance 0. A shadow caster
        // of importance 1 scores 16 and beats a light of 10 without shadows.
        if (best < 0 || importance > bestImportance)
        {
            best = i;
            bestImportance = importance;
        }
    }
    return best;
}
