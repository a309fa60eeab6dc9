// board_cases.cpp: the nine square cases and the routines that make a
// counter's moves and step its lines.
#include "attack/board_cases.h"

#include "common/program_state.h"

namespace attack {

namespace {

constexpr axis_class INNER = above_up_to(1, 7);  // 2 to 7

// Adds 1 to one element: read it, add 1 in 16 bits, write it back.
void add_one(std::int16_t column, std::int16_t row) {
    std::int16_t& count = board_cell(attack_counts, column, row);
    count = static_cast<std::int16_t>(count + 1);
    check_point();
}

std::int16_t moved(std::int16_t from, std::int16_t by) {
    return static_cast<std::int16_t>(from + by);
}

bool has_shape(board_step line, line_shape shape) {
    const bool diagonal = line.column != 0 && line.row != 0;
    switch (shape) {
        case line_shape::diagonal: return diagonal;
        case line_shape::straight: return !diagonal;
        case line_shape::any: break;
    }
    return true;
}

// The equality tests only: a line starts off the edge it runs into, so the
// coordinate that moves meets that edge exactly.
bool on_edge_of(board_step line, std::int16_t column, std::int16_t row) {
    return (line.column < 0 && column == 1) || (line.column > 0 && column == 8) ||
           (line.row < 0 && row == 1) || (line.row > 0 && row == 8);
}

// Counts first and tests after, so every square of the line, its edge square
// included, gains 1; ray_step is left at the line's length.
void step_line(int piece, board_step line) {
    vars.ray_step = 0;
    check_point();
    bool done = false;
    do {
        vars.ray_step = static_cast<std::int16_t>(vars.ray_step + 1);
        check_point();
        const auto column = static_cast<std::int16_t>(hidden_column(piece) + line.column * vars.ray_step);
        const auto row = static_cast<std::int16_t>(hidden_row(piece) + line.row * vars.ray_step);
        add_one(column, row);
        done = on_edge_of(line, column, row);
        check_point();  // after the edge test: the point every turn of the line passes
    } while (!done);
}

}  // namespace

// Each case leaves out the moves that would leave the board and starts with
// the first one after them.
const std::array<square_case, 9> NINE_CASES{{
    {INNER, INNER, {UP_LEFT, LEFT, DOWN_LEFT, DOWN, DOWN_RIGHT, RIGHT, UP_RIGHT, UP}},
    {equal_to(1), equal_to(1), {DOWN, DOWN_RIGHT, RIGHT}},                       // corner A8
    {equal_to(1), INNER, {DOWN, DOWN_RIGHT, RIGHT, UP_RIGHT, UP}},               // left edge
    {equal_to(1), equal_to(8), {RIGHT, UP_RIGHT, UP}},                           // corner A1
    {INNER, equal_to(8), {RIGHT, UP_RIGHT, UP, UP_LEFT, LEFT}},                  // bottom edge
    {equal_to(8), equal_to(8), {UP, UP_LEFT, LEFT}},                             // corner H1
    {equal_to(8), INNER, {UP, UP_LEFT, LEFT, DOWN_LEFT, DOWN}},                  // right edge
    {equal_to(8), equal_to(1), {LEFT, DOWN_LEFT, DOWN}},                         // corner H8
    {INNER, equal_to(1), {LEFT, DOWN_LEFT, DOWN, DOWN_RIGHT, RIGHT}},            // top edge
}};

const square_case* find_case(std::span<const square_case> cases, int piece) {
    for (const square_case& c : cases) {
        if (c.column.holds(hidden_column(piece)) && c.row.holds(hidden_row(piece))) {
            check_point();
            return &c;
        }
    }
    return nullptr;
}

void make_moves(int piece, const step_list& moves) {
    for (const board_step move : moves)
        add_one(moved(hidden_column(piece), move.column), moved(hidden_row(piece), move.row));
}

void step_lines(int piece, const step_list& lines, line_shape shape) {
    for (const board_step line : lines)
        if (has_shape(line, shape)) step_line(piece, line);
}

}  // namespace attack
