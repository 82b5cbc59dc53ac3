# The tools that generate sources at build time run on the build machine. A cross build takes
# them from a native build's tree, named by VYN_HOST_TOOLS (its `tools` folder).
set(VYN_HOST_TOOLS "" CACHE PATH "The tools folder of a native build (build/release/tools)")
foreach(tool screenpack fontembed)
  if(NOT EXISTS "${VYN_HOST_TOOLS}/${tool}/${tool}")
    message(FATAL_ERROR "vyndemo: a cross build needs VYN_HOST_TOOLS, the tools folder of a native build "
                        "with ${tool} built (${VYN_HOST_TOOLS}/${tool}/${tool} is missing)")
  endif()
  add_executable(${tool} IMPORTED GLOBAL)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION "${VYN_HOST_TOOLS}/${tool}/${tool}")
endforeach()
# The VGA font is read on the build machine too, not in the target's root.
find_file(VYN_VGA_FONT default8x16.psf.gz PATHS /usr/share/consolefonts NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
