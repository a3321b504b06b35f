#include "tests/platform/kits/tween/TweenProbe.h"

#include "platform/runtime/MetadataRegistry.h"

void TweenProbe::Get(System::Object* target, float* out)
{
    auto* probe = static_cast<TweenProbe*>(target);
    for (int i = 0; i < 3; ++i)
        out[i] = probe->values[i];
}

void TweenProbe::Set(System::Object* target, const float* in)
{
    auto* probe = static_cast<TweenProbe*>(target);
    for (int i = 0; i < 3; ++i)
        probe->values[i] = in[i];
    ++probe->writes;
}

void TweenProbe::RegisterClass(Runtime::ClassBuilder<TweenProbe>& builder)
{
    builder.Field("writes", &TweenProbe::writes);
}

void RegisterTweenProbeClass()
{
    Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("TweenTests.dll");
    Runtime::RegisterClass<TweenProbe, System::Object>(image, "", "TweenProbe");
}
