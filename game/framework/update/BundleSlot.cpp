#include "game/framework/update/BundleSlot.h"

#include "engine/scripting/api/core/Resources.h"

void BundleSlot::RegisterClass(Runtime::ClassBuilder<BundleSlot>& builder)
{
    builder.Field("state", &BundleSlot::state);
    builder.Field("bundle", &BundleSlot::bundle);
}
