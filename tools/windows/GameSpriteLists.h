// The UI sprites the game's lookups name (GameUtil's icon, portrait, grade, slot and frame
// sprites), drawn for a bundle without art: each a shape and hue of its kind, the hue turned by
// its number, with its number's digits on it. Item icons ("item_<n>", boxes) and unit portraits
// ("unit_<n>", discs), ability icons ("icon_<n>", discs, with "icon_0" for an entry without a
// group) and the battle's portraits
// ("portrait_<n>" of four digits, discs, with "portrait_0000" for a unit the data lacks) for the
// numbers asked, the fallback icon (GameConst::FallbackIconName, a
// grey box with a 0), the default head ("head_0"), the player's portraits ("leader_a0" to
// "leader_a4" and "leader_b0" to "leader_b4", discs), grade frames "grade_1" to "grade_5" and the
// fallback "grade_0" (clear boxes with a rim of the grade's colour), kind frames "frame_kind1" and
// "frame_kind2", slot-kind icons "slot_1" to "slot_8" and "slot_0", stage marks "stage_a" to
// "stage_c", the second ability icons ("icon2_<n>"), the numbered sprites "num_232" to "num_505"
// (GameUtil's GetNumberedSprite and GetNumberedSpriteLow of a byte), and the fixed and prefixed
// names the windows' and cells' lookups ask for, each by what its name says: buttons and toggle
// or tab states as dark sliced boxes under a light rim (grey when off), empty entries as dark boxes with a grey rim,
// frames and backs as clear rims, every other name a disc of its own hue; prefixed names for the
// numbers 0 to 5.
//
// The bundle holds the seven sprite lists the UI sprite cache preloads (UIAssetCache::
// kSpriteListNames): the item icons in "spritelist_item", the portraits, ability icons, heads,
// the player's portraits, fallback and slot icons in "spritelist_icon", the grade, kind and stage
// frames in "spritelist_frame", the named sprites in "spritelist_common" (the glow frames in
// "spritelist_effect"), the numbered ones in "spritelist_number", "spritelist_anim" empty. Each
// list's sprites are packed by the engine's atlas packer into one atlas texture named after the
// list ("uiatlas_item" ...; more, "uiatlas_item_2" ..., where the device's texture size is too
// small). Main thread, with the game's UI classes registered (the sprite-list class).
#pragma once

#include "tools/ui/UISpriteSet.h"

#include <cstdint>
#include <string>
#include <vector>

struct GameSpriteNumbers
{
    std::vector<uint16_t> itemIcons;
    std::vector<uint16_t> unitIcons;
    std::vector<uint16_t> abilityIcons;
    // The battle's portrait pictures (the icon records' picture numbers).
    std::vector<uint16_t> portraitPictures;
};

// The specs of every sprite named above, in list order: item icons, then the icon list's, then
// the frame list's, then the others'. A repeated number or name is drawn once.
std::vector<UISpriteSpec> GameSpriteSpecs(const GameSpriteNumbers& numbers);
// The sprite-list bundle's bytes from the sprites' specs (empty with `error` on failure).
std::vector<uint8_t> BuildGameSpriteBundle(const GameSpriteNumbers& numbers, std::string& error);
bool WriteGameSpriteBundleFile(const std::string& path, const GameSpriteNumbers& numbers, std::string& error);
