/*
 * Shows the player's tier on one window and keeps no figures of its own between refreshes.
 * InitWidgets finds the parts first, and both OnShow and OnVisible lead to Refresh, which blanks
 * the display and asks TierTableMgr for the figures. The answer comes back through a delegate to
 * OnTierData, which fills the texts and the bar and moves the list to the player's row. The small
 * helpers in the unnamed namespace let each step pass over a part that was not found.
 */
#include "game/features/shop/views/TierProgressWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"
#include "game/framework/LocalImageCache.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/progress/ProgressListMgr.h"
#include "game/features/progress/TierTableMgr.h"
#include "game/features/shop/ShopText.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <string>

using NuvraEngine::Object;

namespace
{
System::String* TierUtf8(const char* text) { return System::String::NewUtf8(text); }

// The labels may be null after InitWidgets, so the test lets callers write without checking each
// one.
void SetTierWindowText(NuvraEngine::UI::Text* label, System::String* text)
{
    if (Object::op_Implicit(label))
        label->set_text(text);
}

// Switches the whole object of the label, so its place and text are kept while it is hidden.
void SetTextShown(NuvraEngine::UI::Text* label, bool shown)
{
    if (Object::op_Implicit(label))
        label->get_gameObject()->SetActive(shown);
}

void SetFill(NuvraEngine::UI::Image* bar, float fill)
{
    if (Object::op_Implicit(bar))
        bar->set_fillAmount(fill);
}
} // namespace

// The tier number is not read: each tier name gets the same colour table entry.
void TierProgressWindow::ApplyTierStyle(int32_t, NuvraEngine::UI::Text* text)
{
    if (Object::op_Implicit(text))
        text->set_color(ColorTable::Entry(kTierNameColour));
}

System::String* TierProgressWindow::GetWindowName() { return TierUtf8("UI083TierProgress"); }

// The lookups must come before InitList, which works on the tierList found here. The later calls
// rely on these pointers and do not search again.
void TierProgressWindow::InitWidgets()
{
    NuvraEngine::GameObject* self = get_gameObject();
    const auto text = [self](const char* name) { return FindChildComponent<NuvraEngine::UI::Text>(self, TierUtf8(name)); };
    picture = FindChildComponent<NuvraEngine::UI::RawImage>(self, TierUtf8(kPictureName));
    tierText = text(kTierName);
    nextTierText = text(kNextTierName);
    remainingText = text(kRemainingName);
    progressText = text(kProgressName);
    progressBar = FindChildComponent<NuvraEngine::UI::Image>(self, TierUtf8(kBarName));
    tierList = FindChildComponent<LoopScrollList>(self, TierUtf8(kListName));
    InitList();
}

// The list is initialised before it is given its count. The 20 rows are fixed, so a refresh never
// sets the count again and only scrolls and redraws.
void TierProgressWindow::InitList()
{
    if (!Object::op_Implicit(tierList))
        return;
    tierList->EnsureInit();
    tierList->SetItemCount(1, kRowCount);
}

void TierProgressWindow::OnShow(System::ArrayOf<int32_t>*) { Refresh(); }

// Hiding the window asks for nothing; becoming visible again fetches fresh figures.
void TierProgressWindow::OnVisible(bool visible)
{
    if (visible)
        Refresh();
}

// The display is cleared before the request is made. In the other order, an answer delivered
// inside the RequestTiers call would be wiped at once.
void TierProgressWindow::Refresh()
{
    if (Object::op_Implicit(picture))
        LocalImageCache::LoadImage(TierUtf8(kPictureFile), picture, true);
    System::String* empty = TextUtil::GetEmptyText();
    SetTierWindowText(tierText, empty);
    SetTierWindowText(nextTierText, empty);
    SetTierWindowText(progressText, empty);
    SetFill(progressBar, 0.0f);
    // The remaining text is hidden, not emptied, and only an answer below the top tier shows it
    // again.
    SetTextShown(remainingText, false);
    // The delegate is bound to this window, so the answer arrives as a call of OnTierData on this
    // object.
    TierTableMgr::get_Instance()->RequestTiers(static_cast<TierCallback*>(
        System::Delegate::Of<&TierProgressWindow::OnTierData>(Runtime::ClassOf<TierCallback>(), this)));
}

// Fills the window in one of two ways. Below tier 20 it shows the next tier, the points missing
// and a partial bar; otherwise it hides those two texts and shows a full bar. Both ways end by
// scrolling the list. It can run for any number of answers, so each branch sets the visibility of
// both optional texts itself.
void TierProgressWindow::OnTierData(int32_t tierValue, int32_t pointsValue, int32_t nextValue, int32_t topValue)
{
    // The figures are the server's unsigned values.
    const auto tier = static_cast<uint32_t>(tierValue);
    const auto points = static_cast<uint32_t>(pointsValue);
    const auto next = static_cast<uint32_t>(nextValue);
    const auto top = static_cast<uint32_t>(topValue);
    const int32_t nextTier = std::min(tierValue + 1, kTopTier);
    SetFill(progressBar, 0.0f);
    SetTierWindowText(tierText, GameUtil::GetTierText(tierValue));
    ApplyTierStyle(tierValue, tierText);
    // The comparison is unsigned, so a value with the top bit set counts as a high tier and takes
    // the branch below, not this one.
    if (tier < static_cast<uint32_t>(kTopTier))
    {
        // Points past the threshold (the server's table lags a promotion) need nothing more.
        const uint32_t remaining = points < next ? next - points : 0;
        // The digits are used only for their number, which places the next tier's name. With 350
        // points and a threshold of 500, 150 remain, which is three digits.
        const std::string digits = std::to_string(remaining);
        SetTextShown(nextTierText, true);
        SetTextShown(remainingText, true);
        SetTierWindowText(nextTierText, GameUtil::GetTierText(nextTier));
        // The name is moved to make room for the figure before it: three digits put it at x = 12 *
        // 3 + 128 = 164, one digit at 140. The position must be worked out on each answer, because
        // the number of digits changes.
        NuvraEngine::RectTransform* nextRect = Object::op_Implicit(nextTierText) ? nextTierText->get_rectTransform() : nullptr;
        if (Object::op_Implicit(nextRect))
            nextRect->set_anchoredPosition(
                NuvraEngine::Vector2{kDigitWidth * static_cast<float>(digits.size()) + kNextTierX, kNextTierY});
        ApplyTierStyle(nextTier, nextTierText);
        // Both texts are shared with other windows, whose rows carry "{0}" markers.
        SetTierWindowText(remainingText,
                          TextUtil::GetFormattedText(kRemainingText, ShopText::Args({Runtime::Box<uint32_t>(remaining)})));
        SetTierWindowText(progressText, TextUtil::GetFormattedText(kProgressText, ShopText::Args({Runtime::Box<uint32_t>(points),
                                                                                                   Runtime::Box<uint32_t>(next)})));
        // The division is done in floats, as whole numbers would give 0 for any unfinished tier:
        // 350 of 500 fills 0.7 of the bar.
        SetFill(progressBar, static_cast<float>(points) / static_cast<float>(next));
        // Rows are numbered from 1, so tier 0 has no row of its own and the list goes to row 1.
        ScrollToTier(std::max(tierValue, 1));
        return;
    }
    // The next tier's text is not touched by Refresh's hiding, so it has to be hidden here as
    // well.
    SetTextShown(nextTierText, false);
    SetTextShown(remainingText, false);
    // The threshold of the last entry stands on both sides, so the player's own points are not
    // shown here and the next threshold is not used.
    SetTierWindowText(progressText, TextUtil::GetFormattedText(kProgressText, ShopText::Args({Runtime::Box<uint32_t>(top),
                                                                                               Runtime::Box<uint32_t>(top)})));
    SetFill(progressBar, 1.0f);
    ScrollToTier(tierValue);
}

// The row is a tier number counted from 1. The rows are drawn again after the move, and the calls
// from OnTierData thereby redraw them for the new figures too.
void TierProgressWindow::ScrollToTier(int32_t row)
{
    if (!Object::op_Implicit(tierList))
        return;
    tierList->ScrollToItem(1, row);
    tierList->RefreshItems();
}

void TierProgressWindow::NextLine()
{
    if (!Object::op_Implicit(tierList))
        return;
    const int32_t line = tierList->GetFirstVisibleLine();
    if (line + 2 > kRowCount)
        return;
    tierList->ScrollToItem(1, line + 2);
    tierList->RefreshItems();
}

void TierProgressWindow::PreviousLine()
{
    if (!Object::op_Implicit(tierList))
        return;
    const int32_t line = tierList->GetFirstVisibleLine();
    if (line < 1)
        return;
    tierList->ScrollToItem(1, line);
    tierList->RefreshItems();
}

void TierProgressWindow::BackToMain() { UIMgr::get_Instance()->BackToMain(); }

void TierProgressWindow::Back() { UIMgr::get_Instance()->GoBack(); }

void TierProgressWindow::OpenWindow78() { StepChainMgr::get_Instance()->SetWindow78Shown(0); }

// The runtime knows these members by the strings given here, which are separate from the C++
// names. Only the parts and the parameterless handlers are listed; the show and answer path is
// not.
void TierProgressWindow::RegisterClass(Runtime::ClassBuilder<TierProgressWindow>& builder)
{
    builder.Field("picture", &TierProgressWindow::picture);
    builder.Field("tierText", &TierProgressWindow::tierText);
    builder.Field("nextTierText", &TierProgressWindow::nextTierText);
    builder.Field("remainingText", &TierProgressWindow::remainingText);
    builder.Field("progressText", &TierProgressWindow::progressText);
    builder.Field("progressBar", &TierProgressWindow::progressBar);
    builder.Field("tierList", &TierProgressWindow::tierList);
    builder.Method<&TierProgressWindow::BackToMain>("BackToMain");
    builder.Method<&TierProgressWindow::Back>("Back");
    builder.Method<&TierProgressWindow::NextLine>("NextLine");
    builder.Method<&TierProgressWindow::PreviousLine>("PreviousLine");
    builder.Method<&TierProgressWindow::OpenWindow78>("OpenWindow78");
}

void RegisterTierProgressWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work below, so a call that comes back here during the registration returns at
    // once.
    s_Registered = true;
    // The tier table's answer comes through its callback class.
    RegisterProgressClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<TierProgressWindow, WindowBase>(game, "", "TierProgressWindow");
}
