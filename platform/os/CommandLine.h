#pragma once

#include <string>
#include <vector>

namespace ZQ::Platform {

// Joins an argument vector so that SplitCommandLine gives it back: arguments separated by one
// blank, those that are empty, hold white space or start with a double quote wrapped in double
// quotes, with their own double quotes doubled.
std::string BuildWindowsCommandLine(int argc, const char* const* argv);

// The same without the program name: what WinMain receives as its command-line argument.
std::string BuildWindowsArguments(int argc, const char* const* argv);

// Splits a command line into tokens separated by white space; a token that starts with a double
// quote runs to the next double quote followed by white space or the end, without the quotes,
// and two double quotes inside it stand for one.
std::vector<std::string> SplitCommandLine(const std::string& line);

}  // namespace ZQ::Platform
