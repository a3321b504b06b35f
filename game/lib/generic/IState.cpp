/*
 * Describes the three state callbacks to the runtime as public abstract virtual methods, listed in
 * the interface's slot order: enter, update, exit.
 */
#include "game/lib/generic/IState.h"

#include "game/lib/generic/StateMachineCore.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"

void IState::RegisterClass(Runtime::ClassBuilder<IState>& builder)
{
    const uint16_t flags = Runtime::kMethodPublic | Runtime::kMethodVirtual | Runtime::kMethodAbstract;
    builder.Method<&IState::OnEnter>("OnEnter", flags);
    builder.Method<&IState::OnUpdate>("OnUpdate", flags);
    builder.Method<&IState::OnExit>("OnExit", flags);
}
