/*
 * Splits the unloading of unused assets over two threads: the stream clean-up runs in Perform and
 * the collection in CompleteMainThread, which then reports full progress.
 */
#include "engine/serialize/assets/UnloadUnusedAssetsOperation.h"

#include "engine/serialize/CollectUnusedAssets.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/assets/PreloadManager.h"

UnloadUnusedAssetsOperation::UnloadUnusedAssetsOperation(int mode) : m_Mode(mode), m_CollectedCount(0) {}

UnloadUnusedAssetsOperation::~UnloadUnusedAssetsOperation() = default;

void UnloadUnusedAssetsOperation::Perform()
{
    GetPersistentManager().UnloadUnusedStreams();
}

void UnloadUnusedAssetsOperation::CompleteMainThread()
{
    // The collection knows one mode; the mode is kept for the callers that ask.
    m_CollectedCount = CollectUnusedAssets();
    SetProgress(1.0f);
}

UnloadUnusedAssetsOperation* CreateUnloadUnusedAssetsOperation(int mode)
{
    // The creator's reference stays with the caller, who must release it even if the result is not
    // needed.
    UnloadUnusedAssetsOperation* operation = new UnloadUnusedAssetsOperation(mode);
    GetPreloadManager().Enqueue(operation);
    return operation;
}
