/*
 * Registers the shown row and the hold state of window 15 with the runtime by name.
 */
#include "game/features/entries/UnitTrainingWindow.h"

#include "platform/runtime/ClassBuilder.h"

void UnitTrainingWindow::RegisterClass(Runtime::ClassBuilder<UnitTrainingWindow>& builder)
{
    builder.Field("unitIndex", &UnitTrainingWindow::unitIndex);
    builder.Field("holdState", &UnitTrainingWindow::holdState);
}
