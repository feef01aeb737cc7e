# Writes OUTPUT, a source file that defines skycar::version_text(): the project's version, and the
# commit when SOURCE_DIR is a git checkout. Run at every build; the file changes only when the
# text does, so nothing is rebuilt for nothing.
set(text "${VERSION}")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                  RESULT_VARIABLE failed)
  if(NOT failed AND commit)
    set(text "${VERSION} (commit ${commit})")
  endif()
endif()
set(source "// Written by the build.\nnamespace skycar {\nconst char* version_text() { return \"${text}\"; }\n}  // namespace skycar\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT "${old}" STREQUAL "${source}")
  file(WRITE "${OUTPUT}" "${source}")
endif()
