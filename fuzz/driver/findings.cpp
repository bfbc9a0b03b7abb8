#include "findings.h"

#include <QFile>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>

#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define QOZ_FUZZ_ASAN 1
#else
#define QOZ_FUZZ_ASAN 0
#endif

namespace qoz::fuzz {

namespace {

// Exit status of an input that ran out of time.
constexpr int HangStatus = 3;

// What the handlers need, ready before any input runs: a handler may only
// call functions that are safe in a signal handler.
char savePrefix[4096];     // "<folder>/<target>-", or "" when nothing is saved
char replayCommand[4096];  // "<driver> <target> --replay "
const char* inputData = nullptr;
std::size_t inputSize = 0;
volatile std::sig_atomic_t running = 0;
timer_t inputTimer;
bool timerMade = false;

void say(const char* text)
{
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, left);
        if (written <= 0) return;
        text += written;
        left -= std::size_t(written);
    }
}

// The raw frames of the stack: no allocation and no sanitizer lock, so this
// works wherever the input was interrupted.
void printRawStack()
{
    void* frames[64];
    const int depth = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, depth, STDERR_FILENO);
}

// The stack with file names and lines, when the sanitizer can give them.
// Its symbolizer may need locks that the interrupted code holds (an input
// stopped inside malloc): whatever happens, the process ends a few seconds
// later, by then with its input saved.
void printStack()
{
#if QOZ_FUZZ_ASAN
    std::signal(SIGALRM, SIG_DFL);
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    ::pthread_sigmask(SIG_UNBLOCK, &alarmOnly, nullptr);
    ::alarm(10);
    __sanitizer_print_stack_trace();
#else
    printRawStack();
#endif
}

// Saves the running input under a name made of its kind and its content, and
// says where it is.
void reportFinding(const char* kind)
{
    if (!running) {
        say("\nqoz_fuzz: the process failed outside any input\n");
        return;
    }
    running = 0;
    if (savePrefix[0] == '\0') {
        say("\nqoz_fuzz: ");
        say(kind);
        say(" while replaying\n");
        return;
    }
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (std::size_t i = 0; i < inputSize; ++i) hash = (hash ^ std::uint8_t(inputData[i])) * 0x100000001B3ull;
    char path[sizeof savePrefix + 64];
    std::strcpy(path, savePrefix);
    std::strcat(path, kind);
    std::strcat(path, "-");
    char* digits = path + std::strlen(path);
    for (int i = 0; i < 16; ++i) digits[i] = "0123456789abcdef"[(hash >> (60 - 4 * i)) & 0xF];
    digits[16] = '\0';

    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool saved = fd >= 0;
    for (std::size_t done = 0; saved && done < inputSize;) {
        const ssize_t written = ::write(fd, inputData + done, inputSize - done);
        saved = written > 0;
        if (saved) done += std::size_t(written);
    }
    if (fd >= 0) ::close(fd);
    say("\nqoz_fuzz: ");
    say(kind);
    say(saved ? "; the input is saved at " : "; the input could not be saved at ");
    say(path);
    say("\nqoz_fuzz: replay it with: ");
    say(replayCommand);
    say(path);
    say("\n");
}

#if QOZ_FUZZ_ASAN
void onSanitizerDeath()
{
    reportFinding("crash");
}
#endif

void onFatalSignal(int signal)
{
    reportFinding("crash");
    printStack();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void onTimeLimit(int)
{
    if (!running) return;
    say("\nqoz_fuzz: the input ran longer than the time limit");
    reportFinding("hang");
    say("qoz_fuzz: it was here:\n");
    printRawStack();
#if QOZ_FUZZ_ASAN
    say("qoz_fuzz: the same with file names and lines:\n");
    printStack();
#endif
    ::_exit(HangStatus);
}

void installHandlers()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The first backtrace loads the unwinder; later ones allocate nothing.
    void* frame;
    ::backtrace(&frame, 1);
    // The sanitizer reports memory faults itself and then calls back; abort()
    // (a broken property, an exception nobody caught) and illegal
    // instructions (__builtin_trap) come here.
#if QOZ_FUZZ_ASAN
    __sanitizer_set_death_callback(&onSanitizerDeath);
    const int fatal[] = {SIGABRT, SIGILL};
#else
    // A stack overflow needs a stack of its own to be reported on.
    static char alternate[1 << 16];
    stack_t stack{};
    stack.ss_sp = alternate;
    stack.ss_size = sizeof alternate;
    ::sigaltstack(&stack, nullptr);
    const int fatal[] = {SIGABRT, SIGILL, SIGSEGV, SIGBUS, SIGFPE};
#endif
    for (const int signal : fatal) {
        struct sigaction action {};
        action.sa_handler = &onFatalSignal;
        action.sa_flags = SA_ONSTACK | SA_RESETHAND;
        ::sigaction(signal, &action, nullptr);
    }
    struct sigaction action {};
    action.sa_handler = &onTimeLimit;
    action.sa_flags = SA_ONSTACK;
    ::sigaction(SIGALRM, &action, nullptr);
}

void copyInto(char* buffer, std::size_t size, const QByteArray& text)
{
    std::strncpy(buffer, text.constData(), size - 1);
    buffer[size - 1] = '\0';
}

}  // namespace

Findings::Findings(const QString& folder, const QString& target, int timeoutMs)
    : folder_(folder), target_(target), timeoutMs_(timeoutMs)
{
    installHandlers();
    const QByteArray self = QFile::encodeName(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    copyInto(replayCommand, sizeof replayCommand, self + ' ' + target.toUtf8() + " --replay ");
    copyInto(savePrefix,
             sizeof savePrefix,
             folder.isEmpty() ? QByteArray() : QFile::encodeName(folder + u'/' + target + u'-'));
    if (!folder.isEmpty()) {
        currentFile_ = ::open(
            QFile::encodeName(currentPath()).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    // The time limit interrupts the thread that runs the inputs, so the
    // stack it prints is the one that hangs.
    if (!timerMade) {
        sigevent event{};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = SIGALRM;
        event._sigev_un._tid = ::gettid();
        timerMade = ::timer_create(CLOCK_MONOTONIC, &event, &inputTimer) == 0;
    }
}

Findings::~Findings()
{
    if (currentFile_ < 0) return;
    ::close(currentFile_);
    QFile::remove(currentPath());
}

QString Findings::currentPath() const
{
    return folder_ + u'/' + target_ + QStringLiteral(".current");
}

void Findings::begin(const QByteArray& input)
{
    if (currentFile_ >= 0) {
        // A failed write leaves an older input behind: better to stop.
        if (::pwrite(currentFile_, input.constData(), std::size_t(input.size()), 0) != input.size()
            || ::ftruncate(currentFile_, input.size()) != 0) {
            say("qoz_fuzz: the current input cannot be written\n");
            ::_exit(2);
        }
    }
    inputData = input.constData();
    inputSize = std::size_t(input.size());
    running = 1;
    if (timerMade) {
        itimerspec limit{};
        limit.it_value.tv_sec = timeoutMs_ / 1000;
        limit.it_value.tv_nsec = long(timeoutMs_ % 1000) * 1000000L;
        ::timer_settime(inputTimer, 0, &limit, nullptr);
    }
}

void Findings::end()
{
    if (timerMade) {
        const itimerspec off{};
        ::timer_settime(inputTimer, 0, &off, nullptr);
    }
    running = 0;
}

}  // namespace qoz::fuzz
