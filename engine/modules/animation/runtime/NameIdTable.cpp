/*
 * Pairs each built-in value name with the CRC-32 of its text and hands out the finished array. The
 * name list is the single source: the table's constructor walks it once, and the accessor returns
 * a pointer into that one static object. Callers address entries by number, so an entry's position
 * is what identifies it.
 */
#include "engine/modules/animation/runtime/NameIdTable.h"

#include "engine/core/Utilities/HashCRC32.h"

#include <cstring>

namespace quorvin
{

namespace
{
// Inserting or moving a name shifts the indices after it, so the header's constants must move too.
// A new name also needs kNameIdCount raised; a count larger than the list would leave null entries
// at the end for std::strlen to read through.
constexpr const char* kNames[kNameIdCount] = {
    "T",
    "Q",
    "S",
    "A",
    "B",
    "C",
    "D",
    "E",
    "X",
    "Y",
    "Z",
    "W",
    "Result",
    "Min",
    "Max",
    "Value",
    "MinMin",
    "MinMax",
    "MaxMin",
    "MaxMax",
    "In",
    "Out",
    "RangeA",
    "RangeB",
    "RangeC",
    "RangeD",
    "RangeE",
    "WeightA",
    "WeightB",
    "WeightC",
    "WeightD",
    "WeightE",
    "OutA",
    "OutB",
    "OutC",
    "OutD",
    "OutE",
    "Num",
    "Den",
    "Rem",
    "DampTime",
    "DeltaTime",
    "PreviousValue",
    "GravityWeight",
    "SrcRefX",
    "DstRefX",
    "SrcPivotX",
    "DstPivotX",
    "RefWeight",
    "PivotWeight",
    "XI",
    "XO",
    "Condition",
    "StateTime",
    "StateSpeed",
    "StateExitTime",
    "DoTransition",
    "NextStateStartTime",
    "TransitionDuration",
    "TransitionOffset",
    "TransitionStartTime",
    "StateMachineWeight",
    "TransitionTime",
    "BlendWeight",
    "StateWeight",
    "StabilizeFeet",
    "RootX",
    "LeftFoot.WeightT",
    "LeftFoot.WeightR",
    "RightFoot.WeightT",
    "RightFoot.WeightR",
    "ComputeSource",
    "LookAt",
    "LeftFootX",
    "RightFootX",
    "LeftFootSpeedT",
    "LeftFootSpeedQ",
    "RightFootSpeedT",
    "RightFootSpeedQ",
    "LeftFootStableT",
    "LeftFootStableQ",
    "RightFootStableT",
    "RightFootStableQ",
    "RootSpeedT",
    "RootSpeedQ",
    "RootStableT",
    "RootStableQ",
    "LeftFootProjX",
    "RightFootProjX",
    "PlantFeet",
    "LeftFootSafeX",
    "RightFootSafeX",
    "PositionX",
    "PositionY",
    "PositionZ",
    "QuaternionX",
    "QuaternionY",
    "QuaternionZ",
    "QuaternionW",
    "ScaleX",
    "ScaleY",
    "ScaleZ",
    "DynamicCurve",
};

struct Table
{
    NameId entries[kNameIdCount];

    Table()
    {
        // The hash covers strlen bytes, so the terminating zero is not part of the ID.
        for (uint32_t i = 0; i < kNameIdCount; ++i)
            entries[i] = NameId{ComputeCRC32(kNames[i], std::strlen(kNames[i])), kNames[i]};
    }
};
} // namespace

const NameId* GetNameIdTable()
{
    static const Table table;
    return table.entries;
}

} // namespace quorvin
