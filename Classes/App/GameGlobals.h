#pragma once

// Process-wide values of the start-up. The launch step sets the two densities (device pixels per
// design unit); nothing in the game sets the two scales, which stay 0.
extern float GAME_DEFAULT_W;
extern float GAME_DEFAULT_H;
extern float GAME_DESTINY_X;
extern float GAME_DESTINY_Y;
extern float GAME_SCALE_X;
extern float GAME_SCALE_Y;
