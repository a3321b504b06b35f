/*
 * Computes a set of shared constants once, on the first call of any accessor, and hands out the
 * same values from then on. They come from the current build configuration, literal texts and
 * number tables, hashed animator names and the screen width. Managed objects are pinned to the
 * life of the process as they are created, and the accessors at the end merely read the finished
 * struct. The build configuration and the screen must therefore be ready before the first accessor
 * call, as later changes to them are not picked up.
 */
#include "game/data/records/GameConst.h"

#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/Screen.h"
#include "game/framework/BuildConfig.h"
#include "game/framework/ChannelConfig.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/System/String.h"

#include <initializer_list>

namespace
{
// Filled once by MakeGameConstValues and read-only afterwards. The struct is const to its readers,
// but the arrays behind its pointers are not: a caller that writes to one changes it for
// everybody.
struct GameConstValues
{
    System::String* serviceAddress;
    System::String* contentFolder;
    System::String* contentHost;
    System::String* baseFolder;
    System::String* channelKey;
    int32_t platformId;
    System::String* quitPageAddress;
    System::String* contentFolderCopy;

    System::String* timeUpText;
    System::String* hoursMinutesSecondsFormat;
    System::String* remainingTimeFormat;
    System::String* dateTimeFormat;
    System::String* fallbackIconName;
    System::String* iconNameFormat;
    System::String* indexedIconNameFormat;
    System::String* panelSpriteName;
    System::String* slotSpriteName;
    System::String* emoticonNameFormat;

    int32_t animBoolParam;
    int32_t animVariantParam;
    int32_t animFloatParamA;
    int32_t animFloatParamB;
    int32_t animTriggerA;
    int32_t animTriggerB;
    int32_t animTriggerC;
    int32_t animTriggerD;
    int32_t animIntParam;
    int32_t animStateHash;

    System::ArrayOf<int32_t>* paidActionIds;
    System::ArrayOf<uint8_t>* positionTable;
    System::ArrayOf<float>* factorTable;
    System::ArrayOf<uint8_t>* kindByteTable;
    System::ArrayOf<uint16_t>* fiveValueTableA;
    System::ArrayOf<uint16_t>* fiveValueTableB;
    System::Array* gridTable;
    System::ArrayOf<uint8_t>* sixByteTable;
    float scaledClampRadius;
};

// Constants live for the process: each managed value is held by a strong handle.
template <class T>
T* KeepConstant(T* value)
{
    // The returned handle is not stored, so nothing can release it later. Use this for values made
    // once, since each call adds another lasting handle.
    Runtime::GCHandle::New(value);
    return value;
}

System::String* ConstantText(const char* text)
{
    return KeepConstant(System::String::NewUtf8(text));
}

int32_t AnimatorParameter(const char* name)
{
    // Only the integer hash is kept, so the temporary string needs no handle. The same helper
    // hashes the state name as well as the parameter names.
    return NuvraEngine::Animator::StringToHash(System::String::NewUtf8(name));
}

// Callers name T explicitly, because a list such as {1, 2, 4} would otherwise be deduced as int
// and give an array of the wrong element type.
template <class T>
System::ArrayOf<T>* ConstantTable(std::initializer_list<T> values)
{
    auto* table = System::ArrayOf<T>::New(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (T value : values)
        table->At(i++) = value;
    return KeepConstant(table);
}

GameConstValues MakeGameConstValues()
{
    // Starts from zeros and nulls, so a field added to the struct but not assigned below reads as
    // 0 or null.
    GameConstValues v{};
    v.serviceAddress = KeepConstant(BuildConfig::GetCurrent()->get_Text1());
    v.contentFolder = KeepConstant(BuildConfig::GetCurrent()->get_PlatformFolder());
    v.contentHost = KeepConstant(BuildConfig::GetCurrent()->get_ServerHost());
    v.baseFolder = KeepConstant(BuildConfig::GetCurrent()->get_EnvironmentPath());
    v.channelKey = KeepConstant(BuildConfig::GetCurrent()->get_ServerListKey());
    // A plain number, so unlike its neighbours it needs no handle.
    v.platformId = BuildConfig::GetCurrent()->get_PlatformNumber();
    v.quitPageAddress = KeepConstant(BuildConfig::GetCurrent()->get_DownloadPageUrl());
    // Both fields point to the same string, which the handle taken for contentFolder already
    // holds.
    v.contentFolderCopy = v.contentFolder;

    v.timeUpText = ConstantText("00:00:00");
    // Hours are not padded here: 1, 5 and 9 give 1:05:09. The next format pads them too and gives
    // 01:05:09.
    v.hoursMinutesSecondsFormat = ConstantText("{0}:{1:D2}:{2:D2}");
    v.remainingTimeFormat = ConstantText("{0:D2}:{1:D2}:{2:D2}");
    // Takes four numbers, each padded to two digits: 3, 7, 9 and 5 give 03-07 09:05.
    v.dateTimeFormat = ConstantText("{0:D2}-{1:D2} {2:D2}:{3:D2}");
    v.fallbackIconName = ConstantText("icon_default");
    // The argument is appended to the prefix, so 12 gives icon_12; the frame and emoticon formats
    // work the same way.
    v.iconNameFormat = ConstantText("icon_{0}");
    v.indexedIconNameFormat = ConstantText("frame_{0}");
    v.panelSpriteName = ConstantText("panel_back");
    v.slotSpriteName = ConstantText("slot_empty");
    v.emoticonNameFormat = ConstantText("emoticon_{0}");

    // These names must match the ones used in the animator controllers, as a hash of any other
    // name finds no parameter or state there.
    v.animBoolParam = AnimatorParameter("InAction");
    v.animVariantParam = AnimatorParameter("Variant");
    v.animFloatParamA = AnimatorParameter("Speed");
    v.animFloatParamB = AnimatorParameter("Move");
    v.animTriggerA = AnimatorParameter("Hit");
    v.animTriggerB = AnimatorParameter("Attack");
    v.animTriggerC = AnimatorParameter("Skill");
    v.animTriggerD = AnimatorParameter("Arrive");
    v.animIntParam = AnimatorParameter("Action");
    v.animStateHash = AnimatorParameter("Idle");

    // Twelve consecutive ids, 62 to 73, without a gap.
    v.paidActionIds = ConstantTable<int32_t>({62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73});
    // Entry i is the single bit 1 << i, so index 3 gives 8; the eight entries cover one byte.
    v.positionTable = ConstantTable<uint8_t>({1, 2, 4, 8, 16, 32, 64, 128});
    // The level factors of the scaled item values: the neutral table.
    v.factorTable = ConstantTable<float>({0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    v.kindByteTable = ConstantTable<uint8_t>({0, 1, 2, 3, 4, 5, 6});
    v.fiveValueTableA = ConstantTable<uint16_t>({1, 2, 3, 4, 5});
    v.fiveValueTableB = ConstantTable<uint16_t>({101, 102, 103, 104, 105});
    // The most experience a slot item holds, by quality (rows 1 to 4) and level (columns 1 to 5).
    static constexpr uint16_t kExperienceCaps[4][5] = {
        {300, 600, 1200, 2400, 4800}, {400, 800, 1600, 3200, 6400}, {500, 1000, 2000, 4000, 8000}, {600, 1200, 2400, 4800, 9600}};
    // A true two-dimensional array, indexed from 0, while quality and level count from 1. The cap
    // for quality 2 at level 3 is therefore at (1, 2), which holds 1600.
    v.gridTable = KeepConstant(System::Array::New2D(Runtime::ClassOf<uint16_t>(), 4, 5));
    for (int32_t row = 0; row < 4; ++row)
    {
        for (int32_t column = 0; column < 5; ++column)
            v.gridTable->At<uint16_t>(row, column) = kExperienceCaps[row][column];
    }
    v.sixByteTable = ConstantTable<uint8_t>({0, 0, 0, 0, 0, 0});
    // 40 units on a screen 1024 wide, scaled in proportion to the width: 1920 gives 75. The width
    // is read once, so a later change of resolution leaves the radius as it was.
    v.scaledClampRadius = static_cast<float>(NuvraEngine::Screen::get_width()) * (1.0f / 1024.0f) * 40.0f;
    return v;
}

const GameConstValues& GameConstants()
{
    // A function-local static is built on first use, and C++ makes other threads wait until it is
    // complete. MakeGameConstValues must not reach a GameConst accessor, directly or through what
    // it calls, because entering this initialisation again while it runs is undefined behaviour.
    static const GameConstValues s_Values = MakeGameConstValues();
    return s_Values;
}
} // namespace

// Each text accessor returns the shared string itself, so repeated calls give the same pointer and
// allocate nothing.
System::String* GameConst::ServiceAddress() { return GameConstants().serviceAddress; }
System::String* GameConst::ContentFolder() { return GameConstants().contentFolder; }
System::String* GameConst::ContentHost() { return GameConstants().contentHost; }
System::String* GameConst::BaseFolder() { return GameConstants().baseFolder; }
System::String* GameConst::ChannelKey() { return GameConstants().channelKey; }
int32_t GameConst::PlatformId() { return GameConstants().platformId; }
System::String* GameConst::QuitPageAddress() { return GameConstants().quitPageAddress; }
System::String* GameConst::ContentFolderCopy() { return GameConstants().contentFolderCopy; }

System::String* GameConst::TimeUpText() { return GameConstants().timeUpText; }
System::String* GameConst::HoursMinutesSecondsFormat() { return GameConstants().hoursMinutesSecondsFormat; }
System::String* GameConst::RemainingTimeFormat() { return GameConstants().remainingTimeFormat; }
System::String* GameConst::DateTimeFormat() { return GameConstants().dateTimeFormat; }
System::String* GameConst::FallbackIconName() { return GameConstants().fallbackIconName; }
System::String* GameConst::IconNameFormat() { return GameConstants().iconNameFormat; }
System::String* GameConst::IndexedIconNameFormat() { return GameConstants().indexedIconNameFormat; }
System::String* GameConst::PanelSpriteName() { return GameConstants().panelSpriteName; }
System::String* GameConst::SlotSpriteName() { return GameConstants().slotSpriteName; }
System::String* GameConst::EmoticonNameFormat() { return GameConstants().emoticonNameFormat; }

// The hashes can be passed wherever the animator accepts an integer id, which avoids hashing the
// name at every call.
int32_t GameConst::AnimBoolParam() { return GameConstants().animBoolParam; }
int32_t GameConst::AnimVariantParam() { return GameConstants().animVariantParam; }
int32_t GameConst::AnimFloatParamA() { return GameConstants().animFloatParamA; }
int32_t GameConst::AnimFloatParamB() { return GameConstants().animFloatParamB; }
int32_t GameConst::AnimTriggerA() { return GameConstants().animTriggerA; }
int32_t GameConst::AnimTriggerB() { return GameConstants().animTriggerB; }
int32_t GameConst::AnimTriggerC() { return GameConstants().animTriggerC; }
int32_t GameConst::AnimTriggerD() { return GameConstants().animTriggerD; }
int32_t GameConst::AnimIntParam() { return GameConstants().animIntParam; }
int32_t GameConst::AnimStateHash() { return GameConstants().animStateHash; }

float GameConst::ScaledClampRadius() { return GameConstants().scaledClampRadius; }

// The tables are returned without a copy; treat them as read-only.
System::ArrayOf<int32_t>* GameConst::PaidActionIds() { return GameConstants().paidActionIds; }
System::ArrayOf<uint8_t>* GameConst::PositionTable() { return GameConstants().positionTable; }
System::ArrayOf<float>* GameConst::FactorTable() { return GameConstants().factorTable; }
System::ArrayOf<uint8_t>* GameConst::KindByteTable() { return GameConstants().kindByteTable; }
System::ArrayOf<uint16_t>* GameConst::FiveValueTableA() { return GameConstants().fiveValueTableA; }
System::ArrayOf<uint16_t>* GameConst::FiveValueTableB() { return GameConstants().fiveValueTableB; }
// Typed as the general array class because it has two dimensions; elements are read with
// At<uint16_t>(row, column), the element type it was created with.
System::Array* GameConst::GridTable() { return GameConstants().gridTable; }
System::ArrayOf<uint8_t>* GameConst::SixByteTable() { return GameConstants().sixByteTable; }
