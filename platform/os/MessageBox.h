#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ZQ::Platform {

enum class EMessageBoxKind { Warning, Question };

// A modal warning with an OK button (texts are UTF-8). The text also goes to stderr. No box is
// shown without a display or in a scripted run (QUILLORY_INPUT_SCRIPT set): nobody would answer.
void MessageBoxWarning(const std::string& caption, const std::string& text);

// An OK/Cancel question; true for OK. The text also goes to stderr; where no box is shown (as
// above) the answer is Cancel, the choice that changes nothing.
bool MessageBoxQuestion(const std::string& caption, const std::string& text);

// Replaces every message box while set (tests): receives the box and returns the answer (true = OK).
using TMessageBoxHook =
    std::function<bool(EMessageBoxKind, const std::string& caption, const std::string& text)>;
void SetMessageBoxHook(TMessageBoxHook hook);

// Scripted answers for tests: records every box shown during its lifetime and answers the
// questions in order (Cancel once the answers run out).
class CMessageBoxScript {
public:
    struct CShown {
        EMessageBoxKind kind;
        std::string caption;
        std::string text;
    };

    explicit CMessageBoxScript(std::vector<bool> answers = {});
    ~CMessageBoxScript();
    CMessageBoxScript(const CMessageBoxScript&) = delete;
    CMessageBoxScript& operator=(const CMessageBoxScript&) = delete;

    const std::vector<CShown>& Shown() const { return m_shown; }

private:
    std::vector<bool> m_answers;
    size_t m_next = 0;
    std::vector<CShown> m_shown;
};

}  // namespace ZQ::Platform
