// UnitTrainingWindow: the life cycle, paging, the tabs and the buttons.
#include "game/features/entries/views/UnitTrainingWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/StarUpTab.h"
#include "game/features/entries/views/UnitTrainingWidgets.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/LocalImageCache.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/TabGroup.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <cstring>
#include <string>

namespace
{
EntryListMgr* TrainingEntries() { return EntryListMgr::get_Instance(); }

// One set of hooks for the whole file, so it is shared by every instance of the window. Each use
// tests its hook for null first, so the window also runs with no hooks set.
UnitTrainingWindow::SceneHooks sceneHooks;

using UnitTrainingWidgets::Live;

// Gives the position of the name in the list. A null or unknown name gives 0, the same answer as a
// match on the first entry, so callers can't tell a wrongly named button from the first one.
int32_t IndexOfName(System::String* name, const char* const* names, int32_t count)
{
    if (name == nullptr)
        return 0;
    for (int32_t i = 0; i < count; ++i)
        if (name->EqualsAscii(names[i]))
            return i;
    return 0;
}

// Both ways out of the window, close and back, call this first so that no floating change texts
// stay up after it.
void ClearFloatTexts()
{
    FloatTextMgr* texts = FloatTextMgr::get_Instance();
    texts->ClearTexts();
    texts->ClearValueChanges();
}
} // namespace

System::String* UnitTrainingWindow::GetWindowName() { return System::String::NewUtf8("UI015UnitTraining"); }

namespace
{
// Joins prefix and number into the child's name: "SlotCost" with slot 2 looks for "SlotCost2". The
// callers test the result with Live before they use it.
NuvraEngine::GameObject* SlotChild(NuvraEngine::GameObject* root, const char* prefix, int32_t slot)
{
    const std::string name = prefix + std::to_string(slot);
    return UIUtil::FindChildByName(root, System::String::NewUtf8(name.c_str()));
}

// A list counts as unset when it is null or has no elements, so a list with even one element is
// kept as it is.
template <class T>
bool IsUnset(System::ArrayOf<T*>* widgets)
{
    return widgets == nullptr || widgets->GetLength() == 0;
}

// The component T of each child prefix0, prefix1 ...; null unless every child has a live one.
template <class T>
System::ArrayOf<T*>* SlotWidgetsByName(NuvraEngine::GameObject* root, const char* prefix,
                                      int32_t count = UnitTrainingWindow::kSlotCount)
{
    // The list has its full length from the start, and its elements are filled in while the
    // children are found.
    auto* widgets = System::ArrayOf<T*>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        NuvraEngine::GameObject* child = SlotChild(root, prefix, i);
        T* widget = Live(child) ? child->GetComponent<T>() : nullptr;
        // All or nothing: one missing child or component drops the whole list. The caller then
        // holds null, which UnitTrainingWidgets::At skips, instead of a list with holes in it.
        if (!Live(widget))
            return nullptr;
        widgets->At(i) = widget;
    }
    return widgets;
}

System::ArrayOf<NuvraEngine::UI::Text*>* SlotTextsByName(NuvraEngine::GameObject* root, const char* prefix,
                                                         int32_t count = UnitTrainingWindow::kSlotCount)
{
    return SlotWidgetsByName<NuvraEngine::UI::Text>(root, prefix, count);
}

System::ArrayOf<NuvraEngine::GameObject*>* SlotObjectsByName(NuvraEngine::GameObject* root, const char* prefix,
                                                             int32_t count = UnitTrainingWindow::kSlotCount)
{
    // Works like SlotWidgetsByName, but takes the child objects themselves, so it asks for no
    // component.
    auto* objects = System::ArrayOf<NuvraEngine::GameObject*>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        NuvraEngine::GameObject* child = SlotChild(root, prefix, i);
        if (!Live(child))
            return nullptr;
        objects->At(i) = child;
    }
    return objects;
}
// The skill rows the prefab names in order (SkillName0, SkillName1 ...), at most a profile's eight.
int32_t SkillRowCount(NuvraEngine::GameObject* root)
{
    int32_t count = 0;
    // The count stops at the first gap: with SkillName0, SkillName1 and SkillName3 present it is
    // 2. The limit is tested first, so no name past the last allowed row is looked up.
    while (count < UnitTrainingWindow::kMaxSkillRows && Live(SlotChild(root, "SkillName", count)))
        ++count;
    return count;
}
} // namespace

// Fills the widget lists that are still unset by looking for numbered children under the window.
// Lists that already have elements are left alone, so a second call changes nothing that was
// found. A list whose lookup failed stays null and is tried again on the next call.
void UnitTrainingWindow::InitWidgets()
{
    NuvraEngine::GameObject* root = get_gameObject();
    if (IsUnset(slotCostTexts))
        slotCostTexts = SlotTextsByName(root, "SlotCost");
    if (IsUnset(slotLevelTexts))
        slotLevelTexts = SlotTextsByName(root, "SlotLevel");
    if (IsUnset(slotButtonTexts))
        slotButtonTexts = SlotTextsByName(root, "SlotButton");
    if (IsUnset(slotLockMarks))
        slotLockMarks = SlotObjectsByName(root, "SlotLock");
    if (IsUnset(slotTrainableMarks))
        slotTrainableMarks = SlotObjectsByName(root, "SlotMark");
    if (IsUnset(slotTrainButtons))
        slotTrainButtons = SlotWidgetsByName<NuvraEngine::UI::Selectable>(root, "TrainSlot");
    // These are the same SlotButton children that give slotButtonTexts, so each must carry both a
    // Text and a Shadow. If a Shadow is missing, this list alone becomes null and the texts still
    // work.
    if (IsUnset(slotButtonShadows))
        slotButtonShadows = SlotWidgetsByName<NuvraEngine::UI::Shadow>(root, "SlotButton");
    if (IsUnset(slotCurrencyIcons))
        slotCurrencyIcons = SlotWidgetsByName<NuvraEngine::UI::Image>(root, "SlotCurrency");
    if (IsUnset(slotGainAnchors))
        slotGainAnchors = SlotWidgetsByName<NuvraEngine::Transform>(root, "SlotGain");
    if (IsUnset(slotEffectAnchors))
        slotEffectAnchors = SlotWidgetsByName<NuvraEngine::Transform>(root, "SlotEffect");
    if (IsUnset(slotIconImages))
        slotIconImages = SlotWidgetsByName<NuvraEngine::UI::Image>(root, "SlotIcon");
    if (IsUnset(slotNameTexts))
        slotNameTexts = SlotTextsByName(root, "SlotName");
    if (IsUnset(slotKindTexts))
        slotKindTexts = SlotTextsByName(root, "SlotKind");
    if (IsUnset(slotGradeImages))
        slotGradeImages = SlotWidgetsByName<NuvraEngine::UI::Image>(root, "SlotGrade");
    if (IsUnset(slotFrameImages))
        slotFrameImages = SlotWidgetsByName<NuvraEngine::UI::Image>(root, "SlotFrame");
    if (IsUnset(slotMarkedMarks))
        slotMarkedMarks = SlotObjectsByName(root, "SlotMarked");
    const int32_t skillRows = SkillRowCount(root);
    // skillNameTexts decides for all five skill lists: once it is set, the other four are not
    // looked up either. The row count comes from the SkillName children alone, so a row that
    // lacks, say, its SkillValue child makes the whole skillValueTexts list null. The test for
    // more than zero rows keeps empty lists from being made.
    if (IsUnset(skillNameTexts) && skillRows > 0)
    {
        skillNameTexts = SlotTextsByName(root, "SkillName", skillRows);
        skillConditionTexts = SlotTextsByName(root, "SkillCondition", skillRows);
        skillValueTexts = SlotTextsByName(root, "SkillValue", skillRows);
        skillFourthTexts = SlotTextsByName(root, "SkillFourth", skillRows);
        skillUnlockedMarks = SlotObjectsByName(root, "SkillUnlocked", skillRows);
    }
    // A prefab without a list's widgets leaves the list empty: nothing of it is drawn.
    if (IsUnset(tabHighlights))
        tabHighlights = nullptr;
    // These lists have no lookup by name. An empty one is turned into null because At skips a null
    // list but raises the range error on an empty one.
    if (IsUnset(attributeTexts))
        attributeTexts = nullptr;
    if (IsUnset(equipLevelTexts))
        equipLevelTexts = nullptr;
    if (IsUnset(equipIconImages))
        equipIconImages = nullptr;
    if (IsUnset(equipFrameImages))
        equipFrameImages = nullptr;
    if (IsUnset(equipBadges))
        equipBadges = nullptr;
    if (IsUnset(equipExtraIcons))
        equipExtraIcons = nullptr;
    if (IsUnset(skillTabPanels))
        skillTabPanels = nullptr;
}

// The row is returned by value, so a caller may change its copy, as RefreshAfterChange does,
// without touching the player's data.
PlayerRow UnitTrainingWindow::ShownRow() const
{
    // A copy of the unit's row: an empty row for a unit index past the player's units.
    PlayerRow row{};
    PlayerDataMgr::get_Instance()->CopyUnit(unitIndex, row);
    return row;
}

// Becoming visible starts the window again on tab 0, with the unit taken from the list's selected
// row and not from the old unitIndex. Being hidden clears the scene through the hook, if there is
// one.
void UnitTrainingWindow::OnVisible(bool visible)
{
    if (visible)
    {
        TrainingEntries()->TrainingReplies().AddListener(this);
        StartSequence(0);
    }
    else if (sceneHooks.clearAll != nullptr)
        sceneHooks.clearAll();
}

// Opens the window from two values, the tab first and then the unit: {2, 5} shows unit 5 on tab 2.
void UnitTrainingWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    TrainingEntries()->TrainingReplies().AddListener(this);
    // The pager is set up once only. StartSequence makes the same test on the same flag, because
    // OnVisible can reach it without passing through here.
    if (firstShow && Live(unitPager))
    {
        unitPager->EnsureInit();
        firstShow = false;
    }
    // Both values are read before anything changes (a short array raises the range error).
    const int32_t tab = args->At(0);
    const uint8_t unit = static_cast<uint8_t>(args->At(1));
    // A row with dataId 0 holds no unit. Leaving here keeps the entry list, the selected row and
    // the shown panels as they were.
    if (PlayerDataMgr::get_Instance()->GetUnitRow(unit).dataId == 0)
        return;
    EntryListMgr* entries = TrainingEntries();
    // StartSequence pages through this list and takes its unit from the selected row, so both must
    // be in place before it is called.
    entries->RebuildEntryList(0, 0, 0, 0);
    entries->SetSelectedRow(unit);
    ModelRow skin{};
    const uint16_t type = PlayerDataMgr::get_Instance()->GetUnitRow(unit).dataId;
    // The type's voice at skin index 0; the next skin voice stays silent once after it.
    if (FirstSkinOf(type, skin))
        GameAudioMgr::get_Instance()->PlayEntrySound(type, 0);
    StartSequence(tab);
}

void UnitTrainingWindow::OnInit()
{
    TrainingEntries()->TrainingReplies().AddListener(this);
    // The rest height is read once, at the start, so that ResetPanelPosition can bring the panel
    // back to it each time the window starts on a unit.
    if (Live(panelTransform))
        panelRestY = panelTransform->get_transform()->get_localPosition().y;
}

// The reply is only a signal here: its content is not read. Other instances that are registered as
// listeners ignore it.
void UnitTrainingWindow::OnGameEvent(EntryTrainingReply)
{
    // The lists' window 15: the one registered under its id.
    if (EntryWindow15() == this)
        OnTrainingReply();
}

void UnitTrainingWindow::OnDestroy()
{
    // Without a manager there is no listener list to leave, so the removal is skipped.
    if (EntryListMgr::HasInstance())
        EntryListMgr::get_Instance()->TrainingReplies().RemoveListener(this);
}

void UnitTrainingWindow::ResetPanelPosition()
{
    if (Live(panelTransform))
        UIUtil::SetLocalY(panelTransform->get_transform(), panelRestY);
}

void UnitTrainingWindow::LoadSecondPicture()
{
    if (Live(secondPictureTarget))
        LocalImageCache::LoadInto(System::String::NewUtf8(kPictureName), secondPictureTarget, true);
}

// Starts the window on the list's selected row: clears the hold, moves the pager to the unit,
// stores the tab, then lets OnPagerScrolled fill the panels. OnShow and OnVisible both come
// through here.
void UnitTrainingWindow::StartSequence(int32_t tab)
{
    if (firstShow && Live(unitPager))
    {
        unitPager->EnsureInit();
        firstShow = false;
    }
    // The hold is cleared before any panel is filled. RefreshAfterChange adds heldLevels to the
    // row it computes from, so levels left over from an earlier hold would show up in this unit's
    // stats.
    holdState = kHoldResetRequested;
    heldLevels = 0;
    if (Live(backgroundTarget))
        LocalImageCache::LoadInto(System::String::NewUtf8(kPictureName), backgroundTarget, true);
    EntryListMgr* entries = TrainingEntries();
    unitIndex = entries->GetSelectedRow();
    // No pager line is -1, so the OnPagerScrolled call below can't take its early return. Without
    // this, starting again on the same line would leave the old panels on screen.
    lastPagerLine = -1;
    if (Live(unitPager))
    {
        // The pager must know the number of lines before it can scroll to one of them.
        unitPager->SetLineCount(entries->GetEntryCount());
        unitPager->ScrollToLine(entries->IndexOfRow(unitIndex));
        unitPager->RefreshItems();
    }
    // The tab is only stored here. It is drawn when OnPagerScrolled passes tabIndex to SetTab.
    tabIndex = static_cast<uint8_t>(tab);
    if (Live(tabStrip))
        tabStrip->Select(0);
    OnPagerScrolled();
    ResetPanelPosition();
    LoadSecondPicture();
    // The voice comes last because OnPagerScrolled may still change unitIndex, and the voice
    // belongs to the unit shown in the end.
    PlayEntryVoice();
}

// Finds the row of the first model of a type and tells whether there is one. Type 0, a table that
// is not there, an empty model list and a first model id of 0 all give false.
bool UnitTrainingWindow::FirstSkinOf(uint16_t typeId, ModelRow& skin)
{
    DataMgr* data = DataMgr::get_Instance();
    if (typeId == 0 || data->GetCharacterTable() == nullptr || data->GetModelTable() == nullptr)
        return false;
    const CharacterRow type = data->GetCharacter(typeId);
    if (type.id == 0 || type.modelIds == nullptr || type.modelIds->GetLength() == 0 || type.modelIds->At(0) == 0)
        return false;
    // The row is written before its id is tested, so after a false result the caller must not rely
    // on what skin holds.
    skin = data->GetModel(type.modelIds->At(0));
    return skin.id != 0;
}

void UnitTrainingWindow::PlayEntryVoice()
{
    ModelRow skin{};
    // An empty row has dataId 0, for which FirstSkinOf gives false, so no voice plays.
    if (FirstSkinOf(ShownRow().dataId, skin))
        GameAudioMgr::get_Instance()->PlayRecordSoundRandom(skin);
}

void UnitTrainingWindow::SetSceneHooks(const SceneHooks& hooks) { sceneHooks = hooks; }

uint16_t UnitTrainingWindow::PreviewModelId() const
{
    const PlayerRow row = ShownRow();
    const DataMgr* data = DataMgr::get_Instance();
    const CharacterRow type = data->GetCharacterTable() != nullptr ? data->GetCharacter(row.dataId) : CharacterRow{};
    const int32_t models = type.modelIds != nullptr ? type.modelIds->GetLength() : 0;
    // Skin numbers count from 1 and the model list from 0: skin number 2 reads modelIds[1]. Number
    // 0 becomes -1 and, like a number past the end of the list, gives model 0.
    const int32_t skin = static_cast<int32_t>(row.SkinNumber()) - 1;
    return skin >= 0 && skin < models ? type.modelIds->At(skin) : 0;
}

// Loads the model of unitIndex under the anchor of the current pager line. unitIndex must already
// be the new unit, which is why OnPagerScrolled sets it earlier.
void UnitTrainingWindow::ShowModelPreview()
{
    if (sceneHooks.load == nullptr)
        return;
    const int32_t line = Live(unitPager) ? unitPager->GetFirstVisibleLine() : TrainingEntries()->IndexOfRow(unitIndex);
    // Three anchors are used in turn, so neighbouring lines never share one. The second remainder
    // keeps the result from 0 to 2 for a negative line as well: 7 gives 1, and -1 gives 2.
    // OnFillPagerItem uses the same sum, and the two must stay alike or the model lands under
    // another line's item.
    const int32_t holder = ((line % 3) + 3) % 3;
    // The hook may return null, and then there is no routine to run.
    if (System::Collections::IEnumerator* routine = sceneHooks.load(holder, modelAnchors[holder], PreviewModelId()))
        CoroutineMgr::StartRoutine(routine);
}

// Brings the whole window over to the unit on the first visible line. Without a live pager, the
// line is the place of unitIndex in the list.
void UnitTrainingWindow::OnPagerScrolled()
{
    EntryListMgr* entries = TrainingEntries();
    const int32_t line = Live(unitPager) ? unitPager->GetFirstVisibleLine() : entries->IndexOfRow(unitIndex);
    // Calls that come while the line stays the same stop here, so the panels are refilled only
    // when another line is reached.
    if (line == lastPagerLine)
        return;
    // A line without a unit gives kNotInLineup, and the window then stays on the unit it had.
    const uint8_t entry = entries->GetEntryAt(line);
    if (entry != EntryListMgr::kNotInLineup)
        unitIndex = entry;
    // The main unit's skills train on its nodes: they are loaded before its panels fill.
    if (IsMainUnit())
        RefreshMainTraining();
    ++refreshCount;
    // The stats of the new unit must be computed before SetTab, since the tab's markers are drawn
    // from them.
    RefreshAfterChange();
    ShowModelPreview();
    SetTab(tabIndex);
    RefreshActionButton();
    lastPagerLine = line;
    BagMgr::get_Instance()->FlushPendingRequest();
}

void UnitTrainingWindow::OnFillPagerItem(int32_t line, NuvraEngine::Transform* item)
{
    NuvraEngine::Transform*& holder = modelAnchors[((line % 3) + 3) % 3];
    if (!Live(holder))
        holder = item;
}

NuvraEngine::Transform* UnitTrainingWindow::GetModelAnchor(int32_t holder) const
{
    return holder >= 0 && holder < 3 ? modelAnchors[holder] : nullptr;
}

void UnitTrainingWindow::ShowNextEntry()
{
    EntryListMgr* entries = TrainingEntries();
    const int32_t p = entries->IndexOfRow(unitIndex);
    // Stops on the last entry: in a list of five, p is 4 there and 4 + 1 reaches the count.
    if (p + 1 >= entries->GetEntryCount() || !Live(unitPager))
        return;
    unitPager->ScrollToLine(p + 1);
    unitPager->RefreshItems();
    // The panels change at once. If the pager reports the scroll too, the lastPagerLine test turns
    // that second call away.
    OnPagerScrolled();
}

void UnitTrainingWindow::ShowPreviousEntry()
{
    const int32_t p = TrainingEntries()->IndexOfRow(unitIndex);
    // Stops at the first entry, and also when the index is negative.
    if (p <= 0 || !Live(unitPager))
        return;
    unitPager->ScrollToLine(p - 1);
    unitPager->RefreshItems();
    OnPagerScrolled();
}

// --- Tabs.

int32_t UnitTrainingWindow::TabOfName(System::String* name) { return IndexOfName(name, kTabNames, kTabCount); }

uint8_t UnitTrainingWindow::EquipSlotIndexOfName(System::String* name)
{
    return static_cast<uint8_t>(IndexOfName(name, kEquipSlotNames, kEquipSlotCount));
}

uint8_t UnitTrainingWindow::EquipKindOfPosition(int32_t position)
{
    // Positions count from 1 and the kinds don't follow their order: position 6 gives 115, and
    // positions 7 and 8 both give 114. Anything outside 1 to 8 gives 0.
    static constexpr uint8_t kKinds[8] = {101, 110, 111, 112, 113, 115, 114, 114};
    return position >= 1 && position <= 8 ? kKinds[position - 1] : 0;
}

void UnitTrainingWindow::OnEquipSlotClick(NuvraEngine::GameObject* button)
{
    const uint8_t slot = EquipSlotIndexOfName(Live(button) ? button->get_name() : nullptr);
    if (slot >= 8)
        return;
    const uint16_t item = static_cast<uint16_t>(stats.equipSlots[slot]);
    if (!BagMgr::get_Instance()->ShowSlotCandidates(item, unitIndex, slot))
        return;
    // The flag makes the next RefreshAfterChange show what the new item changed. It is raised only
    // when the candidates were shown, or else a later refresh would announce a change that had no
    // equipment behind it.
    equipChangePending = true;
    TrainingEntries()->SetSelectedRow(unitIndex);
}

void UnitTrainingWindow::OnTabClick(NuvraEngine::GameObject* button)
{
    const int32_t tab = TabOfName(Live(button) ? button->get_name() : nullptr);
    // SetTab sets heldLevels to 0, so changing tabs in the middle of a hold would lose the levels
    // counted so far.
    if (holdState == kHoldHolding)
        return;
    SetTab(tab);
}

// Stores the tab, lights its highlight and redraws what depends on it. A tab outside the range
// lights nothing new and draws only the parts shared by the tabs: -1 is stored as 255, which
// RefreshTab has no case for.
void UnitTrainingWindow::SetTab(int32_t tab)
{
    tabIndex = static_cast<uint8_t>(tab);
    heldLevels = 0;
    if (tabHighlights != nullptr && tab >= 0 && tab < kTabCount)
        for (int32_t i = 0; i < kTabCount && i < tabHighlights->GetLength(); ++i)
            if (Live(tabHighlights->At(i)))
                tabHighlights->At(i)->SetActive(i == tab);
    RefreshTab();
    RefreshTrainHint();
    RefreshNewMarker();
}

void UnitTrainingWindow::RefreshTrainHint()
{
    if (Live(trainingHintMark))
        trainingHintMark->SetActive(TrainingEntries()->AnySkillUpgradable(ShownRow(), heldLevels));
}

void UnitTrainingWindow::RefreshNewMarker()
{
    bool any = false;
    // The flags come from this window's own copy of the stats. ClearNewMarkers resets the stored
    // stats, not this copy.
    for (bool flag : stats.flags)
        any = any || flag;
    if (Live(newMarkerBadge))
        newMarkerBadge->SetActive(any);
}

void UnitTrainingWindow::ClearNewMarkers()
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The stats are read, their flags reset and the whole set stored again, so the other values
    // are kept.
    UnitStats stored = player->GetUnitStats(unitIndex);
    for (bool& flag : stored.flags)
        flag = false;
    player->StoreUnitStats(unitIndex, stored);
}

void UnitTrainingWindow::RefreshActionButton()
{
    if (!Live(actionButton))
        return;
    // The image sits on the button's own object. Without one only the sprite change is skipped,
    // and the button is still switched on or off below.
    if (NuvraEngine::UI::Image* image = actionButton->get_gameObject()->GetComponent<NuvraEngine::UI::Image>(); Live(image))
        image->set_sprite(UIMgr::GetCachedAsset(
            System::String::NewUtf8(IsMainUnit() ? StarUpTab::kDisabledButtonSprite : StarUpTab::kEnabledButtonSprite)));
    actionButton->set_interactable(!IsMainUnit());
}

void UnitTrainingWindow::OnAbilityInfoClick(int32_t slot)
{
    // The slot is used as an index into row.pairs, so it has to be in range first.
    if (slot < 0 || slot >= kSlotCount)
        return;
    const PlayerRow row = ShownRow();
    // The value is 1 only for a main unit whose dataId is neither 1 nor 2. A main unit with dataId
    // 3 gives 1, while one with dataId 1, or any unit that is not the main one, gives 0.
    const int32_t first = IsMainUnit() && row.dataId != 1 && row.dataId != 2 ? 1 : 0;
    EntryListMgr::ShowWindow39(first, row.pairs[slot].key, row.pairs[slot].amount);
}

void UnitTrainingWindow::RefreshSlots()
{
    FillSlots();
    RefreshCurrencyLabel(false);
}

// Raises the plan only. The stats follow when RefreshAfterChange next adds the planned levels to
// its copy of the row.
void UnitTrainingWindow::AddPlannedLevelToAll()
{
    for (uint16_t& level : plannedLevels)
        ++level;
}

void UnitTrainingWindow::ShowUnavailableTip()
{
    PromptMgr::get_Instance()->ShowMessage(kTipStyle, TextUtil::GetText(kUnavailableTip));
}

// Draws the info, equipment and power on every tab, then the part that belongs to the current one.
// It reads stats as they stand, so after a change RefreshAfterChange has to run first.
void UnitTrainingWindow::RefreshTab()
{
    FillInfo();
    FillEquipSlots();
    FillPower();
    switch (tabIndex)
    {
    case 0:
        FillAttributes();
        FillLevel();
        break;
    case 1:
        // Drawing this tab puts the hold back to idle, which also ends the kHoldResetRequested
        // state that StartSequence sets.
        holdState = kHoldIdle;
        FillSlots();
        break;
    case 2:
        // Shows the first panel and hides the second. The loop ends early for a null list or one
        // with a single panel.
        for (int32_t i = 0; skillTabPanels != nullptr && i < skillTabPanels->GetLength() && i < 2; ++i)
            UnitTrainingWidgets::Show(skillTabPanels->At(i), i == 0);
        FillSkillRows();
        // Drawing this tab counts as having seen what is new, so the stored flags are reset once
        // the rows are filled.
        ClearNewMarkers();
        break;
    default: break;
    }
    RefreshCurrencyLabel(false);
}

void UnitTrainingWindow::RefreshAll()
{
    RefreshAfterChange();
    SetTab(tabIndex);
}

void UnitTrainingWindow::OnEquipChosen()
{
    // Works on the window registered under its id, and does nothing if there is none. The flag
    // raised in OnEquipSlotClick then makes the refresh show the change.
    if (UnitTrainingWindow* window = EntryWindow15())
        window->RefreshAll();
}

void UnitTrainingWindow::OnAutoEquipClick()
{
    // Raised before the refresh below, which shows the changes and lowers it again.
    equipChangePending = true;
    BagMgr::get_Instance()->AutoEquipAll(unitIndex);
    RefreshAfterChange();
    SetTab(tabIndex);
}

// Computes the stats again and shows the difference in formation power. The levels held or planned
// are added to a copy of the row, so the player's row stays as it is. Three flags tell which
// action led here, and each is lowered once its change has been shown. With none raised, as when
// paging, only stats is renewed.
void UnitTrainingWindow::RefreshAfterChange()
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The old stats have to be copied before stats is overwritten below, since both the earlier
    // power and the list of changes are made from them.
    const UnitStats old = stats;
    const int32_t before = player->GetFormationPowerWith(unitIndex, old);
    PlayerRow copy = ShownRow();
    const uint8_t selected = TrainingEntriesSelected();
    // The selected slot may lie outside the range, and then the held levels are added to no pair.
    if (selected < kSlotCount)
        copy.pairs[selected].amount = static_cast<uint16_t>(copy.pairs[selected].amount + heldLevels);
    // The planned levels come on top of the held ones: an amount of 10 in the selected slot with 3
    // held levels and 1 planned becomes 14. The loop stops at the shorter of the plan and the
    // slots.
    for (size_t j = 0; j < plannedLevels.size() && j < static_cast<size_t>(kSlotCount); ++j)
        copy.pairs[j].amount = static_cast<uint16_t>(copy.pairs[j].amount + plannedLevels[j]);
    stats = player->PreviewUnitStats(unitIndex, copy);
    const int32_t after = player->GetFormationPowerWith(unitIndex, stats);
    FloatTextMgr* texts = FloatTextMgr::get_Instance();
    if (equipChangePending)
    {
        ShowStatChanges(old, stats);
        texts->ShowValueChange(before, after);
        FloatTextMgr::OpenWindow9();
        if (sceneHooks.refreshMainActor != nullptr)
            sceneHooks.refreshMainActor();
        equipChangePending = false;
    }
    if (trainStepDone)
    {
        const uint8_t slot = TrainingEntriesSelected();
        // A slot out of range or a null list gives no anchor. Only the effect is left out then,
        // and the change in power is still shown.
        NuvraEngine::Transform* anchor = slot < kSlotCount ? UnitTrainingWidgets::At(slotEffectAnchors, slot) : nullptr;
        if (sceneHooks.playEffect != nullptr && Live(anchor))
            sceneHooks.playEffect(kTrainEffectKind, kTrainEffect, false, anchor, NuvraEngine::Vector3{0.0f, 0.0f, 0.0f});
        texts->ShowValueChange(before, after);
        FloatTextMgr::OpenWindow9();
        trainStepDone = false;
    }
    if (paidTrainingApplied)
    {
        texts->ShowValueChange(before, after);
        FloatTextMgr::OpenWindow9();
        paidTrainingApplied = false;
    }
}

// --- Buttons.

void UnitTrainingWindow::OnCloseClick()
{
    ClearFloatTexts();
    BagMgr::get_Instance()->FlushPendingRequest();
    // The lineups' pending changes go out (while window 13 edits the player's own lineups).
    FormationWindow::SaveLineupChanges();
    // Goes back to one fixed window, whereas OnBackClick takes a single step back.
    UIMgr::get_Instance()->BackTo(kReturnWindow);
}

void UnitTrainingWindow::OnBackClick()
{
    ClearFloatTexts();
    BagMgr::get_Instance()->FlushPendingRequest();
    // Hands over the unit shown now, which paging may have changed since the window was opened.
    TrainingEntries()->SetScrollHint(unitIndex);
    UIMgr::get_Instance()->Back();
}

void UnitTrainingWindow::OpenWindow21()
{
    // StartSequence reads the selected row, so storing the unit here brings the window back to it
    // when it becomes visible again.
    TrainingEntries()->SetSelectedRow(unitIndex);
    System::ArrayOf<int32_t>* args = System::ArrayOf<int32_t>::New(2);
    // The unit goes first here, unlike the values this window's own OnShow reads, where the tab
    // comes first.
    args->At(0) = unitIndex;
    args->At(1) = 2;
    UIMgr::get_Instance()->OpenWindow(kFeatureWindow, args);
}

// Makes the fields and methods known to the runtime by name. The prefab refers to these names as
// text, so renaming one here breaks its link without any compile error.
void UnitTrainingWindow::RegisterClass(Runtime::ClassBuilder<UnitTrainingWindow>& builder)
{
    builder.Field("unitPager", &UnitTrainingWindow::unitPager, Runtime::kFieldPublic);
    builder.Field("pagerScroll", &UnitTrainingWindow::pagerScroll, Runtime::kFieldPublic);
    builder.Field("statTextAnchor", &UnitTrainingWindow::statTextAnchor, Runtime::kFieldPublic);
    builder.Field("backgroundTarget", &UnitTrainingWindow::backgroundTarget, Runtime::kFieldPublic);
    builder.Field("secondPictureTarget", &UnitTrainingWindow::secondPictureTarget, Runtime::kFieldPublic);
    builder.Field("panelTransform", &UnitTrainingWindow::panelTransform, Runtime::kFieldPublic);
    builder.Field("currencyText", &UnitTrainingWindow::currencyText, Runtime::kFieldPublic);
    builder.Field("currencyIcon", &UnitTrainingWindow::currencyIcon, Runtime::kFieldPublic);
    builder.Field("tabStrip", &UnitTrainingWindow::tabStrip, Runtime::kFieldPublic);
    builder.Field("levelText", &UnitTrainingWindow::levelText, Runtime::kFieldPublic);
    builder.Field("expText", &UnitTrainingWindow::expText, Runtime::kFieldPublic);
    builder.Field("expLabelText", &UnitTrainingWindow::expLabelText, Runtime::kFieldPublic);
    builder.Field("expBar", &UnitTrainingWindow::expBar, Runtime::kFieldPublic);
    builder.Field("powerText", &UnitTrainingWindow::powerText, Runtime::kFieldPublic);
    builder.Field("nameText", &UnitTrainingWindow::nameText, Runtime::kFieldPublic);
    builder.Field("traitText", &UnitTrainingWindow::traitText, Runtime::kFieldPublic);
    builder.Field("starImage", &UnitTrainingWindow::starImage, Runtime::kFieldPublic);
    builder.Field("classText", &UnitTrainingWindow::classText, Runtime::kFieldPublic);
    builder.Field("kindIcon", &UnitTrainingWindow::kindIcon, Runtime::kFieldPublic);
    builder.Field("levelHintMark", &UnitTrainingWindow::levelHintMark, Runtime::kFieldPublic);
    builder.Field("titleText", &UnitTrainingWindow::titleText, Runtime::kFieldPublic);
    builder.Field("titleDescText", &UnitTrainingWindow::titleDescText, Runtime::kFieldPublic);
    builder.Field("attributeTexts", &UnitTrainingWindow::attributeTexts, Runtime::kFieldPublic);
    builder.Field("trainingHintMark", &UnitTrainingWindow::trainingHintMark, Runtime::kFieldPublic);
    builder.Field("newMarkerBadge", &UnitTrainingWindow::newMarkerBadge, Runtime::kFieldPublic);
    builder.Field("actionButton", &UnitTrainingWindow::actionButton, Runtime::kFieldPublic);
    // InitWidgets has no lookup by name for the equipment lists, nor for tabHighlights,
    // attributeTexts and skillTabPanels. If the prefab leaves one of them empty, it becomes null.
    builder.Field("equipLevelTexts", &UnitTrainingWindow::equipLevelTexts, Runtime::kFieldPublic);
    builder.Field("equipIconImages", &UnitTrainingWindow::equipIconImages, Runtime::kFieldPublic);
    builder.Field("equipFrameImages", &UnitTrainingWindow::equipFrameImages, Runtime::kFieldPublic);
    builder.Field("equipBadges", &UnitTrainingWindow::equipBadges, Runtime::kFieldPublic);
    builder.Field("equipExtraIcons", &UnitTrainingWindow::equipExtraIcons, Runtime::kFieldPublic);
    builder.Field("tabHighlights", &UnitTrainingWindow::tabHighlights, Runtime::kFieldPublic);
    // The slot lists may be filled by the prefab or left empty. InitWidgets keeps the filled ones
    // and looks up the others by child name.
    builder.Field("slotCostTexts", &UnitTrainingWindow::slotCostTexts, Runtime::kFieldPublic);
    builder.Field("slotLevelTexts", &UnitTrainingWindow::slotLevelTexts, Runtime::kFieldPublic);
    builder.Field("slotButtonTexts", &UnitTrainingWindow::slotButtonTexts, Runtime::kFieldPublic);
    builder.Field("slotLockMarks", &UnitTrainingWindow::slotLockMarks, Runtime::kFieldPublic);
    builder.Field("slotTrainableMarks", &UnitTrainingWindow::slotTrainableMarks, Runtime::kFieldPublic);
    builder.Field("slotTrainButtons", &UnitTrainingWindow::slotTrainButtons, Runtime::kFieldPublic);
    builder.Field("slotButtonShadows", &UnitTrainingWindow::slotButtonShadows, Runtime::kFieldPublic);
    builder.Field("slotCurrencyIcons", &UnitTrainingWindow::slotCurrencyIcons, Runtime::kFieldPublic);
    builder.Field("slotGainAnchors", &UnitTrainingWindow::slotGainAnchors, Runtime::kFieldPublic);
    builder.Field("slotEffectAnchors", &UnitTrainingWindow::slotEffectAnchors, Runtime::kFieldPublic);
    builder.Field("slotIconImages", &UnitTrainingWindow::slotIconImages, Runtime::kFieldPublic);
    builder.Field("slotNameTexts", &UnitTrainingWindow::slotNameTexts, Runtime::kFieldPublic);
    builder.Field("slotKindTexts", &UnitTrainingWindow::slotKindTexts, Runtime::kFieldPublic);
    builder.Field("slotGradeImages", &UnitTrainingWindow::slotGradeImages, Runtime::kFieldPublic);
    builder.Field("slotFrameImages", &UnitTrainingWindow::slotFrameImages, Runtime::kFieldPublic);
    builder.Field("slotMarkedMarks", &UnitTrainingWindow::slotMarkedMarks, Runtime::kFieldPublic);
    builder.Field("skillNameTexts", &UnitTrainingWindow::skillNameTexts, Runtime::kFieldPublic);
    builder.Field("skillConditionTexts", &UnitTrainingWindow::skillConditionTexts, Runtime::kFieldPublic);
    builder.Field("skillValueTexts", &UnitTrainingWindow::skillValueTexts, Runtime::kFieldPublic);
    builder.Field("skillFourthTexts", &UnitTrainingWindow::skillFourthTexts, Runtime::kFieldPublic);
    builder.Field("skillUnlockedMarks", &UnitTrainingWindow::skillUnlockedMarks, Runtime::kFieldPublic);
    builder.Field("skillHeaderText", &UnitTrainingWindow::skillHeaderText, Runtime::kFieldPublic);
    builder.Field("skillTabPanels", &UnitTrainingWindow::skillTabPanels, Runtime::kFieldPublic);
    // Registered without the public flag, like holdState, heldLevels and tabIndex at the end:
    // these are values the window sets while it runs.
    builder.Field("unitIndex", &UnitTrainingWindow::unitIndex);
    // The train buttons' button-down call in the prefab.
    builder.Method<&UnitTrainingWindow::OnSlotPressed>("OnSlotPressed");
    // The other buttons of the prefab; the tab and equipment buttons pass the clicked object.
    builder.Method<&UnitTrainingWindow::OnTabClick>("OnTabClick");
    // The slot is read from the clicked object's name, so the button names must match
    // kEquipSlotNames. A name that doesn't match acts as slot 0.
    builder.Method<&UnitTrainingWindow::OnEquipSlotClick>("OnEquipSlotClick");
    builder.Method<&UnitTrainingWindow::OnAbilityInfoClick>("OnAbilityInfoClick");
    builder.Method<&UnitTrainingWindow::OnAutoEquipClick>("OnAutoEquipClick");
    builder.Method<&UnitTrainingWindow::PlanAutoTraining>("PlanAutoTraining");
    builder.Method<&UnitTrainingWindow::ShowNextEntry>("ShowNextEntry");
    builder.Method<&UnitTrainingWindow::ShowPreviousEntry>("ShowPreviousEntry");
    builder.Method<&UnitTrainingWindow::OpenWindow21>("OpenWindow21");
    builder.Method<&UnitTrainingWindow::OnCloseClick>("OnCloseClick");
    builder.Method<&UnitTrainingWindow::OnBackClick>("OnBackClick");
    // The hold's step, every frame.
    builder.Method<&UnitTrainingWindow::Update>("Update");
    builder.Method<&UnitTrainingWindow::OnDestroy>("OnDestroy");
    builder.Field("holdState", &UnitTrainingWindow::holdState);
    builder.Field("heldLevels", &UnitTrainingWindow::heldLevels);
    builder.Field("tabIndex", &UnitTrainingWindow::tabIndex);
}
