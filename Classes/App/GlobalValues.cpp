/*
 * Defines the start-up's shared scale values; the design is landscape, 960 x 640.
 */
#include "App/GlobalValues.h"

float GAME_DEFAULT_W = 960.0f;
float GAME_DEFAULT_H = 640.0f;
float GAME_DESTINY_X = 0.0f;
float GAME_DESTINY_Y = 0.0f;
float GAME_SCALE_X = 0.0f;
float GAME_SCALE_Y = 0.0f;
