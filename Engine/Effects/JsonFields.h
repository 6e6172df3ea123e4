#pragma once

// Moved to Base: every data reader of the engine shares it.
#include "Base/JsonFields.h"
