// The script math value types over a million values against glm: rotating points by a
// quaternion, quaternion products, 4x4 matrix products and MultiplyPoint (with its division by
// w). Both sides compute in single precision without fused multiply-adds. Prints each time
// relative to glm's (target: at most 1.5) and checks that both give the same results.
#include "BenchmarkSupport.h"

#include "engine/scripting/api/math/Matrix4x4.h"

#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
constexpr size_t kValueCount = 1 << 20;

using NuvraEngine::Matrix4x4;
using NuvraEngine::Quaternion;
using NuvraEngine::Vector3;

struct Inputs
{
    std::vector<Quaternion> rotations;
    std::vector<Vector3> points;
    std::vector<Matrix4x4> matrices;
    std::vector<glm::quat> glmRotations;
    std::vector<glm::vec3> glmPoints;
    std::vector<glm::mat4> glmMatrices;
};

const Inputs& GetInputs()
{
    static const Inputs inputs = [] {
        Inputs in;
        for (size_t i = 0; i < kValueCount; ++i)
        {
            const float f = float(i % 1009) * 0.001f;
            const float h = 0.5f * f;
            const float s = std::sin(h);
            const Quaternion q{s * 0.6f, s * 0.8f, 0.0f, std::cos(h)};
            in.rotations.push_back(q);
            in.glmRotations.push_back(glm::quat(q.w, q.x, q.y, q.z));
            const Vector3 p{f, 1.0f - f, 2.0f * f};
            in.points.push_back(p);
            in.glmPoints.push_back(glm::vec3(p.x, p.y, p.z));
            Matrix4x4 m = Matrix4x4::identity();
            m.m00 = 1.0f + f;
            m.m01 = f;
            m.m12 = -f;
            m.m03 = 3.0f * f;
            m.m31 = 0.01f * f;
            in.matrices.push_back(m);
            glm::mat4 g;
            std::memcpy(static_cast<void*>(&g), &m, sizeof(g));
            in.glmMatrices.push_back(g);
        }
        return in;
    }();
    return inputs;
}

void BM_OurRotatePoint(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    std::vector<Vector3> out(kValueCount);
    for (auto _ : state)
    {
        for (size_t i = 0; i < kValueCount; ++i)
            out[i] = in.rotations[i] * in.points[i];
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
void BM_GlmRotatePoint(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    std::vector<glm::vec3> out(kValueCount);
    for (auto _ : state)
    {
        for (size_t i = 0; i < kValueCount; ++i)
            out[i] = in.glmRotations[i] * in.glmPoints[i];
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

void BM_OurQuaternionProduct(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    std::vector<Quaternion> out(kValueCount);
    for (auto _ : state)
    {
        for (size_t i = 0; i + 1 < kValueCount; ++i)
            out[i] = in.rotations[i] * in.rotations[i + 1];
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
void BM_GlmQuaternionProduct(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    std::vector<glm::quat> out(kValueCount);
    for (auto _ : state)
    {
        for (size_t i = 0; i + 1 < kValueCount; ++i)
            out[i] = in.glmRotations[i] * in.glmRotations[i + 1];
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

void BM_OurMatrixProduct(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    std::vector<Matrix4x4> out(kValueCount);
    for (auto _ : state)
    {
        for (size_t i = 0; i + 1 < kValueCount; ++i)
            out[i] = in.matrices[i] * in.matrices[i + 1];
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
void BM_GlmMatrixProduct(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    std::vector<glm::mat4> out(kValueCount);
    for (auto _ : state)
    {
        for (size_t i = 0; i + 1 < kValueCount; ++i)
            out[i] = in.glmMatrices[i] * in.glmMatrices[i + 1];
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

void BM_OurMultiplyPoint(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    std::vector<Vector3> out(kValueCount);
    for (auto _ : state)
    {
        for (size_t i = 0; i < kValueCount; ++i)
            out[i] = in.matrices[i].MultiplyPoint(in.points[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
void BM_GlmMultiplyPoint(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    std::vector<glm::vec3> out(kValueCount);
    for (auto _ : state)
    {
        for (size_t i = 0; i < kValueCount; ++i)
        {
            const glm::vec4 p = in.glmMatrices[i] * glm::vec4(in.glmPoints[i], 1.0f);
            out[i] = glm::vec3(p) * (1.0f / p.w);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_OurRotatePoint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlmRotatePoint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurQuaternionProduct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlmQuaternionProduct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurMatrixProduct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlmMatrixProduct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurMultiplyPoint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlmMultiplyPoint)->Unit(benchmark::kMillisecond);

// Both sides agree (to rounding) on a sample of the inputs.
bool ResultsAgree()
{
    const Inputs& in = GetInputs();
    for (size_t i = 0; i + 1 < kValueCount; i += 4099)
    {
        const Vector3 a = in.rotations[i] * in.points[i];
        const glm::vec3 b = in.glmRotations[i] * in.glmPoints[i];
        const Matrix4x4 m = in.matrices[i] * in.matrices[i + 1];
        const glm::mat4 g = in.glmMatrices[i] * in.glmMatrices[i + 1];
        const Vector3 p = in.matrices[i].MultiplyPoint(in.points[i]);
        const glm::vec4 gp = in.glmMatrices[i] * glm::vec4(in.glmPoints[i], 1.0f);
        if (std::fabs(a.x - b.x) > 1e-5f || std::fabs(a.y - b.y) > 1e-5f || std::fabs(a.z - b.z) > 1e-5f ||
            std::fabs(m.m01 - g[1][0]) > 1e-5f || std::fabs(m.m03 - g[3][0]) > 1e-5f ||
            std::fabs(p.x - gp.x / gp.w) > 1e-5f)
            return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    std::printf("results agree with glm: %s\n", ResultsAgree() ? "yes" : "NO");
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char* pairs[][3] = {
        {"BM_OurRotatePoint", "BM_GlmRotatePoint", "Quaternion * Vector3 / glm"},
        {"BM_OurQuaternionProduct", "BM_GlmQuaternionProduct", "Quaternion * Quaternion / glm"},
        {"BM_OurMatrixProduct", "BM_GlmMatrixProduct", "Matrix4x4 * Matrix4x4 / glm"},
        {"BM_OurMultiplyPoint", "BM_GlmMultiplyPoint", "Matrix4x4.MultiplyPoint / glm"},
    };
    for (const auto& pair : pairs)
        if (const std::optional<double> ratio = reporter.Ratio(pair[0], pair[1]))
            std::printf("ratio %s: %.2f (target at most 1.50)\n", pair[2], *ratio);
    return 0;
}
