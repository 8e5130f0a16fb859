// Command dispatch: plain procedures attached to menu items and controls.
//
// Every attachment is one entry of the command table, keyed by the identity
// of the item or control. The command controller is the action target the
// window system calls; it looks the sender up and calls the entry's
// procedures, after copying the control's value into an application
// variable when the entry asks for it.
#pragma once

#include <cstdint>
#include <vector>

#include "appkit/text_field.h"
#include "foundation/object.h"
#include "foundation/ref.h"
#include "toolbox/str255.h"

// A command procedure: receives the entry's name, never null.
using TKStrProcPtr = void (*)(const char* name);
// A control procedure: receives the control that acted and the entry's
// user data.
using TKControlProcPtr = void (*)(id control, void* userData);

// What viewAction: copies from the control into the variable at valuePtr.
enum : std::int32_t {
  kTKValueNone = -1,     // nothing
  kTKValueString = 0,    // stringValue into a std::string
  kTKValueInteger = 1,   // matrix: selected cell's tag; pop-up: selected index; else intValue
  kTKValueBoolean = 2,   // low 8 bits of intValue into one byte
  kTKValueNumber = 3,    // stringValue read as a whole decimal integer (0 if not) into int32
  kTKValueStr255 = 4,    // stringValue into a Str255, cut to 255 characters
  kTKValueFloat = 5,     // floatValue into a double
  kTKValueColor = 6,     // color into an NSColor* (not retained)
  kTKValueReal = 7,      // stringValue read as a whole real (0 if not) into a double
};

struct CommandDataRec {
  Str255 name;
  id control;  // compared by identity, never owned
  TKStrProcPtr callback;
  void* valuePtr;
  void* userData;
  std::int32_t valueType;
  TKControlProcPtr controlProc;
};

// The command table, in registration order. Entries are never removed.
extern std::vector<CommandDataRec> CommandData;
// The counter behind GetAutoCommandName.
extern std::int32_t gCommandNumber;

class TKMenuController : public NSObject, public NSTextFieldDelegate {
 public:
  const char* className() const override { return "TKMenuController"; }

  // The action of menu items: calls the callback of every entry of sender.
  void doMenuCommand(id sender);
  // The action of controls: for every entry of sender, stores the value,
  // then calls the callback, then the control procedure.
  void viewAction(id sender);
  // A text field's text changed: viewAction: with the field.
  void controlTextDidChange(NSNotification* notification) override;

  bool respondsToSelector(SEL sel) const override;
  bool performSelector(SEL sel, NSObject* argument) override;

 protected:
  ~TKMenuController() override = default;
};

// The one command controller, made by TrelInit right after the delegate.
extern Ref<TKMenuController>& gCommandController;

// "cmd" and the next number: "cmd1", "cmd2", ... Every call uses one up.
Str255 GetAutoCommandName();
// Registers `control` with all its values. A nil control, or a control
// already registered, is refused (with a line on standard output, except
// for a second registration with the same callback).
void AppendCommandCallbackExt(id control, ConstStr255Param name, TKStrProcPtr callback,
                              void* userData, void* valuePtr, std::int32_t valueType,
                              TKControlProcPtr controlProc);
// The same with a callback only.
void AppendCommandCallback(id control, ConstStr255Param name, TKStrProcPtr callback);
