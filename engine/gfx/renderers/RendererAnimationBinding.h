// `RendererAnimationBinding`: the animation binding of the material references of a renderer
// (class 25, custom binding type 21). It binds attributes "m_Materials.Array.data[<index>]" of
// object-reference curves; the generic and the bound attribute are the material index. Setting
// writes the material slot when the index is below the renderer's material count (nothing
// otherwise); reading answers the slot's material, or 0 past the end. Float access reads 0 and
// writes nothing. The value type tag is 21 (Material's class ID).
//
// The two renderer bindings (this one and `RendererMaterialAnimationBinding`) are created by
// `InitializeRendererAnimationBindings` at Renderer class start-up and registered with the
// animation module when one is installed (`GetIAnimation`); a later call registers them once a
// module has been installed since. `CleanupRendererAnimationBindings` frees both. Main thread.
#pragma once

#include "engine/core/Interfaces/IAnimationBinding.h"

#include <cstdint>

class RendererAnimationBinding : public IAnimationBinding
{
public:
    static constexpr int32_t kRendererClassID = 25;
    static constexpr int32_t kCustomBindingType = 21;
    static constexpr int32_t kMaterialValueTypeTag = 21;

    float GetFloatValue(const BoundCurve& bound) const override;
    void SetFloatValue(const BoundCurve& bound, float value) const override;
    void SetPPtrValue(const BoundCurve& bound, int32_t instanceID) const override;
    int32_t GetPPtrValue(const BoundCurve& bound) const override;
    bool GenerateBinding(const EngineString& attribute, bool pptrCurve) const override;
    int32_t GetValueTypeTag() const override { return kMaterialValueTypeTag; }
    bool GenerateEncodedBinding(const EngineString& attribute, bool pptrCurve,
                                uint32_t& genericAttribute) const override;
    int32_t BindValue(Nuvra::Object& target, uint32_t genericAttribute, uint32_t& boundAttribute) const override;
};

// Creates both renderer bindings (once) and registers them with the animation module when one
// is installed and they are not registered yet.
void InitializeRendererAnimationBindings();
// Frees both bindings and forgets them.
void CleanupRendererAnimationBindings();
// The bindings while they exist, else null.
RendererAnimationBinding* GetRendererAnimationBinding();
class RendererMaterialAnimationBinding;
RendererMaterialAnimationBinding* GetRendererMaterialAnimationBinding();
