#include "shell/commands.h"

#include <cstring>
#include <string>

#include "appkit/color_well.h"
#include "appkit/matrix.h"
#include "appkit/pop_up_button.h"
#include "foundation/class_name.h"
#include "foundation/ref.h"
#include "foundation/number_text.h"
#include "foundation/say.h"
#include "foundation/text_conversion.h"
#include "toolbox/numbers.h"

std::vector<CommandDataRec> CommandData;
std::int32_t gCommandNumber = 0;
Ref<TKMenuController>& gCommandController = *new Ref<TKMenuController>();

namespace {

SEL DoMenuCommandSelector() {
  static SEL sel = sel_registerName("doMenuCommand:");
  return sel;
}
SEL ViewActionSelector() {
  static SEL sel = sel_registerName("viewAction:");
  return sel;
}
SEL ControlTextDidChangeSelector() {
  static SEL sel = sel_registerName("controlTextDidChange:");
  return sel;
}

// The control's text as the application's string; empty for a sender that
// holds no text.
std::string TextOf(id control) {
  auto* holder = dynamic_cast<NSValueHolder*>(control);
  return holder ? CFStringToString(holder->stringValue()) : std::string();
}

bool IsClass(id object, const char* name) {
  return std::strcmp(class_getName(object->classForCoder()), name) == 0;
}

// Copies the control's value to `valuePtr` as `valueType` says. A sender
// that cannot give the value asked for (a menu item sending viewAction:
// with a number type, a colour from something that is not a colour well)
// leaves the variable as it was, where the window system would have
// stopped the program with an unanswered message.
void StoreValue(id control, void* valuePtr, std::int32_t valueType) {
  auto* holder = dynamic_cast<NSValueHolder*>(control);
  switch (valueType) {
    case kTKValueString:
      if (holder) *static_cast<std::string*>(valuePtr) = TextOf(control);
      return;
    case kTKValueInteger: {
      std::int32_t value;
      if (IsClass(control, "NSMatrix") && dynamic_cast<NSMatrix*>(control)) {
        NSCell* cell = static_cast<NSMatrix*>(control)->selectedCell();
        value = cell ? static_cast<std::int32_t>(cell->tag()) : 0;  // no cell: nil's tag, 0
      } else if (IsClass(control, "NSPopUpButton") && dynamic_cast<NSPopUpButton*>(control)) {
        value = static_cast<std::int32_t>(static_cast<NSPopUpButton*>(control)->indexOfSelectedItem());
      } else if (holder) {
        value = holder->intValue();
      } else {
        return;
      }
      *static_cast<std::int32_t*>(valuePtr) = value;
      return;
    }
    case kTKValueBoolean:
      if (holder) *static_cast<std::uint8_t*>(valuePtr) = static_cast<std::uint8_t>(holder->intValue() & 0xFF);
      return;
    case kTKValueNumber:
      if (holder) *static_cast<std::int32_t*>(valuePtr) = Int32FromText(TextOf(control)).value_or(0);
      return;
    case kTKValueStr255:
      if (holder) *static_cast<Str255*>(valuePtr) = Str255(TextOf(control));
      return;
    case kTKValueFloat:
      if (holder) *static_cast<double*>(valuePtr) = holder->floatValue();
      return;
    case kTKValueColor:
      if (auto* well = dynamic_cast<NSColorWell*>(control)) {
        *static_cast<NSColor**>(valuePtr) = well->color();
      }
      return;
    case kTKValueReal:
      if (holder) *static_cast<double*>(valuePtr) = RealFromText(TextOf(control)).value_or(0.0);
      return;
    default:
      return;  // -1 and unknown types store nothing
  }
}

}  // namespace

Str255 GetAutoCommandName() {
  ++gCommandNumber;
  Str255 number;
  NumToString(gCommandNumber, number);
  return Str255("cmd" + number.str());
}

void AppendCommandCallbackExt(id control, ConstStr255Param name, TKStrProcPtr callback,
                              void* userData, void* valuePtr, std::int32_t valueType,
                              TKControlProcPtr controlProc) {
  if (!control) {
    Say(name.str() + " with nil control");
    return;
  }
  for (const CommandDataRec& entry : CommandData) {
    if (entry.control != control) continue;
    if (entry.callback != callback) Say("Warning! Double command with different callbacks! Ignored.");
    return;
  }
  CommandData.push_back({name, control, callback, valuePtr, userData, valueType, controlProc});
}

void AppendCommandCallback(id control, ConstStr255Param name, TKStrProcPtr callback) {
  AppendCommandCallbackExt(control, name, callback, nullptr, nullptr, 0, nullptr);
}

// Both dispatches fix the number of entries first, so entries a callback
// appends wait for the next action, and copy each entry before calling out,
// because an append may move the table. The sender is kept alive for the
// whole dispatch, whatever a callback does to it.
void TKMenuController::doMenuCommand(id sender) {
  if (!sender) return;
  Ref<NSObject> alive = retained(sender);
  const std::size_t count = CommandData.size();
  for (std::size_t i = 0; i < count; ++i) {
    CommandDataRec entry = CommandData[i];
    if (entry.control == sender && entry.callback) entry.callback(entry.name.str().c_str());
  }
}

void TKMenuController::viewAction(id sender) {
  if (!sender) return;
  Ref<NSObject> alive = retained(sender);
  const std::size_t count = CommandData.size();
  for (std::size_t i = 0; i < count; ++i) {
    CommandDataRec entry = CommandData[i];
    if (entry.control != sender) continue;
    if (entry.valuePtr) StoreValue(sender, entry.valuePtr, entry.valueType);
    if (entry.callback) entry.callback(entry.name.str().c_str());
    if (entry.controlProc) entry.controlProc(sender, entry.userData);
  }
}

void TKMenuController::controlTextDidChange(NSNotification* notification) {
  if (notification) viewAction(notification->object());
}

bool TKMenuController::respondsToSelector(SEL sel) const {
  return sel == DoMenuCommandSelector() || sel == ViewActionSelector() ||
         sel == ControlTextDidChangeSelector() || NSObject::respondsToSelector(sel);
}

bool TKMenuController::performSelector(SEL sel, NSObject* argument) {
  if (sel == DoMenuCommandSelector()) {
    doMenuCommand(argument);
  } else if (sel == ViewActionSelector()) {
    viewAction(argument);
  } else if (sel == ControlTextDidChangeSelector()) {
    controlTextDidChange(dynamic_cast<NSNotification*>(argument));
  } else {
    return NSObject::performSelector(sel, argument);
  }
  return true;
}
