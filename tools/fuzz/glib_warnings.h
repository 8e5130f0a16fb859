// A reader given a bad input must say so through its own error, never
// through a GLib warning or critical message: the fuzz targets make those
// end the run, so that libFuzzer reports the input that caused one.
#pragma once

namespace fuzz {

void MakeGLibWarningsFatal();

}  // namespace fuzz
