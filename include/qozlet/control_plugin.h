// Qozlet control plug-ins, interface version 1.
//
// A control plug-in is a Qt plug-in (built with Q_PLUGIN_METADATA and
// Q_INTERFACES) that offers ControlPluginV1. A program registers a kind of
// control with 利用 and places controls of it with 作れ; each control draws
// in a host widget the run time gives it on the program's window:
//
//     「Dial」を「ダイヤル」として「plugins/dials.so」から利用
//     ダイヤル1を作れ
//     ダイヤル1の値は、30         setData("値", "30", 30, "30")
//     ダイヤル1の横は、100        left to the run time: the host moves
//     ダイヤル1の値を表示         getData("値")
//
// The libraries are found as library plug-ins are (qozlet/plugin.h). Every
// call comes on the run time's thread, the thread of the program's windows.
#ifndef QOZLET_CONTROL_PLUGIN_H
#define QOZLET_CONTROL_PLUGIN_H

#include <qozlet/plugin.h>

#include <QString>
#include <QtPlugin>

class QWidget;

namespace qozlet {

// One control placed by a program. Each request answers true when the
// control handled it; false leaves it to the run time (a property of the
// host widget, a command of the run time's own).
class Control {
public:
    virtual ~Control() = default;
    virtual bool setData(const QString& item, const QString& value, double number, const QString& plain) = 0;
    virtual bool getData(const QString& item, QString& out) = 0;
    virtual bool runFunc(const QString& name, const QString& parameters, QString& out) = 0;
    virtual bool runCommand(const QString& verb, const QString& argument) = 0;
    // The run time has changed the host (a property it applied) or run a
    // command on the control: time to draw again.
    virtual void refresh() {}
};

class ControlPluginV1 {
public:
    virtual ~ControlPluginV1() = default;
    // A control of the class drawing in `host`, a widget the run time owns;
    // nullptr when there is no such class. The host may go before the
    // control does (its window closed): hold it, and widgets put in it, in
    // a QPointer. `runTime` reaches the run as a library plug-in's host does.
    virtual Control* createControl(const QString& className, QWidget* host, const QozletHostV1* runTime) = 0;
};

}  // namespace qozlet

#define QozletControlPluginV1_iid "org.qozlet.ControlPlugin/1"
Q_DECLARE_INTERFACE(qozlet::ControlPluginV1, QozletControlPluginV1_iid)

#endif
