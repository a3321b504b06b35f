/*
 * Shows the state of a counted purchase and starts its two actions while keeping no figures of its
 * own: a redraw reads CountedPurchaseMgr afresh. Refresh writes every label but the tier line at
 * once; that one waits for TierTableMgr's callback. The attempt button goes straight to the
 * manager, whereas buying takes two steps, a price request and then OnBuyPrice with the answer.
 * InitWidgets has to find the labels first, since SetText passes over a null one.
 */
#include "game/features/shop/views/ExtraAttemptWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/UIMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/progress/TierTableMgr.h"
#include "game/features/shop/CountedPurchaseMgr.h"
#include "game/features/shop/ShopText.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>

using NuvraEngine::Object;

namespace
{
System::String* Utf8(const std::string& text) { return System::String::NewUtf8(text.c_str()); }

void SetText(NuvraEngine::UI::Text* label, System::String* text)
{
    if (Object::op_Implicit(label))
        label->set_text(text);
}
} // namespace

System::String* ExtraAttemptWindow::GetWindowName() { return get_gameObject()->get_name(); }

void ExtraAttemptWindow::InitWidgets()
{
    NuvraEngine::GameObject* self = get_gameObject();
    const auto text = [self](const char* name) { return FindChildComponent<NuvraEngine::UI::Text>(self, Utf8(name)); };
    countText = text(kCountName);
    priceText = text(kPriceName);
    valueText = text(kValueName);
    remainingText = text(kRemainingName);
    tierText = text(kTierName);
    CountedPurchaseMgr::get_Instance()->Changes().AddListener(this);
}

void ExtraAttemptWindow::OnVisible(bool visible)
{
    if (!visible)
        return;
    // Joined before the redraw, so a change raised after Refresh has read the figures still brings
    // another redraw.
    CountedPurchaseMgr::get_Instance()->Changes().AddListener(this);
    Refresh();
}

void ExtraAttemptWindow::OnDestroy()
{
    // Tested first so that closing down never calls get_Instance when the manager is already gone.
    if (CountedPurchaseMgr::HasInstance())
        CountedPurchaseMgr::get_Instance()->Changes().RemoveListener(this);
}

void ExtraAttemptWindow::Refresh()
{
    const CountedPurchaseMgr* counted = CountedPurchaseMgr::get_Instance();
    SetText(priceText, Utf8(std::to_string(counted->CostA)));
    SetText(valueText, Utf8(std::to_string(counted->ValueA)));
    // Used and total travel as one string argument: 2 used of 5 gives "2/5", so the text needs a
    // single placeholder for both.
    const std::string count = std::to_string(counted->UsedCount) + kCountSeparator + std::to_string(counted->MaxCount);
    SetText(countText, TextUtil::GetText(kCountText, ShopText::Args({Utf8(count)})));
    SetText(remainingText, TextUtil::GetText(kRemainingText, ShopText::Args({Runtime::Box<int32_t>(counted->GetRemaining())})));
    TierTableMgr::get_Instance()->RequestTiers(
        static_cast<TierCallback*>(System::Delegate::Of<&ExtraAttemptWindow::OnTierData>(Runtime::ClassOf<TierCallback>(), this)));
}

// Only the tier index is taken from the answer. ExtraValue is read when the answer arrives, not
// when Refresh asked, so the line shows the manager's value of that moment.
void ExtraAttemptWindow::OnTierData(int32_t tier, int32_t, int32_t, int32_t)
{
    SetText(tierText, TextUtil::GetText(kTierText, ShopText::Args({Runtime::Box<int32_t>(tier),
                                                                    Runtime::Box<uint8_t>(CountedPurchaseMgr::get_Instance()->ExtraValue)})));
}

void ExtraAttemptWindow::Back() { UIMgr::get_Instance()->GoBack(); }

void ExtraAttemptWindow::OnAttempt()
{
    CountedPurchaseMgr* counted = CountedPurchaseMgr::get_Instance();
    // Set before the branch, so the manager holds the attempt mode whether the attempt runs or the
    // no-attempt offer appears.
    counted->LastAction = kAttemptMode;
    if (counted->HasAttemptLeft())
        counted->PerformAttempt();
    else
        counted->ShowNoAttempt();
}

void ExtraAttemptWindow::OnBuy()
{
    PaidActionMgr::get_Instance()->RequestOne(
        CountedPurchaseMgr::kActionB,
        static_cast<IdsCallback*>(System::Delegate::Of<&ExtraAttemptWindow::OnBuyPrice>(Runtime::ClassOf<IdsCallback>(), this)),
        true, 0);
}

// A failed request leaves CostB and LastAction as they were and opens nothing. The attempts are
// checked here rather than at the click, so one used up while the request was under way leads to
// the offer instead of the confirmation.
void ExtraAttemptWindow::OnBuyPrice(bool ok, System::ArrayOf<int32_t>*)
{
    if (!ok)
        return;
    CountedPurchaseMgr* counted = CountedPurchaseMgr::get_Instance();
    // The price must be stored before ConfirmPurchase, which runs after this answer and not after
    // the click.
    counted->CostB = PaidActionMgr::get_Instance()->GetCostAmount(CountedPurchaseMgr::kActionB);
    counted->LastAction = kPurchaseMode;
    if (counted->HasAttemptLeft())
        counted->ConfirmPurchase();
    else
        counted->ShowNoAttempt();
}

void ExtraAttemptWindow::RegisterClass(Runtime::ClassBuilder<ExtraAttemptWindow>& builder)
{
    builder.Field("countText", &ExtraAttemptWindow::countText);
    builder.Field("priceText", &ExtraAttemptWindow::priceText);
    builder.Field("valueText", &ExtraAttemptWindow::valueText);
    builder.Field("remainingText", &ExtraAttemptWindow::remainingText);
    builder.Field("tierText", &ExtraAttemptWindow::tierText);
    builder.Method<&ExtraAttemptWindow::Back>("Back");
    builder.Method<&ExtraAttemptWindow::OnAttempt>("OnAttempt");
    builder.Method<&ExtraAttemptWindow::OnBuy>("OnBuy");
    // OnDestroy overrides nothing in this class, so it is registered by name like the button
    // handlers; the virtual methods are not listed.
    builder.Method<&ExtraAttemptWindow::OnDestroy>("OnDestroy");
}

void RegisterExtraAttemptWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ExtraAttemptWindow, WindowBase>(game, "", "ExtraAttemptWindow");
}
