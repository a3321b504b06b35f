#include "tools/windows/bench/FrameCheck.h"

#include "engine/gfx/camera/Camera.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/events/EventInterfaces.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace
{
using NuvraEngine::UI::Graphic;

// A rectangle in frame pixels, bottom-left origin, not clamped to the frame.
struct PixelRect
{
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float Area() const { return std::max(0.0f, x1 - x0) * std::max(0.0f, y1 - y0); }
};

PixelRect RectOf(NuvraEngine::Transform* transform, const FrameShot& shot)
{
    auto* corners = System::ArrayOf<NuvraEngine::Vector3>::New(4);
    static_cast<NuvraEngine::RectTransform*>(transform)->GetWorldCorners(corners);
    PixelRect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (int32_t i = 0; i < 4; ++i)
    {
        const NuvraEngine::Vector3& c = corners->At(i);
        Vector3f screen(c.x, c.y, c.z);
        if (shot.camera != nullptr)
            shot.camera->WorldToScreenPoint(Vector3f(c.x, c.y, c.z), screen);
        r.x0 = std::min(r.x0, screen.x);
        r.y0 = std::min(r.y0, screen.y);
        r.x1 = std::max(r.x1, screen.x);
        r.y1 = std::max(r.y1, screen.y);
    }
    return r;
}

// The part of r that the masks above the element let through (a mask clips its children to its
// rectangle).
PixelRect ClippedByMasks(NuvraEngine::Transform* at, PixelRect r, NuvraEngine::Transform* root, const FrameShot& shot)
{
    for (NuvraEngine::Transform* up = at->get_parent(); up != nullptr && up != root; up = up->get_parent())
    {
        auto* mask = up->GetComponent<NuvraEngine::UI::Mask>();
        auto* rectMask = up->GetComponent<NuvraEngine::UI::RectMask2D>();
        if ((mask == nullptr || !mask->get_enabled()) && (rectMask == nullptr || !rectMask->get_enabled()))
            continue;
        const PixelRect m = RectOf(up, shot);
        r = {std::max(r.x0, m.x0), std::max(r.y0, m.y0), std::min(r.x1, m.x1), std::min(r.y1, m.y1)};
    }
    return r;
}

std::string PathOf(NuvraEngine::Transform* at, NuvraEngine::Transform* root)
{
    std::string path;
    for (; at != nullptr && at != root; at = at->get_parent())
    {
        const std::string name = System::String::ToUtf8(at->get_gameObject()->get_name());
        path = path.empty() ? name : name + "/" + path;
    }
    return path;
}

bool Visible(Graphic* graphic)
{
    return graphic->get_enabled() && graphic->get_color().a > 0.01f;
}

std::string TextOf(NuvraEngine::UI::Text* text)
{
    System::String* value = text->get_text();
    return value == nullptr ? std::string() : System::String::ToUtf8(value);
}

// The median of each channel of the rectangle's pixels that are not of the text's colour (within
// 24 a channel), 0..1; the text's colour when every pixel is. False when the rectangle has no
// pixel on the frame.
bool MedianAround(const FrameShot& shot, const PixelRect& r, const float* ink, float* median)
{
    const int x0 = std::clamp(int(std::floor(r.x0)), 0, shot.width), x1 = std::clamp(int(std::ceil(r.x1)), 0, shot.width);
    const int y0 = std::clamp(int(std::floor(r.y0)), 0, shot.height), y1 = std::clamp(int(std::ceil(r.y1)), 0, shot.height);
    if (x1 <= x0 || y1 <= y0)
        return false;
    int inkLevel[3];
    for (int c = 0; c < 3; ++c)
        inkLevel[c] = int(std::lround(ink[c] * 255));
    // Each channel's levels counted: the median is the level where the count passes half.
    std::array<std::array<int, 256>, 3> levels{};
    int count = 0;
    for (int y = y0; y < y1; ++y)
    {
        const uint8_t* p = shot.pixels->data() + (size_t(y) * shot.width + x0) * 4;
        for (int x = x0; x < x1; ++x, p += 4)
        {
            if (std::abs(int(p[0]) - inkLevel[0]) <= 24 && std::abs(int(p[1]) - inkLevel[1]) <= 24 &&
                std::abs(int(p[2]) - inkLevel[2]) <= 24)
                continue;
            for (int c = 0; c < 3; ++c)
                ++levels[c][p[c]];
            ++count;
        }
    }
    if (count == 0)
    {
        std::copy(ink, ink + 3, median);
        return true;
    }
    for (int c = 0; c < 3; ++c)
    {
        int level = 0;
        for (int below = levels[c][0]; below <= count / 2; below += levels[c][++level])
        {
        }
        median[c] = level / 255.0f;
    }
    return true;
}

bool EndsInEllipsis(const std::string& text)
{
    auto ends = [&](const std::string& tail) {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    };
    return ends("...") || ends("\xE2\x80\xA6");
}

// The sprite an image draws: its override sprite when one is set, else its own.
NuvraEngine::Sprite* DrawnSprite(const NuvraEngine::UI::Image* image)
{
    NuvraEngine::Sprite* sprite = image->get_overrideSprite();
    return NuvraEngine::Object::op_Implicit(sprite) ? sprite : nullptr;
}

bool HasCaptionOrIcon(NuvraEngine::Component* control)
{
    NuvraEngine::GameObject* own = control->get_gameObject();
    auto* texts = own->GetComponentsInChildren<NuvraEngine::UI::Text>(false);
    for (int32_t i = 0; i < texts->GetLength(); ++i)
        if (Visible(texts->At(i)) && !TextOf(texts->At(i)).empty())
            return true;
    auto* images = own->GetComponentsInChildren<NuvraEngine::UI::Image>(false);
    for (int32_t i = 0; i < images->GetLength(); ++i)
        if (images->At(i)->get_gameObject() != own && Visible(images->At(i)) && DrawnSprite(images->At(i)) != nullptr)
            return true;
    auto* raws = own->GetComponentsInChildren<NuvraEngine::UI::RawImage>(false);
    for (int32_t i = 0; i < raws->GetLength(); ++i)
        if (raws->At(i)->get_gameObject() != own && Visible(raws->At(i)) && raws->At(i)->get_sourceTexture() != nullptr)
            return true;
    return false;
}

struct Drawn
{
    Graphic* graphic;
    PixelRect rect;
    bool isText;
    bool opaqueImage;
};
} // namespace

std::string FrameFault::Line() const
{
    char at[96];
    std::snprintf(at, sizeof at, " at (%d, %d) %d x %d", x, y, width, height);
    return window + ": " + kind + " " + path + at;
}

std::vector<FrameFault> CheckFrame(NuvraEngine::GameObject* root, const FrameShot& shot, const std::string& window)
{
    std::vector<FrameFault> faults;
    if (root == nullptr)
        return faults;
    NuvraEngine::Transform* top = root->get_transform();
    auto report = [&](const char* kind, NuvraEngine::Component* element, const PixelRect& r) {
        FrameFault fault;
        fault.kind = kind;
        fault.window = window;
        fault.path = PathOf(element->get_transform(), top);
        fault.x = int(std::floor(r.x0));
        fault.y = int(std::floor(shot.height - r.y1));
        fault.width = int(std::lround(r.x1 - r.x0));
        fault.height = int(std::lround(r.y1 - r.y0));
        faults.push_back(fault);
    };

    // The graphics in drawing order (the hierarchy's, depth first).
    std::vector<Drawn> drawn;
    auto* graphics = root->GetComponentsInChildren<Graphic>(false);
    for (int32_t i = 0; i < graphics->GetLength(); ++i)
    {
        Graphic* graphic = graphics->At(i);
        if (!Visible(graphic))
            continue;
        auto* text = dynamic_cast<NuvraEngine::UI::Text*>(graphic);
        if (text != nullptr && TextOf(text).empty())
            continue;
        auto* image = dynamic_cast<NuvraEngine::UI::Image*>(graphic);
        auto* raw = dynamic_cast<NuvraEngine::UI::RawImage*>(graphic);
        if (text == nullptr && image == nullptr && raw == nullptr)
            continue;
        const PixelRect r = ClippedByMasks(graphic->get_transform(), RectOf(graphic->get_transform(), shot), top, shot);
        if (r.Area() <= 0.0f)
            continue;
        drawn.push_back({graphic, r, text != nullptr, text == nullptr && graphic->get_color().a >= 0.9f});
        // Cut by the screen's edge: partly on the screen, partly off. One wholly off the screen
        // draws nothing a player sees (a panel or a marker parked outside until it slides in).
        const bool onScreen = r.x1 > 0.5f && r.y1 > 0.5f && r.x0 < shot.width - 0.5f && r.y0 < shot.height - 0.5f;
        if (onScreen && (r.x0 < -0.5f || r.y0 < -0.5f || r.x1 > shot.width + 0.5f || r.y1 > shot.height + 0.5f))
            report("off screen", graphic, r);
        const NuvraEngine::Color colour = graphic->get_color();
        const bool white = colour.r >= 0.99f && colour.g >= 0.99f && colour.b >= 0.99f;
        const bool untextured = (image != nullptr && DrawnSprite(image) == nullptr) ||
                                (raw != nullptr && raw->get_sourceTexture() == nullptr);
        if (white && untextured && r.x1 - r.x0 > 16.5f && r.y1 - r.y0 > 16.5f)
            report("missing sprite", graphic, r);
    }
    // An opaque image drawn after the text that covers most of the plate the text sits on (its
    // nearest drawn ancestor) hides the labelled element as a whole: nothing of it shows, as of
    // a list line kept under its header, and its text is no fault.
    auto hiddenWithItsPlate = [&](size_t i) {
        size_t plate = drawn.size();
        for (NuvraEngine::Transform* up = drawn[i].graphic->get_transform()->get_parent(); up != nullptr && up != top && plate == drawn.size();
             up = up->get_parent())
            for (size_t k = 0; k < i; ++k)
                if (!drawn[k].isText && drawn[k].graphic->get_transform() == up)
                    plate = k;
        if (plate == drawn.size())
            return false;
        const PixelRect& p = drawn[plate].rect;
        for (size_t j = i + 1; j < drawn.size(); ++j)
        {
            const PixelRect& c = drawn[j].rect;
            const PixelRect overlap{std::max(p.x0, c.x0), std::max(p.y0, c.y0), std::min(p.x1, c.x1), std::min(p.y1, c.y1)};
            if (drawn[j].opaqueImage && overlap.Area() >= p.Area() * 0.9f)
                return true;
        }
        return false;
    };
    for (size_t i = 0; i < drawn.size(); ++i)
    {
        if (!drawn[i].isText || hiddenWithItsPlate(i))
            continue;
        auto* text = static_cast<NuvraEngine::UI::Text*>(drawn[i].graphic);
        const PixelRect& t = drawn[i].rect;
        if (shot.pixels != nullptr && shot.pixels->size() >= size_t(shot.width) * shot.height * 4)
        {
            const NuvraEngine::Color colour = text->get_color();
            const float ink[3] = {colour.r, colour.g, colour.b};
            float around[3];
            if (MedianAround(shot, t, ink, around) && ContrastRatio(ink, around) < 4.5)
                report("low contrast", text, t);
        }
        // Truncated lines past the rectangle's height, with no ellipsis to say so.
        if (text->get_verticalOverflow() == 0 && !text->get_bestFit() &&
            text->get_preferredHeight() > (t.y1 - t.y0) + 1.0f && !EndsInEllipsis(TextOf(text)))
            report("cut", text, t);
        const float cx = (t.x0 + t.x1) / 2, cy = (t.y0 + t.y1) / 2;
        for (size_t j = i + 1; j < drawn.size(); ++j)
        {
            if (!drawn[j].opaqueImage)
                continue;
            const PixelRect& c = drawn[j].rect;
            const PixelRect overlap{std::max(t.x0, c.x0), std::max(t.y0, c.y0), std::min(t.x1, c.x1), std::min(t.y1, c.y1)};
            if (cx >= c.x0 && cx <= c.x1 && cy >= c.y0 && cy <= c.y1 && overlap.Area() >= t.Area() / 2)
            {
                report("covered", drawn[i].graphic, t);
                break;
            }
        }
    }
    // A caption or an icon laid over the control from elsewhere in the hierarchy counts too: a
    // drawn text centred inside the control, or an image with a sprite centred inside it and
    // smaller than it.
    auto laidOver = [&](NuvraEngine::Component* control, const PixelRect& r) {
        for (const Drawn& d : drawn)
        {
            if (d.graphic->get_gameObject() == control->get_gameObject())
                continue;
            auto* image = dynamic_cast<NuvraEngine::UI::Image*>(d.graphic);
            auto* raw = dynamic_cast<NuvraEngine::UI::RawImage*>(d.graphic);
            const bool icon = (image != nullptr && DrawnSprite(image) != nullptr) ||
                              (raw != nullptr && raw->get_sourceTexture() != nullptr);
            const float cx = (d.rect.x0 + d.rect.x1) / 2, cy = (d.rect.y0 + d.rect.y1) / 2;
            if ((d.isText || (icon && d.rect.Area() < r.Area())) && cx >= r.x0 && cx <= r.x1 && cy >= r.y0 && cy <= r.y1)
                return true;
        }
        return false;
    };
    auto checkControls = [&](auto* controls) {
        for (int32_t i = 0; i < controls->GetLength(); ++i)
        {
            const PixelRect r = RectOf(controls->At(i)->get_transform(), shot);
            if (controls->At(i)->get_enabled() && r.Area() > 0.0f && !HasCaptionOrIcon(controls->At(i)) &&
                !laidOver(controls->At(i), r))
                report("no caption", controls->At(i), r);
        }
    };
    checkControls(root->GetComponentsInChildren<NuvraEngine::UI::Button>(false));
    checkControls(root->GetComponentsInChildren<NuvraEngine::UI::Toggle>(false));
    // Any other control a tap reaches: a behaviour that takes clicks on an object whose graphic
    // is a raycast target (a button of its own kind).
    auto* behaviours = root->GetComponentsInChildren<NuvraEngine::MonoBehaviour>(false);
    for (int32_t i = 0; i < behaviours->GetLength(); ++i)
    {
        NuvraEngine::MonoBehaviour* behaviour = behaviours->At(i);
        if (dynamic_cast<NuvraEngine::UI::IPointerClickHandler*>(behaviour) == nullptr ||
            dynamic_cast<NuvraEngine::UI::Selectable*>(behaviour) != nullptr || !behaviour->get_enabled())
            continue;
        Graphic* target = behaviour->get_gameObject()->GetComponent<Graphic>();
        if (target == nullptr || !target->get_enabled() || !target->get_raycastTarget())
            continue;
        const PixelRect r = RectOf(behaviour->get_transform(), shot);
        if (r.Area() > 0.0f && !HasCaptionOrIcon(behaviour) && !laidOver(behaviour, r))
            report("no caption", behaviour, r);
    }
    return faults;
}
