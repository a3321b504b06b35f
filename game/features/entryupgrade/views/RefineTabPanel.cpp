/*
 * Shows one material tab: Bind ties the panel to a tab number and its widgets, and Refresh redraws
 * the count and the selection. The panel keeps no counts of its own and asks EntryUpgradeMgr on
 * each redraw. Bind has to come first, because without widgets the redraws change nothing.
 */
#include "game/features/entryupgrade/views/RefineTabPanel.h"

#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/features/entryupgrade/EntryUpgradeMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

void RefineTabPanel::Bind(NuvraEngine::GameObject* root, int32_t tabValue)
{
    tab = tabValue;
    selectedMark = FindNamedChild(root, System::String::NewUtf8(kSelectedMarkName));
    selectedMark2 = FindChildComponent<NuvraEngine::Component>(root, System::String::NewUtf8(kSelectedMark2Name));
    materialText = FindChildComponent<NuvraEngine::UI::Text>(root, System::String::NewUtf8(kMaterialName));
}

void RefineTabPanel::Refresh()
{
    ShowMaterial();
    ShowSelection();
}

void RefineTabPanel::ShowMaterial()
{
    if (!NuvraEngine::Object::op_Implicit(materialText))
        return;
    int32_t held = 0;
    int32_t required = 0;
    EntryUpgradeMgr::get_Instance()->MaterialCounts(tab, held, required);
    materialText->set_text(System::StringFormatter::Format(
        TextUtil::GetText(kMaterialText),
        {Runtime::Box<uint16_t>(static_cast<uint16_t>(held)), Runtime::Box<uint8_t>(static_cast<uint8_t>(required))}));
    // Holding exactly the required count is enough: 4 held of 5 takes kShortColour, 5 of 5 takes
    // kHeldColour.
    materialText->set_color(ColorTable::Entry(held < required ? kShortColour : kHeldColour));
}

// Compares this panel's tab with the manager's material, so after a change of material both the
// old and the new tab need this call. The two marks are tested separately, and the one bound as a
// component is switched through its game object.
void RefineTabPanel::ShowSelection()
{
    const bool selected = tab == EntryUpgradeMgr::get_Instance()->GetMaterial();
    if (NuvraEngine::Object::op_Implicit(selectedMark2))
        selectedMark2->get_gameObject()->SetActive(selected);
    if (NuvraEngine::Object::op_Implicit(selectedMark))
        selectedMark->SetActive(selected);
}

void RefineTabPanel::RegisterClass(Runtime::ClassBuilder<RefineTabPanel>& builder)
{
    builder.Field("tab", &RefineTabPanel::tab);
    builder.Field("selectedMark", &RefineTabPanel::selectedMark);
    builder.Field("selectedMark2", &RefineTabPanel::selectedMark2);
    builder.Field("materialText", &RefineTabPanel::materialText);
}
