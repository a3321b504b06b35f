/*
 * Fills the window's two number texts, each behind its own check so that a missing one does not
 * stop the other, and names both fields for the runtime.
 */
#include "game/windows/talents/TalentTreeWindow.h"

#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/windows/talents/SkillTreeMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

#include <string>

void TalentTreeWindow::ShowPoints()
{
    // Both counts are made signed before the subtraction, so a total of 10 with 12 spent gives -2,
    // which selects the fixed text rather than a printed number.
    const int32_t remaining = static_cast<int32_t>(SkillTreeMgr::GetPointTotal()) -
                              static_cast<int32_t>(SkillTreeMgr::GetSpentPoints());
    if (NuvraEngine::Object::op_Implicit(remainingPointsText))
        remainingPointsText->set_text(
            System::String::NewUtf8(remaining >= 0 ? std::to_string(remaining).c_str() : kOverspentText));
    if (NuvraEngine::Object::op_Implicit(currencyText))
        currencyText->set_text(System::String::NewUtf8(
            std::to_string(PlayerDataMgr::get_Instance()->GetResourceAmount(kCurrencyType)).c_str()));
}

void TalentTreeWindow::RegisterClass(Runtime::ClassBuilder<TalentTreeWindow>& builder)
{
    builder.Field("remainingPointsText", &TalentTreeWindow::remainingPointsText);
    builder.Field("currencyText", &TalentTreeWindow::currencyText);
}
