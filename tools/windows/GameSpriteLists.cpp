#include "tools/windows/GameSpriteLists.h"

#include "game/data/records/GameConst.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIComponentClasses.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UISpriteListFixture.h"
#include "tools/windows/WindowPrefabWriter.h"

#include <algorithm>
#include <cmath>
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
};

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

std::vector<DrawnSprite> DrawnSprites(const GameSpriteNumbers& numbers)
{
    std::vector<DrawnSprite> sprites;
    for (uint16_t icon : std::set<uint16_t>(numbers.itemIcons.begin(), numbers.itemIcons.end()))
        sprites.push_back({Drawn("item_" + std::to_string(icon), 64, Shape::Box, 30.0f, icon, std::to_string(icon)),
                           SpriteList::Item});
    for (uint16_t icon : std::set<uint16_t>(numbers.unitIcons.begin(), numbers.unitIcons.end()))
        sprites.push_back({Drawn("unit_" + std::to_string(icon), 64, Shape::Disc, 200.0f, icon, std::to_string(icon)),
                           SpriteList::Icon});
    for (uint16_t icon : std::set<uint16_t>(numbers.abilityIcons.begin(), numbers.abilityIcons.end()))
        sprites.push_back({Drawn("icon_" + std::to_string(icon), 48, Shape::Disc, 260.0f, icon, std::to_string(icon)),
                           SpriteList::Icon});
    UISpriteSpec fallback = Drawn(System::String::ToUtf8(GameConst::FallbackIconName()), 64, Shape::Box, 0.0f, 0, "0");
    fallback.fill = ColorRGBA32(150, 150, 150, 255);
    sprites.push_back({fallback, SpriteList::Icon});
    sprites.push_back({Drawn("head_0", 64, Shape::Disc, 120.0f, 0, "0"), SpriteList::Icon});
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
    return sprites;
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
    // The lists of the item icons, the icon list's sprites and the frames (by their place among
    // the preload's names).
    const size_t listOf[3] = {2, 1, 3};
    for (const DrawnSprite& sprite : DrawnSprites(numbers))
    {
        NuvraEngine::Sprite* made = set.Add(sprite.spec);
        if (made == nullptr)
        {
            error = "cannot draw the UI sprite " + sprite.spec.name;
            return {};
        }
        lists[listOf[size_t(sprite.list)]].sprites.push_back(made);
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
