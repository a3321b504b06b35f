#include "engine/ui/text/TextRenderingModule.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/ui/text/Font.h"

void RegisterTextRenderingClasses()
{
    using TextRenderingPrivate::Font;
    RegisterClassCallback(Font::kClassID, &Font::RegisterClassRecord, &Font::InitializeClass, nullptr,
                          &Font::CleanupClass);
}
