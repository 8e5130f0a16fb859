/// @file
/// The shell's procedure types that several of its parts share. An empty
/// (null) procedure means there is no handler.
#pragma once

/// A procedure with no arguments and no result.
using TKNoArgProcPtr = void (*)();
/// A procedure that receives a reading of the seconds clock.
using TKDoubleProcPtr = void (*)(double seconds);
