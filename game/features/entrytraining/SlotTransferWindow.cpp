/*
 * Holds the selection and booster state of the slot transfer and reacts to the server's one-byte
 * result. OnTransferResult shows the tip, then either keeps the candidate or runs FullRefresh,
 * which clears it. The choice compares the owned count of booster B with rememberedBoosterB, so
 * RememberBoosterCount must have run before a transfer for the comparison to mean anything.
 */
#include "game/features/entrytraining/SlotTransferWindow.h"

#include "game/framework/TextUtil.h"
#include "game/features/bag/BagMgr.h"
#include "platform/runtime/ClassBuilder.h"

namespace
{
// The tips of result codes 1-12.
constexpr uint32_t kTransferResultTexts[12] = {20867, 20868, 68715, 68716, 68717, 68718,
                                               68719, 68720, 68714, 68721, 68722, 68723};
} // namespace

uint32_t SlotTransferWindow::TransferResultText(uint8_t code)
{
    // Code 9 reads index 8 and gives 68714; the range test comes first, so code 0 never becomes
    // index -1.
    return code >= 1 && code <= 12 ? kTransferResultTexts[code - 1] : 0;
}

int32_t SlotTransferWindow::OwnedCount(uint16_t item)
{
    return BagMgr::get_Instance()->CountOfId(item);
}

void SlotTransferWindow::Select(uint8_t entry, uint8_t candidateEntry, uint8_t position)
{
    mainEntry = entry;
    candidate = candidateEntry;
    slotPosition = position;
}

void SlotTransferWindow::SetBoosters(bool a, bool b)
{
    boosterAOn = a;
    boosterBOn = b;
    rateMultiplier = a ? kBoosterAMultiplier : 1.0f;
}

void SlotTransferWindow::RememberBoosterCount()
{
    rememberedBoosterB = OwnedCount(kBoosterB);
}

void SlotTransferWindow::ShowBoosters()
{
    if (OwnedCount(kBoosterA) == 0)
        boosterAOn = false;
    if (OwnedCount(kBoosterB) == 0)
        boosterBOn = false;
}

void SlotTransferWindow::FullRefresh()
{
    // The next step of the main list reloads the main entry; no candidate is chosen.
    lastLine = -1;
    candidate = 0;
    ShowBoosters();
}

void SlotTransferWindow::OnTransferResult(uint8_t code)
{
    if (const uint32_t text = TransferResultText(code))
        TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(text));
    // ShowBoosters clears only the on flags, so the multiplier has to be put back here.
    if (OwnedCount(kBoosterA) == 0)
        rateMultiplier = 1.0f;
    const int32_t boosterB = OwnedCount(kBoosterB);
    // With 3 remembered and 2 owned now, code 4 keeps the candidate; with 3 still owned, or with
    // code 1, the full refresh runs.
    if (code != 1 && boosterB != rememberedBoosterB)
    {
        // A failed transfer that used up a booster B keeps the chosen candidate.
        ShowBoosters();
        rememberedBoosterB = boosterB;
        return;
    }
    rememberedBoosterB = boosterB;
    FullRefresh();
}

void SlotTransferWindow::RegisterClass(Runtime::ClassBuilder<SlotTransferWindow>& builder)
{
    builder.Field("rememberedBoosterB", &SlotTransferWindow::rememberedBoosterB);
    builder.Field("slotPosition", &SlotTransferWindow::slotPosition);
    builder.Field("boosterAOn", &SlotTransferWindow::boosterAOn);
    builder.Field("boosterBOn", &SlotTransferWindow::boosterBOn);
    builder.Field("rateMultiplier", &SlotTransferWindow::rateMultiplier);
    builder.Field("mainEntry", &SlotTransferWindow::mainEntry);
    builder.Field("candidate", &SlotTransferWindow::candidate);
    builder.Field("lastLine", &SlotTransferWindow::lastLine);
}
