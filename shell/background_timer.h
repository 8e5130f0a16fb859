/// @file
/// The application's one periodic background callback, driven by a
/// repeating timer of the run loop: it fires on the main thread inside the
/// loop's wait for events, on an absolute schedule, so the rate does not
/// drift; a firing found late by more than an interval skips the ones it
/// missed instead of bursting.
#pragma once

#include "api/api.h"
#include "appkit/timer.h"
#include "foundation/object.h"
#include "foundation/ref.h"
#include "shell/proc_types.h"

/// The running timer, held here too so that the next request can stop it;
/// empty while no background callback is set. Like the target and the
/// callbacks below, it lives as long as the process, as the run loop's pool
/// does.
extern CAROMBLE_API Ref<NSTimer>& gTimer;
/// The plain background callback, called first at each firing.
extern CAROMBLE_API TKNoArgProcPtr gTimerCallback;
/// The background callback with the time, called second at each firing with
/// TrelSeconds().
extern CAROMBLE_API TKDoubleProcPtr gTimerCallback2;

/// The background timer's target.
class CAROMBLE_API TimerController : public NSObject {
 public:
  /// "TimerController".
  const char* className() const override { return "TimerController"; }
  /// The timer's action: gTimerCallback, then gTimerCallback2 with
  /// TrelSeconds(). Both are read before either runs, so a replacement that
  /// the first requests takes effect from the next firing.
  void timerAction(NSTimer* timer);

  /// True for "timerAction:", and for whatever NSObject answers.
  bool respondsToSelector(SEL sel) const override;
  /// Calls timerAction with the argument for "timerAction:"; hands any other
  /// selector to NSObject.
  bool performSelector(SEL sel, NSObject* argument) override;

 protected:
  /// Counted: the last release destroys it.
  ~TimerController() override = default;
};

/// The target of the running timer; a new one is made at every request.
extern CAROMBLE_API Ref<TimerController>& myTimerController;

/// Calls `proc` every `seconds` until the next request; a null `proc` stops
/// the background callback.
CAROMBLE_API void TrelBackgroundWithDuration(TKNoArgProcPtr proc, double seconds);
/// Replaces the background callbacks: stops the running timer, and starts a
/// new one at `seconds` when at least one of the two is set.
CAROMBLE_API void InternalBackgroundWithDuration(TKNoArgProcPtr proc,
                                                 TKDoubleProcPtr procWithTime, double seconds);
