// Building and running 1,000 show-step sequences (SequencePlayer: a wait, a pause and a second
// wait, three groups with their group starts) against the same tweens started directly on the
// tween kit: a sequence per show with the show's 0.1 s filler and, per group, a zero-length
// tween whose completion stands for the group's start and an interval tween of the group's time,
// and the sequence's completion.
// Each round starts all 1,000 and plays frames of 1/20 s until every one has ended. Prints
// "ratio show_steps: <ours / kit> (target 1.5)".
#include "BenchmarkSupport.h"

#include "game/script/EventScriptMgr.h"
#include "game/script/SequencePlayer.h"
#include "game/script/SequenceStep.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/Tween.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Delegate.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
constexpr int32_t kShows = 1000;
constexpr float kFrame = 0.05f;
constexpr int32_t kMaxFrames = 40;
constexpr float kGroupSeconds[] = {0.1f, 0.05f, 0.1f};
// Every show's sequence begins with this filler; the kit's sequences get the same.
constexpr float kFillerSeconds = 0.1f;

int64_t s_Completed = 0;

// Ends a round once the kit holds no playing tween.
void PlayOut()
{
    for (int32_t frame = 0; frame < kMaxFrames && DG::Tweening::DOTween::TotalPlayingTweens() > 0; ++frame)
        DG::Tweening::DOTween::ManualUpdate(kFrame);
}

void CountCompletion()
{
    ++s_Completed;
}

void BM_ShowSteps(benchmark::State& state)
{
    StepBuilder wait;
    wait.TargetKind(0).Duration(100).Motion(7).Chain(1);
    StepBuilder pause;
    pause.TargetKind(0).Duration(50).Motion(3).Chain(0);
    StepBuilder last;
    last.TargetKind(0).Duration(100).Motion(7).Chain(1);
    s_Completed = 0;
    for (auto _ : state)
    {
        for (int32_t i = 0; i < kShows; ++i)
        {
            SequencePlayer* show = Runtime::New<SequencePlayer>();
            show->AppendStep(wait.Get());
            show->AppendStep(pause.Get());
            show->AppendStep(last.Get());
            show->AddCompletion(&CountCompletion);
            show->Start();
        }
        PlayOut();
    }
    if (s_Completed != static_cast<int64_t>(state.iterations()) * kShows)
        std::fprintf(stderr, "show_steps: %lld of %lld shows completed\n", static_cast<long long>(s_Completed),
                     static_cast<long long>(state.iterations()) * kShows);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kShows);
}

void NoStart(System::Object*, float* values)
{
    values[0] = 0.0f;
}

void NoWrite(System::Object*, const float*)
{
}

class KitShow final : public System::Object
{
public:
    KitShow() {}
    void OnGroupStart() { ++groups; }
    void OnComplete() { CountCompletion(); }
    static void RegisterClass(Runtime::ClassBuilder<KitShow>& builder) { builder.Field("groups", &KitShow::groups); }

    int32_t groups = 0;
};

DG::Tweening::Tween* Interval(System::Object* owner, float seconds)
{
    const float end = 1.0f;
    return DG::Tweening::DOTween::To(owner, &NoStart, &NoWrite, &end, 1, seconds);
}

void BM_KitTweens(benchmark::State& state)
{
    s_Completed = 0;
    for (auto _ : state)
    {
        for (int32_t i = 0; i < kShows; ++i)
        {
            KitShow* show = Runtime::New<KitShow>();
            DG::Tweening::Sequence* sequence = DG::Tweening::DOTween::Sequence();
            sequence->Append(Interval(show, kFillerSeconds));
            for (float seconds : kGroupSeconds)
            {
                DG::Tweening::Tween* start = Interval(show, 0.0f);
                start->OnComplete(static_cast<DG::Tweening::TweenCallback*>(System::Delegate::Of<&KitShow::OnGroupStart>(
                    Runtime::ClassOf<DG::Tweening::TweenCallback>(), show)));
                sequence->Append(start);
                sequence->Append(Interval(show, seconds));
            }
            sequence->OnComplete(static_cast<DG::Tweening::TweenCallback*>(System::Delegate::Of<&KitShow::OnComplete>(
                Runtime::ClassOf<DG::Tweening::TweenCallback>(), show)));
        }
        PlayOut();
    }
    if (s_Completed != static_cast<int64_t>(state.iterations()) * kShows)
        std::fprintf(stderr, "kit: %lld shows completed\n", static_cast<long long>(s_Completed));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kShows);
}

BENCHMARK(BM_ShowSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitTweens)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Show Steps Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterTweeningClasses();
    RegisterEventScriptClasses();
    Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("ShowStepsBench.dll");
    Runtime::RegisterClass<KitShow, System::Object>(image, "", "KitShow");
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("show_steps", "BM_ShowSteps", "BM_KitTweens", "1.5");
    return 0;
}
