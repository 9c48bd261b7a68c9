#pragma once

namespace ZQ::Platform {

// Installs the process-wide crash handler for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT. On a
// crash it writes "dump/" + buildTag + ".dmp" relative to the working folder (signal, fault
// address, backtrace, memory map), prints where it went on stderr with buildTag as caption and lets
// the signal's default action end the process. The dump is written as the saves are: whole or not
// at all (the previous one then stays), never through a link; a "dump" that is a link, or a
// folder in the dump's place, is refused. It is readable by its owner alone (it holds the memory
// map), and its temporary has a fresh name each time, so nothing left under one stops a dump.
// The tag is copied (at most 63 bytes). Calling it again replaces the tag. False when the
// handlers could not be installed.
bool InstallCrashHandler(const char* buildTag);

// A write past the file-size limit (RLIMIT_FSIZE) then fails with EFBIG, and one to a pipe whose
// reader is gone (a closed `| head`, a log collector that went away) with EPIPE, which every
// writer handles as a failed write, instead of ending the process with SIGXFSZ or SIGPIPE. False
// when it cannot.
bool IgnoreWriteSignals();

// The dump path the handler writes, for messages and tests ("" before installation).
const char* CrashDumpPath();

}  // namespace ZQ::Platform
