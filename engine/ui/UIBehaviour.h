// NuvraEngine.EventSystems.UIBehaviour: the base of every UI component (a script behaviour of the
// UI assembly). It gives every UI component the same overridable life-cycle hooks, each empty
// here, registered by their message names so the engine's calls reach the overrides, and the two
// status queries. Registered in "NuvraEngine.UI.dll" by RegisterNuvraEngineUIClasses (UIClasses.h).
// Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

namespace NuvraEngine::UI
{
class UIBehaviour : public MonoBehaviour
{
public:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Enabled, on a game object active in the hierarchy; false for a wrapper without an engine
    // object.
    virtual bool IsActive() { return Object::op_Implicit(this) && get_isActiveAndEnabled(); }
    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnBeforeTransformParentChanged() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnDidApplyAnimationProperties() {}
    virtual void OnCanvasGroupChanged() {}
    virtual void OnCanvasHierarchyChanged() {}

    // The engine object behind the component no longer exists.
    bool IsDestroyed() { return Object::op_Equality(this, nullptr); }

    static void RegisterClass(Runtime::ClassBuilder<UIBehaviour>& builder);
};
} // namespace NuvraEngine::UI
