/*
 * Implements SessionControl through systemd-logind on the system D-Bus. Power off, reboot and
 * suspend are calls on the Manager object. Both log-off kinds look up this process's session and
 * terminate it. Each call builds its proxy afresh and reports success only when a normal reply
 * comes back, and a console run refuses before touching the bus.
 */
#include "ui/session_ending.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>

#include <unistd.h>

namespace qoz::ui {

namespace {

const QString Service = QStringLiteral("org.freedesktop.login1");
const QString ManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString ManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString SessionInterface = QStringLiteral("org.freedesktop.login1.Session");

// A denied or failed call comes back as an error message, not a reply, and so counts as failure.
bool succeeded(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ReplyMessage;
}

// This process's session: ending it logs the user off.
bool terminateOwnSession(QDBusInterface& manager)
{
    // GetSessionByPID takes the pid as a uint32 and answers with the session's object path. The
    // reply is invalid when the process belongs to no session.
    const QDBusReply<QDBusObjectPath> session = manager.call(QStringLiteral("GetSessionByPID"), quint32(::getpid()));
    if (!session.isValid()) return false;
    QDBusInterface own(Service, session.value().path(), SessionInterface, QDBusConnection::systemBus());
    return own.isValid() && succeeded(own.call(QStringLiteral("Terminate")));
}

}  // namespace

bool SessionEnding::endSession(interpreter::SessionEnd kind)
{
    if (console_) return false;
    QDBusInterface manager(Service, ManagerPath, ManagerInterface, QDBusConnection::systemBus());
    if (!manager.isValid()) return false;
    // This is logind's interactive flag, which lets the authorisation agent ask the user instead
    // of refusing outright.
    const bool interactive = true;
    switch (kind) {
    case interpreter::SessionEnd::PowerOff:
        return succeeded(manager.call(QStringLiteral("PowerOff"), interactive));
    case interpreter::SessionEnd::Restart:
        return succeeded(manager.call(QStringLiteral("Reboot"), interactive));
    case interpreter::SessionEnd::Standby:
        return succeeded(manager.call(QStringLiteral("Suspend"), interactive));
    case interpreter::SessionEnd::LogOff:
    case interpreter::SessionEnd::ForcedLogOff:
        // Ending the session ends every program in it; there is no gentler
        // log-off to ask the system for.
        return terminateOwnSession(manager);
    }
    // Reached only for a value outside the enumeration.
    return false;
}

}  // namespace qoz::ui
