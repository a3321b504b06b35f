#include "game/windows/entrytraining/AttributeDrawWindow.h"

#include "platform/runtime/ClassBuilder.h"

void AttributeDrawWindow::SelectSlot(uint8_t slot)
{
    selectedSlot = slot <= kOptionCount ? slot : 0;
    highlighted = selectedSlot != 0;
}

void AttributeDrawWindow::OnOptionIds(const uint16_t (&ids)[kOptionCount])
{
    for (int32_t i = 0; i < kOptionCount; ++i)
        offeredIds[i] = ids[i];
    if (selectedSlot != 0 && offeredIds[selectedSlot - 1] == 0)
    {
        highlighted = false;
        selectedSlot = 0;
    }
    reloadModels = true;
}

void AttributeDrawWindow::RegisterClass(Runtime::ClassBuilder<AttributeDrawWindow>& builder)
{
    builder.Field("selectedSlot", &AttributeDrawWindow::selectedSlot);
    builder.Field("reloadModels", &AttributeDrawWindow::reloadModels);
    builder.Field("highlighted", &AttributeDrawWindow::highlighted);
}
