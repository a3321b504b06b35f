/*
 * Turns one Text into a row of separate letter objects and keeps them hopping in turn. Start reads
 * the template's text, has BuildLetters clone it per character, and hands the rest to a
 * WaveTextRoutine. The routine holds only its place in the row: on each step it reads the letter
 * list and the delay back from the WaveText, calls Jump for one letter and waits. The letters must
 * exist before the routine's first step, because an empty list ends it for good. The registration
 * at the end covers the model play's other classes as well.
 */
#include "game/features/modelplay/views/WaveText.h"
#include "game/features/modelplay/views/IdleHint.h"
#include "game/features/modelplay/ModelPlayMgr.h"
#include "game/features/modelplay/ModelPreview.h"
#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/ui/TweenShortcuts.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

#include <string>

using Letters = System::Collections::Generic::List<NuvraEngine::GameObject*>;

// The rounds of jumps: each letter in turn, stepDelay apart.
class WaveTextRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    explicit WaveTextRoutine(WaveText* wave) : wave(wave) {}
    // One call makes one letter jump and then yields a wait. Returning false ends the rounds, and
    // within this class only Start begins them.
    bool MoveNext() override
    {
        current = nullptr;
        // The wave is tested first because the second test calls into it; a missing or inactive
        // object ends the routine.
        if (!NuvraEngine::Object::op_Implicit(wave) || !wave->get_gameObject()->get_activeInHierarchy())
            return false;
        Letters* letters = wave->GetLetters();
        if (letters->GetCount() == 0)
            return false;
        // Wraps to the first letter after the last. With three letters next runs 0, 1, 2, then 3
        // is not below the count and becomes 0 again, so at the default delay of 0.1 a round takes
        // about 0.3 seconds.
        if (next >= letters->GetCount())
            next = 0;
        wave->Jump(letters->Get(next++));
        // The delay is read anew on each step, so a changed stepDelay counts from the next wait
        // on.
        current = Runtime::New<NuvraEngine::WaitForSeconds>(wave->GetStepDelay());
        return true;
    }
    System::Object* get_Current() override { return current; }
    void Reset() override {}
    static void RegisterClass(Runtime::ClassBuilder<WaveTextRoutine>& builder)
    {
        builder.Field("wave", &WaveTextRoutine::wave);
        builder.Field("current", &WaveTextRoutine::current);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&WaveTextRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&WaveTextRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    WaveText* wave;
    System::Object* current = nullptr;
    int32_t next = 0;
};

WaveText::WaveText() : letters(Runtime::New<Letters>()) {}

void WaveText::Start()
{
    source = get_gameObject()->GetComponentInChildren<NuvraEngine::UI::Text>();
    if (!NuvraEngine::Object::op_Implicit(source))
        return;
    text = source->get_text();
    BuildLetters();
    StartCoroutine(CreateWaveRoutine());
    // Hidden last, so that the clones are made while the template is still active.
    source->get_gameObject()->SetActive(false);
}

// Places the letters from left to right, x being the sum of the widths so far: widths of 12, 8 and
// 10 put the letters at 0, 12 and 20. Letters are added to the list without clearing it, so a
// second call would append a second row.
void WaveText::BuildLetters()
{
    if (!NuvraEngine::Object::op_Implicit(source) || text == nullptr)
        return;
    float x = 0.0f;
    const char16_t* units = text->GetChars();
    // Counts UTF-16 units, the units GetLength and GetChars work in; each becomes its own object,
    // named by its index.
    for (int32_t i = 0; i < text->GetLength(); ++i)
    {
        auto* letter = NuvraEngine::Object::Instantiate<NuvraEngine::GameObject>(source->get_gameObject());
        letter->set_name(System::String::NewUtf8(std::to_string(i).c_str()));
        NuvraEngine::Transform* transform = letter->get_transform();
        transform->SetParent(get_transform(), false);
        transform->set_localPosition(NuvraEngine::Vector3{x, 0.0f, 0.0f});
        transform->set_localRotation(NuvraEngine::Quaternion{0.0f, 0.0f, 0.0f, 1.0f});
        transform->set_localScale(NuvraEngine::Vector3{1.0f, 1.0f, 1.0f});
        // The clone has a Text because source sits on the very object that was cloned.
        auto* glyph = letter->GetComponent<NuvraEngine::UI::Text>();
        // Must come before the width is read: until then the clone still holds the whole template
        // text and would measure as wide as all of it.
        glyph->set_text(System::String::NewUtf16(units + i, 1));
        x += glyph->get_preferredWidth();
        letters->Add(letter);
    }
}

System::Collections::IEnumerator* WaveText::CreateWaveRoutine()
{
    return Runtime::New<WaveTextRoutine>(this);
}

void WaveText::Jump(NuvraEngine::GameObject* letter)
{
    if (!NuvraEngine::Object::op_Implicit(letter))
        return;
    NuvraEngine::Transform* transform = letter->get_transform();
    // The resting height is read at the start of each jump, so the letter's previous jump has to
    // be over by then. By default a jump lasts 0.05 + 0.05 = 0.1 seconds, while in a row of ten
    // letters each one's turn comes round after about 1 second.
    const float y = transform->get_localPosition().y;
    DG::Tweening::Sequence* jump = DG::Tweening::DOTween::Sequence();
    jump->Append(TweenShortcuts::DOLocalMoveY(transform, y + jumpHeight, jumpDuration));
    jump->Append(TweenShortcuts::DOLocalMoveY(transform, y, jumpDuration));
}

void WaveText::RegisterClass(Runtime::ClassBuilder<WaveText>& builder)
{
    builder.Field("letters", &WaveText::letters);
    builder.Field("stepDelay", &WaveText::stepDelay);
    builder.Field("jumpDuration", &WaveText::jumpDuration);
    builder.Field("jumpHeight", &WaveText::jumpHeight);
    builder.Field("text", &WaveText::text);
    builder.Field("source", &WaveText::source);
    builder.Method<&WaveText::Start>("Start");
}

void RegisterModelPlayClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a call made during them returns at once.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<WaveText, NuvraEngine::MonoBehaviour>(game, "", "WaveText");
    Runtime::RegisterClass<WaveTextRoutine, System::Object>(game, "", "WaveTextRoutine");
    Runtime::RegisterClass<IdleHint, NuvraEngine::MonoBehaviour>(game, "", "IdleHint");
    Runtime::RegisterClass<ModelPlayState, System::Object>(game, "", "ModelPlayState");
    Runtime::RegisterClass<ModelPlayMgr, System::Object>(game, "", "ModelPlayMgr");
    Runtime::RegisterClass<ModelPreview, System::Object>(game, "", "ModelPreview");
    Runtime::RegisterClass<ModelPreviewRoutine, System::Object>(game, "", "ModelPreviewRoutine");
}
