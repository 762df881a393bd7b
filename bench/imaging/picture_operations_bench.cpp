// Every picture operation of the editor on a 3000 × 2000 picture (a photo-
// sized picture of varied pixels). Targets: colour operations under 20 ms,
// the filters under 80 ms, a free turn under 150 ms, halving the resolution
// (to a picture four times as large) and scaling to 150 % under 40 ms. The
// last two are also measured cold, as the first operation in a process has
// them: no storage kept from an operation before, so every result page is
// fresh from the kernel (the *Cold benchmarks; target also 40 ms). The
// first of each in a new process, as the picture editor runs it (the
// operation and the board drawn again), against the second in the same
// process: FirstHalveResolutionInAProcess, FirstScale150InAProcess (target:
// the first within 50 ms).
#include <benchmark/benchmark.h>

#include "core/program.h"
#include "imaging/editor_picture.h"
#include "imaging/picture_blocks.h"
#include "imaging/picture_colours.h"
#include "imaging/picture_editor.h"
#include "imaging/picture_filters.h"
#include "imaging/picture_stretch.h"
#include "imaging/picture_turns.h"
#include "support/fresh_process.h"

namespace pelvanto {
namespace {

const PictureBytes& largePicture() {
    static const PictureBytes picture = [] {
        PictureBytes p = *makeEditorPicture(3000, 2000);
        const EditorLayout l = *editorLayout(p);
        for (int r = 0; r < l.height; ++r)
            for (int x = 0; x < l.width; ++x) {
                std::uint8_t* q = p.data() + l.pixel(x, r);
                q[0] = static_cast<std::uint8_t>(x ^ r);
                q[1] = static_cast<std::uint8_t>(x * 3 + r);
                q[2] = static_cast<std::uint8_t>(r * 7 - x);
            }
        return p;
    }();
    return picture;
}

template <class Op>
void run(benchmark::State& state, Op op) {
    const PictureBytes& in = largePicture();
    for (auto _ : state) {
        auto out = op(in);
        benchmark::DoNotOptimize(out);
        // As the editor does: the result replaces a picture whose storage the
        // next operation takes.
        if (out) keepForReuse(std::move(*out));
    }
}

// Each call as the first in a process: nothing kept for reuse, and the
// result given back to the system untimed.
template <class Op>
void runCold(benchmark::State& state, Op op) {
    const PictureBytes& in = largePicture();
    for (auto _ : state) {
        state.PauseTiming();
        keepForReuse(PictureBytes());
        state.ResumeTiming();
        auto out = op(in);
        benchmark::DoNotOptimize(out);
        state.PauseTiming();
        out.reset();
        state.ResumeTiming();
    }
}

#define PV_PICTURE_BENCH(name, expr)                            \
    void name(benchmark::State& state) {                        \
        run(state, [](const PictureBytes& p) { return expr; }); \
    }                                                           \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)

PV_PICTURE_BENCH(Greyscale, greyscalePicture(p));
PV_PICTURE_BENCH(Invert, invertPicture(p));
PV_PICTURE_BENCH(SingleColourRed, singleColourPicture(p, 3));
PV_PICTURE_BENCH(Brighten, adjustPictureBrightness(p, 1));
PV_PICTURE_BENCH(Soften, softenPicture(p));
PV_PICTURE_BENCH(Sharpen, sharpenPicture(p));
PV_PICTURE_BENCH(Emboss, embossPicture(p));
PV_PICTURE_BENCH(Mosaic, mosaicPicture(p));
PV_PICTURE_BENCH(HalveResolution, halvePictureResolution(p));
PV_PICTURE_BENCH(Rotate90, rotatePicture90(p));
PV_PICTURE_BENCH(Rotate180, rotatePicture180(p));
PV_PICTURE_BENCH(RotateFree30, rotatePictureByAngle(p, 30));
PV_PICTURE_BENCH(MirrorLeftRight, mirrorPictureLeftRight(p));
PV_PICTURE_BENCH(MirrorTopBottom, mirrorPictureTopBottom(p));
PV_PICTURE_BENCH(Scale150, scalePicture(p, 150, 150));
void HalveResolutionCold(benchmark::State& state) {
    runCold(state, [](const PictureBytes& p) { return halvePictureResolution(p); });
}
BENCHMARK(HalveResolutionCold)->Unit(benchmark::kMillisecond);
void Scale150Cold(benchmark::State& state) {
    runCold(state, [](const PictureBytes& p) { return scalePicture(p, 150, 150); });
}
BENCHMARK(Scale150Cold)->Unit(benchmark::kMillisecond);
// The editor holding the large picture, as the picture page hands it over;
// then the command timed twice: the first operation of the process and the
// second.
bench::FreshFigures firstAndSecondInTheEditor(EditorCommand command, const CommandValues& values) {
    program().mainOriginalPicture = ByteBlock(largePicture());
    PictureEditor editor(mainEditorHandOver());
    if (!editor.load()) return {};
    const bench::FreshClock first;
    if (!editor.run(command, values)) return {};
    const double firstSeconds = first.seconds(), firstCpu = first.processorSeconds();
    editor.refresh(largePicture());
    const bench::FreshClock second;
    if (!editor.run(command, values)) return {};
    return {{"first", firstSeconds},
            {"first_cpu", firstCpu},
            {"second", second.seconds()},
            {"second_cpu", second.processorSeconds()}};
}

const bool kRegistered =
    bench::registerFreshRoutine(
        "halve", [] { return firstAndSecondInTheEditor(EditorCommand::HalveResolution, {}); }) &&
    bench::registerFreshRoutine("scale150", [] {
        return firstAndSecondInTheEditor(EditorCommand::Scale, CommandValues{0, 150, 150});
    });

void FirstHalveResolutionInAProcess(benchmark::State& state) {
    bench::measureInFreshProcesses(state, "halve");
}
BENCHMARK(FirstHalveResolutionInAProcess)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
void FirstScale150InAProcess(benchmark::State& state) { bench::measureInFreshProcesses(state, "scale150"); }
BENCHMARK(FirstScale150InAProcess)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

PV_PICTURE_BENCH(SkewHorizontal30, skewPictureHorizontal(p, 30));
PV_PICTURE_BENCH(SkewVertical30, skewPictureVertical(p, 30));

}  // namespace
}  // namespace pelvanto
