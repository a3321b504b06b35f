/*
 * Keeps a list cell's background and scene effect in step with the battle window's marked line by
 * comparing every frame, so whoever moves the mark need not tell the cells. Fill stores the line
 * that Update compares, and Update drives PlayEffect, which shares one effect handle with
 * StopEffect. The registration also hooks into the battle's reset, so a mark does not outlive its
 * battle.
 */
#include "game/features/battle/views/MarkedLineCell.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"

#include <cmath>

MarkedLineCell::MarkedLineCell() : normalSize{156.0f, 50.0f}, markedSize{205.0f, 50.0f} {}

void MarkedLineCell::Fill(int32_t index)
{
    line = index;
    // No entry comes with a line: the empty entry shows nothing.
    get_gameObject()->SetActive(false);
}

void MarkedLineCell::Update()
{
    if (!BattleMgr::HasInstance())
        return;
    auto* window = Runtime::As<BattleWindow>(BattleMgr::get_Instance()->GetBattleWindow());
    if (window == nullptr || !NuvraEngine::Object::op_Implicit(background))
        return;
    // The size can be set only on a RectTransform; with any other transform the cell is left
    // alone.
    auto* rect = dynamic_cast<NuvraEngine::RectTransform*>(background->get_transform());
    if (rect == nullptr)
        return;
    if (line == window->markedLine)
    {
        auto* own = dynamic_cast<NuvraEngine::RectTransform*>(get_transform());
        const float x = own != nullptr ? own->get_anchoredPosition().x : 0.0f;
        rect->set_sizeDelta(NuvraEngine::Vector2{markedSize.x - std::fabs(x), markedSize.y});
        // Asked every frame while the cell is marked, so it relies on PlayEffect to ignore an
        // effect that is already running.
        if (effectFlag)
            PlayEffect(kMarkedEffect);
        return;
    }
    // The size also tells whether the cell was marked before: the normal effect is asked for once,
    // in the frame the size goes back.
    if (rect->get_sizeDelta() != normalSize)
    {
        rect->set_sizeDelta(normalSize);
        if (effectFlag)
            PlayEffect(kNormalEffect);
    }
}

void MarkedLineCell::PlayEffect(int32_t id)
{
    if (effect != nullptr && s_Effects.idOf != nullptr && s_Effects.idOf(effect) == static_cast<uint16_t>(id))
        return;
    StopEffect();
    if (s_Effects.play != nullptr)
        effect = s_Effects.play(kEffectKind, static_cast<uint16_t>(id), get_gameObject()->get_transform());
}

// The handle is dropped even without a stop hook, so PlayEffect does not take the old effect for a
// running one.
void MarkedLineCell::StopEffect()
{
    if (effect == nullptr)
        return;
    if (s_Effects.stop != nullptr)
        s_Effects.stop(effect);
    effect = nullptr;
}

void MarkedLineCell::RegisterClass(Runtime::ClassBuilder<MarkedLineCell>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("background", &MarkedLineCell::background, Runtime::kFieldPublic);
    builder.Field("frame", &MarkedLineCell::frame, Runtime::kFieldPublic);
    builder.Field("nameText", &MarkedLineCell::nameText, Runtime::kFieldPublic);
    builder.Field("button", &MarkedLineCell::button, Runtime::kFieldPublic);
    builder.Field("normalSize", &MarkedLineCell::normalSize);
    builder.Field("markedSize", &MarkedLineCell::markedSize);
    builder.Field("effectFlag", &MarkedLineCell::effectFlag, Runtime::kFieldPublic);
    builder.Field("line", &MarkedLineCell::line);
    builder.Field("effect", &MarkedLineCell::effect);
    builder.Method<&MarkedLineCell::Update>("Update");
}

void RegisterMarkedLineCellClasses()
{
    // A second run would add the reset hook again.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<MarkedLineCell, NuvraEngine::MonoBehaviour>(game, "", "MarkedLineCell");
    // Lines count from 0, so -1 matches no filled cell.
    BattleMgr::AddResetHook([] {
        if (auto* window = Runtime::As<BattleWindow>(BattleMgr::get_Instance()->GetBattleWindow()))
            window->markedLine = -1;
    });
}
