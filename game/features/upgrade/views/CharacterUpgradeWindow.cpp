/*
 * Draws the character upgrade window and its node lines from the state that CharacterUpgradeMgr
 * holds. Opening runs through OpenRow, which loads a row, restores the selection, draws, and then
 * asks for the levels. Later changes come back through the hooks set in InstallHooks and end in
 * Refresh, which redraws the texts and the list. A press on a line goes the other way: the click
 * object tells the manager, and the manager refreshes the window. The window keeps no selection of
 * its own, so the manager must be up to date before anything is drawn.
 */
#include "game/features/upgrade/views/CharacterUpgradeWindow.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/framework/ColorTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/ButtonClick.h"
#include "platform/runtime/New.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIClasses.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/views/ViewWidgets.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

namespace
{
// Gives null when no UI manager exists yet or the window is not registered, so the static hooks
// can run at any time.
CharacterUpgradeWindow* RegisteredUpgradeWindow()
{
    CharacterUpgradeWindow* window = nullptr;
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->TryGetWindow(CharacterUpgradeWindow::kWindowId, window))
        return nullptr;
    return window;
}

// Sets the list to the count at one item a line from its first item; refreshes it either way.
void FillList(LoopScrollList* list, int32_t count, bool reset)
{
    if (!ViewWidgets::IsLive(list))
        return;
    // Without a reset, the item count and the scroll position stay as they are and only the cells
    // are drawn again. A cell whose line is now past the count hides itself in
    // CharacterNodeLineCell::Fill.
    if (reset)
    {
        list->SetItemCount(1, count);
        list->ScrollToLine(0);
    }
    list->RefreshItems();
}

System::ArrayOf<System::Object*>* OneArgument(System::Object* value)
{
    auto* args = System::ArrayOf<System::Object*>::New(1);
    args->At(0) = value;
    return args;
}
} // namespace

System::String* CharacterUpgradeWindow::GetWindowName()
{
    return System::String::NewUtf8("UI131CharacterUpgrade");
}

void CharacterUpgradeWindow::OnInit()
{
    // Both lists get the same treatment; one that is not live is passed over.
    for (LoopScrollList* list : {entryList, secondList})
        if (ViewWidgets::IsLive(list))
            list->EnsureInit();
}

// Becoming visible opens row 0 with the first node selected; hiding does nothing.
void CharacterUpgradeWindow::OnVisible(bool visible)
{
    if (!visible)
        return;
    CharacterUpgradeMgr::get_Instance()->Select(0, false);
    OpenRow(0);
}

// Expects exactly one argument, the row to open. A null array or any other length closes the
// window through GoBack.
void CharacterUpgradeWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    if (args == nullptr || args->GetLength() != 1)
    {
        GoBack();
        return;
    }
    CharacterUpgradeMgr::get_Instance()->Select(0, false);
    // The row is narrowed to a byte, so only values 0 to 255 arrive unchanged.
    OpenRow(static_cast<uint8_t>(args->At(0)));
}

// A row that cannot be loaded sends the player back before anything is drawn.
void CharacterUpgradeWindow::OpenRow(uint8_t row)
{
    CharacterUpgradeMgr* upgrades = CharacterUpgradeMgr::get_Instance();
    if (!upgrades->Load(row))
    {
        GoBack();
        return;
    }
    // The selection made before the load is made again over the loaded nodes.
    upgrades->Select(upgrades->GetSelectedIndex(), false);
    // Drawn first with what is already known, so the window need not wait for the levels.
    Refresh(true);
    upgrades->RequestLevels();
}

// Loads the manager's current row again, so changed data shows. Unlike OpenRow, a failed load does
// not leave the window; the drawing goes on with what the manager holds.
void CharacterUpgradeWindow::Refresh(bool resetList)
{
    CharacterUpgradeMgr* upgrades = CharacterUpgradeMgr::get_Instance();
    const uint8_t row = upgrades->GetLoadedRowIndex();
    // Select gets false because true makes the manager refresh the window, which would lead back
    // into this method.
    if (upgrades->Load(row))
        upgrades->Select(upgrades->GetSelectedIndex(), false);
    // Each refresh closes the second list, so selecting a node also puts its alternatives away.
    HideSecondList();
    FillTexts();
    RefreshList(resetList);
}

void CharacterUpgradeWindow::RefreshList(bool reset)
{
    FillList(entryList, CharacterUpgradeMgr::get_Instance()->GetVisibleCount(), reset);
}

// A node without alternatives leaves the panel as it was, so no empty panel opens. The list is
// filled with a reset and therefore starts at its first line.
void CharacterUpgradeWindow::ShowSecondList()
{
    const int32_t count = CharacterUpgradeMgr::get_Instance()->GetAlternativeCount();
    if (count == 0)
        return;
    ViewWidgets::Show(secondListPanel, true);
    FillList(secondList, count, true);
}

void CharacterUpgradeWindow::HideSecondList()
{
    ViewWidgets::Show(secondListPanel, false);
}

void CharacterUpgradeWindow::BackToMain()
{
    UIMgr::get_Instance()->BackToMain();
}

void CharacterUpgradeWindow::GoBack()
{
    UIMgr::get_Instance()->GoBack();
}

// Works only from the selected node: its detail gives name, colour, icon, type and description,
// while the required level comes from the node itself. The points are the resource that upgrades
// are paid with.
void CharacterUpgradeWindow::FillTexts()
{
    CharacterUpgradeMgr* upgrades = CharacterUpgradeMgr::get_Instance();
    const uint32_t points = PlayerDataMgr::get_Instance()->GetResourceAmount(CharacterUpgradeMgr::kCostResource);
    ViewWidgets::SetText(pointsText, System::String::NewUtf8(System::Number::FormatUInt32(points).c_str()));
    ViewWidgets::SetText(levelText, upgrades->GetSelectedLevelText());
    const CharacterNodeDetail detail = upgrades->GetSelectedDetail();
    ViewWidgets::SetText(nameText, TextUtil::GetText(detail.nameTextId));
    if (NuvraEngine::Object::op_Implicit(colourGraphic))
        colourGraphic->set_color(ColorTable::GetColorByIndex(detail.colorIndex));
    if (NuvraEngine::Object::op_Implicit(iconImage))
        iconImage->set_sprite(GameUtil::GetIconSprite(detail.iconNumber));
    // Types 3 and 4 share one text. For other types the colour index is added to the base id, so
    // index 2 reads the text at base + 2; the type texts must therefore stay in colour order.
    ViewWidgets::SetText(typeText, TextUtil::GetText(detail.type == 3 || detail.type == 4
                                                         ? kSharedTypeText
                                                         : kTypeTextBase + detail.colorIndex));
    // The two formats are texts the slot detail shares, which carry the argument placeholders
    // ("%112&0%"): both kinds of marker are filled.
    ViewWidgets::SetText(descriptionText,
                         TextUtil::GetFormattedText(kDescriptionText, OneArgument(TextUtil::GetText(detail.descriptionTextId))));
    // The selected index counts lines of the visible list, the same numbering the cells use.
    const CharacterNode node = upgrades->GetVisible(upgrades->GetSelectedIndex());
    // Reads the level as an unsigned byte, so the number shown lies between 0 and 255. Boxing it
    // as an int32 makes it an argument for the format.
    const int32_t requiredLevel = static_cast<uint8_t>(node.requiredLevel);
    ViewWidgets::SetText(requirementText, TextUtil::GetFormattedText(kRequirementText, OneArgument(Runtime::Box<int32_t>(requiredLevel))));
    ViewWidgets::Show(upgradeMarker, upgrades->CanSwitch());
}

// Being registered is not enough: the window must also be shown and its object active.
bool CharacterUpgradeWindow::IsOpen()
{
    CharacterUpgradeWindow* window = RegisteredUpgradeWindow();
    return window != nullptr && window->IsShown() && window->get_gameObject()->get_activeSelf();
}

// Reaches a registered window whether or not it is shown. The scroll position stays, so a reply
// does not move the list under the player.
void CharacterUpgradeWindow::RefreshIfOpen()
{
    if (CharacterUpgradeWindow* window = RegisteredUpgradeWindow())
        window->Refresh(false);
}

void CharacterUpgradeWindow::InstallHooks()
{
    // The call with an empty set hands back hooks, of which two are replaced before the set is
    // stored again. Other hooks in it pass through unchanged.
    CharacterUpgradeMgr::WindowHooks hooks = CharacterUpgradeMgr::SetWindowHooks({});
    hooks.isOpen = &CharacterUpgradeWindow::IsOpen;
    hooks.refresh = &CharacterUpgradeWindow::RefreshIfOpen;
    CharacterUpgradeMgr::SetWindowHooks(hooks);
}

void CharacterUpgradeWindow::RegisterClass(Runtime::ClassBuilder<CharacterUpgradeWindow>& builder)
{
    builder.Field("pointsText", &CharacterUpgradeWindow::pointsText, Runtime::kFieldPublic);
    builder.Field("nameText", &CharacterUpgradeWindow::nameText, Runtime::kFieldPublic);
    builder.Field("colourGraphic", &CharacterUpgradeWindow::colourGraphic, Runtime::kFieldPublic);
    builder.Field("iconImage", &CharacterUpgradeWindow::iconImage, Runtime::kFieldPublic);
    builder.Field("typeText", &CharacterUpgradeWindow::typeText, Runtime::kFieldPublic);
    builder.Field("descriptionText", &CharacterUpgradeWindow::descriptionText, Runtime::kFieldPublic);
    builder.Field("levelText", &CharacterUpgradeWindow::levelText, Runtime::kFieldPublic);
    builder.Field("requirementText", &CharacterUpgradeWindow::requirementText, Runtime::kFieldPublic);
    builder.Field("upgradeMarker", &CharacterUpgradeWindow::upgradeMarker, Runtime::kFieldPublic);
    builder.Field("secondListPanel", &CharacterUpgradeWindow::secondListPanel, Runtime::kFieldPublic);
    builder.Field("entryList", &CharacterUpgradeWindow::entryList, Runtime::kFieldPublic);
    builder.Field("secondList", &CharacterUpgradeWindow::secondList, Runtime::kFieldPublic);
    builder.Method<&CharacterUpgradeWindow::ShowSecondList>("ShowSecondList");
    builder.Method<&CharacterUpgradeWindow::HideSecondList>("HideSecondList");
    builder.Method<&CharacterUpgradeWindow::BackToMain>("BackToMain");
    builder.Method<&CharacterUpgradeWindow::GoBack>("GoBack");
}

// A node line's press: the manager selects the line's node and refreshes the window.
class CharacterNodeLineClick final : public System::Object
{
public:
    CharacterNodeLineClick() {}
    // Fixes the line when the click is made; a press reads the manager only when it runs.
    explicit CharacterNodeLineClick(int32_t chosen) : line(chosen) {}

    void Run() { CharacterUpgradeMgr::get_Instance()->Select(line, true); }

    static void RegisterClass(Runtime::ClassBuilder<CharacterNodeLineClick>& builder)
    {
        builder.Field("line", &CharacterNodeLineClick::line);
        builder.Method<&CharacterNodeLineClick::Run>("Run");
    }

private:
    int32_t line = 0;
};

// One cell class serves both lists, with alternatives choosing which of the manager's lists the
// line indexes. It may run again for another line, so each pass sets the root, name, mark and
// click anew.
void CharacterNodeLineCell::Fill(int32_t line)
{
    CharacterUpgradeMgr* upgrades = CharacterUpgradeMgr::get_Instance();
    const int32_t count = alternatives ? upgrades->GetAlternativeCount() : upgrades->GetVisibleCount();
    if (line < 0 || line >= count)
    {
        shownLine = -1;
        ViewWidgets::Show(root, false);
        return;
    }
    const CharacterNode node = alternatives ? upgrades->GetAlternative(line) : upgrades->GetVisible(line);
    shownLine = line;
    ViewWidgets::Show(root, true);
    const CharacterNodeDetail detail = CharacterNodeTable::get_Instance()->GetNodeDetail(node.key);
    ViewWidgets::SetText(nameText, TextUtil::GetText(detail.nameTextId));
    // The selected index belongs to the visible list, so an alternative with the same line number
    // must not be marked.
    ViewWidgets::Show(selectedMark, !alternatives && line == upgrades->GetSelectedIndex());
    // A new click object carries this line, so a cell filled again does not select its former one.
    // Alternatives have their listeners removed and do not react to a press.
    if (!alternatives)
        BindOnlyClick(button, Runtime::New<CharacterNodeLineClick>(line));
    else if (NuvraEngine::Object::op_Implicit(button))
        button->get_onClick()->RemoveAllListeners();
}

void CharacterNodeLineCell::RegisterClass(Runtime::ClassBuilder<CharacterNodeLineCell>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("alternatives", &CharacterNodeLineCell::alternatives, Runtime::kFieldPublic);
    builder.Field("root", &CharacterNodeLineCell::root, Runtime::kFieldPublic);
    builder.Field("button", &CharacterNodeLineCell::button, Runtime::kFieldPublic);
    builder.Field("nameText", &CharacterNodeLineCell::nameText, Runtime::kFieldPublic);
    builder.Field("selectedMark", &CharacterNodeLineCell::selectedMark, Runtime::kFieldPublic);
}

// Calls the registrations of the node, UI and scroll list classes itself, so a caller needs no
// other call before this one.
void RegisterCharacterUpgradeWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the nested registrations, so a call back into this function would return instead
    // of registering twice.
    s_Registered = true;
    RegisterCharacterNodeClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<CharacterUpgradeWindow, WindowBase>(game, "", "CharacterUpgradeWindow");
    RegisterNuvraEngineUIClasses();
    RegisterLoopScrollListClasses();
    Runtime::RegisterClass<CharacterNodeLineClick, System::Object>(game, "", "CharacterNodeLineClick");
    Runtime::RegisterClass<CharacterNodeLineCell, NuvraEngine::UI::UIBehaviour>(game, "", "CharacterNodeLineCell");
    // The manager's replies and notified selections reach the window wherever its class is known.
    CharacterUpgradeWindow::InstallHooks();
}
