#include "game/framework/update/AssetRequestRoutine.h"

#include "engine/scripting/api/core/Object.h"
#include "game/framework/update/AssetLoadedCallback.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/framework/update/ResUpdater.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/System/String.h"

bool AssetRequestRoutine::MoveNext()
{
    current = nullptr;
    switch (step)
    {
    case 0:
        holder->set_Value(nullptr);
        step = 1;
        current = dynamic_cast<System::Object*>(ResUpdateMgr::EnsureUpdated());
        return true;
    case 1:
        step = 2;
        current = dynamic_cast<System::Object*>(ResUpdateMgr::GetUpdater()->LoadAssetOfClass(name, assetClass, holder));
        return true;
    case 2:
        step = 3;
        if (callback != nullptr)
            callback->Invoke(holder->get_Value());
        return false;
    default: return false;
    }
}

void AssetRequestRoutine::RegisterClass(Runtime::ClassBuilder<AssetRequestRoutine>& builder)
{
    builder.Field("name", &AssetRequestRoutine::name);
    builder.Field("holder", &AssetRequestRoutine::holder);
    builder.Field("callback", &AssetRequestRoutine::callback);
    builder.Field("current", &AssetRequestRoutine::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&AssetRequestRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&AssetRequestRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
