// The audio demo's low-pass switch and its scene-start hook (see DemoAudio.h).
#include "engine/modules/audio/AudioFilter.h"
#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/scripting/api/core/GameObject.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/demo/DemoAudio.h"
#include "tools/demo/DemoScripts.h"

#include <cstring>

namespace Demo
{
// Acts in a single update and finds its target by class and name, since it holds no reference to
// the speaker.
void LowPassSwitch::Update()
{
    // The count goes up before the test, so updates 1 to 15 pass without effect: 15 * 800 = 12000
    // output frames, half of the tone's 24000. Later updates no longer match.
    if (++m_Updates != kDemoLowPassSwitchUpdate)
        return;
    DynamicArray<Nuvra::Object*> filters;
    FindObjectsOfClass(AudioLowPassFilter::kClassID, filters, false);
    for (Nuvra::Object* object : filters)
    {
        auto* filter = static_cast<AudioLowPassFilter*>(object);
        // The null test guards the name lookup for a filter without a game object. The name has to
        // equal the one AddDemoAudio gives the speaker.
        if (filter->GetGameObjectPtr() != nullptr && std::strcmp(filter->GetGameObject().GetName(), "Speaker") == 0)
            filter->SetEnabled(true);
    }
}

void LowPassSwitch::RegisterClass(Runtime::ClassBuilder<LowPassSwitch>& builder)
{
    builder.Method<&LowPassSwitch::Update>("Update");
}
} // namespace Demo

void RegisterDemoAudioScripts()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage(kDemoAssemblyName);
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, "LowPassSwitch") == nullptr)
        Runtime::RegisterClass<Demo::LowPassSwitch, NuvraEngine::MonoBehaviour>(game, kDemoNamespace, "LowPassSwitch");
}

// Makes the switch's holder at run time, so it is not among the objects AddDemoAudio puts in the
// scene.
bool StartDemoAudio(std::string& error)
{
    auto* holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Demo LowPass Switch"));
    // The null test runs first, so AddComponent is not called on a missing holder.
    if (holder == nullptr || holder->AddComponent<Demo::LowPassSwitch>() == nullptr)
    {
        error = "cannot make the audio demo's low-pass switch";
        return false;
    }
    return true;
}

