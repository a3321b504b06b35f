/*
 * Files graphics in one set per canvas, found through the canvas's instance ID, so that a lookup
 * costs a single hash search.
 */
#include "engine/ui/GraphicRegistry.h"

#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/Graphic.h"

namespace NuvraEngine::UI
{
GraphicRegistry& GraphicRegistry::GetInstance()
{
    static GraphicRegistry* registry = new GraphicRegistry();
    return *registry;
}

void GraphicRegistry::RegisterGraphicForCanvas(Canvas* canvas, Graphic* graphic)
{
    if (!Object::op_Implicit(canvas))
        return;
    // The index operator inserts a null pointer for a new canvas, and the reference lets the new
    // set be stored without a second lookup.
    GraphicSet*& set = GetInstance().m_Graphics[canvas->GetInstanceID()];
    if (set == nullptr)
        set = new GraphicSet();
    set->Add(graphic);
}

void GraphicRegistry::UnregisterGraphicForCanvas(Canvas* canvas, Graphic* graphic)
{
    if (!Object::op_Implicit(canvas))
        return;
    auto& graphics = GetInstance().m_Graphics;
    auto found = graphics.find(canvas->GetInstanceID());
    if (found != graphics.end())
        found->second->Remove(graphic);
}

const GraphicRegistry::GraphicSet& GraphicRegistry::GetGraphicsForCanvas(Canvas* canvas)
{
    static const GraphicSet* empty = new GraphicSet();
    // This catches a plain null pointer, not an engine-null canvas, which goes on to the lookup by
    // ID.
    if (canvas == nullptr)
        Runtime::ThrowArgumentNull("canvas");
    auto& graphics = GetInstance().m_Graphics;
    auto found = graphics.find(canvas->GetInstanceID());
    return found != graphics.end() ? *found->second : *empty;
}
} // namespace NuvraEngine::UI
