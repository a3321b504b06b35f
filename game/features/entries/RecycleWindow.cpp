/*
 * Registers window 18's class with no fields or methods.
 */
#include "game/features/entries/RecycleWindow.h"

#include "platform/runtime/ClassBuilder.h"

void RecycleWindow::RegisterClass(Runtime::ClassBuilder<RecycleWindow>&) {}
