#include "tools/windows/GameSpriteLists.h"

#include "game/data/records/GameConst.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIComponentClasses.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UISpriteListFixture.h"
#include "tools/windows/WindowPrefabWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace
{
using Shape = UISpriteSpec::Shape;

// The list each sprite goes to.
enum class SpriteList
{
    Item,
    Icon,
    Frame,
    Common,
    Effect,
    Number,
};

// The fixed names the windows' and cells' lookups ask the UI sprite cache for (beside GameUtil's
// composed ones), each drawn by the kind its name says (NamedKind).
constexpr const char* kNamedSprites[] = {
    "ability_empty", "advance_button_off", "advance_button_on", "advance_level_max", "bag_cell_locked", "bag_cell_over", "bag_popup_button_off",
    "bag_popup_button_on", "bag_popup_make", "bag_popup_refine", "bag_popup_use", "btn_disabled", "btn_enabled",
    "btn_entry_levelmax", "btn_entry_levelup", "btn_level_claim", "btn_level_claimed", "btn_levelup_on",
    "btn_refine_off", "btn_refine_on", "btn_unlock_action", "btn_unlock_level", "btn_upgrade_off", "btn_upgrade_on",
    "button_alternate", "button_normal", "button_off", "button_on", "card_action_block", "card_action_details",
    "card_action_duel", "card_action_expel", "card_action_friend", "card_action_guild", "card_action_party",
    "card_action_rank", "card_action_spare", "card_action_whisper", "catalog_level_locked", "catalog_level_open",
    "cell_badge_new", "cell_badge_ready", "cell_icon_placeholder", "cell_kind_116", "cell_kind_154",
    "collection_slot_lock", "compose_arrow_side", "compose_arrow_straight", "compose_not_ready", "compose_ready",
    "draw_button_off", "draw_button_paid", "draw_button_ticket", "formation_empty", "formation_empty_team",
    "formation_lock", "frame_entry_kind_a", "frame_entry_kind_b", "frame_entry_kind_c", "guild_name_free",
    "guild_name_taken", "guild_right_off", "guild_right_on", "help_topics_label", "icon_teleport", "item_slot_empty",
    "mark_kind116", "mark_kind154", "market_title_sell", "member_activity_closed", "member_activity_open",
    "member_activity_paid", "portrait_blank", "rank_avatar_1", "rank_avatar_2", "rank_avatar_other",
    "recycle_slot_empty", "skill_empty", "slot_empty", "slot_frame_empty", "slot_item_empty", "slot_train_deco_1",
    "slot_train_deco_2", "slot_train_deco_3", "slot_train_placeholder", "stage_badge_2", "stage_badge_3",
    "stage_button_closed", "stage_button_open", "stage_chest_closed", "stage_chest_opened", "stage_frame_plain",
    "stage_frame_special", "talent_icon_default", "talent_learn_off", "talent_learn_on", "talent_link_diagonal",
    "talent_link_straight", "target_backdrop", "target_banner", "task_slot_claimed", "task_slot_open",
    "timed_task_bonus_frame", "timed_task_button_done", "timed_task_button_ready", "title_slot_end", "toggle_off",
    "toggle_on", "tracker_scene_button", "tracker_world_button", "train_currency", "train_currency_main",
    "train_slot_frame", "train_slot_frame_main", "type_0", "type_110", "type_111", "type_112", "type_113",
    "type_114", "type_115", "type_block", "unit_refine_target_back", "unit_training_back",
    // The unit functions' icons of the function menu (window 21).
    "function_levelup", "function_advance", "function_workshop", "function_skilltree", "function_freeaction",
    "function_grade", "function_training",
    // The map window's (window 41) area marker.
    "mapmark_area",
    // Window 12's figures', currencies' and prices' icons.
    "EntryFigureA", "EntryFigureB", "EntryCurrencyA", "EntryCurrencyB", "EntryPriceA", "EntryPriceB", "EntryPriceFinish"};
// The prefixes the lookups put a number after (a grade, kind, set or step the data gives), drawn
// for the numbers 0 to kPrefixedCount - 1; the ability icons' second set ("icon2_<n>") is drawn
// for the ability numbers.
constexpr const char* kPrefixedSprites[] = {"advance_level_", "card_grade_",     "char_type_",   "choice_icon_",
                                            "collection_set_", "feature_icon_",  "fx_glow_",     "guide_picture_",
                                            "name_badge_",    "page_item_icon_", "shop_goods_",  "speech_bubble_",
                                            "title_frame_",   "waypoint_icon_", "mapmark_kind",  "mapmark_quest",
                                            "star_"};
constexpr int kPrefixedCount = 6;
// The numbered sprites GameUtil's GetNumberedSprite (n + 250) and GetNumberedSpriteLow (n + 232)
// name for a byte n: "num_232" to "num_505".
constexpr int kFirstNumbered = 232;
constexpr int kLastNumbered = 505;
// The largest side of a list's atlas texture.
constexpr int kAtlasSize = 2048;

struct DrawnSprite
{
    UISpriteSpec spec;
    SpriteList list;
};

// A full-value colour of the hue (degrees), at the saturation given.
ColorRGBA32 Hue(float degrees, float saturation, uint8_t alpha = 255)
{
    const float h = std::fmod(degrees, 360.0f) / 60.0f;
    const float x = 1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f);
    float r = 0, g = 0, b = 0;
    switch (int(h))
    {
    case 0: r = 1, g = x; break;
    case 1: r = x, g = 1; break;
    case 2: g = 1, b = x; break;
    case 3: g = x, b = 1; break;
    case 4: r = x, b = 1; break;
    default: r = 1, b = x; break;
    }
    auto channel = [saturation](float c) { return uint8_t(std::lround(255.0f * (1.0f - saturation * (1.0f - c)))); };
    return ColorRGBA32(channel(r), channel(g), channel(b), alpha);
}

// The kind's shape at the hue its number turns to, labelled with the number.
UISpriteSpec Drawn(std::string name, int size, Shape shape, float baseHue, int number, const std::string& label)
{
    UISpriteSpec spec;
    spec.name = std::move(name);
    spec.width = spec.height = size;
    spec.shape = shape;
    const float hue = baseHue + float(number % 12) * 30.0f;
    spec.fill = Hue(hue, 0.55f);
    spec.edge = ColorRGBA32(20, 20, 30, 255);
    spec.label = label;
    return spec;
}

// A frame: clear inside a rim of the hue, 4 pixels wide, sliced.
UISpriteSpec Frame(std::string name, float hue, const std::string& label)
{
    UISpriteSpec spec;
    spec.name = std::move(name);
    spec.width = spec.height = 64;
    spec.border = Vector4f(4, 4, 4, 4);
    spec.fill = ColorRGBA32(0, 0, 0, 0);
    spec.edge = Hue(hue, 0.8f);
    spec.label = label;
    return spec;
}

bool Has(const std::string& name, const char* part)
{
    return name.find(part) != std::string::npos;
}

// The digits a name ends with ("" for none).
std::string TrailingDigits(const std::string& name)
{
    size_t at = name.size();
    while (at > 0 && name[at - 1] >= '0' && name[at - 1] <= '9')
        --at;
    return name.substr(at);
}

// A stable hue of a name (FNV-1a over its bytes).
float NameHue(const std::string& name)
{
    uint32_t hash = 2166136261u;
    for (char c : name)
        hash = (hash ^ uint8_t(c)) * 16777619u;
    return float(hash % 360u);
}

// A sprite by what its name says it is: a button ("button", "btn_") or a toggle or tab state
// ("toggle_") is a sliced 96 x 40 dark box under a light rim (dark gold when on, dark blue for a
// toggle, dark grey when off, disabled, closed or claimed), so that the near-white or grey label
// and tint a window gives a live or idle button read on it; an empty entry ("empty", "placeholder", "blank", "lock") a dark 64 x 64 box with a grey
// rim; a heading's label a dark 128 x 40 plate; a frame, back or banner a clear sliced 64 x 64
// rim; every other name a disc of its hue.
// A name that ends in digits carries them.
DrawnSprite NamedKind(const std::string& name, SpriteList list)
{
    const std::string digits = TrailingDigits(name);
    const bool off = Has(name, "_off") || Has(name, "disabled") || Has(name, "closed") || Has(name, "claimed") ||
                     Has(name, "taken") || Has(name, "not_ready") || Has(name, "locked");
    if (Has(name, "button") || name.rfind("btn_", 0) == 0 || name.rfind("toggle_", 0) == 0)
    {
        UISpriteSpec spec;
        spec.name = name;
        spec.width = 96;
        spec.height = 40;
        spec.border = Vector4f(6, 6, 6, 6);
        const bool toggle = name.rfind("toggle_", 0) == 0;
        spec.fill = off ? ColorRGBA32(60, 60, 70, 255) : toggle ? ColorRGBA32(30, 60, 110, 255) : ColorRGBA32(90, 64, 20, 255);
        spec.edge = off ? ColorRGBA32(120, 120, 130, 255) : ColorRGBA32(200, 160, 80, 255);
        return {spec, list};
    }
    // A heading's label plate ("_label"): a 128 x 40 dark box under a light rim, the heading's text
    // over it.
    if (Has(name, "_label"))
    {
        UISpriteSpec spec;
        spec.name = name;
        spec.width = 128;
        spec.height = 40;
        spec.border = Vector4f(6, 6, 6, 6);
        spec.fill = ColorRGBA32(40, 52, 78, 255);
        spec.edge = ColorRGBA32(150, 160, 190, 255);
        return {spec, list};
    }
    if (Has(name, "empty") || Has(name, "placeholder") || Has(name, "blank") || Has(name, "lock"))
    {
        UISpriteSpec spec;
        spec.name = name;
        spec.width = spec.height = 64;
        spec.border = Vector4f(4, 4, 4, 4);
        spec.fill = ColorRGBA32(45, 45, 55, 255);
        spec.edge = ColorRGBA32(140, 140, 150, 255);
        return {spec, list};
    }
    if (Has(name, "frame") || Has(name, "back") || Has(name, "banner") || Has(name, "bubble"))
        return {Frame(name, NameHue(name), digits), list};
    return {Drawn(name, 48, Shape::Disc, NameHue(name), 0, digits), list};
}

std::vector<DrawnSprite> DrawnSprites(const GameSpriteNumbers& numbers)
{
    std::vector<DrawnSprite> sprites;
    for (uint16_t icon : std::set<uint16_t>(numbers.itemIcons.begin(), numbers.itemIcons.end()))
        sprites.push_back({Drawn("item_" + std::to_string(icon), 64, Shape::Box, 30.0f, icon, std::to_string(icon)),
                           SpriteList::Item});
    for (uint16_t icon : std::set<uint16_t>(numbers.unitIcons.begin(), numbers.unitIcons.end()))
        sprites.push_back({Drawn("unit_" + std::to_string(icon), 64, Shape::Disc, 200.0f, icon, std::to_string(icon)),
                           SpriteList::Icon});
    // Icon 0 is always drawn: the group icon of an entry without a group (a window's zeroed entry
    // when its list is empty).
    std::set<uint16_t> abilityIcons(numbers.abilityIcons.begin(), numbers.abilityIcons.end());
    abilityIcons.insert(0);
    for (uint16_t icon : abilityIcons)
        sprites.push_back({Drawn("icon_" + std::to_string(icon), 48, Shape::Disc, 260.0f, icon, std::to_string(icon)),
                           SpriteList::Icon});
    std::set<uint16_t> pictures(numbers.portraitPictures.begin(), numbers.portraitPictures.end());
    pictures.insert(0);
    for (uint16_t picture : pictures)
    {
        char name[24];
        std::snprintf(name, sizeof name, "portrait_%04u", unsigned(picture));
        sprites.push_back({Drawn(name, 64, Shape::Disc, 330.0f, picture, std::to_string(picture)), SpriteList::Icon});
    }
    UISpriteSpec fallback = Drawn(System::String::ToUtf8(GameConst::FallbackIconName()), 64, Shape::Box, 0.0f, 0, "0");
    fallback.fill = ColorRGBA32(150, 150, 150, 255);
    sprites.push_back({fallback, SpriteList::Icon});
    sprites.push_back({Drawn("head_0", 64, Shape::Disc, 120.0f, 0, "0"), SpriteList::Icon});
    // The player's portraits (GetPortraitSpriteName): the two sets, five each.
    for (int set = 0; set < 2; ++set)
        for (int portrait = 0; portrait <= 4; ++portrait)
            sprites.push_back({Drawn(std::string("leader_") + (set == 0 ? "a" : "b") + std::to_string(portrait), 64, Shape::Disc,
                                     set == 0 ? 40.0f : 300.0f, portrait, std::to_string(portrait)),
                               SpriteList::Icon});
    for (int slot = 0; slot <= 8; ++slot)
        sprites.push_back(
            {Drawn("slot_" + std::to_string(slot), 32, Shape::Disc, 90.0f, slot, std::to_string(slot)), SpriteList::Icon});
    // Grades from grey (0, the fallback) through green, blue, purple, orange to red.
    const float gradeHues[6] = {0.0f, 120.0f, 210.0f, 280.0f, 30.0f, 0.0f};
    for (int grade = 0; grade <= 5; ++grade)
    {
        UISpriteSpec frame = Frame("grade_" + std::to_string(grade), gradeHues[grade], "");
        if (grade == 0)
            frame.edge = ColorRGBA32(150, 150, 150, 255);
        sprites.push_back({frame, SpriteList::Frame});
    }
    for (int kind = 1; kind <= 2; ++kind)
        sprites.push_back({Frame("frame_kind" + std::to_string(kind), kind == 1 ? 50.0f : 180.0f, ""), SpriteList::Frame});
    const char* stages[3] = {"a", "b", "c"};
    for (int stage = 0; stage < 3; ++stage)
        sprites.push_back({Frame(std::string("stage_") + stages[stage], 300.0f + 20.0f * float(stage), std::to_string(stage + 1)),
                           SpriteList::Frame});
    for (uint16_t icon : std::set<uint16_t>(numbers.abilityIcons.begin(), numbers.abilityIcons.end()))
        sprites.push_back({Drawn("icon2_" + std::to_string(icon), 48, Shape::Box, 260.0f, icon, std::to_string(icon)),
                           SpriteList::Icon});
    // The area map's grid cells (MapWindow::GetCellSpriteName, cell sprite types 1 to 6): ground
    // tiles of six greens and browns under a dark edge.
    for (int type = 1; type <= 6; ++type)
    {
        UISpriteSpec tile = Drawn("mapcell_" + std::to_string(type), 48, Shape::Box, 60.0f + 15.0f * float(type), 0, "");
        tile.edge = ColorRGBA32(40, 56, 40, 255);
        sprites.push_back({tile, SpriteList::Common});
    }
    for (const char* name : kNamedSprites)
        sprites.push_back(NamedKind(name, SpriteList::Common));
    for (const char* prefix : kPrefixedSprites)
        for (int n = 0; n < kPrefixedCount; ++n)
            sprites.push_back(NamedKind(prefix + std::to_string(n), Has(prefix, "fx_") ? SpriteList::Effect : SpriteList::Common));
    for (int n = kFirstNumbered; n <= kLastNumbered; ++n)
        sprites.push_back({Drawn("num_" + std::to_string(n), 40, Shape::Box, 160.0f, n, std::to_string(n)), SpriteList::Number});
    // A name two kinds give is drawn once, by the first.
    std::set<std::string> seen;
    sprites.erase(std::remove_if(sprites.begin(), sprites.end(),
                                 [&seen](const DrawnSprite& sprite) { return !seen.insert(sprite.spec.name).second; }),
                  sprites.end());
    return sprites;
}
// Packs the sprites named into atlas textures of at most kAtlasSize on a side: all into one
// named `atlas` when they fit, else as many as fit into it and the rest into "<atlas>_2", "_3" ...
// in order; false when a single sprite does not fit.
bool PackInAtlases(UISpriteSet& set, const std::string& atlas, const std::vector<std::string>& names)
{
    size_t from = 0;
    for (int part = 1; from < names.size(); ++part)
    {
        const std::string name = part == 1 ? atlas : atlas + "_" + std::to_string(part);
        size_t count = names.size() - from;
        while (count > 0 &&
               !set.PackAtlas(name, std::vector<std::string>(names.begin() + long(from), names.begin() + long(from + count)),
                              kAtlasSize))
            count /= 2;
        if (count == 0)
            return false;
        from += count;
    }
    return true;
}
} // namespace

std::vector<UISpriteSpec> GameSpriteSpecs(const GameSpriteNumbers& numbers)
{
    std::vector<UISpriteSpec> specs;
    for (DrawnSprite& sprite : DrawnSprites(numbers))
        specs.push_back(std::move(sprite.spec));
    return specs;
}

std::vector<uint8_t> BuildGameSpriteBundle(const GameSpriteNumbers& numbers, std::string& error)
{
    // The sprite-list class and the engine's sprite classes the lists are written with.
    RegisterGameUIComponentClasses();
    UISpriteSet set;
    std::vector<UISpriteListSpec> lists(UIAssetCache::kSpriteListCount);
    for (int32_t i = 0; i < UIAssetCache::kSpriteListCount; ++i)
        lists[size_t(i)].name = UIAssetCache::kSpriteListNames[i];
    // The lists of the item icons, the icon list's sprites, the frames, the common sprites, the
    // effects and the numbered sprites (by their place among the preload's names).
    const size_t listOf[6] = {2, 1, 3, 0, 4, 5};
    std::vector<std::vector<std::string>> names(lists.size());
    for (const DrawnSprite& sprite : DrawnSprites(numbers))
    {
        NuvraEngine::Sprite* made = set.Add(sprite.spec);
        if (made == nullptr)
        {
            error = "cannot draw the UI sprite " + sprite.spec.name;
            return {};
        }
        lists[listOf[size_t(sprite.list)]].sprites.push_back(made);
        names[listOf[size_t(sprite.list)]].push_back(sprite.spec.name);
    }
    // Each list's sprites in one atlas texture named after the list ("spritelist_icon" on
    // "uiatlas_icon"), or in as few as the device's texture size takes.
    for (size_t i = 0; i < lists.size(); ++i)
    {
        const std::string atlas = "uiatlas_" + lists[i].name.substr(lists[i].name.find('_') + 1);
        if (!PackInAtlases(set, atlas, names[i]))
        {
            error = "cannot pack the UI sprites of " + lists[i].name + " into " + atlas;
            return {};
        }
    }
    return BuildUISpriteListBundle("uisprites", set, lists, error);
}

bool WriteGameSpriteBundleFile(const std::string& path, const GameSpriteNumbers& numbers, std::string& error)
{
    // The prefab writer's file step lends a scripting manager when the process has none (the
    // sprite lists are written from their script views).
    static const GameSpriteNumbers* s_Numbers = nullptr;
    s_Numbers = &numbers;
    const bool written = WritePrefabBundleFile(
        path, [](std::string& failure) { return BuildGameSpriteBundle(*s_Numbers, failure); }, error);
    s_Numbers = nullptr;
    return written;
}
