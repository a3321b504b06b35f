#include "platform/kits/pathfinding/AstarPath.h"

void AstarData::DeserializeGraphs(const uint8_t* bytes, int32_t count)
{
    m_Bytes.assign(bytes, bytes + (count > 0 ? count : 0));
    ++m_Rebuilds;
}
