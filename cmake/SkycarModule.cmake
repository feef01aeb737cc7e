# skycar_module(NAME DIR <dir> [EXCLUDE <subdir>] [DEPS targets...] [HEADERS patterns...])
# A static library made of every .cpp below DIR (but EXCLUDE); header-only while it has none.
# A file of the module may include headers of its own folder and of the modules it depends on
# (directly or through them), the standard library's, the shared ones (SKYCAR_SHARED_HEADERS)
# and the library headers matched by HEADERS (`*` for any run of characters); the build checks
# that and fails on any other header. A library's headers are listed by the one module that
# wraps it, not inherited by the modules above.
function(skycar_module name)
  cmake_parse_arguments(ARG "" "DIR;EXCLUDE" "DEPS;HEADERS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${ARG_DIR}/${ARG_EXCLUDE}/")
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    set(${name}_SCOPE PUBLIC PARENT_SCOPE)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    set(${name}_SCOPE INTERFACE PARENT_SCOPE)
  endif()
  skycar_check_includes(${name} ${ARG_DIR} DEPS ${ARG_DEPS} HEADERS ${ARG_HEADERS})
endfunction()

# Headers every folder may include beside the standard library's: the vocabulary of the code.
set(SKYCAR_SHARED_HEADERS "glm/*" "fmt/*" "nlohmann/*")

# skycar_check_includes(NAME <dir> [DEPS targets...] [HEADERS patterns...] [INCLUDE folders...])
# Records the folder of target NAME, the folders it may include and the library headers it
# may use, and checks its includes at build time whenever one of its files changes. INCLUDE
# names the folders (relative to the project) its includes are found in; src by default.
function(skycar_check_includes name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;HEADERS;INCLUDE" ${ARGN})
  file(RELATIVE_PATH own ${PROJECT_SOURCE_DIR} ${dir})
  set(allowed "")
  foreach(dep ${ARG_DEPS})
    get_property(dep_dir GLOBAL PROPERTY skycar_module_dir_${dep})
    get_property(dep_allowed GLOBAL PROPERTY skycar_module_allowed_${dep})
    list(APPEND allowed ${dep_dir} ${dep_allowed})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  if(NOT ARG_INCLUDE)
    set(ARG_INCLUDE src)
  endif()
  set_property(GLOBAL PROPERTY skycar_module_dir_${name} ${own})
  set_property(GLOBAL PROPERTY skycar_module_allowed_${name} ${allowed})
  set_property(GLOBAL PROPERTY skycar_module_headers_${name} ${ARG_HEADERS})
  set_property(GLOBAL PROPERTY skycar_module_include_${name} ${ARG_INCLUDE})
  set_property(GLOBAL APPEND PROPERTY skycar_module_dirs ${own})
  set_property(GLOBAL APPEND PROPERTY skycar_modules ${name})
endfunction()

# Called once every module, program and test is declared, so each check knows all the folders.
function(skycar_add_include_checks)
  get_property(modules GLOBAL PROPERTY skycar_modules)
  get_property(known GLOBAL PROPERTY skycar_module_dirs)
  string(REPLACE ";" "," known "${known}")
  set(root ${PROJECT_SOURCE_DIR})
  set(test_dirs "")
  foreach(name ${modules})
    get_property(own GLOBAL PROPERTY skycar_module_dir_${name})
    if(own MATCHES "^tests/")
      list(APPEND test_dirs ${own})
    endif()
  endforeach()
  foreach(name ${modules})
    get_property(own GLOBAL PROPERTY skycar_module_dir_${name})
    get_property(allowed GLOBAL PROPERTY skycar_module_allowed_${name})
    get_property(headers GLOBAL PROPERTY skycar_module_headers_${name})
    get_property(include GLOBAL PROPERTY skycar_module_include_${name})
    list(PREPEND headers ${SKYCAR_SHARED_HEADERS})
    if(own MATCHES "^tests/")
      list(APPEND allowed ${test_dirs})
    endif()
    string(REPLACE ";" "," allowed "${allowed}")
    string(REPLACE ";" "," headers "${headers}")
    string(REPLACE ";" "," include "${include}")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${root}/${own}/*.cpp ${root}/${own}/*.hpp)
    set(stamp ${PROJECT_BINARY_DIR}/${name}.includes.stamp)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DOWN=${own} -DALLOWED=${allowed} -DKNOWN=${known}
              -DINCLUDE=${include} -DHEADERS=${headers} -DSTAMP=${stamp}
              -P ${PROJECT_SOURCE_DIR}/cmake/CheckModuleIncludes.cmake
      DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/CheckModuleIncludes.cmake
      COMMENT "Checking the includes of ${own}" VERBATIM)
    add_custom_target(${name}_includes ALL DEPENDS ${stamp})
    add_dependencies(${name} ${name}_includes)
  endforeach()
endfunction()

# skycar_test(NAME DIR <dir> DEPS targets... [HEADERS patterns...])
# One GoogleTest program made of every .cpp below DIR plus the shared support files. Its files
# may include the support files, the modules it depends on, the library headers of those it
# depends on directly, GoogleTest's and HEADERS, and the fixtures of the other test folders.
function(skycar_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;HEADERS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE skycar_test_support ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
  set(headers "gtest/*" "gmock/*" ${ARG_HEADERS})
  foreach(dep ${ARG_DEPS})
    get_property(dep_headers GLOBAL PROPERTY skycar_module_headers_${dep})
    list(APPEND headers ${dep_headers})
  endforeach()
  skycar_check_includes(${name} ${ARG_DIR} DEPS skycar_test_support ${ARG_DEPS} HEADERS ${headers}
                        INCLUDE src tests tools)
endfunction()

# skycar_module_group(NAME members...)
# One target standing for several modules: depending on it means depending on each of them.
function(skycar_module_group name)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${ARGN})
  set(allowed "")
  foreach(member ${ARGN})
    get_property(member_dir GLOBAL PROPERTY skycar_module_dir_${member})
    get_property(member_allowed GLOBAL PROPERTY skycar_module_allowed_${member})
    list(APPEND allowed ${member_dir} ${member_allowed})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY skycar_module_allowed_${name} ${allowed})
endfunction()
