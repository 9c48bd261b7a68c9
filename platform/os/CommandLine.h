#pragma once

#include <string>
#include <vector>

namespace ZQ::Platform {

// Joins an argument vector the way the Windows command line reads: arguments separated by one
// blank, those that are empty or hold white space wrapped in double quotes.
std::string BuildWindowsCommandLine(int argc, const char* const* argv);

// The same without the program name: what WinMain receives as its command-line argument.
std::string BuildWindowsArguments(int argc, const char* const* argv);

// Splits a command line into tokens separated by white space; a token that starts with a double
// quote runs to the next double quote followed by white space or the end, without the quotes.
std::vector<std::string> SplitCommandLine(const std::string& line);

}  // namespace ZQ::Platform
