// Test environment of the lighting tests: the renderer tests' classes and messages plus the
// light's class hooks and the light manager, and a scene that makes lit game objects and
// destroys them at the end.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/LightManager.h"
#include "tests/engine/gfx/renderers/RendererTestSupport.h"

inline void EnsureLightTestEnvironment()
{
    static bool ready = false;
    if (ready)
        return;
    // The renderer environment registers the light's message handlers before it builds the masks.
    EnsureRendererTestEnvironment();
    LightManager::Create();
    ready = true;
}

// Answers the colour space a test sets.
inline int& LightTestColorSpace()
{
    static int space = kGammaColorSpace;
    return space;
}

class ScopedLightTestColorSpace
{
public:
    explicit ScopedLightTestColorSpace(int space)
    {
        LightTestColorSpace() = space;
        SetActiveColorSpaceQuery([] { return LightTestColorSpace(); });
    }
    ~ScopedLightTestColorSpace() { SetActiveColorSpaceQuery(nullptr); }
};

class LightTestScene : public RendererTestScene
{
public:
    LightTestScene() { EnsureLightTestEnvironment(); }

    // A light of a type on its own game object at a position, rotated by the Euler angles (radians).
    Light& MakeLight(int32_t type, const Vector3f& position, const Vector3f& euler = Vector3f(0, 0, 0),
                     float range = 10.0f)
    {
        Nuvra::GameObject& go = MakeGameObject("light");
        go.GetTransform().SetPositionAndRotation(position, EulerToQuaternion(euler));
        Light& light = Add<Light>(go);
        light.SetType(type);
        light.SetRange(range);
        light.RefreshTransform();
        return light;
    }
};
