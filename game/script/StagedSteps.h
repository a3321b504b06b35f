// The step lists that the staged scene and the staged battle build alike, appended to the
// sequence given: the colour fade (colour A a6-a8 with alpha a9 to colour B a11-a13 with alpha
// a14 over a1 ms (100), on overlay layer a2 - 1 for a2 1-10, else 4, then a wait of argument
// waitArg (100); false, nothing appended, when a colour value is absent) and the camera turn
// (camera follow off; the start angles a6-a8 at once; the end angles a11-a13 over a1 ms (100)
// with ease a3 and extra[6] a4; a wait of a2 (100); absent components keep the angles before).
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class SequencePlayer;
class StepBuilder;

// The present components of arguments first..first + 2 replace the record's vector A.
void ReplacePresentVectorA(StepBuilder& step, System::ArrayOf<int32_t>* v, int32_t first);
bool AppendColourFadeSteps(SequencePlayer& sequence, System::ArrayOf<int32_t>* v, int32_t waitArg);
void AppendCameraTurnSteps(SequencePlayer& sequence, System::ArrayOf<int32_t>* v);
