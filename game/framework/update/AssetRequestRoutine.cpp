#include "game/framework/update/AssetRequestRoutine.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/Object.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/GameLog.h"
#include "game/framework/update/AssetLoadedCallback.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/framework/update/ResUpdater.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <string>

namespace
{
constexpr const char* kMissingText = "Asset not loaded: ";

System::String* StartText(System::String* name, Runtime::Class* assetClass)
{
    const std::string typeName = assetClass != nullptr ? assetClass->GetFullName() : std::string();
    return System::String::Concat(System::String::NewUtf8(("Loading " + typeName + ": ").c_str()), name);
}
} // namespace

bool AssetRequestRoutine::MoveNext()
{
    current = nullptr;
    switch (step)
    {
    case 0:
        step = 3;
        GameLog::Log(StartText(name, assetClass));
        if (holder == nullptr)
            Runtime::ThrowNullReference();
        holder->set_Value(nullptr);
        step = 1;
        current = CoroutineMgr::StartRoutine(ResUpdateMgr::EnsureUpdated())->get_Coroutine();
        return true;
    case 1:
        step = 2;
        current = CoroutineMgr::StartRoutine(ResUpdateMgr::GetUpdater()->LoadAssetOfClass(name, assetClass, holder))
                      ->get_Coroutine();
        return true;
    case 2:
        step = 3;
        if (!NuvraEngine::Object::op_Implicit(holder->get_Value()))
            GameLog::Log(System::String::Concat(System::String::NewUtf8(kMissingText), name));
        if (callback != nullptr)
            callback->Invoke(holder->get_Value());
        return false;
    default: return false;
    }
}

void AssetRequestRoutine::Dispose()
{
    step = -1;
    current = nullptr;
}

void AssetRequestRoutine::RegisterClass(Runtime::ClassBuilder<AssetRequestRoutine>& builder)
{
    builder.Field("name", &AssetRequestRoutine::name);
    builder.Field("holder", &AssetRequestRoutine::holder);
    builder.Field("callback", &AssetRequestRoutine::callback);
    builder.Field("current", &AssetRequestRoutine::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Implements<System::IDisposable>();
    builder.Method<&AssetRequestRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&AssetRequestRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&AssetRequestRoutine::Dispose>("Dispose", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
