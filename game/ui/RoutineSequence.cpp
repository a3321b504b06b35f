/*
 * Hands out the elements of an array one per MoveNext, and registers the fields and both
 * enumerator methods with the runtime.
 */
#include "game/ui/RoutineSequence.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"

bool RoutineSequence::MoveNext()
{
    // Cleared before the end test, so get_Current gives null after the last element; a null array
    // ends at once.
    current = nullptr;
    if (items == nullptr || next >= items->GetLength())
        return false;
    current = items->At(next++);
    return true;
}

void RoutineSequence::RegisterClass(Runtime::ClassBuilder<RoutineSequence>& builder)
{
    builder.Field("items", &RoutineSequence::items);
    builder.Field("next", &RoutineSequence::next);
    builder.Field("current", &RoutineSequence::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&RoutineSequence::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&RoutineSequence::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
