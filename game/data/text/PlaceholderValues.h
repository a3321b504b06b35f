// PlaceholderValues: the value of one text placeholder (kind, param), installed as TextUtil's
// value resolver so that TextUtil::ResolveValue and the placeholder expansion reach it. On a
// known kind the result is true and a null value becomes the empty text; on an unknown kind the
// result is false and the value is left as it was. Kinds made so far:
//   0, 108  the value as passed in
//   1       the player's name
//   2 .. 7  the text table's text 21757 + 2 (kind - 2), + 1 when the player's text variant is set
//           (read from the table itself, without placeholder expansion)
//   101     the main actor's name: the enumeration text of kind 4 at the actor's data id (no
//           main actor raises NullReferenceException)
//   102     TextUtil::GetCode102Text of the type of the main character (the character row of the
//           player's first unit row)
//   103     TextUtil::GetCode103Text of that character's class
//           (both read the text table directly: a missing text raises its KeyNotFoundException;
//           no main unit, or one missing from the character table, reads as the zero row)
//   105     the guild's name; kept when it is null or empty
//   106     text 20961 + the role of the guild member who is the player; kept when the player is
//           not among the members
//   107     text 20947 + the guild's first byte; kept while the guild's id is 0
//   111     with two or more arguments: text param followed by the second argument; else kept
//   112     argument param, the empty text when there is no such argument
//   104     text 69500 + v, the empty text for v = 0, with v the status byte of the player's first
//           unit row (the main unit's star rank)
//   201     the decimal UInt16 of the player's keyed value entry of id param
//   202     the decimal UInt16 of the progress value of id param (the quantity by id)
//   301     the kind text of param (kind 0 counts as 100)
//   400     the kind text of param with the value passed in as its argument {0}; a kind
//           without a text keeps the value
//   401     the name of item param (as UInt16) in the colour tag of its grade's colour; an
//           unknown item gives the tag around the empty text in grade 0's colour
//   110     the value kept; the sound param plays (not looping) while the heads-up notices are
//           allowed
// Any other kind, 109 among them, is unknown.
//
// The values of kinds 101, 104 to 107, 110, 202, 301 and 400 live above the data layer (the scene's
// actors, the display texts of the UI helpers, the guild, the audio and the progress values): the
// game installs a source for each at start (SetKindSource); a kind without one counts as unknown.
// Static; main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class Object;
class String;
}

class PlaceholderValues
{
public:
    static constexpr uint32_t kVariantTextBase = 21757;
    // The enumeration kind of the actor names.
    static constexpr uint8_t kActorNameKind = 4;

    // The kinds whose value comes from a source the game installs.
    static constexpr int32_t kSourcedKinds[] = {101, 104, 105, 106, 107, 110, 202, 301, 400};

    // Sets the kind's value from param as the list above says (a kind that keeps the value leaves
    // it as it is); it may raise what its lookup raises.
    using KindSource = void (*)(System::String*& value, int32_t param);
    // Installs the source of one of kSourcedKinds (nullptr removes it); any other kind is ignored.
    static void SetKindSource(int32_t kind, KindSource source);

    static bool Resolve(System::String*& value, int32_t kind, int32_t param, System::ArrayOf<System::Object*>* args);
    // Installs Resolve into TextUtil.
    static void Install();
};
