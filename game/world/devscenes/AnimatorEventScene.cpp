/*
 * Runs an animator-driven presentation in which Start does the lookups and sets the trigger, and
 * the later changes arrive as separate calls to the registered methods. The lookups must come
 * first, because they fill the pointers that each later method tests before use. They are kept
 * apart from the trigger so that a derived start can put its own setup between the two.
 */
#include "game/world/devscenes/AnimatorEventScene.h"

#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

namespace
{
void SetShown(NuvraEngine::GameObject* object, bool shown)
{
    if (NuvraEngine::Object::op_Implicit(object))
        object->SetActive(shown);
}
} // namespace

void AnimatorEventScene::FindObjects()
{
    // The animator is taken from this same object, while the other three are searched for by name.
    animator = get_gameObject()->GetComponent<NuvraEngine::Animator>();
    turned = NuvraEngine::GameObject::Find(System::String::NewUtf8(kTurnedName));
    first = NuvraEngine::GameObject::Find(System::String::NewUtf8(kFirstName));
    second = NuvraEngine::GameObject::Find(System::String::NewUtf8(kSecondName));
    // The pointers stay set while the objects are hidden, so ShowFirst and ShowSecond need no
    // second lookup.
    SetShown(first, false);
    SetShown(second, false);
}

void AnimatorEventScene::FireTrigger()
{
    if (NuvraEngine::Object::op_Implicit(animator))
        animator->SetTrigger(System::String::NewUtf8(kTrigger));
}

void AnimatorEventScene::Start()
{
    FindObjects();
    FireTrigger();
}

void AnimatorEventScene::Face()
{
    // The angles are absolute, not added: with facing set, two calls in a row both leave y at 180.
    if (NuvraEngine::Object::op_Implicit(turned))
        turned->get_transform()->set_localEulerAngles(NuvraEngine::Vector3{0.0f, facing ? 180.0f : 0.0f, 0.0f});
}

void AnimatorEventScene::ToggleFacing()
{
    // Only the flag changes here; the object keeps its old angle until Face is called.
    facing = !facing;
    NuvraEngine::Debug::Log(System::String::NewUtf8(kFacingLog));
}

void AnimatorEventScene::ShowFirst()
{
    SetShown(first, true);
}

void AnimatorEventScene::ShowSecond()
{
    SetShown(second, true);
}

void AnimatorEventScene::HideSecond()
{
    SetShown(second, false);
}

void AnimatorEventScene::RegisterClass(Runtime::ClassBuilder<AnimatorEventScene>& builder)
{
    builder.Field("animator", &AnimatorEventScene::animator);
    builder.Field("turned", &AnimatorEventScene::turned);
    builder.Field("first", &AnimatorEventScene::first);
    builder.Field("second", &AnimatorEventScene::second);
    builder.Field("facing", &AnimatorEventScene::facing);
    builder.Method<&AnimatorEventScene::Start>("Start");
    builder.Method<&AnimatorEventScene::Face>("Face");
    builder.Method<&AnimatorEventScene::ToggleFacing>("ToggleFacing");
    builder.Method<&AnimatorEventScene::ShowFirst>("ShowFirst");
    builder.Method<&AnimatorEventScene::ShowSecond>("ShowSecond");
    builder.Method<&AnimatorEventScene::HideSecond>("HideSecond");
}
