// `SpriteRendererAnimationBinding`: the animation binding of a sprite renderer's sprite (class
// 212, custom binding type 23). It binds only object-reference curves of the attribute
// "m_Sprite" (generic and bound attribute 0); setting calls `SpriteRenderer::SetSprite`, reading
// answers the renderer's sprite. No float values; the value type tag is 213 (Sprite's class ID).
// The path conversions are the interface's (none).
//
// One object exists while the animation module is present: `InitializeSpriteRendererAnimationBinding`
// (SpriteRenderer class set-up) makes and registers it, `CleanupSpriteRendererAnimationBinding`
// frees it. Main thread.
#pragma once

#include "engine/core/Interfaces/IAnimationBinding.h"

#include <cstdint>

class SpriteRendererAnimationBinding : public IAnimationBinding
{
public:
    static constexpr int32_t kCustomBindingType = 23;
    static constexpr int32_t kSpriteValueTypeTag = 213;

    float GetFloatValue(const BoundCurve&) const override { return 0.0f; }
    void SetFloatValue(const BoundCurve&, float) const override {}
    void SetPPtrValue(const BoundCurve& bound, int32_t instanceID) const override;
    int32_t GetPPtrValue(const BoundCurve& bound) const override;
    bool GenerateBinding(const EngineString& attribute, bool pptrCurve) const override;
    int32_t GetValueTypeTag() const override { return kSpriteValueTypeTag; }
};

void InitializeSpriteRendererAnimationBinding();
void CleanupSpriteRendererAnimationBinding();
// The binding while it exists, else null.
SpriteRendererAnimationBinding* GetSpriteRendererAnimationBinding();
