/*
 * Decides when consecutive draws can share a batch. A loop keeps the previous key and its flag
 * between calls, and ChangeObjectState compares each new object's key with them, flushing and
 * setting state on a change.
 */
#include "engine/gfx/renderloops/RenderLoopHelpers.h"

#include "engine/gfx/renderloops/RenderLoopContext.h"
#include "engine/gfx/camera/VisibleNode.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/renderers/BaseRenderer.h"
#include "engine/gfx/shaders/Shader.h"

DrawStateKey MakeDrawStateKey(const RenderObjectData& object)
{
    DrawStateKey key;
    key.material = object.material;
    key.shader = object.shader;
    key.subShaderAndFlags = object.subShaderAndFlags;
    const PropertyBlock* own = object.node != nullptr && object.node->renderer != nullptr
                                   ? object.node->renderer->GetCustomProperties()
                                   : nullptr;
    // Objects without their own property block share the value 0, so they can still batch
    // together.
    key.propertyBlockID = own != nullptr ? own->GetHash() : 0u;
    key.lightmapIndices = object.lightmapIndices;
    key.lodFade = object.node != nullptr ? object.node->lodFade : 0.0f;
    return key;
}

bool ChangeObjectState(DrawBatcher& batcher, const RenderObjectData& object, DrawStateKey& previous,
                       bool& havePrevious)
{
    const DrawStateKey key = MakeDrawStateKey(object);
    if (havePrevious && !DrawStateKeysDiffer(key, previous))
    {
        // Equal state would normally extend the batch, but this shader needs its draws kept apart.
        if (object.shader != nullptr && object.shader->IsBatchingDisabled(key.lodFade))
            batcher.Flush();
        return false;
    }
    // Flush before changing state, or draws already queued would use the new object's fade and
    // mirroring.
    batcher.Flush();
    previous = key;
    havePrevious = true;
    SetLODFadeState(key.lodFade);
    SetOddNegativeScale((object.subShaderAndFlags & kSubShaderOddNegativeScale) != 0);
    return true;
}

uint32_t MaterialInstanceID(const RenderObjectData& object)
{
    return object.material != nullptr ? uint32_t(object.material->GetInstanceID()) : 0u;
}
