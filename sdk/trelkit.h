/// @file
/// Trelkit, the application shell: start-up, the run loop and the quit
/// protocol, windows and views with handler procedures, menus, commands,
/// the background timer and documents. Link Caromble::Trelkit, or
/// `pkg-config caromble-trelkit`.
#pragma once

#include "shell/trelkit.h"
