/*
 * Registers window 16's class with no fields or methods.
 */
#include "game/features/entries/UnitListWindow.h"

#include "platform/runtime/ClassBuilder.h"

void UnitListWindow::RegisterClass(Runtime::ClassBuilder<UnitListWindow>&) {}
