/*
 * Keeps scene nodes and world bounds in two arrays that grow, fill and shrink together, so one
 * index serves both. Add takes over a renderer, and Clear releases a tail of the list, which the
 * destructor uses to empty it.
 */
#include "engine/gfx/renderers/IntermediateRenderers.h"

#include "engine/gfx/renderers/IntermediateRenderer.h"

IntermediateRenderers::IntermediateRenderers() : m_Nodes(kMemRenderer), m_Bounds(kMemRenderer) {}

IntermediateRenderers::~IntermediateRenderers()
{
    Clear(0);
}

void IntermediateRenderers::Add(IntermediateRenderer& renderer)
{
    if (m_Nodes.size() == m_Nodes.capacity())
    {
        // Doubles from 1, so the requested capacities run 1, 2, 4, 8; the node array's capacity
        // decides for both arrays.
        const size_t grown = m_Nodes.capacity() == 0 ? 1 : m_Nodes.capacity() * 2;
        m_Nodes.Reserve(grown);
        m_Bounds.Reserve(grown);
    }
    SceneNode node;
    node.renderer = &renderer;
    node.layer = renderer.GetLayer();
    node.occlusionIndex = -1;
    AABB bounds;
    renderer.GetWorldAABB(bounds);
    m_Nodes.PushBack(node);
    m_Bounds.PushBack(bounds);
}

void IntermediateRenderers::Clear(int from)
{
    if (from < 0)
        from = 0;
    const size_t first = static_cast<size_t>(from);
    if (first >= m_Nodes.size())
        return;
    for (size_t i = first; i < m_Nodes.size(); ++i)
    {
        if (BaseRenderer* renderer = m_Nodes[i].renderer)
            static_cast<IntermediateRenderer*>(renderer)->Release();
        m_Nodes[i].renderer = nullptr;
    }
    m_Nodes.Resize(first);
    m_Bounds.Resize(first);
}
