// AstarPath: the pathfinding kit's scene component as the game reaches it: the one active
// instance (null until a scene sets one) and its graph data.
//
// AstarData::DeserializeGraphs rebuilds the graphs from serialized graph bytes (the format in
// GridGraph.h). Bad bytes (a count that does not fit the bytes, a side over 4096 cells, an
// unknown kind) are refused with one logged error ("Pathfinding error: ..."), leaving no graph:
// every path request then answers with the error flag. The last bytes given and the number of
// rebuilds are kept for the scene's loaders.
//
// Path requests (`Seeker::StartPath`) are answered from the kit's update, `AstarPath::UpdatePaths`,
// which the game's frame step runs once per frame: each request queued before it starts is
// searched on the first graph of the active instance at that time and its callback runs; a
// request made by a callback waits for the next update. Main thread.
#pragma once

#include "platform/kits/pathfinding/GridGraph.h"

#include <cstdint>
#include <string>
#include <vector>

class AstarData
{
public:
    // True when the bytes held graphs; false (error logged, no graphs) otherwise.
    bool DeserializeGraphs(const uint8_t* bytes, int32_t count);
    const std::vector<uint8_t>& GetGraphBytes() const { return m_Bytes; }
    int32_t GetRebuildCount() const { return m_Rebuilds; }

    int32_t GetGraphCount() const { return static_cast<int32_t>(m_Graphs.size()); }
    // Null when there is no graph of that index.
    const Pathfinding::GridGraph* GetGridGraph(int32_t index) const;

private:
    std::vector<uint8_t> m_Bytes;
    std::vector<Pathfinding::GridGraph> m_Graphs;
    int32_t m_Rebuilds = 0;
};

class AstarPath
{
public:
    static AstarPath* get_active() { return s_Active; }
    static void set_active(AstarPath* path) { s_Active = path; }

    AstarData& get_data() { return m_Data; }

    // The kit's update: answers the queued path requests (see above). Returns the number answered.
    static int32_t UpdatePaths();
    // Requests waiting for an answer.
    static int32_t GetQueuedCount();

    // Where the kit's errors go (null: standard error) and how many there were.
    using ErrorHandler = void (*)(const char* message);
    static void SetErrorHandler(ErrorHandler handler);
    static int64_t GetErrorCount();
    static void LogError(const std::string& message);

private:
    static inline AstarPath* s_Active = nullptr;
    AstarData m_Data;
};
