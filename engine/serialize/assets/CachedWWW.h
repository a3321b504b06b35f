// `CachedWWW`: the download request of the cached kind (kind 2): the bundle comes either from an
// inner download that fetches and stores it in the asset-bundle cache, or straight from the cache
// when the bundle was already loaded from there. `GetCachedDownloadAssetBundle` hands out the
// bundle. Reference counted like every request; the inner download is retained while held.
// Main thread.
#pragma once

#include "engine/serialize/assets/WWW.h"

#include <cstdint>

class CachedWWW : public WWW
{
public:
    // `inner` (retained; may be null): the download that fills the cache.
    CachedWWW(const char* url, WWW* inner);

    Kind GetKind() const override { return kKindCached; }
    void Cancel() override;
    // Follow the inner download; without one the request is done at once, without error.
    bool IsDone() const override;
    const char* GetError() const override;
    WWW* GetInnerDownload() const { return m_Inner; }

    // The bundle that was loaded from the cache for this request (0: none).
    void SetCachedBundleInstanceID(int32_t instanceID) { m_CachedBundleID = instanceID; }
    int32_t GetCachedBundleInstanceID() const { return m_CachedBundleID; }
    bool IsCachedBundleHandedOut() const { return m_CachedBundleHandedOut; }
    void MarkCachedBundleHandedOut() { m_CachedBundleHandedOut = true; }

protected:
    ~CachedWWW() override;
    void WaitForTransport() override;

private:
    WWW* m_Inner;
    int32_t m_CachedBundleID = 0;
    bool m_CachedBundleHandedOut = false;
};

// Waits for the request; then the inner download's bundle when it reports no error; else the
// bundle loaded from the cache (marked as handed out; loaded when it is not in memory); else null.
Nuvra::AssetBundle* GetCachedDownloadAssetBundle(CachedWWW& request);
