# Writes the names the resources define as a C++ header, so that code naming
# a message, a command, a function, a setting or a property that the
# resources do not have fails to compile.
#
#   cmake -DRESOURCES=<resources folder> -DOUTPUT=<header> -P generate_names.cmake
#
# Messages (messages.txt, rows of name<TAB>number<TAB>text) become the enum
# `Message` and the table of their numbers; the first name of every row of
# the vocabulary files becomes a list the checked name types look in.

cmake_minimum_required(VERSION 3.25)

function(read_rows file out)
  file(STRINGS "${file}" lines ENCODING UTF-8)
  set(rows "")
  foreach(line IN LISTS lines)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    list(APPEND rows "${line}")
  endforeach()
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()

# The first comma-separated name of the first field of every row.
function(first_names file out)
  read_rows("${file}" rows)
  set(names "")
  foreach(row IN LISTS rows)
    string(REGEX MATCH "^[^\t,]+" name "${row}")
    if(name STREQUAL "")
      message(FATAL_ERROR "${file}: a row without a name: ${row}")
    endif()
    string(APPEND names "    u\"${name}\",\n")
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

read_rows("${RESOURCES}/messages.txt" message_rows)
set(enumerators "")
set(numbers "")
set(message_names "")
set(seen "")
foreach(row IN LISTS message_rows)
  if(NOT row MATCHES "^([A-Za-z][A-Za-z0-9]*)\t(-?[0-9]+)\t")
    message(FATAL_ERROR "messages.txt: not name<TAB>number<TAB>text: ${row}")
  endif()
  set(name "${CMAKE_MATCH_1}")
  if(name IN_LIST seen)
    message(FATAL_ERROR "messages.txt: the name ${name} is used twice")
  endif()
  list(APPEND seen "${name}")
  string(APPEND enumerators "    ${name},\n")
  string(APPEND numbers "    ${CMAKE_MATCH_2},\n")
  string(APPEND message_names "    u\"${name}\",\n")
endforeach()

first_names("${RESOURCES}/vocabulary/commands.txt" command_names)
first_names("${RESOURCES}/vocabulary/functions.txt" function_names)
first_names("${RESOURCES}/vocabulary/settings.txt" setting_names)
first_names("${RESOURCES}/vocabulary/properties.txt" property_names)

set(header "// Generated from the resources by runtime/generate_names.cmake; do not edit.
#pragma once

#include <string_view>

namespace qoz::runtime {

// Every message of messages.txt, by name.
enum class Message : int {
${enumerators}};

// The number each message is shown with, by Message.
inline constexpr int MessageNumbers[] = {
${numbers}};

// The names as messages.txt writes them, by Message.
inline constexpr std::u16string_view MessageNames[] = {
${message_names}};

namespace generated {

inline constexpr std::u16string_view CommandNames[] = {
${command_names}};
inline constexpr std::u16string_view FunctionNames[] = {
${function_names}};
inline constexpr std::u16string_view SettingNames[] = {
${setting_names}};
inline constexpr std::u16string_view PropertyNames[] = {
${property_names}};

}  // namespace generated

}  // namespace qoz::runtime
")

# Only a changed header is written, so that nothing is rebuilt for nothing.
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL header)
  file(WRITE "${OUTPUT}" "${header}")
endif()
