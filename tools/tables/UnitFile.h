// UnitFile: a character for the attribute calculation written as text, one statement a line
// ('#' starts a comment, blank lines are skipped):
//   unit <id> <kind> <grade> <level> <stage>      (required, once)
//   points <p1> <p2> <p3> <p4> <p5>               own points for codes 1, 2, 4, 3, 5
//   skill <id> <level>                            in list order, at most 255
//   item <position 0-9> <id> <level> <factor> [values <v>...] [gems <code>:<value>...]
//   special <id> <level> <factor> [values <v>...] [gems <code>:<value>...]
//   position <byte>   addend <n>   mask <byte>    the position byte, combat power addend and
//                                                 unlocked bonus slots
//   block <0-6> <code> <value>                    adds value at code to that bonus block
// Numbers are decimal and must fit their fields; at most 16 values and 16 gems an item. Parse
// builds the managed records (the runtime must be running) or reports the first bad line.
#pragma once

#include "game/data/AttributeSets.h"

#include <string>

struct UnitFileContent
{
    UnitRecord unit;
    UnitSources sources;
    FinalAttributes final;
};

namespace UnitFile
{
// The file's bytes (at most 64 KiB) parsed; false with "line N: reason" in error.
bool Parse(const std::string& text, UnitFileContent& content, std::string& error);
} // namespace UnitFile
