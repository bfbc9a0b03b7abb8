#pragma once

#include <QString>

// The engine's three events towards its host, with the answers the engine
// takes from them. Without a host every question is answered empty and every
// event is left unhandled.
namespace qoz::interpreter {

class Engine;
class HandlerContext;

// The host's reply for `item`. A reply of exactly "True" comes back as
// "{no}": a host that answers a yes/no event with a boolean must not pass
// for a value.
QString AskHost(Engine& engine, const QString& item);
// Whether the host handled the setting of its property `item`.
bool SetOnHost(Engine& engine, const QString& item, const QString& asWritten, const QString& evaluated);
bool SetOnHost(HandlerContext& context, const QString& item, const QString& asWritten, const QString& evaluated);
// Whether the host handled the event `item`.
bool TellHost(Engine& engine, const QString& item, const QString& text);
bool TellHost(HandlerContext& context, const QString& item, const QString& text);

// A name such as 呼び出し元の状態 stands for the property 状態 of the host;
// `item` receives the property's name.
bool IsHostProperty(const QString& name, QString& item);

}  // namespace qoz::interpreter
