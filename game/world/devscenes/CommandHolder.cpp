/*
 * Runs the held object only if it implements IHolderCommand; null or an object of another type is
 * ignored.
 */
#include "game/world/devscenes/CommandHolder.h"

#include "platform/runtime/ClassBuilder.h"

void CommandHolder::Run()
{
    if (auto* target = dynamic_cast<IHolderCommand*>(command))
        target->Execute(this);
}

void CommandHolder::RegisterClass(Runtime::ClassBuilder<CommandHolder>& builder)
{
    builder.Field("command", &CommandHolder::command);
}
