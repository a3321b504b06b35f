// GameUtil: the game's static helper class. It has no state of its own; its operations read the
// game's managers, tables and constants.
// - Display texts: values mapped to text ids by fixed rules, each text form returning the text of
//   its id (TextUtil::GetText: empty for id 0 or a missing id) and its id form the id alone;
//   texts composed from formats.
// - Formatting: counts, durations, dates and attribute values as display texts (plain
//   invariant decimal numbers in fixed formats).
// - The world grid: square cells of 45 units over x and z, keyed column × 100 + row; the
//   ground under and around a point (physics ray casts against the ground layer and tag).
// - Animator state kinds and display colours.
// - Bits, bytes and encodings: a flag array keeps position p (counted from 1) in byte (p - 1) / 8
//   under the mask of slot (p - 1) mod 8 of GameConst's eight flag masks; position 0 or a
//   position past 8 x length changes nothing (a null array is the caller's error). A flag byte
//   keeps position k (0 to 7) under the mask of slot k; larger positions change nothing.
//   Plain-data records (trivially copyable structs) go to and from their sequential marshalled
//   bytes through a temporary unmanaged block.
// Main thread, like the managers it reads.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/InteropServices/Marshal.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/TimeSpan.h"

#include <cstdint>

namespace System
{
class Object;
class String;
}

namespace NuvraEngine
{
class Animator;
namespace Events
{
class EngineAction;
template <class T0>
class EngineAction1;
}
class GameObject;
class Sprite;
namespace UI
{
class Button;
}
}

struct MapSceneRow;
struct FinalAttributes;

class GameUtil
{
public:
    // Bits, bytes and encodings.
    static void SetFlag(System::ArrayOf<uint8_t>*& flags, int32_t position);
    static void SetByteFlag(uint8_t& flag, int32_t position);
    static void ClearByteFlag(uint8_t& flag, int32_t position);
    static bool HasAllBits(int32_t value, int32_t mask) { return (value & mask) == mask; }

    template <class T>
    static System::ArrayOf<uint8_t>* RecordToBytes(const T& record)
    {
        using System::InteropServices::Marshal;
        constexpr int32_t size = Marshal::SizeOf<T>();
        void* block = Marshal::AllocHGlobal(size);
        Marshal::StructureToPtr(record, block);
        System::ArrayOf<uint8_t>* bytes = System::ArrayOf<uint8_t>::New(size);
        Marshal::Copy(block, bytes, 0, size);
        Marshal::FreeHGlobal(block);
        return bytes;
    }
    // Fewer bytes than the record's size raise ArgumentOutOfRangeException.
    template <class T>
    static T BytesToRecord(System::ArrayOf<uint8_t>* bytes, const T&)
    {
        using System::InteropServices::Marshal;
        constexpr int32_t size = Marshal::SizeOf<T>();
        void* block = Marshal::AllocHGlobal(size);
        try
        {
            Marshal::Copy(bytes, 0, block, size);
        }
        catch (...)
        {
            Marshal::FreeHGlobal(block);
            throw;
        }
        T record = Marshal::PtrToStructure<T>(block);
        Marshal::FreeHGlobal(block);
        return record;
    }

    // UI sprites by asset name from the UI manager's cache (null when it holds no such asset).
    static NuvraEngine::Sprite* GetIconSprite(uint16_t icon);
    // The icon of the icon record of the id (DataMgr::GetIconRecord; a missing record names icon
    // 0): id 0 the empty sprite (null); without the icon's asset the default sprite
    // (GameConst::FallbackIconName; null when that is missing too).
    static NuvraEngine::Sprite* GetTableIconSprite(uint16_t id);
    // The icon of a status effect: the icon of its status-effect row's icon number (a missing row
    // names icon 0); id 0 the empty sprite (null); without the icon's asset the default sprite
    // (GameConst::FallbackIconName; null when that is missing too).
    static NuvraEngine::Sprite* GetStatusEffectIconSprite(uint16_t id);
    // The item icon of the item's first appearance (ItemAppearanceTables): id 0 the empty sprite
    // (null); an item without an item-table row, without appearances or without the icon asset
    // the default sprite (GameConst::FallbackIconName; null when that is missing too).
    static NuvraEngine::Sprite* GetItemIconSprite(uint16_t id);
    // As GetItemIconSprite with the appearance at index - 1 for index 1, 2 or 3 (else the first);
    // id 0 gives the default sprite.
    static NuvraEngine::Sprite* GetItemIconSpriteAt(uint16_t id, int32_t index);
    // A character's icon: the numbered sprite of its icon number; the default sprite for a
    // character without a record (or before the tables load) or without that asset; null for id 0.
    static NuvraEngine::Sprite* GetCharacterIcon(uint16_t id);
    // A unit type's portrait (the unit types are the character rows): the sprite named "unit_"
    // and the type's icon number; the default sprite for a missing type (or before the tables
    // load) or a missing asset; null (the empty sprite) for id 0.
    static NuvraEngine::Sprite* GetUnitIcon(uint16_t typeId);
    // A unit type's name: the player's own name for type ids 0 to 10 (the player's character),
    // else the text of the type's name text id (empty before the tables load).
    static System::String* GetUnitName(uint16_t typeId);
    // A character's head: the portrait of its look at variant - 1 (variants 1 to 3, else its
    // first look); the default head for id 0, a missing look or a missing asset.
    static NuvraEngine::Sprite* GetHeadSprite(uint16_t characterId, int32_t variant);
    // The frame of a party member's kind: kinds 1 and 2 their own frame, other kinds none.
    static NuvraEngine::Sprite* GetKindFrameSprite(int32_t kind);
    // The name of one of the player's ten portraits, five a set: the set of the flag (0 the first,
    // any other value the second), the portrait of the leader's kind (kinds 1 to 8, two a
    // portrait), the set's default portrait for any other kind.
    static System::String* GetPortraitSpriteName(uint8_t flag, int32_t kind);
    // The numbered-sprite prefix followed by n + 250 (Low: n + 232).
    static NuvraEngine::Sprite* GetNumberedSprite(int32_t n);
    static NuvraEngine::Sprite* GetNumberedSpriteLow(int32_t n);
    // Grades 1 to 5, else the fallback grade name.
    static NuvraEngine::Sprite* GetSpriteByGrade(int32_t grade);
    // Slots 1 to 8; 0 asks for the empty name (null); others the fallback slot name.
    static NuvraEngine::Sprite* GetSpriteBySlot(int32_t slot);
    // Types 101 to 109: the block name; 110 to 115 their own; else the fallback type name.
    static NuvraEngine::Sprite* GetSpriteByType(int32_t type);

    // Display-text ids and texts.
    static uint32_t GetTextIdPlus20947(int32_t n);
    static System::String* GetTextPlus20947(int32_t n);
    static uint32_t GetTextIdPlus20350Or20702(int32_t n);
    static System::String* GetTextPlus20350Or20702(int32_t n);
    static uint32_t GetTextIdPlus20350(int32_t n);
    static System::String* GetTextPlus20350(int32_t n);
    static uint32_t GetTextIdPlus20961(int32_t n);
    static System::String* GetTextPlus20961(int32_t n);
    static uint32_t GetGradeTextId(int32_t n);
    static System::String* GetGradeText(int32_t n);
    static uint32_t GetTextIdPlus69961(int32_t n);
    static System::String* GetTextPlus69961(int32_t n);
    static uint32_t GetTextIdPlus21140(int32_t n);
    static System::String* GetTextPlus21140(int32_t n);
    static uint32_t GetTextIdPlus69986(int32_t n);
    static System::String* GetTextPlus69986(int32_t n);
    static uint32_t GetPrefixTextId(int32_t n);
    static System::String* GetPrefixText(int32_t n);
    static uint32_t GetTextIdBelow9(int32_t n);
    static System::String* GetTextBelow9(int32_t n);
    static uint32_t GetAttributeNameId(int32_t n);
    static System::String* GetAttributeName(int32_t n);
    static uint32_t GetCodeTextId(int32_t n);
    static System::String* GetCodeText(int32_t n);
    static uint32_t GetPairTextId(int32_t a, int32_t b);
    static System::String* GetPairText(int32_t a, int32_t b);
    static uint32_t GetPairText2Id(int32_t a, int32_t b);
    static System::String* GetPairText2(int32_t a, int32_t b);
    static uint32_t GetTierTextId(int32_t n);
    static System::String* GetTierText(int32_t n);
    // Id 20000 for 0, whose text form is the empty text.
    static uint32_t GetTierText2Id(int32_t n);
    static System::String* GetTierText2(int32_t n);
    static uint32_t GetTierText3Id(int32_t n);
    static System::String* GetIndexText(int32_t n);
    static System::String* GetTypeText(int32_t n);
    static System::String* GetTypeText2(int32_t n);
    // The text of GetTypeText2 (n) with the text already known as its argument {0}; a type
    // without a text gives the known text.
    static System::String* GetTypeText2With(int32_t n, System::String* known);

    // The name text of a map row (the named-row table); the empty text for a missing row.
    static System::String* GetRowName(uint16_t rowId);

    // Ids up to GameConst's own-character bound (10) stand for the player's own character: the
    // player's name; larger ids are items: the text of the item's name (a missing item reads as
    // a zero row).
    static System::String* GetNameOf(int32_t id);

    // The message of a server error code (2 to 14) as a tip of the network message style 7
    // (through the prompt manager's tip, TextUtil::ShowTip); other codes show nothing.
    static constexpr int32_t kServerMessageStyle = 7;
    static void ShowServerError(int32_t code);

    // The flag-line format (text 21395) with the text of 21053 + p for the first set flag
    // position p from 1 to 16; the empty text when none is set.
    static System::String* GetFirstFlagText(uint16_t value);
    // Type 0: text 21303; 1: 21288 (flag set) or 21630; 2: 21289 (flag set) or 21631; the text
    // is a format that receives the argument. Other types: the empty text.
    static System::String* FormatTypedText(int32_t type, System::Object* argument, bool flag);

    // Formatting.
    static System::String* FormatTenThousands(uint32_t n);
    static System::String* FormatRemaining(System::DateTime from, System::DateTime to);
    static System::String* FormatDaysAndClock(System::DateTime from, System::DateTime to);
    static System::String* FormatDateTime(System::DateTime value);
    // The date of an OLE Automation day count (strictly between -657435 and 2958466, else
    // ArgumentException) with the kind of the data manager's reference date.
    static System::DateTime FromOADate(double days);
    // Types 0 to 28 and 56: the value; others: value × 0.1, rounded half to even to the digits
    // (0 to 15, else ArgumentOutOfRangeException) with the fraction flag, rounded down without.
    static System::String* FormatAttributeValue(int32_t type, int32_t value, bool fraction, int32_t digits);
    static float GetAttributeDisplayValue(int32_t type, int32_t value, bool fraction, int32_t digits);
    // The percent of a figure of the player's level row (kind 11: the third, 12: the first, 17:
    // the second) rounded up, as a decimal number; other kinds give the past-end text.
    static System::String* FormatLevelPercent(int32_t kind, float percent);

    // Whether the player may interact with a body (rule 1: the scene's characters): false for a
    // null body; otherwise while the player is free to move (WorldStateCheck: no battle, no
    // script, a ready main actor, in a party its leader).
    static bool CanInteract(int32_t rule, System::Object* body);
    // Whether the player may steer the main actor: not in a battle, while an event script runs,
    // while a player state is pending, without a ready main actor model, nor in a party it does
    // not lead (WorldStateCheck's installed states).
    static bool CanControlMainActor();

    // The world grid.
    static constexpr float kGridCellSize = 45.0f;
    static void GetGridCell(float x, float z, uint8_t& column, uint8_t& row);
    static int32_t GetGridKey(float x, float z);
    static int32_t MakeGridKey(int32_t column, int32_t row);

    // The ground.
    static constexpr int32_t kGroundLayer = 30;
    static constexpr char kGroundTag[] = "Ground";
    // The lowest single-precision value: no ground was hit.
    static constexpr float kNoGround = -3.4028235e38f;
    // The point of the first non-trigger hit carrying the ground tag on a ray from (x, 30, z) 40
    // units straight down; the position unchanged when there is none.
    static NuvraEngine::Vector3 GetGroundPoint(NuvraEngine::Vector3 position);
    // (x, the highest ground of the four probes forward, back, left and right at the radius +
    // 0.1, z); (x, 0, z) when none hits.
    static NuvraEngine::Vector3 GetHighestGroundAround(NuvraEngine::Vector3 position, float radius);
    // The height of the ground layer under position + direction × radius, or kNoGround.
    static float ProbeGroundHeight(NuvraEngine::Vector3 position, float radius, NuvraEngine::Vector3 direction);
    // Bit n for every entry n from 0 to 31 (others are skipped); the complement when inverted.
    static int32_t MakeLayerMask(System::ArrayOf<int32_t>* layers, bool invert);

    // Hierarchies and layers. The layer walk reads the child count afresh before every child and
    // goes depth first.
    static void SetLayerRecursively(NuvraEngine::GameObject* gameObject, int32_t layer);
    // Every descendant; the object itself keeps its layer.
    static void SetChildrenLayer(NuvraEngine::GameObject* gameObject, int32_t layer);
    // A clone under the template's parent with its local position, local scale and layer, named
    // when the name is neither null nor empty. A null template raises ArgumentException.
    static NuvraEngine::GameObject* CloneBeside(NuvraEngine::GameObject* original, System::String* name);

    // UI bindings: the button's click event loses its runtime listeners and gets one that calls
    // the callback (with the value given).
    static void BindClick(NuvraEngine::UI::Button* button, NuvraEngine::Events::EngineAction* callback);
    static void BindClickInt(NuvraEngine::UI::Button* button, NuvraEngine::Events::EngineAction1<int32_t>* callback,
                             int32_t value);

    // Animators: nothing happens to an animator that is gone or not active and enabled.
    static void ApplyAnimatorStateKind(NuvraEngine::Animator* animator, int32_t kind);
    static void SetAnimatorSwitch(NuvraEngine::Animator* animator, int32_t value);

    // Links: a type, a target id and an 8-bit argument. Type 1 opens window `target` (argument
    // 255: no arguments, else the one argument); target 42 while stage 101011 is not cleared
    // shows the stage gate's tip (StageRules: text 20543 with the stage's name), a window a show
    // cannot bring up (UIMgr::CanShowWindow) the closed-feature tip (text 20543, style 7); both
    // return without the callback. Type 2 starts event script `target` through the installed
    // starter (none installed: nothing). Other types do nothing. Then the callback, when given,
    // gets the type.
    static constexpr int32_t kLinkFeatureWindow = 42;
    static constexpr uint32_t kClosedFeatureText = 20543;
    static void OpenLinkParts(int32_t type, int32_t target, int32_t argument, void (*callback)(int32_t type));
    // The game's shortcut dispatcher. Kind 2 runs the player's shortcut of the id
    // (PlayerDataMgr::RunShortcut: the travel to that destination); kind 1 opens window `id` as a
    // type-1 link does (argument 255: no arguments, else the one argument; a gated or unknown
    // window shows its tip). The callback, when given, gets the kind once the shortcut led
    // somewhere: 1 for the window opened, 2 for the travel started (the player leaves the
    // current screen, so callers go back to the main screen on 2; a window opened stays on top).
    // A shortcut that led nowhere, and any other kind, does nothing and calls nothing back.
    static constexpr uint8_t kWindowShortcut = 1;
    static constexpr uint8_t kTravelShortcut = 2;
    static void RunShortcut(uint8_t kind, uint16_t id, uint8_t argument, void (*callback)(int32_t result));
    // A packed shortcut, bytes least significant first: the argument, the 16-bit id (bytes 1 and
    // 2), the kind (byte 3).
    static void RunShortcutCode(int32_t code, void (*callback)(int32_t result));
    // A shortcut callback: back to the main screen when the shortcut took the player away (2).
    static void BackToMainWhenTravelled(int32_t result);
    // The event-script start of type-2 links (the script layer installs it; null: none).
    static void SetScriptStarter(void (*starter)(int32_t scriptId));
    // The two numberings of the eight kinds: codes 101, 110-115 and numbers 1-8.
    static int32_t CodeToNumber(int32_t code);
    static int32_t NumberToCode(int32_t number);
    static bool IsIdInUpperRange(int32_t id) { return id >= 20001 && id <= 1000000; }
    static bool IsType3Or4(int32_t value) { return value == 3 || value == 4; }

    // The player's amount of a resource type: 1, 3 (and 11), 4, 5, 16 (and 17), 22, 26, 27, 28
    // and 49 the player's amount of that kind, 6 and 12 the experience of unit row 0
    // (0 while it is empty), 23 the grade byte, 38 the bag capacity, 44 resource 44, 45 and 46 the
    // installed feature amounts (none: 0); every other type 0.
    static uint32_t GetResourceAmount(int32_t type);
    // A feature is closed while its bit (1-based) of the player's feature byte array is clear
    // (also before the server sends the array); closed with show set, text 21751 is shown as a
    // tip of style 7. IsFeatureClosed asks the same of a feature's enumeration value.
    static constexpr uint32_t kFeatureClosedText = 21751;
    static bool IsFeatureSwitchOff(int32_t feature, bool show);
    static bool IsFeatureClosed(int32_t feature, bool show) { return IsFeatureSwitchOff(feature, show); }
    static void SetFeatureAmountSource(uint32_t (*source)(int32_t type));
    // An attribute of an attribute record by type: 1 to 24, 26 and 28 (read as unsigned 16-bit)
    // the value of that code; 25, 27 and others 0.
    static int32_t GetAttributeFromRecord(int32_t type, const FinalAttributes& record);
    // base / 10 x min(100, 50 + 5 x (a / 10)) / 100 in single precision, base the k-th (0 to 4)
    // of the record's five leading values (0 for another k).
    static float ScaleByTenSteps(int32_t steps, const FinalAttributes& record, int32_t k);
    // The level an experience amount reaches from a start level: while the amount covers the
    // level row's need (its first figure) it is spent and the next level's row is read. Past the
    // table's last level the walk stops at the last level reached.
    static int32_t LevelForExperience(uint32_t experience, uint16_t startLevel);

    // Scene flag n of a scene row: position n (1 to 32) of its flag word.
    static bool HasSceneFlag(const MapSceneRow& scene, int32_t flag);
    // The scene flag of the scene row of a map row.
    static bool RowHasSceneFlag(uint16_t rowId, int32_t flag);

    // Colours.
    static NuvraEngine::Color GetGradeColorFromZero(int32_t grade);
};
