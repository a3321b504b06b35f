// `LoadAssetBundleOperation`: an asynchronous load of one asset (or all matching assets) of a
// bundle by name and type. Construction gathers the preload slices of the wanted entries that are
// not loaded yet; the loading thread completes and orders that list with the bundle's
// dependencies and loads it; the results are the entries' assets of the requested class (taken
// when asked, loading what is still missing). With nothing to preload it is done at once.
//
// The requested type is an engine class ID: results are the assets derived from it (0, Object,
// takes every asset). The scripting layer maps managed types to classes.
//
// While the operation is pending its bundle stays alive: an unload asked for meanwhile runs when
// the last pending request completes. The bundle is held by instance ID, so results of a request
// whose bundle was unloaded afterwards are empty.
//
// Ownership as `PreloadManagerOperation`. Threads: creation and results on the main thread,
// `Perform` on the loading thread (it reads only what construction copied and the registry).
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/serialize/assets/LoadOperation.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Nuvra
{
class AssetBundle;
class Object;
} // namespace Nuvra

class LoadAssetBundleOperation : public LoadOperation
{
public:
    // Queued with the preload manager, or done at once; the caller holds one reference.
    static LoadAssetBundleOperation* Create(Nuvra::AssetBundle& bundle, const char* name, int32_t classID,
                                            bool loadAll);
    ~LoadAssetBundleOperation() override;

    void Perform() override;
    void CompleteMainThread() override;

    // Nothing until done.
    void GetResults(bool firstOnly, std::vector<Nuvra::Object*>& results);
    Nuvra::Object* GetAsset();
    void GetAllAssets(std::vector<Nuvra::Object*>& results);
    bool IsMainAssetRequest() const { return m_MainAssetMode; }

private:
    LoadAssetBundleOperation(Nuvra::AssetBundle& bundle, const char* name, int32_t classID, bool loadAll);
    Nuvra::AssetBundle* GetBundle() const;
    // Releases the bundle's pending count once; runs a deferred unload at zero. Main thread.
    void EndPending();

    int32_t m_BundleInstanceID;
    std::string m_AssetName;
    int32_t m_ClassID;
    bool m_LoadAll;
    bool m_MainAssetMode;
    bool m_Pending = false;
    // The found range as container keys: entries of that key (all keys when the name is empty).
    std::vector<std::string> m_FoundKeys;
    bool m_FoundAll = false;
    std::vector<EngineString> m_Dependencies;
};
