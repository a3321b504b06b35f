// ComposedLabel: shows a text composed of words picked from three fixed word lists (5, 6 and 9
// words, each starting with the empty word) and a number: BuildText formats the words at
// IndexA1, IndexA2 (list A), IndexB (list B), IndexC (list C) and Amount; Apply shows it on the
// target text. An index past its list raises IndexOutOfRangeException. Main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"

#include <cstdint>

namespace NuvraEngine::UI
{
class Text;
}

struct ComposedLabelSettings
{
    float Amount = 0.0f;
    uint8_t IndexA1 = 0;
    uint8_t IndexA2 = 0;
    uint8_t IndexB = 0;
    uint8_t IndexC = 0;

    static void RegisterClass(Runtime::ClassBuilder<ComposedLabelSettings>& builder);
};

class ComposedLabel final : public CachedBehaviour
{
public:
    static constexpr int32_t kCountA = 5;
    static constexpr int32_t kCountB = 6;
    static constexpr int32_t kCountC = 9;

    ComposedLabelSettings GetSettings() const { return Settings; }
    void SetSettings(ComposedLabelSettings value) { Settings = value; }
    System::String* BuildText() const;
    void Apply();

    NuvraEngine::UI::Text* Target = nullptr;
    ComposedLabelSettings Settings;

    static void RegisterClass(Runtime::ClassBuilder<ComposedLabel>& builder);
};

// Registers the drag and composed-label scripts in the game's assembly; later calls do nothing.
void RegisterDragScriptClasses();
