// `NavPathQueue`: the crowd's one path search at a time. A request is submitted with its start and
// end polygons and points and the agent's filter, runs in slices of a few iterations a frame on
// the queue's own query object, and is collected once it has finished (a finished request that
// nobody collects is dropped on the third run after it finished). Each result carries the mesh's
// off-mesh change counter from when its search began, its stamp, or 0 when the search ran out of
// nodes. Main thread only.
#pragma once

#include "engine/core/Math/Vector3f.h"
#include "engine/modules/navigation/mesh/NavMeshQuery.h"

#include <cstdint>

class NavPathQueue
{
public:
    NavPathQueue() = default;
    ~NavPathQueue() { Release(); }
    NavPathQueue(const NavPathQueue&) = delete;
    NavPathQueue& operator=(const NavPathQueue&) = delete;

    bool Init(const dtNavMesh* mesh, int nodes, int32_t chunk);
    void Release();

    // The new request's handle, or 0 while another request is in the queue.
    int32_t Request(dtPolyHandle startRef, dtPolyHandle endRef, const Vector3f& startPos, const Vector3f& endPos,
                    const dtQueryFilter& filter);
    // Runs the request for at most `iterations` and reports how many it used.
    void Run(int iterations, int& used);
    // 0 while nothing runs under that handle.
    dtResult GetStatus(int32_t handle) const { return handle != 0 && handle == m_Handle ? m_Status : 0; }
    // The path (at most `capacity` polygons), the end position and the stamp; empties the queue.
    int32_t Collect(int32_t handle, dtPolyHandle* path, int32_t capacity, Vector3f& endPos, int32_t& stamp);
    int32_t GetResultCount() const { return m_Count; }
    void Cancel();
    void MarkStale(int32_t handle)
    {
        if (handle != 0 && handle == m_Handle)
            m_Stale = true;
    }
    int32_t GetHandle() const { return m_Handle; }

private:
    const dtNavMesh* m_Mesh = nullptr;
    dtNavMeshQuery* m_Query = nullptr;
    int32_t m_Handle = 0;
    int32_t m_NextHandle = 1;
    Vector3f m_StartPos{}, m_EndPos{};
    dtPolyHandle m_StartRef = 0, m_EndRef = 0;
    dtPolyHandle* m_Path = nullptr;
    int32_t m_Count = 0;
    int32_t m_Capacity = 0;
    int32_t m_Chunk = 32;
    dtResult m_Status = 0;
    int32_t m_KeepAlive = 0;
    int32_t m_Stamp = 0;
    bool m_Stale = false;
    dtQueryFilter m_Filter = dtDefaultQueryFilter();
};
