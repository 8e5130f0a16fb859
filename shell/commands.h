/// @file
/// Command dispatch: plain procedures attached to menu items and controls.
///
/// Every attachment is one entry of the command table, keyed by the identity
/// of the item or control. The command controller is the action target the
/// window system calls; it looks the sender up and calls the entry's
/// procedures, after copying the control's value into an application
/// variable when the entry asks for it.
#pragma once

#include <cstdint>
#include <vector>

#include "api/api.h"
#include "appkit/text_field.h"
#include "foundation/object.h"
#include "foundation/ref.h"
#include "toolbox/str255.h"

/// A command procedure: receives the entry's name, never null.
using TKStrProcPtr = void (*)(const char* name);
/// A control procedure: receives the control that acted and the entry's
/// user data.
using TKControlProcPtr = void (*)(id control, void* userData);

/// What viewAction copies from the control into the variable at valuePtr.
/// A sender that cannot give the value asked for leaves the variable as it
/// was.
enum : std::int32_t {
  kTKValueNone = -1,     ///< Nothing.
  kTKValueString = 0,    ///< stringValue into a std::string.
  kTKValueInteger = 1,   ///< Matrix: selected cell's tag; pop-up: selected index; else
                         ///< intValue; into an int32.
  kTKValueBoolean = 2,   ///< Low 8 bits of intValue into one byte.
  kTKValueNumber = 3,    ///< stringValue read as a whole decimal integer (0 if not) into an int32.
  kTKValueStr255 = 4,    ///< stringValue into a Str255, cut to 255 characters.
  kTKValueFloat = 5,     ///< floatValue into a double.
  kTKValueColor = 6,     ///< A colour well's colour into an NSColor* (not retained).
  kTKValueReal = 7,      ///< stringValue read as a whole real (0 if not) into a double.
};

/// One entry of the command table.
struct CommandDataRec {
  Str255 name;                   ///< The command's name, handed to the callback.
  id control;                    ///< The item or control; compared by identity, never owned.
  TKStrProcPtr callback;         ///< Called with the name; may be null.
  void* valuePtr;                ///< Where the control's value goes; null for nowhere.
  void* userData;                ///< Handed to the control procedure.
  std::int32_t valueType;        ///< How the value is copied: one of the kTKValue constants.
  TKControlProcPtr controlProc;  ///< Called last with the control and the user data; may be null.
};

/// The command table, in registration order. Entries are never removed.
extern CAROMBLE_API std::vector<CommandDataRec> CommandData;
/// The counter behind GetAutoCommandName.
extern CAROMBLE_API std::int32_t gCommandNumber;

/// The command controller: the action target of menu items and controls.
class CAROMBLE_API TKMenuController : public NSObject, public NSTextFieldDelegate {
 public:
  /// "TKMenuController".
  const char* className() const override { return "TKMenuController"; }

  /// The action of menu items ("doMenuCommand:"): calls the callback of
  /// every entry of `sender` with the entry's name. A nil sender does
  /// nothing.
  void doMenuCommand(id sender);
  /// The action of controls ("viewAction:"): for every entry of `sender`,
  /// stores the value, then calls the callback, then the control procedure.
  /// Entries that a callback appends wait for the next action.
  void viewAction(id sender);
  /// A text field's text changed: viewAction with the field.
  void controlTextDidChange(NSNotification* notification) override;

  /// True for "doMenuCommand:", "viewAction:" and "controlTextDidChange:",
  /// and for whatever NSObject answers.
  bool respondsToSelector(SEL sel) const override;
  /// Calls the method of one of those three selectors with the argument;
  /// hands any other selector to NSObject.
  bool performSelector(SEL sel, NSObject* argument) override;

 protected:
  /// Counted: the last release destroys it.
  ~TKMenuController() override = default;
};

/// The one command controller, made by TrelInit right after the delegate.
extern CAROMBLE_API Ref<TKMenuController>& gCommandController;

/// "cmd" and the next number: "cmd1", "cmd2", ... Every call uses one up.
CAROMBLE_API Str255 GetAutoCommandName();
/// Registers `control` with all its values. A nil control is refused with
/// one line on standard output, `name` followed by " with nil control"; a
/// control already registered is refused with "Warning! Double command
/// with different callbacks! Ignored." when the callbacks differ, and
/// silently when they are the same.
CAROMBLE_API void AppendCommandCallbackExt(id control, ConstStr255Param name,
                                           TKStrProcPtr callback, void* userData,
                                           void* valuePtr, std::int32_t valueType,
                                           TKControlProcPtr controlProc);
/// AppendCommandCallbackExt with a callback only: no user data, no value
/// (type kTKValueString with no variable) and no control procedure.
CAROMBLE_API void AppendCommandCallback(id control, ConstStr255Param name,
                                        TKStrProcPtr callback);
