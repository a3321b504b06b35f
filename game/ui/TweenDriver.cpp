/*
 * Elects one live component through a shared pointer and lets that one alone advance the tweens
 * each frame; the pointer is claimed in Awake and released in OnDestroy.
 */
#include "game/ui/TweenDriver.h"

#include "game/ui/TweenShortcuts.h"
#include "platform/kits/tween/Tween.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

namespace
{
TweenDriver* s_Driver = nullptr;
}

void TweenDriver::Awake()
{
    // A pointer left to a destroyed driver fails the second test, so a newcomer can take over.
    if (s_Driver != nullptr && NuvraEngine::Object::op_Implicit(s_Driver) && s_Driver != this)
    {
        set_enabled(false);
        return;
    }
    s_Driver = this;
}

void TweenDriver::Update()
{
    if (s_Driver == this)
        TweenShortcuts::UpdateFrame();
}

void TweenDriver::OnDestroy()
{
    // A disabled duplicate must not clear the real driver's claim.
    if (s_Driver == this)
        s_Driver = nullptr;
}

void TweenDriver::RegisterClass(Runtime::ClassBuilder<TweenDriver>& builder)
{
    builder.Method<&TweenDriver::Awake>("Awake");
    builder.Method<&TweenDriver::Update>("Update");
    builder.Method<&TweenDriver::OnDestroy>("OnDestroy");
}

void RegisterTweenDriverClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterTweeningClasses();
    TweenShortcuts::InstallWarningLog();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<TweenDriver, NuvraEngine::MonoBehaviour>(game, "", "TweenDriver");
}
