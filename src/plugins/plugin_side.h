#pragma once

#include "objects/object_side.h"
#include "plugins/plugin_host.h"

#include <QString>

#include <memory>
#include <unordered_map>

// The plug-in and extension objects of a run, by their names: made from the
// run's extension table the first time a program names one (ＣＰＵの使用率,
// 部品の色は、青), or by 作れ (拡張オブジェクト1を作れ). They go when the next
// run starts. An object that could not be made is never registered: the
// next use tries again and says why again.
namespace qoz::plugins {

class PluginSide : public objects::PluginObjects {
public:
    explicit PluginSide(objects::ObjectSide& objects);
    ~PluginSide() override;
    PluginSide(const PluginSide&) = delete;
    PluginSide& operator=(const PluginSide&) = delete;

    interpreter::PluginObject* find(interpreter::HandlerContext& context, const QString& owner,
                                    bool fromQualification) override;
    objects::ProgramObject* hostOf(interpreter::PluginObject& plugin) override;
    bool make(interpreter::HandlerContext& context, const QString& name, const QString& alias, bool shown) override;
    void reset() override;

    // The run has ended: plug-ins calling back reach no run.
    void runEnded() { host_.leave(); }

private:
    struct Entry {
        std::unique_ptr<interpreter::PluginObject> object;
        objects::ObjectId host = 0;  // a control plug-in's picture box
    };

    interpreter::PluginObject* touched(interpreter::HandlerContext& context, const QString& key);
    interpreter::PluginObject* add(interpreter::HandlerContext& context, const QString& name,
                                   std::unique_ptr<interpreter::PluginObject> object, objects::ObjectId host = 0);
    // A control of a control plug-in in a new picture box named `name`;
    // nothing (the box gone again) when it cannot be made.
    std::unique_ptr<interpreter::PluginObject> makeControl(interpreter::HandlerContext& context,
                                                           const QString& identifier, const QString& name, bool shown,
                                                           objects::ObjectId& host);

    objects::ObjectSide& objects_;
    PluginHost host_;
    std::unordered_map<QString, Entry> entries_;  // by ObjectNameKey
    QString lastKey_;                             // the plug-in その stands for
    // A name whose object could not be made, and the statement that tried:
    // the rest of that statement does not try again (and say why again).
    QString failedKey_;
    quint64 failedIn_ = 0;
};

}  // namespace qoz::plugins
