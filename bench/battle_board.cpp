// The battle core's cost. BM_ResolveMove: one move's whole resolution (matching, clearing, gravity
// and refill for every cascade) without the fade and fall motions, timed beside a plain memory
// copy of one 640x960x4 frame in the same iteration ("x_copy": resolve time over copy time). The
// view's following of that move (block sprites, combo labels, numbers and missiles, which the game
// does in the same frames) is timed on its own and reported beside it ("view_us", "x_copy_view").
// BM_ScriptedBattle: a 20-move battle run headless frame by frame on the virtual clock (state
// machine, board, cells, tweens; no drawing), "x_virtual": wall time over the virtual time it
// covers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/battle/BattleRandom.hpp"
#include "game/battle/BattleState.hpp"
#include "game/battle/Chessboard.hpp"
#include "game/battle/MonsterCell.hpp"
#include "game/controller/BattleController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/BattleVO.hpp"
#include "org/core/GameWorld.hpp"
#include "rt/base/WorldRegistry.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/library/Library.hpp"
#include "rt/resources/JsonLibrary.hpp"
#include "rt/time/Clock.hpp"
#include "rt/tween/Tween.hpp"
#include "support/MinMax.hpp"

namespace {

using namespace velmora;
using Clock = std::chrono::steady_clock;
int g_turns = 0;  // moves of the scripted battle that swapped blocks
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// A battle screen stand-in on a stage, bound to the controller.
struct Arena {
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
    std::shared_ptr<rt::Sprite> screen = std::make_shared<rt::Sprite>();
    int frames = 0;
    Arena() {
        rt::Clock::instance().setVirtual(true);
        if (!rt::Library::current())
            rt::Library::setCurrent(std::make_shared<rt::JsonLibrary>(
                std::vector<std::filesystem::path>{std::filesystem::path(VELMORA_SOURCE_DIR) / "assets"}));
        for (const char* name : {"monsterPN", "head_PN", "chess_PN"}) {
            auto s = std::make_shared<rt::Sprite>();
            s->setName(name);
            screen->addChild(s);
        }
        screen->getChildByName("chess_PN")->setY(400);
        stage->addChild(screen);
        BattleController::instance().init(screen);
    }
    ~Arena() { BattleController::instance().destory(); }
    void frame() {
        std::int64_t before = frames * 1000LL / 24;
        ++frames;
        rt::Clock::instance().advance(frames * 1000LL / 24 - before);
        rt::Event e(rt::Event::ENTER_FRAME);
        rt::DisplayObject::broadcastEvent(e);
        rt::Tween::updateAll();
    }
    void start(std::uint64_t seed) {
        auto& pd = PlayerData::instance();
        for (int i = 0; i < 5; ++i) {
            auto p = std::make_shared<PetVO>();
            p->setID_prefix(i + 1);
            p->element = i;
            p->atkCurrent = 120;
            p->hpCurrent = 800;
            p->healCurrent = 90;
            p->skillId = -1;
            pd.petsForBattle[i] = p;
        }
        auto b = std::make_shared<BattleVO>();
        b->boutNum = 1;
        b->colorType = "111111";
        auto bout = std::make_shared<BoutVO>();
        for (int i = 0; i < 3; ++i) {
            auto m = std::make_shared<MonsterVO>();
            m->element = i;
            m->hp = 100000000;
            m->def = 20;
            m->cd = 3;
            m->atk = 1;
            bout->monsters.push_back(m);
        }
        b->bouts.push_back(bout);
        BattleRandom::seed(seed);
        BattleController::instance().battleData = b;
        BattleController::instance().enterBattle();
        settle();
    }
    void settle() {
        for (int i = 0; i < 5000 && BattleState::currState() != BattleState::WAITING_FOR_INPUT; ++i) frame();
    }
    static rt::Point cell(int r, int c) { return {3 + 104.0 * c + 52, 400 + 5 + 104.0 * r + 52}; }
};

// One bound screen for the whole program. In this program a screen bound after the first one was
// destroyed together with its stage took no moves (not yet understood: a rebinding on a live
// stage takes moves in the tests), so the runs share this one.
Arena* g_arena = nullptr;
Arena& arena() {
    if (!g_arena) g_arena = new Arena();
    return *g_arena;
}

class CopyBaseline {
public:
    CopyBaseline() : m_from(640 * 960, 0x55667788u), m_to(640 * 960) {}
    double run() {
        auto t0 = Clock::now();
        std::memcpy(m_to.data(), m_from.data(), m_from.size() * 4);
        benchmark::ClobberMemory();
        return seconds(t0, Clock::now());
    }

private:
    std::vector<std::uint32_t> m_from, m_to;
};

void withStats(benchmark::internal::Benchmark* b, benchmark::IterationCount n, int reps) {
    bench::withMinMax(b->UseManualTime()->Iterations(n)->Repetitions(reps)->ReportAggregatesOnly(true));
}

// Lands every falling block at once (the fall motion left out).
void land(Chessboard& board) {
    for (int r = 0; r < Chessboard::Row_Num; ++r)
        for (int c = 0; c < Chessboard::Column_Num; ++c)
            if (Block* b = board.blockAt(r, c)) {
                b->updateLocation();
                b->isFalling = false;
                b->locationInvalid = false;
            }
}

void BM_ResolveMove(benchmark::State& state) {
    Arena& a = arena();
    BattleController::instance().clearBattle();
    BattleController::instance().board->clearChess();
    a.start(5);
    Chessboard& board = *BattleController::instance().board;
    CopyBaseline base;
    double resolve = 0, copy = 0, view = 0;
    std::uint64_t seed = 100;
    int combos = 0;
    for (auto _ : state) {
        // Untimed: a fresh board with a move's result on it (two rows of three and a column).
        board.clearChess();
        BattleRandom::seed(++seed);
        board.initChessBlocks();
        land(board);
        auto types = board.getChessBlock();
        for (int c = 0; c < 3; ++c) types[4][c] = 0;
        for (int r = 0; r < 3; ++r) types[r][5] = 5;
        board.clearChess();
        board.initChessByType(types);
        land(board);
        board.isExchange = true;
        BattleState::setCurrState(BattleState::CHECK_MATCHING);
        copy += base.run();

        auto t0 = Clock::now();
        for (int guard = 0; guard < 1000; ++guard) {
            int s = BattleState::currState();
            if (s == BattleState::CHECK_MATCHING) board.matchingBlocks();
            else if (s == BattleState::CHECK_FADE) board.checkFadeBlocks();
            else if (s == BattleState::FADEING_WAIT) board.removeOneGroup();
            else if (s == BattleState::REFRESH_BLOCKS) board.refresh();
            else if (s == BattleState::FALL_BLOCKS_WAIT) BattleState::setCurrState(BattleState::CHECK_MATCHING);
            else break;
        }
        double t = seconds(t0, Clock::now());
        resolve += t;
        state.SetIterationTime(t);
        // The view follows the whole move at once; then every block lands.
        auto v0 = Clock::now();
        board.updateView();
        view += seconds(v0, Clock::now());
        land(board);
        combos += BattleController::instance().comboDelegate().comboNum();
        BattleController::instance().comboDelegate().clearLabels();
        BattleController::instance().comboDelegate().reset();
        // The motions the groups started (missiles to the heads) run to their end untimed.
        rt::Clock::instance().advance(1000);
        rt::Tween::updateAll();
    }
    state.counters["x_copy"] = copy > 0 ? resolve / copy : 0;
    double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["copy_us"] = copy / n * 1e6;
    state.counters["view_us"] = view / n * 1e6;
    state.counters["x_copy_view"] = copy > 0 ? view / copy : 0;
    state.counters["combos"] = combos / n;
    state.counters["live"] = static_cast<double>(rt::DisplayObject::liveCount());
}
BENCHMARK(BM_ResolveMove)->Unit(benchmark::kMicrosecond)->Apply([](auto* b) { withStats(b, 2000, 7); });

void BM_ScriptedBattle(benchmark::State& state) {
    double wall = 0, virt = 0;
    Arena& arena = ::arena();
    for (auto _ : state) {
        arena.start(9);
        int f0 = arena.frames;
        auto t0 = Clock::now();
        for (int move = 0; move < 20; ++move) {
            int r = move % 5, c = (move * 7) % 6;
            auto p = Arena::cell(r, c);
            arena.stage->dispatchPointer(rt::MouseEvent::MOUSE_DOWN, p.x, p.y);
            for (int step = 1; step <= 3; ++step) {
                auto q = Arena::cell((r + step) % 5, (c + step * (move % 2 ? 1 : 5)) % 6);
                arena.frame();
                arena.stage->dispatchPointer(rt::MouseEvent::MOUSE_MOVE, q.x, q.y);
            }
            arena.frame();
            arena.stage->dispatchPointer(rt::MouseEvent::MOUSE_UP, arena.stage->mouseX(), arena.stage->mouseY());
            if (BattleState::currState() == BattleState::CHECK_MATCHING) ++g_turns;
            arena.settle();
        }
        double t = seconds(t0, Clock::now());
        wall += t;
        virt += (arena.frames - f0) / 24.0;
        state.SetIterationTime(t);
        BattleController::instance().clearBattle();
        BattleController::instance().board->clearChess();
    }
    state.counters["x_virtual"] = virt > 0 ? wall / virt : 0;
    state.counters["virtual_s"] = virt / std::max<double>(1, static_cast<double>(state.iterations()));
    state.counters["turns"] = static_cast<double>(g_turns) / std::max<double>(1, static_cast<double>(state.iterations()));
    g_turns = 0;
}
BENCHMARK(BM_ScriptedBattle)->Unit(benchmark::kMillisecond)->Apply([](auto* b) { withStats(b, 3, 5); });

}  // namespace

// The library's main, then the battle screen and every process-wide object are put away while the
// objects they use still exist (left to the exit, their order is undefined).
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_arena;
    g_arena = nullptr;
    velmora::registerGameWorld();
    velmora::rt::WorldRegistry::resetAll();
    return 0;
}
