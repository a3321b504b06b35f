// `MonoBehaviourPropertyBinding`: the animation binding that lets clips animate whether a script
// behaviour is enabled. It binds the attribute "m_Enabled" of class 114 (float curves only) to
// `Behaviour::SetEnabled`: a value whose magnitude exceeds 0.001 enables the behaviour, anything
// within +-0.001 disables it; reading answers 1.0 or 0.0. The value type tag is 100001 (boolean).
//
// One instance per process while the animation module is present: created and registered (class
// 114, custom binding type 24) by `InitializeMonoBehaviourAnimationBindingInterface` after the
// behaviour class is registered, freed by `CleanupMonoBehaviourAnimationBindingInterface` at
// shutdown. Main thread.
#pragma once

#include "engine/core/Interfaces/IAnimationBinding.h"

#include <cstdint>

class MonoBehaviourPropertyBinding : public IAnimationBinding
{
public:
    static constexpr int32_t kCustomBindingType = 24;
    static constexpr int32_t kBoolValueTypeTag = 100001;

    float GetFloatValue(const BoundCurve& bound) const override;
    void SetFloatValue(const BoundCurve& bound, float value) const override;
    void SetPPtrValue(const BoundCurve& bound, int32_t instanceID) const override;
    int32_t GetPPtrValue(const BoundCurve& bound) const override;
    bool GenerateBinding(const EngineString& attribute, bool pptrCurve) const override;
    int32_t GetValueTypeTag() const override;
};

// Nothing without an animation module; otherwise creates the binding and registers it.
void InitializeMonoBehaviourAnimationBindingInterface();
// Frees the binding and clears its pointer.
void CleanupMonoBehaviourAnimationBindingInterface();
// The registered binding, null when none.
MonoBehaviourPropertyBinding* GetMonoBehaviourPropertyBinding();
