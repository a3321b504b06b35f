// The text module's wiring into the engine: the class registration list of the text classes
// (Font, with FreeType created by its initialize hook and closed by its cleanup hook; TextMesh),
// and the module's start and stop: the once-per-frame collection of the text mesh cache
// (player-loop hook `textFrameStart`), the cache flush after a finished scene load and the
// refresh of text meshes after a glyph-texture rebuild. Main thread, once per process.
#pragma once

// Before `InitializeClassRegistry`.
void RegisterTextRenderingClasses();
// Adds `TextRenderingModule::Initialize` and `Cleanup` to the module start and stop lists (once).
void RegisterTextRenderingModule();

namespace TextRenderingModule
{
void Initialize();
void Cleanup();
} // namespace TextRenderingModule
