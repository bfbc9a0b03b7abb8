#pragma once

#include <QString>

#include <ostream>

// gtest shows a QString (and so a QStringList) as its text, not its bytes.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
