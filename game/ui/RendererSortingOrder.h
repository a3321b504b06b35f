// RendererSortingOrder: gives every active renderer of its game object and of the objects below
// it one sorting order, once, when it starts, so that effects and meshes inside UI windows draw
// in front of or behind the UI. Later changes of `sortingOrder` are not applied. Main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"

#include <cstdint>

class RendererSortingOrder final : public CachedBehaviour
{
public:
    void Start();

    int32_t get_sortingOrder() const { return sortingOrder; }
    void set_sortingOrder(int32_t value) { sortingOrder = value; }

    static void RegisterClass(Runtime::ClassBuilder<RendererSortingOrder>& builder);

private:
    int32_t sortingOrder = 0;
};
