# The layering of src/, checked on every build: a folder may include only from the folders
# below it. Run as `cmake -DSOURCE_DIR=<checkout> -P CheckLayers.cmake`; any include that
# points up or sideways fails the build with the file, the line and the rule it breaks.
#
#   app -> host -> render -> pc
#   script, viewer -> effects -> toolkit, screens -> console -> pc
#
# Only app/ chooses a host: nothing of the demo or the viewer includes host/ or render/.
cmake_minimum_required(VERSION 3.22)

set(allowed_pc      pc)
set(allowed_render  pc render)
set(allowed_host    pc render host)
set(allowed_console pc console)
set(allowed_screens pc console screens)
set(allowed_toolkit pc console toolkit)
set(allowed_effects pc console toolkit screens effects)
set(allowed_script  pc console toolkit screens effects script)
set(allowed_viewer  pc console toolkit screens effects viewer)
set(allowed_app     pc render host console toolkit screens effects script viewer app)
set(layers pc render host console screens toolkit effects script viewer app)

set(broken 0)
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/src/${layer}/*.h ${SOURCE_DIR}/src/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+)/.*" "\\1" target "${line}")
      if(NOT target IN_LIST layers)
        continue()
      endif()
      if(NOT target IN_LIST allowed_${layer})
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
        message("${shown}: ${layer}/ may not include ${target}/ (${line}); it may include: ${allowed_${layer}}")
        set(broken 1)
      endif()
    endforeach()
  endforeach()
endforeach()
if(broken)
  message(FATAL_ERROR "the layering of src/ is broken (see tools/layers/CheckLayers.cmake)")
endif()
