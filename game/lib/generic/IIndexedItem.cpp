/*
 * Describes the index getter and setter to the runtime as public abstract virtual methods, in the
 * order the interface declares them.
 */
#include "game/lib/generic/IIndexedItem.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"

void IIndexedItem::RegisterClass(Runtime::ClassBuilder<IIndexedItem>& builder)
{
    const uint16_t flags = Runtime::kMethodPublic | Runtime::kMethodVirtual | Runtime::kMethodAbstract;
    builder.Method<&IIndexedItem::GetIndex>("GetIndex", flags);
    builder.Method<&IIndexedItem::SetIndex>("SetIndex", flags);
}
