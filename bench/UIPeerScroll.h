// The peer side of the recycling-list benchmarks: a pool of line objects under a scroll view's
// content, written as directly as a person would with the engine's own objects. Each frame the
// content is moved through its anchored position; a line that leaves the view at one end is
// placed at the other end (its anchored position) and handed to the fill, with the same two-cell
// lag the game's list keeps. Main thread only.
#pragma once

#include "engine/scripting/api/core/Transform.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

class PeerScrollPool
{
public:
    PeerScrollPool(NuvraEngine::RectTransform* content, std::vector<NuvraEngine::RectTransform*> lines, float cell)
        : m_Content(content), m_Lines(std::move(lines)), m_Cell(cell)
    {
        for (size_t i = 0; i < m_Lines.size(); ++i)
            m_Lines[i]->set_anchoredPosition(Position(static_cast<int32_t>(i)));
    }

    int32_t GetFirstLine() const { return m_FirstLine; }
    int32_t GetPoolSize() const { return static_cast<int32_t>(m_Lines.size()); }
    NuvraEngine::RectTransform* GetLine(int32_t slot) const { return m_Lines[static_cast<size_t>(slot)]; }

    // Moves the content to `offset` units down the list and recycles the lines it passed;
    // `fill` (line number, line object) fills each moved line.
    template <class Fill>
    void ScrollTo(float offset, Fill&& fill)
    {
        m_Content->set_anchoredPosition(NuvraEngine::Vector2{0.0f, offset});
        const double reach = static_cast<double>(offset) / m_Cell;
        int32_t target = m_FirstLine;
        if (reach - 2.0 > m_FirstLine)
            target = static_cast<int32_t>(std::ceil(reach - 2.0));
        else if (reach < m_FirstLine)
            target = static_cast<int32_t>(std::floor(reach));
        const int32_t pool = GetPoolSize();
        while (m_FirstLine < target)
        {
            NuvraEngine::RectTransform* moved = m_Lines[static_cast<size_t>(m_FirstLine % pool)];
            moved->set_anchoredPosition(Position(m_FirstLine + pool));
            fill(m_FirstLine + pool, moved);
            ++m_FirstLine;
        }
        while (m_FirstLine > target)
        {
            --m_FirstLine;
            NuvraEngine::RectTransform* moved = m_Lines[static_cast<size_t>(m_FirstLine % pool)];
            moved->set_anchoredPosition(Position(m_FirstLine));
            fill(m_FirstLine, moved);
        }
    }

private:
    NuvraEngine::Vector2 Position(int32_t line) const { return NuvraEngine::Vector2{0.0f, -static_cast<float>(line) * m_Cell}; }

    NuvraEngine::RectTransform* m_Content;
    std::vector<NuvraEngine::RectTransform*> m_Lines;
    float m_Cell;
    int32_t m_FirstLine = 0;
};
