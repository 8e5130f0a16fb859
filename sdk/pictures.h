/// @file
/// Pictures: PNG, JPEG and PDF files loaded by name and drawn, scaled and
/// turned, into rectangles of Pintra's current port. Link
/// Caromble::Pictures, or `pkg-config caromble-pictures`.
#pragma once

#include "pict/pictures.h"
