// placement_benchmark.cpp: the hidden-piece placement of one puzzle as the
// game runs it (check points, index checks, the table on the heap) beside a
// bare loop of the same draws and comparisons, and the ratio of the two.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "common/program_state.h"
#include "play/hidden_pieces.h"
#include "screen/runtime.h"
#include "screen/runtime_control.h"
#include "tests/support/run_options.h"

namespace {

constexpr double SEED = 45296.5;
// The two runs place different numbers of puzzles, and puzzles differ
// widely in their attempts, so they are compared per attempt.
double bare_seconds_per_attempt = 0;

std::uint32_t prepare_runtime() {
    rt::reset(test_support::headless_options(SEED));
    reset_program_state();
    for (std::int16_t column = 1; column <= 8; ++column)
        for (std::int16_t row = 1; row <= 8; ++row)
            square_codes[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] =
                static_cast<std::int16_t>(100 + 8 * (column - 1) + row);
    rnd_seed(SEED, SEED_NUMBER_GIVEN);
    return rt::rnd_state();
}

// The same rule with nothing but plain arrays: no check points, no index
// checks, the table a local constant.
struct bare_placement {
    std::uint32_t state;
    std::array<std::array<int, 9>, 9> codes{};
    std::array<int, 6> hidden{};
    std::int64_t attempts = 0;

    explicit bare_placement(std::uint32_t start) : state(start) {
        for (int column = 1; column <= 8; ++column)
            for (int row = 1; row <= 8; ++row) codes[column][row] = 100 + 8 * (column - 1) + row;
    }

    int coordinate() {
        state = (state * 16598013u + 12820163u) & 0xFFFFFFu;
        const float r = static_cast<float>(state) * (1.0f / 16777216.0f);
        return static_cast<int>(std::floor(1.0 + 8.0 * static_cast<double>(r)));
    }
    int square() {
        const int column = coordinate();
        return codes[column][coordinate()];
    }
    bool attempt() {
        ++attempts;
        for (int piece = 2; piece <= 5; ++piece) {
            hidden[piece] = square();
            for (const int forbidden : FORBIDDEN_DIFFERENCE_VALUES)
                for (int earlier = 1; earlier < piece; ++earlier)
                    if (std::abs(hidden[earlier] - hidden[piece]) == forbidden) return false;
        }
        return true;
    }
    void place() {
        hidden[1] = square();
        while (!attempt()) {
        }
    }
};

void bare_loop(benchmark::State& state) {
    bare_placement bare(prepare_runtime());
    std::int64_t puzzles = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        bare.place();
        benchmark::DoNotOptimize(bare.hidden);
        ++puzzles;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    bare_seconds_per_attempt = elapsed.count() / static_cast<double>(bare.attempts);
    state.counters["attempts_per_puzzle"] = static_cast<double>(bare.attempts) / static_cast<double>(puzzles);
    state.SetItemsProcessed(puzzles);
}

void game_placement(benchmark::State& state) {
    const std::uint32_t start_state = prepare_runtime();
    bare_placement same_draws(start_state);  // counts the attempts of the same puzzles
    std::int64_t puzzles = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        piece_values hidden_code{};
        difference_table forbidden_differences;
        place_hidden_pieces(hidden_code, forbidden_differences);
        benchmark::DoNotOptimize(hidden_code);
        ++puzzles;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    for (std::int64_t i = 0; i < puzzles; ++i) same_draws.place();
    if (same_draws.state != rt::rnd_state()) state.SkipWithError("the bare loop drew other numbers than the game");
    state.counters["attempts_per_puzzle"] = static_cast<double>(same_draws.attempts) / static_cast<double>(puzzles);
    if (bare_seconds_per_attempt > 0)
        state.counters["x_bare_loop"] =
            elapsed.count() / static_cast<double>(same_draws.attempts) / bare_seconds_per_attempt;
    state.SetItemsProcessed(puzzles);
}

}  // namespace

// The bare loop first: the game's run reports its time as a multiple of it.
BENCHMARK(bare_loop)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(game_placement)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

BENCHMARK_MAIN();
