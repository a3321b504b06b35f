#include "game/ui/FeatureGate.h"

#include "game/framework/GameFrameworkClasses.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

bool FeatureGate::IsOpen(int32_t featureId) const
{
    return openIds != nullptr && openIds->Contains(featureId);
}

void FeatureGate::SetOpen(int32_t featureId, bool open)
{
    if (openIds == nullptr)
        openIds = Runtime::New<System::Collections::Generic::List<int32_t>>();
    const bool marked = openIds->Contains(featureId);
    if (open && !marked)
        openIds->Add(featureId);
    else if (!open && marked)
        openIds->Remove(featureId);
}

void FeatureGate::RegisterClass(Runtime::ClassBuilder<FeatureGate>& builder)
{
    builder.Field("openIds", &FeatureGate::openIds);
}

void RegisterFeatureGateClass()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameFrameworkClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<FeatureGate, System::Object>(game, "", "FeatureGate");
}
