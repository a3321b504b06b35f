/*
 * Binds a bar element to its owner and anchor, unbinds it on despawn, and registers its class with
 * the runtime.
 */
#include "game/ui/ActorBarElement.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void ActorBarElement::Setup(System::Object* newOwner, int32_t newAnchorIndex)
{
    owner = newOwner;
    anchorIndex = newAnchorIndex;
}

void ActorBarElement::OnDespawn()
{
    // Keeps a pooled element from referring to an actor it no longer serves. anchorIndex keeps its
    // old value until the next Setup.
    owner = nullptr;
}

void ActorBarElement::RegisterClass(Runtime::ClassBuilder<ActorBarElement>& builder)
{
    builder.Field("owner", &ActorBarElement::owner);
    builder.Field("anchorIndex", &ActorBarElement::anchorIndex);
}

void RegisterActorBarElementClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ActorBarElement, CachedBehaviour>(game, "", "ActorBarElement");
}
