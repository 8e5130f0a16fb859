// Caromble's game window and the handlers the shell calls for it: the frame
// tick, the full redraw, clicks and keys.
#pragma once

#include "shell/views.h"
#include "shell/windows.h"

// The game window, for as long as it exists; null once it has closed.
extern NSWindow* wind;

// Creates the 512 x 342 window, centres it and binds its view as the
// current port.
void Init_Window();

// Registers the window with the shell: DoMouse, DoKey and DoWUpdate, and
// WindowGone for when it goes away.
void RegisterWindow();

// The frame tick, every 0.02 s from the shell's timer: one step of the ball,
// then a request to redraw the whole window.
void Frame();

// The draw handler: binds the view being redrawn and repaints everything.
void DoWUpdate(NSView* view, CGContextRef context, CGRect rect, void* userData);

// The mouse handler: a left-button press places a bumper ahead of the ball.
void DoMouse(NSView* view, CGPoint where, SInt32 modifiers, void* userData);

// The key handler: logs the key on standard output and redraws.
void DoKey(NSView* view, char key, SInt32 modifiers, void* userData);

// The window's dispose handler, called when the window leaves the shell's
// list. Closing the only window ends the program through the normal quit.
void WindowGone(NSWindow* window, void* userData);
