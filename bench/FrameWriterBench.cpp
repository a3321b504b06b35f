// The player's frame writer (-writeFrames / -writeLastFrame) on a 320 x 480 frame against libpng at
// level 1 with the same row filter (sub) writing the same pixels straight to a file, in one run
// (target at most 1.0x), and the writer's own time a frame (target at most 4 ms). The writer's
// side is the whole per-frame path: the opaque copy, the engine's encoder and the file.
#include "apps/player/FrameFileWriter.h"
#include "bench/BenchmarkSupport.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
constexpr int kWidth = 320;
constexpr int kHeight = 480;
// Limits the frames folder to 64 files at a time, however many iterations the benchmark library
// chooses.
constexpr int kFramesBetweenCleanups = 64;

// A frame as the demo shows one (its PNG about the size of a demo frame's): a sky gradient above
// shaded grainy ground, flat interface panels whose alpha blending left below 255, and textured blocks
// (a tenth of the frame) with noisy detail. Rows from the top; the frame is kept bottom row first.
struct Block
{
    // Bounds are half-open and y counts from the top: x0 = 60, x1 = 260 covers columns 60 to 259,
    // 200 pixels.
    int x0, y0, x1, y1;
    uint8_t r, g, b;
    // Textured blocks get noise and alpha 255; flat ones get one colour and alpha 190.
    bool textured;
};

// Built once and then shared. SameImage is the first to need it, through OpaqueFrame, so its cost
// falls before any timing starts.
const std::vector<uint8_t>& Frame()
{
    static const std::vector<uint8_t> pixels = [] {
        const Block blocks[] = {
            {60, 40, 260, 100, 60, 64, 80, false},   {90, 50, 190, 90, 80, 100, 210, false},
            {10, 300, 130, 340, 80, 100, 210, false}, {100, 415, 220, 465, 50, 160, 80, false},
            {110, 190, 215, 300, 130, 80, 160, true}, {30, 215, 105, 285, 120, 120, 120, true},
            {262, 378, 312, 425, 140, 90, 150, true}, {232, 428, 318, 452, 150, 90, 150, true},
        };
        std::vector<uint8_t> p(size_t(kWidth) * kHeight * 4);
        // A fixed seed gives the same pixels in every run, which keeps PNG sizes and times
        // comparable between runs.
        uint32_t noise = 12345;
        for (int top = 0; top < kHeight; ++top)
            for (int x = 0; x < kWidth; ++x)
            {
                // Flips the row: top = 0 is stored as row 479, starting at byte 479 * 320 * 4 =
                // 613,120 of 614,400.
                uint8_t* px = &p[(size_t(kHeight - 1 - top) * kWidth + x) * 4];
                // Advances once for every pixel, even in the sky where it goes unused, so moving a
                // block leaves the grain elsewhere unchanged. The unsigned arithmetic wraps by
                // definition.
                noise = noise * 1664525u + 1013904223u;
                if (top < 170)
                {
                    px[0] = uint8_t(120 + top / 3);
                    px[1] = uint8_t(160 + top / 5);
                    px[2] = uint8_t(230 - top / 10);
                }
                else
                {
                    // The ground's texture: a little grain.
                    const int grain = int(noise >> 29);
                    // The top three bits of noise give a grain of 0 to 7. Red then runs from 149
                    // to 214, and the other two channels also stay inside 0 to 255, so no clamp is
                    // needed here.
                    px[0] = uint8_t(200 - (top - 170) / 6 + x / 40 + grain);
                    px[1] = uint8_t(195 - (top - 170) / 6 + x / 50 + grain);
                    px[2] = uint8_t(170 - (top - 170) / 7 + grain);
                }
                px[3] = 255;
                // There is no break, so where blocks overlap the last one in the list wins: the
                // second panel lies inside the first and shows on top of it.
                for (const Block& block : blocks)
                {
                    if (x < block.x0 || x >= block.x1 || top < block.y0 || top >= block.y1)
                        continue;
                    // The top five bits give 0 to 31, shifted to -16 to 15. Green takes half of
                    // that, rounded toward zero, so -8 to 7. The clamps matter for a block colour
                    // within 16 of either end.
                    const int detail = block.textured ? int(noise >> 27) - 16 : 0;
                    px[0] = uint8_t(std::clamp(block.r + detail, 0, 255));
                    px[1] = uint8_t(std::clamp(block.g + detail / 2, 0, 255));
                    px[2] = uint8_t(std::clamp(block.b + detail, 0, 255));
                    px[3] = block.textured ? 255 : 190;
                }
            }
        return p;
    }();
    return pixels;
}

const std::vector<uint8_t>& OpaqueFrame()
{
    static const std::vector<uint8_t> pixels = [] {
        // Copies the frame, so the alpha values below 255 survive in Frame() for the writer
        // benchmarks.
        std::vector<uint8_t> p = Frame();
        for (size_t i = 3; i < p.size(); i += 4)
            p[i] = 255;
        return p;
    }();
    return pixels;
}

// The process id keeps runs at the same time apart. The folder is created only on the first call;
// after main removes it, later calls would return a path that no longer exists.
std::string Folder()
{
    static const std::string folder = [] {
        const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                           ("frame-writer-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return folder;
}

void BM_FrameWriterWriteFrames(benchmark::State& state)
{
    const std::string folder = Folder() + "/frames";
    std::filesystem::create_directories(folder);
    FrameFileWriter writer(folder, "");
    std::string error;
    if (!writer.Check(error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    int sinceCleanup = 0;
    for (auto _ : state)
    {
        writer.OnFrame(kWidth, kHeight, Frame().data());
        // Deleting the files is kept off the clock. The folder is created again before timing
        // resumes because the same writer goes on writing into it.
        if (++sinceCleanup == kFramesBetweenCleanups)
        {
            state.PauseTiming();
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            sinceCleanup = 0;
            state.ResumeTiming();
        }
    }
    // OnFrame's outcome is not looked at inside the loop, so a frame that was not written shows up
    // only as a count below the iterations.
    if (writer.FramesWritten() != int64_t(state.iterations()))
        state.SkipWithError("the frame writer did not write every frame");
    state.SetItemsProcessed(state.iterations());
}

void BM_FrameWriterWriteLastFrame(benchmark::State& state)
{
    const std::string path = Folder() + "/last.png";
    for (auto _ : state)
    {
        // A new writer for every iteration, so its construction and destruction are part of the
        // measured time.
        FrameFileWriter writer("", path);
        writer.OnFrame(kWidth, kHeight, Frame().data());
        std::string error;
        if (!writer.WriteLastFrame(error))
        {
            state.SkipWithError(error.c_str());
            // SkipWithError does not end a range-based loop by itself; the function has to leave
            // it.
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// The peer: libpng straight to the file at level 1, every row sub-filtered, on the opaque pixels.
bool LibpngLevel1(const std::string& path, const uint8_t* bottomUpRows)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // With no error callbacks given, libpng reports a failure by jumping back to this setjmp,
    // which then returns non-zero and leads into the cleanup. The null tests come first because
    // png_jmpbuf needs a valid png. The variables png, info and file are not changed after setjmp,
    // so their values are still defined after a jump.
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // PNG stores the top row first, and that is the last row in memory, so y runs from 479 down to
    // 0.
    for (int y = kHeight - 1; y >= 0; --y)
        png_write_row(png, const_cast<png_bytep>(bottomUpRows + size_t(y) * kWidth * 4));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only at the close, so a full disk can first show here and
    // must count as a failure.
    return std::fclose(file) == 0;
}

void BM_LibpngLevel1(benchmark::State& state)
{
    const std::string path = Folder() + "/peer.png";
    for (auto _ : state)
    {
        if (!LibpngLevel1(path, OpaqueFrame().data()))
        {
            state.SkipWithError("libpng could not write the frame");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_FrameWriterWriteFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWriterWriteLastFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibpngLevel1)->Unit(benchmark::kMillisecond);

// Both sides write the same image: the writer's file read back equals the opaque pixels.
bool SameImage()
{
    const std::string ours = Folder() + "/check-ours.png";
    const std::string peer = Folder() + "/check-peer.png";
    std::string error;
    // Both encoders get the opaque pixels, so each decoded file can be compared with the same
    // array.
    if (!WritePngRGBA(ours, kWidth, kHeight, OpaqueFrame().data(), error) || !LibpngLevel1(peer, OpaqueFrame().data()))
        return false;
    std::vector<uint8_t> decoded[2];
    const std::string paths[2] = {ours, peer};
    for (int i = 0; i < 2; ++i)
    {
        png_image image = {};
        // libpng's simplified API expects a zeroed structure with the version filled in, and
        // refuses the read otherwise.
        image.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_file(&image, paths[i].c_str()) == 0)
            return false;
        image.format = PNG_FORMAT_RGBA;
        decoded[i].resize(PNG_IMAGE_SIZE(image));
        // Bottom row first, as the frame is kept.
        if (png_image_finish_read(&image, nullptr, decoded[i].data(), -int(kWidth) * 4, nullptr) == 0)
            return false;
    }
    std::fprintf(stderr, "frame: %dx%d, PNG %ju bytes (ours) and %ju bytes (libpng)\n", kWidth, kHeight,
                std::uintmax_t(std::filesystem::file_size(ours)), std::uintmax_t(std::filesystem::file_size(peer)));
    // Vector equality compares sizes too, so an image with a different number of pixels fails as
    // well.
    return decoded[0] == OpaqueFrame() && decoded[1] == OpaqueFrame();
}
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    // Runs before any timing, since times for two different images could not be compared.
    if (!SameImage())
    {
        std::fprintf(stderr, "the frame writer's PNG and libpng's differ from the frame\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("-writeFrames frame / libpng level 1", "BM_FrameWriterWriteFrames", "BM_LibpngLevel1", "<= 1.0");
    reporter.PrintRatio("-writeLastFrame frame / libpng level 1", "BM_FrameWriterWriteLastFrame", "BM_LibpngLevel1",
                        "<= 1.0");
    // Looks the time up with find, so a run whose filter left out this benchmark prints no line
    // instead of a zero.
    const auto times = reporter.Times().find(1);
    if (times != reporter.Times().end())
    {
        const auto frame = times->second.find("BM_FrameWriterWriteFrames");
        if (frame != times->second.end())
            std::printf("-writeFrames: %.2f ms a frame at %dx%d (target <= 4)\n", frame->second, kWidth,
                        kHeight);
    }
    std::filesystem::remove_all(Folder());
    benchmark::Shutdown();
    return 0;
}
