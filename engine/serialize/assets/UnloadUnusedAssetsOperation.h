// `UnloadUnusedAssetsOperation`: closes the unused serialized files on the loading thread, then
// keeps the loading thread waiting until the main thread has run the collection of unused assets
// with its mode, so no load runs during the collection.
//
// Ownership as `PreloadManagerOperation`. `Perform` on the loading thread, `CompleteMainThread`
// on the main thread.
#pragma once

#include "engine/serialize/assets/PreloadManagerOperation.h"

class UnloadUnusedAssetsOperation : public PreloadManagerOperation
{
public:
    explicit UnloadUnusedAssetsOperation(int mode);
    ~UnloadUnusedAssetsOperation() override;

    void Perform() override;
    void CompleteMainThread() override;
    bool CanLoadingThreadContinue() const override { return false; }

    int GetMode() const { return m_Mode; }
    // The number of objects the collection deleted (after completion).
    int GetCollectedCount() const { return m_CollectedCount; }

private:
    int m_Mode;
    int m_CollectedCount;
};

// Creates the operation with `mode`, queues it with the preload manager and returns it with the
// creator's reference.
UnloadUnusedAssetsOperation* CreateUnloadUnusedAssetsOperation(int mode);
