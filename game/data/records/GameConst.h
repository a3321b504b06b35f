// GameConst: the game's fixed values. The numbers are compile-time constants. Everything else
// (the build profile's values, fixed texts, animator parameter identifiers, the fixed tables
// and the screen-scaled radius) is set once by the class initialiser, which runs at the first
// read of any of them, in this order: the seven profile values (each fetched from
// BuildConfig::GetCurrent), ContentFolderCopy, the fixed texts, the animator identifiers
// (Animator::StringToHash of fixed names), the tables, ScaledClampRadius (from the screen
// width at that moment). Nothing changes them afterwards. Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

class GameConst
{
public:
    // Profile values of the build.
    static System::String* ServiceAddress();
    static System::String* ContentFolder();
    static System::String* ContentHost();
    static System::String* BaseFolder();
    static System::String* ChannelKey();
    static int32_t PlatformId();
    static System::String* QuitPageAddress();
    static System::String* ContentFolderCopy();

    // Fixed texts.
    static System::String* TimeUpText();
    static System::String* HoursMinutesSecondsFormat();
    static System::String* RemainingTimeFormat();
    static System::String* DateTimeFormat();
    static System::String* FallbackIconName();
    static System::String* IconNameFormat();
    static System::String* IndexedIconNameFormat();
    static System::String* PanelSpriteName();
    static System::String* SlotSpriteName();
    // The chat's emoticon sprites by number ({0}).
    static System::String* EmoticonNameFormat();

    // Animator parameter identifiers.
    static int32_t AnimBoolParam();
    static int32_t AnimVariantParam();
    static int32_t AnimFloatParamA();
    static int32_t AnimFloatParamB();
    static int32_t AnimTriggerA();
    static int32_t AnimTriggerB();
    static int32_t AnimTriggerC();
    static int32_t AnimTriggerD();
    static int32_t AnimIntParam();
    // The identifier of the state that animator state kind 15 plays.
    static int32_t AnimStateHash();

    // Numbers.
    static constexpr uint8_t ItemBonusCount = 4;
    static constexpr uint8_t ItemRefCount = 2;
    static constexpr uint8_t ItemExtraTextCount = 2;
    static constexpr uint8_t StepCheckCount = 8;
    static constexpr uint8_t ShownLevelCap = 5;
    static constexpr uint8_t LowIdLimit = 50;
    static constexpr uint8_t SpecialEntryKind = 7;
    static constexpr uint16_t FixedRowId = 6512;
    static constexpr uint8_t CategoryStepCount = 5;
    static constexpr uint8_t CategoryEntryCount = 2;
    static constexpr uint8_t ParamSetValueCount = 5;
    static constexpr uint8_t ParamSetEntryCount = 4;
    static constexpr uint8_t ItemListLength = 12;
    static constexpr uint8_t CharacterModelCount = 3;
    static constexpr uint8_t CharacterListLengthA = 2;
    static constexpr uint8_t CharacterListLengthB = 3;
    static constexpr uint8_t CharacterIntListLength = 4;
    static constexpr uint8_t OwnCharacterIdLimit = 10;
    static constexpr uint16_t TextLengthLimit = 300;
    static constexpr uint16_t PlayerEntryCapacity = 100;
    static constexpr uint8_t SlotGroupCount = 3;
    static constexpr uint8_t SlotPairCount = 6;
    static constexpr uint8_t PairArrayLength = 2;
    static constexpr uint8_t AddedOffset = 12;
    static constexpr uint16_t ProfileStateCount = 72;
    // Screen width x (1 / 1024) x 40, taken when the class initialises.
    static float ScaledClampRadius();

    // Fixed tables (shared arrays: read them, do not write them).
    static System::ArrayOf<int32_t>* PaidActionIds();
    // The bit masks of flag slots 0 to 7 (1, 2, 4 ... 128): flag position p (from 1) is byte
    // (p - 1) / 8 under entry (p - 1) mod 8.
    static System::ArrayOf<uint8_t>* PositionTable();
    static System::ArrayOf<float>* FactorTable();
    static System::ArrayOf<uint8_t>* KindByteTable();
    static System::ArrayOf<uint16_t>* FiveValueTableA();
    // The five models window 110's play chooses among (model ids).
    static System::ArrayOf<uint16_t>* FiveValueTableB();
    // A two-dimensional array of 4 x 5 uint16: readers take [b - 1, a - 1] (At<uint16_t>); the
    // slot items' experience caps by quality b and level a.
    static System::Array* GridTable();
    static System::ArrayOf<uint8_t>* SixByteTable();
};
