/*
 * Maps a style number to its set of buttons and its default button, gives each button a caption,
 * and turns a typed answer back into one of the offered buttons.
 */
#include "platform/message_box_style.h"

namespace qoz::platform {

QList<int> buttonsOfStyle(int style)
{
    // The low four bits pick the set; 0 and any value not listed give OK alone.
    switch (style & 0x0F) {
    case 1:
        return {Ok, Cancel};
    case 2:
        return {Abort, Retry, Ignore};
    case 3:
        return {Yes, No, Cancel};
    case 4:
        return {Yes, No};
    case 5:
        return {Retry, Cancel};
    default:
        return {Ok};
    }
}

int defaultButtonOfStyle(int style)
{
    const QList<int> buttons = buttonsOfStyle(style);
    // Bits 8 and 9 pick the default: 0x103 gives Yes, No, Cancel with index 1, so No. An index
    // past the set, as in 0x204, falls back to the first button.
    const qsizetype index = (style >> 8) & 3;
    return buttons.value(index < buttons.size() ? index : 0);
}

QString buttonCaption(int button)
{
    switch (button) {
    case Ok:
        return QStringLiteral("OK");
    case Cancel:
        return QStringLiteral("キャンセル");
    case Abort:
        return QStringLiteral("中止");
    case Retry:
        return QStringLiteral("再試行");
    case Ignore:
        return QStringLiteral("無視");
    case Yes:
        return QStringLiteral("はい");
    case No:
        return QStringLiteral("いいえ");
    default:
        return QString();
    }
}

int buttonFromAnswer(const QString& answer, const QList<int>& offered)
{
    // A number is matched against button values, anything else against captions regardless of
    // case; 0 when no offered button matches.
    const QString trimmed = answer.trimmed();
    bool isNumber = false;
    const int number = trimmed.toInt(&isNumber);
    for (int button : offered) {
        if (isNumber ? number == button : trimmed.compare(buttonCaption(button), Qt::CaseInsensitive) == 0)
            return button;
    }
    return 0;
}

}  // namespace qoz::platform
