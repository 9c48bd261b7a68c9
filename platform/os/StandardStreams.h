#pragma once

namespace ZQ::Platform {

// Opens /dev/null on each of standard input, output and error that is closed, so that the files
// the game opens later never take their numbers: the log written to standard error would land in
// whichever file took descriptor 2. Called first thing, before anything opens a file. False when
// one stays closed (no /dev/null).
bool OpenClosedStandardStreams();

}  // namespace ZQ::Platform
