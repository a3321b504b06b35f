// MarkerLabels: the map-marker label texts and colours of the unit kinds (kinds without a marker
// icon: empty) and of the quest icons 1 to 4 (other icons: empty), and the area label (area kind
// 1 only). InstallMapMarkerSources hands the map window the markers of the scene's units and
// areas (SceneObjectMgr::BuildMarkers, SceneAreaMgr::BuildMarkers) and its mover, the main
// actor's walk to a marker's object (WalkMainActorTo: no arrival callback, kept as the pending
// interaction, no actor, no point; an area at its marker's point, none for an area not in the
// scene). Static; main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"

#include <cstdint>

namespace System
{
class String;
}

class MarkerLabels
{
public:
    static constexpr uint8_t kQuestIconCount = 4;

    static System::String* KindLabelText(uint8_t kind);
    static NuvraEngine::Color32 KindLabelColour(uint8_t kind);
    static System::String* IconLabelText(uint8_t iconId);
    static NuvraEngine::Color32 IconColour(uint8_t iconId);
    static System::String* AreaLabelText(uint8_t kind);
};

void InstallMapMarkerSources();
