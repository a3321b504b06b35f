// Writes the seed corpus of the image-load harness: PNGs of the fixture writer (palette with
// transparency, 16-bit grey, grey with alpha, gamma, Adam7) and JPEGs of the engine's encoder.
#include "engine/gfx/image/Image.h"
#include "engine/gfx/image/ImageEncoding.h"
#include "tools/images/PngFixtureWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
bool Save(const std::string& folder, const char* name, const std::vector<uint8_t>& bytes)
{
    const std::string path = folder + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    // The close runs before this result is looked at, so a short write still releases the handle,
    // and a flush that fails inside fclose counts as a failure too.
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

Nuvra::Tools::PngFixture Fixture(int width, int height, int colorType, int depth)
{
    Nuvra::Tools::PngFixture f;
    f.width = width;
    f.height = height;
    f.colorType = colorType;
    f.bitDepth = depth;
    const int channels = Nuvra::Tools::PngChannelCount(colorType);
    // Largest value a sample of this depth can hold. At depth 4 it is 15, so the samples run 0, 5,
    // 10, 15, 4; at depth 16 it is 65535, which still fits uint16_t.
    const int maximum = (1 << depth) - 1;
    for (int i = 0; i < width * height * channels; ++i)
        f.samples.push_back(static_cast<uint16_t>((i * 37) & maximum));
    return f;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_image_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    // Four-bit samples can name indices 0 to 15, so the palette needs all sixteen entries filled
    // below. Five such pixels take 20 bits, which leaves each row ending in the middle of a byte.
    Nuvra::Tools::PngFixture palette = Fixture(5, 3, 3, 4);
    for (int i = 0; i < 16; ++i)
        palette.palette.insert(palette.palette.end(), {uint8_t(i * 16), uint8_t(255 - i * 16), uint8_t(i * 7)});
    // Covers only the first four entries; PNG treats palette entries without an alpha value as
    // opaque.
    palette.transparency = {0, 64, 128, 192};
    // One pixel more than Adam7's 8 x 8 pattern each way, so the first pass holds 2 x 2 pixels
    // instead of one.
    Nuvra::Tools::PngFixture interlaced = Fixture(9, 9, 6, 8);
    interlaced.interlaced = true;
    Nuvra::Tools::PngFixture gamma = Fixture(4, 4, 2, 8);
    gamma.gamma = 45455;
    Image picture(16, 8, 3);
    // Fills 384 bytes; the cast wraps the ramp, so byte 52 gets 260 - 256 = 4.
    for (int i = 0; i < 16 * 8 * 3; ++i)
        picture.GetImageData()[i] = static_cast<uint8_t>(i * 5);
    std::vector<uint8_t> jpg;
    EncodeImageToJPG(picture, jpg, 80);
    const bool ok = Save(folder, "palette_trns.png", Nuvra::Tools::WritePngFixture(palette)) &&
                    Save(folder, "grey16.png", Nuvra::Tools::WritePngFixture(Fixture(3, 2, 0, 16))) &&
                    Save(folder, "grey_alpha.png", Nuvra::Tools::WritePngFixture(Fixture(2, 2, 4, 8))) &&
                    Save(folder, "adam7.png", Nuvra::Tools::WritePngFixture(interlaced)) &&
                    Save(folder, "gamma.png", Nuvra::Tools::WritePngFixture(gamma)) && Save(folder, "rgb.jpg", jpg);
    return ok ? 0 : 1;
}
