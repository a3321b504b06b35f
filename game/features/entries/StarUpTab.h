// StarUpTab: tab 2 of window 22, where the selected unit's star (1 to 7) rises by one as priced
// action 111 + star (112..117) with the payload {unit, the four material places}. When the
// material unit last placed has more stars than its type's grade + 1 the player confirms first
// in a three-button dialog; at star 7 no request is made. The prices of the six actions are
// asked on every enter. A success stores the new star in the unit's row.
// Not built yet: the page (stars, the stats at both stars, the material slots and their looks,
// the button's state), the material choice through window 16 and the success display's texts,
// model and effects. A plain object owned by window 22; main thread.
#pragma once

#include "game/data/player/PlayerRow.h"
#include "game/features/entries/UnitUpgradeTab.h"

#include <cstdint>

class UnitUpgradeWindow;

class StarUpTab final : public UnitUpgradeTab
{
public:
    static constexpr int32_t kStarSteps = 6;
    static constexpr int32_t kFirstAction = 112;
    static constexpr uint8_t kTopStar = 7;
    static constexpr uint32_t kConfirmTitleText = 69745;
    static constexpr uint32_t kConfirmBodyText = 69746;
    static constexpr uint32_t kFailedText = 980068;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr int32_t kMessageStyle = 7;

    StarUpTab();

    void Enter() override;
    void UnitChanged() override {}
    void Update() override {}

    void OnCostsReceived(bool ok, System::ArrayOf<int32_t>* ids);
    void ConfirmStarUp();
    void OnConfirmed(System::Object* sender, int32_t value);
    void RequestStarUp(const PlayerRow& record);
    void OnActionReady(bool ok, System::ArrayOf<int32_t>* ids);
    void OnStarUpResult(bool ok, int32_t id);
    void ShowResult();
    uint32_t GetStarCost(int32_t step) const { return step >= 0 && step < kStarSteps ? starCosts[step] : 0; }

    bool firstEnter = true;
    int32_t starActions[kStarSteps] = {};
    uint32_t starCosts[kStarSteps] = {};
    // The record the confirmation holds.
    PlayerRow pendingRecord{};

    static void RegisterClass(Runtime::ClassBuilder<StarUpTab>& builder);
};

void RegisterStarUpTabClasses(Runtime::Image* game);
