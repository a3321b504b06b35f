/*
 * Drives window 91, from finding its widgets to sending the make request. InitWidgets has to come
 * first, since the later steps read what it stores; OnInit then wires the buttons and gives the
 * crafting manager its callbacks. Refresh and the tab or filter clicks choose the manager's shown
 * list, SelectEntry makes one entry current and restarts the path, and SetMode switches between
 * card, recipe chain and material panel. A material click lengthens the path or asks for a unit to
 * spend. The current recipe, the last clicked material slot and the choices per recipe are the
 * state that OnComposeClick and Compose finally work from.
 */
#include "game/features/crafting/views/ComposeWindow.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/crafting/views/ComposeCells.h"
#include "game/features/crafting/views/ComposeRecipeCard.h"
#include "game/features/crafting/CraftMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/RewardPromptUtil.h"
#include "game/framework/ColorTable.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/TweenShortcuts.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <string>
#include <vector>

using NuvraEngine::GameObject;
using NuvraEngine::UI::Image;
using NuvraEngine::UI::Text;

namespace
{
// Item types 101 to 115, both ends included, are the ones whose held units can be picked singly;
// 100 and 116 are outside.
constexpr uint16_t kComposeFirstUnitKind = 101;
constexpr uint16_t kComposeLastUnitKind = 115;

// Also false for an engine object that was destroyed while a pointer to it was kept, which a plain
// null test would miss.
template <class T>
bool IsComposeLive(T* object)
{
    return object != nullptr && NuvraEngine::Object::op_Implicit(object);
}

System::String* ComposeText(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}

GameObject* FindComposePart(GameObject* root, const std::string& name)
{
    GameObject* found = UIUtil::FindChildByName(root, ComposeText(name));
    return IsComposeLive(found) ? found : nullptr;
}

// Null when either the child or its component is missing. InitWidgets stores that null, and the
// code using the widget tests for it.
template <class T>
T* ComposePartOf(GameObject* root, const std::string& name)
{
    GameObject* part = FindComposePart(root, name);
    if (part == nullptr)
        return nullptr;
    T* component = part->GetComponent<T>();
    return IsComposeLive(component) ? component : nullptr;
}

void ShowComposePart(GameObject* object, bool shown)
{
    if (IsComposeLive(object))
        object->SetActive(shown);
}

bool IsComposeUnitKind(uint16_t kind)
{
    return kind >= kComposeFirstUnitKind && kind <= kComposeLastUnitKind;
}

// The window asking for a count: the number dialog's choice composes that many.
ComposeWindow* s_CountAsker = nullptr;

// The make reply while window 91 is shown: its rows redrawn, the current recipe's choices reset and
// its recipe view shown again.
bool ComposeViewVisible()
{
    // A loaded window may still be hidden, itself or through a parent, so the active state in the
    // hierarchy is asked as well.
    ComposeWindow* window = ComposeWindow::GetLoaded();
    return window != nullptr && window->get_gameObject()->get_activeInHierarchy();
}

void ComposeViewRedraw()
{
    if (ComposeWindow* window = ComposeWindow::GetLoaded())
        window->RefreshListRows();
}

// The choices are reset before SetMode, which may take another current recipe from the path.
// SetMode(1) runs the chain's Show again, so held counts and the composable sprite are read anew.
void ComposeViewReselect()
{
    if (ComposeWindow* window = ComposeWindow::GetLoaded())
    {
        window->ResetChoices(window->GetCurrentRecipe());
        window->SetMode(1);
    }
}

// The delegate has no target object, so the window comes from s_CountAsker. It may have been
// destroyed while the dialog was open, hence the live test. The pointer is cleared afterwards, so
// one question leads to at most one Compose.
void ComposeCountChosen(System::Object*, int32_t count)
{
    if (IsComposeLive(s_CountAsker))
        s_CountAsker->Compose(count);
    s_CountAsker = nullptr;
}
} // namespace

// The click handlers of this type take no argument, so each button gets its own listener object
// carrying the window and the button's index.
void ComposeFilterListener::Toggle()
{
    if (IsComposeLive(window))
        window->ToggleFilterMenu();
}

void ComposeFilterListener::Choose()
{
    if (IsComposeLive(window))
        window->OnFilterClick(index);
}

void ComposeFilterListener::ChooseCategory()
{
    if (IsComposeLive(window))
        window->OnCategoryClick(index);
}

void ComposeFilterListener::ChooseMaterial()
{
    if (IsComposeLive(window))
        window->OnMaterialClick(index);
}

void ComposeFilterListener::RegisterClass(Runtime::ClassBuilder<ComposeFilterListener>& builder)
{
    builder.Field("window", &ComposeFilterListener::window);
    builder.Field("index", &ComposeFilterListener::index);
}

// Slots and icons have one element more than counts and arrows: index 0 is the product and
// material i sits at i + 1, while its count and arrow are at i.
ComposeMaterialChain::ComposeMaterialChain()
    : slots(System::ArrayOf<GameObject*>::New(kMaterials + 1)), icons(System::ArrayOf<Image*>::New(kMaterials + 1)),
      counts(System::ArrayOf<Text*>::New(kMaterials)), arrows(System::ArrayOf<Image*>::New(kMaterials))
{
}

// The first slot moves left by 45 for each material beyond the first: -45 for two, -90 for three,
// -135 for four. One material uses the default, which puts its slot at x 0; the side arrow values
// are not needed then, as its arrow is the straight one.
ComposeMaterialChain::Layout ComposeMaterialChain::LayoutOf(int32_t shown)
{
    switch (shown)
    {
    case 2:
        return Layout{-45.0f, 21.0f, 65.0f};
    case 3:
        return Layout{-90.0f, 46.0f, 106.0f};
    case 4:
        return Layout{-135.0f, 68.0f, 152.0f};
    default:
        return Layout{0.0f, 0.0f, 0.0f};
    }
}

// Fills the chain in two passes: the first shows the used slots and counts them, the second places
// slots and arrows, which depend on that count. An unknown recipe returns early and leaves the
// previous chain on screen.
void ComposeMaterialChain::Show(uint16_t recipeId)
{
    RecipeRow recipe{};
    if (!CraftMgr::FindRecipeRow(recipeId, recipe) || recipe.recipeId == 0)
        return;
    ShowComposePart(slots->At(0), true);
    if (IsComposeLive(icons->At(0)))
        icons->At(0)->set_sprite(GameUtil::GetItemIconSprite(recipe.productItemId));
    int32_t shown = 0;
    for (int32_t i = 0; i < kMaterials; ++i)
    {
        const RecipeMaterial& material = recipe.materials[i];
        // Item id 0 marks an unused material slot. It is hidden and not counted.
        if (material.itemId == 0)
        {
            ShowComposePart(slots->At(i + 1), false);
            continue;
        }
        ++shown;
        ShowComposePart(slots->At(i + 1), true);
        if (IsComposeLive(icons->At(i + 1)))
            icons->At(i + 1)->set_sprite(GameUtil::GetItemIconSprite(material.itemId));
        if (!IsComposeLive(counts->At(i)))
            continue;
        const uint32_t held = CraftMgr::CountHeld(material.itemId);
        auto* args = System::ArrayOf<System::Object*>::New(2);
        args->At(0) = Runtime::Box<uint32_t>(held);
        args->At(1) = Runtime::Box<uint32_t>(material.count);
        counts->At(i)->set_text(TextUtil::GetText(kCountText, args));
        // Holding exactly the needed number is enough: 3 of 3 is white, 2 of 3 takes the short
        // colour. The colour is set in both cases because the widget is reused between recipes.
        counts->At(i)->set_color(held < material.count ? ShortColor() : NuvraEngine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    }
    // From here on slots go by their index i while shown is a count, so the layout relies on a
    // recipe's materials filling its slots from the front without a gap.
    const Layout layout = LayoutOf(shown);
    for (int32_t i = 0; i < kMaterials; ++i)
    {
        // Reads back the state set in the first pass. A missing slot widget counts as not shown,
        // which hides its arrow too.
        const bool slotShown = IsComposeLive(slots->At(i + 1)) && slots->At(i + 1)->get_activeSelf();
        if (slotShown)
            slots->At(i + 1)->get_transform()->set_localPosition(NuvraEngine::Vector3{layout.firstX + kSlotStep * i, kSlotY, 0.0f});
        Image* arrow = arrows->At(i);
        if (!IsComposeLive(arrow))
            continue;
        arrow->get_gameObject()->SetActive(slotShown);
        auto* rect = arrow->get_rectTransform();
        // With three materials, arrow 0 is the first side arrow, arrow 1 the straight one and
        // arrow 2 the last side arrow. With one material both tests fail because shown is 1, and
        // the arrow is straight.
        const bool first = i == 0 && shown > 1;
        const bool last = i == shown - 1 && shown > 1;
        float yaw = 0.0f;
        if (!first && !last)
        {
            arrow->set_sprite(UIMgr::GetCachedAsset(ComposeText(kStraightArrow)));
            // A lone material's arrow sits at height 50, a middle one between side arrows at 35.
            rect->set_anchoredPosition(NuvraEngine::Vector2{0.0f, shown == 1 ? 50.0f : 35.0f});
            rect->set_sizeDelta(NuvraEngine::Vector2{35.0f, 68.0f});
        }
        else
        {
            arrow->set_sprite(UIMgr::GetCachedAsset(ComposeText(kSideArrow)));
            // The two side arrows share one sprite. The last one takes the negated offset and is
            // turned by 180 degrees about the vertical axis, which mirrors it.
            rect->set_anchoredPosition(NuvraEngine::Vector2{first ? layout.arrowOffset : -layout.arrowOffset, 42.0f});
            rect->set_sizeDelta(NuvraEngine::Vector2{layout.sideArrowWidth, 68.0f});
            yaw = first ? 0.0f : 180.0f;
        }
        // Set for the straight arrow as well, since the same widget may have been turned for a
        // recipe with another number of materials.
        rect->set_localEulerAngles(NuvraEngine::Vector3{0.0f, yaw, 0.0f});
    }
    if (IsComposeLive(cost))
    {
        auto* args = System::ArrayOf<System::Object*>::New(1);
        args->At(0) = Runtime::Box<uint32_t>(recipe.surcharge);
        cost->set_text(TextUtil::GetText(kCostText, args));
    }
    if (IsComposeLive(composable))
        composable->set_sprite(
            UIMgr::GetCachedAsset(ComposeText(CraftMgr::CanMake(recipeId) ? kComposableSprite : kNotComposableSprite)));
}

void ComposeMaterialChain::RegisterClass(Runtime::ClassBuilder<ComposeMaterialChain>& builder)
{
    builder.Field("slots", &ComposeMaterialChain::slots);
    builder.Field("icons", &ComposeMaterialChain::icons);
    builder.Field("counts", &ComposeMaterialChain::counts);
    builder.Field("arrows", &ComposeMaterialChain::arrows);
    builder.Field("cost", &ComposeMaterialChain::cost);
    builder.Field("composable", &ComposeMaterialChain::composable);
}

// HasInstance is asked before get_Instance, so a call without a window manager simply gives null.
// Callers must expect null whenever window 91 is not loaded.
ComposeWindow* ComposeWindow::GetLoaded()
{
    UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
    ComposeWindow* window = nullptr;
    if (ui == nullptr || !ui->TryGetWindow<ComposeWindow>(kWindowId, window) || !IsComposeLive(window))
        return nullptr;
    return window;
}

ComposeMaterialPanel::ComposeMaterialPanel() : sourceLines(System::ArrayOf<Text*>::New(kSourceLines)) {}

void ComposeMaterialPanel::Show(uint16_t itemId)
{
    ItemRow item{};
    DataMgr* data = DataMgr::get_Instance();
    if (data->GetItemTable() != nullptr)
        data->TryGetItem(itemId, item);
    // The sources are shown if at least one text id is not 0. A null array leaves this false, so
    // past the return below extraTexts can be used without another null test.
    bool any = false;
    for (int32_t k = 0; item.extraTexts != nullptr && k < item.extraTexts->GetLength(); ++k)
        any = any || item.extraTexts->At(k) != 0;
    ShowComposePart(sources, any);
    if (!any)
        return;
    if (IsComposeLive(sourcesHeader))
        sourcesHeader->set_text(TextUtil::Colorize(TextUtil::GetText(kSourcesText), 168 / 255.0f, 1.0f, 185 / 255.0f, 1.0f));
    int32_t hidden = 0;
    for (int32_t k = 0; k < kSourceLines; ++k)
    {
        // The item may carry fewer texts than there are lines; a line past the array's end is
        // treated like id 0 and hidden.
        const uint32_t id = k < item.extraTexts->GetLength() ? item.extraTexts->At(k) : 0;
        Text* line = sourceLines->At(k);
        // Counted before the widget test, so a line without a widget still shortens the block's
        // height below.
        if (id == 0)
            ++hidden;
        if (!IsComposeLive(line))
            continue;
        line->get_gameObject()->SetActive(id != 0);
        if (id != 0)
            line->set_text(TextUtil::GetText(id));
    }
    float height = 20.0f;
    if (IsComposeLive(sourcesBlock) && IsComposeLive(sources) && sources->get_activeSelf())
    {
        sourcesBlock->set_anchoredPosition3D(NuvraEngine::Vector3{0.0f, -10.0f, 0.0f});
        height = sourcesBlock->get_sizeDelta().y;
    }
    // Each hidden line takes 30 off the block's full height. A block 170 high with two hidden
    // lines gives a content height of 110.
    height -= 30.0f * static_cast<float>(hidden);
    if (IsComposeLive(content))
    {
        content->set_sizeDelta(NuvraEngine::Vector2{0.0f, height});
        content->set_anchoredPosition(NuvraEngine::Vector2{0.0f, 0.0f});
    }
    if (IsComposeLive(scroll))
        scroll->set_enabled(height >= kScrollHeight);
}

void ComposeMaterialPanel::RegisterClass(Runtime::ClassBuilder<ComposeMaterialPanel>& builder)
{
    builder.Field("title", &ComposeMaterialPanel::title);
    builder.Field("content", &ComposeMaterialPanel::content);
    builder.Field("scroll", &ComposeMaterialPanel::scroll);
    builder.Field("sources", &ComposeMaterialPanel::sources);
    builder.Field("sourcesHeader", &ComposeMaterialPanel::sourcesHeader);
    builder.Field("sourceLines", &ComposeMaterialPanel::sourceLines);
    builder.Field("sourcesBlock", &ComposeMaterialPanel::sourcesBlock);
}

System::String* ComposeWindow::GetWindowName()
{
    return get_gameObject()->get_name();
}

// Looks up the widgets once and keeps them. The chain, card and panel objects are created first
// because the lookups below write into them. Source lines, materials, counts and arrows are named
// from 1 but stored from 0; mode panels, filters and category tabs are named and stored from 0.
void ComposeWindow::InitWidgets()
{
    GameObject* root = get_gameObject();
    chain = Runtime::New<ComposeMaterialChain>();
    card = Runtime::New<ComposeRecipeCard>();
    card->Bind(root);
    panel = Runtime::New<ComposeMaterialPanel>();
    panel->title = ComposePartOf<Text>(root, kPanelTitleName);
    panel->content = ComposePartOf<NuvraEngine::RectTransform>(root, kPanelContentName);
    panel->scroll = ComposePartOf<NuvraEngine::UI::ScrollRect>(root, kPanelScrollName);
    panel->sources = FindComposePart(root, kSourcesName);
    panel->sourcesHeader = ComposePartOf<Text>(root, kSourcesHeaderName);
    for (int32_t k = 0; k < ComposeMaterialPanel::kSourceLines; ++k)
        panel->sourceLines->At(k) = ComposePartOf<Text>(root, kSourceLinePrefix + std::to_string(k + 1));
    panel->sourcesBlock = ComposePartOf<NuvraEngine::RectTransform>(root, kSourcesBlockName);
    modePanels = System::ArrayOf<GameObject*>::New(kModeCount);
    recipeList = ComposePartOf<LoopScrollList>(root, kRecipeListName);
    pathBar = FindComposePart(root, kPathBarName);
    pathList = ComposePartOf<LoopScrollList>(root, kPathListName);
    pathScroll = ComposePartOf<NuvraEngine::UI::ScrollRect>(root, kPathScrollName);
    for (int32_t k = 0; k < kModeCount; ++k)
        modePanels->At(k) = FindComposePart(root, kModePrefix + std::to_string(k));
    // The product's slot object and its icon are the same child, as are those of each material
    // below.
    chain->slots->At(0) = FindComposePart(root, kResultName);
    chain->icons->At(0) = ComposePartOf<Image>(root, kResultName);
    for (int32_t i = 0; i < ComposeMaterialChain::kMaterials; ++i)
    {
        const std::string number = std::to_string(i + 1);
        chain->slots->At(i + 1) = FindComposePart(root, kMaterialPrefix + number);
        chain->icons->At(i + 1) = ComposePartOf<Image>(root, kMaterialPrefix + number);
        chain->counts->At(i) = ComposePartOf<Text>(root, kCountPrefix + number);
        chain->arrows->At(i) = ComposePartOf<Image>(root, kArrowPrefix + number);
    }
    filterButtons = System::ArrayOf<NuvraEngine::UI::Button*>::New(kFilterCount);
    filterCount = 0;
    for (int32_t i = 0; i < kFilterCount; ++i)
    {
        auto* button = ComposePartOf<NuvraEngine::UI::Button>(root, kFilterPrefix + std::to_string(i));
        // Stopping at the first missing number keeps the stored buttons without a gap, so loops up
        // to filterCount need no null test. With buttons 0, 1 and 3 in the prefab, filterCount is
        // 2.
        if (button == nullptr)
            break;
        filterButtons->At(filterCount++) = button;
    }
    tabImages = System::ArrayOf<Image*>::New(CraftMgr::kMainTabCount);
    tabLabels = System::ArrayOf<Text*>::New(CraftMgr::kMainTabCount);
    for (int32_t i = 0; i < CraftMgr::kMainTabCount; ++i)
    {
        GameObject* tab = FindComposePart(root, kCategoryPrefix + std::to_string(i));
        // Here a missing tab is passed over instead of ending the loop, because the index must
        // stay equal to the manager's main tab number.
        if (tab == nullptr)
            continue;
        if (auto* image = tab->GetComponent<Image>(); IsComposeLive(image))
            tabImages->At(i) = image;
        // Searched under the tab and not the window root, as the tabs share one label name.
        tabLabels->At(i) = ComposePartOf<Text>(tab, kTabLabelName);
        if (auto* button = tab->GetComponent<NuvraEngine::UI::Button>(); IsComposeLive(button))
        {
            auto* listener = Runtime::New<ComposeFilterListener>();
            listener->window = this;
            listener->index = i;
            // Cleared first, so running the setup again would not make one click choose the
            // category twice.
            button->get_onClick()->RemoveAllListeners();
            button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
                System::Delegate::Of<&ComposeFilterListener::ChooseCategory>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(),
                                                                            listener)));
        }
    }
    categoryExtra = FindComposePart(root, kCategoryExtraName);
    chain->cost = ComposePartOf<Text>(root, kCostName);
    chain->composable = ComposePartOf<Image>(root, kComposableName);
}

// Needs the widgets from InitWidgets. The callbacks given to the manager are plain functions that
// look the window up through GetLoaded on each call, so they hold no pointer to this window.
void ComposeWindow::OnInit()
{
    SetupFilterButtons();
    CraftWindowView view;
    view.isVisible = &ComposeViewVisible;
    view.redrawList = &ComposeViewRedraw;
    view.reselectEntry = &ComposeViewReselect;
    CraftMgr::InstallView(view);
    if (pathList != nullptr)
        pathList->EnsureInit();
    if (recipeList != nullptr)
        recipeList->EnsureInit();
}

// The first argument is the open mode, 0 when there is none. It is stored before Refresh, which
// does nothing for a mode other than 0.
void ComposeWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    CraftMgr::get_Instance()->SetOpenMode(args != nullptr && args->GetLength() > 0 ? args->At(0) : 0);
    Refresh();
}

// Hiding the window sets the keep state, so that the next Refresh redraws the rows and leaves the
// selection, mode and path as they were.
void ComposeWindow::OnVisible(bool visible)
{
    if (visible)
        Refresh();
    else
        CraftMgr::get_Instance()->SetKeepState(true);
}

void ComposeWindow::OnBackClick()
{
    // The keep state is cleared after GoBack: should going back hide the window through
    // OnVisible(false), which sets it, clearing first would be undone and the next opening would
    // not start fresh.
    UIMgr::get_Instance()->GoBack();
    CraftMgr::get_Instance()->SetKeepState(false);
}

// Rebuild comes before SelectMainTab, so the list is taken from the rebuilt data. Without the keep
// state the window starts over at category 0 and entry 0; with it the category stays and only the
// rows are redrawn.
void ComposeWindow::Refresh()
{
    CraftMgr* mgr = CraftMgr::get_Instance();
    if (mgr->GetOpenMode() != 0)
        return;
    mgr->Rebuild();
    if (!mgr->GetKeepState())
        category = 0;
    mgr->SetShownList(mgr->SelectMainTab(category));
    if (mgr->GetKeepState())
    {
        RefreshListRows();
        return;
    }
    ShowComposePart(categoryExtra, category == 1);
    HighlightTabs();
    SetupFilterButtons();
    ClearChoices();
    // Needs the shown list set above, since the index is looked up in it.
    SelectEntry(0);
    RefreshRecipeList();
}

// For a changed list: sets the new count, goes back to the first item and redraws. RefreshListRows
// is the lighter way when the list is the same and the scroll position should stay.
void ComposeWindow::RefreshRecipeList()
{
    if (recipeList == nullptr)
        return;
    recipeList->SetItemCount(kPerLine, CraftMgr::get_Instance()->GetShownCount(), false);
    recipeList->ScrollToItem(kPerLine, 0);
    recipeList->RefreshItems();
}

void ComposeWindow::RefreshListRows()
{
    if (recipeList != nullptr)
        recipeList->RefreshItems();
}

// Gives null for an index outside the stored buttons, including calls made before InitWidgets.
NuvraEngine::UI::Button* ComposeWindow::GetFilterButton(int32_t index) const
{
    return filterButtons != nullptr && index >= 0 && index < filterCount ? filterButtons->At(index) : nullptr;
}

void ComposeWindow::OnCategoryClick(int32_t tab)
{
    CraftMgr* mgr = CraftMgr::get_Instance();
    // A tab out of range becomes a null list and takes the same way out as an empty one: a tip is
    // shown, and category and shown list stay as they were.
    CraftEntryList* list = tab >= 0 && tab < CraftMgr::kMainTabCount ? mgr->SelectMainTab(tab) : nullptr;
    if (list == nullptr || list->GetCount() == 0)
    {
        TextUtil::ShowTip(kTipStyle, TextUtil::GetText(kEmptyListText));
        return;
    }
    category = tab;
    ShowComposePart(categoryExtra, category == 1);
    if (filterMenuOpen)
        ToggleFilterMenu();
    // The list is replaced before SelectEntry(0), which would otherwise pick the first entry of
    // the old list.
    mgr->SetShownList(list);
    HighlightTabs();
    SelectEntry(0);
    RefreshRecipeList();
}

void ComposeWindow::HighlightTabs()
{
    // tabLabels is created with the same length as tabImages, so this bound holds for both.
    for (int32_t i = 0; tabImages != nullptr && i < tabImages->GetLength(); ++i)
    {
        const bool current = i == category;
        if (Image* image = tabImages->At(i); IsComposeLive(image))
            image->set_color(ColorTable::Entry(current ? 1 : 45));
        if (Text* label = tabLabels->At(i); IsComposeLive(label))
            label->set_color(ColorTable::Entry(current ? 9 : 45));
    }
}

// Called from OnInit and again by each full Refresh, so the old listeners have to go first. With
// two Toggle calls on one button, a click would open the menu and close it again.
void ComposeWindow::SetupFilterButtons()
{
    for (int32_t i = 0; i < filterCount; ++i)
    {
        NuvraEngine::UI::Button* button = filterButtons->At(i);
        auto* listener = Runtime::New<ComposeFilterListener>();
        listener->window = this;
        listener->index = i;
        auto* onClick = button->get_onClick();
        onClick->RemoveAllListeners();
        onClick->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(System::Delegate::Of<&ComposeFilterListener::Toggle>(
            Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), listener)));
        // The same listener object serves both handlers: every filter button toggles the menu and
        // also passes its index to OnFilterClick.
        onClick->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(System::Delegate::Of<&ComposeFilterListener::Choose>(
            Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), listener)));
    }
}

// Reads filterMenuOpen as the state before the click: false means the menu is about to open. The
// first button stays in place and changes its colour, the others move.
void ComposeWindow::ToggleFilterMenu()
{
    if (filterCount == 0)
        return;
    const NuvraEngine::Color lit{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1.0f};
    const NuvraEngine::Color dim{153 / 255.0f, 153 / 255.0f, 153 / 255.0f, 1.0f};
    // Dimmed when the menu opens, lit again when it folds.
    if (Image* first = filterButtons->At(0)->GetComponent<Image>(); IsComposeLive(first))
        first->set_color(filterMenuOpen ? lit : dim);
    if (filterCount > 1)
    {
        DG::Tweening::Sequence* fold = DG::Tweening::DOTween::Sequence();
        for (int32_t n = 1; n < filterCount; ++n)
        {
            // Folding in moves the last button first; all moves run together.
            const int32_t i = filterMenuOpen ? filterCount - n : n;
            // Opening places button i at i steps from the folded position, so button 3 ends at
            // kFoldedY + 3 * kFilterStep. Folding brings them all back to kFoldedY. With four
            // buttons the order is 1, 2, 3 when opening and 3, 2, 1 when folding.
            const float y = filterMenuOpen ? kFoldedY : kFoldedY + kFilterStep * static_cast<float>(i);
            DG::Tweening::Tweener* move =
                TweenShortcuts::DOLocalMove(filterButtons->At(i)->get_transform(), NuvraEngine::Vector3{0.0f, y, 0.0f}, kFoldSeconds);
            move->SetEase(DG::Tweening::Ease::Linear);
            fold->Join(move);
        }
    }
    // Flipped at once, not when the moves end, so a click during the animation already goes the
    // other way. It must come after the loop, which still needs the old value.
    filterMenuOpen = !filterMenuOpen;
}

void ComposeWindow::OnFilterClick(int32_t index)
{
    // The last filter index has no list of its own; a click on it just toggles the menu.
    if (index == kFilterCount - 1)
        return;
    CraftMgr* mgr = CraftMgr::get_Instance();
    const bool known = index >= 0 && index < kFilterCount - 1;
    // Buttons and kind tabs run in opposite order: index 0 takes the last kind tab, index 1 the
    // one before it. An unknown index gives null and ends in the tip below.
    CraftEntryList* list = known ? mgr->SelectKindTab(CraftMgr::kKindTabCount - 1 - index) : nullptr;
    if (list == nullptr || list->GetCount() == 0)
    {
        TextUtil::ShowTip(kTipStyle, TextUtil::GetText(kEmptyListText));
        return;
    }
    mgr->SetShownList(list);
    SelectEntry(0);
    RefreshRecipeList();
}

// Makes an entry of the shown list current. The path restarts with its product and recipe, and the
// choices start over. The list rows are not redrawn here, so the caller has to do that to move the
// highlight.
void ComposeWindow::SelectEntry(int32_t index)
{
    selectedIndex = index;
    CraftEntry* entry = nullptr;
    // In an empty list even index 0 fails. selectedIndex is stored by then, but card, path and
    // current recipe keep their old values.
    if (!CraftMgr::get_Instance()->TryGetShown(index, entry) || entry == nullptr)
        return;
    SetMode(0);
    if (card != nullptr)
        card->Show(entry->recipe.productItemId);
    path.Restart(entry->recipe.productItemId, entry->id);
    currentRecipe = entry->id;
    ClearChoices();
    // Comes after ClearChoices, so the recipe has an entry again; SetChoice ignores a recipe
    // without one.
    ResetChoices(currentRecipe);
}

// Mode 0 is the card, 1 the recipe chain, 2 the material panel; the panel with that index is shown
// and the others hidden. Modes 1 and 2 also show the path bar.
void ComposeWindow::SetMode(int32_t value)
{
    mode = value;
    if (mode == 1)
    {
        // In mode 1 the recipe at the path's depth becomes current, which is how lengthening,
        // going back and jumping take effect. A step with recipe 0 leaves the current one. Mode 2
        // does not touch it, so it stays the recipe whose material is being viewed.
        if (const uint16_t recipe = path.GetRecipe(path.GetDepth()); recipe != 0)
            currentRecipe = recipe;
        chain->Show(currentRecipe);
    }
    for (int32_t k = 0; modePanels != nullptr && k < kModeCount; ++k)
        ShowComposePart(modePanels->At(k), k == mode);
    ShowPathBar(mode == 1 || mode == 2);
}

// Besides showing the bar, this makes the chain's material slots clickable and lays out the path
// list. It runs on each SetMode, hence the listeners are cleared before one is added.
void ComposeWindow::ShowPathBar(bool show)
{
    ShowComposePart(pathBar, show);
    if (!show)
        return;
    for (int32_t i = 0; i < ComposeMaterialChain::kMaterials; ++i)
    {
        // Material i is slot i + 1, as slot 0 is the product; the listener gets i, the index
        // OnMaterialClick expects.
        GameObject* slot = chain->slots->At(i + 1);
        if (!IsComposeLive(slot))
            continue;
        auto* button = slot->GetComponent<NuvraEngine::UI::Button>();
        // The component is added at most once per slot, because later calls find it.
        if (!IsComposeLive(button))
            button = slot->AddComponent<NuvraEngine::UI::Button>();
        auto* listener = Runtime::New<ComposeFilterListener>();
        listener->window = this;
        listener->index = i;
        button->get_onClick()->RemoveAllListeners();
        button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&ComposeFilterListener::ChooseMaterial>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(),
                                                                        listener)));
    }
    if (pathList == nullptr)
        return;
    const ComposePath::ListLayout layout = path.Layout();
    // The line count is set before scrolling, so that the target line exists, and the rows are
    // redrawn last.
    pathList->SetLineCount(layout.lines, false);
    pathList->ScrollToLine(layout.firstLine, false);
    if (pathScroll != nullptr)
        pathScroll->set_enabled(layout.scrollable);
    pathList->RefreshItems();
}

// A click on a material has three outcomes: picking the unit to spend, the material's own recipe
// (mode 1) or the panel of its sources (mode 2). The slot is remembered because SetChoice later
// writes to it.
void ComposeWindow::OnMaterialClick(int32_t slot)
{
    if (slot >= 0 && slot < RecipeRow::kMaterialCount)
        materialSlot = slot;
    RecipeRow recipe{};
    // For an unknown recipe the row stays zeroed, so the material id is 0 and the click ends
    // below.
    CraftMgr::FindRecipeRow(currentRecipe, recipe);
    const RecipeMaterial material = recipe.materials[materialSlot];
    ItemRow item{};
    DataMgr* data = DataMgr::get_Instance();
    if (material.itemId == 0 || data->GetItemTable() == nullptr || !data->TryGetItem(material.itemId, item))
        return;
    // Picking a unit is offered only when enough are held. With 1 held of 2 needed, the click goes
    // on to show how the material can be got.
    if (IsComposeUnitKind(item.type) && item.grade >= kChoiceQuality && CraftMgr::CountHeld(material.itemId) >= material.count)
    {
        // The unit to spend is chosen in window 71 instead (its pick comes back through SetChoice).
        BagMgr::get_Instance()->ShowItemsForWindow91(material.itemId, GetChoice(currentRecipe, materialSlot));
        return;
    }
    if (panel != nullptr)
    {
        if (IsComposeLive(panel->title))
            panel->title->set_text(TextUtil::GetText(item.nameText));
        panel->Show(material.itemId);
    }
    CraftEntry* own = nullptr;
    // 0 stands for a material that no known recipe produces; it decides between mode 1 and mode 2
    // below.
    const uint16_t ownRecipe = CraftMgr::get_Instance()->TryGetByProduct(material.itemId, own) && own != nullptr ? own->id : 0;
    // If the path cannot take the step, the mode stays as it is, though the panel has already been
    // filled.
    if (!path.Lengthen(material.itemId, ownRecipe))
        return;
    if (ownRecipe == 0)
    {
        SetMode(2);
        return;
    }
    // Gives the material's recipe an entry of empty choices before SetMode(1) makes it current.
    ResetChoices(ownRecipe);
    SetMode(1);
}

// In mode 2 the last step is the viewed material, so it is dropped to return to the recipe that
// uses it. In mode 1 the path is kept and the chain is just shown again.
void ComposeWindow::OnPathBack()
{
    if (mode == 2)
        path.Back();
    SetMode(1);
}

void ComposeWindow::OnPathItem(int32_t step)
{
    // Only earlier steps can be jumped to: at depth 2, steps 0 and 1 work, while 2 is already
    // current.
    if (step == path.GetDepth() || step < 0 || step > path.GetDepth())
        return;
    path.JumpTo(step);
    SetMode(1);
}

// -1 means no unit chosen. The index operator adds the entry if the recipe has none yet.
void ComposeWindow::ResetChoices(uint16_t recipeId)
{
    choices[recipeId].fill(-1);
}

// The unit goes to the current recipe and the last clicked slot, so neither may change between
// opening the item choice and its answer. A recipe without an entry is ignored.
void ComposeWindow::SetChoice(int32_t unit)
{
    auto found = choices.find(currentRecipe);
    if (found != choices.end())
        found->second[static_cast<size_t>(materialSlot)] = unit;
}

// Gives -1 for an unknown recipe or slot too, the same value as for a slot without a choice.
int32_t ComposeWindow::GetChoice(uint16_t recipeId, int32_t slot) const
{
    auto found = choices.find(recipeId);
    return found != choices.end() && slot >= 0 && slot < RecipeRow::kMaterialCount ? found->second[static_cast<size_t>(slot)] : -1;
}

// Checks in order whether the recipe can be made, whether the coins cover its surcharge and
// whether it is rare. It then either asks through a dialog or composes at once. Nothing is sent
// from here; that is left to Compose.
void ComposeWindow::OnComposeClick()
{
    if (!CraftMgr::CanMake(currentRecipe))
    {
        TextUtil::ShowTip(kTipStyle, TextUtil::GetText(kCannotComposeText));
        return;
    }
    RecipeRow recipe{};
    CraftMgr::FindRecipeRow(currentRecipe, recipe);
    // The recipe's cost is paid in coins, the amount whose shortage is notice kind 3.
    if (PlayerDataMgr::get_Instance()->GetProgressValue() < recipe.surcharge)
    {
        RewardPromptUtil::ShowNotEnoughResource(kCoinShortageKind, 0);
        return;
    }
    // A unit material of at least the choice quality makes the recipe rare: composed once, after
    // the player confirms (the third button).
    bool rare = false;
    DataMgr* data = DataMgr::get_Instance();
    for (const RecipeMaterial& material : recipe.materials)
    {
        ItemRow item{};
        if (material.itemId != 0 && data->GetItemTable() != nullptr && data->TryGetItem(material.itemId, item) &&
            IsComposeUnitKind(item.type) && item.grade >= kChoiceQuality)
            rare = true;
    }
    auto* chosen = static_cast<DialogCallback*>(System::Delegate::Of<&ComposeCountChosen>(Runtime::ClassOf<DialogCallback>(), nullptr));
    // Set before a dialog opens, so ComposeCountChosen finds the window when the answer comes.
    s_CountAsker = this;
    if (rare)
    {
        PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kRareTitleText), TextUtil::GetText(kRareText), nullptr, 0,
                                                         nullptr, 0, TextUtil::GetEmptyText(), chosen, 1,
                                                         TextUtil::GetEmptyText(), kRareDialogStyle);
        return;
    }
    const int32_t most = CraftMgr::MostComposable(recipe);
    if (most <= 1)
    {
        // No dialog will answer in this case, so the pointer is cleared and one piece is composed
        // without asking.
        s_CountAsker = nullptr;
        Compose(1);
        return;
    }
    PromptMgr::get_Instance()->ShowNumberDialog(
        TextUtil::GetText(kCountTitleText), TextUtil::GetText(kCountText), 1, most, 1, nullptr, chosen, TextUtil::GetEmptyText());
}

// Turns a count into the request to the manager. After a dialog it runs later than the click, so
// it reads the current recipe and its row again and returns quietly if there is none or the count
// is below 1.
void ComposeWindow::Compose(int32_t count)
{
    if (count < 1 || currentRecipe == 0)
        return;
    RecipeRow recipe{};
    if (!CraftMgr::FindRecipeRow(currentRecipe, recipe))
        return;
    std::vector<ComposeMaterialInfo> materials;
    DataMgr* data = DataMgr::get_Instance();
    for (int32_t i = 0; i < RecipeRow::kMaterialCount; ++i)
    {
        const uint16_t itemId = recipe.materials[i].itemId;
        if (itemId == 0)
            continue;
        ComposeMaterialInfo info;
        // The original slot number is kept because unused slots are left out of the list:
        // materials in slots 0 and 2 give two entries that still say 0 and 2, matching the indexes
        // of picked.
        info.slot = static_cast<uint8_t>(i);
        info.itemId = itemId;
        ItemRow item{};
        info.exists = data->GetItemTable() != nullptr && data->TryGetItem(itemId, item);
        info.kind = item.type;
        info.quality = item.grade;
        // Collects the slot ids of the held entries as the units to spend from. No list leaves the
        // units empty.
        if (System::Collections::Generic::List<TableEntryRecord*>* held = CraftMgr::HeldEntriesOf(itemId))
            for (int32_t k = 0; k < held->GetCount(); ++k)
                info.units.push_back(held->Get(k)->get_SlotId());
        materials.push_back(std::move(info));
    }
    // The index operator would add zeros for a recipe without an entry, and 0 is not the -1 of no
    // choice. ResetChoices therefore has to run for a recipe before it is composed, as SelectEntry
    // and OnMaterialClick do.
    std::array<int32_t, RecipeRow::kMaterialCount>& slotChoices = choices[currentRecipe];
    int32_t picked[RecipeRow::kMaterialCount];
    std::copy(slotChoices.begin(), slotChoices.end(), picked);
    const auto batches = CraftMgr::BuildBatches(materials, count, kChoiceQuality, picked);
    // Copied back, so what BuildBatches leaves in picked becomes the recipe's stored choices.
    std::copy(std::begin(picked), std::end(picked), slotChoices.begin());
    // The count travels in one byte; without the limit of 255, a count of 256 would wrap to 0.
    CraftMgr::SendMake(static_cast<uint8_t>(kWindowId), currentRecipe, static_cast<uint8_t>(std::min(count, 255)), batches);
}

void ComposeWindow::RegisterClass(Runtime::ClassBuilder<ComposeWindow>& builder)
{
    builder.Field("chain", &ComposeWindow::chain);
    builder.Field("panel", &ComposeWindow::panel);
    builder.Field("card", &ComposeWindow::card);
    builder.Field("recipeList", &ComposeWindow::recipeList);
    builder.Field("pathBar", &ComposeWindow::pathBar);
    builder.Field("pathList", &ComposeWindow::pathList);
    builder.Field("pathScroll", &ComposeWindow::pathScroll);
    builder.Field("modePanels", &ComposeWindow::modePanels);
    builder.Field("filterButtons", &ComposeWindow::filterButtons);
    builder.Field("tabImages", &ComposeWindow::tabImages);
    builder.Field("tabLabels", &ComposeWindow::tabLabels);
    builder.Field("categoryExtra", &ComposeWindow::categoryExtra);
    // These three handlers are registered by name. Tab, filter and material clicks instead reach
    // the window through the listener objects created in code.
    builder.Method<&ComposeWindow::OnComposeClick>("OnComposeClick");
    builder.Method<&ComposeWindow::OnPathBack>("OnPathBack");
    builder.Method<&ComposeWindow::OnBackClick>("OnBackClick");
}

void RegisterComposeWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a call arriving while they run returns at once.
    s_Registered = true;
    RegisterGameUIClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The helper types come ahead of ComposeWindow, whose chain and panel fields refer to them.
    Runtime::RegisterClass<ComposeMaterialChain, System::Object>(game, "", "ComposeMaterialChain");
    Runtime::RegisterClass<ComposeMaterialPanel, System::Object>(game, "", "ComposeMaterialPanel");
    Runtime::RegisterClass<ComposeFilterListener, System::Object>(game, "", "ComposeFilterListener");
    Runtime::RegisterClass<ComposeWindow, WindowBase>(game, "", "ComposeWindow");
    RegisterComposeCellClasses();
    RegisterComposeRecipeCardClasses();
}
