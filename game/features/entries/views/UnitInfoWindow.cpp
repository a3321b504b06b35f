// UnitInfoWindow: window 17's modes, pages, buttons and model routine.
#include "game/features/entries/views/UnitInfoWindow.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Random.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/AttributeCalc.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerRowRecord.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/LineupRows.h"
#include "game/data/tables/LineupTables.h"
#include "game/framework/ColorTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/LocalImageCache.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/lineup/BondRules.h"
#include "game/features/items/ItemTipMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>

namespace
{
// Both hooks live in this one file-level record, shared by the window and its model routine. Until
// SetHooks runs both pointers are null, and the code that calls them tests for that.
UnitInfoHooks s_UnitInfoHooks;

// Liveness goes through the engine's own conversion rather than a plain pointer comparison. The
// small helpers below build on it, so a widget that is not live is skipped silently and the rest
// of the page still fills.
template <class T>
bool InfoWidgetLive(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void InfoWidgetText(NuvraEngine::UI::Text* label, System::String* text)
{
    if (InfoWidgetLive(label))
        label->set_text(text);
}

void InfoWidgetShow(NuvraEngine::GameObject* object, bool active)
{
    if (InfoWidgetLive(object))
        object->SetActive(active);
}

void InfoWidgetSprite(NuvraEngine::UI::Image* image, NuvraEngine::Sprite* sprite)
{
    if (InfoWidgetLive(image))
        image->set_sprite(sprite);
}

// Takes 0..255 channels and returns a fully opaque colour; 255, 232, 193 becomes about 1.0, 0.91,
// 0.76.
NuvraEngine::Color InfoColour(int32_t r, int32_t g, int32_t b)
{
    return NuvraEngine::Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

System::String* InfoNumber(uint32_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}

// The argument is a text id, not a string: the localised text is the format and the boxed number
// is its one argument.
System::String* InfoFormat(uint32_t text, uint32_t value)
{
    return System::StringFormatter::Format(TextUtil::GetText(text), {Runtime::Box<uint32_t>(value)});
}

// The index of the object's name in the table, -1 for a null object or name or one not in it.
int32_t InfoNameIndex(NuvraEngine::GameObject* clicked, const char* const* names, int32_t count)
{
    if (!InfoWidgetLive(clicked))
        return -1;
    System::String* name = clicked->get_name();
    if (name == nullptr)
        return -1;
    // The comparison is exact, case included, so the strings in the name tables have to match the
    // names of the clicked objects. The first match wins, and its index carries meaning for the
    // callers.
    const std::string text = System::String::ToUtf8(name);
    for (int32_t i = 0; i < count; ++i)
        if (text == names[i])
            return i;
    return -1;
}

// Element of a list of the character row. A type missing from the table, or one whose lists are
// empty or short, has no entry there: it reads as no ability (0), so the window shows the rest.
uint16_t InfoListAt(const System::ArrayOf<uint16_t>* list, int32_t index)
{
    // The null test comes first because a zeroed character row has null lists. With a list of two
    // elements, index 1 is read and index 2 gives 0.
    if (list == nullptr || index < 0 || index >= list->GetLength())
        return 0;
    return list->At(index);
}
} // namespace

System::String* UnitInfoWindow::GetWindowName()
{
    return System::String::NewUtf8(kName);
}

// Copies the whole record, so a second call replaces both hooks, including with null for one left
// unset.
void UnitInfoWindow::SetHooks(const UnitInfoHooks& hooks)
{
    s_UnitInfoHooks = hooks;
}

void UnitInfoWindow::OnVisible(bool visible)
{
    // Hiding needs no work; the background and the voice belong to becoming visible.
    if (!visible)
        return;
    if (InfoWidgetLive(backgroundPicture))
        LocalImageCache::LoadInto(System::String::NewUtf8(kBackgroundName), backgroundPicture, true);
    PlayVoice();
}

// The first argument is the mode. A null or empty array ends the call with the range error before
// any state of the window has changed.
void UnitInfoWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    if (args == nullptr || args->GetLength() < 1)
        Runtime::ThrowIndexOutOfRange();
    mode = args->At(0);
    // The window object keeps its state between openings, so the page is put back to the
    // attributes here.
    page = 0;
    if (InfoWidgetLive(backgroundPicture))
        LocalImageCache::LoadInto(System::String::NewUtf8(kBackgroundName), backgroundPicture, true);
    EntryListMgr* entries = EntryListMgr::get_Instance();
    // An owned unit is handed over through three members that the call fills in: the row, its
    // stats and its equipment list. A preview gets no more than a type id, taken from the detail
    // value and cut to 16 bits.
    if (mode == kOwnedMode)
        entries->GetForeignEntry(unit, stats, equipment);
    else if (mode == kPreviewMode)
    {
        // A stats record left from an owned view shows nothing of it here.
        if (stats.power != 0)
            stats = UnitStats{};
        typeId = static_cast<uint16_t>(entries->GetDetailValue());
    }
    // Mode, unit and type id have to be set before this point, because the routine's first step
    // reads them back through the window. Without a load hook there is no routine and nothing is
    // started.
    if (System::Collections::IEnumerator* routine = StartModelRoutine(kModelSlot))
        CoroutineMgr::StartRoutine(routine);
    Refresh();
    PlayVoice();
}

// The one place that turns the mode into a type id; the row lookup, voice, skills and model all go
// through it. A mode other than the two known ones gives 0.
uint16_t UnitInfoWindow::GetUnitTypeId() const
{
    if (mode == kOwnedMode)
        return unit.dataId;
    if (mode == kPreviewMode)
        return typeId;
    return 0;
}

CharacterRow UnitInfoWindow::GetUnitType() const
{
    DataMgr* data = DataMgr::get_Instance();
    // The table is tested before the lookup, so a call made without a character table gets a
    // zeroed row rather than failing.
    return data->GetCharacterTable() != nullptr ? data->GetCharacter(GetUnitTypeId()) : CharacterRow{};
}

uint16_t UnitInfoWindow::GetAbilityId(int32_t slot) const
{
    // This check protects both array accesses below, the row's pairs and the local table of lists.
    if (slot < 0 || slot >= kAbilitySlots)
        return 0;
    // The row carries four pairs: slot 2's entry is past them and reads as no ability.
    if (mode == kOwnedMode)
        return slot + 2 < PlayerRow::kPairCount ? unit.pairs[slot + 2].key : 0;
    if (mode != kPreviewMode)
        return 0;
    const CharacterRow type = GetUnitType();
    // The slot picks the list and the ability is that list's third element. Slot 1 reads element 2
    // of values24, and a list of two elements or fewer gives 0.
    const System::ArrayOf<uint16_t>* lists[kAbilitySlots] = {type.values22, type.values24, type.values26};
    return InfoListAt(lists[slot], 2);
}

uint16_t UnitInfoWindow::GetAbilityLevel(int32_t slot) const
{
    if (mode == kOwnedMode)
        return slot >= 0 && slot < PlayerRow::kPairCount ? unit.pairs[slot].amount : 0;
    return mode == kPreviewMode ? 1 : 0;
}

void UnitInfoWindow::OnCloseClick()
{
    EntryListMgr* entries = EntryListMgr::get_Instance();
    // A non-zero detail mode means the window was reached through the navigation stack, so closing
    // it is a step back and the callback is not invoked on this path.
    if (entries->GetDetailMode() != 0)
    {
        UIMgr::get_Instance()->Back();
        return;
    }
    // Hiding comes first, so the callback runs after the window has been told to close.
    UIMgr::get_Instance()->HideWindow(kWindowId, true);
    entries->InvokeDetailCallback();
}

void UnitInfoWindow::OnPageTabClick(NuvraEngine::GameObject* clicked)
{
    // The index in kPageNames is the page number itself: "PageSkills" is 1 and selects page 1.
    // Reordering that table would therefore change which page a tab opens.
    const int32_t index = InfoNameIndex(clicked, kPageNames, kPageCount);
    if (index >= 0)
        page = static_cast<uint8_t>(index);
    Refresh();
}

// The name table joins two groups: indices 0 and 1 are the special abilities, 2 to 4 the ability
// slots. Window 39 is opened even when nothing matched, with id and level left at 0.
void UnitInfoWindow::OnAbilityClick(NuvraEngine::GameObject* clicked)
{
    const int32_t index = InfoNameIndex(clicked, kAbilityNames, kAbilityNameCount);
    int32_t id = 0;
    int32_t level = 0;
    if (index == 0 || index == 1)
    {
        // Special abilities come from the type's row in both modes and have no level of their own,
        // so they are shown at level 1.
        id = InfoListAt(GetUnitType().values21, index);
        level = 1;
    }
    else if (index >= 2)
    {
        // Taking off 2 skips the two special names: "Slot2" is index 3 and becomes ability slot 1.
        id = GetAbilityId(index - 2);
        level = GetAbilityLevel(index - 2);
    }
    EntryListMgr::ShowWindow39(0, id, level);
}

void UnitInfoWindow::OnEquipmentClick(NuvraEngine::GameObject* clicked)
{
    const int32_t index = InfoNameIndex(clicked, kEquipmentNames, kEquipmentNameCount);
    // An unknown name falls back to entry 0 instead of being ignored. The lookup that follows
    // still throws when there is no equipment list.
    const int32_t entry = index < 0 ? 0 : index;
    const uint16_t itemId = GetEquipmentItemId(entry);
    if (itemId != 0)
        ItemTipMgr::ShowItem(itemId, 1);
}

void UnitInfoWindow::OnModelClick()
{
    PlayRandomIdle();
    PlayVoice();
}

void UnitInfoWindow::RefreshPageButtons()
{
    if (pageButtons == nullptr)
        return;
    // Just the third button depends on the mode: the equipment page needs the list that OnShow
    // fetches for an owned unit. The other buttons keep whatever state they have.
    for (int32_t i = 0; i < pageButtons->GetLength(); ++i)
        if (i == 2)
            InfoWidgetShow(pageButtons->At(i), mode == kOwnedMode);
}

// Switches the page objects first and then fills the page that is showing. The other pages keep
// their old content until their tab is chosen, which is why a tab click has to come through here.
void UnitInfoWindow::Refresh()
{
    RefreshPageButtons();
    InfoWidgetShow(page0Object, page == 0);
    InfoWidgetShow(page1Object, page == 1);
    InfoWidgetShow(page2Object, page == 2);
    InfoWidgetShow(notPage1Object, page != 1);
    if (page == 0)
        FillAttributePage();
    else if (page == 1)
        FillSkillPage();
    else if (page == 2)
        FillEquipmentPage();
}

void UnitInfoWindow::FillAttributePage()
{
    // One copy of the row serves the whole page, which avoids repeating the table lookup for each
    // widget.
    const CharacterRow type = GetUnitType();
    InfoWidgetText(nameText, TextUtil::GetText(type.nameText));
    // The label is tested again because set_color is called on it directly, outside the helpers.
    // The row's grade counts from 0 while the colour, like the star further down, uses grade + 1.
    if (InfoWidgetLive(nameText))
        nameText->set_color(ColorTable::GetGradeColor(type.grade + 1));
    InfoWidgetText(descriptionText, TextUtil::GetText(type.descriptionText));
    InfoWidgetText(typeText, GameUtil::GetTextPlus69961(type.value4));
    // Class names are consecutive text ids, so a class kind of 3 reads text 20189 + 3 = 20192.
    InfoWidgetText(classText, TextUtil::GetText(kClassTextBase + type.classKind));
    InfoWidgetSprite(kindIcon, GameUtil::GetSpriteBySlot(type.typeKind));
    InfoWidgetSprite(numberedImage, GameUtil::GetNumberedSpriteLow(type.iconNumber));
    bool showPower = true;
    uint32_t power = 0;
    if (mode == kOwnedMode)
    {
        const FinalAttributes& values = stats.values;
        // The position in this array decides which label a value lands in: attr9 goes to the first
        // label and attr6 to the second. The preview branch uses the same order, and the two have
        // to stay in step.
        const uint32_t shown[kAttributeCount] = {values.attr9, values.attr6, values.attr7, values.attr8, values.attr10, values.attr11};
        // Stops at the shorter of the labels and the six values, and a null label array skips the
        // loop altogether.
        for (int32_t i = 0; attributeTexts != nullptr && i < attributeTexts->GetLength() && i < kAttributeCount; ++i)
            InfoWidgetText(attributeTexts->At(i), InfoNumber(shown[i]));
        InfoWidgetText(levelText, InfoFormat(kLevelText, unit.Level()));
        InfoWidgetSprite(starImage, GameUtil::GetNumberedSprite(unit.StarRank()));
        power = static_cast<uint32_t>(stats.power);
    }
    else if (mode == kPreviewMode)
    {
        // A fresh unit of the type: star grade + 1, level 1, nothing equipped or added.
        UnitRecord fresh{};
        fresh.id = type.id;
        fresh.grade = static_cast<uint8_t>(type.grade + 1);
        fresh.level = 1;
        UnitSources sources{};
        sources.position = UnitSources::kNoPosition;
        // A preview has no stats record to read, so its numbers are calculated on the spot from
        // the fresh record, with an empty attribute block and sources that hold no position.
        const FinalAttributes block = AttributeCalc::Calculate(fresh, FinalAttributes{}, sources);
        const uint32_t shown[kAttributeCount] = {block.attr9, block.attr6, block.attr7, block.attr8, block.attr10, block.attr11};
        for (int32_t i = 0; attributeTexts != nullptr && i < attributeTexts->GetLength() && i < kAttributeCount; ++i)
            InfoWidgetText(attributeTexts->At(i), InfoNumber(shown[i]));
        InfoWidgetText(levelText, InfoFormat(kLevelText, 1));
        InfoWidgetSprite(starImage, GameUtil::GetNumberedSprite(type.grade + 1));
        power = static_cast<uint32_t>(block.combatPower);
    }
    else
        showPower = false;
    // In any other mode the power label is left untouched, as are the attribute, level and star
    // widgets above.
    if (showPower)
        InfoWidgetText(powerText, InfoFormat(kPowerText, power));
    // A special ability past the type's list shows the empty-ability sprite.
    for (int32_t k = 0; k < kSpecialAbilities; ++k)
    {
        const uint16_t id = InfoListAt(type.values21, k);
        if (specialIcons != nullptr && k < specialIcons->GetLength())
            InfoWidgetSprite(specialIcons->At(k), AbilityIcon(id));
    }
    const DataMgr* data = DataMgr::get_Instance();
    for (int32_t i = 0; i < kAbilitySlots; ++i)
    {
        // Goes through GetAbilityId so that the icon shown here and the ability opened by a click
        // on it are the same.
        const uint16_t id = GetAbilityId(i);
        if (abilityIcons != nullptr && i < abilityIcons->GetLength())
            InfoWidgetSprite(abilityIcons->At(i), AbilityIcon(id));
        // The order of the tests matters: an empty slot or an absent skill table ends the
        // expression before GetSkill is called. The marker is then hidden rather than left as it
        // was.
        const bool marked = id != 0 && data->GetSkillTable() != nullptr && EntryListMgr::IsSkillExcluded(data->GetSkill(id));
        if (abilityMarkers != nullptr && i < abilityMarkers->GetLength())
            InfoWidgetShow(abilityMarkers->At(i), marked);
    }
    PlayVoice();
    InfoWidgetText(statusText, TextUtil::GetText(EntryListMgr::get_Instance()->GetDetailFlag() ? kStatusSetText : kStatusClearText));
}

void UnitInfoWindow::FillSkillPage()
{
    if (skillRows == nullptr)
        return;
    // A unit's skills are the bonds of its type's hero profile (row i: bond i); the stats record's
    // bond mask says which are unlocked, and the bond rules write their condition and effect.
    const uint16_t typeId = GetUnitTypeId();
    const LineupTables* tables = LineupTables::get_Instance();
    // The id passed here is the local one from GetUnitTypeId, which hides the member of the same
    // name. The member is set for previews alone and would give the wrong profile for an owned
    // unit.
    const HeroProfileRow profile = tables->GetHeroProfile(typeId);
    const BondRules* rules = BondRules::get_Instance();
    for (int32_t i = 0; i < skillRows->GetLength(); ++i)
    {
        UnitInfoSkillRow& row = skillRows->At(i);
        // Rows count from 0 and bond slots from 1, so row 0 asks about slot 1.
        const bool unlocked = IsSkillSlotUnlocked(stats.bondMask, i + 1);
        ColorSkillRow(i, unlocked);
        // The profile lists eight skills: a ninth row ends the fill.
        if (i >= HeroProfileRow::kBondCount)
            Runtime::ThrowIndexOutOfRange();
        const uint16_t id = profile.bondIds[i];
        // An id of 0 skips the lookup and gives an empty record, so an unused bond and one without
        // a row both end in the branch that clears the texts.
        const BondRecord skill = id != 0 ? tables->GetBond(id) : BondRecord{};
        if (skill.id != 0)
        {
            InfoWidgetText(row.name, TextUtil::GetText(skill.nameTextId));
            InfoWidgetText(row.condition, rules->DescribeCondition(skill.id, typeId, unlocked));
            InfoWidgetShow(row.unlocked, unlocked);
            InfoWidgetText(row.value, rules->DescribeEffect(skill.id));
        }
        else
        {
            InfoWidgetText(row.name, System::String::GetEmpty());
            InfoWidgetText(row.condition, System::String::GetEmpty());
            InfoWidgetText(row.value, System::String::GetEmpty());
        }
    }
}

bool UnitInfoWindow::IsSkillSlotUnlocked(uint8_t mask, int32_t slot)
{
    return BondRules::IsBondActive(mask, slot);
}

void UnitInfoWindow::ColorSkillRow(int32_t row, bool unlocked)
{
    // Unlike the widget helpers, a bad row index is an error here. FillSkillPage calls this inside
    // its own loop bounds, so it passes an existing row.
    if (skillRows == nullptr || row < 0 || row >= skillRows->GetLength())
        Runtime::ThrowIndexOutOfRange();
    const UnitInfoSkillRow& widgets = skillRows->At(row);
    // The name and the state graphic change colour with the lock; the condition text keeps one
    // colour in both cases.
    if (InfoWidgetLive(widgets.name))
        widgets.name->set_color(unlocked ? InfoColour(255, 232, 193) : InfoColour(223, 223, 223));
    if (InfoWidgetLive(widgets.condition))
        widgets.condition->set_color(InfoColour(245, 245, 245));
    if (InfoWidgetLive(widgets.state))
        widgets.state->set_color(unlocked ? InfoColour(92, 255, 113) : InfoColour(223, 223, 223));
}

int32_t UnitInfoWindow::SlotKindOfPosition(int32_t position)
{
    // Positions count from 1 and the table from 0. Position 1 gives 101, positions 7 and 8 both
    // give 114, and position 9 gives 0.
    return position >= 1 && position <= kEquipmentPositions ? kSlotKinds[position - 1] : 0;
}

uint16_t UnitInfoWindow::GetEquipmentItemId(int32_t entry) const
{
    // The list is held as a plain object, so its element type is checked on use. A null member and
    // an object of another type both give a null cast and end in the null error.
    auto* entries = dynamic_cast<System::ArrayOf<PlayerRowRecord>*>(equipment);
    if (entries == nullptr)
        Runtime::ThrowNullReference();
    if (entry < 0 || entry >= entries->GetLength())
        Runtime::ThrowIndexOutOfRange();
    return entries->At(entry).ItemId();
}

void UnitInfoWindow::FillEquipmentPage()
{
    // Checked before the slots, so a missing list is reported even when the window has no
    // equipment slots to fill.
    if (dynamic_cast<System::ArrayOf<PlayerRowRecord>*>(equipment) == nullptr)
        Runtime::ThrowNullReference();
    if (equipmentSlots == nullptr)
        return;
    DataMgr* data = DataMgr::get_Instance();
    for (int32_t i = 0; i < equipmentSlots->GetLength(); ++i)
    {
        const UnitInfoEquipmentSlot& slot = equipmentSlots->At(i);
        // Slot i shows entry i. If there are more slots than entries, the range error comes at the
        // first slot without one, after the earlier slots have been filled.
        const uint16_t itemId = GetEquipmentItemId(i);
        // Starts from the placeholder size; the branch for a real item replaces both numbers with
        // the square icon size.
        float width = kPlaceholderWidth;
        float height = kPlaceholderHeight;
        if (itemId != 0)
        {
            // The row is needed for the frame's grade alone, since the icon is found by item id.
            // Without an item table the zeroed row selects the grade 0 frame.
            const ItemRow item = data->GetItemTable() != nullptr ? data->GetItem(itemId) : ItemRow{};
            InfoWidgetSprite(slot.icon, GameUtil::GetItemIconSprite(itemId));
            InfoWidgetSprite(slot.frame, GameUtil::GetSpriteByGrade(item.grade));
            width = height = kItemIconSize;
        }
        else
        {
            // The entry index becomes a position by adding 1: entry 0 is position 1 and shows kind
            // 101. Entries 8 and 9 lie past the eight positions and ask for kind 0.
            InfoWidgetSprite(slot.icon, GameUtil::GetSpriteByType(SlotKindOfPosition(i + 1)));
            InfoWidgetSprite(slot.frame, GameUtil::GetSpriteByGrade(0));
        }
        // Size is set again on each fill because the same icon switches between the 65 x 65 item
        // and the 40 x 47 placeholder. The frame is not resized.
        if (InfoWidgetLive(slot.icon) && InfoWidgetLive(slot.icon->get_rectTransform()))
            slot.icon->get_rectTransform()->set_sizeDelta(NuvraEngine::Vector2{width, height});
    }
}

void UnitInfoWindow::PlayVoice()
{
    GameAudioMgr::get_Instance()->PlayItemSound(GetUnitTypeId(), 0);
}

NuvraEngine::Sprite* UnitInfoWindow::AbilityIcon(uint16_t abilityId)
{
    const DataMgr* data = DataMgr::get_Instance();
    const SkillRow ability = abilityId != 0 && data->GetSkillTable() != nullptr ? data->GetSkill(abilityId) : SkillRow{};
    // One test covers an ability id of 0, an absent skill table and a row that came back empty.
    if (ability.id == 0)
        return UIMgr::GetCachedAsset(System::String::NewUtf8(kEmptyAbilitySprite));
    return GameUtil::GetIconSprite(ability.iconNumber);
}

uint16_t UnitInfoWindow::SkinModelId() const
{
    const CharacterRow type = GetUnitType();
    const int32_t models = type.modelIds != nullptr ? type.modelIds->GetLength() : 0;
    // Skin numbers count from 1: with three models, skin 3 reads index 2. Skin 0 becomes -1 and
    // skin 4 becomes 3, and both fail the range test below and give model 0.
    const int32_t skin = mode == kOwnedMode ? unit.SkinNumber() - 1 : 0;
    return skin >= 0 && skin < models ? type.modelIds->At(skin) : 0;
}

void UnitInfoWindow::PlayRandomIdle()
{
    // The draw is an offset from the first idle state, so 0 plays state 9 and 1 plays state 10.
    const int32_t r = NuvraEngine::Random::Range(0, kIdleStates);
    if (s_UnitInfoHooks.playState != nullptr)
        s_UnitInfoHooks.playState(kModelSlot, kIdleFirstState + r);
}

System::Collections::IEnumerator* UnitInfoWindow::StartModelRoutine(int32_t slot)
{
    if (s_UnitInfoHooks.load == nullptr)
        return nullptr;
    // A new routine is made for each call, since a finished one cannot be reset. It is returned
    // unstarted, and the caller hands it to the coroutine manager.
    auto* routine = Runtime::New<UnitInfoModelRoutine>();
    routine->window = this;
    routine->slot = slot;
    return routine;
}

// A small state machine. State 0 starts the load and yields, state 1 plays the idle once the load
// is done, and state 2 is finished, so further calls return false without effect.
bool UnitInfoModelRoutine::MoveNext()
{
    // Cleared at the start of each step, so a step that does not wait exposes null rather than the
    // previous coroutine.
    current = nullptr;
    if (state == 0)
    {
        // An owned unit of type 0 means there is no unit to show, so the routine ends before the
        // load hook is asked for anything.
        if (window == nullptr || (window->GetMode() == UnitInfoWindow::kOwnedMode && window->GetUnit().dataId == 0))
            return false;
        modelId = window->SkinModelId();
        // The hook is read again at this moment, because this step need not run at the same time
        // as the check in StartModelRoutine. Model 0 is passed on as it is.
        load = s_UnitInfoHooks.load != nullptr ? s_UnitInfoHooks.load(slot, window->modelParent, modelId) : nullptr;
        // Set before the yield, so that the next call goes on to the idle instead of loading
        // again. When there is no load to wait for, control falls through and the idle plays in
        // this same step.
        state = 1;
        if (load != nullptr)
        {
            // Waits until the load has finished.
            current = CoroutineMgr::StartRoutine(load)->get_Coroutine();
            return true;
        }
    }
    if (state == 1)
    {
        state = 2;
        window->PlayRandomIdle();
    }
    return false;
}

void UnitInfoModelRoutine::Reset()
{
    Runtime::ThrowNotSupported();
}

void UnitInfoModelRoutine::RegisterClass(Runtime::ClassBuilder<UnitInfoModelRoutine>& builder)
{
    // The routine's three object references are registered; its slot, model id and state are plain
    // numbers and are not.
    builder.Field("window", &UnitInfoModelRoutine::window);
    builder.Field("load", &UnitInfoModelRoutine::load);
    builder.Field("current", &UnitInfoModelRoutine::current);
    builder.Implements<System::Collections::IEnumerator>();
}

void UnitInfoWindow::RegisterClass(Runtime::ClassBuilder<UnitInfoWindow>& builder)
{
    // The prefab's buttons; the tab, ability and equipment buttons pass the clicked object.
    builder.Method<&UnitInfoWindow::OnCloseClick>("OnCloseClick");
    builder.Method<&UnitInfoWindow::OnPageTabClick>("OnPageTabClick");
    builder.Method<&UnitInfoWindow::OnAbilityClick>("OnAbilityClick");
    builder.Method<&UnitInfoWindow::OnEquipmentClick>("OnEquipmentClick");
    builder.Method<&UnitInfoWindow::OnModelClick>("OnModelClick");
    // Names are registered as strings, so renaming a member in the class does not change the name
    // stored here.
    builder.Field("modelParent", &UnitInfoWindow::modelParent, Runtime::kFieldPublic);
    builder.Field("backgroundPicture", &UnitInfoWindow::backgroundPicture, Runtime::kFieldPublic);
    builder.Field("nameText", &UnitInfoWindow::nameText, Runtime::kFieldPublic);
    builder.Field("levelText", &UnitInfoWindow::levelText, Runtime::kFieldPublic);
    builder.Field("typeText", &UnitInfoWindow::typeText, Runtime::kFieldPublic);
    builder.Field("classText", &UnitInfoWindow::classText, Runtime::kFieldPublic);
    builder.Field("descriptionText", &UnitInfoWindow::descriptionText, Runtime::kFieldPublic);
    builder.Field("powerText", &UnitInfoWindow::powerText, Runtime::kFieldPublic);
    builder.Field("statusText", &UnitInfoWindow::statusText, Runtime::kFieldPublic);
    builder.Field("numberedImage", &UnitInfoWindow::numberedImage, Runtime::kFieldPublic);
    builder.Field("kindIcon", &UnitInfoWindow::kindIcon, Runtime::kFieldPublic);
    builder.Field("starImage", &UnitInfoWindow::starImage, Runtime::kFieldPublic);
    builder.Field("page0Object", &UnitInfoWindow::page0Object, Runtime::kFieldPublic);
    builder.Field("page2Object", &UnitInfoWindow::page2Object, Runtime::kFieldPublic);
    builder.Field("page1Object", &UnitInfoWindow::page1Object, Runtime::kFieldPublic);
    builder.Field("notPage1Object", &UnitInfoWindow::notPage1Object, Runtime::kFieldPublic);
    builder.Field("attributeTexts", &UnitInfoWindow::attributeTexts, Runtime::kFieldPublic);
    builder.Field("abilityMarkers", &UnitInfoWindow::abilityMarkers, Runtime::kFieldPublic);
    builder.Field("specialIcons", &UnitInfoWindow::specialIcons, Runtime::kFieldPublic);
    builder.Field("abilityIcons", &UnitInfoWindow::abilityIcons, Runtime::kFieldPublic);
    builder.Field("skillRows", &UnitInfoWindow::skillRows, Runtime::kFieldPublic);
    builder.Field("equipmentSlots", &UnitInfoWindow::equipmentSlots, Runtime::kFieldPublic);
    builder.Field("pageButtons", &UnitInfoWindow::pageButtons, Runtime::kFieldPublic);
    // The one private member registered, and without the public flag: it is the object reference
    // among them, next to the type id, unit, stats, page and mode.
    builder.Field("equipment", &UnitInfoWindow::equipment);
}

void UnitInfoSkillRow::RegisterClass(Runtime::ClassBuilder<UnitInfoSkillRow>& builder)
{
    builder.Field("name", &UnitInfoSkillRow::name, Runtime::kFieldPublic);
    builder.Field("condition", &UnitInfoSkillRow::condition, Runtime::kFieldPublic);
    builder.Field("value", &UnitInfoSkillRow::value, Runtime::kFieldPublic);
    builder.Field("unlocked", &UnitInfoSkillRow::unlocked, Runtime::kFieldPublic);
    builder.Field("state", &UnitInfoSkillRow::state, Runtime::kFieldPublic);
}

void UnitInfoEquipmentSlot::RegisterClass(Runtime::ClassBuilder<UnitInfoEquipmentSlot>& builder)
{
    builder.Field("icon", &UnitInfoEquipmentSlot::icon, Runtime::kFieldPublic);
    builder.Field("frame", &UnitInfoEquipmentSlot::frame, Runtime::kFieldPublic);
}

void RegisterUnitInfoClasses(Runtime::Image* game)
{
    // Skill rows and equipment slots are registered as value types, in line with the window's
    // arrays, which hold the records themselves and not pointers to them.
    Runtime::RegisterValueType<UnitInfoSkillRow>(game, "", "UnitInfoSkillRow");
    Runtime::RegisterValueType<UnitInfoEquipmentSlot>(game, "", "UnitInfoEquipmentSlot");
    Runtime::RegisterClass<UnitInfoWindow, WindowBase>(game, "", "UnitInfoWindow");
    Runtime::RegisterClass<UnitInfoModelRoutine, System::Object>(game, "", "UnitInfoModelRoutine");
}
