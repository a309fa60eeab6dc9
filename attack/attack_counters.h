// attack_counters.h: one counter per piece kind. Each adds 1 in
// attack_counts to every square its hidden piece attacks from its hidden
// square (hidden_column, hidden_row), never to the piece's own square.
#pragma once

void count_king_attacks();
void count_queen_attacks();
void count_bishop_attacks();
void count_knight_attacks();
void count_rook_attacks();
