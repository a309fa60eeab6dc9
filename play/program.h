// program.h: the game's main procedure and the puzzle it plays.
#pragma once

// Start-up, the adapter menu and the endless puzzle loop; never returns.
void run_program();
// One puzzle, from the slots to a correct verdict and the key after it.
void play_puzzle();
// The five hidden pieces drawn on their squares.
void reveal_solution();
