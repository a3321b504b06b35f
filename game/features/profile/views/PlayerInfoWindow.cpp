/*
 * Fills the profile window from the player's data and runs its one edit dialog, which serves both
 * renaming and the two profile texts. Refresh rewrites the labels, starts the model load and
 * closes the dialog; it runs when the window becomes visible, after a successful rename, and from
 * the reply listeners through RefreshLoaded. OpenEditDialog stores the mode in dialogMode, and
 * OnConfirm picks its path from it. Renaming asks for the cost first, opens the dialog on the
 * answer and sends the checked name as a paid action; the profile texts go out as a plain request.
 */
#include "game/features/profile/views/PlayerInfoWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/LocalImageCache.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playerdata/PlayerDataHandlers.h"
#include "game/features/playerdata/PlayerReplyHandlers.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <cmath>
#include <string>

namespace
{
// Holds a null load function until SetModelHooks is called; CreateModelRoutine then returns null
// and Refresh starts no model load.
PlayerInfoModelHooks s_ModelHooks;

using InfoText = NuvraEngine::UI::Text;
using InfoInput = NuvraEngine::UI::InputField;

// Liveness goes through the engine's own object conversion rather than a pointer comparison; the
// other helpers rely on it to skip a widget.
template <class T>
bool InfoLive(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// A text the player or the server wrote: shown as it is, never read as markup.
void InfoPlain(InfoText* label, System::String* text)
{
    if (!InfoLive(label))
        return;
    label->set_richText(false);
    label->set_text(text);
}

void InfoLabel(InfoText* label, System::String* text)
{
    if (InfoLive(label))
        label->set_text(text);
}

void InfoShow(NuvraEngine::GameObject* object, bool active)
{
    if (InfoLive(object))
        object->SetActive(active);
}

// A missing input and a null text both come back as the empty string, so callers can take the
// length without a null check. In ConfirmProfileTexts a missing input therefore counts as a text
// of length 0 and is refused.
System::String* InfoInputText(InfoInput* input)
{
    System::String* text = InfoLive(input) ? input->get_text() : nullptr;
    return text != nullptr ? text : System::String::GetEmpty();
}

void InfoSetInput(InfoInput* input, int32_t limit, System::String* text)
{
    if (!InfoLive(input))
        return;
    // A limit of 0 keeps the limit the input already has. The limit goes in before the text
    // because input1 is shared by both modes: a 20-character profile text must not be assigned
    // while the rename limit of 7 still applies.
    if (limit > 0)
        input->set_characterLimit(limit);
    input->set_text(text);
}

void InfoTip(uint32_t text)
{
    TextUtil::ShowTip(PlayerInfoWindow::kMessageStyle, TextUtil::GetText(text));
}

// Both modes share this label, so each opening has to place it again: y is -20 for renaming and
// -55 for the profile texts.
void InfoPlaceMessage(InfoText* message, float y)
{
    if (!InfoLive(message))
        return;
    message->set_fontSize(PlayerInfoWindow::kDialogFontSize);
    NuvraEngine::RectTransform* rect = message->get_rectTransform();
    if (!InfoLive(rect))
        return;
    rect->set_anchoredPosition(NuvraEngine::Vector2{0.0f, y});
    rect->set_sizeDelta(NuvraEngine::Vector2{360.0f, 100.0f});
}

// Lengths 1 and 20 pass, 0 and 21 fail. The text must not be null, which InfoInputText ensures for
// its callers.
bool InfoTextFits(System::String* text)
{
    const int32_t length = text->GetLength();
    return length >= 1 && length <= PlayerInfoWindow::kProfileTextLimit;
}
} // namespace

System::String* PlayerInfoWindow::GetWindowName()
{
    return System::String::NewUtf8(kName);
}

void PlayerInfoWindow::OnVisible(bool visible)
{
    if (!visible)
        return;
    LoadBackground();
    Refresh();
    PlayMainUnitVoice();
}

void PlayerInfoWindow::PlayMainUnitVoice()
{
    // Row 0 is the main unit, the same row Refresh reads the level, title and model from.
    const auto unit = static_cast<uint16_t>(PlayerDataMgr::get_Instance()->GetUnitRow(0).dataId);
    GameAudioMgr::get_Instance()->PlayEntrySound(unit, 0);
}

void PlayerInfoWindow::LoadBackground()
{
    if (NuvraEngine::Object::op_Implicit(background))
        LocalImageCache::LoadInto(System::String::NewUtf8(kBackgroundName), background, true);
}

int32_t PlayerInfoWindow::ExperiencePercent(uint32_t experience, uint32_t requirement)
{
    // The division is done in float, so a requirement of 0 gives infinity or NaN instead of
    // trapping, and the check below turns both into 0. The other bound is 2^31, the first float
    // too large for the int32_t cast. For example 199 of 200 gives 99.5 and shows 99; a value over
    // 100 is not capped.
    const float percent = static_cast<float>(experience) / static_cast<float>(requirement) * 100;
    // A level without a requirement (the table's last, or a missing row) shows 0.
    if (!std::isfinite(percent) || percent >= 2147483648.0f)
        return 0;
    return static_cast<int32_t>(percent);
}

void PlayerInfoWindow::Refresh()
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const PlayerRow row = player->GetUnitRow(0);
    // Zeroed first because the lookup's result is not checked: if no row is written, value2 stays
    // 0 and the percentage becomes 0.
    PlayerLevelRow level{};
    DataMgr::get_Instance()->TryGetPlayerLevelRow(row.Level(), level);
    InfoPlain(nameText, player->GetName());
    const int32_t percent = ExperiencePercent(row.Exp(), level.value2);
    InfoLabel(levelText, System::StringFormatter::Format(TextUtil::GetText(kLevelText),
                                                        {Runtime::Box<int32_t>(row.Level()), Runtime::Box<int32_t>(percent)}));
    // The unsigned cast keeps an id with its top bit set from being printed with a minus sign.
    InfoLabel(idText, System::String::NewUtf8(std::to_string(static_cast<uint32_t>(player->GetPlayerId())).c_str()));
    // The class text of the player's class, the first attribute byte of the login's base record
    // (text 20189 + class, the texts the own characters' class names share).
    InfoLabel(classText, GameUtil::GetGradeText(player->GetAttributeA()));
    // Title 0 means no title, so the stage table is not asked for a record in that case.
    const uint8_t title = row.TitleId();
    InfoLabel(stageText, TextUtil::GetText(title != 0 ? EntryRuleTables::get_Instance()->GetStageRecord(title).nameTextId
                                                      : kNoStageText));
    if (InfoLive(modelAnchor))
        if (System::Collections::IEnumerator* model = CreateModelRoutine(0, modelAnchor, kPreviewSlot))
            CoroutineMgr::StartRoutine(model);
    // This is also what closes the dialog after a successful edit, since neither confirm method
    // hides it: it stays open until the reply leads to a refresh.
    CloseDialog();
}

void PlayerInfoWindow::SetModelHooks(const PlayerInfoModelHooks& hooks)
{
    s_ModelHooks = hooks;
}

System::Collections::IEnumerator* PlayerInfoWindow::CreateModelRoutine(uint8_t unitIndex, NuvraEngine::Transform* parent,
                                                                       int32_t slot)
{
    if (s_ModelHooks.load == nullptr)
        return nullptr;
    return s_ModelHooks.load(slot, parent, PlayerDataMgr::get_Instance()->GetUnitRow(unitIndex).dataId);
}

// Any mode other than 0 or 1 shows the dialog with whatever it held before, and OnConfirm then
// does nothing.
void PlayerInfoWindow::OpenEditDialog(int32_t mode)
{
    dialogMode = mode;
    InfoShow(editDialog, true);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (mode == 1)
    {
        InfoLabel(dialogTitle, TextUtil::GetText(kRenameTitleText));
        InfoPlaceMessage(dialogMessage, -20.0f);
        PaidActionMgr* paid = PaidActionMgr::get_Instance();
        PaidActionEntry entry{};
        // The action's entry names the resource it costs, and the player's amount of that resource
        // is shown; without an entry the amount shown is 0.
        const uint32_t held = paid->TryGetEntry(kRenameAction, entry) ? player->GetResourceAmount(entry.kind) : 0;
        InfoLabel(dialogMessage, System::StringFormatter::Format(
                                    TextUtil::GetText(kRenameMessageText),
                                    {Runtime::Box<uint32_t>(static_cast<uint32_t>(paid->GetCostAmount(kRenameAction))),
                                     Runtime::Box<uint32_t>(held)}));
        InfoLabel(confirmCaption, TextUtil::GetText(kRenameCaptionText));
        InfoPlain(nameLabel, player->GetName());
        InfoSetInput(input1, kNameLimit, System::String::GetEmpty());
        // Renaming needs one input only. The window object is reused between openings, so mode 0
        // has to switch this input on again.
        if (InfoLive(input2))
            input2->get_gameObject()->SetActive(false);
        InfoShow(costRow, true);
    }
    else if (mode == 0)
    {
        InfoLabel(dialogTitle, TextUtil::GetText(kProfileTitleText));
        InfoPlaceMessage(dialogMessage, -55.0f);
        InfoLabel(dialogMessage, TextUtil::GetText(kProfileMessageText));
        InfoLabel(confirmCaption, TextUtil::GetText(kProfileCaptionText));
        // Clears the current name that an earlier rename opening may have left in this label.
        InfoLabel(nameLabel, System::String::GetEmpty());
        InfoLabel(secondLabel, System::String::GetEmpty());
        InfoSetInput(input1, kProfileTextLimit, player->GetTextA());
        // Limit 0 leaves this input's own limit alone; ConfirmProfileTexts still checks the 20
        // characters before sending.
        InfoSetInput(input2, 0, player->GetTextB());
        if (InfoLive(input2))
            input2->get_gameObject()->SetActive(true);
        InfoShow(costRow, false);
    }
}

void PlayerInfoWindow::OnConfirm()
{
    if (dialogMode == 1)
        ConfirmRename();
    else if (dialogMode == 0)
        ConfirmProfileTexts();
}

void PlayerInfoWindow::ConfirmRename()
{
    System::String* name = InfoInputText(input1);
    if (!TextUtil::CheckName(name))
        return;
    // The order matters: the name is written into the codec's body, DetachBody takes that body
    // out, and GetDetached hands it over as the action's payload. CheckName comes before all of
    // this, so a refused name writes nothing.
    PacketCodec::WriteString(name);
    PacketCodec::DetachBody();
    auto* done = static_cast<ActionCallback*>(
        System::Delegate::Of<&PlayerInfoWindow::OnPaidActionDone>(Runtime::ClassOf<ActionCallback>(), this));
    PaidActionMgr::get_Instance()->PerformWithData(kRenameAction, PacketCodec::GetDetached(), done, 0);
}

void PlayerInfoWindow::ConfirmProfileTexts()
{
    System::String* first = InfoInputText(input1);
    System::String* second = InfoInputText(input2);
    // Both texts must fit, so one empty text refuses the pair even if the other is fine.
    if (!InfoTextFits(first) || !InfoTextFits(second))
    {
        InfoTip(kBadProfileText);
        return;
    }
    auto* texts = System::ArrayOf<System::String*>::New(2);
    texts->At(0) = first;
    texts->At(1) = second;
    // Returns without a tip of its own because the check shows one. Both texts go through a single
    // call, before anything is written to the codec.
    if (TextUtil::ContainsForbiddenName(texts))
        return;
    // The request carries the texts in this order, first input1 and then input2; Send supplies
    // only the group and subtype.
    PacketCodec::WriteString(first);
    PacketCodec::WriteString(second);
    NetClient::Send(kGroup, kTextsSubtype, false);
}

void PlayerInfoWindow::CloseDialog()
{
    InfoShow(editDialog, false);
}

// Only asks for the cost. The dialog opens in OnRenameCostKnown, so OpenEditDialog reads the cost
// after the answer has come; a failed answer opens nothing.
void PlayerInfoWindow::RequestRenameCost()
{
    PaidActionMgr::get_Instance()->RequestOne(
        kRenameAction,
        static_cast<IdsCallback*>(
            System::Delegate::Of<&PlayerInfoWindow::OnRenameCostKnown>(Runtime::ClassOf<IdsCallback>(), this)),
        false, 0);
}

void PlayerInfoWindow::OpenProfileDialog()
{
    OpenEditDialog(0);
}

void PlayerInfoWindow::OpenUnitWindow()
{
    EntryListMgr::get_Instance()->ShowEntryInWindow15Rebuilt(0);
}

void PlayerInfoWindow::OpenWindow131()
{
    UIMgr::get_Instance()->OpenWindow(kOtherWindowId, System::ArrayOf<int32_t>::New(0));
}

void PlayerInfoWindow::ShowNotAvailable()
{
    InfoTip(kNotAvailableText);
}

void PlayerInfoWindow::OnBack()
{
    UIMgr::get_Instance()->Back();
}

void PlayerInfoWindow::OnRenameCostKnown(bool ok, System::ArrayOf<int32_t>*)
{
    if (ok)
        OpenEditDialog(1);
}

// A failed action leaves the dialog open with the typed name, since only Refresh closes it.
void PlayerInfoWindow::OnPaidActionDone(bool ok, int32_t actionId)
{
    if (ok && actionId == kRenameAction)
        Refresh();
}

PlayerInfoWindow* PlayerInfoWindow::GetLoaded()
{
    PlayerInfoWindow* window = nullptr;
    // HasInstance is asked first so that a reply arriving without a UI manager ends in null before
    // get_Instance is called.
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->TryGetWindow<PlayerInfoWindow>(kWindowId, window))
        return nullptr;
    return InfoLive(window) ? window : nullptr;
}

// Static and without parameters so that it can serve directly as a reply listener; it does nothing
// while the window is not loaded.
void PlayerInfoWindow::RefreshLoaded()
{
    if (PlayerInfoWindow* window = GetLoaded())
        window->Refresh();
}

// The registered names are strings, so renaming a C++ member does not change them.
// OnRenameCostKnown and OnPaidActionDone are not listed because they are reached through delegates
// bound in code.
void PlayerInfoWindow::RegisterClass(Runtime::ClassBuilder<PlayerInfoWindow>& builder)
{
    builder.Field("nameText", &PlayerInfoWindow::nameText, Runtime::kFieldPublic);
    builder.Field("background", &PlayerInfoWindow::background, Runtime::kFieldPublic);
    builder.Field("levelText", &PlayerInfoWindow::levelText, Runtime::kFieldPublic);
    builder.Field("idText", &PlayerInfoWindow::idText, Runtime::kFieldPublic);
    builder.Field("classText", &PlayerInfoWindow::classText, Runtime::kFieldPublic);
    builder.Field("stageText", &PlayerInfoWindow::stageText, Runtime::kFieldPublic);
    builder.Field("modelAnchor", &PlayerInfoWindow::modelAnchor, Runtime::kFieldPublic);
    builder.Field("editDialog", &PlayerInfoWindow::editDialog, Runtime::kFieldPublic);
    builder.Field("costRow", &PlayerInfoWindow::costRow, Runtime::kFieldPublic);
    builder.Field("dialogMessage", &PlayerInfoWindow::dialogMessage, Runtime::kFieldPublic);
    builder.Field("dialogTitle", &PlayerInfoWindow::dialogTitle, Runtime::kFieldPublic);
    builder.Field("input1", &PlayerInfoWindow::input1, Runtime::kFieldPublic);
    builder.Field("input2", &PlayerInfoWindow::input2, Runtime::kFieldPublic);
    builder.Field("nameLabel", &PlayerInfoWindow::nameLabel, Runtime::kFieldPublic);
    builder.Field("secondLabel", &PlayerInfoWindow::secondLabel, Runtime::kFieldPublic);
    builder.Field("confirmCaption", &PlayerInfoWindow::confirmCaption, Runtime::kFieldPublic);
    builder.Field("dialogMode", &PlayerInfoWindow::dialogMode, Runtime::kFieldPublic);
    builder.Method<&PlayerInfoWindow::RequestRenameCost>("RequestRenameCost");
    builder.Method<&PlayerInfoWindow::OpenProfileDialog>("OpenProfileDialog");
    builder.Method<&PlayerInfoWindow::OnConfirm>("OnConfirm");
    builder.Method<&PlayerInfoWindow::CloseDialog>("CloseDialog");
    builder.Method<&PlayerInfoWindow::OpenUnitWindow>("OpenUnitWindow");
    builder.Method<&PlayerInfoWindow::OpenWindow131>("OpenWindow131");
    builder.Method<&PlayerInfoWindow::ShowNotAvailable>("ShowNotAvailable");
    builder.Method<&PlayerInfoWindow::OnBack>("OnBack");
}

void RegisterPlayerInfoWindowClasses()
{
    // The listeners are set ahead of the guard, so each call installs them again, while the class
    // is registered only on the first call.
    PlayerReplyHandlers::SetTextsAcceptedListener(&PlayerInfoWindow::RefreshLoaded);
    PlayerDataHandlers::SetNameListener(&PlayerInfoWindow::RefreshLoaded);
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<PlayerInfoWindow, WindowBase>(game, "", "PlayerInfoWindow");
}
