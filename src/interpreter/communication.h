#pragma once

#include "platform/message_channel.h"

#include <QString>

#include <memory>

namespace qoz::interpreter {

class Engine;
class HandlerContext;

// Messages between running programs (開始 通信, 送信, プログラム間メッセージ):
// one channel per engine from 開始 on, closed with the engine.
struct CommunicationState {
    bool active = false;
    QString procedure;  // run, without arguments, for every message received
    std::unique_ptr<platform::MessageChannel> channel;
    QString received;  // the last message received
};

// Looks at the channel once; a new message becomes the received one and runs
// the receiving procedure. The waiting points (休憩, 待機, 待て, 起動して待)
// call it on every pass.
void PollCommunication(Engine& engine);
void PollCommunication(HandlerContext& context);

}  // namespace qoz::interpreter
