/*
 * Runs a text script of timed input for automated play: Parse or Load turns each line into a CLine
 * with a frame or millisecond time and an action, failing the whole script on the first bad line.
 * Each frame, BeforeFrame first releases the keys and buttons tapped the frame before, then fires
 * in file order every line now due, injecting input into the engine at once and queueing
 * screenshots and log lines. AfterFrame, called once the frame is drawn, handles that queue and
 * may end the process. m_after holds pointers into m_lines, so the lines must not be reparsed
 * between the two calls.
 */
#include "platform/hge/InputScript.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/hge/EngineState.h"
#include "platform/hge/Hge.h"
#include "platform/os/AtomicFile.h"

namespace ZQ::Platform {

namespace {

// Game time is compared with this much slack, so "1s" at 20 ms steps is frame 50, not 51.
constexpr double kTimeSlackMs = 1e-6;

struct CNamedKey {
    const char* name;
    int key;
};

// Searched only after single letters, digits, F keys and numpad names in KeyFromName; several
// spellings map to one key.
constexpr CNamedKey kKeyNames[] = {
    {"return", HGEK_ENTER},
    {"enter", HGEK_ENTER},
    {"escape", HGEK_ESCAPE},
    {"esc", HGEK_ESCAPE},
    {"space", HGEK_SPACE},
    {"tab", HGEK_TAB},
    {"backspace", HGEK_BACKSPACE},
    {"left", HGEK_LEFT},
    {"right", HGEK_RIGHT},
    {"up", HGEK_UP},
    {"down", HGEK_DOWN},
    {"shift", HGEK_SHIFT},
    {"ctrl", HGEK_CTRL},
    {"control", HGEK_CTRL},
    {"alt", HGEK_ALT},
    {"home", HGEK_HOME},
    {"end", HGEK_END},
    {"pageup", HGEK_PGUP},
    {"pagedown", HGEK_PGDN},
    {"insert", HGEK_INSERT},
    {"delete", HGEK_DELETE},
    {"pause", HGEK_PAUSE},
    {"minus", HGEK_MINUS},
    {"equals", HGEK_EQUALS},
    {"comma", HGEK_COMMA},
    {"period", HGEK_PERIOD},
    {"slash", HGEK_SLASH},
};

// Used only by the mouse verbs, so "left" here is a button while in kKeyNames it is the arrow key.
constexpr CNamedKey kButtonNames[] = {
    {"left", HGEK_LBUTTON},
    {"right", HGEK_RBUTTON},
    {"middle", HGEK_MBUTTON},
};

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

int ButtonFromName(const std::string& name) {
    const std::string lower = Lower(name);
    for (const CNamedKey& b : kButtonNames)
        if (lower == b.name) return b.key;
    return 0;
}

// Splits a line into words; a word in double quotes may hold blanks and the escapes \" \\ \n \t.
// False when a quote is left open. A '#' outside quotes starts a comment.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string* error) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // A '#' is seen only where a word would start; inside an unquoted word such as a#b it is
        // kept.
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // A backslash as the last character stays literal and leaves the quote open; any
                // other escaped character stands for itself, so a backslash before q gives q.
                if (d == '\\' && i < line.size()) {
                    const char e = line[i++];
                    d = e == 'n' ? '\n' : e == 't' ? '\t' : e;
                }
                word += d;
            }
            if (!closed) {
                *error = "a quote is not closed";
                return false;
            }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                word += line[i++];
        }
        // A quoted word may be empty, which is how text "" types nothing.
        words.push_back(word);
    }
    return true;
}

bool ParseNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod must consume the whole string, so "5x" fails, and isfinite turns away inf and nan.
    value = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(value);
}

// "120", "+5", "2.5s", "+100ms".
bool ParseWhen(std::string text, CInputScript::CLine& line, std::string* error) {
    line.relative = !text.empty() && text[0] == '+';
    if (line.relative) text.erase(0, 1);
    double scale = 0;
    // The ms suffix is tested first because it also ends in s; a bare "s" or "ms" leaves no number
    // and fails.
    if (text.size() > 2 && text.compare(text.size() - 2, 2, "ms") == 0) {
        scale = 1;
        text.resize(text.size() - 2);
    } else if (text.size() > 1 && text.back() == 's') {
        scale = 1000;
        text.pop_back();
    }
    double value = 0;
    if (!ParseNumber(text, value) || value < 0) {
        *error = "a line starts with its frame (120, +5) or time (2.5s, +100ms)";
        return false;
    }
    // Times need not be whole: "2.5s" becomes 2500 ms and "+100ms" a relative 100.
    if (scale > 0) {
        line.when = CInputScript::EWhen::Millis;
        line.value = value * scale;
        return true;
    }
    // Absolute frames start at 1, while a relative +0 means the same frame as the line before.
    if (value != std::floor(value) || (!line.relative && value < 1)) {
        *error = "frames are whole numbers from 1 (or +0 and up)";
        return false;
    }
    line.when = CInputScript::EWhen::Frame;
    line.value = value;
    return true;
}

bool ParsePosition(const std::vector<std::string>& words, size_t at, CInputScript::CLine& line) {
    double x = 0, y = 0;
    if (words.size() != at + 2 || !ParseNumber(words[at], x) || !ParseNumber(words[at + 1], y)) return false;
    line.x = static_cast<float>(x);
    line.y = static_cast<float>(y);
    line.hasPosition = true;
    return true;
}

bool ParseAction(const std::vector<std::string>& words, CInputScript::CLine& line, std::string* error) {
    using EAction = CInputScript::EAction;
    const std::string verb = Lower(words[1]);
    // Parse guarantees words[1] exists; args counts the words after the verb.
    const size_t args = words.size() - 2;
    // Returns false so each branch can end with ok || fail(...).
    auto fail = [&](const char* usage) {
        *error = usage;
        return false;
    };
    if (verb == "move") {
        line.action = EAction::Move;
        return ParsePosition(words, 2, line) || fail("usage: move X Y");
    }
    if (verb == "down" || verb == "up") {
        line.action = verb == "down" ? EAction::Down : EAction::Up;
        // With two or more arguments the name is still looked up, but the args check then fails.
        line.key = args == 0 ? HGEK_LBUTTON : ButtonFromName(words[2]);
        return (args <= 1 && line.key) || fail("usage: down|up [left|right|middle]");
    }
    if (verb == "click") {
        line.action = EAction::Click;
        size_t at = 2;
        line.key = HGEK_LBUTTON;
        // Argument counts choose the form: 0 is the left button in place, 1 a button, 2 a position
        // for the left button, 3 a button and a position; at is where a position would begin, and
        // equals words.size() when there is none.
        if (args == 1 || args == 3) {
            line.key = ButtonFromName(words[2]);
            at = 3;
        }
        const bool ok = line.key && (at == words.size() || ParsePosition(words, at, line));
        return ok || fail("usage: click [left|right|middle] [X Y]");
    }
    if (verb == "key") {
        if (args < 1 || args > 2) return fail("usage: key NAME [down|up|repeat]");
        line.key = CInputScript::KeyFromName(words[2]);
        if (!line.key) {
            *error = "unknown key \"" + words[2] + "\"";
            return false;
        }
        // With no mode a key is tapped: pressed now and released at the next frame.
        const std::string how = args == 2 ? Lower(words[3]) : "tap";
        if (how == "down")
            line.action = EAction::KeyDown;
        else if (how == "up")
            line.action = EAction::KeyUp;
        else if (how == "repeat")
            line.action = EAction::KeyRepeat;
        else if (how == "tap")
            line.action = EAction::KeyTap;
        else
            return fail("usage: key NAME [down|up|repeat]");
        return true;
    }
    if (verb == "text" || verb == "screenshot" || verb == "log") {
        line.action = verb == "text" ? EAction::Text : verb == "log" ? EAction::Log : EAction::Screenshot;
        line.text = args == 1 ? words[2] : "";
        // Exactly one argument each; text and log allow an empty string, but a screenshot needs a
        // path.
        return (args == 1 && (verb != "screenshot" || !line.text.empty())) ||
               fail(verb == "text"  ? "usage: text \"typed text\""
                    : verb == "log" ? "usage: log \"line\""
                                    : "usage: screenshot PATH.png");
    }
    if (verb == "focus") {
        const std::string how = args == 1 ? Lower(words[2]) : "";
        line.action = how == "lost" ? EAction::FocusLost : EAction::FocusGained;
        return how == "lost" || how == "gained" || fail("usage: focus lost|gained");
    }
    if (verb == "kill") {
        line.action = EAction::Kill;
        return args == 0 || fail("usage: kill");
    }
    if (verb == "close" || verb == "quit") {
        line.action = verb == "close" ? EAction::Close : EAction::Quit;
        return args == 0 || fail(verb == "close" ? "usage: close" : "usage: quit");
    }
    *error = "unknown action \"" + words[1] + "\"";
    return false;
}

}  // namespace

int CInputScript::KeyFromName(const std::string& name) {
    const std::string lower = Lower(name);
    // Single characters are checked before the name table, so "f" is the letter F, not a function
    // key.
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') return HGEK_A + (lower[0] - 'a');
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9') return HGEK_0 + (lower[0] - '0');
    // F keys f1 to f12; the digits check rejects "f1x", and atoi reads "01" as 1, so "f01" is F1
    // too.
    if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f') {
        const int n = std::atoi(lower.c_str() + 1);
        if (n >= 1 && n <= 12 && lower.find_first_not_of("0123456789", 1) == std::string::npos)
            return HGEK_F1 + n - 1;
    }
    // numpad0 to numpad9, counting up from HGEK_NUMPAD0.
    if (lower.size() == 7 && lower.compare(0, 6, "numpad") == 0 &&
        std::isdigit(static_cast<unsigned char>(lower[6])))
        return HGEK_NUMPAD0 + (lower[6] - '0');
    for (const CNamedKey& k : kKeyNames)
        if (lower == k.name) return k.key;
    return 0;
}

bool CInputScript::Parse(const std::string& text, std::string* error) {
    std::string scratch;
    // A null error still needs somewhere to write reasons.
    if (!error) error = &scratch;
    m_lines.clear();
    m_next = 0;
    std::istringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        // Strips the carriage return of CRLF files so it does not end up in the last word.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::vector<std::string> words;
        std::string reason;
        CLine line;
        // Numbers count every physical line, blank and comment lines included, so errors point at
        // the file's own line.
        line.number = number;
        bool ok = SplitWords(raw, words, &reason);
        // Lines that are blank or only a comment are skipped.
        if (ok && words.empty()) continue;
        if (ok && words.size() < 2) {
            reason = "a line is a time and an action";
            ok = false;
        }
        // Short-circuiting keeps ParseWhen from running on a line that failed to split or has too
        // few words.
        ok = ok && ParseWhen(words[0], line, &reason) && ParseAction(words, line, &reason);
        if (!ok) {
            *error = "line " + std::to_string(number) + ": " + reason;
            // All or nothing: a failure leaves no lines, so a half-read script never runs.
            m_lines.clear();
            return false;
        }
        m_lines.push_back(line);
    }
    return true;
}

bool CInputScript::TakesScreenshots() const {
    for (const CLine& line : m_lines)
        if (line.action == EAction::Screenshot) return true;
    return false;
}

bool CInputScript::DrawsWindow() const {
    // Draws every frame when m_drawEvery is 1 or less, otherwise every m_drawEvery-th frame, and
    // also any frame whose picture a queued screenshot will read.
    if (m_drawEvery <= 1 || m_frame % m_drawEvery == 0) return true;
    return std::any_of(m_after.begin(), m_after.end(),
                       [](const CLine* line) { return line->action == EAction::Screenshot; });
}

bool CInputScript::Load(const std::string& path, std::string* error) {
    // Read as binary so the text reaches Parse unchanged; Parse strips the CR itself.
    std::ifstream file(path, std::ios::binary);
    std::string reason;
    if (!file) {
        reason = "can't be read";
    } else {
        std::ostringstream text;
        text << file.rdbuf();
        if (Parse(text.str(), &reason)) return true;
    }
    if (error) *error = "Input script " + path + ": " + reason;
    return false;
}

bool CInputScript::Due(const CLine& line, int frame, double timeMs) const {
    // Relative lines count from the frame or time at which the last line fired: after a line fired
    // at frame 10, "+5" is due at frame 15.
    if (line.when == EWhen::Frame) return frame >= (line.relative ? m_lastFrame : 0) + line.value;
    return timeMs + kTimeSlackMs >= (line.relative ? m_lastTime : 0.0) + line.value;
}

void CInputScript::BeforeFrame(HGE& hge, CEngineState& state, int frame, double timeMs) {
    m_frame = frame;
    m_time = timeMs;
    // Releases queued by the previous frame's taps and clicks come first, so each is held for
    // exactly one frame.
    for (const auto& [key, button] : m_releases) {
        if (button)
            hge.Input_InjectMouseButton(key, false);
        else
            hge.Input_InjectKey(key, false);
    }
    m_releases.clear();
    m_after.clear();
    // Stops at the first line not yet due, so lines fire in file order and a later line with an
    // earlier time waits for the ones before it.
    while (m_next < m_lines.size() && Due(m_lines[m_next], frame, timeMs)) {
        const CLine& line = m_lines[m_next++];
        // Updated for each fired line, so a following "+0" fires in the same frame.
        m_lastFrame = frame;
        m_lastTime = timeMs;
        Act(hge, state, line);
    }
}

void CInputScript::Act(HGE& hge, CEngineState& state, const CLine& line) {
    // Script positions are logical coordinates, converted to window coordinates before injection.
    auto moveTo = [&](float x, float y) {
        float wx = 0, wy = 0;
        state.WindowFromLogical(x, y, &wx, &wy);
        hge.Input_InjectMouseMove(wx, wy);
    };
    switch (line.action) {
        case EAction::Move:
            moveTo(line.x, line.y);
            break;
        case EAction::Down:
        case EAction::Up:
            hge.Input_InjectMouseButton(line.key, line.action == EAction::Down);
            break;
        case EAction::Click:
            if (line.hasPosition) moveTo(line.x, line.y);
            hge.Input_InjectMouseButton(line.key, true);
            // The button goes up at the start of the next frame, in BeforeFrame.
            m_releases.emplace_back(line.key, true);
            break;
        case EAction::KeyDown:
        case EAction::KeyUp:
            hge.Input_InjectKey(line.key, line.action == EAction::KeyDown);
            break;
        case EAction::KeyTap:
            hge.Input_InjectKey(line.key, true);
            m_releases.emplace_back(line.key, false);
            break;
        case EAction::KeyRepeat:
            hge.Input_InjectKey(line.key, true, true);
            break;
        case EAction::Text:
            hge.Input_InjectText(line.text.c_str());
            break;
        case EAction::Close:
            hge.System_InjectWindowEvent(HGEWIN_CLOSE);
            break;
        case EAction::FocusLost:
        case EAction::FocusGained:
            hge.System_InjectWindowEvent(line.action == EAction::FocusLost ? HGEWIN_FOCUSLOST
                                                                           : HGEWIN_FOCUSGAINED);
            break;
        case EAction::Screenshot:
        case EAction::Log:
            // These need the drawn frame, so they wait for AfterFrame; the pointer stays valid
            // while m_lines is unchanged.
            m_after.push_back(&line);
            break;
        case EAction::Quit:
            m_quit = true;
            break;
        case EAction::Kill:
            m_kill = true;
            break;
    }
}

namespace {

// The picture is encoded in memory and written by the atomic writer, as every file the game
// writes: never through a link or onto a pipe, whole or not at all. False with what failed.
bool SavePng(SDL_Surface* surface, const std::string& path, std::string& failure) {
    // Receives the encoded PNG; it must outlive the stream, which points at it.
    std::string bytes;
    SDL_RWops* out = SDL_AllocRW();
    if (!out) {
        failure = "no memory for the picture";
        return false;
    }
    // A custom stream whose callbacks are captureless lambdas, so they convert to the plain
    // function pointers SDL_RWops holds.
    out->type = SDL_RWOPS_UNKNOWN;
    out->hidden.unknown.data1 = &bytes;
    out->size = [](SDL_RWops* rw) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
    };
    out->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
        // Only a look at where the stream stands, which is its end.
        if (offset != 0 || whence == RW_SEEK_SET) return SDL_SetError("the picture is written in one pass");
        return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
    };
    // Nothing is ever read back from it.
    out->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    out->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(rw->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        // Appends every item, so it always reports all count items written.
        return count;
    };
    out->close = [](SDL_RWops* rw) -> int {
        SDL_FreeRW(rw);
        return 0;
    };
    SDL_ClearError();
    // With freedst 1 the encoder closes the stream, which runs the close callback above and frees
    // it, so it is not freed here.
    if (IMG_SavePNG_RW(surface, out, 1) != 0) {
        failure = std::string("the picture could not be encoded (") + SDL_GetError() + ")";
        return false;
    }
    // The writer's own line before this one says why.
    if (!WriteFileAtomically(path, bytes.data(), bytes.size())) {
        failure = "the file could not be written";
        return false;
    }
    return true;
}

}  // namespace

bool CInputScript::AfterFrame(HGE& hge) {
    for (const CLine* line : m_after) {
        if (line->action == EAction::Log) {
            hge.System_Log("%s", line->text.c_str());
            continue;
        }
        // The whole screen is read at its current width and height into ARGB words.
        const int w = hge.System_GetStateInt(HGE_SCREENWIDTH), h = hge.System_GetStateInt(HGE_SCREENHEIGHT);
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        std::string failure;
        bool saved = hge.Gfx_ReadPixels(0, 0, 0, w, h, pixels.data());
        if (!saved) {
            failure = "the frame could not be read";
        } else {
            // The window shows the picture opaque, whatever alpha the frame left behind.
            for (uint32_t& p : pixels)
                p |= 0xFF000000u;
            // SDL's error is told only for SDL's own failures, and only one of this call's.
            SDL_ClearError();
            // The surface wraps the vector's memory without copying, with a pitch of 4 bytes per
            // pixel, so it is freed before pixels goes out of scope.
            SDL_Surface* surface =
                SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
            if (!surface) failure = std::string("the picture could not be made (") + SDL_GetError() + ")";
            // A null surface has already set failure, so SavePng only fills it for its own
            // failures.
            saved = surface && SavePng(surface, line->text, failure);
            if (surface) SDL_FreeSurface(surface);
        }
        if (saved)
            hge.System_Log("Screenshot of frame %d: %s", m_frame, line->text.c_str());
        else
            hge.System_Log("Screenshot of frame %d: can't write %s: %s", m_frame, line->text.c_str(),
                           failure.c_str());
    }
    m_after.clear();
    if (m_kill) {
        // A crash or a kill, for runs that check what the last save kept: nothing is shut down.
        hge.System_Log("Killed by the script at frame %d", m_frame);
        // Flushes every C stream so the log line above is written before the process ends.
        std::fflush(nullptr);
        ::kill(::getpid(), SIGKILL);
    }
    // m_quit, set by a quit line in BeforeFrame, takes effect only after this frame's screenshots
    // and logs are done.
    return m_quit || Finished();
}

}  // namespace ZQ::Platform
