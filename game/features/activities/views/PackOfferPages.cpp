// ActivityWindow: the pages of the pack offers (kinds 5 and 7): their fixed styling and the
// selected offer filled in from its page.
#include "game/features/activities/views/ActivityWindow.h"

#include "game/features/activities/PackOfferActivity.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/System/String.h"

// Colours as red, green, blue, alpha bytes; kind 5 adds image 5 and text 2; text 6 is centred at
// the top for kind 5, in the middle for kind 7.
void ActivityWindow::StylePackOffers(int32_t kind)
{
    const NuvraEngine::Color gold = ColorOf(247, 242, 83, 255);
    const NuvraEngine::Color mint = ColorOf(168, 255, 185, 200);
    SetTextColor(1, gold);
    SetImageColor(1, ColorOf(17, 34, 31, 255));
    SetImageColor(3, ColorOf(148, 117, 97, 143));
    SetImageRotation(3, 3, 180.0f);
    SetImageColor(4, ColorOf(254, 254, 164, 200));
    if (kind == TierPackActivity::kKind)
        SetImageColor(5, ColorOf(181, 128, 189, 255));
    SetImageColor(6, ColorOf(255, 0, 0, 255));
    SetImageColor(7, ColorOf(61, 150, 95, 255));
    if (kind == TierPackActivity::kKind)
    {
        SetTextStyle(2, 18, 1);
        SetTextColor(2, gold);
    }
    SetTextStyle(3, 22, 4);
    SetTextColor(3, gold);
    SetTextColor(4, mint);
    SetTextStyle(5, 36);
    SetTextColor(5, gold);
    SetTextStyle(6, 20, kind == TierPackActivity::kKind ? 1 : 4, 1.0f);
    SetTextColor(6, mint);
}

void ActivityWindow::ShowPackOffer(const PackOfferPage& page)
{
    if (page.goodsId != 0)
    {
        SetSlotItem(1, page.goodsId, page.goodsQuality);
        SetSlotClick(1, page.goodsClick);
        if (page.goodsCountText != nullptr)
            SetSlotCountText(1, page.goodsCountText);
        else
            SetSlotCount(1, page.goodsCount);
        SetSlotKindMark(1, page.goodsKind);
        SetText(3, page.goodsName);
    }
    if (page.setsBandImage)
        SetImageActive(6, page.bandImageActive);
    for (int32_t i = 0; i < PackOfferPage::kTextCount; ++i)
        if (page.texts[i] != nullptr)
            SetText(i, page.texts[i]);
    SetButtonText(1, TextUtil::GetText(page.buyDone ? PackOfferActivity::kBoughtLabel : PackOfferActivity::kBuyLabel));
    SetButtonSprite(1, System::String::NewUtf8(page.buyDone ? kDisabledButtonSprite : kEnabledButtonSprite));
    SetButtonClick(1, page.buyClick);
}
