// The system copy buffer: one process-wide text, empty at start, that the GUI copies to and
// pastes from. It stays inside the process (no platform pasteboard). Main thread only.
#pragma once

#include <string>

std::string GetSystemCopyBuffer();
void SetSystemCopyBuffer(const std::string& text);
