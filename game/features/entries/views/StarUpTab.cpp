/*
 * Runs the page of window 22 that raises a unit's star, from drawing the page to showing the
 * result. Enter wires the button and asks for the prices, and Refresh redraws everything from the
 * selected unit and the places EntryListMgr holds reserved. A tap on the button passes through
 * ConfirmStarUp, RequestStarUp, OnActionReady and OnStarUpResult, each continuing from the
 * callback or call before it. A tap on a material slot leaves for the picker window, and a flag on
 * the owner window tells the next Enter to keep the materials already placed.
 */
#include "game/features/entries/views/StarUpTab.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/GameConst.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/MaterialSlots.h"
#include "game/features/entries/views/UnitUpgradeWindow.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>

namespace
{
// Asks the engine's own object conversion instead of comparing the pointer, and guards widget
// access so that a page with a widget missing still fills in the rest.
template <class T>
bool StarLive(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

System::String* StarString(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}

void StarLabel(NuvraEngine::UI::Text* text, System::String* value)
{
    if (StarLive(text))
        text->set_text(value);
}

NuvraEngine::Sprite* CachedSprite(const std::string& name)
{
    return UIMgr::GetCachedAsset(StarString(name));
}

// Builds the sprite name from the number, so star 5 looks up "star_5".
NuvraEngine::Sprite* StarSprite(uint8_t star)
{
    return CachedSprite(StarUpTab::kStarSpritePrefix + std::to_string(star));
}

// Gives a zeroed row while the character table is not there, so callers can read its fields
// without a check of their own.
CharacterRow StarType(uint16_t typeId)
{
    DataMgr* data = DataMgr::get_Instance();
    if (data->GetCharacterTable() == nullptr)
    {
        CharacterRow none{};
        return none;
    }
    return data->GetCharacter(typeId);
}

} // namespace

// The index is the star minus one: star 1 uses starActions[0] = 112 and star 6 uses starActions[5]
// = 117. starCosts follows the same indexing.
StarUpTab::StarUpTab()
{
    for (int32_t i = 0; i < kStarSteps; ++i)
        starActions[i] = kFirstAction + i;
}

void StarUpTab::Enter()
{
    if (firstEnter)
    {
        firstEnter = false;
        UnitUpgradeWindow::ClearMaterialSlots();
    }
    // The owner window may be null throughout this class; the unit is then taken from
    // EntryListMgr's selected row, and the steps that need the window are skipped.
    UnitUpgradeWindow* window = GetOwnerWindow();
    if (window != nullptr && window->tabObjectsA != nullptr)
        for (int32_t i = 0; i < window->tabObjectsA->GetLength(); ++i)
            if (StarLive(window->tabObjectsA->At(i)))
                window->tabObjectsA->At(i)->SetActive(true);
    if (StarLive(starUpButton))
    {
        // Enter runs again on each return to the tab, so the old listeners go first; otherwise
        // they would pile up and one tap would start several requests.
        starUpButton->get_onClick()->RemoveAllListeners();
        starUpButton->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&StarUpTab::OnStarUpClick>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
    }
    // OnMaterialSlotClick sets this flag when it opens the picker. It is used up here, once, so
    // that coming back keeps the chosen materials, while any other entry clears the slots and lets
    // the window select a unit.
    if (window != nullptr && window->returningFromPicker)
        window->returningFromPicker = false;
    else
    {
        UnitUpgradeWindow::ClearMaterialSlots();
        if (window != nullptr)
            window->AutoSelectUnit();
    }
    auto* ids = System::ArrayOf<int32_t>::New(kStarSteps);
    for (int32_t i = 0; i < kStarSteps; ++i)
        ids->At(i) = starActions[i];
    auto* done = static_cast<IdsCallback*>(
        System::Delegate::Of<&StarUpTab::OnCostsReceived>(Runtime::ClassOf<IdsCallback>(), this));
    PaidActionMgr::get_Instance()->RequestMany(ids, done, false, System::ArrayOf<uint16_t>::New(0));
}

// Amounts are stored by position, not by id, so this relies on the ids coming back in the order
// Enter asked for them. The bound on kStarSteps keeps a longer answer from writing past starCosts.
// Refresh reads the amounts when it draws the cost label.
void StarUpTab::OnCostsReceived(bool ok, System::ArrayOf<int32_t>* ids)
{
    if (!ok || ids == nullptr)
        return;
    for (int32_t i = 0; i < ids->GetLength() && i < kStarSteps; ++i)
        starCosts[i] = static_cast<uint32_t>(PaidActionMgr::get_Instance()->GetCostAmount(ids->At(i)));
}

void StarUpTab::ConfirmStarUp()
{
    EntryListMgr* entries = EntryListMgr::get_Instance();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const uint8_t material = entries->GetReservedRow(entries->GetReservedPlace());
    const PlayerRow materialRow = player->GetUnitRow(material);
    DataMgr* data = DataMgr::get_Instance();
    const uint8_t grade = data->GetCharacterTable() != nullptr ? data->GetCharacter(materialRow.dataId).grade : 0;
    UnitUpgradeWindow* window = GetOwnerWindow();
    // Kept in a member because the dialog's callback brings no record with it; OnConfirmed picks
    // it up from here.
    pendingRecord = player->GetUnitRow(window != nullptr ? window->selectedUnit : entries->GetSelectedRow());
    // With grade 3, a material of star 4 goes straight to the request and one of star 5 asks
    // first. Without the character table the grade counts as 0, so any material above star 1 asks.
    if (materialRow.StarRank() <= grade + 1)
    {
        RequestStarUp(pendingRecord);
        return;
    }
    auto* confirm = static_cast<DialogCallback*>(
        System::Delegate::Of<&StarUpTab::OnConfirmed>(Runtime::ClassOf<DialogCallback>(), this));
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kConfirmTitleText), TextUtil::GetText(kConfirmBodyText),
                                                     nullptr, 0, nullptr, 0, nullptr, confirm, 0, nullptr, kDialogStyle);
}

void StarUpTab::OnConfirmed(System::Object*, int32_t)
{
    RequestStarUp(pendingRecord);
}

// Asks the paid action manager for the one action that matches the record's current star; the
// star-up itself is sent later, from OnActionReady. A record of star 3 uses starActions[2], action
// 114.
void StarUpTab::RequestStarUp(const PlayerRow& record)
{
    const uint8_t star = record.StarRank();
    // Only stars 1 to 6 have a step.
    if (star < 1 || star > kStarSteps)
        return;
    auto* done = static_cast<IdsCallback*>(
        System::Delegate::Of<&StarUpTab::OnActionReady>(Runtime::ClassOf<IdsCallback>(), this));
    PaidActionMgr::get_Instance()->RequestOne(starActions[star - 1], done, true, 0);
}

void StarUpTab::OnActionReady(bool ok, System::ArrayOf<int32_t>* ids)
{
    if (!ok || ids == nullptr || ids->GetLength() == 0)
        return;
    UnitUpgradeWindow* window = GetOwnerWindow();
    EntryListMgr* entries = EntryListMgr::get_Instance();
    // The body is five bytes in a fixed order: the unit, then the reserved rows of places 0 to 3.
    // Places without a unit are written too, so a place's position in the body tells which slot it
    // belongs to.
    PacketCodec::WriteByte(window != nullptr ? window->selectedUnit : entries->GetSelectedRow());
    for (int32_t place = 0; place < EntryListMgr::kReservedPlaces; ++place)
        PacketCodec::WriteByte(entries->GetReservedRow(place));
    // The body has to be complete before it is detached, as the detached bytes are what
    // PerformWithData receives below.
    PacketCodec::DetachBody();
    auto* done = static_cast<ActionCallback*>(
        System::Delegate::Of<&StarUpTab::OnStarUpResult>(Runtime::ClassOf<ActionCallback>(), this));
    PaidActionMgr::get_Instance()->PerformWithData(ids->At(0), PacketCodec::GetDetached(), done, 0);
}

void StarUpTab::OnStarUpResult(bool ok, int32_t)
{
    if (!ok)
    {
        PromptMgr::get_Instance()->ShowMessage(kMessageStyle, TextUtil::GetText(kFailedText));
        return;
    }
    // The order matters: ShowResult stores the new star, and Refresh then reads the row back to
    // draw it. The slots are cleared in between so that the materials just used are not shown
    // again.
    ShowResult();
    UnitUpgradeWindow::ClearMaterialSlots();
    Refresh();
}

// Takes the new star from the stored row plus one and writes it back, so it must run exactly once
// per success; a second call would raise the local star again.
void StarUpTab::ShowResult()
{
    UnitUpgradeWindow* window = GetOwnerWindow();
    const uint8_t unit = window != nullptr ? window->selectedUnit : EntryListMgr::get_Instance()->GetSelectedRow();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerRow row = player->GetUnitRow(unit);
    const uint8_t star = static_cast<uint8_t>(row.StarRank() + 1);
    row.status = star;
    player->StoreUnit(unit, row);
    const CharacterRow type = StarType(row.dataId);
    if (window != nullptr)
        StarLabel(window->resultTitleText,
                  System::StringFormatter::Format(TextUtil::GetText(kResultTitleText),
                                                  {TextUtil::GetText(type.nameText), Runtime::Box<int32_t>(star)}));
    if (window != nullptr)
    {
        window->LoadResultModel(unit);
        if (StarLive(window->resultOverlay))
            window->resultOverlay->SetActive(true);
        window->PlayResultEffects(kResultEffects[0], kResultEffects[1]);
    }
    // Stars 4 to 6 open the unit's skill of entry star - 2.
    if (star >= 4 && star <= 6 && unit != 0)
    {
        const int32_t entry = star - 2;
        const uint16_t skillId = entry < PlayerRow::kPairCount ? row.pairs[entry].key : 0;
        DataMgr* data = DataMgr::get_Instance();
        SkillRow skill{};
        if (data->GetSkillTable() != nullptr)
            skill = data->GetSkill(skillId);
        if (StarLive(skillPanel))
            skillPanel->SetActive(true);
        StarLabel(skillNameText, TextUtil::GetText(skill.nameText));
        StarLabel(skillText, data->GetSkillTable() != nullptr ? EntryListMgr::BuildSkillDescription(skill.id, 1) : StarString(""));
        return;
    }
    if (StarLive(skillPanel))
        skillPanel->SetActive(false);
    if (StarLive(skillIcon))
        skillIcon->set_sprite(CachedSprite(kEmptySkillSprite));
    StarLabel(skillText, TextUtil::GetText(kNoAbilityText));
}

// Main types are ids 1 to 10; id 0 is not one of them. A record of star 3 looks up key 4, or key
// 104 for a main type. At star 7 the key is still built, but Refresh ignores the requirements
// there.
GradeRequirementRecord StarUpTab::GetStarMaterials(const PlayerRow& record)
{
    const bool mainType = record.dataId != 0 && record.dataId <= kMainTypeLimit;
    const uint8_t key = static_cast<uint8_t>(record.StarRank() + 1 + (mainType ? kMainTypeKeyOffset : 0));
    return EntryRuleTables::get_Instance()->GetGradeRequirements(key);
}

// Works out a star the unit may not have yet: only the local copy of the row gets the new status,
// and nothing is stored. The other inputs still come from the unit as it is now.
void StarUpTab::StatsAtStar(uint8_t unit, uint8_t star, uint16_t (&stats)[kStatCount])
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerRow row = player->GetUnitRow(unit);
    row.status = star;
    const FinalAttributes values =
        PlayerDataMgr::CombineUnitStats(player->GetUnitStats(unit), unit, row, player->ComputeUnitAttributesCurrent(unit))
            .values;
    // attr4 comes before attr3 here. This order decides which text of the page shows which value,
    // and both stat columns share it.
    const uint16_t ordered[kStatCount] = {values.attr1, values.attr2, values.attr4, values.attr3, values.attr5};
    for (int32_t k = 0; k < kStatCount; ++k)
        stats[k] = ordered[k];
}

void StarUpTab::Refresh()
{
    EntryListMgr* entries = EntryListMgr::get_Instance();
    const uint8_t selected = entries->GetSelectedRow();
    // Materials placed for one unit must not carry over to another. This has to come before the
    // slot loop, which reads the reserved rows. lastUnit starts at 255, so the first refresh
    // normally clears as well.
    if (selected != lastUnit)
        UnitUpgradeWindow::ClearMaterialSlots();
    lastUnit = selected;
    satisfiedSlots = 0;
    UnitUpgradeWindow* window = GetOwnerWindow();
    const uint8_t unit = window != nullptr ? window->selectedUnit : selected;
    const PlayerRow row = PlayerDataMgr::get_Instance()->GetUnitRow(unit);
    const uint8_t star = row.StarRank();
    if (StarLive(currentStarImage))
        currentStarImage->set_sprite(StarSprite(star));

    uint16_t stats[kStatCount] = {};
    // Captures the array by reference, so it prints whatever StatsAtStar wrote last. Each
    // StatsAtStar call must therefore come right before its showStats call.
    const auto showStats = [&stats](System::ArrayOf<NuvraEngine::UI::Text*>* texts) {
        for (int32_t k = 0; texts != nullptr && k < kStatCount && k < texts->GetLength(); ++k)
            StarLabel(texts->At(k), StarString(std::to_string(stats[k])));
    };
    StatsAtStar(unit, star, stats);
    showStats(currentStatTexts);
    const bool below = star < kTopStar;
    // Star 0 has no step (the costs start at star 1).
    if (below && star >= 1)
        StarLabel(costText, StarString(std::to_string(starCosts[star - 1])));
    // At the top star the next column repeats star 7, so both sides show the same sprite and
    // stats.
    const uint8_t next = below ? static_cast<uint8_t>(star + 1) : kTopStar;
    StatsAtStar(unit, next, stats);
    showStats(nextStatTexts);
    if (StarLive(nextStarImage))
        nextStarImage->set_sprite(StarSprite(next));

    const GradeRequirementRecord materials = GetStarMaterials(row);
    const bool special = unit == 0 && (row.dataId == 1 || row.dataId == 2);
    System::ArrayOf<MaterialSlotWidgets>* widgets = window != nullptr ? window->materialSlotWidgets : nullptr;
    // Counts how many of the four slots are satisfied, and a slot that asks for nothing counts
    // too. If a step needs one unit and one item, the two empty slots give 2, and the button opens
    // only when the unit is chosen and ShowItem returns true for the item.
    for (int32_t i = 0; i < kSlots; ++i)
    {
        slotChoice[i] = kNoUnit;
        MaterialSlotWidgets slot{};
        // A slot beyond the window's widget array goes on with default widgets, so the count still
        // covers all four slots.
        if (widgets != nullptr && i < widgets->GetLength())
            slot = widgets->At(i);
        MaterialSlots::Reset(slot);
        const EntryRequirement& need = materials.requirements[i];
        if (below && need.itemId == kSameTypeUnit)
        {
            const uint8_t chosen = entries->GetReservedRow(i);
            MaterialSlots::ShowUnit(slot, this, i, row.dataId, chosen != kNoUnit);
            if (chosen == kNoUnit)
            {
                // Nothing is chosen yet: the candidate mark appears only if a row of the same type
                // is counted, and the slot stays unsatisfied, which keeps the button off.
                if (EntryListMgr::CountRowsWithId(row.dataId, 1) > 0 && StarLive(slot.candidateObject))
                    slot.candidateObject->SetActive(true);
                continue;
            }
            ++satisfiedSlots;
            slotChoice[i] = chosen;
            if (StarLive(slot.selectedMarker))
            {
                slot.selectedMarker->set_enabled(true);
                slot.selectedMarker->set_sprite(StarSprite(PlayerDataMgr::get_Instance()->GetUnitRow(chosen).StarRank()));
            }
        }
        else if (below && need.itemId != 0 && !special)
            satisfiedSlots = static_cast<uint8_t>(satisfiedSlots + (MaterialSlots::ShowItem(slot, need.itemId, need.amount) ? 1 : 0));
        else
        {
            // Reached when no item is needed, at the top star, and for item needs of the player's
            // own unit of type 1 or 2.
            MaterialSlots::ShowEmpty(slot, UIMgr::GetCachedAsset(GameConst::SlotSpriteName()), CachedSprite(kEmptyFrameSprite),
                                     MaterialSlots::kItemIconSize);
            ++satisfiedSlots;
        }
    }
    // The sprite and the interactable state both follow this one value, so the button's look and
    // its behaviour stay in step.
    const bool ready = satisfiedSlots >= kSlots;
    if (StarLive(starUpButton))
    {
        if (NuvraEngine::UI::Image* image = starUpButton->get_image(); StarLive(image))
            image->set_sprite(CachedSprite(ready ? kEnabledButtonSprite : kDisabledButtonSprite));
        starUpButton->set_interactable(ready);
    }
    const bool showMaterials = below && !special;
    if (StarLive(materialArea))
        materialArea->SetActive(showMaterials);
    if (StarLive(maxHint))
        maxHint->SetActive(!showMaterials);
    if (window != nullptr)
        window->LoadUnitModel(unit);
}

void StarUpTab::OnMaterialSlotClick(int32_t slot)
{
    UnitUpgradeWindow* window = GetOwnerWindow();
    if (window == nullptr)
        return;
    window->pickedUnit = window->selectedUnit;
    EntryListMgr* entries = EntryListMgr::get_Instance();
    // The shared entry list is narrowed to the candidates before it is counted. If there are some,
    // it stays narrowed while the picker is open and OnMaterialChosen rebuilds it; if there are
    // none, it is rebuilt at the end of this method.
    entries->RebuildSameIdList(window->selectedUnit, 0);
    if (entries->GetEntryCount() > 0)
    {
        auto* args = System::ArrayOf<int32_t>::New(3);
        args->At(0) = kPickerMode;
        args->At(1) = window->selectedUnit;
        args->At(2) = slot;
        UIMgr::get_Instance()->OpenWindow(kPickerWindowId, args);
        // Without this flag the next Enter would clear the slots, and the unit just chosen would
        // be lost.
        window->returningFromPicker = true;
        return;
    }
    PromptMgr::get_Instance()->ShowMessage(kMessageStyle, TextUtil::GetText(kNoCandidateText));
    entries->RebuildEntryList(0, 0, 0, 0);
}

// Static, so it works without a tab instance: it undoes the narrowing done by OnMaterialSlotClick,
// then goes back if the UI manager exists.
void StarUpTab::OnMaterialChosen()
{
    EntryListMgr::get_Instance()->RebuildEntryList(0, 0, 0, 0);
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->GoBack();
}

// The five methods registered here are the ones bound as delegates above. Working state such as
// starCosts, pendingRecord and slotChoice is not registered.
void StarUpTab::RegisterClass(Runtime::ClassBuilder<StarUpTab>& builder)
{
    builder.Field("root", &StarUpTab::root, Runtime::kFieldPublic);
    builder.Field("ownerWindow", &StarUpTab::ownerWindow);
    builder.Field("firstEnter", &StarUpTab::firstEnter, Runtime::kFieldPublic);
    builder.Method<&StarUpTab::OnCostsReceived>("OnCostsReceived");
    builder.Method<&StarUpTab::OnConfirmed>("OnConfirmed");
    builder.Method<&StarUpTab::OnActionReady>("OnActionReady");
    builder.Method<&StarUpTab::OnStarUpResult>("OnStarUpResult");
    builder.Method<&StarUpTab::OnStarUpClick>("OnStarUpClick");
    builder.Field("currentStarImage", &StarUpTab::currentStarImage, Runtime::kFieldPublic);
    builder.Field("nextStarImage", &StarUpTab::nextStarImage, Runtime::kFieldPublic);
    builder.Field("currentStatTexts", &StarUpTab::currentStatTexts, Runtime::kFieldPublic);
    builder.Field("nextStatTexts", &StarUpTab::nextStatTexts, Runtime::kFieldPublic);
    builder.Field("starUpButton", &StarUpTab::starUpButton, Runtime::kFieldPublic);
    builder.Field("skillIcon", &StarUpTab::skillIcon, Runtime::kFieldPublic);
    builder.Field("skillText", &StarUpTab::skillText, Runtime::kFieldPublic);
    builder.Field("skillNameText", &StarUpTab::skillNameText, Runtime::kFieldPublic);
    builder.Field("skillPanel", &StarUpTab::skillPanel, Runtime::kFieldPublic);
    builder.Field("materialArea", &StarUpTab::materialArea, Runtime::kFieldPublic);
    builder.Field("maxHint", &StarUpTab::maxHint, Runtime::kFieldPublic);
    builder.Field("costText", &StarUpTab::costText, Runtime::kFieldPublic);
}

void RegisterStarUpTabClasses(Runtime::Image* game)
{
    // Stored with window 22's prefab.
    constexpr uint32_t kStored = Runtime::kClassPublic | Runtime::kClassSerializable;
    Runtime::RegisterClass<StarUpTab, System::Object>(game, "", "StarUpTab", kStored);
}
