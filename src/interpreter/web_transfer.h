#pragma once

#include "interpreter/handler_context.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// Every web transfer of a program goes through here: the address is read as
// a URL, the progress procedure of 処理状況 hears of it, window messages keep
// running, a stop of the run ends it, and what fails is reported to the
// user.
namespace qoz::interpreter {

// Whether the address is one to fetch (http or https, with a host); when
// not, that has been reported.
bool WebAddressAccepted(HandlerContext& context, const QString& address);

// Fetches the address into `sink`; with `form`, posts it as a form. True
// when the whole reply arrived; a failure has then been reported (a stop of
// the run is none). `contentType` receives the reply's Content-Type.
bool WebTransfer(HandlerContext& context, const QString& address, const QByteArray* form, QIODevice& sink,
                 QString* contentType = nullptr);

// The reply's bytes; empty after a failure.
QByteArray WebGet(HandlerContext& context, const QString& address, QString* contentType = nullptr);

// Posts `data`, a comma list of fields "name=value" already URL-encoded (a
// field holding a comma carries it escaped), as the form name=value&…, and
// gives the reply's bytes; empty after a failure.
QByteArray WebPost(HandlerContext& context, const QString& address, const QString& data,
                   QString* contentType = nullptr);

}  // namespace qoz::interpreter
