/*
 * Gives operations their initial values and finishes those with nothing to load.
 */
#include "engine/serialize/assets/PreloadManagerOperation.h"

PreloadManagerOperation::PreloadManagerOperation() : m_State(kQueued), m_Priority(0), m_Progress(0.0f) {}

PreloadManagerOperation::~PreloadManagerOperation() = default;

void PreloadManagerOperation::CompleteImmediately()
{
    // Stored first, so a thread that sees state 2 also reads full progress.
    SetProgress(1.0f);
    SetState(kPerformed);
    SetState(kDone);
}
