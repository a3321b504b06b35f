// AstarPath: the pathfinding kit's scene component as the game reaches it: the one active
// instance (null until a scene sets one) and its graph data. This stand-in keeps what the graph
// data was given: DeserializeGraphs records the bytes and counts the rebuilds. Plain C++; main
// thread.
#pragma once

#include <cstdint>
#include <vector>

class AstarData
{
public:
    // Rebuilds the graphs from serialized graph bytes (here: keeps them).
    void DeserializeGraphs(const uint8_t* bytes, int32_t count);
    const std::vector<uint8_t>& GetGraphBytes() const { return m_Bytes; }
    int32_t GetRebuildCount() const { return m_Rebuilds; }

private:
    std::vector<uint8_t> m_Bytes;
    int32_t m_Rebuilds = 0;
};

class AstarPath
{
public:
    static AstarPath* get_active() { return s_Active; }
    static void set_active(AstarPath* path) { s_Active = path; }

    AstarData& get_data() { return m_Data; }

private:
    static inline AstarPath* s_Active = nullptr;
    AstarData m_Data;
};
