// RuntimeItemList: a vertical, scrollable list over a UI game object whose rows are cloned at
// run time from template objects (the direct children of the templates object). Rows are laid
// out by code, no layout components: every row is anchored at the top left of the content object
// and placed one row height below the previous one; a row is named by the row count when it was
// added (its number for selection, not renumbered on removal). SelectableItemList adds rows of
// any named template, reports selections through callbacks with the caller's tag and removes
// rows at any place. Outside names (templates, rows renamed by a caller) never crash: a missing
// template adds nothing; only a row name that is not a decimal number makes a selection raise
// the class library's format error. Main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace Runtime
{
template <class T>
class ClassBuilder;
}

namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
}
}

namespace NuvraEngine
{
class GameObject;
class RectTransform;
namespace Events
{
template <class T0>
class EngineAction1;
template <class T0, class T1>
class EngineAction2;
}
namespace UI
{
class Button;
class Graphic;
class RectMask2D;
class ScrollRect;
}
}

class RuntimeItemList : public System::Object
{
public:
    using RowList = System::Collections::Generic::List<NuvraEngine::GameObject*>;
    using ButtonCallback = NuvraEngine::Events::EngineAction1<NuvraEngine::UI::Button*>;

    static constexpr char kContentName[] = "Content";
    static constexpr char kRowTemplateName[] = "Item";
    static constexpr char kScrollbarTemplateName[] = "Scrollbar";
    static constexpr char kScrollbarChildName[] = "Bar";
    static constexpr float kDefaultRowWidth = 100.0f;
    static constexpr float kDefaultRowHeight = 20.0f;
    static constexpr float kNamedViewWidth = 100.0f;
    static constexpr float kNamedViewHeight = 150.0f;

    // The fields without UI: no root.
    RuntimeItemList();
    // Over the object (its graphic got or added, a mask and a scroll rect added).
    void InitWithObject(NuvraEngine::GameObject* gameObject);

    static void AnchorTopLeft(NuvraEngine::RectTransform* rect);

    void AddItem();
    void SelectItem(NuvraEngine::UI::Button* button);
    // Nothing on an empty list.
    void RemoveLast();
    void Clear();
    void SetViewSize(float width, float height);
    void SetViewPosition(float x, float y);
    void SetItemSize(float width, float height);
    void ScrollTo(int32_t index);
    void SetItemText(int32_t index, System::String* text);
    void AddScrollbar(float width, float height, float x, float y);
    void SetScrollbarVisible(bool visible);
    void SetBackgroundColor(NuvraEngine::Color color);

    int32_t GetSelectedIndex() const { return selectedIndex; }
    int32_t GetCount() const;
    NuvraEngine::GameObject* GetTemplates() const { return templates; }
    void SetTemplates(NuvraEngine::GameObject* value) { templates = value; }
    RowList* GetRows() const { return rows; }
    NuvraEngine::GameObject* GetRoot() const { return root; }
    NuvraEngine::GameObject* GetContent() const { return content; }
    void SetSelectionCallback(ButtonCallback* callback) { selectionCallback = callback; }

    static void RegisterClass(Runtime::ClassBuilder<RuntimeItemList>& builder);

protected:
    // The template's clone as the next row: parented to the content, named by the row count,
    // anchored and placed; not yet in the rows.
    NuvraEngine::GameObject* CloneRow(NuvraEngine::GameObject* source);
    void PlaceRow(NuvraEngine::GameObject* row, int32_t index) const;
    void UpdateContentSize() const;
    void BuildContent();
    float GetRowHeight() const { return rowHeight; }
    void SetSelectedIndex(int32_t value) { selectedIndex = value; }

private:
    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::RectMask2D* mask = nullptr;
    NuvraEngine::UI::Graphic* background = nullptr;
    NuvraEngine::UI::ScrollRect* scrollRect = nullptr;
    NuvraEngine::GameObject* scrollbar = nullptr;
    NuvraEngine::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    NuvraEngine::Color selectedColor{0.0f, 1.0f, 0.0f, 1.0f};
    NuvraEngine::GameObject* templates = nullptr;
    RowList* rows = nullptr;
    NuvraEngine::GameObject* content = nullptr;
    float rowWidth = kDefaultRowWidth;
    float rowHeight = kDefaultRowHeight;
    int32_t selectedIndex = -1;
    ButtonCallback* selectionCallback = nullptr;
};

class SelectableItemList final : public RuntimeItemList
{
public:
    using RowCallback = NuvraEngine::Events::EngineAction1<NuvraEngine::GameObject*>;
    using TaggedRowCallback = NuvraEngine::Events::EngineAction2<NuvraEngine::GameObject*, int32_t>;

    SelectableItemList() {}

    // A clone of the templates' child of that name as the next row (active); null for an empty
    // name, without templates or without such a child.
    NuvraEngine::GameObject* AddItem(System::String* templateName);
    void Select(NuvraEngine::GameObject* row);
    void RemoveAt(int32_t index);
    // Null outside the list.
    NuvraEngine::GameObject* GetItem(int32_t index) const;

    // The item list builder's typed members (bodies in ItemListTyped.h). AddItem<T>: a copy of
    // template as the last row (active, local scale one, named by the count before it, placed
    // and sized like every row, its first button's runtime listeners replaced by the row's
    // selection), the content resized, and the copy's component T (null when it has none). A
    // copy without a button raises NullReferenceException and stays under the content without
    // being a row; so does a list without content. GetItem<T>: the row's T, null outside the
    // list. GetAllItems<T>: the rows' T in order (null where a later row lacks one), or null
    // for an empty list or when the first row has none.
    template <class T>
    T* AddItem(NuvraEngine::GameObject* templateObject);
    template <class T>
    T* GetItem(int32_t index) const;
    template <class T>
    System::Collections::Generic::List<T*>* GetAllItems() const;
    // The shared body of AddItem<T>: the new row.
    NuvraEngine::GameObject* AddTemplateCopy(NuvraEngine::GameObject* templateObject);
    int32_t GetTag() const { return tag; }
    void SetTag(int32_t value) { tag = value; }
    void SetRowSelectedCallback(RowCallback* callback) { rowSelected = callback; }
    void SetRowSelectedWithTagCallback(TaggedRowCallback* callback) { rowSelectedWithTag = callback; }

    static void RegisterClass(Runtime::ClassBuilder<SelectableItemList>& builder);

private:
    int32_t tag = -1;
    RowCallback* rowSelected = nullptr;
    TaggedRowCallback* rowSelectedWithTag = nullptr;
};

// Registers the two list classes in the game's assembly; later calls do nothing.
void RegisterRuntimeItemListClasses();
