// The shell's procedure types that several of its parts share. An empty
// (null) procedure means there is no handler.
#pragma once

using TKNoArgProcPtr = void (*)();
using TKDoubleProcPtr = void (*)(double seconds);
