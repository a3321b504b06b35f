/*
 * Registers the framework's script-visible classes in one pass that runs at most once per process.
 * The engine bases, the JSON library and the generic helpers come first, then the helpers are
 * handed the function pointers through which they reach the persistent root and the game log.
 * After that a single image is created, and its pointer goes to each registration that follows,
 * with a base class of this image listed ahead of the classes derived from it. Two registrars
 * declared elsewhere finish the list on the same image.
 */
#include "game/framework/GameFrameworkClasses.h"

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/framework/CachedBehaviour.h"
#include "game/framework/ChannelConfig.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/GameLog.h"
#include "game/framework/LocalImageCache.h"
#include "game/framework/lz4/Lz4ChunkStream.h"
#include "game/framework/PersistentRoot.h"
#include "game/framework/PlayerInfo.h"
#include "game/framework/PooledModelLoader.h"
#include "game/framework/update/AssetCallback.h"
#include "game/framework/update/AssetLoadRoutine.h"
#include "game/framework/update/AssetLoadedCallback.h"
#include "game/framework/update/AssetRequestRoutine.h"
#include "game/framework/update/AssetWaitRoutine.h"
#include "game/framework/update/ShippedBundleAssets.h"
#include "game/framework/update/BulkLoadRoutine.h"
#include "game/framework/update/BundleSlot.h"
#include "game/framework/update/DataHolder.h"
#include "game/framework/update/DownloadMgr.h"
#include "game/framework/update/DownloadUnpackRoutine.h"
#include "game/framework/update/FetchBytesRoutine.h"
#include "game/framework/update/LoadDoneCallback.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/PendingLoad.h"
#include "game/framework/update/ResListRoutine.h"
#include "game/framework/update/ResUpdateRoutine.h"
#include "game/framework/update/ResUpdater.h"
#include "game/framework/update/ServerListRoutine.h"
#include "game/framework/update/UnloadUnusedRoutine.h"
#include "game/framework/update/ValueHolder.h"
#include "game/framework/update/ResList.h"
#include "game/lib/generic/CreationHelpers.h"
#include "game/lib/generic/EnumUtil.h"
#include "game/lib/generic/GenericHelperClasses.h"
#include "game/lib/json/JsonLibrary.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

namespace
{
// The enumeration helpers report to the game's log: the reports through its first message
// operation, the index message through its second.
void ForwardEnumUtilReport(System::String* message, System::ArrayOf<System::Object*>* args)
{
    // Log has an empty inline body in GameLog.h, so a report ends here and args is not read.
    // Giving Log a body would make these reports appear with no change to the wiring below.
    GameLog::Log(message, args);
}

void ForwardEnumUtilIndexMessage(System::String* message, System::ArrayOf<System::Object*>* args)
{
    // LogWarning is empty as well. Passing message as a System::Object* needs the complete String
    // type, which GameLog.h only forward-declares.
    GameLog::LogWarning(message, args);
}
} // namespace

void RegisterGameFrameworkClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work rather than after it, so a call arriving while registration is still
    // running returns at once instead of registering the same classes again.
    s_Registered = true;
    // The script bases the framework's components stand on.
    RegisterNuvraEngineCoreClasses();
    Json::RegisterJsonLibrary();
    RegisterGenericHelperClasses();
    // Only the address of GetRoot is handed over, so this line does not itself ask for the root
    // object.
    CreationCore::SetRootSource(&PersistentRoot::GetRoot);
    // The order matters: reports first, index message second. Both functions have the same
    // signature, so swapping them would still compile.
    EnumUtil::SetLogSinks(&ForwardEnumUtilReport, &ForwardEnumUtilIndexMessage);
    // Takes no image, so it can run before the game image below exists.
    RegisterLocalImageCacheClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The template arguments are the class and then its base. Abstract classes pass their flags
    // explicitly; entries without a flags argument take the default.
    Runtime::RegisterClass<ChannelConfigBase, System::Object>(game, "", "ChannelConfigBase",
                                                              Runtime::kClassPublic | Runtime::kClassAbstract);
    Runtime::RegisterClass<ChannelConfig, ChannelConfigBase>(game, "", "ChannelConfig");
    // Abstract although its base ChannelConfig is not flagged so. The chain for ChannelConfigA is
    // ChannelVariant, ChannelConfig, ChannelConfigBase, System::Object, and the entries follow it
    // from the base down.
    Runtime::RegisterClass<ChannelVariant, ChannelConfig>(game, "", "ChannelVariant",
                                                          Runtime::kClassPublic | Runtime::kClassAbstract);
    Runtime::RegisterClass<ChannelConfigA, ChannelVariant>(game, "", "ChannelConfigA");
    Runtime::RegisterClass<ChannelConfigB, ChannelVariant>(game, "", "ChannelConfigB");
    Runtime::RegisterClass<ChannelConfigC, ChannelVariant>(game, "", "ChannelConfigC");
    Runtime::RegisterClass<Lz4ChunkStream, System::IO::Stream>(game, "", "Lz4ChunkStream");
    Runtime::RegisterClass<CachedBehaviour, NuvraEngine::MonoBehaviour>(game, "", "CachedBehaviour");
    Runtime::RegisterClass<PersistentObjectPool, System::Object>(game, "", "PersistentObjectPool");
    // The C++ type adds no members to MulticastDelegate, yet it is registered under its own name,
    // as the other callback types below are.
    Runtime::RegisterClass<DialogCallback, System::MulticastDelegate>(game, "", "DialogCallback");
    Runtime::RegisterClass<PooledLoad, System::Object>(game, "", "PooledLoad");
    Runtime::RegisterClass<PooledLoadCallback, System::MulticastDelegate>(game, "", "PooledLoadCallback");
    Runtime::RegisterClass<PooledModelLoader, System::Object>(game, "", "PooledModelLoader");
    Runtime::RegisterClass<DownloadMgr, System::Object>(game, "", "DownloadMgr");
    Runtime::RegisterClass<DownloadCallback, System::MulticastDelegate>(game, "", "DownloadCallback");
    Runtime::RegisterClass<DownloadTask, System::Object>(game, "", "DownloadTask");
    Runtime::RegisterClass<DownloadUnpackRoutine, System::Object>(game, "", "DownloadUnpackRoutine");
    Runtime::RegisterClass<ResUpdater, System::Object>(game, "", "ResUpdater");
    Runtime::RegisterClass<ResListRoutine, System::Object>(game, "", "ResListRoutine");
    Runtime::RegisterClass<ResUpdateRoutine, System::Object>(game, "", "ResUpdateRoutine");
    Runtime::RegisterClass<ServerListRoutine, System::Object>(game, "", "ServerListRoutine");
    Runtime::RegisterClass<AssetCallback, System::MulticastDelegate>(game, "", "AssetCallback");
    Runtime::RegisterClass<AssetLoadedCallback, System::MulticastDelegate>(game, "", "AssetLoadedCallback");
    Runtime::RegisterClass<LoadDoneCallback, System::MulticastDelegate>(game, "", "LoadDoneCallback");
    Runtime::RegisterClass<BundleSlot, System::Object>(game, "", "BundleSlot");
    Runtime::RegisterClass<PendingLoad, System::Object>(game, "", "PendingLoad");
    Runtime::RegisterClass<ObjectHolder, System::Object>(game, "", "ObjectHolder");
    Runtime::RegisterClass<DataHolder, System::Object>(game, "", "DataHolder");
    Runtime::RegisterClass<ValueHolder, System::Object>(game, "", "ValueHolder");
    Runtime::RegisterClass<AssetLoadRoutine, System::Object>(game, "", "AssetLoadRoutine");
    Runtime::RegisterClass<AssetRequestRoutine, System::Object>(game, "", "AssetRequestRoutine");
    Runtime::RegisterClass<AssetWaitRoutine, System::Object>(game, "", "AssetWaitRoutine");
    Runtime::RegisterClass<ShippedAssetRoutine, System::Object>(game, "", "ShippedAssetRoutine");
    Runtime::RegisterClass<BulkLoadRoutine, System::Object>(game, "", "BulkLoadRoutine");
    Runtime::RegisterClass<UnloadUnusedRoutine, System::Object>(game, "", "UnloadUnusedRoutine");
    Runtime::RegisterClass<FetchBytesRoutine, System::Object>(game, "", "FetchBytesRoutine");
    Runtime::RegisterClass<PlayerInfo, System::Object>(game, "", "PlayerInfo");
    // Covers the types of CoroutineMgr.h, so a class added there belongs in that registrar.
    // CoroutineMgr derives from MonoBehaviour, which is why the engine bases are registered at the
    // top.
    RegisterRoutineClasses(game);
    // The registry is not frozen here; that step stays with the caller, after this function
    // returns.
    RegisterResListClasses(game);
}
