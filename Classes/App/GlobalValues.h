#pragma once

// Process-wide scale values. The design size never changes; the frame-to-design ratios are set once
// by the launch and stay 0 until then. Nothing sets GAME_SCALE_X/Y: they stay 0.
extern float GAME_DEFAULT_W;
extern float GAME_DEFAULT_H;
extern float GAME_DESTINY_X;
extern float GAME_DESTINY_Y;
extern float GAME_SCALE_X;
extern float GAME_SCALE_Y;
