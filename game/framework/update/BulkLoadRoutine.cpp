#include "game/framework/update/BulkLoadRoutine.h"

#include "game/framework/update/AssetCallback.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/System/String.h"

bool BulkLoadRoutine::MoveNext()
{
    current = nullptr;
    if (!started)
    {
        started = true;
        current = dynamic_cast<System::Object*>(ResUpdateMgr::EnsureUpdated());
        return true;
    }
    const int32_t count = names != nullptr ? names->GetLength() : 0;
    while (++next < count)
    {
        System::String* name = names->At(next);
        if (ResUpdateMgr::GetLoadsInFlight() < ResUpdateMgr::GetLoadLimit())
        {
            current = dynamic_cast<System::Object*>(ResUpdateMgr::BeginBulkLoad(name, onAsset));
            return true;
        }
        ResUpdateMgr::QueuePendingLoad(name, onAsset);
    }
    return false;
}

void BulkLoadRoutine::RegisterClass(Runtime::ClassBuilder<BulkLoadRoutine>& builder)
{
    builder.Field("names", &BulkLoadRoutine::names);
    builder.Field("onAsset", &BulkLoadRoutine::onAsset);
    builder.Field("current", &BulkLoadRoutine::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&BulkLoadRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&BulkLoadRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
