#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Finds the shared library a program names for 呼び出せ. A path is opened as
// it is; a name is searched for by the loader. A short name ("m", "libm",
// "libm.so") also finds the library when "libm.so" is no library at all but
// a linker script, or is missing because no development files are
// installed: the script's GROUP or INPUT line names the library, or else the
// loader's folders hold it under a versioned name such as "libm.so.6".
namespace qoz::commands {

// The library's handle from dlopen, or null.
void* openLibrary(const QString& name);

// The folders the loader searches: LD_LIBRARY_PATH, /etc/ld.so.conf with its
// includes, then the system's own library folders.
QStringList loaderFolders();

// The first shared object a linker script's GROUP or INPUT line names
// (outside AS_NEEDED), or "" when the text is no such script.
QString linkerScriptLibrary(const QByteArray& script);

// "lib<stem>.so.<number>" in the first of `folders` that holds one, with the
// highest number; "" when none does.
QString versionedLibrary(const QString& stem, const QStringList& folders);

}  // namespace qoz::commands
