#include "platform/kits/tween/Tween.h"

#include "platform/runtime/MetadataRegistry.h"

namespace DG::Tweening
{
void Tween::Kill(bool complete)
{
    if (killed)
        return;
    killed = true;
    completed = complete;
    ++killCount;
}

void Tween::RegisterClass(Runtime::ClassBuilder<Tween>& builder)
{
    builder.Field("killed", &Tween::killed);
    builder.Field("completed", &Tween::completed);
    builder.Field("killCount", &Tween::killCount);
}
} // namespace DG::Tweening

void RegisterTweeningClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("DOTween.dll");
    Runtime::RegisterClass<DG::Tweening::Tween, System::Object>(image, "DG.Tweening", "Tween");
}
