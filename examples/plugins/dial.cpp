// An example control plug-in: a dial a program places on its window.
//
//     「Dial」を「ダイヤル」として「plugins/dial.so」から利用
//     ダイヤル1を作れ
//     ダイヤル1の値は、30
//     「15」をダイヤル1の回す        turns it on by 15
//     ダイヤル1の値を表示            → 45
//     ダイヤル1の幅は、120           the run time sizes the host; the dial follows
//
// Build it as a Qt plug-in (CMake: add_library(dial MODULE dial.cpp) with
// AUTOMOC on, linked with Qt6::Widgets, the qozlet include folder on the
// include path).
#include <qozlet/control_plugin.h>

#include <QDial>
#include <QHBoxLayout>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace {

class DialControl : public qozlet::Control {
public:
    explicit DialControl(QWidget* host) : dial_(new QDial(host))
    {
        dial_->setRange(0, 100);
        dial_->setNotchesVisible(true);
        // The dial fills its host, whatever size the program gives it.
        auto* layout = new QHBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(dial_);
    }

    bool setData(const QString& item, const QString&, double number, const QString&) override
    {
        if (!dial_) return false;
        if (item == QStringLiteral("値"))
            dial_->setValue(int(number));
        else if (item == QStringLiteral("最大"))
            dial_->setMaximum(int(number));
        else
            return false;
        return true;
    }

    bool getData(const QString& item, QString& out) override
    {
        if (!dial_) return false;
        if (item == QStringLiteral("値"))
            out = QString::number(dial_->value());
        else if (item == QStringLiteral("最大"))
            out = QString::number(dial_->maximum());
        else
            return false;
        return true;
    }

    bool runFunc(const QString& name, const QString& parameters, QString& out) override
    {
        // 割合（n）: n as a share of the maximum, in percent.
        if (!dial_ || name != QStringLiteral("割合")) return false;
        out = QString::number(parameters.toDouble() * 100 / std::max(1, dial_->maximum()));
        return true;
    }

    bool runCommand(const QString& verb, const QString& argument) override
    {
        if (!dial_ || verb != QStringLiteral("回す")) return false;
        QString amount = argument;
        amount.remove(QStringLiteral("「")).remove(QStringLiteral("」"));
        dial_->setValue(dial_->value() + amount.toInt());
        return true;
    }

    void refresh() override
    {
        if (dial_) dial_->update();
    }

private:
    QPointer<QDial> dial_;  // goes with its host when the window closes
};

class DialPlugin : public QObject, public qozlet::ControlPluginV1 {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QozletControlPluginV1_iid)
    Q_INTERFACES(qozlet::ControlPluginV1)

public:
    qozlet::Control* createControl(const QString& className, QWidget* host, const QozletHostV1*) override
    {
        return className == QStringLiteral("Dial") ? new DialControl(host) : nullptr;
    }
};

}  // namespace

#include "dial.moc"
