/*
 * Fills the panel of the selected entry: name, level against its cap, icon and badges, and a table
 * of attributes with their values and next-level gains. Bind finds the widgets and builds parallel
 * arrays in which one index means one table line; Refresh then redraws everything from
 * EntryUpgradeMgr's current selection. An entry has to be selected before Refresh, since its
 * record is read directly. The info button's action also asks the manager for the selection, but
 * only when it is clicked.
 */
#include "game/features/entryupgrade/views/RefineItemPanel.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Vector3.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/bag/ItemTipUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/GCHandle.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/features/entryupgrade/EntryUpgradeMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <string>

namespace
{
using PanelText = NuvraEngine::UI::Text;
using PanelTexts = System::ArrayOf<PanelText*>;
using PanelList = System::Collections::Generic::List<System::String*>;

template <class T>
bool PanelPresent(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void PanelShow(PanelText* text, bool shown)
{
    if (PanelPresent(text))
        text->get_gameObject()->SetActive(shown);
}

// The column's text of the row shown and set; nothing past the list or the column.
void PanelCell(PanelTexts* column, PanelList* values, int32_t row)
{
    // Returning here leaves the text as ShowAttributes set it before, which is hidden; a list
    // shorter than the table thus gives blank cells instead of old values.
    if (column == nullptr || row >= column->GetLength() || values == nullptr || row >= values->GetCount())
        return;
    PanelText* text = column->At(row);
    if (!PanelPresent(text))
        return;
    text->get_gameObject()->SetActive(true);
    text->set_text(values->Get(row));
}
} // namespace

void RefineItemPanel::Bind(NuvraEngine::GameObject* root)
{
    nameText = FindChildComponent<PanelText>(root, System::String::NewUtf8(kNameName));
    stepText = FindChildComponent<PanelText>(root, System::String::NewUtf8(kStepName));
    refinableMark = FindNamedChild(root, System::String::NewUtf8(kRefinableName));
    badges.frame = FindChildComponent<NuvraEngine::UI::Image>(root, System::String::NewUtf8(kFrameName));
    badges.icon = FindChildComponent<NuvraEngine::UI::Image>(root, System::String::NewUtf8(kIconName));
    badges.badge = FindChildComponent<NuvraEngine::UI::Image>(root, System::String::NewUtf8(kBadgeName));
    badges.stepLabel = FindChildComponent<PanelText>(root, System::String::NewUtf8(kStepLabelName));
    infoButton = FindChildComponent<NuvraEngine::UI::Button>(root, System::String::NewUtf8(kInfoName));
    // All four arrays get the same length, so ShowAttributes can use a row number checked against
    // nameRows on the other columns too.
    nameRows = System::ArrayOf<NuvraEngine::GameObject*>::New(kRowCount);
    nameColumn = PanelTexts::New(kRowCount);
    valueColumn = PanelTexts::New(kRowCount);
    nextColumn = PanelTexts::New(kRowCount);
    for (int32_t row = 0; row < kRowCount; ++row)
    {
        // Row objects are named by the prefix and a number counted from 0. The three texts are
        // searched under the row's own object, so every row can use the same child names.
        NuvraEngine::GameObject* object =
            FindNamedChild(root, System::String::NewUtf8((std::string(kRowPrefix) + std::to_string(row)).c_str()));
        nameRows->At(row) = object;
        nameColumn->At(row) = FindChildComponent<PanelText>(object, System::String::NewUtf8(kRowLabelName));
        valueColumn->At(row) = FindChildComponent<PanelText>(object, System::String::NewUtf8(kRowValueName));
        nextColumn->At(row) = FindChildComponent<PanelText>(object, System::String::NewUtf8(kRowNextName));
    }
}

void RefineItemPanel::Refresh()
{
    ShowName();
    ShowStep();
    ShowBadges();
    ShowAttributes();
    BindInfoButton();
}

void RefineItemPanel::ShowBadges()
{
    const TableEntryRecord* selected = EntryUpgradeMgr::get_Instance()->GetSelected();
    if (PanelPresent(badges.icon))
        badges.icon->set_overrideSprite(GameUtil::GetItemIconSprite(selected->get_Id()));
    if (PanelPresent(badges.frame))
        badges.frame->set_overrideSprite(GameUtil::GetSpriteByGrade(selected->get_Quality()));
    const uint8_t step = selected->get_EnhanceLevel();
    // Step 0 writes the empty text, which clears the label left by an entry shown earlier.
    if (PanelPresent(badges.stepLabel))
        badges.stepLabel->set_text(step != 0 ? BagMgr::FormatCountText(selected->get_Kind(), step) : TextUtil::GetEmptyText());
    if (!PanelPresent(badges.badge))
        return;
    const uint8_t badge = selected->get_Stage();
    // Stage 0 means no badge: the image is hidden and no sprite is looked up for it.
    badges.badge->get_gameObject()->SetActive(badge != 0);
    if (badge != 0)
        badges.badge->set_overrideSprite(GameUtil::GetNumberedSprite(badge));
}

// Reads the selection at the time of the click, so the one shared action needs no panel as its
// target and still follows later selections.
void RefineItemPanel::ShowSelectedTip()
{
    ItemTipUtil::ShowTipEntry(EntryUpgradeMgr::get_Instance()->GetSelected());
}

NuvraEngine::Events::EngineAction* RefineItemPanel::GetInfoAction()
{
    // Created on first use and then reused, so binding the button again makes no new delegate.
    if (s_InfoAction == nullptr)
    {
        s_InfoAction = static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&RefineItemPanel::ShowSelectedTip>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), nullptr));
        // Kept for the life of the process.
        Runtime::GCHandle::New(s_InfoAction);
    }
    return s_InfoAction;
}

void RefineItemPanel::BindInfoButton()
{
    if (!PanelPresent(infoButton))
        return;
    // Refresh comes here each time; without clearing first, two refreshes would leave two
    // listeners and one click would show the tip twice. Clearing also drops listeners added to
    // this button elsewhere.
    infoButton->get_onClick()->RemoveAllListeners();
    infoButton->get_onClick()->AddListener(GetInfoAction());
}

void RefineItemPanel::ShowName()
{
    if (!PanelPresent(nameText))
        return;
    const TableEntryRecord* selected = EntryUpgradeMgr::get_Instance()->GetSelected();
    nameText->set_text(selected->get_Name());
    nameText->set_color(ColorTable::GetGradeColor(selected->get_Quality()));
}

// The highest level shown for a grade. Grades count from 1 while the table counts from 0, so grade
// 3 reads kLevelCaps[2], and grade 0 shares the first cap with grade 1. A grade past the table has
// no cap of its own and gets the next level: level 7 gives 8, which ShowStep colours as below the
// cap.
uint8_t RefineItemPanel::StepCap(uint8_t grade, uint8_t level)
{
    if (grade == 0)
        return EntryUpgradeMgr::kLevelCaps[0];
    if (grade <= EntryUpgradeMgr::kGradeCount)
        return EntryUpgradeMgr::kLevelCaps[grade - 1];
    return static_cast<uint8_t>(level + 1);
}

void RefineItemPanel::ShowStep()
{
    EntryUpgradeMgr* upgrade = EntryUpgradeMgr::get_Instance();
    const TableEntryRecord* selected = upgrade->GetSelected();
    const uint8_t level = selected->get_EnhanceLevel();
    const uint8_t cap = StepCap(selected->get_Quality(), level);
    if (PanelPresent(stepText))
    {
        System::String* text = System::StringFormatter::Format(TextUtil::GetText(kStepText),
                                                               {Runtime::Box<uint8_t>(level), Runtime::Box<uint8_t>(cap)});
        // Reaching the cap counts as at the cap: level 4 of 5 takes the below-cap colour, level 5
        // of 5 the other.
        stepText->set_text(ColorTable::Colorize(text, ColorTable::Entry(level < cap ? kBelowCapColour : kAtCapColour)));
    }
    // The mark follows the manager's own test and not the comparison with the cap above.
    if (PanelPresent(refinableMark))
        refinableMark->SetActive(upgrade->CanLevelUp());
}

void RefineItemPanel::ShowAttributes()
{
    EntryUpgradeMgr* upgrade = EntryUpgradeMgr::get_Instance();
    // Limited by both the bound rows and the manager's row count; before Bind there are no rows
    // and nothing is drawn.
    const int32_t rows = nameRows == nullptr ? 0 : std::min<int32_t>(nameRows->GetLength(), upgrade->GetRowCount());
    // Everything is hidden first, so an entry with fewer attributes does not keep lines of the one
    // shown before.
    for (int32_t row = 0; row < rows; ++row)
    {
        if (PanelPresent(nameRows->At(row)))
            nameRows->At(row)->SetActive(false);
        PanelShow(valueColumn->At(row), false);
        PanelShow(nextColumn->At(row), false);
    }
    PanelList* names = upgrade->GetAttributeNames();
    PanelList* values = upgrade->GetAttributeValues();
    PanelList* gains = upgrade->GetNextLevelGains();
    // The names decide which lines appear. With 3 names and 2 gains, the third line shows its name
    // and, if there is one, its value, while its gain cell stays hidden.
    for (int32_t row = 0; row < rows && row < names->GetCount(); ++row)
    {
        if (PanelPresent(nameRows->At(row)))
            nameRows->At(row)->SetActive(true);
        if (PanelPresent(nameColumn->At(row)))
            nameColumn->At(row)->set_text(names->Get(row));
    }
    for (int32_t row = 0; row < rows; ++row)
    {
        PanelCell(valueColumn, values, row);
        PanelCell(nextColumn, gains, row);
    }
}

// Puts the value texts back to normal size, for example after the window's highlight has grown
// them. Hidden texts are passed over and keep the scale they have.
void RefineItemPanel::ResetScale()
{
    for (int32_t row = 0; valueColumn != nullptr && row < valueColumn->GetLength(); ++row)
    {
        PanelText* text = valueColumn->At(row);
        if (PanelPresent(text) && text->get_gameObject()->get_activeSelf())
            text->get_transform()->set_localScale(NuvraEngine::Vector3::one());
    }
}

NuvraEngine::GameObject* RefineItemPanel::GetRow(int32_t row) const
{
    // Null before Bind, for a row outside the table and for a row object that was not found.
    return nameRows != nullptr && row >= 0 && row < nameRows->GetLength() ? nameRows->At(row) : nullptr;
}

NuvraEngine::UI::Text* RefineItemPanel::GetCell(int32_t column, int32_t row) const
{
    // Column 0 is the names and 1 the values; every other number reads the next-level column.
    PanelTexts* texts = column == 0 ? nameColumn : column == 1 ? valueColumn : nextColumn;
    return texts != nullptr && row >= 0 && row < texts->GetLength() ? texts->At(row) : nullptr;
}

void RefineItemPanel::RegisterClass(Runtime::ClassBuilder<RefineItemPanel>& builder)
{
    builder.Field("nameText", &RefineItemPanel::nameText);
    builder.Field("stepText", &RefineItemPanel::stepText);
    builder.Field("nameRows", &RefineItemPanel::nameRows);
    builder.Field("nameColumn", &RefineItemPanel::nameColumn);
    builder.Field("valueColumn", &RefineItemPanel::valueColumn);
    builder.Field("nextColumn", &RefineItemPanel::nextColumn);
    builder.Field("refinableMark", &RefineItemPanel::refinableMark);
}
