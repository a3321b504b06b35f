/*
 * Wraps another routine so that it becomes the one value this routine yields: the first MoveNext
 * puts it in current, the next one clears current and ends.
 */
#include "game/framework/lz4/Lz4JobRoutine.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/Throw.h"

Lz4JobRoutine::Lz4JobRoutine(System::Collections::IEnumerator* routine)
    : inner(dynamic_cast<System::Object*>(routine))
{
    // The cast gives null for a null routine and for one that is not a System::Object, so both
    // raise here.
    if (inner == nullptr)
        Runtime::ThrowArgumentNull("routine");
}

bool Lz4JobRoutine::MoveNext()
{
    if (step++ > 0)
    {
        current = nullptr;
        return false;
    }
    current = inner;
    return true;
}

void Lz4JobRoutine::RegisterClass(Runtime::ClassBuilder<Lz4JobRoutine>& builder)
{
    builder.Field("inner", &Lz4JobRoutine::inner);
    builder.Field("current", &Lz4JobRoutine::current);
    builder.Field("step", &Lz4JobRoutine::step);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&Lz4JobRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&Lz4JobRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
