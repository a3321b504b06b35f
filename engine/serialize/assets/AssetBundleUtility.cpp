#include "engine/serialize/assets/AssetBundleUtility.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Utilities/PathUtilities.h"
#include "engine/core/Utilities/StringUtilities.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/SerializedFile.h"
#include "engine/serialize/assets/AssetBundle.h"
#include "engine/serialize/assets/AssetBundleManager.h"
#include "engine/serialize/assets/BuildSettings.h"
#include "engine/serialize/assets/FileStream.h"
#include "engine/core/Utilities/Hash128.h"
#include "engine/serialize/assets/WebStream.h"
#include "engine/serialize/files/AssetBundleFileSystem.h"

#include <cstring>
#include <set>
#include <vector>

namespace
{
void ReportBundleError(const std::string& message)
{
    ReportEngineMessage(message.c_str(), 0, "", __LINE__, kLogError);
}

Hash128 HashFromWords(const uint32_t words[4])
{
    Hash128 hash;
    std::memcpy(hash.bytes, words, sizeof(hash.bytes));
    return hash;
}

void UnloadOpenedStreams(PersistentManager& manager, const std::vector<std::string>& opened)
{
    for (const std::string& name : opened)
        manager.UnloadStream(name.c_str(), true);
}
} // namespace

std::string GetArchiveFolder(const char* firstFileName)
{
    const std::string name = firstFileName != nullptr ? firstFileName : "";
    if (BeginsWith(name, "CustomAssetBundle") || BeginsWith(name, "CAB"))
        return name + "/";
    if (BeginsWith(name, "BuildPlayer"))
        return DeletePathNameExtension(GetLastPathNameComponent(name)) + "/";
    return std::string();
}

std::string GetArchiveRoot(const char* firstFileName)
{
    return "archive:/" + GetArchiveFolder(firstFileName);
}

bool IsSerializedFileName(const char* path)
{
    const std::string extension = GetPathNameExtension(path != nullptr ? path : "");
    return extension.empty() || extension == "assets" || extension == "sharedAssets";
}

bool CheckRuntimeCompatibility(const Nuvra::AssetBundle& bundle, const char* bundleName, std::string& message)
{
    if (bundle.m_RuntimeCompatibility != 0)
        return true;
    message = Format("The AssetBundle '%s' could not be loaded because it is not compatible with this newer version "
                     "of the Nuvra runtime. Rebuild the AssetBundle to fix this error.",
                     bundleName);
    return false;
}

bool CheckTypeHashes(const char* serializedFilePath, const char* bundleName, std::string& message)
{
    SerializedFile* file = GetPersistentManager().GetSerializedFile(serializedFilePath);
    if (file == nullptr || file->TypeTreesPresent())
        return true;
    const Nuvra::BuildSettings* settings = Nuvra::GetBuildSettings();
    for (const auto& [classID, type] : file->GetStoredTypes())
    {
        const bool script = classID < 0;
        Hash128 expected;
        if (settings != nullptr)
            expected = script ? settings->GetScriptHash(HashFromWords(type.scriptID))
                              : settings->GetRuntimeClassHash(classID);
        if (expected == HashFromWords(type.typeHash))
            continue;
        message = script ? Format("The AssetBundle '%s' could not be loaded because it references scripts that are "
                                  "not compatible with the currently loaded ones. Rebuild the AssetBundle to fix "
                                  "this error.",
                                  bundleName)
                         : Format("The AssetBundle '%s' could not be loaded because it contains run-time classes of "
                                  "incompatible version. Rebuild the AssetBundle to fix this error.",
                                  bundleName);
        return false;
    }
    return true;
}

Nuvra::AssetBundle* ExtractAssetBundle(WebStream* stream, const char* bundleName, bool checkCompatibility)
{
    FileStream* files = stream != nullptr ? stream->GetFileStream() : nullptr;
    if (files == nullptr)
        return nullptr;
    const std::vector<BundleDirectoryEntry> entries = files->GetEntries();
    if (!entries.empty())
    {
        Nuvra::Object* made = Nuvra::Object::IDToPointer(stream->GetBundleInstanceID());
        if (IsObjectDerivedFrom(made, Nuvra::AssetBundle::kClassID))
            return static_cast<Nuvra::AssetBundle*>(made);
    }
    const auto nameContains = [&](size_t index, const char* text) {
        return index < entries.size() &&
               GetLastPathNameComponent(entries[index].name).find(text) != std::string::npos;
    };
    const bool valid = nameContains(0, "BuildPlayer-") || nameContains(1, "BuildPlayer-") ||
                       nameContains(0, "CustomAssetBundle") || nameContains(0, "CAB");
    if (!valid)
    {
        ReportBundleError("The nuvra3d file is not a valid AssetBundle.");
        return nullptr;
    }
    PersistentManager& manager = GetPersistentManager();
    manager.Lock();
    const std::string root = GetArchiveRoot(entries[0].name.c_str());
    for (const BundleDirectoryEntry& entry : entries)
    {
        if (manager.IsStreamLoaded((root + entry.name).c_str()))
        {
            manager.Unlock();
            ReportBundleError(Format("The AssetBundle '%s' can't be loaded because another AssetBundle with the same "
                                     "files are already loaded",
                                     bundleName));
            return nullptr;
        }
    }
    std::vector<std::string> opened;
    for (const BundleDirectoryEntry& entry : entries)
    {
        const std::string path = root + entry.name;
        if (!IsSerializedFileName(path.c_str()))
            continue;
        if (!manager.LoadExternalStream(path.c_str(), entry.path.c_str(), kPersistentManagerAssetBundleOptions, 0, -1))
        {
            manager.Unlock();
            ReportBundleError(Format("The AssetBundle '%s' can't be loaded because it was not built with the right "
                                     "version or build target.",
                                     bundleName));
            UnloadOpenedStreams(manager, opened);
            return nullptr;
        }
        opened.push_back(path);
    }
    if (checkCompatibility)
    {
        for (const std::string& path : opened)
        {
            std::string message;
            if (!CheckTypeHashes(path.c_str(), bundleName, message))
            {
                manager.Unlock();
                ReportBundleError(message);
                UnloadOpenedStreams(manager, opened);
                return nullptr;
            }
        }
    }
    manager.Unlock();
    return CreateAssetBundle(bundleName, (root + entries[0].name).c_str(), stream, checkCompatibility);
}

Nuvra::AssetBundle* CreateAssetBundle(const char* bundleName, const char* mainFilePath, WebStream* stream,
                                      bool checkCompatibility)
{
    PersistentManager& manager = GetPersistentManager();
    Nuvra::AssetBundle* bundle = nullptr;
    for (int64_t pathID : {int64_t(1), int64_t(2)})
    {
        if (manager.GetClassIDOfObject(mainFilePath, pathID) != Nuvra::AssetBundle::kClassID)
            continue;
        Nuvra::Object* object = PPtrBase::Dereference(manager.GetInstanceIDOfObject(mainFilePath, pathID));
        if (IsObjectDerivedFrom(object, Nuvra::AssetBundle::kClassID))
            bundle = static_cast<Nuvra::AssetBundle*>(object);
        break;
    }
    if (bundle == nullptr)
    {
        Nuvra::Object* object =
            Nuvra::Object::Produce(Nuvra::AssetBundle::kClassID, 0, kMemDefault, kCreateObjectDefault);
        if (object == nullptr)
            return nullptr;
        bundle = static_cast<Nuvra::AssetBundle*>(object);
        bundle->OnAfterLoad(kLoadModeCreatedAtRunTime);
        bundle->m_RuntimeCompatibility = 0;
    }
    bundle->SetWebStream(stream);
    if (stream != nullptr)
        stream->SetBundleInstanceID(bundle->GetInstanceID());
    std::string message;
    if (checkCompatibility && !CheckRuntimeCompatibility(*bundle, bundleName, message))
    {
        ReportBundleError(message);
        UnloadAssetBundleFiles(*bundle, true);
        return nullptr;
    }
    GetAssetBundleManager().Register(*bundle);
    return bundle;
}

void UnloadAssetBundleFiles(Nuvra::AssetBundle& bundle, bool unloadAllLoadedObjects)
{
    if (bundle.m_PendingRequests > 0)
    {
        // The requests still read the bundle: it goes when the last of them completes.
        bundle.m_DeferredUnload = (bundle.m_DeferredUnload == 1 || unloadAllLoadedObjects) ? 1 : 0;
        return;
    }
    GetAssetBundleManager().Unregister(bundle);
    WebStream* stream = bundle.GetWebStream();
    FileStream* files = stream != nullptr ? stream->GetFileStream() : nullptr;
    if (files == nullptr || !FileStream::IsMemoryKind(files->Kind()))
    {
        ReportBundleError("Resource file has already been unloaded.");
        return;
    }
    const std::vector<BundleDirectoryEntry> entries = files->GetEntries();
    const std::string root = entries.empty() ? std::string("archive:/") : GetArchiveRoot(entries[0].name.c_str());
    PersistentManager& manager = GetPersistentManager();
    for (const BundleDirectoryEntry& entry : entries)
    {
        const std::string path = root + entry.name;
        if (unloadAllLoadedObjects)
        {
            std::set<int32_t> loaded;
            manager.ListLoadedObjectsOfFile(path.c_str(), loaded);
            loaded.erase(bundle.GetInstanceID());
            for (int32_t instanceID : loaded)
                if (Nuvra::Object::IDToPointer(instanceID) != nullptr)
                    DestroyObjectWithInstanceID(instanceID);
        }
        manager.ForgetStreamObjects(path.c_str());
        GetArchiveRedirect().RemoveRedirect(path.c_str());
    }
    manager.MakeObjectUnpersistent(bundle.GetInstanceID(), 0);
    DestroySingleObject(&bundle);
    for (const BundleDirectoryEntry& entry : entries)
    {
        const std::string path = root + entry.name;
        if (IsSerializedFileName(GetLastPathNameComponent(path).c_str()))
            manager.UnloadStream(path.c_str(), true);
    }
}
