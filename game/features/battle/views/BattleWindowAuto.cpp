// The battle window's auto-battle toggle with its blinking glow, and the banner line.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/Cast.h"

namespace
{
// The battle kind's auto rule: 0 auto not allowed, 2 compulsory, others the player's choice.
constexpr uint8_t kAutoForbidden = 0;
constexpr uint8_t kAutoCompulsory = 2;
// One blink is two of these steps, 0.5 + 0.5 = 1 second.
constexpr float kGlowStep = 0.5f;
constexpr float kGlowOff = 0.1f;
// The glow's alpha goes to 255, past 1: it shows fully.
constexpr float kGlowPeak = 255.0f;
constexpr NuvraEngine::Vector2 kAutoTitlePosition{0.0f, 250.0f};
constexpr NuvraEngine::Vector2 kBannerTitlePosition{0.0f, 247.0f};
constexpr int32_t kAutoTitleSize = 20;
constexpr int32_t kBannerTitleSize = 22;
constexpr uint32_t kBannerTexts[2] = {100006, 20273};

// Goes through the engine's own bool conversion instead of comparing the pointer with null. The
// helpers below ask this before touching a UI object, so a part that isn't there is skipped.
bool AutoLive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void SetShown(NuvraEngine::GameObject* object, bool shown)
{
    if (AutoLive(object))
        object->SetActive(shown);
}

// Getter half of the tween pair: the tween reads its start alpha here. If the graphic is no longer
// live, values[0] is left as it came.
void GetAlpha(System::Object* target, float* values)
{
    if (auto* graphic = static_cast<NuvraEngine::UI::Graphic*>(target); AutoLive(graphic))
        values[0] = graphic->get_color().a;
}
void SetAlpha(System::Object* target, const float* values)
{
    if (auto* graphic = static_cast<NuvraEngine::UI::Graphic*>(target); AutoLive(graphic))
    {
        // The whole colour is read back and only alpha replaced, so the tween keeps the glow's
        // red, green and blue.
        NuvraEngine::Color colour = graphic->get_color();
        colour.a = values[0];
        graphic->set_color(colour);
    }
}

DG::Tweening::Tweener* FadeGlow(NuvraEngine::UI::Graphic* glow, float alpha, float seconds)
{
    // The 1 is the number of floats tweened, matching the single values[0] that GetAlpha and
    // SetAlpha use.
    return DG::Tweening::DOTween::To(glow, &GetAlpha, &SetAlpha, &alpha, 1, seconds);
}

// The banner's title line: text, place and size.
void WriteTitle(NuvraEngine::UI::Text* title, System::String* text, NuvraEngine::Vector2 position, int32_t size)
{
    if (!AutoLive(title))
        return;
    title->set_text(text);
    if (auto* rect = Runtime::As<NuvraEngine::RectTransform>(title->get_transform()); AutoLive(rect))
        rect->set_anchoredPosition(position);
    title->set_fontSize(size);
}
} // namespace

// Only stores the pointers; nothing is drawn until SetAutoLook runs. Any part may be null, since
// each use checks it first.
void BattleWindow::SetAutoParts(NuvraEngine::GameObject* offImage, NuvraEngine::GameObject* onImage,
                                NuvraEngine::UI::Graphic* glow)
{
    autoOffImage = offImage;
    autoOnImage = onImage;
    autoGlow = glow;
}

void BattleWindow::SetBannerParts(NuvraEngine::GameObject* root, NuvraEngine::GameObject* badge,
                                  NuvraEngine::GameObject* extraMark, NuvraEngine::UI::Text* title,
                                  NuvraEngine::UI::Text* subtitle)
{
    bannerRoot = root;
    bannerBadge = badge;
    bannerExtraMark = extraMark;
    bannerTitle = title;
    bannerSubtitle = subtitle;
}

// Passing false stops the tween where it stands, without jumping to its end value.
void BattleWindow::KillTween(DG::Tweening::Tween* tween)
{
    if (tween != nullptr)
        tween->Kill(false);
}

void BattleWindow::OnAutoButton()
{
    const bool on = BattleTurnMgr::get_Instance()->GetAutoCommand();
    // With no battle manager the rule falls back to 1, which matches neither constant, so the
    // button toggles freely.
    const uint8_t rule = BattleMgr::HasInstance() ? BattleMgr::get_Instance()->GetBattleKindByte(kAutoRuleByte) : 1;
    // Each rule blocks one direction only. Under rule 2, auto that is on stays on, but auto that
    // is off can still be turned on; rule 0 is the mirror case.
    if (on && rule == kAutoCompulsory)
    {
        TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(kAutoForcedTip));
        return;
    }
    if (!on && rule == kAutoForbidden)
    {
        TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(kAutoForbiddenTip));
        return;
    }
    // Auto turned off by hand: an automatic run waits for this battle to end rather than
    // pressing auto again.
    if (on)
        if (AutoRunMgr* run = AutoRunMgr::get_Instance())
            run->ChangeState(AutoRunMgr::kBattleState);
    SetAuto(!on);
}

void BattleWindow::SetAuto(bool on)
{
    BattleTurnMgr* turns = BattleTurnMgr::get_Instance();
    // Stored before the command phase is restarted below, so the restart runs with the new choice.
    turns->SetAutoCommand(on);
    // The input under way starts again: on auto it is finished at once.
    if (turns->GetState() == BattleTurnMgr::kCommandPhase && BattleMgr::HasInstance())
        BattleMgr::get_Instance()->BeginCommandPhase();
    SetAutoLook(on);
}

// Changes the display only; the auto command itself is set in SetAuto.
void BattleWindow::SetAutoLook(bool on)
{
    // The old blink loops without end, so it must go before a new one starts or the two would both
    // write the glow's alpha. Clearing the field keeps a later call from killing the same tween
    // twice.
    KillTween(glowSequence);
    glowSequence = nullptr;
    if (on)
    {
        SetShown(bannerRoot, true);
        WriteTitle(bannerTitle, TextUtil::GetText(kAutoBannerText), kAutoTitlePosition, kAutoTitleSize);
        // The check comes before get_gameObject, which must not be called on a missing subtitle;
        // SetShown then ignores the null.
        SetShown(AutoLive(bannerSubtitle) ? bannerSubtitle->get_gameObject() : nullptr, false);
        SetShown(bannerBadge, false);
        SetShown(bannerExtraMark, false);
        SetShown(autoOffImage, false);
        SetShown(autoOnImage, true);
        // The banner and button images are already set here, so a missing glow costs only the
        // blink.
        if (!AutoLive(autoGlow))
            return;
        SetShown(autoGlow->get_gameObject(), true);
        // Starting from alpha 0 makes the first step run from 0 to 0: the glow stays dark for half
        // a second, then lights up.
        autoGlow->set_color(NuvraEngine::Color{1.0f, 1.0f, 1.0f, 0.0f});
        DG::Tweening::Sequence* blink = DG::Tweening::DOTween::Sequence();
        blink->Append(FadeGlow(autoGlow, 0.0f, kGlowStep));
        blink->Append(FadeGlow(autoGlow, kGlowPeak, kGlowStep));
        // -1 repeats until SetAutoLook kills the sequence through glowSequence.
        blink->SetLoops(-1);
        blink->Play();
        glowSequence = blink;
        return;
    }
    // Takes down the whole banner, whichever text it holds, so a caller that wants a line shown
    // must write it after this.
    HideBanner();
    // Fades from whatever alpha the killed blink left, in 0.1 seconds. The glow object stays
    // active.
    if (AutoLive(autoGlow))
        FadeGlow(autoGlow, 0.0f, kGlowOff);
    SetShown(autoOffImage, true);
    SetShown(autoOnImage, false);
}

void BattleWindow::WriteBannerTitle(System::String* text, NuvraEngine::Vector2 position, int32_t size)
{
    WriteTitle(bannerTitle, text, position, size);
}

void BattleWindow::HideBanner()
{
    SetShown(bannerRoot, false);
}

void BattleWindow::SetTitle(System::String* text)
{
    if (AutoLive(bannerTitle))
        bannerTitle->set_text(text);
}

// Switches bannerExtraMark; bannerBadge is left alone.
void BattleWindow::ShowBadgeMark(bool shown)
{
    SetShown(bannerExtraMark, shown);
}

void BattleWindow::ShowBannerText100006()
{
    SetShown(bannerRoot, true);
    WriteTitle(bannerTitle, TextUtil::GetText(kBannerTexts[0]), kBannerTitlePosition, kBannerTitleSize);
    if (AutoLive(bannerSubtitle))
    {
        // The old text is replaced as well as hidden, because ShowBannerText20273 shows this
        // object again without writing a subtitle.
        bannerSubtitle->set_text(System::String::GetEmpty());
        SetShown(bannerSubtitle->get_gameObject(), false);
    }
    SetShown(bannerBadge, true);
    SetShown(bannerExtraMark, false);
}

// Changes the title's text only, keeping its place and size, and doesn't show bannerRoot, so the
// banner has to be up already.
void BattleWindow::ShowCommandChosen()
{
    EndInputHint();
    HideSkillInfo();
    ShowBadgeMark(true);
    SetTitle(TextUtil::GetText(kBannerTexts[1]));
}

// Reuses the other banner for the root, badge and mark, then overwrites its title and shows the
// subtitle again. The order matters: called last, ShowBannerText100006 would undo both.
void BattleWindow::ShowBannerText20273()
{
    ShowBannerText100006();
    WriteTitle(bannerTitle, TextUtil::GetText(kBannerTexts[1]), kBannerTitlePosition, kBannerTitleSize);
    if (AutoLive(bannerSubtitle))
        SetShown(bannerSubtitle->get_gameObject(), true);
}
