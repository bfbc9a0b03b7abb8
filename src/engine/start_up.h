#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// What the executable decides before a program runs: which of its forms it
// is, where the program text comes from, and the check number of the day.
namespace qoz::engine {

enum class LaunchForm {
    RunOption,    // "/run FILE": runs the file whatever the executable is called
    PlainFile,    // the plain run time given a file
    PlainDialog,  // the plain run time without arguments: a dialog asks
    Packed,       // any other executable name: the program appended to it
};

struct LaunchPlan {
    LaunchForm form = LaunchForm::PlainDialog;
    QString fileName;     // RunOption and PlainFile
    QString commandLine;  // the text given to the program
};

// The command line: the arguments left after the executable's own options,
// joined by single spaces.
QString JoinCommandLine(const QStringList& arguments);

// True when the executable's file name without extension, in upper case, is
// "QOZLET".
bool IsPlainRunTime(const QString& executablePath);

// Decides the form from the arguments left after the executable's own
// options and from the executable's own file.
//
// "/run" (any letter case) followed by a file runs that file; the argument
// may also be the one text "/run FILE". The plain run time runs its first
// argument as the file. In both forms the arguments after the file are the
// text given to the program. A packed program is given the whole command
// line.
LaunchPlan AnalyseCommandLine(const QStringList& arguments, const QString& executablePath);

// The check number handed to Run: the date as the number yyyymmdd. Nothing
// in a run depends on it; a host may compare it with its own.
qint32 CheckNumber(const QDate& date = QDate::currentDate());

// The open-file dialog of the plain run time: its title and its filter in
// Qt's form.
QString OpenProgramDialogTitle();
QString OpenProgramDialogFilter();
// What the input box asks when no dialog can be shown (console mode).
QString OpenProgramPrompt();

}  // namespace qoz::engine
