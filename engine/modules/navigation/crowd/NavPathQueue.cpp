/*
 * Runs one path search at a time, spread over several Run calls. Request fills the slot and
 * returns a handle, Run begins and steps the search and stores its path, and Collect copies that
 * out and frees the slot. Handle 0 means an empty slot, and status 0 a request whose search hasn't
 * begun.
 */
#include "engine/modules/navigation/crowd/NavPathQueue.h"

#include "engine/modules/navigation/crowd/NavPathCorridor.h"
#include "engine/modules/navigation/mesh/NavMesh.h"

#include <cstring>

bool NavPathQueue::Init(const dtNavMesh* mesh, int nodes, int32_t chunk)
{
    // Must come first, as it destroys the previous query and clears m_Mesh.
    Release();
    m_Mesh = mesh;
    m_Chunk = chunk > 0 ? chunk : 32;
    m_Query = createNavMeshQuery(mesh, nodes);
    return m_Query != nullptr;
}

void NavPathQueue::Release()
{
    if (m_Query != nullptr)
        destroyNavMeshQuery(m_Query);
    m_Query = nullptr;
    NavFree(m_Path);
    m_Path = nullptr;
    m_Count = m_Capacity = 0;
    m_Handle = 0;
    m_Status = 0;
    m_Mesh = nullptr;
}

int32_t NavPathQueue::Request(dtPolyHandle startRef, dtPolyHandle endRef, const Vector3f& startPos,
                              const Vector3f& endPos, const dtQueryFilter& filter)
{
    if (m_Handle != 0 || m_Query == nullptr)
        return 0;
    m_StartRef = startRef;
    m_EndRef = endRef;
    m_StartPos = startPos;
    m_EndPos = endPos;
    m_Filter = filter;
    m_Status = 0;
    m_KeepAlive = 0;
    m_Count = 0;
    m_Stale = false;
    m_Handle = m_NextHandle;
    // Wraps to 1, since 0 means no request.
    m_NextHandle = m_NextHandle == INT32_MAX ? 1 : m_NextHandle + 1;
    return m_Handle;
}

void NavPathQueue::Run(int iterations, int& used)
{
    used = 0;
    if (m_Handle == 0)
        return;
    if (m_Status == 0)
    {
        m_Status = beginPathSearch(m_Query, m_StartRef, m_EndRef, &m_StartPos.x, &m_EndPos.x, &m_Filter);
        // Taken as the search begins, so a link change during later steps makes the collected path
        // stale.
        m_Stamp = m_Mesh->offMeshChanges;
    }
    if (dtInProgress(m_Status))
    {
        int done = 0;
        m_Status = stepPathSearch(m_Query, iterations, &done);
        used = done;
        if (dtSucceeded(m_Status))
        {
            int count = 0;
            m_Status = finishPathSearch(m_Query, &count);
            if (dtSucceeded(m_Status))
            {
                // If growing fails but an older array exists, the path is cut to that capacity
                // instead of failing.
                if (!GrowPolygonArray(m_Path, m_Capacity, count, m_Chunk) && m_Capacity == 0)
                    m_Status = kNavFailure | kNavOutOfMemory;
                else
                {
                    int copied = 0;
                    const dtResult copy = copySearchPath(m_Query, m_Path, &copied, m_Capacity);
                    m_Count = copied;
                    if (dtFailed(copy))
                        m_Status = copy;
                    else
                        m_Status |= dtDetail(copy);
                }
            }
        }
        return;
    }
    // Finished and not collected.
    if (++m_KeepAlive > 2)
        Cancel();
}

// A matching handle frees the slot even if the search is unfinished; the count is then 0.
int32_t NavPathQueue::Collect(int32_t handle, dtPolyHandle* path, int32_t capacity, Vector3f& endPos, int32_t& stamp)
{
    if (handle == 0 || handle != m_Handle)
        return 0;
    const int32_t count = m_Count < capacity ? m_Count : capacity;
    if (count > 0)
        std::memcpy(path, m_Path, sizeof(dtPolyHandle) * static_cast<size_t>(count));
    endPos = m_EndPos;
    // Stamp 0 makes a corridor report itself stale, here also when the search ran out of nodes.
    // Read it before Cancel clears the status.
    stamp = m_Stale || (dtDetail(m_Status) & kNavOutOfNodes) != 0 ? 0 : m_Stamp;
    Cancel();
    return count;
}

// Keeps the path array, so the next request can reuse its capacity.
void NavPathQueue::Cancel()
{
    m_Handle = 0;
    m_Status = 0;
    m_Count = 0;
    m_KeepAlive = 0;
}
