#include "platform/os/CommandLine.h"

namespace ZQ::Platform {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string Join(int first, int argc, const char* const* argv) {
    std::string line;
    for (int i = first; i < argc; ++i) {
        const std::string arg = argv[i] ? argv[i] : "";
        // Quoted when the split would not give it back as it stands; inside the quotes a quote
        // is doubled, as the split reads it.
        bool quote = arg.empty() || arg[0] == '"';
        for (char c : arg)
            quote = quote || IsBlank(c);
        if (i > first) line += ' ';
        if (!quote) {
            line += arg;
            continue;
        }
        line += '"';
        for (char c : arg)
            line += c == '"' ? std::string("\"\"") : std::string(1, c);
        line += '"';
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
            for (; i < n && !(line[i] == '"' && (i + 1 == n || IsBlank(line[i + 1]))); ++i) {
                token += line[i];
                if (line[i] == '"' && line[i + 1] == '"') ++i;  // two quotes stand for one
            }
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
