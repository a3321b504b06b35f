// Window 88's page layout: the widget pools, the build of a page from its layout row (shown and
// styled widgets, draw order, placements, list panels) and the page widget setters.
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/PageLayoutTable.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/activities/views/ActivitySlotView.h"
#include "game/features/activities/views/ActivityWindow.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/data/records/CharacterRow.h"
#include "game/framework/LocalImageCache.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIUtil.h"
#include "game/ui/effects/GradientColor.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::Object;
using NuvraEngine::RectTransform;
using NuvraEngine::Transform;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::Image;
using NuvraEngine::UI::RawImage;
using NuvraEngine::UI::Text;

namespace
{
// Wraps System::String::NewUtf8 for the literals and std::string results that this code passes as
// object names, child names and log messages.
System::String* PageUtf8(const char* text)
{
    return System::String::NewUtf8(text);
}

// Null and zero length count the same. In the layout specs an empty name marks an element the page
// does not use, so both forms lead to the put-away branch in LayOutPage.
bool IsEmptyName(System::String* name)
{
    return name == nullptr || name->GetLength() == 0;
}

// A pointer can be non-null and still fail the engine's own Object conversion; such an object
// counts as absent here. The null test comes first so that op_Implicit is not asked about a null
// pointer.
template <class T>
bool Live(T* object)
{
    return object != nullptr && Object::op_Implicit(object);
}

// Entry k of a record array, or an all-zero entry past its end.
template <class Spec>
Spec SpecAt(System::ArrayOf<Spec>* specs, int32_t k)
{
    // Only the upper end is checked, so k must not be negative; callers pass loop counters that
    // start at 0. The zero entry has text id 0 or a null name, which LayOutPage reads as "not
    // used".
    return specs != nullptr && k < specs->GetLength() ? specs->At(k) : Spec{};
}

// Lookup with 1-based numbers, as the page setters use them. In an array of 5, index 5 reads
// At(4), while 0, -1 and 6 give T{}, as a null array does. Callers therefore test the result and
// not the index.
template <class T>
T At1(System::ArrayOf<T>* values, int32_t index)
{
    if (values == nullptr || index < 1 || index > values->GetLength())
        return T{};
    return values->At(index - 1);
}

// Null for a missing widget. RegisterPlacement drops an element whose rect is not live, so this
// result can be handed on without a check.
RectTransform* RectOf(NuvraEngine::Component* widget)
{
    return Live(widget) ? widget->GetComponent<RectTransform>() : nullptr;
}

// One more than the number of slashes: "a/b/c" gives 3, and a path without a slash gives 1. The
// path must not be null; PlaceElement rules that out before calling.
int32_t PathParts(System::String* path)
{
    int32_t parts = 1;
    for (int32_t i = 0; i < path->GetLength(); ++i)
        if (path->At(i) == u'/')
            ++parts;
    return parts;
}

// The listener a click setter adds: it calls the callback (with its value for the value kind).
class PageClickListener final : public System::Object
{
public:
    // Takes precedence over valueCallback in Click. The setters fill one of the two and pass null
    // for the other.
    PageCallback* callback = nullptr;
    PageValueCallback* valueCallback = nullptr;
    int32_t value = 0;

    // With both callbacks null a click does nothing, so a setter may be given a null callback to
    // leave a button without an action.
    void Click()
    {
        if (callback != nullptr)
            callback->Invoke();
        else if (valueCallback != nullptr)
            valueCallback->Invoke(value);
    }

    static void RegisterClass(Runtime::ClassBuilder<PageClickListener>& builder)
    {
        builder.Field("callback", &PageClickListener::callback);
        builder.Field("valueCallback", &PageClickListener::valueCallback);
        builder.Field("value", &PageClickListener::value);
    }
};

// Makes a new listener for each call, so the value belongs to that one button and two buttons
// sharing a callback can pass different values. The delegate is created with the EngineAction
// class, which is what makes the cast on its result valid.
NuvraEngine::Events::EngineAction* ListenerAction(PageCallback* callback, PageValueCallback* valueCallback, int32_t value)
{
    auto* listener = Runtime::New<PageClickListener>();
    listener->callback = callback;
    listener->valueCallback = valueCallback;
    listener->value = value;
    return static_cast<NuvraEngine::Events::EngineAction*>(System::Delegate::Of<&PageClickListener::Click>(
        Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), listener));
}

// LayOutPage leaves the buttons of item slots and image buttons disabled, so setting a click must
// also enable the button. Removing the old listeners first keeps one action per button: without
// it, a second fill of the page would make one click run two callbacks.
void ReplaceClickWith(Button* button, NuvraEngine::Events::EngineAction* action)
{
    button->set_enabled(true);
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(action);
}

void HideObject(NuvraEngine::Component* widget)
{
    if (Live(widget))
        widget->get_gameObject()->SetActive(false);
}
} // namespace

// ReturnToPool, CreateCopies and ArrangeElements use these roots without checking them, so
// BuildPage asks this before it lays out a page. A window without the roots still fills its pages,
// just without a layout.
bool ActivityWindow::HasPagePools() const
{
    return Live(poolRoot) && Live(contentRoot);
}

// The template itself becomes copy 0, so a count of 5 makes four clones and leaves no spare
// template behind. Without a live template the array is empty, and At1 then reports each widget of
// that pool as missing. Needs a live poolRoot when there is a template.
System::ArrayOf<GameObject*>* ActivityWindow::CreateCopies(int32_t count, GameObject* templateObject)
{
    auto* copies = System::ArrayOf<GameObject*>::New(Live(templateObject) ? count : 0);
    for (int32_t i = 0; i < copies->GetLength(); ++i)
    {
        GameObject* copy = i == 0 ? templateObject : Object::Instantiate<GameObject>(templateObject);
        Transform* transform = copy->get_transform();
        transform->SetParent(poolRoot->get_transform(), true);
        // Local values are relative to the parent, so they are reset after the move to the pool
        // root. Copy 0 goes through this before the first clone is taken from it.
        transform->set_localPosition(NuvraEngine::Vector3{0.0f, 0.0f, 0.0f});
        transform->set_localRotation(NuvraEngine::Quaternion::identity());
        transform->set_localScale(NuvraEngine::Vector3{1.0f, 1.0f, 1.0f});
        copies->At(i) = copy;
    }
    return copies;
}

// Finds the templates by name below the window, turns each into a pool and keeps the component
// that the setters work on. It has to run before LayOutPage, which reads these arrays and
// registers placements in the two allocated at the end. A pool's array is either full size or
// empty, depending on whether its template was found.
void ActivityWindow::BuildPools()
{
    GameObject* self = get_gameObject();
    const auto templateOf = [self](const char* name) { return UIUtil::FindChildByName(self, PageUtf8(name)); };
    // Names count from 1, like the setters' indices: array entry 0 of the text pool becomes
    // "Text1". Placement paths are resolved by object name, so changing a prefix can break the
    // parent paths in layout rows.
    const auto rename = [](GameObject* copy, const char* prefix, int32_t i) {
        copy->set_name(PageUtf8((prefix + std::to_string(i + 1)).c_str()));
    };
    if (GameObject* title = templateOf(kTitleName); Live(title))
        titleText = title->GetComponent<Text>();
    if (GameObject* listContent = templateOf(kListContentName); Live(listContent))
        listContentRoot = listContent;

    System::ArrayOf<GameObject*>* copies = CreateCopies(kTextSlots, templateOf(kTextTemplateName));
    texts = System::ArrayOf<Text*>::New(copies->GetLength());
    for (int32_t i = 0; i < copies->GetLength(); ++i)
    {
        rename(copies->At(i), "Text", i);
        texts->At(i) = copies->At(i)->GetComponent<Text>();
    }
    copies = CreateCopies(kImageSlots, templateOf(kImageTemplateName));
    images = System::ArrayOf<Image*>::New(copies->GetLength());
    for (int32_t i = 0; i < copies->GetLength(); ++i)
    {
        rename(copies->At(i), "Image", i);
        images->At(i) = copies->At(i)->GetComponent<Image>();
    }
    copies = CreateCopies(kItemSlots, templateOf(kItemTemplateName));
    slots = System::ArrayOf<ActivitySlotView*>::New(copies->GetLength());
    for (int32_t i = 0; i < copies->GetLength(); ++i)
    {
        GameObject* copy = copies->At(i);
        rename(copy, "Slot", i);
        ActivitySlotView* view = ActivitySlotView::Gather(copy);
        // The frame is the Image on the slot's own object. LayOutPage treats it as the slot's
        // widget: it is shown, hidden and placed through the frame, and a slot without one counts
        // as missing.
        view->frame = copy->GetComponent<Image>();
        slots->At(i) = view;
    }
    copies = CreateCopies(kButtonSlots, templateOf(kButtonTemplateName));
    imageButtons = System::ArrayOf<PageButtonSlot>::New(copies->GetLength());
    for (int32_t i = 0; i < copies->GetLength(); ++i)
    {
        rename(copies->At(i), "ImageButton", i);
        imageButtons->At(i) = PageButtonSlot{copies->At(i)->GetComponent<RawImage>(), copies->At(i)->GetComponent<Button>()};
    }
    copies = CreateCopies(kExtraImages, templateOf(kExtraImageTemplateName));
    extraImages = System::ArrayOf<Image*>::New(copies->GetLength());
    for (int32_t i = 0; i < copies->GetLength(); ++i)
    {
        rename(copies->At(i), "ExtraImage", i);
        extraImages->At(i) = copies->At(i)->GetComponent<Image>();
    }
    copies = CreateCopies(kLabelButtons, templateOf(kLabelButtonTemplateName));
    labelButtons = System::ArrayOf<PageLabelButtonSlot>::New(copies->GetLength());
    for (int32_t i = 0; i < copies->GetLength(); ++i)
    {
        GameObject* copy = copies->At(i);
        rename(copy, "LabelButton", i);
        // The label is a child of the copy and may be absent. The slot then holds null, and the
        // layout and the label setters pass over it while the button itself still works.
        Transform* label = copy->get_transform()->FindByName(PageUtf8(kLabelName));
        labelButtons->At(i) = PageLabelButtonSlot{Live(label) ? label->GetComponent<Text>() : nullptr, copy->GetComponent<Image>(),
                                                  copy->GetComponent<Button>()};
    }
    placements = System::ArrayOf<PlacedElement>::New(kMaxPlacements);
    placementOrder = System::ArrayOf<PlacementOrder>::New(kMaxPlacements);
}

// Page 0 is shown without asking whether it is available. For any other page a refusal shows the
// tip, goes back in the UI and returns before ShowTab, so the tab is left as it was.
void ActivityWindow::ShowPage(int32_t page)
{
    const auto id = static_cast<uint8_t>(page);
    if (page != 0 && !Window88Mgr::IsPageAvailable(id))
    {
        TextUtil::ShowTip(kTipStyle, TextUtil::GetText(kUnavailableText));
        if (UIMgr::HasInstance())
            UIMgr::get_Instance()->GoBack();
        return;
    }
    ShowTab(page);
}

// The current tab changes only for a page that differs from the built one and can take its place.
// The tab list is refreshed in every case, also after a refused choice.
void ActivityWindow::SelectPage(uint8_t page)
{
    if (page != builtTab && CanReplaceBuiltPage(page))
        Window88Mgr::get_Instance()->SetCurrentTab(page);
    RefreshTabList();
}

// Guards against selecting a page that BuildPage would then abandon. With pools, a page already
// built and no layout row for the new one (id 0), LayOutPage would fail and the old page would
// stay on screen under a new current tab. Without pools no layout is needed, and with builtTab 0
// there is no page to keep.
bool ActivityWindow::CanReplaceBuiltPage(uint8_t page) const
{
    return !HasPagePools() || builtTab == 0 || DataMgr::get_Instance()->GetPageLayout(page).id != 0;
}

// The order matters. The layout comes first because it can fail, and a failure must leave the old
// page built and not yet left. Then the old page is told to leave, the new one is filled, and
// builtTab changes last, so it still names the old page while FillPage runs.
void ActivityWindow::BuildPage(uint8_t page)
{
    Window88Mgr* mgr = Window88Mgr::get_Instance();
    // Building the same page again keeps its layout and widgets and just fills it once more, using
    // the manager's current tab.
    if (page == builtTab)
    {
        mgr->FillPage(mgr->GetCurrentTab());
        return;
    }
    if (HasPagePools() && !LayOutPage(page))
        return;
    if (builtTab != 0)
        mgr->LeavePage(builtTab);
    mgr->FillPage(page);
    builtTab = page;
}

// Only the widgets a page leaves out go back to the pool: a shown one goes straight from where the
// last page put it to the content root (no move when it is there already).
void ActivityWindow::ReturnToPool(NuvraEngine::Component* widget)
{
    if (Live(widget))
        widget->get_transform()->SetParent(poolRoot->get_transform(), true);
}

// Returns false before touching a widget when the page has no row. Otherwise each pool gets the
// same pass: an unused widget is put away, a used element without a widget is skipped, and the
// rest are reset and registered for placement. The reset is needed because pages share the widgets
// and would show the previous page's settings. The roots checked by HasPagePools must be live.
bool ActivityWindow::LayOutPage(uint8_t page)
{
    const PageLayoutRecord record = DataMgr::get_Instance()->GetPageLayout(page);
    if (record.id == 0)
        return false;
    // Old entries stay in both arrays but become unreachable, since every reader stops at this
    // count.
    placementCount = 0;
    if (Live(titleText))
        titleText->set_text(TextUtil::GetText(record.titleTextId));
    bool warned = false;
    // A used element without a pooled widget is skipped (one warning a build).
    const auto skip = [this, &warned, page](const char* pool, int32_t k) {
        if (warned)
            return;
        warned = true;
        // Counts builds that warned, not skipped elements: three missing widgets in one build log
        // one line and add 1.
        ++skippedWarnings;
        NuvraEngine::Debug::LogWarning(PageUtf8(("Page " + std::to_string(page) + ": " + pool + " " + std::to_string(k + 1) +
                                                 " has no widget; the element is skipped")
                                                    .c_str()));
    };
    const NuvraEngine::Color white = ColorTable::Entry(0);

    // The loop runs over the pool size, not the row's array. If a row lists 3 texts, k = 3 and up
    // read zero entries, and those widgets go back to the pool. Row entries beyond the pool size
    // are not read.
    for (int32_t k = 0; k < kTextSlots; ++k)
    {
        const PageTextSpec spec = SpecAt(record.texts, k);
        Text* text = At1(texts, k + 1);
        if (spec.textId == 0)
        {
            ReturnToPool(text);
            HideObject(text);
            continue;
        }
        if (!Live(text))
        {
            skip("text", k);
            continue;
        }
        text->get_gameObject()->SetActive(true);
        text->set_text(TextUtil::GetText(spec.textId));
        text->set_color(white);
        text->set_fontSize(22);
        text->set_lineSpacing(0.5f);
        text->set_alignment(0);
        // Both effects start switched off, so a page that wants a shadow turns it on with
        // SetTextShadow after the layout.
        if (auto* shadow = text->GetComponent<NuvraEngine::UI::Shadow>(); Live(shadow))
            shadow->set_enabled(false);
        if (auto* gradient = text->GetComponent<GradientColor>(); Live(gradient))
            gradient->set_enabled(false);
        RegisterPlacement(PlacedElement{RectOf(text), spec.placement});
    }
    for (int32_t k = 0; k < kImageSlots; ++k)
    {
        const PageImageSpec spec = SpecAt(record.images, k);
        Image* image = At1(images, k + 1);
        if (IsEmptyName(spec.spriteName))
        {
            ReturnToPool(image);
            HideObject(image);
            continue;
        }
        if (!Live(image))
        {
            skip("image", k);
            continue;
        }
        image->get_gameObject()->SetActive(true);
        image->set_sprite(UIMgr::GetCachedAsset(spec.spriteName));
        image->set_type(static_cast<NuvraEngine::UI::ImageType>(spec.imageType));
        image->set_color(white);
        RegisterPlacement(PlacedElement{RectOf(image), spec.placement});
    }
    for (int32_t k = 0; k < kItemSlots; ++k)
    {
        const PageItemSpec spec = SpecAt(record.items, k);
        ActivitySlotView* slot = At1(slots, k + 1);
        // A live frame implies a non-null slot, which is why the code below the Live check may use
        // slot directly.
        Image* frame = slot != nullptr ? slot->frame : nullptr;
        if (IsEmptyName(spec.iconName))
        {
            ReturnToPool(frame);
            HideObject(frame);
            continue;
        }
        if (!Live(frame))
        {
            skip("item slot", k);
            continue;
        }
        frame->get_gameObject()->SetActive(true);
        // Starting look for the slot: the grade 0 frame, the row's icon, no count, no badge or
        // mark and no click. What the page's fill sets afterwards goes on top, so nothing remains
        // from the item another page showed here.
        frame->set_sprite(GameUtil::GetSpriteByGrade(0));
        if (Live(slot->icon))
            slot->icon->set_sprite(UIMgr::GetCachedAsset(spec.iconName));
        if (Live(slot->count))
            slot->count->set_text(System::String::GetEmpty());
        HideObject(slot->badge);
        HideObject(slot->mark);
        if (Live(slot->click))
            slot->click->set_enabled(false);
        RegisterPlacement(PlacedElement{RectOf(frame), spec.placement});
    }
    for (int32_t k = 0; k < kButtonSlots; ++k)
    {
        const PageButtonSpec spec = SpecAt(record.buttons, k);
        const PageButtonSlot slot = At1(imageButtons, k + 1);
        if (IsEmptyName(spec.imageName))
        {
            ReturnToPool(slot.rawImage);
            HideObject(slot.rawImage);
            continue;
        }
        if (!Live(slot.rawImage))
        {
            skip("image button", k);
            continue;
        }
        slot.rawImage->get_gameObject()->SetActive(true);
        slot.rawImage->set_color(white);
        LocalImageCache::LoadImage(spec.imageName, slot.rawImage, true, nullptr);
        // Disables the Button component and not the object, so the picture stays visible but takes
        // no clicks until SetButtonClick or SetButtonClickWithValue enables it.
        if (Live(slot.button))
            slot.button->set_enabled(false);
        // Undoes a SetButtonImageEnabled(false) from an earlier page.
        slot.rawImage->set_enabled(true);
        RegisterPlacement(PlacedElement{RectOf(slot.rawImage), spec.placement});
    }
    for (int32_t k = 0; k < kExtraImages; ++k)
    {
        const PageExtraImageSpec spec = SpecAt(record.extraImages, k);
        Image* image = At1(extraImages, k + 1);
        if (IsEmptyName(spec.imageName))
        {
            ReturnToPool(image);
            HideObject(image);
            continue;
        }
        if (!Live(image))
        {
            skip("extra image", k);
            continue;
        }
        // For this kind the row's name only tells used from unused. Sprite and colour keep their
        // present values, and GetExtraImage gives access to the widget.
        image->get_gameObject()->SetActive(true);
        RegisterPlacement(PlacedElement{RectOf(image), spec.placement});
    }
    for (int32_t k = 0; k < kLabelButtons; ++k)
    {
        const PageLabelButtonSpec spec = SpecAt(record.labelButtons, k);
        const PageLabelButtonSlot slot = At1(labelButtons, k + 1);
        if (IsEmptyName(spec.spriteName))
        {
            ReturnToPool(slot.button);
            HideObject(slot.button);
            continue;
        }
        if (!Live(slot.button))
        {
            skip("labelled button", k);
            continue;
        }
        slot.button->get_gameObject()->SetActive(true);
        // Here the old listeners are removed and the button's enabled state is left alone, so
        // SetLabelButtonClick has no need to enable it.
        slot.button->get_onClick()->RemoveAllListeners();
        if (Live(slot.label))
        {
            slot.label->set_text(TextUtil::GetText(spec.labelTextId));
            slot.label->set_color(ColorTable::Entry(9));
        }
        // The image is asked from the button and may differ from slot.image, the one on the copy's
        // own object that the sprite and colour setters use. When the button has an image, that
        // image's rect is placed; otherwise the button's own.
        Image* target = slot.button->get_image();
        if (Live(target))
        {
            target->set_sprite(UIMgr::GetCachedAsset(spec.spriteName));
            target->set_type(static_cast<NuvraEngine::UI::ImageType>(spec.imageType));
            target->set_color(white);
        }
        RegisterPlacement(PlacedElement{Live(target) ? RectOf(target) : RectOf(slot.button), spec.placement});
    }

    Window88Mgr* mgr = Window88Mgr::get_Instance();
    // Styles 1 to 3 show the first panel and style 4 the second; any other value hides both. With
    // style 2, listContentMode is true, the first panel is active and the second is not.
    const int32_t style = record.style;
    mgr->SetLayoutStyle(style);
    // Must be set before ArrangeElements, because PlaceElement picks the root for its parent paths
    // by this flag. It is assigned on each build, so a page without the list switches it off
    // again.
    listContentMode = style >= 1 && style <= 3;
    if (GameObject* panelA = firstSlot.root; Live(panelA))
        panelA->SetActive(listContentMode);
    if (listContentMode)
    {
        ResetListPanel();
        Window88Mgr::SetListALinesStatic(0, 1);
    }
    if (GameObject* panelB = secondSlot.root; Live(panelB))
        panelB->SetActive(style == 4);
    if (style == 4)
    {
        mgr->SetListBSelection(0);
        Window88Mgr::SetListBLinesStatic(0, 0);
    }
    ArrangeElements();
    return true;
}

// Orders by sort key, then by registration number. Two different entries therefore never compare
// equal, and the resulting order is fully determined: with key 5 for both, number 1 comes before
// number 3.
int32_t ActivityWindow::ComparePlacementOrder(const PlacementOrder& a, const PlacementOrder& b)
{
    if (a.number == b.number)
        return 0;
    if (a.sortKey != b.sortKey)
        return a.sortKey < b.sortKey ? -1 : 1;
    return a.number < b.number ? -1 : 1;
}

// Elements with no live rect, or beyond the array's capacity, are dropped silently and keep the
// position they had. The index into placements stays fixed as the element's number; only
// placementOrder is shifted. Registering draw orders 5, 2, 5 gives numbers 0, 1, 2 and the order
// 1, 0, 2: the 2 moves in front, and the second 5 stays behind the first.
void ActivityWindow::RegisterPlacement(const PlacedElement& element)
{
    if (placements == nullptr || placementCount >= placements->GetLength() || !Live(element.rect))
        return;
    const int32_t number = placementCount;
    placements->At(number) = element;
    // Kept sorted: the new entry goes after every entry that does not sort after it.
    const PlacementOrder entry{number, element.placement.drawOrder};
    int32_t at = placementCount;
    while (at > 0 && ComparePlacementOrder(placementOrder->At(at - 1), entry) > 0)
    {
        placementOrder->At(at) = placementOrder->At(at - 1);
        --at;
    }
    placementOrder->At(at) = entry;
    ++placementCount;
}

// The index is a position in the sorted order, counted from 0, unlike the 1-based widget numbers.
// Outside the current page's entries it gives a default entry.
PlacementOrder ActivityWindow::GetPlacementOrder(int32_t index) const
{
    return index >= 0 && index < placementCount ? placementOrder->At(index) : PlacementOrder{};
}

// Two passes, because a parent path may lead to another placed element. The first pass gathers
// every element under the content root in draw order, which also pulls out those nested by the
// previous page. The second can then look parents up by name. If a path runs through an element
// that is itself nested in this pass, that element must have the lower position in the order.
void ActivityWindow::ArrangeElements()
{
    for (int32_t i = 0; i < placementCount; ++i)
    {
        RectTransform* rect = placements->At(placementOrder->At(i).number).rect;
        rect->SetParent(contentRoot->get_transform(), true);
        rect->SetAsLastSibling();
    }
    for (int32_t i = 0; i < placementCount; ++i)
    {
        const PlacedElement& element = placements->At(placementOrder->At(i).number);
        PlaceElement(element.rect, element.placement);
    }
}

// Expects the element to be under the content root already. With an empty path, one that is too
// long or one that is not found, it stays there and still gets its position and size. A found
// parent takes it as last child, so elements sharing a parent keep their draw order among
// themselves.
void ActivityWindow::PlaceElement(RectTransform* rect, const ElementPlacement& placement)
{
    // In list mode the paths start at the list's content object, if it is live; otherwise at the
    // content root.
    GameObject* root = listContentMode && Live(listContentRoot) ? listContentRoot : contentRoot;
    System::String* path = placement.parentPath;
    if (!IsEmptyName(path) && Live(root))
    {
        if (PathParts(path) > kMaxPathParts)
            NuvraEngine::Debug::LogWarning(PageUtf8("A placement path of more than 16 parts is not sought"));
        else if (Transform* parent = root->get_transform()->FindByName(path); Live(parent))
        {
            rect->SetParent(parent, true);
            rect->SetAsLastSibling();
        }
    }
    // The row holds hundredths: x = 1250 becomes 12.5 and width = 20000 becomes 200. This comes
    // after the change of parent, since position, rotation and scale are relative to it.
    rect->set_anchoredPosition(NuvraEngine::Vector2{placement.x * 0.01f, placement.y * 0.01f});
    rect->set_sizeDelta(NuvraEngine::Vector2{placement.width * 0.01f, placement.height * 0.01f});
    rect->set_localRotation(NuvraEngine::Quaternion::identity());
    rect->set_localScale(NuvraEngine::Vector3{1.0f, 1.0f, 1.0f});
}

// Hangs the list content object under the content host of the first list and puts it back at the
// origin, so a page does not inherit the offset of the last one. If the list, the content object
// or the host is missing, nothing moves.
void ActivityWindow::ResetListPanel()
{
    LoopScrollList* list = GetList(0);
    if (list == nullptr || !Live(listContentRoot))
        return;
    GameObject* host = UIUtil::FindChildByName(list->get_gameObject(), PageUtf8(kContentHostName));
    if (!Live(host))
        return;
    listContentRoot->get_transform()->SetParent(host->get_transform(), true);
    if (auto* rect = listContentRoot->GetComponent<RectTransform>(); Live(rect))
        rect->set_anchoredPosition(NuvraEngine::Vector2{0.0f, 0.0f});
}

// Lists are numbered from 0, unlike the widgets: 0 here and 1 in RefreshListB. A window without
// that list ignores the call.
void ActivityWindow::RefreshListA()
{
    if (LoopScrollList* scroll = GetList(0))
        scroll->RefreshItems();
}

void ActivityWindow::RefreshListB()
{
    if (LoopScrollList* scroll = GetList(1))
        scroll->RefreshItems();
}

void ActivityWindow::OnCloseButton()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->GoBack();
}

void ActivityWindow::OnHomeButton()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->BackToMain();
}

void ActivityWindow::OnPageActionButton()
{
    Window88Mgr::get_Instance()->InvokePageAction();
}

void ActivityWindow::SetTitle(System::String* text)
{
    if (Live(titleText))
        titleText->set_text(text);
}

// Neither LayOutPage nor ResetListPanel switches this object on again, so a page that hides it
// must account for the pages that follow.
void ActivityWindow::SetListContentVisible(bool visible)
{
    if (Live(listContentRoot))
        listContentRoot->SetActive(visible);
}

// Effects that are absent or not live come back as null, so callers such as SetTextShadow need
// just a pointer test. The components are looked up on each call and not kept.
PageTextSlot ActivityWindow::GetTextSlot(int32_t index) const
{
    Text* text = GetText(index);
    if (text == nullptr)
        return PageTextSlot{};
    auto* shadow = text->GetComponent<NuvraEngine::UI::Shadow>();
    auto* gradient = text->GetComponent<GradientColor>();
    return PageTextSlot{text, Live(shadow) ? shadow : nullptr, Live(gradient) ? gradient : nullptr};
}

// The members are copied as they are, without a Live test, so a caller must test the one it uses.
// The initializer is positional and has to follow the member order of PageItemSlot.
PageItemSlot ActivityWindow::GetItemSlot(int32_t index) const
{
    ActivitySlotView* slot = GetSlot(index);
    if (slot == nullptr)
        return PageItemSlot{};
    return PageItemSlot{slot->icon, slot->frame, slot->count, slot->badge, slot->mark, slot->click};
}

PageButtonSlot ActivityWindow::GetButtonSlot(int32_t index) const
{
    return At1(imageButtons, index);
}

PageLabelButtonSlot ActivityWindow::GetLabelButton(int32_t index) const
{
    return At1(labelButtons, index);
}

// The result is already tested, unlike the members of the button slots: a null test is enough for
// the caller.
Image* ActivityWindow::GetExtraImage(int32_t index) const
{
    Image* image = At1(extraImages, index);
    return Live(image) ? image : nullptr;
}

void ActivityWindow::SetTextShadow(int32_t index, bool on)
{
    if (NuvraEngine::UI::Shadow* shadow = GetTextSlot(index).shadow)
        shadow->set_enabled(on);
}

void ActivityWindow::SetImageSprite(int32_t index, System::String* name)
{
    if (Image* image = GetImage(index))
        image->set_sprite(UIMgr::GetCachedAsset(name));
}

// The id is narrowed to 16 bits for the lookup, so it must lie between 0 and 65535. An id without
// a row leaves the slot showing what it had.
void ActivityWindow::SetItem(int32_t index, int32_t itemId)
{
    const ItemRow item = DataMgr::get_Instance()->GetItem(static_cast<uint16_t>(itemId));
    if (item.id != 0)
        SetSlotItem(index, item.id, item.grade);
}

// Builds the sprite name from the fixed prefix and the plain decimal number, without padding. The
// frame and count are not touched.
void ActivityWindow::SetItemIconByNumber(int32_t index, int32_t n)
{
    ActivitySlotView* slot = GetSlot(index);
    if (slot == nullptr || !Live(slot->icon))
        return;
    const std::string name = std::string(kItemIconPrefix) + std::to_string(n);
    slot->icon->set_sprite(UIMgr::GetCachedAsset(PageUtf8(name.c_str())));
}

void ActivityWindow::SetItemEntryBadge(int32_t index, TableEntryRecord* entry)
{
    ActivitySlotView* slot = GetSlot(index);
    if (slot == nullptr || !Live(slot->badge))
        return;
    const ItemRow item = DataMgr::get_Instance()->GetItem(entry != nullptr ? entry->get_Id() : 0);
    // The order of the tests protects the last one: refs is read at 0 only after it is known to be
    // non-null and not empty. A null entry looks up id 0 and takes the same path as any item that
    // is not a character.
    const bool character = item.id != 0 && item.type == kCharacterEntryKind && item.refs != nullptr &&
                           item.refs->GetLength() > 0 && item.refs->At(0).kind == 1;
    if (!character)
    {
        slot->badge->get_gameObject()->SetActive(false);
        return;
    }
    // The count is cleared only when the badge is shown. For other items the badge is hidden and
    // the count keeps its text.
    if (Live(slot->count))
        slot->count->set_text(System::String::GetEmpty());
    slot->badge->get_gameObject()->SetActive(true);
    const CharacterRow row = DataMgr::get_Instance()->GetCharacter(item.refs->At(0).itemId);
    // The first ref's id is used as a character id here. Sprite numbers are one above the grade,
    // so grade 2 asks for number 3.
    slot->badge->set_overrideSprite(GameUtil::GetNumberedSprite(row.grade + 1));
}

void ActivityWindow::SetItemClick(int32_t index, PageCallback* callback)
{
    ActivitySlotView* slot = GetSlot(index);
    if (slot != nullptr && Live(slot->click))
        ReplaceClickWith(slot->click, ListenerAction(callback, nullptr, 0));
}

// The value is stored in the listener now and passed on each click. If it changes later, the click
// has to be set again.
void ActivityWindow::SetItemClickWithValue(int32_t index, PageValueCallback* callback, int32_t value)
{
    ActivitySlotView* slot = GetSlot(index);
    if (slot != nullptr && Live(slot->click))
        ReplaceClickWith(slot->click, ListenerAction(nullptr, callback, value));
}

Transform* ActivityWindow::GetItemTransform(int32_t index) const
{
    Image* frame = GetItemSlot(index).frame;
    return Live(frame) ? frame->get_gameObject()->get_transform() : nullptr;
}

// Switches the picture alone; the object and its Button component stay as they are. The next page
// that uses this slot switches the picture on again in LayOutPage.
void ActivityWindow::SetButtonImageEnabled(int32_t index, bool enabled)
{
    if (RawImage* image = GetButtonSlot(index).rawImage; Live(image))
        image->set_enabled(enabled);
}

void ActivityWindow::LoadButtonImage(int32_t index, System::String* name)
{
    if (RawImage* image = GetButtonSlot(index).rawImage; Live(image))
        LocalImageCache::LoadImage(name, image, true, nullptr);
}

Transform* ActivityWindow::GetButtonTransform(int32_t index) const
{
    Button* button = GetButtonSlot(index).button;
    return Live(button) ? button->get_gameObject()->get_transform() : nullptr;
}

void ActivityWindow::SetButtonClick(int32_t index, PageCallback* callback)
{
    if (Button* button = GetButtonSlot(index).button; Live(button))
        ReplaceClickWith(button, ListenerAction(callback, nullptr, 0));
}

void ActivityWindow::SetButtonClickWithValue(int32_t index, PageValueCallback* callback, int32_t value)
{
    if (Button* button = GetButtonSlot(index).button; Live(button))
        ReplaceClickWith(button, ListenerAction(nullptr, callback, value));
}

void ActivityWindow::SetLabelButtonText(int32_t index, System::String* text)
{
    if (Text* label = GetLabelButton(index).label; Live(label))
        label->set_text(text);
}

// Replaces the default colour that LayOutPage gives the label, and lasts until the next build that
// uses this button.
void ActivityWindow::SetLabelButtonTextColor(int32_t index, NuvraEngine::Color color)
{
    if (Text* label = GetLabelButton(index).label; Live(label))
        label->set_color(color);
}

void ActivityWindow::SetLabelButtonSprite(int32_t index, System::String* name)
{
    if (Image* image = GetLabelButton(index).image; Live(image))
        image->set_sprite(UIMgr::GetCachedAsset(name));
}

void ActivityWindow::SetLabelButtonImageColor(int32_t index, NuvraEngine::Color color)
{
    if (Image* image = GetLabelButton(index).image; Live(image))
        image->set_color(color);
}

// Hiding leaves the button placed, so showing it again needs no new layout. Each build also
// decides this anew: used buttons are activated and the others hidden.
void ActivityWindow::SetLabelButtonVisible(int32_t index, bool visible)
{
    if (Button* button = GetLabelButton(index).button; Live(button))
        button->get_gameObject()->SetActive(visible);
}

// Same replacement of listeners as ReplaceClickWith but without enabling the button, as the layout
// does not disable this kind.
void ActivityWindow::SetLabelButtonClick(int32_t index, PageCallback* callback)
{
    Button* button = GetLabelButton(index).button;
    if (!Live(button))
        return;
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(ListenerAction(callback, nullptr, 0));
}

void PageButtonSlot::RegisterClass(Runtime::ClassBuilder<PageButtonSlot>& builder)
{
    builder.Field("rawImage", &PageButtonSlot::rawImage, Runtime::kFieldPublic);
    builder.Field("button", &PageButtonSlot::button, Runtime::kFieldPublic);
}

void PageLabelButtonSlot::RegisterClass(Runtime::ClassBuilder<PageLabelButtonSlot>& builder)
{
    builder.Field("label", &PageLabelButtonSlot::label, Runtime::kFieldPublic);
    builder.Field("image", &PageLabelButtonSlot::image, Runtime::kFieldPublic);
    builder.Field("button", &PageLabelButtonSlot::button, Runtime::kFieldPublic);
}

void PlacedElement::RegisterClass(Runtime::ClassBuilder<PlacedElement>& builder)
{
    builder.Field("rect", &PlacedElement::rect, Runtime::kFieldPublic);
    builder.Field("placement", &PlacedElement::placement, Runtime::kFieldPublic);
}

void PlacementOrder::RegisterClass(Runtime::ClassBuilder<PlacementOrder>& builder)
{
    builder.Field("number", &PlacementOrder::number, Runtime::kFieldPublic);
    builder.Field("sortKey", &PlacementOrder::sortKey, Runtime::kFieldPublic);
}

// Repeated calls return at once, because the flag stays set for the life of the program. The two
// callback classes are registered before PageClickListener, whose fields refer to them. The four
// value types are the ones BuildPools stores by value in its arrays.
void RegisterPageLayoutWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterPageLayoutTableClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<PageCallback, System::MulticastDelegate>(game, "", "PageCallback");
    Runtime::RegisterClass<PageValueCallback, System::MulticastDelegate>(game, "", "PageValueCallback");
    Runtime::RegisterClass<PageClickListener, System::Object>(game, "", "PageClickListener");
    Runtime::RegisterValueType<PageButtonSlot>(game, "", "PageButtonSlot");
    Runtime::RegisterValueType<PageLabelButtonSlot>(game, "", "PageLabelButtonSlot");
    Runtime::RegisterValueType<PlacedElement>(game, "", "PlacedElement");
    Runtime::RegisterValueType<PlacementOrder>(game, "", "PlacementOrder");
}
