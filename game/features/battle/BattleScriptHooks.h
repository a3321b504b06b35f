// The battle as the event scripts see it. RegisterBattleClasses registers the battle rules'
// classes, installs the battle manager as the scripts' battle (their busy and in-battle questions,
// answered "no" without making a manager when there is none, and the battle start) and stores the
// battle conditions 402, 405, 407 and 408 (outside a busy battle they end the script) and the staged
// battle's actions (BattleStagedActions) with the battle's staging (BattleSequence). The battle
// window's and its cards' classes are the views' (RegisterBattleViewClasses). Main thread.
#pragma once

// Later calls do nothing.
void RegisterBattleClasses();
