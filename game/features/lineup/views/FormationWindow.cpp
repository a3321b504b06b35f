/*
 * Runs the window in which the player's lineup, a team's formation or an inspected player's
 * formation is laid out on a grid of nine cells. OnVisible and OnShow choose the page mode, the
 * sub-tab and the current lineup, and Refresh then redraws the panels and starts loading the
 * models for the occupied cells. Finished loads report to OnModelLoaded, and Update waits until
 * the loaded count equals the requested count before it outlines the cells. Update also turns the
 * pointer into a press, hold and release, which drag a model from the selected cell and ask the
 * lineup manager or the team panel to move its owner. Changes announced by the lineup manager come
 * back through OnGameEvent, so the window has to be registered as a listener while it is in use.
 */
#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/lineup/views/FormationSlotTag.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/api/core/Screen.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/GameConst.h"
#include "game/data/records/CharacterRow.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/LocalImageCache.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowArgs.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/views/LineupStage.h"
#include "game/features/lineup/views/SlotUpgradePanel.h"
#include "game/features/lineup/views/TeamFormationPanel.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>

namespace
{
// One table serves all windows. The code below tests a hook for null before calling it, so an
// unset hook drops its effect and the rest of the window still works.
FormationModelHooks s_ModelHooks;

using FormationText = NuvraEngine::UI::Text;

template <class T>
bool FormationLive(T* object)
{
    // The test is the engine's own object conversion, not a pointer comparison. The helpers below
    // dereference their argument only after it gives true, so a reference left unset in the window
    // turns the call into a no-op.
    return NuvraEngine::Object::op_Implicit(object);
}

void FormationShow(NuvraEngine::GameObject* object, bool active)
{
    if (FormationLive(object))
        object->SetActive(active);
}

void FormationLabel(FormationText* label, uint32_t text)
{
    if (FormationLive(label))
        label->set_text(TextUtil::GetText(text));
}

void FormationTip(uint32_t text)
{
    TextUtil::ShowTip(FormationWindow::kTipStyle, TextUtil::GetText(text));
}

void FormationPlace(NuvraEngine::Transform* transform, float x, float y, float z)
{
    if (FormationLive(transform))
        transform->set_localPosition(NuvraEngine::Vector3{x, y, z});
}

// The position is a value, so it has to be read, changed and written back. Going through the
// getter keeps x and z as they were, unlike FormationPlace, which replaces all three.
void FormationLocalY(NuvraEngine::Transform* transform, float y)
{
    if (!FormationLive(transform))
        return;
    NuvraEngine::Vector3 position = transform->get_localPosition();
    position.y = y;
    transform->set_localPosition(position);
}

void FormationLocalX(NuvraEngine::Transform* transform, float x)
{
    if (!FormationLive(transform))
        return;
    NuvraEngine::Vector3 position = transform->get_localPosition();
    position.x = x;
    transform->set_localPosition(position);
}

void FormationCaptionX(NuvraEngine::RectTransform* box, float x)
{
    if (!FormationLive(box))
        return;
    NuvraEngine::Vector2 position = box->get_anchoredPosition();
    position.x = x;
    box->set_anchoredPosition(position);
}

// The result is used without a null test. The two paths that unsubscribe from the manager ask
// HasInstance first.
LineupMgr* Lineups()
{
    return LineupMgr::get_Instance();
}

void FormationBackTo(int32_t id)
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->BackTo(id);
}

void FormationOpen(int32_t id, std::initializer_list<int32_t> values)
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->OpenWindow(id, WindowArgs(values));
}
} // namespace

void FormationWindow::SetModelHooks(const FormationModelHooks& hooks)
{
    s_ModelHooks = hooks;
}

const FormationModelHooks& FormationWindow::GetModelHooks()
{
    return s_ModelHooks;
}

namespace
{
// Element index of a unit type's model list; 0 for a missing type or an index past the list.
uint16_t FormationSkin(uint16_t unitTypeId, int32_t index)
{
    DataMgr* data = DataMgr::get_Instance();
    // 0 doubles as the "no model" answer, and ReloadModels skips a cell that gets it. The index is
    // checked before the table is read and again against the list: with three model ids, index 3
    // gives 0.
    if (unitTypeId == 0 || index < 0 || data->GetCharacterTable() == nullptr)
        return 0;
    const CharacterRow type = data->GetCharacter(unitTypeId);
    if (type.id == 0 || type.modelIds == nullptr || index >= type.modelIds->GetLength())
        return 0;
    return type.modelIds->At(index);
}

NuvraEngine::Color FormationShade(uint8_t r, uint8_t g, uint8_t b)
{
    // Turns byte channels into the 0 to 1 range with full alpha, so 205 becomes about 0.804.
    return NuvraEngine::Color{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}
} // namespace

// Finds the model for one cell by searching the members, since lineups are stored by member and
// not by cell. The slot page matches neither branch, so its cells give 0 and no models are loaded
// there.
uint16_t FormationWindow::ModelOfCell(int32_t cell) const
{
    uint16_t skin = 0;
    const FormationPageMode page = GetPageMode();
    if (page == FormationPageMode::Own)
    {
        // A later member on the cell counts over an earlier one.
        for (int32_t member = 0; member < kMemberCount; ++member)
        {
            // A member value packs the cell into the high byte and the unit's row into the low
            // byte: 0x0403 is row 3 standing on cell 4. A low byte of kNoSlot marks a member
            // without a unit, whatever its high byte says.
            const uint16_t pair = Lineups()->GetMemberValue(currentFormation, member);
            if ((pair >> 8) != cell || (pair & 0xFF) == LineupMgr::kNoSlot)
                continue;
            const PlayerRow row = PlayerDataMgr::get_Instance()->GetUnitRow(pair & 0xFF);
            if (row.dataId != 0)
                if (const uint16_t found = FormationSkin(row.dataId, 0); found != 0)
                    skin = found;
        }
    }
    else if (page == FormationPageMode::Team || page == FormationPageMode::Inspect)
    {
        // The grade itself indexes the list; grade 0 shows nothing.
        for (int32_t i = 0; i < kMemberCount; ++i)
        {
            // Positions in these entries count from 0, like the cell argument. Here the last
            // matching entry decides even when its lookup gives 0, while the own page keeps an
            // earlier model in that case.
            const FormationEntry entry = Lineups()->GetFormationEntry(i);
            if (entry.positionIndex == cell && entry.unitTypeId != 0 && entry.grade != 0)
                skin = FormationSkin(entry.unitTypeId, entry.grade);
        }
    }
    return skin;
}

// Starts one coroutine per occupied cell and counts it, so that StepModelsReady can tell when the
// last one has reported. With no load hook or no occupied cell both counts stay 0, and the wait
// ends at the next Update that takes touches.
void FormationWindow::ReloadModels()
{
    modelsRequested = 0;
    modelsLoaded = 0;
    waitingForModels = true;
    for (int32_t cell = 0; cell < kCellCount; ++cell)
    {
        const uint16_t model = ModelOfCell(cell);
        if (model == 0 || s_ModelHooks.load == nullptr)
            continue;
        System::Collections::IEnumerator* load = s_ModelHooks.load(cell, modelParent, model, this);
        // A hook that returns no routine is not counted, because nothing would report back for it
        // and the two counts would never meet.
        if (load == nullptr)
            continue;
        ++modelsRequested;
        CoroutineMgr::StartRoutine(load);
    }
    // A reload replaces the models, so a drag in progress ends here and the player has to press
    // again. This holds for a Redraw event in the middle of a drag too.
    dragging = 0;
}

void FormationWindow::ClearModels()
{
    if (s_ModelHooks.clearAll != nullptr)
        s_ModelHooks.clearAll();
}

// Receives the end of a load started by ReloadModels. The slot is a grid cell: the model is put on
// that cell's position and given the common rotation and scale.
void FormationWindow::OnModelLoaded(int32_t slot, NuvraEngine::GameObject* model)
{
    if (FormationLive(model))
    {
        NuvraEngine::Transform* transform = model->get_transform();
        const LineupVector at = LineupMgr::GetCellPosition(slot);
        transform->set_localPosition(NuvraEngine::Vector3{at.x, at.y, at.z});
        transform->set_localEulerAngles(NuvraEngine::Vector3{kModelEuler[0], kModelEuler[1], kModelEuler[2]});
        transform->set_localScale(NuvraEngine::Vector3{kModelScale, kModelScale, kModelScale});
    }
    // Counted even when no live model came back. Otherwise one failed load would keep modelsLoaded
    // below modelsRequested and the outlines would not be drawn.
    ++modelsLoaded;
    if (GetPageMode() != FormationPageMode::Team || s_ModelHooks.setTint == nullptr)
        return;
    const uint8_t owner = GetTeamPanel()->GetOwnerFlagAt(slot);
    // Flag 1 gives the model its full colour, and flags 2 and 3 darken it evenly. Any other flag
    // leaves the tint as it is.
    if (owner == 1)
        s_ModelHooks.setTint(slot, FormationShade(255, 255, 255));
    else if (owner == 2 || owner == 3)
        s_ModelHooks.setTint(slot, FormationShade(kDarkTint, kDarkTint, kDarkTint));
}

// Gives unselected cells a black outline and colours the selected one by page. On the slot page
// and the inspect page the selected cell keeps whatever outline it had.
void FormationWindow::RefreshSlotOutlines()
{
    if (s_ModelHooks.setOutline == nullptr)
        return;
    const FormationPageMode page = GetPageMode();
    for (int32_t cell = 0; cell < kCellCount; ++cell)
    {
        if (cell != selectedCell)
        {
            s_ModelHooks.setOutline(cell, NuvraEngine::Color{0.0f, 0.0f, 0.0f, 1.0f});
            continue;
        }
        if (page == FormationPageMode::Own)
            s_ModelHooks.setOutline(cell, NuvraEngine::Color::yellow());
        else if (page == FormationPageMode::Team)
        {
            // Other member indexes keep the outline the cell has.
            const int32_t member = GetTeamPanel()->GetMemberIndexAt(cell);
            // The colours for member indexes 1 and 2 are the ones RefreshTeamList uses for the
            // frames of entries 2 to 3 and 4 to 5, so a change to one table belongs in the other
            // as well.
            if (member == 0)
                s_ModelHooks.setOutline(cell, NuvraEngine::Color::yellow());
            else if (member == 1)
                s_ModelHooks.setOutline(cell, FormationShade(205, 255, 90));
            else if (member == 2)
                s_ModelHooks.setOutline(cell, FormationShade(62, 219, 241));
        }
    }
}

// Sends the model of every cell back to the cell's own position, which undoes the offset a drag
// left behind. SettleModels calls it after the manager has updated its side.
void FormationWindow::PlaceSlotModels()
{
    if (s_ModelHooks.setPosition == nullptr)
        return;
    for (int32_t cell = 0; cell < kCellCount; ++cell)
    {
        const LineupVector at = LineupMgr::GetCellPosition(cell);
        s_ModelHooks.setPosition(cell, at.x, at.y, at.z);
    }
}

// The arrays differ in length on purpose. The first member has no unlock text and the first two
// have no overlay, so member i uses unlockTexts[i - 1] and lockOverlays[i - 2]; member 2 has
// unlock text 1 and overlay 0.
FormationWindow::FormationWindow()
    : subTabButtons(System::ArrayOf<NuvraEngine::UI::Button*>::New(kSubTabCount)),
      formationTabs(System::ArrayOf<NuvraEngine::UI::Button*>::New(kFormationCount)),
      memberIcons(System::ArrayOf<NuvraEngine::UI::Image*>::New(kMemberCount)),
      memberFrames(System::ArrayOf<NuvraEngine::UI::Graphic*>::New(kMemberCount)),
      memberButtons(System::ArrayOf<NuvraEngine::UI::Button*>::New(kMemberCount)),
      unlockTexts(System::ArrayOf<NuvraEngine::UI::Text*>::New(kMemberCount - 1)),
      lockOverlays(System::ArrayOf<NuvraEngine::UI::Text*>::New(kMemberCount - 2)),
      subTabPages(System::ArrayOf<NuvraEngine::GameObject*>::New(kSubTabCount)),
      memberEffects(System::ArrayOf<System::Object*>::New(kMemberCount))
{
}

System::String* FormationWindow::GetWindowName()
{
    return System::String::NewUtf8(kName);
}

// Becoming visible resets the window to the own page and the first sub-tab, whatever was open
// before. Hiding only unsubscribes, and does so without needing a manager to exist.
void FormationWindow::OnVisible(bool visible)
{
    if (!visible)
    {
        if (LineupMgr::HasInstance())
            Lineups()->Changes().RemoveListener(this);
        return;
    }
    // Registered before the manager is asked for anything, so a change it announces during these
    // steps already reaches OnGameEvent.
    Lineups()->Changes().AddListener(this);
    subTab = 0;
    mode = static_cast<int32_t>(FormationPageMode::Own);
    // Has to be set before Refresh, because the member list, the tabs and the models are all
    // looked up by currentFormation.
    currentFormation = Lineups()->GetCurrentLineup();
    LoadPictures();
    Refresh();
    Lineups()->RequestSlots();
}

void FormationWindow::LoadPictures()
{
    // kPictureNames is read with the same index, so its order must stay picture1, marker,
    // picture3. The marker, index 1, is the one loaded with false as the last argument.
    NuvraEngine::UI::RawImage* pictures[3] = {picture1, markerPicture, picture3};
    for (int32_t i = 0; i < 3; ++i)
        if (NuvraEngine::Object::op_Implicit(pictures[i]))
            LocalImageCache::LoadInto(System::String::NewUtf8(kPictureNames[i]), pictures[i], i != 1);
}

// Opens the window on the page named by its arguments. While showArgumentsFlag is clear the
// arguments are ignored and the flag is set; once it is set, a show needs at least two values and
// throws without them.
void FormationWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    Lineups()->Changes().AddListener(this);
    if (showArgumentsFlag)
    {
        if (args == nullptr || args->GetLength() < 2)
            Runtime::ThrowIndexOutOfRange("Window 13 is shown with a sub-tab and a page mode.");
        // The sub-tab argument counts from 1 while subTab counts from 0: an argument of 4 gives 3,
        // the index OnModeButton uses for the slot page.
        subTab = static_cast<uint8_t>(args->At(0) - 1);
        mode = args->At(1);
    }
    else
        showArgumentsFlag = true;
    currentFormation = Lineups()->GetCurrentLineup();
    LoadPictures();
    switch (GetPageMode())
    {
    case FormationPageMode::Own:
    case FormationPageMode::SlotPage:
        // Opening a page of the player's lineup takes the members' stats the recalculations
        // compare.
        if (snapshotNeeded)
        {
            // OnClose and CloseInBattle set the flag again. Between two closings the stats are
            // therefore taken once, and reopening or switching pages does not overwrite the values
            // to compare with.
            snapshotNeeded = false;
            Lineups()->PrepareMemberStats();
        }
        Refresh();
        break;
    case FormationPageMode::Team:
        // The team view shows the party's formation: asked for here, drawn when the members
        // arrive.
        GetTeamPanel()->RequestTeam();
        return;
    case FormationPageMode::Inspect: Refresh(); return;
    default: return;
    }
    // The own page and the slot page both get this far, but the slot request is made for the own
    // page alone.
    if (GetPageMode() == FormationPageMode::Own)
        Lineups()->RequestSlots();
}

// Redraws just the upgrade panel and keeps its selected slot, without the model reload that a full
// Refresh brings. The counter goes up even when there is no panel.
void FormationWindow::RefreshAssistPanel()
{
    ++assistRefreshCount;
    if (upgradePanel != nullptr)
    {
        upgradePanel->RefreshSlots();
        upgradePanel->ShowSlot(upgradePanel->GetSelectedSlot());
    }
}

// Creates the panel on first use and keeps it, so callers on any page can use the result directly.
// The class is registered as a plain System::Object, which is why a pointer test is enough here.
TeamFormationPanel* FormationWindow::GetTeamPanel()
{
    if (teamPanel == nullptr)
        teamPanel = Runtime::New<TeamFormationPanel>();
    return teamPanel;
}

// Covers a window that is destroyed without being hidden first; the manager would otherwise keep a
// listener that no longer exists.
void FormationWindow::OnDestroy()
{
    if (LineupMgr::HasInstance())
        Lineups()->Changes().RemoveListener(this);
}

// Redraw is the costly case: it runs the whole Refresh, which reloads the models, resets the
// selected cell on the formation pages and ends a drag. GridCells changes the colliders and
// nothing else.
void FormationWindow::OnGameEvent(FormationChange change)
{
    switch (change.kind)
    {
    case FormationChange::Kind::Redraw: Refresh(); break;
    case FormationChange::Kind::SlotsState: ShowSlotsState(change.slotsState); break;
    case FormationChange::Kind::GridCells: RefreshCellColliders(); break;
    case FormationChange::Kind::Flag: flag = 1; break;
    }
}

// Looks the window up through Find and saves only while its mode is 0, the own page. Callers that
// leave that page must therefore save before they change the mode. The result is false when there
// is no window, when another page is open, or when the manager's SaveChanges returns false.
bool FormationWindow::SaveLineupChanges()
{
    const FormationWindow* window = Find();
    return window != nullptr && window->mode == 0 && Lineups()->SaveChanges();
}

// Moves and scales the drop marker to fit a cell. A cell outside 0 to 8 leaves it where it was.
void FormationWindow::PlaceMarker(int32_t cell)
{
    if (cell < 0 || cell >= kCellCount)
        return;
    if (markerObject != nullptr)
    {
        const LineupVector at = LineupMgr::GetMarkerPosition(cell);
        markerObject->get_transform()->set_localPosition(NuvraEngine::Vector3{at.x, at.y, at.z});
    }
    if (markerGraphic != nullptr)
    {
        NuvraEngine::Transform* transform = markerGraphic->get_transform();
        // Read first so that the z scale survives; the manager's values replace x and y alone.
        NuvraEngine::Vector3 scale = transform->get_localScale();
        const LineupVector cellScale = LineupMgr::GetMarkerScale(cell);
        scale.x = cellScale.x;
        scale.y = cellScale.y;
        transform->set_localScale(scale);
    }
}

void FormationWindow::SetMarkerVisible(bool visible)
{
    // OnHold asks for this on each held frame, so SetActive is called only when the state really
    // differs.
    if (markerObject != nullptr && markerObject->get_activeInHierarchy() != visible)
        markerObject->SetActive(visible);
}

// Lets rays hit only the cells the manager reports as shown. The answer is a bit mask with bit n
// for cell n: 0x0011 enables cells 0 and 4. All colliders are switched off first, so cells that
// dropped out of the mask do not stay active.
void FormationWindow::RefreshCellColliders()
{
    const uint16_t shown = Lineups()->GetShownCells(mode != 0);
    for (int32_t cell = 0; cell < kCellCount; ++cell)
        if (cellColliders[cell] != nullptr)
            cellColliders[cell]->set_enabled(false);
    for (int32_t cell = 0; cell < kCellCount; ++cell)
        if ((shown & (1u << cell)) != 0 && cellColliders[cell] != nullptr)
            cellColliders[cell]->set_enabled(true);
}

// Gives null when there is no UI manager, when it has no window under this id, or when that window
// is of another class.
FormationWindow* FormationWindow::Find()
{
    if (!UIMgr::HasInstance())
        return nullptr;
    return dynamic_cast<FormationWindow*>(UIMgr::get_Instance()->GetWindow(kWindowId));
}

// Redraws everything from the current mode, sub-tab and lineup. The models come last because the
// layout step has by then placed their parent and chosen the selected cell that the outlines will
// use.
void FormationWindow::Refresh()
{
    ++refreshCount;
    // Must run before LayOutFormationPage. Both can write infoName, and on the own page below the
    // required level the locked text has to replace the "no item" text written here.
    RefreshInfoPanel();
    RefreshSubTabs();
    const FormationPageMode page = GetPageMode();
    if (page == FormationPageMode::Own || page == FormationPageMode::Team || page == FormationPageMode::Inspect)
        LayOutFormationPage(page);
    else if (page == FormationPageMode::SlotPage)
    {
        // The slot page's buttons are its upgrade panel's (and the panel takes the quote replies).
        if (upgradePanel != nullptr)
            upgradePanel->BindButtons();
        FormationLabel(pageTitle, kSlotPageTitleText);
        FormationLocalX(layoutObject, 312.0f);
        FormationShow(slotPageHeader, true);
        if (upgradePanel != nullptr)
        {
            // The slots are refreshed before the selected one is shown again, so the details are
            // drawn after the slot data they belong to.
            upgradePanel->RefreshSlots();
            upgradePanel->ShowSlot(upgradePanel->GetSelectedSlot());
        }
    }
    ColourFormationTabs();
    RefreshCellColliders();
    ReloadModels();
}

// Arranges the three formation pages. The own captions are written first as defaults, and the team
// page then overwrites them and moves the caption box from 220 to 260.
void FormationWindow::LayOutFormationPage(FormationPageMode page)
{
    FormationCaptionX(captionBox, 220.0f);
    FormationLabel(caption1, kOwnCaption1Text);
    FormationLabel(caption2, kOwnCaption2Text);
    if (page == FormationPageMode::Team || page == FormationPageMode::Inspect)
    {
        // The grid stands 133 units further right on the team and inspect pages. DragPosition
        // subtracts the same 133 on the team page, so the two numbers must change together or a
        // dragged model will sit beside the pointer.
        FormationPlace(modelParent, 133.0f, -60.0f, 0.0f);
        if (page == FormationPageMode::Team)
        {
            FormationLabel(caption1, kTeamCaption1Text);
            FormationLabel(caption2, kTeamCaption2Text);
            FormationLabel(pageTitle, kTeamTitleText);
            FormationCaptionX(captionBox, 260.0f);
        }
        else
            FormationLabel(pageTitle, kOwnTitleText);
    }
    else
    {
        FormationLocalX(layoutObject, 180.0f);
        FormationLabel(pageTitle, kOwnTitleText);
        FormationPlace(modelParent, 0.0f, -60.0f, 0.0f);
        // The lineup item's panel opens at main level 8.
        if (FormationLive(infoIcon))
        {
            // The button sits on the icon's parent object, so it is looked up there and may be
            // absent.
            NuvraEngine::Transform* parent = infoIcon->get_transform()->get_parent();
            NuvraEngine::UI::Button* button =
                FormationLive(parent) ? parent->get_gameObject()->GetComponent<NuvraEngine::UI::Button>() : nullptr;
            const bool open = PlayerDataMgr::get_Instance()->GetMainLevel() >= kInfoLevel;
            if (FormationLive(button))
                button->set_interactable(open);
            if (!open)
                FormationLabel(infoName, kInfoLockedText);
        }
    }
    const bool own = page == FormationPageMode::Own;
    FormationShow(panelC, true);
    FormationShow(panelA, true);
    FormationShow(panelB, true);
    if (FormationLive(listPanel))
        listPanel->get_gameObject()->SetActive(true);
    FormationShow(slotPageHeader, false);
    FormationShow(ownModeObject, own);
    // The fourth sub-tab button exists for the own page alone. At(3) also means that the array
    // needs at least four elements.
    if (NuvraEngine::UI::Button* button = subTabButtons->At(3); FormationLive(button))
        button->get_gameObject()->SetActive(own);
    FormationShow(ownModeObject2, own);
    // Each layout selects the first member's cell again, so a selection made earlier does not
    // survive a Refresh.
    SelectFirstMemberSlot();
    RefreshUnitList();
    SetMarkerVisible(false);
}

namespace
{
// Gives null for a missing array, an index out of range or an element that is not live. The lists
// rely on this to run several arrays of different lengths with one loop index.
template <class T>
T* FormationAt(System::ArrayOf<T*>* array, int32_t index)
{
    return array != nullptr && index >= 0 && index < array->GetLength() && FormationLive(array->At(index)) ? array->At(index)
                                                                                                          : nullptr;
}

void FormationColour(NuvraEngine::UI::Graphic* graphic, uint8_t r, uint8_t g, uint8_t b)
{
    if (FormationLive(graphic))
        graphic->set_color(NuvraEngine::Color{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f});
}

void FormationIconSized(NuvraEngine::UI::Image* icon, const char* sprite, float size)
{
    if (!FormationLive(icon))
        return;
    // A null sprite means "keep the picture and change the size", which FormationPortrait uses
    // before it sets the unit's own sprite.
    if (sprite != nullptr)
        icon->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(sprite)));
    if (NuvraEngine::RectTransform* rect = icon->get_rectTransform(); FormationLive(rect))
        rect->set_sizeDelta(NuvraEngine::Vector2{size, size});
}

void FormationIcon(NuvraEngine::UI::Image* icon, const char* sprite, float size, float y)
{
    FormationIconSized(icon, sprite, size);
    if (FormationLive(icon))
        FormationLocalY(icon->get_transform(), y);
}

// A member entry's unit: its type's portrait at 64 x 64.
void FormationPortrait(NuvraEngine::UI::Image* icon, uint16_t unitTypeId)
{
    FormationIcon(icon, nullptr, 64.0f, 0.0f);
    if (FormationLive(icon))
        icon->set_sprite(GameUtil::GetUnitIcon(unitTypeId));
}

void FormationTextShown(FormationText* text, bool shown)
{
    if (FormationLive(text))
        text->get_gameObject()->SetActive(shown);
}
} // namespace

// Finds the last list entry whose required level has been reached. If the table began 1, 10, 20
// and the rest were higher, level 12 would give 1, so entries 0 and 1 are open. The levels have to
// rise along the table, since the last match counts. Without a table or a match the result is 0,
// which leaves the first entry open.
int32_t FormationWindow::UnlockedIndexForLevel(int32_t level)
{
    const System::ArrayOf<uint8_t>* levels = GameConst::SixByteTable();
    int32_t last = 0;
    for (int32_t i = 0; levels != nullptr && i < levels->GetLength(); ++i)
        if (levels->At(i) <= level)
            last = i;
    return last;
}

System::String* FormationWindow::GetBonusKindText(int32_t kind)
{
    // The kind is added to a base id, so the texts must lie one after another in the order of the
    // kinds.
    return TextUtil::GetText(kBonusKindTextBase + static_cast<uint32_t>(kind));
}

// The slot page has no member list, so nothing is drawn for it.
void FormationWindow::RefreshUnitList()
{
    const FormationPageMode page = GetPageMode();
    if (page == FormationPageMode::Own)
        RefreshOwnList();
    else if (page == FormationPageMode::Team)
        RefreshTeamList();
    else if (page == FormationPageMode::Inspect)
        RefreshInspectList();
}

// Shows member i as locked: a lock icon raised by 8, a disabled button and the level that opens
// the entry. The caller has to undo all of this once the entry opens.
void FormationWindow::ShowLockedEntry(int32_t i)
{
    FormationIcon(FormationAt(memberIcons, i), kLockSprite, 42.0f, 8.0f);
    if (NuvraEngine::UI::Button* button = FormationAt(memberButtons, i); button != nullptr)
        button->set_interactable(false);
    // The first member has no unlock text, so for i = 0 the method stops after the icon and the
    // button.
    FormationText* unlock = i >= 1 ? FormationAt(unlockTexts, i - 1) : nullptr;
    if (unlock == nullptr)
        return;
    const System::ArrayOf<uint8_t>* levels = GameConst::SixByteTable();
    // The required level comes from the table UnlockedIndexForLevel reads, so the number shown
    // agrees with the lock. An index past the table shows 0.
    const int32_t level = levels != nullptr && i < levels->GetLength() ? levels->At(i) : 0;
    unlock->get_gameObject()->SetActive(true);
    unlock->set_text(System::StringFormatter::Format(TextUtil::GetText(kUnlockLevelText),
                                                     {Runtime::Box<uint8_t>(static_cast<uint8_t>(level))}));
}

// The inspected player's entries, locked past that player's main level; frames, effects and the
// buttons of unlocked entries keep their state.
void FormationWindow::RefreshInspectList()
{
    const int32_t last = UnlockedIndexForLevel(Lineups()->GetInspectLevel());
    for (int32_t i = 0; i < memberIcons->GetLength() && i < kMemberCount; ++i)
    {
        NuvraEngine::UI::Image* icon = FormationAt(memberIcons, i);
        if (i >= 2)
            FormationTextShown(FormationAt(lockOverlays, i - 2), false);
        // Takes back the lift of 8 that ShowLockedEntry may have given the icon at an earlier
        // refresh.
        FormationLocalY(FormationLive(icon) ? icon->get_transform() : nullptr, 0.0f);
        if (i > last)
        {
            ShowLockedEntry(i);
            continue;
        }
        if (i >= 1)
            FormationTextShown(FormationAt(unlockTexts, i - 1), false);
        const FormationEntry entry = Lineups()->GetFormationEntry(i);
        if (entry.unitTypeId != 0)
            FormationPortrait(icon, entry.unitTypeId);
        else
            FormationIcon(icon, kEmptySprite, 42.0f, 0.0f);
    }
}

// Puts each entry back to its plain, unlocked look and then applies the locked, empty or occupied
// state. The reset is needed because the same widgets are reused when the lineup or the page
// changes.
void FormationWindow::RefreshOwnList()
{
    const int32_t last = UnlockedIndexForLevel(PlayerDataMgr::get_Instance()->GetMainLevel());
    // memberEffects is indexed directly below, so its length limits the loop; the other arrays go
    // through FormationAt.
    for (int32_t i = 0; i < memberIcons->GetLength() && i < memberEffects->GetLength(); ++i)
    {
        NuvraEngine::UI::Image* icon = FormationAt(memberIcons, i);
        NuvraEngine::UI::Button* button = FormationAt(memberButtons, i);
        if (i >= 2)
            FormationTextShown(FormationAt(lockOverlays, i - 2), false);
        FormationColour(icon, 255, 255, 255);
        FormationColour(FormationAt(memberFrames, i), 245, 245, 245);
        // The old glow is stopped before its handle is dropped. Without this, each refresh of an
        // empty entry would add another glow that nothing could stop.
        if (memberEffects->At(i) != nullptr && s_EffectHooks.stop != nullptr)
            s_EffectHooks.stop(memberEffects->At(i));
        memberEffects->At(i) = nullptr;
        FormationIcon(icon, nullptr, 64.0f, 0.0f);
        // Comes before the lock test, since ShowLockedEntry switches the button off again for
        // entries that are not open yet.
        if (button != nullptr)
            button->set_interactable(true);
        if (i > last)
        {
            ShowLockedEntry(i);
            continue;
        }
        FormationTextShown(i >= 1 ? FormationAt(unlockTexts, i - 1) : nullptr, false);
        const uint16_t pair = Lineups()->GetMemberValue(currentFormation, i);
        // Only the low byte decides whether the entry is empty. An open, empty entry gets a
        // smaller icon and a looping handle kept in memberEffects for the next refresh to stop.
        if ((pair & 0xFF) == LineupMgr::kNoSlot)
        {
            FormationIcon(icon, kEmptySprite, 42.0f, 0.0f);
            if (FormationLive(icon) && s_EffectHooks.play != nullptr)
                memberEffects->At(i) =
                    s_EffectHooks.play(0, kEmptyGlowEffect, true, icon->get_transform(), NuvraEngine::Vector3{0, 0, 0});
        }
        else
            FormationPortrait(icon, PlayerDataMgr::get_Instance()->GetUnitRow(pair & 0xFF).dataId);
    }
}

// Draws the team's entries with frames coloured in pairs and marks units by their owner flag.
// Level locks do not apply here, so the unlock texts are hidden.
void FormationWindow::RefreshTeamList()
{
    static constexpr uint8_t kFrames[3][3] = {{247, 242, 83}, {205, 255, 90}, {62, 219, 241}};
    for (int32_t i = 0; i < memberIcons->GetLength() && i < kMemberCount; ++i)
    {
        NuvraEngine::UI::Image* icon = FormationAt(memberIcons, i);
        // Integer division pairs the entries: 0 and 1 use row 0, 2 and 3 row 1, 4 and 5 row 2.
        // Three rows cover six entries, so a larger kMemberCount needs more rows.
        FormationColour(FormationAt(memberFrames, i), kFrames[i / 2][0], kFrames[i / 2][1], kFrames[i / 2][2]);
        FormationLocalY(FormationLive(icon) ? icon->get_transform() : nullptr, 0.0f);
        if (i >= 1)
            FormationTextShown(FormationAt(unlockTexts, i - 1), false);
        FormationText* overlay = i >= 2 ? FormationAt(lockOverlays, i - 2) : nullptr;
        FormationTextShown(overlay, false);
        const FormationEntry entry = Lineups()->GetFormationEntry(i);
        if (entry.unitTypeId == 0)
        {
            FormationIcon(icon, kEmptyTeamSprite, 42.0f, 0.0f);
            continue;
        }
        FormationPortrait(icon, entry.unitTypeId);
        // The flag is looked up by the entry's cell, not by its place in the list. Flags 2 and 3
        // choose text 0 or 1 and dim the portrait; the first two entries have no overlay and so
        // are not dimmed.
        const uint8_t owner = GetTeamPanel()->GetOwnerFlagAt(entry.positionIndex);
        if (owner == 1)
            FormationColour(icon, 255, 255, 255);
        else if ((owner == 2 || owner == 3) && overlay != nullptr)
        {
            overlay->get_gameObject()->SetActive(true);
            overlay->set_text(TextUtil::GetText(kTeamLockedTexts[owner - 2]));
            FormationColour(icon, 46, 46, 46);
        }
    }
}

// Fills in the placeholders for a lineup without an item. When an item is set it returns at once
// and leaves the panel's contents untouched. The slot page counts as having no item here.
void FormationWindow::RefreshInfoPanel()
{
    const FormationPageMode page = GetPageMode();
    // "No item" is whatever a default-built Lineup holds, so the comparison follows that default
    // if it changes.
    const bool ownItem = (page == FormationPageMode::Own || page == FormationPageMode::Team) &&
                         Lineups()->GetCurrentLineupItem() != Lineup{}.item;
    const bool inspectedItem = page == FormationPageMode::Inspect && Lineups()->GetInspectedItem().id != 0;
    if (ownItem || inspectedItem)
        return;
    FormationIconSized(infoIcon, kEmptySprite, 42.0f);
    FormationLabel(infoName, kNoItemNameText);
    System::String* filler = System::String::NewUtf8(kFiller);
    if (FormationLive(infoLevel))
        infoLevel->set_text(System::StringFormatter::Format(TextUtil::GetText(kUnlockLevelText), {filler}));
    FormationLabel(infoGrade, kNoItemGradeText);
    if (FormationLive(infoBonusLines))
    {
        const std::string line(kFiller);
        infoBonusLines->set_text(System::String::NewUtf8((line + "\n" + line + "\n" + line + "\n" + line).c_str()));
    }
}

// Shows the chosen sub-tab's page, hides the others and draws the buttons of the others at half
// brightness. A subTab that matches no index hides all pages.
void FormationWindow::RefreshSubTabs()
{
    for (int32_t i = 0; i < kSubTabCount; ++i)
    {
        FormationShow(FormationAt(subTabPages, i), i == subTab);
        if (NuvraEngine::UI::Button* button = FormationAt(subTabButtons, i))
            if (NuvraEngine::UI::Image* image = button->get_gameObject()->GetComponent<NuvraEngine::UI::Image>();
                FormationLive(image))
                image->set_color(NuvraEngine::Color{i == subTab ? 1.0f : 0.5f, i == subTab ? 1.0f : 0.5f,
                                                    i == subTab ? 1.0f : 0.5f, 1.0f});
    }
}

// One handler serves all member entries and tells them apart by object name. On the team page a
// click selects the entry's cell; on the own page it selects the member's cell, or opens the unit
// list when the entry is empty.
void FormationWindow::OnUnitListButton(NuvraEngine::GameObject* clicked)
{
    const int32_t entry = NameIndex(clicked, kMemberNames, kMemberCount);
    const FormationPageMode page = GetPageMode();
    if (page == FormationPageMode::Team)
    {
        const FormationEntry record = Lineups()->GetFormationEntry(entry);
        // A position outside the nine cells selects nothing.
        if (record.unitTypeId != 0 && record.positionIndex < kCellCount)
            selectedCell = record.positionIndex;
        return;
    }
    // Entries past the unlocked index are refused here too, so the check does not depend on the
    // button having been disabled.
    if (page != FormationPageMode::Own || entry > UnlockedIndexForLevel(PlayerDataMgr::get_Instance()->GetMainLevel()))
        return;
    const uint16_t pair = Lineups()->GetMemberValue(currentFormation, entry);
    if ((pair & 0xFF) == LineupMgr::kNoSlot)
    {
        OpenAddUnit();
        return;
    }
    // The high byte is the member's cell, so 0x0502 selects cell 5. A value past the grid leaves
    // the selection as it was.
    if ((pair >> 8) < kCellCount)
        selectedCell = pair >> 8;
}

void FormationWindow::ColourFormationTabs()
{
    for (int32_t i = 0; i < formationTabs->GetLength(); ++i)
    {
        NuvraEngine::UI::Button* tab = formationTabs->At(i);
        if (!FormationLive(tab))
            continue;
        const float shade = i == currentFormation ? 1.0f : 0.5f;
        const NuvraEngine::Color colour{shade, shade, shade, 1.0f};
        if (NuvraEngine::UI::Image* image = tab->get_gameObject()->GetComponent<NuvraEngine::UI::Image>(); FormationLive(image))
            image->set_color(colour);
        // The caption is found by its child name, so a tab without a child of that name is still
        // coloured but keeps its text colour.
        FormationText* caption = FindChildComponent<FormationText>(tab->get_gameObject(), System::String::NewUtf8(kTabCaptionName));
        if (FormationLive(caption))
            caption->set_color(colour);
    }
}

void FormationWindow::SetStatus(int32_t state)
{
    // States outside 0 to 2 fall back to text 0, which keeps the array index in range. The status
    // object is shown for state 2 alone.
    const bool known = state >= 0 && state <= 2;
    FormationLabel(statusText, kStatusTexts[known ? state : 0]);
    FormationShow(statusObject, state == 2);
}

void FormationWindow::SelectFirstMemberSlot()
{
    const uint16_t pair = Lineups()->GetMemberValue(currentFormation, 0);
    selectedCell = pair >> 8;
}

// Turns the clicked object's name into its index in a list of names. A dead object or an unknown
// name gives 0, the same as the first name, so renaming a button without its table entry makes it
// act like the first one.
int32_t FormationWindow::NameIndex(NuvraEngine::GameObject* clicked, const char* const* names, int32_t count)
{
    if (!FormationLive(clicked))
        return 0;
    const std::string name = System::String::ToUtf8(clicked->get_name());
    for (int32_t i = 0; i < count; ++i)
        if (name == names[i])
            return i;
    return 0;
}

// Switches to another lineup. The manager's current lineup and currentFormation are set together,
// and the old models are cleared before Refresh requests the new ones. Clicking the open tab does
// nothing.
void FormationWindow::OnFormationTab(NuvraEngine::GameObject* clicked)
{
    const int32_t formation = NameIndex(clicked, kFormationTabNames, kFormationCount);
    if (formation == currentFormation)
        return;
    LineupMgr* lineups = Lineups();
    lineups->SetCurrentLineup(static_cast<uint8_t>(formation));
    currentFormation = formation;
    ClearModels();
    Refresh();
    // This has an effect on the own page alone, because SaveLineupChanges does nothing in another
    // mode; the recalculation below also runs on the slot page.
    SaveLineupChanges();
    if (GetPageMode() == FormationPageMode::Own || GetPageMode() == FormationPageMode::SlotPage)
        lineups->RecalculateLineup();
}

// Action 2 opens the slot page if the player's level allows it. Actions 0 and 1 lead back to the
// own page, except that action 1 is ignored on the own and inspect pages.
void FormationWindow::OnModeButton(NuvraEngine::GameObject* clicked)
{
    const int32_t action = NameIndex(clicked, kModeButtonNames, 3);
    const FormationPageMode page = GetPageMode();
    if (action == 1 && (page == FormationPageMode::Own || page == FormationPageMode::Inspect))
        return;
    if (action == 2)
    {
        if (page == FormationPageMode::SlotPage)
            return;
        if (PlayerDataMgr::get_Instance()->GetMainLevel() < kSlotPageLevel)
        {
            FormationTip(kSlotPageLevelText);
            return;
        }
        // Has to come before the mode changes below, since SaveLineupChanges saves only in mode 0
        // and would skip the pending changes afterwards.
        SaveLineupChanges();
        EntryListMgr::get_Instance()->RebuildEntryList(0, 1, 1, 0);
        subTab = 3;
        mode = static_cast<int32_t>(FormationPageMode::SlotPage);
        Refresh();
        return;
    }
    subTab = 0;
    mode = static_cast<int32_t>(FormationPageMode::Own);
    Refresh();
}

// Clears the models, saves and goes back to the main window. During a battle CloseInBattle takes
// over, because there the player returns to the previous window instead.
void FormationWindow::OnClose()
{
    BattleMgr* battle = BattleMgr::get_Instance();
    if (FormationLive(battle) && battle->IsInBattle())
    {
        CloseInBattle();
        return;
    }
    ClearModels();
    SaveLineupChanges();
    FormationBackTo(kMainWindow);
    // Makes the next OnShow take the members' stats again, as the lineup may be different by then.
    snapshotNeeded = true;
}

void FormationWindow::CloseInBattle()
{
    ClearModels();
    SaveLineupChanges();
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->Back();
    snapshotNeeded = true;
}

// Gives the unit row standing on a cell of the player's current lineup, or kNoSlot for an empty
// cell. Row 0 is a real unit, so callers must compare with kNoSlot and not with 0.
uint8_t FormationWindow::UnitOnCell(int32_t cell) const
{
    for (int32_t member = 0; member < kMemberCount; ++member)
    {
        const uint16_t pair = Lineups()->GetMemberValue(currentFormation, member);
        if ((pair >> 8) == cell && (pair & 0xFF) != LineupMgr::kNoSlot)
            return static_cast<uint8_t>(pair & 0xFF);
    }
    return LineupMgr::kNoSlot;
}

void FormationWindow::OnReplaceButton()
{
    if (GetPageMode() != FormationPageMode::Own)
        return;
    // Row 0 cannot be replaced and gets a tip instead. An empty cell gives kNoSlot, which passes
    // this test and opens the list.
    if (UnitOnCell(selectedCell) == 0)
    {
        FormationTip(kMainUnitText);
        return;
    }
    FormationOpen(kUnitListWindow, {3});
}

void FormationWindow::OpenAddUnit()
{
    if (GetPageMode() == FormationPageMode::Own)
        FormationOpen(kUnitListWindow, {2});
}

void FormationWindow::OnGoToButton()
{
    FormationBackTo(kMainWindow);
    SaveLineupChanges();
    const bool flagged = PlayerDataMgr::get_Instance()->IsFlagSet(kGoToFlag);
    GameUtil::OpenLinkParts(2, kGoToScripts[flagged ? 1 : 0], 255, nullptr);
}

// Opens the item window when there is something to choose. The candidates are built first because
// the count is taken from that list, and with none the player gets a tip and the page stays as it
// is.
void FormationWindow::OnItemsButton()
{
    if (GetPageMode() == FormationPageMode::Inspect)
        return;
    LineupMgr* lineups = Lineups();
    lineups->BuildCandidates();
    if (lineups->CandidateCount() == 0)
    {
        FormationTip(kNoLineupItemsText);
        return;
    }
    // Hidden while items are chosen; LayOutFormationPage shows the panel again at the next refresh
    // of a formation page. While the item window is visible, TakesTouches also keeps the grid from
    // reacting.
    FormationShow(panelC, false);
    if (!UIMgr::HasInstance())
        return;
    System::ArrayOf<int32_t>* args = System::ArrayOf<int32_t>::New(2);
    args->At(0) = 0;
    args->At(1) = 0;
    UIMgr::get_Instance()->ShowWindow(kItemWindow, args);
}

// Opens the details of the unit on the selected cell. The inspect page answers with a tip, and the
// team page ignores the button.
void FormationWindow::OnDetailsButton()
{
    const FormationPageMode page = GetPageMode();
    if (page == FormationPageMode::Inspect)
    {
        FormationTip(kNotAvailableText);
        return;
    }
    if (page != FormationPageMode::Own && page != FormationPageMode::SlotPage)
        return;
    ClearModels();
    const uint8_t unit = UnitOnCell(selectedCell);
    if (unit == LineupMgr::kNoSlot)
        return;
    EntryListMgr* entries = EntryListMgr::get_Instance();
    // The list is rebuilt before the row is chosen, so the unit's row number picks from the new
    // list.
    entries->RebuildEntryList(0, 0, 0, 0);
    entries->SetSelectedRow(unit);
    LineupMgr* lineups = Lineups();
    // A sent change opens window 15 when its reply arrives.
    if (SaveLineupChanges())
        lineups->SetOpenWindow15AfterSave(true);
    else
        FormationOpen(kUnitWindow, {});
}

// The strings are the names the runtime sees, separate from the C++ identifiers. mode, flag,
// teamPanel and memberEffects are registered without the public flag; the other fields carry it.
void FormationWindow::RegisterClass(Runtime::ClassBuilder<FormationWindow>& builder)
{
    builder.Field("mode", &FormationWindow::mode);
    builder.Field("flag", &FormationWindow::flag);
    builder.Field("teamPanel", &FormationWindow::teamPanel);
    builder.Field("upgradePanel", &FormationWindow::upgradePanel, Runtime::kFieldPublic);
    builder.Field("ownModeObject", &FormationWindow::ownModeObject, Runtime::kFieldPublic);
    builder.Field("panelA", &FormationWindow::panelA, Runtime::kFieldPublic);
    builder.Field("panelB", &FormationWindow::panelB, Runtime::kFieldPublic);
    builder.Field("panelC", &FormationWindow::panelC, Runtime::kFieldPublic);
    builder.Field("infoIcon", &FormationWindow::infoIcon, Runtime::kFieldPublic);
    builder.Field("infoName", &FormationWindow::infoName, Runtime::kFieldPublic);
    builder.Field("infoLevel", &FormationWindow::infoLevel, Runtime::kFieldPublic);
    builder.Field("infoGrade", &FormationWindow::infoGrade, Runtime::kFieldPublic);
    builder.Field("infoBonusLines", &FormationWindow::infoBonusLines, Runtime::kFieldPublic);
    builder.Field("statusText", &FormationWindow::statusText, Runtime::kFieldPublic);
    builder.Field("pageTitle", &FormationWindow::pageTitle, Runtime::kFieldPublic);
    builder.Field("captionBox", &FormationWindow::captionBox, Runtime::kFieldPublic);
    builder.Field("statusObject", &FormationWindow::statusObject, Runtime::kFieldPublic);
    builder.Field("caption1", &FormationWindow::caption1, Runtime::kFieldPublic);
    builder.Field("caption2", &FormationWindow::caption2, Runtime::kFieldPublic);
    builder.Field("subTabButtons", &FormationWindow::subTabButtons, Runtime::kFieldPublic);
    builder.Field("formationTabs", &FormationWindow::formationTabs, Runtime::kFieldPublic);
    builder.Field("listPanel", &FormationWindow::listPanel, Runtime::kFieldPublic);
    builder.Field("layoutObject", &FormationWindow::layoutObject, Runtime::kFieldPublic);
    builder.Field("currentFormation", &FormationWindow::currentFormation, Runtime::kFieldPublic);
    builder.Field("subTab", &FormationWindow::subTab, Runtime::kFieldPublic);
    builder.Field("ownModeObject2", &FormationWindow::ownModeObject2, Runtime::kFieldPublic);
    builder.Field("snapshotNeeded", &FormationWindow::snapshotNeeded, Runtime::kFieldPublic);
    builder.Field("showArgumentsFlag", &FormationWindow::showArgumentsFlag, Runtime::kFieldPublic);
    builder.Field("modelParent", &FormationWindow::modelParent, Runtime::kFieldPublic);
    builder.Field("slotPageHeader", &FormationWindow::slotPageHeader, Runtime::kFieldPublic);
    builder.Field("memberIcons", &FormationWindow::memberIcons, Runtime::kFieldPublic);
    builder.Field("memberFrames", &FormationWindow::memberFrames, Runtime::kFieldPublic);
    builder.Field("memberButtons", &FormationWindow::memberButtons, Runtime::kFieldPublic);
    builder.Field("unlockTexts", &FormationWindow::unlockTexts, Runtime::kFieldPublic);
    builder.Field("lockOverlays", &FormationWindow::lockOverlays, Runtime::kFieldPublic);
    builder.Field("subTabPages", &FormationWindow::subTabPages, Runtime::kFieldPublic);
    builder.Field("memberEffects", &FormationWindow::memberEffects);
    builder.Field("picture1", &FormationWindow::picture1, Runtime::kFieldPublic);
    builder.Field("markerPicture", &FormationWindow::markerPicture, Runtime::kFieldPublic);
    builder.Field("picture3", &FormationWindow::picture3, Runtime::kFieldPublic);
    builder.Method<&FormationWindow::OnUnitListButton>("OnUnitListButton");
    builder.Method<&FormationWindow::Update>("Update");
    builder.Method<&FormationWindow::OnFormationTab>("OnFormationTab");
    builder.Method<&FormationWindow::OnModeButton>("OnModeButton");
    builder.Method<&FormationWindow::OnClose>("OnClose");
    builder.Method<&FormationWindow::OnReplaceButton>("OnReplaceButton");
    builder.Method<&FormationWindow::OnDetailsButton>("OnDetailsButton");
    builder.Method<&FormationWindow::OnItemsButton>("OnItemsButton");
    builder.Method<&FormationWindow::OnGoToButton>("OnGoToButton");
    builder.Method<&FormationWindow::OnDestroy>("OnDestroy");
}

// The tag ties a collider's object to its grid cell: CellOfHits reads slot from the object the ray
// hit.
void FormationSlotTag::RegisterClass(Runtime::ClassBuilder<FormationSlotTag>& builder)
{
    builder.Field("slot", &FormationSlotTag::slot, Runtime::kFieldPublic);
}

// Gives the first hit, in the order received, that has the cell name and a tag with a valid slot,
// or -1. anyHit tells apart a ray that met something else from one that met nothing.
int32_t FormationWindow::CellOfHits(System::ArrayOf<NuvraEngine::RaycastHit>* hits, bool& anyHit)
{
    anyHit = hits != nullptr && hits->GetLength() > 0;
    for (int32_t i = 0; hits != nullptr && i < hits->GetLength(); ++i)
    {
        NuvraEngine::Transform* transform = hits->At(i).get_transform();
        if (!FormationLive(transform))
            continue;
        NuvraEngine::GameObject* object = transform->get_gameObject();
        // Other objects on the touched layers are passed over by name, so a cell object needs both
        // this name and its tag to react.
        if (System::String::ToUtf8(object->get_name()) != kCellName)
            continue;
        FormationSlotTag* tag = object->GetComponent<FormationSlotTag>();
        // A tag naming no cell of the grid is no cell.
        if (FormationLive(tag) && tag->slot >= 0 && tag->slot < kCellCount)
            return tag->slot;
    }
    return -1;
}

// Waits until all requested loads have reported, then draws the outlines once. Clearing the flag
// keeps this from repeating each frame until the next ReloadModels.
void FormationWindow::StepModelsReady()
{
    if (!waitingForModels || modelsLoaded != modelsRequested)
        return;
    RefreshSlotOutlines();
    waitingForModels = false;
}

// Counts down the delay set by OnRelease. With settleFrames at 1, the next Update brings it to 0
// and settles the models; at 0 nothing happens.
void FormationWindow::StepSettle()
{
    if (settleFrames > 0 && --settleFrames == 0)
        SettleModels();
}

// The grid ignores the pointer while the item window is visible, while a guide is running, and on
// the inspect page, which can be looked at but not changed.
bool FormationWindow::TakesTouches() const
{
    if (UIMgr::HasInstance() && UIMgr::get_Instance()->IsWindowVisible(kItemWindow))
        return false;
    if (GuideMgr::HasInstance() && GuideMgr::get_Instance()->IsRunning())
        return false;
    return GetPageMode() != FormationPageMode::Inspect;
}

void FormationWindow::Update()
{
    // Runs before the touch test, so models still settle on their cells if a guide or the item
    // window comes up right after a release.
    StepSettle();
    if (!TakesTouches())
        return;
    StepModelsReady();
    const bool down = NuvraEngine::Input::GetMouseButtonDown(0);
    const bool held = NuvraEngine::Input::GetMouseButton(0);
    const bool up = NuvraEngine::Input::GetMouseButtonUp(0);
    // Without a drag only a new press matters; during a drag only a held or released button does.
    // Other frames end here and are spared the raycast.
    if (dragging == 0 ? !down : !(held || up))
        return;
    NuvraEngine::Camera* camera = UIMgr::HasInstance() ? UIMgr::get_Instance()->GetUICamera() : nullptr;
    if (!FormationLive(camera))
        return;
    const NuvraEngine::Ray ray = camera->ScreenPointToRay(NuvraEngine::Input::get_mousePosition());
    bool anyHit = false;
    const int32_t cell =
        CellOfHits(NuvraEngine::Physics::RaycastAll(ray, NuvraEngine::Physics::kInfinity, kTouchLayers), anyHit);
    // A press starts the drag and the following held frames move it. The release is handled in the
    // first frame in which the button is up and no longer held.
    if (dragging == 0)
        OnPress(cell);
    else if (held)
        OnHold(cell, DragPosition(NuvraEngine::Input::get_mousePosition(), static_cast<float>(NuvraEngine::Screen::get_width()),
                                  static_cast<float>(NuvraEngine::Screen::get_height()), DataMgr::get_Instance()->GetUiScale(),
                                  GetPageMode() == FormationPageMode::Team));
    else
        OnRelease(cell, anyHit);
}

// Starts a drag from a cell. The own and team pages need a unit on it, while the slot page accepts
// any cell.
void FormationWindow::OnPress(int32_t cell)
{
    if (cell < 0 || cell >= kCellCount)
        return;
    const FormationPageMode page = GetPageMode();
    if (page == FormationPageMode::Team)
    {
        // The team page's card shows whoever stands on the pressed cell (positions count from 1).
        GetTeamPanel()->ShowUnitCard(static_cast<uint8_t>(cell + 1));
        bool found = false;
        for (int32_t i = 0; i < kMemberCount && !found; ++i)
        {
            const FormationEntry entry = Lineups()->GetFormationEntry(i);
            found = entry.unitTypeId != 0 && entry.positionIndex == cell;
        }
        // The card has been updated for an empty cell as well, but there is nothing to drag from
        // it.
        if (!found)
            return;
    }
    else if (page == FormationPageMode::Own)
    {
        if (UnitOnCell(cell) == LineupMgr::kNoSlot)
            return;
    }
    else if (page != FormationPageMode::SlotPage)
        return;
    // From here until the release, selectedCell is the cell the drag comes from; OnHold and
    // OnRelease rely on it.
    selectedCell = cell;
    RefreshSlotOutlines();
    dragging = 1;
    EnableAllCellColliders();
}

// Turns a screen point into a model position measured from a point 50 pixels above the screen
// centre. On a 1280 by 720 screen with scale 1, a touch at (740, 460, 0) gives (100, 50, -400),
// and x becomes -33 on the team page. The result is then clamped to the drag bounds.
NuvraEngine::Vector3 FormationWindow::DragPosition(NuvraEngine::Vector3 touch, float screenWidth, float screenHeight,
                                                  float uiScale, bool teamPage)
{
    float x = (touch.x - screenWidth * 0.5f) * uiScale;
    const float y = (touch.y - (screenHeight * 0.5f + 50.0f)) * uiScale;
    const float z = (touch.z - 400.0f) * uiScale;
    if (teamPage)
        x -= 133.0f;
    const LineupVector clamped = LineupMgr::ClampToDragBounds(x, y, z);
    return NuvraEngine::Vector3{clamped.x, clamped.y, clamped.z};
}

// Follows the pointer during a drag: the model moves on the own and team pages, and the marker
// shows the cell below the pointer. The slot page moves the marker alone.
void FormationWindow::OnHold(int32_t cell, NuvraEngine::Vector3 model)
{
    const FormationPageMode page = GetPageMode();
    // Another player's team can be pressed to see a card but not dragged. The drag state stays
    // set, so the release is still handled.
    if (page == FormationPageMode::Team && !GetTeamPanel()->IsOwnTeam())
        return;
    SetMarkerVisible(true);
    GetTeamPanel()->HideCard();
    // A unit with owner flag 2 may not be moved, so the drag ends before its model has left the
    // cell.
    if (page == FormationPageMode::Team && GetTeamPanel()->GetOwnerFlagAt(selectedCell) == 2)
    {
        dragging = 0;
        return;
    }
    if (page != FormationPageMode::SlotPage)
    {
        // The manager and the visible model get the same position, so both sides agree until the
        // settle puts them back on the cells.
        Lineups()->PlaceModel(selectedCell, model);
        if (s_ModelHooks.setPosition != nullptr)
            s_ModelHooks.setPosition(selectedCell, model.x, model.y, model.z);
    }
    // Outside the grid the marker stays on the last cell it marked.
    if (cell >= 0 && cell < kCellCount)
        PlaceMarker(cell);
}

// Ends the drag and tries the move from selectedCell to the cell under the pointer. Whether the
// move succeeds or is refused, the settle a frame later brings the models onto their proper cells.
void FormationWindow::OnRelease(int32_t cell, bool anyHit)
{
    SetMarkerVisible(false);
    dragging = 0;
    // CellOfHits gives -1 both for no hit and for hits on other objects, so this one test covers
    // the two cases.
    if (cell < 0 || cell >= kCellCount)
    {
        // Outside every cell (or nothing hit at all): the models go back to their cells.
        (void)anyHit;
        settleFrames = 1;
        return;
    }
    LineupMgr* lineups = Lineups();
    const FormationPageMode page = GetPageMode();
    if (page == FormationPageMode::Team)
    {
        TeamFormationPanel* panel = GetTeamPanel();
        if (panel->IsOwnTeam())
        {
            // OnHold did not move such a model, so there is nothing to settle and the selection
            // stays.
            if (panel->GetOwnerFlagAt(selectedCell) == 2)
                return;
            // A target cell with flag 2 is refused before MoveEntry is tried. The positions are
            // sent only after a move that succeeded.
            if (panel->GetOwnerFlagAt(cell) != 2 &&
                lineups->MoveEntry(static_cast<uint8_t>(selectedCell), static_cast<uint8_t>(cell)))
            {
                MoveSlotModel(selectedCell, cell);
                panel->SendPositions();
            }
        }
        settleFrames = 1;
    }
    else if (page == FormationPageMode::Own)
    {
        // A move plays on the models at once and recomputes the lineup; the settle puts every model
        // on its cell a frame later.
        if (lineups->MoveMember(static_cast<uint8_t>(selectedCell), static_cast<uint8_t>(cell), currentFormation))
        {
            MoveSlotModel(selectedCell, cell);
            // The own page is mode 0: the replayed change recomputes the lineup.
            lineups->ReplayLastChange();
            // The recalculation runs after the member has been moved, so it works on the new
            // arrangement.
            lineups->RecalculateLineup();
        }
        settleFrames = 1;
    }
    else
        return;
    // The selection follows the pointer to the drop cell, even if the move was refused. The slot
    // page returned above and keeps the cell that was pressed.
    selectedCell = cell;
}

// Dropping a model on its own cell needs no move, and the settle still corrects its position.
void FormationWindow::MoveSlotModel(int32_t from, int32_t to)
{
    if (s_ModelHooks.move != nullptr && from != to)
        s_ModelHooks.move(from, to);
}

// Updates the manager's positions for the page's models first and then places the visible ones.
// The slot and inspect pages have nothing to settle.
void FormationWindow::SettleModels()
{
    if (GetPageMode() == FormationPageMode::Own)
        Lineups()->PlaceLineupModels();
    else if (GetPageMode() == FormationPageMode::Team)
        Lineups()->PlaceSecondaryModels();
    else
        return;
    PlaceSlotModels();
}

// Switched on for a drag, because a collider that is off cannot be hit and a cell outside the
// shown mask could not be a drop target. RefreshCellColliders restores the mask when it next runs.
void FormationWindow::EnableAllCellColliders()
{
    for (NuvraEngine::Collider* collider : cellColliders)
        if (FormationLive(collider))
            collider->set_enabled(true);
}

void RegisterFormationWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a second call, even one made while they are running,
    // returns without registering the classes again.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<FormationWindow, WindowBase>(game, "", "FormationWindow");
    Runtime::RegisterClass<FormationSlotTag, NuvraEngine::MonoBehaviour>(game, "", "FormationSlotTag");
    Runtime::RegisterClass<TeamFormationPanel, System::Object>(game, "", "TeamFormationPanel");
    RegisterLineupStageClasses();
    // Window 13's upgrade panel, stored with its prefab.
    RegisterSlotUpgradeClasses();
}
