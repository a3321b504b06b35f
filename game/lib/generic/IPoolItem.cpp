/*
 * Describes the reuse hook to the runtime as a public abstract virtual method that implementers
 * supply.
 */
#include "game/lib/generic/IPoolItem.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"

void IPoolItem::RegisterClass(Runtime::ClassBuilder<IPoolItem>& builder)
{
    builder.Method<&IPoolItem::OnReuse>("OnReuse", Runtime::kMethodPublic | Runtime::kMethodVirtual | Runtime::kMethodAbstract);
}
