#pragma once

#include "interpreter/extensions.h"
#include "interpreter/property_table.h"
#include "interpreter/value_resolver.h"
#include "plugins/plugin_host.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

// What the run time's own extension objects share. Their properties are rows
// like a window's, bound by their names in resources/vocabulary/properties.txt
// (so the vocabulary's aliases and read or write access hold for them too);
// their commands are rows of a verb, matched in any of its written forms
// (開く, 開け, 開). Whatever an object has no row for is left to the run
// time, which says that the object has no such property.
namespace qoz::plugins {

// A command of an extension object: the verb as the vocabulary writes it,
// and its handler, given the を argument evaluated.
template <class Object>
struct ExtensionVerb {
    QStringView verb;
    void (*run)(Object& object, interpreter::HandlerContext& context, const QString& argument) = nullptr;
};

// Whether `written` is `verb` in one of its forms: the stem alone or
// followed by up to two kana (開く, 開け; 保存する is not a command form).
bool VerbMatches(QStringView written, QStringView verb);

// Splits "バイト（3）" into its name and the text in its brackets.
struct ItemWithArguments {
    QString name;
    QString arguments;
};
ItemWithArguments SplitItem(const QString& item);

template <class Object>
class BuiltInExtension : public interpreter::PluginObject {
public:
    using Row = interpreter::PropertyRow<Object>;
    using Verb = ExtensionVerb<Object>;

    BuiltInExtension(PluginHost& host, std::span<const Row> rows, std::span<const Verb> verbs = {})
        : host_(host), table_(rows), verbs_(verbs)
    {}

    bool RunCmd(const QString& verb, const QString& argument) override
    {
        interpreter::HandlerContext* context = host_.context();
        if (!context) return true;
        for (const Verb& row : verbs_)
            if (VerbMatches(verb, row.verb)) {
                row.run(self(),
                        *context,
                        argument.trimmed().isEmpty() ? QString() : interpreter::ResolveValue(*context, argument));
                return false;
            }
        return true;
    }

    bool SetData(const QString& item, const QString& value, double number, const QString& plain) override
    {
        Q_UNUSED(number);
        Q_UNUSED(plain);
        interpreter::HandlerContext* context = host_.context();
        const auto* entry = table_.find(item.trimmed());
        if (!context || !entry || !entry->assignable()) return true;
        entry->row->write(self(), *context, value);
        return false;
    }

    std::optional<QString> GetData(const QString& item) override
    {
        const ItemWithArguments split = SplitItem(item);
        return read(split.name, split.arguments);
    }

    std::optional<QString> RunFunc(const QString& name, const QString& parameters) override
    {
        return read(name.trimmed(), parameters);
    }

protected:
    PluginHost& host() { return host_; }

private:
    Object& self() { return static_cast<Object&>(*this); }

    std::optional<QString> read(const QString& name, const QString& arguments)
    {
        interpreter::HandlerContext* context = host_.context();
        const auto* entry = table_.find(name);
        if (!context || !entry || !entry->readable()) return std::nullopt;
        return entry->row->read(self(), *context, arguments);
    }

    PluginHost& host_;
    interpreter::PropertyTable<Object> table_;
    std::span<const Verb> verbs_;
};

}  // namespace qoz::plugins
