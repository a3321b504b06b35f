/*
 * Enters the base UI component's methods in the runtime's class record. The hooks go in as virtual
 * family methods, so a call by name ends in the derived component's override. The strings are the
 * link to the engine: a C++ method may be renamed freely, but a changed string cuts its hook off
 * from the message.
 */
#include "engine/ui/UIBehaviour.h"

#include "platform/runtime/ClassBuilder.h"

namespace NuvraEngine::UI
{
void UIBehaviour::RegisterClass(Runtime::ClassBuilder<UIBehaviour>& builder)
{
    const uint16_t hook = Runtime::kMethodFamily | Runtime::kMethodVirtual;
    builder.Method<&UIBehaviour::Awake>("Awake", hook);
    builder.Method<&UIBehaviour::OnEnable>("OnEnable", hook);
    builder.Method<&UIBehaviour::Start>("Start", hook);
    builder.Method<&UIBehaviour::OnDisable>("OnDisable", hook);
    builder.Method<&UIBehaviour::OnDestroy>("OnDestroy", hook);
    builder.Method<&UIBehaviour::IsActive>("IsActive", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&UIBehaviour::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange", hook);
    builder.Method<&UIBehaviour::OnBeforeTransformParentChanged>("OnBeforeTransformParentChanged", hook);
    builder.Method<&UIBehaviour::OnTransformParentChanged>("OnTransformParentChanged", hook);
    builder.Method<&UIBehaviour::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties", hook);
    builder.Method<&UIBehaviour::OnCanvasGroupChanged>("OnCanvasGroupChanged", hook);
    builder.Method<&UIBehaviour::OnCanvasHierarchyChanged>("OnCanvasHierarchyChanged", hook);
    // Takes no flags, as UIBehaviour declares it non-virtual, unlike IsActive.
    builder.Method<&UIBehaviour::IsDestroyed>("IsDestroyed");
}
} // namespace NuvraEngine::UI
