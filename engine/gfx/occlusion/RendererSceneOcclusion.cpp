// The renderer scene's static order: rebuilt from the loaded scene settings' occlusion data with
// the occlusion module, so it lives with the occlusion code; the rest of `RendererScene` is in
// engine/gfx/renderers.
#include "engine/gfx/renderers/RendererScene.h"

#include "engine/core/Objects/PPtr.h"
#include "engine/gfx/camera/SceneSettings.h"
#include "engine/gfx/occlusion/UmbraModule.h"
#include "engine/gfx/renderers/Renderer.h"

#include <vector>

void RendererScene::RebuildFromOcclusionData()
{
    UpdateDirtyBounds();
    ClearOcclusionData();
    const Nuvra::SceneSettings* settings = Nuvra::GetSceneSettingsPtr();
    const UmbraModule* module = GetUmbraModule();
    const Occlusion::Data* data = settings != nullptr ? settings->GetOcclusionData() : nullptr;
    if (data == nullptr || module == nullptr)
        return;
    const int objectCount = module->GetObjectCount(data);
    const DynamicArray<int32_t>& objects = settings->GetPVSObjectsArray();

    // The old node of each occlusion object (-1: a placeholder), then the nodes left dynamic.
    std::vector<int32_t> source(size_t(objectCount), -1);
    std::vector<uint8_t> taken(m_Nodes.size(), 0);
    for (int i = 0; i < objectCount; ++i)
    {
        const int32_t user = module->GetObjectUserNumber(data, i);
        if (user < 0 || size_t(user) >= objects.size())
            continue;
        Renderer* renderer = dynamic_cast<Renderer*>(PPtrBase::Dereference(objects[size_t(user)]));
        if (renderer == nullptr)
            continue;
        const SceneHandle handle = renderer->GetSceneHandle();
        if (handle < 0 || handle >= GetNodeCount() || taken[size_t(handle)] != 0 ||
            m_Nodes[size_t(handle)].renderer != static_cast<BaseRenderer*>(renderer))
            continue;
        taken[size_t(handle)] = 1;
        source[size_t(i)] = handle;
    }
    DynamicArray<SceneNode> nodes(kMemRenderer);
    DynamicArray<AABB> bounds(kMemRenderer);
    DynamicArray<uint8_t> visibility(kMemRenderer);
    nodes.Reserve(size_t(objectCount) + m_Nodes.size());
    bounds.Reserve(size_t(objectCount) + m_Nodes.size());
    visibility.Reserve(size_t(objectCount) + m_Nodes.size());
    for (int i = 0; i < objectCount; ++i)
    {
        SceneNode node;
        AABB box;
        uint8_t seen = 0;
        if (source[size_t(i)] >= 0)
        {
            node = m_Nodes[size_t(source[size_t(i)])];
            box = m_Bounds[size_t(source[size_t(i)])];
            seen = m_Visibility[size_t(source[size_t(i)])];
        }
        node.occlusionIndex = i;
        nodes.PushBack(node);
        bounds.PushBack(box);
        visibility.PushBack(seen);
    }
    for (size_t h = 0; h < m_Nodes.size(); ++h)
    {
        if (taken[h] != 0)
            continue;
        nodes.PushBack(m_Nodes[h]);
        bounds.PushBack(m_Bounds[h]);
        visibility.PushBack(m_Visibility[h]);
    }
    m_Nodes = std::move(nodes);
    m_Bounds = std::move(bounds);
    m_Visibility = std::move(visibility);
    for (size_t h = 0; h < m_Nodes.size(); ++h)
        TellHandle(m_Nodes[h].renderer, SceneHandle(h));
    m_StaticNodeCount = objectCount;
    m_OcclusionData = data;
    m_PortalGates = module->CreatePortalGates();
}
