// `BlendshapePropertyBinding`: the animation binding of a skinned mesh renderer's blend-shape
// weights (class 137, custom binding type 20). It binds float curves of the attributes
// "blendShape.<channel name>": the generic attribute is the CRC-32 of the channel name, the bound
// attribute the index of the target mesh's channel with that name hash. Values read and write the
// renderer's weight of that channel. The serialized paths "m_BlendShapeWeights.Array.data[<i>]"
// convert to and from the attribute names. Value type tag 100002 (a float).
//
// One object exists while the animation module is present: `InitializeBlendshapePropertyBinding`
// (SkinnedMeshRenderer class set-up) makes and registers it, `CleanupBlendshapePropertyBinding`
// frees it. Main thread.
#pragma once

#include "engine/core/Interfaces/IAnimationBinding.h"

#include <cstdint>

class BlendshapePropertyBinding : public IAnimationBinding
{
public:
    static constexpr int32_t kCustomBindingType = 20;
    static constexpr int32_t kFloatValueTypeTag = 100002;

    float GetFloatValue(const BoundCurve& bound) const override;
    void SetFloatValue(const BoundCurve& bound, float value) const override;
    void SetPPtrValue(const BoundCurve&, int32_t) const override {}
    int32_t GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const EngineString& attribute, bool pptrCurve) const override;
    int32_t GetValueTypeTag() const override { return kFloatValueTypeTag; }
    // "m_BlendShapeWeights.Array.data[<i>" of a skinned mesh renderer whose mesh has channel i:
    // "blendShape." and that channel's name; otherwise empty.
    EngineString SerializedPropertyPathToAttribute(const Nuvra::Object& target, const EngineString& path) const override;
    // "m_BlendShapeWeights.Array.data[<channel index>]".
    EngineString AttributeToSerializedPropertyPath(uint32_t boundAttribute) const override;
    // Fails for object-reference curves and names that do not begin with "blendShape.".
    bool GenerateEncodedBinding(const EngineString& attribute, bool pptrCurve,
                                uint32_t& genericAttribute) const override;
    // The channel index of the target's mesh whose name hash is the generic attribute, with
    // 100002; -1 for a target that is no skinned mesh renderer, without a mesh or such a channel.
    int32_t BindValue(Nuvra::Object& target, uint32_t genericAttribute, uint32_t& boundAttribute) const override;
};

void InitializeBlendshapePropertyBinding();
void CleanupBlendshapePropertyBinding();
// The binding while it exists, else null.
BlendshapePropertyBinding* GetBlendshapePropertyBinding();
