#pragma once

#include <QString>

namespace qoz::interpreter {
class Engine;
}

namespace qoz::engine {

using interpreter::Engine;

// The engine's face towards whoever starts a program: the executable's
// start-up or a host such as an editor. All instances share one engine.
class Qoz {
public:
    explicit Qoz(Engine& engine) : engine_(engine) {}

    void Run(const QString& program, qint32 flag, const QString& fileName, bool bPreserve);
    // Runs a program file. A file that is missing, cannot be read or is
    // larger than a program may be reports error 201 with its name, saying
    // which, and returns false.
    bool RunFile(const QString& fileName, qint32 flag, bool bPreserve);
    void RunComnd(const QString& qozComnd);
    void DoStop();
    void DoPause();
    qint16 GetStatus() const;
    QString GetFunc(const QString& text);
    qint32 GetErrLine() const;
    QString GetErrWord() const;
    void ErrMessage(const QString& msg, qint32 errNum, qint32 icon, const QString& prg);

private:
    Engine& engine_;
};

}  // namespace qoz::engine
