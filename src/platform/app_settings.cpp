/*
 * Stores and reads a program's own settings through QSettings, one group per application. Each
 * call opens its own store, and a write is synced before its status is reported.
 */
#include "platform/app_settings.h"

#include <QSettings>

namespace qoz::platform {

namespace {

QString groupOf(const QString& application)
{
    return QStringLiteral("AppSettings/") + application;
}

}  // namespace

bool WriteAppSetting(const QString& application, const QString& key, const QString& value)
{
    QSettings settings(QStringLiteral("Qozlet"), QStringLiteral("Qozlet"));
    settings.beginGroup(groupOf(application));
    if (!value.isEmpty()) {
        // A value with an empty key has nowhere to go and is refused.
        if (key.isEmpty()) return false;
        settings.setValue(key, value);
    } else {
        // An empty key removes every key of the group.
        settings.remove(key);
    }
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString ReadAppSetting(const QString& application, const QString& key, const QString& fallback)
{
    // An empty key returns the fallback without opening the store.
    if (key.isEmpty()) return fallback;
    QSettings settings(QStringLiteral("Qozlet"), QStringLiteral("Qozlet"));
    settings.beginGroup(groupOf(application));
    const QVariant value = settings.value(key);
    return value.isValid() ? value.toString() : fallback;
}

}  // namespace qoz::platform
