// Writes the record seeds of fuzz_imgui_inputs into the folder given as the only argument: skin
// records of the skin writer (every built-in style, with and without custom styles) behind the
// mode byte 2, and serialized files holding GUITexture objects (borders, inset, colour; stored
// little-endian with type trees, big-endian, and without type trees) behind the mode byte 3. The
// key-description and event seeds are committed as they are.
#include "fuzz/IMGUIFuzzSetup.h"

#include "engine/ui/imgui/GUITexture.h"
#include "tools/imgui/GUISkinWriter.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{
bool WriteSeed(const std::string& path, uint8_t mode, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.put(char(mode));
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    InitializeIMGUIFuzz();
    const std::string folder = argv[1];
    int failures = 0;

    GUISkinWriter writer;
    NuvraEngine::GUISkin* plain = writer.MakeSkin();
    NuvraEngine::GUISkin* custom = writer.MakeSkin({{"Highlight", ColorRGBA32(250, 200, 0, 255), 6}, {"Label", {}, 1}});
    if (plain == nullptr || custom == nullptr)
        return 1;
    failures += WriteSeed(folder + "/skin_record", 2, WriteGUISkinRecord(plain)) ? 0 : 1;
    failures += WriteSeed(folder + "/skin_record_custom_styles", 2, WriteGUISkinRecord(custom)) ? 0 : 1;

    auto* framed = static_cast<GUITexture*>(Nuvra::Object::Produce(GUITexture::kClassID, 0, kMemDefault, kCreateObjectDefault));
    framed->Reset();
    framed->m_LeftBorder = 4;
    framed->m_RightBorder = 6;
    framed->m_TopBorder = 2;
    framed->m_BottomBorder = 8;
    framed->m_PixelInset = Rectf(-10, -5, 20, 10);
    framed->m_Color = ColorRGBAf(1, 0.5f, 0.25f, 1);
    auto* plainElement = static_cast<GUITexture*>(Nuvra::Object::Produce(GUITexture::kClassID, 0, kMemDefault, kCreateObjectDefault));
    plainElement->Reset();
    const struct
    {
        const char* name;
        bool bigEndian;
        bool typeTrees;
    } files[] = {{"gui_texture_little", false, true}, {"gui_texture_big", true, true}, {"gui_texture_no_trees", false, false}};
    for (const auto& file : files)
    {
        SerializedFileBuilder builder;
        builder.SetBigEndian(file.bigEndian);
        builder.SetTypeTreesPresent(file.typeTrees);
        builder.AddObject(1, *framed);
        builder.AddObject(2, *plainElement);
        failures += WriteSeed(folder + "/" + file.name, 3, builder.Build()) ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
