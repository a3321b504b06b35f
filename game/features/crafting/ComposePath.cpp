/*
 * Keeps the current depth beside two vectors: Restart resets all three, Lengthen stores the next
 * step, and Back and JumpTo move only the depth. Items of steps walked back from stay readable
 * until Lengthen overwrites them or Restart clears them.
 */
#include "game/features/crafting/ComposePath.h"

#include <algorithm>

void ComposePath::Restart(uint16_t itemId, uint16_t recipeId)
{
    depth = 0;
    items.assign(1, itemId);
    recipes.assign(1, recipeId);
}

bool ComposePath::Lengthen(uint16_t itemId, uint16_t recipeId)
{
    if (depth >= kMostDepth)
        return false;
    ++depth;
    if (static_cast<int32_t>(items.size()) <= depth)
        items.resize(static_cast<size_t>(depth) + 1, 0);
    items[static_cast<size_t>(depth)] = itemId;
    if (recipeId != 0)
    {
        // Inserting past the end is undefined, so the place is capped at the size: depth 3 with
        // one recipe inserts at 1.
        const size_t at = std::min(static_cast<size_t>(depth), recipes.size());
        recipes.insert(recipes.begin() + static_cast<std::ptrdiff_t>(at), recipeId);
    }
    return true;
}

void ComposePath::Back()
{
    depth = std::max(depth - 1, 0);
}

void ComposePath::JumpTo(int32_t step)
{
    if (step >= 0 && step <= depth)
        depth = step;
}

uint16_t ComposePath::GetItem(int32_t step) const
{
    return step >= 0 && step < static_cast<int32_t>(items.size()) ? items[static_cast<size_t>(step)] : 0;
}

uint16_t ComposePath::GetRecipe(int32_t step) const
{
    return step >= 0 && step < static_cast<int32_t>(recipes.size()) ? recipes[static_cast<size_t>(step)] : 0;
}

ComposePath::ListLayout ComposePath::Layout() const
{
    if (depth < kShownLines)
        return {kShownLines, 0, false};
    return {depth + 1, depth - (kShownLines - 1), true};
}
