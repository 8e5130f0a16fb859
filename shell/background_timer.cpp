#include "shell/background_timer.h"

#include "shell/clock.h"

Ref<NSTimer>& gTimer = *new Ref<NSTimer>();
Ref<TimerController>& myTimerController = *new Ref<TimerController>();
TKNoArgProcPtr gTimerCallback = nullptr;
TKDoubleProcPtr gTimerCallback2 = nullptr;

namespace {

SEL TimerActionSelector() {
  static SEL sel = sel_registerName("timerAction:");
  return sel;
}

}  // namespace

void TimerController::timerAction(NSTimer* timer) {
  (void)timer;
  // Both callbacks are read before either runs: a replacement requested by
  // the first takes effect from the next firing instead of running once
  // at this one.
  const TKNoArgProcPtr plain = gTimerCallback;
  const TKDoubleProcPtr withTime = gTimerCallback2;
  if (plain) plain();
  if (withTime) withTime(TrelSeconds());
}

bool TimerController::respondsToSelector(SEL sel) const {
  return sel == TimerActionSelector() || NSObject::respondsToSelector(sel);
}

bool TimerController::performSelector(SEL sel, NSObject* argument) {
  if (sel != TimerActionSelector()) return NSObject::performSelector(sel, argument);
  timerAction(dynamic_cast<NSTimer*>(argument));
  return true;
}

void TrelBackgroundWithDuration(TKNoArgProcPtr proc, double seconds) {
  InternalBackgroundWithDuration(proc, nullptr, seconds);
}

void InternalBackgroundWithDuration(TKNoArgProcPtr proc, TKDoubleProcPtr procWithTime,
                                    double seconds) {
  // The previous controller goes once its stopped timer has let go of it,
  // instead of piling up one controller per request.
  myTimerController = make<TimerController>();
  if (gTimer) gTimer->invalidate();
  gTimer.reset();
  gTimerCallback = proc;
  gTimerCallback2 = procWithTime;
  if (!gTimerCallback && !gTimerCallback2) return;
  // The run loop holds the timer while it is scheduled; the global's own
  // reference keeps it valid for the next request, which stops it.
  gTimer = retained(NSTimer::scheduledTimerWithTimeInterval(seconds, myTimerController.get(),
                                                            TimerActionSelector(), nullptr, true));
}
