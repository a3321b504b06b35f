/*
 * Drives window 88 from two sides: the UI manager calls its set-up, show and hide methods, and
 * Window88Mgr reaches it through static hooks that look the loaded window up at each call. A show
 * makes a tab current and asks the manager to show it; that call comes back through ShowLoadedTab
 * and SelectTab to RefreshTab, where the tab's handler fills the page. The setters address widgets
 * by 1-based number, so they have no effect until InitWidgets has gathered the arrays. builtTab
 * remembers the kind last built (0 for none), and tabsRedrawn spares a show a second redraw of the
 * tab list.
 */
#include "game/features/activities/views/ActivityWindow.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/ui/IListItem.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIUtil.h"
#include "game/ui/effects/GradientColor.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/activities/views/ActivityRowView.h"
#include "game/features/activities/views/ActivitySlotView.h"
#include "game/features/activities/PrizeTrackActivity.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/framework/ColorTable.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <string>
#include <type_traits>

using NuvraEngine::GameObject;
using NuvraEngine::Object;
using NuvraEngine::Transform;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::Image;
using NuvraEngine::UI::Text;

namespace
{
System::String* Utf8(const char* text)
{
    return System::String::NewUtf8(text);
}

// The widgets named prefix1, prefix2 ... below the window, until a name is missing.
template <class T, class Make>
System::ArrayOf<T>* GatherNumbered(GameObject* window, const char* prefix, Make make)
{
    // The search ends at the first missing number: Text1, Text2 and Text4 give two widgets, and
    // Text4 is not reached. At most kMaxWidgets (32) are taken, which keeps the writes inside this
    // fixed buffer.
    T found[ActivityWindow::kMaxWidgets] = {};
    int32_t count = 0;
    while (count < ActivityWindow::kMaxWidgets)
    {
        GameObject* child = UIUtil::FindChildByName(window, Utf8((prefix + std::to_string(count + 1)).c_str()));
        if (!Object::op_Implicit(child))
            break;
        // A child without the wanted component still takes its place, so the widgets after it keep
        // the number in their name; At deals with an unusable entry at each use.
        found[count++] = make(child);
    }
    // The array gets the exact count, because At takes its length as the highest valid index.
    auto* widgets = System::ArrayOf<T>::New(count);
    for (int32_t i = 0; i < count; ++i)
        widgets->At(i) = found[i];
    return widgets;
}

// The 1-based widget, or null.
template <class T>
T* At(System::ArrayOf<T*>* widgets, int32_t index)
{
    // With five widgets, index 5 reads element 4, while 0 and 6 give null. A null array counts as
    // having no widgets, so a setter called before InitWidgets does nothing.
    if (widgets == nullptr || index < 1 || index > widgets->GetLength())
        return nullptr;
    T* widget = widgets->At(index - 1);
    // Engine objects go through the engine's own test, which also turns down an object that is
    // gone although the pointer is still set. A type registered on System::Object, such as
    // ActivitySlotView, is returned as it is.
    if constexpr (std::is_base_of_v<Object, T>)
        return Object::op_Implicit(widget) ? widget : nullptr;
    else
        return widget;
}

// Axis 1, 2 or 3: the local Euler angle x, y or z; other axes nothing.
void SetLocalAngle(Transform* transform, int32_t axis, float degrees)
{
    if (axis == 1)
        UIUtil::SetLocalEulerX(transform, degrees);
    else if (axis == 2)
        UIUtil::SetLocalEulerY(transform, degrees);
    else if (axis == 3)
        UIUtil::SetLocalEulerZ(transform, degrees);
}

void ReplaceClick(Button* button, NuvraEngine::Events::EngineAction* callback)
{
    // Pages are refilled many times on the same buttons. Without the removal each refill would add
    // a listener, and after two fills one tap would run two callbacks.
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(callback);
}

bool IsLoadedVisible()
{
    // IsShown alone is not enough: the object, or a parent of it, can be inactive while the window
    // counts as shown, and then nothing is on screen.
    ActivityWindow* window = ActivityWindow::GetLoaded();
    return window != nullptr && window->IsShown() && window->get_gameObject()->get_activeInHierarchy();
}

// The prize track's markers: image slot colours given as 0xRRGGBBAA.
void SetSlotColour(int32_t slot, uint32_t rgba)
{
    ActivityWindow* window = ActivityWindow::GetLoaded();
    if (window == nullptr)
        return;
    // Red sits in the top byte and alpha in the lowest: 0xFF8000C0 gives 255, 128, 0 and 192,
    // which ColorOf divides by 255.
    const auto channel = [rgba](int32_t shift) { return static_cast<int32_t>((rgba >> shift) & 0xFFu); };
    window->SetImageColor(slot, ActivityWindow::ColorOf(channel(24), channel(16), channel(8), channel(0)));
}

NuvraEngine::Transform* LoadedModelSlotTransform(int32_t slot)
{
    ActivityWindow* window = ActivityWindow::GetLoaded();
    return window != nullptr ? window->GetModelSlotTransform(slot) : nullptr;
}

void SetLoadedBusy(bool busy)
{
    if (ActivityWindow* window = ActivityWindow::GetLoaded())
        window->SetBusy(busy);
}

void SetListCount(int32_t list, int32_t first, int32_t count)
{
    ActivityWindow* window = ActivityWindow::GetLoaded();
    // An unknown list number and a window that is not loaded both end as a null list. The scroll
    // follows only when SetLineCount returns true, so a count that was not taken leaves the
    // position alone.
    LoopScrollList* scroll = window == nullptr ? nullptr : window->GetList(list);
    if (scroll == nullptr || !scroll->SetLineCount(count))
        return;
    scroll->ScrollToLine(first);
}

void RefreshList(int32_t list)
{
    ActivityWindow* window = ActivityWindow::GetLoaded();
    if (LoopScrollList* scroll = window == nullptr ? nullptr : window->GetList(list))
        scroll->RefreshItems();
}

void RefreshLoadedTabs()
{
    // A handler's refresh that comes through this hook also sets tabsRedrawn, which tells ShowTab
    // and SelectTab that their own redraw is no longer needed.
    if (ActivityWindow* window = ActivityWindow::GetLoaded())
        window->RefreshTabList();
}

void ShowLoadedTab(uint8_t kind)
{
    // This is the return leg of ShowTab's call to Window88Mgr::ShowWindowTab, so it goes to
    // SelectTab and not to ShowTab, which would call the manager again.
    ActivityWindow* window = ActivityWindow::GetLoaded();
    if (window == nullptr)
        return;
    window->SelectTab(kind);
}

// Window 88 opened with its initial tab, none for 0 (the UI manager loads it when it is not yet).
} // namespace

void ActivityWindow::Open(uint8_t initialTab)
{
    if (!UIMgr::HasInstance())
        return;
    // OnShow reads the first element as the kind and takes an empty array as 0: Open(5) passes
    // [5], and Open(0) passes an array of length 0.
    auto* args = System::ArrayOf<int32_t>::New(initialTab != 0 ? 1 : 0);
    if (initialTab != 0)
        args->At(0) = initialTab;
    UIMgr::get_Instance()->OpenWindow(kWindowId, args);
}

System::String* ActivityWindow::GetWindowName()
{
    return Utf8("Wi088Activity");
}

void ActivityWindow::InitWidgets()
{
    // Each family is numbered on its own, so a window with ten texts and no slots is fine: the
    // missing family becomes an empty array and its setters do nothing.
    GameObject* self = get_gameObject();
    texts = GatherNumbered<Text*>(self, "Text", [](GameObject* o) { return o->GetComponent<Text>(); });
    images = GatherNumbered<Image*>(self, "Image", [](GameObject* o) { return o->GetComponent<Image>(); });
    buttons = GatherNumbered<Button*>(self, "Button", [](GameObject* o) { return o->GetComponent<Button>(); });
    slots = GatherNumbered<ActivitySlotView*>(self, "Slot", [](GameObject* o) { return ActivitySlotView::Gather(o); });
    models = GatherNumbered<GameObject*>(self, "Model", [](GameObject* o) { return o; });
    busyOverlay = UIUtil::FindChildByName(self, Utf8(kBusyName));
}

void ActivityWindow::OnInit()
{
    // The hooks are static functions that find the window through the UI manager, so they can be
    // installed before the pools, the tab list and the areas exist; until then the list getters
    // give null.
    InstallView();
    Window88Mgr::get_Instance()->PageChanges().AddListener(this);
    GameObject* self = get_gameObject();
    if (GameObject* pool = UIUtil::FindChildByName(self, Utf8(kPoolRootName)); Object::op_Implicit(pool))
    {
        poolRoot = pool;
        // HasPagePools decides at each show between the paged and the fixed layout, and the pools
        // are made only when both roots are found.
        contentRoot = UIUtil::FindChildByName(self, Utf8(kContentRootName));
        if (Object::op_Implicit(contentRoot))
            BuildPools();
    }
    if (GameObject* tabs = UIUtil::FindChildByName(self, Utf8(kTabListName)); Object::op_Implicit(tabs))
    {
        tabList = tabs->GetComponent<LoopScrollList>();
        if (Object::op_Implicit(tabList))
            tabList->EnsureInit();
    }
    // Each area the prefab has is bound on its own: a paged window without the options still
    // lists its reward rows.
    GameObject* rewards = UIUtil::FindChildByName(self, Utf8(kRewardAreaName));
    GameObject* options = UIUtil::FindChildByName(self, Utf8(kOptionAreaName));
    // A window with neither area skips the binding altogether. The marker and the first list then
    // stay null, which RefreshTab checks before it moves the marker.
    if (Object::op_Implicit(rewards) || Object::op_Implicit(options))
        BindAreas(rewards, options, UIUtil::FindChildByName(self, Utf8(kMarkerName)));
}

void ActivityWindow::OnDestroy()
{
    // The instance is asked for first because the window can outlive the manager it registered
    // with; in that case there is no list left to leave.
    if (Window88Mgr::HasInstance())
        Window88Mgr::get_Instance()->PageChanges().RemoveListener(this);
}

void ActivityWindow::OnGameEvent(Window88PageChange change)
{
    // A page's data travels as a pointer in the change, and a null one leaves the widgets as they
    // are. The text-only changes pass their string on without a check. A value without a case here
    // is ignored.
    switch (change.what)
    {
    case Window88PageChange::What::TierShown:
        SetTextColor(1, ColorTable::Entry(kTierHeadingColour));
        break;
    case Window88PageChange::What::TimeLeft:
        SetText(1, change.text);
        break;
    case Window88PageChange::What::PrizeTrackShown:
        if (change.prizeTrack != nullptr)
            ShowPrizeTrack(change.prizeTrack);
        break;
    case Window88PageChange::What::FundShown:
        if (change.fund != nullptr)
            ShowFund(change.fund);
        break;
    case Window88PageChange::What::ValueRewardShown:
        if (change.valueReward != nullptr)
            ShowValueReward(change.valueReward);
        break;
    case Window88PageChange::What::PackShown:
        StylePackOffers(change.kind);
        break;
    case Window88PageChange::What::PackOfferSelected:
        if (change.packPage != nullptr)
            ShowPackOffer(*change.packPage);
        break;
    case Window88PageChange::What::DualShown:
        if (change.dual != nullptr)
            ShowDual(change.dual);
        break;
    case Window88PageChange::What::DualCountdown:
        if (change.dual != nullptr)
            ShowDualCountdown(change.dual, change.text);
        break;
    case Window88PageChange::What::DualUnlockCount:
        ShowDualUnlockCount(change.text);
        break;
    }
}

void ActivityWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    // Null and empty arguments both mean kind 0, which ends at the first tab.
    const int32_t first = args != nullptr && args->GetLength() > 0 ? args->At(0) : 0;
    if (HasPagePools())
        ShowPage(first);
    else
        ShowTab(first);
}

void ActivityWindow::OnVisible(bool visible)
{
    Window88Mgr* mgr = Window88Mgr::get_Instance();
    if (visible)
    {
        // A manager made again since the load (a new login) is joined again.
        mgr->PageChanges().AddListener(this);
        // The built tab's handler already left when the window was hidden. Clearing the kind keeps
        // RefreshTab from making it leave a second time, and makes SelectTab treat even the same
        // kind as new.
        builtTab = 0;
        if (HasPagePools())
            ShowPage(mgr->GetCurrentTab());
        else
            ShowTab(mgr->GetCurrentTab());
        return;
    }
    // With 0 nothing was built, so no handler has to leave. The kind itself is kept until the next
    // show clears it.
    if (builtTab != 0)
        mgr->DeactivateHandler(builtTab);
}

void ActivityWindow::Update()
{
    // The handler was told to leave when the window was hidden, so its time is not advanced then.
    if (IsShown())
        Window88Mgr::get_Instance()->UpdateHandlerTime();
}

void ActivityWindow::ShowTab(int32_t kind)
{
    Window88Mgr* mgr = Window88Mgr::get_Instance();
    SetBusy(false);
    // The kind is turned into a list position and back into a kind below, so a kind without a tab
    // becomes the first tab's kind before it is stored as current.
    const int32_t index = mgr->IndexOfTab(kind);
    const int32_t count = mgr->GetTabCount();
    // The current tab must be set before the show below, which reads it back from the manager.
    mgr->SetCurrentTab(static_cast<uint8_t>(mgr->GetTabKind(index)));
    // Placed only: the tab's show below redraws the tabs once.
    if (LoopScrollList* tabs = GetTabList(); tabs != nullptr && tabs->SetLineCount(count, false))
        tabs->ScrollToLine(count <= kVisibleTabs ? 0 : std::min(index, count - kVisibleTabs), false);
    // Cleared just before the call, so that a redraw made while the manager shows the tab can be
    // told from an earlier one.
    tabsRedrawn = false;
    if (mgr->GetCurrentTab() != 0)
        mgr->ShowWindowTab(mgr->GetCurrentTab());
    // Reached with the flag still false when there is no current tab or when the manager's show
    // did not come back to this window; the rows placed above without a redraw would otherwise
    // keep their old contents.
    if (!tabsRedrawn)
        RefreshTabList();
}

void ActivityWindow::SelectTab(uint8_t kind)
{
    // The current tab changes before the refresh, because the handler and the tab rows' plates go
    // by it while they are redrawn. Selecting the tab already built leaves it alone and just
    // refreshes.
    if (kind != builtTab && CanReplaceBuiltPage(kind))
        Window88Mgr::get_Instance()->SetCurrentTab(kind);
    // The handler's refresh redraws the tabs after their states; without one they are redrawn here.
    tabsRedrawn = false;
    RefreshTab(kind);
    if (!tabsRedrawn)
        RefreshTabList();
}

void ActivityWindow::RefreshTab(uint8_t kind)
{
    // The paged layout has its own build step, which also handles the change of handler, so none
    // of the steps below may run for it.
    if (HasPagePools())
    {
        BuildPage(kind);
        return;
    }
    Window88Mgr* mgr = Window88Mgr::get_Instance();
    // The same kind again is a refill in place: its handler stays and its rows are not emptied
    // first. After a show builtTab is 0, so there is no old tab to clear either.
    if (builtTab != 0 && builtTab != kind)
    {
        // The old handler leaves before the rows are emptied, and both come before the new handler
        // runs; emptying later would wipe the rows it has just published.
        mgr->DeactivateHandler(builtTab);
        // The reward list starts empty for the new tab: a kind that lists no rows shows none of
        // the last tab's, and one that does publishes its own below.
        mgr->PublishItemsNoCallback(nullptr);
        if (LoopScrollList* rewards = GetList(0))
            rewards->SetLineCount(0);
    }
    mgr->RefreshHandler(kind);
    // Set after the handler's refresh, so during that refresh GetBuiltTab still gives the previous
    // kind.
    builtTab = kind;
    // This comes last because the marker is placed by searching the list's items, and those follow
    // from the rows the handler published. The checks matter: AttachMarkerIn raises an exception
    // on a missing list, and on a missing marker once it finds the named item.
    if (firstSlot.list != nullptr && Object::op_Implicit(marker))
        AttachMarkerToNamedItem(firstSlot);
}

void ActivityWindow::RefreshTabList()
{
    // Set even when there is no tab list, so the callers count the redraw as done and do not ask
    // again.
    tabsRedrawn = true;
    if (LoopScrollList* tabs = GetTabList())
        tabs->RefreshItems();
}

LoopScrollList* ActivityWindow::GetTabList() const
{
    // A list that is gone is returned as plain null, so callers can do with a simple pointer test.
    return Object::op_Implicit(tabList) ? tabList : nullptr;
}

void ActivityWindow::SetBusy(bool busy)
{
    if (Object::op_Implicit(busyOverlay))
        busyOverlay->SetActive(busy);
}

void ActivityWindow::SetText(int32_t index, System::String* text)
{
    if (Text* widget = At(texts, index))
        widget->set_text(text);
}

void ActivityWindow::SetTextColor(int32_t index, NuvraEngine::Color color)
{
    if (Text* widget = At(texts, index))
        widget->set_color(color);
}

void ActivityWindow::SetTextStyle(int32_t index, int32_t fontSize, int32_t alignment, float lineSpacing)
{
    Text* widget = At(texts, index);
    if (widget == nullptr)
        return;
    widget->set_fontSize(fontSize);
    widget->set_lineSpacing(lineSpacing);
    widget->set_alignment(alignment);
}

void ActivityWindow::SetTextActive(int32_t index, bool active)
{
    if (Text* widget = At(texts, index))
        widget->get_gameObject()->SetActive(active);
}

void ActivityWindow::SetTextAngle(int32_t index, int32_t axis, float degrees)
{
    if (Text* widget = At(texts, index))
        SetLocalAngle(widget->get_transform(), axis, degrees);
}

void ActivityWindow::SetTextOutline(int32_t index, bool on)
{
    Text* widget = At(texts, index);
    if (widget == nullptr)
        return;
    if (auto* outline = widget->GetComponent<NuvraEngine::UI::Outline>(); Object::op_Implicit(outline))
        outline->set_enabled(on);
}

void ActivityWindow::SetTextGradient(int32_t index, int32_t mode, NuvraEngine::Color top, NuvraEngine::Color bottom,
                                     NuvraEngine::Color left, NuvraEngine::Color right)
{
    Text* widget = At(texts, index);
    // The pointer may be null here, either for a number without a widget or for a text without the
    // component; the test below covers both.
    GradientColor* gradient = widget != nullptr ? widget->GetComponent<GradientColor>() : nullptr;
    if (!Object::op_Implicit(gradient))
        return;
    gradient->set_enabled(true);
    gradient->direction = static_cast<GradientColor::Direction>(mode);
    gradient->topColor = top;
    gradient->bottomColor = bottom;
    gradient->leftColor = left;
    gradient->rightColor = right;
    // The refresh has to follow the new direction and colours, since it redraws the vertices from
    // them.
    gradient->Refresh();
}

void ActivityWindow::SetImageColor(int32_t index, NuvraEngine::Color color)
{
    if (Image* widget = At(images, index))
        widget->set_color(color);
}

void ActivityWindow::SetImageRotation(int32_t index, int32_t axis, float degrees)
{
    if (Image* widget = At(images, index))
        SetLocalAngle(widget->get_transform(), axis, degrees);
}

void ActivityWindow::SetImageEuler(int32_t index, float x, float y, float z)
{
    if (Image* widget = At(images, index))
        widget->get_transform()->set_localEulerAngles(NuvraEngine::Vector3{x, y, z});
}

void ActivityWindow::SetImagePosition(int32_t index, float x, float y)
{
    Image* widget = At(images, index);
    if (widget == nullptr)
        return;
    if (auto* rect = widget->GetComponent<NuvraEngine::RectTransform>())
        rect->set_anchoredPosition(NuvraEngine::Vector2{x, y});
}

void ActivityWindow::SetImageActive(int32_t index, bool active)
{
    if (Image* widget = At(images, index))
        widget->get_gameObject()->SetActive(active);
}

void ActivityWindow::SetSlotItem(int32_t index, uint16_t itemId, int32_t grade)
{
    ActivitySlotView* slot = At(slots, index);
    if (slot == nullptr)
        return;
    // Icon and frame are tested separately, so a slot that has just one of them still gets that
    // one.
    if (Object::op_Implicit(slot->icon))
        slot->icon->set_sprite(GameUtil::GetItemIconSprite(itemId));
    if (Object::op_Implicit(slot->frame))
        slot->frame->set_sprite(GameUtil::GetSpriteByGrade(grade));
}

void ActivityWindow::SetSlotFrame(int32_t index, int32_t grade)
{
    ActivitySlotView* slot = At(slots, index);
    if (slot != nullptr && Object::op_Implicit(slot->frame))
        slot->frame->set_sprite(GameUtil::GetSpriteByGrade(grade));
}

void ActivityWindow::SetSlotCount(int32_t index, uint32_t count)
{
    SetSlotCountText(index, GameUtil::FormatTenThousands(count));
}

void ActivityWindow::SetSlotCountText(int32_t index, System::String* text)
{
    ActivitySlotView* slot = At(slots, index);
    if (slot != nullptr && Object::op_Implicit(slot->count))
        slot->count->set_text(text);
}

void ActivityWindow::SetSlotKindMark(int32_t index, int32_t kind)
{
    ActivitySlotView* slot = At(slots, index);
    if (slot == nullptr || !Object::op_Implicit(slot->mark))
        return;
    GameObject* markObject = slot->mark->get_gameObject();
    // The mark has to be switched off explicitly: the slots are reused from tab to tab, and a mark
    // left on would show the last tab's kind.
    if (kind != 116 && kind != 154)
    {
        markObject->SetActive(false);
        return;
    }
    // An earlier fill with another kind may have hidden the object, so it is shown again before it
    // gets its sprite and size.
    markObject->SetActive(true);
    slot->mark->set_sprite(UIMgr::GetCachedAsset(Utf8(kind == 116 ? kMarkSprite116 : kMarkSprite154)));
    const float side = kind == 116 ? 35.0f : 32.0f;
    if (auto* rect = markObject->GetComponent<NuvraEngine::RectTransform>())
        rect->set_sizeDelta(NuvraEngine::Vector2{side, side});
}

void ActivityWindow::SetSlotClick(int32_t index, NuvraEngine::Events::EngineAction* callback)
{
    ActivitySlotView* slot = At(slots, index);
    if (slot == nullptr || !Object::op_Implicit(slot->click))
        return;
    // A slot's click component may be disabled, and a listener on a disabled button would not be
    // reached by a tap.
    slot->click->set_enabled(true);
    ReplaceClick(slot->click, callback);
}

void ActivityWindow::SetButtonText(int32_t index, System::String* text)
{
    Button* button = At(buttons, index);
    if (button == nullptr)
        return;
    // The label is the first text found on the button's object or below it; a button without one
    // keeps its look.
    if (Text* label = button->get_gameObject()->GetComponentInChildren<Text>())
        label->set_text(text);
}

void ActivityWindow::SetButtonSprite(int32_t index, System::String* assetName)
{
    Button* button = At(buttons, index);
    if (button == nullptr)
        return;
    if (Image* image = button->get_image(); Object::op_Implicit(image))
        image->set_sprite(UIMgr::GetCachedAsset(assetName));
}

void ActivityWindow::SetButtonActive(int32_t index, bool active)
{
    if (Button* button = At(buttons, index))
        button->get_gameObject()->SetActive(active);
}

void ActivityWindow::SetButtonClick(int32_t index, NuvraEngine::Events::EngineAction* callback)
{
    if (Button* button = At(buttons, index))
        ReplaceClick(button, callback);
}

Text* ActivityWindow::GetText(int32_t index) const
{
    return At(texts, index);
}

void ActivityWindow::SetModelSlotEnabled(int32_t index, bool enabled)
{
    GameObject* model = At(models, index);
    NuvraEngine::Behaviour* component = model != nullptr ? model->GetComponent<NuvraEngine::Behaviour>() : nullptr;
    if (Object::op_Implicit(component))
        component->set_enabled(enabled);
}

Transform* ActivityWindow::GetModelSlotTransform(int32_t index) const
{
    GameObject* model = At(models, index);
    return model != nullptr ? model->get_transform() : nullptr;
}

Image* ActivityWindow::GetImage(int32_t index) const
{
    return At(images, index);
}

Button* ActivityWindow::GetButton(int32_t index) const
{
    return At(buttons, index);
}

ActivitySlotView* ActivityWindow::GetSlot(int32_t index) const
{
    return At(slots, index);
}

Transform* ActivityWindow::BindListRoot(GameObject* root, GameObject*& slotRoot, LoopScrollList*& slotList)
{
    // The root is active before the list is searched, and so before BindListSlot calls the list's
    // EnsureInit. The slot fields are written through the references as each part is found.
    root->SetActive(true);
    slotRoot = root;
    // Only direct children are compared, and the first match in child order ends the loop, so a
    // list nested deeper is not found.
    GameObject* child = nullptr;
    Transform* rootTransform = root->get_transform();
    System::String* listName = Utf8(kListChildName);
    for (int32_t i = 0; i < rootTransform->get_childCount() && child == nullptr; ++i)
    {
        GameObject* candidate = rootTransform->GetChild(i)->get_gameObject();
        if (System::String::Equals(candidate->get_name(), listName))
            child = candidate;
    }
    // At this point the slot's root is already written but its list is not, so after this
    // exception GetList still gives what it gave before.
    if (child == nullptr)
        Runtime::ThrowNullReference("The list area has no list child.");
    slotList = child->GetComponent<LoopScrollList>();
    if (!Object::op_Implicit(slotList))
        Runtime::ThrowNullReference("The list child has no recycling list.");
    // The path is resolved from the list, not from the area's root. The caller reads the slot's
    // item component from this transform.
    Transform* detail = slotList->get_transform()->Find(Utf8(kDetailPath));
    if (!Object::op_Implicit(detail))
        Runtime::ThrowNullReference("The list has no detail below it.");
    return detail;
}

void ActivityWindow::AttachMarkerIn(LoopScrollList* list)
{
    if (!Object::op_Implicit(list))
        Runtime::ThrowNullReference("The list slot has no list.");
    // The items are collected anew at each call, because a recycling list can show other objects
    // after a refresh than it did before.
    System::ArrayOf<IListItem*>* items = list->get_gameObject()->GetComponentsInChildren<IListItem>();
    System::String* markedName = Utf8(kMarkedItemName);
    for (IListItem* item : *items)
    {
        GameObject* itemObject = item->GetGameObject();
        // Each item up to the match is checked, so one without an object raises even when the
        // named item comes later; items after the match are not looked at.
        if (!Object::op_Implicit(itemObject))
            Runtime::ThrowNullReference("A list item reports no object.");
        if (!System::String::Equals(itemObject->get_name(), markedName))
            continue;
        // The marker is needed only once the named item is found, so a list without that item
        // passes quietly even when the window has no marker.
        if (!Object::op_Implicit(marker))
            Runtime::ThrowNullReference("The window has no marker.");
        marker->get_transform()->SetParent(itemObject->get_transform(), true);
        if (auto* rect = marker->GetComponent<NuvraEngine::RectTransform>())
            rect->set_anchoredPosition(NuvraEngine::Vector2{0.0f, 0.0f});
        // There is one marker, so the first item of that name gets it and any further one is
        // ignored.
        return;
    }
}

void ActivityWindow::BindAreas(GameObject* firstArea, GameObject* secondArea, GameObject* markerObject)
{
    // Stored before the areas are bound, so the marker is known even when a binding raises. It may
    // be null.
    marker = markerObject;
    // BindListRoot uses the root without a test, so a missing area has to be left out here.
    if (Object::op_Implicit(firstArea))
        BindListSlot(firstArea, firstSlot);
    if (Object::op_Implicit(secondArea))
        BindListSlot(secondArea, secondSlot);
}

LoopScrollList* ActivityWindow::GetList(int32_t list) const
{
    LoopScrollList* scroll = list == 0 ? firstSlot.list : list == 1 ? secondSlot.list : nullptr;
    return Object::op_Implicit(scroll) ? scroll : nullptr;
}

ActivityWindow* ActivityWindow::GetLoaded()
{
    // The window is looked up at each call and not kept in a static pointer. After it is destroyed
    // the hooks therefore get null and do nothing, and a newly loaded window is found without
    // being registered again.
    UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
    ActivityWindow* window = nullptr;
    if (ui == nullptr || !ui->TryGetWindow<ActivityWindow>(kWindowId, window) || !Object::op_Implicit(window))
        return nullptr;
    return window;
}

void ActivityWindow::InstallView()
{
    // The view is read, changed and written back as a whole, so hooks in it that this window does
    // not set keep their values.
    Window88View view = Window88Mgr::GetView();
    view.isVisible = &IsLoadedVisible;
    view.setListCount = &SetListCount;
    view.refreshList = &RefreshList;
    view.refreshTabs = &RefreshLoadedTabs;
    view.showTab = &ShowLoadedTab;
    view.open = &ActivityWindow::Open;
    view.modelSlotTransform = &LoadedModelSlotTransform;
    Window88Mgr::SetView(view);
    // Handled like the view above: the two hooks set here replace their old values, and the other
    // fields pass through unchanged.
    PrizeTrackHooks hooks = PrizeTrackActivity::GetHooks();
    hooks.setSlotColour = &SetSlotColour;
    hooks.setBusy = &SetLoadedBusy;
    PrizeTrackActivity::SetHooks(hooks);
}

void ActivityWindow::RegisterClass(Runtime::ClassBuilder<ActivityWindow>& builder)
{
    // The names given here are strings the compiler does not compare with the members, so a
    // renamed or added field has to be matched by hand.
    builder.Field("texts", &ActivityWindow::texts);
    builder.Field("images", &ActivityWindow::images);
    builder.Field("buttons", &ActivityWindow::buttons);
    builder.Field("slots", &ActivityWindow::slots);
    builder.Field("models", &ActivityWindow::models);
    builder.Field("marker", &ActivityWindow::marker);
    builder.Field("busyOverlay", &ActivityWindow::busyOverlay);
    builder.Field("tabList", &ActivityWindow::tabList);
    builder.Field("builtTab", &ActivityWindow::builtTab);
    builder.Field("poolRoot", &ActivityWindow::poolRoot);
    builder.Field("contentRoot", &ActivityWindow::contentRoot);
    builder.Field("listContentRoot", &ActivityWindow::listContentRoot);
    builder.Field("titleText", &ActivityWindow::titleText);
    builder.Field("imageButtons", &ActivityWindow::imageButtons);
    builder.Field("extraImages", &ActivityWindow::extraImages);
    builder.Field("labelButtons", &ActivityWindow::labelButtons);
    builder.Field("placements", &ActivityWindow::placements);
    builder.Field("placementOrder", &ActivityWindow::placementOrder);
    builder.Field("placementCount", &ActivityWindow::placementCount);
    builder.Field("listContentMode", &ActivityWindow::listContentMode);
    // Update and OnDestroy are plain members and not overrides, so this registration is what names
    // them to the runtime; leaving a line out still compiles.
    builder.Method<&ActivityWindow::Update>("Update");
    builder.Method<&ActivityWindow::OnDestroy>("OnDestroy");
    builder.Method<&ActivityWindow::OnCloseButton>("OnCloseButton");
    builder.Method<&ActivityWindow::OnHomeButton>("OnHomeButton");
    builder.Method<&ActivityWindow::OnPageActionButton>("OnPageActionButton");
}

void RegisterActivityWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a call that came back here during the registrations below
    // would return at once.
    s_Registered = true;
    // The list, page layout and row classes come before the window, whose fields refer to types
    // among them, such as the tab list and the placement records.
    RegisterLoopScrollListClasses();
    RegisterPageLayoutWindowClasses();
    RegisterWindow88RowClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The slot view is registered on System::Object and not on an engine class, which is why At
    // returns it without the engine's object test.
    Runtime::RegisterClass<ActivitySlotView, System::Object>(game, "", "ActivitySlotView");
    Runtime::RegisterClass<ActivityWindow, WindowBase>(game, "", "ActivityWindow");
}
