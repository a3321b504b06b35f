/*
 * Gives RecycleWindow a registration hook that adds nothing to the builder.
 */
#include "game/windows/entries/RecycleWindow.h"

#include "platform/runtime/ClassBuilder.h"

void RecycleWindow::RegisterClass(Runtime::ClassBuilder<RecycleWindow>&) {}
