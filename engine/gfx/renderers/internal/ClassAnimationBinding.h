// `ClassAnimationBinding`: the one animation binding object of a renderer class. It is made and
// registered with the animation module at class set-up, only when a module is installed
// (`GetIAnimation`), and freed at class tear-down. Main thread.
#pragma once

#include "engine/core/Interfaces/IAnimation.h"

#include <cstdint>

template <class Binding>
class ClassAnimationBinding
{
public:
    // Nothing without an animation module or when the binding exists already.
    void Initialize(int32_t classID, int32_t customBindingType)
    {
        IAnimation* animation = GetIAnimation();
        if (animation == nullptr || m_Binding != nullptr)
            return;
        m_Binding = new Binding();
        animation->RegisterIAnimationBinding(classID, customBindingType, m_Binding);
    }
    void Cleanup()
    {
        delete m_Binding;
        m_Binding = nullptr;
    }
    Binding* Get() const { return m_Binding; }

private:
    Binding* m_Binding = nullptr;
};
