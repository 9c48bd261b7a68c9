#pragma once

#include <string>
#include <vector>

class HGE;

namespace ZQ::Platform {

struct CEngineState;

// A scripted run: input, screenshots and the end of the run, read from a text file and played
// by the frame loop (QUILLORY_INPUT_SCRIPT or the HGE_INPUTSCRIPT state). The format is
// described in docs/input-script.md; in short, one action per line, run in file order:
//
//   # a comment               blank lines and comments are skipped
//   1      move 400 300       frame 1 (the first frame), cursor to logical (400, 300)
//   +5     click              five frames later: left button down, up the next frame
//   2.5s   key Return         at 2.5 s of game time: press, release the next frame
//   +100ms text "Anna"        typed text, 100 ms later
//   +1     screenshot a.png   the picture of that frame as drawn, as PNG
//   +1     quit               the run ends after that frame
//   +1     kill               the process ends after that frame as a killed one: no shutdown
//
// Input acts at the start of its frame, before the game sees the frame's events; screenshots
// and log lines act after the frame was drawn. The run also ends once the last line has acted.
class CInputScript {
public:
    enum class EWhen { Frame, Millis };
    enum class EAction {
        Move,        // x, y in logical screen pixels
        Down,        // key: mouse button as a virtual-key code
        Up,          // key: mouse button
        Click,       // key: mouse button; x, y when given (hasPosition)
        KeyDown,     // key: virtual-key code
        KeyUp,       // key
        KeyTap,      // key: down now, up the next frame
        KeyRepeat,   // key: an auto-repeated press
        Text,        // text: UTF-8
        Screenshot,  // text: PNG path
        Log,         // text: line for the engine's log
        Close,       // the window's close button
        FocusLost,
        FocusGained,
        Quit,
        Kill,
    };

    struct CLine {
        int number = 0;  // in the file, for messages
        EWhen when = EWhen::Frame;
        bool relative = false;
        double value = 0;  // frames or milliseconds
        EAction action = EAction::Quit;
        int key = 0;
        float x = 0, y = 0;
        bool hasPosition = false;
        std::string text;
    };

    // Parses a whole script; false with "line N: reason" in error.
    bool Parse(const std::string& text, std::string* error);
    // Reads and parses a file; the error names the file.
    bool Load(const std::string& path, std::string* error);

    // At the start of a frame: releases left from taps of the last frame, then every line due by
    // this frame (number from 1, game time in ms including this frame's step) that gives input.
    void BeforeFrame(HGE& hge, CEngineState& state, int frame, double timeMs);
    // After the frame was drawn: screenshots and log lines due now. True when the run is over.
    bool AfterFrame(HGE& hge);

    const std::vector<CLine>& Lines() const { return m_lines; }
    // A screenshot line is somewhere in the script.
    bool TakesScreenshots() const;
    // With n above 1 only every n-th frame and the frames a screenshot is taken of are drawn into
    // the window (QUILLORY_DRAW_EVERY); the others still run and draw into their render targets.
    void DrawEvery(int n) { m_drawEvery = n; }
    // Whether the frame under way is drawn into the window; known once BeforeFrame has run.
    bool DrawsWindow() const;
    bool Finished() const { return m_next >= m_lines.size() && m_releases.empty(); }

    // Virtual-key code of a key or button name ("Return", "a", "F5", "left"), 0 when unknown.
    static int KeyFromName(const std::string& name);

private:
    bool Due(const CLine& line, int frame, double timeMs) const;
    void Act(HGE& hge, CEngineState& state, const CLine& line);

    std::vector<CLine> m_lines;
    size_t m_next = 0;
    // Lines of this frame that act after it is drawn.
    std::vector<const CLine*> m_after;
    // Keys and buttons to let go at the start of the next frame (virtual-key code, is a button).
    std::vector<std::pair<int, bool>> m_releases;
    bool m_quit = false;
    bool m_kill = false;
    // Where and when the last line acted, for relative times.
    int m_lastFrame = 0;
    double m_lastTime = 0;
    int m_frame = 0;
    double m_time = 0;
    int m_drawEvery = 1;
};

}  // namespace ZQ::Platform
