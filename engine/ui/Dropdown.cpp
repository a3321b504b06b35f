/*
 * Keeps a caption in step with the chosen option and opens a popup list copied from a template
 * that stays inactive between uses. Show has PrepareTemplate check the template, copies it, adds
 * an item per option, fades the list in and puts a blocker behind it that closes the list on a
 * click. A picked item reports through ItemToggledCall to OnItemToggled, which derives the option
 * index from the item's place among its siblings, sets the value and calls Hide. Hide fades the
 * list and leaves its removal to DropdownDestroyListRoutine, or removes it at once when the
 * dropdown is inactive. Until that removal m_ListObject stays set and blocks another Show.
 */
#include "engine/ui/Dropdown.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/RectTransformUtility.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/scripting/api/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/TempListPool.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/internal/StoredField.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <cmath>
#include <string>

namespace NuvraEngine::UI
{
namespace
{
// Used both for the fades and as the delay before the list is destroyed, so the removal is timed
// to the end of the fade out.
constexpr float kFadeSeconds = 0.15f;
// The blocker takes the order one below this, 29999, and so lies under the list but over content
// with lower orders.
constexpr int32_t kListSortingOrder = 30000;

// The template errors, by number: no template, no toggle below its root, the toggle's parent not
// a rect transform, the item text or the item image outside the toggle.
const char* const kTemplateErrors[] = {
    "",
    "The dropdown has no template to build its list from.",
    "The dropdown template has no Toggle below its root to serve as the item.",
    "The parent of the dropdown template's item Toggle is not a RectTransform.",
    "The dropdown's item text is not inside the template's item Toggle.",
    "The dropdown's item image is not inside the template's item Toggle.",
};

// Asks the engine whether the object still exists; a pointer that is not null can refer to an
// object already destroyed.
bool Alive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

System::String* Utf8(const char* text)
{
    return System::String::NewUtf8(text);
}

// The value-changed listener of one list item's toggle: it reports that toggle to its dropdown.
class ItemToggledCall final : public NuvraEngine::Events::ListenerCall
{
public:
    ItemToggledCall(Dropdown* dropdown, Toggle* toggle) : m_Dropdown(dropdown), m_Toggle(toggle) {}
    // The event's arguments are ignored, because OnItemToggled reads the state from the toggle
    // itself.
    void Invoke(NuvraEngine::Events::ArgumentArray*) override { m_Dropdown->OnItemToggled(m_Toggle); }
    // A removal by target and method can never find this call; it stays on the toggle's event.
    bool Matches(System::Object*, const Runtime::Method*) override { return false; }

    static void RegisterClass(Runtime::ClassBuilder<ItemToggledCall>& builder)
    {
        builder.Field("m_Dropdown", &ItemToggledCall::m_Dropdown);
        builder.Field("m_Toggle", &ItemToggledCall::m_Toggle);
    }

private:
    Dropdown* m_Dropdown;
    Toggle* m_Toggle;
};
} // namespace

// ---- Options ----

void DropdownOption::RegisterClass(Runtime::ClassBuilder<DropdownOption>& builder)
{
    internal::StoreField(builder, "m_Text", &DropdownOption::m_Text);
    internal::StoreField(builder, "m_Image", &DropdownOption::m_Image);
}

// The list exists from construction on, so options can be added or counted before a list has been
// assigned.
DropdownOptionList::DropdownOptionList() : m_Options(Runtime::New<OptionList>())
{
}

void DropdownOptionList::RegisterClass(Runtime::ClassBuilder<DropdownOptionList>& builder)
{
    internal::StoreField(builder, "m_Options", &DropdownOptionList::m_Options);
}

// ---- List item ----

void DropdownListItem::OnPointerEnter(PointerEventData*)
{
    // With the event system's own cached event data.
    Runtime::Ref<EventSystem>(EventSystem::get_current())->SetSelectedGameObject(get_gameObject());
}

void DropdownListItem::OnCancel(BaseEventData*)
{
    // Works because Show puts the list under the template's parent, normally inside the dropdown.
    // If no dropdown is found above the item, the cancel has no effect.
    Dropdown* dropdown = GetComponentInParent<Dropdown>();
    if (Alive(dropdown))
        dropdown->Hide();
}

void DropdownListItem::RegisterClass(Runtime::ClassBuilder<DropdownListItem>& builder)
{
    internal::StoreField(builder, "m_Text", &DropdownListItem::m_Text);
    internal::StoreField(builder, "m_Image", &DropdownListItem::m_Image);
    internal::StoreField(builder, "m_RectTransform", &DropdownListItem::m_RectTransform);
    internal::StoreField(builder, "m_Toggle", &DropdownListItem::m_Toggle);
    builder.Implements<IPointerEnterHandler>();
    builder.Implements<ICancelHandler>();
}

// ---- Dropdown: properties ----

Dropdown::Dropdown()
    : m_Options(Runtime::New<DropdownOptionList>()), m_OnValueChanged(Runtime::New<DropdownValueEvent>()),
      m_Items(Runtime::New<ItemList>()), m_CornerScratch(System::ArrayOf<Vector3>::New(4))
{
}

// The setters of the display parts all end in RefreshCaption, so a part assigned late shows the
// current option at once.
void Dropdown::set_template(RectTransform* value)
{
    m_Template = value;
    RefreshCaption();
}

void Dropdown::set_captionText(Text* value)
{
    m_CaptionText = value;
    RefreshCaption();
}

void Dropdown::set_captionImage(Image* value)
{
    m_CaptionImage = value;
    RefreshCaption();
}

void Dropdown::set_itemText(Text* value)
{
    m_ItemText = value;
    RefreshCaption();
}

void Dropdown::set_itemImage(Image* value)
{
    m_ItemImage = value;
    RefreshCaption();
}

void Dropdown::set_options(OptionList* value)
{
    m_Options->set_options(value);
    RefreshCaption();
}

void Dropdown::set_value(int32_t value)
{
    const int32_t count = Runtime::Ref<OptionList>(get_options())->GetCount();
    // While playing, an unchanged value or an empty list ends here without an event. Outside play
    // mode the caption is refreshed and the event raised even for the same value.
    if (Application::get_isPlaying() && (value == m_Value || count == 0))
        return;
    // With three options, 7 becomes 2 and -1 becomes 0.
    m_Value = Mathf::Clamp(value, 0, count - 1);
    // Done before the event, so listeners already see the new caption.
    RefreshCaption();
    m_OnValueChanged->Invoke(m_Value);
}

void Dropdown::RefreshCaption()
{
    Runtime::Ref<OptionList> options = get_options();
    const int32_t count = options->GetCount();
    // With no options the caption keeps what it shows. CreateDropdown relies on this while it
    // wires up an empty dropdown.
    if (count <= 0)
        return;
    // The option list may have become shorter than the stored value. The clamp picks the last
    // option for display and leaves m_Value as it is.
    DropdownOption* data = options->Get(Mathf::Clamp(m_Value, 0, count - 1));
    if (Alive(m_CaptionText))
    {
        // An option that is null or has no text clears the caption with an empty string.
        System::String* text = data != nullptr ? data->get_text() : nullptr;
        m_CaptionText->set_text(text != nullptr ? text : System::String::GetEmpty());
    }
    if (Alive(m_CaptionImage))
    {
        Sprite* sprite = data != nullptr ? data->get_image() : nullptr;
        m_CaptionImage->set_sprite(sprite);
        // Without a sprite the image is switched off, since it would otherwise draw as a plain
        // rectangle.
        m_CaptionImage->set_enabled(Alive(sprite));
    }
}

// ---- Events and life cycle ----

void Dropdown::OnPointerClick(PointerEventData*)
{
    Show();
}

void Dropdown::OnSubmit(BaseEventData*)
{
    Show();
}

void Dropdown::OnCancel(BaseEventData*)
{
    Hide();
}

void Dropdown::Awake()
{
    // Unlike other selectables, the dropdown does not look up its target graphic.
    m_AlphaTweenRunner = Runtime::New<TweenCoroutineRunner<FloatTweenInfo>>();
    // The runner needs this component to run its coroutines on. It is null until Awake, which
    // FadeList checks for.
    m_AlphaTweenRunner->Init(this);
    if (Alive(m_CaptionImage))
        m_CaptionImage->set_enabled(Alive(m_CaptionImage->get_sprite()));
    // Hides a template that was left visible while the scene was edited.
    if (Alive(m_Template))
        m_Template->get_gameObject()->SetActive(false);
}

// ---- Template ----

template <class T>
T* Dropdown::GetOrAddComponent(GameObject* gameObject)
{
    // Keeps a component the template already has, with its settings, and adds one only when it is
    // missing.
    T* component = gameObject->GetComponent<T>();
    if (!Alive(component))
        component = gameObject->AddComponent<T>();
    return component;
}

// Returns whether the check failed, so that calls can be chained and the first failure skips the
// rest. The error is logged with the template as its context.
bool Dropdown::TemplateFails(int32_t error, bool failed)
{
    if (!failed)
        return false;
    Debug::LogError(Utf8(kTemplateErrors[error]), m_Template);
    m_TemplateValid = false;
    return true;
}

void Dropdown::PrepareTemplate()
{
    m_TemplateValid = false;
    if (!Alive(m_Template))
    {
        Debug::LogError(Utf8(kTemplateErrors[1]), this);
        return;
    }
    GameObject* templateObject = m_Template->get_gameObject();
    // Active for the search and the setup below, and switched off again on both ways out.
    templateObject->SetActive(true);
    Toggle* itemToggle = m_Template->GetComponentInChildren<Toggle>();
    // Assumed valid first; the checks can only clear the flag.
    m_TemplateValid = true;
    RectTransform* itemRect = nullptr;
    // The test for a living toggle comes first, since the second half reads its transform. A
    // Toggle on the template's root is refused because the items need a parent inside the list.
    if (!TemplateFails(2, !Alive(itemToggle) || Object::CompareObjects(itemToggle->get_transform(), m_Template)))
    {
        itemRect = Runtime::As<RectTransform>(itemToggle->get_transform());
        Transform* itemTransform = itemToggle->get_transform();
        // The item text and image are optional, but when set they must be inside the toggle: an
        // option gets a copy of that subtree alone, and AddListItem writes through the references
        // the copy holds.
        if (!TemplateFails(3, !Alive(Runtime::As<RectTransform>(itemTransform->get_parent()))) &&
            !TemplateFails(4, Alive(m_ItemText) && !m_ItemText->get_transform()->IsChildOf(itemTransform)))
            TemplateFails(5, Alive(m_ItemImage) && !m_ItemImage->get_transform()->IsChildOf(itemTransform));
    }
    if (!m_TemplateValid)
    {
        templateObject->SetActive(false);
        return;
    }

    // The copied list is searched for this component in Show, and it carries the references that
    // the items are filled through.
    DropdownListItem* item = itemToggle->get_gameObject()->AddComponent<DropdownListItem>();
    item->set_text(m_ItemText);
    item->set_image(m_ItemImage);
    item->set_toggle(itemToggle);
    item->set_rectTransform(itemRect);

    // The list gets a canvas of its own so that it can be sorted above its surroundings. The
    // raycaster lets that canvas receive pointer events, and the fade works on the canvas group.
    // All three are copied with the template.
    Canvas* popupCanvas = GetOrAddComponent<Canvas>(templateObject);
    popupCanvas->set_overrideSorting(true);
    popupCanvas->set_sortingOrder(kListSortingOrder);
    GetOrAddComponent<GraphicRaycaster>(templateObject);
    GetOrAddComponent<CanvasGroup>(templateObject);
    templateObject->SetActive(false);
    m_TemplateValid = true;
}

// ---- Show ----

void Dropdown::Show()
{
    // A list that is still fading out counts as open, because m_ListObject is cleared only when it
    // is destroyed.
    if (!IsActive() || !CanInteract() || Alive(m_ListObject))
        return;
    // A template that has passed is not checked again; one that failed is checked at the next
    // Show.
    if (!m_TemplateValid)
    {
        PrepareTemplate();
        if (!m_TemplateValid)
            return;
    }

    Canvas* rootCanvas = nullptr;
    {
        // The block ends the use of the pooled list as soon as the host canvas is picked. Without
        // a canvas above the dropdown there is nowhere to show a list.
        PooledList<Canvas*> canvases;
        get_gameObject()->GetComponentsInParent<Canvas>(false, canvases.get());
        if (canvases->GetCount() == 0)
            return;
        rootCanvas = canvases->Get(0);
    }

    GameObject* templateObject = m_Template->get_gameObject();
    // Active during the copy, so that the list and its rects can be used at once.
    templateObject->SetActive(true);
    m_ListObject = CreateListObject(templateObject);
    m_ListObject->set_name(Utf8(kListName));
    m_ListObject->SetActive(true);
    Runtime::Ref<RectTransform> listRect = Runtime::As<RectTransform>(m_ListObject->get_transform());
    // Local placement is kept, so the copy lies exactly where the template does.
    listRect->SetParent(m_Template->get_parent(), false);

    // From here on the work is done on the item inside the copy; the original template is left as
    // it was.
    Runtime::Ref<DropdownListItem> itemTemplate = m_ListObject->GetComponentInChildren<DropdownListItem>();
    Runtime::Ref<RectTransform> itemTemplateRect = itemTemplate->get_rectTransform();
    Runtime::Ref<RectTransform> content = Runtime::As<RectTransform>(itemTemplateRect->get_parent());
    itemTemplate->get_gameObject()->SetActive(true);

    // The item template's margins inside the content, kept around the items placed below.
    const Rect contentRect = content->get_rect();
    const Rect itemRect = itemTemplateRect->get_rect();
    const Vector3 itemPosition = itemTemplateRect->get_localPosition();
    const Vector2 itemOffset{itemPosition.x, itemPosition.y};
    // For the template from CreateDropdown, an item 20 high in the middle of a content 28 high
    // with its pivot at the top, the y values are -10 + 28 - 14 = 4 here and 10 - 0 - 14 = -4
    // below.
    const Vector2 offsetMin = itemRect.min() - contentRect.min() + itemOffset;
    const Vector2 offsetMax = itemRect.max() - contentRect.max() + itemOffset;
    const Vector2 itemSize = itemRect.size();

    m_Items->Clear();
    Toggle* previous = nullptr;
    Runtime::Ref<OptionList> options = get_options();
    for (int32_t i = 0; i < options->GetCount(); ++i)
    {
        DropdownListItem* item = AddListItem(options->Get(i), itemTemplate.Get(), m_Items);
        if (item == nullptr)
            continue;
        Toggle* toggle = item->get_toggle();
        // Set before the listener is added. The other way round, marking the current option would
        // count as a pick and close the list while it is being built.
        toggle->set_isOn(i == m_Value);
        toggle->get_onValueChanged()->AddCall(Runtime::New<ItemToggledCall>(this, toggle));
        // Selecting the current option lets keyboard or gamepad navigation start from it.
        if (toggle->get_isOn())
            toggle->Select();
        if (previous != nullptr)
        {
            // The records are copies, changed and then written back. An item gets its up and left
            // links in its own pass and its down and right links in the next; reading the record
            // afresh keeps the earlier pair. The first item is given no link up and the last none
            // down.
            NavigationRecord previousNavigation = previous->get_navigation();
            NavigationRecord navigation = toggle->get_navigation();
            previousNavigation.m_Mode = NavigationMode::Explicit;
            previousNavigation.m_SelectOnDown = toggle;
            previousNavigation.m_SelectOnRight = toggle;
            navigation.m_Mode = NavigationMode::Explicit;
            navigation.m_SelectOnUp = previous;
            navigation.m_SelectOnLeft = previous;
            previous->set_navigation(previousNavigation);
            toggle->set_navigation(navigation);
        }
        previous = toggle;
    }

    const int32_t itemCount = m_Items->GetCount();
    Vector2 contentSize = content->get_sizeDelta();
    // Subtracting offsetMax.y adds the top margin, as it is negative for an item inside the
    // content. Three items of 20 with margins of 4 give 60 + 4 + 4 = 68.
    contentSize.y = itemSize.y * static_cast<float>(itemCount) + offsetMin.y - offsetMax.y;
    content->set_sizeDelta(contentSize);

    // A list taller than its items need shrinks to them.
    const float extra = listRect->get_rect().height - content->get_rect().height;
    // A template 150 high with a content of 68 loses 82. A longer content leaves the list at its
    // height and scrolls.
    if (extra > 0.0f)
    {
        Vector2 listSize = listRect->get_sizeDelta();
        listSize.y -= extra;
        listRect->set_sizeDelta(listSize);
    }

    // A list that reaches outside the host canvas opens the other way on both axes.
    listRect->GetWorldCorners(m_CornerScratch);
    auto* rootRect = Runtime::As<RectTransform>(rootCanvas->get_transform());
    // Without a rect transform on the canvas there is nothing to compare with, and the list stays
    // where the template put it.
    if (rootRect != nullptr)
    {
        const Rect canvasRect = rootRect->get_rect();
        for (int32_t corner = 0; corner < 4; ++corner)
        {
            // The corners are in world space and the canvas rect is local, so they are converted
            // before the test.
            const Vector3 local = rootRect->InverseTransformPoint(m_CornerScratch->At(corner));
            if (!canvasRect.Contains(local))
            {
                // One corner outside is enough. The break matters, because mirroring again for a
                // second corner would turn the list back.
                RectTransformUtility::MirrorLayoutAlongAxis(listRect.Get(), 0, false, false);
                RectTransformUtility::MirrorLayoutAlongAxis(listRect.Get(), 1, false, false);
                break;
            }
        }
    }

    // The first option at the top.
    for (int32_t i = 0; i < itemCount; ++i)
    {
        RectTransform* rect = m_Items->Get(i)->get_rectTransform();
        // Both y anchors go to the bottom of the content, so the y computed below is measured from
        // there; the x anchors are kept.
        rect->set_anchorMin(Vector2{rect->get_anchorMin().x, 0.0f});
        rect->set_anchorMax(Vector2{rect->get_anchorMax().x, 0.0f});
        // With three items of 20, a bottom margin of 4 and pivots at 0.5, the first goes to 4 + 40
        // + 10 = 54 and the last to 4 + 0 + 10 = 14.
        const float y = offsetMin.y + itemSize.y * static_cast<float>(itemCount - 1 - i) + itemSize.y * rect->get_pivot().y;
        rect->set_anchoredPosition(Vector2{rect->get_anchoredPosition().x, y});
        rect->set_sizeDelta(Vector2{rect->get_sizeDelta().x, itemSize.y});
    }

    FadeList(kFadeSeconds, 0.0f, 1.0f);
    templateObject->SetActive(false);
    // Hidden but not removed: it stays the first child of the content, and OnItemToggled counts on
    // that.
    itemTemplate->get_gameObject()->SetActive(false);
    // Comes after the list is created, because the blocker copies its sorting from the list's
    // canvas.
    m_Blocker = CreateBlocker(rootCanvas);
}

DropdownListItem* Dropdown::AddListItem(DropdownOption* option, DropdownListItem* itemTemplate, ItemList* items)
{
    DropdownListItem* item = CreateItem(itemTemplate);
    if (!Alive(item))
        return nullptr;
    // Joins the children of the content after the item template, so the order of the calls becomes
    // the order of the options.
    item->get_rectTransform()->SetParent(itemTemplate->get_rectTransform()->get_parent(), false);
    item->get_gameObject()->SetActive(true);

    Runtime::Ref<DropdownOption> data = option;
    // The count is read before the item is added, so the number in the name starts at 0.
    std::string name = kItemPrefix + std::to_string(items->GetCount());
    if (data->get_text() != nullptr)
        name += kItemSeparator + System::String::ToUtf8(data->get_text());
    item->get_gameObject()->set_name(Utf8(name.c_str()));

    // The copy may inherit an on state from the template; Show then turns on only the item of the
    // current value.
    if (Alive(item->get_toggle()))
        item->get_toggle()->set_isOn(false);
    if (Alive(item->get_text()))
        item->get_text()->set_text(data->get_text());
    if (Alive(item->get_image()))
    {
        item->get_image()->set_sprite(data->get_image());
        item->get_image()->set_enabled(Alive(data->get_image()));
    }
    // Show takes the item count for the content height and the positions from this list, so only
    // items that were really created are counted.
    items->Add(item);
    return item;
}

void Dropdown::OnItemToggled(Toggle* toggle)
{
    // Clicking the current option switches its toggle off. It is turned on again, so the click
    // confirms the choice and the list still closes.
    if (!toggle->get_isOn())
        toggle->set_isOn(true);
    Transform* own = toggle->get_transform();
    Transform* parent = own->get_parent();
    if (!Alive(parent))
        return;
    // The item holds no option number, so its index is found by searching the parent's children
    // for its own transform.
    int32_t position = -1;
    for (int32_t i = 0; i < parent->get_childCount(); ++i)
    {
        if (Object::CompareObjects(parent->GetChild(i), own))
        {
            position = i;
            break;
        }
    }
    // The content's first child is the item template.
    const int32_t index = position - 1;
    // Child 1 is option 0 and child 3 is option 2. Child 0, the template, would give -1 and is
    // refused, as is a transform that was not found.
    if (position < 0 || index < 0)
        return;
    set_value(index);
    Hide();
}

// ---- Hide ----

void Dropdown::Hide()
{
    if (Alive(m_ListObject))
    {
        // Starts from the current alpha, so a list closed during its fade in does not jump to full
        // opacity first.
        FadeList(kFadeSeconds, 0.0f);
        // An inactive component cannot run a coroutine, so the list is then destroyed without
        // waiting.
        if (IsActive())
            StartCoroutine(Runtime::New<DropdownDestroyListRoutine>(this, kFadeSeconds));
        else
            DestroyList();
    }
    // The blocker goes at once, not after the fade, so it no longer catches clicks while the list
    // disappears.
    if (Alive(m_Blocker))
        DestroyBlocker(m_Blocker);
    m_Blocker = nullptr;
    // Returns the selection to the dropdown, since the selected item is about to vanish. This
    // happens even when no list was open.
    Select();
}

// Reached after the delay or directly from Hide. The items are released before the list object
// that contains them, and clearing both leaves a later call with nothing to do.
void Dropdown::DestroyList()
{
    for (int32_t i = 0; i < m_Items->GetCount(); ++i)
    {
        DropdownListItem* item = m_Items->Get(i);
        if (Alive(item))
            DestroyItem(item);
    }
    m_Items->Clear();
    if (Alive(m_ListObject))
        DestroyListObject(m_ListObject);
    m_ListObject = nullptr;
}

void Dropdown::FadeList(float duration, float alpha)
{
    // Needs a living list. The canvas group is there because PrepareTemplate put one on the
    // template before it was copied.
    Runtime::Ref<CanvasGroup> group = m_ListObject->GetComponent<CanvasGroup>();
    FadeList(duration, group->get_alpha(), alpha);
}

void Dropdown::FadeList(float duration, float start, float alpha)
{
    // Nothing to animate between equal values. NaN never compares equal to itself, so a pair of
    // NaNs is tested for separately.
    if (alpha == start || (std::isnan(alpha) && std::isnan(start)))
        return;
    if (m_AlphaTweenRunner == nullptr)
        return;
    FloatTweenInfo info{};
    info.m_Duration = duration;
    info.m_StartValue = start;
    info.m_TargetValue = alpha;
    // The fade also runs while the game is paused with a time scale of zero.
    info.m_IgnoreTimeScale = true;
    info.AddOnChangedCallback(static_cast<Events::EngineAction1<float>*>(
        System::Delegate::Of<&Dropdown::SetListAlpha>(Runtime::ClassOf<Events::EngineAction1<float>>(), this)));
    m_AlphaTweenRunner->StartTween(info);
}

void Dropdown::SetListAlpha(float alpha)
{
    // A tween step may still arrive after the list has been destroyed.
    if (!Alive(m_ListObject))
        return;
    if (CanvasGroup* group = m_ListObject->GetComponent<CanvasGroup>(); Alive(group))
        group->set_alpha(alpha);
}

// ---- Overridable steps ----

GameObject* Dropdown::CreateBlocker(Canvas* rootCanvas)
{
    auto* blocker = Runtime::New<GameObject>(Utf8(kBlockerName));
    RectTransform* rect = blocker->AddComponent<RectTransform>();
    rect->SetParent(rootCanvas->get_transform(), false);
    // Anchored to all corners with no extra size, so it covers the whole host canvas.
    rect->set_anchorMin(Vector2{0.0f, 0.0f});
    rect->set_anchorMax(Vector2{1.0f, 1.0f});
    rect->set_sizeDelta(Vector2{0.0f, 0.0f});

    Canvas* canvas = blocker->AddComponent<Canvas>();
    canvas->set_overrideSorting(true);
    Runtime::Ref<Canvas> listCanvas = m_ListObject->GetComponent<Canvas>();
    canvas->set_sortingLayerID(listCanvas->get_sortingLayerID());
    // One below the list: with the list at 30000 the blocker is at 29999, so items get their
    // clicks first and a click elsewhere lands on the blocker.
    canvas->set_sortingOrder(listCanvas->get_sortingOrder() - 1);
    blocker->AddComponent<GraphicRaycaster>();

    // Invisible, yet hit by pointer raycasts.
    if (!Alive(blocker->GetComponent<CanvasRenderer>()))
        blocker->AddComponent<CanvasRenderer>();
    Image* image = blocker->AddComponent<Image>();
    image->set_color(Color{0.0f, 0.0f, 0.0f, 0.0f});

    Button* button = blocker->AddComponent<Button>();
    // A click anywhere outside the list closes it without changing the value.
    button->get_onClick()->AddListener(static_cast<Events::EngineAction*>(
        System::Delegate::Of<&Dropdown::Hide>(Runtime::ClassOf<Events::EngineAction>(), this)));
    return blocker;
}

void Dropdown::DestroyBlocker(GameObject* blocker)
{
    Object::Destroy(blocker);
}

GameObject* Dropdown::CreateListObject(GameObject* templateObject)
{
    return Object::Instantiate<GameObject>(templateObject);
}

void Dropdown::DestroyListObject(GameObject* listObject)
{
    Object::Destroy(listObject);
}

DropdownListItem* Dropdown::CreateItem(DropdownListItem* itemTemplate)
{
    return Object::Instantiate<DropdownListItem>(itemTemplate);
}

// Nothing to do by default: the items are children of the list object and go with it. An override
// that creates items in its own way can release them here.
void Dropdown::DestroyItem(DropdownListItem*)
{
}

void Dropdown::RegisterClass(Runtime::ClassBuilder<Dropdown>& builder)
{
    builder.Attribute(Runtime::New<ComponentMenuAttribute>(Utf8("UI/Dropdown"), 35));
    builder.Attribute(Runtime::New<RequiredComponentsAttribute>(System::Type::Of(Runtime::ClassOf<RectTransform>())));
    internal::StoreField(builder, "m_Template", &Dropdown::m_Template);
    internal::StoreField(builder, "m_CaptionText", &Dropdown::m_CaptionText);
    internal::StoreField(builder, "m_CaptionImage", &Dropdown::m_CaptionImage);
    internal::StoreField(builder, "m_ItemText", &Dropdown::m_ItemText);
    internal::StoreField(builder, "m_ItemImage", &Dropdown::m_ItemImage);
    internal::StoreField(builder, "m_Value", &Dropdown::m_Value);
    internal::StoreField(builder, "m_Options", &Dropdown::m_Options);
    internal::StoreField(builder, "m_OnValueChanged", &Dropdown::m_OnValueChanged);
    // From here on the fields hold the state of a running dropdown, such as the open list and its
    // blocker. They are registered plainly, while the settings above go through StoreField.
    builder.Field("m_ListObject", &Dropdown::m_ListObject);
    builder.Field("m_Blocker", &Dropdown::m_Blocker);
    builder.Field("m_Items", &Dropdown::m_Items);
    builder.Field("m_AlphaTweenRunner", &Dropdown::m_AlphaTweenRunner);
    builder.Field("m_TemplateValid", &Dropdown::m_TemplateValid);
    builder.Field("m_CornerScratch", &Dropdown::m_CornerScratch);
    builder.Implements<IPointerClickHandler>();
    builder.Implements<ISubmitHandler>();
    builder.Implements<ICancelHandler>();
}

// ---- Delayed destruction ----

bool DropdownDestroyListRoutine::MoveNext()
{
    // State 0 yields the wait, state 1 destroys the list when the wait is over, and state 2 is
    // finished, so further calls return false.
    if (m_State == 0)
    {
        m_Current = Runtime::New<WaitForSeconds>(m_Delay);
        m_State = 1;
        return true;
    }
    if (m_State != 1)
        return false;
    m_Current = nullptr;
    // Advanced before the call, so the destruction is not repeated if the routine is stepped
    // again.
    m_State = 2;
    m_Dropdown->DestroyList();
    return false;
}

void DropdownDestroyListRoutine::Reset()
{
    // The routine runs once and cannot be rewound; closing another list creates a new one.
    Runtime::ThrowNotSupported();
}

void DropdownDestroyListRoutine::RegisterClass(Runtime::ClassBuilder<DropdownDestroyListRoutine>& builder)
{
    builder.Field("m_Dropdown", &DropdownDestroyListRoutine::m_Dropdown);
    builder.Field("m_Delay", &DropdownDestroyListRoutine::m_Delay);
    builder.Field("m_Current", &DropdownDestroyListRoutine::m_Current);
    builder.Field("m_State", &DropdownDestroyListRoutine::m_State);
    builder.Implements<System::Collections::IEnumerator>();
    // Registered by name as virtual methods, so the runtime can step the routine through the
    // enumerator interface.
    builder.Method<&DropdownDestroyListRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&DropdownDestroyListRoutine::get_Current>("get_Current",
                                                             Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&DropdownDestroyListRoutine::Reset>("Reset", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

void RegisterDropdownClasses(Runtime::Image* ui)
{
    constexpr const char* ns = "NuvraEngine.UI";
    Runtime::RegisterClass<DropdownOption, System::Object>(ui, ns, "DropdownOption",
                                                           Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<DropdownOptionList, System::Object>(ui, ns, "DropdownOptionList",
                                                               Runtime::kClassPublic | Runtime::kClassSerializable);
    // Stored with the dropdown: its persistent listeners come through a prefab.
    Runtime::RegisterClass<DropdownValueEvent, NuvraEngine::Events::EngineEvent1<int32_t>>(
        ui, ns, "DropdownValueEvent", Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<DropdownListItem, NuvraEngine::MonoBehaviour>(ui, ns, "DropdownListItem");
    Runtime::RegisterClass<Dropdown, Selectable>(ui, ns, "Dropdown");
    Runtime::RegisterClass<DropdownDestroyListRoutine>(ui, ns, "DropdownDestroyListRoutine");
    // The runtime name has a Dropdown prefix that the C++ class lacks; a search by the C++ name
    // alone will miss it.
    Runtime::RegisterClass<ItemToggledCall, NuvraEngine::Events::ListenerCall>(ui, ns, "DropdownItemToggledCall");
}
} // namespace NuvraEngine::UI
