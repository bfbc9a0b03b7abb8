#pragma once

#include <QList>
#include <QString>

// Message-box style values: the low four bits choose the buttons, the next
// bits the icon.
namespace qoz::platform {

enum Button { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
enum Icon { NoIcon = 0, IconError = 16, IconQuestion = 32, IconWarning = 48, IconInformation = 64 };
// The low four bits: which buttons a box offers.
enum Buttons { OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
// Which button is the default one when it is not the first.
enum DefaultButton { SecondIsDefault = 256, ThirdIsDefault = 512 };

// The buttons of a style, in the order they are offered (first is default).
QList<int> buttonsOfStyle(int style);

// The button a box takes when nobody answers: the first, or the second or
// third with the style bits 256 or 512.
int defaultButtonOfStyle(int style);

// The icon bits of a style.
inline int iconOfStyle(int style)
{
    return style & 0x70;
}

// The caption of a button ("OK", "キャンセル", …).
QString buttonCaption(int button);

// A button named by its caption or number among `offered`, or 0.
int buttonFromAnswer(const QString& answer, const QList<int>& offered);

}  // namespace qoz::platform
