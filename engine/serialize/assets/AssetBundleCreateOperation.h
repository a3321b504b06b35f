// `AssetBundleCreateOperation`: the asynchronous operation behind a script's bundle-creation
// request. It carries the bundle being created (kept by instance ID, so a bundle destroyed in the
// meantime reads as none) and whether the bundle's compatibility checks run when it is opened.
//
// Threads: main thread only.
#pragma once

#include "engine/serialize/assets/AsyncOperation.h"

#include <cstdint>

namespace Nuvra
{
class AssetBundle;
}

class AssetBundleCreateOperation final : public ::AsyncOperation
{
public:
    // One reference for the caller; compatibility checks on, not done, no bundle.
    AssetBundleCreateOperation() = default;

    bool IsDone() const override { return m_Done; }
    float GetProgress() const override { return m_Done ? 1.0f : 0.0f; }

    // Ends the operation with its result (null when creation failed) and resumes a coroutine
    // waiting on it.
    void Complete(Nuvra::AssetBundle* bundle);

    // The created bundle while it exists; null before completion or when creation failed.
    Nuvra::AssetBundle* GetAssetBundle() const;

    bool GetCheckCompatibility() const { return m_CheckCompatibility; }
    void DisableCompatibilityChecks() { m_CheckCompatibility = false; }

private:
    int32_t m_BundleInstanceID = 0;
    bool m_CheckCompatibility = true;
    bool m_Done = false;
};
