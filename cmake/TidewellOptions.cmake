# Options every target of ours is built with: the warnings, warnings as errors on request, and in
# the fuzz build the coverage counters that libFuzzer steers by. The sanitizers are set for the
# whole build in the top CMakeLists.txt, since every object linked together must agree on them.
function(tidewell_set_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  if(TIDEWELL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(TIDEWELL_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    target_link_options(${target} PUBLIC -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# A layer's headers are reached only by the layers that link it: each layer gets an include root
# of its own in the build folder that holds links to its folders under src/ and nothing else, so
# that an include of a layer that is not linked fails to build. Folders are given relative to
# src/ ("app/model"); a layer whose folder holds the folders of others names its headers instead
# (HEADERS app/startup.h ...).
function(tidewell_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "FOLDERS;HEADERS;SOURCES;USES")
  add_library(${target} STATIC ${LAYER_SOURCES})
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  foreach(entry IN LISTS LAYER_FOLDERS LAYER_HEADERS)
    get_filename_component(parent ${root}/${entry} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${entry} ${root}/${entry} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${LAYER_USES})
  tidewell_set_options(${target})
endfunction()
