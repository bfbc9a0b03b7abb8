/*
 * Decides how the executable starts from its arguments and its own file name. It also supplies the
 * date check number and the texts of the plain run time's dialog and prompt.
 */
#include "engine/start_up.h"

#include <QFileInfo>

namespace qoz::engine {

QString JoinCommandLine(const QStringList& arguments)
{
    return arguments.join(u' ');
}

bool IsPlainRunTime(const QString& executablePath)
{
    return QFileInfo(executablePath).completeBaseName().toUpper() == u"QOZLET";
}

LaunchPlan AnalyseCommandLine(const QStringList& arguments, const QString& executablePath)
{
    LaunchPlan plan;
    const QString first = arguments.value(0);
    const QString firstLower = first.toLower();
    // "/run" is tested before the executable's name, so it takes effect whatever the executable is
    // called.
    if (firstLower == u"/run" || firstLower.startsWith(u"/run ")) {
        plan.form = LaunchForm::RunOption;
        QStringList rest = arguments.mid(1);
        if (firstLower == u"/run") {
            // A bare "/run" with nothing after it gives an empty file name and an empty command
            // line.
            plan.fileName = rest.isEmpty() ? QString() : rest.takeFirst();
        } else {
            // The name is cut from first, not from firstLower, so its case is kept: "/RUN A.qoz"
            // gives "A.qoz".
            plan.fileName = first.mid(5);
        }
        plan.commandLine = JoinCommandLine(rest);
        return plan;
    }
    if (IsPlainRunTime(executablePath)) {
        if (arguments.isEmpty()) {
            plan.form = LaunchForm::PlainDialog;
            return plan;
        }
        // The first argument is the file, and only the arguments after it go to the program.
        plan.form = LaunchForm::PlainFile;
        plan.fileName = first;
        plan.commandLine = JoinCommandLine(arguments.mid(1));
        return plan;
    }
    // For any other name, every argument, including the first, becomes the program's command line.
    plan.form = LaunchForm::Packed;
    plan.commandLine = JoinCommandLine(arguments);
    return plan;
}

qint32 CheckNumber(const QDate& date)
{
    // Month and day take two digits each: day 7 of month 3 adds 307 to the year times 10000.
    return qint32(date.year() * 10000 + date.month() * 100 + date.day());
}

QString OpenProgramDialogTitle()
{
    return QStringLiteral("Qozitaプログラムを指定して実行");
}

QString OpenProgramDialogFilter()
{
    // "Qozitaファイル|*.qoz|" in Qt's form.
    return QStringLiteral("Qozitaファイル (*.qoz)");
}

QString OpenProgramPrompt()
{
    return QStringLiteral("Qozitaプログラムファイル名を入力してください。");
}

}  // namespace qoz::engine
