/*
 * Lets animation curves swap a sprite renderer's sprite by instance ID. A single file-level holder
 * is set up and cleaned up with the SpriteRenderer class, and writes go through SetSprite, so
 * bounds and material properties follow the animated value.
 */
#include "engine/gfx/renderers/SpriteRendererAnimationBinding.h"

#include "engine/gfx/renderers/SpriteRenderer.h"
#include "engine/gfx/renderers/internal/ClassAnimationBinding.h"

namespace
{
ClassAnimationBinding<SpriteRendererAnimationBinding> gSpriteBinding;
} // namespace

void SpriteRendererAnimationBinding::SetPPtrValue(const BoundCurve& bound, int32_t instanceID) const
{
    // A target of another type, or null, fails the cast and is ignored; the getter answers 0 for
    // it.
    if (auto* renderer = dynamic_cast<SpriteRenderer*>(bound.targetObject))
        renderer->SetSprite(instanceID);
}

int32_t SpriteRendererAnimationBinding::GetPPtrValue(const BoundCurve& bound) const
{
    const auto* renderer = dynamic_cast<const SpriteRenderer*>(bound.targetObject);
    return renderer != nullptr ? renderer->GetSpriteID() : 0;
}

bool SpriteRendererAnimationBinding::GenerateBinding(const EngineString& attribute, bool pptrCurve) const
{
    // A float curve named m_Sprite is refused too.
    return pptrCurve && attribute == "m_Sprite";
}

void InitializeSpriteRendererAnimationBinding()
{
    gSpriteBinding.Initialize(SpriteRenderer::kClassID, SpriteRendererAnimationBinding::kCustomBindingType);
}

void CleanupSpriteRendererAnimationBinding()
{
    gSpriteBinding.Cleanup();
}

SpriteRendererAnimationBinding* GetSpriteRendererAnimationBinding()
{
    return gSpriteBinding.Get();
}
