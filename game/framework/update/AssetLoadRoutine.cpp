#include "game/framework/update/AssetLoadRoutine.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Resources.h"
#include "engine/scripting/api/web/WWW.h"
#include "game/framework/update/AssetCallback.h"
#include "game/framework/update/BundleSlot.h"
#include "game/framework/update/LoadDoneCallback.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResList.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/update/ResUpdater.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/HashSet.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <algorithm>

namespace
{
System::String* LoadRoutineText(const char* text)
{
    return System::String::NewUtf8(text);
}

System::Type* BaseObjectType()
{
    return Runtime::ClassOf<NuvraEngine::Object>()->GetTypeObject();
}
} // namespace

AssetLoadRoutine::AssetLoadRoutine(ResUpdater* owner, System::String* assetName, System::Type* type,
                                   ObjectHolder* result, AssetCallback* assetCallback, LoadDoneCallback* doneCallback)
    : updater(owner), name(assetName), builtinType(type), holder(result), onAsset(assetCallback), onDone(doneCallback)
{
}

bool AssetLoadRoutine::MoveNext()
{
    current = nullptr;
    try
    {
        switch (step)
        {
        case kStart: return Start();
        case kBuiltin: return LoadBuiltin();
        case kFetched: return OnFetched();
        case kWaitSlot: return WaitForSlot();
        case kLoaded: return OnLoaded();
        default: return false;
        }
    }
    catch (System::Exception* exception)
    {
        // A load that ends by raising still hands over "nothing" and lets go of its bundle, so
        // the bulk-load throttle and the bundle's load count do not stay taken for good.
        NuvraEngine::Debug::LogError(System::String::Concat(LoadRoutineText("Asset load failed: "), exception->GetMessage()));
        if (request != nullptr)
        {
            request->Dispose();
            request = nullptr;
            DropSlot();
        }
        if (step != kEnded)
            return Finish(nullptr);
        ReleaseBundle();
        return false;
    }
}

bool AssetLoadRoutine::Start()
{
    if (holder != nullptr)
        holder->set_Value(nullptr);
    const bool usesBundles = ResPath::UsesBundles();
    ResList* remote = updater->remoteList;
    if (name == nullptr || remote == nullptr || !remote->get_Entries()->TryGetValue(name, entry) || entry == nullptr)
        return Finish(nullptr);
    if (!usesBundles)
    {
        step = kBuiltin;
        return true;
    }
    group = entry->group;
    if (!ResPath::IsSafeName(group))
    {
        NuvraEngine::Debug::LogError(System::String::Concat(LoadRoutineText("Asset bundle name refused: "),
                                                            group != nullptr ? group : LoadRoutineText("")));
        return Finish(nullptr);
    }
    updater->loadCounts->Set(group, updater->GetLoadCount(group) + 1);
    counted = true;
    slot = updater->GetBundleSlot(group);
    if (slot == nullptr)
    {
        slot = Runtime::New<BundleSlot>();
        updater->bundles->Set(group, slot);
    }
    switch (slot->state)
    {
    case BundleSlot::kNew:
        slot->state = BundleSlot::kLoading;
        request = Runtime::New<NuvraEngine::WWW>(ResPath::BundleUrl(group));
        current = request;
        step = kFetched;
        return true;
    case BundleSlot::kLoading: return WaitForSlot();
    default: return StartBundleLoad();
    }
}

bool AssetLoadRoutine::LoadBuiltin()
{
    System::Type* type = builtinType != nullptr ? builtinType : BaseObjectType();
    return Finish(NuvraEngine::Resources::Load(entry->path, type));
}

bool AssetLoadRoutine::OnFetched()
{
    System::String* error = request->get_error();
    const bool failed = error != nullptr && error->GetLength() > 0;
    NuvraEngine::AssetBundle* bundle = failed ? nullptr : request->get_assetBundle();
    request->Dispose();
    request = nullptr;
    if (!NuvraEngine::Object::op_Implicit(bundle))
    {
        NuvraEngine::Debug::LogError(System::String::Concat(
            System::String::Concat(LoadRoutineText("Asset bundle not fetched: "), group),
            failed ? System::String::Concat(LoadRoutineText(": "), error) : LoadRoutineText(": not a bundle")));
        DropSlot();
        return Finish(nullptr);
    }
    slot->bundle = bundle;
    slot->state = BundleSlot::kLoaded;
    return StartBundleLoad();
}

bool AssetLoadRoutine::WaitForSlot()
{
    if (NuvraEngine::Object::op_Implicit(slot->bundle))
        return StartBundleLoad();
    // The fetch this load waited for failed: its slot is gone.
    if (updater->GetBundleSlot(group) != slot)
        return Finish(nullptr);
    step = kWaitSlot;
    return true;
}

bool AssetLoadRoutine::StartBundleLoad()
{
    loading = slot->bundle->LoadAssetAsync(name, BaseObjectType());
    current = loading;
    step = kLoaded;
    return true;
}

bool AssetLoadRoutine::OnLoaded()
{
    NuvraEngine::Object* asset = loading->get_asset();
    loading = nullptr;
    return Finish(asset);
}

bool AssetLoadRoutine::Finish(NuvraEngine::Object* asset)
{
    step = kEnded;
    if (holder != nullptr)
        holder->set_Value(asset);
    if (onAsset != nullptr)
        onAsset->Invoke(name, asset);
    if (onDone != nullptr)
        onDone->Invoke();
    ReleaseBundle();
    return false;
}

void AssetLoadRoutine::Dispose()
{
    step = kEnded;
    current = nullptr;
    loading = nullptr;
    // A fetch this load started is given up and its slot forgotten, so the loads waiting for it
    // end and a later load fetches again.
    if (request != nullptr)
    {
        request->Dispose();
        request = nullptr;
        DropSlot();
    }
    ReleaseBundle();
}

void AssetLoadRoutine::ReleaseBundle()
{
    if (!counted)
        return;
    counted = false;
    const int32_t left = std::max(updater->GetLoadCount(group) - 1, 0);
    updater->loadCounts->Set(group, left);
    if (!updater->IsResident(group) && left < 1)
        updater->Unload(group);
}

void AssetLoadRoutine::DropSlot()
{
    if (slot != nullptr && updater->GetBundleSlot(group) == slot)
        updater->bundles->Remove(group);
}

void AssetLoadRoutine::RegisterClass(Runtime::ClassBuilder<AssetLoadRoutine>& builder)
{
    builder.Field("updater", &AssetLoadRoutine::updater);
    builder.Field("name", &AssetLoadRoutine::name);
    builder.Field("holder", &AssetLoadRoutine::holder);
    builder.Field("onAsset", &AssetLoadRoutine::onAsset);
    builder.Field("onDone", &AssetLoadRoutine::onDone);
    builder.Field("current", &AssetLoadRoutine::current);
    builder.Field("entry", &AssetLoadRoutine::entry);
    builder.Field("group", &AssetLoadRoutine::group);
    builder.Field("slot", &AssetLoadRoutine::slot);
    builder.Field("request", &AssetLoadRoutine::request);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Implements<System::IDisposable>();
    builder.Method<&AssetLoadRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&AssetLoadRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&AssetLoadRoutine::Dispose>("Dispose", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
