/*
 * Shows the price and the success chance of the selected entry's next level. Values are pulled
 * from EntryUpgradeMgr at each refresh and none is kept here, so the panel is as current as its
 * last Show or Refresh call. Bind looks the widgets up once, and the Show methods skip a widget
 * that was not found. Refresh goes through costs, option row and option mark to RefreshTabs, which
 * ends with the rate.
 */
#include "game/features/entryupgrade/views/RefineCostPanel.h"

#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/features/entryupgrade/EntryUpgradeMgr.h"
#include "game/features/entryupgrade/views/RefineTabPanel.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>

namespace
{
// The value stays unsigned up to the text, so 3000000000 is written as such and not as a negative
// number.
void CostLabel(NuvraEngine::UI::Text* text, uint32_t value)
{
    if (NuvraEngine::Object::op_Implicit(text))
        text->set_text(System::String::NewUtf8(std::to_string(value).c_str()));
}

NuvraEngine::GameObject* CostChild(NuvraEngine::GameObject* root, const char* name)
{
    return FindNamedChild(root, System::String::NewUtf8(name));
}
} // namespace

RefineCostPanel::RefineCostPanel()
{
    // Both tabs exist from construction on, which is why Bind and RefreshTabs use them without a
    // null test.
    firstTab = Runtime::New<RefineTabPanel>();
    secondTab = Runtime::New<RefineTabPanel>();
}

void RefineCostPanel::Bind(NuvraEngine::GameObject* root)
{
    optionCostText = FindChildComponent<NuvraEngine::UI::Text>(root, System::String::NewUtf8(kOptionCostName));
    baseCostText = FindChildComponent<NuvraEngine::UI::Text>(root, System::String::NewUtf8(kBaseCostName));
    rateText = FindChildComponent<NuvraEngine::UI::Text>(root, System::String::NewUtf8(kRateName));
    // Looked up as the base Component because only its game object is used, to switch the mark on
    // and off.
    optionMark = FindChildComponent<NuvraEngine::Component>(root, System::String::NewUtf8(kOptionMarkName));
    optionRow = CostChild(root, kOptionRowName);
    firstTab->Bind(CostChild(root, kFirstTabName), static_cast<int32_t>(UpgradeMaterial::First));
    secondTab->Bind(CostChild(root, kSecondTabName), static_cast<int32_t>(UpgradeMaterial::Second));
}

void RefineCostPanel::Refresh()
{
    ShowCosts();
    ShowOptionRow();
    ShowOptionMark();
    RefreshTabs();
}

void RefineCostPanel::RefreshAll()
{
    ShowRate();
    Refresh();
}

void RefineCostPanel::RefreshTabs()
{
    firstTab->Refresh();
    secondTab->Refresh();
    ShowRate();
}

System::String* RefineCostPanel::RateText(uint16_t tenths)
{
    // A rate of 500 is boxed as 50 and fills the placeholder of kRateFormat.
    return System::StringFormatter::Format(System::String::NewUtf8(kRateFormat), {Runtime::Box<double>(tenths * 0.1)});
}

void RefineCostPanel::ShowRate()
{
    if (!NuvraEngine::Object::op_Implicit(rateText))
        return;
    EntryUpgradeMgr* upgrade = EntryUpgradeMgr::get_Instance();
    // The rate belongs to the material chosen at this moment, so a change of material needs
    // another call to show.
    rateText->set_text(RateText(upgrade->GetSuccessRate(upgrade->GetMaterial())));
}

void RefineCostPanel::ShowCosts()
{
    EntryUpgradeMgr* upgrade = EntryUpgradeMgr::get_Instance();
    CostLabel(optionCostText, upgrade->GetSecondCost());
    CostLabel(baseCostText, upgrade->GetFirstCost());
}

void RefineCostPanel::ShowOptionRow()
{
    if (NuvraEngine::Object::op_Implicit(optionRow))
        optionRow->SetActive(EntryUpgradeMgr::get_Instance()->GetSecondCost() != 0);
}

void RefineCostPanel::ShowOptionMark()
{
    EntryUpgradeMgr* upgrade = EntryUpgradeMgr::get_Instance();
    // At cost 0 ShowOptionRow has hidden the row, and the mark is set again at the first refresh
    // with a cost.
    if (upgrade->GetSecondCost() == 0 || !NuvraEngine::Object::op_Implicit(optionMark))
        return;
    optionMark->get_gameObject()->SetActive(upgrade->GetSendFlag());
}

void RefineCostPanel::RegisterClass(Runtime::ClassBuilder<RefineCostPanel>& builder)
{
    builder.Field("optionCostText", &RefineCostPanel::optionCostText);
    builder.Field("baseCostText", &RefineCostPanel::baseCostText);
    builder.Field("rateText", &RefineCostPanel::rateText);
    builder.Field("optionMark", &RefineCostPanel::optionMark);
    builder.Field("optionRow", &RefineCostPanel::optionRow);
    builder.Field("firstTab", &RefineCostPanel::firstTab);
    builder.Field("secondTab", &RefineCostPanel::secondTab);
}
