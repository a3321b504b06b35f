// RefineCostPanel: window 32's costs of the selected entry's next level (the option cost and the
// base cost, unsigned), the option row (shown while the option costs something), the option's
// mark (shown while the option is on; left as it is while the option costs nothing), the success
// rate of the chosen material (the level row's rate in tenths of a percent, x 0.1 in kRateFormat)
// and the two material tabs. Main thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

class RefineTabPanel;

namespace System
{
class String;
}

namespace NuvraEngine
{
class Component;
class GameObject;
namespace UI
{
class Text;
}
} // namespace NuvraEngine

class RefineCostPanel final : public System::Object
{
public:
    static constexpr const char* kOptionCostName = "OptionCost";
    static constexpr const char* kBaseCostName = "BaseCost";
    static constexpr const char* kRateName = "Rate";
    static constexpr const char* kOptionMarkName = "OptionMark";
    static constexpr const char* kOptionRowName = "OptionRow";
    static constexpr const char* kFirstTabName = "TabOne";
    static constexpr const char* kSecondTabName = "TabZero";
    static constexpr const char* kRateFormat = "{0}%";

    RefineCostPanel();

    // The widgets under the window's object, by name (a missing one stays null); the first tab
    // shows material 1, the second material 0.
    void Bind(NuvraEngine::GameObject* root);
    void Refresh();
    // The rate, then Refresh.
    void RefreshAll();
    // Both tabs, then the rate.
    void RefreshTabs();
    void ShowRate();
    // The rate text of a rate in tenths of a percent.
    static System::String* RateText(uint16_t tenths);
    void ShowCosts();
    void ShowOptionRow();
    void ShowOptionMark();

    NuvraEngine::UI::Text* GetOptionCostText() const { return optionCostText; }
    NuvraEngine::UI::Text* GetBaseCostText() const { return baseCostText; }
    NuvraEngine::UI::Text* GetRateText() const { return rateText; }
    NuvraEngine::Component* GetOptionMark() const { return optionMark; }
    NuvraEngine::GameObject* GetOptionRow() const { return optionRow; }
    RefineTabPanel* GetTab(int32_t index) const { return index == 0 ? firstTab : secondTab; }

    static void RegisterClass(Runtime::ClassBuilder<RefineCostPanel>& builder);

private:
    NuvraEngine::UI::Text* optionCostText = nullptr;
    NuvraEngine::UI::Text* baseCostText = nullptr;
    NuvraEngine::UI::Text* rateText = nullptr;
    NuvraEngine::Component* optionMark = nullptr;
    NuvraEngine::GameObject* optionRow = nullptr;
    RefineTabPanel* firstTab = nullptr;
    RefineTabPanel* secondTab = nullptr;
};
