/*
 * Runs a paged list in which each position has its own clone, but only clones near the page are
 * active and filled. Init or InitWithParts comes first, then Build, which records the content's
 * resting place as the origin; SetCount and Resize change the number of positions later. ScrollTo
 * turns a position into a content offset from that origin, and Update turns the offset back into
 * firstPosition. Both then leave it to RefreshVisible to switch and fill the clones. The arrays
 * items and filled run in parallel and share one length.
 */
#include "game/ui/PagedItemList.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Vector3.h"
#include "game/ui/views/ViewWidgets.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <string>

using NuvraEngine::GameObject;

namespace
{
// The array of `length` entries holding the first entries of `source`.
template <class T>
System::ArrayOf<T>* Resized(System::ArrayOf<T>* source, int32_t length)
{
    auto* result = System::ArrayOf<T>::New(length);
    // A null source counts as empty. Going from 3 entries to 5 copies three, and going from 5 to 3
    // drops the last two.
    const int32_t kept = source == nullptr ? 0 : std::min(length, source->GetLength());
    for (int32_t i = 0; i < kept; ++i)
        result->At(i) = source->At(i);
    return result;
}
} // namespace

void PagedItemList::Init(float stepValue, GameObject* templateObject, ItemFillCallback* fill, bool isHorizontal,
                         int32_t visible)
{
    InitWithParts(stepValue, templateObject, fill, nullptr, isHorizontal, visible, 0);
}

void PagedItemList::InitWithParts(float stepValue, GameObject* templateObject, ItemFillCallback* fill,
                                  ItemPartFillCallback* parts, bool isHorizontal, int32_t visible, int32_t partsPerItem)
{
    step = stepValue;
    templateItem = templateObject;
    itemFill = fill;
    partFill = parts;
    horizontal = isHorizontal;
    visibleCount = visible;
    partCount = partsPerItem;
    // Until this is set Update does nothing, so the step, the direction and the page size are in
    // place before the first frame is followed.
    initialised = true;
}

float PagedItemList::AxisPosition() const
{
    // The cast only reaches get_transform from a const method; nothing is changed through it.
    const NuvraEngine::Vector3 local = const_cast<PagedItemList*>(this)->get_transform()->get_localPosition();
    return horizontal ? local.x : local.y;
}

void PagedItemList::SetContentLength(int32_t positions)
{
    NuvraEngine::RectTransform* rect = get_gameObject()->GetComponent<NuvraEngine::RectTransform>();
    if (!NuvraEngine::Object::op_Implicit(rect))
        return;
    const NuvraEngine::Vector2 size = rect->get_sizeDelta();
    // The x size is kept; ten positions with a step of 80 give a y size of 800.
    rect->set_sizeDelta(NuvraEngine::Vector2{size.x, step * static_cast<float>(positions)});
}

GameObject* PagedItemList::MakeItem(int32_t position, float x, float y)
{
    GameObject* item = NuvraEngine::Object::Instantiate<GameObject>(templateItem);
    NuvraEngine::Transform* transform = item->get_transform();
    // Parented before the local position and scale are written, so that both are relative to this
    // object.
    transform->SetParent(get_transform(), false);
    transform->set_localPosition(NuvraEngine::Vector3{x, y, 0.0f});
    transform->set_localScale(NuvraEngine::Vector3{1.0f, 1.0f, 1.0f});
    item->set_name(System::String::NewUtf8(("Item" + std::to_string(position + 1)).c_str()));
    return item;
}

System::ArrayOf<GameObject*>* PagedItemList::Build(int32_t newCount)
{
    if (newCount < 0 || !ViewWidgets::IsLive(templateItem))
        return nullptr;
    count = newCount;
    items = System::ArrayOf<GameObject*>::New(newCount);
    filled = System::ArrayOf<bool>::New(newCount);
    // The content's position at this moment becomes the zero point for ScrollTo and Update, so
    // Build has to run while the content is at its start.
    origin = AxisPosition();
    SetContentLength(newCount);
    // The template is active while it is copied and switched off afterwards, so that it does not
    // show as an item itself.
    templateItem->SetActive(true);
    const float templateY = templateItem->get_transform()->get_localPosition().y;
    // With a template y of -40 and a step of 80 the clones stand at -40, -120 and -200. No owner
    // callback runs here; filling waits for RefreshVisible.
    for (int32_t i = 0; i < newCount; ++i)
        items->At(i) = MakeItem(i, 0.0f, templateY - static_cast<float>(i) * step);
    templateItem->SetActive(false);
    return items;
}

System::ArrayOf<GameObject*>* PagedItemList::SetCount(int32_t newCount)
{
    if (newCount < 0)
        return nullptr;
    // Without a live template Resize changes nothing, and the present array is returned as it is.
    Resize(newCount);
    return items;
}

void PagedItemList::Resize(int32_t newCount)
{
    if (newCount < 0 || !ViewWidgets::IsLive(templateItem))
        return;
    const int32_t old = count;
    // Going from 10 positions to 6 keeps ten entries, so the four clones past the new count can
    // still be reached and switched off below.
    const int32_t length = std::max(newCount, old);
    items = Resized(items, length);
    filled = Resized(filled, length);
    templateItem->SetActive(true);
    if (newCount > old)
    {
        // Added clones continue from the first one (the template's place when there is none).
        GameObject* first = old > 0 && ViewWidgets::IsLive(items->At(0)) ? items->At(0) : templateItem;
        const NuvraEngine::Vector3 start = first->get_transform()->get_localPosition();
        for (int32_t i = old; i < newCount; ++i)
        {
            // Measured from the first clone, not from the first added one: with a step of 80,
            // position 3 lies 240 from position 0.
            const float along = static_cast<float>(i) * step;
            items->At(i) = horizontal ? MakeItem(i, start.x + along, start.y) : MakeItem(i, start.x, start.y - along);
            filled->At(i) = false;
        }
    }
    else
    {
        for (int32_t i = newCount; i < old; ++i)
            if (ViewWidgets::IsLive(items->At(i)))
                items->At(i)->SetActive(false);
    }
    templateItem->SetActive(false);
    SetContentLength(newCount);
    // The count first, so that the refresh leaves the clones past it alone.
    count = newCount;
    RefreshVisible();
}

void PagedItemList::RefreshVisible()
{
    if (items == nullptr)
        return;
    // After shrinking, the array is longer than the count; the smaller of the two keeps the
    // leftover clones switched off.
    const int32_t positions = std::min(count, items->GetLength());
    for (int32_t i = 0; i < positions; ++i)
    {
        GameObject* item = items->At(i);
        if (!ViewWidgets::IsLive(item))
            continue;
        // With firstPosition 10 and five visible, positions 6 to 17 stay active. A range that
        // starts below zero needs no clamp, because the loop starts at 0.
        if (i < firstPosition - kKeptBefore || i >= firstPosition + visibleCount + kKeptAfter)
        {
            item->SetActive(false);
            continue;
        }
        item->SetActive(true);
        // The flag outlives deactivation, so a clone that scrolls out and back is not filled
        // again. When the data changes, RefillActive or RefillAround has to be called.
        if (!filled->At(i))
        {
            FillItem(i);
            filled->At(i) = true;
        }
    }
}

void PagedItemList::ScrollTo(int32_t position)
{
    if (position > count)
        return;
    NuvraEngine::Transform* transform = get_transform();
    NuvraEngine::Vector3 local = transform->get_localPosition();
    // With an origin of 0, a step of 80 and position 3, a row's x becomes -240 and a column's y
    // becomes 240.
    if (horizontal)
        local.x = origin - static_cast<float>(position) * step;
    else
        local.y = origin + static_cast<float>(position) * step;
    transform->set_localPosition(local);
    // Set directly, because Update would move the page by only one position per frame.
    firstPosition = position;
    RefreshVisible();
}

// Calls the owner whatever the filled flag says and leaves the flag alone; RefreshVisible sets it.
// The item callback runs before those of its parts.
void PagedItemList::FillItem(int32_t position)
{
    if (items == nullptr || position < 0 || position >= items->GetLength())
        return;
    if (itemFill != nullptr)
        itemFill->Invoke(position, items->At(position));
    if (partFill != nullptr)
        for (int32_t part = 0; part < partCount; ++part)
            partFill->Invoke(position, part);
}

// Refills what is on show now, already filled or not. Clones that are inactive, themselves or
// through a parent, are passed over.
void PagedItemList::RefillActive()
{
    const int32_t positions = items == nullptr ? 0 : std::min(count, items->GetLength());
    for (int32_t i = 0; i < positions; ++i)
        if (ViewWidgets::IsLive(items->At(i)) && items->At(i)->get_activeInHierarchy())
            FillItem(i);
}

void PagedItemList::RefillAround(int32_t position)
{
    const int32_t positions = items == nullptr ? 0 : std::min(count, items->GetLength());
    // Covers one position before the page to one after it, active or not: position 4 with three
    // visible refills 3 to 7.
    for (int32_t i = std::max(position - 1, 0); i <= position + visibleCount && i < positions; ++i)
        FillItem(i);
}

void PagedItemList::ApplyDirection()
{
    if (direction == 1)
        --firstPosition;
    else if (direction == 2)
        ++firstPosition;
}

// False for a position outside the array and before the arrays exist, so callers need no range
// check.
bool PagedItemList::IsFilled(int32_t position) const
{
    return filled != nullptr && position >= 0 && position < filled->GetLength() && filled->At(position);
}

void PagedItemList::Update()
{
    if (!initialised)
        return;
    const NuvraEngine::Vector3 local = get_transform()->get_localPosition();
    // A row scrolls to the left as the page moves forward (ScrollTo puts position a at
    // origin - a x step), so its bounds are mirrored; a column's run up from the origin.
    const float sign = horizontal ? -1.0f : 1.0f;
    // For a column with origin 0, step 80 and firstPosition 2, back is 80 and forward is 240: at y
    // 240 the page moves on to 3, at y 80 it returns to 1, and between them it stays.
    const float back = origin + sign * step * static_cast<float>(firstPosition - 1);
    const float forward = origin + sign * step * static_cast<float>(firstPosition + 1);
    if (horizontal)
        direction = local.x <= forward ? 2 : local.x >= back ? 1 : 0;
    else
        direction = local.y >= forward ? 2 : local.y <= back ? 1 : 0;
    if (direction == 0)
        return;
    ApplyDirection();
    RefreshVisible();
    // Cleared only after the refresh, so fill callbacks can still read the direction of the move;
    // between frames it is zero again.
    ClearDirection();
}

void PagedItemList::RegisterClass(Runtime::ClassBuilder<PagedItemList>& builder)
{
    builder.Field("count", &PagedItemList::count);
    builder.Field("step", &PagedItemList::step);
    builder.Field("horizontal", &PagedItemList::horizontal);
    builder.Field("items", &PagedItemList::items);
    builder.Field("filled", &PagedItemList::filled);
    builder.Field("itemFill", &PagedItemList::itemFill);
    builder.Field("partFill", &PagedItemList::partFill);
    builder.Field("templateItem", &PagedItemList::templateItem);
    builder.Field("origin", &PagedItemList::origin);
    builder.Field("initialised", &PagedItemList::initialised);
    builder.Field("visibleCount", &PagedItemList::visibleCount);
    builder.Field("partCount", &PagedItemList::partCount);
    builder.Field("firstPosition", &PagedItemList::firstPosition);
    builder.Field("direction", &PagedItemList::direction);
    builder.Method<&PagedItemList::Update>("Update");
}

void RegisterPagedItemListClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work, so that a call made during the registration returns at once.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ItemFillCallback, System::MulticastDelegate>(game, "", "ItemFillCallback");
    Runtime::RegisterClass<ItemPartFillCallback, System::MulticastDelegate>(game, "", "ItemPartFillCallback");
    Runtime::RegisterClass<PagedItemList, NuvraEngine::MonoBehaviour>(game, "", "PagedItemList");
}
