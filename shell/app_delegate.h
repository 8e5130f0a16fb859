/// @file
/// AppDelegate: the application object's delegate. It forwards the window
/// system's launch notice to the shell's launch hooks; the document requests
/// are answered by the documents part of the shell.
#pragma once

#include "api/api.h"
#include "appkit/application.h"
#include "foundation/object.h"

/// The application object's delegate, made by TrelInit.
class CAROMBLE_API AppDelegate : public NSObject, public NSApplicationDelegate {
 public:
  /// "AppDelegate".
  const char* className() const override { return "AppDelegate"; }

  /// Launching has finished: prints "Finished launching" on standard
  /// output, then calls gOpenAppProc and then gInternalOpenAppProc, each
  /// when set.
  void applicationDidFinishLaunching(NSNotification* notification) override;
  /// Files to open: with gOpenFilesProc set and at least one name, prints
  /// the count, then each name (escaped through PlainText where it is not
  /// plain text), each on a line of its own on standard output, and hands
  /// the names, as given, to gOpenFilesProc. Otherwise nothing happens.
  void application_openFiles(NSApplication* app, NSArray* filenames) override;
  /// Files to print: without gPrintFilesProc answers 3 (failure) and prints
  /// nothing; otherwise prints and hands over the names as
  /// application_openFiles does (nothing for an empty list) and answers 1
  /// (success). The settings and the panel flag are not consulted.
  unsigned application_printFiles(NSApplication* app, NSArray* filenames, NSObject* settings,
                                  bool showPrintPanels) override;
};

/// The delegate made by TrelInit, for the whole process.
extern CAROMBLE_API Ref<AppDelegate>& gAppDelegate;
