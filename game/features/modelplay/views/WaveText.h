// WaveText: splits the text of the first Text among its children into one copy per character,
// side by side from x 0 by each character's preferred width (the template hidden), and makes the
// characters jump one after another (up by jumpHeight and back, each half over jumpDuration,
// stepDelay apart), round after round while its object is active. An empty text makes no
// letters, and the routine then ends instead of spinning. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "platform/runtime/System/Collections/IEnumerator.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}
namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Text;
}
} // namespace NuvraEngine

class WaveText final : public NuvraEngine::MonoBehaviour
{
public:
    WaveText();

    void Start();
    // One copy of the template per character of the text.
    void BuildLetters();
    // The endless routine of jumps (ends once the object is inactive or has no letters).
    System::Collections::IEnumerator* CreateWaveRoutine();
    // The jumps of one letter: up and back.
    void Jump(NuvraEngine::GameObject* letter);

    System::Collections::Generic::List<NuvraEngine::GameObject*>* GetLetters() const { return letters; }
    float GetStepDelay() const { return stepDelay; }

    static void RegisterClass(Runtime::ClassBuilder<WaveText>& builder);

private:
    System::Collections::Generic::List<NuvraEngine::GameObject*>* letters;
    float stepDelay = 0.1f;
    float jumpDuration = 0.05f;
    float jumpHeight = 10.0f;
    System::String* text = nullptr;
    NuvraEngine::UI::Text* source = nullptr;
};

// Registers the model play's classes in the game's assembly; later calls do nothing.
void RegisterModelPlayClasses();
