// Writes the seed corpus of the UI component record harness: records of a Text (with font data
// and rich text), a RawImage and a Mask made by the UI writer, each prefixed with the byte that
// picks its class, and a Text record under its fonts' former field names.
#include "UIFuzzSetup.h"

#include "engine/ui/FontData.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "platform/runtime/ClassOf.h"
#include "tools/ui/UIComponentRecord.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace
{
void Save(const std::string& folder, const char* name, uint8_t pick, const std::vector<uint8_t>& record)
{
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out.put(char(pick));
    out.write(reinterpret_cast<const char*>(record.data()), std::streamsize(record.size()));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_ui_component_record_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    NuvraEngine::GameObject* canvas = InitializeUIFuzz();
    using namespace NuvraEngine::UI;
    Text* text = MakeUIFuzzElement(canvas)->AddComponent<Text>();
    text->set_text(System::String::NewUtf8("<b>Bold</b> and <color=#ff0000>red</color>"));
    text->get_fontData()->set_fontSize(500);
    text->get_fontData()->set_minSize(-3);
    Save(folder, "text", 0, WriteUIComponentRecord(text, Runtime::ClassOf<Text>()));
    Save(folder, "text-former-names", 0,
         WriteUIComponentRecord(text, Runtime::ClassOf<Text>(),
                                {{"m_FontData.m_FontSize", "fontSize"}, {"m_FontData.m_RichText", "richText"}}));
    RawImage* image = MakeUIFuzzElement(canvas)->AddComponent<RawImage>();
    Save(folder, "raw-image", 1, WriteUIComponentRecord(image, Runtime::ClassOf<RawImage>(), {{"m_SourceTexture", "m_Tex"}}));
    Mask* mask = MakeUIFuzzElement(canvas)->AddComponent<Mask>();
    mask->set_drawMaskGraphic(false);
    Save(folder, "mask", 2, WriteUIComponentRecord(mask, Runtime::ClassOf<Mask>(), {{"m_DrawMaskGraphic", "m_ShowGraphic"}}));
    return 0;
}
