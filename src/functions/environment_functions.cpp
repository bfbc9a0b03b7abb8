// 環境変数 and the version of the system the program runs on.

#include "functions/string_arguments.h"
#include "functions/system_functions.h"

#include <QtGlobal>

#include <sys/utsname.h>

namespace qoz::functions {

namespace {

// A variable that does not exist gives the empty text.
void environmentVariable(interpreter::HandlerContext& context, const QString& arguments, QString& result)
{
    const QString name = wholeText(context, arguments);
    if (!name.isEmpty()) result = qEnvironmentVariable(name.toLocal8Bit().constData());
}

// The numbers of the kernel's release ("6.1.0-18-amd64" gives 6, 1, 0).
QList<int> kernelVersion()
{
    struct utsname names {};
    if (::uname(&names) != 0) return {};
    QList<int> numbers;
    const QString release = QString::fromLocal8Bit(names.release);
    qsizetype i = 0;
    while (numbers.size() < 3 && i < release.size() && release.at(i).isDigit()) {
        int number = 0;
        while (i < release.size() && release.at(i).isDigit()) number = number * 10 + release.at(i++).digitValue();
        numbers.append(number);
        if (i < release.size() && release.at(i) == u'.')
            ++i;
        else
            break;
    }
    return numbers;
}

// The system's version: the kernel's major and minor number.
void systemVersion(interpreter::HandlerContext&, const QString&, QString& result)
{
    const QList<int> numbers = kernelVersion();
    if (numbers.size() >= 2) result = QStringLiteral("%1.%2").arg(numbers[0]).arg(numbers[1]);
}

// The build number: the kernel's patch level, in 16 bits.
void systemBuild(interpreter::HandlerContext&, const QString&, QString& result)
{
    const QList<int> numbers = kernelVersion();
    result = QString::number(numbers.size() >= 3 ? numbers[2] & 0xFFFF : 0);
}

// The edition of Windows: no edition names this system, so the text is
// empty rather than "Windows " with nothing after it.
void systemKind(interpreter::HandlerContext&, const QString&, QString& result)
{
    result.clear();
}

}  // namespace

void registerEnvironmentFunctions(interpreter::HandlerBindings& bindings)
{
    static constexpr interpreter::FunctionRow Functions[] = {
        {u"環境変数", &environmentVariable},
        {u"ウィンドウズのバージョン", &systemVersion},
        {u"ウィンドウズのビルド番号", &systemBuild},
        {u"ウィンドウズの種類", &systemKind},
    };
    bindings.add(Functions);
}

}  // namespace qoz::functions
