/*
 * Steps through two yields and an end: the first MoveNext call returns true with the unload
 * operation as current, the second returns true with null, and the third returns false.
 */
#include "game/framework/update/UnloadUnusedRoutine.h"

#include "engine/scripting/api/core/Resources.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"

bool UnloadUnusedRoutine::MoveNext()
{
    // Cleared on entry, so the second yield does not hand out the finished operation again.
    current = nullptr;
    switch (step)
    {
    case 0:
        step = 1;
        current = NuvraEngine::Resources::UnloadUnusedAssets();
        return true;
    case 1:
        // One more frame.
        step = 2;
        return true;
    default: return false;
    }
}

void UnloadUnusedRoutine::RegisterClass(Runtime::ClassBuilder<UnloadUnusedRoutine>& builder)
{
    builder.Field("current", &UnloadUnusedRoutine::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&UnloadUnusedRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&UnloadUnusedRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
