// ComposePath: the path window 91 walks down a recipe's materials: the item and the recipe of
// every step and the current step (the depth). A restart begins at the selected recipe; a
// material with a recipe of its own lengthens the path by one step, one without a recipe only
// adds its item (the window then shows it in the material panel); the path is at most
// kMostDepth steps deep, a further step does nothing. The path list shows 4 lines from line 0
// without scrolling while the depth is below 4, else depth + 1 lines from line depth - 3 with
// scrolling. Main thread.
#pragma once

#include <cstdint>
#include <vector>

class ComposePath
{
public:
    static constexpr int32_t kMostDepth = 32;
    static constexpr int32_t kShownLines = 4;

    struct ListLayout
    {
        int32_t lines;
        int32_t firstLine;
        bool scrollable;
    };

    void Restart(uint16_t itemId, uint16_t recipeId);
    // A material of the current step; recipe id 0: the material has no recipe. False (and no
    // change) once the path is kMostDepth deep.
    bool Lengthen(uint16_t itemId, uint16_t recipeId);
    // One step back, not below the first.
    void Back();
    // Nothing for a step past the depth.
    void JumpTo(int32_t step);

    int32_t GetDepth() const { return depth; }
    // 0 past the path.
    uint16_t GetItem(int32_t step) const;
    uint16_t GetRecipe(int32_t step) const;
    int32_t GetItemCount() const { return static_cast<int32_t>(items.size()); }
    ListLayout Layout() const;

private:
    int32_t depth = 0;
    std::vector<uint16_t> items;
    std::vector<uint16_t> recipes;
};
