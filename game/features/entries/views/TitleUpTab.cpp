/*
 * Takes one unit's title-up from display to result, with Refresh as the place where the page's
 * state is worked out. Refresh reads the selected unit's row and sets nextTitle, slotChoice and
 * canTitleUp; the dialog, confirm and reply methods work from those fields, so Refresh has to run
 * before them. A tap on the button leads through the dialog to OnConfirmTitleUp, which records the
 * old stats and sends the request. The reply arrives at a static listener that looks up the open
 * window and passes the code to its tab. On success ShowResult writes nextTitle into the unit's
 * row, and a second Refresh then moves the page on.
 */
#include "game/features/entries/views/TitleUpTab.h"

#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/GameConst.h"
#include "game/data/records/SkillRow.h"
#include "game/data/records/EntryRuleRows.h"
#include "game/data/records/LineupRows.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/MaterialSlots.h"
#include "game/features/entries/views/StarUpTab.h"
#include "game/features/entries/UnitLevelCost.h"
#include "game/features/entries/views/UnitTitleBonusWindow.h"
#include "game/features/entries/views/UnitUpgradeWindow.h"
#include "game/features/playerdata/PlayerReplyHandlers.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>

namespace
{
// Tests an engine object through its own implicit bool conversion instead of comparing the
// pointer, so the widget checks below share one rule.
template <class T>
bool TitleLive(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// The title is kept in valuesB[3] of the unit's row and narrowed to a byte here. ShowResult writes
// the same element, so the index has to change in both places together.
uint8_t TitleOf(const PlayerRow& row)
{
    return static_cast<uint8_t>(row.valuesB[3]);
}

void TitleMessage(System::String* text)
{
    PromptMgr::get_Instance()->ShowMessage(TitleUpTab::kMessageStyle, text);
}

System::String* TitleNumber(int64_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}

// A label that is not there is skipped, so one absent widget does not stop the rest of the page
// from being filled.
void TitleLabel(NuvraEngine::UI::Text* label, System::String* value)
{
    if (TitleLive(label))
        label->set_text(value);
}

// Row i of a text list; a list shorter than the row is left alone.
void TitleRowText(System::ArrayOf<NuvraEngine::UI::Text*>* texts, int32_t i, System::String* value)
{
    if (texts != nullptr && i < texts->GetLength() && TitleLive(texts->At(i)))
        texts->At(i)->set_text(value);
}
} // namespace

// Prepares the page when the tab is shown: binds the buttons, decides whether the chosen materials
// survive, and switches the window's tab objects. It does not call Refresh itself; UnitChanged
// does that.
void TitleUpTab::Enter()
{
    // The first Enter of this object clears the slots whatever returningFromPicker says; later
    // ones leave the decision to the flag tested below.
    if (!enteredOnce)
    {
        enteredOnce = true;
        UnitUpgradeWindow::ClearMaterialSlots();
    }
    if (TitleLive(titleUpButton))
    {
        // Enter can run many times on the same button. Without removing the old listeners first,
        // each visit would add another one and a single tap would open several dialogs.
        titleUpButton->get_onClick()->RemoveAllListeners();
        titleUpButton->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&TitleUpTab::OnTitleUpClick>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
    }
    if (TitleLive(previewButton))
    {
        previewButton->get_onClick()->RemoveAllListeners();
        previewButton->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&TitleUpTab::OnPreviewClick>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
    }
    // The flag is set by OnMaterialSlotClick and used up here, so it protects the choices for one
    // return only. On an ordinary entry the slots are cleared and the window picks a unit; after a
    // return neither happens, because that would throw away the material just chosen.
    UnitUpgradeWindow* window = GetOwnerWindow();
    if (window != nullptr && window->returningFromPicker)
        window->returningFromPicker = false;
    else
    {
        UnitUpgradeWindow::ClearMaterialSlots();
        if (window != nullptr)
            window->AutoSelectUnit();
    }
    if (window != nullptr)
    {
        if (window->tabObjectsA != nullptr)
            for (int32_t i = 0; i < window->tabObjectsA->GetLength(); ++i)
                if (TitleLive(window->tabObjectsA->At(i)))
                    window->tabObjectsA->At(i)->SetActive(true);
        if (TitleLive(window->tabObjectB))
            window->tabObjectB->SetActive(false);
    }
}

// Recomputes the whole page from the selected unit's row and the material places. It can be
// repeated at will: the slot choices, the count and the ready state are rebuilt on each run.
void TitleUpTab::Refresh()
{
    EntryListMgr* entries = EntryListMgr::get_Instance();
    const uint8_t unit = entries->GetSelectedRow();
    unitIndex = unit;
    // Materials were chosen for the unit shown before, so a change of unit drops them before the
    // slot loop reads the places.
    if (unit != lastUnit)
        UnitUpgradeWindow::ClearMaterialSlots();
    lastUnit = unit;
    const PlayerRow row = PlayerDataMgr::get_Instance()->GetUnitRow(unit);
    isMainUnit = unit == 0;
    if (TitleLive(resourceBText))
        resourceBText->set_text(System::String::NewUtf8(std::to_string(UnitLevelCost::HeldB()).c_str()));
    // Picks the first and last title of the ladder. The two paths meet at a shared number: 28 ends
    // path 0 and starts path 1, as 127 does for the main unit. Another path value leaves
    // titleBounds as it was.
    const uint8_t path = LineupTables::get_Instance()->GetLinkedRecord(row.dataId).pathFlag;
    if (path == 0 || path == 1)
    {
        titleBounds[0] = path == 0 ? (isMainUnit ? 100 : 1) : (isMainUnit ? 127 : 28);
        titleBounds[1] = path == 0 ? (isMainUnit ? 127 : 28) : (isMainUnit ? 154 : 55);
    }
    currentTitle = TitleOf(row);
    // Title 1 stands for no title yet, so the climb starts from the ladder's first entry. With
    // path 1 and a unit other than the main one, title 1 gives from = 28 and nextTitle = 29; title
    // 30 simply gives 31.
    const uint8_t from = currentTitle == 1 ? titleBounds[0] : currentTitle;
    nextTitle = static_cast<uint8_t>(from + 1);
    const bool last = currentTitle == titleBounds[1];
    // The loop below only adds to this count, so it must start from zero on each refresh or old
    // matches would be counted again.
    satisfied = 0;
    const StageRecord next = EntryRuleTables::get_Instance()->GetStageRecord(nextTitle);
    ShowTitleTexts(EntryRuleTables::get_Instance()->GetStageRecord(currentTitle), next, last);
    UnitUpgradeWindow* window = GetOwnerWindow();
    System::ArrayOf<MaterialSlotWidgets>* widgets = window != nullptr ? window->materialSlotWidgets : nullptr;
    for (int32_t j = 0; j < kSlots; ++j)
    {
        // Starts as 255 and is replaced only in a unit slot with a chosen unit. Item slots
        // therefore keep 255, which is also what the request carries for them.
        slotChoice[j] = kNoUnit;
        // With fewer widget sets than slots the remaining ones work on a blank set, yet their
        // requirements are still evaluated, since satisfied has to reach four.
        MaterialSlotWidgets slot{};
        if (widgets != nullptr && j < widgets->GetLength())
            slot = widgets->At(j);
        MaterialSlots::Reset(slot);
        // At the ladder's end no requirement is read. The continue leaves satisfied at 0, and that
        // alone keeps canTitleUp false.
        if (last)
        {
            MaterialSlots::ShowEmpty(slot, UIMgr::GetCachedAsset(GameConst::SlotSpriteName()),
                                     GameUtil::GetSpriteByGrade(0), kLastTitleIconSize);
            continue;
        }
        const EntryRequirement& need = next.requirements[j];
        // 0xFFFF is a marker and not an item number, so it is tested before the value is used as
        // an item.
        if (need.itemId == kSameTypeUnit)
        {
            const uint8_t chosen = entries->GetReservedRow(j);
            MaterialSlots::ShowUnit(slot, this, j, row.dataId, chosen != kNoUnit);
            if (chosen != kNoUnit)
            {
                slotChoice[j] = chosen;
                ++satisfied;
            }
        }
        else
        {
            MaterialSlots::BindItemInfo(slot, need.itemId);
            // ShowItem both fills the slot and reports whether the requirement counts as met.
            if (MaterialSlots::ShowItem(slot, need.itemId, need.amount))
                ++satisfied;
        }
    }
    // The cost is judged apart from the slots, so its label turns red on its own. With all four
    // slots met and 999 held, the label is red and the button stays disabled; 1000 is enough.
    const bool affordable = UnitLevelCost::HeldB() >= kTitleUpCost;
    if (TitleLive(costText))
        costText->set_color(affordable ? NuvraEngine::Color{255 / 255.0f, 232 / 255.0f, 193 / 255.0f, 1.0f}
                                       : NuvraEngine::Color{187 / 255.0f, 0.0f, 0.0f, 1.0f});
    // The hint first follows the entry list's own readiness test and is then switched off if this
    // page cannot go ahead. The order matters: reversed, the first call could turn the hint back
    // on.
    if (TitleLive(readyHint))
        readyHint->SetActive(EntryListMgr::IsReadyForMode1(unitIndex, 1));
    canTitleUp = satisfied == kSlots && affordable;
    if (!canTitleUp && TitleLive(readyHint))
        readyHint->SetActive(false);
    if (TitleLive(titleUpButton))
    {
        titleUpButton->set_interactable(canTitleUp);
        if (NuvraEngine::UI::Image* image = titleUpButton->get_image(); TitleLive(image))
            image->set_sprite(UIMgr::GetCachedAsset(
                System::String::NewUtf8(canTitleUp ? StarUpTab::kEnabledButtonSprite : StarUpTab::kDisabledButtonSprite)));
    }
    if (window != nullptr)
        window->LoadUnitModel(unitIndex);
}

System::String* TitleUpTab::GetTierText(uint8_t tier)
{
    return TextUtil::GetText(kTierTextBase + tier);
}

// At the ladder's end next still holds the record after the last title; for path 0 that is title
// 29, which lies on the other ladder. That is why each use of next here is guarded by last.
void TitleUpTab::ShowTitleTexts(const StageRecord& current, const StageRecord& next, bool last)
{
    System::String* placeholder = System::String::NewUtf8(kPlaceholder);
    const bool untitled = currentTitle == 1;
    TitleLabel(titleNameText, untitled ? placeholder : GetTierText(current.tier));
    TitleLabel(titleDescText, TextUtil::GetText(untitled ? kNoTitleText : current.nameTextId));
    TitleLabel(nextDescText, last ? placeholder : TextUtil::GetText(next.nameTextId));
    TitleLabel(nextNameText, last ? placeholder : GetTierText(next.tier));
    TitleLabel(nextHeaderText, TextUtil::GetText(last ? kLastTitleHeaderText : next.nameTextId));
    for (int32_t i = 0; i < kBonusLines && i < StageRecord::kBonusCount; ++i)
    {
        // A plain bonus of value 120 reads as the attribute's name followed by +120. The tenths
        // kind takes its formatting from the bonus window, so both places write it alike.
        const StageBonus& bonus = next.bonuses[i];
        System::String* line = placeholder;
        if (!last && bonus.kind == 0)
            line = System::String::GetEmpty();
        else if (!last)
        {
            const std::string value = bonus.kind == UnitTitleBonusWindow::kTenthsKind
                                          ? UnitTitleBonusWindow::Tenths(bonus.value) + UnitTitleBonusWindow::kTenthsSuffix
                                          : std::to_string(bonus.value);
            line = System::StringFormatter::Concat({GameUtil::GetAttributeName(bonus.kind), System::String::NewUtf8(kBonusSeparator),
                                                    System::String::NewUtf8(value.c_str())});
        }
        TitleRowText(bonusTexts, i, line);
    }
}

// In OnTitleUpClick the result only decides whether a warning line is added; the player can still
// confirm.
bool TitleUpTab::MaterialsKeepMarkedAbilities()
{
    const EntryListMgr* entries = EntryListMgr::get_Instance();
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    DataMgr* data = DataMgr::get_Instance();
    bool ok = true;
    for (int32_t i = 0; i < kSlots; ++i)
    {
        const uint8_t unit = entries->GetReservedRow(i);
        // A place without a unit is read as a blank row, so the loop handles empty and filled
        // places the same way.
        const PlayerRow row = unit != kNoUnit ? player->GetUnitRow(unit) : PlayerRow{};
        for (const PlayerRowPair& ability : row.pairs)
        {
            const bool marked = data->GetSkillTable() != nullptr && EntryListMgr::IsSkillExcluded(data->GetSkill(ability.key));
            ok = (ok || i < 2 || ability.key == 0) && !marked;
        }
    }
    return ok;
}

// Builds the question from the titles Refresh stored and sends nothing itself. It does not test
// canTitleUp: the button's interactable state reflects it, and OnConfirmTitleUp checks it again.
void TitleUpTab::OnTitleUpClick()
{
    const PlayerRow row = PlayerDataMgr::get_Instance()->GetUnitRow(unitIndex);
    DataMgr* data = DataMgr::get_Instance();
    const CharacterRow type = data->GetCharacterTable() != nullptr ? data->GetCharacter(row.dataId) : CharacterRow{};
    const NuvraEngine::Color grade = GameUtil::GetGradeColorFromZero(type.grade);
    System::String* lineEnd = System::String::NewUtf8(kDialogLineEnd);
    const EntryRuleTables* rules = EntryRuleTables::get_Instance();
    const StageRecord current = rules->GetStageRecord(currentTitle);
    const StageRecord next = rules->GetStageRecord(nextTitle);
    System::String* text = System::StringFormatter::Concat(
        {System::StringFormatter::Format(TextUtil::GetText(kDialogUnitText),
                                         {TextUtil::Colorize(GameUtil::GetUnitName(row.dataId), grade.r, grade.g, grade.b, grade.a)}),
         lineEnd,
         System::StringFormatter::Format(TextUtil::GetText(kDialogCurrentText),
                                         {currentTitle == 1 ? System::String::GetEmpty() : GetTierText(current.tier),
                                          TextUtil::GetText(current.nameTextId)}),
         lineEnd,
         System::StringFormatter::Format(TextUtil::GetText(kDialogNextText),
                                         {GetTierText(next.tier), TextUtil::GetText(next.nameTextId)}),
         lineEnd});
    // The text so far ends with a line break, so the warning appears on a line of its own.
    if (!isMainUnit && !MaterialsKeepMarkedAbilities())
        text = System::String::Concat(text, TextUtil::Colorize(TextUtil::GetText(kDialogWarningText), 1.0f, 1.0f, 0.0f, 1.0f));
    // Confirming comes back through OnTitleUpConfirmed, which drops the callback's arguments and
    // calls OnConfirmTitleUp.
    auto* confirm = static_cast<DialogCallback*>(
        System::Delegate::Of<&TitleUpTab::OnTitleUpConfirmed>(Runtime::ClassOf<DialogCallback>(), this));
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kDialogTitleText), text, nullptr, 0, nullptr, 0,
                                                     TextUtil::GetText(kDialogCancelText), confirm, 0,
                                                     TextUtil::GetText(kDialogConfirmText), kDialogStyle);
}

// Checks the conditions from local data, each refusal showing its message and ending the method,
// and sends the request last. The unit's row is not changed here; that waits for the reply.
void TitleUpTab::OnConfirmTitleUp()
{
    if (!canTitleUp)
    {
        TitleMessage(TextUtil::GetText(kMissingText));
        return;
    }
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const EntryRuleTables* rules = EntryRuleTables::get_Instance();
    // Taken before the request because ShowResult overwrites the row, after which the old values
    // could no longer be computed from it. A refusal further down does no harm, as the next
    // confirm takes both values again.
    statsBefore = player->PreviewUnitStats(unitIndex, player->GetUnitRow(unitIndex));
    powerBefore = player->GetFormationPowerWith(unitIndex, statsBefore);
    // The title the page offers (title 1 goes to the ladder's first + 1).
    const StageRecord next = rules->GetStageRecord(nextTitle);
    if (player->GetMainLevel() < next.requiredLevel)
    {
        TitleMessage(System::String::Concat(TextUtil::GetText(kLevelText),
                                            System::String::NewUtf8(std::to_string(next.requiredLevel).c_str())));
        return;
    }
    // Row 0 is the main unit, whose tier caps the others. With the main unit at tier 3, another
    // unit may take a title of tier 3 but not one of tier 4.
    if (!isMainUnit && rules->GetStageRecord(TitleOf(player->GetUnitRow(0))).tier < next.tier)
    {
        TitleMessage(System::StringFormatter::Format(TextUtil::GetText(kTierText), {GameUtil::GetPrefixText(next.tier)}));
        return;
    }
    UnitUpgradeWindow* window = GetOwnerWindow();
    // The body is five bytes in a fixed order: the unit, then the slots from 0 to 3. Unit 3 with
    // unit 7 chosen in slot 1 and items elsewhere gives 3, 255, 7, 255, 255.
    PacketCodec::WriteByte(window != nullptr ? window->selectedUnit : unitIndex);
    for (uint8_t choice : slotChoice)
        PacketCodec::WriteByte(choice);
    NetClient::Send(kGroup, kTitleUpSubtype, true);
}

void TitleUpTab::OnMaterialSlotClick(int32_t slot)
{
    UnitUpgradeWindow* window = GetOwnerWindow();
    if (window == nullptr || !UIMgr::HasInstance())
        return;
    // Takes the window's selection anew, so the picker and the later Reopen refer to the unit
    // selected at the tap.
    unitIndex = window->selectedUnit;
    window->pickedUnit = unitIndex;
    UIMgr* ui = UIMgr::get_Instance();
    ui->GoBack();
    auto* args = System::ArrayOf<int32_t>::New(3);
    args->At(0) = kPickerMode;
    args->At(1) = unitIndex;
    args->At(2) = slot;
    ui->OpenWindow(kPickerWindowId, args);
    // Tells the next Enter to keep the slots instead of clearing them.
    window->returningFromPicker = true;
}

// Rebuilds the entry list with all four arguments zero before it looks for the UI, so the list is
// renewed even when no window can be opened.
void TitleUpTab::Reopen()
{
    EntryListMgr::get_Instance()->RebuildEntryList(0, 0, 0, 0);
    if (!UIMgr::HasInstance())
        return;
    auto* args = System::ArrayOf<int32_t>::New(2);
    args->At(0) = static_cast<int32_t>(UnitUpgradeMode::Title);
    args->At(1) = unitIndex;
    UIMgr::get_Instance()->ReplaceWindow(UnitUpgradeWindow::kWindowId, args);
}

void TitleUpTab::OnPreviewClick()
{
    if (!UIMgr::HasInstance())
        return;
    const PlayerRow row = PlayerDataMgr::get_Instance()->GetUnitRow(unitIndex);
    auto* args = System::ArrayOf<int32_t>::New(3);
    args->At(0) = LineupTables::get_Instance()->GetLinkedRecord(row.dataId).pathFlag;
    // Unit 0 gives 0 here and unit 5 gives 1, followed by the unit's own index.
    args->At(1) = unitIndex != 0 ? 1 : 0;
    args->At(2) = unitIndex;
    UIMgr::get_Instance()->ShowWindow(kBonusWindowId, args);
}

void TitleUpTab::OnTitleUpResult(uint8_t code)
{
    if (code == 1)
    {
        // ShowResult has to come before Refresh. It stores the new title in the row, and Refresh
        // reads that row: a climb from 5 stores 6, after which the page offers 7. The other way
        // round, the page would still show title 5.
        UnitUpgradeWindow::ClearMaterialSlots();
        ShowResult(unitIndex);
        Refresh();
        return;
    }
    // Codes 2 to 5 map to indexes 0 to 3 of kRefusedTexts, where the last two hold the same text.
    // The range test also keeps other codes from indexing outside the array.
    if (code >= 2 && code <= 5)
        TitleMessage(TextUtil::GetText(kRefusedTexts[code - 2]));
}

// Updates the local data first and the display second, so the new title is kept even if there is
// no window to show it in.
void TitleUpTab::ShowResult(uint8_t unit)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerRow row = player->GetUnitRow(unit);
    const uint8_t reached = nextTitle;
    // row is a local copy, so the change takes effect for others only through StoreUnit. The stats
    // and power after the climb are computed once that is done.
    row.valuesB[3] = reached;
    player->StoreUnit(unit, row);
    const UnitStats statsAfter = player->PreviewUnitStats(unit, row);
    powerAfter = player->GetFormationPowerWith(unit, statsAfter);
    const StageRecord title = EntryRuleTables::get_Instance()->GetStageRecord(reached);
    // A bonus keeps its own index as its row, so one of kind 0 in the middle does not shift those
    // after it.
    for (int32_t i = 0; i < StageRecord::kBonusCount; ++i)
    {
        const uint8_t kind = title.bonuses[i].kind;
        if (kind == 0)
            continue;
        const int32_t shown = kind == kTenthsBonusKind ? kTenthsShownKind : kind;
        TitleRowText(resultNameTexts, i, GameUtil::GetAttributeName(shown));
        // The old value comes from the stats saved at confirm time and the new one from the
        // changed row, both read with the same attribute so the two columns can be compared.
        TitleRowText(resultOldTexts, i, TitleNumber(GameUtil::GetAttributeFromRecord(shown, statsBefore.values)));
        TitleRowText(resultNewTexts, i, TitleNumber(GameUtil::GetAttributeFromRecord(shown, statsAfter.values)));
    }
    UnitUpgradeWindow* window = GetOwnerWindow();
    if (window == nullptr)
        return;
    if (TitleLive(window->resultTitleText))
        window->resultTitleText->set_text(
            System::StringFormatter::Format(TextUtil::GetText(kResultTitleText), {TextUtil::GetText(title.nameTextId)}));
    window->LoadResultModel(unit);
    if (TitleLive(window->resultOverlay))
        window->resultOverlay->SetActive(true);
    window->PlayResultEffects(kResultEffects[0], kResultEffects[1]);
}

// Being static, it holds no tab and looks the window up when the reply comes. If the window has
// closed by then, the code goes no further, and neither ShowResult nor a message runs.
void TitleUpTab::OnTitleUpCode(uint8_t code)
{
    if (!UIMgr::HasInstance())
        return;
    UnitUpgradeWindow* window = nullptr;
    if (!UIMgr::get_Instance()->TryGetWindow(UnitUpgradeWindow::kWindowId, window) || !TitleLive(window))
        return;
    if (window->tab1 != nullptr)
        window->tab1->OnTitleUpResult(code);
}

void TitleUpTab::RegisterHandlers()
{
    PlayerReplyHandlers::SetTitleResultListener(&OnTitleUpCode);
}

// Gives the runtime the fields and methods it knows by name. Working state such as slotChoice,
// nextTitle and canTitleUp is left out, since Refresh rebuilds it.
void TitleUpTab::RegisterClass(Runtime::ClassBuilder<TitleUpTab>& builder)
{
    builder.Field("root", &TitleUpTab::root, Runtime::kFieldPublic);
    builder.Field("ownerWindow", &TitleUpTab::ownerWindow);
    builder.Field("unitIndex", &TitleUpTab::unitIndex, Runtime::kFieldPublic);
    builder.Field("titleUpButton", &TitleUpTab::titleUpButton, Runtime::kFieldPublic);
    builder.Field("previewButton", &TitleUpTab::previewButton, Runtime::kFieldPublic);
    builder.Field("resourceBText", &TitleUpTab::resourceBText, Runtime::kFieldPublic);
    builder.Field("costText", &TitleUpTab::costText, Runtime::kFieldPublic);
    builder.Field("readyHint", &TitleUpTab::readyHint, Runtime::kFieldPublic);
    builder.Field("titleDescText", &TitleUpTab::titleDescText, Runtime::kFieldPublic);
    builder.Field("titleNameText", &TitleUpTab::titleNameText, Runtime::kFieldPublic);
    builder.Field("nextDescText", &TitleUpTab::nextDescText, Runtime::kFieldPublic);
    builder.Field("nextNameText", &TitleUpTab::nextNameText, Runtime::kFieldPublic);
    builder.Field("nextHeaderText", &TitleUpTab::nextHeaderText, Runtime::kFieldPublic);
    builder.Field("bonusTexts", &TitleUpTab::bonusTexts, Runtime::kFieldPublic);
    builder.Field("resultNameTexts", &TitleUpTab::resultNameTexts, Runtime::kFieldPublic);
    builder.Field("resultNewTexts", &TitleUpTab::resultNewTexts, Runtime::kFieldPublic);
    builder.Field("resultOldTexts", &TitleUpTab::resultOldTexts, Runtime::kFieldPublic);
    builder.Field("powerBefore", &TitleUpTab::powerBefore);
    builder.Field("powerAfter", &TitleUpTab::powerAfter);
    builder.Method<&TitleUpTab::OnConfirmTitleUp>("OnConfirmTitleUp");
    builder.Method<&TitleUpTab::OnPreviewClick>("OnPreviewClick");
    builder.Method<&TitleUpTab::OnTitleUpClick>("OnTitleUpClick");
    builder.Method<&TitleUpTab::OnTitleUpConfirmed>("OnTitleUpConfirmed");
}

void RegisterTitleUpTabClasses(Runtime::Image* game)
{
    // Stored with window 22's prefab.
    constexpr uint32_t kStored = Runtime::kClassPublic | Runtime::kClassSerializable;
    // The runtime base is System::Object although the C++ base is UnitUpgradeTab, so RegisterClass
    // lists the inherited root and ownerWindow itself.
    Runtime::RegisterClass<TitleUpTab, System::Object>(game, "", "TitleUpTab", kStored);
}
