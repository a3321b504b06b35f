// ComposeAssetName: the name of a UI asset given by two numbers, a kind and a value, as the data
// tables give icons (a row's icon group and icon id). The kind picks its name and the format that
// combines that name with the value:
//
//   kind  name       format          example (value 7)
//   0     "ui"       "{0}_{1}"       "ui_7"
//   1     "feature"  "{0}_{1}"       "feature_7"
//   2     "item"     "{0}_icon_{1}"  "item_icon_7"
//   3     "unit"     "{0}_head_{1}"  "unit_head_7"
//   4     "skill"    "{0}_{1:D3}"    "skill_007"
//   5     "mark"     "{0}{1}"        "mark7"
//
// The value is written in decimal (a negative one with its sign). Kinds 6 and above, and negative
// kinds, name nothing: the empty text. Stateless; any attached thread.
#pragma once

#include <cstdint>

namespace System
{
class String;
}

System::String* ComposeAssetName(int32_t kind, int32_t value);
