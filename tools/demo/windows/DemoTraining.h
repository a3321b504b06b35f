// The training demo, with the player's -window 15 (the training window, opened from the demo's
// window bundle, e.g. -window 15:1,1 for tab 1 and unit 1): at scene start a watcher is made
// that, once the start-up tables hold skill rows, gives the offline player two units: the main
// unit (row 0) and unit 1, a unit of the first character row at level 20 and star 3 whose four
// training slots hold the first skills of the skill table (levels 10, 9, 8, 7), with
// kDemoTrainingAmount of the training currency. Without a game server the player prints the 4/22
// a hold on a slot's train button sends.
//
// `RegisterDemoTrainingScripts` registers the classes (with the other demo scripts);
// `StartDemoTraining` is a scene-start hook (nothing without -window 15). Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>
#include <string>

constexpr uint32_t kDemoTrainingAmount = 12345;

namespace Demo
{
// Gives the player the demo's units once the tables are in.
class TrainingUnitsWatch : public NuvraEngine::MonoBehaviour
{
public:
    void Update();
    bool filled = false;
    static void RegisterClass(Runtime::ClassBuilder<TrainingUnitsWatch>& builder);
};
} // namespace Demo

void RegisterDemoTrainingScripts();
bool StartDemoTraining(std::string& error);
