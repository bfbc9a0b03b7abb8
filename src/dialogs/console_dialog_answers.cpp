// The common dialogs of a console run: nothing is shown or written; each
// dialog reads one line of standard input as its answer, and an empty line
// or the end of input is a cancel, so a program run from a script never
// stalls and nothing happens that nobody asked for.

#include "dialogs/dialog_answers.h"

#include "interpreter/colours.h"
#include "language/list_text.h"

namespace qoz::dialogs {

namespace {

class ConsoleAnswers : public DialogAnswers {
public:
    explicit ConsoleAnswers(std::function<bool(QString&)> readLine) : readLine_(std::move(readLine)) {}

    QStringList openFiles(QWidget*, const FileQuestion& question) override
    {
        const QString line = answer();
        if (line.isEmpty()) return {};
        if (!question.multiple) return {line};
        QStringList names;
        for (const QString& piece : line.split(u','))
            if (const QString name = language::UnescapeField(piece).trimmed(); !name.isEmpty()) names.append(name);
        return names;
    }

    QString saveFile(QWidget*, const FileQuestion&) override { return answer(); }

    QString folder(QWidget*, const QString&, const QString&) override { return answer(); }

    std::optional<quint32> colour(QWidget*, quint32, std::array<quint32, 16>&) override
    {
        const QString line = answer();
        if (line.isEmpty()) return std::nullopt;
        return interpreter::ParseColourText(line);
    }

    std::optional<QFont> font(QWidget*, const QFont& start) override
    {
        const QString line = answer();
        if (line.isEmpty()) return std::nullopt;
        QFont chosen = start;
        chosen.setFamily(line);
        return chosen;
    }

    bool printer(QWidget*, PrinterChoice& choice) override
    {
        const QString line = answer();
        if (line.isEmpty()) return false;
        choice.name = line;
        return true;
    }

    bool pageSetup(QWidget*, QPageLayout&, QString&) override { return !answer().isEmpty(); }

private:
    // The line read, without surrounding spaces; empty at the end of input.
    QString answer()
    {
        QString line;
        if (!readLine_ || !readLine_(line)) return {};
        return line.trimmed();
    }

    std::function<bool(QString&)> readLine_;
};

}  // namespace

std::unique_ptr<DialogAnswers> ConsoleDialogAnswers(std::function<bool(QString&)> readLine)
{
    return std::make_unique<ConsoleAnswers>(std::move(readLine));
}

}  // namespace qoz::dialogs
