#include "platform/os/CrashHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/os/AtomicFile.h"

// Everything the handler runs is async-signal-safe: no allocation, no stdio, no locks. All
// buffers are static and filled at installation.
namespace ZQ::Platform {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kAltStackSize = 128 * 1024;

char g_tag[64];
char g_path[96];  // "dump/" + g_name
char g_name[80];  // the dump's name in the dump folder
alignas(16) char g_altStack[kAltStackSize];
volatile sig_atomic_t g_inHandler = 0;

// A fixed-size text buffer with the few conversions the handler needs.
struct CText {
    char data[640];
    size_t len = 0;

    CText& Str(const char* s) {
        while (*s && len < sizeof(data))
            data[len++] = *s++;
        return *this;
    }
    CText& Dec(long v) {
        char digits[24];
        int n = 0;
        unsigned long u = v < 0 ? 0ul - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
        do
            digits[n++] = char('0' + u % 10);
        while ((u /= 10) != 0);
        if (v < 0) Str("-");
        while (n > 0 && len < sizeof(data))
            data[len++] = digits[--n];
        return *this;
    }
    CText& Hex(uintptr_t v) {
        Str("0x");
        char digits[2 * sizeof(v)];
        int n = 0;
        do
            digits[n++] = "0123456789abcdef"[v & 15];
        while ((v >>= 4) != 0);
        while (n > 0 && len < sizeof(data))
            data[len++] = digits[--n];
        return *this;
    }
};

void CopyText(const CText& text, char* to, size_t size) {
    const size_t len = text.len < size - 1 ? text.len : size - 1;
    std::memcpy(to, text.data, len);
    to[len] = '\0';
}

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGABRT:
            return "SIGABRT";
        default:
            return "signal";
    }
}

bool WriteDump(int fd, int sig, const siginfo_t* info, const void* context) {
    CText head;
    head.Str("Quillory crash dump\nBuild: ").Str(g_tag).Str("\nProcess: ").Dec(getpid());
    head.Str("\nSignal: ")
        .Dec(sig)
        .Str(" (")
        .Str(SignalName(sig))
        .Str(")\nCode: ")
        .Dec(info ? info->si_code : 0);
    head.Str("\nFault address: ").Hex(info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0);
#if defined(__x86_64__)
    if (context) {
        const auto* uc = static_cast<const ucontext_t*>(context);
        head.Str("\nInstruction pointer: ").Hex(uintptr_t(uc->uc_mcontext.gregs[REG_RIP]));
        head.Str("\nStack pointer: ").Hex(uintptr_t(uc->uc_mcontext.gregs[REG_RSP]));
    }
#else
    (void)context;
#endif
    head.Str("\n\nBacktrace:\n");
    if (!WriteAll(fd, head.data, head.len)) return false;
    void* frames[64];
    int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, fd);

    static const char mapsTitle[] = "\nMemory map:\n";
    if (!WriteAll(fd, mapsTitle, sizeof(mapsTitle) - 1)) return false;
    int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0) return true;  // the dump still holds the signal and the backtrace
    static char chunk[4096];
    bool ok = true;
    for (;;) {
        ssize_t n = read(maps, chunk, sizeof(chunk));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (!WriteAll(fd, chunk, size_t(n))) {
            ok = false;
            break;
        }
    }
    close(maps);
    return ok;
}

constexpr int kDumpNameTries = 32;

// Eight hex digits for a temporary's name: getrandom is a plain system call, safe here.
uint32_t RandomWord(int attempt) {
    uint32_t word = 0;
    if (getrandom(&word, sizeof(word), GRND_NONBLOCK) == static_cast<ssize_t>(sizeof(word))) return word;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(getpid()) * 2654435761u + static_cast<uint32_t>(now.tv_nsec) +
           static_cast<uint32_t>(attempt);
}

// A new file beside the dump, under a fresh name of ours ("<name>.tmp-" and eight hex digits, as
// the saves' temporaries): created exclusively, so whatever stands under a name already taken (a
// link, a pipe, a folder) is never opened or followed, and none stops the dump. Readable by its
// owner alone: the dump holds the process's memory map. The name goes into temp.
int CreateTemporary(int dir, char (&temp)[sizeof(g_name) + 16]) {
    for (int attempt = 0; attempt < kDumpNameTries; ++attempt) {
        CText name;
        name.Str(g_name).Str(".tmp-");
        const uint32_t word = RandomWord(attempt);
        for (int shift = 28; shift >= 0; shift -= 4)
            name.data[name.len++] = "0123456789abcdef"[(word >> shift) & 15];
        CopyText(name, temp, sizeof(temp));
        const int fd = openat(dir, temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Written as the saves are: to a temporary in the dump folder, renamed over the dump when whole,
// so a link in the dump's place is replaced (its target untouched) and a failed dump leaves the
// previous one. A "dump" that is a link is refused, not written through; so is a folder in the
// dump's place. The message goes into message.
void SaveDump(int sig, siginfo_t* info, void* context, CText& message) {
    int folderError = mkdir("dump", 0755) == 0 ? 0 : errno;
    int dir = open("dump", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    int error = errno;
    int fd = -1;
    char temp[sizeof(g_name) + 16];
    struct stat place {};
    if (dir < 0) {
        // A missing folder is only the symptom when the folder could not be made: report why.
        if (error == ENOENT && folderError != 0 && folderError != EEXIST) error = folderError;
    } else if (fstatat(dir, g_name, &place, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(place.st_mode)) {
        error = EISDIR;
    } else if ((fd = CreateTemporary(dir, temp)) < 0) {
        error = errno;
    }
    if (fd < 0) {
        message.Str("Failed to create dump file '").Str(g_path).Str("' (error ").Dec(error).Str(")");
        if (dir >= 0) close(dir);
        return;
    }
    bool ok = WriteDump(fd, sig, info, context) && fsync(fd) == 0;
    error = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && renameat(dir, temp, dir, g_name) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) unlinkat(dir, temp, 0);
    close(dir);
    if (ok)
        message.Str("Saved dump file to '").Str(g_path).Str("'\n");
    else
        message.Str("Failed to save dump file to '").Str(g_path).Str("' (error ").Dec(error).Str(")");
}

void OnCrash(int sig, siginfo_t* info, void* context) {
    if (g_inHandler) {  // a crash while dumping: no second attempt
        signal(sig, SIG_DFL);
        raise(sig);
        return;
    }
    g_inHandler = 1;

    CText message;
    SaveDump(sig, info, context, message);
    // A message box is not safe here; the caption leads the line instead.
    CText line;
    line.Str(g_tag).Str(": ");
    WriteAll(STDERR_FILENO, line.data, line.len);
    if (message.len > 0 && message.data[message.len - 1] != '\n') message.Str("\n");
    WriteAll(STDERR_FILENO, message.data, message.len);

    // The handler was installed with SA_RESETHAND: the signal, pending until we return, now
    // takes its default action. A fault that re-executes on return does the same.
    signal(sig, SIG_DFL);
    raise(sig);
}

}  // namespace

bool InstallCrashHandler(const char* buildTag) {
    const char* tag = buildTag ? buildTag : "";
    size_t len = std::strlen(tag);
    if (len >= sizeof(g_tag)) len = sizeof(g_tag) - 1;
    std::memcpy(g_tag, tag, len);
    g_tag[len] = '\0';
    CText name;
    name.Str(g_tag).Str(".dmp");
    CopyText(name, g_name, sizeof(g_name));
    CText path;
    path.Str("dump/").Str(g_name);
    CopyText(path, g_path, sizeof(g_path));

    // backtrace() loads its unwinder on first use, which allocates: do that now, not in the handler.
    void* warmUp[4];
    backtrace(warmUp, 4);

    // The alternate stack lets the handler run after a stack overflow.
    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = kAltStackSize;
    if (sigaltstack(&stack, nullptr) != 0) return false;

    struct sigaction action {};
    action.sa_sigaction = OnCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int sig : kSignals)
        sigaddset(&action.sa_mask, sig);
    bool ok = true;
    for (int sig : kSignals)
        ok = sigaction(sig, &action, nullptr) == 0 && ok;
    g_inHandler = 0;
    return ok;
}

bool IgnoreWriteSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    const bool size = sigaction(SIGXFSZ, &action, nullptr) == 0;
    return sigaction(SIGPIPE, &action, nullptr) == 0 && size;
}

const char* CrashDumpPath() {
    return g_path;
}

}  // namespace ZQ::Platform
