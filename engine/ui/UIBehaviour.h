// NuvraEngine.EventSystems.UIBehaviour: the base of every UI component (a script behaviour of the
// UI assembly). It gives each component the same lifecycle hooks, each empty here. The hooks are
// registered by their message names once, in this class, and dispatch virtually: a subclass that
// overrides a hook receives the message without registering anything, and calls the base
// version where it extends it. Registered in "NuvraEngine.UI.dll" by RegisterNuvraEngineUIClasses
// (UIClasses.h). Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

namespace NuvraEngine::UI
{
class UIBehaviour : public MonoBehaviour
{
public:
    // Messages, in this order of the engine's lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Enabled, on a game object active in the hierarchy.
    virtual bool IsActive() { return get_isActiveAndEnabled(); }
    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnBeforeTransformParentChanged() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnDidApplyAnimationProperties() {}
    virtual void OnCanvasGroupChanged() {}
    virtual void OnCanvasHierarchyChanged() {}

    // The engine object behind the component no longer exists (it compares equal to null).
    bool IsDestroyed() { return !Object::op_Implicit(this); }

    static void RegisterClass(Runtime::ClassBuilder<UIBehaviour>& builder);
};
} // namespace NuvraEngine::UI
