# skycar_version: a library with skycar::version_text() (declared in src/app/version.hpp), kept
# up to date with the checkout's commit at every build.
set(version_source ${CMAKE_BINARY_DIR}/generated/version.cpp)
add_custom_target(skycar_version_source
  COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          -DOUTPUT=${version_source} -P ${PROJECT_SOURCE_DIR}/cmake/WriteVersion.cmake
  BYPRODUCTS ${version_source}
  COMMENT "Stamping the version"
  VERBATIM)
add_library(skycar_version STATIC ${version_source})
add_dependencies(skycar_version skycar_version_source)
