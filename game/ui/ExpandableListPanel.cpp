// The expandable list panel with its header and items.
#include "game/ui/ExpandableListPanel.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/lib/misc/avatar/AvatarAtlas.h"
#include "game/lib/misc/avatar/AvatarDelegates.h"
#include "game/ui/ExpandableListHeader.h"
#include "game/ui/ExpandableListItem.h"
#include "game/ui/TweenShortcuts.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <algorithm>

using NuvraEngine::GameObject;
using NuvraEngine::RectTransform;
using NuvraEngine::Vector2;
using PanelItemList = System::Collections::Generic::List<ExpandableListItem*>;

namespace ExpandableListDetail
{
// Shared by all panels: the handle of the one panel that counts as open, 0 for none. This is what
// makes panels exclude each other, as UpdateFor closes an Open panel that the handle does not
// name.
uint32_t s_CurrentOpen = 0;

bool Alive(NuvraEngine::Object* object)
{
    // Asks the engine's own object-to-bool test instead of comparing with null; callers treat
    // false as "not there" and skip the optional part.
    return NuvraEngine::Object::op_Implicit(object);
}

template <class T, void (T::*Handler)()>
NuvraEngine::Events::EngineAction* Action(T* target)
{
    return static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<Handler>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), target));
}

float HeightOf(RectTransform* rect)
{
    // A missing rect counts as 0, so an item without one adds nothing to the panel's height sums.
    return Alive(rect) ? rect->get_sizeDelta().y : 0.0f;
}

// The height, and the anchored y at minus the height (x kept).
void SetHeight(RectTransform* rect, float height)
{
    if (!Alive(rect))
        return;
    rect->set_sizeDelta(Vector2{rect->get_sizeDelta().x, height});
    // y is derived from the height each time, so a y set earlier is overwritten: height 120 gives
    // y -120. Anything that adjusts the position has to run after this.
    rect->set_anchoredPosition(Vector2{rect->get_anchoredPosition().x, -height});
}
} // namespace ExpandableListDetail

using namespace ExpandableListDetail;

void ExpandableListHeader::Start()
{
    // Has to be read before the first opening turns the indicator, because TurnIndicator goes back
    // to this angle on closing.
    if (Alive(indicator))
        closedAngle = indicator->get_transform()->get_eulerAngles().z;
    // The lower bound for the panel's height in both StepClosing and StepOpening.
    collapsedHeight = HeightOf(get_gameObject()->GetComponent<RectTransform>());
}

void ExpandableListHeader::RegisterClass(Runtime::ClassBuilder<ExpandableListHeader>& builder)
{
    builder.Field("owner", &ExpandableListHeader::owner);
    builder.Field("button", &ExpandableListHeader::button, Runtime::kFieldPublic);
    builder.Field("label", &ExpandableListHeader::label, Runtime::kFieldPublic);
    builder.Field("indicator", &ExpandableListHeader::indicator, Runtime::kFieldPublic);
    builder.Field("collapsedHeight", &ExpandableListHeader::collapsedHeight);
    builder.Field("closedAngle", &ExpandableListHeader::closedAngle);
    builder.Field("openAngle", &ExpandableListHeader::openAngle, Runtime::kFieldPublic);
    builder.Method<&ExpandableListHeader::Start>("Start");
}

void ExpandableListItem::Start()
{
    rect = get_gameObject()->GetComponent<RectTransform>();
    // Read before RegisterItem, since the panel's RecomputeHeights takes this stored value and
    // does not look at the rect.
    height = HeightOf(rect);
    if (Alive(button))
        button->get_onClick()->AddListener(Action<ExpandableListItem, &ExpandableListItem::OnClick>(this));
    if (Alive(owner))
        owner->RegisterItem(this);
}

void ExpandableListItem::OnClick()
{
    // The owner is told before clicked is raised, so listeners of clicked run after the selection
    // call.
    if (Alive(owner))
        owner->SetSelected(this);
    if (clicked != nullptr)
        clicked->Invoke();
}

void ExpandableListItem::RegisterClass(Runtime::ClassBuilder<ExpandableListItem>& builder)
{
    builder.Field("owner", &ExpandableListItem::owner, Runtime::kFieldPublic);
    builder.Field("button", &ExpandableListItem::button, Runtime::kFieldPublic);
    builder.Field("label", &ExpandableListItem::label, Runtime::kFieldPublic);
    builder.Field("id", &ExpandableListItem::id, Runtime::kFieldPublic);
    builder.Field("clicked", &ExpandableListItem::clicked, Runtime::kFieldPublic);
    builder.Field("rect", &ExpandableListItem::rect);
    builder.Field("height", &ExpandableListItem::height);
    builder.Method<&ExpandableListItem::Start>("Start");
}

ExpandableListPanel* ExpandableListPanel::GetCurrentOpen()
{
    auto* panel = static_cast<ExpandableListPanel*>(Runtime::GCHandle::GetTarget(s_CurrentOpen));
    // A panel that no longer passes Alive is reported as none, so its leftover handle does not
    // stop another panel from taking the place in Start.
    return Alive(panel) ? panel : nullptr;
}

void ExpandableListPanel::SetCurrentOpen(ExpandableListPanel* panel)
{
    // The old handle must be freed before its number is overwritten, or it could never be
    // released. Setting the same panel again simply swaps its handle for a new one.
    if (s_CurrentOpen != 0)
        Runtime::GCHandle::Free(s_CurrentOpen);
    s_CurrentOpen = panel != nullptr ? Runtime::GCHandle::New(panel) : 0;
}

void ExpandableListPanel::ResetCurrentOpen()
{
    SetCurrentOpen(nullptr);
}

void ExpandableListPanel::Awake()
{
    // Starts as Closing, not Closed, so the first updates run StepClosing, which brings the rects
    // to their collapsed size and only then settles on Closed.
    state = State::Closing;
    // Items may have registered before this runs, and RegisterItem then made the list; replacing
    // it here would lose them.
    if (items == nullptr)
        items = Runtime::New<PanelItemList>();
    if (selectionChanged == nullptr)
        selectionChanged = Runtime::New<NuvraEngine::Events::EngineEvent>();
    panelRect = get_gameObject()->GetComponent<RectTransform>();
    if (Alive(scrollView))
    {
        scrollViewObject = scrollView->get_gameObject();
        content = scrollView->get_content();
    }
    // The header and its button are the only required parts here; the scroll view may be missing.
    if (!Alive(header) || !Alive(header->button))
        Runtime::ThrowNullReference();
    header->owner = this;
    header->button->get_onClick()->AddListener(Action<ExpandableListPanel, &ExpandableListPanel::Toggle>(this));
}

void ExpandableListPanel::Start()
{
    RecomputeHeights();
    if (Alive(scrollViewObject))
        scrollViewObject->SetActive(false);
    // The first panel to start takes the free place although it is not open; later ones leave it
    // alone. StepOpening takes it over unconditionally.
    if (GetCurrentOpen() == nullptr)
        SetCurrentOpen(this);
    // Only fills in a missing selection, so one made before Start is kept.
    if (selectLastByDefault && !Alive(selected) && items->GetCount() > 0)
    {
        // RefreshSelection uses this flag up: the header still gets the default item's text, but
        // selectionChanged is not raised for it.
        if (quietDefaultSelection)
            suppressNextChange = true;
        selected = items->Get(items->GetCount() - 1);
    }
    // Still in time for the default selection above, because the event is raised from
    // RefreshSelection and not at the moment of choosing.
    selectionChanged->AddListener(Action<ExpandableListPanel, &ExpandableListPanel::CloseIfAutoClose>(this));
}

void ExpandableListPanel::RegisterItem(ExpandableListItem* item)
{
    if (items == nullptr)
        items = Runtime::New<PanelItemList>();
    // Does not update the height sums; an item that registers later counts from the next
    // RecomputeHeights. The order of registration is the order used by SelectByIndex and by the
    // "last item" rules.
    items->Add(item);
}

void ExpandableListPanel::Toggle()
{
    // Only sets the direction; UpdateFor does the moving. Pressed in mid-movement it reverses, and
    // an animated panel continues from its current height.
    state = state == State::Open || state == State::Opening ? State::Closing : State::Opening;
}

void ExpandableListPanel::CloseIfAutoClose()
{
    // A Closed panel is left alone, so a selection made from code while it is shut does not start
    // another closing run.
    if (autoClose && state != State::Closed)
        state = State::Closing;
}

void ExpandableListPanel::SetVisibleItemCount(int32_t count)
{
    visibleItemCount = count;
    RecomputeHeights();
}

void ExpandableListPanel::RecomputeHeights()
{
    // Summed from zero on each call, so repeated calls do not add up. With three items of height
    // 30 and visibleItemCount 2, contentHeight is 90 and visibleHeight 60: the panel grows by 60
    // while its content is 90 tall.
    contentHeight = 0.0f;
    visibleHeight = 0.0f;
    if (items == nullptr)
        return;
    for (int32_t i = 0; i < items->GetCount(); ++i)
    {
        const float height = items->Get(i)->height;
        contentHeight += height;
        if (i < visibleItemCount)
            visibleHeight += height;
    }
}

void ExpandableListPanel::AddItem(System::String* label, int32_t id)
{
    if (items == nullptr || items->GetCount() == 0)
    {
        NuvraEngine::Debug::LogError(System::String::NewUtf8("The list has no item to copy."), this);
        return;
    }
    // The last item serves as the template, so the list needs at least one registered item before
    // this can work.
    ExpandableListItem* itemTemplate = items->Get(items->GetCount() - 1);
    GameObject* copy = NuvraEngine::Object::Instantiate<GameObject>(itemTemplate->get_gameObject());
    copy->set_name(label);
    ExpandableListItem* item = copy->GetComponent<ExpandableListItem>();
    if (!Alive(item))
        item = copy->AddComponent<ExpandableListItem>();
    // The copy's own button and label, its owner the template's.
    item->owner = itemTemplate->owner;
    // Button and owner must be in place before the copy's Start, which hooks the one and registers
    // with the other; this method does not add the copy to items itself.
    item->button = copy->GetComponent<NuvraEngine::UI::Button>();
    item->label = copy->GetComponentInChildren<NuvraEngine::UI::Text>();
    if (Alive(item->label))
        item->label->set_text(label);
    item->id = id;
    auto* rect = copy->GetComponent<RectTransform>();
    auto* templateRect = itemTemplate->get_gameObject()->GetComponent<RectTransform>();
    if (Alive(rect) && Alive(templateRect))
    {
        rect->SetParent(templateRect->get_parent(), false);
        const Vector2 at = templateRect->get_anchoredPosition();
        // The step is a fixed constant, not the template's height.
        rect->set_anchoredPosition(Vector2{at.x, at.y - kAddedItemStep});
    }
    RecomputeHeights();
}

bool ExpandableListPanel::SelectById(int32_t id)
{
    // The first match wins: with ids 4, 7, 7, asking for 7 picks the second item. Only selected
    // changes here; header text, buttons and the event follow in RefreshSelection. Without a match
    // the old selection stays.
    for (int32_t i = 0; i < items->GetCount(); ++i)
        if (items->Get(i)->id == id)
        {
            selected = items->Get(i);
            return true;
        }
    return false;
}

bool ExpandableListPanel::SelectByLabel(System::String* text)
{
    for (int32_t i = 0; i < items->GetCount(); ++i)
    {
        ExpandableListItem* item = items->Get(i);
        // Items without a label are passed over, so they can be reached only by id or index.
        if (Alive(item->label) && System::String::Equals(item->label->get_text(), text))
        {
            selected = item;
            return true;
        }
    }
    return false;
}

bool ExpandableListPanel::SelectByLabelAndId(System::String* text, int32_t id)
{
    for (int32_t i = 0; i < items->GetCount(); ++i)
    {
        ExpandableListItem* item = items->Get(i);
        // Both must match on the same item, which tells apart entries that share a label or an id.
        if (item->id == id && Alive(item->label) && System::String::Equals(item->label->get_text(), text))
        {
            selected = item;
            return true;
        }
    }
    return false;
}

ExpandableListItem* ExpandableListPanel::SelectByIndex(int32_t index)
{
    // Checked before selected is written, so a bad index leaves the selection as it was. An empty
    // list rejects every index.
    if (index < 0 || index >= items->GetCount())
        Runtime::ThrowArgumentOutOfRange("index");
    selected = items->Get(index);
    return selected;
}

bool ExpandableListPanel::TryGetIndexOfId(int32_t id, int32_t& index) const
{
    for (int32_t i = 0; i < items->GetCount(); ++i)
        if (items->Get(i)->id == id)
        {
            index = i;
            return true;
        }
    // Written on failure too, so the caller never keeps an old index.
    index = -1;
    return false;
}

void ExpandableListPanel::TurnIndicator(float angle)
{
    // The target is a world angle, matching closedAngle, which was read from the world Euler
    // angles; x and y are turned to 0. Fast takes the shorter way round: 350 to 10 is a turn of 20
    // degrees.
    if (Alive(header) && Alive(header->indicator))
        TweenShortcuts::DORotate(header->indicator->get_transform(), NuvraEngine::Vector3{0.0f, 0.0f, angle},
                                 kIndicatorSeconds, DG::Tweening::RotateMode::Fast);
}

void ExpandableListPanel::Update()
{
    // Time and key are read here and passed on, so UpdateFor depends only on its arguments and the
    // panel's state.
    UpdateFor(NuvraEngine::Time::get_deltaTime(), NuvraEngine::Input::GetKeyDownInt(kEscapeKey));
}

void ExpandableListPanel::StepClosing(float deltaTime)
{
    // Runs once per closing and re-arms the opening effects, so the two alternate however many
    // steps a movement takes.
    if (closeEffectsPending)
    {
        TurnIndicator(header->closedAngle);
        // Gives up the place only if it still holds it; when another panel's opening caused this
        // closing, that panel keeps it.
        if (GetCurrentOpen() == this)
            SetCurrentOpen(nullptr);
        openEffectsPending = true;
        closeEffectsPending = false;
    }
    const float collapsed = header->collapsedHeight;
    float panelHeight = collapsed;
    float contentSize = 0.0f;
    if (animateClose)
    {
        // Speed counts in hundreds of units per second: speed 5 over 0.02 seconds gives a step of
        // 10. Panel and content shrink by the same step, so the taller one takes longer.
        const float step = 100.0f * speed * deltaTime;
        // The clamp lands exactly on the bound: with collapsed height 40, a panel at 45 and a step
        // of 10 ends at 40, not 35.
        panelHeight = std::clamp(HeightOf(panelRect) - step, collapsed, collapsed + visibleHeight);
        contentSize = std::clamp(HeightOf(content) - step, 0.0f, contentHeight);
    }
    SetHeight(panelRect, panelHeight);
    SetHeight(content, contentSize);
    // Exact comparison works because clamp returns the bound itself. Both sizes must have arrived,
    // otherwise the scroll view would vanish while its content is still shrinking.
    if (panelHeight == collapsed && contentSize == 0.0f)
    {
        state = State::Closed;
        if (Alive(scrollViewObject))
            scrollViewObject->SetActive(false);
        if (Alive(siblingTarget))
            siblingTarget->SetAsFirstSibling();
    }
}

void ExpandableListPanel::StepOpening(float deltaTime)
{
    if (openEffectsPending)
    {
        TurnIndicator(header->openAngle);
        // Taking the place here is what makes a previously open panel close, at its own next
        // UpdateFor.
        SetCurrentOpen(this);
        openEffectsPending = false;
        closeEffectsPending = true;
        // Made visible before the first growth step, so the whole opening can be seen.
        if (Alive(scrollViewObject))
            scrollViewObject->SetActive(true);
        if (Alive(siblingTarget))
            siblingTarget->SetAsLastSibling();
    }
    const float collapsed = header->collapsedHeight;
    const float target = visibleHeight + collapsed;
    // Without animation these full sizes are used as they are, so the panel reaches Open within
    // this single call.
    float panelHeight = target;
    float contentSize = contentHeight;
    if (animateOpen)
    {
        const float step = 100.0f * speed * deltaTime;
        // Capped at the target: with collapsed height 40 and visibleHeight 60, a panel at 95 and a
        // step of 10 stops at 100, which the equality test below relies on.
        panelHeight = std::clamp(HeightOf(panelRect) + step, collapsed, target);
        contentSize = std::clamp(HeightOf(content) + step, 0.0f, contentHeight);
    }
    SetHeight(panelRect, panelHeight);
    SetHeight(content, contentSize);
    if (panelHeight == target && contentSize == contentHeight)
    {
        state = State::Open;
        // Runs once per opening, after the last SetHeight, which would otherwise put y back to
        // minus the height.
        if (openedPositionAdjuster != nullptr && Alive(content))
            content->set_anchoredPosition(
                openedPositionAdjuster->Invoke<Vector2>(content->get_anchoredPosition()));
    }
}

void ExpandableListPanel::RefreshSelection()
{
    // Changes are found by comparison, not reported by the setters, so several selections between
    // two updates end in one event for the last, and going back to the old item raises none.
    if (NuvraEngine::Object::op_Equality(selected, lastSelected))
        return;
    // Stored before the event is raised: a listener that picks another item makes the two differ
    // again, and the next update handles it.
    lastSelected = selected;
    if (Alive(selected) && Alive(header->label) && Alive(selected->label))
        header->label->set_text(selected->label->get_text());
    for (int32_t i = 0; i < items->GetCount(); ++i)
    {
        ExpandableListItem* item = items->Get(i);
        // The chosen item's button is disabled so it cannot be picked twice; with no selection all
        // buttons are enabled.
        if (Alive(item->button))
            item->button->set_interactable(!NuvraEngine::Object::op_Equality(item, selected));
    }
    // Used up by a single change; the next one raises the event again.
    if (suppressNextChange)
        suppressNextChange = false;
    else
        selectionChanged->Invoke();
}

void ExpandableListPanel::UpdateFor(float deltaTime, bool escapeDown)
{
    if (state == State::Closing)
        StepClosing(deltaTime);
    else if (state == State::Opening)
        StepOpening(deltaTime);
    // Comes after the movement step, so a closing started by autoClose begins to move on the next
    // call.
    RefreshSelection();
    if (GetCurrentOpen() == this)
    {
        // Escape counts only once the panel is fully open; during Opening it is ignored.
        if (state == State::Open && escapeDown)
            state = State::Closing;
    }
    else if (state == State::Open)
        state = State::Closing;
}

void ExpandableListPanel::RegisterClass(Runtime::ClassBuilder<ExpandableListPanel>& builder)
{
    builder.Field("siblingTarget", &ExpandableListPanel::siblingTarget, Runtime::kFieldPublic);
    builder.Field("header", &ExpandableListPanel::header, Runtime::kFieldPublic);
    builder.Field("scrollView", &ExpandableListPanel::scrollView, Runtime::kFieldPublic);
    builder.Field("autoClose", &ExpandableListPanel::autoClose, Runtime::kFieldPublic);
    builder.Field("animateOpen", &ExpandableListPanel::animateOpen, Runtime::kFieldPublic);
    builder.Field("animateClose", &ExpandableListPanel::animateClose, Runtime::kFieldPublic);
    builder.Field("openedPositionAdjuster", &ExpandableListPanel::openedPositionAdjuster);
    builder.Field("speed", &ExpandableListPanel::speed, Runtime::kFieldPublic);
    builder.Field("visibleItemCount", &ExpandableListPanel::visibleItemCount, Runtime::kFieldPublic);
    builder.Field("selectLastByDefault", &ExpandableListPanel::selectLastByDefault, Runtime::kFieldPublic);
    builder.Field("quietDefaultSelection", &ExpandableListPanel::quietDefaultSelection, Runtime::kFieldPublic);
    builder.Field("selectionChanged", &ExpandableListPanel::selectionChanged, Runtime::kFieldPublic);
    builder.Field("state", &ExpandableListPanel::state);
    builder.Field("selected", &ExpandableListPanel::selected);
    builder.Field("items", &ExpandableListPanel::items);
    builder.Field("suppressNextChange", &ExpandableListPanel::suppressNextChange);
    builder.Field("content", &ExpandableListPanel::content);
    builder.Field("scrollViewObject", &ExpandableListPanel::scrollViewObject);
    builder.Field("contentHeight", &ExpandableListPanel::contentHeight);
    builder.Field("visibleHeight", &ExpandableListPanel::visibleHeight);
    builder.Field("panelRect", &ExpandableListPanel::panelRect);
    builder.Field("lastSelected", &ExpandableListPanel::lastSelected);
    builder.Field("openEffectsPending", &ExpandableListPanel::openEffectsPending);
    builder.Field("closeEffectsPending", &ExpandableListPanel::closeEffectsPending);
    // Toggle and CloseIfAutoClose are missing from these names because they are bound as delegates
    // in Awake and Start.
    builder.Method<&ExpandableListPanel::Awake>("Awake");
    builder.Method<&ExpandableListPanel::Start>("Start");
    builder.Method<&ExpandableListPanel::Update>("Update");
}

void RegisterExpandableListClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work, so later calls return early and nothing is registered twice.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // Registered ahead of ExpandableListPanel, whose state field has this type.
    Runtime::RegisterEnum<ExpandableListPanel::State>(game, "", "ExpandableListPanelState",
                                                      {{"Open", ExpandableListPanel::State::Open},
                                                       {"Closed", ExpandableListPanel::State::Closed},
                                                       {"Opening", ExpandableListPanel::State::Opening},
                                                       {"Closing", ExpandableListPanel::State::Closing}});
    Runtime::RegisterClass<ExpandableListHeader, NuvraEngine::MonoBehaviour>(game, "", "ExpandableListHeader");
    Runtime::RegisterClass<ExpandableListItem, NuvraEngine::MonoBehaviour>(game, "", "ExpandableListItem");
    Runtime::RegisterClass<ExpandableListPanel, NuvraEngine::MonoBehaviour>(game, "", "ExpandableListPanel");
}
