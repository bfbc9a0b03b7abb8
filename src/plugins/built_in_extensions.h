#pragma once

#include "interpreter/extensions.h"
#include "plugins/plugin_host.h"

#include <QString>

#include <memory>

// The run time's own extension objects, made by their identifiers
// (QozExtra.File for ファイル情報 …). The other names of the extension table
// (mail, office documents, image loaders, DirectX) stand for components of
// another platform: they are no object here, and using them reports that the
// plug-in is not found.
namespace qoz::plugins {

// The object, or nullptr when the identifier is none of ours.
std::unique_ptr<interpreter::PluginObject> MakeBuiltInExtension(const QString& identifier, PluginHost& host);

}  // namespace qoz::plugins
