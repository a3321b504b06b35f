/*
 * Receives the demo clip's event in script code and logs the time it carries, and adds the
 * receiving class to the demo's script image once.
 */
#include "tools/demo/DemoAnimation.h"

#include "engine/scripting/api/core/Debug.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"
#include "tools/demo/DemoScripts.h"

#include <cstdio>

const char* const kAnimationEventListenerClassName = "AnimationEventListener";

namespace Demo
{
void AnimationEventListener::OnDemoAnimationEvent(float time)
{
    // The longest float printed with two decimals still fits: 25 characters of text, a sign, 39
    // digits and 3 more make 68 of the 96.
    char line[96];
    std::snprintf(line, sizeof(line), "Demo animation: event at %.2f", time);
    NuvraEngine::Debug::Log(System::String::NewUtf8(line));
}

void AnimationEventListener::RegisterClass(Runtime::ClassBuilder<AnimationEventListener>& builder)
{
    // The clip's event finds its receiver by this string, so it has to stay equal to the name
    // AddDemoAnimation gives the event.
    builder.Method<&AnimationEventListener::OnDemoAnimationEvent>("OnDemoAnimationEvent");
}
} // namespace Demo

void RegisterDemoAnimationScripts()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage(kDemoAssemblyName);
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, kAnimationEventListenerClassName) == nullptr)
        Runtime::RegisterClass<Demo::AnimationEventListener, NuvraEngine::MonoBehaviour>(
            game, kDemoNamespace, kAnimationEventListenerClassName);
}
