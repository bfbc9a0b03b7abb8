#pragma once

#include "interpreter/extensions.h"
#include "qozlet/plugin.h"

#include <QByteArray>
#include <QString>

// An object of a library plug-in, seen through the interface every plug-in
// object offers the run time. Texts cross as UTF-8.
namespace qoz::plugins {

class LibraryPlugin : public interpreter::PluginObject {
public:
    // Takes over `object`, made by `table`'s create.
    LibraryPlugin(const QozletPluginV1& table, void* object) : table_(table), object_(object) {}
    ~LibraryPlugin() override;
    LibraryPlugin(const LibraryPlugin&) = delete;
    LibraryPlugin& operator=(const LibraryPlugin&) = delete;

    bool RunCmd(const QString& verb, const QString& argument) override;
    bool SetData(const QString& item, const QString& value, double number, const QString& plain) override;
    std::optional<QString> GetData(const QString& item) override;
    std::optional<QString> RunFunc(const QString& name, const QString& parameters) override;

private:
    const QozletPluginV1& table_;
    void* object_;
};

}  // namespace qoz::plugins
