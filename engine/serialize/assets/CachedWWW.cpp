/*
 * Wraps an optional inner download and forwards cancel, progress, error and waiting to it; the
 * constructor's retain is matched by the release in the destructor. A bundle is handed out only
 * after `WaitUntilDone`.
 */
#include "engine/serialize/assets/CachedWWW.h"

#include "engine/core/Objects/PPtr.h"
#include "engine/serialize/assets/AssetBundle.h"

CachedWWW::CachedWWW(const char* url, WWW* inner) : WWW(url), m_Inner(inner)
{
    if (m_Inner != nullptr)
        m_Inner->Retain();
}

CachedWWW::~CachedWWW()
{
    if (m_Inner != nullptr)
        m_Inner->Release();
}

void CachedWWW::Cancel()
{
    if (m_Inner != nullptr)
        m_Inner->Cancel();
}

bool CachedWWW::IsDone() const
{
    return m_Inner == nullptr || m_Inner->IsDone();
}

const char* CachedWWW::GetError() const
{
    return m_Inner != nullptr ? m_Inner->GetError() : nullptr;
}

void CachedWWW::WaitForTransport()
{
    if (m_Inner != nullptr)
        m_Inner->WaitUntilDone();
}

Nuvra::AssetBundle* GetCachedDownloadAssetBundle(CachedWWW& request)
{
    request.WaitUntilDone();
    // An inner download without error decides the result alone; the bundle from the cache is
    // considered only when the download failed or is absent.
    if (WWW* inner = request.GetInnerDownload(); inner != nullptr && inner->GetError() == nullptr)
        return inner->GetAssetBundle();
    if (request.GetCachedBundleInstanceID() != 0)
    {
        request.MarkCachedBundleHandedOut();
        return PPtr<Nuvra::AssetBundle>(request.GetCachedBundleInstanceID()).Get();
    }
    return nullptr;
}
