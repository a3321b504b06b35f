/*
 * Equality tests the two integers before the costlier path comparison.
 */
#include "engine/core/Files/StreamingInfo.h"

bool StreamingInfo::operator==(const StreamingInfo& other) const
{
    return m_Offset == other.m_Offset && m_Size == other.m_Size && m_Source == other.m_Source;
}
