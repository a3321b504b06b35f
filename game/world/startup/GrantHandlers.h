// The server's grant pushes (3/100): a kind byte, a count byte, then that many items of a 16-bit
// id and a 32-bit amount. Sent whenever the player receives something; the kind names the feature
// that granted it, and the list goes to that feature: kind 1, a battle's rewards, to the battle
// result window's manager. A count past the items the body holds
// keeps the whole items there are; a body without a count is an empty list, still routed. Kinds
// 3, 12 and 20 show the reward list (titles 20634, 20181), kind 17 goes to the slot board (its
// reward tips and list), kind 29 to the step chain (window 77, while shown), kind 22 to the
// character slots of window 12; kinds 4-10, 16, 30, 31 and those outside 1-31 are told in the
// chat's system channel (ChatMgr::PostNotices); kind 24 posts heads-up notice 7 of text 21481
// with the first item's name and amount (nothing for an empty list); the kinds that only apply
// the grant (13 to 15, 21, 23, 25 to 27) do what every grant does below; kinds 18 and 19, whose
// features are not built yet, are logged as such. The kinds that apply the grant to the player's data (5, 13 to 15,
// 23, 25 to 29 and 31; 30 applies it quietly) tell the player what came in: each listed item
// with an amount and a named item row floats across window 9 as "+<amount> <name>" in the gain
// colour, one line below the other (at most kMaxFloatTexts), and window 9 opens. After every
// grant the level-notice queue may show its next item (OnTriggered). Main thread.
#pragma once

#include <cstdint>

struct Packet;

namespace GrantHandlers
{
constexpr int32_t kMaxFloatTexts = 6;
constexpr float kFloatTextStep = 40.0f;
constexpr int32_t kItemNoticeKind = 7;
constexpr uint32_t kItemNoticeText = 21481;

void Register();
// Whether a grant of the kind floats its items across window 9.
bool FloatsItems(uint8_t kind);
void OnGrants(Packet& packet);
} // namespace GrantHandlers
