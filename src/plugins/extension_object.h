#pragma once

#include "interpreter/extensions.h"
#include "objects/program_object.h"

#include <QString>

#include <functional>
#include <memory>

// 拡張オブジェクト: an empty holder a program fills with a plug-in by its
// プログラム property (拡張オブジェクト1のプログラムは「Clock.Alarm」), or
// with a control by its コントロール property. Until then it answers nothing
// and leaves everything to the run time.
namespace qoz::plugins {

class ExtensionObject : public interpreter::PluginObject {
public:
    // Makes the plug-in of an identifier, reporting why it cannot; nullptr then.
    using Maker = std::function<std::unique_ptr<interpreter::PluginObject>(const QString& identifier)>;
    // Makes a control of an identifier and the picture box it draws in.
    using ControlMaker =
        std::function<std::unique_ptr<interpreter::PluginObject>(const QString& identifier, objects::ObjectId& host)>;

    ExtensionObject(QString name, Maker maker, ControlMaker controlMaker)
        : name_(std::move(name)), maker_(std::move(maker)), controlMaker_(std::move(controlMaker))
    {}

    // The picture box of the control it holds; 0 for none.
    objects::ObjectId host() const { return host_; }

    bool RunCmd(const QString& verb, const QString& argument) override;
    bool SetData(const QString& item, const QString& value, double number, const QString& plain) override;
    std::optional<QString> GetData(const QString& item) override;
    std::optional<QString> RunFunc(const QString& name, const QString& parameters) override;
    void Refresh() override;

private:
    QString name_;
    Maker maker_;
    ControlMaker controlMaker_;
    std::unique_ptr<interpreter::PluginObject> inner_;
    objects::ObjectId host_ = 0;
};

}  // namespace qoz::plugins
