/*
 * Runs the draw window: tabs for the kinds of pool, featured characters, ticket and paid draws, a
 * catalogue list and a level panel. Pools, balances and results are kept in DrawPoolMgr; the
 * window sends it requests and redraws when its changes reach OnGameEvent, subscribed in OnInit. A
 * draw passes the ticket or price test, then the bag and unit capacity tests, each of which can
 * divert it to a tip or dialog, and ends in DrawWithMode. DrawCatalogueLine fills its cells by
 * finding the window and calling back into it. Widgets may be null, and the small helpers skip
 * those.
 */
#include "game/features/shop/views/DrawWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/core/Random.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/features/shop/DrawPoolMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>
#include <vector>

using DrawButton = NuvraEngine::UI::Button;
using DrawGraphic = NuvraEngine::UI::Graphic;
using DrawText = NuvraEngine::UI::Text;
using DrawObject = NuvraEngine::GameObject;

namespace
{
// Shared by all instances of the window. Its members are tested for null before each use, so the
// window works without models until SetModelHooks has been called.
DrawWindow::ModelHooks s_ModelHooks;
constexpr char kWindowName[] = "Wi073Draw";
constexpr char kLevelPrefix[] = "Lv.";
constexpr uint32_t kNoTicketsText = 28020;
constexpr uint16_t kFirstVisitMark = 1008;

// The null test behind the helpers below. It also serves for arrays of widgets, which a prefab may
// leave unset.
template <class T>
bool Present(T* widget)
{
    return widget != nullptr;
}

void ShowObject(DrawObject* object, bool shown)
{
    if (Present(object))
        object->SetActive(shown);
}

// Switches the component's whole game object, so anything else on that object is shown or hidden
// with it.
template <class T>
void ShowWidget(T* widget, bool shown)
{
    if (Present(widget))
        widget->get_gameObject()->SetActive(shown);
}

void PutText(DrawText* text, System::String* value)
{
    if (Present(text))
        text->set_text(value);
}

void Tint(DrawGraphic* graphic, const NuvraEngine::Color& colour)
{
    if (Present(graphic))
        graphic->set_color(colour);
}

// Takes 64 bits so that uint32_t amounts above 2147483647 print as they are instead of turning
// negative.
System::String* DecimalText(int64_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}

// An empty list gives an array of length 0, not null, as for text 20093.
System::ArrayOf<System::Object*>* TextArgs(std::initializer_list<System::Object*> values)
{
    auto* args = System::ArrayOf<System::Object*>::New(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (System::Object* value : values)
        args->At(i++) = value;
    return args;
}

NuvraEngine::Color WhiteColour()
{
    return ColorTable::FromBytes(255, 255, 255, 255);
}

NuvraEngine::Color GreyColour()
{
    return ColorTable::FromBytes(153, 153, 153, 255);
}

NuvraEngine::Color RedColour()
{
    return ColorTable::FromBytes(255, 0, 0, 255);
}

// The method is a template argument, so a handler with a different signature does not compile. Its
// int32_t receives the number given next to the callback in the dialog call, here a draw mode or
// 0.
template <void (DrawWindow::*Method)(System::Object*, int32_t)>
DialogCallback* DialogAction(DrawWindow* window)
{
    return static_cast<DialogCallback*>(System::Delegate::Of<Method>(Runtime::ClassOf<DialogCallback>(), window));
}

// Every runtime listener removed, then one calling the method with the value.
template <void (DrawWindow::*Method)(int32_t)>
void BindIntClick(DrawButton* button, DrawWindow* window, int32_t value)
{
    if (!Present(button))
        return;
    using IntAction = NuvraEngine::Events::EngineAction1<int32_t>;
    GameUtil::BindClickInt(button, static_cast<IntAction*>(System::Delegate::Of<Method>(Runtime::ClassOf<IntAction>(), window)),
                           value);
}

// Changes the clicks and the look together: a disabled button ignores clicks, and both its picture
// and its first label turn grey.
void EnableDrawButton(DrawButton* button, bool enabled)
{
    if (!Present(button))
        return;
    button->set_interactable(enabled);
    Tint(button->get_image(), enabled ? ColorTable::FromBytes(245, 245, 245, 255) : GreyColour());
    Tint(button->GetComponentInChildren<DrawText>(), enabled ? ColorTable::FromBytes(245, 245, 245, 255) : GreyColour());
}

DrawPoolMgr* DrawPools()
{
    return DrawPoolMgr::get_Instance();
}

// The named child's component; null without such a child.
template <class T>
T* ChildOf(DrawObject* parent, const char* name)
{
    NuvraEngine::Transform* child = parent->get_transform()->Find(System::String::NewUtf8(name));
    return child == nullptr ? nullptr : child->get_gameObject()->GetComponent<T>();
}

DrawObject* ChildObject(DrawObject* parent, const char* name)
{
    NuvraEngine::Transform* child = parent->get_transform()->Find(System::String::NewUtf8(name));
    return child == nullptr ? nullptr : child->get_gameObject();
}

// The cached UI picture of the name into the button's image; a picture not cached leaves it.
void SetButtonPicture(DrawButton* button, const char* name)
{
    if (!Present(button) || !Present(button->get_image()))
        return;
    // The cast to Image is unchecked, so the buttons passed here must have an Image as their
    // graphic.
    if (NuvraEngine::Sprite* sprite = UIMgr::GetCachedAsset(System::String::NewUtf8(name)))
        static_cast<NuvraEngine::UI::Image*>(button->get_image())->set_sprite(sprite);
}
} // namespace

// Entry 0 is the plain tint, 1 to 3 tint catalogue cells and 4 to 6 colour the names in them; see
// the grade switch in FillCatalogueSlots. An index outside the table gives white.
NuvraEngine::Color DrawWindow::ClassColor(int32_t entry)
{
    static const NuvraEngine::Color kColours[] = {
        {1.0f, 232 / 255.0f, 193 / 255.0f, 1.0f},
        {229 / 255.0f, 203 / 255.0f, 89 / 255.0f, 160 / 255.0f},
        {120 / 255.0f, 75 / 255.0f, 124 / 255.0f, 160 / 255.0f},
        {37 / 255.0f, 97 / 255.0f, 122 / 255.0f, 160 / 255.0f},
        {1.0f, 285 / 255.0f, 0.0f, 1.0f},
        {228 / 255.0f, 114 / 255.0f, 1.0f, 1.0f},
        {92 / 255.0f, 203 / 255.0f, 1.0f, 1.0f},
    };
    return entry >= 0 && entry < 7 ? kColours[entry] : WhiteColour();
}

// Kinds count from 1, so kind 1 gives 20094. Kind 0, negative kinds and kinds past kKindCount get
// the fallback text 36204.
uint32_t DrawWindow::KindNameId(int32_t kind)
{
    return kind >= 1 && kind <= kKindCount ? 20093u + static_cast<uint32_t>(kind) : 36204u;
}

System::String* DrawWindow::KindName(int32_t kind)
{
    return TextUtil::GetText(KindNameId(kind));
}

// The result lies between 1 and 10 and is never 0: 0 gives 10, 7 gives 3, 10 gives 10 again and 13
// gives 7.
int32_t DrawWindow::DrawsToNextTen(int32_t n)
{
    return n <= 0 ? 10 : 10 - n % 10;
}

bool DrawWindow::HasTickets(int32_t n)
{
    return BagMgr::get_Instance()->CountOfId(kTicketItem) >= n;
}

System::String* DrawWindow::GetWindowName()
{
    return System::String::NewUtf8(kWindowName);
}

// Subscribes to the pool manager, which OnDestroy undoes. firstBuild is set here so that the first
// OnVisible builds the tabs and slots.
void DrawWindow::OnInit()
{
    DrawPoolMgr::get_Instance()->Changes().AddListener(this);
    firstBuild = true;
    SetStaticLabels();
    if (Present(catalogueList))
        catalogueList->EnsureInit();
}

// The way back from the pool manager: requests sent by the window are answered by changes of these
// kinds, each of which redraws just its own part.
void DrawWindow::OnGameEvent(DrawPoolChange change)
{
    switch (change.kind)
    {
    case DrawPoolChangeKind::Results:
        // The results and the message stored here are what a Presentation change shows, so Results
        // has to come before it.
        StoreResults(change.results);
        SetResultMessage(BuildResultMessage(change.results));
        break;
    case DrawPoolChangeKind::Presentation:
        // A special presentation opens the tip panel first; the rewards then wait until
        // OnTipClosed.
        if (change.special)
            ShowTip();
        else
            ShowRewards(GetResultMessage(), DrawPoolMgr::kManyItemsText);
        break;
    // The change carries a running count and the label shows what is left to the next ten, so a
    // value of 7 shows 3.
    case DrawPoolChangeKind::DrawsLeft: SetDrawsLeft(DrawsToNextTen(change.value)); break;
    case DrawPoolChangeKind::Balances: SetBalances(change.tickets, change.currency); break;
    case DrawPoolChangeKind::KindLevel: ShowKindLevel(change.value, change.levelPanelShown); break;
    case DrawPoolChangeKind::Reselect: ReselectKind(change.value); break;
    }
}

void DrawWindow::OnDestroy()
{
    // The manager may already be gone when the window is destroyed, hence the test before it is
    // asked for.
    if (DrawPoolMgr::HasInstance())
        DrawPoolMgr::get_Instance()->Changes().RemoveListener(this);
}

void DrawWindow::SetStaticLabels()
{
    if (!Present(staticLabels))
        return;
    System::String* empty = TextUtil::GetEmptyText();
    // The position in this array is the position in staticLabels. Other methods write entries 6, 8
    // and 13 by number, so a label inserted in the middle would send their texts to the wrong
    // widgets.
    System::String* labels[kLabelCount] = {
        TextUtil::GetText(20086),
        TextUtil::GetText(20087),
        TextUtil::GetText(20088),
        TextUtil::GetText(20090),
        TextUtil::GetText(36205),
        TextUtil::GetText(36205),
        DecimalText(10),
        TextUtil::GetText(20089, TextArgs({empty})),
        TextUtil::GetText(20093, TextArgs({})),
        TextUtil::GetText(20091),
        TextUtil::GetText(20099, TextArgs({Runtime::Box(23), Runtime::Box(59)})),
        TextUtil::GetText(20488),
        TextUtil::GetText(20105),
        TextUtil::GetText(20082),
        TextUtil::GetText(20105),
        TextUtil::GetText(20108),
    };
    // Bounded by both lengths, so a prefab with fewer labels gets the first ones and the rest are
    // dropped.
    for (int32_t i = 0; i < kLabelCount && i < staticLabels->GetLength(); ++i)
        PutText(staticLabels->At(i), labels[i]);
}

// Sets the window up again for each showing: pool and tab, built widgets, panels, texts, then the
// requests for costs, balances and pool values. Hiding needs no work.
void DrawWindow::OnVisible(bool shown)
{
    if (!shown)
        return;
    DrawPoolMgr* pools = DrawPools();
    // The pool is chosen on the first showing and after the back button has cleared the flag.
    // Other showings keep the tab the player was on.
    if (!kindsReady)
    {
        pools->SetPool(static_cast<uint8_t>(DrawPoolMgr::CurrentPool()));
        pools->SetSelectedTab(static_cast<uint8_t>(pools->GetPool()));
        kindsReady = true;
    }
    // Has to come before FillFeatured and UpdateKindTabs: it may create the slots and tabs they
    // draw on, and it fills the unlock flags that UpdateKindTabs reads.
    BuildOnce();
    const int32_t selected = pools->GetSelectedTab();
    ShowKindTitle(selected, true);
    FillFeatured(selected);
    UpdateKindTabs(pools->GetPool());
    // Closes whatever an earlier showing left open, so the window starts on its main panel.
    ShowObject(levelPanel, false);
    ShowObject(cataloguePanel, false);
    ShowObject(infoPanelA, false);
    ShowObject(infoPanelB, false);
    ShowObject(extraPanel, false);
    ShowObject(tipPanel, false);
    ShowObject(mainPanel, true);
    ShowUnlockTexts();
    RequestActionCosts();
    // An empty message refreshes the numbers without a tip.
    ShowCounts(TextUtil::GetEmptyText());
    ApplyViewToggle();
    ShowObject(resultMark, false);
    pools->RefreshBalances();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (!player->IsFlagSet(kFirstVisitMark))
        player->SetFlag(kFirstVisitMark, true);
    const int32_t active = pools->GetPool();
    // FillFeatured has just built the rows for the selected tab, which can be a locked kind and
    // differ from the active pool. They are built again here for the pool that draws go to.
    pools->RebuildGradeRows(static_cast<uint8_t>(active));
    pools->RequestPoolPairVar(active);
    pools->RequestPoolShortVar(active, 0);
}

// The names, unlock flags and clones are made on the first call; the tabs' labels and clicks are
// set on each call.
void DrawWindow::BuildOnce()
{
    if (firstBuild)
    {
        firstBuild = false;
        // Kinds start at 1 and the array at 0, hence k - 1 here and i + 1 in RebindKindTabs and
        // UpdateKindTabs.
        for (int32_t k = 1; k <= kKindCount; ++k)
            kindInfos[k - 1] = DrawKindInfo{KindName(k), DrawPoolMgr::GetPoolUnlockFlag(static_cast<uint8_t>(k))};
        // A prefab without rows of its own stores none, or an empty array.
        if ((!Present(kindTabs) || kindTabs->GetLength() == 0) && Present(kindTabTemplate))
            CloneKindTabs();
        if ((!Present(featuredSlots) || featuredSlots->GetLength() == 0) && Present(featuredSlotTemplate))
            CloneFeaturedSlots();
    }
    RebindKindTabs();
}

// Makes one tab per kind beside the template and finds its parts by child name. A part the prefab
// lacks stays null and the helpers skip it.
void DrawWindow::CloneKindTabs()
{
    using namespace DrawWindowLayout;
    kindTabs = System::ArrayOf<DrawKindTab>::New(kKindCount);
    for (int32_t i = 0; i < kKindCount; ++i)
    {
        DrawObject* clone = GameUtil::CloneBeside(kindTabTemplate, nullptr);
        // A copy takes over the template's active state, so it is switched on explicitly in case
        // the template is hidden.
        clone->SetActive(true);
        // A reference into the array, so the assignments below fill the stored element and not a
        // copy.
        DrawKindTab& tab = kindTabs->At(i);
        tab.button = clone->GetComponent<DrawButton>();
        tab.picture = ChildOf<NuvraEngine::UI::Image>(clone, kTabPicture);
        tab.lockMark = ChildOf<NuvraEngine::UI::Image>(clone, kTabLock);
        tab.image = ChildOf<NuvraEngine::UI::Image>(clone, kTabImage);
        tab.label = ChildOf<DrawText>(clone, kTabLabel);
        tab.markA = ChildObject(clone, kTabMarkA);
        tab.markB = ChildObject(clone, kTabMarkB);
    }
    // Hidden once the copies exist; otherwise it would stand among them as an extra tab.
    kindTabTemplate->SetActive(false);
}

// Works like CloneKindTabs, but also keeps the clone itself as root, which lets FillFeatured hide
// a whole slot in one step.
void DrawWindow::CloneFeaturedSlots()
{
    using namespace DrawWindowLayout;
    featuredSlots = System::ArrayOf<FeaturedSlot>::New(kFeaturedCount);
    for (int32_t i = 0; i < kFeaturedCount; ++i)
    {
        DrawObject* clone = GameUtil::CloneBeside(featuredSlotTemplate, nullptr);
        clone->SetActive(true);
        FeaturedSlot& slot = featuredSlots->At(i);
        slot.root = clone;
        slot.name = ChildOf<DrawText>(clone, kSlotName);
        slot.portrait = ChildOf<NuvraEngine::UI::Image>(clone, kSlotPortrait);
        slot.frame = ChildOf<NuvraEngine::UI::Image>(clone, kSlotFrame);
        slot.button = ChildOf<DrawButton>(clone, kSlotButton);
        slot.model = ChildOf<NuvraEngine::Transform>(clone, kSlotModel);
    }
    featuredSlotTemplate->SetActive(false);
}

// Runs on each showing. BindIntClick drops the old listener first, so repeated binding does not
// make one click count twice.
void DrawWindow::RebindKindTabs()
{
    if (!Present(kindTabs))
        return;
    for (int32_t i = 0; i < kKindCount && i < kindTabs->GetLength(); ++i)
    {
        const DrawKindTab& tab = kindTabs->At(i);
        PutText(tab.label, KindName(i + 1));
        BindIntClick<&DrawWindow::SelectKind>(tab.button, this, i + 1);
    }
}

void DrawWindow::ShowKindTitle(int32_t kind, bool shown)
{
    PutText(kindTitleText, KindName(kind));
    ShowObject(kindTitleObject, shown);
}

// Fills the slots from the category 2 rows of the kind, starts the model loads and sets the
// overflow marks. It leaves the manager's rows built for this kind, even when another pool is the
// active one.
void DrawWindow::FillFeatured(int32_t kind)
{
    // A load still running for the last kind would show its model under this kind's figure.
    CoroutineMgr::StopByContext(this);
    DrawPoolMgr* pools = DrawPools();
    pools->RebuildGradeRows(static_cast<uint8_t>(kind));
    // A reference to the manager's own rows, which RebuildGradeRows replaces; nothing in the loop
    // below may rebuild them.
    const DrawPoolMgr::PoolRows& rows = pools->GetGradeRows(2);
    const int32_t slotCount = Present(featuredSlots) ? featuredSlots->GetLength() : 0;
    // Every slot is hidden before the used ones are shown, so a kind with fewer characters leaves
    // none of the last kind's behind.
    for (int32_t i = 0; i < slotCount; ++i)
        ShowObject(featuredSlots->At(i).root, false);
    // Past the row's ten slots the further characters are not shown (the catalogue lists them).
    const int32_t shownCount = std::min<int32_t>(static_cast<int32_t>(rows.size()), std::min(slotCount, kFeaturedCount));
    for (int32_t k = 0; k < shownCount; ++k)
    {
        const FeaturedSlot* slot = &featuredSlots->At(k);
        const uint16_t figureId = rows[static_cast<size_t>(k)].characterId;
        const CharacterRow& figure = DataMgr::get_Instance()->GetCharacter(figureId);
        ShowObject(slot->root, true);
        PutText(slot->name, TextUtil::GetText(figure.nameText));
        if (Present(slot->portrait))
            slot->portrait->set_sprite(GameUtil::GetCharacterIcon(figureId));
        // The frame sprites are numbered one above the character grades, so grade 3 asks for
        // sprite 4.
        if (Present(slot->frame))
            slot->frame->set_overrideSprite(GameUtil::GetSpriteByGrade(figure.grade + 1));
        BindIntClick<&DrawWindow::OnFeaturedClick>(slot->button, this, figureId);
        if (s_ModelHooks.load != nullptr && Present(slot->model))
        {
            // The last kind's model leaves first (a figure without one shows none).
            for (int32_t c = 0; c < slot->model->get_childCount(); ++c)
                slot->model->GetChild(c)->get_gameObject()->SetActive(false);
            // Started with the window as its context, which is what lets StopByContext cancel it
            // on the next kind or on leaving. A null routine means there is nothing to run for
            // this slot.
            if (System::Collections::IEnumerator* routine = s_ModelHooks.load(k, slot->model, figureId))
                CoroutineMgr::StartRoutine(routine, nullptr, this);
        }
    }
    // Both marks appear from the fifth character on: 4 rows leave them hidden, 5 show them.
    const bool overflow = rows.size() > 4;
    ShowObject(overflowMarkA, overflow);
    ShowObject(overflowMarkB, overflow);
}

// Replaces both hooks at once. A null load turns model loading off, and a null hide makes
// HideFeaturedModels return at once.
void DrawWindow::SetModelHooks(const ModelHooks& hooks)
{
    s_ModelHooks = hooks;
}

// Hides by running number, not by slot: two slots holding one model each lead to hide(0) and
// hide(1). Children that FillFeatured switched off are still counted, as they remain children.
void DrawWindow::HideFeaturedModels()
{
    if (s_ModelHooks.hide == nullptr || !Present(featuredSlots))
        return;
    // As many stage slots as the slots' containers hold models.
    int32_t models = 0;
    for (int32_t i = 0; i < featuredSlots->GetLength(); ++i)
        if (Present(featuredSlots->At(i).model))
            models += featuredSlots->At(i).model->get_childCount();
    for (int32_t j = 0; j < models; ++j)
        s_ModelHooks.hide(j);
}

// Draws the lock and highlight of each tab and then sets the draw buttons. The kind passed in is
// the one to highlight; the buttons follow the selected tab instead.
void DrawWindow::UpdateKindTabs(int32_t kind)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (Present(kindTabs))
    {
        for (int32_t i = 0; i < kKindCount && i < kindTabs->GetLength(); ++i)
        {
            const DrawKindTab* tab = &kindTabs->At(i);
            const uint16_t mark = kindInfos[i].unlockMarkId;
            // A mark of 0 means the kind needs no unlocking; otherwise it stays locked until the
            // player's flag is set.
            const bool locked = mark != 0 && !player->IsFlagSet(mark);
            ShowWidget(tab->lockMark, locked);
            // Each tab is first painted as unselected and the chosen one is painted over, so the
            // previously chosen tab loses its highlight without being remembered.
            Tint(tab->picture, ColorTable::FromBytes(80, 80, 80, 255));
            Tint(tab->label, GreyColour());
            ShowObject(tab->markA, false);
            ShowObject(tab->markB, false);
            // A locked kind is not highlighted even while it is the selected tab.
            if (i + 1 == kind && !locked)
            {
                Tint(tab->picture, WhiteColour());
                Tint(tab->label, WhiteColour());
                ShowObject(tab->markA, true);
                ShowObject(tab->markB, true);
            }
        }
    }
    // Asks about the selected tab, so a caller that changes the tab must call SetSelectedTab
    // before this method, as ReselectKind does.
    SetKindButtonsEnabled(DrawPools()->IsSelectedPoolOpen());
}

// Ticket buttons use picture A, paid buttons B, and all four C while disabled. The featured area
// goes along: a closed pool hides it and an open one brings it back.
void DrawWindow::SetKindButtonsEnabled(bool enabled)
{
    using namespace DrawWindowLayout;
    for (DrawButton* button : {drawOnceButton, drawTenButton, paidOnceButton, paidTenButton})
        EnableDrawButton(button, enabled);
    SetButtonPicture(drawOnceButton, enabled ? kPictureA : kPictureC);
    SetButtonPicture(drawTenButton, enabled ? kPictureA : kPictureC);
    SetButtonPicture(paidOnceButton, enabled ? kPictureB : kPictureC);
    SetButtonPicture(paidTenButton, enabled ? kPictureB : kPictureC);
    ShowObject(featuredArea, enabled);
}

// A click on the tab already shown is ignored, which spares the model loads and requests. The
// Reselect change goes directly to ReselectKind, so it redraws even the same kind.
void DrawWindow::SelectKind(int32_t kind)
{
    if (kind == DrawPools()->GetSelectedTab())
        return;
    ReselectKind(kind);
}

// Shows the kind in any case, but makes it the active pool just when it is open. For a locked kind
// the tab and the pool differ afterwards.
void DrawWindow::ReselectKind(int32_t kind)
{
    DrawPoolMgr* pools = DrawPools();
    if (kind < 1 || kind > kKindCount)
        return;
    FillFeatured(kind);
    // Must come before the IsSelectedPoolOpen calls below, which judge the tab set here.
    pools->SetSelectedTab(static_cast<uint8_t>(kind));
    ShowWidget(nextLevelText, pools->IsSelectedPoolOpen());
    ShowKindTitle(kind, true);
    if (pools->IsSelectedPoolOpen())
    {
        ShowTicketState(DrawPoolMgr::HasTicket6451());
        // The pool follows the tab, so the draw buttons now spend on this kind.
        pools->SetPool(static_cast<uint8_t>(kind));
        UpdateKindTabs(kind);
        pools->RequestPoolShortVar(kind, 0);
        pools->RequestPoolPairVar(kind);
        return;
    }
    UpdateKindTabs(kind);
    pools->ShowLockedPoolTip();
    // The locked kind stays on screen, but the active pool goes back to the current one, so that
    // later draws and requests do not name a locked pool.
    pools->SetPool(static_cast<uint8_t>(DrawPoolMgr::CurrentPool()));
    ShowTicketState(false);
}

void DrawWindow::OnViewToggle(int32_t state)
{
    viewToggle = state;
    ApplyViewToggle();
}

void DrawWindow::ApplyViewToggle()
{
    // State 0 selects view B and any other value view A; the two graphics and objects are set as
    // opposites, so exactly one view is lit.
    const bool first = viewToggle != 0;
    Tint(viewGraphicA, first ? WhiteColour() : GreyColour());
    Tint(viewGraphicB, first ? GreyColour() : WhiteColour());
    ShowObject(viewObjectA, first);
    ShowObject(viewObjectB, !first);
}

// Opens the character's window with the featured area hidden behind it; OnDetailClosed shows the
// area again. If the selected row is not flagged, just a tip appears and nothing is hidden.
void DrawWindow::OnFeaturedClick(int32_t figureId)
{
    if (!DrawPools()->IsSelectedRowFlagged())
    {
        TextUtil::ShowTip(7, TextUtil::GetText(39125));
        return;
    }
    ShowObject(featuredArea, false);
    auto* closed = static_cast<EntryWindowCallback*>(
        System::Delegate::Of<&DrawWindow::OnDetailClosed>(Runtime::ClassOf<EntryWindowCallback>(), this));
    EntryListMgr::get_Instance()->OpenWindow17WithTarget(figureId, closed);
}

void DrawWindow::OnDetailClosed()
{
    ShowObject(featuredArea, true);
}

// Passes no close callback, unlike OnFeaturedClick, because it hides nothing that would have to
// come back.
void DrawWindow::OnCatalogueClick(int32_t figureId)
{
    EntryListMgr::get_Instance()->OpenWindow17WithTarget(figureId, nullptr);
}

void DrawWindow::ShowUnlockTexts()
{
    PutText(unlockLabel, TextUtil::GetText(DrawPoolMgr::GetButtonTextId()));
    // The label array may be shorter than expected, so the length is tested before the fixed index
    // is used.
    if (Present(staticLabels) && staticLabels->GetLength() > 8)
        PutText(staticLabels->At(8), TextUtil::GetText(20093, TextArgs({})));
}

// Actions 2 and 3 are the paid single and the paid ten draw. The same numbers serve later as the
// draw modes passed to DrawWithMode.
void DrawWindow::RequestActionCosts()
{
    auto* ids = System::ArrayOf<ActionId>::New(2);
    ids->At(0) = 2;
    ids->At(1) = 3;
    auto* done = static_cast<IdsCallback*>(
        System::Delegate::Of<&DrawWindow::OnActionCostsLoaded>(Runtime::ClassOf<IdsCallback>(), this));
    PaidActionMgr::get_Instance()->RequestMany(ids, done, false, nullptr);
}

// On failure both prices are blanked, so the player is not shown a figure that could not be
// loaded.
void DrawWindow::OnActionCostsLoaded(bool ok, System::ArrayOf<int32_t>*)
{
    if (ok)
    {
        SetCostLabels();
        return;
    }
    PutText(paidOnceCostLabel, TextUtil::GetEmptyText());
    PutText(paidTenCostLabel, TextUtil::GetEmptyText());
}

// Reads the amounts PaidActionMgr holds now. ShowCounts also calls it, so the labels may be set
// before the answer to RequestActionCosts and again with it.
void DrawWindow::SetCostLabels()
{
    const PaidActionMgr* paid = PaidActionMgr::get_Instance();
    PutText(paidOnceCostLabel, DecimalText(static_cast<uint32_t>(paid->GetCostAmount(2))));
    PutText(paidTenCostLabel, DecimalText(static_cast<uint32_t>(paid->GetCostAmount(3))));
}

// Refreshes the draw counts, ticket marks and prices, and shows the message as a tip if it has
// one. Draw uses it to say that tickets are lacking.
void DrawWindow::ShowCounts(System::String* message)
{
    PutText(drawOnceCountLabel, DecimalText(1));
    DrawPools()->RequestCounterVars(2);
    ShowTicketState(DrawPoolMgr::HasTicket6451());
    PutText(drawTenCountLabel, DecimalText(10));
    // ShowTicketState has coloured both draws by whether a ticket is owned at all; the ten draw is
    // corrected afterwards. With 3 tickets the single count ends white, the ten count red and its
    // mark hidden.
    const bool ten = DrawPoolMgr::GetTicketCount6451() >= 10;
    ShowObject(tenTicketMark, ten);
    Tint(drawTenCountLabel, ten ? WhiteColour() : RedColour());
    SetCostLabels();
    // The showing's own refresh has nothing to say.
    if (message != nullptr && message->GetLength() != 0)
        TextUtil::ShowTip(7, message);
}

// Uses one answer for both draws. ShowCounts refines the ten draw after calling this, so the order
// of the two must stay.
void DrawWindow::ShowTicketState(bool owned)
{
    ShowObject(ticketMarkA, owned);
    ShowObject(ticketMarkB, owned);
    ShowObject(tenTicketMark, owned);
    Tint(drawOnceCountLabel, owned ? WhiteColour() : RedColour());
    Tint(drawTenCountLabel, owned ? WhiteColour() : RedColour());
}

// The index says which button was pressed. Cases 8 and 9 hide the featured area; case 5 returns to
// the main panel and gets the area back through UpdateKindTabs.
void DrawWindow::OnButton(int32_t index)
{
    DrawPoolMgr* pools = DrawPools();
    switch (index)
    {
    case 0:
        ShowObject(mainPanel, false);
        // The loads are stopped before the models are hidden, so none finishes afterwards and puts
        // a model back.
        CoroutineMgr::StopByContext(this);
        HideFeaturedModels();
        if (UIMgr::HasInstance())
            UIMgr::get_Instance()->GoBack();
        // Makes the next showing choose the pool anew instead of returning to the last tab.
        kindsReady = false;
        break;
    case 1:
        // The second argument is the draw mode: 0 and 1 are the single and ten draws by ticket, 2
        // and 3 the paid ones.
        Draw(1, 0);
        break;
    case 2:
        Draw(10, 1);
        break;
    case 3:
    case 4:
    {
        // The price is requested before anything is offered; OnPaidDrawReady goes on from there.
        // Button 3 asks for action 2 and button 4 for action 3, hence index - 1.
        auto* ready = static_cast<IdsCallback*>(
            System::Delegate::Of<&DrawWindow::OnPaidDrawReady>(Runtime::ClassOf<IdsCallback>(), this));
        PaidActionMgr::get_Instance()->RequestOne(index - 1, ready, false, 0);
        break;
    }
    case 5:
        ShowObject(mainPanel, true);
        ShowObject(levelPanel, false);
        ShowObject(cataloguePanel, false);
        ShowKindTitle(pools->GetSelectedTab(), true);
        UpdateKindTabs(pools->GetPool());
        break;
    case 8:
        ShowObject(featuredArea, false);
        ShowObject(kindTitleObject, false);
        // Lists the active pool, which differs from the selected tab while a locked kind is shown.
        ShowCatalogue(pools->GetPool());
        break;
    case 9:
        ShowObject(featuredArea, false);
        ShowObject(kindTitleObject, false);
        pools->RequestPoolShortVar(pools->GetPool(), 1);
        break;
    case 12:
        pools->UsePoolTicket();
        break;
    case 13:
        ShowObject(extraPanel, false);
        ShowObject(resultMark, false);
        break;
    default:
        // 6, 7, 10, 11 and anything past 13: nothing.
        break;
    }
}

// Tests the tickets, then the bag, and leaves the unit capacity to ContinueDraw. The first test
// that fails ends the draw with its own tip or dialog, so the player sees one at a time.
void DrawWindow::Draw(int32_t n, uint8_t mode)
{
    const int32_t kind = DrawPools()->GetPool();
    if (kind < 1 || kind > kKindCount)
        return;
    if (!HasTickets(n))
    {
        ShowCounts(TextUtil::GetText(kNoTicketsText));
        return;
    }
    if (BagMgr::get_Instance()->IsFull())
    {
        // The mode travels with the dialog, so that choosing to go on resumes the same draw in
        // ContinueDraw.
        OfferBagFull(mode);
        return;
    }
    ContinueDraw(nullptr, mode);
}

// Entered from Draw and from the bag dialog, whose object argument is unused. The bag is not
// tested again, since the player may have chosen to go on with a full one.
void DrawWindow::ContinueDraw(System::Object*, int32_t mode)
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (player->GetUnitCount() < player->GetUnitCapacity())
        DrawWithMode(nullptr, mode);
    else
        OfferSlotsFull(mode);
}

// All four modes end here. The pool is read when the request is sent, not when the button was
// pressed, so after a dialog it is the pool active at that time.
void DrawWindow::DrawWithMode(System::Object*, int32_t mode)
{
    if (mode < 0 || mode > 3)
        return;
    DrawPools()->RequestDraw(static_cast<uint8_t>(DrawPools()->GetPool()), static_cast<uint8_t>(mode));
}

void DrawWindow::OpenBag(System::Object*, int32_t)
{
    BagMgr::OpenWindow71ForKind(Window71Mode::Features);
}

// Offers to open the bag or to go on. Going on still passes the unit capacity test, so a second
// dialog can follow.
void DrawWindow::OfferBagFull(int32_t mode)
{
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(28097), TextUtil::GetText(38144), nullptr, 0,
                                                     DialogAction<&DrawWindow::OpenBag>(this), 0, TextUtil::GetText(38142),
                                                     DialogAction<&DrawWindow::ContinueDraw>(this), mode, TextUtil::GetText(38143), 4);
}

// The choices are in the opposite order to OfferBagFull: going on comes first, the bag second.
// Going on calls DrawWithMode directly, because ContinueDraw would find the same full capacity and
// ask again.
void DrawWindow::OfferSlotsFull(int32_t mode)
{
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(28010), TextUtil::GetText(28011), nullptr, 0,
                                                     DialogAction<&DrawWindow::DrawWithMode>(this), mode, TextUtil::GetText(28013),
                                                     DialogAction<&DrawWindow::OpenBag>(this), 0, TextUtil::GetText(38142), 4);
}

// Second half of a paid draw, run once the price is known. The tests are price, bag and unit
// capacity, in that order, with the action number used as the draw mode throughout.
void DrawWindow::OnPaidDrawReady(bool ok, System::ArrayOf<int32_t>* ids)
{
    // Length is tested before the first element is read, and an answer for any action other than
    // the two paid draws is ignored.
    if (!ok || ids == nullptr || ids->GetLength() == 0 || (ids->At(0) != 2 && ids->At(0) != 3))
        return;
    const int32_t action = ids->At(0);
    const int32_t kind = DrawPools()->GetPool();
    if (kind < 1 || kind > kKindCount)
        return;
    PromptMgr* prompts = PromptMgr::get_Instance();
    const uint32_t cost = static_cast<uint32_t>(PaidActionMgr::get_Instance()->GetCostAmount(action));
    // Compared as unsigned numbers, and an amount equal to the cost is enough.
    if (PlayerDataMgr::get_Instance()->GetResourceAmount(1) < cost)
    {
        prompts->ShowTwoButtonDialog(TextUtil::GetText(28098), TextUtil::GetText(28002), nullptr, 0,
                                     DialogAction<&DrawWindow::OpenBag>(this), 0, TextUtil::GetText(20004), 4);
        return;
    }
    if (BagMgr::get_Instance()->IsFull())
    {
        OfferBagFull(action);
        return;
    }
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (player->GetUnitCount() >= player->GetUnitCapacity())
    {
        OfferSlotsFull(action);
        return;
    }
    DrawWithMode(nullptr, action);
    DrawPools()->RequestCounterVars(static_cast<uint8_t>(action));
}

void DrawWindow::ShowCatalogue(int32_t kind)
{
    ShowObject(cataloguePanel, true);
    if (Present(staticLabels) && staticLabels->GetLength() > 13)
        PutText(staticLabels->At(13), TextUtil::GetText(20082));
    DrawPools()->RebuildGradeRows(static_cast<uint8_t>(kind));
    RefreshCatalogue();
}

// The two categories are counted in lines separately and then added, because FillCatalogueLine
// begins each one on a new line; a count from the joint size could come out too small.
int32_t DrawWindow::CountCatalogueLines()
{
    DrawPoolMgr* pools = DrawPools();
    pools->RebuildGradeRows(static_cast<uint8_t>(pools->GetPool()));
    return LineCount(static_cast<int32_t>(pools->GetGradeRows(1).size())) +
           LineCount(static_cast<int32_t>(pools->GetGradeRows(2).size()));
}

void DrawWindow::RefreshCatalogue()
{
    // Called before the list is tested because it also rebuilds the rows, which the lines read
    // when they are filled.
    const int32_t lines = CountCatalogueLines();
    if (!Present(catalogueList))
        return;
    // The new count is set first, then the list returns to the top, since the old position may lie
    // past the end of a shorter catalogue, and then the lines are filled.
    catalogueList->SetLineCount(lines);
    catalogueList->ScrollToLine(0);
    catalogueList->RefreshItems();
}

void DrawWindow::FillCatalogueLine(int32_t line, System::ArrayOf<CatalogueSlot>* slots)
{
    const DrawPoolMgr* pools = DrawPools();
    const int32_t topLines = LineCount(static_cast<int32_t>(pools->GetGradeRows(2).size()));
    const int32_t secondLines = LineCount(static_cast<int32_t>(pools->GetGradeRows(1).size()));
    if (line >= 0 && line < topLines)
        FillCatalogueSlots(slots, 2, line * kLineSlots);
    else if (line >= topLines && line < topLines + secondLines)
        FillCatalogueSlots(slots, 1, (line - topLines) * kLineSlots);
}

void DrawWindow::FillCatalogueSlots(System::ArrayOf<CatalogueSlot>* slots, int32_t category, int32_t first)
{
    if (!Present(slots))
        return;
    const DrawPoolMgr::PoolRows& rows = DrawPools()->GetGradeRows(category);
    // Starting value for a line whose first cell is already empty: tint 1 for category 2 and tint
    // 2 for category 1.
    NuvraEngine::Color lastTint = ClassColor(category == 2 ? 1 : 2);
    for (int32_t i = 0; i < kLineSlots && i < slots->GetLength(); ++i)
    {
        const CatalogueSlot* slot = &slots->At(i);
        // A line can be filled again with another index, so everything in the cell is hidden first
        // and just the parts this row uses are switched on again.
        ShowWidget(slot->button, false);
        ShowWidget(slot->frame, false);
        ShowWidget(slot->icon, false);
        ShowWidget(slot->quality, false);
        ShowWidget(slot->name, false);
        ShowWidget(slot->tintA, false);
        ShowWidget(slot->tintB, false);
        ShowWidget(slot->tintC, false);
        const size_t index = static_cast<size_t>(first + i);
        if (index >= rows.size())
        {
            // An empty frame of the category, tinted like the line's last filled cell.
            ShowWidget(slot->button, true);
            ShowWidget(slot->tintA, true);
            Tint(slot->tintA, lastTint);
            continue;
        }
        const uint16_t figureId = rows[index].characterId;
        const CharacterRow& figure = DataMgr::get_Instance()->GetCharacter(figureId);
        int32_t tint = 0;
        int32_t nameColour = 0;
        // The indices run against the grade: the tint is 4 - grade and the name colour 7 - grade,
        // so grade 3 gives 1 and 4.
        switch (figure.grade)
        {
        case 1:
            tint = 3;
            nameColour = 6;
            break;
        case 2:
            tint = 2;
            nameColour = 5;
            break;
        case 3:
            tint = 1;
            nameColour = 4;
            break;
        default:
            // Any other grade leaves the cell hidden and lastTint as it was.
            continue;
        }
        PutText(slot->name, TextUtil::GetText(figure.nameText));
        Tint(slot->name, ClassColor(nameColour));
        if (Present(slot->icon))
            slot->icon->set_sprite(GameUtil::GetCharacterIcon(figureId));
        if (Present(slot->frame))
            slot->frame->set_sprite(GameUtil::GetSpriteByGrade(figure.grade + 1));
        for (DrawGraphic* graphic : {slot->tintA, slot->tintB, slot->tintC})
            Tint(graphic, ClassColor(tint));
        lastTint = ClassColor(tint);
        // A character of grade 1 or with id 0 keeps its widgets hidden, although its texts and
        // sprites have been set and its tint is passed on to the empty cells after it.
        const bool listed = figure.grade != 1 && figureId != 0;
        ShowWidget(slot->button, listed);
        ShowWidget(slot->frame, listed);
        ShowWidget(slot->icon, listed);
        ShowWidget(slot->quality, listed);
        ShowWidget(slot->name, listed);
        BindIntClick<&DrawWindow::OnCatalogueClick>(slot->button, this, figureId);
        ShowWidget(slot->tintA, figure.grade != 1);
    }
}

// The level is that of the kind passed in, while the ticket item with its name, count and icon
// belongs to the active pool.
void DrawWindow::ShowKindLevel(int32_t kind, bool levelPanelVisible)
{
    DrawPoolMgr* pools = DrawPools();
    const int32_t level = pools->GetPoolPairEntry(kind).first;
    const uint16_t item = DrawPoolMgr::PoolTicketId(pools->GetPool());
    const ItemRow& row = DataMgr::get_Instance()->GetItem(item);
    ShowObject(levelPanel, levelPanelVisible);
    ShowWidget(levelItemButton, true);
    PutText(levelItemName, TextUtil::GetText(row.nameText));
    Tint(levelItemName, ColorTable::GetGradeColor(row.grade));
    PutText(levelItemCount, DecimalText(BagMgr::get_Instance()->CountOfId(item)));
    System::String* levelLabel = System::String::NewUtf8((kLevelPrefix + std::to_string(level)).c_str());
    // From level 10 on a further text is appended, so 9 reads "Lv.9" and 10 reads "Lv.10" followed
    // by text 38137. The upgrade button below stops at the same level.
    if (level > 9)
        levelLabel = System::String::Concat(levelLabel, TextUtil::GetText(38137));
    PutText(levelText, levelLabel);
    if (Present(levelItemIcon))
        levelItemIcon->set_overrideSprite(GameUtil::GetItemIconSprite(item));
    if (Present(levelItemFrame))
        levelItemFrame->set_overrideSprite(GameUtil::GetSpriteByGrade(row.grade));
    // All three must hold: the selected pool is open, the ticket slot can be used at this level,
    // and the level is below 10.
    SetUpgradeEnabled(pools->IsSelectedPoolOpen() && pools->CanUseTicketSlot(level) && level < 10);
}

void DrawWindow::SetUpgradeEnabled(bool enabled)
{
    EnableDrawButton(upgradeButton, enabled);
    SetButtonPicture(upgradeButton, enabled ? DrawWindowLayout::kPictureA : DrawWindowLayout::kPictureC);
}

// Adds to the results the manager already holds; ShowRewards empties them. Id 0 and the note item
// are left out, the latter because BuildResultMessage tells of it in words.
void DrawWindow::StoreResults(System::ArrayOf<ItemAmount>* results)
{
    if (!Present(results))
        return;
    for (int32_t i = 0; i < results->GetLength(); ++i)
    {
        const ItemAmount& pair = results->At(i);
        if (pair.itemId != 0 && pair.itemId != kResultNoteItem)
            DrawPools()->AddResult(pair);
    }
}

System::String* DrawWindow::BuildResultMessage(System::ArrayOf<ItemAmount>* results)
{
    uint32_t count = 0;
    // Entries are not summed: if the note item occurs twice, the last amount stands. Without one,
    // or with null results, the message says 0.
    for (int32_t i = 0; Present(results) && i < results->GetLength(); ++i)
        if (results->At(i).itemId == kResultNoteItem)
            count = results->At(i).amount;
    const uint32_t nameText = DataMgr::get_Instance()->GetItem(kResultNoteItem).nameText;
    return TextUtil::GetText(20546, TextArgs({TextUtil::GetText(nameText), DecimalText(count)}));
}

// Copies the manager's results into a runtime array, hands them to the reward list and then
// empties them. With no results the list is still replaced, but nothing is shown.
void DrawWindow::ShowRewards(System::String* message, uint32_t titleTextId)
{
    DrawPoolMgr* pools = DrawPools();
    const DrawPoolMgr::Results& results = pools->GetResults();
    auto* list = System::ArrayOf<ItemAmount>::New(static_cast<int32_t>(results.size()));
    for (size_t i = 0; i < results.size(); ++i)
        list->At(static_cast<int32_t>(i)) = results[i];
    RewardListMgr* rewards = RewardListMgr::get_Instance();
    rewards->SetItems(list, true, true);
    if (!results.empty())
        rewards->ShowRewardsWithSubtitle(message, TextUtil::GetText(titleTextId), 0);
    // Comes last because results refers to the manager's own container. Without it the next draw
    // would show these rewards again.
    pools->ClearResults();
}

void DrawWindow::ShowTip()
{
    ShowObject(tipPanel, true);
    PutText(tipTitle, TextUtil::GetText(20111));
    const int32_t text = NuvraEngine::Random::RandomRangeInt(21049, 21054);
    PutText(tipText, TextUtil::GetText(static_cast<uint32_t>(text)));
    // Each detail text lies 937 below its tip text, so 21049 goes with 20112. The two ranges must
    // be moved together.
    PutText(tipDetail, TextUtil::GetText(static_cast<uint32_t>(text - 937)));
}

// Shows the rewards that a special presentation held back, with the message stored by the Results
// change.
void DrawWindow::OnTipClosed()
{
    ShowRewards(resultMessage, kRewardTitle);
}

void DrawWindow::SetBalances(uint16_t tickets, uint32_t currency)
{
    PutText(ticketCountText, DecimalText(tickets));
    PutText(currencyText, DecimalText(currency));
}

// Entry 6 starts at 10 in SetStaticLabels and is overwritten here when a count arrives.
void DrawWindow::SetDrawsLeft(int32_t drawsLeft)
{
    if (Present(staticLabels) && staticLabels->GetLength() > 6)
        PutText(staticLabels->At(6), DecimalText(drawsLeft));
}

// Finds the cells on the first call and keeps them, so scrolling does not search the children
// again. A cell that is missing leaves its widgets null, and FillCatalogueSlots skips those.
System::ArrayOf<CatalogueSlot>* DrawCatalogueLine::GetSlots()
{
    using namespace DrawWindowLayout;
    if (slots != nullptr)
        return slots;
    slots = System::ArrayOf<CatalogueSlot>::New(DrawWindow::kLineSlots);
    for (int32_t i = 0; i < DrawWindow::kLineSlots; ++i)
    {
        CatalogueSlot* slot = &slots->At(i);
        // The cells are named from 1 while the array starts at 0, so element 0 is the child whose
        // name ends in 1.
        if (DrawObject* cell = ChildObject(get_gameObject(), (kCellPrefix + std::to_string(i + 1)).c_str()))
        {
            slot->button = ChildOf<DrawButton>(cell, kSlotButton);
            slot->frame = ChildOf<NuvraEngine::UI::Image>(cell, kCellFrame);
            slot->icon = ChildOf<NuvraEngine::UI::Image>(cell, kCellIcon);
            slot->quality = ChildOf<NuvraEngine::UI::Image>(cell, kCellQuality);
            slot->name = ChildOf<DrawText>(cell, kSlotName);
            slot->tintA = ChildOf<DrawGraphic>(cell, kCellTintA);
            slot->tintB = ChildOf<DrawGraphic>(cell, kCellTintB);
            slot->tintC = ChildOf<DrawGraphic>(cell, kCellTintC);
        }
    }
    return slots;
}

// Looks the window up by id each time instead of holding a pointer to it, so a line filled while
// the window is absent does nothing.
void DrawCatalogueLine::Fill(int32_t index)
{
    DrawWindow* window = nullptr;
    if (UIMgr::HasInstance() && UIMgr::get_Instance()->TryGetWindow(DrawWindow::kWindowId, window))
        window->FillCatalogueLine(index, GetSlots());
}

void DrawCatalogueLine::RegisterClass(Runtime::ClassBuilder<DrawCatalogueLine>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("slots", &DrawCatalogueLine::slots);
}

void DrawKindTab::RegisterClass(Runtime::ClassBuilder<DrawKindTab>& builder)
{
    builder.Field("button", &DrawKindTab::button, Runtime::kFieldPublic);
    builder.Field("picture", &DrawKindTab::picture, Runtime::kFieldPublic);
    builder.Field("lockMark", &DrawKindTab::lockMark, Runtime::kFieldPublic);
    builder.Field("image", &DrawKindTab::image, Runtime::kFieldPublic);
    builder.Field("label", &DrawKindTab::label, Runtime::kFieldPublic);
    builder.Field("markA", &DrawKindTab::markA, Runtime::kFieldPublic);
    builder.Field("markB", &DrawKindTab::markB, Runtime::kFieldPublic);
}

void FeaturedSlot::RegisterClass(Runtime::ClassBuilder<FeaturedSlot>& builder)
{
    builder.Field("root", &FeaturedSlot::root, Runtime::kFieldPublic);
    builder.Field("portrait", &FeaturedSlot::portrait, Runtime::kFieldPublic);
    builder.Field("frame", &FeaturedSlot::frame, Runtime::kFieldPublic);
    builder.Field("button", &FeaturedSlot::button, Runtime::kFieldPublic);
    builder.Field("name", &FeaturedSlot::name, Runtime::kFieldPublic);
    builder.Field("model", &FeaturedSlot::model, Runtime::kFieldPublic);
}

void CatalogueSlot::RegisterClass(Runtime::ClassBuilder<CatalogueSlot>& builder)
{
    builder.Field("button", &CatalogueSlot::button, Runtime::kFieldPublic);
    builder.Field("frame", &CatalogueSlot::frame, Runtime::kFieldPublic);
    builder.Field("icon", &CatalogueSlot::icon, Runtime::kFieldPublic);
    builder.Field("quality", &CatalogueSlot::quality, Runtime::kFieldPublic);
    builder.Field("name", &CatalogueSlot::name, Runtime::kFieldPublic);
    builder.Field("tintA", &CatalogueSlot::tintA, Runtime::kFieldPublic);
    builder.Field("tintB", &CatalogueSlot::tintB, Runtime::kFieldPublic);
    builder.Field("tintC", &CatalogueSlot::tintC, Runtime::kFieldPublic);
}

// Names the fields and methods for the runtime. The four fields without kFieldPublic, viewToggle,
// resultMessage, firstBuild and kindsReady, are the window's own state and not widgets. Anything
// that looks a member up by name depends on these strings, so they must be kept when a member is
// renamed.
void DrawWindow::RegisterClass(Runtime::ClassBuilder<DrawWindow>& builder)
{
    builder.Method<&DrawWindow::OnDestroy>("OnDestroy");
    builder.Field("backgroundPicture", &DrawWindow::backgroundPicture, Runtime::kFieldPublic);
    builder.Field("kindTabTemplate", &DrawWindow::kindTabTemplate, Runtime::kFieldPublic);
    builder.Field("kindTabs", &DrawWindow::kindTabs, Runtime::kFieldPublic);
    builder.Field("overflowMarkA", &DrawWindow::overflowMarkA, Runtime::kFieldPublic);
    builder.Field("overflowMarkB", &DrawWindow::overflowMarkB, Runtime::kFieldPublic);
    builder.Field("featuredSlotTemplate", &DrawWindow::featuredSlotTemplate, Runtime::kFieldPublic);
    builder.Field("featuredSlots", &DrawWindow::featuredSlots, Runtime::kFieldPublic);
    builder.Field("mainPanel", &DrawWindow::mainPanel, Runtime::kFieldPublic);
    builder.Field("cataloguePanel", &DrawWindow::cataloguePanel, Runtime::kFieldPublic);
    builder.Field("levelPanel", &DrawWindow::levelPanel, Runtime::kFieldPublic);
    builder.Field("extraPanel", &DrawWindow::extraPanel, Runtime::kFieldPublic);
    builder.Field("tipPanel", &DrawWindow::tipPanel, Runtime::kFieldPublic);
    builder.Field("kindTitleObject", &DrawWindow::kindTitleObject, Runtime::kFieldPublic);
    builder.Field("viewObjectA", &DrawWindow::viewObjectA, Runtime::kFieldPublic);
    builder.Field("viewObjectB", &DrawWindow::viewObjectB, Runtime::kFieldPublic);
    builder.Field("viewGraphicA", &DrawWindow::viewGraphicA, Runtime::kFieldPublic);
    builder.Field("viewGraphicB", &DrawWindow::viewGraphicB, Runtime::kFieldPublic);
    builder.Field("viewToggle", &DrawWindow::viewToggle);
    builder.Field("drawOnceButton", &DrawWindow::drawOnceButton, Runtime::kFieldPublic);
    builder.Field("drawOnceCountLabel", &DrawWindow::drawOnceCountLabel, Runtime::kFieldPublic);
    builder.Field("drawTenButton", &DrawWindow::drawTenButton, Runtime::kFieldPublic);
    builder.Field("drawTenCountLabel", &DrawWindow::drawTenCountLabel, Runtime::kFieldPublic);
    builder.Field("paidOnceButton", &DrawWindow::paidOnceButton, Runtime::kFieldPublic);
    builder.Field("paidOnceCostLabel", &DrawWindow::paidOnceCostLabel, Runtime::kFieldPublic);
    builder.Field("ticketMarkA", &DrawWindow::ticketMarkA, Runtime::kFieldPublic);
    builder.Field("ticketMarkB", &DrawWindow::ticketMarkB, Runtime::kFieldPublic);
    builder.Field("paidTenButton", &DrawWindow::paidTenButton, Runtime::kFieldPublic);
    builder.Field("featuredArea", &DrawWindow::featuredArea, Runtime::kFieldPublic);
    builder.Field("paidTenCostLabel", &DrawWindow::paidTenCostLabel, Runtime::kFieldPublic);
    builder.Field("tenTicketMark", &DrawWindow::tenTicketMark, Runtime::kFieldPublic);
    builder.Field("infoPanelA", &DrawWindow::infoPanelA, Runtime::kFieldPublic);
    builder.Field("infoPanelB", &DrawWindow::infoPanelB, Runtime::kFieldPublic);
    builder.Field("resultMark", &DrawWindow::resultMark, Runtime::kFieldPublic);
    builder.Field("upgradeButton", &DrawWindow::upgradeButton, Runtime::kFieldPublic);
    builder.Field("catalogueList", &DrawWindow::catalogueList, Runtime::kFieldPublic);
    builder.Field("unlockLabel", &DrawWindow::unlockLabel, Runtime::kFieldPublic);
    builder.Field("staticLabels", &DrawWindow::staticLabels, Runtime::kFieldPublic);
    builder.Field("levelText", &DrawWindow::levelText, Runtime::kFieldPublic);
    builder.Field("nextLevelText", &DrawWindow::nextLevelText, Runtime::kFieldPublic);
    builder.Field("ticketCountText", &DrawWindow::ticketCountText, Runtime::kFieldPublic);
    builder.Field("currencyText", &DrawWindow::currencyText, Runtime::kFieldPublic);
    builder.Field("tipTitle", &DrawWindow::tipTitle, Runtime::kFieldPublic);
    builder.Field("tipText", &DrawWindow::tipText, Runtime::kFieldPublic);
    builder.Field("tipDetail", &DrawWindow::tipDetail, Runtime::kFieldPublic);
    builder.Field("levelItemButton", &DrawWindow::levelItemButton, Runtime::kFieldPublic);
    builder.Field("levelItemIcon", &DrawWindow::levelItemIcon, Runtime::kFieldPublic);
    builder.Field("levelItemFrame", &DrawWindow::levelItemFrame, Runtime::kFieldPublic);
    builder.Field("levelItemName", &DrawWindow::levelItemName, Runtime::kFieldPublic);
    builder.Field("levelItemCount", &DrawWindow::levelItemCount, Runtime::kFieldPublic);
    builder.Field("kindTitleText", &DrawWindow::kindTitleText, Runtime::kFieldPublic);
    builder.Field("progressFill", &DrawWindow::progressFill, Runtime::kFieldPublic);
    builder.Field("progressText", &DrawWindow::progressText, Runtime::kFieldPublic);
    builder.Field("resultMessage", &DrawWindow::resultMessage);
    builder.Field("firstBuild", &DrawWindow::firstBuild);
    builder.Field("kindsReady", &DrawWindow::kindsReady);
    builder.Method<&DrawWindow::OnButton>("OnButton");
    builder.Method<&DrawWindow::SelectKind>("SelectKind");
    builder.Method<&DrawWindow::OnViewToggle>("OnViewToggle");
    builder.Method<&DrawWindow::OnTipClosed>("OnTipClosed");
}

// May be called repeatedly; the classes are registered once. The list classes come first, then the
// value types, and last the two classes whose arrays hold them.
void RegisterDrawWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a call that comes back here during them returns at once.
    s_Registered = true;
    RegisterLoopScrollListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<DrawKindTab>(game, "", "DrawKindTab");
    Runtime::RegisterValueType<FeaturedSlot>(game, "", "FeaturedSlot");
    Runtime::RegisterValueType<CatalogueSlot>(game, "", "CatalogueSlot");
    Runtime::RegisterClass<DrawCatalogueLine, NuvraEngine::MonoBehaviour>(game, "", "DrawCatalogueLine");
    Runtime::RegisterClass<DrawWindow, WindowBase>(game, "", "DrawWindow");
}
