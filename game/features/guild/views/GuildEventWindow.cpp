/*
 * Draws the selected territory from GuildEventMgr and turns button presses into that manager's
 * requests; the selection itself lives in the manager. Becoming visible subscribes the window to
 * the manager's changes, draws what is already known and asks for the claimed territory; later
 * changes lead back into the redraw or open the pop-up. A sign-up is first decided by a function
 * without side effects, then dropped, refused with a message, carried out at once, or put to the
 * player in a dialog whose answer returns to OnConfirm.
 */
#include "game/features/guild/views/GuildEventWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/framework/LocalImageCache.h"
#include "game/features/common/views/ItemRewardCells.h"
#include "game/ui/LoopScrollList.h"
#include "game/features/events/HubChannel.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

namespace
{
// A null value is written as the empty string, so callers can pass a name that may be missing.
void SetGuildEventText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (NuvraEngine::Object::op_Implicit(text))
        text->set_text(value != nullptr ? value : System::String::GetEmpty());
}

bool GuildEventLive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// A reward cell's item drawn through an item display over the cell's widgets (no mark, plain
// amount).
void ShowTerritoryReward(const TerritoryRewardSlot& slot, const ItemEntry& item)
{
    // The display borrows the cell's widgets for this one drawing. The slot's button must be set,
    // because its game object becomes the display's root.
    auto* display = Runtime::New<ItemDisplay>();
    display->root = slot.button->get_gameObject();
    display->button = slot.button;
    display->icon = slot.icon;
    display->gradeFrame = slot.frame;
    display->amount = slot.amount;
    display->Show(item, false, false);
}

// Covers both a territory that was not found and one without a name, so a dialog argument is never
// null.
System::String* NameOrEmpty(const TerritoryEntry* entry)
{
    return entry != nullptr && entry->name != nullptr ? entry->name : System::String::GetEmpty();
}

// The dialog's third button answers the window that asked.
class GuildEventDialogAnswer final : public System::Object
{
public:
    GuildEventWindow* window = nullptr;

    void Answer(System::Object*, int32_t value)
    {
        // The dialog can outlive the window that opened it, so the window is tested before the
        // answer is passed on.
        if (NuvraEngine::Object::op_Implicit(window))
            window->OnConfirm(value);
    }
    static void RegisterClass(Runtime::ClassBuilder<GuildEventDialogAnswer>& builder)
    {
        builder.Field("window", &GuildEventDialogAnswer::window);
    }
};
} // namespace

// The order of the checks decides the outcome. Selecting the territory already claimed gives the
// signed-up message even to a player without the right; every later outcome needs the right.
// Nothing is sent or shown here, and the result carries all that SignUp needs to act.
GuildEventWindow::SignUpStep GuildEventWindow::DecideSignUp(const GuildEventMgr& territories, bool mayManage,
                                                            uint16_t ownGuildId)
{
    const int32_t selectedIndex = territories.GetSelectedIndex();
    const TerritoryEntry* selected = territories.GetEntry(selectedIndex);
    if (selected == nullptr)
        return {SignUpStep::Nothing, 0, 0, 0};
    // Id 0 stands for no claim, so it is excluded before the ids are compared.
    const uint16_t signedUp = territories.GetClaimedId();
    if (signedUp != 0 && selected->id == signedUp)
        return {SignUpStep::Message, kSignedUpText, 0, 0};
    if (!mayManage)
        return {SignUpStep::Message, kNoPermissionText, 0, 0};
    // Null when the guild holds nothing. The selected entry is not null at this point, so the
    // pointer comparison below cannot match by both being null.
    const TerritoryEntry* owned = territories.FindHeldBy(ownGuildId);
    if (owned == selected)
        return signedUp == 0 ? SignUpStep{SignUpStep::Confirm, 0, 0, 0}
                             : SignUpStep{SignUpStep::Ask, kMoveOwnedText, selectedIndex, signedUp};
    // The guild holds another territory than the selected one. This question comes before the one
    // about a claim: with 3 held, 7 claimed and 5 selected, the dialog names 5 and 3, and the
    // claim on 7 is not mentioned.
    if (owned != nullptr)
        return {SignUpStep::Ask, kGiveUpOwnedText, selectedIndex, owned->id};
    // The guild holds nothing. With no claim the sign-up needs no question; with 7 claimed and 5
    // selected, the dialog names 5 and 7.
    return signedUp == 0 ? SignUpStep{SignUpStep::Confirm, 0, 0, 0}
                         : SignUpStep{SignUpStep::Ask, kMoveSignUpText, selectedIndex, signedUp};
}

GuildEventWindow::GuildEventWindow()
    : rows(System::ArrayOf<TerritoryEntryRow>::New(kRowCount)),
      rewardCells(System::ArrayOf<TerritoryRewardSlot>::New(kRewardCellCount))
{
}

void GuildEventWindow::OnInit()
{
    if (GuildEventLive(popupList))
        popupList->EnsureInit();
}

System::String* GuildEventWindow::GetWindowName()
{
    return System::String::NewUtf8(kName);
}

void GuildEventWindow::OnShow(System::ArrayOf<int32_t>*)
{
    Reload();
}

void GuildEventWindow::Reload()
{
    if (NuvraEngine::Object::op_Implicit(picture))
        LocalImageCache::LoadImage(System::String::NewUtf8(kPictureName), picture, true, nullptr);
    // Draws the state the manager already has; the reply to the query below brings the next redraw
    // through OnGameEvent.
    Refresh();
    GuildEventMgr::get_Instance()->SendQueryClaim();
    ClosePopup();
}

void GuildEventWindow::OnVisible(bool visible)
{
    if (!visible)
    {
        GuildEventMgr::WindowChanges().RemoveListener(this);
        return;
    }
    // Subscribed before Reload sends its query, so a change raised from then on reaches the
    // window.
    GuildEventMgr::WindowChanges().AddListener(this);
    Reload();
}

void GuildEventWindow::OnDestroy()
{
    // Removes the listener here too, in case the window is destroyed without having been hidden
    // first; the manager must not call a destroyed window.
    GuildEventMgr::WindowChanges().RemoveListener(this);
}

void GuildEventWindow::OnGameEvent(TerritoryWindowChange change)
{
    // Claimants touch only the pop-up. Any other kind of change redraws the whole selection and
    // leaves the pop-up as it is.
    if (change.kind == TerritoryWindowChange::Kind::Claimants)
        ShowPopupCount(GuildEventMgr::get_Instance()->GetSelectedClaimantCount());
    else
        Refresh();
}

void GuildEventWindow::Refresh()
{
    GuildEventMgr* territories = GuildEventMgr::get_Instance();
    const TerritoryEntry* selected = territories->GetEntry(territories->GetSelectedIndex());
    // With no selection the texts are emptied and the rows and reward cells hidden through their
    // buttons' game objects. The return is needed because the code below reads the selected entry.
    if (selected == nullptr)
    {
        for (NuvraEngine::UI::Text* text : {nameText, ownerText, secondText, statusText, countText})
            SetGuildEventText(text, System::String::GetEmpty());
        for (int32_t i = 0; rows != nullptr && i < rows->GetLength(); ++i)
            if (NuvraEngine::Object::op_Implicit(rows->At(i).button))
                rows->At(i).button->get_gameObject()->SetActive(false);
        for (int32_t j = 0; rewardCells != nullptr && j < rewardCells->GetLength(); ++j)
            if (GuildEventLive(rewardCells->At(j).button))
                rewardCells->At(j).button->get_gameObject()->SetActive(false);
        return;
    }
    SetGuildEventText(nameText, territories->GetSelectedName());
    SetGuildEventText(ownerText, territories->GetSelectedHolderName());
    // The title belongs to a holder, so it is read only for a held territory; otherwise the
    // no-owner text takes its place.
    SetGuildEventText(secondText, selected->IsHeld() ? territories->GetSelectedTitle() : TextUtil::GetText(kNoOwnerText));
    // Open is the default, and a claim outranks ownership: a territory both claimed and held by
    // the player's guild shows the signed-up text.
    uint32_t status = kOpenText;
    if (territories->GetClaimedId() != 0 && selected->id == territories->GetClaimedId())
        status = kSignedUpText;
    else if (territories->IsSelectedHeldByPlayer())
        status = kOwnedText;
    SetGuildEventText(statusText, TextUtil::GetText(status));
    auto* args = System::ArrayOf<System::Object*>::New(1);
    args->At(0) = Runtime::Box<int32_t>(0);
    SetGuildEventText(countText, TextUtil::GetText(kCountText, args));
    for (int32_t j = 0; rewardCells != nullptr && j < rewardCells->GetLength(); ++j)
        territories->FillRewardSlot(j, rewardCells->At(j));
    for (int32_t i = 0; rows != nullptr && i < rows->GetLength(); ++i)
        territories->FillEntryRow(i, rows->At(i));
}

void GuildEventWindow::SignUp()
{
    const GuildEventMgr* territories = GuildEventMgr::get_Instance();
    GuildMgr* guild = GuildMgr::get_Instance();
    // The right is asked for the player's own rank. Right and guild id are passed in as plain
    // values, so the decision depends on its arguments alone.
    const SignUpStep step =
        DecideSignUp(*territories, guild->HasRight(kSignUpPermission, GuildMgr::kOwnRank), guild->GetGuildInfo().id);
    switch (step.kind)
    {
    case SignUpStep::Nothing:
        return;
    case SignUpStep::Message:
        PromptMgr::get_Instance()->ShowMessage(kMessageStyle, TextUtil::GetText(step.textId));
        return;
    case SignUpStep::Confirm:
        // Takes the same path as an accepted dialog, so the selection check in OnConfirm applies
        // here as well.
        OnConfirm(1);
        return;
    case SignUpStep::Ask:
    {
        auto* args = System::ArrayOf<System::Object*>::New(2);
        // The two territories are found in different ways: the selected one by its index in the
        // list, the other by its id. The selected one is argument 0 and the other argument 1 for
        // all three dialog texts, so their placeholders depend on this order.
        args->At(0) = NameOrEmpty(territories->GetEntry(step.firstIndex));
        args->At(1) = NameOrEmpty(territories->FindById(step.secondId));
        // The delegate needs an object to call, and this one carries the window to the moment of
        // the answer.
        auto* answer = Runtime::New<GuildEventDialogAnswer>();
        answer->window = this;
        auto* confirm = static_cast<DialogCallback*>(
            System::Delegate::Of<&GuildEventDialogAnswer::Answer>(Runtime::ClassOf<DialogCallback>(), answer));
        // Only the third button gets a callback. The 1 passed beside it is the value that
        // OnConfirm accepts as a yes.
        PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kDialogTitleText),
                                                         TextUtil::GetText(step.textId, args), nullptr, 0, nullptr, 0,
                                                         nullptr, confirm, 1, nullptr, kDialogStyle);
        return;
    }
    }
}

void GuildEventWindow::OnConfirm(int32_t value)
{
    GuildEventMgr* territories = GuildEventMgr::get_Instance();
    // The selection is looked up again because it may have gone while the dialog was open. Any
    // value other than 1 sends nothing.
    if (value == 1 && territories->GetEntry(territories->GetSelectedIndex()) != nullptr)
        territories->SendClaim();
}

void GuildEventWindow::SendSelected()
{
    // Only asks; the pop-up opens when the claimants arrive and OnGameEvent calls ShowPopupCount.
    GuildEventMgr::get_Instance()->SendQueryClaimants();
}

void GuildEventWindow::UseAction()
{
    GuildEventMgr::get_Instance()->BeginPaidEntry();
}

// Also runs when claimants arrive while the pop-up is already open, and then renews its lines and
// count. A count of 0 still opens it, with an empty list.
void GuildEventWindow::ShowPopupCount(int32_t count)
{
    if (NuvraEngine::Object::op_Implicit(popup))
        popup->SetActive(true);
    if (GuildEventLive(popupList))
    {
        // The new count goes in before the refresh, so that the lines are filled against the
        // current claimants.
        popupList->SetLineCount(count, false);
        popupList->RefreshItems();
    }
    auto* args = System::ArrayOf<System::Object*>::New(1);
    // Text arguments are objects, so the number has to be boxed.
    args->At(0) = Runtime::Box<int32_t>(count);
    SetGuildEventText(popupCountText, TextUtil::GetText(kPopupCountText, args));
}

void GuildEventWindow::ClosePopup()
{
    if (NuvraEngine::Object::op_Implicit(popup))
        popup->SetActive(false);
}

void GuildEventWindow::Back()
{
    UIMgr::get_Instance()->GoBack();
}

// The prefab sets the widgets through these registered names, so a renamed member must keep its
// string or the prefab must change with it. OnConfirm is absent because it is called from code
// only.
void GuildEventWindow::RegisterClass(Runtime::ClassBuilder<GuildEventWindow>& builder)
{
    builder.Field("nameText", &GuildEventWindow::nameText, Runtime::kFieldPublic);
    builder.Field("ownerText", &GuildEventWindow::ownerText, Runtime::kFieldPublic);
    builder.Field("secondText", &GuildEventWindow::secondText, Runtime::kFieldPublic);
    builder.Field("statusText", &GuildEventWindow::statusText, Runtime::kFieldPublic);
    builder.Field("countText", &GuildEventWindow::countText, Runtime::kFieldPublic);
    builder.Field("popup", &GuildEventWindow::popup, Runtime::kFieldPublic);
    builder.Field("popupCountText", &GuildEventWindow::popupCountText, Runtime::kFieldPublic);
    builder.Field("picture", &GuildEventWindow::picture, Runtime::kFieldPublic);
    builder.Field("rows", &GuildEventWindow::rows, Runtime::kFieldPublic);
    builder.Field("rewardCells", &GuildEventWindow::rewardCells, Runtime::kFieldPublic);
    builder.Field("popupList", &GuildEventWindow::popupList, Runtime::kFieldPublic);
    builder.Method<&GuildEventWindow::OnDestroy>("OnDestroy");
    builder.Method<&GuildEventWindow::SignUp>("SignUp");
    builder.Method<&GuildEventWindow::SendSelected>("SendSelected");
    builder.Method<&GuildEventWindow::UseAction>("UseAction");
    builder.Method<&GuildEventWindow::ClosePopup>("ClosePopup");
    builder.Method<&GuildEventWindow::Back>("Back");
}

void TerritoryClaimantLine::Fill(int32_t index)
{
    // The line's index is used directly as the claimant's index. The row is a temporary bundle of
    // this line's widgets, so the line itself stores nothing about the claimant it shows.
    GuildEventMgr::get_Instance()->FillClaimantRow(index, TerritoryClaimantRow{get_gameObject(), nameText, valueText});
}

void TerritoryClaimantLine::RegisterClass(Runtime::ClassBuilder<TerritoryClaimantLine>& builder)
{
    // Makes the interface known to the runtime as well, beside the C++ inheritance.
    builder.Implements<IListItem>();
    builder.Field("nameText", &TerritoryClaimantLine::nameText, Runtime::kFieldPublic);
    builder.Field("valueText", &TerritoryClaimantLine::valueText, Runtime::kFieldPublic);
}

void RegisterGuildEventWindowClasses(Runtime::Image* image)
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterTerritoryClasses();
    // Gives the manager the function that draws a reward item, which keeps the ItemDisplay code on
    // the window's side. It is installed with the classes, before a window of this class can ask
    // for its cells to be filled.
    GuildEventMgr::SetRewardShower(&ShowTerritoryReward);
    Runtime::RegisterClass<TerritoryClaimantLine, NuvraEngine::MonoBehaviour>(image, "", "TerritoryClaimantLine");
    Runtime::RegisterClass<GuildEventDialogAnswer, System::Object>(image, "", "GuildEventDialogAnswer");
    Runtime::RegisterClass<GuildEventWindow, WindowBase>(image, "", "GuildEventWindow");
}
