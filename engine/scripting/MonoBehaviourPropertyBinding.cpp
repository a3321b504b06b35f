/*
 * Turns float curve samples into enable and disable calls on a behaviour, through one stateless
 * object whose file-local pointer is set at initialisation and cleared at cleanup.
 */
#include "engine/scripting/MonoBehaviourPropertyBinding.h"

#include "engine/core/Interfaces/IAnimation.h"
#include "engine/core/Objects/Behaviour.h"
#include "engine/scripting/MonoBehaviour.h"

namespace
{
MonoBehaviourPropertyBinding* gBinding = nullptr;

Nuvra::Behaviour* BoundBehaviour(const BoundCurve& bound)
{
    // The cast is unchecked, so the target must be a non-null Behaviour.
    return static_cast<Nuvra::Behaviour*>(bound.targetObject);
}
} // namespace

float MonoBehaviourPropertyBinding::GetFloatValue(const BoundCurve& bound) const
{
    return BoundBehaviour(bound)->GetEnabled() ? 1.0f : 0.0f;
}

void MonoBehaviourPropertyBinding::SetFloatValue(const BoundCurve& bound, float value) const
{
    // 0.5 enables here; -0.5 fails this test but passes the second; 0.0005 fails both and
    // disables, as does NaN.
    if (value > 0.001f)
        BoundBehaviour(bound)->SetEnabled(true);
    else
        BoundBehaviour(bound)->SetEnabled(value < -0.001f);
}

// GenerateBinding refuses object-reference curves, so there is nothing to write.
void MonoBehaviourPropertyBinding::SetPPtrValue(const BoundCurve&, int32_t) const {}

int32_t MonoBehaviourPropertyBinding::GetPPtrValue(const BoundCurve&) const
{
    return 0;
}

bool MonoBehaviourPropertyBinding::GenerateBinding(const EngineString& attribute, bool pptrCurve) const
{
    return attribute == "m_Enabled" && !pptrCurve;
}

int32_t MonoBehaviourPropertyBinding::GetValueTypeTag() const
{
    return kBoolValueTypeTag;
}

void InitializeMonoBehaviourAnimationBindingInterface()
{
    IAnimation* animation = GetIAnimation();
    // Without a module the pointer stays null, so a later call can still register.
    if (animation == nullptr || gBinding != nullptr)
        return;
    gBinding = new MonoBehaviourPropertyBinding();
    animation->RegisterIAnimationBinding(Nuvra::MonoBehaviour::kClassID, MonoBehaviourPropertyBinding::kCustomBindingType,
                                         gBinding);
}

void CleanupMonoBehaviourAnimationBindingInterface()
{
    delete gBinding;
    // The reset makes a repeated cleanup harmless and lets initialisation create a binding again.
    gBinding = nullptr;
}

MonoBehaviourPropertyBinding* GetMonoBehaviourPropertyBinding()
{
    return gBinding;
}
