#pragma once

#include <span>
#include <string_view>

// Tokens the mutator inserts, per kind of input (UTF-8 unless said).
namespace qoz::fuzz::dictionaries {

// Program text: brackets, operators, separators, the words of control
// structures and common commands, numbers at the edges of their types.
std::span<const std::string_view> program();
// Value and condition texts: the program tokens plus comparisons, type
// tests and function calls.
std::span<const std::string_view> values();
// Packed containers: markers, hexadecimal codes, sizes, ELF bytes.
std::span<const std::string_view> container();
// Setting files: brackets, "=", comments, code page 932 lead bytes.
std::span<const std::string_view> settingFile();
// Archives: entry lines of the generated tar, names that climb, format
// signatures.
std::span<const std::string_view> archives();
// Scores of the music macro language: notes, words, brackets, lengths.
std::span<const std::string_view> music();
// The debug adapter's framing: headers, lengths, line ends.
std::span<const std::string_view> dapFraming();
// Comma-separated text and tables: quotes, separators, cell escapes.
std::span<const std::string_view> csv();

}  // namespace qoz::fuzz::dictionaries
