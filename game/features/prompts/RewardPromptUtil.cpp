/*
 * Turns reward entries into coloured text lines and shows them as one tip or as a run of floating
 * notices, and answers a missing resource with a dialog or a tip. Both reward paths build their
 * lines through RewardLine, so a kind that yields null is left out of both. A shortage is looked
 * up by kind in a fixed table of texts and right-button actions; two of these actions run
 * functions kept in a shared slot array that SetShortageFollowUp fills. A kind outside the table
 * falls back to a tip.
 */
#include "game/features/prompts/RewardPromptUtil.h"

#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/rules/GameRuleUtil.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/features/multipage/Window80Mgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/Throw.h"

using System::String;

namespace
{
constexpr char kSeparator[] = "\n";

// Callers run this before they fetch a text or queue a notice, so a null list raises with nothing
// half shown.
void RequireList(System::ArrayOf<RewardPromptEntry>* rewards)
{
    if (rewards == nullptr)
        Runtime::ThrowNullReference();
}

// The shortage dialog's actions.
void OpenWindow(int32_t id, System::ArrayOf<int32_t>* args)
{
    UIMgr* ui = UIMgr::get_Instance();
    if (NuvraEngine::Object::op_Implicit(ui))
        ui->OpenWindow(id, args);
}

void OpenShopWindow(System::Object*, int32_t)
{
    OpenWindow(109, System::ArrayOf<int32_t>::New(0));
}

void OpenExchangeWindow(System::Object*, int32_t)
{
    // Window 138 gets a one-element argument list holding 5, where the shop window gets an empty
    // list.
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = 5;
    OpenWindow(138, args);
}

void HideWindow78(System::Object*, int32_t)
{
    UIMgr* ui = UIMgr::get_Instance();
    if (NuvraEngine::Object::op_Implicit(ui))
        ui->HideWindow(78, true);
}

// The shop family's page of window 80: group 1, first tab, sub-page 22.
void OpenShopPage(System::Object*, int32_t)
{
    Window80Mgr::get_Instance()->OpenPageWithSelection(Window80PageGroup::Group1, 0, 22, 0);
}

// The function is a template argument, so each action becomes a separate factory with the same
// plain signature and fits the constant table. The delegate is made when a row is used, not at
// static initialisation, and has a null target because F is a free function.
template <void (*F)(System::Object*, int32_t)>
DialogCallback* Action()
{
    return static_cast<DialogCallback*>(System::Delegate::Of<F>(Runtime::ClassOf<DialogCallback>(), nullptr));
}

// The follow-ups of kinds 1 and 26, installed by the features that own them.
constexpr int32_t kFollowUpKinds[] = {1, 26};
// Slot i belongs to kFollowUpKinds[i]. The table's RunFollowUp<0> and RunFollowUp<1> rely on the
// same order.
void (*s_FollowUps[2])() = {};

template <int Slot>
void RunFollowUp(System::Object*, int32_t)
{
    // The slot is read at the press, so a follow-up removed while the dialog is open is skipped
    // instead of called through null.
    if (s_FollowUps[Slot] != nullptr)
        s_FollowUps[Slot]();
}

struct ShortageRow
{
    int32_t kind;
    uint32_t title;
    uint32_t body;
    // 0 plain, 1 with the action below, 2 with an installed follow-up as its action (labelled
    // without one, but doing nothing).
    int32_t form;
    // A factory that makes the button's delegate; null in the form 0 rows, so HasAction has to be
    // asked before it is called.
    DialogCallback* (*action)();
};

// Form 1 has an action by itself, form 2 only while its slot is filled: kind 26 checks slot 1.
// Form 0 falls through both tests to false.
bool HasAction(const ShortageRow& row)
{
    if (row.form == 1)
        return true;
    for (int32_t slot = 0; slot < 2; ++slot)
        if (row.form == 2 && row.kind == kFollowUpKinds[slot])
            return s_FollowUps[slot] != nullptr;
    return false;
}

// Searched from the top, the first match wins, so each kind should appear once. A new form 2 row
// also needs its kind in kFollowUpKinds and a slot, or HasAction answers false for it.
const ShortageRow kShortages[] = {
    {1, 28098, 28002, 2, &Action<&RunFollowUp<0>>},
    {3, 36141, 36142, 1, &Action<&HideWindow78>},
    {4, 28098, 28083, 0, nullptr},
    {5, 28098, 36143, 1, &Action<&OpenShopWindow>},
    {26, 21533, 21534, 2, &Action<&RunFollowUp<1>>},
    {27, 28098, 36144, 0, nullptr},
    {28, 28098, 36145, 0, nullptr},
    {42, 28098, 21152, 1, &Action<&OpenShopPage>},
    {43, 28098, 210529, 1, &Action<&OpenExchangeWindow>},
    {49, 28098, 36146, 0, nullptr},
};

// Send is given only the request's numbers, so the byte has to be written before it.
void SendOption78(int32_t value)
{
    PacketCodec::WriteSByte(value);
    NetClient::Send(1, 78, true);
}
} // namespace

void RewardPromptEntry::RegisterClass(Runtime::ClassBuilder<RewardPromptEntry>& builder)
{
    builder.Field("kind", &RewardPromptEntry::kind, Runtime::kFieldPublic);
    builder.Field("value", &RewardPromptEntry::value, Runtime::kFieldPublic);
}

String* RewardPromptUtil::RewardLine(const RewardPromptEntry& entry)
{
    const int32_t kind = entry.kind;
    if (kind == 0 || kind == 29 || kind == 30 || kind == 50)
        return nullptr;
    String* name = nullptr;
    NuvraEngine::Color colour{};
    int32_t count = entry.value;
    if (kind == kUnitKind)
    {
        const CharacterRow unit = DataMgr::get_Instance()->GetCharacter(static_cast<uint16_t>(entry.value));
        // A row with id 0 counts as no unit: the line is still made, with an empty name and the
        // count 1.
        name = unit.id != 0 ? TextUtil::GetText(unit.nameText) : TextUtil::GetEmptyText();
        colour = ColorTable::GetGradeColor(unit.grade);
        count = 1;
    }
    else
    {
        name = GameRuleUtil::GetItemName(static_cast<uint16_t>(kind));
        colour = ColorTable::GetGradeColor(GameRuleUtil::GetItemGrade(static_cast<uint16_t>(kind)));
    }
    // The name is argument 0 and the count argument 1. Value 1200 gives the count 1200 for an item
    // kind, but 1 for kind 15, where it is the unit's id.
    return TextUtil::FormatOrKeep(TextUtil::GetText(kLineText),
                                  {ColorTable::Colorize(name, colour), Runtime::Box(count)});
}

String* RewardPromptUtil::RewardMessage(System::ArrayOf<RewardPromptEntry>* rewards)
{
    RequireList(rewards);
    String* message = TextUtil::GetText(kHeaderText);
    // The separator goes in front of each line, so skipped entries leave no blank line and an
    // empty list gives the header alone.
    for (int32_t i = 0; i < rewards->GetLength(); ++i)
        if (String* line = RewardLine(rewards->At(i)))
            message = System::StringFormatter::Concat({message, String::NewUtf8(kSeparator), line});
    return message;
}

void RewardPromptUtil::ShowRewardMessage(System::ArrayOf<RewardPromptEntry>* rewards)
{
    PromptMgr::get_Instance()->ShowMessage(kTipStyle, RewardMessage(rewards));
}

void RewardPromptUtil::ShowRewardNotices(System::ArrayOf<RewardPromptEntry>* rewards, bool setState)
{
    RequireList(rewards);
    FloatTextMgr* notices = FloatTextMgr::get_Instance();
    const NuvraEngine::Color first = ColorTable::Entry(0);
    notices->AddText(TextUtil::GetText(kHeaderText), first.r, first.g, first.b, first.a, 0.0f, 0.0f, 0.0f);
    for (int32_t i = 0; i < rewards->GetLength(); ++i)
        if (String* line = RewardLine(rewards->At(i)))
            notices->AddText(line, first.r, first.g, first.b, first.a, 0.0f, 0.0f, 0.0f);
    // Opened after the queue is filled, and also when no entry made a line, since the header is
    // queued in any case.
    FloatTextMgr::OpenWindow9();
    if (setState)
        FeatureStateMgr::get_Instance()->SetFeatureState(kRewardState, 1);
}

void RewardPromptUtil::ShowNotEnoughResource(int32_t kind, int32_t)
{
    for (const ShortageRow& row : kShortages)
    {
        if (row.kind != kind)
            continue;
        String* empty = TextUtil::GetEmptyText();
        DialogCallback* action = HasAction(row) ? row.action() : nullptr;
        // The label follows the form, not the action. Form 0 passes the empty text, for which the
        // dialog window shows its default right label.
        String* label = row.form == 0 ? empty : TextUtil::GetText(kConfirmLabel);
        PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(row.title), TextUtil::GetText(row.body),
                                                       nullptr, 0, action, 0, label, kDialogStyle);
        return;
    }
    ItemRow item{};
    DataMgr* data = DataMgr::get_Instance();
    String* name = TextUtil::GetEmptyText();
    // The range is checked before the cast to 16 bits: 65540 would otherwise become 4 and name
    // another item.
    if (kind >= 0 && kind <= 0xFFFF && data->GetItemTable() != nullptr &&
        data->TryGetItem(static_cast<uint16_t>(kind), item) && item.id != 0)
        name = TextUtil::GetText(item.nameText);
    PromptMgr::get_Instance()->ShowMessage(kTipStyle,
                                           TextUtil::FormatOrKeep(TextUtil::GetText(kUnknownKindText), {name}));
}

void RewardPromptUtil::SetShortageFollowUp(int32_t kind, void (*followUp)())
{
    for (int32_t slot = 0; slot < 2; ++slot)
        if (kFollowUpKinds[slot] == kind)
            s_FollowUps[slot] = followUp;
}

void RewardPromptUtil::SendOption78Value2()
{
    SendOption78(2);
}

void RewardPromptUtil::SendOption78Value1()
{
    SendOption78(1);
}

void RewardPromptUtil::SendOption78Value0()
{
    SendOption78(0);
}

void RegisterRewardPromptClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<RewardPromptEntry>(game, "", "RewardPromptEntry");
}
