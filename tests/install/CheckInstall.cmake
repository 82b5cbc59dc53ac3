# Installs the build into a staging folder (DESTDIR) under a prefix and checks that the
# program, its manual page and its bash completion land where a system looks for them, and
# that the installed program runs.
# cmake -DBUILD_DIR=... -DSTAGE=... -P CheckInstall.cmake
file(REMOVE_RECURSE "${STAGE}")
set(ENV{DESTDIR} "${STAGE}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix /opt/vyn RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file bin/vyndemo share/man/man1/vyndemo.1 share/bash-completion/completions/vyndemo)
  if(NOT EXISTS "${STAGE}/opt/vyn/${file}")
    message(FATAL_ERROR "not installed: /opt/vyn/${file}")
  endif()
endforeach()
execute_process(COMMAND "${STAGE}/opt/vyn/bin/vyndemo" --list-scenes OUTPUT_VARIABLE scenes RESULT_VARIABLE failed)
if(failed OR NOT scenes MATCHES "^title ")
  message(FATAL_ERROR "the installed program does not run: ${failed} ${scenes}")
endif()
file(REMOVE_RECURSE "${STAGE}")
message(STATUS "installed and ran from a staging folder")
