/*
 * Plays a list of sprites by adding up frame time in Update and changing the image's sprite when
 * an interval is full. SetSpriteSet fills the list, Play and Stop switch the flag that Update
 * tests, and one timer serves both the frame interval and the pause between loops. An image must
 * be known before SetSpriteSet is called, because without one no frames are loaded; Start looks it
 * up.
 */
#include "game/ui/SpriteFrameAnimation.h"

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

using NuvraEngine::Object;
using NuvraEngine::UI::Image;

SpriteFrameAnimation::SpriteFrameAnimation()
    : spriteSetName(System::String::GetEmpty()), frames(Runtime::New<System::Collections::Generic::List<NuvraEngine::Sprite*>>())
{
}

void SpriteFrameAnimation::Start()
{
    if (!Object::op_Implicit(image))
        image = Runtime::Ref<NuvraEngine::GameObject>(get_gameObject())->GetComponent<Image>();
}

void SpriteFrameAnimation::Update()
{
    // The rate test also keeps the division below away from zero.
    if (!playing || frames->GetCount() < 2 || framesPerSecond < 1)
        return;
    timer += NuvraEngine::Time::get_deltaTime();
    frameInterval = 1.0f / float(framesPerSecond);
    Image* shown = Runtime::Ref<Image>(image);
    if (waitingForLoop)
    {
        // During the pause the timer runs against loopDelay. It starts from the surplus of the
        // last step, which therefore counts towards the pause.
        if (timer < loopDelay)
            return;
        waitingForLoop = false;
        // From zero the timer cannot pass the interval test below, so the first frame, already set
        // when the loop ended, stays for a full interval.
        timer = 0.0f;
        shown->set_enabled(true);
    }
    if (!(timer > frameInterval))
        return;
    // At 10 frames per second the interval is 0.1: a timer of 0.13 steps once and keeps 0.03.
    timer = frameInterval > 0.0f ? timer - frameInterval : 0.0f;
    frameIndex += 1;
    if (frameIndex >= frames->GetCount())
    {
        frameIndex = 0;
        // A one-shot animation ends here: playing turns false and the method returns below with
        // the image disabled.
        playing = loop;
        waitingForLoop = loopDelay > 0.0f;
        shown->set_enabled(false);
    }
    if (!playing)
        return;
    // When looping without a pause, this undoes the disabling above within the same update, so no
    // gap shows between loops.
    if (!shown->get_isActiveAndEnabled() && !waitingForLoop)
        shown->set_enabled(true);
    shown->set_sprite(frames->Get(frameIndex));
}

void SpriteFrameAnimation::SetColor(NuvraEngine::Color color)
{
    if (Object::op_Implicit(image))
        image->set_color(color);
}

void SpriteFrameAnimation::SetSpriteSet(System::String* name)
{
    if (System::String::Equals(name, spriteSetName))
        return;
    // The frame index and timer are kept. Index 5 carried into a set of 3 frames becomes 6 at the
    // next step and wraps to 0 before any sprite is read.
    frames->Clear();
    spriteSetName = name;
    if (!Object::op_Implicit(image))
        return;
    System::ArrayOf<System::String*>* names = UIMgr::GetCachedAssetNames(name);
    for (int32_t i = 0; i < names->GetLength(); ++i)
        frames->Add(UIMgr::GetCachedAsset(names->At(i)));
}

void SpriteFrameAnimation::Stop()
{
    // The state is reset before the image test, so it happens without an image too.
    playing = false;
    waitingForLoop = false;
    frameIndex = 0;
    timer = 0.0f;
    frameInterval = 0.0f;
    if (!Object::op_Implicit(image))
        return;
    image->set_enabled(false);
    if (frames->GetCount() > 0)
        image->set_sprite(frames->Get(0));
}

void SpriteFrameAnimation::Play()
{
    // Neither index nor timer is reset, so playing goes on from where they stand; call Stop first
    // to begin again.
    if (frames->GetCount() > 0)
        playing = true;
    else
        Hide();
}

void SpriteFrameAnimation::Hide()
{
    Runtime::Ref<NuvraEngine::GameObject>(get_gameObject())->SetActive(false);
}

void SpriteFrameAnimation::Show()
{
    Runtime::Ref<NuvraEngine::GameObject>(get_gameObject())->SetActive(true);
}

void SpriteFrameAnimation::RegisterClass(Runtime::ClassBuilder<SpriteFrameAnimation>& builder)
{
    GameUI::StoreField(builder, "timer", &SpriteFrameAnimation::timer);
    GameUI::StoreField(builder, "frameInterval", &SpriteFrameAnimation::frameInterval);
    GameUI::StoreField(builder, "loopDelay", &SpriteFrameAnimation::loopDelay);
    GameUI::StoreField(builder, "framesPerSecond", &SpriteFrameAnimation::framesPerSecond);
    GameUI::StoreField(builder, "frameIndex", &SpriteFrameAnimation::frameIndex);
    GameUI::StoreField(builder, "loop", &SpriteFrameAnimation::loop);
    GameUI::StoreField(builder, "playing", &SpriteFrameAnimation::playing);
    GameUI::StoreField(builder, "waitingForLoop", &SpriteFrameAnimation::waitingForLoop);
    GameUI::StoreField(builder, "spriteSetName", &SpriteFrameAnimation::spriteSetName);
    GameUI::StoreField(builder, "image", &SpriteFrameAnimation::image);
    GameUI::StoreField(builder, "frames", &SpriteFrameAnimation::frames);
    builder.Method<&SpriteFrameAnimation::Start>("Start");
    builder.Method<&SpriteFrameAnimation::Update>("Update");
}
