/*
 * Lends bars from the overlay window's pool to scene actors and takes them back. OnInit must have
 * found the window before the first Spawn, which throws without it, whereas AttachToAnchor and
 * Despawn then do nothing. Spawn resets the element's transform and passes it to Bind, which can
 * also be called alone to tie an element to an owner.
 */
#include "game/features/overlay/views/ActorBarSpawner.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/ui/ActorBarElement.h"
#include "game/ui/UIMgr.h"
#include "game/features/overlay/FlyIconRequest.h"
#include "game/features/overlay/views/FlyIconWindow.h"
#include "game/features/overlay/OverlayEffectMgr.h"
#include "game/features/overlay/views/OverlayWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Throw.h"

void ActorBarSpawner::OnInit()
{
    UIMgr* ui = UIMgr::get_Instance();
    OverlayWindow* overlay = nullptr;
    // When the lookup fails, window keeps its earlier value, null at first, and no other method
    // here looks for it again.
    if (NuvraEngine::Object::op_Implicit(ui) && ui->TryGetWindow(OverlayWindow::kWindowId, overlay))
        window = overlay;
}

ActorBarElement* ActorBarSpawner::Spawn(System::Object* owner, bool visible, int32_t anchorIndex)
{
    // Throwing here keeps the two failures apart: a null result from Spawn means that the pool
    // gave no live element.
    if (!NuvraEngine::Object::op_Implicit(window))
        Runtime::ThrowNullReference();
    ActorBarElement* element = window->SpawnElement();
    if (!NuvraEngine::Object::op_Implicit(element))
        return nullptr;
    NuvraEngine::Transform* transform = element->get_transform();
    transform->set_localPosition(NuvraEngine::Vector3{0.0f, 0.0f, 0.0f});
    // The scale shrinks the bar's layout units to the scene's size: at 0.02, a bar 100 units wide
    // measures 2 in its parent's units.
    transform->set_localScale(NuvraEngine::Vector3{kScale, kScale, kScale});
    // Visibility is settled before Bind, so the owner's PrepareBar and the element's Setup run
    // with the element already in its requested state.
    element->get_gameObject()->SetActive(visible);
    Bind(element, owner, anchorIndex);
    return element;
}

void ActorBarSpawner::Bind(ActorBarElement* element, System::Object* owner, int32_t anchorIndex)
{
    auto* bars = dynamic_cast<ActorBarOwner*>(owner);
    // The cast gives null both for a null owner and for an object that does not implement
    // ActorBarOwner, so both throw before the element is set up.
    if (bars == nullptr)
        Runtime::ThrowNullReference();
    bars->PrepareBar();
    element->Setup(owner, anchorIndex);
    AttachToAnchor(element, anchorIndex);
}

void ActorBarSpawner::AttachToAnchor(ActorBarElement* element, int32_t anchorIndex)
{
    if (NuvraEngine::Object::op_Implicit(element) && NuvraEngine::Object::op_Implicit(window))
        window->AttachToAnchor(element, anchorIndex);
}

void ActorBarSpawner::Despawn(ActorBarElement* element)
{
    if (NuvraEngine::Object::op_Implicit(element) && NuvraEngine::Object::op_Implicit(window))
        window->DespawnElement(element);
}

void ActorBarSpawner::RegisterClass(Runtime::ClassBuilder<ActorBarSpawner>& builder)
{
    builder.Field("window", &ActorBarSpawner::window);
}

void RegisterOverlayClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameUIClasses();
    RegisterActorBarElementClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<OverlayWindow, WindowBase>(game, "", "OverlayWindow");
    Runtime::RegisterClass<ActorBarSpawner, System::Object>(game, "", "ActorBarSpawner");
    Runtime::RegisterClass<OverlayEffectMgr, System::Object>(game, "", "OverlayEffectMgr");
    Runtime::RegisterClass<FlyIconRequest, System::Object>(game, "", "FlyIconRequest");
    Runtime::RegisterClass<FlyIconFlight, System::Object>(game, "", "FlyIconFlight");
    Runtime::RegisterClass<FlyIconWindow, WindowBase>(game, "", "FlyIconWindow");
}
