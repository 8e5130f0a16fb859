/// @file
/// The toolbox utilities in one include.
#pragma once

#include "toolbox/cursor.h"
#include "toolbox/numbers.h"
#include "toolbox/sound.h"
#include "toolbox/str255.h"
#include "toolbox/ticks.h"
