# How a folder becomes a target.

# Gives a target the sources under FOLDERS (by default the current one) less those that match the
# regular expression EXCLUDE, and links it to its PUBLIC and PRIVATE libraries.
function(kelvara_fill_target target)
  cmake_parse_arguments(arg "" "EXCLUDE" "FOLDERS;PUBLIC;PRIVATE" ${ARGN})
  if(NOT arg_FOLDERS)
    set(arg_FOLDERS .)
  endif()
  list(TRANSFORM arg_FOLDERS APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${patterns})
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
  endif()
  target_sources(${target} PRIVATE ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})

  # Precompiling costs about as much as it saves on four files.
  list(LENGTH sources source_count)
  if(KELVARA_PRECOMPILED_HEADERS AND source_count GREATER 4)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/precompiled.h)
  endif()
endfunction()

# The static library kelvara_<name>.
function(kelvara_library name)
  add_library(kelvara_${name} STATIC)
  kelvara_fill_target(kelvara_${name} ${ARGN})
endfunction()

function(kelvara_program name)
  add_executable(${name})
  kelvara_fill_target(${name} ${ARGN})
endfunction()
