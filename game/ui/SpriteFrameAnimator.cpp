/*
 * Shows the sprite that belongs to a running time, where the time is counted in frames and not in
 * seconds. SetSequence loads the sprites, Play and Stop switch the flag, and Update moves the time
 * on and derives the index from it. Play belongs after SetSequence, since with an empty list it
 * hides the game object. The methods that touch the picture fetch it through Image().
 */
#include "game/ui/SpriteFrameAnimator.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "game/ui/UIMgr.h"
#include "game/ui/internal/StoredField.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <cmath>

using NuvraEngine::Object;

SpriteFrameAnimator::SpriteFrameAnimator()
    : sequenceName(System::String::GetEmpty()), frames(Runtime::New<System::Collections::Generic::List<NuvraEngine::Sprite*>>())
{
}

// Looks the component up again whenever the kept one fails the engine's object test, and turns
// such a reference into a plain nullptr, so callers can compare directly.
NuvraEngine::UI::Image* SpriteFrameAnimator::Image()
{
    if (!Object::op_Implicit(image))
        image = Runtime::Ref<NuvraEngine::GameObject>(get_gameObject())->GetComponent<NuvraEngine::UI::Image>();
    return Object::op_Implicit(image) ? image : nullptr;
}

void SpriteFrameAnimator::Start()
{
    // Called only to fill the kept reference early.
    Image();
}

void SpriteFrameAnimator::Update()
{
    const int32_t count = frames->GetCount();
    NuvraEngine::UI::Image* shown = Image();
    if (!playing || count == 0 || shown == nullptr)
        return;
    // Stop leaves the image disabled; the first playing update turns it on again.
    if (!shown->get_enabled())
        shown->set_enabled(true);
    // At a speed of zero or below the time stands still, but the sprite is still kept in place
    // below.
    if (speed > 0.0f)
    {
        // Speed is in frames per second: 0.02 seconds at speed 10 adds 0.2. With 4 frames, 3.9
        // becomes 4.1 and wraps to 0.1, keeping the fraction; a long update can skip frames.
        time += NuvraEngine::Time::get_deltaTime() * speed;
        // Whole frames only; the time wraps with the sequence so that it never grows without end.
        time = std::fmod(time, static_cast<float>(count));
    }
    // The remainder matters when the wrap above was skipped and a shorter sequence was loaded:
    // time 6.5 with 4 frames gives index 2.
    const int32_t index = static_cast<int32_t>(time) % count;
    // Comparing the sprite as well catches a new sequence at an unchanged index.
    if (index != frameIndex || shown->get_sprite() != frames->Get(index))
    {
        frameIndex = index;
        shown->set_sprite(frames->Get(index));
    }
}

void SpriteFrameAnimator::Show()
{
    Runtime::Ref<NuvraEngine::GameObject>(get_gameObject())->SetActive(true);
}

void SpriteFrameAnimator::Hide()
{
    Runtime::Ref<NuvraEngine::GameObject>(get_gameObject())->SetActive(false);
}

void SpriteFrameAnimator::SetSequence(System::String* name)
{
    // The same name loads again while the list is empty, so a call that found no image can be
    // repeated.
    if (System::String::Equals(name, sequenceName) && frames->GetCount() > 0)
        return;
    frames->Clear();
    sequenceName = name;
    if (Image() == nullptr || System::String::IsNullOrEmpty(name))
        return;
    System::ArrayOf<System::String*>* names = UIMgr::GetCachedAssetNames(name);
    for (int32_t i = 0; i < names->GetLength(); ++i)
        frames->Add(UIMgr::GetCachedAsset(names->At(i)));
}

void SpriteFrameAnimator::Play()
{
    // Clears the flag too, so a later Show does not resume an empty sequence.
    if (frames->GetCount() == 0)
    {
        playing = false;
        Hide();
        return;
    }
    playing = true;
}

void SpriteFrameAnimator::Stop()
{
    // Reset ahead of the image lookup, so the next Play starts at the first frame even if no image
    // is found.
    playing = false;
    time = 0.0f;
    frameIndex = 0;
    NuvraEngine::UI::Image* shown = Image();
    if (shown == nullptr)
        return;
    shown->set_enabled(false);
    if (frames->GetCount() > 0)
        shown->set_sprite(frames->Get(0));
}

void SpriteFrameAnimator::SetColor(NuvraEngine::Color color)
{
    if (NuvraEngine::UI::Image* shown = Image())
        shown->set_color(color);
}

void SpriteFrameAnimator::RegisterClass(Runtime::ClassBuilder<SpriteFrameAnimator>& builder)
{
    GameUI::StoreField(builder, "sequenceName", &SpriteFrameAnimator::sequenceName);
    GameUI::StoreField(builder, "speed", &SpriteFrameAnimator::speed);
    GameUI::StoreField(builder, "time", &SpriteFrameAnimator::time);
    GameUI::StoreField(builder, "frameIndex", &SpriteFrameAnimator::frameIndex);
    GameUI::StoreField(builder, "playing", &SpriteFrameAnimator::playing);
    GameUI::StoreField(builder, "image", &SpriteFrameAnimator::image);
    GameUI::StoreField(builder, "frames", &SpriteFrameAnimator::frames);
    builder.Method<&SpriteFrameAnimator::Start>("Start");
    builder.Method<&SpriteFrameAnimator::Update>("Update");
}
