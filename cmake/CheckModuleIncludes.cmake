# cmake -DROOT=<dir> -DOWN=<folder> -DALLOWED=<folders> -DKNOWN=<folders> [-DINCLUDE=<folders>]
#       [-DHEADERS=<patterns>] [-DSTAMP=<file>] -P CheckModuleIncludes.cmake
# Fails when a file of module folder OWN includes a header of another module folder (one of
# KNOWN) that is not among its declared dependencies (ALLOWED), or a header from outside the
# project that is neither the standard library's nor matched by one of HEADERS (`*` stands for
# any run of characters). Folders are relative to ROOT; lists are separated by commas. A file
# below OWN that belongs to a deeper module folder is that one's.
#
# An include is found where the compiler finds it: "..." first beside the including file, then
# (and <...> only) in the INCLUDE folders (default: ROOT itself). So `<gameplay/x.hpp>` and
# `"../gameplay/x.hpp"` are the gameplay folder's header whichever way they are written.
cmake_minimum_required(VERSION 3.20)
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
string(REPLACE "," ";" allowed "${ALLOWED}")
string(REPLACE "," ";" known "${KNOWN}")
if(NOT DEFINED INCLUDE)
  set(INCLUDE ".")
endif()
string(REPLACE "," ";" include_dirs "${INCLUDE}")
string(REPLACE "," ";" header_patterns "${HEADERS}")

set(standard_headers
  algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv
  chrono cinttypes climits clocale cmath codecvt compare complex concepts condition_variable
  coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar
  cwctype deque exception execution filesystem format forward_list fstream functional future
  initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map
  memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio
  regex scoped_allocator semaphore set shared_mutex source_location span sstream stack
  stdexcept stop_token streambuf string string_view syncstream system_error thread tuple
  type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
  version)

set(header_regexes "")
foreach(pattern ${header_patterns})
  string(REGEX REPLACE "([][.+?^$()|{}\\\\])" "\\\\\\1" regex "${pattern}")
  string(REPLACE "*" ".*" regex "${regex}")
  list(APPEND header_regexes "^${regex}$")
endforeach()

# The module folder a path belongs to: the longest known folder it starts with.
function(owner_of path out)
  set(best "")
  string(LENGTH "${best}" best_length)
  foreach(dir ${known})
    string(FIND "${path}" "${dir}/" at)
    string(LENGTH "${dir}" length)
    if(at EQUAL 0 AND length GREATER best_length)
      set(best "${dir}")
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The project file (relative to ROOT) an include names, or "" when it is not the project's.
function(resolve file kind header out)
  set(candidates "")
  if(kind STREQUAL "\"")
    get_filename_component(here "${ROOT}/${file}" DIRECTORY)
    list(APPEND candidates "${here}/${header}")
  endif()
  foreach(dir ${include_dirs})
    list(APPEND candidates "${ROOT}/${dir}/${header}")
  endforeach()
  foreach(candidate ${candidates})
    if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
      cmake_path(NORMAL_PATH candidate)
      file(RELATIVE_PATH relative "${ROOT}" "${candidate}")
      if(relative MATCHES "^\\.\\./")
        break()
      endif()
      set(${out} "${relative}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

function(outside_header_allowed header out)
  set(${out} TRUE PARENT_SCOPE)
  if(header IN_LIST standard_headers)
    return()
  endif()
  foreach(regex ${header_regexes})
    if(header MATCHES "${regex}")
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${OWN}/*.cpp ${ROOT}/${OWN}/*.hpp)
set(errors "")
foreach(file ${files})
  owner_of("${file}" file_owner)
  if(NOT file_owner STREQUAL OWN)
    continue()
  endif()
  file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"].*" "\\1;\\2" parts "${line}")
    list(GET parts 0 kind)
    list(GET parts 1 header)
    if(kind STREQUAL "<")
      set(shown "<${header}>")
    else()
      set(shown "\"${header}\"")
    endif()
    resolve("${file}" "${kind}" "${header}" target)
    if(target STREQUAL "")
      outside_header_allowed("${header}" ok)
      if(NOT ok)
        string(APPEND errors "  ${file} includes ${shown} (not a library header ${OWN} may include)\n")
      endif()
      continue()
    endif()
    owner_of("${target}" header_owner)
    if(header_owner STREQUAL "" OR header_owner STREQUAL OWN OR header_owner IN_LIST allowed)
      continue()
    endif()
    string(APPEND errors "  ${file} includes ${shown} (${header_owner} is not a dependency of ${OWN})\n")
  endforeach()
endforeach()

if(errors)
  message(FATAL_ERROR "Upward or undeclared includes:\n${errors}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
