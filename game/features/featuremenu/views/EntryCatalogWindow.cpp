/*
 * Shows the catalogue's categories and entries, but leaves the choice of what is current to the
 * manager. A press on a tab only passes a request to EntryCatalogMgr; the answer comes back as a
 * FeatureMenuChange, and OnGameEvent turns it into ShowCategory or ShowEntry. The widgets must be
 * resolved by InitWidgets before OnInit binds the buttons, and the listener must be in place
 * before OnVisible asks for the first selection. The preview model arrives later through
 * OnModelLoaded, and modelReady holds back both closing and animation until then. Nearly every
 * widget is optional: a missing one is skipped and the rest still works.
 */
#include "game/features/featuremenu/views/EntryCatalogWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/ModelRow.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/TabGroup.h"
#include "game/ui/TweenShortcuts.h"
#include "game/ui/UIMgr.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

namespace
{
// One set of hooks shared by all instances of the window. Both pointers start null, so each is
// checked before it is called.
EntryCatalogWindow::PreviewHooks s_CatalogPreviewHooks{};

// The animator state kinds of the entries' animation values: 1-4 the four triggered moves, 5 and
// 6 the two blended stances, 7-12 the numbered poses, 13 the direct state, 14 and 15 the first two
// blend values; 0 and 16 stand idle.
constexpr int32_t kCatalogAnimationStates[EntryCatalogWindow::kAnimationValues] = {0, 5,  6,  7,  8,  3, 4, 9, 10,
                                                                                  11, 12, 13, 14, 15, 1, 2, 0};

// Asks the engine's own object test instead of comparing the pointer. Callers pass fields that may
// still be null and rely on false for those.
template <class T>
bool CatalogLive(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

System::String* CatalogName(const char* name)
{
    return System::String::NewUtf8(name);
}

// The handler is a template argument, so each method gets its own instantiation and the delegate
// carries only the window as its target.
template <void (EntryCatalogWindow::*Handler)()>
NuvraEngine::Events::EngineAction* CatalogAction(EntryCatalogWindow* window)
{
    return static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<Handler>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), window));
}

template <void (EntryCatalogWindow::*Handler)()>
void CatalogBind(NuvraEngine::UI::Button* button, EntryCatalogWindow* window)
{
    if (!CatalogLive(button))
        return;
    // Clearing first makes the binding repeatable: OnVisible binds the close button at every show,
    // and without this one press would run Close once per earlier show. It also drops listeners
    // that others put on the button.
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(CatalogAction<Handler>(window));
}

void CatalogSetText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (CatalogLive(text))
        text->set_text(value);
}

void CatalogRefresh(LoopScrollList* list)
{
    if (CatalogLive(list))
        list->RefreshItems();
}

void CatalogSetLines(LoopScrollList* list, int32_t lines)
{
    if (CatalogLive(list))
        list->SetLineCount(lines);
}

void CatalogElastic(NuvraEngine::UI::ScrollRect* scroll)
{
    if (CatalogLive(scroll))
        scroll->set_movement(NuvraEngine::UI::ContentMovement::Elastic);
}

EntryCatalogMgr* CatalogMgr()
{
    return EntryCatalogMgr::get_Instance();
}
} // namespace

void EntryCatalogWindow::SetPreviewHooks(const PreviewHooks& hooks)
{
    // The struct is copied, so the caller's own may go away. A show that has already begun is not
    // restarted; new hooks count from the next call that reads them.
    s_CatalogPreviewHooks = hooks;
}

const EntryCatalogWindow::PreviewHooks& EntryCatalogWindow::GetPreviewHooks()
{
    return s_CatalogPreviewHooks;
}

System::String* EntryCatalogWindow::GetWindowName()
{
    return CatalogName(kName);
}

void EntryCatalogWindow::InitWidgets()
{
    // Each lookup runs only for a widget that is not live yet, so references already set in the
    // prefab win over the names, and a second call fills just the gaps.
    NuvraEngine::GameObject* self = get_gameObject();
    const auto text = [self](const char* name) {
        return FindChildComponent<NuvraEngine::UI::Text>(self, CatalogName(name));
    };
    const auto button = [self](const char* name) {
        return FindChildComponent<NuvraEngine::UI::Button>(self, CatalogName(name));
    };
    const auto list = [self](const char* name) -> LoopScrollList* {
        NuvraEngine::GameObject* object = FindNamedChild(self, CatalogName(name));
        return object != nullptr ? object->GetComponentInChildren<LoopScrollList>() : nullptr;
    };
    const auto rect = [self](const char* name) -> NuvraEngine::RectTransform* {
        NuvraEngine::GameObject* object = FindNamedChild(self, CatalogName(name));
        return object != nullptr ? object->GetComponent<NuvraEngine::RectTransform>() : nullptr;
    };
    if (!CatalogLive(highlight))
        highlight = FindChildComponent<NuvraEngine::UI::Graphic>(self, CatalogName(kHighlightName));
    if (!CatalogLive(closeButton))
        closeButton = button(kCloseName);
    if (!CatalogLive(backButton))
        backButton = button(kBackName);
    if (!CatalogLive(applyButton))
        applyButton = button(kApplyName);
    if (!CatalogLive(tabSource))
        tabSource = FindChildComponent<TabGroup>(self, CatalogName(kTabsName));
    if (!CatalogLive(descriptionText))
        descriptionText = text(kDescriptionName);
    if (!CatalogLive(nameText))
        nameText = text(kEntryNameName);
    if (!CatalogLive(entryList))
        entryList = list(kEntryListName);
    if (!CatalogLive(subList))
        subList = list(kSubListName);
    // The scroll rects have no name of their own; they come from the lists, so this must follow
    // the two list lookups above.
    if (!CatalogLive(entryScroll) && CatalogLive(entryList))
        entryScroll = entryList->GetScrollRect();
    if (!CatalogLive(subScroll) && CatalogLive(subList))
        subScroll = subList->GetScrollRect();
    if (!CatalogLive(entryPanel))
        entryPanel = rect(kEntryPanelName);
    if (!CatalogLive(subPanel))
        subPanel = rect(kSubPanelName);
    if (!CatalogLive(modelParent))
        if (NuvraEngine::GameObject* parent = FindNamedChild(self, CatalogName(kModelParentName)))
            modelParent = parent->get_transform();
    if (!CatalogLive(detailsRoot))
        detailsRoot = FindNamedChild(self, CatalogName(kDetailsName));
    // The tabs are the tab group's children; each one's badge is its child of the badge name.
    if (tabs == nullptr && CatalogLive(tabSource))
    {
        const int32_t count = tabSource->GetTabCount();
        tabs = System::ArrayOf<NuvraEngine::Transform*>::New(count);
        badges = System::ArrayOf<NuvraEngine::GameObject*>::New(count);
        for (int32_t i = 0; i < count; ++i)
        {
            NuvraEngine::GameObject* tab = tabSource->GetTabObject(i);
            tabs->At(i) = tab->get_transform();
            badges->At(i) = FindNamedChild(tab, CatalogName(kBadgeName));
        }
    }
}

void EntryCatalogWindow::OnInit()
{
    FeatureMenuMgr::get_Instance()->Changes().AddListener(this);
    // The lists are set up here, before any show can give them a line count or scroll them.
    if (CatalogLive(entryList))
        entryList->EnsureInit();
    if (CatalogLive(subList))
        subList->EnsureInit();
    CatalogBind<&EntryCatalogWindow::Close>(backButton, this);
    CatalogBind<&EntryCatalogWindow::OnApplyButton>(applyButton, this);
    if (!CatalogLive(tabSource))
        return;
    for (int32_t i = 0; i < tabSource->GetTabCount(); ++i)
    {
        auto* button = tabSource->GetTabObject(i)->GetComponent<NuvraEngine::UI::Button>();
        if (!CatalogLive(button))
            continue;
        // A click handler takes no argument, so each tab gets its own small object that remembers
        // the index. Pressing the third tab runs Invoke with tab 2, which calls OnTabPressed(2). A
        // tab without a button is skipped but keeps its number, so the later tabs are not shifted.
        auto* click = Runtime::New<EntryCatalogTabClick>();
        click->window = this;
        click->tab = i;
        button->get_onClick()->RemoveAllListeners();
        button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&EntryCatalogTabClick::Invoke>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
    }
}

void EntryCatalogWindow::OnShow(System::ArrayOf<int32_t>*)
{
    OnVisible(true);
}

void EntryCatalogWindow::OnGameEvent(FeatureMenuChange change)
{
    EntryCatalogWindow* window = nullptr;
    // The event goes to every listener, so an instance that is not the one registered under the id
    // ignores it. TryGetWindow fills `window`, and the comparison with `this` is made only if it
    // succeeded.
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->TryGetWindow(kWindowId, window) || window != this)
        return;
    if (change.category)
        ShowCategory(change.tab, change.entry);
    else
        ShowEntry(change.entry);
}

void EntryCatalogWindow::OnDestroy()
{
    // At teardown the manager may already be gone; then there is no channel left to leave.
    if (FeatureMenuMgr::HasInstance())
        FeatureMenuMgr::get_Instance()->Changes().RemoveListener(this);
}

void EntryCatalogWindow::OnVisible(bool visible)
{
    if (visible)
        FeatureMenuMgr::get_Instance()->Changes().AddListener(this);
    // Cleared on hiding as well as on showing, so Close and the animation hook stay shut until a
    // new load reports back. It has to come before the routine is started, or a load that reported
    // at once would have its mark wiped.
    modelReady = false;
    if (!visible)
        return;
    CatalogBind<&EntryCatalogWindow::Close>(closeButton, this);
    if (s_CatalogPreviewHooks.show != nullptr && CatalogLive(modelParent))
    {
        // Before the model table is loaded the slot loads the default description (model 0).
        DataMgr* data = DataMgr::get_Instance();
        const uint16_t modelId = data->GetModelTable() != nullptr ? data->GetModel(kPreviewModelRow).id : 0;
        // The hook may return null, in which case nothing is started and modelReady stays false.
        if (System::Collections::IEnumerator* routine = s_CatalogPreviewHooks.show(kPreviewSlot, modelParent, modelId, this))
            CoroutineMgr::StartRoutine(routine);
    }
    EntryCatalogMgr* catalog = CatalogMgr();
    // The flags are rebuilt first and read afterwards, so the badges show the present state and
    // not that of the last show.
    catalog->UpdateCategoryBadges();
    System::ArrayOf<bool>* flags = catalog->GetCategoryBadges();
    for (int32_t i = 0; badges != nullptr && i < badges->GetLength(); ++i)
        if (NuvraEngine::GameObject* badge = badges->At(i); CatalogLive(badge))
            badge->SetActive(flags != nullptr && i < flags->GetLength() && flags->At(i));
    // Comes last because the manager answers through OnGameEvent, which fills the lists and texts;
    // by then the listener, the close button and the badges are ready.
    catalog->SelectCategory(catalog->GetSelectedCategoryIndex());
}

void EntryCatalogWindow::OnModelLoaded(int32_t slot, NuvraEngine::GameObject* object)
{
    // modelSlot is what ShowEntry later passes to the playState hook; it is read only while
    // modelReady is true, so an old slot left from an earlier show is never used.
    modelReady = true;
    modelSlot = slot;
    modelObject = object;
}

void EntryCatalogWindow::MovePanel(NuvraEngine::RectTransform* panel, float y)
{
    if (!CatalogLive(panel))
        return;
    // The x shift is relative and y is absolute: a panel at x 20 with the default offset goes to
    // 170, whatever y it had before.
    panel->set_anchoredPosition(NuvraEngine::Vector2{panel->get_anchoredPosition().x + static_cast<float>(offset), y});
}

void EntryCatalogWindow::ShowCategory(int32_t tab, FeatureMenuEntry* entry)
{
    shownCategory = tab;
    shownEntry = entry;
    // Two live tweens would both write the highlight's x, so the old one is stopped first. The
    // field is cleared too, since no new tween may follow if the tab is out of range or not live.
    if (highlightTween != nullptr && highlightTween->IsActive())
        highlightTween->Kill();
    highlightTween = nullptr;
    if (CatalogLive(highlight) && tabs != nullptr && tab >= 0 && tab < tabs->GetLength() && CatalogLive(tabs->At(tab)))
    {
        // Stored before the tween starts, because OnHighlightDone gets no argument and reads its
        // target from here.
        highlightTab = tab;
        highlightTween = TweenShortcuts::DOAnchorPosX(highlight->get_rectTransform(), tabs->At(tab)->get_localPosition().x,
                                                      kHighlightSeconds);
        highlightTween->SetEase(static_cast<DG::Tweening::Ease>(highlightEase));
        highlightTween->OnComplete(static_cast<DG::Tweening::TweenCallback*>(System::Delegate::Of<&EntryCatalogWindow::OnHighlightDone>(
            Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
    }
    if (entry != nullptr)
    {
        if (CatalogLive(entryList))
        {
            entryList->SetLineCount(CatalogMgr()->GetUnlockedCount() + 1);
            entryList->ScrollToLine(entry->GetPosition());
        }
        // Checked here although MovePanel checks again, because the argument already reads the
        // panel's y.
        if (CatalogLive(entryPanel))
            MovePanel(entryPanel, entryPanel->get_anchoredPosition().y);
    }
    else
    {
        // ShowEntry with null does not touch the entry list, so it is emptied and refreshed here.
        CatalogSetLines(entryList, 0);
        CatalogRefresh(entryList);
    }
    ShowEntry(entry);
}

void EntryCatalogWindow::OnHighlightDone()
{
    // The checks are repeated because time has passed since the tween began and a widget may have
    // gone meanwhile.
    if (!CatalogLive(highlight) || tabs == nullptr || highlightTab < 0 || highlightTab >= tabs->GetLength() ||
        !CatalogLive(tabs->At(highlightTab)))
        return;
    NuvraEngine::RectTransform* rect = highlight->get_rectTransform();
    // The tab's x is read anew instead of reusing the tween's target. If a tab stood at 240 at the
    // start and the layout has since moved it to 260, the highlight ends at 260. Its y is kept.
    rect->set_anchoredPosition(NuvraEngine::Vector2{tabs->At(highlightTab)->get_localPosition().x, rect->get_anchoredPosition().y});
}

void EntryCatalogWindow::ShowEntry(FeatureMenuEntry* entry)
{
    shownEntry = entry;
    // Without an entry the method stops early: panels, scroll rects and the model's animation stay
    // as they were.
    if (entry == nullptr)
    {
        if (CatalogLive(detailsRoot))
            detailsRoot->SetActive(false);
        CatalogSetText(nameText, System::String::GetEmpty());
        CatalogSetText(descriptionText, System::String::GetEmpty());
        CatalogSetLines(subList, 0);
        CatalogRefresh(subList);
        return;
    }
    if (CatalogLive(detailsRoot))
        detailsRoot->SetActive(true);
    const FeatureMenuRow& row = entry->GetRow();
    CatalogSetText(nameText, TextUtil::GetText(row.nameText));
    CatalogSetText(descriptionText, TextUtil::GetText(row.descriptionText));
    // The selection may have changed without a change of category, so the visible lines are
    // redrawn to match the new shownEntry.
    CatalogRefresh(entryList);
    if (CatalogLive(subList))
    {
        subList->SetLineCount(entry->GetRewardCount());
        subList->ScrollToLine(0);
        subList->RefreshItems();
    }
    // Runs after ShowCategory has placed the entry panel, so the height taken here is the current
    // one; without that panel the sub panel keeps its own y.
    if (CatalogLive(subPanel))
        MovePanel(subPanel, CatalogLive(entryPanel) ? entryPanel->get_anchoredPosition().y : subPanel->get_anchoredPosition().y);
    CatalogElastic(entryScroll);
    CatalogElastic(subScroll);
    // The entry's animation value is mapped by AnimationStateOf before it reaches the hook, which
    // expects a state kind.
    if (modelReady && s_CatalogPreviewHooks.playState != nullptr)
        s_CatalogPreviewHooks.playState(modelSlot, AnimationStateOf(row.animation));
}

void EntryCatalogWindow::OnTabChanged()
{
    if (CatalogLive(tabSource))
        CatalogMgr()->SelectCategory(tabSource->GetSelected());
}

void EntryCatalogWindow::OnTabPressed(int32_t tab)
{
    if (!CatalogLive(tabSource))
        return;
    // Select must come before OnTabChanged, which reads the selection back; in the other order the
    // manager would be asked for the previous tab.
    tabSource->Select(tab);
    OnTabChanged();
}

void EntryCatalogWindow::OnApplyButton()
{
    EntryCatalogMgr* catalog = CatalogMgr();
    // Tested before Close, so a press with nothing selected leaves the window open.
    if (catalog->GetSelectedEntry() == nullptr)
        return;
    Close();
    catalog->UseSelectedEntry();
}

void EntryCatalogWindow::Close()
{
    // Shared by the close and back buttons and by OnApplyButton; while the model is missing, all
    // three calls do nothing.
    if (modelReady && UIMgr::HasInstance())
        UIMgr::get_Instance()->GoBack();
}

int32_t EntryCatalogWindow::AnimationStateOf(int32_t value)
{
    // The range check comes before the table access. Value 5 gives state 3 and 14 gives 1, while
    // -1 and 17 give 0.
    return value < 0 || value >= kAnimationValues ? 0 : kCatalogAnimationStates[value];
}

int32_t EntryCatalogWindow::GetTabCount() const
{
    return tabs != nullptr ? tabs->GetLength() : 0;
}

NuvraEngine::GameObject* EntryCatalogWindow::GetBadge(int32_t tab) const
{
    // Null has three causes: InitWidgets has not built the array, the index is out of range, or
    // the tab has no badge child.
    return badges != nullptr && tab >= 0 && tab < badges->GetLength() ? badges->At(tab) : nullptr;
}

void EntryCatalogTabClick::Invoke()
{
    if (window != nullptr)
        window->OnTabPressed(tab);
}

void EntryCatalogWindow::RegisterClass(Runtime::ClassBuilder<EntryCatalogWindow>& builder)
{
    // The fields marked kFieldPublic are the widget references that InitWidgets fills only when
    // they are empty, plus highlightEase. The unmarked ones hold what the window derives or tracks
    // itself, such as the tab arrays, the scroll rects and the model state. A new member needs its
    // own line here, and the names are plain strings that a rename in the class does not follow.
    builder.Method<&EntryCatalogWindow::OnDestroy>("OnDestroy");
    builder.Field("offset", &EntryCatalogWindow::offset);
    builder.Field("modelReady", &EntryCatalogWindow::modelReady);
    builder.Field("highlight", &EntryCatalogWindow::highlight, Runtime::kFieldPublic);
    builder.Field("tabs", &EntryCatalogWindow::tabs);
    builder.Field("badges", &EntryCatalogWindow::badges);
    builder.Field("closeButton", &EntryCatalogWindow::closeButton, Runtime::kFieldPublic);
    builder.Field("tabSource", &EntryCatalogWindow::tabSource, Runtime::kFieldPublic);
    builder.Field("descriptionText", &EntryCatalogWindow::descriptionText, Runtime::kFieldPublic);
    builder.Field("entryList", &EntryCatalogWindow::entryList, Runtime::kFieldPublic);
    builder.Field("subList", &EntryCatalogWindow::subList, Runtime::kFieldPublic);
    builder.Field("entryScroll", &EntryCatalogWindow::entryScroll);
    builder.Field("subScroll", &EntryCatalogWindow::subScroll);
    builder.Field("entryPanel", &EntryCatalogWindow::entryPanel, Runtime::kFieldPublic);
    builder.Field("subPanel", &EntryCatalogWindow::subPanel, Runtime::kFieldPublic);
    builder.Field("highlightTween", &EntryCatalogWindow::highlightTween);
    builder.Field("highlightEase", &EntryCatalogWindow::highlightEase, Runtime::kFieldPublic);
    builder.Field("modelParent", &EntryCatalogWindow::modelParent, Runtime::kFieldPublic);
    builder.Field("modelObject", &EntryCatalogWindow::modelObject);
    builder.Field("modelSlot", &EntryCatalogWindow::modelSlot);
    builder.Field("detailsRoot", &EntryCatalogWindow::detailsRoot, Runtime::kFieldPublic);
    builder.Field("nameText", &EntryCatalogWindow::nameText, Runtime::kFieldPublic);
    builder.Field("backButton", &EntryCatalogWindow::backButton, Runtime::kFieldPublic);
    builder.Field("applyButton", &EntryCatalogWindow::applyButton, Runtime::kFieldPublic);
    builder.Field("highlightTab", &EntryCatalogWindow::highlightTab);
    builder.Field("shownCategory", &EntryCatalogWindow::shownCategory);
    builder.Field("shownEntry", &EntryCatalogWindow::shownEntry);
    builder.Method<&EntryCatalogWindow::OnModelLoaded>("OnModelLoaded");
    builder.Method<&EntryCatalogWindow::OnHighlightDone>("OnHighlightDone");
    builder.Method<&EntryCatalogWindow::Close>("Close");
    builder.Method<&EntryCatalogWindow::OnApplyButton>("OnApplyButton");
    builder.Method<&EntryCatalogWindow::OnTabChanged>("OnTabChanged");
}

void EntryCatalogTabClick::RegisterClass(Runtime::ClassBuilder<EntryCatalogTabClick>& builder)
{
    // The window reference is registered like the window's own fields; the click object is reached
    // through the delegate on the tab's button.
    builder.Field("window", &EntryCatalogTabClick::window, Runtime::kFieldPublic);
    builder.Field("tab", &EntryCatalogTabClick::tab, Runtime::kFieldPublic);
    builder.Method<&EntryCatalogTabClick::Invoke>("Invoke");
}
