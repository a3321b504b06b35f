// The server's grant pushes (3/100): a kind byte, a count byte, then that many items of a 16-bit
// id and a 32-bit amount. Sent whenever the player receives something; the kind names the feature
// that granted it, and the list goes to that feature: kind 1, a battle's rewards, to the battle
// result window's manager. A count past the items the body holds
// keeps the whole items there are; a body without a count is an empty list, still routed. Kinds
// 3, 12 and 20 show the reward list (titles 20634, 20181), kind 17 goes to the slot board (its
// reward tips and list), kind 29 to the step chain (window 77, while shown), kind 22 to the
// character slots of window 12; the other kinds' features are not built yet, and a grant of theirs is logged as
// such. After every grant the level-notice queue may show its next item (OnTriggered). Main
// thread.
#pragma once

struct Packet;

namespace GrantHandlers
{
void Register();
void OnGrants(Packet& packet);
} // namespace GrantHandlers
