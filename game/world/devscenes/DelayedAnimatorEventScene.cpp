/*
 * Adds a widened object and a timed reveal to the base presentation. This Start does not call the
 * base one, so it has to run FindObjects and FireTrigger itself, with its own setup in between.
 */
#include "game/world/devscenes/DelayedAnimatorEventScene.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

void DelayedAnimatorEventScene::Start()
{
    FindObjects();
    scaled = NuvraEngine::GameObject::Find(System::String::NewUtf8(kScaledName));
    if (NuvraEngine::Object::op_Implicit(scaled))
        scaled->get_transform()->set_localScale(NuvraEngine::Vector3{1.086f, 1.0f, 1.0f});
    delayed = NuvraEngine::GameObject::Find(System::String::NewUtf8(kDelayedName));
    // Hidden before the trigger is set, so the object is already off when the animation begins.
    if (NuvraEngine::Object::op_Implicit(delayed))
        delayed->SetActive(false);
    FireTrigger();
    // The call goes by name, so this text must match the name given to ShowDelayed in
    // RegisterClass.
    Invoke(System::String::NewUtf8("ShowDelayed"), kDelay);
}

void DelayedAnimatorEventScene::ShowDelayed()
{
    if (NuvraEngine::Object::op_Implicit(delayed))
        delayed->SetActive(true);
}

void DelayedAnimatorEventScene::RegisterClass(Runtime::ClassBuilder<DelayedAnimatorEventScene>& builder)
{
    builder.Field("scaled", &DelayedAnimatorEventScene::scaled);
    builder.Field("delayed", &DelayedAnimatorEventScene::delayed);
    builder.Method<&DelayedAnimatorEventScene::Start>("Start");
    builder.Method<&DelayedAnimatorEventScene::ShowDelayed>("ShowDelayed");
}
