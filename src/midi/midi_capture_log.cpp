// The capture log of the MIDI output, for tests and for finding out what a
// score sent: one line per short message, stamped on the music's clock.

#include "midi/midi_backends.h"

#include <QFile>

namespace qoz::midi {

namespace {

class LoggingMidiOut : public MidiOut {
public:
    LoggingMidiOut(const QString& file, std::unique_ptr<MidiOut> device) : file_(file), device_(std::move(device))
    {
        file_.open(QIODevice::WriteOnly | QIODevice::Append);
    }

    void send(quint32 message) override
    {
        device_->send(message);
        if (!file_.isOpen()) return;
        const QByteArray line = QByteArray::number(MidiClockMilliseconds()) + ' ' + hex(message) + ' '
                                + hex(message >> 8) + ' ' + hex(message >> 16) + '\n';
        file_.write(line);
        // Each line reaches the file at once, so a reader sees what was sent
        // even while the output stays open.
        file_.flush();
    }

    void reset() override { device_->reset(); }

private:
    static QByteArray hex(quint32 value)
    {
        return QByteArray::number(value & 0xFF, 16).toUpper().rightJustified(2, '0');
    }

    QFile file_;
    std::unique_ptr<MidiOut> device_;
};

}  // namespace

std::unique_ptr<MidiOut> LogMidiTo(const QString& file, std::unique_ptr<MidiOut> device)
{
    return std::make_unique<LoggingMidiOut>(file, std::move(device));
}

}  // namespace qoz::midi
