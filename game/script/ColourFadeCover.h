// ColourFadeCover: the colour a staged scene lays over the whole screen (a step's colour fade,
// command 15), one cover on each screen layer of the UI manager that asked for one (the step's
// extra 0 is the layer, 0-9 as UILayer counts them, farthest first; the scripts' layer 1-10 less
// one, 4 by default). Play (step): the layer's cover (made on first use under the layer's root:
// an object named kObjectName, stretched over the layer, an image that takes no touches) takes
// colour A (vector A red, green, blue and extra 1 alpha, 0-255 each, clamped) at once and turns
// to colour B (vector B, extra 2) in a straight line over the step's duration (0 or less: at
// once); a fade on a layer replaces the one under way there and runs on its own (a sequence that
// is killed leaves it running to its end); a cover that ends fully transparent is hidden. A layer
// outside the UI manager's layer roots, or no UI manager, shows nothing. Main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "game/framework/CachedBehaviour.h"
#include "game/script/SequenceStep.h"

#include <cstdint>

namespace NuvraEngine::UI
{
class Image;
}
namespace DG::Tweening
{
class Tween;
}

class ColourFadeCover final : public CachedBehaviour
{
public:
    static constexpr char kObjectName[] = "ColourFade";
    static constexpr uint8_t kCommand = 15;

    ColourFadeCover() {}

    // Nothing for a step of another command.
    static void Play(const SequenceStep& step);
    // The layer's cover; none when it has not been made (or the layer has no root).
    static ColourFadeCover* Find(int32_t layer);
    // The colour of a step's vector and alpha channel, 0-255 each (clamped).
    static NuvraEngine::Color ColourOf(int32_t red, int32_t green, int32_t blue, int32_t alpha);

    void Fade(NuvraEngine::Color from, NuvraEngine::Color to, float seconds);
    NuvraEngine::Color GetColour() const;
    // The fade's progress from colour A (0) to colour B (1), the cover's colour with it.
    float GetProgress() const { return progress; }
    void SetProgress(float value);
    bool IsShown();
    // The fade's end: a fully transparent cover is hidden.
    void OnFadeDone();

    static void RegisterClass(Runtime::ClassBuilder<ColourFadeCover>& builder);

private:
    static ColourFadeCover* OnLayer(int32_t layer, bool make);

    NuvraEngine::UI::Image* image = nullptr;
    DG::Tweening::Tween* fade = nullptr;
    NuvraEngine::Color start{};
    NuvraEngine::Color end{};
    float progress = 0.0f;
};
