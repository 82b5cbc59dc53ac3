# What every target of ours is built with, in one place: the language standard, the warnings,
# the include folder of the sources, and the build's mode (the sanitizers, the fuzzers'
# coverage, the web page's exceptions). Each CMakeLists calls vyn_target_options on each target
# it makes; vyn_check_target_options, at the end of the top level, refuses a target that did not.

option(VYN_WERROR "Treat warnings as errors (the CI presets)" OFF)

function(vyn_target_options target)
  get_target_property(type ${target} TYPE)
  set_target_properties(${target} PROPERTIES VYN_OPTIONS ON)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    return()
  endif()
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wmissing-declarations)
  if(VYN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(VYN_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    # Checked span/vector indexing: a buffer overrun in a transition shows up as a failure, not
    # as noise.
    target_compile_definitions(${target} PRIVATE _GLIBCXX_ASSERTIONS)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(VYN_FUZZ)
    # Coverage for the fuzzer everywhere; the fuzzers themselves link its driver.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  if(EMSCRIPTEN)
    # The show ends its scenes by exceptions; the web build must catch them too.
    target_compile_options(${target} PRIVATE -fexceptions)
    target_link_options(${target} PUBLIC -fexceptions)
  endif()
endfunction()

# Every library and program made under `folder` (and the folders below it) went through
# vyn_target_options.
function(vyn_check_target_options folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "LIBRARY|EXECUTABLE")
      get_target_property(done ${target} VYN_OPTIONS)
      if(NOT done)
        message(FATAL_ERROR "vyndemo: ${target} (in ${folder}) is built without vyn_target_options")
      endif()
    endif()
  endforeach()
  get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS folders)
    vyn_check_target_options(${sub})
  endforeach()
endfunction()
