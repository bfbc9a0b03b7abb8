#pragma once

#include "runtime/resource_names.h"

#include <QString>

#include <span>
#include <string_view>

// Names of the vocabulary as code writes them when it binds a handler or a
// property: each type accepts only a first name of a row of its vocabulary
// file, and a name the file does not have fails to compile.
namespace qoz::runtime {

namespace detail {
consteval bool listed(std::span<const std::u16string_view> names, std::u16string_view name)
{
    for (std::u16string_view listedName : names)
        if (listedName == name) return true;
    return false;
}
}  // namespace detail

// What the checked names share: the text, and the QString a table is keyed by.
struct VocabularyName {
    std::u16string_view text;
    QString toString() const { return QString::fromUtf16(text.data(), qsizetype(text.size())); }
};

struct CommandName : VocabularyName {
    consteval CommandName(const char16_t* name) : VocabularyName{name}
    {
        if (!detail::listed(generated::CommandNames, text)) throw "not a name of resources/vocabulary/commands.txt";
    }
};

struct FunctionName : VocabularyName {
    consteval FunctionName(const char16_t* name) : VocabularyName{name}
    {
        if (!detail::listed(generated::FunctionNames, text)) throw "not a name of resources/vocabulary/functions.txt";
    }
};

struct SettingName : VocabularyName {
    consteval SettingName(const char16_t* name) : VocabularyName{name}
    {
        if (!detail::listed(generated::SettingNames, text)) throw "not a name of resources/vocabulary/settings.txt";
    }
};

struct PropertyName : VocabularyName {
    consteval PropertyName(const char16_t* name) : VocabularyName{name}
    {
        if (!detail::listed(generated::PropertyNames, text)) throw "not a name of resources/vocabulary/properties.txt";
    }
};

}  // namespace qoz::runtime
