/*
 * Runs one window for two modes by passing events to whichever panel is current. OnShow stores the
 * mode, takes that mode's panel from the array or has its factory make it, and opens it; tabs,
 * ticks, closing and list rows then go through GetCurrentPanel. Achievement changes come
 * separately to OnGameEvent, which picks the lists to redraw from the mode and the panel's tab. A
 * list row holds no window: its Fill looks the window up and has the current panel write the row's
 * view, and PanelClick carries a row's index back to a panel.
 */
#include "game/features/achievements/views/Window36.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/records/TitleRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/achievements/views/AchievementPanel.h"
#include "game/features/achievements/views/IWindowPanel.h"
#include "game/features/achievements/views/PanelClick.h"
#include "game/features/achievements/views/PanelListItem.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"

namespace
{
// One factory for each mode, indexed by the mode itself. An entry stays null until SetPanelFactory
// fills it; until then OnShow keeps whatever panel was current.
Window36::PanelFactory s_PanelFactories[Window36::kPanelCount] = {};
constexpr int32_t kSelectedTabEntry = 1;
constexpr int32_t kOtherTabEntry = 45;
}

Window36::PanelFactory Window36::SetPanelFactory(int32_t mode, PanelFactory factory)
{
    // The mode indexes the table, so the range test comes before the read. A null factory
    // uninstalls the mode's maker, but a panel already made stays in its window's array, because
    // OnShow asks the factory only for an empty slot.
    if (mode < 0 || mode >= kPanelCount)
        return nullptr;
    const PanelFactory previous = s_PanelFactories[mode];
    s_PanelFactories[mode] = factory;
    return previous;
}

Window36::Window36()
{
    tabButtons = System::ArrayOf<WindowTabButton>::New(2);
}

void Window36::PaintTabs(int32_t selected, uint32_t firstLabel, uint32_t secondLabel)
{
    // Stops at two because there are only two label texts, and earlier for a shorter array. With
    // selected 1, button 0 gets colour entry 45, the first label and its mark off; button 1 gets
    // entry 1, the second label and its mark on. Any selected value other than 0 or 1 leaves both
    // buttons in the unselected look.
    for (int32_t i = 0; tabButtons != nullptr && i < tabButtons->GetLength() && i < 2; ++i)
    {
        const WindowTabButton& button = tabButtons->At(i);
        const NuvraEngine::Color& color = ColorTable::Entry(i == selected ? kSelectedTabEntry : kOtherTabEntry);
        if (NuvraEngine::Object::op_Implicit(button.label))
        {
            button.label->set_text(TextUtil::GetText(i == 0 ? firstLabel : secondLabel));
            button.label->set_color(color);
        }
        if (NuvraEngine::Object::op_Implicit(button.background))
            button.background->set_color(color);
        if (NuvraEngine::Object::op_Implicit(button.selectedMark))
            button.selectedMark->SetActive(i == selected);
    }
}

System::String* Window36::GetWindowName()
{
    return System::String::NewUtf8("UI036Achievement");
}

namespace
{
void RefreshShownList(LoopScrollList* list)
{
    if (NuvraEngine::Object::op_Implicit(list))
        list->RefreshItems();
}
} // namespace

void Window36::OnVisible(bool visible)
{
    // Removal asks HasInstance first, so hiding the window while no manager exists does not reach
    // get_Instance().
    if (visible)
        AchievementMgr::get_Instance()->Changes().AddListener(this);
    else if (AchievementMgr::HasInstance())
        AchievementMgr::get_Instance()->Changes().RemoveListener(this);
    if (!visible && ownedOnlyToggle != nullptr)
        ownedOnlyToggle->set_isOn(false);
}

void Window36::OnDestroy()
{
    // Done here as well as on hiding, so the manager does not keep a pointer to a destroyed window
    // when no hide came first.
    if (AchievementMgr::HasInstance())
        AchievementMgr::get_Instance()->Changes().RemoveListener(this);
}

void Window36::OnGameEvent(AchievementChange change)
{
    auto* panel = dynamic_cast<AchievementPanel*>(GetCurrentPanel());
    switch (change.kind)
    {
    // Task slot mode sends the claim at once and redraws nothing here; list 4 is redrawn when a
    // kClaimed change arrives. Achievement mode redraws only while tab 0 is current.
    case AchievementChange::kReached:
        if (mode == kTaskSlotMode)
            AchievementMgr::SendClaim(change.id);
        else if (mode == kAchievementMode && panel != nullptr && panel->GetTab() == 0)
        {
            panel->FillAchievementPage();
            RefreshShownList(list2);
            RefreshShownList(list4);
        }
        break;
    case AchievementChange::kCounted:
        RefreshShownList(list1);
        RefreshShownList(list4);
        break;
    case AchievementChange::kClaimed:
        if (mode != kAchievementMode)
        {
            // Mode 1's milestone list.
            RefreshShownList(list4);
            break;
        }
        if (change.rowKind == 15)
            RefreshShownList(list4);
        // The recount runs before the reload; the other way round the panel would reload while the
        // manager still held its earlier counts.
        AchievementMgr::get_Instance()->CountReached();
        if (auto* shown = dynamic_cast<AchievementPanel*>(GetCurrentPanel()))
            shown->ReloadAchievements();
        break;
    case AchievementChange::kTitleWorn:
        // A change that comes while tab 0 or another panel is current is dropped, not kept for
        // later.
        if (panel == nullptr || panel->GetTab() != 1)
            break;
        panel->ShowTitleDetail();
        RefreshShownList(list3);
        break;
    default: break;
    }
}

IWindowPanel* Window36::GetCurrentPanel() const
{
    // The cast is unchecked. It holds because OnShow stores only factory results here and in the
    // panels array; any other object put in currentPanel would be used through the wrong type. A
    // null field gives a null panel.
    return static_cast<IWindowPanel*>(currentPanel);
}

void Window36::OnShow(System::ArrayOf<int32_t>* args)
{
    AchievementMgr::get_Instance()->Changes().AddListener(this);
    if (args == nullptr || args->GetLength() == 0)
        return;
    // The mode is stored before it is checked, so with a value other than 0 or 1 OnGameEvent and
    // OnTick see the new mode while the earlier panel stays current and is opened again below.
    mode = (*args)[0];
    if (mode == kAchievementMode && titleText != nullptr)
        titleText->set_text(TextUtil::GetText(kAchievementTitleText));
    if (mode == kAchievementMode || mode == kTaskSlotMode)
    {
        if (panels == nullptr)
            panels = System::ArrayOf<System::Object*>::New(kPanelCount);
        // slot is a reference into the array, so the assignment below keeps the panel for later
        // shows. The first show with {1} finds slot 1 null and calls factory 1; the next show with
        // {1} finds it filled and makes nothing.
        System::Object*& slot = (*panels)[mode];
        if (slot == nullptr && s_PanelFactories[mode] != nullptr)
            slot = s_PanelFactories[mode](this, mode);
        if (slot != nullptr)
            currentPanel = slot;
    }
    if (IWindowPanel* panel = GetCurrentPanel())
        panel->Open();
}

void Window36::OnTabToggle(NuvraEngine::GameObject* clicked)
{
    IWindowPanel* panel = GetCurrentPanel();
    if (panel == nullptr || clicked == nullptr)
        return;
    System::String* name = clicked->get_name();
    // Only the second tab's name is compared: any other name, or none, selects the first tab.
    const bool second = name != nullptr && name->EqualsAscii(kSecondTabName);
    if (IPanelTabs* tabs = panel->AsTabs())
        tabs->SelectTab(second);
}

void Window36::OnClose()
{
    if (IWindowPanel* panel = GetCurrentPanel())
        panel->Close();
}

void Window36::OnOwnedOnlyToggle(NuvraEngine::UI::Toggle* toggle)
{
    if (auto* panel = dynamic_cast<AchievementPanel*>(GetCurrentPanel()))
        panel->BuildTitleList(toggle);
}

void Window36::OnEquipTitle()
{
    if (auto* panel = dynamic_cast<AchievementPanel*>(GetCurrentPanel()))
        panel->EquipSelectedTitle();
}

void Window36::OnTick()
{
    if (mode != kTaskSlotMode)
        return;
    if (IWindowPanel* panel = GetCurrentPanel())
        panel->Tick();
}

void Window36::FillListItem(int32_t index, PanelListItemView& view)
{
    // The row knows neither its window nor its panel, so both are looked up on each fill. The row
    // is left as it was when the lookup fails or the panel fills no lists.
    UIMgr* ui = UIMgr::get_Instance();
    Window36* window = nullptr;
    if (!NuvraEngine::Object::op_Implicit(ui) || !ui->TryGetWindow(kWindowId, window))
        return;
    IWindowPanel* panel = window->GetCurrentPanel();
    if (panel == nullptr)
        return;
    if (IPanelListFiller* filler = panel->AsListFiller())
        filler->FillItem(index, view);
}

void WindowTabButton::RegisterClass(Runtime::ClassBuilder<WindowTabButton>& builder)
{
    builder.Field("background", &WindowTabButton::background, Runtime::kFieldPublic);
    builder.Field("selectedMark", &WindowTabButton::selectedMark, Runtime::kFieldPublic);
    builder.Field("label", &WindowTabButton::label, Runtime::kFieldPublic);
    builder.Field("newMark", &WindowTabButton::newMark, Runtime::kFieldPublic);
}

void PanelListItemView::RegisterClass(Runtime::ClassBuilder<PanelListItemView>& builder)
{
    builder.Field("root", &PanelListItemView::root, Runtime::kFieldPublic);
    builder.Field("textA", &PanelListItemView::textA, Runtime::kFieldPublic);
    builder.Field("textB", &PanelListItemView::textB, Runtime::kFieldPublic);
    builder.Field("imageA", &PanelListItemView::imageA, Runtime::kFieldPublic);
    builder.Field("imageB", &PanelListItemView::imageB, Runtime::kFieldPublic);
    builder.Field("badgeC", &PanelListItemView::badgeC, Runtime::kFieldPublic);
    builder.Field("badgeD", &PanelListItemView::badgeD, Runtime::kFieldPublic);
    builder.Field("buttonE", &PanelListItemView::buttonE, Runtime::kFieldPublic);
    builder.Field("imageF", &PanelListItemView::imageF, Runtime::kFieldPublic);
    builder.Field("buttonG", &PanelListItemView::buttonG, Runtime::kFieldPublic);
    builder.Field("markH", &PanelListItemView::markH, Runtime::kFieldPublic);
    builder.Field("markI", &PanelListItemView::markI, Runtime::kFieldPublic);
    builder.Field("textJ", &PanelListItemView::textJ, Runtime::kFieldPublic);
    builder.Field("textK", &PanelListItemView::textK, Runtime::kFieldPublic);
    builder.Field("textL", &PanelListItemView::textL, Runtime::kFieldPublic);
    builder.Field("objectM", &PanelListItemView::objectM, Runtime::kFieldPublic);
}

void PanelClick::Bind(NuvraEngine::UI::Button* button, IWindowPanel* panel, Handler handler, int32_t index)
{
    if (!NuvraEngine::Object::op_Implicit(button))
        return;
    // List rows are recycled, so the same button is bound again for a new index. Without the
    // removal, a row filled for index 3 and then for 8 would call the handler for both on one
    // press.
    button->get_onClick()->RemoveAllListeners();
    // Each bind makes a new object, since Run takes no arguments: the panel, handler and index
    // travel in the delegate's target.
    auto* click = Runtime::New<PanelClick>(panel, handler, index);
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&PanelClick::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
}

void PanelClick::RegisterClass(Runtime::ClassBuilder<PanelClick>& builder)
{
    builder.Field("index", &PanelClick::index);
    builder.Method<&PanelClick::Run>("Run");
}

void PanelListItem::Fill(int32_t index)
{
    Window36::FillListItem(index, view);
}

void PanelListItem::RegisterClass(Runtime::ClassBuilder<PanelListItem>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("view", &PanelListItem::view, Runtime::kFieldPublic);
}

// The fields without kFieldPublic (mode, currentPanel, panels and titles) hold state that code
// sets at run time, not widgets. The methods are registered by name, so a renamed handler needs
// its string checked too.
void Window36::RegisterClass(Runtime::ClassBuilder<Window36>& builder)
{
    // The widgets are the prefab's: stored with it.
    builder.Field("mode", &Window36::mode);
    builder.Field("titleText", &Window36::titleText, Runtime::kFieldPublic);
    builder.Field("ownedOnlyToggle", &Window36::ownedOnlyToggle, Runtime::kFieldPublic);
    builder.Field("currentPanel", &Window36::currentPanel);
    builder.Field("panels", &Window36::panels);
    builder.Field("firstPage", &Window36::firstPage, Runtime::kFieldPublic);
    builder.Field("secondPage", &Window36::secondPage, Runtime::kFieldPublic);
    builder.Field("countText", &Window36::countText, Runtime::kFieldPublic);
    builder.Field("titleNameText", &Window36::titleNameText, Runtime::kFieldPublic);
    builder.Field("bonusText", &Window36::bonusText, Runtime::kFieldPublic);
    builder.Field("ownedCountText", &Window36::ownedCountText, Runtime::kFieldPublic);
    builder.Field("equipButton", &Window36::equipButton, Runtime::kFieldPublic);
    builder.Field("list1", &Window36::list1, Runtime::kFieldPublic);
    builder.Field("list2", &Window36::list2, Runtime::kFieldPublic);
    builder.Field("list3", &Window36::list3, Runtime::kFieldPublic);
    builder.Field("list4", &Window36::list4, Runtime::kFieldPublic);
    builder.Field("titles", &Window36::titles);
    builder.Field("tabButtons", &Window36::tabButtons, Runtime::kFieldPublic);
    builder.Method<&Window36::OnTabToggle>("OnTabToggle");
    builder.Method<&Window36::OnClose>("OnClose");
    builder.Method<&Window36::OnOwnedOnlyToggle>("OnOwnedOnlyToggle");
    builder.Method<&Window36::OnEquipTitle>("OnEquipTitle");
    builder.Method<&Window36::OnTick>("OnTick");
    builder.Method<&Window36::OnDestroy>("OnDestroy");
}

void RegisterWindow36Classes()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // The flag is set before the registrations, so a call that came back in through them would
    // return at once.
    s_Registered = true;
    RegisterGameUIClasses();
    RegisterLoopScrollListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<PanelListItemView>(game, "", "PanelListItemView");
    Runtime::RegisterValueType<WindowTabButton>(game, "", "WindowTabButton");
    Runtime::RegisterClass<PanelListItem, NuvraEngine::MonoBehaviour>(game, "", "PanelListItem");
    Runtime::RegisterClass<PanelClick, System::Object>(game, "", "PanelClick");
    Runtime::RegisterClass<Window36, WindowBase>(game, "", "Window36");
}
