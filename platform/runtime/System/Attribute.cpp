/*
 * Gives the attribute base class a registration that declares no members.
 */
#include "platform/runtime/System/Attribute.h"

#include "platform/runtime/ClassBuilder.h"

namespace System
{
void Attribute::RegisterClass(Runtime::ClassBuilder<Attribute>&)
{
}
} // namespace System
