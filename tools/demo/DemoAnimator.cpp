#include "tools/demo/DemoAnimator.h"

#include "engine/scripting/api/animation/Animation.h"
#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/Debug.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"
#include "tools/demo/DemoScripts.h"

#include <cstdio>

const char* const kAnimatorTapperClassName = "AnimatorTapper";

namespace Demo
{
void AnimatorTapper::Update()
{
    ++m_Frames;
    if (m_Reported || m_Frames < kTapFrame)
        return;
    NuvraEngine::Animator* animator = GetComponent<NuvraEngine::Animator>();
    if (animator == nullptr)
        return;
    if (m_Frames == kTapFrame)
        animator->SetTrigger(System::String::NewUtf8("Walk"));
    NuvraEngine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    if (!state.HashMatchesAny(System::String::NewUtf8("Walk")))
        return;
    m_Reported = true;
    char line[80];
    std::snprintf(line, sizeof(line), "Demo animator: state Walk at frame %d", int(m_Frames));
    NuvraEngine::Debug::Log(System::String::NewUtf8(line));
}

void AnimatorTapper::RegisterClass(Runtime::ClassBuilder<AnimatorTapper>& builder)
{
    builder.Field("m_Frames", &AnimatorTapper::m_Frames);
    builder.Method<&AnimatorTapper::Update>("Update");
}
} // namespace Demo

void RegisterDemoAnimatorScripts()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage(kDemoAssemblyName);
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, kAnimatorTapperClassName) == nullptr)
        Runtime::RegisterClass<Demo::AnimatorTapper, NuvraEngine::MonoBehaviour>(game, kDemoNamespace,
                                                                                kAnimatorTapperClassName);
}
