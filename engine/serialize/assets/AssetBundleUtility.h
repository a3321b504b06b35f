// Asset bundles from downloads: the "archive:/" folder a bundle's files are addressed under, the
// extraction of a finished web stream into an `AssetBundle` (its serialized files registered with
// the persistent manager, refused when files of that name are already open, when they were built
// for another version or class layout, or when the bundle object is outdated), and unloading a
// bundle's files again. Every refusal logs exactly one error and leaves nothing open.
//
// Main thread. The persistent manager's lock is held from the duplicate check to the end of the
// type-hash checks.
#pragma once

#include <string>

class WebStream;

namespace Nuvra
{
class AssetBundle;
}

// "CustomAssetBundle…"/"CAB…": the name and "/"; "BuildPlayer…": its last component without
// extension and "/"; anything else: empty.
std::string GetArchiveFolder(const char* firstFileName);
// "archive:/" + the folder.
std::string GetArchiveRoot(const char* firstFileName);
// No extension, "assets" or "sharedAssets".
bool IsSerializedFileName(const char* path);

bool CheckRuntimeCompatibility(const Nuvra::AssetBundle& bundle, const char* bundleName, std::string& message);
// Caller holds the persistent manager's lock.
bool CheckTypeHashes(const char* serializedFilePath, const char* bundleName, std::string& message);

Nuvra::AssetBundle* ExtractAssetBundle(WebStream* stream, const char* bundleName, bool checkCompatibility);
Nuvra::AssetBundle* CreateAssetBundle(const char* bundleName, const char* mainFilePath, WebStream* stream,
                                      bool checkCompatibility);
// Unregisters the bundle, forgets its files (destroying their loaded objects when asked),
// removes their archive redirects, destroys the bundle object and closes its serialized files.
// A bundle with load requests still pending is unloaded when the last one completes.
void UnloadAssetBundleFiles(Nuvra::AssetBundle& bundle, bool unloadAllLoadedObjects);
