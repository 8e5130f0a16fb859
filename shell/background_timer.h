// The application's one periodic background callback, driven by a
// repeating timer of the run loop: it fires on the main thread inside the
// loop's wait for events, on an absolute schedule, so the rate does not
// drift; a firing found late by more than an interval skips the ones it
// missed instead of bursting.
#pragma once

#include "appkit/timer.h"
#include "foundation/object.h"
#include "foundation/ref.h"
#include "shell/proc_types.h"

// The running timer (held here too, so the next request can stop it), its
// target and the two callbacks; TKDoubleProcPtr receives TrelSeconds(). The
// objects live as long as the process, as the run loop's pool does.
extern Ref<NSTimer>& gTimer;
extern TKNoArgProcPtr gTimerCallback;
extern TKDoubleProcPtr gTimerCallback2;

class TimerController : public NSObject {
 public:
  const char* className() const override { return "TimerController"; }
  // The timer's action: gTimerCallback, then gTimerCallback2 with TrelSeconds().
  void timerAction(NSTimer* timer);

  bool respondsToSelector(SEL sel) const override;
  bool performSelector(SEL sel, NSObject* argument) override;

 protected:
  ~TimerController() override = default;
};

extern Ref<TimerController>& myTimerController;

// Calls `proc` every `seconds` until the next request.
void TrelBackgroundWithDuration(TKNoArgProcPtr proc, double seconds);
// Replaces the background callbacks: stops the running timer, and starts a
// new one at `seconds` when at least one of the two is set.
void InternalBackgroundWithDuration(TKNoArgProcPtr proc, TKDoubleProcPtr procWithTime,
                                    double seconds);
