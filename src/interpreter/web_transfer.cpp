/*
 * Runs a program's HTTP transfers. The address is checked and parsed, a request is built (a POST
 * when form bytes are given), and platform::httpTransfer writes into a sink while a progress
 * callback runs window messages at most every 50 ms, reports progress, and ends the transfer once
 * the run's stop flag is set. Each failure kind maps to one reported message, except a stop, which
 * returns false without one. WebGet and WebPost wrap WebTransfer with an in-memory buffer, and
 * BusyPointer swaps the engine's pointer setting for as long as the transfer lasts.
 */
#include "interpreter/web_transfer.h"

#include "interpreter/engine.h"
#include "interpreter/message_reporting.h"
#include "interpreter/progress.h"
#include "language/list_text.h"
#include "language/text_helpers.h"
#include "platform/http_transfer.h"
#include "platform/message_box_style.h"
#include "text/codepage932.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QStringList>

namespace qoz::interpreter {

using runtime::Message;

namespace {

// Window messages run at most this often from a transfer: often enough to
// keep the window alive, rarely enough to cost nothing.
constexpr qint64 EventIntervalMilliseconds = 50;

QString addressAndReason(const QString& address, const QString& reason)
{
    return address + QStringLiteral("\r\n") + reason;
}

}  // namespace

bool WebAddressAccepted(HandlerContext& context, const QString& address)
{
    // Only a Web address passes. An Invalid one has its own message; Ftp and Refused both fall
    // through to the refused-scheme message below.
    switch (platform::parseWebAddress(address).kind) {
    case platform::WebAddress::Web:
        return true;
    case platform::WebAddress::Invalid:
        ReportError(EngineOf(context), Message::WebAddressInvalid, platform::IconError, address);
        return false;
    case platform::WebAddress::Ftp:
    case platform::WebAddress::Refused:
        break;
    }
    // Also reached by any kind the switch does not name.
    ReportError(EngineOf(context), Message::WebSchemeRefused, platform::IconError, address);
    return false;
}

namespace {

// The main window shows the hourglass while a transfer blocks the program,
// and its own pointer again afterwards.
class BusyPointer {
public:
    // Without graphics settings nothing changes and the destructor does nothing; the saved pointer
    // is captured either way.
    explicit BusyPointer(HandlerContext& context)
        : context_(context),
          graphics_(EngineOf(context).extensions().graphics()),
          saved_(EngineOf(context).settings.mousePointer)
    {
        if (!graphics_) return;
        EngineOf(context_).settings.mousePointer = HourglassPointer;
        graphics_->mousePointerChanged(context_);
    }
    // Restores the value saved before the hourglass, not a default, and tells the graphics side
    // again so the window shows it.
    ~BusyPointer()
    {
        if (!graphics_) return;
        EngineOf(context_).settings.mousePointer = saved_;
        graphics_->mousePointerChanged(context_);
    }
    // A copy would restore the saved pointer a second time.
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    static constexpr qint32 HourglassPointer = 11;  // 砂時計 of the pointer names
    HandlerContext& context_;
    GraphicsSettings* graphics_;
    qint32 saved_;
};

}  // namespace

bool WebTransfer(HandlerContext& context, const QString& address, const QByteArray* form, QIODevice& sink,
                 QString* contentType)
{
    Engine& engine = EngineOf(context);
    if (!WebAddressAccepted(context, address)) return false;
    // The address is parsed again here only to get its URL; the check above already reported any
    // refusal.
    const platform::WebAddress parsed = platform::parseWebAddress(address);

    platform::HttpRequest request;
    request.url = parsed.url;
    if (form) {
        request.post = true;
        request.form = *form;
    }
    beginProgress(context);
    // Lives until WebTransfer returns, so the hourglass still shows while a failure below is being
    // reported.
    const BusyPointer busy(context);
    // The last positive total seen, kept for the closing report after the transfer.
    qint64 announced = 0;
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    // Window messages run before the stop flag is read, so a stop set by an event handled here
    // ends the transfer at once.
    const platform::HttpProgress progress = [&](qint64 done, qint64 total) {
        if (sinceEvents.elapsed() >= EventIntervalMilliseconds) {
            engine.processEvents();
            sinceEvents.restart();
        }
        if (engine.flow.StopFlag) return false;
        // A total of 0 or less means the size is unknown, and no progress is reported for that
        // call.
        if (total > 0) {
            announced = total;
            ReportProgress(context, double(done), double(total));
        }
        // Read again because reporting progress can itself set the stop flag.
        return !engine.flow.StopFlag;
    };
    const platform::HttpResult result = platform::httpTransfer(request, sink, progress);
    // Written whatever the outcome, failure included.
    if (contentType) *contentType = result.contentType;

    switch (result.outcome) {
    case platform::HttpResult::Done:
        // The last report may have come before the last bytes.
        if (announced > 0) ReportProgress(context, double(result.received), double(announced));
        return true;
    case platform::HttpResult::NotOpened:
        ReportError(engine, Message::WebOpenFailed, platform::IconError, addressAndReason(address, result.description));
        return false;
    case platform::HttpResult::HttpError:
        ReportError(
            engine, Message::WebServerError, platform::IconError, addressAndReason(address, result.description));
        return false;
    case platform::HttpResult::ReadFailed:
        ReportError(engine, Message::UnknownCause, platform::IconError, addressAndReason(address, result.description));
        return false;
    case platform::HttpResult::SinkFailed:
        // A failed write to the sink reports only the description, not the address.
        ReportError(engine, Message::CannotSaveFile, platform::IconError, result.description);
        return false;
    case platform::HttpResult::Stopped:
        // A stop of the run is not a failure, so nothing is reported.
        return false;
    }
    return false;
}

QByteArray WebGet(HandlerContext& context, const QString& address, QString* contentType)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // After any failure the result is empty, even if some bytes had already been written to the
    // buffer.
    if (!WebTransfer(context, address, nullptr, buffer, contentType)) return {};
    return bytes;
}

QByteArray WebPost(HandlerContext& context, const QString& address, const QString& data, QString* contentType)
{
    // Separators are folded into commas before the split, and each field is unescaped afterwards,
    // so an escaped comma stays inside its field: "a=1,b=2" becomes "a=1&b=2".
    QStringList fields = language::FoldListSeparators(data).split(u',');
    for (QString& field : fields) field = language::UnescapeField(field);
    // Form data is URL-encoded, so plain ASCII; anything else goes as the
    // program's own code page.
    const QByteArray form = text::toCodePage932(fields.join(u'&'));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Passing the form makes WebTransfer send a POST.
    if (!WebTransfer(context, address, &form, buffer, contentType)) return {};
    return bytes;
}

}  // namespace qoz::interpreter
