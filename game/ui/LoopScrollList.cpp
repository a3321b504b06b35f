#include "game/ui/LoopScrollList.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "game/ui/IListItem.h"
#include "game/ui/ItemListWindow.h"
#include "game/ui/ListRowWidgets.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <string>

using NuvraEngine::GameObject;

namespace
{
bool IsLiveRow(GameObject* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}
} // namespace

void LoopScrollList::Configure(GameObject* templateObject, int32_t rowCount)
{
    templateRow = templateObject;
    poolSize = std::max(rowCount, 0);
}

void LoopScrollList::EnsureInit()
{
    if (initialised)
        return;
    initialised = true;
    rows = System::ArrayOf<GameObject*>::New(IsLiveRow(templateRow) ? poolSize : 0);
    if (rows->GetLength() == 0)
        return;
    templateRow->SetActive(false);
    for (int32_t i = 0; i < rows->GetLength(); ++i)
    {
        GameObject* row = NuvraEngine::Object::Instantiate<GameObject>(templateRow);
        row->get_transform()->SetParent(get_transform(), false);
        row->set_name(System::String::NewUtf8(("Item" + std::to_string(i + 1)).c_str()));
        rows->At(i) = row;
    }
}

bool LoopScrollList::SetLineCount(int32_t lines, bool refresh)
{
    if (lines < 0)
    {
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8("A negative line count is refused."), this);
        return false;
    }
    EnsureInit();
    lineCount = lines;
    firstLine = std::clamp(firstLine, 0, std::max(lineCount - rows->GetLength(), 0));
    PlaceRows();
    if (refresh)
        RefreshItems();
    return true;
}

bool LoopScrollList::SetItemCount(int32_t perLine, int32_t total, bool refresh)
{
    if (perLine <= 0 || total < 0)
        return false;
    return SetLineCount(static_cast<int32_t>((static_cast<int64_t>(total) + perLine - 1) / perLine), refresh);
}

void LoopScrollList::ScrollToLine(int32_t line, bool refresh)
{
    EnsureInit();
    firstLine = std::clamp(line, 0, std::max(lineCount - rows->GetLength(), 0));
    PlaceRows();
    if (refresh)
        RefreshItems();
}

void LoopScrollList::PlaceRows()
{
    for (int32_t i = 0; i < rows->GetLength(); ++i)
        if (IsLiveRow(rows->At(i)))
            rows->At(i)->SetActive(firstLine + i < lineCount);
}

void LoopScrollList::RefreshItems()
{
    if (rows == nullptr)
        return;
    for (int32_t i = 0; i < rows->GetLength(); ++i)
    {
        GameObject* row = rows->At(i);
        if (!IsLiveRow(row) || !row->get_activeSelf())
            continue;
        System::ArrayOf<IListItem*>* items = row->GetComponents<IListItem>();
        for (IListItem* item : *items)
            item->Fill(firstLine + i);
    }
}

GameObject* LoopScrollList::GetRow(int32_t position) const
{
    if (rows == nullptr || position < 0 || position >= rows->GetLength())
        return nullptr;
    return rows->At(position);
}

int32_t LoopScrollList::LineOfRow(int32_t position) const
{
    if (rows == nullptr || position < 0 || position >= rows->GetLength())
        return -1;
    return firstLine + position < lineCount ? firstLine + position : -1;
}

void LoopScrollList::RegisterClass(Runtime::ClassBuilder<LoopScrollList>& builder)
{
    // The prefab's settings are stored with it; the pool is made again by each copy.
    builder.Field("templateRow", &LoopScrollList::templateRow).Attribute(Runtime::New<NuvraEngine::SerializeField>());
    builder.Field("poolSize", &LoopScrollList::poolSize).Attribute(Runtime::New<NuvraEngine::SerializeField>());
    builder.Field("rows", &LoopScrollList::rows);
    builder.Field("lineCount", &LoopScrollList::lineCount);
    builder.Field("firstLine", &LoopScrollList::firstLine);
    builder.Field("initialised", &LoopScrollList::initialised);
}

void RegisterLoopScrollListClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterInterface<IListItem>(game, "", "IListItem");
    Runtime::RegisterInterface<ItemListWindow>(game, "", "ItemListWindow");
    Runtime::RegisterValueType<ListRowWidgets>(game, "", "ListRowWidgets");
    Runtime::RegisterClass<LoopScrollList, NuvraEngine::MonoBehaviour>(game, "", "LoopScrollList");
}
