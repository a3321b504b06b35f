/*
 * Reorders the renderer scene so that node i is occlusion object i for every baked object, with
 * all remaining nodes behind them. Nodes, bounds and visibility are parallel arrays, so they are
 * rebuilt together and swapped in together, after which the renderers are told their new handles.
 * Portal gates are created last and set from the portals' current state.
 */
#include "engine/gfx/occlusion/RendererSceneOcclusion.h"

#include "engine/core/Objects/PPtr.h"
#include "engine/gfx/camera/SceneSettings.h"
#include "engine/gfx/camera/UmbraModule.h"
#include "engine/gfx/lighting/OcclusionPortal.h"
#include "engine/gfx/renderers/Renderer.h"
#include "engine/gfx/renderers/RendererScene.h"

#include <vector>

void RendererSceneOcclusion::Rebuild(RendererScene& scene)
{
    // The bounds are copied into the new order below, so they must be current first.
    scene.UpdateDirtyBounds();
    // Runs before the early return, so a scene without data or module does not keep the previous
    // data.
    scene.ClearOcclusionData();
    const Nuvra::SceneSettings* settings = Nuvra::GetSceneSettingsPtr();
    const UmbraModule* module = GetUmbraModule();
    const Occlusion::Data* data = settings != nullptr ? settings->GetOcclusionData() : nullptr;
    if (data == nullptr || module == nullptr)
        return;
    const int objectCount = module->GetObjectCount(data);
    const DynamicArray<int32_t>& objects = settings->GetPVSObjectsArray();

    // The old node of each occlusion object (-1: a placeholder), then the nodes left dynamic.
    std::vector<int32_t> source(size_t(objectCount), -1);
    std::vector<uint8_t> taken(scene.m_Nodes.size(), 0);
    for (int i = 0; i < objectCount; ++i)
    {
        // Two steps lead from object to renderer: the baked user number indexes the settings'
        // object list, whose entry is an instance ID.
        const int32_t user = module->GetObjectUserNumber(data, i);
        if (user < 0 || size_t(user) >= objects.size())
            continue;
        Renderer* renderer = dynamic_cast<Renderer*>(PPtrBase::Dereference(objects[size_t(user)]));
        if (renderer == nullptr)
            continue;
        const SceneHandle handle = renderer->GetSceneHandle();
        // The node must point back at this renderer, which guards against a stale handle. A
        // renderer claimed by an earlier object is refused, since it would otherwise own two
        // nodes; the later object stays a placeholder. The cast matters because `BaseRenderer` is
        // a second base with its own address.
        if (handle < 0 || handle >= scene.GetNodeCount() || taken[size_t(handle)] != 0 ||
            scene.m_Nodes[size_t(handle)].renderer != static_cast<BaseRenderer*>(renderer))
            continue;
        taken[size_t(handle)] = 1;
        source[size_t(i)] = handle;
    }
    DynamicArray<SceneNode> nodes(kMemRenderer);
    DynamicArray<AABB> bounds(kMemRenderer);
    DynamicArray<uint8_t> visibility(kMemRenderer);
    nodes.Reserve(size_t(objectCount) + scene.m_Nodes.size());
    bounds.Reserve(size_t(objectCount) + scene.m_Nodes.size());
    visibility.Reserve(size_t(objectCount) + scene.m_Nodes.size());
    for (int i = 0; i < objectCount; ++i)
    {
        SceneNode node;
        AABB box;
        uint8_t seen = 0;
        if (source[size_t(i)] >= 0)
        {
            node = scene.m_Nodes[size_t(source[size_t(i)])];
            box = scene.m_Bounds[size_t(source[size_t(i)])];
            seen = scene.m_Visibility[size_t(source[size_t(i)])];
        }
        // Placeholders get an index too, which keeps node and object numbers equal.
        node.occlusionIndex = i;
        nodes.PushBack(node);
        bounds.PushBack(box);
        visibility.PushBack(seen);
    }
    // Unclaimed nodes follow in their old order. Example: old nodes A, B, C, D and three objects
    // mapping to C, nothing and A give C, placeholder, A, B, D, with a static count of 3.
    for (size_t h = 0; h < scene.m_Nodes.size(); ++h)
    {
        if (taken[h] != 0)
            continue;
        nodes.PushBack(scene.m_Nodes[h]);
        bounds.PushBack(scene.m_Bounds[h]);
        visibility.PushBack(scene.m_Visibility[h]);
    }
    scene.m_Nodes = std::move(nodes);
    scene.m_Bounds = std::move(bounds);
    scene.m_Visibility = std::move(visibility);
    // Nodes have moved, so handles held by renderers are wrong until this loop ends.
    for (size_t h = 0; h < scene.m_Nodes.size(); ++h)
        RendererScene::TellHandle(scene.m_Nodes[h].renderer, SceneHandle(h));
    scene.m_StaticNodeCount = objectCount;
    scene.m_OcclusionData = data;
    scene.m_PortalGates = module->CreatePortalGates();
    if (scene.m_PortalGates == nullptr)
        return;
    // Every portal of the settings' list takes its gate index and applies its state.
    const DynamicArray<int32_t>& portals = settings->GetPVSPortalsArray();
    const int portalCount = UmbraModule::GetPortalCount(data);
    // The list position is the gate index, and the shorter of list and baked portals ends the
    // loop. A portal that cannot be resolved still uses up its position, so later ones keep their
    // gates.
    for (size_t k = 0; k < portals.size() && int(k) < portalCount; ++k)
        if (OcclusionPortal* portal = PPtr<OcclusionPortal>(portals[k]).Get())
        {
            portal->SetPortalIndex(int32_t(k));
            module->SetPortalOpen(data, scene.m_PortalGates, int(k), portal->CalculatePortalOpen());
        }
}

void RendererSceneOcclusion::SetPortalOpen(RendererScene& scene, int portalIndex, bool open)
{
    if (const UmbraModule* module = GetUmbraModule())
        module->SetPortalOpen(scene.GetOcclusionData(), scene.GetPortalGates(), portalIndex, open);
}
