/*
 * Answers a paired line's questions about one entry by its position and forwards presses to the
 * installed handler. Each lookup checks the position itself, so callers may ask for one outside
 * the list.
 */
#include "game/ui/cells/PairListMgr.h"

#include "engine/ui/Image.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

namespace
{
void ShowPairAsset(NuvraEngine::UI::Image* image, System::String* name)
{
    if (NuvraEngine::Object::op_Implicit(image) && !System::String::IsNullOrEmpty(name))
        image->set_sprite(UIMgr::GetCachedAsset(name));
}
} // namespace

System::String* PairListMgr::GetLabel(int32_t index) const
{
    // The order matters: Has also rejects a null array, so the entry is read only after it passed.
    // An entry without a label gives the same empty text as a position outside the list.
    if (!Has(index) || entries->Data()[index].label == nullptr)
        return TextUtil::GetEmptyText();
    return entries->Data()[index].label;
}

void PairListMgr::FillCell(int32_t index, NuvraEngine::UI::Image* icon, NuvraEngine::UI::Image* picture) const
{
    if (!Has(index))
        return;
    ShowPairAsset(icon, entries->Data()[index].icon);
    ShowPairAsset(picture, entries->Data()[index].picture);
}

int32_t PairListMgr::GetClickValue(int32_t index) const
{
    // An entry may itself carry 0, so a 0 does not prove that the position was outside the list.
    return Has(index) ? entries->Data()[index].clickValue : 0;
}

void PairListMgr::Click(int32_t value)
{
    if (s_Click != nullptr)
        s_Click(value);
}

void PairEntry::RegisterClass(Runtime::ClassBuilder<PairEntry>& builder)
{
    builder.Field("label", &PairEntry::label, Runtime::kFieldPublic);
    builder.Field("icon", &PairEntry::icon, Runtime::kFieldPublic);
    builder.Field("picture", &PairEntry::picture, Runtime::kFieldPublic);
    builder.Field("clickValue", &PairEntry::clickValue, Runtime::kFieldPublic);
}

void PairListMgr::RegisterClass(Runtime::ClassBuilder<PairListMgr>& builder)
{
    builder.Field("entries", &PairListMgr::entries);
}
