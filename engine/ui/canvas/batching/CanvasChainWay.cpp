// The way a canvas's chain goes, from what the chains measured (CanvasBatcher.h).
#include "engine/ui/canvas/CanvasBatcher.h"

#include <algorithm>

namespace UI
{
bool CanvasChainWay::Choose(int32_t instructions)
{
    ++m_SinceTry;
    // A canvas that more than doubled or more than halved since the last try, say from 100
    // instructions to 201 or to 49, may now favour the other way, so the wait between tries goes
    // back to kFirstTryEvery.
    if (instructions > 2 * int64_t(m_TriedAt) || 2 * int64_t(instructions) < m_TriedAt)
        m_TryEvery = kFirstTryEvery;
    const int preferred = m_PreferParallel ? 1 : 0;
    // A try needs a cost of the preferred way to compare with; it comes at once while the other
    // way has no cost yet.
    const bool tryOther =
        m_Latest[preferred] > 0.0 && (m_Latest[1 - preferred] == 0.0 || m_SinceTry >= m_TryEvery);
    if (tryOther)
    {
        m_SinceTry = 0;
        m_TriedAt = instructions;
    }
    m_Parallel = m_PreferParallel != tryOther;
    return m_Parallel;
}

void CanvasChainWay::Take(double cost)
{
    constexpr double kClearlyCostlier = 1.25;
    const int way = m_Parallel ? 1 : 0;
    const int preferred = m_PreferParallel ? 1 : 0;
    if (way != preferred && m_Latest[preferred] > 0.0)
    {
        m_Ratios[m_RatioNext] = cost / m_Latest[preferred];
        m_RatioNext = (m_RatioNext + 1) % 3;
        m_RatioCount = std::min(m_RatioCount + 1, 3);
        double middle = m_Ratios[0];
        if (m_RatioCount == 2)
            middle = (m_Ratios[0] + m_Ratios[1]) / 2;
        else if (m_RatioCount == 3)
            middle = std::max(std::min(m_Ratios[0], m_Ratios[1]),
                              std::min(std::max(m_Ratios[0], m_Ratios[1]), m_Ratios[2]));
        if (middle < 1.0)
        {
            // The ratios are the other way's cost over the preferred one's, so swapping the ways
            // turns each over: 0.8 becomes 1.25.
            m_PreferParallel = !m_PreferParallel;
            for (int k = 0; k < m_RatioCount; ++k)
                m_Ratios[k] = 1.0 / m_Ratios[k];
            m_TryEvery = kFirstTryEvery;
        }
        else if (middle >= kClearlyCostlier && m_Ratios[(m_RatioNext + 2) % 3] >= kClearlyCostlier)
        {
            // The second test reads the newest ratio, the one just behind m_RatioNext.
            m_TryEvery = std::min(m_TryEvery * 2, kMostTryEvery);
        }
        else
        {
            m_TryEvery = kFirstTryEvery;
        }
    }
    m_Latest[way] = cost;
}
} // namespace UI
