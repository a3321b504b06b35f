// The session demo's view of its battle. The demo's scene has no camera rig of the scene manager,
// so while the battle screen shows the demo points the main camera at the arena itself: from
// kCameraOffset behind and above the arena origin (the battle ground's place) at kLookOffset in
// front of it, so that both sides' slots are in view; once the battle screen has closed the
// camera goes back to the pose it had before.
//
// KeepBattleFrame(file) keeps the frame being drawn in the documents folder under the file name
// and logs, for every unit on the field then (a body that has not fallen), its slot's rectangle on the screen (window points of the
// 1136 x 640 screen, y from the top: the unit's body from its foot to kUnitHeight above it, from
// its model's place, else its anchor's):
// "Demo session: battle frame <file> unit <side>/<slot> model <id> rect <x0> <y0> <x1> <y1>", then
// "Demo session: battle frame <file> kept at frame <n>". Main thread.
#pragma once

#include <string>

namespace DemoBattleView
{
constexpr float kCameraOffset[3] = {0.0f, 12.0f, -13.0f};
constexpr float kLookOffset[3] = {0.0f, 0.0f, 0.5f};
constexpr float kUnitHeight = 1.8f;
constexpr float kUnitHalfWidth = 0.45f;

// The camera at the arena; true when it was placed (a main camera and a battle manager).
bool PlaceCamera();
// The pose PlaceCamera saved given back (nothing when none was saved).
void RestoreCamera();
void KeepBattleFrame(const std::string& file);
// A unit of the battle has shown a hit (its view counts one, or it fell to one).
bool AnyHitShown();
} // namespace DemoBattleView
