#pragma once

// Every action and easing, for code that builds action trees.
#include "Actions/Action.h"
#include "Actions/ActionManager.h"
#include "Actions/Composites.h"
#include "Actions/Easings.h"
#include "Actions/InstantActions.h"
#include "Actions/Tweens.h"
