/*
 * Pages through the player's units and hands the upgrade work to one of three mode tabs. The
 * pager's first visible line is the source of truth: Update polls it through OnPageChanged, which
 * compares it with shownLine, moves the selection to the new unit, redraws the detail and then
 * tells the current tab. Setting shownLine to -1 is how OnShow and RebuildList force that path to
 * run again. The selection is kept both in selectedUnit and in EntryListMgr, so the two must move
 * together. Models and effects go through file-level hooks shared by every window instance, and
 * each use tests its own hook for null first.
 */
#include "game/features/entries/views/UnitUpgradeWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/LevelUpTab.h"
#include "game/features/entries/views/StarUpTab.h"
#include "game/features/entries/views/TitleUpTab.h"
#include "game/features/entries/views/UnitTrainingWindow.h"
#include "game/features/entries/views/UnitUpgradeTab.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/LocalImageCache.h"
#include "game/framework/TextSource.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// Shared by all instances and filled through SetHooks. Its members start as null, which callers
// read as "this service is not there" and skip.
UnitUpgradeHooks s_UpgradeHooks;
UnitUpgradeWindow::EffectPlayer s_UpgradeEffectPlayer = nullptr;

// Asks the engine's own conversion instead of comparing with nullptr, because an engine object can
// be destroyed while a C++ pointer to it is still non-null.
template <class T>
bool UpgradeLive(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void UpgradeShow(NuvraEngine::GameObject* object, bool active)
{
    if (UpgradeLive(object))
        object->SetActive(active);
}

void UpgradeLabel(NuvraEngine::UI::Text* label, const std::string& text)
{
    if (UpgradeLive(label))
        label->set_text(System::String::NewUtf8(text.c_str()));
}

EntryListMgr* UpgradeEntries()
{
    return EntryListMgr::get_Instance();
}

// The value of attribute kind 6 to 11 in the computed attributes (8 and 11 are 16-bit).
int64_t AttributeOfKind(const FinalAttributes& values, int32_t kind)
{
    // The six kinds handled here are exactly the ones listed in kAttributeKinds. A kind added
    // there without a case here would show 0 instead of failing.
    switch (kind)
    {
    case 6: return static_cast<int32_t>(values.attr6);
    case 7: return static_cast<int32_t>(values.attr7);
    case 8: return values.attr8;
    case 9: return static_cast<int32_t>(values.attr9);
    case 10: return static_cast<int32_t>(values.attr10);
    case 11: return values.attr11;
    default: return 0;
    }
}

// The unit type's row; a zeroed row without the table.
CharacterRow UpgradeType(uint16_t typeId)
{
    DataMgr* data = DataMgr::get_Instance();
    // The table is tested before the lookup. With the zeroed row, ModelOfUnit finds no model list
    // and falls back to the unit's dataId, and the name takes the colour of grade 0.
    if (data->GetCharacterTable() == nullptr)
    {
        CharacterRow none{};
        return none;
    }
    return data->GetCharacter(typeId);
}
} // namespace

// The strings are the names the runtime knows the members by. They are separate from the C++
// identifiers, so renaming a member here does not rename it for the runtime.
void UnitAttributeCell::RegisterClass(Runtime::ClassBuilder<UnitAttributeCell>& builder)
{
    builder.Field("valueText", &UnitAttributeCell::valueText, Runtime::kFieldPublic);
    builder.Field("nameText", &UnitAttributeCell::nameText, Runtime::kFieldPublic);
}

void MaterialSlotWidgets::RegisterClass(Runtime::ClassBuilder<MaterialSlotWidgets>& builder)
{
    builder.Field("frameImage", &MaterialSlotWidgets::frameImage, Runtime::kFieldPublic);
    builder.Field("iconImage", &MaterialSlotWidgets::iconImage, Runtime::kFieldPublic);
    builder.Field("addMarker", &MaterialSlotWidgets::addMarker, Runtime::kFieldPublic);
    builder.Field("countText", &MaterialSlotWidgets::countText, Runtime::kFieldPublic);
    builder.Field("nameText", &MaterialSlotWidgets::nameText, Runtime::kFieldPublic);
    builder.Field("candidateObject", &MaterialSlotWidgets::candidateObject, Runtime::kFieldPublic);
    builder.Field("selectedMarker", &MaterialSlotWidgets::selectedMarker, Runtime::kFieldPublic);
}

// Creates the arrays whose sizes the code depends on, such as three model anchors for the line mod
// 3 rule. modeMarkers and effectAnchors get no array here and stay null until something assigns
// them, which is why their users test for null.
UnitUpgradeWindow::UnitUpgradeWindow()
    : modelAnchors(System::ArrayOf<NuvraEngine::Transform*>::New(kModelSlots)),
      pictureTargets(System::ArrayOf<NuvraEngine::UI::RawImage*>::New(2)),
      attributeRows(System::ArrayOf<UnitAttributeCell>::New(kAttributeRows)),
      materialSlotWidgets(System::ArrayOf<MaterialSlotWidgets>::New(kMaterialSlots)),
      resultEffects(System::ArrayOf<System::Object*>::New(2))
{
}

System::String* UnitUpgradeWindow::GetWindowName()
{
    return System::String::NewUtf8(kName);
}

// The pointers convert from the concrete tab types to UnitUpgradeTab, so this needs the full tab
// headers. A mode value outside the enum falls through to null, and callers treat null as a
// missing tab.
UnitUpgradeTab* UnitUpgradeWindow::GetTab(UnitUpgradeMode which) const
{
    switch (which)
    {
    case UnitUpgradeMode::Level: return tab0;
    case UnitUpgradeMode::Title: return tab1;
    case UnitUpgradeMode::Star: return tab2;
    }
    return nullptr;
}

void UnitUpgradeWindow::OnVisible(bool visible)
{
    // Showing subscribes again, while hiding does not unsubscribe: the window has to hear a
    // material assignment that arrives while another window covers it.
    if (visible)
    {
        EntryListMgr::get_Instance()->SlotAssignments().AddListener(this);
        return;
    }
    // The hook below empties the model slots, so the remembered model is reset to 0 as well.
    // Otherwise shownAvatar would name a model that is no longer displayed.
    shownAvatar = 0;
    if (s_UpgradeHooks.clearAll != nullptr)
        s_UpgradeHooks.clearAll();
}

void UnitUpgradeWindow::OnInit() { EntryListMgr::get_Instance()->SlotAssignments().AddListener(this); }

void UnitUpgradeWindow::OnGameEvent(EntrySlotAssigned)
{
    // The registered window 22 only.
    UnitUpgradeWindow* registered = nullptr;
    // Another instance of this class can be subscribed too. Comparing with the registered window
    // keeps one assignment from being handled once per instance.
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->TryGetWindow(kWindowId, registered) || registered != this)
        return;
    if (mode == UnitUpgradeMode::Title)
    {
        if (tab1 != nullptr)
            tab1->Reopen();
    }
    else if (mode == UnitUpgradeMode::Star && currentTab != nullptr && currentTab == tab2)
        StarUpTab::OnMaterialChosen();
}

void UnitUpgradeWindow::OnDestroy()
{
    // HasInstance is asked first because the manager may already be gone when the window is
    // destroyed during shutdown.
    if (EntryListMgr::HasInstance())
        EntryListMgr::get_Instance()->SlotAssignments().RemoveListener(this);
}

// Prepares the mode, the tab and the selection before any drawing. For example, args {2, 1} gives
// the star mode with auto-select on, while {5} keeps the previous mode and turns auto-select off,
// since a missing second element counts as 0.
void UnitUpgradeWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    EntryListMgr::get_Instance()->SlotAssignments().AddListener(this);
    shownLine = -1;
    if (pictureTargets != nullptr)
        for (int32_t i = 0; i < pictureTargets->GetLength() && i < 2; ++i)
            if (UpgradeLive(pictureTargets->At(i)))
                LocalImageCache::LoadInto(System::String::NewUtf8(kBackgroundPicture), pictureTargets->At(i), true);
    const int32_t shownMode = args != nullptr && args->GetLength() >= 1 ? args->At(0) : static_cast<int32_t>(mode);
    if (shownMode >= 0 && shownMode < kModeCount)
        mode = static_cast<UnitUpgradeMode>(shownMode);
    ShowModeObjects(mode);
    autoSelect = args != nullptr && args->GetLength() >= 2 && args->At(1) != 0;
    currentTab = GetTab(mode);
    if (UpgradeLive(unitPager))
        unitPager->EnsureInit();
    // Set before Enter, so the tab already finds a current unit when it starts.
    selectedUnit = UpgradeEntries()->GetSelectedRow();
    if (currentTab != nullptr)
        currentTab->Enter();
    // Comes after Enter and reads the selected row again, so a selection changed while the tab was
    // entering is the one that gets drawn.
    RebuildList();
    UpgradeShow(resultOverlay, false);
}

// The index of a marker is the mode number. Markers beyond the third match no mode and are
// switched off.
void UnitUpgradeWindow::ShowModeObjects(UnitUpgradeMode shown)
{
    for (int32_t i = 0; i < kModeCount; ++i)
        if (UnitUpgradeTab* tab = GetTab(static_cast<UnitUpgradeMode>(i)); tab != nullptr)
            UpgradeShow(tab->root, static_cast<int32_t>(shown) == i);
    if (modeMarkers != nullptr)
        for (int32_t i = 0; i < modeMarkers->GetLength(); ++i)
            UpgradeShow(modeMarkers->At(i), static_cast<int32_t>(shown) == i);
}

// Brings the pager and the detail in line with the entry lists after the list or a unit may have
// changed. The line count is set before scrolling, so that the target line exists in the resized
// list.
void UnitUpgradeWindow::RebuildList()
{
    EntryListMgr* entries = UpgradeEntries();
    selectedUnit = entries->GetSelectedRow();
    if (UpgradeLive(unitPager))
    {
        unitPager->SetLineCount(entries->GetEntryCount());
        unitPager->ScrollToLine(entries->IndexOfRow(selectedUnit));
        unitPager->RefreshItems();
    }
    // Forgetting the line makes OnPageChanged treat the current page as new, even when the pager
    // did not move. That also clears the models and notifies the tab.
    shownLine = -1;
    // Drawn directly as well, because OnPageChanged returns at once without a live pager and the
    // detail would then keep its old values.
    ShowUnitDetail(selectedUnit);
    OnPageChanged();
}

// Cheap to call every frame: it returns unless the first visible line differs from shownLine.
void UnitUpgradeWindow::OnPageChanged()
{
    if (!UpgradeLive(unitPager))
        return;
    const int32_t line = unitPager->GetFirstVisibleLine();
    if (line == shownLine)
        return;
    // The old page's models go before the tab hears of the new unit, so a model the tab loads in
    // response is not wiped by this call.
    if (s_UpgradeHooks.clearAll != nullptr)
        s_UpgradeHooks.clearAll();
    EntryListMgr* entries = UpgradeEntries();
    selectedUnit = entries->GetEntryAt(line);
    shownLine = static_cast<uint8_t>(line);
    // Written back before the redraw and the tab's notification, so that both run with
    // selectedUnit, shownLine and the entry lists already in agreement.
    entries->SetSelectedRow(selectedUnit);
    ShowUnitDetail(selectedUnit);
    if (currentTab != nullptr)
        currentTab->UnitChanged();
}

// Because shownLine is updated here, the next OnPageChanged sees no change: the tab is not
// notified and EntryListMgr's selected row is left as it was. A caller that needs either must do
// it itself. shownAvatar is reset, as the model asked for belonged to the earlier page.
void UnitUpgradeWindow::SyncPage()
{
    if (!UpgradeLive(unitPager))
        return;
    const int32_t line = unitPager->GetFirstVisibleLine();
    if (line == shownLine)
        return;
    selectedUnit = UpgradeEntries()->GetEntryAt(line);
    shownLine = line;
    shownAvatar = 0;
}

void UnitUpgradeWindow::TurnPage(int32_t step)
{
    const int32_t line = shownLine + step;
    if (UpgradeEntries()->GetEntryAt(line) == kNoUnit)
        return;
    // The held press and the unit's voice belong to the page being left, so both end before the
    // scroll starts.
    if (tab0 != nullptr)
        tab0->DropHold();
    if (TextSource* sounds = TextUtil::GetTextSource(); sounds != nullptr)
        sounds->StopSound(voiceSoundId);
    if (UpgradeLive(unitPager))
    {
        // Starts the scroll without touching shownLine or selectedUnit. They follow in
        // OnPageChanged, once the first visible line has actually moved.
        unitPager->TweenToLine(line);
        unitPager->RefreshItems();
    }
}

void UnitUpgradeWindow::Update()
{
    // The page check comes first, so the tab's update in the same frame already works on the new
    // unit.
    OnPageChanged();
    if (currentTab != nullptr)
        currentTab->Update();
}

void UnitUpgradeWindow::OnBackButton()
{
    if (currentTab != nullptr)
        currentTab->GoBack();
}

void UnitUpgradeWindow::OnCloseButton()
{
    if (currentTab != nullptr)
        currentTab->Close();
}

void UnitUpgradeWindow::OnFillPagerItem(int32_t line, NuvraEngine::Transform* item)
{
    // Negative lines are refused because % keeps the sign in C++: -1 % 3 is -1, which would index
    // before the array.
    if (modelAnchors == nullptr || line < 0)
        return;
    const int32_t slot = line % kModelSlots;
    if (slot < modelAnchors->GetLength() && !UpgradeLive(modelAnchors->At(slot)))
        modelAnchors->At(slot) = item;
}

void UnitUpgradeWindow::OnResultClosed()
{
    RebuildList();
    UpgradeShow(resultOverlay, false);
    // Runs over the handles that PlayResultEffects stored. Entries where nothing was started are
    // null, which the hook accepts.
    if (resultEffects != nullptr && s_UpgradeHooks.stopEffect != nullptr)
        for (int32_t i = 0; i < resultEffects->GetLength(); ++i)
            s_UpgradeHooks.stopEffect(resultEffects->At(i));
}

// Assignments are kept in EntryListMgr and not in the window, so they would otherwise outlive the
// page they were chosen on. kNoUnit marks a place as empty, since 0 is a valid unit.
void UnitUpgradeWindow::ClearMaterialSlots()
{
    EntryListMgr* entries = UpgradeEntries();
    for (int32_t place = 0; place < EntryListMgr::kReservedPlaces; ++place)
        entries->SetReservedRow(kNoUnit, place);
}

void UnitUpgradeWindow::ShowUnitDetail(uint8_t unit)
{
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Two separate reads: the stored row supplies the type and level, while the computed stats
    // supply the six attribute values.
    const PlayerRow row = player->GetUnitRow(unit);
    const FinalAttributes values = player->GetUnitStats(unit).values;
    if (attributeRows != nullptr)
        for (int32_t i = 0; i < kAttributeRows && i < attributeRows->GetLength(); ++i)
        {
            const UnitAttributeCell& cell = attributeRows->At(i);
            if (UpgradeLive(cell.nameText))
                cell.nameText->set_text(GameUtil::GetAttributeName(kAttributeKinds[i]));
            UpgradeLabel(cell.valueText, std::to_string(AttributeOfKind(values, kAttributeKinds[i])));
        }
    if (UpgradeLive(nameText))
    {
        const CharacterRow type = UpgradeType(row.dataId);
        nameText->set_text(GameUtil::GetUnitName(row.dataId));
        nameText->set_color(GameUtil::GetGradeColorFromZero(type.grade));
    }
    UpgradeLabel(levelText, std::string(kLevelPrefix) + std::to_string(row.Level()));
}

// Only element 0 of the list counts. With dataId 120 and modelIds {0, 7} the result is 120,
// because the 0 in front is not skipped in favour of the 7.
uint16_t UnitUpgradeWindow::ModelOfUnit(uint8_t unit)
{
    const PlayerRow row = PlayerDataMgr::get_Instance()->GetUnitRow(unit);
    if (row.dataId == 0)
        return 0;
    const CharacterRow type = UpgradeType(row.dataId);
    const uint16_t skin = type.modelIds != nullptr && type.modelIds->GetLength() > 0 ? type.modelIds->At(0) : 0;
    return skin != 0 ? skin : row.dataId;
}

void UnitUpgradeWindow::LoadUnitModel(uint8_t unit)
{
    const uint16_t model = ModelOfUnit(unit);
    // The slot comes from the visible page, not from the unit passed in, so the caller has to pass
    // the unit of that page.
    const int32_t line = UpgradeLive(unitPager) ? unitPager->GetFirstVisibleLine() : 0;
    // A first visible line of -1 gives -1 % 3 = -1, which becomes 255 in the uint8_t and is
    // rejected by the length test below.
    const uint8_t slot = static_cast<uint8_t>(line % kModelSlots);
    // Recorded before the early return, so these fields describe the last request even when no
    // routine is started for it.
    shownAvatar = model;
    modelUnit = selectedUnit;
    if (model == 0 || s_UpgradeHooks.load == nullptr || modelAnchors == nullptr || slot >= modelAnchors->GetLength())
        return;
    // The hook merely builds the routine. Nothing loads until CoroutineMgr runs it, so the model
    // is not in place yet when this method returns.
    if (System::Collections::IEnumerator* load = s_UpgradeHooks.load(slot, modelAnchors->At(slot), model); load != nullptr)
        CoroutineMgr::StartRoutine(load);
}

// Uses the same model choice as the page but its own slot 9, outside the page slots 0 to 2.
// shownAvatar and modelUnit are left alone, as they describe the page's model.
void UnitUpgradeWindow::LoadResultModel(uint8_t unit)
{
    const uint16_t model = ModelOfUnit(unit);
    if (model == 0 || s_UpgradeHooks.loadResult == nullptr || !UpgradeLive(resultOverlay))
        return;
    // The anchor is looked up by name on every call, so renaming either object in the overlay
    // stops the result model from loading without any error.
    NuvraEngine::Transform* holder =
        resultOverlay->get_transform()->Find(System::String::NewUtf8(kResultHolderName));
    NuvraEngine::Transform* anchor =
        UpgradeLive(holder) ? holder->Find(System::String::NewUtf8(kResultAnchorName)) : nullptr;
    if (!UpgradeLive(anchor))
        return;
    if (System::Collections::IEnumerator* load = s_UpgradeHooks.loadResult(kResultModelSlot, anchor, model); load != nullptr)
        CoroutineMgr::StartRoutine(load);
}

void UnitUpgradeWindow::OnResultModelLoaded(int32_t slot)
{
    if (s_UpgradeHooks.playState != nullptr)
        s_UpgradeHooks.playState(slot, kShownState);
}

void UnitUpgradeWindow::PlayPreviewState(int32_t kind)
{
    if (s_UpgradeHooks.playState == nullptr || !UpgradeLive(unitPager))
        return;
    const int32_t line = unitPager->GetFirstVisibleLine();
    if (line >= 0)
        s_UpgradeHooks.playState(line % kModelSlots, kind);
}

void UnitUpgradeWindow::SetEffectPlayer(EffectPlayer player)
{
    s_UpgradeEffectPlayer = player;
}

void UnitUpgradeWindow::PlayEffectThen(int32_t effect, NuvraEngine::GameObject* at, EffectDone done)
{
    // Here done runs before this method returns, whereas a player may report later. Callers must
    // therefore have their state ready before the call.
    if (s_UpgradeEffectPlayer == nullptr)
    {
        done(false);
        return;
    }
    s_UpgradeEffectPlayer(effect, UpgradeLive(at) ? at->get_transform() : nullptr, done);
}

void UnitUpgradeWindow::PlayResultEffects(uint16_t first, uint16_t second)
{
    if (s_UpgradeHooks.playEffect == nullptr || effectAnchors == nullptr || resultEffects == nullptr)
        return;
    const uint16_t effects[2] = {first, second};
    for (int32_t i = 0; i < 2 && i < resultEffects->GetLength(); ++i)
    {
        NuvraEngine::GameObject* anchor = i < effectAnchors->GetLength() ? effectAnchors->At(i) : nullptr;
        // A missing anchor skips its own effect and the loop goes on, so the second effect can
        // play without the first.
        if (!UpgradeLive(anchor))
            continue;
        resultEffects->At(i) =
            s_UpgradeHooks.playEffect(0, effects[i], true, anchor->get_transform(), NuvraEngine::Vector3{0, 0, 0});
    }
}

// Does nothing unless the window was opened with auto-select. Otherwise it goes through the
// formation in its stored order and stops at the first ready unit, so position decides and not
// level or grade.
void UnitUpgradeWindow::AutoSelectUnit()
{
    if (!autoSelect)
        return;
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const FormationRow formation = player->GetFormation(player->GetCurrentFormationIndex());
    EntryListMgr* entries = UpgradeEntries();
    for (const PlacementEntry& entry : formation.entries)
    {
        const uint8_t unit = entry.rowIndex;
        // An empty place in the formation holds 255 and is skipped before the readiness checks,
        // which expect a real row index.
        if (unit == kNoUnit)
            continue;
        bool ready = false;
        switch (mode)
        {
        case UnitUpgradeMode::Level: ready = unit != 0 && entries->IsReadyForMode0(unit); break;
        case UnitUpgradeMode::Title: ready = entries->IsReadyForMode1(unit, 1); break;
        case UnitUpgradeMode::Star: ready = entries->IsReadyForMode2(unit); break;
        }
        if (!ready)
            continue;
        const int32_t line = entries->IndexOfRow(unit);
        // The selection is written before the scroll, so code reading the entry lists sees the
        // chosen unit without waiting for the page change.
        entries->SetSelectedRow(unit);
        if (UpgradeLive(unitPager))
            unitPager->ScrollToLine(static_cast<uint8_t>(line));
        return;
    }
    // No unit was ready. Only the pager moves here; the selection follows when OnPageChanged
    // notices the line.
    if (UpgradeLive(unitPager))
        unitPager->ScrollToLine(0);
}

// Returns a reference to the shared hooks, so a caller that keeps it sees the effect of later
// SetHooks calls.
const UnitUpgradeHooks& UnitUpgradeWindow::GetHooks()
{
    return s_UpgradeHooks;
}

// Replaces the whole set. A hook left null in the argument switches off the one installed earlier,
// so changing a single hook means copying GetHooks, editing the copy and passing it back.
void UnitUpgradeWindow::SetHooks(const UnitUpgradeHooks& hooks)
{
    s_UpgradeHooks = hooks;
}

// Update and OnDestroy are engine messages found by name, so they must be registered under exactly
// these strings.
void UnitUpgradeWindow::RegisterClass(Runtime::ClassBuilder<UnitUpgradeWindow>& builder)
{
    builder.Field("mode", &UnitUpgradeWindow::mode, Runtime::kFieldPublic);
    builder.Field("unitPager", &UnitUpgradeWindow::unitPager, Runtime::kFieldPublic);
    builder.Field("modelAnchors", &UnitUpgradeWindow::modelAnchors, Runtime::kFieldPublic);
    builder.Field("tabObjectsA", &UnitUpgradeWindow::tabObjectsA, Runtime::kFieldPublic);
    builder.Field("tabObjectB", &UnitUpgradeWindow::tabObjectB, Runtime::kFieldPublic);
    builder.Field("resultOverlay", &UnitUpgradeWindow::resultOverlay, Runtime::kFieldPublic);
    builder.Field("modeMarkers", &UnitUpgradeWindow::modeMarkers, Runtime::kFieldPublic);
    builder.Field("pictureTargets", &UnitUpgradeWindow::pictureTargets, Runtime::kFieldPublic);
    builder.Field("resultTitleText", &UnitUpgradeWindow::resultTitleText, Runtime::kFieldPublic);
    builder.Field("nameText", &UnitUpgradeWindow::nameText, Runtime::kFieldPublic);
    builder.Field("levelText", &UnitUpgradeWindow::levelText, Runtime::kFieldPublic);
    builder.Field("attributeRows", &UnitUpgradeWindow::attributeRows, Runtime::kFieldPublic);
    builder.Field("materialSlotWidgets", &UnitUpgradeWindow::materialSlotWidgets, Runtime::kFieldPublic);
    builder.Field("pickedUnit", &UnitUpgradeWindow::pickedUnit, Runtime::kFieldPublic);
    builder.Field("shownLine", &UnitUpgradeWindow::shownLine, Runtime::kFieldPublic);
    builder.Field("returningFromPicker", &UnitUpgradeWindow::returningFromPicker, Runtime::kFieldPublic);
    builder.Field("voiceSoundId", &UnitUpgradeWindow::voiceSoundId, Runtime::kFieldPublic);
    builder.Field("selectedUnit", &UnitUpgradeWindow::selectedUnit, Runtime::kFieldPublic);
    builder.Field("shownAvatar", &UnitUpgradeWindow::shownAvatar, Runtime::kFieldPublic);
    builder.Field("modelUnit", &UnitUpgradeWindow::modelUnit, Runtime::kFieldPublic);
    builder.Field("autoSelect", &UnitUpgradeWindow::autoSelect, Runtime::kFieldPublic);
    builder.Field("effectAnchors", &UnitUpgradeWindow::effectAnchors, Runtime::kFieldPublic);
    builder.Field("resultEffects", &UnitUpgradeWindow::resultEffects, Runtime::kFieldPublic);
    builder.Field("currentTab", &UnitUpgradeWindow::currentTab, Runtime::kFieldPublic);
    builder.Field("tab0", &UnitUpgradeWindow::tab0, Runtime::kFieldPublic);
    builder.Field("tab1", &UnitUpgradeWindow::tab1, Runtime::kFieldPublic);
    builder.Field("tab2", &UnitUpgradeWindow::tab2, Runtime::kFieldPublic);
    builder.Method<&UnitUpgradeWindow::Update>("Update");
    builder.Method<&UnitUpgradeWindow::OnDestroy>("OnDestroy");
    builder.Method<&UnitUpgradeWindow::OnBackButton>("OnBackButton");
    builder.Method<&UnitUpgradeWindow::OnCloseButton>("OnCloseButton");
    builder.Method<&UnitUpgradeWindow::NextPage>("NextPage");
    builder.Method<&UnitUpgradeWindow::PrevPage>("PrevPage");
    builder.Method<&UnitUpgradeWindow::OnResultClosed>("OnResultClosed");
    builder.Method<&UnitUpgradeWindow::OnFillPagerItem>("OnFillPagerItem");
}

// Window 15 can be loaded but hidden, so its active state decides and not its existence. The
// fallback to window 22 asks only whether that window is registered, which lets pages be filled
// before it is visible.
void UnitUpgradePagerItem::Fill(int32_t index)
{
    if (UnitTrainingWindow* training = EntryWindow15())
    {
        NuvraEngine::GameObject* object = training->get_CachedGameObject();
        if (UpgradeLive(object) && object->get_activeInHierarchy())
        {
            training->OnFillPagerItem(index, get_transform());
            return;
        }
    }
    UnitUpgradeWindow* window = nullptr;
    if (UIMgr::HasInstance() && UIMgr::get_Instance()->TryGetWindow(UnitUpgradeWindow::kWindowId, window))
        window->OnFillPagerItem(index, get_transform());
}

void UnitUpgradePagerItem::RegisterClass(Runtime::ClassBuilder<UnitUpgradePagerItem>& builder)
{
    builder.Implements<IListItem>();
}

// The two structs are registered as value types because attributeRows and materialSlotWidgets hold
// them directly as array elements, not as pointers.
void RegisterUnitUpgradeClasses(Runtime::Image* game)
{
    Runtime::RegisterClass<UnitUpgradePagerItem, NuvraEngine::MonoBehaviour>(game, "", "UnitUpgradePagerItem");
    Runtime::RegisterValueType<UnitAttributeCell>(game, "", "UnitAttributeCell");
    Runtime::RegisterValueType<MaterialSlotWidgets>(game, "", "MaterialSlotWidgets");
}
