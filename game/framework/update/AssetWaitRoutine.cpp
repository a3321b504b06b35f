#include "game/framework/update/AssetWaitRoutine.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/System/String.h"

bool AssetWaitRoutine::MoveNext()
{
    current = nullptr;
    if (step != 0)
    {
        step = 2;
        return false;
    }
    step = 1;
    CoroutineEx* record =
        CoroutineMgr::StartRoutine(ResUpdateMgr::LoadAssetRoutineOfClass(name, assetClass, holder, nullptr));
    // A routine that ended within its first step has no coroutine left: one frame is waited.
    current = record->get_Coroutine();
    return true;
}

void AssetWaitRoutine::Dispose()
{
    step = -1;
    current = nullptr;
}

void AssetWaitRoutine::RegisterClass(Runtime::ClassBuilder<AssetWaitRoutine>& builder)
{
    builder.Field("name", &AssetWaitRoutine::name);
    builder.Field("holder", &AssetWaitRoutine::holder);
    builder.Field("current", &AssetWaitRoutine::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Implements<System::IDisposable>();
    builder.Method<&AssetWaitRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&AssetWaitRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&AssetWaitRoutine::Dispose>("Dispose", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
