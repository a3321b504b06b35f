/*
 * Hands one sorting order to a whole branch of renderers in a single pass at start.
 */
#include "game/ui/RendererSortingOrder.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Renderer.h"

void RendererSortingOrder::Start()
{
    // False leaves out inactive objects, so a renderer whose object is switched on later keeps its
    // own order.
    System::ArrayOf<NuvraEngine::Renderer*>* renderers =
        get_CachedGameObject()->GetComponentsInChildren<NuvraEngine::Renderer>(false);
    if (renderers == nullptr)
        return;
    for (int32_t i = 0; i < renderers->GetLength(); ++i)
        renderers->At(i)->set_sortingOrder(sortingOrder);
}

void RendererSortingOrder::RegisterClass(Runtime::ClassBuilder<RendererSortingOrder>& builder)
{
    builder.Field("sortingOrder", &RendererSortingOrder::sortingOrder, Runtime::kFieldPublic);
    builder.Method<&RendererSortingOrder::Start>("Start");
}
