/*
 * Keeps a copy of the serialized graph bytes, rebuilds the graphs from it, and routes refusals
 * through one process-wide error counter and handler.
 */
#include "platform/kits/pathfinding/AstarPath.h"

#include <cstdio>

namespace
{
AstarPath::ErrorHandler s_ErrorHandler = nullptr;
int64_t s_ErrorCount = 0;
} // namespace

bool AstarData::DeserializeGraphs(const uint8_t* bytes, int32_t count)
{
    // A null pointer or a count of 0 or less becomes an empty copy, which the parser then refuses.
    m_Bytes.assign(bytes, bytes + (bytes != nullptr && count > 0 ? count : 0));
    // Counted before parsing, so a refused rebuild counts too.
    ++m_Rebuilds;
    std::string error;
    if (Pathfinding::ParseGraphs(m_Bytes.data(), m_Bytes.size(), m_Graphs, error))
        return true;
    AstarPath::LogError("graph data refused: " + error);
    return false;
}

const Pathfinding::GridGraph* AstarData::GetGridGraph(int32_t index) const
{
    if (index < 0 || index >= GetGraphCount())
        return nullptr;
    return &m_Graphs[static_cast<size_t>(index)];
}

void AstarPath::SetErrorHandler(ErrorHandler handler)
{
    s_ErrorHandler = handler;
}

int64_t AstarPath::GetErrorCount()
{
    return s_ErrorCount;
}

void AstarPath::LogError(const std::string& message)
{
    ++s_ErrorCount;
    if (s_ErrorHandler != nullptr)
        s_ErrorHandler(message.c_str());
    else
        std::fprintf(stderr, "Pathfinding error: %s\n", message.c_str());
}
