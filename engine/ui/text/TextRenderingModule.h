// The text module's wiring into the engine: the class registration list of the text classes
// (Font, with FreeType created by its initialize hook and closed by its cleanup hook). Main
// thread, once per process, before `InitializeClassRegistry`.
#pragma once

void RegisterTextRenderingClasses();
