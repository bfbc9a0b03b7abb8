#include "objects/browser_widget.h"
#include "objects/object_registry.h"
#include "objects/property_support.h"

#include <QFileInfo>
#include <QUrl>

// The browser's own properties. They come before the common ones: its 内容 is
// the page's text and its 状態 whether it is loading.
namespace qoz::objects {

using interpreter::HandlerContext;

namespace {

ProgramBrowser* browserOf(PropertyTarget& target)
{
    return BrowserOf(target.object.widget);
}

// A read through the browser, or nothing when it has gone.
template <class Read>
QString readWith(PropertyTarget& target, Read read)
{
    ProgramBrowser* browser = browserOf(target);
    return browser ? read(*browser) : QString();
}

QString readAddress(PropertyTarget& target, HandlerContext&, const QString&)
{
    return readWith(target, [](ProgramBrowser& b) { return b.view().address(); });
}
// A file of the program's, named as its other paths are (relative to its
// working folder), opens as a local page; anything else is an address.
void writeAddress(PropertyTarget& target, HandlerContext& context, const QString& value)
{
    ProgramBrowser* browser = browserOf(target);
    if (!browser) return;
    const QString path = value.trimmed().isEmpty() ? QString() : context.absolutePath(value.trimmed());
    const bool file = !path.isEmpty() && !value.contains(QStringLiteral("://")) && QFileInfo(path).isFile();
    browser->view().navigate(file ? QUrl::fromLocalFile(path).toString() : value);
}

QString readNewAddress(PropertyTarget& target, HandlerContext&, const QString&)
{
    return readWith(target, [](ProgramBrowser& b) { return b.newAddress(); });
}

// The title last told, as the title-change event left it.
QString readTitle(PropertyTarget& target, HandlerContext&, const QString&)
{
    return readWith(target, [](ProgramBrowser& b) { return b.title(); });
}

QString readBusy(PropertyTarget& target, HandlerContext&, const QString&)
{
    return readWith(target, [](ProgramBrowser& b) { return flagText(b.view().busy()); });
}

QString readStatus(PropertyTarget& target, HandlerContext&, const QString&)
{
    return readWith(target, [](ProgramBrowser& b) { return b.status(); });
}

// The page's markup and text are asked of the web view, which answers
// later: the read waits for them at most ReadLimitMs while window messages
// run, and reads empty when they did not come.
QString readSource(PropertyTarget& target, HandlerContext&, const QString&)
{
    return readWith(target, [](ProgramBrowser& b) { return b.view().markup(ProgramBrowser::ReadLimitMs); });
}
QString readText(PropertyTarget& target, HandlerContext&, const QString&)
{
    return readWith(target, [](ProgramBrowser& b) { return b.view().text(ProgramBrowser::ReadLimitMs); });
}

QString readOffline(PropertyTarget& target, HandlerContext&, const QString&)
{
    return readWith(target, [](ProgramBrowser& b) { return flagText(b.offline()); });
}
void writeOffline(PropertyTarget& target, HandlerContext&, const QString& value)
{
    if (ProgramBrowser* browser = browserOf(target)) browser->setOffline(isOn(value));
}

QString readFullScreen(PropertyTarget& target, HandlerContext&, const QString&)
{
    return readWith(target, [](ProgramBrowser& b) { return flagText(b.fullScreen()); });
}
void writeFullScreen(PropertyTarget& target, HandlerContext&, const QString& value)
{
    if (ProgramBrowser* browser = browserOf(target)) browser->setFullScreen(isOn(value));
}

QString readCanGoBack(PropertyTarget& target, HandlerContext&, const QString&)
{
    return readWith(target, [](ProgramBrowser& b) { return flagText(b.canGoBack()); });
}
QString readCanGoForward(PropertyTarget& target, HandlerContext&, const QString&)
{
    return readWith(target, [](ProgramBrowser& b) { return flagText(b.canGoForward()); });
}

constexpr ObjectPropertyRow Rows[] = {
    {u"アドレス", &readAddress, &writeAddress},
    {u"新アドレス", &readNewAddress, nullptr},
    {u"タイトル", &readTitle, nullptr},
    {u"状態", &readBusy, nullptr},
    {u"状況", &readStatus, nullptr},
    {u"ソース", &readSource, nullptr},
    {u"内容", &readText, nullptr},
    {u"オフライン", &readOffline, &writeOffline},
    {u"フルスクリーン", &readFullScreen, &writeFullScreen},
    {u"戻る", &readCanGoBack, nullptr},
    {u"進む", &readCanGoForward, nullptr},
};

}  // namespace

std::span<const ObjectPropertyRow> BrowserRows()
{
    return Rows;
}

}  // namespace qoz::objects
