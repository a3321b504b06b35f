/*
 * Binds the slots of the three holder components to field names in their class builders. Each slot
 * has its own line, so a slot added to a class also needs one here to be registered under a name.
 */
#include "game/ui/UISlotHolders.h"

#include "platform/runtime/ClassBuilder.h"

void UISlotHolder3::RegisterClass(Runtime::ClassBuilder<UISlotHolder3>& builder)
{
    builder.Field("slot0", &UISlotHolder3::slot0);
    builder.Field("slot1", &UISlotHolder3::slot1);
    builder.Field("slot2", &UISlotHolder3::slot2);
}

void UISlotHolder2::RegisterClass(Runtime::ClassBuilder<UISlotHolder2>& builder)
{
    builder.Field("slot0", &UISlotHolder2::slot0);
    builder.Field("slot1", &UISlotHolder2::slot1);
}

void UISlotHolder4::RegisterClass(Runtime::ClassBuilder<UISlotHolder4>& builder)
{
    builder.Field("slot0", &UISlotHolder4::slot0);
    builder.Field("slot1", &UISlotHolder4::slot1);
    builder.Field("slot2", &UISlotHolder4::slot2);
    builder.Field("slot3", &UISlotHolder4::slot3);
}
