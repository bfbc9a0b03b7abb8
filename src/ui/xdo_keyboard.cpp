#include "ui/xdo_keyboard.h"

#include <QDeadlineTimer>
#include <QThread>

extern "C" {
#include <xdo.h>
}

// Xlib's macros would clash with Qt's names below.
#undef Bool
#undef None
#undef Status

namespace qoz::ui {

namespace {

// How long an activation may take before it counts as refused.
constexpr int ActivationWaitMilliseconds = 2000;
// The pause xdo makes between keystrokes, in microseconds.
constexpr useconds_t KeystrokeDelay = 2000;

// The key sequence xdo reads for a key with modifiers: ctrl+shift+Return.
QByteArray keySequence(const KeyStroke& stroke)
{
    QByteArray sequence;
    if (stroke.modifiers.testFlag(Qt::ControlModifier)) sequence += "ctrl+";
    if (stroke.modifiers.testFlag(Qt::AltModifier)) sequence += "alt+";
    if (stroke.modifiers.testFlag(Qt::ShiftModifier)) sequence += "shift+";
    if (!stroke.text.isEmpty()) {
        const char32_t c = stroke.text.toUcs4().value(0);
        if (c < 128 && QChar(c).isLetterOrNumber())
            sequence += char(QChar(c).toLower().unicode());
        else
            sequence += "U" + QByteArray::number(quint32(c), 16);  // a keysym by its code point
    } else {
        sequence += KeysymNameOf(stroke.key).toLatin1();
    }
    return sequence;
}

}  // namespace

struct XdoKeyboard::Session {
    xdo_t* xdo = nullptr;
    ~Session()
    {
        if (xdo) xdo_free(xdo);
    }
};

std::unique_ptr<XdoKeyboard> XdoKeyboard::open()
{
    auto session = std::make_unique<Session>();
    session->xdo = xdo_new(nullptr);
    if (!session->xdo) return nullptr;
    return std::unique_ptr<XdoKeyboard>(new XdoKeyboard(std::move(session)));
}

XdoKeyboard::XdoKeyboard(std::unique_ptr<Session> session) : session_(std::move(session)) {}

XdoKeyboard::~XdoKeyboard() = default;

bool XdoKeyboard::activate(quint32 window)
{
    if (xdo_activate_window(session_->xdo, window) != XDO_SUCCESS) return false;
    // xdo's own wait has no end; this one gives up.
    QDeadlineTimer deadline(ActivationWaitMilliseconds);
    while (!deadline.hasExpired()) {
        Window active = 0;
        if (xdo_get_active_window(session_->xdo, &active) == XDO_SUCCESS && active == window) return true;
        QThread::msleep(20);
    }
    return false;
}

bool XdoKeyboard::type(const QList<KeyStroke>& strokes)
{
    bool sent = true;
    // Plain characters go in runs, as text; a key with modifiers or a named
    // key goes as a key sequence.
    QString run;
    const auto flush = [&] {
        if (run.isEmpty()) return;
        sent = xdo_enter_text_window(session_->xdo, CURRENTWINDOW, run.toUtf8().constData(), KeystrokeDelay)
                   == XDO_SUCCESS
               && sent;
        run.clear();
    };
    for (const KeyStroke& stroke : strokes) {
        if (!stroke.text.isEmpty() && stroke.modifiers == Qt::NoModifier) {
            run += stroke.text;
            continue;
        }
        flush();
        const QByteArray sequence = keySequence(stroke);
        sent = xdo_send_keysequence_window(session_->xdo, CURRENTWINDOW, sequence.constData(), KeystrokeDelay)
                   == XDO_SUCCESS
               && sent;
    }
    flush();
    return sent;
}

}  // namespace qoz::ui
