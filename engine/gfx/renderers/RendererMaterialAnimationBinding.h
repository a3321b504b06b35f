// `RendererMaterialAnimationBinding`: the animation binding of shader properties of a renderer's
// materials (class 25, custom binding type 22). It binds float curves on attributes
// "material.<name>" (a float) and "material.<name>.<c>" with one component letter: r, g, b, a (a
// colour component) or x, y, z, w (a vector component). Attribute encoding (32 bits): bits 0-27
// the property (in the generic binding the low 28 bits of the name's `PropertyNameHash`, in the
// bound attribute the low 28 bits of the shader property ID), bits 28-29 the component, bits
// 30-31 the kind (0 vector, 1 colour, 2 float; 3 reads and writes nothing).
//
// Values are written into the renderer's own property block, never into the shared materials;
// reading prefers the block and otherwise asks the renderer's materials in slot order (the first
// that has the property answers; 0 when none). The value type tag is 100002 (a float). Main
// thread.
#pragma once

#include "engine/core/Interfaces/IAnimationBinding.h"

#include <cstdint>

class RendererMaterialAnimationBinding : public IAnimationBinding
{
public:
    static constexpr int32_t kCustomBindingType = 22;
    static constexpr int32_t kFloatValueTypeTag = 100002;
    static constexpr uint32_t kPropertyMask = 0x0FFFFFFFu;
    static constexpr uint32_t kKindVector = 0u;
    static constexpr uint32_t kKindColor = 0x40000000u;
    static constexpr uint32_t kKindFloat = 0x80000000u;

    float GetFloatValue(const BoundCurve& bound) const override;
    void SetFloatValue(const BoundCurve& bound, float value) const override;
    void SetPPtrValue(const BoundCurve& bound, int32_t instanceID) const override;
    int32_t GetPPtrValue(const BoundCurve& bound) const override;
    bool GenerateBinding(const EngineString& attribute, bool pptrCurve) const override;
    int32_t GetValueTypeTag() const override { return kFloatValueTypeTag; }
    bool GenerateEncodedBinding(const EngineString& attribute, bool pptrCurve,
                                uint32_t& genericAttribute) const override;
    int32_t BindValue(Nuvra::Object& target, uint32_t genericAttribute, uint32_t& boundAttribute) const override;
};
