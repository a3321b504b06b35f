// BattleRounds: a plain round loop over the battle manager's cells for the battle writers'
// fights (the golden fight, fuzz inputs, benchmarks): at each round's start the living units in
// turn order (attribute 11 highest first, then side, then slot) become the units to act; each in
// turn moves its counters on (TickTurn) and resolves its action by the automatic choice. Main
// thread.
#pragma once

#include <cstdint>
#include <functional>

struct sFightInfo;

namespace BattleRounds
{
// Up to rounds rounds; onRound before each round, onAction after every action. Stops when a side
// has no living unit or the battle has ended (a battle result set).
void Play(int32_t rounds, const std::function<void(int32_t)>& onRound,
          const std::function<void(const sFightInfo&)>& onAction);
} // namespace BattleRounds
