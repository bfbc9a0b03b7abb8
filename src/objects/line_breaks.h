#pragma once

#include <QString>
#include <QStringView>

// A program sees the lines of a multi-line text box joined by CR LF and
// counts each break as two characters; QPlainTextEdit holds one separator
// per break. These convert texts and caret positions between the two.
namespace qoz::objects {

// The box's text (breaks as "\n", U+2028 or U+2029) as the program sees it.
QString ToProgramText(QStringView boxText);
// A program's text for the box: CR LF, a lone CR and a lone LF each make
// one break.
QString ToBoxText(QStringView programText);
// The length the program sees.
int ProgramLength(QStringView boxText);

// ToBoxText of as much of `programText` as fits into `room` characters as
// the program counts them (a break is not cut in two); all of it when room
// is negative (no limit).
QString FittingBoxText(QStringView programText, int room);

// A position in the box (characters before it) as the program counts it.
int ProgramPosition(QStringView boxText, int boxPosition);
// A program's position in the box; one between the CR and the LF of a
// break is the break's own position.
int BoxPosition(QStringView programText, int programPosition);

}  // namespace qoz::objects
