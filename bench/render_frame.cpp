// Frame cost of a busy battle-like scene: a 5x6 board of 96x96 block pictures (turned and
// scaled), 150 other pictures, 20 text fields and 2 filtered objects. Every iteration also times
// two baselines on the same core, so each run prints its own ratios: a plain memory copy of one
// 640x960 frame ("x_copy") and one full-frame cairo OVER paint of a half-transparent picture
// ("x_paint").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "rt/display/Bitmap.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/render/PixelOps.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/text/TextField.hpp"
#include "support/MinMax.hpp"

using namespace velmora::rt;

namespace {

// A gem-like block: a shaded rounded body with a highlight (no flat areas to shortcut).
std::shared_ptr<BitmapData> blockPicture(std::uint32_t colour, int size) {
    auto bd = std::make_shared<BitmapData>(size, size, true, 0);
    cairo_t* cr = cairo_create(bd->surface());
    double r = ((colour >> 16) & 0xff) / 255.0, g = ((colour >> 8) & 0xff) / 255.0, b = (colour & 0xff) / 255.0;
    cairo_pattern_t* body = cairo_pattern_create_radial(size * 0.35, size * 0.3, 2, size * 0.5, size * 0.5, size * 0.7);
    cairo_pattern_add_color_stop_rgb(body, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(body, 0.4, r, g, b);
    cairo_pattern_add_color_stop_rgb(body, 1, r * 0.3, g * 0.3, b * 0.3);
    cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 4, 0, 6.2832);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    cairo_destroy(cr);
    bd->markChanged();
    return bd;
}

struct Scene {
    Stage stage;
    std::vector<std::shared_ptr<Bitmap>> blocks;
    Renderer renderer;

    Scene() {
        stage.setColor(0x102030);
        auto backdrop = std::make_shared<Bitmap>(std::make_shared<BitmapData>(640, 960, false, 0xFF304860));
        stage.addChild(backdrop);

        const std::uint32_t colours[] = {0xFFE04040, 0xFF40C040, 0xFF4060E0, 0xFFE0C020, 0xFFA040C0, 0xFF40C0C0};
        std::vector<std::shared_ptr<BitmapData>> pics;
        for (auto c : colours) pics.push_back(blockPicture(c, 96));

        auto board = std::make_shared<Sprite>();
        board->setX(32);
        board->setY(400);
        board->setScrollRect(Rect(0, 0, 576, 520));
        stage.addChild(board);
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 6; ++c) {
                auto b = std::make_shared<Bitmap>(pics[static_cast<std::size_t>((r * 6 + c) % 6)], true);
                b->setX(c * 96 + 48);
                b->setY(r * 104 + 52);
                b->setRotation((r * 6 + c) * 7.0);
                b->setScaleX(0.9 + 0.02 * c);
                b->setScaleY(0.9 + 0.02 * r);
                board->addChild(b);
                blocks.push_back(b);
            }
        }

        // Icons, heads, bars and decorations.
        std::vector<std::shared_ptr<BitmapData>> icons;
        for (auto c : colours) icons.push_back(blockPicture(c, 48));
        auto hud = std::make_shared<Sprite>();
        stage.addChild(hud);
        for (int i = 0; i < 150; ++i) {
            auto b = std::make_shared<Bitmap>(icons[static_cast<std::size_t>(i % 6)]);
            b->setX((i % 12) * 52 + 4);
            b->setY((i / 12) * 30 + 4);
            if (i % 5 == 0) b->setAlpha(0.7);
            hud->addChild(b);
        }

        for (int i = 0; i < 20; ++i) {
            auto t = std::make_shared<TextField>();
            t->setDefaultTextFormat(TextFormat("Arial", 16, 0xFFFFFF));
            t->setText("Label " + std::to_string(i) + " 1234");
            t->setX((i % 4) * 160 + 8);
            t->setY(300 + (i / 4) * 20);
            t->setWidth(150);
            t->setHeight(20);
            stage.addChild(t);
        }

        for (int i = 0; i < 2; ++i) {
            auto holder = std::make_shared<Sprite>();
            auto s = std::make_shared<Shape>();
            s->graphics().beginFill(0xFFFFFF);
            s->graphics().drawRoundRect(0, 0, 120, 40, 16);
            holder->addChild(s);
            holder->setX(100 + i * 300);
            holder->setY(930 - 60);
            GlowFilter g;
            g.color = 0x000000;
            g.blurX = g.blurY = 2;
            g.strength = 10;
            g.quality = 2;
            holder->setFilters({g, ConvolutionFilter{{0, 1, 0, 1, 1, 1, 0, 1, 0}, 3, 0, true}});
            stage.addChild(holder);
        }
        renderer.render(stage);
    }
};

// The baselines, timed between frames so that both see the same machine load.
class Baselines {
public:
    Baselines()
        : m_from(kFrameBytes / 4, 0x80402010u), m_to(kFrameBytes / 4, 0),
          m_target(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 960)),
          m_picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 960)) {
        cairo_t* cr = cairo_create(m_picture);
        cairo_set_source_rgba(cr, 0.8, 0.4, 0.2, 0.5);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    ~Baselines() {
        cairo_surface_destroy(m_target);
        cairo_surface_destroy(m_picture);
    }
    Baselines(const Baselines&) = delete;
    Baselines& operator=(const Baselines&) = delete;

    void run() {
        auto t0 = Clock::now();
        std::memcpy(m_to.data(), m_from.data(), kFrameBytes);
        benchmark::ClobberMemory();
        auto t1 = Clock::now();
        cairo_t* cr = cairo_create(m_target);
        cairo_set_source_surface(cr, m_picture, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(m_target);
        auto t2 = Clock::now();
        m_copy += seconds(t0, t1);
        m_paint += seconds(t1, t2);
    }
    // Frame time over each baseline, from the totals of the run.
    void report(benchmark::State& state, double frames) const {
        if (m_copy > 0) state.counters["x_copy"] = frames / m_copy;
        if (m_paint > 0) state.counters["x_paint"] = frames / m_paint;
        double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
        state.counters["copy_us"] = m_copy / n * 1e6;
        state.counters["paint_us"] = m_paint / n * 1e6;
    }

    using Clock = std::chrono::steady_clock;
    static double seconds(Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double>(b - a).count();
    }

private:
    static constexpr std::size_t kFrameBytes = 640u * 960u * 4u;
    std::vector<std::uint32_t> m_from, m_to;
    cairo_surface_t* m_target;
    cairo_surface_t* m_picture;
    double m_copy = 0, m_paint = 0;
};

// Runs `change` then a render each iteration, timing only the render (the baselines run between).
template <typename Change>
void measureFrames(benchmark::State& state, Scene& scene, Change change) {
    Baselines base;
    double frames = 0;
    for (auto _ : state) {
        base.run();
        change();
        auto t0 = Baselines::Clock::now();
        scene.renderer.render(scene.stage);
        benchmark::DoNotOptimize(scene.renderer.surface());
        double t = Baselines::seconds(t0, Baselines::Clock::now());
        frames += t;
        state.SetIterationTime(t);
    }
    base.report(state, frames);
    state.counters["drawn"] = static_cast<double>(scene.renderer.framesDrawn());
    state.counters["pixels"] = static_cast<double>(scene.renderer.lastFramePixels());
}

// A fixed number of frames per repetition: the baselines' time is not part of the measured time,
// so the library's own stopping rule would otherwise run far longer.
void withRange(benchmark::internal::Benchmark* b, benchmark::IterationCount frames) {
    velmora::bench::withMinMax(b->UseManualTime()->Iterations(frames)->Repetitions(7)->ReportAggregatesOnly(true));
}

// The busy frame drawn whole: one block keeps turning and every frame redraws the full stage
// (filtered pictures come from their caches).
void BM_RenderBusyFrame(benchmark::State& state) {
    Scene scene;
    double angle = 0;
    measureFrames(state, scene, [&] {
        angle += 3;
        scene.blocks[7]->setRotation(angle);
        scene.renderer.invalidateAll();
    });
}
BENCHMARK(BM_RenderBusyFrame)->Unit(benchmark::kMicrosecond)->Apply([](auto* b) { withRange(b, 300); });

// The same scene with one block turning: only the area it covered and covers is redrawn.
void BM_RenderTurningBlock(benchmark::State& state) {
    Scene scene;
    double angle = 0;
    measureFrames(state, scene, [&] {
        angle += 3;
        scene.blocks[7]->setRotation(angle);
    });
}
BENCHMARK(BM_RenderTurningBlock)->Unit(benchmark::kMicrosecond)->Apply([](auto* b) { withRange(b, 1000); });

// The board's 30 turned blocks alone, through our own resampler (state.range(0) == 0) or through
// cairo's bilinear path (pixman's affine fetcher): the renderer uses the faster one.
void BM_TurnedBlocks(benchmark::State& state) {
    const bool own = state.range(0) == 0;
    Scene scene;
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 960);
    std::vector<Matrix> places;
    std::vector<Rect> shown;  // what the renderer samples: the pictures' non-transparent parts
    for (const auto& b : scene.blocks) {
        places.push_back(b->concatenatedMatrix());
        shown.push_back(pixel::visiblePart(b->bitmapData()->surface()));
    }
    Baselines base;
    double frames = 0;
    for (auto _ : state) {
        base.run();
        auto t0 = Baselines::Clock::now();
        for (std::size_t i = 0; i < places.size(); ++i) {
            cairo_surface_t* pic = scene.blocks[i]->bitmapData()->surface();
            if (own) {
                pixel::blitAffine(target, Rect(0, 0, 640, 960), pic, places[i], 1.0, true, shown[i]);
            } else {
                cairo_t* cr = cairo_create(target);
                const Matrix& m = places[i];
                cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
                cairo_set_matrix(cr, &cm);
                cairo_set_source_surface(cr, pic, 0, 0);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
                cairo_paint(cr);
                cairo_destroy(cr);
            }
        }
        cairo_surface_flush(target);
        double t = Baselines::seconds(t0, Baselines::Clock::now());
        frames += t;
        state.SetIterationTime(t);
    }
    base.report(state, frames);
    cairo_surface_destroy(target);
}
BENCHMARK(BM_TurnedBlocks)->ArgName("cairo")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Apply([](auto* b) {
    withRange(b, 300);
});

// Nothing changed since the last frame: the previous picture is kept.
void BM_RenderUnchangedFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.renderer.render(scene.stage);
        benchmark::DoNotOptimize(scene.renderer.surface());
    }
    state.counters["skipped"] = static_cast<double>(scene.renderer.framesSkipped());
}
BENCHMARK(BM_RenderUnchangedFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
