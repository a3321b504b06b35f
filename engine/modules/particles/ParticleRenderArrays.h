// `ParticleRenderArrays`: the per-draw colours, sizes and optional sheet positions that the
// render step fills from the particles and that the colour, size and texture-sheet modules
// modify, so the stored particles never change. Owned by one render call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

struct ParticleRenderArrays
{
    std::vector<uint32_t> colors;
    std::vector<float> sizes;
    std::vector<float> sheet;
    bool hasSheet = false;

    void Resize(size_t n)
    {
        colors.resize(n);
        sizes.resize(n);
        if (hasSheet)
            sheet.resize(n, 0.0f);
    }
    void Swap(size_t a, size_t b)
    {
        std::swap(colors[a], colors[b]);
        std::swap(sizes[a], sizes[b]);
        if (hasSheet)
            std::swap(sheet[a], sheet[b]);
    }
};
