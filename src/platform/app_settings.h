#pragma once

#include <QString>

// A program's own settings, kept in the per-user settings store of this run
// time (organisation and application "Qozlet") in the group
// "AppSettings/" followed by the program's application name.
namespace qoz::platform {

// Stores `value` under `key`. An empty value deletes the key, or, with an
// empty key, every key of the application. False when the store cannot be
// written.
bool WriteAppSetting(const QString& application, const QString& key, const QString& value);

// The stored value, or `fallback` when there is none.
QString ReadAppSetting(const QString& application, const QString& key, const QString& fallback = QString());

}  // namespace qoz::platform
