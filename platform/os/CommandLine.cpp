#include "platform/os/CommandLine.h"

namespace ZQ::Platform {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string Join(int first, int argc, const char* const* argv) {
    std::string line;
    for (int i = first; i < argc; ++i) {
        std::string arg = argv[i] ? argv[i] : "";
        bool quote = arg.empty();
        for (char c : arg)
            quote = quote || IsBlank(c);
        if (i > first) line += ' ';
        line += quote ? "\"" + arg + "\"" : arg;
    }
    return line;
}

}  // namespace

std::string BuildWindowsCommandLine(int argc, const char* const* argv) {
    return Join(0, argc, argv);
}

std::string BuildWindowsArguments(int argc, const char* const* argv) {
    return Join(1, argc, argv);
}

std::vector<std::string> SplitCommandLine(const std::string& line) {
    std::vector<std::string> tokens;
    size_t i = 0, n = line.size();
    while (i < n) {
        while (i < n && IsBlank(line[i]))
            ++i;
        if (i >= n) break;
        std::string token;
        if (line[i] == '"') {
            ++i;
            while (i < n && !(line[i] == '"' && (i + 1 == n || IsBlank(line[i + 1]))))
                token += line[i++];
            if (i < n) ++i;  // the closing quote
        } else {
            while (i < n && !IsBlank(line[i]))
                token += line[i++];
        }
        tokens.push_back(token);
    }
    return tokens;
}

}  // namespace ZQ::Platform
