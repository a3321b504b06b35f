#include "engine/ui/UIBehaviour.h"

#include "platform/runtime/ClassBuilder.h"

namespace NuvraEngine::UI
{
namespace
{
constexpr uint16_t kLifecycleHookFlags = Runtime::kMethodFamily | Runtime::kMethodVirtual;
}

void UIBehaviour::RegisterClass(Runtime::ClassBuilder<UIBehaviour>& builder)
{
    builder.Method<&UIBehaviour::Awake>("Awake", kLifecycleHookFlags);
    builder.Method<&UIBehaviour::OnEnable>("OnEnable", kLifecycleHookFlags);
    builder.Method<&UIBehaviour::Start>("Start", kLifecycleHookFlags);
    builder.Method<&UIBehaviour::OnDisable>("OnDisable", kLifecycleHookFlags);
    builder.Method<&UIBehaviour::OnDestroy>("OnDestroy", kLifecycleHookFlags);
    builder.Method<&UIBehaviour::IsActive>("IsActive", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&UIBehaviour::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange",
                                                                  kLifecycleHookFlags);
    builder.Method<&UIBehaviour::OnBeforeTransformParentChanged>("OnBeforeTransformParentChanged",
                                                                 kLifecycleHookFlags);
    builder.Method<&UIBehaviour::OnTransformParentChanged>("OnTransformParentChanged",
                                                           kLifecycleHookFlags);
    builder.Method<&UIBehaviour::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties",
                                                                kLifecycleHookFlags);
    builder.Method<&UIBehaviour::OnCanvasGroupChanged>("OnCanvasGroupChanged",
                                                       kLifecycleHookFlags);
    builder.Method<&UIBehaviour::OnCanvasHierarchyChanged>("OnCanvasHierarchyChanged",
                                                           kLifecycleHookFlags);
    builder.Method<&UIBehaviour::IsDestroyed>("IsDestroyed");
}
} // namespace NuvraEngine::UI
