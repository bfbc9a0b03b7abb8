#pragma once

#include <QByteArray>
#include <QString>

// What happens when an input crashes, hangs or breaks a property. Before an
// input runs it is written to a known file (`<out>/<target>.current`), so
// that even a death nothing can catch leaves its reproducer. A death the
// process sees (a sanitizer report, a signal, the time limit) copies the
// input to `<out>/<target>-<crash|hang>-<hash>`, prints that path and how
// to replay it, and ends the process with a status other than 0.
namespace qoz::fuzz {

class Findings {
public:
    // With an empty `folder` no input is written (replaying saved inputs).
    Findings(const QString& folder, const QString& target, int timeoutMs);
    // Stops writing the current input and removes its file.
    ~Findings();
    Findings(const Findings&) = delete;
    Findings& operator=(const Findings&) = delete;

    // Around each input: records it, starts and stops the time limit.
    void begin(const QByteArray& input);
    void end();

    QString currentPath() const;

private:
    QString folder_;
    QString target_;
    int currentFile_ = -1;
    int timeoutMs_;
};

}  // namespace qoz::fuzz
