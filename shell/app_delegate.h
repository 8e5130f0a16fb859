// AppDelegate: the application object's delegate. It forwards the window
// system's launch notice to the shell's launch hooks; the document requests
// are answered by the documents part of the shell.
#pragma once

#include "appkit/application.h"
#include "foundation/object.h"

class AppDelegate : public NSObject, public NSApplicationDelegate {
 public:
  const char* className() const override { return "AppDelegate"; }

  // Prints "Finished launching", then calls gOpenAppProc and then
  // gInternalOpenAppProc, each when set.
  void applicationDidFinishLaunching(NSNotification* notification) override;
  // Document requests, answered in documents.cpp: the names go to
  // gOpenFilesProc / gPrintFilesProc. Printing answers 1 (success) or 3
  // (failure, when no print hook is set).
  void application_openFiles(NSApplication* app, NSArray* filenames) override;
  unsigned application_printFiles(NSApplication* app, NSArray* filenames, NSObject* settings,
                                  bool showPrintPanels) override;
};

// The delegate made by TrelInit, for the whole process.
extern Ref<AppDelegate>& gAppDelegate;
