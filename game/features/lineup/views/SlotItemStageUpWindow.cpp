/*
 * Drives the stage-up of a slot item: a list picks the target, a round of slot queries narrows the
 * items that can serve as material, and a paid action carries both rows. LineupMgr's candidate
 * list is shared by the window's list and the material picker, so RequestMaterialCandidates
 * overwrites it and SetMaterial, OnStageUpResult or an empty query rebuild it. targetRow and
 * materialRow hold roster indices, not list positions, so they outlast a rebuild and a sort.
 * Drawing works by pull: a pooled line asks the window for its content, and the target's line also
 * fills the detail panel.
 */
#include "game/features/lineup/views/SlotItemStageUpWindow.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/GameConst.h"
#include "game/data/tables/ItemGroupTable.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <cmath>
#include <string>

namespace
{
using StageUpText = NuvraEngine::UI::Text;
using StageUpButton = NuvraEngine::UI::Button;
using StageUpImage = NuvraEngine::UI::Image;
using StageUpGraphic = NuvraEngine::UI::Graphic;

// The success chance in percent by material stage (rows) and target stage (columns).
constexpr int32_t kStageUpChances[SlotItemStageUpWindow::kChanceStages][SlotItemStageUpWindow::kChanceStages] = {
    {60, 30, 10},
    {80, 50, 25},
    {100, 70, 40},
};

// The engine's own bool conversion, not a plain pointer test. The setters below start with it, so
// a widget that InitWidgets did not find is skipped and callers need no checks of their own.
template <class T>
bool StageUpPresent(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

System::String* StageUpUtf8(const char* text)
{
    return System::String::NewUtf8(text);
}

System::String* StageUpUtf8(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}

void StageUpLabel(StageUpText* text, System::String* value)
{
    if (StageUpPresent(text))
        text->set_text(value);
}

void StageUpShow(NuvraEngine::GameObject* object, bool shown)
{
    if (StageUpPresent(object))
        object->SetActive(shown);
}

void StageUpTint(StageUpGraphic* graphic, const NuvraEngine::Color& color)
{
    if (StageUpPresent(graphic))
        graphic->set_color(color);
}

void StageUpSprite(StageUpImage* image, NuvraEngine::Sprite* sprite)
{
    if (StageUpPresent(image))
        image->set_sprite(sprite);
}

void StageUpFill(StageUpImage* image, float amount)
{
    if (StageUpPresent(image))
        image->set_fillAmount(amount);
}

// Makes the image square by its sizeDelta; the material icon switches between two sizes this way,
// one for the empty placeholder and one for a real item.
void StageUpSize(StageUpImage* image, float size)
{
    if (StageUpPresent(image))
        image->get_rectTransform()->set_sizeDelta(NuvraEngine::Vector2{size, size});
}

System::String* StageUpColored(System::String* text, const NuvraEngine::Color& color)
{
    return ColorTable::Colorize(text, color);
}

System::String* StageUpConcat(System::String* a, System::String* b)
{
    return System::String::Concat(a, b);
}

// The handler is a template argument, so each button binds straight to a window method. Old
// listeners go first: running InitWidgets twice would otherwise make one click call the handler
// twice.
template <void (SlotItemStageUpWindow::*Handler)()>
void StageUpClick(NuvraEngine::GameObject* root, const char* name, SlotItemStageUpWindow* window)
{
    StageUpButton* button = FindChildComponent<StageUpButton>(root, StageUpUtf8(name));
    if (!StageUpPresent(button))
        return;
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<Handler>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), window)));
}

void StageUpTip(System::String* text)
{
    PromptMgr::get_Instance()->ShowMessage(SlotItemStageUpWindow::kMessageStyle, text);
}

template <class T>
T* StageUpFind(NuvraEngine::GameObject* root, const std::string& name)
{
    return FindChildComponent<T>(root, StageUpUtf8(name));
}

// Passes a null parent through as null, which lets Gather look for the marker's label without
// checking that the marker itself exists.
NuvraEngine::Transform* StageUpChild(NuvraEngine::Transform* parent, const char* name)
{
    return parent == nullptr ? nullptr : parent->Find(StageUpUtf8(name));
}

template <class T>
T* StageUpChildComponent(NuvraEngine::Transform* parent, const std::string& name)
{
    NuvraEngine::Transform* child = StageUpChild(parent, name.c_str());
    return child == nullptr ? nullptr : child->GetComponent<T>();
}

// Gives null both when no UIMgr exists and when it does not hold the window, and asks HasInstance
// first so that get_Instance is not reached without one.
SlotItemStageUpWindow* StageUpWindowLoaded()
{
    SlotItemStageUpWindow* window = nullptr;
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->TryGetWindow(SlotItemStageUpWindow::kWindowId, window))
        return nullptr;
    return window;
}

// Boxes the values in the order given, which is the order of the formatted text's arguments: in a
// success message the item's name is 0 and the stage's name 1.
System::ArrayOf<System::Object*>* StageUpArgs(std::initializer_list<System::Object*> values)
{
    auto* args = System::ArrayOf<System::Object*>::New(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (System::Object* value : values)
        args->At(i++) = value;
    return args;
}

System::String* StageUpNumber(int64_t value)
{
    return StageUpUtf8(std::to_string(value));
}
} // namespace

// ---- The list line.

void SlotItemStageUpLine::Gather()
{
    if (gathered)
        return;
    // Set before the lookups, and never reset here: a part missing on the first pass stays null
    // for the life of the line and is not searched for again.
    gathered = true;
    NuvraEngine::Transform* root = get_transform();
    icon = StageUpChildComponent<StageUpImage>(root, "Icon");
    stageText = StageUpChildComponent<StageUpText>(root, "Stage");
    levelText = StageUpChildComponent<StageUpText>(root, "Level");
    frame = StageUpChildComponent<StageUpImage>(root, "Frame");
    // The children are numbered from 1 and the array from 0, so tints[0] is "Tint1".
    for (int32_t i = 0; i < kTintCount; ++i)
        tints[i] = StageUpChildComponent<StageUpGraphic>(root, "Tint" + std::to_string(i + 1));
    selectButton = StageUpChildComponent<StageUpButton>(root, "Select");
    NuvraEngine::Transform* markerRoot = StageUpChild(root, "Marker");
    marker = markerRoot == nullptr ? nullptr : markerRoot->get_gameObject();
    markerText = StageUpChildComponent<StageUpText>(markerRoot, "Label");
}

// The line holds no item data. It finds the loaded window and lets it write into the line's
// widgets, which are gathered on the first fill that gets past the visibility check.
void SlotItemStageUpLine::Fill(int32_t index)
{
    // A hidden window 31 leaves its lines as they are.
    SlotItemStageUpWindow* window = StageUpWindowLoaded();
    if (window == nullptr || !StageUpPresent(window->get_CachedGameObject()) ||
        !window->get_CachedGameObject()->get_activeInHierarchy())
        return;
    Gather();
    window->FillListItem(index, this);
}

void SlotItemStageUpLine::RegisterClass(Runtime::ClassBuilder<SlotItemStageUpLine>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("gathered", &SlotItemStageUpLine::gathered);
    builder.Field("icon", &SlotItemStageUpLine::icon);
    builder.Field("stageText", &SlotItemStageUpLine::stageText);
    builder.Field("levelText", &SlotItemStageUpLine::levelText);
    builder.Field("frame", &SlotItemStageUpLine::frame);
    builder.Field("selectButton", &SlotItemStageUpLine::selectButton);
    builder.Field("marker", &SlotItemStageUpLine::marker);
    builder.Field("markerText", &SlotItemStageUpLine::markerText);
}

// Runs on a click of a line that was not the target when filled. The row is the roster index
// stored at that time, so the click still means the same item if the list has been sorted since.
void SlotItemStageUpWindow::ItemClick::Invoke()
{
    if (window != nullptr)
        window->SelectTarget(row);
}

void SlotItemStageUpWindow::ItemClick::RegisterClass(Runtime::ClassBuilder<ItemClick>& builder)
{
    builder.Field("window", &ItemClick::window);
    builder.Field("row", &ItemClick::row);
    builder.Method<&ItemClick::Invoke>("Invoke");
}

// ---- The window.

SlotItemStageUpWindow::SlotItemStageUpWindow()
{
    // The constants are copied into the instance, and GetChance reads that copy, not the constant
    // table.
    for (int32_t m = 0; m < kChanceStages; ++m)
        for (int32_t t = 0; t < kChanceStages; ++t)
            chanceTable[m][t] = kStageUpChances[m][t];
}

// Both arguments are 1-based, while an item's level byte is 0-based, so FillDetail passes level +
// 1: a level byte of 0 with quality 3 reads cell [2, 0]. No table, or a value outside it, gives 0,
// which the caller must not divide by.
uint16_t SlotItemStageUpWindow::GetMaxExp(int32_t level, int32_t quality)
{
    // The game's table of the slot items' maximum experience: [quality - 1, level - 1].
    System::Array* table = GameConst::GridTable();
    if (table == nullptr || quality < 1 || level < 1 || quality > table->GetLength(0) || level > table->GetLength(1))
        return 0;
    return table->At<uint16_t>(quality - 1, level - 1);
}

System::String* SlotItemStageUpWindow::GetPartText(int32_t part)
{
    return TextUtil::GetText(kPartTextBase + static_cast<uint32_t>(part));
}

uint8_t SlotItemStageUpWindow::GetItemQuality(uint16_t itemId)
{
    return DataMgr::get_Instance()->GetItem(itemId).grade;
}

// Works out an attribute's value at the 0-based level and at the one after it. Kinds below
// kPercentKinds are whole numbers: base 10 and growth 3 at level 2 give 16 and 19. The other kinds
// are stored in tenths and lose their fraction.
void SlotItemStageUpWindow::AttributeValues(const ItemAttribute& attribute, int32_t level, int32_t& current, int32_t& next)
{
    if (attribute.kind < kPercentKinds)
    {
        current = attribute.base + level * attribute.growth;
        next = attribute.base + (level + 1) * attribute.growth;
        return;
    }
    // Here base 25 and growth 10 at level 2 make 2.5 + 1.0 x 2 = 4.5, so current is 4; next is (25
    // + 3 x 10) / 10 = 5 in integer division.
    const float tenths = static_cast<float>(attribute.base) / 10.0f + static_cast<float>(attribute.growth) / 10.0f * static_cast<float>(level);
    current = static_cast<int32_t>(std::floor(tenths));
    next = (attribute.base + (level + 1) * attribute.growth) / 10;
}

// The material's stage picks the row and the target's the column, so the arguments must not be
// swapped: material 1 on target 2 gives 25, material 2 on target 1 gives 70. A stage outside the
// table gives 0.
int32_t SlotItemStageUpWindow::GetChance(int32_t materialStage, int32_t targetStage) const
{
    if (materialStage < 0 || materialStage >= kChanceStages || targetStage < 0 || targetStage >= kChanceStages)
        return 0;
    return chanceTable[materialStage][targetStage];
}

System::String* SlotItemStageUpWindow::GetWindowName()
{
    return StageUpUtf8(kName);
}

// Looks up each widget by name below the window's object and then binds the three buttons.
// Whatever is not found stays null, and the code that uses it skips it.
void SlotItemStageUpWindow::InitWidgets()
{
    NuvraEngine::GameObject* self = get_gameObject();
    targetNameText = StageUpFind<StageUpText>(self, kTargetNameName);
    targetLevelText = StageUpFind<StageUpText>(self, kTargetLevelName);
    targetStageText = StageUpFind<StageUpText>(self, kTargetStageName);
    targetNextText = StageUpFind<StageUpText>(self, kTargetNextName);
    targetExpText = StageUpFind<StageUpText>(self, kTargetExpName);
    targetIcon = StageUpFind<StageUpImage>(self, kTargetIconName);
    targetFrame = StageUpFind<StageUpImage>(self, kTargetFrameName);
    targetStageTint = StageUpFind<StageUpGraphic>(self, kTargetStageTintName);
    targetExpBar = StageUpFind<StageUpImage>(self, kTargetExpBarName);
    materialNameText = StageUpFind<StageUpText>(self, kMaterialNameName);
    chanceText = StageUpFind<StageUpText>(self, kChanceName);
    costText = StageUpFind<StageUpText>(self, kCostName);
    allUnlockedText = StageUpFind<StageUpText>(self, kAllUnlockedName);
    confirmButton = StageUpFind<StageUpButton>(self, kConfirmName);
    materialStageText = StageUpFind<StageUpText>(self, kMaterialStageName);
    materialLevelText = StageUpFind<StageUpText>(self, kMaterialLevelName);
    for (int32_t i = 0; i < SlotItemStageUpLine::kTintCount; ++i)
        materialTints[i] = StageUpFind<StageUpGraphic>(self, kMaterialTintName + std::to_string(i + 1));
    materialPanel = FindNamedChild(self, StageUpUtf8(kMaterialPanelName));
    materialIcon = StageUpFind<StageUpImage>(self, kMaterialIconName);
    materialFrame = StageUpFind<StageUpImage>(self, kMaterialFrameName);
    attributeHint = FindNamedChild(self, StageUpUtf8(kAttributeHintName));
    for (int32_t i = 0; i < kRowCount; ++i)
    {
        // Row objects are numbered from 1. When one is missing its three texts stay null, and
        // FillAttributeRows still passes over that row without harm to the rows after it.
        NuvraEngine::GameObject* row = FindNamedChild(self, StageUpUtf8(kAttributeRowName + std::to_string(i + 1)));
        if (!StageUpPresent(row))
            continue;
        NuvraEngine::Transform* rowTransform = row->get_transform();
        attributeRows[i].label = StageUpChildComponent<StageUpText>(rowTransform, "Label");
        attributeRows[i].state = StageUpChildComponent<StageUpText>(rowTransform, "State");
        attributeRows[i].value = StageUpChildComponent<StageUpText>(rowTransform, "Value");
    }
    // The list sits on the list object or, in a scroll view, on its content below it.
    NuvraEngine::GameObject* listObject = FindNamedChild(self, StageUpUtf8(kListName));
    list = StageUpPresent(listObject) ? listObject->GetComponentInChildren<LoopScrollList>() : nullptr;
    StageUpClick<&SlotItemStageUpWindow::Confirm>(self, kConfirmName, this);
    StageUpClick<&SlotItemStageUpWindow::RequestMaterialCandidates>(self, kMaterialButtonName, this);
    StageUpClick<&SlotItemStageUpWindow::Close>(self, kCloseName, this);
}

void SlotItemStageUpWindow::OnShow(System::ArrayOf<int32_t>*)
{
    Refresh();
}

// Becoming visible again runs the whole Refresh: unless the list is empty, the target returns to
// the first sorted entry and a chosen material is dropped. A material therefore has to be set
// after this call to stay.
void SlotItemStageUpWindow::OnVisible(bool visible)
{
    if (visible)
        Refresh();
}

// Fills LineupMgr's list with the items this window offers: the built candidates less those
// sitting in an item slot. The result is unsorted, so code that shows it must compute the keys and
// sort afterwards.
void SlotItemStageUpWindow::RebuildCandidates()
{
    LineupMgr* lineups = LineupMgr::get_Instance();
    lineups->BuildCandidates();
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
    {
        const ItemSlotRecord record = lineups->GetItemSlot(slot);
        // The state has to be checked first, since an empty slot's roster index names no item to
        // take out.
        if (record.state != LineupMgr::kEmptySlot)
            lineups->RemoveCandidatesByRosterIndex(record.rosterIndex);
    }
}

// Puts the shared list back into the window's own content and order but draws nothing;
// ShowEntryCount follows where the lines on screen have to change.
void SlotItemStageUpWindow::RefreshEntryList()
{
    RebuildCandidates();
    LineupMgr* lineups = LineupMgr::get_Instance();
    lineups->ComputeSortKeys();
    lineups->SortCandidates();
}

// Gives the list its new length and refills its lines. Unlike Refresh it makes no scroll call, as
// it runs in the middle of the player's work, after a material choice or a result.
void SlotItemStageUpWindow::ShowEntryCount()
{
    if (!StageUpPresent(list))
        return;
    list->SetLineCount(LineupMgr::get_Instance()->CandidateCount());
    list->RefreshItems();
}

// Starts the window over: first entry as target, no material, no query pending, cost asked anew.
// The emptiness check stands before everything else because the target is taken from candidate 0,
// which must exist.
void SlotItemStageUpWindow::Refresh()
{
    RebuildCandidates();
    LineupMgr* lineups = LineupMgr::get_Instance();
    if (lineups->CandidateCount() == 0)
    {
        UIMgr::get_Instance()->BackToMain();
        StageUpTip(TextUtil::GetText(kNoItemsText));
        return;
    }
    // The pooled list is set up once, on the first show that has items, and before its first line
    // count.
    if (listNeedsInit)
    {
        listNeedsInit = false;
        if (StageUpPresent(list))
            list->EnsureInit();
    }
    lineups->ComputeSortKeys();
    lineups->SortCandidates();
    StageUpLabel(chanceText, StageUpUtf8(kNoMaterialChance));
    // A query of an earlier show is over: its late replies are stray.
    awaitingReplies = false;
    replyCount = 0;
    // Must come before RefreshItems: FillListItem compares each entry with targetRow to decide
    // which line is locked and whose data goes into the detail panel.
    targetRow = lineups->GetCandidate(0).rosterIndex;
    ClearMaterial();
    if (StageUpPresent(list) && list->SetLineCount(lineups->CandidateCount()))
    {
        list->ScrollToLine(0);
        list->RefreshItems();
    }
    // The cost arrives through OnCostKnown, so the cost text keeps its former content until then.
    PaidActionMgr::get_Instance()->RequestOne(
        kStageUpAction,
        static_cast<IdsCallback*>(System::Delegate::Of<&SlotItemStageUpWindow::OnCostKnown>(Runtime::ClassOf<IdsCallback>(), this)),
        false, 0);
}

// Draws one entry into a pooled line, so each property that differs between entries is written
// again. FillDetail has no other caller: the detail panel is updated when the target's own line is
// filled, and a change of target needs a list refresh to show.
void SlotItemStageUpWindow::FillListItem(int32_t index, SlotItemStageUpLine* line)
{
    if (line == nullptr)
        return;
    LineupMgr* lineups = LineupMgr::get_Instance();
    const LineupItemCandidate entry = lineups->GetCandidate(index);
    const ItemRow item = DataMgr::get_Instance()->GetItem(entry.item.id);
    const ItemGroupRecord group = ItemGroupTable::GroupOfItem(entry.item.id);
    const int32_t level = entry.item.byteD;
    const int32_t stage = entry.item.pair[0];

    // The level byte is 0-based and the player sees it from 1: a byte of 0 shows as 1. The stage
    // goes out as stored, and only its colour index is shifted by one.
    StageUpLabel(line->levelText, StageUpNumber(level + 1));
    StageUpLabel(line->stageText, GameUtil::GetTextPlus69986(stage));
    StageUpSprite(line->frame, GameUtil::GetSpriteByGrade(item.grade));
    StageUpSprite(line->icon, GameUtil::GetIconSprite(group.iconId));
    for (StageUpGraphic* tint : line->tints)
        StageUpTint(tint, ColorTable::GetGradeColor(stage + 1));

    const int32_t equipped = lineups->GetCurrentLineupItem();
    // A negative value means the current lineup wears no item, so it is ruled out before the
    // comparison.
    const bool isEquipped = equipped >= 0 && equipped == entry.rosterIndex;
    const bool isMaterial = materialRow != kNoMaterial && materialRow == entry.rosterIndex;
    StageUpShow(line->marker, isEquipped || isMaterial);
    // One marker serves two meanings; should an item be both worn and chosen as material, the worn
    // text wins.
    if (isEquipped || isMaterial)
        StageUpLabel(line->markerText, TextUtil::GetText(isEquipped ? kEquippedMarkText : kMaterialMarkText));

    if (entry.rosterIndex != targetRow)
    {
        if (!StageUpPresent(line->selectButton))
            return;
        // This pooled line may have shown the target before and been locked then, so it has to be
        // unlocked explicitly.
        line->selectButton->set_interactable(true);
        // A new click object per fill carries this entry's row. The listener of the line's former
        // entry is removed below, or one click would select that item as well.
        auto* click = Runtime::New<ItemClick>();
        click->window = this;
        click->row = entry.rosterIndex;
        line->selectButton->get_onClick()->RemoveAllListeners();
        line->selectButton->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&ItemClick::Invoke>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
        return;
    }
    // The target's line cannot be clicked: selecting it again would only throw away the chosen
    // material.
    if (StageUpPresent(line->selectButton))
        line->selectButton->set_interactable(false);
    FillDetail(entry);
}

void SlotItemStageUpWindow::FillDetail(const LineupItemCandidate& entry)
{
    const ItemRow item = DataMgr::get_Instance()->GetItem(entry.item.id);
    const ItemGroupRecord group = ItemGroupTable::GroupOfItem(entry.item.id);
    const int32_t level = entry.item.byteD;
    const int32_t stage = entry.item.pair[0];
    const int32_t experience = entry.item.pair[1];

    StageUpLabel(targetNameText, TextUtil::GetText(group.nameTextId));
    StageUpLabel(targetLevelText, StageUpUtf8(kLevelPrefix + std::to_string(level + 1)));
    StageUpSprite(targetIcon, GameUtil::GetIconSprite(group.iconId));
    StageUpSprite(targetFrame, GameUtil::GetSpriteByGrade(item.grade));
    StageUpLabel(targetStageText, GameUtil::GetTextPlus21140(stage));
    StageUpTint(targetStageTint, ColorTable::GetGradeColor(stage + 1));
    // At the last level there is no next maximum to look up, so a fixed literal and an empty bar
    // take the place of the experience.
    if (level >= kLastLevel)
    {
        StageUpLabel(targetExpText, StageUpUtf8(kMaxLiteral));
        StageUpFill(targetExpBar, 0.0f);
    }
    else
    {
        const uint16_t maximum = GetMaxExp(level + 1, item.grade);
        StageUpLabel(targetExpText, StageUpUtf8(std::to_string(experience) + kExpSeparator + std::to_string(maximum)));
        StageUpLabel(targetNextText, TextUtil::GetText(item.descriptionText));
        // A maximum of 0, which GetMaxExp returns for anything outside its table, leaves the bar
        // empty instead of dividing by zero. Both numbers become floats first, as integer division
        // would give 0 until the bar is full: 150 of 600 fills 0.25.
        StageUpFill(targetExpBar, maximum == 0 ? 0.0f : static_cast<float>(experience) / static_cast<float>(maximum));
    }
    FillAttributeRows(entry.item.id, level, stage);
}

// Writes one row per attribute of the item's group, with the value now and at the next level. The
// position in the group decides the unlocking: attribute i opens at stage i, so stage 1 shows rows
// 0 and 1 as unlocked and later ones as locked.
void SlotItemStageUpWindow::FillAttributeRows(uint16_t itemId, int32_t level, int32_t stage)
{
    const ItemGroupRecord group = ItemGroupTable::GroupOfItem(itemId);
    // Counts the attributes in use, kind 0 marking an empty place; the total is compared with the
    // stage at the end.
    int32_t used = 0;
    for (const ItemAttribute& attribute : group.attributes)
        if (attribute.kind != 0)
            ++used;
    for (int32_t i = 0; i < ItemGroupRecord::kAttributeCount && i < kRowCount; ++i)
    {
        const ItemAttribute& attribute = group.attributes[i];
        StageUpShow(attributeHint, true);
        StageUpAttributeRow& row = attributeRows[i];
        // Rows are blanked before the kind is tested, so a place this item leaves empty does not
        // keep the text of the previous target.
        StageUpLabel(row.label, System::String::GetEmpty());
        StageUpLabel(row.state, System::String::GetEmpty());
        StageUpLabel(row.value, System::String::GetEmpty());
        if (attribute.kind == 0)
            continue;
        int32_t current = 0;
        int32_t next = 0;
        AttributeValues(attribute, level, current, next);
        // Uses the same border as AttributeValues; the two must change together, or a value in
        // tenths would be printed without its sign.
        const char* suffix = attribute.kind < kPercentKinds ? "" : kPercentSuffix;
        System::String* name = StageUpConcat(GetPartText(attribute.part), GameUtil::GetAttributeName(attribute.kind));
        System::String* currentText = StageUpUtf8(kValuePrefix + std::to_string(current) + suffix);
        System::String* nextText = StageUpUtf8(kValuePrefix + std::to_string(next) + suffix);
        const bool unlocked = i <= stage;
        const NuvraEngine::Color color = ColorTable::Entry(unlocked ? 9 : 47);
        StageUpLabel(row.value, StageUpColored(StageUpConcat(StageUpConcat(name, currentText), nextText), color));
        StageUpLabel(row.label, StageUpColored(TextUtil::GetText(kRowLabelText + static_cast<uint32_t>(i)), color));
        StageUpLabel(row.state, TextUtil::GetText(unlocked ? kUnlockedText : kLockedText));
        // The label and the value carry their colour inside the text through Colorize, while the
        // state text is plain and takes it from the widget.
        StageUpTint(row.state, color);
    }
    // Stages count from 0, so three attributes in use are all open at stage 2: 3 == 2 + 1. The
    // hint is then hidden and the closing text shown.
    const bool allUnlocked = used == stage + 1;
    StageUpLabel(allUnlockedText, allUnlocked ? TextUtil::GetText(kAllUnlockedText) : System::String::GetEmpty());
    StageUpShow(attributeHint, !allUnlocked);
}

// Takes a roster index. The material goes first, since it was chosen for the old target and its
// chance was worked out from that target's stage; the refresh then redraws the markers, the lock
// and the detail panel from the new state.
void SlotItemStageUpWindow::SelectTarget(uint16_t row)
{
    ClearMaterial();
    targetRow = row;
    if (StageUpPresent(list))
        list->RefreshItems();
}

// Switches the button's interactable state and its sprite together, so that the look matches what
// a click does. The sprite belongs to the Image on the button's own object.
void SlotItemStageUpWindow::SetConfirmEnabled(bool enabled)
{
    if (!StageUpPresent(confirmButton))
        return;
    confirmButton->set_interactable(enabled);
    if (auto* image = confirmButton->get_gameObject()->GetComponent<StageUpImage>(); StageUpPresent(image))
        image->set_sprite(UIMgr::GetCachedAsset(StageUpUtf8(enabled ? kConfirmOnSprite : kConfirmOffSprite)));
}

// Returns the material side to its placeholder and disables the confirm button. It does not redraw
// the list, so a line marked as material keeps its marker until the caller refreshes the lines.
void SlotItemStageUpWindow::ClearMaterial()
{
    StageUpLabel(chanceText, StageUpUtf8(kNoMaterialChance));
    StageUpShow(materialPanel, false);
    materialRow = kNoMaterial;
    StageUpLabel(materialNameText, TextUtil::GetText(kNoMaterialNameText));
    StageUpSize(materialIcon, kEmptyIconSize);
    StageUpSprite(materialIcon, UIMgr::GetCachedAsset(StageUpUtf8(kEmptyMaterialSprite)));
    StageUpSprite(materialFrame, GameUtil::GetSpriteByGrade(0));
    SetConfirmEnabled(false);
}

// Begins the choice of a material: the shared list is rebuilt from the target's item id, the
// target and the worn item are taken out, and each slot is queried. The picker opens later, from
// OnSlotQueryReply, once the replies are in. Until the list is rebuilt it no longer matches the
// lines this window shows.
void SlotItemStageUpWindow::RequestMaterialCandidates()
{
    // Counter and flag are set before the first query goes out, so that a reply finds a fresh
    // round waiting for it.
    replyCount = 0;
    awaitingReplies = true;
    LineupMgr* lineups = LineupMgr::get_Instance();
    lineups->BuildCandidatesForTemplate(PlayerDataMgr::get_Instance()->GetItemRowAt(targetRow).id);
    lineups->RemoveCandidates(targetRow, true);
    const int32_t equipped = lineups->GetCurrentLineupItem();
    // The range is checked before the cast to 16 bits, which would turn -1 into 65535 and 70000
    // into 4464 and so name an unrelated row.
    if (equipped >= 0 && equipped <= 0xFFFF)
        lineups->RemoveCandidates(static_cast<uint16_t>(equipped), true);
    // The queries number the slots from 1, whereas GetItemSlot in RebuildCandidates counts from 0.
    // Each slot gets a packet of its own, its body written just before its Send.
    for (int32_t slot = 1; slot <= kSlotCount; ++slot)
    {
        PacketCodec::WriteByte(static_cast<uint8_t>(slot));
        PacketCodec::WriteSByte(1);
        NetClient::Send(kGroup, kSlotQuerySubtype, false);
    }
}

// Takes the item in the answered slot out of the material candidates. The reply does not say which
// slot it is for, so the round ends purely by count, after kSlotCount replies in whatever order.
void SlotItemStageUpWindow::OnSlotQueryReply(uint16_t row)
{
    if (!awaitingReplies)
    {
        NuvraEngine::Debug::LogWarning(StageUpUtf8("Slot item stage-up: a slot reply while no material query waits is ignored."));
        return;
    }
    // Counted before the row is looked at: an empty slot or a row past the player's items must
    // also count, or the round would never end and the picker would not open.
    ++replyCount;
    LineupMgr* lineups = LineupMgr::get_Instance();
    if (row != kNoSlotItem)
    {
        if (row < PlayerDataMgr::get_Instance()->GetItemRowCount())
            lineups->RemoveCandidates(row, true);
        else
            NuvraEngine::Debug::LogWarning(StageUpUtf8("Slot item stage-up: a slot reply names item row " + std::to_string(row) +
                                                       " past the player's items; it is ignored."));
    }
    if (replyCount < kSlotCount)
        return;
    // The round closes before the picker or the tip appears, so a surplus reply can no longer
    // alter the list the picker is showing.
    awaitingReplies = false;
    if (lineups->CandidateCount() > 0)
    {
        // The picker reads LineupMgr's list as it stands, so only the start index and the mode are
        // passed.
        auto* args = System::ArrayOf<int32_t>::New(2);
        args->At(0) = 0;
        args->At(1) = kPickMode;
        UIMgr::get_Instance()->ShowWindow(kPickWindow, args);
        return;
    }
    // The query left the shared list empty while this window's lines still index into it, so the
    // window's own entries are put back before the tip.
    RefreshEntryList();
    StageUpTip(TextUtil::GetText(kNoCandidateText));
}

// Takes the chosen item by roster index and fills the material panel. The data is read from the
// player's rows, not from the candidate list, which is being changed back from the picker's
// content to the window's own.
void SlotItemStageUpWindow::SetMaterial(uint16_t row)
{
    RebuildCandidates();
    materialRow = row;
    const PlayerRowRecord material = PlayerDataMgr::get_Instance()->GetItemRowAt(row);
    const ItemGroupRecord group = ItemGroupTable::GroupOfItem(material.id);
    const uint8_t quality = GetItemQuality(material.id);
    StageUpSize(materialIcon, kMaterialIconSize);
    StageUpSprite(materialIcon, GameUtil::GetIconSprite(group.iconId));
    StageUpLabel(materialNameText, StageUpColored(TextUtil::GetText(group.nameTextId), ColorTable::GetGradeColor(quality)));
    StageUpSprite(materialFrame, GameUtil::GetSpriteByGrade(quality));
    StageUpShow(materialPanel, true);
    const int32_t stage = material.pair[0];
    const int32_t targetStage = PlayerDataMgr::get_Instance()->GetItemRowAt(targetRow).pair[0];
    StageUpLabel(materialLevelText, StageUpNumber(material.byteD + 1));
    StageUpLabel(materialStageText, GameUtil::GetTextPlus69986(stage));
    // The chance depends on both stages: a material at stage 2 for a target at stage 0 shows 100,
    // one at stage 0 for a target at stage 2 shows 10.
    StageUpLabel(chanceText, StageUpUtf8(std::to_string(GetChance(stage, targetStage)) + kChanceSuffix));
    for (StageUpGraphic* tint : materialTints)
        StageUpTint(tint, ColorTable::GetGradeColor(stage));
    SetConfirmEnabled(true);
    // The list is restored and redrawn last, when materialRow is already set, so that the
    // material's line gets its marker.
    RefreshEntryList();
    ShowEntryCount();
}

// Packs the target's row and then the material's; the order is part of the message. The body is
// detached and handed to the paid action, not sent from here. Nothing changes locally: the outcome
// comes in through OnStageUpResult.
void SlotItemStageUpWindow::Confirm()
{
    if (materialRow == kNoMaterial)
        return;
    PacketCodec::WriteUInt16(targetRow);
    PacketCodec::WriteUInt16(materialRow);
    PacketCodec::DetachBody();
    PaidActionMgr::get_Instance()->PerformWithData(kStageUpAction, PacketCodec::GetDetached(), nullptr, 0);
}

// Result 1 reports the stage reached and 2 the failure; any other value gives no message. In each
// case the material is cleared and the list rebuilt, while targetRow stays, so the player can go
// on with the same item.
void SlotItemStageUpWindow::OnStageUpResult(uint8_t result)
{
    // Name and stage are read before RefreshEntryList rebuilds the list below.
    LineupMgr* lineups = LineupMgr::get_Instance();
    // The target as the list holds it now: its stage is the one the server has just set.
    const LineupItemCandidate entry = lineups->GetCandidate(lineups->IndexOfCandidate(targetRow));
    System::String* name = TextUtil::GetText(ItemGroupTable::GroupOfItem(entry.item.id).nameTextId);
    const int32_t stage = entry.item.pair[0];
    if (result == 1)
    {
        System::String* stageName = StageUpColored(GameUtil::GetTextPlus21140(stage), ColorTable::GetGradeColor(stage));
        StageUpTip(TextUtil::GetFormattedText(kStageUpText, StageUpArgs({name, stageName})));
    }
    else if (result == 2)
    {
        StageUpTip(TextUtil::GetFormattedText(kStageUpFailedText, StageUpArgs({name})));
    }
    ClearMaterial();
    RefreshEntryList();
    ShowEntryCount();
}

// The array passed in is not used; the amount is read back from PaidActionMgr. On failure the cost
// text stays as it was.
void SlotItemStageUpWindow::OnCostKnown(bool ok, System::ArrayOf<int32_t>*)
{
    if (!ok)
        return;
    const auto cost = static_cast<uint32_t>(PaidActionMgr::get_Instance()->GetCostAmount(kStageUpAction));
    StageUpLabel(costText, StageUpNumber(cost));
}

void SlotItemStageUpWindow::Close()
{
    UIMgr::get_Instance()->BackToMain();
}

void SlotItemStageUpWindow::RegisterClass(Runtime::ClassBuilder<SlotItemStageUpWindow>& builder)
{
    builder.Field("targetNameText", &SlotItemStageUpWindow::targetNameText);
    builder.Field("targetLevelText", &SlotItemStageUpWindow::targetLevelText);
    builder.Field("targetStageText", &SlotItemStageUpWindow::targetStageText);
    builder.Field("targetNextText", &SlotItemStageUpWindow::targetNextText);
    builder.Field("targetExpText", &SlotItemStageUpWindow::targetExpText);
    builder.Field("targetIcon", &SlotItemStageUpWindow::targetIcon);
    builder.Field("targetFrame", &SlotItemStageUpWindow::targetFrame);
    builder.Field("targetStageTint", &SlotItemStageUpWindow::targetStageTint);
    builder.Field("targetExpBar", &SlotItemStageUpWindow::targetExpBar);
    builder.Field("materialNameText", &SlotItemStageUpWindow::materialNameText);
    builder.Field("chanceText", &SlotItemStageUpWindow::chanceText);
    builder.Field("costText", &SlotItemStageUpWindow::costText);
    builder.Field("allUnlockedText", &SlotItemStageUpWindow::allUnlockedText);
    builder.Field("confirmButton", &SlotItemStageUpWindow::confirmButton);
    builder.Field("materialStageText", &SlotItemStageUpWindow::materialStageText);
    builder.Field("materialLevelText", &SlotItemStageUpWindow::materialLevelText);
    builder.Field("materialPanel", &SlotItemStageUpWindow::materialPanel);
    builder.Field("materialIcon", &SlotItemStageUpWindow::materialIcon);
    builder.Field("materialFrame", &SlotItemStageUpWindow::materialFrame);
    builder.Field("attributeHint", &SlotItemStageUpWindow::attributeHint);
    builder.Field("list", &SlotItemStageUpWindow::list);
    builder.Field("targetRow", &SlotItemStageUpWindow::targetRow);
    builder.Field("materialRow", &SlotItemStageUpWindow::materialRow);
    builder.Field("replyCount", &SlotItemStageUpWindow::replyCount);
    builder.Field("awaitingReplies", &SlotItemStageUpWindow::awaitingReplies);
    builder.Field("listNeedsInit", &SlotItemStageUpWindow::listNeedsInit);
    // These are the window's methods that this code wraps in delegates: three for buttons and one
    // for the cost reply.
    builder.Method<&SlotItemStageUpWindow::Confirm>("Confirm");
    builder.Method<&SlotItemStageUpWindow::RequestMaterialCandidates>("RequestMaterialCandidates");
    builder.Method<&SlotItemStageUpWindow::Close>("Close");
    builder.Method<&SlotItemStageUpWindow::OnCostKnown>("OnCostKnown");
}

void RegisterSlotItemStageUpClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the calls below, so a nested or repeated call returns at once and no class is
    // registered twice.
    s_Registered = true;
    RegisterGameUIClasses();
    RegisterLoopScrollListClasses();
    RegisterItemGroupTableClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<SlotItemStageUpWindow, WindowBase>(game, "", "SlotItemStageUpWindow");
    Runtime::RegisterClass<SlotItemStageUpLine, NuvraEngine::MonoBehaviour>(game, "", "SlotItemStageUpLine");
    // The nested class is registered under its outer class's name and a slash, the usual metadata
    // form for nested types.
    Runtime::RegisterClass<SlotItemStageUpWindow::ItemClick, System::Object>(game, "", "SlotItemStageUpWindow/ItemClick");
}
