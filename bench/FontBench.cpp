// The text module's glyph paths against FreeType itself, in one run:
// - a warm page: 2,000 characters whose glyphs are all in the font, asked for again
//   (`Font::RequestCharacters`) and measured (`Font::GetCharacterAdvance`), against FreeType
//   loading the same characters' advances (FT_Get_Char_Index, FT_Load_Glyph without a bitmap);
//   target: at most 0.2 of FreeType's time;
// - 500 cold CJK glyphs: a fresh glyph cache asked for 500 characters of WenQuanYi Micro Hei
//   (rendered, packed and written into the glyph texture), against FT_Load_Glyph plus
//   FT_Render_Glyph of the same characters; target: at most 1.5 times FreeType's time.
// Prints the two ratios after the table.
#include "BenchmarkSupport.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/FontFaces.h"
#include "engine/ui/text/TextRenderingModule.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
using TextRenderingPrivate::Font;

// A file that cannot be opened gives an empty vector, because an iterator on a failed stream
// already equals the end iterator. main() tests for that before a benchmark uses the bytes.
std::vector<uint8_t> ReadFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Read once, on the first call, and kept until the program ends. FreeType does not copy the memory
// behind a face opened with FT_New_Memory_Face, so the bytes must outlive each face made from
// them.
const std::vector<uint8_t>& DejaVu()
{
    static const std::vector<uint8_t> bytes = ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    return bytes;
}

const std::vector<uint8_t>& MicroHei()
{
    static const std::vector<uint8_t> bytes = ReadFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    return bytes;
}

// A page of prose-like ASCII: words of letters separated by blanks.
const std::vector<uint16_t>& Page()
{
    static const std::vector<uint16_t> page = [] {
        std::vector<uint16_t> text;
        // The fixed seed gives the same page in every run, so timings compare over equal text. The
        // unsigned arithmetic wraps modulo 2^32, which the generator relies on.
        uint32_t x = 12345;
        while (text.size() < 2000)
        {
            x = x * 1103515245u + 12345u;
            // The remainder is 0 to 7, so a word has 2 to 9 letters.
            const int word = 2 + int((x >> 16) % 8);
            for (int k = 0; k < word && text.size() < 2000; ++k)
            {
                x = x * 1103515245u + 12345u;
                // Bit 16 picks the case and the bits above it the letter: if x >> 16 is 53, the
                // odd value picks lower case, x >> 17 is 26, and 26 % 26 = 0 gives 'a'.
                text.push_back(uint16_t(((x >> 16) & 1 ? 'a' : 'A') + (x >> 17) % 26));
            }
            // The blank is added only while there is room, so the page ends at exactly 2,000
            // characters even when the last word is cut short.
            if (text.size() < 2000)
                text.push_back(' ');
        }
        return text;
    }();
    return page;
}

// 500 distinct common CJK ideographs.
const std::vector<uint16_t>& Ideographs()
{
    static const std::vector<uint16_t> text = [] {
        std::vector<uint16_t> t;
        // Every third code from U+4E00 is taken, so none repeats; the last is 0x4E00 + 499 * 3 =
        // U+53D9.
        for (uint16_t c = 0x4E00; t.size() < 500; c += 3)
            t.push_back(c);
        return t;
    }();
    return text;
}

// Builds a dynamic font in memory instead of loading one from an asset. The fields are assigned
// after Reset and before OnAfterLoad, so that call finds the font's data, size and texture in
// place.
Font* MakeFont(const std::vector<uint8_t>& bytes, int size)
{
    auto* texture = static_cast<Nuvra::Texture2D*>(
        Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    texture->Reset();
    auto* font = static_cast<Font*>(Nuvra::Object::Produce(Font::kClassID, 0, kMemFont, kCreateObjectDefault));
    font->Reset();
    font->m_ConvertCase = Font::kDynamicFont;
    font->m_FontSize = size;
    font->m_Texture = texture;
    font->m_FontData = bytes;
    font->m_FontNames.push_back("Bench");
    font->OnAfterLoad(4);
    return font;
}

FT_Face OpenFace(const std::vector<uint8_t>& bytes, int size)
{
    FT_Face face = nullptr;
    // Face index 0 takes the first face, which matters for a .ttc file, as it can hold several.
    FT_New_Memory_Face(TextRenderingPrivate::GetFreeTypeLibrary(), bytes.data(), FT_Long(bytes.size()), 0, &face);
    // The size is in 1/64 point and a width of 0 means the same as the height. At 72 dpi a point
    // is a pixel, so size 16 passes 1024 and gives 16 pixels per em.
    FT_Set_Char_Size(face, 0, size * 64, 72, 72);
    return face;
}

void BM_WarmPageEngine(benchmark::State& state)
{
    Font* font = MakeFont(DejaVu(), 16);
    const std::vector<uint16_t>& page = Page();
    // This untimed request puts the page's glyphs into the font, so the loop below measures
    // repeated requests and not the first rendering.
    font->RequestCharacters(page.data(), int(page.size()), 0, 1, 0, nullptr);
    for (auto _ : state)
    {
        font->RequestCharacters(page.data(), int(page.size()), 0, 1, 0, nullptr);
        float width = 0.0f;
        for (uint16_t c : page)
            width += font->GetCharacterAdvance(c, 0, 0);
        benchmark::DoNotOptimize(width);
    }
    DestroySingleObject(font);
}

void BM_WarmPageFreeType(benchmark::State& state)
{
    FT_Face face = OpenFace(DejaVu(), 16);
    const std::vector<uint16_t>& page = Page();
    for (auto _ : state)
    {
        long width = 0;
        for (uint16_t c : page)
        {
            FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
            // The advance is in 1/64 pixel, unlike the engine's float width. The sum only keeps
            // the loads from being optimised away and is never compared.
            width += face->glyph->advance.x;
        }
        benchmark::DoNotOptimize(width);
    }
    FT_Done_Face(face);
}

void BM_ColdIdeographsEngine(benchmark::State& state)
{
    Font* font = MakeFont(MicroHei(), 16);
    const std::vector<uint16_t>& text = Ideographs();
    for (auto _ : state)
    {
        // The reset stays outside the timing, so only the request that has to fill the emptied
        // cache is measured.
        state.PauseTiming();
        // The size is set again on each pass, so every request starts from the same texture size,
        // whatever the previous one left. At about 16 x 16 pixels each, 500 glyphs need some
        // 128,000 of the 1,048,576 texels.
        font->m_TexWidth = 1024;
        font->m_TexHeight = 1024;
        font->ResetCachedTexture();
        state.ResumeTiming();
        font->RequestCharacters(text.data(), int(text.size()), 0, 1, 0, nullptr);
    }
    DestroySingleObject(font);
}

void BM_ColdIdeographsFreeType(benchmark::State& state)
{
    FT_Face face = OpenFace(MicroHei(), 16);
    const std::vector<uint16_t>& text = Ideographs();
    for (auto _ : state)
        for (uint16_t c : text)
        {
            FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_NO_HINTING);
            // Each load reuses the face's single glyph slot, so a bitmap lasts only until the next
            // character; nothing is packed or kept on this side.
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
    FT_Done_Face(face);
}

// PrintRatio in main() looks these up by name as strings, so a renamed function must be renamed
// there too.
BENCHMARK(BM_WarmPageEngine);
BENCHMARK(BM_WarmPageFreeType);
BENCHMARK(BM_ColdIdeographsEngine);
BENCHMARK(BM_ColdIdeographsFreeType);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    InitializeRuntimeStatics();
    RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    RegisterTextRenderingClasses();
    InitializeClassRegistry();
    RegisterDefaultConversions();
    CreateNullGfxDevice();
    GetGraphicsCaps().maxTextureSize = 4096;
    Font::InitializeClass();
    // Besides checking for the fonts, these calls read both files now, which keeps disk access out
    // of the benchmarks.
    if (DejaVu().empty() || MicroHei().empty())
    {
        fprintf(stderr, "the DejaVu Sans and WenQuanYi Micro Hei fonts are not installed\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("warm 2,000-character page / FreeType advances", "BM_WarmPageEngine", "BM_WarmPageFreeType",
                        "<= 0.2");
    reporter.PrintRatio("500 cold CJK glyphs / FT_Load_Glyph + FT_Render_Glyph", "BM_ColdIdeographsEngine",
                        "BM_ColdIdeographsFreeType", "<= 1.5");
    benchmark::Shutdown();
    return 0;
}
