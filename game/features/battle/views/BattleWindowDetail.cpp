// The unit detail panel's status pips and status icons.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
using P = BattleWindowParts;

// Liveness is asked of the engine object's own boolean conversion instead of comparing the
// pointer, and the methods below test it again before each use of a bound part.
bool DetailLive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// Takes channels from 0 to 255 and gives an opaque colour. The divisor is a float so that 99
// becomes about 0.39; an integer division would give 0.
NuvraEngine::Color Rgba(int r, int g, int b)
{
    return NuvraEngine::Color{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

// The pip kinds' colours: first, second, outline.
const NuvraEngine::Color kPipColours[3][3] = {
    {Rgba(99, 99, 99), Rgba(132, 132, 123), Rgba(30, 13, 6)},
    {Rgba(25, 190, 64), Rgba(238, 255, 92), Rgba(10, 123, 23)},
    {Rgba(199, 25, 25), Rgba(255, 202, 223), Rgba(127, 21, 17)},
};

System::String* Named(const char* prefix, int32_t number)
{
    return System::String::NewUtf8((prefix + std::to_string(number)).c_str());
}

System::String* Named(const char* name)
{
    return System::String::NewUtf8(name);
}
} // namespace

// Fills only the fields that hold nothing live, so a part already bound is kept when this runs
// again. A name that is not found leaves its field dead, and the setters below then skip that
// part.
void BattleWindow::BindDetailParts()
{
    NuvraEngine::GameObject* root = get_gameObject();
    if (!DetailLive(statusText))
        statusText = FindChildComponent<NuvraEngine::UI::Text>(root, Named(P::kStatusText));
    for (int32_t i = 0; i < kPipCount; ++i)
    {
        // The objects are numbered from 1 and the arrays from 0: pipFirst[0] belongs to the object
        // whose name ends in 1.
        NuvraEngine::GameObject* pip = FindNamedObject(root, Named(P::kPipPrefix, i + 1));
        if (!DetailLive(pip))
            continue;
        if (!DetailLive(pipFirst[i]))
            pipFirst[i] = FindChildComponent<NuvraEngine::UI::Graphic>(pip, Named(P::kPipFirst));
        if (!DetailLive(pipSecond[i]))
            pipSecond[i] = FindChildComponent<NuvraEngine::UI::Graphic>(pip, Named(P::kPipSecond));
        // The outline is the Shadow component looked up under the same child name as the second
        // graphic, so renaming that child affects both.
        if (!DetailLive(pipOutline[i]))
            pipOutline[i] = FindChildComponent<NuvraEngine::UI::Shadow>(pip, Named(P::kPipSecond));
    }
    for (int32_t i = 0; i < kStatusIconCount; ++i)
    {
        if (!DetailLive(statusRoots[i]))
            statusRoots[i] = FindNamedObject(root, Named(P::kStatusPrefix, i + 1));
        // This second test catches a root that the search just above failed to find, since the
        // icon and the count are looked up beneath it.
        if (!DetailLive(statusRoots[i]))
            continue;
        if (!DetailLive(statusIcons[i]))
            statusIcons[i] = FindChildComponent<NuvraEngine::UI::Image>(statusRoots[i], Named(P::kStatusIcon));
        if (!DetailLive(statusCounts[i]))
            statusCounts[i] = FindChildComponent<NuvraEngine::UI::Text>(statusRoots[i], Named(P::kStatusCount));
    }
}

// Paints one pip from a row of kPipColours. The index counts from 1, so index 1 paints pip 0, and
// the check on kind keeps the lookup inside the table's three rows.
void BattleWindow::SetStatusPip(int32_t index, int32_t kind)
{
    const int32_t pip = index - 1;
    if (pip < 0 || pip >= kPipCount || kind < 0 || kind > 2)
        return;
    if (DetailLive(pipFirst[pip]))
        pipFirst[pip]->set_color(kPipColours[kind][0]);
    if (DetailLive(pipSecond[pip]))
        pipSecond[pip]->set_color(kPipColours[kind][1]);
    if (DetailLive(pipOutline[pip]))
        pipOutline[pip]->set_effectColor(kPipColours[kind][2]);
}

void BattleWindow::SetStatusIcon(int32_t index, const StatusEffectState& entry)
{
    // Icon entries begin at index 6 in the unit's status list: index 6 is slot 0 and index 8 is
    // slot 2. A lower index gives a negative slot and is ignored.
    const int32_t slot = index - 6;
    if (slot < 0 || slot >= kStatusIconCount)
        return;
    const uint16_t icon = entry.row.iconNumber;
    if (entry.row.id == 0 || icon == 0)
    {
        // Hiding leaves statusShown as it is, so when the same icon number comes back the sprite
        // already set is shown again without a new lookup.
        if (DetailLive(statusRoots[slot]))
            statusRoots[slot]->SetActive(false);
        return;
    }
    // The sprite is fetched only when the icon number differs from the one last recorded for this
    // slot, while the count below is rewritten on each call.
    if (icon != statusShown[slot])
    {
        if (DetailLive(statusIcons[slot]))
            statusIcons[slot]->set_sprite(GameUtil::GetIconSprite(icon));
        statusShown[slot] = icon;
    }
    if (DetailLive(statusCounts[slot]))
        statusCounts[slot]->set_text(System::String::NewUtf8(std::to_string(entry.row.value4).c_str()));
    if (DetailLive(statusRoots[slot]))
        statusRoots[slot]->SetActive(true);
}

// Writes the "no status" text only when no icon root is switched on; pips do not count. It reads
// the active flags that SetStatusIcon sets, so it has to run after the icons are filled.
void BattleWindow::UpdateStatusText()
{
    if (!DetailLive(statusText))
        return;
    bool any = false;
    for (NuvraEngine::GameObject* root : statusRoots)
        any = any || (DetailLive(root) && root->get_activeSelf());
    statusText->set_text(any ? System::String::GetEmpty() : TextUtil::GetText(kNoStatusText));
}

void BattleWindow::FillUnitStatus()
{
    if (!BattleMgr::HasInstance())
        return;
    const BattleManData* unit = BattleMgr::get_Instance()->FindUnitById(selectedUnitId);
    if (unit == nullptr)
        return;
    // Entry 0 is skipped. The loop ends at the unit's last entry or at the last icon slot,
    // whichever comes first.
    for (int32_t i = 1; i < BattleManData::kStatusSlotCount && i < 6 + kStatusIconCount; ++i)
    {
        const StatusEffectState& entry = unit->GetStatusEntry(i);
        // An empty entry gives kind 0, one with the lowest option bit set gives 2, and the rest
        // give 1. Flags of 3 therefore give kind 2, and flags of 2 give kind 1.
        if (i <= kPipCount)
            SetStatusPip(i, entry.row.id == 0 ? 0 : (entry.row.optionFlags & 1) != 0 ? 2 : 1);
        else
            SetStatusIcon(i, entry);
    }
    UpdateStatusText();
}

// Does its work only while the detail panel is switched on, so the caller need not know whether it
// is open.
void BattleWindow::RefreshUnitDetail()
{
    if (DetailLive(detailRoot) && detailRoot->get_activeSelf())
        FillUnitStatus();
}
