/*
 * Builds a scrolling list by cloning template objects under a content object and placing each
 * clone by its index. InitWithObject comes first, since it makes the root, the scroll rect and the
 * content; the templates object must be set before rows or a scrollbar are added by name. An added
 * row is cloned, gets a RowClick bound to its button, joins the row list, and then the content is
 * resized. A click travels back through RowClick to the list, which reads the index from the row's
 * name and calls the callbacks.
 */
#include "game/lib/misc/ui/RuntimeItemList.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/lib/generic/CreationHelpers.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

using NuvraEngine::GameObject;
using NuvraEngine::Object;
using NuvraEngine::RectTransform;
using NuvraEngine::Vector2;

namespace
{
// The list's own background colour (a light panel grey).
constexpr NuvraEngine::Color kBackgroundColor{0.85f, 0.85f, 0.85f, 1.0f};

// Uses the engine's own conversion to bool instead of comparing the pointer, so an object the
// engine has destroyed counts as absent even while a field still points to it.
bool Alive(Object* object)
{
    return Object::op_Implicit(object);
}

// A dead object and an object without a RectTransform both give null, so callers need one test for
// the two cases.
RectTransform* RectOf(GameObject* gameObject)
{
    return Alive(gameObject) ? gameObject->GetComponent<RectTransform>() : nullptr;
}

// The direct child of that name (ordinal), or null.
GameObject* ChildNamed(GameObject* parent, const char* name)
{
    if (!Alive(parent))
        return nullptr;
    NuvraEngine::Transform* transform = parent->get_transform();
    for (int32_t i = 0; i < transform->get_childCount(); ++i)
    {
        NuvraEngine::Transform* child = transform->GetChild(i);
        // The first match in child order wins. Deeper descendants are not searched, so a template
        // nested one level down is not found.
        if (System::String::ToUtf8(child->get_name()) == name)
            return child->get_gameObject();
    }
    return nullptr;
}

void Recolor(GameObject* row, NuvraEngine::Color color)
{
    // Takes the first graphic found, so any further graphics in the row keep their colours.
    NuvraEngine::UI::Graphic* graphic = row->GetComponentInChildren<NuvraEngine::UI::Graphic>();
    if (Alive(graphic))
        graphic->set_color(color);
}

System::String* Decimal(int32_t value)
{
    return System::Number::ToString(value);
}

// The click of one row: the list and the row's button (base list) or the row (selectable list).
class RowClick final : public System::Object
{
public:
    RuntimeItemList* list = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    GameObject* row = nullptr;

    void OnClick() { list->SelectItem(button); }
    // The cast is unchecked. It holds because OnSelect is bound just in SelectableItemList's own
    // methods, which store themselves as the list.
    void OnSelect() { static_cast<SelectableItemList*>(list)->Select(row); }

    static void RegisterClass(Runtime::ClassBuilder<RowClick>& builder)
    {
        builder.Field("list", &RowClick::list);
        builder.Field("button", &RowClick::button);
        builder.Field("row", &RowClick::row);
    }
};

template <void (RowClick::*Handler)()>
void ListenOnce(NuvraEngine::UI::Button* button, RowClick* click)
{
    // A row without a button is accepted here: it is shown but has no click handler.
    if (!Alive(button))
        return;
    // Cleared first so that a listener added to the button earlier does not run beside the new
    // one.
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<Handler>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
}
} // namespace

RuntimeItemList::RuntimeItemList()
{
    // Made at construction, so counting and looping over rows work before there is any UI.
    rows = Runtime::New<RowList>();
}

// With anchors and pivot all at the parent's top left, an anchored position is the distance
// between the two top left corners, and going down means a negative y. PlaceRow and ScrollTo rely
// on this.
void RuntimeItemList::AnchorTopLeft(RectTransform* rect)
{
    if (!Alive(rect))
        return;
    rect->set_anchorMax(Vector2{0.0f, 1.0f});
    rect->set_anchorMin(Vector2{0.0f, 1.0f});
    rect->set_pivot(Vector2{0.0f, 1.0f});
}

void RuntimeItemList::BuildContent()
{
    AnchorTopLeft(RectOf(root));
    content = Runtime::New<GameObject>(System::String::NewUtf8(kContentName));
    RectTransform* rect = content->AddComponent<RectTransform>();
    // False keeps the local values instead of preserving the world position, so the parent's scale
    // and place apply to the child.
    rect->SetParent(root->get_transform(), false);
    rect->set_anchoredPosition(Vector2{0.0f, 0.0f});
    AnchorTopLeft(rect);
    if (Alive(scrollRect))
    {
        scrollRect->set_horizontal(false);
        scrollRect->set_content(rect);
    }
}

void RuntimeItemList::InitWithObject(GameObject* gameObject)
{
    if (!Alive(gameObject))
        return;
    root = gameObject;
    background = GetOrAddComponent<NuvraEngine::UI::Graphic>(root);
    mask = root->AddComponent<NuvraEngine::UI::RectMask2D>();
    scrollRect = root->AddComponent<NuvraEngine::UI::ScrollRect>();
    // Must come last: BuildContent reads root and scrollRect, and without the scroll rect the
    // content would not be attached to it.
    BuildContent();
}

int32_t RuntimeItemList::GetCount() const
{
    return rows->GetCount();
}

void RuntimeItemList::PlaceRow(GameObject* row, int32_t index) const
{
    RectTransform* rect = RectOf(row);
    if (!Alive(rect))
        return;
    rect->set_sizeDelta(Vector2{rowWidth, rowHeight});
    // With a row height of 20, index 0 sits at y 0 and index 3 at y -60.
    rect->set_anchoredPosition(Vector2{0.0f, -(rowHeight * static_cast<float>(index))});
}

void RuntimeItemList::UpdateContentSize() const
{
    // The height follows the current count, five rows of 20 giving 100, so call this after the row
    // list has changed, not before.
    if (RectTransform* rect = RectOf(content))
        rect->set_sizeDelta(Vector2{rowWidth, rowHeight * static_cast<float>(GetCount())});
}

// Uses content unchecked, so callers test it first. They also have to append the returned row
// themselves.
GameObject* RuntimeItemList::CloneRow(GameObject* source)
{
    GameObject* row = NuvraEngine::Object::Instantiate<GameObject>(source);
    row->get_transform()->SetParent(content->get_transform(), false);
    // The count is read before the row is appended, which makes it the new row's own index: with
    // three rows present the clone is named "3" and placed fourth. Appending first would shift
    // both by one.
    row->set_name(Decimal(GetCount()));
    AnchorTopLeft(RectOf(row));
    PlaceRow(row, GetCount());
    return row;
}

void RuntimeItemList::AddItem()
{
    GameObject* source = ChildNamed(templates, kRowTemplateName);
    if (source == nullptr || !Alive(content))
        return;
    GameObject* row = CloneRow(source);
    auto* click = Runtime::New<RowClick>();
    click->list = this;
    // Looks on the row object itself, not in its children, because SelectItem takes the button's
    // game object to be the row.
    click->button = row->GetComponent<NuvraEngine::UI::Button>();
    ListenOnce<&RowClick::OnClick>(click->button, click);
    NuvraEngine::UI::Text* text = row->GetComponentInChildren<NuvraEngine::UI::Text>();
    if (Alive(text))
        text->set_text(row->get_name());
    Recolor(row, normalColor);
    rows->Add(row);
    UpdateContentSize();
}

void RuntimeItemList::SelectItem(NuvraEngine::UI::Button* button)
{
    // Without a callback a click changes nothing, neither the colours nor the selected index.
    if (selectionCallback == nullptr || !Alive(button))
        return;
    // Resetting all rows avoids having to know which one was selected before. The chosen row is
    // coloured afterwards, or this loop would undo it.
    for (int32_t i = 0; i < rows->GetCount(); ++i)
        Recolor((*rows)[i], normalColor);
    GameObject* row = button->get_gameObject();
    Recolor(row, selectedColor);
    // Stored before the callback runs, so the callback can read GetSelectedIndex. A name that is
    // not a number throws here, with the colours already changed and the callback not called.
    selectedIndex = System::Number::ParseInt32(row->get_name());
    selectionCallback->Invoke(button);
}

void RuntimeItemList::RemoveLast()
{
    if (rows->GetCount() == 0)
        return;
    GameObject* last = (*rows)[rows->GetCount() - 1];
    NuvraEngine::Object::Destroy(last);
    rows->RemoveAt(rows->GetCount() - 1);
    // The selection is dropped whichever row was selected, so the remaining rows return to the
    // normal colour to match the index of -1.
    for (int32_t i = 0; i < rows->GetCount(); ++i)
        Recolor((*rows)[i], normalColor);
    selectedIndex = -1;
    UpdateContentSize();
}

void RuntimeItemList::Clear()
{
    // The objects are destroyed while the list still holds them; emptying the list first would
    // leave the clones under the content.
    for (int32_t i = 0; i < rows->GetCount(); ++i)
        NuvraEngine::Object::Destroy((*rows)[i]);
    rows->Clear();
    selectedIndex = -1;
}

void RuntimeItemList::SetViewSize(float width, float height)
{
    if (RectTransform* rect = RectOf(root))
        rect->set_sizeDelta(Vector2{width, height});
}

void RuntimeItemList::SetViewPosition(float x, float y)
{
    if (RectTransform* rect = RectOf(root))
        rect->set_anchoredPosition(Vector2{x, y});
}

void RuntimeItemList::SetItemSize(float width, float height)
{
    // Both fields are set first because the content size and each row's placement are computed
    // from them.
    rowWidth = width;
    rowHeight = height;
    UpdateContentSize();
    for (int32_t i = 0; i < rows->GetCount(); ++i)
        PlaceRow((*rows)[i], i);
}

void RuntimeItemList::ScrollTo(int32_t index)
{
    RectTransform* contentRect = RectOf(content);
    RectTransform* viewRect = RectOf(root);
    if (!Alive(contentRect) || !Alive(viewRect))
        return;
    const float wanted = static_cast<float>(index) * rowHeight;
    // How far the content can move before its end meets the view's lower edge. Ten rows of 20 in a
    // view of 150 leave 50: index 2 scrolls to 40, while index 9 asks for 180 and is held at 50.
    const float room = contentRect->get_sizeDelta().y - viewRect->get_sizeDelta().y;
    const float offset = wanted < room ? wanted : room;
    // Negative when the content is shorter than the view or the index is below zero; the position
    // then stays as it is.
    if (offset < 0.0f)
        return;
    NuvraEngine::Vector3 position = contentRect->get_localPosition();
    // A positive y moves the content up past the view's top. This equals the scroll distance
    // because BuildContent gives root and content a top left pivot; x and z are kept.
    position.y = offset;
    contentRect->set_localPosition(position);
}

void RuntimeItemList::SetItemText(int32_t index, System::String* text)
{
    if (index < 0 || index >= rows->GetCount())
        return;
    NuvraEngine::UI::Text* label = (*rows)[index]->GetComponentInChildren<NuvraEngine::UI::Text>();
    if (Alive(label))
        label->set_text(text);
}

void RuntimeItemList::AddScrollbar(float width, float height, float x, float y)
{
    GameObject* source = ChildNamed(templates, kScrollbarTemplateName);
    if (source == nullptr || !Alive(root))
        return;
    GameObject* holder = NuvraEngine::Object::Instantiate<GameObject>(source);
    holder->SetActive(true);
    holder->get_transform()->SetParent(root->get_transform(), false);
    if (RectTransform* rect = RectOf(holder))
    {
        // Holder and bar get the same size, but the position goes to the holder alone, as the bar
        // moves with its parent.
        rect->set_sizeDelta(Vector2{width, height});
        rect->set_anchoredPosition(Vector2{x, y});
    }
    holder->set_name(System::String::NewUtf8(kScrollbarTemplateName));
    // The field keeps the inner bar, not the holder, so SetScrollbarVisible switches the bar while
    // the holder stays active. It becomes null when the template has no such child.
    scrollbar = ChildNamed(holder, kScrollbarChildName);
    if (scrollbar == nullptr)
        return;
    if (RectTransform* rect = RectOf(scrollbar))
        rect->set_sizeDelta(Vector2{width, height});
    if (Alive(scrollRect))
        scrollRect->set_verticalScrollbar(scrollbar->GetComponent<NuvraEngine::UI::Scrollbar>());
    // The bar starts hidden; SetScrollbarVisible(true) shows it.
    SetScrollbarVisible(false);
}

void RuntimeItemList::SetScrollbarVisible(bool visible)
{
    if (Alive(scrollbar))
        scrollbar->SetActive(visible);
}

void RuntimeItemList::SetBackgroundColor(NuvraEngine::Color color)
{
    if (Alive(background))
        background->set_color(color);
}

GameObject* SelectableItemList::AddItem(System::String* templateName)
{
    // Content is tested here because CloneRow uses it without a check.
    if (System::String::IsNullOrEmpty(templateName) || !Alive(GetContent()))
        return nullptr;
    GameObject* source = ChildNamed(GetTemplates(), System::String::ToUtf8(templateName).c_str());
    if (source == nullptr)
        return nullptr;
    GameObject* row = CloneRow(source);
    // Makes the clone visible even when its template is kept inactive.
    row->SetActive(true);
    auto* click = Runtime::New<RowClick>();
    click->list = this;
    // The row is stored instead of the button, so the button may sit on any child and Select still
    // receives the whole row.
    click->row = row;
    ListenOnce<&RowClick::OnSelect>(row->GetComponentInChildren<NuvraEngine::UI::Button>(), click);
    GetRows()->Add(row);
    UpdateContentSize();
    return row;
}

GameObject* SelectableItemList::AddTemplateCopy(GameObject* templateObject)
{
    // Checked before cloning, so a failure at this point leaves no stray object. Unlike AddItem by
    // name, which answers null, this raises.
    if (!Alive(templateObject) || RectOf(GetContent()) == nullptr)
        Runtime::ThrowNullReference();
    GameObject* row = CloneRow(templateObject);
    // Rows are spaced by the unscaled row height, so a template's own scale would make them
    // overlap or leave gaps.
    row->get_transform()->set_localScale(NuvraEngine::Vector3{1.0f, 1.0f, 1.0f});
    row->SetActive(true);
    if (RectOf(row) == nullptr)
        Runtime::ThrowNullReference();
    NuvraEngine::UI::Button* button = row->GetComponentInChildren<NuvraEngine::UI::Button>();
    if (!Alive(button))
        Runtime::ThrowNullReference();
    auto* click = Runtime::New<RowClick>();
    click->list = this;
    click->row = row;
    ListenOnce<&RowClick::OnSelect>(button, click);
    GetRows()->Add(row);
    UpdateContentSize();
    return row;
}

void SelectableItemList::Select(GameObject* row)
{
    if (!Alive(row))
        return;
    // Set before either callback, so both can read the new index. Unlike SelectItem, this needs no
    // callback to record the selection and recolours nothing.
    SetSelectedIndex(System::Number::ParseInt32(row->get_name()));
    if (rowSelected != nullptr)
        rowSelected->Invoke(row);
    // Both callbacks run when both are set, the one without the tag first.
    if (rowSelectedWithTag != nullptr)
        rowSelectedWithTag->Invoke(row, tag);
}

void SelectableItemList::RemoveAt(int32_t index)
{
    RowList* list = GetRows();
    if (index < 0 || index >= list->GetCount())
        return;
    // Taken out before RemoveAt, after which this index refers to the following row.
    GameObject* row = (*list)[index];
    list->RemoveAt(index);
    NuvraEngine::Object::Destroy(row);
    // Rows before the index keep their places and later ones move up by one. Removing index 1 of
    // four rows of 20 moves those at -40 and -60 to -20 and -40.
    for (int32_t j = index; j < list->GetCount(); ++j)
        if (RectTransform* rect = RectOf((*list)[j]))
            rect->set_anchoredPosition(Vector2{0.0f, -(static_cast<float>(j) * GetRowHeight())});
    UpdateContentSize();
}

GameObject* SelectableItemList::GetItem(int32_t index) const
{
    RowList* list = GetRows();
    return index >= 0 && index < list->GetCount() ? (*list)[index] : nullptr;
}

void RuntimeItemList::RegisterClass(Runtime::ClassBuilder<RuntimeItemList>& builder)
{
    builder.Field("root", &RuntimeItemList::root);
    builder.Field("mask", &RuntimeItemList::mask);
    builder.Field("background", &RuntimeItemList::background);
    builder.Field("scrollRect", &RuntimeItemList::scrollRect);
    builder.Field("scrollbar", &RuntimeItemList::scrollbar);
    builder.Field("normalColor", &RuntimeItemList::normalColor);
    builder.Field("selectedColor", &RuntimeItemList::selectedColor);
    builder.Field("templates", &RuntimeItemList::templates);
    builder.Field("rows", &RuntimeItemList::rows);
    builder.Field("content", &RuntimeItemList::content);
    builder.Field("rowWidth", &RuntimeItemList::rowWidth);
    builder.Field("rowHeight", &RuntimeItemList::rowHeight);
    builder.Field("selectedIndex", &RuntimeItemList::selectedIndex);
    builder.Field("selectionCallback", &RuntimeItemList::selectionCallback);
}

void SelectableItemList::RegisterClass(Runtime::ClassBuilder<SelectableItemList>& builder)
{
    // Just the fields this class adds; the inherited ones are registered by RuntimeItemList.
    builder.Field("tag", &SelectableItemList::tag);
    builder.Field("rowSelected", &SelectableItemList::rowSelected);
    builder.Field("rowSelectedWithTag", &SelectableItemList::rowSelectedWithTag);
}

void RegisterRuntimeItemListClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a further call returns at once.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The base class is registered before the class that names it as its base. RowClick is
    // registered here as well, since its type is visible in this file alone.
    Runtime::RegisterClass<RuntimeItemList, System::Object>(game, "", "RuntimeItemList");
    Runtime::RegisterClass<SelectableItemList, RuntimeItemList>(game, "", "SelectableItemList");
    Runtime::RegisterClass<RowClick, System::Object>(game, "", "RuntimeItemListRowClick");
}
