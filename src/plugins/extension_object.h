#pragma once

#include "interpreter/extensions.h"

#include <QString>

#include <functional>
#include <memory>

// 拡張オブジェクト: an empty holder a program fills with a plug-in by its
// プログラム property (拡張オブジェクト1のプログラムは「Clock.Alarm」). Until
// then it answers nothing and leaves everything to the run time.
namespace qoz::plugins {

class ExtensionObject : public interpreter::PluginObject {
public:
    // Makes the plug-in of an identifier, reporting why it cannot; nullptr then.
    using Maker = std::function<std::unique_ptr<interpreter::PluginObject>(const QString& identifier)>;

    ExtensionObject(QString name, Maker maker) : name_(std::move(name)), maker_(std::move(maker)) {}

    bool RunCmd(const QString& verb, const QString& argument) override;
    bool SetData(const QString& item, const QString& value, double number, const QString& plain) override;
    std::optional<QString> GetData(const QString& item) override;
    std::optional<QString> RunFunc(const QString& name, const QString& parameters) override;

private:
    QString name_;
    Maker maker_;
    std::unique_ptr<interpreter::PluginObject> inner_;
};

}  // namespace qoz::plugins
