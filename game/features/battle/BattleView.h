// IBattleView: the battle screen as the battle's flow drives it (window 11; the battle window
// implements it): the round and countdown labels, the speed and auto looks, the unit cards'
// highlight, skill captions and planned skills, the skill bar and command title of the input, the
// banner, the command panel's slide (a sequence the flow builds step by step: BeginPanelSequence
// answers whether one was made, the other steps do nothing without it) and the battle objects'
// clear-up at a battle's end. BattleViewOf answers the battle manager's window 11 through it (null
// while none is loaded). Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>

class BattleManData;
class BattleMgr;

class IBattleView
{
public:
    virtual void SetRoundText(int32_t round) = 0;
    virtual void SetCountdownText(int32_t seconds) = 0;
    virtual void SetSpeed(int32_t kind) = 0;
    virtual void SetAuto(bool on) = 0;
    virtual void SetAutoLook(bool on) = 0;
    virtual void ShowUnitSkill(int32_t serial, uint16_t skillId, bool shown) = 0;
    virtual void HighlightMarker(int32_t id) = 0;
    virtual void ShowAllMarkers() = 0;
    virtual void ClearMarkerTexts() = 0;
    virtual void ShowPlannedSkills(bool flag) = 0;
    virtual void ClearBattleObjects() = 0;
    virtual void ShowSkillBar(BattleManData* unit, bool listMode) = 0;
    virtual void ShowCommandTitle(uint32_t textId) = 0;
    virtual void HideBanner() = 0;
    virtual void ShowBannerText100006() = 0;
    virtual void ParkActingFrame() = 0;
    virtual bool MarkActingUnit(int32_t id) = 0;
    virtual NuvraEngine::Vector2 GetCommandPanelPosition() const = 0;
    virtual bool IsPanelLeaving() const = 0;
    virtual bool BeginPanelSequence(bool leaving) = 0;
    virtual void AppendPanelMove(NuvraEngine::Vector2 to) = 0;
    virtual void AppendSkillPanel(BattleManData* unit) = 0;
    virtual void PlayPanelSequence() = 0;
    virtual void StopPanelSequence() = 0;
    virtual void ReleasePanelSequence() = 0;
    virtual void HideSubPanel() = 0;

protected:
    ~IBattleView() = default;
};

IBattleView* BattleViewOf(BattleMgr* mgr);
