// Taking the host's pending input into the classic event queue. Internal to
// the library: the event calls do it, and so does presenting a window, which
// gives the window system a turn to paint what was presented.
#pragma once

namespace qd {

// Takes every input event the host holds into the queue without waiting.
void TakeInHostInput();

}  // namespace qd
