// TypewriterText: reveals a text one character a step on a Text, as dialogue windows do, a step
// every charInterval seconds of frame time. It knows the colour tags ColorTable::Colorize
// writes ("<color=#RRGGBBAA>", 17 characters, closed by "</color>", 8): a tag appears whole
// together with the character after it, and while the visible part ends inside a coloured run
// the closing tag is added after it, so that every partial text is well formed. A text whose
// colour tag is not closed is revealed character by character, tags included. Without a live
// target the reveal does not advance. Main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"

#include <cstdint>

namespace System
{
class String;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine::UI
{
class Text;
}

class TypewriterText : public CachedBehaviour
{
public:
    static constexpr int32_t kOpenTagLength = 17;
    static constexpr int32_t kCloseTagLength = 8;

    TypewriterText();

    bool get_isPlaying() const { return isPlaying; }
    float get_charInterval() const { return charInterval; }
    void set_charInterval(float value) { charInterval = value; }
    NuvraEngine::UI::Text* get_target() const { return target; }
    void set_target(NuvraEngine::UI::Text* value) { target = value; }

    // Starts the reveal from the beginning (a null or empty text clears the target and idles).
    void Play(System::String* text);
    // Shows the whole text at once and ends the reveal.
    void Complete();
    // Frame driver.
    void Update();

    static void RegisterClass(Runtime::ClassBuilder<TypewriterText>& builder);

private:
    void ScanTags();
    void Step();
    System::String* NextText();
    void SetTargetText(System::String* text);

    float charInterval = 0.1f;
    NuvraEngine::UI::Text* target = nullptr;
    bool isPlaying = false;
    bool inColorTag = false;
    int32_t remaining = 0;
    float timer = 0.0f;
    System::String* fullText;
    System::Collections::Generic::List<int32_t>* tagBoundaries;
};
