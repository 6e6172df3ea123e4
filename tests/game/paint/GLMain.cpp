#include "engine/gl/GLTestSupport.h"

// Registered before main runs: gtest_main then owns it.
static ::testing::Environment* const glEnvironment = ::testing::AddGlobalTestEnvironment(new GLEnvironment());
