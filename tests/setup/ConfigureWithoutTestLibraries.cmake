# The project configures without the test libraries: with GoogleTest hidden, and with libvterm
# hidden from pkg-config, configuring succeeds, one line says the tests are off and why, and
# no test is generated.
# cmake -DSOURCE_DIR=... -DWORK=... -P ConfigureWithoutTestLibraries.cmake
function(configure_without name missing)
  set(build "${WORK}/${name}")
  file(REMOVE_RECURSE "${build}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ARGN} ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${build}"
                          -DVYN_TESTS=ON ${configure_options}
                  RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE said)
  if(failed)
    message(FATAL_ERROR "${name}: configuring failed:\n${said}")
  endif()
  set(line "vyndemo: tests off, ${missing} not found (make test installs what they need)")
  string(FIND "${said}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: no line '${line}' in:\n${said}")
  endif()
  if(EXISTS "${build}/tests")
    message(FATAL_ERROR "${name}: the tests were generated all the same")
  endif()
  file(REMOVE_RECURSE "${build}")
endfunction()

set(configure_options -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
configure_without(no-googletest "GoogleTest (libgtest-dev)")
set(configure_options "")
configure_without(no-libvterm "libvterm (libvterm-dev)" PKG_CONFIG_LIBDIR=/nonexistent-pkg-config-folder)
message(STATUS "configured without either test library")
