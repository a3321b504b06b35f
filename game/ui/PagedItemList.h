// PagedItemList: a script behaviour on a scrolling list's content object. It clones a template
// item once per list position, lays the clones out one step apart (Build places them down the
// y axis; Resize places added ones along the list's axis from the first clone), keeps only the
// clones near the page active (from four positions before the first one to three after the
// page) and asks the owner to fill a clone the first time it becomes active since it was made
// (ItemFillCallback (position, item), then ItemPartFillCallback (position, part) for each part).
// While initialised, every frame follows the content's position and moves the page by at most
// one position. A negative count is refused (SetCount answers null, Build and Resize change
// nothing); shrinking deactivates the clones past the count and keeps the arrays, growing makes
// new clones for the new positions. Clones are named "Item<n>", n the 1-based position. The
// clones are children of this object and live as long as it. Main thread.
// Block 2 of the game's features.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

// void (int32 position, GameObject item).
class ItemFillCallback final : public System::MulticastDelegate
{
public:
    static void RegisterClass(Runtime::ClassBuilder<ItemFillCallback>&) {}
};

// void (int32 position, int32 part).
class ItemPartFillCallback final : public System::MulticastDelegate
{
public:
    static void RegisterClass(Runtime::ClassBuilder<ItemPartFillCallback>&) {}
};

class PagedItemList : public NuvraEngine::MonoBehaviour
{
public:
    static constexpr int32_t kKeptBefore = 4;
    static constexpr int32_t kKeptAfter = 3;

    void Init(float stepValue, NuvraEngine::GameObject* templateItem, ItemFillCallback* fill, bool isHorizontal,
              int32_t visible);
    void InitWithParts(float stepValue, NuvraEngine::GameObject* templateItem, ItemFillCallback* fill,
                       ItemPartFillCallback* partFill, bool isHorizontal, int32_t visible, int32_t parts);

    System::ArrayOf<NuvraEngine::GameObject*>* Build(int32_t newCount);
    System::ArrayOf<NuvraEngine::GameObject*>* SetCount(int32_t newCount);
    void Resize(int32_t newCount);
    void ScrollTo(int32_t position);
    void RefreshVisible();
    void FillItem(int32_t position);
    void RefillActive();
    void RefillAround(int32_t position);
    void ApplyDirection();
    void ClearDirection() { direction = 0; }
    void Update();

    int32_t GetCount() const { return count; }
    int32_t GetFirstPosition() const { return firstPosition; }
    int32_t GetDirection() const { return direction; }
    float GetOrigin() const { return origin; }
    System::ArrayOf<NuvraEngine::GameObject*>* GetItems() const { return items; }
    bool IsFilled(int32_t position) const;

    static void RegisterClass(Runtime::ClassBuilder<PagedItemList>& builder);

private:
    // A clone of the template for the position at local (x, y) (scale 1), under this object.
    NuvraEngine::GameObject* MakeItem(int32_t position, float x, float y);
    void SetContentLength(int32_t positions);
    float AxisPosition() const;

    int32_t count = 0;
    float step = 0.0f;
    bool horizontal = false;
    System::ArrayOf<NuvraEngine::GameObject*>* items = nullptr;
    System::ArrayOf<bool>* filled = nullptr;
    ItemFillCallback* itemFill = nullptr;
    ItemPartFillCallback* partFill = nullptr;
    NuvraEngine::GameObject* templateItem = nullptr;
    float origin = 0.0f;
    bool initialised = false;
    int32_t visibleCount = 0;
    int32_t partCount = 0;
    int32_t firstPosition = 0;
    int32_t direction = 0;
};

// Registers the list and its two callback types in the game's assembly; later calls do nothing.
void RegisterPagedItemListClasses();
