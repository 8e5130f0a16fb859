// The program's standard streams, made safe before anything else runs.
#pragma once

// Called first thing in main, before anything opens a file:
// - each of stdin, stdout and stderr that is closed is opened on /dev/null,
//   so the next file the program opens (a log, say) never receives its
//   messages;
// - stdout is line-buffered, so each message leaves as it is printed, also
//   on a pipe;
// - at exit, the lines Say has queued are written while the reader keeps
//   reading; when it has read nothing for a second, or Say dropped lines
//   because nobody read them, one stderr line says how many lines were
//   lost ("standard output was not read: N lines dropped") and the status
//   stays the program's own;
// - at exit, a write error on stdout (a full disk, /dev/full) is reported
//   once on stderr and the exit status becomes 74 (EX_IOERR).
// When /dev/null cannot be opened the program stops with status 71
// (EX_OSERR): it could not promise where its messages would go.
void PrepareStandardStreams();
